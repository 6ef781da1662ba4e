/*
 * Runs the format page's commands against the configuration and the template folder. A format's
 * display name maps, through the template section, to a file named by the SHA-1 of that name; the
 * current section's "template" key names the default format. Create, Rename and Delete ask through
 * the caller's link hooks and boxes, change the files through TFormatLibrary, then rewrite and
 * reload the sections and tell the page through the hooks. Create ends by loading the new file,
 * mapping the ticked fields and handing that unedited mapping to Save, which checks the format
 * before writing it and its header side file. Rename and Delete with a name, and Create once it
 * reaches the file copy, end with the reminder shown when no default is set.
 */
#include "FormatCommands.h"

#include "FormatFiles.h"
#include "FormatLibrary.h"
#include "WaybillEx.h"

#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/SHA1.h"
#include "foundation/utils.h"
#include "platform/AppFolder.h"
#include "platform/TextCompare.h"
#include "platform/excel/ExcelOLE.h"

#include <QFileInfo>

namespace {

// Caption of every box in this file except the success box of ExportSample.
constexpr const char *kSettingsCaption = "設定";

// Compares with SameTextBytes, the same comparison Rename and Delete use for names.
bool IsListed(const std::vector<std::string> &listed, const std::string &name)
{
    for (const std::string &entry : listed)
        if (SameTextBytes(entry, name))
            return true;
    return false;
}

} // namespace

// Lists the fields whose GetBool on their name is false. Each edit keeps the format's own field
// index, so Save can write it back with SetFilter even though fields are skipped.
std::vector<TFormatEdit> FormatMapping(const TWaybillEx &format)
{
    std::vector<TFormatEdit> edits;
    for (std::int32_t i = 0; i < format.Count(); ++i)
        if (!format.GetBool(format.Names(i)))
            edits.push_back({i, format.GetExpress(i), format.GetCode(i)});
    return edits;
}

TFormatCommands::TFormatCommands(const TConfiguration &config, std::string templateFolder, TLogger &logger,
                                 std::uint32_t processId, platform::BoxShower box)
    : m_config(config), m_templateFolder(std::move(templateFolder)), m_logger(logger),
      m_processId(processId), m_box(std::move(box))
{
}

void TFormatCommands::Log(const char *level, const char *tag, const std::string &text) const
{
    m_logger.Write(level, m_processId, tag, text);
}

// The edits are applied before the checks so the checks see them. Three failures refuse the save;
// the blank-with-text case only warns and the save goes on. The file is written only after every
// check passes. If the side file then fails, the ini file stays written.
bool TFormatCommands::Save(const std::string &name, TWaybillEx &format, const std::vector<TFormatEdit> &edits,
                           bool header) const
{
    // Without a selected format the grid belongs to no format, and its
    // empty row would overwrite the first field of a nameless file.
    if (name.empty()) {
        m_box("請先選擇要儲存的格式。", platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    for (const TFormatEdit &edit : edits)
        format.SetFilter(edit.index, edit.express, edit.code);
    if (!format.CheckReceiverFields()) {
        m_box(
                       "格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。",
                       platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    if (!format.CheckTrackingQuantity()) {
        m_box(
                       "格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。",
                       platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    // FindBlankWithText fills caption and express; CheckBlankDates then reuses caption for its own
    // field.
    std::string caption, express;
    if (!format.FindBlankWithText(caption, express))
        m_box(
                       "因為欄位 " + caption + " 會使用「指定空白」方式處理，\n您編輯的文字 " + QuotedStr(express)
                           + " 不會有任何的取代效果。\n\n(這只是提醒說明，目前的格式仍然會被儲存。)",
                       platform::MsgIcon::Warning, kSettingsCaption);
    if (!format.CheckBlankDates(caption)) {
        m_box("格式內容有錯誤，請重新編輯格式:\n\n「" + caption + "」不得被設定成「指定空白」。",
                       platform::MsgIcon::Warning, kSettingsCaption);
        return false;
    }
    // The file name is the SHA-1 of the display name, as for the template section's entries.
    const std::string path = FormatFilePath(m_templateFolder, Sha1Hex(name));
    // An EIniFileError raised while opening or writing the file becomes an error box and a
    // refusal.
    try {
        TIniFile file(path);
        format.SaveToIni(file);
    } catch (const EIniFileError &error) {
        m_box(error.what(), platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    if (!WriteHeaderSideFile(HeaderSideFilePath(path), header)) {
        m_box("無法寫入 " + QuotedStr(HeaderSideFilePath(path)), platform::MsgIcon::Error,
                       kSettingsCaption);
        return false;
    }
    // The logged value is the same "-1" or "0" that the side file holds.
    Log("INFO", "373", std::string("格式檔存檔，將首行是否為標題設定為 ") + (header ? "-1" : "0"));
    m_box(
                   "格式名稱:" + QuotedStr(name) + "\n\n儲存了 " + std::to_string(edits.size()) + " 筆資料。",
                   platform::MsgIcon::Information, kSettingsCaption);
    return true;
}

// True only when the user answers Yes.
bool TFormatCommands::AskDefault(const std::string &name) const
{
    return m_box("是不是要將 " + QuotedStr(name) + " 指定為自動解析訂單的預設值?",
                          platform::MsgIcon::Question, kSettingsCaption, platform::MsgButtons::YesNo)
        == platform::MsgAnswer::Yes;
}

// Warns only when the current section's "template" key reads empty.
void TFormatCommands::RemindDefault() const
{
    if (m_config.CurrentSection->ReadString("template").empty())
        m_box("請指定一個預設的格式。", platform::MsgIcon::Warning, kSettingsCaption);
}

std::string TFormatCommands::FileOf(const std::string &name) const
{
    // The template section maps the display name to its file name; the folder is joined in front.
    return FormatFilePath(m_templateFolder, m_config.TemplateSection->ReadString(name));
}

// Both early exits tell showMapping false. When the file is missing, that happens before the box.
bool TFormatCommands::LoadNew(const std::string &name, TWaybillEx &format, const std::vector<TFieldTick> &ticked,
                              const std::function<void(bool loaded)> &showMapping) const
{
    if (name.empty()) {
        if (showMapping)
            showMapping(false);
        return false;
    }
    const std::string path = FileOf(name);
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        if (showMapping)
            showMapping(false);
        m_box("找不到 " + QuotedStr(name) + " 的格式檔案", platform::MsgIcon::Error,
                       kSettingsCaption);
        return false;
    }
    format.LoadFromIni(TIniFile(path));
    // Every field whose value equals a ticked caption gets the expression "%<letters>%" with the
    // conversion "不轉換". For example, the tick {caption, "C"} gives "%C%", which FormatExpression
    // reads from column C of each row.
    for (const TFieldTick &tick : ticked)
        for (std::int32_t i = 0; i < format.Count(); ++i)
            if (format.ValueFromIndex(i) == tick.caption)
                format.SetField(format.Names(i), tick.caption, "%" + tick.reference + "%", "不轉換");
    if (showMapping)
        showMapping(true);
    return true;
}

bool TFormatCommands::CheckNewName(const std::vector<std::string> &listed, const std::string &name) const
{
    // A listed name is checked first, so a duplicate never reaches the writability test.
    if (IsListed(listed, name)) {
        m_box("名稱重複，請重新命名。", platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    if (!TIniFile::IsWritableName(name)) {
        m_box("格式名稱 " + QuotedStr(name) + " 無法存入設定檔，請重新命名。",
                       platform::MsgIcon::Error, kSettingsCaption);
        return false;
    }
    return true;
}

// Reloads before the delete so it works on the file as it is now, and after it so later reads see
// the key gone.
void TFormatCommands::DropDefault() const
{
    TIniConfig &current = *m_config.CurrentSection;
    current.Reload();
    current.DeleteKey("template");
    current.Reload();
}

// askName starts from the old name and from whether it is the current default. A cancel or an
// empty name changes nothing but still reaches the reminder.
void TFormatCommands::Rename(const std::string &oldName, const std::vector<std::string> &listed,
                             const TRenameFormatLinks &links) const
{
    if (oldName.empty())
        return;
    const std::string current = m_config.CurrentSection->ReadString("template");
    const bool wasDefault = SameTextBytes(oldName, current);
    std::string newName = oldName;
    bool isDefault = wasDefault;
    if (links.askName(newName, isDefault) && !newName.empty()) {
        // Same name: with the default box ticked, the key is written once the user confirms. With
        // it unticked, the default is dropped only if this name was the default.
        if (SameTextBytes(newName, oldName)) {
            if (isDefault) {
                if (AskDefault(newName)) {
                    m_config.CurrentSection->WriteString("template", newName);
                    m_config.CurrentSection->Reload();
                    if (links.defaultChanged)
                        links.defaultChanged();
                }
            } else if (SameTextBytes(newName, current)) {
                DropDefault();
            }
        } else if ((!isDefault || AskDefault(newName)) && CheckNewName(listed, newName)) {
            RenameFiles(oldName, newName, wasDefault, isDefault, links);
        }
    }
    RemindDefault();
}

// The file is renamed first. If that fails, the sections are left untouched, so entries and files
// stay in step.
void TFormatCommands::RenameFiles(const std::string &oldName, const std::string &newName, bool wasDefault,
                                  bool isDefault, const TRenameFormatLinks &links) const
{
    TIniConfig &formats = *m_config.TemplateSection;
    if (!TFormatLibrary(m_templateFolder).Rename(formats.ReadString(oldName), newName))
        return;
    formats.Reload();
    // The old key is removed and the new one is written with the SHA-1 of the new name, the file
    // name TFormatLibrary moved the file to.
    formats.DeleteKey(oldName);
    formats.WriteString(newName, Sha1Hex(newName));
    formats.Reload();
    // The default follows the rename when ticked. When it was the old name and is now unticked, it
    // is dropped.
    if (isDefault) {
        m_config.CurrentSection->WriteString("template", newName);
        m_config.CurrentSection->Reload();
    } else if (wasDefault) {
        DropDefault();
    }
    if (links.listChanged)
        links.listChanged(newName);
}

void TFormatCommands::Delete(const std::string &name, const TDeleteFormatLinks &links) const
{
    if (name.empty())
        return;
    // The default format is refused outright. For the others, the confirming box starts on No.
    if (SameTextBytes(name, m_config.CurrentSection->ReadString("template"))) {
        m_box("預設的格式不能刪除。", platform::MsgIcon::Error, kSettingsCaption);
    } else if (m_box("確定要刪除這個格式:\n\n" + QuotedStr(name), platform::MsgIcon::Question,
                              kSettingsCaption, platform::MsgButtons::YesNo, platform::MsgAnswer::No)
               == platform::MsgAnswer::Yes) {
        TIniConfig &formats = *m_config.TemplateSection;
        // The list entry goes before the files. The page hears unlisted even when removing the
        // files then fails, and hears removed only when the file was deleted.
        formats.Reload();
        formats.DeleteKey(name);
        formats.Reload();
        if (links.unlisted)
            links.unlisted();
        if (TFormatLibrary(m_templateFolder).Remove(name) && links.removed)
            links.removed();
    }
    RemindDefault();
}

void TFormatCommands::Create(const std::string &selected, const std::vector<std::string> &listed,
                             const std::string &blankPath, TWaybillEx &format, const TNewFormatLinks &links) const
{
    // Computed from the selection even when it is empty; Create uses it only as the copy source.
    const std::string selectedFile = FormatFilePath(m_templateFolder, m_config.TemplateSection->ReadString(selected));
    std::string name;
    bool isDefault = false;
    bool isCopy = false;
    // With a selection, the fields dialog comes first, then the name dialog offers the copy box
    // and starts from "未命名".
    if (!selected.empty()) {
        if (!links.askFields())
            return;
        name = "未命名";
        if (!links.askName(name, isDefault, isCopy, true))
            return;
    } else {
        // With nothing selected, a format is created only when the list is empty. It is named
        // "預設格式" with the default box ticked. A non-empty list returns without any box.
        if (!listed.empty())
            return;
        name = "預設格式";
        isDefault = true;
        if (!links.askName(name, isDefault, isCopy, false))
            return;
    }
    // The name checks run before the default question; any refusal returns before files are
    // touched.
    if (name.empty() || !CheckNewName(listed, name))
        return;
    if (isDefault && !AskDefault(name))
        return;
    // isCopy picks the selected format's file as the source; otherwise the blank file is used.
    const std::string source = isCopy ? selectedFile : blankPath;
    if (TFormatLibrary(m_templateFolder).Create(source, name)) {
        if (isDefault) {
            m_config.CurrentSection->WriteString("template", name);
            m_config.CurrentSection->Reload();
        }
        m_config.TemplateSection->WriteString(name, Sha1Hex(name));
        m_config.TemplateSection->Reload();
        if (links.listChanged)
            links.listChanged(name);
        // Without a tickedFields hook, no fields are mapped; without a header hook, the format is
        // saved with the header flag false.
        const std::vector<TFieldTick> ticked = links.tickedFields ? links.tickedFields() : std::vector<TFieldTick>{};
        const bool loaded = LoadNew(name, format, ticked, links.showMapping);
        // When the load failed, Save gets no edits and checks the format as the file left it.
        const std::vector<TFormatEdit> edits = loaded ? FormatMapping(format) : std::vector<TFormatEdit>{};
        Save(name, format, edits, links.header && links.header());
    }
    RemindDefault();
}

bool TFormatCommands::ExportSample(const std::string &formatName, const std::vector<TSampleColumn> &columns) const
{
    // Writes "<account_id>_<format>.xls" into the CsvFolder directory resolved under the
    // application folder.
    const std::string fileName
        = SampleWorkbookPath(platform::InAppFolder(m_config.DirectorySection->ReadStringDef("CsvFolder", "")),
                             m_config.CurrentSection->ReadString("account_id"), formatName);
    bool saved = false;
    {
        TExcelOLE excel;
        saved = WriteSampleWorkbook(excel, columns, fileName);
    }
    if (!saved) {
        // The workbook layer has shown why.
        Log("ERROR", "11741", "匯出格式範本檔失敗 " + fileName);
        return false;
    }
    Log("INFO", "11741", "匯出格式範本檔 " + fileName);
    m_box("匯出格式範本檔 " + fileName, platform::MsgIcon::Information, "匯出格式範本檔");
    return true;
}
