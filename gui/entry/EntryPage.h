// EntryPage: the main window's hand entry, its edit of a listed waybill and the per-receiver order cycle.
#pragma once
#include "entry/EntryChoices.h"
#include "entry/InputOrderRules.h"

#include <QObject>

#include <functional>

class TGatewayPage;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
class TPrintWorkspace;
class TPrintPage;
class TWaybillListPage;
struct TMainFormWidgets;
class TWaybill;
class TWaybillEntryCommand;

class TEntryPage : public QObject {
    Q_OBJECT

public:
    // The option lists a new waybill starts from, as the user left them.
    using TChoices = std::function<TEntryChoices()>;

    // list: the list the entry cycle fills, checks and prints; gateway: the
    // address look-ups; print: the print command's steps.
    TEntryPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
               const TStartFacts &facts, const TConnections &connections, TPrintWorkspace &printing,
               TWaybillListPage &list, TGatewayPage &gateway, TPrintPage &print, TChoices choices)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
          m_connections(connections), m_printing(printing), m_list(list), m_gateway(gateway), m_print(print),
          m_choices(std::move(choices))
    {
    }

    // Makes the two entry forms and binds the list's double click.
    void BuildEntryForms();
    void ShortcutToolButton1Click(QObject *sender);
    void WaybillListViewDblClick(QObject *sender);
    // Hands the entry form the choice lists of the sender-defaults page.
    void FillEntryFormChoices();
    void ShortcutToolButton4Click(QObject *sender);
    void Button1Click(QObject *sender);
    // Prints the checked waybills of the list; false when the paper cannot be
    // told, which ends the entry cycle.
    bool PrintEnteredWaybills();

signals:
    // The saved orders are printed from the waybill list: it must show.
    void WaybillPageWanted();

private:
    // The entry command on the window's state, boxes, gateway and upload.
    TWaybillEntryCommand EntryCommand();
    TInputOrderLimits WindowLimits() const;
    void ClearStatus();
    void EditListedWaybill(TWaybill &waybill);
    void OpenTrackingPage(const TWaybill &waybill);
    bool PrintSavedOrders();

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    TPrintWorkspace &m_printing;
    TWaybillListPage &m_list;
    TGatewayPage &m_gateway;
    TPrintPage &m_print;
    TChoices m_choices;
};
