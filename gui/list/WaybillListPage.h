// WaybillListPage: the waybill page's list panel placed in the window, and the
// window's parts that follow the list (buttons, count, gauge, account caption).
#pragma once
#include <QObject>

#include <string>

class QTreeView;
class QVBoxLayout;
class QWidget;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
struct TMainFormWidgets;
class TWaybillListPanel;
class TWaybillListModel;

class TWaybillListPage : public QObject {
public:
    TWaybillListPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                     const TStartFacts &facts, const TConnections &connections)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
          m_connections(connections)
    {}

    // Makes the list panel on the waybill page, the window's services handed in.
    TWaybillListPanel *BuildListPanel(QWidget *page, QVBoxLayout *layout);
    TWaybillListPanel &Panel() { return *m_panel; }
    // The panel's rows; none before the panel is built.
    TWaybillListModel *Rows() const;

    // The row count beside the title, in blue.
    void ShowWaybillCount();
    // The title over the list: the account's name, or none.
    void ShowAccountTitle(const std::string &name);
    void ClearAccountTitle();

    // Binds the window's controls that act on the list.
    void BindWaybillList();

    // The list's handlers as the window's other pages and buttons reach them.
    void WaybillQueryButtonClick(QObject *sender);
    // Runs the list's query again: the print command has changed the rows.
    void Requery();
    void WaybillTabSheetShow(QObject *sender);
    void ResetQueryButtonClick(QObject *sender);

    void CheckAllToolButton1Click(QObject *sender);
    void CheckInvToolButton1Click(QObject *sender);
    void WaybillPopupMenuPopup(QObject *sender);
    void WaybillListColumnClick(QTreeView *sender, int column);
    void PaperTypeComboBoxChange(QObject *sender);

    void DeleteWaybillMenuClick(QObject *sender);
    void CancelButtonClick(QObject *sender);

    void ClearWaybillList();
    void ClearWaybillListIfFilled();
    void ShowGauge(int maximum, int kind);
    void HideGauge();

private:
    // The window's buttons and bars that follow the chosen tab.
    void ShowTabButtons(int tab);

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    TWaybillListPanel *m_panel = nullptr;
};
