/*
 * Parses a report template from XML bytes into a Report: the root must be <report>, whose children
 * are <page> elements with the paper setup and <band> elements that each hold object elements.
 * TemplateReader walks the stream reader once, top down, and builds bands and objects as it meets
 * them. Any problem throws ParseError with the reader's current line, and ReadTemplate turns that
 * into false plus the message. Every attribute helper follows one pattern: an absent or empty
 * attribute gives the default, and any other text must parse or the read fails. Band and object
 * names share one set, so a name may occur only once in the whole template.
 */
#include "ReportXml.h"
#include "Report.h"
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <stdexcept>

namespace report {
namespace {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TemplateReader {
public:
    TemplateReader(const QByteArray &bytes, Report &report) : m_xml(bytes), m_report(report) {}

    void Read()
    {
        // An empty or malformed document also makes readNextStartElement return false, so it fails
        // here with the root message.
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            Fail("the root element is not <report>");
        m_report.name = Text("name", "");
        // Each call moves to the next child element of <report> and returns false at </report> or
        // on a stream error.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"page")
                ReadPage();
            else if (m_xml.name() == u"band")
                ReadBand();
            else
                Fail("unknown element <" + m_xml.name().toString().toStdString() + ">");
        }
        // A malformed document ends the loop just as </report> does, so this check is what tells
        // the two apart.
        if (m_xml.hasError())
            Fail(m_xml.errorString().toStdString());
    }

    [[noreturn]] void Fail(const std::string &reason) const
    {
        throw ParseError("line " + std::to_string(m_xml.lineNumber()) + ": " + reason);
    }

private:
    // Only an absent attribute gives def; a present but empty one returns "", which Number, Flag,
    // Choice and Color then treat like an absent one.
    std::string Text(const char *key, const std::string &def) const
    {
        const auto attributes = m_xml.attributes();
        if (!attributes.hasAttribute(QLatin1String(key)))
            return def;
        return attributes.value(QLatin1String(key)).toString().toStdString();
    }

    double Number(const char *key, double def) const
    {
        const std::string text = Text(key, "");
        if (text.empty())
            return def;
        bool ok = false;
        const double value = QString::fromStdString(text).toDouble(&ok);
        if (!ok)
            Fail(std::string("attribute ") + key + " is not a number: " + text);
        return value;
    }

    // Both the attribute and its default are millimetres, scaled to report units: width="210"
    // becomes 210 * UnitsPerMm.
    double Mm(const char *key, double def = 0) const { return Number(key, def) * UnitsPerMm; }

    bool Flag(const char *key, bool def) const
    {
        const std::string text = Text(key, "");
        if (text.empty())
            return def;
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        // Fail never returns, so no value is needed after it; only the exact lowercase words are
        // accepted.
        Fail(std::string("attribute ") + key + " is neither true nor false: " + text);
    }

    template <typename T>
    T Choice(const char *key, const std::map<std::string, T> &choices, T def) const
    {
        const std::string text = Text(key, "");
        if (text.empty())
            return def;
        const auto it = choices.find(text);
        // The match is exact and case-sensitive: align="Left" fails.
        if (it == choices.end())
            Fail(std::string("attribute ") + key + " has an unknown value: " + text);
        return it->second;
    }

    QColor Color(const char *key, QColor def) const
    {
        const std::string text = Text(key, "");
        if (text.empty())
            return def;
        // QColor::fromString takes colour names and # hex forms; anything it cannot read is
        // invalid and fails the read.
        const QColor color = QColor::fromString(QString::fromStdString(text));
        if (!color.isValid())
            Fail(std::string("attribute ") + key + " is no colour: " + text);
        return color;
    }

    void ReadPage()
    {
        // Without attributes the page is 210 by 297 mm, upright, with no margins.
        PageSetup page;
        page.width = Mm("width", 210);
        page.height = Mm("height", 297);
        page.marginLeft = Mm("margin-left");
        page.marginTop = Mm("margin-top");
        page.marginRight = Mm("margin-right");
        page.marginBottom = Mm("margin-bottom");
        // Any orientation other than exactly "landscape", misspellings included, gives portrait.
        page.landscape = Text("orientation", "portrait") == "landscape";
        page.printerName = Text("printer", "");
        m_report.SetPage(page);
        // The children of <page> are ignored; this moves the reader past </page>.
        m_xml.skipCurrentElement();
    }

    void ReadBand()
    {
        static const std::map<std::string, BandKind> kinds = {
            {"title", BandKind::ReportTitle},     {"page-header", BandKind::PageHeader},
            {"header", BandKind::Header},
            {"master-data", BandKind::MasterData}, {"footer", BandKind::Footer},
            {"page-footer", BandKind::PageFooter}, {"summary", BandKind::Summary}};
        // A band without a kind attribute is a master-data band.
        auto band = std::make_unique<ReportBand>();
        band->kind = Choice("kind", kinds, BandKind::MasterData);
        band->name = Name();
        band->height = Mm("height");
        band->dataSetName = Text("dataset", "");
        // Every child of a band must be an object element; the loop ends at </band>.
        while (m_xml.readNextStartElement())
            band->objects.push_back(ReadObject());
        // The band joins the report only after all its objects parsed, but bands added earlier
        // stay in the report when a later part fails.
        m_report.AddBand(std::move(band));
    }

    std::string Name()
    {
        const std::string name = Text("name", "");
        if (name.empty())
            Fail("<" + m_xml.name().toString().toStdString() + "> has no name");
        // insert reports false for a name already in the set, whether it came from a band or an
        // object.
        if (!m_names.insert(name).second)
            Fail("the name " + name + " is used twice");
        return name;
    }

    std::unique_ptr<ReportObject> ReadObject()
    {
        static const std::map<std::string, ObjectKind> kinds = {
            {"text", ObjectKind::Text},       {"barcode", ObjectKind::Barcode},
            {"picture", ObjectKind::Picture}, {"line", ObjectKind::Line},
            {"rect", ObjectKind::Rectangle},  {"shape", ObjectKind::Shape},
            {"checkbox", ObjectKind::CheckBox}};
        static const std::map<std::string, HAlign> hAligns = {
            {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
        static const std::map<std::string, VAlign> vAligns = {
            {"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};
        static const std::map<std::string, ShapeKind> shapes = {
            {"rectangle", ShapeKind::Rectangle},
            {"ellipse", ShapeKind::Ellipse},
            {"triangle", ShapeKind::Triangle}};

        // The element's own name picks the kind: <rect> becomes ObjectKind::Rectangle.
        const auto kind = kinds.find(m_xml.name().toString().toStdString());
        if (kind == kinds.end())
            Fail("unknown object <" + m_xml.name().toString().toStdString() + ">");
        auto object = std::make_unique<ReportObject>();
        object->kind = kind->second;
        object->name = Name();
        object->left = Mm("left");
        object->top = Mm("top");
        object->width = Mm("width");
        object->height = Mm("height");
        object->visible = Flag("visible", true);
        // Font, size, frame width and symbology fall back to the values a new ReportObject starts
        // with.
        object->fontFamily = Text("font", object->fontFamily);
        object->fontSize = Number("size", object->fontSize);
        object->bold = Flag("bold", false);
        object->hAlign = Choice("align", hAligns, HAlign::Left);
        object->vAlign = Choice("valign", vAligns, VAlign::Top);
        object->wrap = Flag("wrap", false);
        object->shrink = Flag("shrink", false);
        object->rotation = Number("rotate", 0);
        // Only rect, shape and checkbox objects are framed unless the attribute says otherwise.
        object->frame = Flag("frame", object->kind == ObjectKind::Rectangle ||
                                          object->kind == ObjectKind::Shape ||
                                          object->kind == ObjectKind::CheckBox);
        object->frameWidth = Number("frame-width", object->frameWidth);
        object->color = Color("color", Qt::black);
        // Without a fill attribute the fill is a default-constructed QColor, which is not valid.
        object->fill = Color("fill", QColor());
        object->symbology = Text("symbology", object->symbology);
        object->showText = Flag("human-readable", true);
        object->shape = Choice("shape", shapes, ShapeKind::Rectangle);
        object->checked = Flag("checked", true);
        // Reads the text up to the object's end tag and leaves the reader after it, so the band's
        // loop goes on with the next object; a child element inside an object raises a stream
        // error, caught below.
        object->text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toStdString();
        if (m_xml.hasError())
            Fail(m_xml.errorString().toStdString());
        return object;
    }

    QXmlStreamReader m_xml;
    Report &m_report;
    std::set<std::string> m_names;
};

} // namespace

// On false the report keeps whatever was read before the failure.
bool ReadTemplate(const QByteArray &bytes, Report &report, std::string &error)
{
    TemplateReader reader(bytes, report);
    try {
        reader.Read();
    } catch (const ParseError &failure) {
        error = failure.what();
        return false;
    }
    return true;
}

} // namespace report
