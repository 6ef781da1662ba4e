/*
 * Reads an Office Open XML workbook from its zip bytes into a Workbook. Read follows the package's
 * relation files to the workbook part. It reads the shared strings and the style table that says
 * which cell styles show dates, then reads each sheet in the order the workbook lists it.
 * Shared-string cells are only noted while the sheets are read; PlaceSharedStrings fills them at
 * the end and moves each string into its last cell. Element and attribute names are matched by
 * local name, so prefixed XML reads the same as unprefixed XML.
 */
#include "CellText.h"
#include "NumberFormats.h"
#include "WorkbookFiles.h"
#include "ZipArchive.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace excel {

namespace {

// Elements compare by local name: some producers write "x:row".
bool Is(const pugi::xml_node &node, const char *local)
{
    // The local name is the part after the last colon, so both "x:row" and "row" match "row".
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node Child(const pugi::xml_node &parent, const char *local)
{
    // An unprefixed child is looked up directly first. Only when there is none are the children
    // scanned by local name, and the first match wins.
    if (const pugi::xml_node plain = parent.child(local))
        return plain;
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (Is(node, local))
            return node;
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node &node, const char *local)
{
    // Asking for "id" finds "r:id", which is how a sheet's relation id is read. A plain "id"
    // attribute takes precedence if there is one.
    if (const pugi::xml_attribute plain = node.attribute(local))
        return plain;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        const char *colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return a;
    }
    return {};
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "_xHHHH_" at the position: one UTF-16 code unit.
bool ReadEscape(std::string_view text, std::size_t at, char16_t &unit)
{
    // Needs seven characters from at: "_x000D_" gives 0x000D. from_chars must consume exactly the
    // four hex digits, so "_x00G1_" is not an escape and its characters are copied as they are.
    if (text.size() - at < 7 || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return false;
    unsigned value = 0;
    const auto result = std::from_chars(text.data() + at + 2, text.data() + at + 6, value, 16);
    if (result.ec != std::errc() || result.ptr != text.data() + at + 6)
        return false;
    unit = char16_t(value);
    return true;
}

// Encodes one code point as one to four UTF-8 bytes, chosen by its range; for example, 0x4E2D
// gives E4 B8 AD.
void AppendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Excel writes a character XML cannot hold (a carriage return, a control
// character) as "_xHHHH_", and the underscore of a text that looks like
// such an escape as "_x005F_". Decoded left to right, as Excel does.
void AppendDecoded(std::string_view text, std::string &out)
{
    // Text without "_x" cannot hold an escape and is copied unchanged.
    if (text.find("_x") == std::string_view::npos) {
        out += text;
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        char16_t unit = 0, low = 0;
        if (!ReadEscape(text, i, unit)) {
            out += text[i++];
            continue;
        }
        // Decoding runs left to right, so "_x005F_x0041_" becomes "_" followed by the literal
        // "x0041_": after the first escape, the rest no longer starts with an underscore.
        i += 7;
        char32_t code = unit;
        // A high surrogate followed by an escaped low surrogate is joined into one code point:
        // "_xD83D__xDE00_" gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
        // partner becomes U+FFFD.
        if (unit >= 0xD800 && unit < 0xDC00 && ReadEscape(text, i, low) && low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + (char32_t(unit - 0xD800) << 10) + (low - 0xDC00);
            i += 7;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
}

// The text of a string item: its plain text or its rich-text runs, without
// the phonetic guides.
void AppendText(const pugi::xml_node &node, std::string &out)
{
    // Only "t" and "r" children are taken, so phonetic runs and anything else are skipped; a run's
    // own "t" is reached by recursion.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (Is(child, "t"))
            AppendDecoded(child.text().get(), out);
        else if (Is(child, "r"))
            AppendText(child, out);
    }
}

class XlsxReader {
public:
    explicit XlsxReader(std::string_view bytes) : m_zip(bytes) {}

    std::unique_ptr<Workbook> Read()
    {
        const std::string workbookPath = OfficeDocumentPath();
        std::string text;
        if (!m_zip.Read(workbookPath, text))
            throw WorkbookError("活頁簿壓縮檔中沒有活頁簿內容。");
        // The folder runs up to and including the last slash: "xl/workbook.xml" gives "xl/", and a
        // path without a slash gives "", because rfind's npos plus 1 is 0.
        const std::string folder = workbookPath.substr(0, workbookPath.rfind('/') + 1);
        const auto relations = ReadRelations(folder, workbookPath.substr(folder.size()));

        pugi::xml_document doc;
        Parse(doc, text, "活頁簿");
        const pugi::xml_node root = doc.document_element();
        const pugi::xml_node properties = Child(root, "workbookPr");
        const std::string date1904 = Attribute(properties, "date1904").value();
        // Only "1" or "true" turns on the 1904 system; a missing attribute reads as the empty text
        // and leaves it off.
        m_date1904 = date1904 == "1" || date1904 == "true";

        // Strings and styles are read before any sheet, because ReadSheet checks shared-string
        // indices against m_strings and ReadCell looks up date styles.
        for (const auto &[id, target] : relations) {
            if (EndsWith(target.type, "/sharedStrings"))
                ReadSharedStrings(target.path);
            else if (EndsWith(target.type, "/styles"))
                ReadStyles(target.path);
        }

        auto book = std::make_unique<Workbook>();
        // Sheets are added in the order of the sheets element. A sheet whose relation id is not
        // found is still added, empty.
        for (pugi::xml_node sheet : Child(root, "sheets").children()) {
            if (!Is(sheet, "sheet"))
                continue;
            Sheet &model = book->AddSheet(Attribute(sheet, "name").value());
            const auto found = relations.find(Attribute(sheet, "id").value());
            if (found != relations.end())
                ReadSheet(found->second.path, model);
        }
        if (book->SheetCount() == 0)
            throw WorkbookError("活頁簿沒有工作表。");
        // SharedCell pointers are still valid here because Workbook keeps each Sheet in its own
        // unique_ptr, so adding later sheets does not move earlier ones.
        PlaceSharedStrings();
        return book;
    }

private:
    struct Relation {
        std::string type;
        std::string path; // inside the archive
    };

    // load_buffer_inplace parses inside text itself, so text must stay alive and unchanged while
    // doc is used; each caller keeps both in the same scope.
    static void Parse(pugi::xml_document &doc, std::string &text, const char *what)
    {
        const auto result = doc.load_buffer_inplace(text.data(), text.size(),
                                                    pugi::parse_default);
        if (!result || !doc.document_element())
            throw WorkbookError(std::string("活頁簿的") + what + "內容已損壞。");
    }

    static std::string Resolve(const std::string &folder, const std::string &target)
    {
        // A target starting with "/" is taken from the archive root; any other target is joined to
        // folder. For example, "xl/" with "../docProps/app.xml" resolves to "docProps/app.xml",
        // and a ".." at the top is ignored.
        std::string path = target.starts_with('/') ? target.substr(1) : folder + target;
        // Collapse "dir/../" as relation targets may use it.
        std::vector<std::string> parts;
        std::size_t start = 0;
        // The loop runs one more time when start equals the size, so the last part is taken
        // whether or not the path contains a slash.
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        std::string joined;
        for (const auto &part : parts)
            joined += (joined.empty() ? "" : "/") + part;
        return joined;
    }

    std::string OfficeDocumentPath()
    {
        std::string text;
        if (m_zip.Read("_rels/.rels", text)) {
            pugi::xml_document doc;
            Parse(doc, text, "關聯");
            for (pugi::xml_node rel : doc.document_element().children())
                if (EndsWith(Attribute(rel, "Type").value(), "/officeDocument"))
                    return Resolve("", Attribute(rel, "Target").value());
        }
        // Without a package relation file or an officeDocument relation, the usual location is
        // assumed.
        return "xl/workbook.xml";
    }

    std::unordered_map<std::string, Relation> ReadRelations(const std::string &folder,
                                                            const std::string &part)
    {
        std::unordered_map<std::string, Relation> relations;
        std::string text;
        // For "xl/" and "workbook.xml" this reads "xl/_rels/workbook.xml.rels". A missing file
        // gives no relations, so no strings, styles or sheet contents are found.
        if (!m_zip.Read(folder + "_rels/" + part + ".rels", text))
            return relations;
        pugi::xml_document doc;
        Parse(doc, text, "關聯");
        // A repeated Id keeps the last relation that uses it.
        for (pugi::xml_node rel : doc.document_element().children())
            relations[Attribute(rel, "Id").value()] = {Attribute(rel, "Type").value(),
                                                      Resolve(folder, Attribute(rel, "Target").value())};
        return relations;
    }

    void ReadSharedStrings(const std::string &path)
    {
        std::string text;
        if (!m_zip.Read(path, text))
            return;
        pugi::xml_document doc;
        Parse(doc, text, "共用字串");
        // Indices follow the order of the si elements; other children take no index.
        for (pugi::xml_node item : doc.document_element().children()) {
            if (!Is(item, "si"))
                continue;
            std::string value;
            AppendText(item, value);
            m_strings.push_back(std::move(value));
        }
    }

    void ReadStyles(const std::string &path)
    {
        std::string text;
        if (!m_zip.Read(path, text))
            return;
        pugi::xml_document doc;
        Parse(doc, text, "樣式");
        const pugi::xml_node root = doc.document_element();
        // custom maps each numFmtId to whether its code is a date format. A custom entry overrides
        // the built-in meaning of the same id.
        std::unordered_map<int, bool> custom;
        for (pugi::xml_node format : Child(root, "numFmts").children())
            if (Is(format, "numFmt"))
                custom[Attribute(format, "numFmtId").as_int()] =
                    IsDateFormatCode(Attribute(format, "formatCode").value());
        // m_dateStyles[i] says whether the i-th cellXfs entry, which a cell names with s="i",
        // shows a date.
        for (pugi::xml_node xf : Child(root, "cellXfs").children()) {
            if (!Is(xf, "xf"))
                continue;
            const int id = Attribute(xf, "numFmtId").as_int();
            const auto found = custom.find(id);
            m_dateStyles.push_back(found != custom.end() ? found->second : IsBuiltInDateFormat(id));
        }
    }

    bool IsDateStyle(const pugi::xml_node &cell) const
    {
        const pugi::xml_attribute style = Attribute(cell, "s");
        // A cell without a style, or with a style index past the table, is not treated as a date.
        if (!style)
            return false;
        const unsigned index = style.as_uint();
        return index < m_dateStyles.size() && m_dateStyles[index];
    }

    // Leading spaces are skipped. Text that is empty after them, or that does not start with a
    // number, fails, and the caller then keeps the value as text.
    static bool ReadNumber(const char *text, double &value)
    {
        while (*text == ' ')
            ++text;
        const char *end = text + std::strlen(text);
        const auto result = std::from_chars(text, end, value);
        return result.ec == std::errc() && text != end;
    }

    Cell ReadCell(const pugi::xml_node &cell) const
    {
        const std::string_view type = Attribute(cell, "t").value();
        const pugi::xml_node v = Child(cell, "v");
        // An inline string carries its text in is rather than in v, so it is handled before the
        // check for v.
        if (type == "inlineStr") {
            std::string text;
            AppendText(Child(cell, "is"), text);
            return Cell::Text(std::move(text));
        }
        if (!v) // a formula that was never calculated has no result to show
            return Child(cell, "f") ? Cell::Unreadable() : Cell{};
        const char *value = v.text().get();
        if (type == "s")
            return {}; // filled by PlaceSharedStrings
        if (type == "str") {
            std::string text;
            AppendDecoded(value, text);
            return Cell::Text(std::move(text));
        }
        // The error value's text is stored as a text cell.
        if (type == "e")
            return Cell::Text(value);
        if (type == "b")
            return Cell::Boolean(std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
        if (type == "d") {
            // If Qt cannot parse the ISO date text, it is kept as text.
            QDateTime when = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODate);
            return when.isValid() ? Cell::Date(DateTimeToSerial(when)) : Cell::Text(value);
        }
        double number = 0;
        if (!ReadNumber(value, number))
            return Cell::Text(value);
        // A negative number in a date style stays a number. In a 1904 workbook, Serial1904Offset
        // moves the serial into the 1900 system that Cell uses.
        if (IsDateStyle(cell) && number >= 0) {
            if (m_date1904)
                number += Serial1904Offset;
            return Cell::Date(number);
        }
        return Cell::Number(number);
    }

    void ReadSheet(const std::string &path, Sheet &sheet)
    {
        std::string text;
        if (!m_zip.Read(path, text))
            return;
        pugi::xml_document doc;
        Parse(doc, text, "工作表");
        const pugi::xml_node data = Child(doc.document_element(), "sheetData");
        std::int32_t row = 0;
        for (pugi::xml_node r : data.children()) {
            if (!Is(r, "row"))
                continue;
            // A row or cell without its reference follows the previous one.
            const pugi::xml_attribute number = Attribute(r, "r");
            // row starts at 0, so a first row without r becomes row 1, and a row without r that
            // follows row 5 becomes row 6.
            row = number ? std::int32_t(number.as_uint()) : row + 1;
            if (row < 1 || row > Sheet::MaxRows)
                throw WorkbookError("工作表指定的列超出工作表範圍。");
            // column restarts for each row. A cell without r takes the column after the previous
            // cell, so "B6" followed by an unreferenced cell gives C6.
            std::int32_t column = 0;
            for (pugi::xml_node c : r.children()) {
                if (!Is(c, "c"))
                    continue;
                const pugi::xml_attribute reference = Attribute(c, "r");
                std::int32_t cellRow = row;
                if (!reference)
                    ++column;
                else if (!ParseCellReference(reference.value(), cellRow, column))
                    throw WorkbookError("工作表含有無效的儲存格位址。");
                if (column < 1 || column > Sheet::MaxColumns)
                    throw WorkbookError("工作表指定的欄超出工作表範圍。");
                if (IsSharedString(c)) {
                    // Text that is not a number gives index 0 from strtoul.
                    const unsigned long index = std::strtoul(Child(c, "v").text().get(), nullptr, 10);
                    // An index past the table makes the cell Unreadable rather than empty, so the
                    // position still holds a cell.
                    if (index < m_strings.size())
                        m_shared.push_back({&sheet, cellRow, column, std::uint32_t(index)});
                    else
                        sheet.Set(cellRow, column, Cell::Unreadable());
                    continue;
                }
                Cell cell = ReadCell(c);
                // Empty results, including an empty inline string, are not stored.
                if (!cell.IsEmpty())
                    sheet.Set(cellRow, column, std::move(cell));
            }
        }
    }

    static bool IsSharedString(const pugi::xml_node &cell)
    {
        const char *type = Attribute(cell, "t").value();
        // The type must be exactly "s" and the cell must have a v; a shared-string cell without v
        // goes through ReadCell.
        return type[0] == 's' && type[1] == '\0' && Child(cell, "v");
    }

    // Shared strings go into their cells once every sheet is read: a
    // string's last use takes it over, earlier uses copy it.
    void PlaceSharedStrings()
    {
        // Counting the uses first lets the last use of each string take it by move: a string used
        // three times is copied twice and moved once. The moved-from entry is not read again,
        // because its count has reached 0.
        std::vector<std::uint32_t> uses(m_strings.size(), 0);
        for (const SharedCell &cell : m_shared)
            ++uses[cell.index];
        for (const SharedCell &cell : m_shared) {
            std::string &text = m_strings[cell.index];
            if (--uses[cell.index] == 0)
                cell.sheet->Set(cell.row, cell.column, Cell::Text(std::move(text)));
            else
                cell.sheet->Set(cell.row, cell.column, Cell::Text(text));
        }
        m_shared.clear();
    }

    // A shared-string cell waiting for its text: the sheet and position it goes to, and the index
    // into m_strings.
    struct SharedCell {
        Sheet *sheet;
        std::int32_t row, column;
        std::uint32_t index;
    };

    ZipArchive m_zip;
    std::vector<SharedCell> m_shared;
    // Set from workbookPr's date1904 attribute.
    bool m_date1904 = false;
    std::vector<std::string> m_strings;
    // Indexed by a cell's s attribute, in cellXfs order.
    std::vector<bool> m_dateStyles;
};

} // namespace

std::unique_ptr<Workbook> ReadXlsx(std::string_view bytes)
{
    // The reader lives only for this call; the workbook it returns holds its own copies of every
    // string.
    return XlsxReader(bytes).Read();
}

} // namespace excel
