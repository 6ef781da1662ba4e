// WaybillListPanel: the waybill list with its query controls, tabs, menus, checks and sorting.
#pragma once
#include "platform/MessageBox.h"
#include "store/SqlClause.h"
#include "store/WaybillFields.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QToolBar;
class QTreeView;
class QVBoxLayout;
class TBusyCoordinator;
class TListedWaybills;
class TWaybillDb;
class TWaybillListCells;
class TWaybillListModel;
class TWaybillListSelection;
struct TBusyState;
struct TConfiguration;
struct TWaybillRemovalServices;

// Owns the query tool bar, the condition and batch sheets, the three tabs and
// the list; the window places it on its waybill page and reads it through the
// small methods below.
class TWaybillListPanel : public QWidget {
public:
    // What the list asks of the program around it.
    struct TServices {
        platform::BoxShower showBox;
        std::function<void(const char *level, const char *tag, const std::string &text)> log;
        // The program's open database.
        std::function<TWaybillDb *()> database;
        // A connection of its own for deleting and cancelling.
        std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
        std::function<std::string()> computerName;
        // The all-accounts option as it is now.
        std::function<bool()> allAccounts;
        // The gauge in a tab's colour (kind -1 keeps its colour), its value, hidden.
        std::function<void(int maximum, int kind)> showGauge;
        std::function<void(int value)> gaugeAt;
        std::function<void()> hideGauge;
        std::function<void()> clearStatus;
        // The number of listed or checked rows changed.
        std::function<void()> rowsCounted;
        // Another tab is chosen: the window's own buttons follow it.
        std::function<void(int tab)> tabChosen;
    };

    // work: the upload is held there while the list checks or writes rows.
    TWaybillListPanel(const TConfiguration &config, const TBusyState &busy, TBusyCoordinator &work, TServices services,
                      QWidget *parent = nullptr);
    ~TWaybillListPanel() override;

    // The rows' colour of a tab; the window's gauge takes it too.
    static QColor TabColour(int kind);

    // Filled as the window's show sequence fills it.
    void SetUpColumns();
    void SetUpQueryOptions();
    void ShowPaperTypes();
    void ShowTallyAreas();
    void ShowTallyMode();
    // Today in the pickers; the window's look of an opened calendar comes in.
    void SetUpDatePickers(std::function<void(QDateTimeEdit *)> onCalendarShow);
    // A bar of the window shown between the sheets and the tabs.
    void PlaceAboveTabs(QWidget *bar);
    // The view-style entries in the window's menu.
    void FillViewMenu(QMenu *menu);

    // What other parts of the program read and set.
    TWaybillListModel *Rows() const { return m_rows; }
    QTreeView *View() const { return m_list; }
    QTabBar *Tabs() const { return m_tabs; }
    int Tab() const;
    bool IsCool() const;
    bool IsCollect() const;
    void ChooseTemperature(bool standard);
    void ChooseDateFilter(bool on);
    QComboBox *PaperTypeBox() const { return m_paperType; }
    QCheckBox *ScanPrintBox() const { return m_scanPrint; }
    QCheckBox *AllAccountsBox() const { return m_allAccounts; }
    QComboBox *TallyAreaBox() const { return m_tallyArea; }
    QLabel *TallyAreaLabel() const { return m_tallyLabel; }
    QTabWidget *Sheets() const { return m_sheets; }
    QWidget *BatchSheet() const { return m_batchSheet; }
    QComboBox *BatchBox() const { return m_batch; }
    QDateTimeEdit *BatchDatePicker() const { return m_batchDate; }
    QPushButton *QueryButton() const { return m_query; }

    // The all-accounts option as the list reads it.
    bool IsAccountFree() const;
    std::string BuildWaybillQuery(bool printed, bool cancelled, bool paperFilter,
                                  bool needsTrackingNumbers, bool tallyOn,
                                  const std::string &tallyMode, const std::string &deliveryBase);
    // The paper kind chosen on the condition sheet; 0 when none.
    int SelectedPaperType();
    void WaybillQueryButtonClick();
    void ListAllWaybills(TWaybillDb &db);
    void TabControl1Change();
    void TodayButton2Click();
    void ResetQueryButtonClick();
    void PaperTypeComboBoxChange();

    void CheckAll();
    void InvertChecks();
    void WaybillPopupMenuPopup();
    void SortBy(int column);
    // True when the key was one of the list's own.
    bool WaybillListViewKeyDown(int key, Qt::KeyboardModifiers shift);
    void WaybillFirstMenuClick();
    void WaybillLastMenuClick();
    void ViewStyleListMenuClick();
    void ViewStyleReportMenuClick();
    void DeleteWaybillMenuClick();
    void CancelChecked();

    void ClearWaybillList();
    void ClearWaybillListIfFilled();

private:
    void ChangeChecks(const std::function<void()> &change);
    // Rows whose texts the columns are fitted to: about the first screen.
    static constexpr int kFitSample = 200;
    struct TWaybillListFill;
    void Build();
    void Bind();
    void FillWaybillList(const TWaybillListFill &fill, TListedWaybills rows);
    // The list's texts that are not plain values: caption mark, tally area,
    // time slot, barcode mode.
    void ShownWaybillTexts(const TWaybillListCells &cells, bool all,
                           std::array<std::string, waybillfields::ListCount + 1> &texts) const;
    void SelectListedRow(int row);
    std::string TimezoneCaption(const std::string &code, const std::string &deliveryDate,
                                bool hasDeliveryDate) const;
    void QueryCheckBox1Click();
    void QueryCheckBox2Click();
    void WaybillBeginDatePicker1CloseUp();
    void CollectCheckBoxClick();
    void chb_All_0Click();
    void Counted() const;
    TWaybillListSelection ListSelection();
    TWaybillRemovalServices RemovalServices();

    const TConfiguration &m_config;
    const TBusyState &m_busy;
    TBusyCoordinator &m_work;
    TServices m_services;
    bool m_listReportStyle = true;
    int m_listSortTag = 0;
    TSqlClause m_listClause;

    QVBoxLayout *m_layout = nullptr;
    QToolBar *m_queryBar = nullptr;
    QPushButton *m_query = nullptr, *m_reset = nullptr, *m_today = nullptr;
    QCheckBox *m_allAccounts = nullptr, *m_dateOn = nullptr, *m_fieldOn = nullptr,
              *m_collect = nullptr, *m_freightCollect = nullptr, *m_scanPrint = nullptr;
    QLabel *m_tallyLabel = nullptr;
    QComboBox *m_tallyArea = nullptr, *m_dateField = nullptr, *m_field = nullptr,
              *m_paperType = nullptr, *m_batch = nullptr;
    QTabWidget *m_sheets = nullptr;
    QWidget *m_conditionSheet = nullptr, *m_batchSheet = nullptr;
    QDateTimeEdit *m_begin = nullptr, *m_end = nullptr, *m_batchDate = nullptr;
    QLineEdit *m_fieldValue = nullptr;
    QRadioButton *m_standard = nullptr, *m_cool = nullptr;
    QTabBar *m_tabs = nullptr;
    QTreeView *m_list = nullptr;
    TWaybillListModel *m_rows = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_deleteChecked = nullptr, *m_listStyle = nullptr, *m_reportStyle = nullptr,
            *m_first = nullptr, *m_last = nullptr;
};
