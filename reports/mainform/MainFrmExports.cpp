// The .eod and .csv exports of the report page.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "foundation/Extinputquery.h"
#include "foundation/Tokenize.h"
#include "reports/EodExport.h"
#include "reports/ReportExports.h"
#include "reports/ReportSelection.h"

#include <QCheckBox>

// The eod export asks for a filter through a choice dialog listing eod::FilterItems split at
// commas.
void TReportPage::ExportButton1Click(QObject *)
{
    TReportExports(Sources(), Services()).ExportEod(CurrentReportSelection(), [](int &position) {
        return ExtInputChoice("匯出eod檔案", "依照下列條件過濾託運單:", Tokenize(eod::FilterItems, ","), position);
    });
}

// The csv export adds the text marker to waybill numbers when cb_AddStrVal is checked.
void TReportPage::ExportButton2Click(QObject *)
{
    TReportExports(Sources(), Services()).ExportCsv(CurrentReportSelection(), m_form.cb_AddStrVal->isChecked());
}
