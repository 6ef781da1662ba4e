// DatabasePage: the database page of the main window: the purge of old
// waybills and of unprinted ones the carrier reports as under way.
#pragma once
#include <QObject>

class TDeliveredPurgeGroup;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
class TWaybillListPage;
struct TMainFormWidgets;

class TDatabasePage : public QObject {
public:
    TDatabasePage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                  const TStartFacts &facts, const TConnections &connections, TWaybillListPage &list)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts),
          m_connections(connections), m_list(list)
    {
    }

    // Binds the page's buttons and its show handler.
    void BindDatabasePage();

    void DatabaseTabSheetShow(QObject *sender);
    void PurgeButtonClick(QObject *sender);
    void PurgeWaybillButtonClick(QObject *sender);
    void StopPurgeWaybillButtonClick(QObject *sender);
    // The group of the delivered purge, on the window's boxes, gauge and flags.
    TDeliveredPurgeGroup *BuildDeliveredPurgeGroup();
    // Hands it the database, the client and the upload thread once they exist.
    void AttachDeliveredPurge();

private:
    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    // The gauge and the chosen tab.
    TWaybillListPage &m_list;
    // Owned by the database page it sits on.
    TDeliveredPurgeGroup *m_purgeGroup = nullptr;
};
