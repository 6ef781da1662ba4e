// TCodeSheet: the settings page's code-conversion sheet: code rules, date layouts, text replacements.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
struct TConfiguration;

// The code-conversion sheet ("CodeTabSheet"): owns its three rule tabs and
// writes code.ini, replace.ini and the date layouts of the main ini.
class TCodeSheet : public QWidget {
public:
    // texts: the program's text of an id; hooks: its status line.
    TCodeSheet(const TConfiguration &config, platform::BoxShower box, std::function<std::string(int id)> texts,
               TProgressHooks hooks, QWidget *parent = nullptr);

    // Hears its controls no more: the window that holds it calls this
    // before its services go.
    void Detach();

    // Told when another rule tab is chosen.
    std::function<void()> OnRulePageChange;

    // The choices and help texts of the rule tabs, filled by the show sequence.
    void ShowRuleTabTexts();

    void TabSheet2Show(QObject *sender);
    void FactorComboBox1DropDown(QObject *sender);
    void FactorComboBox1Change(QObject *sender);
    void FactorListViewSelectItem(QObject *sender);
    void FactorListViewColumnClick(int column);
    void AddFactorButtonClick(QObject *sender);
    void FactorListViewDblClick(QObject *sender);
    void DelFactorButtonClick(QObject *sender);
    void SendDateGroupTabSheetShow(QObject *sender);
    void ReplaceListViewSelectItem(QObject *sender);
    void NameEditChange(QObject *sender);
    void UpdateButtonClick(QObject *sender);
    void DeleteButtonClick(QObject *sender);
    void TabSheet3Show(QObject *sender);
    void AdYearComboBoxChange(QObject *sender);
    void MkYearComboBoxChange(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    void Bind();
    std::string FactorSectionOf(const std::string &item) const;
    bool CheckRuleText(const std::string &text);

    const TConfiguration &m_config;
    platform::BoxShower m_box;
    std::function<std::string(int id)> m_texts;
    TProgressHooks m_hooks;
    // The sort of the rule list: column + 1, negative when descending.
    int m_factorSortTag = 0;

    QTabWidget *PageControl3 = nullptr;
    QWidget *TabSheet2 = nullptr, *TabSheet3 = nullptr, *SendDateGroupTabSheet = nullptr,
            *ReplaceHeaderControl = nullptr;
    QLabel *Label17 = nullptr, *Label25 = nullptr, *Label35 = nullptr, *AdYearLabel = nullptr,
           *MkYearLabel = nullptr;
    QTreeWidget *FactorListView = nullptr, *ReplaceListView = nullptr;
    QComboBox *FactorComboBox1 = nullptr, *FactorComboBox2 = nullptr, *AdYearComboBox = nullptr,
              *MkYearComboBox = nullptr;
    QLineEdit *FactorEdit = nullptr, *NameEdit = nullptr, *ValueEdit = nullptr;
    QPushButton *AddFactorButton = nullptr, *DelFactorButton = nullptr, *UpdateButton = nullptr,
                *ReplaceDeleteButton = nullptr;
};
