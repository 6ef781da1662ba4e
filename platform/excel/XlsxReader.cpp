#include "CellText.h"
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
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node Child(const pugi::xml_node &parent, const char *local)
{
    if (const pugi::xml_node plain = parent.child(local))
        return plain;
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (Is(node, local))
            return node;
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node &node, const char *local)
{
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

// The text of a string item: its plain text or its rich-text runs, without
// the phonetic guides.
void AppendText(const pugi::xml_node &node, std::string &out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (Is(child, "t"))
            out += child.text().get();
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
            throw WorkbookError("The workbook archive holds no workbook part.");
        const std::string folder = workbookPath.substr(0, workbookPath.rfind('/') + 1);
        const auto relations = ReadRelations(folder, workbookPath.substr(folder.size()));

        pugi::xml_document doc;
        Parse(doc, text, "workbook");
        const pugi::xml_node root = doc.document_element();
        const pugi::xml_node properties = Child(root, "workbookPr");
        const std::string date1904 = Attribute(properties, "date1904").value();
        m_date1904 = date1904 == "1" || date1904 == "true";

        for (const auto &[id, target] : relations) {
            if (EndsWith(target.type, "/sharedStrings"))
                ReadSharedStrings(target.path);
            else if (EndsWith(target.type, "/styles"))
                ReadStyles(target.path);
        }

        auto book = std::make_unique<Workbook>();
        for (pugi::xml_node sheet : Child(root, "sheets").children()) {
            if (!Is(sheet, "sheet"))
                continue;
            Sheet &model = book->AddSheet(Attribute(sheet, "name").value());
            const auto found = relations.find(Attribute(sheet, "id").value());
            if (found != relations.end())
                ReadSheet(found->second.path, model);
        }
        if (book->SheetCount() == 0)
            throw WorkbookError("The workbook has no worksheet.");
        PlaceSharedStrings();
        return book;
    }

private:
    struct Relation {
        std::string type;
        std::string path; // inside the archive
    };

    static void Parse(pugi::xml_document &doc, std::string &text, const char *what)
    {
        const auto result = doc.load_buffer_inplace(text.data(), text.size(),
                                                    pugi::parse_default);
        if (!result || !doc.document_element())
            throw WorkbookError(std::string("The workbook's ") + what + " part is damaged.");
    }

    static std::string Resolve(const std::string &folder, const std::string &target)
    {
        std::string path = target.starts_with('/') ? target.substr(1) : folder + target;
        // Collapse "dir/../" as relation targets may use it.
        std::vector<std::string> parts;
        std::size_t start = 0;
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
            Parse(doc, text, "relations");
            for (pugi::xml_node rel : doc.document_element().children())
                if (EndsWith(Attribute(rel, "Type").value(), "/officeDocument"))
                    return Resolve("", Attribute(rel, "Target").value());
        }
        return "xl/workbook.xml";
    }

    std::unordered_map<std::string, Relation> ReadRelations(const std::string &folder,
                                                            const std::string &part)
    {
        std::unordered_map<std::string, Relation> relations;
        std::string text;
        if (!m_zip.Read(folder + "_rels/" + part + ".rels", text))
            return relations;
        pugi::xml_document doc;
        Parse(doc, text, "relations");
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
        Parse(doc, text, "shared strings");
        for (pugi::xml_node item : doc.document_element().children()) {
            if (!Is(item, "si"))
                continue;
            std::string value;
            AppendText(item, value);
            m_strings.push_back(std::move(value));
        }
    }

    static bool IsBuiltInDateFormat(int id)
    {
        return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
               (id >= 50 && id <= 58) || (id >= 71 && id <= 81);
    }

    // A format shows a date or time when, outside quoted text, escapes and
    // bracketed codes, it holds a day, month, year, hour or second code.
    static bool IsDateFormatCode(std::string_view code)
    {
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = code[i];
            if (c == '"') {
                i = code.find('"', i + 1);
                if (i == std::string_view::npos)
                    return false;
            } else if (c == '\\' || c == '_' || c == '*') {
                ++i;
            } else if (c == '[') {
                const std::size_t end = code.find(']', i);
                if (end == std::string_view::npos)
                    return false;
                const std::string_view inner = code.substr(i + 1, end - i - 1);
                if (!inner.empty() && std::strchr("hHmMsS", inner[0]))
                    return true; // elapsed time
                i = end;
            } else if (std::strchr("dDmMyYhHsSeEgG", c)) {
                if ((c == 'g' || c == 'G') && code.substr(i).starts_with("General") )
                    i += 6;
                else if (c == 'e' || c == 'E')
                    continue; // an exponent unless with other date codes
                else
                    return true;
            }
        }
        return false;
    }

    void ReadStyles(const std::string &path)
    {
        std::string text;
        if (!m_zip.Read(path, text))
            return;
        pugi::xml_document doc;
        Parse(doc, text, "styles");
        const pugi::xml_node root = doc.document_element();
        std::unordered_map<int, bool> custom;
        for (pugi::xml_node format : Child(root, "numFmts").children())
            if (Is(format, "numFmt"))
                custom[Attribute(format, "numFmtId").as_int()] =
                    IsDateFormatCode(Attribute(format, "formatCode").value());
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
        if (!style)
            return false;
        const unsigned index = style.as_uint();
        return index < m_dateStyles.size() && m_dateStyles[index];
    }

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
        if (type == "inlineStr") {
            std::string text;
            AppendText(Child(cell, "is"), text);
            return Cell::Text(std::move(text));
        }
        if (!v)
            return {};
        const char *value = v.text().get();
        if (type == "s")
            return {}; // filled by PlaceSharedStrings
        if (type == "str" || type == "e")
            return Cell::Text(value);
        if (type == "b")
            return Cell::Boolean(std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
        if (type == "d") {
            QDateTime when = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODate);
            return when.isValid() ? Cell::Date(DateTimeToSerial(when)) : Cell::Text(value);
        }
        double number = 0;
        if (!ReadNumber(value, number))
            return Cell::Text(value);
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
        Parse(doc, text, "worksheet");
        const pugi::xml_node data = Child(doc.document_element(), "sheetData");
        std::int32_t row = 0;
        for (pugi::xml_node r : data.children()) {
            if (!Is(r, "row"))
                continue;
            // A row or cell without its reference follows the previous one.
            const pugi::xml_attribute number = Attribute(r, "r");
            row = number ? std::int32_t(number.as_uint()) : row + 1;
            if (row < 1 || row > Sheet::MaxRows)
                throw WorkbookError("The worksheet names a row outside the sheet.");
            std::int32_t column = 0;
            for (pugi::xml_node c : r.children()) {
                if (!Is(c, "c"))
                    continue;
                const pugi::xml_attribute reference = Attribute(c, "r");
                std::int32_t cellRow = row;
                if (!reference)
                    ++column;
                else if (!ParseCellReference(reference.value(), cellRow, column))
                    throw WorkbookError("The worksheet holds a bad cell reference.");
                if (column < 1 || column > Sheet::MaxColumns)
                    throw WorkbookError("The worksheet names a column outside the sheet.");
                if (IsSharedString(c)) {
                    const unsigned long index = std::strtoul(Child(c, "v").text().get(), nullptr, 10);
                    if (index < m_strings.size())
                        m_shared.push_back({&sheet, cellRow, column, std::uint32_t(index)});
                    continue;
                }
                Cell cell = ReadCell(c);
                if (!cell.IsEmpty())
                    sheet.Set(cellRow, column, std::move(cell));
            }
        }
    }

    static bool IsSharedString(const pugi::xml_node &cell)
    {
        const char *type = Attribute(cell, "t").value();
        return type[0] == 's' && type[1] == '\0' && Child(cell, "v");
    }

    // Shared strings go into their cells once every sheet is read: a
    // string's last use takes it over, earlier uses copy it.
    void PlaceSharedStrings()
    {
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

    struct SharedCell {
        Sheet *sheet;
        std::int32_t row, column;
        std::uint32_t index;
    };

    ZipArchive m_zip;
    std::vector<SharedCell> m_shared;
    bool m_date1904 = false;
    std::vector<std::string> m_strings;
    std::vector<bool> m_dateStyles;
};

} // namespace

std::unique_ptr<Workbook> ReadXlsx(std::string_view bytes)
{
    return XlsxReader(bytes).Read();
}

} // namespace excel
