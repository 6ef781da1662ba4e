// The sender defaults sheet of the settings page: the sender, the waybill's default choices and their save.
#include "gui/settings/SenderDefaultsSheet.h"

#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "app/SettingValues.h"
#include "entry/EntryChoices.h"
#include "entry/SenderDefaultsRules.h"
#include "foundation/Configuration.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/FormRows.h"
#include "foundation/StrictInt.h"
#include "gui/widgets/WidgetText.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"

#include <QVBoxLayout>


namespace {

using K = form::Kind;
using form::At;
using form::Look;

// A choice of at least 160 pixels.
constexpr Look kChoice{.minWidth = 160};
// Columns 1 and 3 share the spare width.
constexpr unsigned kEditColumns = (1u << 1) | (1u << 3);

} // namespace

// Edits the sender's details and the waybill's default choices, which are held in the
// configuration's current section. The constructor builds the sheet from a row table. It turns the
// save button on for typed edits, list items the user picks and the check box, but not when a list
// is being filled. Load fills the edits and the check box, then turns the button off. FillChoices
// and FillProductNames fill the lists from the saved choices as of now, measured against
// CutOverDate. A save maps each shown name back to its code, checks the sender through
// SenderDefaultsFault and refuses every key if any one cannot be written. Otherwise it writes and
// reloads the section, then emits SenderCompleted.
TSenderDefaultsSheet::TSenderDefaultsSheet(const TConfiguration &config, platform::BoxShower box,
                                           QWidget *parent)
    : QWidget(parent), m_config(config), m_box(std::move(box))
{
    setObjectName("DefaultTabSheet");
    // Captions sit in columns 0 and 2 and fields in columns 1 and 3. Rows placed with At(r, 1, 1,
    // 3) run one field across both field columns.
    const form::Row rows[] = {
        {"", "寄件人", K::GroupGrid, {}, {}, {.stretchColumns = kEditColumns}},
          {"SenderNameEdit", "", K::Edit, At(0, 1), SenderNameEdit},
          {"SenderAddressEdit", "", K::Edit, At(1, 1, 1, 3), SenderAddressEdit},
          {"SenderTovrel5Edit", "", K::Edit, At(0, 3), SenderTovrel5Edit},
          {"SenderMobileEdit", "", K::Edit, At(2, 1), SenderMobileEdit},
          {"SenderPhoneEdit", "", K::Edit, At(2, 3), SenderPhoneEdit},
          {"SenderBaseEdit", "", K::Edit, At(3, 1), SenderBaseEdit},
          {"", "姓名", K::Label, At(0, 0), {}, form::kSheetCaption},
          {"", "五碼郵號", K::Label, At(0, 2), {}, form::kSheetCaption},
          {"", "地址", K::Label, At(1, 0), {}, form::kSheetCaption},
          {"", "行動電話", K::Label, At(2, 0), {}, form::kSheetCaption},
          {"", "電話", K::Label, At(2, 2), {}, form::kSheetCaption},
          {"", "發貨所", K::Label, At(3, 0), {}, form::kSheetCaption},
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
          {"", "品名(品類)", K::Label, At(0, 0), {}, form::kSheetCaption},
          {"", "備註", K::Label, At(1, 0), {}, form::kSheetCaption},
          {"", "溫層", K::Label, At(2, 0), {}, form::kSheetCaption},
          {"", "距離", K::Label, At(2, 2), {}, form::kSheetCaption},
          {"", "規格", K::Label, At(3, 0), {}, form::kSheetCaption},
          {"", "配達時間", K::Label, At(3, 2), {}, form::kSheetCaption},
          {"", "易碎", K::Label, At(4, 0), {}, form::kSheetCaption},
          {"", "精密儀器", K::Label, At(4, 2), {}, form::kSheetCaption},
        {"", "", K::End},
        {"", "", K::NestH},
          {"SaveDefaultButton", "儲存", K::Button, {}, SaveDefaultButton, form::kSheetButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    // The connects below rely on Build having set the widget members that the rows name.
    form::Build(rows, this, new QVBoxLayout(this));

    connect(SaveDefaultButton, &QPushButton::clicked, this, [this] { SaveDefaultButtonClick(); });
    // ProductNameEdit is hidden but still wired, so setting its text turns the button on like any
    // other edit.
    for (QLineEdit *edit : {SenderNameEdit, SenderAddressEdit, SenderTovrel5Edit, SenderPhoneEdit,
                            SenderMobileEdit, SenderBaseEdit, ProductNameEdit, CommentEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { SettingChange(); });
    // A choice list changes by the user's hand only: filling it is no change.
    for (QComboBox *combo : {ProductNameComboBox, TemperatureComboBox, DistanceComboBox,
                             PackageSizeComboBox, DeliveryTimezoneComboBox, FragilenessComboBox,
                             PrecisionComboBox})
        connect(combo, &QComboBox::activated, this, [this] { SettingChange(); });
    // A product name typed into the list is a change as well.
    connect(ProductNameComboBox->lineEdit(), &QLineEdit::textEdited, this, [this] { SettingChange(); });
    // clicked, unlike toggled, is not fired by Load's setChecked, so loading the box is no change.
    connect(chkIsAutoSaveReceiver, &QCheckBox::clicked, this, [this] { SettingChange(); });
}

void TSenderDefaultsSheet::Load()
{
    TIniConfig &current = *m_config.CurrentSection;
    const std::pair<QLineEdit *, const char *> edits[] = {
        {SenderNameEdit, "sender_name"},       {SenderAddressEdit, "sender_address"},
        {SenderPhoneEdit, "sender_phone"},     {SenderMobileEdit, "sender_mobile"},
        {SenderTovrel5Edit, "sender_tovrel5"}, {SenderBaseEdit, "sender_base"},
        {ProductNameEdit, "product_name"},     {CommentEdit, "comment"}};
    // Each key goes into its edit. The textChanged these fire is undone when the button is
    // switched off at the end of Load.
    for (const auto &[edit, key] : edits)
        edit->setText(Q(current.ReadString(key)));

    const std::string autoSave = current.ReadString("is_autosave_receiver");
    // With no stored text, the box is unchecked, "0" is written and the section is reloaded, so
    // later loads take the other branch.
    if (autoSave.empty()) {
        chkIsAutoSaveReceiver->setChecked(false);
        current.WriteString("is_autosave_receiver", chkIsAutoSaveReceiver->isChecked() ? "1" : "0");
        current.Reload();
    } else {
        // A text that is no whole number raises and ends the start-up.
        chkIsAutoSaveReceiver->setChecked(StrToInt(autoSave) != 0);
    }
    // Switched off last, after all the setText calls above, so a fresh load reads as unchanged.
    SaveDefaultButton->setEnabled(false);
}

void TSenderDefaultsSheet::FillChoices()
{
    // Each list gets its saved choice, taken as of now and against CutOverDate.
    const TEntryChoices saved = SavedEntryChoices(m_config, platform::Now(), CutOverDate);
    FillChoiceBox(*TemperatureComboBox, saved.temperature);
    FillChoiceBox(*DistanceComboBox, saved.distance);
    FillChoiceBox(*PackageSizeComboBox, saved.packageSize);
    // The delivery time zones have their own path because it may rewrite the stored code first.
    FillDeliveryTimezones();
    FillChoiceBox(*FragilenessComboBox, saved.fragileness);
    FillChoiceBox(*PrecisionComboBox, saved.precision);
}

void TSenderDefaultsSheet::FillDeliveryTimezones()
{
    TIniConfig &current = *m_config.CurrentSection;
    // reference keeps the text read before any rewrite. For example, a stored "3" after the
    // cut-over day gets a new stored value, but "3" is still what DeliveryTimezoneChoice receives.
    const std::string reference = current.ReadString("delivery_timezone");
    // The codes "3" and "5" of the old time zones are gone.
    if (platform::Now() >= CutOverDate.startOfDay()
        && (SameTextBytes(reference, "3") || SameTextBytes(reference, "5"))) {
        // The replacement code is the timezone section's value at position 2.
        current.WriteString("delivery_timezone", m_config.TimezoneSection->ValueAt(2));
        current.Reload();
    }
    FillChoiceBox(*DeliveryTimezoneComboBox,
                  DeliveryTimezoneChoice(m_config, reference, platform::Now(), CutOverDate));
}

void TSenderDefaultsSheet::FillProductNames()
{
    FillChoiceBox(*ProductNameComboBox,
                  SavedEntryChoices(m_config, platform::Now(), CutOverDate).productName);
}

const QComboBox *TSenderDefaultsSheet::ComboOf(TChoice which) const
{
    switch (which) {
    case Temperature: return TemperatureComboBox;
    case Distance: return DistanceComboBox;
    case PackageSize: return PackageSizeComboBox;
    case DeliveryTimezone: return DeliveryTimezoneComboBox;
    case Fragileness: return FragilenessComboBox;
    case Precision: return PrecisionComboBox;
    case ProductName: return ProductNameComboBox;
    }
    // Reached only for a value outside the listed choices; it falls back to the temperature list.
    return TemperatureComboBox;
}

TChoiceList TSenderDefaultsSheet::Choice(TChoice which) const { return ChoiceOfBox(*ComboOf(which)); }

void TSenderDefaultsSheet::SaveDefaultButtonClick()
{
    const TConfiguration &c = m_config;
    // Temperature and package size are mapped to codes once, so the same codes are both checked
    // and written.
    const std::string temperature = c.TemperatureSection->ValueOfName(TextOf(TemperatureComboBox));
    const std::string packageSize = c.PackageSizeSection->ValueOfName(TextOf(PackageSizeComboBox));
    TSenderDefaultsInput input;
    input.name = TextOf(SenderNameEdit);
    input.address = TextOf(SenderAddressEdit);
    input.mobile = TextOf(SenderMobileEdit);
    input.phone = TextOf(SenderPhoneEdit);
    input.temperatureCode = temperature;
    input.packageSizeCode = packageSize;
    // The paper type comes from the saved section, not from the sheet, because the sheet has no
    // control for it.
    input.paperType = c.CurrentSection->ReadString("paper_type");
    // A non-empty fault text stops the save with a warning, and nothing is written.
    if (const std::string fault = SenderDefaultsFault(input); !fault.empty()) {
        m_box(fault, platform::MsgIcon::Warning);
        return;
    }

    // Before the start of the cut-over day, the old timezone section maps the shown name to its
    // code; from that moment on, the new one does.
    const TIniConfig &timezones =
        platform::Now() >= CutOverDate.startOfDay() ? *c.TimezoneSection : *c.OldTimezoneSection;
    // Each entry holds the key, the value to write and the caption named if that value is refused.
    const std::vector<TSettingValue> values = {
        {"sender_name", input.name, "姓名"},
        {"sender_address", input.address, "地址"},
        {"sender_tovrel5", TextOf(SenderTovrel5Edit), "五碼郵號"},
        {"sender_mobile", input.mobile, "行動電話"},
        {"sender_phone", input.phone, "電話"},
        {"product_name", TextOf(ProductNameEdit), "品名"},
        {"product_name_no", TextOf(ProductNameComboBox), "品名(品類)"},
        {"sender_base", TextOf(SenderBaseEdit), "發貨所"},
        {"comment", TextOf(CommentEdit), "備註"},
        {"temperature", temperature, "溫層"},
        {"distance", c.DistanceSection->ValueOfName(TextOf(DistanceComboBox)), "距離"},
        {"package_size", packageSize, "規格"},
        {"delivery_timezone", timezones.ValueOfName(TextOf(DeliveryTimezoneComboBox)), "配達時間"},
        {"fragileness", c.FragilenessSection->ValueOfName(TextOf(FragilenessComboBox)), "易碎"},
        {"precision", c.PrecisionSection->ValueOfName(TextOf(PrecisionComboBox)), "精密儀器"},
        {"is_autosave_receiver", chkIsAutoSaveReceiver->isChecked() ? "1" : "0", "自動記憶"}};
    // All or nothing: one refused value leaves every key as it was.
    if (const TSettingValue *refused = FirstUnwritable(values)) {
        // The refused value's caption tells the user which field blocked the save.
        m_box(UnwritableText(refused->caption), platform::MsgIcon::Warning, "設定");
        return;
    }
    for (const TSettingValue &entry : values)
        c.CurrentSection->WriteString(entry.key, entry.value);
    // The keys are written one at a time, then the section is reloaded once.
    c.CurrentSection->Reload();
    // Emitted only after every key is written and reloaded.
    emit SenderCompleted();
    // Switched off only after a full save; the warning paths above leave it on.
    SaveDefaultButton->setEnabled(false);
}

void TSenderDefaultsSheet::SettingChange() { SaveDefaultButton->setEnabled(true); }
