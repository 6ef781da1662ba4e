// TFormatSheet: the settings page's format sheet: the format list and its menu, the mapping grid, the sample workbook.
#pragma once
#include "import/FormatCommands.h"
#include "platform/MessageBox.h"

#include <QMetaObject>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QRect;
class QTableWidget;
class QToolBar;
class QToolButton;
class TWaybillEx;
struct TConfiguration;

// What the sheet reaches beyond its controls. The commands and the format are
// asked for when they are used: the start of the program sets the template
// folder, the log's process id and the format after the sheet is made.
struct TFormatSheetServices {
    const TConfiguration &config;
    platform::BoxShower box;
    std::function<TFormatCommands()> commands;
    // The import format the grid shows and edits.
    std::function<TWaybillEx &()> format;
    // The fields the new-format dialog offers, as caption, mark ("1" when
    // ticked) and column; the dialog's choices go to keepFieldTable.
    std::function<std::span<const std::array<std::string, 3>>()> fieldTable;
    std::function<void(std::span<const std::array<std::string, 3>>)> keepFieldTable;
    // Told whether the format just loaded reads its first row as a header.
    std::function<void(bool)> firstRowHeader;
    // Whether the new-format dialog offers the card payment.
    std::function<bool()> cardPayment;
    // The blank format a first format starts from.
    std::string blankFormatFile;
};

// The format sheet ("FieldTabSheet"): owns its controls, edits the formats of
// the template folder through the format commands.
class TFormatSheet : public QWidget {
public:
    explicit TFormatSheet(TFormatSheetServices services, QWidget *parent = nullptr);
    ~TFormatSheet() override;

    // Hears nothing more, neither its controls nor the application: the
    // window that holds it calls this before its services go.
    void Detach();

    // The listed formats into the format list, the default one chosen; a
    // format whose entry is damaged or listed twice is told and left out.
    void LoadFormatList();
    // The names the format list holds, in its order.
    std::vector<std::string> ListedFormats() const;
    // The conversions the grid's conversion box offers.
    void ShowConversionChoices();

    void SelectDefaultFormat();
    void TemplateComboBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void ToolBar41Resize(QObject *sender);
    void TemplateComboBoxDropDown(QObject *sender);
    void TemplatePopupMenuPopup(QObject *sender);
    void CreateTemplateMenuClick(QObject *sender);
    void RenameTemplateMenuClick(QObject *sender);
    void DeleteTemplateMenuClick(QObject *sender);

    void FieldTabSheetShow(QObject *sender);
    void FieldTabSheetResize(QObject *sender);
    void LoadFormat(QObject *sender);
    void LoadNewFormat();
    std::string LoadChosenFormat();
    void SaveFormat(const std::string &name);
    void ConfirmSaveFormat();
    void UpdateTermButtonClick(QObject *sender);
    void TermStringGridSelectCell(QObject *sender, int column, int row, bool &canSelect);
    void ShowFactorComboBox(QComboBox *box, const QRect &cellRect);
    void FactorComboBoxExit(QObject *sender);
    void FactorComboBoxKeyPress(QObject *sender, char &key);
    void WrapColumnReferences();
    void TermStringGridEnter(QObject *sender);
    void TermStringGridSetEditText(QObject *sender, int column, int row, const std::string &text);
    void TermStringGridExit(QObject *sender);
    void btnExportExcelClick(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    void Bind();
    TFormatCommands Commands() const { return m_services.commands(); }
    TWaybillEx &Format() const { return m_services.format(); }
    // The fields the new-format dialog has ticked, in the table's order.
    std::vector<TFieldTick> TickedFields() const;
    // Empties the mapping grid and shows the format in it when it was read.
    void ShowMapping(bool loaded);
    void RefillTemplateComboBox(const std::string &select);
    void ResetTermGrid();
    void FillTermGrid();
    bool IsInTermGrid(const QWidget *widget) const;
    void TermFocusChanged(QWidget *old, QWidget *now);

    TFormatSheetServices m_services;
    QToolBar *ToolBar41 = nullptr, *ToolBar42 = nullptr;
    QLabel *Label37 = nullptr, *FieldHintLabel = nullptr;
    QComboBox *TemplateComboBox = nullptr, *FactorComboBox = nullptr;
    QToolButton *TemplateToolButton = nullptr;
    QMenu *TemplatePopupMenu = nullptr;
    QAction *CreateTemplateMenu = nullptr, *RenameTemplateMenu = nullptr, *DeleteTemplateMenu = nullptr;
    QTableWidget *TermStringGrid = nullptr;
    QPushButton *btnExportExcel = nullptr, *UpdateTermButton = nullptr;
    QCheckBox *cbxFirstHeader = nullptr;
    // The application's focus changes, let go before the controls are.
    QMetaObject::Connection m_focusWatch;

    // The cell last selected in the mapping grid and its text then.
    std::string TermEditText;
    std::int32_t TermEditCell[2] = {0, 0};
    // Column and row of the cell edited since the grid gained the focus.
    int m_termChangeColumn = -1, m_termChangeRow = -1;
    bool m_fillingTermGrid = false;
    bool m_inTermGrid = false;
    bool m_detached = false;
};
