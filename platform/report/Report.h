// A report: page setup and bands of objects from a template, prepared into pages.
#pragma once
#include "PageSink.h"
#include "PreparedPage.h"
#include "ReportBand.h"
#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace report {

// The paper of a report.
struct PageSetup {
    double width = 210 * UnitsPerMm, height = 297 * UnitsPerMm; // units
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0; // units
    bool landscape = false;
    std::string printerName;
};

// A report: a page setup and bands of objects, loaded from a template file,
// prepared into pages with the help of the caller's handlers. It knows
// nothing of what its data are.
class Report {
public:
    Report() = default;
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The template's name, for files and logs.
    std::string name;
    // What the user reads on the preview window and in a saved document;
    // set by the caller after loading, the name stands in while it is empty.
    std::string title;
    const std::string &DisplayTitle() const { return title.empty() ? name : title; }

    // Handlers, each optional.
    // Before an object prints: the handler may change it (say, hide it).
    std::function<void(ReportObject &object)> OnBeforePrint;
    // The value of a bracketed name; leaving it unset differs from "".
    std::function<void(const std::string &name, std::optional<std::string> &value)> OnGetValue;
    std::function<void()> OnBeginDoc, OnEndDoc, OnPrintReport, OnClosePreview;
    std::function<void(int kind, int value)> OnProgressStart, OnProgressStop;
    // A problem the report works around (a picture it cannot read).
    std::function<void(const std::string &text)> OnWarning;

    // Empties the report: no bands, the default page, no prepared pages.
    void Clear();
    // Loads a template; false (the report left empty) when it does not parse.
    bool LoadFromBytes(const QByteArray &bytes, std::string *error = nullptr);

    const PageSetup &Page() const { return m_page; }
    void SetPage(const PageSetup &page) { m_page = page; }
    const std::vector<std::unique_ptr<ReportBand>> &Bands() const { return m_bands; }
    // Appends a band after the others; the report owns it from now on.
    ReportBand &AddBand(std::unique_ptr<ReportBand> band);
    ReportBand *FindBand(const std::string &bandName) const;
    ReportObject *FindObject(const std::string &objectName) const;
    // Relative picture paths start here.
    std::string PictureFolder;

    // Runs the report over its data sets and keeps the pages (a preview
    // needs them all); they replace earlier ones unless clearLastReport is
    // false. False when nothing could be prepared (no band to print).
    bool PrepareReport(bool clearLastReport = true);
    // Runs the report and hands every page to the sink as soon as it is
    // complete; no page is kept. False when nothing could be prepared or the
    // sink failed.
    bool PrepareReport(PageSink &sink);
    const std::vector<PreparedPage> &PreparedPages() const { return m_pages; }

private:
    bool RunPasses(PageSink &sink);
    bool UsesTotalPages() const;

    PageSetup m_page;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<PreparedPage> m_pages;
};

} // namespace report
