/*
 * Runs workbook operations on in-memory workbooks, keeping the open ones in m_workbooks along with
 * the active workbook and sheet. OpenWorkbook and AddWorkbook add a workbook and make it active.
 * Close and Quit go through Forget, which marks the shared OpenWorkbook closed so any value still
 * naming it fails with EVariantError. Most operations check their value through AsWorkbook or
 * AsWorksheet, catch any EOleError, show it through ShowFailure and return the failure value.
 * SetCellValue turns typed text into numbers except in text columns, which SetTextColumns sets.
 */
#include "ExcelOLE.h"

#include "CellText.h"
#include "WorkbookFiles.h"

#include "platform/Cp950.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

using excel::EOleError;
using excel::EOleException;
using excel::EVariantError;
using excel::TOleVariant;

namespace {
constexpr std::int32_t kTextColumns = 19; // A to S

// Excel takes a typed text for a number unless the column is text.
bool ReadsAsNumber(const std::string &text, double &value)
{
    // from_chars alone would parse "inf" and "nan"; isfinite rejects those, and "1e400" fails on
    // range. The whole text must be consumed, so "12abc" stays text, while "007" reads as 7.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}
} // namespace

TExcelOLE::TExcelOLE() = default;

// Dropping the application forgets its workbooks without saving them.
TExcelOLE::~TExcelOLE() = default;

// topmost keeps the box in front of other windows.
void TExcelOLE::ShowFailure(const EOleError &error)
{
    platform::MessageRequest request;
    request.text = error.what();
    request.caption = error.ClassName();
    request.icon = platform::MsgIcon::Error;
    request.topmost = true;
    platform::ShowMessage(request);
}

void TExcelOLE::SetVisible(bool visible) { m_visible = visible; }

void TExcelOLE::SetDisplayAlerts(bool alerts) { m_displayAlerts = alerts; }

void TExcelOLE::Activate(const TOleVariant &value)
{
    // A worksheet value sets both the workbook and the sheet; AsWorksheet throws for a closed
    // workbook.
    if (value.IsWorksheet()) {
        excel::Sheet &sheet = value.AsWorksheet();
        m_activeWorkbook = value.Book();
        m_activeSheet = &sheet;
        return;
    }
    excel::Workbook &book = value.AsWorkbook();
    // Activating the workbook that is already active keeps its current sheet; only a switch resets
    // the sheet to the first one.
    if (m_activeWorkbook != value.Book()) {
        m_activeWorkbook = value.Book();
        m_activeSheet = book.SheetAt(1);
    }
}

TOleVariant TExcelOLE::GetActiveSheet()
{
    // Forget can leave no active workbook, and a value-held workbook can be closed, hence all
    // three checks.
    if (!m_activeWorkbook || !m_activeWorkbook->open || !m_activeSheet)
        throw EVariantError("無效的變數操作：沒有使用中的工作表");
    return TOleVariant::OfWorksheet(m_activeWorkbook, m_activeSheet);
}

std::int32_t TExcelOLE::GetWorksheetCount(const TOleVariant &workbook)
{
    return workbook.AsWorkbook().SheetCount();
}

TOleVariant TExcelOLE::OpenWorkbook(const std::string &path)
{
    std::string failure;
    TOleVariant opened = OpenWorkbook(path, failure);
    // The failure box names the path here, while failure itself does not.
    if (!opened.IsWorkbook())
        ShowFailure(EOleException("無法開啟活頁簿 " + path + "\n" + failure));
    return opened;
}

TOleVariant TExcelOLE::OpenWorkbook(const std::string &path, std::string &failure)
{
    auto opened = std::make_shared<excel::OpenWorkbook>();
    try {
        // Any failure leaves book null; that null test, not the catch, decides the result, so a
        // read that throws nothing but gives no book also fails.
        opened->book = excel::ReadWorkbookFile(path);
    } catch (const excel::WorkbookError &error) {
        failure = error.what();
    } catch (const std::exception &) {
        // A file too large for memory ends here like any unreadable file.
        failure = "檔案無法讀取。";
    }
    if (!opened->book) {
        if (failure.empty())
            failure = "檔案無法讀取。";
        // m_workbookOpen follows the last open, close or quit call, not the count of open
        // workbooks.
        m_workbookOpen = false;
        return TOleVariant(0);
    }
    m_workbooks.push_back(opened);
    m_activeWorkbook = opened;
    m_activeSheet = opened->book->SheetAt(1);
    m_workbookOpen = true;
    // Opening clears m_saved; AddWorkbook leaves it as it was.
    m_saved = false;
    return TOleVariant::OfWorkbook(opened);
}

TOleVariant TExcelOLE::AddWorkbook()
{
    auto added = std::make_shared<excel::OpenWorkbook>();
    added->book = std::make_unique<excel::Workbook>();
    added->book->AddSheet("Sheet1");
    m_workbooks.push_back(added);
    m_activeWorkbook = added;
    m_activeSheet = added->book->SheetAt(1);
    return TOleVariant::OfWorkbook(added);
}

TOleVariant TExcelOLE::GetWorksheet(const TOleVariant &workbook, std::int32_t index)
{
    try {
        excel::Sheet *sheet = workbook.AsWorkbook().SheetAt(index);
        if (!sheet)
            throw EOleException("索引無效：活頁簿沒有第 " + std::to_string(index) + " 張工作表");
        return TOleVariant::OfWorksheet(workbook.Book(), sheet);
    } catch (const EOleError &error) {
        ShowFailure(error);
        return TOleVariant(0);
    }
}

TOleVariant TExcelOLE::GetWorksheetByName(const TOleVariant &workbook, const std::string &name)
{
    try {
        excel::Sheet *sheet = workbook.AsWorkbook().SheetByName(name);
        if (!sheet)
            throw EOleException("索引無效：活頁簿沒有名為 " + name + " 的工作表");
        return TOleVariant::OfWorksheet(workbook.Book(), sheet);
    } catch (const EOleError &error) {
        ShowFailure(error);
        return TOleVariant(0);
    }
}

void TExcelOLE::Forget(const std::shared_ptr<excel::OpenWorkbook> &book)
{
    // Cleared first so values still holding this shared pointer refuse it; the Workbook stays
    // alive until the last such value goes.
    book->open = false;
    m_workbooks.erase(std::remove(m_workbooks.begin(), m_workbooks.end(), book), m_workbooks.end());
    if (m_activeWorkbook == book) {
        // The new active workbook is the most recently added one still open.
        m_activeWorkbook = m_workbooks.empty() ? nullptr : m_workbooks.back();
        m_activeSheet = m_activeWorkbook ? m_activeWorkbook->book->SheetAt(1) : nullptr;
    }
}

bool TExcelOLE::Close(const TOleVariant &workbook)
{
    try {
        // Called only to validate: a second Close of the same value throws here, shows the box and
        // returns false.
        workbook.AsWorkbook();
        Forget(workbook.Book());
        m_workbookOpen = false;
        return true;
    } catch (const EOleError &error) {
        ShowFailure(error);
        return false;
    }
}

bool TExcelOLE::Quit()
{
    // Each Forget removes the last entry, so the loop ends.
    while (!m_workbooks.empty())
        Forget(m_workbooks.back());
    m_workbookOpen = false;
    return true;
}

bool TExcelOLE::SaveAs(const std::string &fileName, const TOleVariant &workbook)
{
    try {
        const excel::Workbook &book = workbook.AsWorkbook();
        // Every write failure becomes an EOleException so the outer catch shows it; m_saved is set
        // only when the write completes.
        try {
            excel::WriteWorkbookFile(book, fileName);
        } catch (const excel::WorkbookError &error) {
            throw EOleException(error.what());
        } catch (const std::exception &) {
            throw EOleException("無法寫入檔案：" + fileName);
        }
        m_saved = true;
        return true;
    } catch (const EOleError &error) {
        ShowFailure(error);
        return false;
    }
}

std::string TExcelOLE::GetWorksheetName(const TOleVariant &workbook, std::int32_t index)
{
    try {
        excel::Sheet *sheet = workbook.AsWorkbook().SheetAt(index);
        if (!sheet)
            throw EOleException("索引無效：活頁簿沒有第 " + std::to_string(index) + " 張工作表");
        return sheet->Name();
    } catch (const EOleError &error) {
        ShowFailure(error);
        return {};
    }
}

bool TExcelOLE::SetCellValue(std::int32_t column, std::int32_t row, const TOleVariant &worksheet,
                             const std::string &text)
{
    try {
        excel::Sheet &sheet = worksheet.AsWorksheet();
        // Checked here because Sheet::Set throws std::out_of_range, which the EOleError catch
        // would not handle.
        if (row < 1 || row > excel::Sheet::MaxRows || column < 1 || column > excel::Sheet::MaxColumns)
            throw EOleException("儲存格無效：第 " + std::to_string(row) + " 列，第 " +
                                std::to_string(column) + " 欄");
        double number = 0;
        // As Excel takes it, a leading apostrophe marks the rest as text and
        // is no part of the value.
        if (!text.empty() && text.front() == '\'')
            sheet.Set(row, column, excel::Cell::FormattedText(text.substr(1)));
        else if (column > sheet.TextColumns() && ReadsAsNumber(text, number))
            sheet.Set(row, column, excel::Cell::Number(number));
        else
            sheet.Set(row, column, excel::Cell::Text(text));
        return true;
    } catch (const EOleError &error) {
        ShowFailure(error);
        return false;
    }
}

std::string TExcelOLE::GetCellValue(std::int32_t column, std::int32_t row, const TOleVariant &worksheet)
{
    try {
        excel::Sheet &sheet = worksheet.AsWorksheet();
        if (row < 1 || row > excel::Sheet::MaxRows || column < 1 || column > excel::Sheet::MaxColumns)
            throw EOleException("儲存格無效：第 " + std::to_string(row) + " 列，第 " +
                                std::to_string(column) + " 欄");
        return excel::CellText(sheet.At(row, column));
    } catch (const EOleError &error) {
        ShowFailure(error);
        return {};
    }
}

bool TExcelOLE::IsCellReadable(std::int32_t column, std::int32_t row, const TOleVariant &worksheet) const
{
    // Every test that would make AsWorksheet throw is done first, so the const call never throws.
    // An invalid input gives true and leaves the error to the reading call.
    if (!worksheet.IsWorksheet() || !worksheet.Book() || !worksheet.Book()->open || row < 1 || row > excel::Sheet::MaxRows ||
        column < 1 || column > excel::Sheet::MaxColumns)
        return true;
    return worksheet.AsWorksheet().At(row, column).kind != excel::CellKind::Unreadable;
}

std::int32_t TExcelOLE::GetUsedColumnCount(const TOleVariant &worksheet)
{
    try {
        return worksheet.AsWorksheet().Used().ColumnCount();
    } catch (const EOleError &error) {
        ShowFailure(error);
        return -1;
    }
}

std::int32_t TExcelOLE::GetUsedRowCount(const TOleVariant &worksheet)
{
    try {
        return worksheet.AsWorksheet().Used().RowCount();
    } catch (const EOleError &error) {
        ShowFailure(error);
        return -1;
    }
}

std::string TExcelOLE::GetRangeValue(const std::string &reference, const TOleVariant &worksheet)
{
    try {
        excel::Sheet &sheet = worksheet.AsWorksheet();
        std::int32_t row = 0, column = 0;
        // ParseCellReference keeps row and column inside the sheet, so At cannot throw; only
        // single-cell references such as "B5" work.
        if (!excel::ParseCellReference(reference, row, column))
            throw EOleException("儲存格位址無效：" + reference);
        return excel::CellText(sheet.At(row, column));
    } catch (const EOleError &error) {
        ShowFailure(error);
        return {};
    }
}

bool TExcelOLE::AutofitColumns(const TOleVariant &worksheet)
{
    try {
        excel::Sheet &sheet = worksheet.AsWorksheet();
        const excel::UsedRange used = sheet.Used();
        if (used.IsEmpty())
            return true;
        // Column to the longest code page 950 length of its stored cells' text; the map visits
        // columns in order.
        std::map<std::int32_t, std::size_t> widest;
        for (std::int32_t row = used.firstRow; row <= used.lastRow; ++row)
            for (const excel::StoredCell &stored : sheet.StoredRow(row)) {
                std::size_t &width = widest[stored.column];
                // Cp950Length measures the text after conversion to code page 950.
                width = std::max(width, Cp950Length(excel::CellText(stored.cell)));
            }
        // A column without content keeps its width, as Excel leaves it.
        for (const auto &[column, width] : widest)
            if (width > 0)
                sheet.SetColumnWidth(column, double(width) + 1.0);
        return true;
    } catch (const EOleError &error) {
        ShowFailure(error);
        return false;
    }
}

bool TExcelOLE::SetTextColumns(const TOleVariant &worksheet)
{
    try {
        // Cells in columns 1 to 19 then stay text in SetCellValue.
        worksheet.AsWorksheet().SetTextColumns(kTextColumns);
        return true;
    } catch (const EOleError &error) {
        ShowFailure(error);
        return false;
    }
}
