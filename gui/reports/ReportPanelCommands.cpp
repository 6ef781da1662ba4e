// The report page's commands: the .eod, .csv and .xls exports, the shipping
// detail list in its six layouts and the shipping statistics.
#include "gui/reports/ReportPanel.h"

#include "gui/widgets/Extinputquery.h"
#include "foundation/Tokenize.h"
#include "reports/DetailList.h"
#include "reports/EodExport.h"
#include "reports/ReportExports.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QComboBox>

// Runs the report page's commands. Each export or report builds a fresh TReportExports or
// TReportPreviews from Sources() and the linked services, then hands it CurrentReportSelection(),
// so every command reads the page's inputs at the moment it runs. The two report buttons keep
// their TReportPreviews in m_previews, replacing the one before. The frxReport value callbacks
// pass a layout's field requests to that last preview and leave the value untouched while no
// report has been shown. The eod export asks the user to pick a filter from eod::FilterItems,
// split at commas.
void TReportPanel::ExportButton1Click(QObject *)
{
    TReportExports(Sources(), m_links.services).ExportEod(CurrentReportSelection(), [](int &position) {
        // position is passed on by reference, so ExportEod sees the index as ExtInputChoice leaves
        // it, along with the choice it returns.
        return ExtInputChoice("匯出eod檔案", "依照下列條件過濾託運單:", Tokenize(eod::FilterItems, ","), position);
    });
}

void TReportPanel::ExportButton2Click(QObject *)
{
    // The check box is read at click time and passed as the export's second argument; the xls
    // export below reads it the same way.
    TReportExports(Sources(), m_links.services)
        .ExportCsv(CurrentReportSelection(), cb_AddStrVal->isChecked());
}

void TReportPanel::ExportButton3Click(QObject *)
{
    TReportExports(Sources(), m_links.services)
        .ExportXls(CurrentReportSelection(), cb_AddStrVal->isChecked());
}

void TReportPanel::ReportButton1Click(QObject *)
{
    m_links.services.progress.Status("查詢中");
    std::optional<std::string> order;
    // A combo with no current item (index -1) leaves order empty, so ShowDetailList gets no order
    // at all rather than an empty text.
    if (ReportOrderbyComboBox->currentIndex() >= 0)
        order = ReportOrderbyComboBox->currentText().toStdString();
    // Assigning here destroys the previous preview, so the value callbacks below answer from this
    // report's layouts only.
    m_previews = std::make_unique<TReportPreviews>(Sources(), m_links.services);
    m_previews->ShowDetailList(CurrentReportSelection(), order,
                               ReportKindComboBox->currentText().toStdString());
}

void TReportPanel::ReportButton2Click(QObject *)
{
    m_previews = std::make_unique<TReportPreviews>(Sources(), m_links.services);
    m_previews->ShowStatistics(CurrentReportSelection());
}

void TReportPanel::FormatReportAmounts(TWaybill *waybill) { detaillist::FormatReportAmounts(*waybill); }

void TReportPanel::DetailListValue(const char *reportName, const std::string &name,
                                   std::optional<std::string> &value)
{
    // Until a report has run, m_previews is null and value keeps whatever the caller put in it.
    if (m_previews)
        m_previews->DetailListValue(reportName, name, value);
}

void TReportPanel::frxReportListGetValue(const std::string &name, std::optional<std::string> &value)
{
    // The name tells the preview which layout is asking; the six detail-list callbacks differ only
    // in this name.
    DetailListValue("frxReportList", name, value);
}
void TReportPanel::frxReport_kind1GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind1", name, value);
}
void TReportPanel::frxReport_kind2GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind2", name, value);
}
void TReportPanel::frxReport_kind3GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind3", name, value);
}
void TReportPanel::frxReport_kind4GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind4", name, value);
}
void TReportPanel::frxReport_kind5GetValue(const std::string &name, std::optional<std::string> &value)
{
    DetailListValue("frxReport_kind5", name, value);
}

void TReportPanel::frxReport3GetValue(const std::string &name, std::optional<std::string> &value)
{
    // The statistics layout asks the preview's statistics values instead of the detail list's.
    if (m_previews)
        m_previews->StatisticsValue(name, value);
}
