/*
 * Builds the waybill tab on a SessionKit instead of the main shell. Impl first makes the kit from
 * the parameters, then the tab from the kit's host, settings, connections and printing parts.
 * Stages hands the kit one callback each for building, attaching print services, binding, the
 * first showing, account captions and release; the kit runs them during Start or Construct.
 * Binding installs ScanKeys, which passes key presses in the host window to the tab's ScanKey. The
 * destructor removes that filter before the kit releases its state.
 */
#include "WaybillTabKit.h"

#include "SessionKit.h"
#include "WindowDriver.h"

#include "app/MainUnit.h"
#include "app/PrintWorkspace.h"
#include "app/Settings.h"
#include "app/WaybillListModel.h"
#include "entry/EntryChoices.h"
#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "foundation/SectionChoices.h"
#include "gui/list/WaybillListPage.h"
#include "gui/print/PrintPage.h"
#include "gui/print/PrintWaybillFrm.h"
#include "gui/waybill/WaybillTab.h"
#include "gui/widgets/KeyPreview.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "platform/Clock.h"
#include "print/PrintServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>

namespace {

// The window's key preview, as much of it as the tab needs: every key pressed
// inside the host window passes the tab's scan keys first.
class ScanKeys : public QObject {
public:
    // The filter watches the whole application, so it sees keys sent to any widget; its parent is
    // the window, but the kit's destructor deletes it first.
    ScanKeys(QMainWindow &window, TWaybillTab &tab) : QObject(&window), m_window(window), m_tab(tab)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ScanKeys() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only key presses on a widget of the host window that IsFirstKeyReceiver accepts reach
        // ScanKey.
        if (event->type() == QEvent::KeyPress && widget && widget->window() == &m_window &&
            IsFirstKeyReceiver(widget, m_window))
            m_tab.ScanKey(static_cast<QKeyEvent *>(event)->key());
        // Always false, so the key still goes on to its widget after the tab has seen it.
        return false;
    }

private:
    QMainWindow &m_window;
    TWaybillTab &m_tab;
};

} // namespace

struct WaybillTabKit::Impl {
    // kit is declared before tab, so it is built first and the tab gets its parts from a finished
    // kit; the lambda reads the configuration and the current time each time it is called, not at
    // construction.
    explicit Impl(std::vector<std::string> parameters)
        : kit(std::move(parameters)),
          tab(kit.Host(), kit.Ui(), kit.Settings(), kit.WorkState(), kit.Facts(), kit.Connections(),
              kit.Printing(), kit.GatewayPage(),
              [this] { return SavedEntryChoices(kit.Configuration(), platform::Now(), CutOverDate); })
    {
    }

    // Each call returns fresh callbacks that capture this, so they are valid only while Impl
    // lives.
    SessionKit::Stages Stages()
    {
        SessionKit::Stages stages;
        // The tab becomes the window's central widget before its forms are built.
        stages.build = [this] {
            kit.Window().setCentralWidget(tab.Build());
            tab.BuildForms();
        };
        stages.printServices = [this] {
            tab.ShowModes();
            tab.AttachPrintServices(*kit.Printing().PrintServices());
        };
        stages.bind = [this] {
            tab.Bind();
            // The filter exists only from binding on, so keys pressed before this stage do not
            // reach the tab.
            keys = new ScanKeys(kit.Window(), tab);
        };
        stages.show = [this] { ShowFirst(); };
        stages.updateAccountCaptions = [this] { UpdateAccountCaptions(); };
        stages.release = [this] {
            // The list may have no model yet, so rows are cleared only when one exists.
            if (TWaybillListModel *rows = tab.List().Rows())
                rows->Clear();
            tab.Print().ClosePrintProgress();
        };
        return stages;
    }

    // The tab's share of the first showing.
    void ShowFirst()
    {
        tab.SetUpColumns();
        tab.SetUpQueryOptions();
        tab.ShowPaperTypes();
        tab.ShowBarcodeEntry(BarcodeName());
        tab.ShowTallyMode();
        tab.ShowAllAccounts(kit.Settings().ShowAllAccounts());
        tab.FillEntryChoices();
        tab.ShowTallyAreas();
    }

    // The barcode the print options choose, as their sheet's box shows it:
    // the first when none is chosen.
    QString BarcodeName()
    {
        // Example: items ["A","B"] with a negative index such as -1 clamp to 0 and give "A"; no
        // items give an empty name.
        const TConfiguration &config = kit.Configuration();
        const TChoiceList choice = ChoiceByValue(*config.BarcodeSection, config.CurrentSection->ReadString("barcode"));
        if (choice.items.empty())
            return {};
        return QString::fromStdString(choice.items[std::size_t(std::max(choice.index, 0))]);
    }

    void UpdateAccountCaptions()
    {
        // The account title is shown when a current account name exists and cleared otherwise.
        if (const std::optional<std::string> name = kit.Settings().CurrentAccountName())
            tab.List().ShowAccountTitle(*name);
        else
            tab.List().ClearAccountTitle();
    }

    SessionKit kit;
    TWaybillTab tab;
    ScanKeys *keys = nullptr;
};

WaybillTabKit::WaybillTabKit(std::vector<std::string> parameters)
    : m_impl(std::make_unique<Impl>(std::move(parameters)))
{
}

// The state goes while the tab that reads it is still there.
WaybillTabKit::~WaybillTabKit()
{
    // Deleting the filter first removes it from the application, so no key reaches the tab while
    // the kit releases.
    delete m_impl->keys;
    m_impl->kit.Release();
}

// Start and Construct each build a new set of stages from the same Impl.
bool WaybillTabKit::Start() { return m_impl->kit.Start(m_impl->Stages()); }
bool WaybillTabKit::Construct() { return m_impl->kit.Construct(m_impl->Stages()); }

// The host window is passed as the event's sender.
void WaybillTabKit::ShowTab() { m_impl->tab.List().WaybillTabSheetShow(&Window()); }

QMainWindow &WaybillTabKit::Window() { return m_impl->kit.Window(); }
SessionKit &WaybillTabKit::Parts() { return m_impl->kit; }
TWaybillTab &WaybillTabKit::Tab() { return m_impl->tab; }
TWaybillListPage &WaybillTabKit::List() { return m_impl->tab.List(); }
TPrintPage &WaybillTabKit::Print() { return m_impl->tab.Print(); }
TEntryPage &WaybillTabKit::Entry() { return m_impl->tab.Entry(); }
TWaybillListModel *WaybillTabKit::ListModel() { return m_impl->tab.List().Rows(); }

namespace driver {

void PrintToFiles(WaybillTabKit &kit)
{
    // Find throws if the window holds no print form or two of them, after the two settings have
    // already been written.
    kit.Parts().Settings().SetCollectLimit(100000);
    kit.Parts().Configuration().DirectPrintModeSection->WriteString("directprint_mode", "1");
    Find<TPrintWaybillForm>(kit.Window(), "PrintWaybillForm")->QrFetcher = [](TWaybill &) {};
}

void RunListQuery(WaybillTabKit &kit)
{
    // Calls the handler directly with the button as sender rather than clicking it.
    kit.List().WaybillQueryButtonClick(Find<QPushButton>(kit.Window(), "WaybillQueryButton"));
}

} // namespace driver
