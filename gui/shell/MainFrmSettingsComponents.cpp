// The settings sheets for folders, the gateway address, the sender defaults
// and the system information: what a form description would hold.
#include "gui/shell/MainFrm.h"
#include "gui/settings/FolderSheet.h"
#include "gui/settings/GatewayAddressSheet.h"
#include "app/GatewaySettings.h"
#include "gui/settings/SenderDefaultsSheet.h"
#include "gui/widgets/FormRows.h"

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
    m_ui.DefaultTabSheet = new TSenderDefaultsSheet(Session().Configuration(), Boxes());
    connect(m_ui.DefaultTabSheet, &TSenderDefaultsSheet::SenderCompleted, this,
            [this] { Session().SetMode(&TBusyState::IsSenderReady, true); });
    const form::Row rows[] = {{"DefaultTabSheet", "託運單預設值", K::Placed, {}, m_ui.DefaultTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TMainForm::BuildDirectorySheet()
{
    m_ui.DirectoryTabSheet = new TFolderSheet(Session().Configuration(), Session().EditionName(), Boxes());
    const form::Row rows[] = {{"DirectoryTabSheet", "檔案目錄", K::Placed, {}, m_ui.DirectoryTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TMainForm::BuildKestrinSheet()
{
    m_ui.KestrinTabSheet = new TGatewayAddressSheet(Session().Configuration(), [this] { return GatewaySettings(); });
    const form::Row rows[] = {{"KestrinTabSheet", "KESTRIN", K::Placed, {}, m_ui.KestrinTabSheet}};
    form::Build(rows, m_ui.PageControl2);
}

void TMainForm::BuildSystemSheet()
{
    const form::Row rows[] = {
        {"SystemTabSheet", "系統", K::SheetV, {}, m_ui.SystemTabSheet},
          // The grid keeps the place the sheet's resize handler gives it.
          {"InfoGroupBox", "作業系統資訊", K::Group, form::Grow(1), m_ui.InfoGroupBox},
            {"InfoValueListEditor", "", K::Table, form::Loose(), m_ui.InfoValueListEditor},
          {"", "", K::End},
          // The version check's group box takes the label beside its button.
          {"VersionLabel", "", K::Label, form::Loose(), m_ui.VersionLabel},
    };
    form::Build(rows, m_ui.PageControl2);
    m_ui.InfoValueListEditor->setColumnCount(2);
    m_ui.InfoValueListEditor->setHorizontalHeaderLabels({Text("項目"), Text("內容")});
    m_ui.InfoValueListEditor->setColumnWidth(0, 150);
    m_ui.InfoValueListEditor->setColumnWidth(1, 553);
    m_ui.InfoValueListEditor->horizontalHeader()->setStretchLastSection(true);
    m_ui.InfoValueListEditor->verticalHeader()->hide();
    m_ui.InfoValueListEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.InfoValueListEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
}
