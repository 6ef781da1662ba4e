// PrintPage: the main window's print command, job preparation, extra copies,
// scan-to-print and the label report, on the window's shared state.
#pragma once
#include "foundation/BusyCoordinator.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TPrintWorkspace;
class TWaybillListPage;
struct TMainFormWidgets;
class TAddressLabel;
class TLabelPrinter;
struct TLabelPrintSettings;
struct TPrintJobContext;
class TWaybill;
namespace report { struct ReportObject; }

class TPrintPage : public QObject {
    Q_OBJECT

public:
    // list: the list whose checked rows are printed.
    TPrintPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
               const TStartFacts &facts, TPrintWorkspace &printing, TWaybillListPage &list);
    ~TPrintPage() override;

    // ---- Print command and job preparation -------------------------------------
    void PrintWaybillButtonClick(QObject *sender);
    // Runs the print preparation over the job list for a mode; true when the
    // print vector holds the prepared waybills.
    bool PreparePrintJob(TAddressLabel *paper, int mode);
    // Copies of a listed waybill, one per label with its piece of the collect
    // amount; false (nothing added) when the labels cannot carry the whole
    // amount. Without paper the copies are those of a scan. The split line
    // is logged with the tag of the calling command.
    bool AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper,
                      std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag);
    // Drops the waybills of closed delivery areas and prints the rest, with a
    // preview unless printing is direct; false (logged with the tag, and the
    // user told) when the labels could not be printed.
    bool PrintPreparedWaybills(TAddressLabel *paper, const char *failureTag, bool forceDirect);
    // One piece of a waybill's collect split.
    void SetSplitPiece(bool keepWhole, std::uint32_t &remaining, TWaybill *waybill,
                       std::uint32_t &pieceCount, std::uint32_t &pieceIndex);
    // Extra labels of one printed waybill.
    void DuplicateButtonClick(QObject *sender);
    // Scan-to-print mode.
    void BarcodeCheckBoxClick(QObject *sender);
    void BarcodeEditExit(QObject *sender);
    void BarcodeToolBarResize(QObject *sender);
    void PrintByBarcode(const std::string &scanned);
    // The scan mode gives the gateway back; the upload's pause stays.
    void EndScanMode() { m_scanMode.Release(); }
    // The upload held from a print command until the labels are made.
    void HoldUploadUntilLabels();
    // Binds the mode's controls.
    void BindScanPrint();
    void btn_SetCustomClick(QObject *sender);

    // ---- Label report ------------------------------------------------------------
    bool PrintWaybillReport(TAddressLabel *paper, int count, bool preview);
    void frxReportWaybillBeforePrint(report::ReportObject &object);
    void frxReportWaybillBeginDoc();
    void frxReportWaybillEndDoc();
    void frxReportWaybillClosePreview();
    void frxReportWaybillPrintReport();
    void frxReportWaybillProgressStart(int kind, int value);
    void frxReportWaybillProgressStop(int kind, int value);
    void frxReportWaybillGetValue(const std::string &name, std::optional<std::string> &value);
    void SetWaybillReportObject(report::ReportObject &object, TWaybill *waybill);
    void GetWaybillReportValue(TWaybill *waybill, const std::string &name,
                               std::optional<std::string> &value);
    int GetSelectedPaperType();
    void PrepareWaybillPrintVars(TWaybill *waybill);
    std::string CollectAmountCaption(const std::string &amount);

    // The "making the labels" window while it shows; closed with the window.
    QPointer<QWidget> ProgressWindow() const { return m_progressWindow; }
    void ClosePrintProgress();

signals:
    // Printed or numbered waybills were written to the store: the list shows
    // them anew.
    void WaybillsStored();

private:
    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    TPrintWorkspace &m_printing;
    QPointer<QWidget> m_progressWindow;
    TWaybillListPage &m_list;
    // The label report, made at the first print.
    std::unique_ptr<TLabelPrinter> m_labelPrinter;
    // Handed on by a print command; ends when the labels are made or the
    // preview closes.
    TBusyHold m_uploadUntilLabels;
    // The gateway in use while the scan mode is on.
    TBusyHold m_scanMode;
    TLabelPrinter &LabelPrinter();
    TLabelPrintSettings LabelPrintSettings() const;
    TPrintJobContext PrintJobContext();
    void ShowPrintProgress();
    void HidePrintProgress();
};
