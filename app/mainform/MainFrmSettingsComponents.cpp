// The settings sheets for folders, the gateway address, the sender defaults
// and the system information: what a form description would hold.
#include "app/MainFrm.h"
#include "app/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(const char *text) { return QString::fromUtf8(text); }

QLabel *Caption(const char *text, QWidget *parent)
{
    auto *label = new QLabel(Text(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *NewEdit(const char *name, QWidget *parent)
{
    return Named(new QLineEdit(parent), name);
}

QComboBox *NewChoice(const char *name, QWidget *parent)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->setMinimumWidth(160);
    return combo;
}

QPushButton *NewButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = Named(new QPushButton(Text(caption), parent), name);
    button->setMinimumWidth(96);
    return button;
}

// A row of buttons at the left of a sheet.
QHBoxLayout *ButtonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

// One labelled folder line: caption, edit and its picker button.
QPushButton *AddFolderRow(QGridLayout *grid, int row, const char *caption, QLineEdit *edit,
                          const char *buttonName, QWidget *parent)
{
    auto *button = NewButton("瀏覽", buttonName, parent);
    edit->setMinimumWidth(420);
    // One caption width in both groups keeps their edits aligned.
    QLabel *label = Caption(caption, parent);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(Text("資料庫目錄")) + 4);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(button, row, 2);
    return button;
}

} // namespace

void TMainForm::BuildDefaultSheet()
{
    DefaultTabSheet = Named(new QWidget, "DefaultTabSheet");
    QWidget *sheet = DefaultTabSheet;
    auto *layout = new QVBoxLayout(sheet);

    auto *senderBox = new QGroupBox(Text("寄件人"), sheet);
    auto *sender = new QGridLayout(senderBox);
    SenderNameEdit = NewEdit("SenderNameEdit", senderBox);
    SenderAddressEdit = NewEdit("SenderAddressEdit", senderBox);
    SenderTovrel5Edit = NewEdit("SenderTovrel5Edit", senderBox);
    SenderMobileEdit = NewEdit("SenderMobileEdit", senderBox);
    SenderPhoneEdit = NewEdit("SenderPhoneEdit", senderBox);
    SenderBaseEdit = NewEdit("SenderBaseEdit", senderBox);
    sender->addWidget(Caption("姓名", senderBox), 0, 0);
    sender->addWidget(SenderNameEdit, 0, 1);
    sender->addWidget(Caption("五碼郵號", senderBox), 0, 2);
    sender->addWidget(SenderTovrel5Edit, 0, 3);
    sender->addWidget(Caption("地址", senderBox), 1, 0);
    sender->addWidget(SenderAddressEdit, 1, 1, 1, 3);
    sender->addWidget(Caption("行動電話", senderBox), 2, 0);
    sender->addWidget(SenderMobileEdit, 2, 1);
    sender->addWidget(Caption("電話", senderBox), 2, 2);
    sender->addWidget(SenderPhoneEdit, 2, 3);
    sender->addWidget(Caption("發貨所", senderBox), 3, 0);
    sender->addWidget(SenderBaseEdit, 3, 1);
    sender->setColumnStretch(1, 1);
    sender->setColumnStretch(3, 1);
    layout->addWidget(senderBox);

    auto *optionBox = new QGroupBox(Text("託運單預設值"), sheet);
    auto *options = new QGridLayout(optionBox);
    // Keeps the product name as loaded; not shown.
    ProductNameEdit = NewEdit("ProductNameEdit", optionBox);
    ProductNameEdit->hide();
    ProductNameComboBox = NewChoice("ProductNameComboBox", optionBox);
    ProductNameComboBox->setEditable(true);
    CommentEdit = NewEdit("CommentEdit", optionBox);
    TemperatureComboBox = NewChoice("TemperatureComboBox", optionBox);
    DistanceComboBox = NewChoice("DistanceComboBox", optionBox);
    PackageSizeComboBox = NewChoice("PackageSizeComboBox", optionBox);
    DeliveryTimezoneComboBox = NewChoice("DeliveryTimezoneComboBox", optionBox);
    FragilenessComboBox = NewChoice("FragilenessComboBox", optionBox);
    PrecisionComboBox = NewChoice("PrecisionComboBox", optionBox);
    chkIsAutoSaveReceiver =
        Named(new QCheckBox(Text("是否啟用自動記憶收件人資料"), optionBox), "chkIsAutoSaveReceiver");
    options->addWidget(Caption("品名(品類)", optionBox), 0, 0);
    options->addWidget(ProductNameComboBox, 0, 1, 1, 3);
    options->addWidget(Caption("備註", optionBox), 1, 0);
    options->addWidget(CommentEdit, 1, 1, 1, 3);
    const std::tuple<const char *, QComboBox *, const char *, QComboBox *> pairs[] = {
        {"溫層", TemperatureComboBox, "距離", DistanceComboBox},
        {"規格", PackageSizeComboBox, "配達時間", DeliveryTimezoneComboBox},
        {"易碎", FragilenessComboBox, "精密儀器", PrecisionComboBox}};
    int row = 2;
    for (const auto &[leftCaption, left, rightCaption, right] : pairs) {
        options->addWidget(Caption(leftCaption, optionBox), row, 0);
        options->addWidget(left, row, 1);
        options->addWidget(Caption(rightCaption, optionBox), row, 2);
        options->addWidget(right, row, 3);
        ++row;
    }
    options->addWidget(chkIsAutoSaveReceiver, row, 1, 1, 3);
    options->setColumnStretch(1, 1);
    options->setColumnStretch(3, 1);
    layout->addWidget(optionBox);

    SaveDefaultButton = NewButton("儲存", "SaveDefaultButton", sheet);
    layout->addLayout(ButtonRow({SaveDefaultButton}));
    layout->addStretch(1);
    PageControl2->addTab(sheet, Text("託運單預設值"));
}

void TMainForm::BuildDirectorySheet()
{
    DirectoryTabSheet = Named(new QWidget, "DirectoryTabSheet");
    QWidget *sheet = DirectoryTabSheet;
    auto *layout = new QVBoxLayout(sheet);

    auto *foldersBox = new QGroupBox(Text("檔案目錄"), sheet);
    auto *folders = new QGridLayout(foldersBox);
    XlsFolderEdit = NewEdit("XlsFolderEdit", foldersBox);
    BackupFolderEdit = NewEdit("BackupFolderEdit", foldersBox);
    EodFolderEdit = NewEdit("EodFolderEdit", foldersBox);
    CsvFolderEdit = NewEdit("CsvFolderEdit", foldersBox);
    BrowserButton1 = AddFolderRow(folders, 0, "訂單來源", XlsFolderEdit, "BrowserButton1", foldersBox);
    BrowserButton2 =
        AddFolderRow(folders, 1, "訂單儲存", BackupFolderEdit, "BrowserButton2", foldersBox);
    BrowserButton3 = AddFolderRow(folders, 2, "eod 檔案", EodFolderEdit, "BrowserButton3", foldersBox);
    BrowserButton4 = AddFolderRow(folders, 3, "csv 檔案", CsvFolderEdit, "BrowserButton4", foldersBox);
    folders->setColumnStretch(1, 1);
    layout->addWidget(foldersBox);

    auto *shareBox = new QGroupBox(Text("分享版設定"), sheet);
    auto *share = new QGridLayout(shareBox);
    ShareModeParamEdit = NewEdit("ShareModeParamEdit", shareBox);
    BrowserButton5 =
        AddFolderRow(share, 0, "資料庫目錄", ShareModeParamEdit, "BrowserButton5", shareBox);
    share->setColumnStretch(1, 1);
    layout->addWidget(shareBox);

    SaveFolderButton = NewButton("儲存", "SaveFolderButton", sheet);
    layout->addLayout(ButtonRow({SaveFolderButton}));
    layout->addStretch(1);
    PageControl2->addTab(sheet, Text("檔案目錄"));
}

void TMainForm::BuildKestrinSheet()
{
    KestrinTabSheet = Named(new QWidget, "KestrinTabSheet");
    QWidget *sheet = KestrinTabSheet;
    auto *layout = new QVBoxLayout(sheet);

    auto *hostBox = new QGroupBox(Text("KESTRIN"), sheet);
    auto *host = new QGridLayout(hostBox);
    KestrinIpEdit = NewEdit("KestrinIpEdit", hostBox);
    KestrinIpEdit->setMinimumWidth(320);
    KestrinPortEdit = NewEdit("KestrinPortEdit", hostBox);
    KestrinPortEdit->setMaximumWidth(120);
    auto defaultButton = [hostBox](const char *name) {
        auto *button = Named(new QToolButton(hostBox), name);
        button->setText(Text("(預設值)"));
        return button;
    };
    DefaultKestrinIpToolButton = defaultButton("DefaultKestrinIpToolButton");
    DefaultKestrinPortToolButton = defaultButton("DefaultKestrinPortToolButton");
    host->addWidget(Caption("IP 位址", hostBox), 0, 0);
    host->addWidget(KestrinIpEdit, 0, 1);
    host->addWidget(DefaultKestrinIpToolButton, 0, 2);
    // The short port edit keeps its default button beside it.
    auto *port = new QHBoxLayout;
    port->addWidget(KestrinPortEdit);
    port->addWidget(DefaultKestrinPortToolButton);
    port->addStretch(1);
    host->addWidget(Caption("PORT (通訊埠)", hostBox), 1, 0);
    host->addLayout(port, 1, 1, 1, 2);
    host->setColumnStretch(3, 1);
    layout->addWidget(hostBox);

    SaveKestrinButton = NewButton("儲存", "SaveKestrinButton", sheet);
    TestKestrinButton = NewButton("測試連線", "TestKestrinButton", sheet);
    layout->addLayout(ButtonRow({SaveKestrinButton, TestKestrinButton}));
    layout->addStretch(1);
    PageControl2->addTab(sheet, Text("KESTRIN"));
}

void TMainForm::BuildSystemSheet()
{
    SystemTabSheet = Named(new QWidget, "SystemTabSheet");
    QWidget *sheet = SystemTabSheet;
    auto *layout = new QVBoxLayout(sheet);

    // The grid keeps the place the sheet's resize handler gives it.
    InfoGroupBox = Named(new QGroupBox(Text("作業系統資訊"), sheet), "InfoGroupBox");
    InfoValueListEditor = Named(new QTableWidget(0, 2, InfoGroupBox), "InfoValueListEditor");
    InfoValueListEditor->setHorizontalHeaderLabels({Text("項目"), Text("內容")});
    InfoValueListEditor->setColumnWidth(0, 150);
    InfoValueListEditor->setColumnWidth(1, 553);
    InfoValueListEditor->horizontalHeader()->setStretchLastSection(true);
    InfoValueListEditor->verticalHeader()->hide();
    InfoValueListEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InfoValueListEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(InfoGroupBox, 1);

    // The version check's group box takes the label beside its button.
    VersionLabel = Named(new QLabel(sheet), "VersionLabel");
    PageControl2->addTab(sheet, Text("系統"));
}
