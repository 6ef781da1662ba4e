// ReportPage: the window's side of the report page: the page made with the
// window's services, and the waybill page's twin batch picker.
#pragma once
#include <QObject>
#include <QPointer>

class QWidget;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
class TPrintPage;
class TWaybillListPage;
struct TMainFormWidgets;
class TReportPanel;
struct TReportServices;

class TReportPage : public QObject {
public:
    // list: the waybill page's batch picker and gauge; print: the label
    // variables of a reprinted waybill.
    TReportPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                const TStartFacts &facts, const TConnections &connections, TWaybillListPage &list,
                TPrintPage &print);
    ~TReportPage() override;

    QWidget *BuildReportPage();
    // The page the window shows as its report tab.
    TReportPanel &Panel();

    // The waybill page's batch picker, a twin of the report page's.
    void PrintGroupTodayButton1Click(QObject *sender);
    void PrintGroupDatePicker1CloseUp(QObject *sender);
    void PrintGroupTabSheetShow(QObject *sender);
    // False when the day has no batch: the drop-down stays closed.
    bool PrintGroupComboBox1DropDown(QObject *sender);

private:
    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    TWaybillListPage &m_list;
    TPrintPage &m_print;
    QPointer<TReportPanel> m_panel;
    void BindBatchTwin();
    // What the report commands ask of the window.
    TReportServices Services();
};
