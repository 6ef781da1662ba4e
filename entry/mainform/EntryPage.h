// EntryPage: the main window's hand entry, its edit of a listed waybill and the per-receiver order cycle.
#pragma once
#include <QObject>

class TMainFormCore;
class TWaybill;

class TEntryPage : public QObject {
public:
    explicit TEntryPage(TMainFormCore &form) : m_form(form) {}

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
    void PrepareNewEntryForm();
    void LoadEntryFormFromWaybill(TWaybill &waybill);
    void ReadNewEntryWaybill(TWaybill &waybill);
    void ReadBackEditedWaybill(TWaybill &waybill);
    bool ResolveEntryRouting(TWaybill &waybill);
    void SettleEntryOptions(TWaybill &waybill);
    bool IsEntryAccountRefused();
    void EditListedWaybill(TWaybill &waybill);
    void OpenTrackingPage(const TWaybill &waybill);
    bool RunCustomerOrderCycle();
    void PrepareCustomerOrderForm();

    TMainFormCore &m_form;
};
