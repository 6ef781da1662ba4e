// The folder sheet of the settings page: the working folders, their pickers and their save.
#include "gui/settings/FolderSheet.h"

#include "app/FolderSettings.h"
#include "app/MainUnit.h"
#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/WidgetText.h"
#include "foundation/utils.h"
#include "platform/FolderPath.h"
#include "platform/Utf8.h"

#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;
using form::Look;

// One caption width in both folder groups keeps their edits aligned.
constexpr Look kFolderCaption{.flags = form::AlignRight, .widthOfText = "資料庫目錄"};
// Builds the folder sheet from a row table, then ties its five pickers to the five edits by number
// and lets any edit turn the save button on. Load fills the edits from the configuration's
// directory section and turns the button off again. A save goes through TFolderSettings with the
// five texts in a fixed order and the chosen edition, and the button turns off only through its
// OnSaved hook. kFolderEdit gives each folder edit a minimum width of 420 pixels.
constexpr Look kFolderEdit{.minWidth = 420};

} // namespace

TFolderSheet::TFolderSheet(const TConfiguration &config, const std::string &edition, platform::BoxShower box, QWidget *parent)
    : QWidget(parent), m_config(config), m_edition(edition), m_box(std::move(box))
{
    setObjectName("DirectoryTabSheet");
    // Captions sit in column 0, edits in column 1 and pickers in column 2; stretchColumns 1u << 1
    // gives only the edit column the spare width. Each group is closed by its K::End row.
    const form::Row rows[] = {
        {"", "檔案目錄", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 1}},
          {"XlsFolderEdit", "", K::Edit, At(0, 1), XlsFolderEdit, kFolderEdit},
          {"BackupFolderEdit", "", K::Edit, At(1, 1), BackupFolderEdit, kFolderEdit},
          {"EodFolderEdit", "", K::Edit, At(2, 1), EodFolderEdit, kFolderEdit},
          {"CsvFolderEdit", "", K::Edit, At(3, 1), CsvFolderEdit, kFolderEdit},
          {"BrowserButton1", "瀏覽", K::Button, At(0, 2), BrowserButton1, form::kSheetButton},
          {"", "訂單來源", K::Label, At(0, 0), {}, kFolderCaption},
          {"BrowserButton2", "瀏覽", K::Button, At(1, 2), BrowserButton2, form::kSheetButton},
          {"", "訂單儲存", K::Label, At(1, 0), {}, kFolderCaption},
          {"BrowserButton3", "瀏覽", K::Button, At(2, 2), BrowserButton3, form::kSheetButton},
          {"", "eod 檔案", K::Label, At(2, 0), {}, kFolderCaption},
          {"BrowserButton4", "瀏覽", K::Button, At(3, 2), BrowserButton4, form::kSheetButton},
          {"", "csv 檔案", K::Label, At(3, 0), {}, kFolderCaption},
        {"", "", K::End},
        {"", "分享版設定", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 1}},
          {"ShareModeParamEdit", "", K::Edit, At(0, 1), ShareModeParamEdit, kFolderEdit},
          {"BrowserButton5", "瀏覽", K::Button, At(0, 2), BrowserButton5, form::kSheetButton},
          {"", "資料庫目錄", K::Label, At(0, 0), {}, kFolderCaption},
        {"", "", K::End},
        {"", "", K::NestH},
          {"SaveFolderButton", "儲存", K::Button, {}, SaveFolderButton, form::kSheetButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    // The connects below rely on Build having set the widget members that the rows name.
    form::Build(rows, this, new QVBoxLayout(this));

    // Picker n sits at index n - 1. This matches the edit order in BrowserButtonClick, so the two
    // arrays must keep the same order.
    QPushButton *const pickers[] = {BrowserButton1, BrowserButton2, BrowserButton3,
                                    BrowserButton4, BrowserButton5};
    for (int n = 1; n <= 5; ++n)
        connect(pickers[n - 1], &QPushButton::clicked, this, [this, n] { BrowserButtonClick(n); });
    connect(SaveFolderButton, &QPushButton::clicked, this, [this] { SaveFolderButtonClick(); });
    // textChanged also fires when Load or a picker sets the text, so those count as changes too.
    for (QLineEdit *edit :
         {XlsFolderEdit, BackupFolderEdit, EodFolderEdit, CsvFolderEdit, ShareModeParamEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { SettingChange(); });
}

void TFolderSheet::Load()
{
    const TIniConfig &directory = *m_config.DirectorySection;
    XlsFolderEdit->setText(Q(directory.ReadStringDef("SourceFolder", "source/")));
    BackupFolderEdit->setText(Q(directory.ReadStringDef("BackupFolder", "backup/")));
    EodFolderEdit->setText(Q(directory.ReadStringDef("EodFolder", "eod/")));
    CsvFolderEdit->setText(Q(directory.ReadStringDef("CsvFolder", "csv/")));
    // Unlike the other four folders, the share-mode folder is read without a default text.
    ShareModeParamEdit->setText(Q(directory.ReadString("ShareModeFolder")));
    // Each setText above fires textChanged and turns the button on, so switching it off last makes
    // a fresh load read as unchanged.
    SaveFolderButton->setEnabled(false);
}

void TFolderSheet::PickFolderInto(QLineEdit *edit)
{
    std::string folder;
    // A browse that returns false leaves the edit as it was.
    if (!BrowseForFolder(window(), folder))
        return;
    // WithSlash gives the path its trailing slash, in the same form as defaults such as "source/".
    edit->setText(QString::fromStdString(WithSlash(folder)));
}

void TFolderSheet::BrowserButtonClick(int n)
{
    QLineEdit *const edits[] = {XlsFolderEdit, BackupFolderEdit, EodFolderEdit, CsvFolderEdit,
                                ShareModeParamEdit};
    // Numbers outside 1 to 5 are ignored rather than reading past the array.
    if (n >= 1 && n <= 5)
        PickFolderInto(edits[n - 1]);
}

void TFolderSheet::SaveFolderButtonClick()
{
    TFolderSettings settings(*m_config.DirectorySection, m_box);
    // The button goes off only when TFolderSettings calls this hook. If it does not, the button
    // stays on and the user can save again.
    settings.OnSaved = [this] { SaveFolderButton->setEnabled(false); };
    // The texts go in picker order: source, backup, eod, csv, then the share folder.
    settings.Save({TextOf(XlsFolderEdit), TextOf(BackupFolderEdit), TextOf(EodFolderEdit),
                   TextOf(CsvFolderEdit), TextOf(ShareModeParamEdit)},
                  m_edition);
}

void TFolderSheet::SettingChange() { SaveFolderButton->setEnabled(true); }
