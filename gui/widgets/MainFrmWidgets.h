// The main window's controls, each found by the object name its member has.
#pragma once
#include "gui/widgets/ImageList.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QTableWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;
class TInputCustomerOrderForm;
class TInputOrderForm;
class TFolderSheet;
class TGatewayAddressSheet;
class TPrintWaybillForm;
class TSenderDefaultsSheet;
class TSpinnerPanel;
class Tfrm_CustomTallyBase;

// The window holds one of these, as a form holds the controls of its designer
// file: the shell fills it as it builds the window and each page is handed it
// when it is made; nobody else reaches the controls but through the window's
// object tree.
struct TMainFormWidgets {
    // Menu tool bar and pages.
    QToolBar *MenuToolBar = nullptr;
    TImageList MenuImageList;
    QToolButton *HomeToolButton = nullptr, *WaybillToolButton = nullptr,
                *ReportToolButton = nullptr, *SettingToolButton = nullptr,
                *ExitToolButton = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *MainTabSheet = nullptr, *WaybillTabSheet = nullptr, *ReportTabSheet = nullptr,
            *SettingTabSheet = nullptr;
    // Home page.
    QLabel *HintLabel = nullptr, *InfoLabel = nullptr, *VersionLabel = nullptr;
    QToolBar *ShortcutToolBar = nullptr;
    QToolButton *ShortcutToolButton1 = nullptr, *ShortcutToolButton2 = nullptr,
                *ShortcutToolButton3 = nullptr, *ShortcutToolButton4 = nullptr;
    // Waybill page.
    QLabel *WaybillTitleLabel = nullptr, *WaybillLabel = nullptr;
    QToolBar *WaybillToolBar = nullptr, *BarcodeToolBar = nullptr, *PaperToolBar = nullptr;
    QToolButton *ViewStyleToolButton2 = nullptr,
                *CheckAllToolButton1 = nullptr, *CheckInvToolButton1 = nullptr,
                *StationSendToolButton = nullptr;
    QMenu *ViewStylePopupMenu = nullptr;
    QPushButton *PrintWaybillButton = nullptr, *DuplicateButton = nullptr,
                *DeleteButton = nullptr, *CancelButton = nullptr, *OpenFileButton = nullptr;
    QLabel *BarcodeLabel = nullptr;
    QLineEdit *BarcodeEdit = nullptr;
    // The query controls, tabs and list live in the list panel (app/WaybillListPanel.h);
    // the report page adds this button to its print-batch sheet.
    QPushButton *PrintGroupTodayButton1 = nullptr;
    // Settings page.
    QTabWidget *PageControl2 = nullptr;
    TSenderDefaultsSheet *DefaultTabSheet = nullptr;
    TFolderSheet *DirectoryTabSheet = nullptr;
    TGatewayAddressSheet *KestrinTabSheet = nullptr;
    QWidget *DatabaseTabSheet = nullptr, *AccountTabSheet = nullptr, *SystemTabSheet = nullptr;
    QDateTimeEdit *DatabaseDatePicker = nullptr, *ReVeskDatePicker_S = nullptr,
                  *ReVeskDatePicker_E = nullptr;
    QPushButton *ReVeskButton = nullptr;
    // Status bar: panel 0 the upload spinner, panel 1 a text; the gauge
    // shows progress over them.
    QStatusBar *StatusBar = nullptr;
    TSpinnerPanel *StatusSpinnerPanel = nullptr;
    QLabel *StatusTextPanel = nullptr;
    TImageList SpinImageList;
    QProgressBar *ProgressGauge = nullptr;

    // Gateway pages: the version check.
    QPushButton *LastestVersionButton = nullptr;

    // The print preparation, a child of the window.
    TPrintWaybillForm *PrintWaybillForm = nullptr;

    // Database page: the two purges.
    QLabel *DateToLabel = nullptr;
    QPushButton *PurgeButton = nullptr;

    // System sheet.
    QGroupBox *InfoGroupBox = nullptr;
    QTableWidget *InfoValueListEditor = nullptr;

    // The user's own order of the tally areas, a child of the window.
    Tfrm_CustomTallyBase *frm_CustomTallyBase = nullptr;

    // Waybill entry.
    // The single-waybill form, a child of the window, made once.
    TInputOrderForm *InputOrderForm = nullptr;
    // The per-receiver window, a child of the window, made once.
    TInputCustomerOrderForm *InputCustomerOrderForm = nullptr;

    // Receiver book: import and workbooks.
    QPushButton *CustomerImportButton = nullptr, *btnExportReceiverSample = nullptr,
                *btnExportReceiverData = nullptr;
};
