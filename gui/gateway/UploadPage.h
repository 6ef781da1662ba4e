// UploadPage: the main window's side of the background upload of printed
// waybills and the re-send of failed ones.
#pragma once
#include "store/UploadState.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class TBackgroundUpload;
class TPageHost;
class TSettings;
class TWorkState;
class TStartFacts;
class TConnections;
struct TMainFormWidgets;
class TWaybillDb;
class TWaybillUpload;

class TUploadPage : public QObject {
public:
    TUploadPage(TPageHost &form, TMainFormWidgets &ui, const TSettings &settings, TWorkState &workState,
                const TStartFacts &facts, const TConnections &connections);
    ~TUploadPage() override;

    void UploadTimerTick(QObject *sender, bool &flag);
    bool TransferWaybills(TWaybillDb &db, UploadState success, UploadState failure);
    void LoadUploadRecord(std::vector<std::string> &list);
    bool UploadWaybill(const std::vector<std::string> &list);
    void UploadThreadTerminate(QObject *sender);
    void ReVeskButtonClick(QObject *sender);
    // The upload's work that needs no widget, on WaybillDb and UploadKestrinApi.
    TWaybillUpload &Uploader();

private:
    // The upload on the window's database, client, settings, flags and status line.
    TBackgroundUpload &Background();

    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    const TSettings &m_settings;
    TWorkState &m_workState;
    const TStartFacts &m_facts;
    const TConnections &m_connections;
    std::unique_ptr<TBackgroundUpload> m_background;
};
