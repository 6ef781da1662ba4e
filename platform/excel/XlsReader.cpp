/*
 * Reads an Excel 97-2003 file with freexl inside a forked child and hands the result back over a
 * pipe. The child builds a Workbook with ReadWithFreexl, adds cells taken from the BIFF records,
 * and flattens every stored cell into tagged records with RecordWriter. The parent collects the
 * bytes with an idle timeout, checks how the child exited, and rebuilds the Workbook from the
 * records in Deserialise. A WorkbookError in the child travels as a single 'E' record and is
 * thrown again in the parent.
 */
#include "BiffResults.h"
#include "CellText.h"
#include "WorkbookFiles.h"

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace excel {

namespace {

// One open freexl handle.
class FreexlHandle {
public:
    explicit FreexlHandle(const std::string &path)
    {
        const int rc = freexl_open(path.c_str(), &m_handle);
        // freexl may answer OK with no handle for a damaged sheet.
        if (rc != FREEXL_OK || !m_handle)
            throw WorkbookError("檔案不是可讀取的 Excel 97-2003 活頁簿。");
    }
    // Copying is deleted below, so only this object ever closes the handle.
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreexlHandle(const FreexlHandle &) = delete;
    FreexlHandle &operator=(const FreexlHandle &) = delete;
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

Cell DateCell(const char *text, const char *layout)
{
    const QString value = QString::fromUtf8(text);
    const QString form = QString::fromLatin1(layout);
    // A time-only value has no date part, so its serial is the fraction of a day: "12:00:00" gives
    // 43200 / 86400 = 0.5. Text that does not parse stays a text cell with freexl's wording.
    if (form == "HH:mm:ss") {
        const QTime time = QTime::fromString(value, form);
        return time.isValid() ? Cell::Date(QTime(0, 0).secsTo(time) / 86400.0) : Cell::Text(text);
    }
    QDateTime when = QDateTime::fromString(value, form);
    if (!when.isValid())
        return Cell::Text(text);
    return Cell::Date(DateTimeToSerial(when));
}

Cell ReadCell(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return Cell::Number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell::Number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        // A text value without a string pointer becomes an empty cell, which ReadWithFreexl does
        // not store.
        return value.value.text_value ? Cell::Text(value.value.text_value) : Cell{};
    case FREEXL_CELL_DATE:
        return value.value.text_value ? DateCell(value.value.text_value, "yyyy-MM-dd") : Cell{};
    case FREEXL_CELL_DATETIME:
        return value.value.text_value ? DateCell(value.value.text_value, "yyyy-MM-dd HH:mm:ss")
                                      : Cell{};
    case FREEXL_CELL_TIME:
        return value.value.text_value ? DateCell(value.value.text_value, "HH:mm:ss") : Cell{};
    // Any other freexl type gives an empty cell, which is not stored either.
    default:
        return {};
    }
}

// freexl gives a formula no value and a boolean as a number: those cells
// come from the records themselves.
void PlaceResultCells(const std::string &path, Workbook &book)
{
    // Sheets are matched by name, as SheetByName compares them. A set of cells whose sheet name is
    // not in the book is skipped. A placed cell replaces whatever freexl put at that position.
    for (const BiffSheetCells &cells : ReadBiffResultCells(ReadWorkbookStream(path))) {
        Sheet *sheet = book.SheetByName(cells.name);
        if (!sheet)
            continue;
        for (const PlacedCell &placed : cells.cells)
            sheet->Set(placed.row, placed.column, placed.cell);
    }
}

std::unique_ptr<Workbook> ReadWithFreexl(const std::string &path)
{
    FreexlHandle handle(path);
    unsigned int count = 0;
    // A failed info call and a sheet count of zero give the same error.
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        throw WorkbookError("活頁簿沒有工作表。");
    auto book = std::make_unique<Workbook>();
    for (unsigned short index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), index, &name) != FREEXL_OK)
            throw WorkbookError("活頁簿的工作表清單已損壞。");
        Sheet &sheet = book->AddSheet(name ? name : "");
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
            throw WorkbookError("工作表無法讀取。");
        // This is checked before the loops, which would otherwise visit every position of an
        // oversized grid.
        if (rows > unsigned(Sheet::MaxRows) || columns > Sheet::MaxColumns)
            throw WorkbookError("工作表超過一張工作表所能容納的大小。");
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value{};
                // A position freexl cannot read is skipped and stays empty, so it does not fail
                // the whole sheet.
                if (freexl_get_cell_value(handle.get(), r, c, &value) != FREEXL_OK)
                    continue;
                Cell cell = ReadCell(value);
                if (!cell.IsEmpty())
                    sheet.Set(std::int32_t(r + 1), std::int32_t(c + 1), std::move(cell));
            }
        }
    }
    // This runs after every sheet has been added, so each set of result cells can find its sheet
    // by name.
    PlaceResultCells(path, *book);
    return book;
}

// The child hands the workbook over as records: 'S' sheet name, 'C' cell
// (row, column, kind, number, text), 'E' the reader's error message.
class RecordWriter {
public:
    // A text record is the tag, a 4-byte length, then the bytes: "Ab" under 'S' takes 7 bytes.
    void Text(char tag, const std::string &text)
    {
        m_bytes += tag;
        Length(text.size());
        m_bytes += text;
    }
    // The number and the lengths are copied in the machine's own byte order. The parent and the
    // child run the same program, so RecordReader reads them back unchanged with memcpy.
    void CellRecord(std::int32_t row, std::int32_t column, const Cell &cell)
    {
        m_bytes += 'C';
        Length(std::size_t(row));
        Length(std::size_t(column));
        m_bytes += char(cell.kind);
        m_bytes.append(reinterpret_cast<const char *>(&cell.number), sizeof cell.number);
        Length(cell.text.size());
        m_bytes += cell.text;
    }
    const std::string &Bytes() const { return m_bytes; }

private:
    void Length(std::size_t n)
    {
        const auto value = std::uint32_t(n);
        m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    std::string m_bytes;
};

class RecordReader {
public:
    explicit RecordReader(const std::string &bytes) : m_bytes(bytes) {}
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    char Tag() { return Take(1)[0]; }
    std::uint32_t Length()
    {
        std::uint32_t value = 0;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    double Number()
    {
        double value = 0;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string Text() { return std::string(Take(Length())); }

private:
    std::string_view Take(std::size_t n)
    {
        // The subtraction cannot wrap, because m_at only grows by amounts this check has allowed.
        // A reply that is cut off in the middle of a record throws here instead of reading past
        // the buffer.
        if (m_bytes.size() - m_at < n)
            throw WorkbookError("Excel 97-2003 讀取程序的回覆不完整。");
        const std::string_view part = std::string_view(m_bytes).substr(m_at, n);
        m_at += n;
        return part;
    }
    // This is a reference, so the string passed to the constructor must outlive the reader.
    const std::string &m_bytes;
    std::size_t m_at = 0;
};

std::string Serialise(const std::string &path)
{
    RecordWriter out;
    try {
        const auto book = ReadWithFreexl(path);
        for (std::int32_t s = 1; s <= book->SheetCount(); ++s) {
            const Sheet &sheet = *book->SheetAt(s);
            out.Text('S', sheet.Name());
            for (std::int32_t r = 1; r <= sheet.StoredRows(); ++r) {
                for (const StoredCell &stored : sheet.StoredRow(r))
                    out.CellRecord(r, stored.column, stored.cell);
            }
        }
    } catch (const WorkbookError &error) {
        RecordWriter failure;
        failure.Text('E', error.what());
        return failure.Bytes();
    }
    return out.Bytes();
}

std::unique_ptr<Workbook> Deserialise(const std::string &bytes)
{
    RecordReader in(bytes);
    auto book = std::make_unique<Workbook>();
    Sheet *sheet = nullptr;
    // An 'S' record opens a sheet that the following 'C' records fill, so a cell record that comes
    // before any sheet is an error.
    while (!in.AtEnd()) {
        const char tag = in.Tag();
        if (tag == 'E')
            throw WorkbookError(in.Text());
        if (tag == 'S') {
            sheet = &book->AddSheet(in.Text());
            continue;
        }
        if (tag != 'C' || !sheet)
            throw WorkbookError("Excel 97-2003 讀取程序的回覆有誤。");
        const auto row = std::int32_t(in.Length());
        const auto column = std::int32_t(in.Length());
        Cell cell;
        cell.kind = CellKind(in.Tag());
        cell.number = in.Number();
        cell.text = in.Text();
        // Row, column and kind are checked before Set, so a damaged reply throws WorkbookError
        // before it reaches Sheet's own range check.
        if (row < 1 || row > Sheet::MaxRows || column < 1 || column > Sheet::MaxColumns ||
            cell.kind > CellKind::Unreadable)
            throw WorkbookError("Excel 97-2003 讀取程序的回覆有誤。");
        sheet->Set(row, column, std::move(cell));
    }
    // An empty reply, such as when the child wrote nothing, ends here.
    if (book->SheetCount() == 0)
        throw WorkbookError("活頁簿沒有工作表。");
    return book;
}

// A child that answers nothing for this long is taken as hung.
constexpr int kIdleMilliseconds = 120000;

// Retries after a signal and continues after a partial write. Any other failure stops writing, and
// the parent then has only the bytes that had arrived.
void WriteAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

// freexl reads past its buffers on some damaged files. It runs in a child
// process, so such a file ends the child and gives an error, never a crash
// of the program.
std::unique_ptr<Workbook> ReadXls(const std::string &path)
{
    // O_CLOEXEC keeps both pipe ends out of any program that a process later executes.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw WorkbookError("Excel 97-2003 讀取程序無法啟動。");
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw WorkbookError("Excel 97-2003 讀取程序無法啟動。");
    }
    if (child == 0) {
        close(fds[0]);
        // The child writes its whole reply and leaves through _exit, which skips the atexit
        // handlers and static destructors it inherited from the parent.
        WriteAll(fds[1], Serialise(path));
        _exit(0);
    }
    // The parent closes its copy of the write end; otherwise read would never see end of file
    // after the child exits.
    close(fds[1]);
    std::string answer;
    bool hung = false;
    char buffer[65536];
    for (;;) {
        pollfd wait{fds[0], POLLIN, 0};
        // The timeout restarts with each chunk, so it limits silence rather than total time, and a
        // child that sends slowly is not taken as hung. A poll error other than EINTR is treated
        // the same as a timeout.
        const int ready = poll(&wait, 1, kIdleMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            hung = true;
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the child closed its end, normally by exiting.
        if (n <= 0)
            break;
        answer.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    if (hung)
        kill(child, SIGKILL);
    int status = 0;
    // The child is waited for whether or not it was killed; EINTR only repeats the wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, such as one raised while freexl reads a damaged file, or one
    // killed as hung, gives this generic error. Only a clean exit lets the reply be parsed.
    if (hung || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw WorkbookError("檔案不是可讀取的 Excel 97-2003 活頁簿。");
    return Deserialise(answer);
}

} // namespace excel
