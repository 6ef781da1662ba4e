// The main window's methods of the import formats: the format list and its
// commands, the mapping grid editor and the sample workbook.
#include "import/mainform/FormatPage.h"
#include "import/mainform/ImportPage.h"

#include "app/MainFormCore.h"
#include "app/MainUnit.h"
#include "app/mainform/WaybillListPage.h"

#include "foundation/utils.h"
#include "import/FormatCommands.h"
#include "import/FormatFiles.h"
#include "import/FormatLibrary.h"
#include "import/NewFormatFrm.h"
#include "import/WaybillEx.h"

#include "foundation/Extinputquery.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/SHA1.h"
#include "platform/TextCompare.h"
#include "platform/AppFolder.h"
#include "platform/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Caption of the message boxes raised in this file.
constexpr const char *kSettingsCaption = "設定";
// Item data role on the column-0 grid items. It holds the ImportFormat entry index of the row. The
// placeholder row has no such data and is skipped by SaveFormat.
constexpr int kIndexRole = Qt::UserRole;
// Width reserved at the left of each format-list row for the default mark. The name is drawn 4
// pixels after it.
constexpr int kDefaultMarkWidth = 16;

// True only when the path names an existing regular file, so a directory gives false.
bool IsFile(const std::string &path) { return QFileInfo(Q(path)).isFile(); }

// Accepts one or two ASCII letters in either case, such as "b" or "AC". An empty string, three
// letters, digits or non-ASCII letters give false.
bool IsColumnLetters(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (QChar c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// An editable cell can be typed into only while the grid's edit triggers allow it; a non-editable
// cell stays read-only whatever the triggers are.
QTableWidgetItem *GridItem(const std::string &text, bool editable)
{
    auto *item = new QTableWidgetItem(Q(text));
    item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// ---- Format list -------------------------------------------------------------------

void TFormatPage::SelectDefaultFormat()
{
    // Takes the first list item whose name matches the stored default under SameTextBytes. With no
    // match, the index stays -1 and the list shows no current item.
    const std::string current = m_form.CurrentSection->ReadString("template");
    int index = -1;
    for (int i = 0; i < m_form.TemplateComboBox->count() && index < 0; ++i)
        if (SameTextBytes(m_form.TemplateComboBox->itemText(i).toStdString(), current))
            index = i;
    m_form.TemplateComboBox->setCurrentIndex(index);
}

void TFormatPage::TemplateComboBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected)
{
    // Only the row whose name matches the stored default gets the round mark.
    const std::string name = m_form.TemplateComboBox->itemText(index).toStdString();
    if (SameTextBytes(name, m_form.CurrentSection->ReadString("template"))) {
        // The 12-pixel mark is inset by 2 pixels, so it fits within the 16-pixel column that
        // kDefaultMarkWidth reserves.
        const QRect mark(rect.left() + 2, rect.top() + 2, 12, 12);
        painter.setBrush(QColor(0, 120, 215));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(mark);
        painter.setPen(QPen(Qt::white, 2));
        // The tick is two strokes. The first runs from the left side at mid-height down to the
        // bottom centre; the second runs from there up to the top right.
        painter.drawLine(mark.left() + 3, mark.center().y(), mark.center().x(), mark.bottom() - 3);
        painter.drawLine(mark.center().x(), mark.bottom() - 3, mark.right() - 2, mark.top() + 3);
    }
    // White text on a selected row, since the delegate has already painted the highlight brush;
    // the palette's text colour otherwise.
    painter.setPen(selected ? Qt::white : m_form.TemplateComboBox->palette().color(QPalette::Text));
    painter.drawText(rect.adjusted(kDefaultMarkWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(name));
    m_form.btnExportExcel->setText(QString::fromUtf8("匯出「") + Q(name) + QString::fromUtf8("」格式範本檔"));
}

void TFormatPage::ToolBar41Resize(QObject *)
{
    // The tool bar's own margins and spacing come off too, so the button
    // never moves into the overflow menu.
    const QMargins margins = m_form.ToolBar41->contentsMargins();
    // The combo box gets what is left after the label, the button, four spacings and 8 spare
    // pixels. For example, a 500-pixel bar with no margins, a 60-pixel label, a 24-pixel button
    // and spacing 6 leaves 500 - 24 - 60 - 24 - 8 = 384.
    const int width = m_form.ToolBar41->width() - margins.left() - margins.right()
        - m_form.TemplateToolButton->sizeHint().width() - m_form.Label37->sizeHint().width()
        - 4 * m_form.ToolBar41->layout()->spacing() - 8;
    // The width never drops below 80 pixels, even when the bar is too narrow to hold that.
    m_form.TemplateComboBox->setFixedWidth(std::max(80, width));
}

void TFormatPage::TemplateComboBoxDropDown(QObject *)
{
    // Clears the grid while the list is open. The Hide watcher set up in BindFormatPages reloads
    // it through LoadFormat when the list closes.
    ResetTermGrid();
}

void TFormatPage::TemplatePopupMenuPopup(QObject *)
{
    // Renaming and deleting need a chosen format, but creating is always possible.
    const bool selected = !m_form.TemplateComboBox->currentText().isEmpty();
    m_form.RenameTemplateMenu->setEnabled(selected);
    m_form.DeleteTemplateMenu->setEnabled(selected);
    m_form.CreateTemplateMenu->setEnabled(true);
}

void TFormatPage::RefillTemplateComboBox(const std::string &select)
{
    // Rebuilds the list from TemplateSection's names in their order, then selects select by exact
    // match; a name that is not listed leaves the index at -1. The update call repaints the list,
    // so the default mark is redrawn.
    m_form.TemplateComboBox->clear();
    for (std::int32_t i = 0; i < m_form.TemplateSection->Count(); ++i)
        m_form.TemplateComboBox->addItem(Q(m_form.TemplateSection->Names(i)));
    m_form.TemplateComboBox->setCurrentIndex(m_form.TemplateComboBox->findText(Q(select), Qt::MatchExactly));
    m_form.TemplateComboBox->update();
}

void TFormatPage::RemindDefaultFormat()
{
    FormatCommands().RemindDefault();
}

std::vector<std::string> TFormatPage::ListedFormats() const
{
    std::vector<std::string> listed;
    // A copy of the names in list order, handed to the Create and Rename commands.
    for (int i = 0; i < m_form.TemplateComboBox->count(); ++i)
        listed.push_back(m_form.TemplateComboBox->itemText(i).toStdString());
    return listed;
}

void TFormatPage::CreateTemplateMenuClick(QObject *)
{
    TNewFormatLinks links;
    // Shows the field dialog seeded with the first column of ImportFieldTable, then copies the
    // dialog's fields back into the table, row i taking field i + 1. The copy happens even when
    // the dialog is cancelled, but cancelling makes the result false.
    links.askFields = [this] {
        std::vector<std::string> captions;
        for (const ImportFieldRow &row : ImportFieldTable)
            captions.push_back(row[0]);
        TfrmTemplate dialog(&m_form, captions);
        dialog.SetCardPaymentPermission(m_form.IsVisaEnabled);
        dialog.exec();
        for (std::size_t i = 0; i < ImportFieldTable.size(); ++i) {
            const TFieldChoices::Field &field = dialog.Fields().At(int(i) + 1);
            ImportFieldTable[i] = {field.caption, field.mark, field.reference};
        }
        return !dialog.IsCancelled();
    };
    links.tickedFields = &TickedFields;
    // When copying is true, the prompt has two checks, one of which is the copy choice. Otherwise
    // it asks only for the default check.
    links.askName = [](std::string &name, bool &isDefault, bool &isCopy, bool copying) {
        return copying ? ExtInputQueryTwoChecks("新增格式", "輸入新格式名稱:", name, isDefault, isCopy)
                       : ExtInputQueryCheck("新增格式", "輸入新格式名稱:", name, "預設值", isDefault);
    };
    links.listChanged = [this](const std::string &name) { RefillTemplateComboBox(name); };
    // ShowMapping is bound to this page, so the commands can either refill the grid or just clear
    // it.
    links.showMapping = std::bind_front(&TFormatPage::ShowMapping, this);
    links.header = [this] { return m_form.cbxFirstHeader->isChecked(); };
    FormatCommands().Create(m_form.TemplateComboBox->currentText().toStdString(), ListedFormats(),
                            platform::AppFolder() + TemplateIniName, *m_form.ImportFormat, links);
}

void TFormatPage::RenameTemplateMenuClick(QObject *)
{
    TRenameFormatLinks links;
    links.askName = [](std::string &name, bool &isDefault) {
        return ExtInputQueryCheck("修改", "變更名稱:", name, "預設值", isDefault);
    };
    // After a rename, the current item is chosen again from the stored default, and the list is
    // repainted so the mark follows it.
    links.defaultChanged = [this] {
        SelectDefaultFormat();
        m_form.TemplateComboBox->update();
    };
    links.listChanged = [this](const std::string &name) { RefillTemplateComboBox(name); };
    FormatCommands().Rename(m_form.TemplateComboBox->currentText().toStdString(), ListedFormats(), links);
}

void TFormatPage::DeleteTemplateMenuClick(QObject *)
{
    TDeleteFormatLinks links;
    // unlisted removes the current item from the list. removed then selects the stored default and
    // loads it into the grid.
    links.unlisted = [this] { m_form.TemplateComboBox->removeItem(m_form.TemplateComboBox->currentIndex()); };
    links.removed = [this] {
        SelectDefaultFormat();
        LoadFormat(m_form.TemplateComboBox);
    };
    FormatCommands().Delete(m_form.TemplateComboBox->currentText().toStdString(), links);
}

void TFormatPage::chb_IsAccountFreeClick(QObject *)
{
    // The checked state is written to the header side file of the format file that the import page
    // resolves for Sha1Hex("IsAccountFree"). It is logged as -1 or 0 and copied into
    // ShowAllAccounts, and then a filled waybill list is cleared.
    const bool on = m_form.chb_IsAccountFree->isChecked();
    WriteHeaderSideFile(HeaderSideFilePath(m_form.ImportPage().GetFormatFilePath(Sha1Hex("IsAccountFree"))),
                        on);
    m_form.Log("INFO", "12417", std::string("格式檔存檔，將顯示全部客代資料設定為 ") + (on ? "-1" : "0"));
    ShowAllAccounts = on;
    m_form.WaybillListPage().ClearWaybillListIfFilled();
}

// ---- Mapping grid ------------------------------------------------------------------

void TFormatPage::ResetTermGrid()
{
    // The flag stops itemChanged from reporting these changes as user edits. The conversion box is
    // hidden because its cell goes away. One empty row without index data is left behind.
    m_fillingTermGrid = true;
    m_form.FactorComboBox->hide();
    m_form.TermStringGrid->setRowCount(0);
    m_form.TermStringGrid->setColumnCount(3);
    m_form.TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

void TFormatPage::FillTermGrid()
{
    m_fillingTermGrid = true;
    m_form.TermStringGrid->setRowCount(0);
    // Entries whose name reads true under GetBool are skipped; every other entry gets one row.
    // Column 0 keeps the entry index in kIndexRole, so saving maps rows back correctly even when
    // skipped entries shift them. For example, with entry 1 skipped, grid row 1 carries index 2.
    for (std::int32_t i = 0; i < m_form.ImportFormat->Count(); ++i) {
        if (m_form.ImportFormat->GetBool(m_form.ImportFormat->Names(i)))
            continue;
        const int row = m_form.TermStringGrid->rowCount();
        m_form.TermStringGrid->insertRow(row);
        auto *caption = GridItem(m_form.ImportFormat->ValueFromIndex(i), false);
        caption->setData(kIndexRole, int(i));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setBackground(m_form.TermStringGrid->palette().window());
        m_form.TermStringGrid->setItem(row, 0, caption);
        m_form.TermStringGrid->setItem(row, 1, GridItem(m_form.ImportFormat->GetExpress(i), true));
        m_form.TermStringGrid->setItem(row, 2, GridItem(m_form.ImportFormat->GetCode(i), false));
    }
    // Ends with a placeholder row when every entry was skipped.
    if (m_form.TermStringGrid->rowCount() == 0)
        m_form.TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

void TFormatPage::FieldTabSheetShow(QObject *sender)
{
    // Each time the sheet is shown, the stored default is selected and loaded, which replaces any
    // unsaved grid edits.
    SelectDefaultFormat();
    LoadFormat(sender);
}

void TFormatPage::FieldTabSheetResize(QObject *)
{
    // The conversion box is hidden because the cell under it moves.
    m_form.FactorComboBox->hide();
    // The page's width: the grid's own is not laid out yet when this runs.
    const int columns = m_form.TermStringGrid->columnCount();
    const int client = m_form.FieldTabSheet->contentsRect().width()
        - m_form.TermStringGrid->verticalScrollBar()->sizeHint().width()
        - 2 * m_form.TermStringGrid->frameWidth() - 24;
    // An even share per column, less 1.5 pixels times the column count. For example, with 600
    // pixels and 3 columns: 600 / 3 - 4.5 = 195.5, truncated to 195. No column goes below 40
    // pixels.
    const int width = int(client / columns - 1 * columns * 1.5);
    for (int c = 0; c < columns; ++c)
        m_form.TermStringGrid->setColumnWidth(c, std::max(width, 40));
}

// The format chosen in the list, read into the grid's mapping; the path of
// its file, or empty when there is none (the user has been told).
std::string TFormatPage::LoadChosenFormat()
{
    // The grid is reset first, so every early return leaves only the placeholder row.
    ResetTermGrid();
    const std::string name = m_form.TemplateComboBox->currentText().toStdString();
    if (name.empty())
        return {};
    // The chosen name is looked up in TemplateSection, and the value found there is turned into a
    // path by the import page.
    const std::string path = m_form.ImportPage().GetFormatFilePath(m_form.TemplateSection->ReadString(name));
    if (!IsFile(path)) {
        m_form.ShowBox("找不到 " + QuotedStr(name) + " 的格式檔案", platform::MsgIcon::Error, kSettingsCaption);
        return {};
    }
    // ImportFormat is replaced only when the file exists.
    const TIniFile format(path);
    m_form.ImportFormat->LoadFromIni(format);
    return path;
}

void TFormatPage::LoadFormat(QObject *)
{
    // An empty path means nothing was loaded, so the grid and the header flag keep their current
    // state.
    const std::string path = LoadChosenFormat();
    if (path.empty())
        return;
    FillTermGrid();
    // The header flag is switched off first and turned on only when the side file next to the
    // format reads true.
    m_form.cbxFirstHeader->setChecked(false);
    IsFirstRowHeader = false;
    if (ReadHeaderSideFile(HeaderSideFilePath(path))) {
        m_form.cbxFirstHeader->setChecked(true);
        IsFirstRowHeader = true;
    }
}

std::vector<TFieldTick> TFormatPage::TickedFields()
{
    // Collects the rows whose second column is "1", taking the first and third columns.
    std::vector<TFieldTick> ticked;
    for (const ImportFieldRow &row : ImportFieldTable)
        if (row[1] == "1")
            ticked.push_back({row[0], row[2]});
    return ticked;
}

void TFormatPage::ShowMapping(bool loaded)
{
    // When loaded is false, only the placeholder row remains.
    ResetTermGrid();
    if (loaded)
        FillTermGrid();
}

void TFormatPage::LoadNewFormat()
{
    FormatCommands().LoadNew(m_form.TemplateComboBox->currentText().toStdString(), *m_form.ImportFormat,
                             TickedFields(), std::bind_front(&TFormatPage::ShowMapping, this));
}

TFormatCommands TFormatPage::FormatCommands() const
{
    // A new command object is built on every call from the form's configuration, template folder,
    // logger, process id and message boxes.
    return TFormatCommands(m_form.Configuration(), m_form.TemplateFolder, MainLogger(), m_form.ProcessId, m_form.Boxes());
}

void TFormatPage::SaveFormat(const std::string &name)
{
    // Only rows that carry kIndexRole are saved, each as its entry index with the texts of columns
    // 1 and 2. Column 0 is not sent.
    std::vector<TFormatEdit> edits;
    for (int row = 0; row < m_form.TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = m_form.TermStringGrid->item(row, 0);
        if (!caption || !caption->data(kIndexRole).isValid())
            continue;
        const auto text = [&](int column) {
            const QTableWidgetItem *item = m_form.TermStringGrid->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        edits.push_back({caption->data(kIndexRole).toInt(), text(1), text(2)});
    }
    FormatCommands().Save(name, *m_form.ImportFormat, edits, m_form.cbxFirstHeader->isChecked());
}

void TFormatPage::ConfirmSaveFormat()
{
    const std::string name = m_form.TemplateComboBox->currentText().toStdString();
    platform::MessageRequest request;
    request.text = "格式:" + QuotedStr(name) + "內容已經變更而且還沒有儲存，\n按下[是] : 儲存\n按下[否] : 不儲存";
    request.caption = kSettingsCaption;
    request.icon = platform::MsgIcon::Warning;
    request.buttons = platform::MsgButtons::YesNo;
    request.topmost = true;
    // Only Yes saves. With No, the edits stay in the grid until the next load replaces them.
    if (platform::ShowMessage(request) == platform::MsgAnswer::Yes)
        SaveFormat(name);
}

void TFormatPage::UpdateTermButtonClick(QObject *)
{
    SaveFormat(m_form.TemplateComboBox->currentText().toStdString());
}

void TFormatPage::TermStringGridSelectCell(QObject *, int column, int row, bool &canSelect)
{
    // Editing is switched off first, so moving from column 1 to any other cell makes the grid
    // read-only again.
    m_form.TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row arrives 1-based, so a row of 1 is grid row 0.
    const int modelRow = row - 1;
    if (modelRow >= 0) {
        if (column == 1) {
            m_form.TermStringGrid->setEditTriggers(
                QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
            m_form.TermStringGrid->setFocus();
        } else if (column == 2) {
            if (const QTableWidgetItem *item = m_form.TermStringGrid->item(modelRow, column)) {
                // The entry that matches the cell's text is preselected. With no match the index
                // is -1, and FactorComboBoxExit writes nothing unless the user picks an entry.
                m_form.FactorComboBox->setCurrentIndex(
                    m_form.FactorComboBox->findText(item->text(), Qt::MatchExactly));
                ShowFactorComboBox(m_form.FactorComboBox, m_form.TermStringGrid->visualItemRect(item));
            }
        }
    }
    canSelect = true;
    // Stores the chosen column, the 1-based row and the cell's text. WrapColumnReferences then
    // rewrites bare column letters in column 1.
    const QTableWidgetItem *item = modelRow >= 0 ? m_form.TermStringGrid->item(modelRow, column) : nullptr;
    TermEditCell[0] = column;
    TermEditCell[1] = row;
    TermEditText = item ? item->text().toStdString() : std::string();
    WrapColumnReferences();
}

void TFormatPage::ShowFactorComboBox(QComboBox *box, const QRect &cellRect)
{
    // Maps the cell rectangle from viewport coordinates into the box's parent, then places the box
    // over the cell, offset and enlarged by 1 pixel.
    const QPoint topLeft = m_form.TermStringGrid->viewport()->mapTo(box->parentWidget(), cellRect.topLeft());
    box->setGeometry(QRect(topLeft + QPoint(1, 1), cellRect.size() + QSize(1, 1)));
    box->show();
    box->raise();
    box->setFocus();
}

void TFormatPage::FactorComboBoxExit(QObject *)
{
    // Activation while the box is hidden does nothing.
    if (m_form.FactorComboBox->isHidden())
        return;
    QTableWidgetItem *item = m_form.TermStringGrid->currentItem();
    // Writes only into a column-2 current cell, and only when an entry is chosen. The flag keeps
    // this write from being recorded as a user edit.
    if (item && item->column() == 2 && m_form.FactorComboBox->currentIndex() >= 0) {
        m_fillingTermGrid = true;
        item->setText(m_form.FactorComboBox->currentText());
        m_fillingTermGrid = false;
    }
    m_form.FactorComboBox->hide();
    m_form.TermStringGrid->setFocus();
}

void TFormatPage::FactorComboBoxKeyPress(QObject *sender, char &key)
{
    // 13 acts like choosing the current entry. 27 hides the box and leaves the cell's text as it
    // was.
    if (key == 13) {
        FactorComboBoxExit(sender);
    } else if (key == 27) {
        m_form.FactorComboBox->hide();
        m_form.TermStringGrid->setFocus();
    }
}

void TFormatPage::WrapColumnReferences()
{
    // For example, "ab" becomes "%AB%". Text that is already wrapped is not letters only, so it is
    // left alone. The flag keeps these writes from being counted as edits.
    m_fillingTermGrid = true;
    for (int row = 0; row < m_form.TermStringGrid->rowCount(); ++row) {
        QTableWidgetItem *item = m_form.TermStringGrid->item(row, 1);
        if (item && IsColumnLetters(item->text()))
            item->setText("%" + item->text().toUpper() + "%");
    }
    m_fillingTermGrid = false;
}

void TFormatPage::TermStringGridEnter(QObject *)
{
    // Entering the area clears the change marker. The value -1 in both fields means nothing has
    // changed.
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
}

void TFormatPage::TermStringGridSetEditText(QObject *, int column, int row, const std::string &)
{
    // The first user edit after entry always sets the marker, because both fields start at -1. For
    // example, an edit at column 1, row 3 stores (1, 3). After that, the marker moves only when
    // both the column and the row differ.
    if (column != m_termChangeColumn && row != m_termChangeRow) {
        m_termChangeColumn = column;
        m_termChangeRow = row;
    }
}

void TFormatPage::TermStringGridExit(QObject *)
{
    // Leaves without asking when nothing has been edited since entry.
    if (m_termChangeColumn == -1 && m_termChangeRow == -1)
        return;
    // Asks whether to save, then clears the marker and moves the focus to the sheet.
    ConfirmSaveFormat();
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
    m_form.FieldTabSheet->setFocus();
}
