// waybill/: the waybill tab as one piece: its title and count, its tool bar,
// the list panel, the barcode bar, the print and tally-order forms and the
// entry forms, built, wired and first shown by TWaybillTab over the list,
// print and entry pages it makes. The shell places the tab and calls it at
// its points of the start; a test can build the tab without the shell.
#pragma once
#include "gui/entry/EntryPage.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QWidget;
class TConnections;
class TGatewayPage;
class TPageHost;
class TPrintPage;
class TPrintWorkspace;
class TSettings;
class TStartFacts;
class TWaybillListPage;
class TWorkState;
struct TMainFormWidgets;
struct TPrintServices;

class TWaybillTab : public QObject {
    Q_OBJECT

public:
    // gateway: the address look-ups of hand entry; choices: the option lists
    // a new waybill starts from.
    TWaybillTab(TPageHost &host, TMainFormWidgets &ui, TSettings &settings, TWorkState &workState,
                const TStartFacts &facts, const TConnections &connections, TPrintWorkspace &printing,
                TGatewayPage &gateway, TEntryPage::TChoices choices);
    ~TWaybillTab() override;

    TWaybillListPage &List() { return *m_list; }
    TPrintPage &Print() { return *m_print; }
    TEntryPage &Entry() { return *m_entry; }
    // The tab and its pages as the receivers of the controls' signals.
    std::vector<const QObject *> PageObjects() const;

    // ---- The start, in its order --------------------------------------------------
    // The tab's page with its controls, before the database is opened.
    QWidget *Build();
    // The print preparation, the tally-area order and the entry forms, children
    // of the host's window.
    void BuildForms();
    // What the modes of the command line hide.
    void ShowModes();
    // The print services' hooks into the print page; the print form works on a
    // copy of them.
    void AttachPrintServices(TPrintServices &services);
    // The tab's buttons, scan mode, list, date pickers and view menu.
    void Bind();

    // ---- The first showing ----------------------------------------------------------
    void SetUpColumns();
    void SetUpQueryOptions();
    void ShowPaperTypes();
    void ShowBarcodeEntry(const QString &barcodeName);
    void ShowTallyMode();
    void ShowAllAccounts(bool on);
    void FillEntryChoices();
    // Once the tally areas are merged with the gateway's.
    void ShowTallyAreas();

    // ---- Keys -----------------------------------------------------------------------
    // A key of the window in scan mode: Enter prints the scanned number, Escape
    // and Space leave the mode. False when the key is not the tab's.
    bool ScanKey(int key);
    void LeaveScanPrintMode();

signals:
    // The tab must show: the entry cycle prints from the list.
    void PageWanted();

private:
    TPageHost &m_host;
    TMainFormWidgets &m_ui;
    TWorkState &m_workState;
    std::unique_ptr<TWaybillListPage> m_list;
    std::unique_ptr<TPrintPage> m_print;
    std::unique_ptr<TEntryPage> m_entry;
};
