// The settings sheets for folders, the gateway address, the sender defaults
// and the system information: what a form description would hold.
#include "app/MainFrm.h"
#include "app/FolderSheet.h"
#include "app/GatewayAddressSheet.h"
#include "app/GatewaySettings.h"
#include "app/SenderDefaultsSheet.h"
#include "foundation/FormRows.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using K = form::Kind;

QString Text(const char *text) { return QString::fromUtf8(text); }

} // namespace

// The sender defaults, folder and gateway address sheets own their controls;
// the window hands them its configuration and boxes.
void TMainForm::BuildDefaultSheet()
{
    DefaultTabSheet = new TSenderDefaultsSheet(Session().Configuration(), Boxes());
    connect(DefaultTabSheet, &TSenderDefaultsSheet::SenderCompleted, &Session(),
            [this] { Session().SetMode(&TBusyState::IsSenderReady, true); });
    const form::Row rows[] = {{"DefaultTabSheet", "託運單預設值", K::Placed, {}, DefaultTabSheet}};
    form::Build(rows, PageControl2);
}

void TMainForm::BuildDirectorySheet()
{
    DirectoryTabSheet = new TFolderSheet(Session().Configuration(), Session().EditionName(), Boxes());
    const form::Row rows[] = {{"DirectoryTabSheet", "檔案目錄", K::Placed, {}, DirectoryTabSheet}};
    form::Build(rows, PageControl2);
}

void TMainForm::BuildKestrinSheet()
{
    KestrinTabSheet = new TGatewayAddressSheet(Session().Configuration(), [this] { return GatewaySettings(); });
    const form::Row rows[] = {{"KestrinTabSheet", "KESTRIN", K::Placed, {}, KestrinTabSheet}};
    form::Build(rows, PageControl2);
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
