// The main window's methods of the import formats: the format list and its
// commands, the mapping grid editor and the sample workbook.
#include "app/MainFrm.h"
#include "app/MainUnit.h"
#include "app/mainform/WaybillListPage.h"

#include "foundation/utils.h"
#include "import/FormatFiles.h"
#include "import/FormatLibrary.h"
#include "import/NewFormatFrm.h"
#include "import/SampleWorkbook.h"
#include "import/WaybillEx.h"

#include "foundation/Extinputquery.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/SHA1.h"
#include "platform/TextCompare.h"
#include "platform/AppFolder.h"
#include "platform/Utf8.h"
#include "platform/excel/ExcelOLE.h"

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

constexpr const char *kSettingsCaption = "設定";
constexpr int kIndexRole = Qt::UserRole;
constexpr int kDefaultMarkWidth = 16;

bool IsFile(const std::string &path) { return QFileInfo(Q(path)).isFile(); }

bool IsColumnLetters(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (QChar c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

QTableWidgetItem *GridItem(const std::string &text, bool editable)
{
    auto *item = new QTableWidgetItem(Q(text));
    item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// ---- Format list -------------------------------------------------------------------

void TMainForm::SelectDefaultFormat()
{
    const std::string current = CurrentSection->ReadString("template");
    int index = -1;
    for (int i = 0; i < TemplateComboBox->count() && index < 0; ++i)
        if (SameTextBytes(TemplateComboBox->itemText(i).toStdString(), current))
            index = i;
    TemplateComboBox->setCurrentIndex(index);
}

void TMainForm::TemplateComboBoxDrawItem(QPainter &painter, const QRect &rect, int index, bool selected)
{
    const std::string name = TemplateComboBox->itemText(index).toStdString();
    if (SameTextBytes(name, CurrentSection->ReadString("template"))) {
        const QRect mark(rect.left() + 2, rect.top() + 2, 12, 12);
        painter.setBrush(QColor(0, 120, 215));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(mark);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(mark.left() + 3, mark.center().y(), mark.center().x(), mark.bottom() - 3);
        painter.drawLine(mark.center().x(), mark.bottom() - 3, mark.right() - 2, mark.top() + 3);
    }
    painter.setPen(selected ? Qt::white : TemplateComboBox->palette().color(QPalette::Text));
    painter.drawText(rect.adjusted(kDefaultMarkWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(name));
    btnExportExcel->setText(QString::fromUtf8("匯出「") + Q(name) + QString::fromUtf8("」格式範本檔"));
}

void TMainForm::ToolBar41Resize(QObject *)
{
    // The tool bar's own margins and spacing come off too, so the button
    // never moves into the overflow menu.
    const QMargins margins = ToolBar41->contentsMargins();
    const int width = ToolBar41->width() - margins.left() - margins.right() - TemplateToolButton->sizeHint().width()
        - Label37->sizeHint().width() - 4 * ToolBar41->layout()->spacing() - 8;
    TemplateComboBox->setFixedWidth(std::max(80, width));
}

void TMainForm::TemplateComboBoxDropDown(QObject *) { ResetTermGrid(); }

void TMainForm::TemplatePopupMenuPopup(QObject *)
{
    const bool selected = !TemplateComboBox->currentText().isEmpty();
    RenameTemplateMenu->setEnabled(selected);
    DeleteTemplateMenu->setEnabled(selected);
    CreateTemplateMenu->setEnabled(true);
}

void TMainForm::RefillTemplateComboBox(const std::string &select)
{
    TemplateComboBox->clear();
    for (std::int32_t i = 0; i < TemplateSection->Count(); ++i)
        TemplateComboBox->addItem(Q(TemplateSection->Names(i)));
    TemplateComboBox->setCurrentIndex(TemplateComboBox->findText(Q(select), Qt::MatchExactly));
    TemplateComboBox->update();
}

void TMainForm::RemindDefaultFormat()
{
    if (CurrentSection->ReadString("template").empty())
        ShowBox("請指定一個預設的格式。", platform::MsgIcon::Warning, kSettingsCaption);
}

namespace {

bool IsListed(const QComboBox &list, const std::string &name)
{
    for (int i = 0; i < list.count(); ++i)
        if (SameTextBytes(list.itemText(i).toStdString(), name))
            return true;
    return false;
}

} // namespace

void TMainForm::CreateTemplateMenuClick(QObject *)
{
    const std::string selected = TemplateComboBox->currentText().toStdString();
    const std::string selectedFile = GetFormatFilePath(TemplateSection->ReadString(selected));
    std::string name;
    bool isDefault = false;
    bool isCopy = false;
    if (!selected.empty()) {
        std::vector<std::string> captions;
        for (const ImportFieldRow &row : ImportFieldTable)
            captions.push_back(row[0]);
        TfrmTemplate dialog(this, captions);
        dialog.SetCardPaymentPermission(IsVisaEnabled);
        dialog.exec();
        for (std::size_t i = 0; i < ImportFieldTable.size(); ++i) {
            const TFieldChoices::Field &field = dialog.Fields().At(int(i) + 1);
            ImportFieldTable[i] = {field.caption, field.mark, field.reference};
        }
        if (dialog.IsCancelled())
            return;
        name = "未命名";
        if (!ExtInputQueryTwoChecks("新增格式", "輸入新格式名稱:", name, isDefault, isCopy))
            return;
    } else {
        if (TemplateComboBox->count() > 0)
            return;
        name = "預設格式";
        isDefault = true;
        if (!ExtInputQueryCheck("新增格式", "輸入新格式名稱:", name, "預設值", isDefault))
            return;
    }
    if (name.empty())
        return;
    if (IsListed(*TemplateComboBox, name)) {
        ShowBox("名稱重複，請重新命名。", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!TIniFile::IsWritableName(name)) {
        ShowBox("格式名稱 " + QuotedStr(name) + " 無法存入設定檔，請重新命名。", platform::MsgIcon::Error,
                kSettingsCaption);
        return;
    }
    if (isDefault && ShowBox("是不是要將 " + QuotedStr(name) + " 指定為自動解析訂單的預設值?",
                             platform::MsgIcon::Question, kSettingsCaption,
                             platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    const std::string source = isCopy ? selectedFile : platform::AppFolder() + TemplateIniName;
    if (TFormatLibrary(TemplateFolder).Create(source, name)) {
        if (isDefault) {
            CurrentSection->WriteString("template", name);
            CurrentSection->Reload();
        }
        TemplateSection->WriteString(name, Sha1Hex(name));
        TemplateSection->Reload();
        RefillTemplateComboBox(name);
        LoadNewFormat();
        SaveFormat(name);
    }
    RemindDefaultFormat();
}

void TMainForm::RenameTemplateMenuClick(QObject *)
{
    const std::string oldName = TemplateComboBox->currentText().toStdString();
    if (oldName.empty())
        return;
    const auto ask = [this](const std::string &name) {
        return ShowBox("是不是要將 " + QuotedStr(name) + " 指定為自動解析訂單的預設值?",
                       platform::MsgIcon::Question, kSettingsCaption,
                       platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
    };
    const auto dropDefault = [this] {
        CurrentSection->Reload();
        CurrentSection->DeleteKey("template");
        CurrentSection->Reload();
    };
    const auto rename = [&] {
        const std::string current = CurrentSection->ReadString("template");
        const bool wasDefault = SameTextBytes(oldName, current);
        std::string newName = oldName;
        bool isDefault = wasDefault;
        if (!ExtInputQueryCheck("修改", "變更名稱:", newName, "預設值", isDefault) || newName.empty())
            return;
        if (SameTextBytes(newName, oldName)) {
            if (isDefault) {
                if (!ask(newName))
                    return;
                CurrentSection->WriteString("template", newName);
                CurrentSection->Reload();
                SelectDefaultFormat();
                TemplateComboBox->update();
            } else if (SameTextBytes(newName, current)) {
                dropDefault();
            }
            return;
        }
        if (isDefault && !ask(newName))
            return;
        if (IsListed(*TemplateComboBox, newName)) {
            ShowBox("名稱重複，請重新命名。", platform::MsgIcon::Error, kSettingsCaption);
            return;
        }
        if (!TIniFile::IsWritableName(newName)) {
            ShowBox("格式名稱 " + QuotedStr(newName) + " 無法存入設定檔，請重新命名。", platform::MsgIcon::Error,
                    kSettingsCaption);
            return;
        }
        if (!TFormatLibrary(TemplateFolder).Rename(TemplateSection->ReadString(oldName), newName))
            return;
        TemplateSection->Reload();
        TemplateSection->DeleteKey(oldName);
        TemplateSection->WriteString(newName, Sha1Hex(newName));
        TemplateSection->Reload();
        if (isDefault) {
            CurrentSection->WriteString("template", newName);
            CurrentSection->Reload();
        } else if (wasDefault) {
            dropDefault();
        }
        RefillTemplateComboBox(newName);
    };
    rename();
    RemindDefaultFormat();
}

void TMainForm::DeleteTemplateMenuClick(QObject *)
{
    const std::string name = TemplateComboBox->currentText().toStdString();
    if (name.empty())
        return;
    if (SameTextBytes(name, CurrentSection->ReadString("template"))) {
        ShowBox("預設的格式不能刪除。", platform::MsgIcon::Error, kSettingsCaption);
    } else if (ShowBox("確定要刪除這個格式:\n\n" + QuotedStr(name), platform::MsgIcon::Question, kSettingsCaption,
                       platform::MsgButtons::YesNo, platform::MsgAnswer::No) == platform::MsgAnswer::Yes) {
        TemplateSection->Reload();
        TemplateSection->DeleteKey(name);
        TemplateSection->Reload();
        TemplateComboBox->removeItem(TemplateComboBox->currentIndex());
        if (TFormatLibrary(TemplateFolder).Remove(name)) {
            SelectDefaultFormat();
            LoadFormat(TemplateComboBox);
        }
    }
    RemindDefaultFormat();
}

void TMainForm::chb_IsAccountFreeClick(QObject *)
{
    const bool on = chb_IsAccountFree->isChecked();
    WriteHeaderSideFile(HeaderSideFilePath(GetFormatFilePath(Sha1Hex("IsAccountFree"))), on);
    Log("INFO", "12417", std::string("格式檔存檔，將顯示全部客代資料設定為 ") + (on ? "-1" : "0"));
    ShowAllAccounts = on;
    WaybillListPage().ClearWaybillListIfFilled();
}

// ---- Mapping grid ------------------------------------------------------------------

void TMainForm::ResetTermGrid()
{
    m_fillingTermGrid = true;
    FactorComboBox->hide();
    TermStringGrid->setRowCount(0);
    TermStringGrid->setColumnCount(3);
    TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

void TMainForm::FillTermGrid()
{
    m_fillingTermGrid = true;
    TermStringGrid->setRowCount(0);
    for (std::int32_t i = 0; i < ImportFormat->Count(); ++i) {
        if (ImportFormat->GetBool(ImportFormat->Names(i)))
            continue;
        const int row = TermStringGrid->rowCount();
        TermStringGrid->insertRow(row);
        auto *caption = GridItem(ImportFormat->ValueFromIndex(i), false);
        caption->setData(kIndexRole, int(i));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setBackground(TermStringGrid->palette().window());
        TermStringGrid->setItem(row, 0, caption);
        TermStringGrid->setItem(row, 1, GridItem(ImportFormat->GetExpress(i), true));
        TermStringGrid->setItem(row, 2, GridItem(ImportFormat->GetCode(i), false));
    }
    if (TermStringGrid->rowCount() == 0)
        TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

void TMainForm::FieldTabSheetShow(QObject *sender)
{
    SelectDefaultFormat();
    LoadFormat(sender);
}

void TMainForm::FieldTabSheetResize(QObject *)
{
    FactorComboBox->hide();
    // The page's width: the grid's own is not laid out yet when this runs.
    const int columns = TermStringGrid->columnCount();
    const int client = FieldTabSheet->contentsRect().width() - TermStringGrid->verticalScrollBar()->sizeHint().width()
        - 2 * TermStringGrid->frameWidth() - 24;
    const int width = int(client / columns - 1 * columns * 1.5);
    for (int c = 0; c < columns; ++c)
        TermStringGrid->setColumnWidth(c, std::max(width, 40));
}

// The format chosen in the list, read into the grid's mapping; the path of
// its file, or empty when there is none (the user has been told).
std::string TMainForm::LoadChosenFormat()
{
    ResetTermGrid();
    const std::string name = TemplateComboBox->currentText().toStdString();
    if (name.empty())
        return {};
    const std::string path = GetFormatFilePath(TemplateSection->ReadString(name));
    if (!IsFile(path)) {
        ShowBox("找不到 " + QuotedStr(name) + " 的格式檔案", platform::MsgIcon::Error, kSettingsCaption);
        return {};
    }
    const TIniFile format(path);
    ImportFormat->LoadFromIni(format);
    return path;
}

void TMainForm::LoadFormat(QObject *)
{
    const std::string path = LoadChosenFormat();
    if (path.empty())
        return;
    FillTermGrid();
    cbxFirstHeader->setChecked(false);
    IsFirstRowHeader = false;
    if (ReadHeaderSideFile(HeaderSideFilePath(path))) {
        cbxFirstHeader->setChecked(true);
        IsFirstRowHeader = true;
    }
}

void TMainForm::LoadNewFormat()
{
    if (LoadChosenFormat().empty())
        return;
    for (const ImportFieldRow &row : ImportFieldTable) {
        if (row[1] != "1")
            continue;
        for (std::int32_t i = 0; i < ImportFormat->Count(); ++i)
            if (ImportFormat->ValueFromIndex(i) == row[0])
                ImportFormat->SetField(ImportFormat->Names(i), row[0], "%" + row[2] + "%", "不轉換");
    }
    FillTermGrid();
}

void TMainForm::SaveFormat(const std::string &name)
{
    // Without a selected format the grid belongs to no format, and its
    // empty row would overwrite the first field of a nameless file.
    if (name.empty()) {
        ShowBox("請先選擇要儲存的格式。", platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    int count = 0;
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = TermStringGrid->item(row, 0);
        if (!caption || !caption->data(kIndexRole).isValid())
            continue;
        const auto text = [&](int column) {
            const QTableWidgetItem *item = TermStringGrid->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        ImportFormat->SetFilter(caption->data(kIndexRole).toInt(), text(1), text(2));
        ++count;
    }
    if (!ImportFormat->CheckReceiverFields()) {
        ShowBox("格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。",
                platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    if (!ImportFormat->CheckTrackingQuantity()) {
        ShowBox("格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。",
                platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    std::string caption, express;
    if (!ImportFormat->FindBlankWithText(caption, express))
        ShowBox("因為欄位 " + caption + " 會使用「指定空白」方式處理，\n您編輯的文字 " + QuotedStr(express) +
                    " 不會有任何的取代效果。\n\n(這只是提醒說明，目前的格式仍然會被儲存。)",
                platform::MsgIcon::Warning, kSettingsCaption);
    if (!ImportFormat->CheckBlankDates(caption)) {
        ShowBox("格式內容有錯誤，請重新編輯格式:\n\n「" + caption + "」不得被設定成「指定空白」。",
                platform::MsgIcon::Warning, kSettingsCaption);
        return;
    }
    const std::string path = GetFormatFilePath(Sha1Hex(name));
    try {
        TIniFile format(path);
        ImportFormat->SaveToIni(format);
    } catch (const EIniFileError &error) {
        ShowBox(error.what(), platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    const bool header = cbxFirstHeader->isChecked();
    if (!WriteHeaderSideFile(HeaderSideFilePath(path), header)) {
        ShowBox("無法寫入 " + QuotedStr(HeaderSideFilePath(path)), platform::MsgIcon::Error, kSettingsCaption);
        return;
    }
    Log("INFO", "373", std::string("格式檔存檔，將首行是否為標題設定為 ") + (header ? "-1" : "0"));
    ShowBox("格式名稱:" + QuotedStr(name) + "\n\n儲存了 " + std::to_string(count) + " 筆資料。",
            platform::MsgIcon::Information, kSettingsCaption);
}

void TMainForm::ConfirmSaveFormat()
{
    const std::string name = TemplateComboBox->currentText().toStdString();
    platform::MessageRequest request;
    request.text = "格式:" + QuotedStr(name) + "內容已經變更而且還沒有儲存，\n按下[是] : 儲存\n按下[否] : 不儲存";
    request.caption = kSettingsCaption;
    request.icon = platform::MsgIcon::Warning;
    request.buttons = platform::MsgButtons::YesNo;
    request.topmost = true;
    if (platform::ShowMessage(request) == platform::MsgAnswer::Yes)
        SaveFormat(name);
}

void TMainForm::UpdateTermButtonClick(QObject *) { SaveFormat(TemplateComboBox->currentText().toStdString()); }

void TMainForm::TermStringGridSelectCell(QObject *, int column, int row, bool &canSelect)
{
    TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int modelRow = row - 1;
    if (modelRow >= 0) {
        if (column == 1) {
            TermStringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
            TermStringGrid->setFocus();
        } else if (column == 2) {
            if (const QTableWidgetItem *item = TermStringGrid->item(modelRow, column)) {
                FactorComboBox->setCurrentIndex(FactorComboBox->findText(item->text(), Qt::MatchExactly));
                ShowFactorComboBox(FactorComboBox, TermStringGrid->visualItemRect(item));
            }
        }
    }
    canSelect = true;
    const QTableWidgetItem *item = modelRow >= 0 ? TermStringGrid->item(modelRow, column) : nullptr;
    TermEditCell[0] = column;
    TermEditCell[1] = row;
    TermEditText = item ? item->text().toStdString() : std::string();
    WrapColumnReferences();
}

void TMainForm::ShowFactorComboBox(QComboBox *box, const QRect &cellRect)
{
    const QPoint topLeft = TermStringGrid->viewport()->mapTo(box->parentWidget(), cellRect.topLeft());
    box->setGeometry(QRect(topLeft + QPoint(1, 1), cellRect.size() + QSize(1, 1)));
    box->show();
    box->raise();
    box->setFocus();
}

void TMainForm::FactorComboBoxExit(QObject *)
{
    if (FactorComboBox->isHidden())
        return;
    QTableWidgetItem *item = TermStringGrid->currentItem();
    if (item && item->column() == 2 && FactorComboBox->currentIndex() >= 0) {
        m_fillingTermGrid = true;
        item->setText(FactorComboBox->currentText());
        m_fillingTermGrid = false;
    }
    FactorComboBox->hide();
    TermStringGrid->setFocus();
}

void TMainForm::FactorComboBoxKeyPress(QObject *sender, char &key)
{
    if (key == 13) {
        FactorComboBoxExit(sender);
    } else if (key == 27) {
        FactorComboBox->hide();
        TermStringGrid->setFocus();
    }
}

void TMainForm::WrapColumnReferences()
{
    m_fillingTermGrid = true;
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        QTableWidgetItem *item = TermStringGrid->item(row, 1);
        if (item && IsColumnLetters(item->text()))
            item->setText("%" + item->text().toUpper() + "%");
    }
    m_fillingTermGrid = false;
}

void TMainForm::TermStringGridEnter(QObject *)
{
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
}

void TMainForm::TermStringGridSetEditText(QObject *, int column, int row, const std::string &)
{
    if (column != m_termChangeColumn && row != m_termChangeRow) {
        m_termChangeColumn = column;
        m_termChangeRow = row;
    }
}

void TMainForm::TermStringGridExit(QObject *)
{
    if (m_termChangeColumn == -1 && m_termChangeRow == -1)
        return;
    ConfirmSaveFormat();
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
    FieldTabSheet->setFocus();
}

// ---- Sample workbook ---------------------------------------------------------------

void TMainForm::btnExportExcelClick(QObject *)
{
    std::vector<TSampleColumn> rows;
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = TermStringGrid->item(row, 0);
        const QTableWidgetItem *express = TermStringGrid->item(row, 1);
        rows.push_back({caption ? caption->text().toStdString() : std::string(),
                        express ? express->text().toStdString() : std::string()});
    }
    const std::string fileName = SampleWorkbookPath(FolderSetting("CsvFolder"),
                                                    CurrentSection->ReadString("account_id"),
                                                    TemplateComboBox->currentText().toStdString());
    bool saved = false;
    {
        TExcelOLE excel;
        saved = WriteSampleWorkbook(excel, rows, fileName);
    }
    if (!saved) {
        // The workbook layer has shown why.
        Log("ERROR", "11741", "匯出格式範本檔失敗 " + fileName);
        return;
    }
    Log("INFO", "11741", "匯出格式範本檔 " + fileName);
    ShowBox("匯出格式範本檔 " + fileName, platform::MsgIcon::Information, "匯出格式範本檔");
}
