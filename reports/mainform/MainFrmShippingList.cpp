// The shipping detail list of the report page in its six layouts.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "app/mainform/WaybillListPage.h"
#include "reports/DetailList.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"
#include "store/Waybill.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

// Dereferences the pointer before handing the waybill to detaillist::FormatReportAmounts, so it
// must not be null.
void TReportPage::FormatReportAmounts(TWaybill *waybill) { detaillist::FormatReportAmounts(*waybill); }

void TReportPage::ReportButton1Click(QObject *)
{
    m_form.StatusTextPanel->setText(QString::fromUtf8("查詢中"));
    TReportServices services = Services();
    // Hiding the progress resets the gauge to 0 and also hides the waybill list page's gauge.
    services.progress.hide = [this] {
        m_form.ProgressGauge->setValue(0);
        m_form.WaybillListPage().HideGauge();
    };
    // The order stays empty when the order-by combo has no current item (index -1); otherwise its
    // text is passed as it reads.
    std::optional<std::string> order;
    if (m_form.ReportOrderbyComboBox->currentIndex() >= 0)
        order = m_form.ReportOrderbyComboBox->currentText().toStdString();
    // Each click destroys the previous previews, so the GetValue handlers below read from the
    // newest run only.
    m_previews = std::make_unique<TReportPreviews>(Sources(), std::move(services));
    m_previews->ShowDetailList(CurrentReportSelection(), order,
                               m_form.ReportKindComboBox->currentText().toStdString());
}

void TReportPage::DetailListValue(const char *reportName, const std::string &name,
                                  std::optional<std::string> &value)
{
    // Before any report has run the pointer is null and the value is left as the caller passed it.
    if (m_previews)
        m_previews->DetailListValue(reportName, name, value);
}

void TReportPage::frxReportListGetValue(const std::string &name, std::optional<std::string> &value)
{
    // Each layout handler differs only by the report name it passes, which is how the previews
    // tell the six layouts apart.
    DetailListValue("frxReportList", name, value);
}
void TReportPage::frxReport_kind1GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind1", name, value);
}
void TReportPage::frxReport_kind2GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind2", name, value);
}
void TReportPage::frxReport_kind3GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind3", name, value);
}
void TReportPage::frxReport_kind4GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind4", name, value);
}
void TReportPage::frxReport_kind5GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind5", name, value);
}
