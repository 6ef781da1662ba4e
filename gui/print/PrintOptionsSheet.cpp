/*
 * Builds the print options tab from a row table, fills it from the configuration on Load, and
 * enables the save button when a control differs from what is stored. The handlers compare the
 * controls against the stored sections directly. Saving turns the controls into a
 * TPrintOptionsChoice for TPrintSettingsSave. On success, the tab shows the offsets again, emits
 * OptionsSaved and disables save. Leaving the tab with the save button enabled takes the saver's
 * on-leave path. Build comes before Bind, and both before Load, since all of them use the control
 * pointers that Build fills.
 */
#include "gui/print/PrintOptionsSheet.h"

#include "gui/widgets/ButtonTick.h"
#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/WidgetText.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"
#include "print/PrintOptionsCheck.h"

#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;

} // namespace

// log and boxes move into the saver; config is only referred to, so it must outlive the sheet.
TPrintOptionsSheet::TPrintOptionsSheet(const TConfiguration &config, TPrintSettingsSave::TLog log,
                                       platform::BoxShower boxes, QWidget *parent)
    : QWidget(parent), m_config(config), m_saver(config, std::move(log), std::move(boxes))
{
    setObjectName("PrintTabSheet");
    Build();
    Bind();
}

void TPrintOptionsSheet::Build()
{
    // The four tally radios share one radio group. Their order here is the index order that
    // ShowPrintChoices and OptionsChoice use with TallyModeOfIndex.
    const form::Row rows[] = {
        {"", "預設紙張", K::GroupGrid},
          {"", "第一次都是用這個紙張作為查詢的選項 : ", K::Label, At(0, 0)},
          {"", "", K::NestH, At(0, 1)},
            {"DefaultPaperTypeComboBox", "", K::Combo, {}, DefaultPaperTypeComboBox, {.minWidth = 200}},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "是否直接列印 : ", K::Label, At(1, 0)},
          {"", "", K::NestH, At(1, 1)},
            {"cb_DirectPrint", "直接列印", K::Check, {}, cb_DirectPrint},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "印表機名稱 : ", K::Label, At(2, 0)},
          {"", "", K::NestH, At(2, 1)},
            {"txt_PrinterName", "", K::Edit, {}, txt_PrinterName, {.minWidth = 260}},
            {"", "", K::Stretch},
          {"", "", K::End},
        {"", "", K::End},
        {"", "調整列印位置", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 4}},
          {"HoriOffsetEdit", "", K::Edit, At(0, 1), HoriOffsetEdit, {.maxWidth = 80}},
          {"HoriOffsetToolButton", "(預設值)", K::ToolButton, At(0, 3), HoriOffsetToolButton},
          {"", "水平列印偏移調整 (數值增加向右/減少向左) : ", K::Label, At(0, 0)},
          {"", " 單位: mm", K::Label, At(0, 2)},
          {"VertOffsetEdit", "", K::Edit, At(1, 1), VertOffsetEdit, {.maxWidth = 80}},
          {"VertOffsetToolButton", "(預設值)", K::ToolButton, At(1, 3), VertOffsetToolButton},
          {"", "垂直列印偏移調整 (數值增加向下/減少向上) : ", K::Label, At(1, 0)},
          {"", " 單位: mm", K::Label, At(1, 2)},
        {"", "", K::End},
        {"", "掃描印單", K::GroupH},
          {"", "輸入的條碼要和資料庫中的 ", K::Label},
          {"BarcodeComboBox", "", K::Combo, {}, BarcodeComboBox, {.minWidth = 120}},
          {"", " 欄位的內容符合。", K::Label},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "Base 理貨功能", K::GroupV},
          {"", "設定是否使用 [Base 理貨] 功能(預設關閉)\t若啟用理貨功能，則會於匯入訂單時一併解析Tovrel 5 "
               "碼及 Base 代碼，這會影響匯入訂單的速度，請耐心等待。", K::Label, {}, {}, {.flags = form::WordWrap}},
          {"", "", K::NestH},
            {"", "", K::RadioGroup},
            {"", "是否啟用 [Base 理貨]  :  ", K::Label},
            {"rbtn_TallyOff", "關閉", K::Radio, {}, rbtn_TallyOff},
            {"rbtn_TallyOn_Asc", "依理貨區(小到大)", K::Radio, {}, rbtn_TallyOn_Asc},
            {"rbtn_TallyOn_Desc", "依理貨區(大到小)", K::Radio, {}, rbtn_TallyOn_Desc},
            {"rbtn_TallyOn_Custom", "依自訂排序", K::Radio, {}, rbtn_TallyOn_Custom},
            {"btn_SetCustom", "設定", K::Button, {}, btn_SetCustom},
            {"", "", K::Stretch},
          {"", "", K::End},
        {"", "", K::End},
        {"", "", K::NestH},
          {"SavePaperButton", "儲存", K::Button, {}, SavePaperButton, form::kSheetButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    form::Build(rows, this, new QVBoxLayout(this));
}

void TPrintOptionsSheet::Bind()
{
    // Connects a click to a member handler, passing the clicked button as its sender.
    auto onClick = [this](QAbstractButton *button, void (TPrintOptionsSheet::*handler)(QObject *)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    onClick(cb_DirectPrint, &TPrintOptionsSheet::cb_DirectPrintClick);
    onClick(HoriOffsetToolButton, &TPrintOptionsSheet::HoriOffsetToolButtonClick);
    onClick(VertOffsetToolButton, &TPrintOptionsSheet::VertOffsetToolButtonClick);
    onClick(rbtn_TallyOff, &TPrintOptionsSheet::rbtn_TallyOffClick);
    onClick(rbtn_TallyOn_Asc, &TPrintOptionsSheet::rbtn_TallyOn_AscClick);
    onClick(rbtn_TallyOn_Desc, &TPrintOptionsSheet::rbtn_TallyOn_DescClick);
    onClick(rbtn_TallyOn_Custom, &TPrintOptionsSheet::rbtn_TallyOn_CustomClick);
    // The button only emits CustomOrderRequested; whoever listens opens the dialog.
    connect(btn_SetCustom, &QAbstractButton::clicked, this,
            &TPrintOptionsSheet::CustomOrderRequested);
    onClick(SavePaperButton, &TPrintOptionsSheet::SavePaperButtonClick);
    // textChanged also fires for setText and clear, so changes made in code rerun this comparison
    // too.
    connect(txt_PrinterName, &QLineEdit::textChanged, this,
            [this] { txt_PrinterNameChange(txt_PrinterName); });

    // A choice list changes by the user's hand only: filling it is no change.
    for (QComboBox *combo : {DefaultPaperTypeComboBox, BarcodeComboBox})
        connect(combo, &QComboBox::activated, this, [this, combo] { PaperSettingChange(combo); });
    // Text set in code also fires here, so ShowOffsets and the default buttons enable save.
    for (QLineEdit *edit : {HoriOffsetEdit, VertOffsetEdit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { PaperSettingChange(edit); });
}

void TPrintOptionsSheet::Load()
{
    // CurrentSection is dereferenced, so it must exist before Load.
    const TIniConfig &current = *m_config.CurrentSection;
    // Each list is refilled from its own section, with the current section's value chosen.
    RefillByValue(DefaultPaperTypeComboBox, *m_config.PaperTypeSection,
                  current.ReadString("paper_type"));
    RefillByValue(BarcodeComboBox, *m_config.BarcodeSection, current.ReadString("barcode"));
    // ShowPrintChoices runs last: its final step disables save after the offset edits' text
    // changes enabled it.
    ShowOffsets();
    ShowPrintChoices();
}

QString TPrintOptionsSheet::BarcodeName() const { return BarcodeComboBox->currentText(); }

void TPrintOptionsSheet::ShowOffsets()
{
    // A missing key shows "0".
    HoriOffsetEdit->setText(Q(m_config.PrintSection->ReadStringDef("HoriOffset", "0")));
    VertOffsetEdit->setText(Q(m_config.PrintSection->ReadStringDef("VertOffset", "0")));
}

void TPrintOptionsSheet::ShowPrintChoices()
{
    const std::string mode = m_config.TallyBaseModeSection->ReadString("tallybase_mode");
    QRadioButton *const radios[] = {rbtn_TallyOff, rbtn_TallyOn_Asc, rbtn_TallyOn_Desc,
                                    rbtn_TallyOn_Custom};
    // Radio i is ticked when the stored mode equals TallyModeOfIndex(i); a stored mode matching
    // none leaves all four unticked.
    for (int i = 0; i < 4; ++i)
        SetTicked(radios[i], mode == TallyModeOfIndex(i));
    // "3" is the mode that the custom radio passes to TallyRadioClick.
    btn_SetCustom->setEnabled(mode == "3");

    const TIniConfig &direct = *m_config.DirectPrintModeSection;
    // Direct printing shows as on only for exactly "1"; any other value shows it off, with the
    // printer name empty and read-only.
    const bool on = direct.ReadString("directprint_mode") == "1";
    cb_DirectPrint->setChecked(on);
    txt_PrinterName->setReadOnly(!on);
    txt_PrinterName->setText(on ? Q(direct.ReadString("printer_name")) : QString());
    // This must follow setText, whose textChanged may have enabled save through
    // txt_PrinterNameChange.
    SavePaperButton->setEnabled(false);
}

// No comparison with stored values is made here, so choosing the same entry again still enables
// save.
void TPrintOptionsSheet::PaperSettingChange(QObject *) { SavePaperButton->setEnabled(true); }

// Resetting to "0" enables save through the edit's textChanged.
void TPrintOptionsSheet::HoriOffsetToolButtonClick(QObject *) { HoriOffsetEdit->setText("0"); }
void TPrintOptionsSheet::VertOffsetToolButtonClick(QObject *) { VertOffsetEdit->setText("0"); }

void TPrintOptionsSheet::TallyRadioClick(QRadioButton *radio, const char *mode, bool custom)
{
    const std::string stored = m_config.TallyBaseModeSection->ReadString("tallybase_mode");
    // Example: with "1" stored, clicking the ascending radio disables save, and clicking the
    // descending one ("2") enables it.
    SavePaperButton->setEnabled(radio->isChecked() && !SameTextBytes(stored, mode));
    // Only the custom radio enables "設定"; a click on any other tally radio disables it.
    btn_SetCustom->setEnabled(custom);
}

void TPrintOptionsSheet::rbtn_TallyOffClick(QObject *)
{
    TallyRadioClick(rbtn_TallyOff, "0", false);
}
void TPrintOptionsSheet::rbtn_TallyOn_AscClick(QObject *)
{
    TallyRadioClick(rbtn_TallyOn_Asc, "1", false);
}
void TPrintOptionsSheet::rbtn_TallyOn_DescClick(QObject *)
{
    TallyRadioClick(rbtn_TallyOn_Desc, "2", false);
}
void TPrintOptionsSheet::rbtn_TallyOn_CustomClick(QObject *)
{
    TallyRadioClick(rbtn_TallyOn_Custom, "3", true);
}

void TPrintOptionsSheet::txt_PrinterNameChange(QObject *)
{
    const std::string stored = m_config.DirectPrintModeSection->ReadString("printer_name");
    // Save is enabled exactly when the typed name's bytes differ from the stored name.
    SavePaperButton->setEnabled(!SameTextBytes(TextOf(txt_PrinterName), stored));
}

void TPrintOptionsSheet::cb_DirectPrintClick(QObject *)
{
    const TIniConfig &direct = *m_config.DirectPrintModeSection;
    const std::string mode = direct.ReadString("directprint_mode");
    const bool samePrinter =
        SameTextBytes(TextOf(txt_PrinterName), direct.ReadString("printer_name"));
    const bool ticked = cb_DirectPrint->isChecked();
    // Unchanged needs the stored printer name and a tick that matches the stored "1" or "0".
    // Example: "1" stored, same name, user unticks, so save is enabled. A stored mode that is
    // neither value counts as changed either way.
    const bool unchanged = samePrinter && ((mode == "1" && ticked) || (mode == "0" && !ticked));
    SavePaperButton->setEnabled(!unchanged);
    txt_PrinterName->setReadOnly(!ticked);
    if (!ticked)
        txt_PrinterName->clear();
}

TPrintOptionsChoice TPrintOptionsSheet::OptionsChoice() const
{
    const QRadioButton *const radios[] = {rbtn_TallyOff, rbtn_TallyOn_Asc, rbtn_TallyOn_Desc,
                                          rbtn_TallyOn_Custom};
    // The index of the first ticked tally radio, or -1 when none is ticked.
    int ticked = -1;
    for (int i = 0; i < 4 && ticked < 0; ++i)
        if (radios[i]->isChecked())
            ticked = i;
    // The values follow TPrintOptionsChoice's member order: paper, barcode field, horizontal and
    // vertical offsets, tally index, direct flag, printer name.
    return {TextOf(DefaultPaperTypeComboBox),
            TextOf(BarcodeComboBox),
            TextOf(HoriOffsetEdit),
            TextOf(VertOffsetEdit),
            ticked,
            cb_DirectPrint->isChecked(),
            TextOf(txt_PrinterName)};
}

void TPrintOptionsSheet::ShowSavedOptions(const TPrintOptionsChoice &choice)
{
    // The edits' text changes enable save here, so the button is disabled only after the signal.
    ShowOffsets();
    emit OptionsSaved(choice);
    SavePaperButton->setEnabled(false);
    m_saver.TellSaved();
}

void TPrintOptionsSheet::SavePaperButtonClick(QObject *)
{
    const TPrintOptionsChoice choice = OptionsChoice();
    // When the saver returns false, nothing is shown again or emitted, and save stays enabled.
    if (m_saver.SaveOptions(choice))
        ShowSavedOptions(choice);
}

void TPrintOptionsSheet::PrintTabSheetExit(QObject *)
{
    // The save button's enabled state is the only record of unsaved changes.
    if (!SavePaperButton->isEnabled())
        return;
    const TPrintOptionsChoice choice = OptionsChoice();
    // The on-leave path gives the saver the same choice as the save button does.
    if (m_saver.SaveOptionsOnLeave(choice))
        ShowSavedOptions(choice);
}
