/*
 * Loads a template into bands and prepares them into pages, each handed to a PageSink as soon as
 * it is complete. A PassRunner walks the bands in order, stacks them down the page and starts a
 * new page when a band would cross the page footer's top. When any object's expression uses
 * TotalPages#, RunPasses first makes a counting run whose pages are dropped, then a second run
 * feeds the real sink with the total known. Bracketed names resolve to the built-in page and line
 * values first and to the OnGetValue handler otherwise.
 */
#include "Report.h"
#include "Expression.h"
#include "ReportXml.h"
#include "UserDataSet.h"
#include <QDir>
#include <QFileInfo>

namespace report {
namespace {

// A value that goes into a picture's path must not lead out of its folder.
bool IsSafePathPiece(const std::string &value)
{
    // The ".." test comes first because "a..b" consists only of allowed characters. An empty value
    // passes both tests.
    if (value.find("..") != std::string::npos)
        return false;
    for (const char c : value) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void Report::Clear()
{
    m_page = PageSetup();
    m_bands.clear();
    m_pages.clear();
    name.clear();
    title.clear();
}

bool Report::LoadFromBytes(const QByteArray &bytes, std::string *error)
{
    // Clearing first makes the parse start from an empty report; clearing again on failure keeps a
    // half-read template out.
    Clear();
    std::string reason;
    if (!ReadTemplate(bytes, *this, reason)) {
        Clear();
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

ReportBand &Report::AddBand(std::unique_ptr<ReportBand> band)
{
    m_bands.push_back(std::move(band));
    // The reference stays valid as more bands are added, since the vector holds pointers and
    // moving them leaves the bands in place.
    return *m_bands.back();
}

ReportBand *Report::FindBand(const std::string &bandName) const
{
    // With duplicate names, the first band in order wins.
    for (const auto &band : m_bands)
        if (band->name == bandName)
            return band.get();
    return nullptr;
}

ReportObject *Report::FindObject(const std::string &objectName) const
{
    for (const auto &band : m_bands)
        for (const auto &object : band->objects)
            if (object->name == objectName)
                return object.get();
    return nullptr;
}

bool Report::UsesTotalPages() const
{
    // Only the objects' text expressions are checked, so a total used nowhere else costs no
    // counting run.
    for (const auto &band : m_bands)
        for (const auto &object : band->objects)
            if (ExpressionUses(object->text, "TotalPages#"))
                return true;
    return false;
}

namespace {

// Keeps every page.
class KeepingSink : public PageSink {
public:
    explicit KeepingSink(std::vector<PreparedPage> &pages) : m_pages(pages) {}
    bool Take(PreparedPage &&page) override
    {
        m_pages.push_back(std::move(page));
        return true;
    }

private:
    std::vector<PreparedPage> &m_pages;
};

// Counts the pages on their way to the next sink; without one, the pages of
// a run whose only use is the page count are dropped.
class PageCounter : public PageSink {
public:
    // With no next sink, pages are counted and dropped.
    explicit PageCounter(PageSink *next = nullptr) : m_next(next) {}
    bool Take(PreparedPage &&page) override
    {
        // The page is counted before the next sink sees it, so a page the sink refuses still
        // counts.
        ++count;
        return !m_next || m_next->Take(std::move(page));
    }
    int count = 0;

private:
    PageSink *m_next;
};

// One run over the data: each page goes to the sink when the next one starts
// or the run ends.
class PassRunner {
public:
    PassRunner(Report &report, PageSink &sink, int totalPages)
        : m_report(report), m_sink(sink), m_totalPages(totalPages)
    {
        // The loop keeps the last PageFooter band if there are several.
        for (const auto &band : report.Bands())
            if (band->kind == BandKind::PageFooter)
                m_pageFooter = band.get();
    }

    // False when the sink failed; the run stops at that page.
    bool Run()
    {
        StartPage(true);
        // ReportTitle, PageHeader and PageFooter bands fall to the default case here, because
        // StartPage and EndPage print them.
        for (const auto &band : m_report.Bands()) {
            switch (band->kind) {
            case BandKind::MasterData: RunMaster(*band); break;
            case BandKind::Header:
            case BandKind::Footer:
            case BandKind::Summary: PrintFitting(*band); break;
            default: break;
            }
            if (m_failed)
                return false;
        }
        // The last page goes to the sink here, even when no band after the page break printed on
        // it.
        EndPage();
        return !m_failed;
    }

private:
    const PageSetup &Page() const { return m_report.Page(); }
    double Bottom() const
    {
        // Example: height 1122.5, marginBottom 0 and a footer 40 high give 1082.5, the line where
        // the footer starts.
        return Page().height - Page().marginBottom - (m_pageFooter ? m_pageFooter->height : 0);
    }

    void StartPage(bool first)
    {
        m_page = {Page().width, Page().height, {}};
        // The number goes up before the headers print, so Page# in a page header shows this page.
        ++m_pageNumber;
        m_y = Page().marginTop;
        for (const auto &band : m_report.Bands())
            if ((first && band->kind == BandKind::ReportTitle) || band->kind == BandKind::PageHeader)
                PrintBand(*band);
    }

    void EndPage()
    {
        if (m_pageFooter) {
            m_y = Bottom();
            PrintBand(*m_pageFooter);
        }
        // After one refusal, no later page is offered to the sink.
        if (!m_failed && !m_sink.Take(std::move(m_page)))
            m_failed = true;
        m_page = {};
    }

    void PrintFitting(ReportBand &band)
    {
        // A band taller than the page prints anyway rather than looping.
        if (m_y + band.height > Bottom() + 0.01 && m_y > Page().marginTop + 0.01) {
            EndPage();
            StartPage(false);
        }
        PrintBand(band);
    }

    void RunMaster(ReportBand &band)
    {
        UserDataSet *data = band.dataSet;
        if (!data) {
            // A data band with no data set prints once, with LINE# 1.
            m_line = 1;
            PrintFitting(band);
            return;
        }
        data->First();
        // A sink failure stops the record loop at once, not only between bands.
        while (!data->Eof() && !m_failed) {
            // LINE# is the data set's record number plus one.
            m_line = data->RecNo() + 1;
            PrintFitting(band);
            data->Next();
        }
    }

    std::optional<std::string> Resolve(const std::string &name) const
    {
        // The built-in names are checked before the handler, so OnGetValue cannot override them.
        if (name == "Page#")
            return std::to_string(m_pageNumber);
        if (name == "TotalPages#")
            return std::to_string(m_totalPages);
        if (name == "LINE#")
            return std::to_string(m_line);
        std::optional<std::string> value;
        if (m_report.OnGetValue)
            m_report.OnGetValue(name, value);
        // Left unset when there is no handler or the handler sets nothing.
        return value;
    }

    std::string PicturePath(const ReportObject &object) const
    {
        bool safe = true;
        // Only values that come from bracketed names are checked; literal text in the expression
        // is taken as it is.
        std::string path = ExpandExpression(object.text, [&](const std::string &name) {
            auto value = Resolve(name);
            if (value && !IsSafePathPiece(*value))
                safe = false;
            return value;
        });
        if (!safe) {
            Warn("picture " + object.name + ": refused path " + path);
            return {};
        }
        if (path.empty())
            return {};
        if (QDir::isRelativePath(QString::fromStdString(path)) && !m_report.PictureFolder.empty())
            path = m_report.PictureFolder + path;
        if (!QFileInfo(QString::fromStdString(path)).isFile()) {
            Warn("picture " + object.name + ": no file " + path);
            // On any refusal the final text is empty, and the painter gets no path.
            return {};
        }
        return path;
    }

    void Warn(const std::string &text) const
    {
        if (m_report.OnWarning)
            m_report.OnWarning(text);
    }

    void PrintBand(ReportBand &band)
    {
        PreparedPage &page = m_page;
        const double x = Page().marginLeft;
        for (const auto &object : band.objects) {
            // The handler changes the band's own object before the copy is taken, so a change such
            // as hiding stays for later records and pages unless the handler undoes it.
            if (m_report.OnBeforePrint)
                m_report.OnBeforePrint(*object);
            DrawnObject drawn{*object,
                              QRectF(x + object->left, m_y + object->top, object->width,
                                     object->height),
                              {}};
            // An invisible object is still kept on the page, with empty final text. Lines,
            // rectangles, shapes and check boxes never get final text.
            if (object->visible) {
                if (object->kind == ObjectKind::Picture)
                    drawn.finalText = PicturePath(*object);
                else if (object->kind == ObjectKind::Text || object->kind == ObjectKind::Barcode)
                    drawn.finalText = ExpandExpression(
                        object->text, [this](const std::string &name) { return Resolve(name); });
            }
            page.objects.push_back(std::move(drawn));
        }
        // The band's height alone advances the position, even if its objects reach lower.
        m_y += band.height;
    }

    Report &m_report;
    PageSink &m_sink;
    PreparedPage m_page;
    int m_pageNumber = 0;
    bool m_failed = false;
    const int m_totalPages;
    ReportBand *m_pageFooter = nullptr;
    double m_y = 0;
    int m_line = 0;
};

} // namespace

bool Report::PrepareReport(bool clearLastReport)
{
    // With false, this run's pages follow the ones kept from earlier runs.
    if (clearLastReport)
        m_pages.clear();
    KeepingSink keep(m_pages);
    return RunPasses(keep);
}

bool Report::PrepareReport(PageSink &sink)
{
    // Kept pages are cleared so PreparedPages shows none from an earlier run.
    m_pages.clear();
    return RunPasses(sink);
}

bool Report::RunPasses(PageSink &sink)
{
    // With no bands, no handler is called at all.
    if (m_bands.empty())
        return false;
    if (OnProgressStart)
        OnProgressStart(0, 0);
    if (OnBeginDoc)
        OnBeginDoc();
    int totalPages = 0;
    // In the counting run, OnBeforePrint and OnGetValue run for every object too, and each data
    // set is rewound by First for the second run.
    if (UsesTotalPages()) {
        PageCounter counting;
        PassRunner(*this, counting, 0).Run();
        totalPages = counting.count;
    }
    PageCounter counted(&sink);
    const bool ok = PassRunner(*this, counted, totalPages).Run();
    if (OnEndDoc)
        OnEndDoc();
    // The count includes a page the sink refused. For example, if the sink fails on page 3, the
    // count is 3.
    if (OnProgressStop)
        OnProgressStop(0, counted.count);
    return ok;
}

} // namespace report
