// The report page as the window makes it: its services bound to the window's
// gauge, status line, boxes, log and upload; and the waybill page's twin
// print-batch picker.
#include "app/EventWatcher.h"
#include "gui/reports/ReportPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "gui/widgets/MainFrmWidgets.h"

#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "gui/print/PrintPage.h"
#include "gui/reports/BatchPicker.h"
#include "gui/reports/ReportPanel.h"
#include "reports/ReportServices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// The constructor only stores references. The panel itself is made later, by BuildReportPage.
TReportPage::TReportPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings,
                         TWorkState &workState, const TStartFacts &facts, const TConnections &connections,
                         TWaybillListPage &list, TPrintPage &print)
    : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
      m_connections(connections), m_list(list), m_print(print)
{
}

TReportPage::~TReportPage() = default;

// This dereferences the QPointer, so it is only valid after BuildReportPage and while the panel
// still exists.
TReportPanel &TReportPage::Panel() { return *m_panel; }

QWidget *TReportPage::BuildReportPage()
{
    // Made inside the window: its tool bars' style sheet takes the window's font.
    TReportPanelLinks links{m_settings.Configuration(),
                            m_workState.Work(),
                            [this]() -> TWaybillDb & { return *m_connections.Database(); },
                            m_settings.ReportMaxCount(),
                            m_workState.Modes().IsAccountAgent,
                            Services()};
    // The panel is parented to the window, so Qt deletes it with the window, and m_panel then
    // reads null.
    m_panel = new TReportPanel(std::move(links), m_form.Window());
    BindBatchTwin();
    return m_panel;
}

// The report page is built after the waybill page: its twin picker is bound here.
void TReportPage::BindBatchTwin()
{
    TWaybillListPanel &list = m_list.Panel();
    list.BatchDatePicker()->setCalendarPopup(true);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::KeyPress})
        new TEventWatcher(list.BatchBox(), type, [this, &list](QEvent *event) {
            return OpensDropDown(*event) && !PrintGroupComboBox1DropDown(list.BatchBox());
        });
    // The calendar popup hiding means a date was picked. Clearing the batches makes the next
    // opening refill them for that date.
    new TEventWatcher(list.BatchDatePicker()->calendarWidget(), QEvent::Hide,
                      [this, &list] { PrintGroupDatePicker1CloseUp(list.BatchDatePicker()); });
    new TEventWatcher(list.BatchSheet(), QEvent::Show,
                      [this, &list] { PrintGroupTabSheetShow(list.BatchSheet()); });
    StyleGroupTabs(*list.Sheets());
    // The today button is added and connected only when the batch sheet uses a form layout.
    if (auto *formLayout = qobject_cast<QFormLayout *>(list.BatchSheet()->layout())) {
        const form::Row today[] = {{"PrintGroupTodayButton1", "今日", form::Kind::Button, form::Beside(""),
                                    m_ui.PrintGroupTodayButton1}};
        form::Build(today, list.BatchSheet(), formLayout);
        connect(m_ui.PrintGroupTodayButton1, &QPushButton::clicked, this,
                [this] { PrintGroupTodayButton1Click(m_ui.PrintGroupTodayButton1); });
    }
}

void TReportPage::PrintGroupTodayButton1Click(QObject *)
{
    TWaybillListPanel &list = m_list.Panel();
    list.BatchDatePicker()->setDateTime(QDateTime(platform::Now().date(), QTime(0, 0)));
    // The picker is cleared so the next opening lists today's batches.
    list.BatchBox()->clear();
}

void TReportPage::PrintGroupDatePicker1CloseUp(QObject *)
{
    m_list.Panel().BatchBox()->clear();
}
void TReportPage::PrintGroupTabSheetShow(QObject *) { m_list.Panel().BatchBox()->clear(); }

bool TReportPage::PrintGroupComboBox1DropDown(QObject *)
{
    const TWaybillListPanel &list = m_list.Panel();
    return FillBatchPicker(
        *list.BatchBox(), *m_connections.Database(),
        m_settings.Configuration().CurrentSection->ReadString("account_id"), list.BatchDatePicker()->date(),
        m_workState.Modes().IsAccountAgent || list.AllAccountsBox()->isChecked(), false, m_form.Boxes());
}

TReportServices TReportPage::Services()
{
    TReportServices services;
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_facts.Log(level, tag, text);
    };
    // The window's shared gauge is sized to the report's step count.
    services.progress.show = [this](int maximum) { m_list.ShowGauge(maximum, -1); };
    services.progress.step = [this] { m_ui.ProgressGauge->setValue(m_ui.ProgressGauge->value() + 1); };
    services.progress.hide = [this] {
        // The gauge goes back to 0 before it is hidden, so the next report starts from empty.
        m_ui.ProgressGauge->setValue(0);
        m_list.HideGauge();
    };
    services.progress.status = [this](const std::string &text) {
        m_ui.StatusTextPanel->setText(QString::fromStdString(text));
    };
    // A reprinted waybill gets its label variables from the print page before it is reported.
    services.prepare = [this](TWaybill &waybill) { m_print.PrepareWaybillPrintVars(&waybill); };
    services.showPreview = [this](report::Report &shown) { report::ShowPreview(shown, m_form.Window()); };
    return services;
}
