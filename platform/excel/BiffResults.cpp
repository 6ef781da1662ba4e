/*
 * Takes the Workbook stream out of an OLE compound file with libgsf and walks its BIFF8 records to
 * recover cached formula results, booleans and error values. ReadGlobals reads the globals first:
 * the 1904 flag, each XF's format, which custom formats show dates, and the worksheet offsets.
 * SheetReader then walks each worksheet from its offset and judges dates through Globals. Records
 * joins CONTINUE data to its record, PartReader reads strings across those parts, and one budget
 * shared by every walk bounds the work on damaged input.
 */
#include "BiffResults.h"

#include "CellText.h"
#include "GsfRef.h"
#include "NumberFormats.h"
#include "WorkbookFiles.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace excel {

namespace {

enum : std::uint16_t {
    kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kDate1904 = 0x0022, kFormat = 0x041E,
    kXf = 0x00E0, kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205, kContinue = 0x003C,
    kSharedFormula = 0x04BC, kArray = 0x0221, kTable = 0x0236,
};
constexpr std::uint16_t kBiff8 = 0x0600;
// An Excel 97-2003 sheet's columns; a record naming one beyond is damaged.
constexpr std::int32_t kMaxColumns = 256;

// Little-endian readers with no bounds checks: every caller checks the data size first.
std::uint8_t U8(std::string_view data, std::size_t at) { return std::uint8_t(data[at]); }

std::uint16_t U16(std::string_view data, std::size_t at)
{
    return std::uint16_t(U8(data, at) | U8(data, at + 1) << 8);
}

std::uint32_t U32(std::string_view data, std::size_t at)
{
    return std::uint32_t(U16(data, at)) | std::uint32_t(U16(data, at + 2)) << 16;
}

double F64(std::string_view data, std::size_t at)
{
    // Low four bytes first; memcpy reinterprets the bits as an IEEE double.
    const std::uint64_t bits = std::uint64_t(U32(data, at)) | std::uint64_t(U32(data, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One record with the data of the CONTINUE records that follow it.
struct Record {
    std::uint16_t type = 0;
    std::vector<std::string_view> parts;
    // Next always stores at least one part, so front() is the record's own data.
    std::string_view Data() const { return parts.front(); }
};

// The records of the stream from an offset on. All walks of one stream share
// a budget, so sheets that point into each other cannot make the reading
// take longer than a few passes over the stream.
class Records {
public:
    // An offset past the end is clamped, so a bad sheet offset yields no records instead of
    // reading out of range.
    Records(std::string_view stream, std::size_t at, std::size_t &budget)
        : m_stream(stream), m_at(std::min(at, stream.size())), m_budget(budget)
    {
    }

    bool Next(Record &record)
    {
        std::string_view data;
        if (!Take(record.type, data))
            return false;
        record.parts.assign(1, data);
        std::uint16_t type = 0;
        // A CONTINUE whose data is cut short ends the gathering, and the record returns with the
        // parts taken so far.
        while (Peek(type) && type == kContinue && Take(type, data))
            record.parts.push_back(data);
        return true;
    }

private:
    bool Peek(std::uint16_t &type) const
    {
        if (m_stream.size() - m_at < 4)
            return false;
        type = U16(m_stream, m_at);
        return true;
    }

    bool Take(std::uint16_t &type, std::string_view &data)
    {
        if (!Peek(type))
            return false;
        const std::size_t length = U16(m_stream, m_at + 2);
        // Peek has ensured four bytes remain, so the subtraction cannot wrap. The budget must also
        // cover the header: a 100-byte record costs 104.
        if (m_stream.size() - m_at - 4 < length || m_budget < length + 4)
            return false;
        data = m_stream.substr(m_at + 4, length);
        m_at += 4 + length;
        m_budget -= length + 4;
        return true;
    }

    std::string_view m_stream;
    std::size_t m_at;
    std::size_t &m_budget;
};

// Reads a record's parts; a string's characters go on in the next part,
// which starts with a fresh width flag.
class PartReader {
public:
    PartReader(const std::vector<std::string_view> &parts, std::size_t at) : m_parts(parts), m_at(at) {}

    bool Byte(std::uint8_t &value)
    {
        if (m_at >= Part().size())
            return false;
        value = U8(Part(), m_at++);
        return true;
    }

    bool Skip(std::size_t count)
    {
        // min keeps the subtraction from wrapping when the position is already past the part's
        // end.
        if (Part().size() - std::min(m_at, Part().size()) < count)
            return false;
        m_at += count;
        return true;
    }

    // An XLUnicodeString (16-bit count) or a ShortXLUnicodeString (8-bit).
    bool String(bool longCount, std::string &out)
    {
        std::uint8_t low = 0, high = 0, flags = 0;
        if (!Byte(low) || (longCount && !Byte(high)) || !Byte(flags))
            return false;
        // Rich-text runs and phonetic data follow the characters; their
        // counts come first.
        if (((flags & 0x08) && !Skip(2)) || ((flags & 0x04) && !Skip(4)))
            return false;
        std::size_t count = std::size_t(low | high << 8);
        bool wide = flags & 0x01;
        std::u16string text;
        while (count > 0) {
            // Running out of parts before the count is reached fails the string.
            if (m_at >= Part().size()) {
                if (++m_part >= m_parts.size())
                    return false;
                m_at = 0;
                if (!Byte(flags))
                    return false;
                wide = flags & 0x01;
                continue;
            }
            const std::size_t width = wide ? 2 : 1;
            // Takes the whole characters left in this part: with 5 bytes of 16-bit text, 2 fit,
            // and the odd byte left makes the next round find fit 0 and fail.
            const std::size_t fit = std::min(count, (Part().size() - m_at) / width);
            if (fit == 0)
                return false;
            for (std::size_t i = 0; i < fit; ++i)
                text += char16_t(wide ? U16(Part(), m_at + 2 * i) : U8(Part(), m_at + i));
            m_at += fit * width;
            count -= fit;
        }
        out = QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
        return true;
    }

private:
    std::string_view Part() const { return m_parts[m_part]; }

    const std::vector<std::string_view> &m_parts;
    std::size_t m_part = 0;
    std::size_t m_at;
};

struct SheetEntry {
    std::uint32_t offset;
    std::string name;
};

// What the workbook globals say about cells: which formats show dates.
struct Globals {
    bool date1904 = false;
    std::vector<std::uint16_t> xfFormats;
    // Maps a FORMAT index to whether its code shows a date; a custom code overrides the built-in
    // meaning of its index.
    std::unordered_map<std::uint16_t, bool> formatIsDate;
    std::vector<SheetEntry> worksheets;

    bool IsDate(std::uint16_t xf) const
    {
        // An XF index beyond the list, as from a damaged cell, counts as not a date.
        if (xf >= xfFormats.size())
            return false;
        const auto found = formatIsDate.find(xfFormats[xf]);
        return found != formatIsDate.end() ? found->second : IsBuiltInDateFormat(xfFormats[xf]);
    }
};

bool ReadGlobals(std::string_view stream, std::size_t &budget, Globals &globals)
{
    Records records(stream, 0, budget);
    Record record;
    // Only a stream that starts with a BIFF8 BOF is read; an older version gives false and so no
    // sheets.
    if (!records.Next(record) || record.type != kBof || record.Data().size() < 4 ||
        U16(record.Data(), 0) != kBiff8)
        return false;
    // Stops at the globals' EOF or, with a cut stream or a spent budget, at the last readable
    // record; both count as success.
    while (records.Next(record) && record.type != kEof) {
        const std::string_view data = record.Data();
        if (record.type == kDate1904 && data.size() >= 2) {
            globals.date1904 = U16(data, 0) != 0;
        } else if (record.type == kXf) {
            // Pushed even when too short, with format 0, so the list index stays equal to the XF
            // number that cells refer to.
            globals.xfFormats.push_back(data.size() >= 4 ? U16(data, 2) : 0);
        } else if (record.type == kFormat && data.size() >= 2) {
            PartReader in(record.parts, 2);
            std::string code;
            if (in.String(true, code))
                globals.formatIsDate[U16(data, 0)] = IsDateFormatCode(code);
        } else if (record.type == kBoundSheet && data.size() >= 8) {
            // Bytes 0 to 3 give the stream offset of the sheet's BOF and byte 5 its type; the name
            // is a short string at offset 6.
            PartReader in(record.parts, 6);
            SheetEntry sheet{U32(data, 0), {}};
            // Charts, macro sheets and modules hold no cells.
            if (U8(data, 5) == 0 && in.String(false, sheet.name))
                globals.worksheets.push_back(std::move(sheet));
        }
    }
    return true;
}

// As Excel shows an error value.
Cell ErrorCell(std::uint8_t code)
{
    switch (code) {
    case 0x00: return Cell::Text("#NULL!");
    case 0x07: return Cell::Text("#DIV/0!");
    case 0x0F: return Cell::Text("#VALUE!");
    case 0x17: return Cell::Text("#REF!");
    case 0x1D: return Cell::Text("#NAME?");
    case 0x24: return Cell::Text("#NUM!");
    case 0x2A: return Cell::Text("#N/A");
    case 0x2B: return Cell::Text("#GETTING_DATA");
    default: return Cell::Unreadable();
    }
}

class SheetReader {
public:
    SheetReader(const Globals &globals, BiffSheetCells &out) : m_globals(globals), m_out(out) {}

    void Read(std::string_view stream, std::size_t &budget, std::uint32_t offset)
    {
        Records records(stream, offset, budget);
        Record record;
        if (!records.Next(record) || record.type != kBof)
            return;
        // Charts inside the sheet bring their own BOF and EOF.
        int depth = 1;
        // Cells are read only at depth 1; records between nested BOF and EOF are skipped, and the
        // walk ends at the sheet's own EOF.
        while (depth > 0 && records.Next(record)) {
            // Only these may stand between a formula and the text of its result.
            if (m_pendingText && record.type != kString && record.type != kSharedFormula &&
                record.type != kArray && record.type != kTable)
                Resolve(Cell::Unreadable());
            // The pending check runs before the record is handled, so a new FORMULA first places
            // the previous formula's text as unreadable.
            if (record.type == kBof)
                ++depth;
            else if (record.type == kEof)
                --depth;
            else if (depth == 1)
                Cells(record);
        }
        if (m_pendingText)
            Resolve(Cell::Unreadable());
    }

private:
    void Cells(const Record &record)
    {
        const std::string_view data = record.Data();
        if (record.type == kFormula && data.size() >= 6) {
            Formula(data);
        } else if (record.type == kString && m_pendingText) {
            PartReader in(record.parts, 0);
            std::string text;
            Resolve(in.String(true, text) ? Cell::Text(std::move(text)) : Cell::Unreadable());
        } else if (record.type == kBoolErr && data.size() >= 8) {
            // Byte 6 is the value, and byte 7 tells a boolean (0) from an error code.
            Add(data, U8(data, 7) == 0 ? Cell::Boolean(U8(data, 6) != 0) : ErrorCell(U8(data, 6)));
        }
    }

    void Formula(std::string_view data)
    {
        // Row, column and XF fit in six bytes, so a short record still places an unreadable cell
        // at its position.
        if (data.size() < 14) {
            Add(data, Cell::Unreadable());
            return;
        }
        // Bytes 6 to 13 hold a double unless bytes 12 and 13 are 0xFFFF; then byte 6 gives the
        // kind of result and byte 8 its value.
        if (U16(data, 12) != 0xFFFF) {
            const double value = F64(data, 6);
            // Non-finite values become unreadable, and a non-negative value under a date format
            // becomes a date, shifted by Serial1904Offset in a 1904 workbook.
            if (!std::isfinite(value))
                Add(data, Cell::Unreadable());
            else if (m_globals.IsDate(U16(data, 4)) && value >= 0)
                Add(data, Cell::Date(value + (m_globals.date1904 ? Serial1904Offset : 0)));
            else
                Add(data, Cell::Number(value));
            return;
        }
        switch (U8(data, 6)) {
        case 0: // the text follows in a STRING record
            // Kept, not placed, until a following record supplies the text.
            m_pendingText = PlacedCell{U16(data, 0) + 1, U16(data, 2) + 1, {}};
            break;
        case 1:
            Add(data, Cell::Boolean(U8(data, 8) != 0));
            break;
        case 2:
            Add(data, ErrorCell(U8(data, 8)));
            break;
        case 3: // the empty text
            // An empty text result places no cell.
            break;
        default:
            Add(data, Cell::Unreadable());
        }
    }

    // BIFF rows and columns count from 0: raw row 0, column 3 is placed at row 1, column 4.
    void Add(std::string_view data, Cell cell) { Place({U16(data, 0) + 1, U16(data, 2) + 1, std::move(cell)}); }

    void Resolve(Cell cell)
    {
        m_pendingText->cell = std::move(cell);
        Place(std::move(*m_pendingText));
        m_pendingText.reset();
    }

    void Place(PlacedCell placed)
    {
        // Columns are 1-based here, so raw column 255 becomes 256 and is kept, while raw column
        // 256 becomes 257 and is dropped.
        if (placed.column <= kMaxColumns)
            m_out.cells.push_back(std::move(placed));
    }

    const Globals &m_globals;
    BiffSheetCells &m_out;
    std::optional<PlacedCell> m_pendingText;
};

} // namespace

std::vector<BiffSheetCells> ReadBiffResultCells(std::string_view stream)
{
    // Allows about four full passes plus slack: a 10000-byte stream allows 44096 bytes of records
    // across all sheets.
    std::size_t budget = 4 * stream.size() + 4096;
    Globals globals;
    if (!ReadGlobals(stream, budget, globals))
        return {};
    std::vector<BiffSheetCells> sheets;
    for (const SheetEntry &entry : globals.worksheets) {
        // The entry is added before reading, so a sheet with a damaged offset still appears, with
        // no cells.
        BiffSheetCells &out = sheets.emplace_back(BiffSheetCells{entry.name, {}});
        SheetReader(globals, out).Read(stream, budget, entry.offset);
    }
    return sheets;
}

std::string ReadWorkbookStream(const std::string &path)
{
    InitialiseGsf();
    GError *error = nullptr;
    GsfRef<GsfInput> file(gsf_input_stdio_new(path.c_str(), &error));
    if (error)
        g_error_free(error);
    // error must be null again before the next call; only the returned objects decide success.
    error = nullptr;
    GsfRef<GsfInfile> ole(file.get() ? gsf_infile_msole_new(file.get(), &error) : nullptr);
    if (error)
        g_error_free(error);
    if (!ole.get())
        throw WorkbookError("檔案不是可讀取的 Excel 97-2003 活頁簿。");
    GsfRef<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "Workbook"));
    // A compound file without a Workbook stream gives an empty stream, which ReadBiffResultCells
    // turns into no sheets.
    if (!stream.get())
        return {};
    // A damaged directory may claim more than the whole file holds.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > gsf_input_size(file.get()))
        throw WorkbookError("檔案不是可讀取的 Excel 97-2003 活頁簿。");
    std::string bytes(std::size_t(size), '\0');
    if (size > 0 && !gsf_input_read(stream.get(), std::size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        throw WorkbookError("檔案不是可讀取的 Excel 97-2003 活頁簿。");
    return bytes;
}

} // namespace excel
