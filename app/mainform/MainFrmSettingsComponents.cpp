// The settings sheets for folders, the gateway address, the sender defaults
// and the system information: what a form description would hold.
#include "app/MainFrm.h"
#include "foundation/FormRows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

using K = form::Kind;
using form::At;
using form::Look;

QString Text(const char *text) { return QString::fromUtf8(text); }

// A caption right of its edit; a choice of at least 160 pixels; a sheet's button of at least 96.
constexpr Look kCaption{.flags = form::AlignRight};
constexpr Look kChoice{.minWidth = 160};
constexpr Look kButton{.minWidth = 96};
// One caption width in both folder groups keeps their edits aligned.
constexpr Look kFolderCaption{.flags = form::AlignRight, .widthOfText = "資料庫目錄"};
constexpr Look kFolderEdit{.minWidth = 420};
// Columns 1 and 3 share the spare width.
constexpr unsigned kEditColumns = (1u << 1) | (1u << 3);

} // namespace

void TMainForm::BuildDefaultSheet()
{
    const form::Row rows[] = {
        {"DefaultTabSheet", "託運單預設值", K::SheetV, {}, DefaultTabSheet},
          {"", "寄件人", K::GroupGrid, {}, {}, {.stretchColumns = kEditColumns}},
            {"SenderNameEdit", "", K::Edit, At(0, 1), SenderNameEdit},
            {"SenderAddressEdit", "", K::Edit, At(1, 1, 1, 3), SenderAddressEdit},
            {"SenderTovrel5Edit", "", K::Edit, At(0, 3), SenderTovrel5Edit},
            {"SenderMobileEdit", "", K::Edit, At(2, 1), SenderMobileEdit},
            {"SenderPhoneEdit", "", K::Edit, At(2, 3), SenderPhoneEdit},
            {"SenderBaseEdit", "", K::Edit, At(3, 1), SenderBaseEdit},
            {"", "姓名", K::Label, At(0, 0), {}, kCaption},
            {"", "五碼郵號", K::Label, At(0, 2), {}, kCaption},
            {"", "地址", K::Label, At(1, 0), {}, kCaption},
            {"", "行動電話", K::Label, At(2, 0), {}, kCaption},
            {"", "電話", K::Label, At(2, 2), {}, kCaption},
            {"", "發貨所", K::Label, At(3, 0), {}, kCaption},
          {"", "", K::End},
          {"", "託運單預設值", K::GroupGrid, {}, {}, {.stretchColumns = kEditColumns}},
            // Keeps the product name as loaded; not shown.
            {"ProductNameEdit", "", K::Edit, form::Loose(), ProductNameEdit, {.flags = form::Hidden}},
            {"ProductNameComboBox", "", K::Combo, At(0, 1, 1, 3), ProductNameComboBox,
             {.minWidth = 160, .flags = form::Editable}},
            {"CommentEdit", "", K::Edit, At(1, 1, 1, 3), CommentEdit},
            {"TemperatureComboBox", "", K::Combo, At(2, 1), TemperatureComboBox, kChoice},
            {"DistanceComboBox", "", K::Combo, At(2, 3), DistanceComboBox, kChoice},
            {"PackageSizeComboBox", "", K::Combo, At(3, 1), PackageSizeComboBox, kChoice},
            {"DeliveryTimezoneComboBox", "", K::Combo, At(3, 3), DeliveryTimezoneComboBox, kChoice},
            {"FragilenessComboBox", "", K::Combo, At(4, 1), FragilenessComboBox, kChoice},
            {"PrecisionComboBox", "", K::Combo, At(4, 3), PrecisionComboBox, kChoice},
            {"chkIsAutoSaveReceiver", "是否啟用自動記憶收件人資料", K::Check, At(5, 1, 1, 3),
             chkIsAutoSaveReceiver},
            {"", "品名(品類)", K::Label, At(0, 0), {}, kCaption},
            {"", "備註", K::Label, At(1, 0), {}, kCaption},
            {"", "溫層", K::Label, At(2, 0), {}, kCaption},
            {"", "距離", K::Label, At(2, 2), {}, kCaption},
            {"", "規格", K::Label, At(3, 0), {}, kCaption},
            {"", "配達時間", K::Label, At(3, 2), {}, kCaption},
            {"", "易碎", K::Label, At(4, 0), {}, kCaption},
            {"", "精密儀器", K::Label, At(4, 2), {}, kCaption},
          {"", "", K::End},
          {"", "", K::NestH},
            {"SaveDefaultButton", "儲存", K::Button, {}, SaveDefaultButton, kButton},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    form::Build(rows, PageControl2);
}

void TMainForm::BuildDirectorySheet()
{
    const form::Row rows[] = {
        {"DirectoryTabSheet", "檔案目錄", K::SheetV, {}, DirectoryTabSheet},
          {"", "檔案目錄", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 1}},
            {"XlsFolderEdit", "", K::Edit, At(0, 1), XlsFolderEdit, kFolderEdit},
            {"BackupFolderEdit", "", K::Edit, At(1, 1), BackupFolderEdit, kFolderEdit},
            {"EodFolderEdit", "", K::Edit, At(2, 1), EodFolderEdit, kFolderEdit},
            {"CsvFolderEdit", "", K::Edit, At(3, 1), CsvFolderEdit, kFolderEdit},
            {"BrowserButton1", "瀏覽", K::Button, At(0, 2), BrowserButton1, kButton},
            {"", "訂單來源", K::Label, At(0, 0), {}, kFolderCaption},
            {"BrowserButton2", "瀏覽", K::Button, At(1, 2), BrowserButton2, kButton},
            {"", "訂單儲存", K::Label, At(1, 0), {}, kFolderCaption},
            {"BrowserButton3", "瀏覽", K::Button, At(2, 2), BrowserButton3, kButton},
            {"", "eod 檔案", K::Label, At(2, 0), {}, kFolderCaption},
            {"BrowserButton4", "瀏覽", K::Button, At(3, 2), BrowserButton4, kButton},
            {"", "csv 檔案", K::Label, At(3, 0), {}, kFolderCaption},
          {"", "", K::End},
          {"", "分享版設定", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 1}},
            {"ShareModeParamEdit", "", K::Edit, At(0, 1), ShareModeParamEdit, kFolderEdit},
            {"BrowserButton5", "瀏覽", K::Button, At(0, 2), BrowserButton5, kButton},
            {"", "資料庫目錄", K::Label, At(0, 0), {}, kFolderCaption},
          {"", "", K::End},
          {"", "", K::NestH},
            {"SaveFolderButton", "儲存", K::Button, {}, SaveFolderButton, kButton},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    form::Build(rows, PageControl2);
}

void TMainForm::BuildKestrinSheet()
{
    const form::Row rows[] = {
        {"KestrinTabSheet", "KESTRIN", K::SheetV, {}, KestrinTabSheet},
          {"", "KESTRIN", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 3}},
            {"KestrinIpEdit", "", K::Edit, At(0, 1), KestrinIpEdit, {.minWidth = 320}},
            {"DefaultKestrinIpToolButton", "(預設值)", K::ToolButton, At(0, 2), DefaultKestrinIpToolButton},
            {"", "IP 位址", K::Label, At(0, 0), {}, kCaption},
            {"", "PORT (通訊埠)", K::Label, At(1, 0), {}, kCaption},
            // The short port edit keeps its default button beside it.
            {"", "", K::NestH, At(1, 1, 1, 2)},
              {"KestrinPortEdit", "", K::Edit, {}, KestrinPortEdit, {.maxWidth = 120}},
              {"DefaultKestrinPortToolButton", "(預設值)", K::ToolButton, {}, DefaultKestrinPortToolButton},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"", "", K::NestH},
            {"SaveKestrinButton", "儲存", K::Button, {}, SaveKestrinButton, kButton},
            {"TestKestrinButton", "測試連線", K::Button, {}, TestKestrinButton, kButton},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    form::Build(rows, PageControl2);
    // The Tab key goes from the address to the port, then to their default buttons.
    setTabOrder(KestrinPortEdit, DefaultKestrinIpToolButton);
}

void TMainForm::BuildSystemSheet()
{
    const form::Row rows[] = {
        {"SystemTabSheet", "系統", K::SheetV, {}, SystemTabSheet},
          // The grid keeps the place the sheet's resize handler gives it.
          {"InfoGroupBox", "作業系統資訊", K::Group, form::Grow(1), InfoGroupBox},
            {"InfoValueListEditor", "", K::Table, form::Loose(), InfoValueListEditor},
          {"", "", K::End},
          // The version check's group box takes the label beside its button.
          {"VersionLabel", "", K::Label, form::Loose(), VersionLabel},
    };
    form::Build(rows, PageControl2);
    InfoValueListEditor->setColumnCount(2);
    InfoValueListEditor->setHorizontalHeaderLabels({Text("項目"), Text("內容")});
    InfoValueListEditor->setColumnWidth(0, 150);
    InfoValueListEditor->setColumnWidth(1, 553);
    InfoValueListEditor->horizontalHeader()->setStretchLastSection(true);
    InfoValueListEditor->verticalHeader()->hide();
    InfoValueListEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InfoValueListEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
}
