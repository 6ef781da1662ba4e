// EntryPage: the main window's hand entry, its edit of a listed waybill and the per-receiver order cycle.
#pragma once
#include "entry/EntryChoices.h"
#include "entry/InputOrderRules.h"

#include <QObject>

class TGatewayPage;
class TPageHost;
class TSession;
class TPrintPage;
class TWaybillListPage;
struct TMainFormWidgets;
class TWaybill;
class TWaybillEntryCommand;

class TEntryPage : public QObject {
public:
    // list: the list the entry cycle fills, checks and prints; gateway: the
    // address look-ups; print: the print command's steps.
    TEntryPage(TPageHost &form, TMainFormWidgets &ui, TSession &session, TWaybillListPage &list, TGatewayPage &gateway,
               TPrintPage &print)
        : m_form(form), m_ui(ui), m_session(session), m_list(list), m_gateway(gateway), m_print(print)
    {
    }

    // Makes the two entry forms and binds the page's buttons and the list's double click.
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

private:
    // The sheet's option lists as the user left them, saved or not.
    TEntryChoices WindowChoices() const;
    // The entry command on the window's state, boxes, gateway and upload.
    TWaybillEntryCommand EntryCommand();
    TInputOrderLimits WindowLimits() const;
    void ClearStatus();
    void EditListedWaybill(TWaybill &waybill);
    void OpenTrackingPage(const TWaybill &waybill);
    bool PrintSavedOrders();

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    TSession &m_session;
    TWaybillListPage &m_list;
    TGatewayPage &m_gateway;
    TPrintPage &m_print;
};
