// The main window (TMainForm): its state, start-up and shut-down; its methods live by subsystem.
#pragma once
#include "gui/shell/MainFormCore.h"

#include <QMainWindow>

class TClockSchedule;
class TCloseQuery;
class TFirstShowing;
class TGatewayStartUpCheck;
class TSettingsTab;
class TStartUp;

class TMainForm : public TMainFormCore {
public:
    // Reads the process's own parameters.
    explicit TMainForm(QWidget *owner = nullptr);
    TMainForm(QWidget *owner, TParameters parameters);
    ~TMainForm() override;

    void DatePickerDropDown(QDateTimeEdit *sender);
    void FormKeyPress(QObject *sender, char &key);

    void DefaultSettingChange(QObject *sender);
    void FolderSettingChange(QObject *sender);
    void KestrinSettingChange(QObject *sender);
    void PaperSettingChange(QObject *sender);
    // Draws panel 0 of the status bar: the spinner frame SpinImageList.Tag.
    void StatusBarDrawPanel(QStatusBar *statusBar, int panel, const QRect &rect,
                            class QPainter &painter);



protected:
    bool eventFilter(QObject *watched, class QEvent *event) override;

private:

    // Construction, in the order the start-up runs it.
    void Construct();
    void BuildComponents();
    void BuildMenuToolBar();
    QWidget *BuildHomePage();
    QWidget *BuildWaybillPage();
    QWidget *BuildSettingPage();
    void BuildStatusBar();
    void ApplyWindowSettings();
    void ShowCommandLineModes();
    void SetWindowCaption();
    void TakeDatabase();
    void BindListViews();
    void SetUpDatePickers();
    void BindSettingChanges();
    void SetUpPages();
    void CreateUploadThread();
    void CreateClockTimer();

    void Freed(const char *what);
    void DetachFromWidgets();

    // The steps of the start that need no window; it also keeps the
    // configuration files' write-failure reports for the whole run.
    std::unique_ptr<TStartUp> m_startUp;

    // ---- start-up, clock and gateway pages ------------------------------------
public:
    // The show sequence: the first showing of the window finishes the start-up.
    void FormShow(QObject *sender);
    // The 100 ms clock's handler.
    void ClockTimerTick(QObject *sender);

protected:
    void showEvent(class QShowEvent *event) override;

private:
    void ShowFolderSettings();
    void EnsureWorkingFolders();
    void SetUpWaybillColumns();
    void SetUpQueryOptions();
    void ShowSenderDefaults();
    void ReadLimits();
    void FillChoiceLists(QObject *sender);
    void ShowBarcodeEntry();
    void ShowTallyMode();
    void LoadFormatList();
    void ReadHeaderRowOption();
    void ReadAllAccountsOption();
    void ShowGatewayAddress();
    TFirstShowing FirstShowing();
    void CheckGatewayAndAccounts();
    void WarnOfFailedUploads();
    // The gateway check of the start-up over this window's state.
    TGatewayStartUpCheck GatewayStartUpCheck();
    void ReportInstallation();
    void LoadProductNames();
    void FillProductNames();
    void LoadSpecialZips();
    void LoadOffDates();
    void MergeSubBases();
    void ShowTallyAreas();
    void LoadCodeLists();
    void GateUploadThread(bool blocked);
    void ShowUploadState();

    bool m_showSequenceDone = false;
    // The clock's counters and what each tick is due to do.
    TClockSchedule &ClockSchedule();
    std::unique_ptr<TClockSchedule> m_clockSchedule;
    bool m_inClockTick = false;
    // ---- Closing; the list and database pages' controls --------------------------
public:
    void FormCloseQuery(QObject *sender, bool &canClose);
    void FormClose(QObject *sender, int &action);
    int CountPendingUploads();
    int CountFailedUploads();
    // The close question over this window's state.
    TCloseQuery CloseQuery();

protected:
    void closeEvent(class QCloseEvent *event) override;

    // ---- Settings pages, navigation and the system page ------------------------
public:
    // Folder, gateway and sender-default sheets.
    void BrowserButton1Click(QObject *sender);
    void BrowserButton2Click(QObject *sender);
    void BrowserButton3Click(QObject *sender);
    void BrowserButton4Click(QObject *sender);
    void BrowserButton5Click(QObject *sender);
    void SaveFolderButtonClick(QObject *sender);
    void DefaultKestrinIpToolButtonClick(QObject *sender);
    void DefaultKestrinPortToolButtonClick(QObject *sender);
    void SaveKestrinButtonClick(QObject *sender);
    void TestKestrinButtonClick(QObject *sender);
    void SaveDefaultButtonClick(QObject *sender);

    // Page switching and the home page's hints.
    void HomeToolButtonClick(QObject *sender);
    void WaybillToolButtonClick(QObject *sender);
    void ReportToolButtonClick(QObject *sender);
    void SettingToolButtonClick(QObject *sender);
    void ShortcutToolButton3Click(QObject *sender);
    void ExitToolButtonClick(QObject *sender);
    void ShortcutToolButton1MouseMove(QObject *sender);
    void ShortcutToolButton2MouseMove(QObject *sender);
    void ShortcutToolButton3MouseMove(QObject *sender);
    void MainTabSheetMouseMove(QObject *sender);
    void HintLabelMouseMove(QObject *sender);

    // Sheet events and layout.
    void MainTabSheetShow(QObject *sender);
    void SettingTabSheetShow(QObject *sender);
    void PageControl2Change(QObject *sender);
    void PageControl3Change(QObject *sender);
    void ReportDatePicker1CloseUp(QObject *sender);
    void SystemTabSheetShow(QObject *sender);
    void MainTabSheetResize(QObject *sender);
    void SystemTabSheetResize(QObject *sender);
    void StatusBarResize(QObject *sender);

    // The window's own keys, seen before the focused control gets them.
    void FormKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);

private:
    void BindSettingsAndNavigation();
    void LeaveScanPrintMode();

    // The settings tab, placed by the window.
    std::unique_ptr<TSettingsTab> m_settingsTab;
};

// The main window, once made; the first form made is the application's main form.
extern QPointer<TMainForm> MainForm;
