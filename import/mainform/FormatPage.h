// FormatPage: the main window's import formats: format list, mapping grid, sample workbook, rule tabs.
#pragma once
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QPainter;
class QRect;
class QWidget;
class TFormatCommands;
struct TFieldTick;
class TMainFormCore;

class TFormatPage : public QObject {
public:
    explicit TFormatPage(TMainFormCore &form) : m_form(form) {}

    // Builds the format page and the code-conversion page and binds them (construction).
    void BuildFormatPages();

    void SelectDefaultFormat();
    void TemplateComboBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected);
    void ToolBar41Resize(QObject *sender);
    void TemplateComboBoxDropDown(QObject *sender);
    void TemplatePopupMenuPopup(QObject *sender);
    void CreateTemplateMenuClick(QObject *sender);
    void RenameTemplateMenuClick(QObject *sender);
    void DeleteTemplateMenuClick(QObject *sender);
    void chb_IsAccountFreeClick(QObject *sender);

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

    void TabSheet2Show(QObject *sender);
    void FactorComboBox1DropDown(QObject *sender);
    void FactorComboBox1Change(QObject *sender);
    void FactorListViewSelectItem(QObject *sender);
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
    // The choices and help texts of the rule tabs, filled by the show sequence.
    void ShowRuleTabTexts();

private:
    TMainFormCore &m_form;
    // The file commands of the page, bound to the window.
    TFormatCommands FormatCommands() const;
    // The fields the new-format dialog has ticked, in the table's order.
    static std::vector<TFieldTick> TickedFields();
    // Empties the mapping grid and shows the format in it when it was read.
    void ShowMapping(bool loaded);
    void BuildFieldSheet();
    void BuildCodeSheet();
    void BindFormatPages();
    void BindRuleTabs();
    void RefillTemplateComboBox(const std::string &select);
    void RemindDefaultFormat();
    // The names the format list holds, in its order.
    std::vector<std::string> ListedFormats() const;
    void ResetTermGrid();
    void FillTermGrid();
    bool IsInTermGrid(const QWidget *widget) const;
    void TermFocusChanged(QWidget *old, QWidget *now);
    std::string FactorSectionOf(const std::string &item) const;
    bool CheckRuleText(const std::string &text);
    // The cell last selected in the mapping grid and its text then.
    std::string TermEditText;
    std::int32_t TermEditCell[2] = {0, 0};
    // Column and row of the cell edited since the grid gained the focus.
    int m_termChangeColumn = -1, m_termChangeRow = -1;
    bool m_fillingTermGrid = false;
    bool m_inTermGrid = false;
};
