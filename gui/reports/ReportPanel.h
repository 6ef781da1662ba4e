// ReportPanel: the report page's controls and handlers: choices, dates, batches, reports and exports.
#pragma once
#include "reports/ReportServices.h"
#include "store/SqlClause.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class TReportPreviews;
struct TReportSelection;
class TWaybill;

// What the report page reads and what it asks of its owner.
struct TReportPanelLinks {
    const TConfiguration &config;
    TBusyCoordinator &busy;
    // Opened after the page is built; taken when a command runs.
    std::function<TWaybillDb &()> database;
    // The most waybills one report or export takes, read when a command runs.
    const std::int32_t &maxCount;
    // The station edition, known once the program's parameters are read.
    const bool &stationEdition;
    TReportServices services;
};

// The report page: the date range or print batch, the account, the exports
// and the two reports. Its controls carry the object names the window's
// controls had, and it is shown as the window's tab "ReportTabSheet".
class TReportPanel : public QWidget {
public:
    explicit TReportPanel(TReportPanelLinks links, QWidget *parent = nullptr);
    ~TReportPanel() override;
    TReportPanel(const TReportPanel &) = delete;
    TReportPanel &operator=(const TReportPanel &) = delete;

    // Today in the three date pickers, as the window's start sets its
    // pickers; each range picker's calendar calls onCalendarShow as it opens.
    void StartDates(std::function<void(QDateTimeEdit *)> onCalendarShow);
    // The caption above the page: the account's name, or none.
    void ShowAccountTitle(const std::string &name);
    void ClearAccountTitle();
    // The batch picker emptied, as when the account changes.
    void ClearBatchPicker();

    // The date-range clause of the page; a date column that the waybill
    // table lacks spoils it.
    TSqlClause BuildDateRangeWhere() const;

    // ---- Handlers ------------------------------------------------------------
    void ReportTabSheetShow(QObject *sender);
    void ReportDatePicker1CloseUp(QObject *sender);
    void Button5Click(QObject *sender);
    void PrintGroupTodayButton2Click(QObject *sender);
    void PrintGroupDatePicker2CloseUp(QObject *sender);
    void PrintGroupTabSheet2Show(QObject *sender);
    void ReportAccountEditExit(QObject *sender);
    // False when the day has no batch: the drop-down stays closed.
    bool PrintGroupComboBox2DropDown(QObject *sender);
    void ReportKindComboBoxChange(QObject *sender);
    void ExportButton1Click(QObject *sender);
    void ExportButton2Click(QObject *sender);
    void ExportButton3Click(QObject *sender);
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

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TReportPanelLinks m_links;
    std::function<void(QDateTimeEdit *)> m_onCalendarShow;
    // The last preview's layouts.
    std::unique_ptr<TReportPreviews> m_previews;

    QLabel *ReportTitleLabel = nullptr, *ReportKindLabel = nullptr;
    QTabWidget *GroupPageControl2 = nullptr;
    QWidget *DateGroupTabSheet2 = nullptr, *PrintGroupTabSheet2 = nullptr;
    QDateTimeEdit *ReportDatePicker1 = nullptr, *ReportDatePicker2 = nullptr,
                  *PrintGroupDatePicker2 = nullptr;
    QComboBox *ReportOrderbyComboBox = nullptr, *ReportKindComboBox = nullptr,
              *ReportDateQueryComboBox = nullptr, *PrintGroupComboBox2 = nullptr;
    QToolBar *ToolBar21 = nullptr, *ToolBar34 = nullptr, *ToolBar48 = nullptr, *ToolBar49 = nullptr;
    QLineEdit *ReportAccountEdit = nullptr;
    QCheckBox *chb_ExpAll = nullptr, *cb_AddStrVal = nullptr;
    QPushButton *Button5 = nullptr, *PrintGroupTodayButton2 = nullptr, *ReportButton1 = nullptr,
                *ReportButton2 = nullptr, *ExportButton1 = nullptr, *ExportButton2 = nullptr,
                *ExportButton3 = nullptr;

    void BuildControls();
    void BindControls();
    // The page's inputs as every report and export reads them.
    TReportSelection CurrentReportSelection() const;
    TReportSources Sources() const;
    void DetailListValue(const char *reportName, const std::string &name, std::optional<std::string> &value);
};
