// The main window's .xls export of printed waybills: the .csv export's
// selection and record, written cell by cell into a workbook.
#include "reports/mainform/ReportPage.h"

#include "app/MainFormCore.h"

#include "reports/ReportExports.h"
#include "reports/ReportSelection.h"

#include <QCheckBox>
#include <QPushButton>

void TReportPage::BindXlsExport()
{
    connect(m_form.ExportButton3, &QPushButton::clicked, this,
            [this] { ExportButton3Click(m_form.ExportButton3); });
}

void TReportPage::ExportButton3Click(QObject *)
{
    TReportExports(Sources(), Services()).ExportXls(CurrentReportSelection(), m_form.cb_AddStrVal->isChecked());
}
