// One reader of the workbook layer on arbitrary bytes: it must give a
// workbook or a WorkbookError, never crash.
#include "platform/excel/BiffResults.h"
#include "platform/excel/CellText.h"
#include "platform/excel/WorkbookFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Touches every cell, so a reader's bad cell shows here.
void Walk(const excel::Workbook &book)
{
    std::size_t total = 0;
    // Sheets and rows count from 1 up to and including their counts.
    for (std::int32_t s = 1; s <= book.SheetCount(); ++s) {
        const excel::Sheet &sheet = *book.SheetAt(s);
        sheet.Used();
        for (std::int32_t r = 1; r <= sheet.StoredRows(); ++r)
            for (const excel::StoredCell &stored : sheet.StoredRow(r))
                total += excel::CellText(stored.cell).size();
    }
    // Uses the summed lengths, so the cell texts computed above feed a result.
    if (total == std::size_t(-1))
        std::abort();
}

#ifdef PELLIX_FUZZ_READER_xls
// freexl reads only from a file.
std::unique_ptr<excel::Workbook> ReadFromFile(const std::uint8_t *data, std::size_t size)
{
    // mkstemp replaces the trailing XXXXXX in place and opens the file; path then holds the name
    // to read and unlink.
    char path[] = "/tmp/pellix-fuzz-xls-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return nullptr;
    // A short write leaves written false, and the reader is never called on a partial file.
    const bool written = write(fd, data, size) == ssize_t(size);
    close(fd);
    std::unique_ptr<excel::Workbook> book;
    // A WorkbookError is swallowed here so the file is still unlinked; the caller then sees a null
    // workbook.
    try {
        if (written)
            book = excel::ReadXls(path);
    } catch (const excel::WorkbookError &) {
    }
    unlink(path);
    return book;
}
#endif

} // namespace

// The first defined reader macro picks the reader; with none defined, the CSV reader is fuzzed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
#if defined(PELLIX_FUZZ_READER_xlsx)
        Walk(*excel::ReadXlsx(bytes));
#elif defined(PELLIX_FUZZ_READER_xls)
        if (auto book = ReadFromFile(data, size))
            Walk(*book);
#elif defined(PELLIX_FUZZ_READER_biff)
        // The BIFF cells are placed sheet by sheet into a fresh workbook, so Walk reads them as it
        // reads the other readers' books.
        excel::Workbook book;
        for (const excel::BiffSheetCells &cells : excel::ReadBiffResultCells(bytes)) {
            excel::Sheet &sheet = book.AddSheet(cells.name);
            for (const excel::PlacedCell &placed : cells.cells)
                sheet.Set(placed.row, placed.column, placed.cell);
        }
        Walk(book);
#else
        Walk(*excel::ReadCsv(bytes));
#endif
    } catch (const excel::WorkbookError &) {
    }
    return 0;
}
