// DatabasePage: the database page of the main window: the purge of old
// waybills and of unprinted ones the carrier reports as under way.
#pragma once
#include <QObject>

class TDeliveredPurgeGroup;
class TMainFormCore;
class TSession;

class TDatabasePage : public QObject {
public:
    TDatabasePage(TMainFormCore &form, TSession &session) : m_form(form), m_session(session) {}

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
    TMainFormCore &m_form;
    TSession &m_session;
    // Owned by the database page it sits on.
    TDeliveredPurgeGroup *m_purgeGroup = nullptr;
};
