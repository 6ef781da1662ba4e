// The main window's hand entry: a new waybill typed in the single-waybill
// form, and an unprinted waybill of the list edited in the same form.
#include "gui/widgets/WaitCursor.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/entry/EntryPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/Connections.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"
#include "gui/list/WaybillListPage.h"
#include "app/WaybillListModel.h"

#include "entry/CustomerOrderCommand.h"
#include "gui/entry/CustomerOrderWindow.h"
#include "gui/entry/WaybillEntryWindow.h"
#include "gui/entry/InputCustomerOrderFrm.h"
#include "gui/entry/InputOrderFrm.h"
#include "entry/WaybillEntryCommand.h"
#include "gateway/TrackingNumber.h"
#include "gui/gateway/GatewayPage.h"
#include "platform/Utf8.h"
#include "gui/print/PrintPage.h"
#include "store/Waybill.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <functional>

namespace {

// The carrier's public tracking page.
const char *const kTrackingHost = "https://www.tovrel.example";

} // namespace

void TEntryPage::BuildEntryForms()
{
    // Both forms are created once here and parented to the main window. EntryCommand wraps this
    // same InputOrderForm every time it is called.
    m_ui.InputOrderForm = new TInputOrderForm(m_form.Window());
    m_ui.InputCustomerOrderForm = new TInputCustomerOrderForm(m_form.Window());
    connect(m_list.Panel().View(), &QTreeView::doubleClicked, this,
            [this] { WaybillListViewDblClick(m_list.Panel().View()); });
}

void TEntryPage::FillEntryFormChoices() { ShowEntryChoices(*m_ui.InputOrderForm, m_choices()); }

// A fresh command is built on every call, so settings, modes, contract flags and limits are read
// at the moment an entry or edit starts.
TWaybillEntryCommand TEntryPage::EntryCommand()
{
    TWaybillEntrySources sources{m_settings.Configuration(), *m_connections.Database(), m_connections.Gateway(),
                                 m_facts.DatabaseFile(), m_facts.ComputerName(), MainLogger(),
                                 m_facts.ProcessId(), m_settings.OffDates(), CutOverDate};
    TWaybillEntryModes modes{m_workState.Work()};
    modes.isSenderReady = m_workState.Modes().IsSenderReady;
    modes.isAccountAgent = m_workState.Modes().IsAccountAgent;
    modes.isVisaEnabled = m_workState.Modes().IsVisaEnabled;
    modes.isPayEnabled = m_workState.Modes().IsPayEnabled;
    modes.isAsapEnabled = m_workState.Modes().IsAsapEnabled;
    // Contract flags are copied only when the print workspace has them; otherwise modes keeps its
    // default.
    if (m_printing.ContractFlags())
        modes.contractFlags = *m_printing.ContractFlags();
    modes.limits = WindowLimits();
    TWaybillEntryLinks links;
    // bind_front fixes m_gateway as the object, so the command supplies only the remaining
    // arguments when it calls this.
    links.resolveTovrel5 = std::bind_front(&TGatewayPage::ResolveTovrel5V3, &m_gateway);
    links.queryBase = std::bind_front(&TGatewayPage::QueryBaseOne, &m_gateway);
    links.preparePrint = [this](TWaybill &waybill) { m_print.PrepareWaybillPrintVars(&waybill); };
    links.showBox = m_form.Boxes();
    links.clearStatus = [this] { ClearStatus(); };
    // After an edit, the list query runs again so the list shows the stored values.
    links.edited = [this] { m_list.Panel().WaybillQueryButtonClick(); };
    return TWaybillEntryCommand(std::move(sources), std::move(modes), std::move(links),
                                std::make_unique<TInputOrderWindow>(*m_ui.InputOrderForm));
}

TInputOrderLimits TEntryPage::WindowLimits() const
{
    // The order here is collect limit, insurance maximum and insurance minimum, each narrowed to a
    // 32-bit unsigned value.
    return {static_cast<std::uint32_t>(m_settings.CollectLimit()),
            static_cast<std::uint32_t>(m_settings.InsuranceMax()),
            static_cast<std::uint32_t>(m_settings.InsuranceMin())};
}

void TEntryPage::ClearStatus()
{
    m_ui.StatusTextPanel->clear();
    // repaint paints at once instead of waiting for the event loop, so the cleared status shows
    // before any long step that follows.
    m_ui.StatusBar->repaint();
}

// ---- New waybill by hand -------------------------------------------------------------

void TEntryPage::ShortcutToolButton1Click(QObject *) { EntryCommand().NewWaybill(m_choices()); }

// ---- Editing a listed waybill ----------------------------------------------------------

void TEntryPage::WaybillListViewDblClick(QObject *)
{
    // Only the first selected row is used; with no selection, or no waybill for that row, nothing
    // happens.
    const QModelIndexList selected = m_list.Panel().View()->selectionModel()->selectedRows();
    TWaybill *waybill = selected.isEmpty() ? nullptr : m_list.Rows()->Waybill(selected.first().row());
    if (!waybill)
        return;
    // Tab 1 opens the tracking page, tab 2 does nothing, and every other tab, including 0, opens
    // the waybill for editing.
    switch (m_list.Panel().Tab()) {
    case 1:
        OpenTrackingPage(*waybill);
        return;
    case 2:
        return;
    default:
        EditListedWaybill(*waybill);
    }
}

void TEntryPage::OpenTrackingPage(const TWaybill &waybill)
{
    const std::string number = waybill.Get("tracking_number");
    // Only a real tracking number reaches the address, and never a shell.
    if (number.empty() || !IsValidTrackingNumber(number)) {
        m_form.ShowBox("沒有託運單號碼可查詢。", platform::MsgIcon::Error);
        return;
    }
    // The number is percent-encoded before it becomes the BillID value; for example, a space
    // becomes %20.
    const QByteArray encoded = QUrl::toPercentEncoding(Q(number));
    m_gateway.OpenWebAddress(std::string(kTrackingHost) + "/Track/Detail?BillID=" +
                                        encoded.toStdString());
}

void TEntryPage::EditListedWaybill(TWaybill &waybill) { EntryCommand().EditWaybill(waybill); }

// ---- Per-receiver entry and its print ----------------------------------------------------------

void TEntryPage::Button1Click(QObject *) { ShortcutToolButton4Click(m_form.Window()); }

void TEntryPage::ShortcutToolButton4Click(QObject *)
{
    TCustomerOrderSources sources{m_settings.Configuration(), m_facts.DatabaseFile(), m_facts.ComputerName(),
                                  MainLogger(), m_facts.ProcessId(), CutOverDate};
    TCustomerOrderModes modes{m_workState.Work()};
    modes.isAccountAgent = m_workState.Modes().IsAccountAgent;
    if (m_printing.ContractFlags())
        modes.contractFlags = *m_printing.ContractFlags();
    modes.limits = WindowLimits();
    TCustomerOrderLinks links;
    links.showBox = m_form.Boxes();
    links.clearStatus = [this] { ClearStatus(); };
    links.printSaved = [this] { return PrintSavedOrders(); };
    // This temporary command runs once with the current choices and calls PrintSavedOrders through
    // printSaved.
    TCustomerOrderCommand(std::move(sources), std::move(modes), std::move(links),
                          CustomerOrderWindowOf(*m_ui.InputCustomerOrderForm))
        .Run(m_choices());
}

// The saved orders shown in the main list, checked and printed; the list
// cleared for the next round.
bool TEntryPage::PrintSavedOrders()
{
    emit WaybillPageWanted();
    m_list.Panel().Tabs()->setCurrentIndex(0);
    m_list.Panel().ChooseDateFilter(false);
    // A temperature choice at index 0 selects the standard temperature filter; any other index
    // selects the other one.
    const bool standard = m_choices().temperature.index == 0;
    m_list.Panel().ChooseTemperature(standard);
    m_list.Panel().PaperTypeComboBoxChange();
    m_list.Panel().WaybillQueryButtonClick();
    // Checking every listed row hands all of the saved orders to PrintEnteredWaybills.
    m_list.Panel().CheckAll();
    // The upload hold lasts until this method returns, on the failing path as well as the
    // successful one.
    const TBusyHold upload = m_workState.Work().Hold(TBusy::Upload);
    if (!PrintEnteredWaybills())
        return false;
    // The query is reset only after a successful print; a failure leaves the list as it is.
    m_list.Panel().ResetQueryButtonClick();
    return true;
}
