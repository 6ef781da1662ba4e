/*
 * Builds and wires the waybill tab over three pages it owns. The constructor makes the list page
 * first, because the print page takes it and the entry page takes both; the members are declared
 * in that same order, so the initializers run in it. Build lays out the title row and tool bar
 * from one row table, lets the list page insert its panel, then hands the barcode bar to the
 * panel. BuildForms, AttachPrintServices and Bind use widgets that Build stores in m_ui, so they
 * must run after it. Most remaining methods forward to the list panel, while ScanKey and
 * LeaveScanPrintMode drive scan-print mode.
 */
#include "gui/waybill/WaybillTab.h"

#include "app/WorkState.h"
#include "gui/list/WaybillListPage.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/print/CustomTallyBaseFrm.h"
#include "gui/print/PrintPage.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/widgets/DatePickers.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/widgets/PageHost.h"
#include "print/PrintServices.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::Named;

// A tool bar's button: its text under its icon, drawn flat.
constexpr form::Look kUnderIcon{.flags = form::TextUnderIcon | form::AutoRaise};

} // namespace

TWaybillTab::TWaybillTab(TPageHost &host, TMainFormWidgets &ui, TSettings &settings, TWorkState &workState,
                         const TStartFacts &facts, const TConnections &connections, TPrintWorkspace &printing,
                         TGatewayPage &gateway, TEntryPage::TChoices choices)
    : m_host(host), m_ui(ui), m_workState(workState),
      m_list(std::make_unique<TWaybillListPage>(host, ui, settings, workState, facts, connections)),
      m_print(std::make_unique<TPrintPage>(host, ui, settings, workState, facts, printing, *m_list)),
      m_entry(std::make_unique<TEntryPage>(host, ui, settings, workState, facts, connections, printing, *m_list,
                                           gateway, *m_print, std::move(choices)))
{
    // The raw pointer is captured so the lambda does not depend on the unique_ptr member.
    TWaybillListPage *list = m_list.get();
    // After the print page stores waybills, the list queries again so it shows them.
    connect(m_print.get(), &TPrintPage::WaybillsStored, list, [list] { list->Requery(); });
    // The entry page's request is passed on as this tab's own PageWanted signal.
    connect(m_entry.get(), &TEntryPage::WaybillPageWanted, this, &TWaybillTab::PageWanted);
}

TWaybillTab::~TWaybillTab() = default;

std::vector<const QObject *> TWaybillTab::PageObjects() const
{
    // The tab comes first, then its pages in the order they were made.
    return {this, m_list.get(), m_print.get(), m_entry.get()};
}

QWidget *TWaybillTab::Build()
{
    // Each container row opens a level that the matching End row closes. The sheet is the first
    // top-level widget, so it is what form::Build returns. Grow(1) lets the title label take the
    // spare width beside the count label.
    const form::Row top[] = {
        {"WaybillTabSheet", "", K::SheetV},
          {"", "", K::NestH},
            {"WaybillTitleLabel", "", K::Label, form::Grow(1), m_ui.WaybillTitleLabel},
            {"WaybillLabel", "", K::Label, {}, m_ui.WaybillLabel},
          {"", "", K::End},
          {"WaybillToolBar", "", K::ToolBar, {}, m_ui.WaybillToolBar},
            {"", "", K::Strip},
              {"OpenFileButton", "匯入訂單", K::Button, {}, m_ui.OpenFileButton},
              {"PrintWaybillButton", "列印", K::Button, {}, m_ui.PrintWaybillButton},
              {"DuplicateButton", "補印", K::Button, {}, m_ui.DuplicateButton},
              {"DeleteButton", "刪除", K::Button, {}, m_ui.DeleteButton},
              {"CancelButton", "取消出貨", K::Button, {}, m_ui.CancelButton},
              {"CheckAllToolButton1", "全選", K::ToolButton, {}, m_ui.CheckAllToolButton1, kUnderIcon},
              {"CheckInvToolButton1", "反向全選", K::ToolButton, {}, m_ui.CheckInvToolButton1, kUnderIcon},
              {"ViewStyleToolButton2", "顯示", K::ToolButton, {}, m_ui.ViewStyleToolButton2, kUnderIcon},
            {"", "", K::End},
          {"", "", K::End},
    };
    QWidget *page = form::Build(top);
    // The cast holds because a SheetV row gets a vertical box layout.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    // The menu is parented to the view button, so it is deleted with that button.
    m_ui.ViewStylePopupMenu = Named(new QMenu(m_ui.ViewStyleToolButton2), "ViewStylePopupMenu");

    // The list page puts its panel into the sheet's layout, below the tool bar.
    TWaybillListPanel *list = m_list->BuildListPanel(page, layout);
    const form::Row bottom[] = {
        {"BarcodeToolBar", "", K::ToolBar, {}, m_ui.BarcodeToolBar},
          {"", "", K::Strip},
            {"BarcodeLabel", "", K::Label, {}, m_ui.BarcodeLabel},
            {"BarcodeEdit", "", K::Edit, {}, m_ui.BarcodeEdit},
          {"", "", K::End},
        {"", "", K::End},
    };
    // The barcode bar is built without a parent and handed to the panel, which places it. Its
    // final End row finds only the base frame, so it is ignored.
    list->PlaceAboveTabs(form::Build(bottom));
    list->FillViewMenu(m_ui.ViewStylePopupMenu);
    m_ui.WaybillTabSheet = page;
    return page;
}

void TWaybillTab::BuildForms()
{
    // The forms are children of the host's window, so they live as long as that window.
    m_ui.PrintWaybillForm = new TPrintWaybillForm(m_host.Window());
    m_ui.frm_CustomTallyBase = new Tfrm_CustomTallyBase(m_host.Window());
    m_entry->BuildEntryForms();
}

void TWaybillTab::ShowModes()
{
    // In account-agent mode the all-accounts box is hidden.
    m_list->Panel().AllAccountsBox()->setVisible(!m_workState.Modes().IsAccountAgent);
}

void TWaybillTab::AttachPrintServices(TPrintServices &services)
{
    // The hook captures this, so it is only valid while the tab lives. It always reports success.
    services.ApplyWaybillPrintVars = [this](TWaybill &waybill) {
        m_print->PrepareWaybillPrintVars(&waybill);
        return true;
    };
    // The form gets a copy, so the hook must be set before this assignment for the copy to include
    // it.
    m_ui.PrintWaybillForm->Services = services;
}

void TWaybillTab::Bind()
{
    connect(m_ui.PrintWaybillButton, &QPushButton::clicked, this,
            [this] { m_print->PrintWaybillButtonClick(m_ui.PrintWaybillButton); });
    connect(m_ui.DuplicateButton, &QPushButton::clicked, this,
            [this] { m_print->DuplicateButtonClick(m_ui.DuplicateButton); });
    m_print->BindScanPrint();
    m_list->BindWaybillList();
    // Every date picker of the panel uses UnmarkToday when its calendar drops down.
    m_list->Panel().SetUpDatePickers(&UnmarkToday);
    m_ui.ViewStyleToolButton2->setMenu(m_ui.ViewStylePopupMenu);
    // With InstantPopup, one click opens the view menu.
    m_ui.ViewStyleToolButton2->setPopupMode(QToolButton::InstantPopup);
}

void TWaybillTab::SetUpColumns() { m_list->Panel().SetUpColumns(); }
void TWaybillTab::SetUpQueryOptions() { m_list->Panel().SetUpQueryOptions(); }
void TWaybillTab::ShowPaperTypes() { m_list->Panel().ShowPaperTypes(); }

void TWaybillTab::ShowBarcodeEntry(const QString &barcodeName)
{
    // The edit only takes input while the scan-print box is ticked.
    m_ui.BarcodeEdit->setEnabled(m_list->Panel().ScanPrintBox()->isChecked());
    m_ui.BarcodeLabel->setText("請輸入" + barcodeName + " : ");
}

void TWaybillTab::ShowTallyMode() { m_list->Panel().ShowTallyMode(); }
void TWaybillTab::ShowAllAccounts(bool on) { m_list->Panel().AllAccountsBox()->setChecked(on); }
void TWaybillTab::FillEntryChoices() { m_entry->FillEntryFormChoices(); }
void TWaybillTab::ShowTallyAreas() { m_list->Panel().ShowTallyAreas(); }

bool TWaybillTab::ScanKey(int key)
{
    // Outside scan mode no key is claimed, so the window handles it as usual.
    if (!m_list->Panel().ScanPrintBox()->isChecked())
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_ui.BarcodeEdit->selectAll();
        // A scan that arrives while a scan print is under way prints nothing, but the edit is
        // still cleared for the next scan.
        if (!m_workState.Work().UnderWay(TBusy::ScanPrinting))
            m_print->PrintByBarcode(m_ui.BarcodeEdit->text().toStdString());
        m_ui.BarcodeEdit->clear();
        // Returning true marks Enter as used, so the window does nothing more with it.
        return true;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Space) {
        LeaveScanPrintMode();
        return true;
    }
    return false;
}

void TWaybillTab::LeaveScanPrintMode()
{
    // Repainting is paused so the list does not redraw between the steps below.
    m_list->Panel().View()->setUpdatesEnabled(false);
    // The box's own handler gives the barcode edit, the menu and the tabs
    // back.
    m_list->Panel().ScanPrintBox()->setChecked(false);
    m_ui.BarcodeToolBar->hide();
    m_ui.WaybillLabel->clear();
    m_list->Panel().View()->setUpdatesEnabled(true);
    // The busy state leaves scan mode only after the widgets are back.
    m_workState.SetMode(&TBusyState::IsScanMode, false);
    // The upload comes back with the clock or the waybill page.
    m_print->EndScanMode();
}
