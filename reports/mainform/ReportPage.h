// ReportPage: the report page of the main window, its exports, shipping list and statistics.
#pragma once
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/SqlClause.h"

class QComboBox;
class QDate;
class QWidget;
class TMainFormCore;
class TReportPreviews;
struct TReportSelection;
struct TReportServices;
struct TReportSources;
class TWaybill;

class TReportPage : public QObject {
public:
    explicit TReportPage(TMainFormCore &form);
    ~TReportPage() override;

    QWidget *BuildReportPage();
    // The date-range clause of the report page; a date column that the
    // waybill table lacks spoils it.
    TSqlClause BuildDateRangeWhere();
    void ReportTabSheetShow(QObject *sender);
    void Button5Click(QObject *sender);
    void PrintGroupTodayButton1Click(QObject *sender);
    void PrintGroupTodayButton2Click(QObject *sender);
    void PrintGroupDatePicker1CloseUp(QObject *sender);
    void PrintGroupDatePicker2CloseUp(QObject *sender);
    void PrintGroupTabSheetShow(QObject *sender);
    void PrintGroupTabSheet2Show(QObject *sender);
    void ReportAccountEditExit(QObject *sender);
    // False when the day has no batch: the drop-down stays closed.
    bool PrintGroupComboBox1DropDown(QObject *sender);
    bool PrintGroupComboBox2DropDown(QObject *sender);
    void ReportKindComboBoxChange(QObject *sender);
    void ExportButton1Click(QObject *sender);
    void ExportButton2Click(QObject *sender);
    // The .xls export of the report page.
    void ExportButton3Click(QObject *sender);
    void BindXlsExport();
    void ReportButton1Click(QObject *sender);
    void ReportButton2Click(QObject *sender);
    void FormatReportAmounts(TWaybill *waybill);
    void frxReportListGetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport_kind1GetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport_kind2GetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport_kind3GetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport_kind4GetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport_kind5GetValue(const std::string &name, std::optional<std::string> &value);
    void frxReport3GetValue(const std::string &name, std::optional<std::string> &value);

private:
    TMainFormCore &m_form;
    // The last preview's layouts.
    std::unique_ptr<TReportPreviews> m_previews;
    void BindReportPage();
    // The page's inputs as every report and export reads them.
    TReportSelection CurrentReportSelection();
    // What the report commands read and ask of the window.
    TReportSources Sources();
    TReportServices Services();
    bool FillBatchPicker(QComboBox *picker, const QDate &day, bool everyAccount, bool showAccount);
    void EnterReportBusy();
    void LeaveReportBusy();
    void DetailListValue(const char *reportName, const std::string &name,
                         std::optional<std::string> &value);
};
