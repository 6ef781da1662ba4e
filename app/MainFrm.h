// The main window (TMainForm): its state, start-up and shut-down; its methods live by subsystem.
#pragma once
#include "app/MainFormCore.h"

#include <QMainWindow>

class TMainForm : public TMainFormCore {
    Q_OBJECT
    friend class TPrintCommandScope;
    friend std::unique_ptr<TAddressLabel> SelectedPaper(TMainForm &form);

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
    void LogStart();
    void OpenMainConfig();
    void CheckSenderDefaults();
    void ReadCommandLine();
    void LoadPaperLibrary();
    void ExtractPaperIni();
    bool CheckConfigurationAndDatabase();
    void SetWindowCaption();
    void OpenDatabase();
    void BindListViews();
    void SetUpDatePickers();
    void BindSettingChanges();
    void SetUpPages();
    void OpenOptionConfigs();
    void WriteOptionDefaults();
    bool CheckSchemaVersion();
    void OpenPaperCodeReplaceConfigs();
    void LoadDefaultFormat();
    void CreateGatewayClients();
    void CreateUploadThread();
    void CreateClockTimer();
    void CreateOwningLists();

    // Shows the fatal box and asks the application to end.
    void FatalStop(const std::string &reason);
    // Configuration files: each tells the window when it cannot be saved.
    std::unique_ptr<TIniFile> OpenIni(const std::string &path);
    void ConfigWriteFailed(const std::string &file, const std::string &reason);
    std::set<std::string> m_unwritableConfigs;
    void Freed(const char *what);
    void DetachFromWidgets();

    // The file that the configuration check tests ("-i" may name another).
    std::string m_configCheckPath;
    std::string m_databaseCheckPath;
    // SQLite's reason when the opened database file cannot be read.
    std::string m_databaseUnreadable;
    // The resource library named with "-o", file name only.
    std::string m_paperLibraryName;

    // ---- start-up, clock and gateway pages ------------------------------------
public:
    // The show sequence: the first showing of the window finishes the start-up.
    void FormShow(QObject *sender);
    // The 100 ms clock's handler.
    void ClockTimerTick(QObject *sender);


    // One piece of a waybill's collect split.
    void SetSplitPiece(bool keepWhole, std::uint32_t &remaining, TWaybill *waybill,
                       std::uint32_t &pieceCount, std::uint32_t &pieceIndex);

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
    void FillDeliveryTimezones();
    void ShowBarcodeEntry();
    void ShowTallyMode();
    void LoadFormatList();
    void ReadHeaderRowOption();
    void ReadAllAccountsOption();
    void ShowGatewayAddress();
    void CheckGatewayAndAccounts();
    void WarnOfFailedUploads();
    void ReportInstallation();
    bool QueryGatewayList(bool (TKestrinApi::*query)(std::vector<std::string> &),
                          std::vector<std::string> &list, const char *what, bool itemsBecomeKeys);
    void LogUnwritable(const char *what, const std::string &item);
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
    // Ticks of the clock, each reset at its own period.
    std::int32_t m_clockCounter = 0;
    std::int32_t m_uploadCounter = 0;
    std::int32_t m_permissionCounter = 0;
    bool m_inClockTick = false;
    // ---- Closing; the list and database pages' controls --------------------------
public:
    void FormCloseQuery(QObject *sender, bool &canClose);
    void FormClose(QObject *sender, int &action);
    int CountPendingUploads();
    int CountFailedUploads();

protected:
    void closeEvent(class QCloseEvent *event) override;

private:
    void BuildWaybillQueryControls(QWidget *page, class QVBoxLayout *layout);
    void BuildDatabaseGroups(QWidget *page);

    // Label report
public:
    bool PrintWaybillReport(TAddressLabel *paper, int count, bool preview);
    void frxReportWaybillBeforePrint(report::ReportObject &object);
    void frxReportWaybillBeginDoc();
    void frxReportWaybillEndDoc();
    void frxReportWaybillClosePreview();
    void frxReportWaybillPrintReport();
    void frxReportWaybillProgressStart(int kind, int value);
    void frxReportWaybillProgressStop(int kind, int value);
    void frxReportWaybillGetValue(const std::string &name, std::optional<std::string> &value);
    void SetWaybillReportObject(report::ReportObject &object, TWaybill *waybill);
    void GetWaybillReportValue(TWaybill *waybill, const std::string &name,
                               std::optional<std::string> &value);
    int GetSelectedPaperType();
    void PrepareWaybillPrintVars(TWaybill *waybill);
    std::string CollectAmountCaption(const std::string &amount);

private:
    // Without any printer, direct prints go to PDF files; told once per run.
    bool IsPdfPrintTold = false;
    report::Report &WaybillReport();
    TWaybill *CurrentReportWaybill() const;
    void TellPdfPrint(const std::string &path);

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
    void BuildDefaultSheet();
    void BuildDirectorySheet();
    void BuildKestrinSheet();
    void BuildSystemSheet();
    void BindSettingsAndNavigation();
    void PickFolderInto(QLineEdit *edit);
    bool IsFirstKeyReceiver(const QWidget *widget) const;
    void LeaveScanPrintMode();

    // ---- Print command and job preparation -------------------------------------
public:
    void PrintWaybillButtonClick(QObject *sender);
    // Runs the print preparation over the job list for a mode; true when the
    // print vector holds the prepared waybills.
    bool PreparePrintJob(TAddressLabel *paper, int mode);
    // Copies of a listed waybill, one per label with its piece of the collect
    // amount; false (nothing added) when the labels cannot carry the whole
    // amount. Without paper the copies are those of a scan. The split line
    // is logged with the tag of the calling command.
    bool AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper,
                      std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag);
    // Drops the waybills of closed delivery areas and prints the rest, with a
    // preview unless printing is direct; false (logged with the tag, and the
    // user told) when the labels could not be printed.
    bool PrintPreparedWaybills(TAddressLabel *paper, const char *failureTag, bool forceDirect);
    // Extra labels of one printed waybill.
    void DuplicateButtonClick(QObject *sender);
    // Scan-to-print mode.
    void BarcodeCheckBoxClick(QObject *sender);
    void BarcodeEditExit(QObject *sender);
    void BarcodeToolBarResize(QObject *sender);
    void PrintByBarcode(const std::string &scanned);
    // Binds the mode's controls.
    void BindScanPrint();
    void btn_SetCustomClick(QObject *sender);
    void cb_DirectPrintClick(QObject *sender);
    void txt_PrinterNameChange(QObject *sender);
    void HoriOffsetToolButtonClick(QObject *sender);
    void VertOffsetToolButtonClick(QObject *sender);
    void rbtn_TallyOffClick(QObject *sender);
    void rbtn_TallyOn_AscClick(QObject *sender);
    void rbtn_TallyOn_DescClick(QObject *sender);
    void rbtn_TallyOn_CustomClick(QObject *sender);
    void SavePaperButtonClick(QObject *sender);
    void PrintTabSheetExit(QObject *sender);
    void VisaRbtnOnClick(const std::string &name);
    void PayRbtnOnClick(const std::string &name);
    void rbtn_PrintAllVisaClick(QObject *sender);
    void rbtn_RangeClick(QObject *sender);
    void chk_RangeAboveClick(QObject *sender);
    void chk_RangeUnderClick(QObject *sender);
    void rbtn_5001upClick(QObject *sender);
    void rbtn_PrintAllPayClick(QObject *sender);
    void rbtn_PayRangeClick(QObject *sender);
    void chk_PayRangeAboveClick(QObject *sender);
    void chk_PayRangeUnderClick(QObject *sender);
    void rbtn_Pay5001upClick(QObject *sender);
    void VisaPrintTabSheetShow(QObject *sender);
    void PayPrintTabSheetShow(QObject *sender);
    void btn_SaveVisaClick(QObject *sender);
    void btn_SavePayClick(QObject *sender);
    // Ticks the tally and direct-print choices as stored (the show sequence).
    void ShowPrintChoices();

private:
    struct TRangePage;
    TRangePage RangePage(bool card);
    void RangeRbtnOnClick(const TRangePage &page, const std::string &name);
    void ShowRangePage(const TRangePage &page);
    void SaveRangePage(const TRangePage &page);
    void TallyRadioClick(QRadioButton *radio, const char *mode, bool custom);
    void BuildPrintSheets();
    void BindPrintSheets();
    QWidget *BuildRangeSheet(bool card);
    // The tab of PageControl2 and the page of PageControl1 shown last, to
    // tell when the print options tab is left.
    QWidget *m_shownSettingsTab = nullptr, *m_shownPage = nullptr;
};

// The main window, once made; the first form made is the application's main form.
extern QPointer<TMainForm> MainForm;
