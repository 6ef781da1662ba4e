// The label report: the template of the paper's code, the print offsets,
// preview or direct print, the report's events and each label's marks and values.
#pragma once
#include "foundation/ProgressHooks.h"
#include "print/LabelVisuals.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TAddressLabel;
class TIniConfig;
class TLogger;
class TWaybill;
namespace platform { class ResourceLibrary; }
namespace report {
class Report;
class UserDataSet;
struct ReportObject;
} // namespace report

// What one print reads; the pointers outlive it.
struct TLabelPrintSettings {
    const platform::ResourceLibrary *library = nullptr;
    // Centimetres.
    double horizontalOffset = 0;
    double verticalOffset = 0;
    // [directprint_mode]: the printer of direct prints.
    const TIniConfig *directPrint = nullptr;
    TLabelCodeSections codes;
    std::uint32_t processId = 0;
};

// What the owner of the printer does around the report's events; each may be empty.
struct TLabelReportHooks {
    QWidget *previewParent = nullptr;
    // Before the document's log line.
    std::function<void()> documentBegins;
    std::function<void()> documentEnds;
    // Last when the labels are made: the upload may go on.
    std::function<void()> labelsMade;
    // Before the preview's log line.
    std::function<void()> previewClosed;
    // Only its status line.
    TProgressHooks progress;
};

// One report object for every print, its records the given print vector
// (not owned, it outlives the printer).
class TLabelPrinter {
public:
    TLabelPrinter(const std::vector<TWaybill *> &waybills, TLogger &logger, platform::BoxShower tell,
                  TLabelReportHooks hooks = {});
    ~TLabelPrinter();
    TLabelPrinter(const TLabelPrinter &) = delete;
    TLabelPrinter &operator=(const TLabelPrinter &) = delete;

    // Prints count labels of the print vector on the paper; false (logged,
    // and the user told when the template is missing) when nothing printed.
    bool Print(const TLabelPrintSettings &settings, const TAddressLabel &paper, int count,
               bool preview);
    report::Report &Report() { return *m_report; }

    // The report's events.
    void BeforePrint(report::ReportObject &object);
    void GetValue(const std::string &name, std::optional<std::string> &value);
    void BeginDoc();
    void EndDoc();
    void ClosePreview();
    void PrintReport();
    void ProgressStart(int value);
    void ProgressStop(int value);
    // The marks and variables of one waybill's label.
    void SetObject(report::ReportObject &object, const TWaybill &waybill) const;
    static void GetWaybillValue(const TWaybill &waybill, const std::string &name,
                                std::optional<std::string> &value);

private:
    const std::vector<TWaybill *> &m_waybills;
    TLogger &m_logger;
    const platform::BoxShower m_tell;
    const TLabelReportHooks m_hooks;
    TLabelPrintSettings m_settings;
    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<report::UserDataSet> m_records;
    // Without any printer, direct prints go to PDF files; told once per run.
    bool m_pdfPrintTold = false;

    void Log(const char *level, const char *tag, const std::string &text) const;
    void Status(const std::string &text) const;
    TWaybill *CurrentWaybill() const;
    void TellPdfPrint(const std::string &path);
};
