/*
 * Writes a workbook as a BIFF8 stream inside a compound file. The stream for each sheet is built
 * first, and building it also fills the shared-string table that the sheets' LABELSST records
 * point into. The globals hold that table and each sheet's stream offset. They are written once
 * only to measure their size, then again with the real offsets, followed by the sheet streams. The
 * finished stream is wrapped in a compound file in memory and saved through WriteWholeWorkbook.
 */
#include "BiffStream.h"
#include "GsfRef.h"
#include "WorkbookFiles.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace excel {

namespace {

enum : std::uint16_t {
    kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031,
    kFormat = 0x041E, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC,
    kContinue = 0x003C, kExtSst = 0x00FF, kDimensions = 0x0200, kColInfo = 0x007D,
    kLabelSst = 0x00FD, kNumber = 0x0203, kBoolErr = 0x0205, kWindow2 = 0x023E,
    kDate1904 = 0x0022, kDefColWidth = 0x0055, kBookBool = 0x00DA, kPrecision = 0x000E,
};

// Cell formats after the 15 style formats.
enum : std::uint16_t { kXfGeneral = 15, kXfText = 16, kXfDate = 17, kXfDateTime = 18 };
// These are the format's limits, narrower than Sheet's own grid; kMaxText is the longest string a
// shared string keeps, counted in UTF-16 units.
constexpr std::int32_t kMaxRows = 65536, kMaxColumns = 256;
constexpr std::size_t kMaxText = 32767;

// The same BOF layout opens both substreams. The callers pass 0x0005 for the globals and 0x0010
// for each sheet.
std::string Bof(std::uint16_t kind)
{
    BiffData d;
    d.U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
    return d.Bytes();
}

// The shared strings, in order of first use.
class StringTable {
public:
    // m_total counts every call, for the SST header, while equal texts share the index of their
    // first use. Adding "a", "b", "a" returns 0, 1, 0 and leaves a total of 3 with two stored
    // strings. The map is keyed by the UTF-8 text; the stored form is UTF-16, cut to kMaxText
    // units.
    std::uint32_t Add(const std::string &text)
    {
        ++m_total;
        const auto [it, added] = m_index.emplace(text, std::uint32_t(m_strings.size()));
        if (added)
            m_strings.push_back(Utf16(text).substr(0, kMaxText));
        return it->second;
    }

    // SST and its CONTINUE records, then EXTSST. A string is split only
    // between characters, never in its 3-byte header, and each continued
    // piece starts with its width flag.
    void Write(BiffStream &out) const
    {
        // One EXTSST entry marks every bucket-th string, with at least 8 strings per bucket: 1000
        // strings give 8, and 2000 give (2000 + 127) / 128 = 16.
        const std::size_t bucket = std::max<std::size_t>(8, (m_strings.size() + 127) / 128);
        std::vector<std::pair<std::uint32_t, std::uint16_t>> starts;
        BiffData first;
        first.U32(m_total).U32(std::uint32_t(m_strings.size()));
        std::string current = first.Bytes();
        std::uint16_t type = kSst;
        auto flush = [&] {
            out.Record(type, current);
            type = kContinue;
            current.clear();
        };
        for (std::size_t i = 0; i < m_strings.size(); ++i) {
            const std::u16string &text = m_strings[i];
            // Starting a CONTINUE record before the header keeps a string's 3-byte header (its
            // length and width flag) from being split across records.
            if (current.size() + 3 > BiffStream::MaxData)
                flush();
            // The entry records where the string starts in the whole stream (the stream so far,
            // plus this record's 4-byte header, plus the bytes already pending) and its offset
            // within its record.
            if (i % bucket == 0)
                starts.emplace_back(std::uint32_t(out.Size() + 4 + current.size()),
                                    std::uint16_t(4 + current.size()));
            BiffData header;
            header.U16(std::uint16_t(text.size())).U8(1);
            current += header.Bytes();
            std::size_t done = 0;
            while (done < text.size()) {
                // room counts the two-byte characters that still fit, so it is 0 when one byte is
                // free. The record is then flushed, and the CONTINUE begins with the same flag 1
                // the header uses, followed by as many characters as fit.
                std::size_t room = (BiffStream::MaxData - current.size()) / 2;
                if (room == 0) {
                    flush();
                    current += char(1);
                    room = (BiffStream::MaxData - 1) / 2;
                }
                const std::size_t n = std::min(room, text.size() - done);
                BiffData chars;
                for (std::size_t k = 0; k < n; ++k)
                    chars.U16(std::uint16_t(text[done + k]));
                current += chars.Bytes();
                done += n;
            }
        }
        // The last flush always writes a record, so even a book without text gets an SST with its
        // 8-byte count header.
        flush();
        BiffData ext;
        ext.U16(std::uint16_t(bucket));
        for (const auto &[offset, inRecord] : starts)
            ext.U32(offset).U16(inRecord).U16(0);
        out.Record(kExtSst, ext.Bytes());
    }

private:
    std::uint32_t m_total = 0;
    std::vector<std::u16string> m_strings;
    std::unordered_map<std::string, std::uint32_t> m_index;
};

// style separates the 15 style XFs from the cell XFs. format is 0 or one of the numbers used in
// WriteGlobals, and attributes is written as given.
std::string XfRecord(std::uint16_t font, std::uint16_t format, bool style, std::uint8_t attributes)
{
    BiffData d;
    d.U16(font).U16(format).U16(style ? 0xFFF5 : 0x0001).U8(0x20).U8(0).U8(0).U8(attributes);
    d.U32(0).U32(0).U16(0x20C0);
    return d.Bytes();
}

void WriteGlobals(BiffStream &out, const Workbook &book, const StringTable &strings,
                  const std::vector<std::uint32_t> &sheetOffsets)
{
    // The order of the XF records below fixes their indices: 0 to 14 are the style records and 15
    // to 18 match kXfGeneral through kXfDateTime. Reordering them would point cells at the wrong
    // format.
    out.Record(kBof, Bof(0x0005));
    out.Record(kCodepage, BiffData().U16(1200).Bytes());
    out.Record(kWindow1, BiffData().U16(0x0168).U16(0x001E).U16(0x3A5C).U16(0x2328).U16(0x0038)
                             .U16(0).U16(0).U16(1).U16(0x0258).Bytes());
    // Zero keeps the 1900 date system, so date serials are written exactly as Cell holds them.
    out.Record(kDate1904, BiffData().U16(0).Bytes());
    out.Record(kPrecision, BiffData().U16(1).Bytes());
    out.Record(kBookBool, BiffData().U16(0).Bytes());
    // Font index 4 does not exist in BIFF; five records give 0-3 and 5.
    for (int i = 0; i < 5; ++i)
        out.Record(kFont, BiffData().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0)
                              .U8(0).U8(0).ShortString(u"Arial").Bytes());
    // The two custom formats take numbers 164 and 165, which the date and date-time XFs below
    // refer to.
    out.Record(kFormat, BiffData().U16(164).LongString(u"yyyy/m/d").Bytes());
    out.Record(kFormat, BiffData().U16(165).LongString(u"yyyy/m/d hh:mm:ss").Bytes());
    out.Record(kXf, XfRecord(0, 0, true, 0));
    for (int i = 1; i < 15; ++i)
        out.Record(kXf, XfRecord(i < 3 ? 1 : (i < 5 ? 2 : 0), 0, true, 0xF4));
    out.Record(kXf, XfRecord(0, 0, false, 0));
    out.Record(kXf, XfRecord(0, 49, false, 0x04));
    out.Record(kXf, XfRecord(0, 164, false, 0x04));
    out.Record(kXf, XfRecord(0, 165, false, 0x04));
    out.Record(kStyle, BiffData().U16(0x8000).U8(0).U8(0xFF).Bytes());
    // Each BOUNDSHEET holds its sheet's offset from the start of the stream. These offsets are
    // zeros in the sizing pass and real values in the second pass.
    for (std::int32_t i = 1; i <= book.SheetCount(); ++i)
        out.Record(kBoundSheet, BiffData().U32(sheetOffsets[std::size_t(i - 1)]).U8(0).U8(0)
                                    .ShortString(Utf16(book.SheetAt(i)->Name())).Bytes());
    // The SST is written here, so every sheet must already have added its texts before the globals
    // are written.
    strings.Write(out);
    out.Record(kEof, {});
}

std::string SheetStream(const Sheet &sheet, StringTable &strings, bool selected)
{
    const UsedRange used = sheet.Used();
    // Used cells beyond 65536 rows or 256 columns cannot be written, so the whole save fails
    // rather than dropping them.
    if (used.lastRow > kMaxRows || used.lastColumn > kMaxColumns)
        throw WorkbookError("工作表超過 Excel 97-2003 活頁簿所能容納的大小。");
    // A sheet name must be 1 to 31 UTF-16 units long.
    if (Utf16(sheet.Name()).size() > 31 || sheet.Name().empty())
        throw WorkbookError("無法寫入工作表名稱：" + sheet.Name());
    BiffStream out;
    out.Record(kBof, Bof(0x0010));
    // Readers drop cells outside DIMENSIONS; its ends are exclusive.
    BiffData dimensions;
    // For cells in B2:D5 the record holds rows 1 to 5 and columns 1 to 4: the first values are
    // 0-based and the last ones are one past the end. An empty sheet writes all zeros.
    if (used.IsEmpty())
        dimensions.U32(0).U32(0).U16(0).U16(0).U16(0);
    else
        dimensions.U32(std::uint32_t(used.firstRow - 1)).U32(std::uint32_t(used.lastRow))
            .U16(std::uint16_t(used.firstColumn - 1)).U16(std::uint16_t(used.lastColumn)).U16(0);
    out.Record(kDimensions, dimensions.Bytes());
    out.Record(kDefColWidth, BiffData().U16(8).Bytes());
    // Columns are scanned up to the wider of the text columns and the used range, capped at 256.
    // Only a column with a fitted width or within the text columns gets a COLINFO.
    const std::int32_t widest = std::min(kMaxColumns, std::max(sheet.TextColumns(), used.lastColumn));
    for (std::int32_t column = 1; column <= widest; ++column) {
        const double width = sheet.ColumnWidth(column);
        if (width <= 0 && column > sheet.TextColumns())
            continue;
        // Width is stored in 1/256 of a character, capped at 255 characters. A text column without
        // a width uses 8.43 characters, giving lround(8.43 * 256) = 2158.
        const auto units = std::uint16_t(std::lround(std::min(255.0, width > 0 ? width : 8.43) * 256));
        out.Record(kColInfo, BiffData().U16(std::uint16_t(column - 1)).U16(std::uint16_t(column - 1))
                                 .U16(units).U16(column <= sheet.TextColumns() ? kXfText : kXfGeneral)
                                 .U16(width > 0 ? 0x0002 : 0).U16(0).Bytes());
    }
    for (std::int32_t row = 1; row <= std::min(sheet.StoredRows(), kMaxRows); ++row) {
        for (const StoredCell &stored : sheet.StoredRow(row)) {
            const Cell &cell = stored.cell;
            // A row's cells come in column order, so the first one past column 256 ends the row.
            if (stored.column > kMaxColumns)
                break;
            const auto c = std::size_t(stored.column - 1);
            BiffData d;
            d.U16(std::uint16_t(row - 1)).U16(std::uint16_t(c));
            switch (cell.kind) {
            case CellKind::Text:
                // c is 0-based, so c < TextColumns() holds for columns 1 to TextColumns(). The
                // text format also applies to any cell typed with an apostrophe, in any column.
                d.U16(cell.textFormat || std::int32_t(c) < sheet.TextColumns() ? kXfText : kXfGeneral)
                    .U32(strings.Add(cell.text));
                out.Record(kLabelSst, d.Bytes());
                break;
            case CellKind::Number:
                out.Record(kNumber, d.U16(kXfGeneral).F64(cell.number).Bytes());
                break;
            case CellKind::Date:
                // A whole serial takes the date-only format, and a serial with a time fraction
                // takes the date-time format.
                d.U16(cell.number == std::floor(cell.number) ? kXfDate : kXfDateTime).F64(cell.number);
                out.Record(kNumber, d.Bytes());
                break;
            case CellKind::Boolean:
                // BOOLERR holds the value byte and then a zero flag byte, which marks a boolean
                // rather than an error.
                out.Record(kBoolErr, d.U16(kXfGeneral).U8(cell.number != 0 ? 1 : 0).U8(0).Bytes());
                break;
            case CellKind::Empty:
            // Unreadable cells, like empty ones, produce no record, so they do not appear in the
            // saved file.
            case CellKind::Unreadable:
                break;
            }
        }
    }
    // Only the first sheet is passed as selected, and its WINDOW2 flags differ from the other
    // sheets' for that reason.
    out.Record(kWindow2, BiffData().U16(selected ? 0x06B6 : 0x02B6).U16(0).U16(0).U16(0x40)
                             .U16(0).U16(0).U16(0).U16(0).U16(0).Bytes());
    out.Record(kEof, {});
    return out.Bytes();
}

// The compound file holding the stream, made in memory so its bytes reach the
// disk through the writer that tells why a write failed.
std::string CompoundFile(const std::string &stream)
{
    // ok is combined after each close so that every close still runs when an earlier step has
    // failed. The inner scopes release the Workbook child before the compound file is closed, and
    // release the compound file before the memory output's bytes are read.
    InitialiseGsf();
    GsfRef<GsfOutput> memory(gsf_output_memory_new());
    bool ok = true;
    {
        GsfRef<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
        {
            GsfRef<GsfOutput> workbook(gsf_outfile_new_child(ole.get(), "Workbook", FALSE));
            ok = workbook.get() &&
                 gsf_output_write(workbook.get(), stream.size(),
                                  reinterpret_cast<const guint8 *>(stream.data())) &&
                 gsf_output_close(workbook.get());
        }
        ok = gsf_output_close(GSF_OUTPUT(ole.get())) && ok;
    }
    // Closing the compound file may already have closed the memory output, so it is closed here
    // only if it is still open.
    ok = (gsf_output_is_closed(memory.get()) || gsf_output_close(memory.get())) && ok;
    if (!ok)
        throw WorkbookError("無法組成 Excel 97-2003 活頁簿。");
    const guint8 *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return std::string(reinterpret_cast<const char *>(bytes), std::size_t(gsf_output_size(memory.get())));
}

} // namespace

void WriteXls(const Workbook &book, const std::string &path)
{
    StringTable strings;
    std::vector<std::string> sheets;
    for (std::int32_t i = 1; i <= book.SheetCount(); ++i)
        sheets.push_back(SheetStream(*book.SheetAt(i), strings, i == 1));
    // The sheets' offsets depend on the globals' size, which they do not change.
    std::vector<std::uint32_t> offsets(sheets.size(), 0);
    // This pass uses zero offsets and serves only to measure the size of the globals.
    BiffStream sizing;
    WriteGlobals(sizing, book, strings, offsets);
    // The first sheet starts right after the globals, and each later sheet starts right after the
    // previous sheet's bytes.
    std::uint32_t offset = std::uint32_t(sizing.Size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = offset;
        offset += std::uint32_t(sheets[i].size());
    }
    BiffStream stream;
    // The offsets are fixed-width fields, so this second pass has exactly the size measured above.
    WriteGlobals(stream, book, strings, offsets);
    for (const auto &sheet : sheets)
        stream.Append(sheet);

    WriteWholeWorkbook(path, CompoundFile(stream.Bytes()));
}

} // namespace excel
