// TExcelOLE, the one gate to workbooks: open, read, write and save, one call per operation.
#pragma once
#include "OleValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The one gate to workbooks: an application of our own over in-memory
// workbooks, one small operation per call the program makes. Workbooks and
// worksheets travel as automation values; a failed operation that handles
// its failure shows the failure box (text: the error's message, caption: its
// class name) and gives the integer 0, -1, false or the empty text.
// Indexes are 1-based; texts are UTF-8.
class TExcelOLE {
public:
    TExcelOLE();
    virtual ~TExcelOLE();
    TExcelOLE(const TExcelOLE &) = delete;
    TExcelOLE &operator=(const TExcelOLE &) = delete;

    // These propagate their errors (excel::EOleError).
    void SetVisible(bool visible);
    void SetDisplayAlerts(bool alerts);
    void Activate(const excel::TOleVariant &workbookOrWorksheet);
    excel::TOleVariant GetActiveSheet();
    std::int32_t GetWorksheetCount(const excel::TOleVariant &workbook);

    excel::TOleVariant OpenWorkbook(const std::string &path);
    // OpenWorkbook without the box: a file that does not open gives the
    // integer 0 and why in failure, which names no path.
    excel::TOleVariant OpenWorkbook(const std::string &path, std::string &failure);
    excel::TOleVariant AddWorkbook();
    excel::TOleVariant GetWorksheet(const excel::TOleVariant &workbook, std::int32_t index);
    excel::TOleVariant GetWorksheetByName(const excel::TOleVariant &workbook, const std::string &name);
    bool Close(const excel::TOleVariant &workbook);
    bool Quit();
    // The file name comes first.
    bool SaveAs(const std::string &fileName, const excel::TOleVariant &workbook);
    std::string GetWorksheetName(const excel::TOleVariant &workbook, std::int32_t index);
    // The column comes before the row. A text typed with a leading apostrophe
    // is stored without it, as text in the text format.
    bool SetCellValue(std::int32_t column, std::int32_t row, const excel::TOleVariant &worksheet,
                      const std::string &text);
    std::string GetCellValue(std::int32_t column, std::int32_t row, const excel::TOleVariant &worksheet);
    // False only for a cell the file holds whose value cannot be read (a
    // formula without its result), which GetCellValue gives as the empty
    // text. Shows no box: a bad position or value is the reading call's
    // failure.
    bool IsCellReadable(std::int32_t column, std::int32_t row, const excel::TOleVariant &worksheet) const;
    std::int32_t GetUsedColumnCount(const excel::TOleVariant &worksheet);
    std::int32_t GetUsedRowCount(const excel::TOleVariant &worksheet);
    std::string GetRangeValue(const std::string &reference, const excel::TOleVariant &worksheet);
    bool AutofitColumns(const excel::TOleVariant &worksheet);
    bool SetTextColumns(const excel::TOleVariant &worksheet);

    bool IsVisible() const { return m_visible; }
    bool DisplayAlerts() const { return m_displayAlerts; }
    bool IsWorkbookOpen() const { return m_workbookOpen; }
    bool IsSaved() const { return m_saved; }

private:
    // Shows the failure box of an error.
    static void ShowFailure(const excel::EOleError &error);
    void Forget(const std::shared_ptr<excel::OpenWorkbook> &book);

    std::vector<std::shared_ptr<excel::OpenWorkbook>> m_workbooks;
    std::shared_ptr<excel::OpenWorkbook> m_activeWorkbook;
    excel::Sheet *m_activeSheet = nullptr;
    bool m_visible = false;
    bool m_displayAlerts = true;
    bool m_workbookOpen = false;
    bool m_saved = false;
};
