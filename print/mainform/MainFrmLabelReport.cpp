// The main window's label report: loading the template of the paper's code,
// the print offsets, preview and direct printing, the report's events and
// the per-waybill marks and variables.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "foundation/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/report/ReportOutput.h"
#include "print/Addresslabel.h"
#include "print/LabelTemplate.h"
#include "print/LabelValues.h"
#include "print/LabelVisuals.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

report::Report &TMainForm::WaybillReport()
{
    if (!frxReportWaybill) {
        frxReportWaybill = std::make_unique<report::Report>();
        frxUserDataSet = std::make_unique<report::UserDataSet>("WaybillDataSet");
        report::Report &r = *frxReportWaybill;
        r.OnBeforePrint = [this](report::ReportObject &object) {
            frxReportWaybillBeforePrint(object);
        };
        r.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            frxReportWaybillGetValue(name, value);
        };
        r.OnBeginDoc = [this] { frxReportWaybillBeginDoc(); };
        r.OnEndDoc = [this] { frxReportWaybillEndDoc(); };
        r.OnClosePreview = [this] { frxReportWaybillClosePreview(); };
        r.OnPrintReport = [this] { frxReportWaybillPrintReport(); };
        r.OnProgressStart = [this](int kind, int value) { frxReportWaybillProgressStart(kind, value); };
        r.OnProgressStop = [this](int kind, int value) { frxReportWaybillProgressStop(kind, value); };
        r.OnWarning = [this](const std::string &text) { Log("WARN", "10700", text); };
    }
    return *frxReportWaybill;
}

bool TMainForm::PrintWaybillReport(TAddressLabel *paper, int count, bool preview)
{
    report::Report &report = WaybillReport();
    std::string reason;
    if (!LoadLabelTemplate(report, PaperLibrary.get(), paper->GetCode(), reason)) {
        const std::string text = "系統從 drumvel.dll 載入資源時發生錯誤，無法產生報表。";
        Log("ERROR", "10690", text);
        Log("ERROR", "10691", "drumvel " + std::to_string(paper->GetCode()) + ": " + reason);
        ShowBox(text, platform::MsgIcon::Error);
        return false;
    }
    report.name = "frxReportWaybill";
    report.title = "列印託運單";
    report.PictureFolder = platform::AppFolder();

    report::ReportBand &band = *report.FindBand(LabelBandName);
    band.dataSet = frxUserDataSet.get();
    frxUserDataSet->SetRangeEndCount(count);
    frxUserDataSet->First();

    const TLabelShift shift(band, HorizontalOffset, VerticalOffset);
    Log("INFO", "10726",
        "列印資訊:張數=" + FormatNumber(count) + ",紙張=" + paper->GetText() + "(" +
            std::to_string(paper->GetCode()) + "),水平偏移=" + FormatNumber(HorizontalOffset * 10) +
            "mm,垂直偏移=" + FormatNumber(VerticalOffset * 10) + "mm");

    if (preview) {
        // The preview pages back and forth, so it keeps every page.
        if (!report.PrepareReport(true))
            return false;
        report::ShowPreview(report, this);
        return true;
    }
    report::PrintOptions options;
    options.printerName = DirectPrintModeSection->ReadString("printer_name");
    if (!options.printerName.empty())
        options.copies = 1;
    // Each label goes to the printer as it is made: thousands of labels
    // never sit in memory at once.
    const report::PrintOutcome outcome =
        report::PrepareAndPrint(report, options, platform::AppFolder() + "print/");
    // A PDF that could not be written is no print either.
    if (!outcome.printed)
        return false;
    if (!outcome.pdfPath.empty())
        TellPdfPrint(outcome.pdfPath);
    return true;
}

void TMainForm::TellPdfPrint(const std::string &path)
{
    Log("INFO", "10727", "沒有安裝印表機，列印內容存成 " + path);
    if (IsPdfPrintTold)
        return;
    IsPdfPrintTold = true;
    ShowBox("這台電腦沒有安裝印表機，列印內容存成 PDF 檔案:\n" + path,
            platform::MsgIcon::Information);
}

TWaybill *TMainForm::CurrentReportWaybill() const
{
    const int index = frxUserDataSet ? frxUserDataSet->RecNo() : -1;
    if (index < 0 || std::size_t(index) >= PrintWaybills.size())
        return nullptr;
    return PrintWaybills[std::size_t(index)];
}

void TMainForm::frxReportWaybillBeforePrint(report::ReportObject &object)
{
    if (TWaybill *waybill = CurrentReportWaybill())
        SetWaybillReportObject(object, waybill);
}

void TMainForm::frxReportWaybillGetValue(const std::string &name, std::optional<std::string> &value)
{
    if (TWaybill *waybill = CurrentReportWaybill())
        GetWaybillReportValue(waybill, name, value);
}

void TMainForm::SetWaybillReportObject(report::ReportObject &object, TWaybill *waybill)
{
    SetLabelObject(object, *waybill,
                   TLabelCodeSections{TimezoneSection.get(), PackageSizeSection.get(),
                                      TemperatureSection.get()});
}

void TMainForm::GetWaybillReportValue(TWaybill *waybill, const std::string &name,
                                      std::optional<std::string> &value)
{
    GetLabelValue(*waybill, name, value, GetExeVersion());
}

void TMainForm::frxReportWaybillBeginDoc()
{
    if (!(BarcodeCheckBox && BarcodeCheckBox->isChecked()) && !PrintProgressWindow) {
        auto *window = new QWidget(this, Qt::Dialog);
        window->setWindowTitle("正在建立託運單列印文件");
        QProgressBar *animation = nullptr;
        const form::Row rows[] = {{"", "", form::Kind::Progress, {}, animation}};
        form::Build(rows, window, new QVBoxLayout(window));
        animation->setRange(0, 0);
        animation->setTextVisible(false);
        window->resize(320, 60);
        if (const QScreen *screen = window->screen())
            window->move(screen->geometry().center() - window->rect().center());
        window->show();
        window->raise();
        PrintProgressWindow = window;
    }
    Log("INFO", "10881", "建立託運單列印文件");
    StatusTextPanel->setText("建立託運單列印文件");
}

void TMainForm::frxReportWaybillEndDoc()
{
    if (!(BarcodeCheckBox && BarcodeCheckBox->isChecked()) && PrintProgressWindow) {
        delete PrintProgressWindow.data();
        PrintProgressWindow = nullptr;
    }
    Log("INFO", "10911", "託運單列印內容製作完成");
    StatusTextPanel->setText("託運單列印內容製作完成");
    if (UploadThread)
        UploadThread->Resume();
}

void TMainForm::frxReportWaybillClosePreview()
{
    if (UploadThread && UploadThread->Suspended())
        UploadThread->Resume();
    Log("INFO", "10898", "關閉列印預覽視窗");
}

void TMainForm::frxReportWaybillPrintReport()
{
    Log("INFO", "10922", "frxReportWaybill 完成列印頁");
}

void TMainForm::frxReportWaybillProgressStart(int, int value)
{
    Log("INFO", "10931", "準備列印內容 (" + std::to_string(value) + ")");
}

void TMainForm::frxReportWaybillProgressStop(int, int value)
{
    Log("INFO", "10938", "完成列印內容 (" + std::to_string(value) + ")");
}
