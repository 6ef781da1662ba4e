/*
 * Drives the single-waybill form, both for a new waybill and for editing a listed one. Each
 * command holds the printing busy state while the modal form loops. The form is filled first, by
 * PrepareNewForm or LoadFormFromWaybill. Each accepted pass keeps the picked dates, checks the
 * account, reads the form into a TWaybill, resolves routing through the gateway link, settles fast
 * delivery, freight collect and declared value, fills defaults and stores the waybill. A new
 * waybill reopens the form until it is stored; an edit stores or reports once and stops.
 */
#include "entry/WaybillEntryCommand.h"

#include "entry/InputOrderFrm.h"
#include "entry/WaybillDefaults.h"
#include "foundation/Configuration.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "foundation/BusyCoordinator.h"
#include "gateway/AddressLookUps.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

namespace {

std::string DateText(const QDateEdit *picker) { return S(picker->date().toString("yyyy-MM-dd")); }

// The code of the chosen line of an option section; empty without a choice.
std::string CodeAt(const TIniConfig &section, int index)
{
    // A negative index means no line is chosen and gives an empty code.
    return index < 0 ? std::string() : section.ValueAt(index);
}

// The option boxes of the single-waybill form, each with the section that
// holds its codes and the waybill key it fills.
struct TEntryOption {
    // The box's current index is looked up in section, so the box lines must follow the section's
    // order.
    QComboBox *box;
    const TIniConfig *section;
    const char *key;
};

// The same five pairs serve reading a new waybill, loading an edited one and reading it back.
std::array<TEntryOption, 5> EntryOptions(const TInputOrderForm &form, const TConfiguration &config)
{
    return {{
        {form.TemperatureComboBox, config.TemperatureSection.get(), "temperature"},
        {form.PackageSizeComboBox, config.PackageSizeSection.get(), "package_size"},
        {form.DistanceComboBox, config.DistanceSection.get(), "distance"},
        {form.FragilenessComboBox, config.FragilenessSection.get(), "fragileness"},
        {form.PrecisionComboBox, config.PrecisionSection.get(), "precision"},
    }};
}

// The typed fields and chosen marks that a new and an edited waybill both
// take from the form, in the order the waybill keeps them.
void ReadEntryFormTexts(const TInputOrderForm &form, TWaybill &waybill)
{
    waybill.Set("account_id", S(form.AccountEdit->text()));
    waybill.Set("receiver_name", S(form.NameEdit->text()));
    waybill.Set("receiver_address", S(form.AddressEdit->text()));
    waybill.Set("receiver_phone", S(form.PhoneEdit->text()));
    waybill.Set("receiver_mobile", S(form.MobileEdit->text()));
    waybill.Set("product_name", S(form.ProductNameComboBox->currentText()));
    waybill.Set("product_desc", S(form.ProductDescEdit->text()));
    // Price and insurance are normalised through WholeNumber before being stored as text.
    waybill.Set("product_price", std::to_string(WholeNumber(S(form.ProductPriceEdit->text()))));
    waybill.Set("visa_print", form.VisaPrint);
    waybill.Set("pay_print", form.PayPrint);
    waybill.Set("asap_print", form.AsapPrint);
    waybill.Set("insurance", std::to_string(WholeNumber(S(form.InsuranceEdit->text()))));
    waybill.Set("comment", S(form.CommentEdit->text()));
    waybill.Set("member_no", S(form.MemberNoEdit->text()));
    waybill.Set("order_no", S(form.OrderNoEdit->text()));
}

// The summary list as one comma text, as the log keeps it.
std::string SummaryCommaText(const std::vector<std::string> &lines)
{
    // Each summary line is added as a list entry, and CommaText joins them for one log line.
    TNameValueList list;
    for (const std::string &line : lines)
        list.Add(line);
    return list.CommaText();
}

} // namespace

// The entry's printing hold for a scope, with the status line cleared.
class TWaybillEntryCommand::TEntryScope {
public:
    // The printing hold lasts for the scope's lifetime, so a command that declares one keeps
    // printing away until it returns.
    explicit TEntryScope(const TWaybillEntryModes &modes, const TWaybillEntryLinks &links)
        : m_printing(modes.busy.Hold(TBusy::Printing))
    {
        if (links.clearStatus)
            links.clearStatus();
    }

private:
    const TBusyHold m_printing;
};

void ShowEntryChoices(TInputOrderForm &form, const TEntryChoices &choices)
{
    form.SetTemperatureItems(choices.temperature.items, choices.temperature.index);
    form.SetDistanceItems(choices.distance.items, choices.distance.index);
    form.SetPackageSizeItems(choices.packageSize.items, choices.packageSize.index);
    form.SetFragilenessItems(choices.fragileness.items, choices.fragileness.index);
    form.SetPrecisionItems(choices.precision.items, choices.precision.index);
    form.SetDeliveryTimezoneItems(choices.deliveryTimezone.items, choices.deliveryTimezone.index);
    form.SetProductNameItems(choices.productName.items, choices.productName.index);
}

// The form is held by reference and reused by every command, so each command refills it before
// running it.
TWaybillEntryCommand::TWaybillEntryCommand(TWaybillEntrySources sources, TWaybillEntryModes modes,
                                           TWaybillEntryLinks links, TInputOrderForm &form)
    : m_sources(std::move(sources)), m_modes(std::move(modes)), m_links(std::move(links)), m_form(form)
{
}

void TWaybillEntryCommand::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

void TWaybillEntryCommand::Box(const std::string &text, platform::MsgIcon icon,
                               const std::string &caption) const
{
    // Without a showBox link no box appears.
    if (m_links.showBox)
        m_links.showBox(text, icon, caption);
}

bool TWaybillEntryCommand::AfterCutOver() const
{
    return platform::Now() >= m_sources.cutOver.startOfDay();
}

// ---- New waybill by hand -------------------------------------------------------------

void TWaybillEntryCommand::NewWaybill(const TEntryChoices &choices)
{
    // Both guards run before the busy hold, so a refused command never touches printing or the
    // status line.
    const TIniConfig &current = *m_sources.config.CurrentSection;
    if (current.ReadString("account_id").empty()) {
        Box("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return;
    }
    if (!m_modes.isSenderReady) {
        Box("請至 [設定]→[託運單預設值] 設定寄件人相關資料！", platform::MsgIcon::Warning, "系統提示");
        return;
    }
    Log("INFO", "4904", "[填寫託運單]開始新增託運單資料");
    const TEntryScope busy(m_modes, m_links);

    // Prepared once before the loop, so a reopened form keeps what was typed.
    PrepareNewForm(choices);
    bool receiverSaved = false;
    while (m_form.exec() == QDialog::Accepted) {
        // A refused or unstored entry reopens the form with what was typed.
        TakeDatesBack();
        if (IsAccountRefused())
            continue;
        // A fresh waybill on each pass, so a failed try leaves nothing behind.
        TWaybill waybill;
        waybill.ClearAll();
        ReadNewWaybill(waybill);
        ResolveRouting(waybill);
        SettleOptions(waybill);
        // Defaults come after the form values, so they fill only what the form left empty, such as
        // option codes of boxes without a choice.
        FillWaybillDefaults(waybill,
                            {current, *m_sources.config.AsapTimezoneSection, m_sources.offDates,
                             m_sources.cutOver},
                            platform::Now());
        if (m_links.preparePrint)
            m_links.preparePrint(waybill);

        // The receiver is saved at most once per command; after a failed insert a later pass tries
        // again.
        if (!receiverSaved && current.ReadString("is_autosave_receiver") == "1") {
            if (m_sources.database.InsertCustomerIfNew(ReceiverOf(waybill)))
                receiverSaved = true;
            else
                Log("INFO", "5135", "[填寫託運單]儲存收件人到資料庫時發生錯誤");
        }
        if (m_sources.database.InsertWaybill(waybill)) {
            Log("INFO", "5141", "[填寫託運單]已經新增1筆託運單資料");
            Box("已經新增1筆託運單資料。", platform::MsgIcon::Information, "填寫託運單");
            // Only a stored waybill ends the loop; a failed insert shows the error and reopens the
            // form.
            break;
        }
        Box("無法儲存託運單資料，請確認後再按 [確定]。", platform::MsgIcon::Error, "填寫託運單");
    }
}

void TWaybillEntryCommand::TakeDatesBack()
{
    m_form.InitialSendDate = m_form.SendDatePicker->date();
    m_form.InitialDeliveryDate = m_form.DeliveryDatePicker->date();
}

void TWaybillEntryCommand::PrepareNewForm(const TEntryChoices &choices)
{
    const TConfiguration &config = m_sources.config;
    const TIniConfig &current = *config.CurrentSection;
    TInputOrderForm &form = m_form;
    form.ProcessId = m_sources.processId;
    form.DatabasePath = m_sources.databasePath;
    form.GatewayClient = m_sources.gateway;
    form.OffDates = &m_sources.offDates;
    form.SenderTovrel5 = current.ReadString("sender_tovrel5");
    // The timezone list shown depends on whether the cut-over day has begun.
    form.TimezoneSection = AfterCutOver() ? config.TimezoneSection.get() : config.OldTimezoneSection.get();
    form.AsapTimezoneSection = config.AsapTimezoneSection.get();
    ShowEntryChoices(form, choices);
    form.ClearInputs();
    const QDate today = platform::Now().date();
    form.InitialSendDate = today;
    // The first delivery day proposed is tomorrow, with Sundays skipped.
    form.InitialDeliveryDate = SkipSundays(today.addDays(1));
    form.ProductNameEdit->setText(Q(current.ReadString("product_name")));
    form.CommentEdit->setText(Q(current.ReadString("comment")));
    form.SetQuantityHidden(false);
    form.SetAccountList(m_modes.contractFlags);
    form.CollectLimit = m_modes.limits.collectLimit;
    form.InsuranceMax = m_modes.limits.insuranceMax;
    form.InsuranceMin = m_modes.limits.insuranceMin;
    form.VisaPrint.clear();
    form.VisaEnabled = m_modes.isVisaEnabled;
    form.PayPrint.clear();
    form.PayEnabled = m_modes.isPayEnabled;
    form.AsapEnabled = m_modes.isAsapEnabled;
    form.InsuranceCheckBox->setChecked(false);
    form.SetProductNameItems(choices.productName.items, choices.productName.index);
    // The station edition types the account and may edit it; otherwise the current account is
    // shown and locked.
    form.AccountEdit->setText(m_modes.isAccountAgent ? QString() : Q(current.ReadString("account_id")));
    form.SetAccountReadOnly(!m_modes.isAccountAgent);
    form.SetNewCaption();
}

bool TWaybillEntryCommand::IsAccountRefused() const
{
    // In the station edition the code is typed, and must be one before it is stored.
    if (!m_modes.isAccountAgent || LooksLikeAccountCode(S(m_form.AccountEdit->text())))
        return false;
    Box("契客代號格式錯誤。", platform::MsgIcon::Error, S(m_form.windowTitle()));
    return true;
}

void TWaybillEntryCommand::ReadNewWaybill(TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    const TInputOrderForm &form = m_form;
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
    ReadEntryFormTexts(form, waybill);
    // A box without a choice gives an empty code, which FillWaybillDefaults then fills from the
    // current settings.
    for (const TEntryOption &option : EntryOptions(form, config))
        waybill.Set(option.key, CodeAt(*option.section, option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    // The same index means different codes in each section, so it is looked up in the list the
    // form showed: fast-delivery slots, or the new or old list by cut-over.
    const TIniConfig &zones = IsYes(form.AsapPrint) ? *config.AsapTimezoneSection
                              : AfterCutOver()      ? *config.TimezoneSection
                                                    : *config.OldTimezoneSection;
    waybill.Set("delivery_timezone", CodeAt(zones, form.TimezoneIndex));
    waybill.Set("pc_name", m_sources.pcName);
}

// The receiver's routing code, delivery station and department from the
// gateway; a failed look-up leaves the keys as they are.
bool TWaybillEntryCommand::ResolveRouting(TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    const std::string tallyMode = config.TallyBaseModeSection->ReadString("tallybase_mode");
    std::string temperature = waybill.Get("temperature");
    if (temperature.empty())
        temperature = config.CurrentSection->ReadString("temperature");
    std::string code, deptId, deptName, closed, message;
    // No resolver link, or a failed look-up, returns false and leaves the routing keys untouched.
    if (!m_links.resolveTovrel5 ||
        !m_links.resolveTovrel5(waybill.Get("receiver_address"), temperature, waybill.Get("account_id"),
                                code, deptId, deptName, closed, message))
        return false;
    if (code.empty()) {
        // An empty routing code is stored as "00000" and no base is queried.
        code = "00000";
    } else if (!SameTextBytes(tallyMode, "0") || IsYes(waybill.Get("asap_print"))) {
        std::string base;
        if (m_links.queryBase && m_links.queryBase(code, base, message))
            waybill.Set("delivery_base", base);
    }
    ApplyAddressRoute(waybill, {code, deptId, deptName, closed});
    return true;
}

// Fast delivery where the area has none, freight collect and the declared value.
void TWaybillEntryCommand::SettleOptions(TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    const TInputOrderForm &form = m_form;
    // IsAsapDeliveryArea returns false for every area, so a "Y" here always becomes "N" with the
    // "不指定" slot.
    if (IsYes(waybill.Get("asap_print")) &&
        !IsAsapDeliveryArea(waybill.Get("receiver_tovrel5"),
                            config.CurrentSection->ReadString("sender_tovrel5"))) {
        waybill.Set("asap_print", "N");
        waybill.Set("delivery_timezone", config.TimezoneSection->ValueOfName("不指定"));
    }
    waybill.Set("is_delivepay", form.IsDelivePayCheckBox->isChecked() ? "Y" : "N");
    // Insurance and its flag both come from ResolveDeclaredValue, from the typed texts, the
    // checkbox and the mode limits.
    const TDeclaredValue declared =
        ResolveDeclaredValue(S(form.InsuranceEdit->text()), S(form.ProductPriceEdit->text()),
                             form.InsuranceCheckBox->isChecked(), m_modes.limits);
    waybill.Set("insurance", declared.insurance);
    waybill.Set("is_insurance", declared.isInsurance);
}

// ---- Editing a listed waybill ----------------------------------------------------------

void TWaybillEntryCommand::EditWaybill(TWaybill &waybill)
{
    // The id is kept before the form is read back, for the log lines and the stored-department
    // look-up.
    const std::string id = waybill.Get("id");
    Log("INFO", "6764", "開始編輯託運單資料 (waybill.id=" + id + ")");
    const TEntryScope busy(m_modes, m_links);

    LoadFormFromWaybill(waybill);
    TInputOrderForm &form = m_form;
    std::vector<std::string> summary;
    form.GetSummaryText(summary);
    // The summary is logged before and after editing, so the log shows both versions.
    Log("INFO", "6882", "[編輯前內容]" + SummaryCommaText(summary));
    if (IsYes(waybill.Get("is_delivepay"))) {
        form.IsDelivePayCheckBox->setChecked(true);
        // Freight-collect waybills get their visa and payment print choices locked.
        for (QRadioButton *button : {form.rbtn_PrintVisa, form.rbtn_NoPrintVisa, form.rbtn_PrintRange,
                                     form.rbtn_PrintPay, form.rbtn_NoPrintPay, form.rbtn_PrintRangePay})
            button->setEnabled(false);
    } else {
        form.InsuranceCheckBox->setChecked(IsYes(waybill.Get("is_insurance")));
        form.IsDelivePayCheckBox->setChecked(false);
    }

    // Unlike a new waybill, any accepted pass with a valid account ends the loop, whether the
    // update succeeds or not.
    while (form.exec() == QDialog::Accepted) {
        TakeDatesBack();
        if (IsAccountRefused())
            continue;
        form.GetSummaryText(summary);
        Log("INFO", "6910", "[編輯後內容]" + SummaryCommaText(summary));
        ReadBackEditedWaybill(waybill);
        const bool routed = ResolveRouting(waybill);
        SettleOptions(waybill);
        FillWaybillDefaults(waybill,
                            {*m_sources.config.CurrentSection, *m_sources.config.AsapTimezoneSection,
                             m_sources.offDates, m_sources.cutOver},
                            platform::Now());
        if (m_links.preparePrint)
            m_links.preparePrint(waybill);
        // The paper keys are cleared so the next print chooses them again.
        waybill.ClearValue("paper_type");
        waybill.ClearValue("paper_id");
        // Only after a failed routing look-up are the stored department keys restored.
        if (!routed)
            KeepStoredDepartment(waybill, id);
        if (m_sources.database.UpdateWaybill(waybill)) {
            Log("INFO", "7063", "成功更新託運單資料庫 (waybill.id=" + id + ")");
            if (m_links.edited)
                m_links.edited();
        } else {
            Log("INFO", "7070", "無法更新託運單資料庫 (waybill.id=" + id + ")");
            Box("無法儲存修改後的託運單內容。", platform::MsgIcon::Error);
        }
        break;
    }
}

// The list does not load the department keys: after a failed look-up the
// stored ones are kept rather than blanked.
void TWaybillEntryCommand::KeepStoredDepartment(TWaybill &waybill, const std::string &id) const
{
    TWaybillDb &db = m_sources.database;
    // RowCount counts the header row, so at least one data row needs more than 1.
    if (db.Query("SELECT dept_id,dept_name,dept_closeed FROM waybill WHERE id=?", {TSqlValue(id)}) &&
        db.RowCount() > 1) {
        waybill.Set("dept_id", db.GetField(1, 0));
        waybill.Set("dept_name", db.GetField(1, 1));
        waybill.Set("dept_closeed", db.GetField(1, 2));
    }
}

void TWaybillEntryCommand::LoadFormFromWaybill(TWaybill &waybill)
{
    const TConfiguration &config = m_sources.config;
    TInputOrderForm &form = m_form;
    form.ProcessId = m_sources.processId;
    form.DatabasePath = m_sources.databasePath;
    form.GatewayClient = m_sources.gateway;
    form.OffDates = &m_sources.offDates;
    form.SenderTovrel5 = config.CurrentSection->ReadString("sender_tovrel5");
    // Editing always offers the new timezone list, whatever the cut-over.
    form.TimezoneSection = config.TimezoneSection.get();
    form.AsapTimezoneSection = config.AsapTimezoneSection.get();
    form.InsuranceMax = m_modes.limits.insuranceMax;
    form.InsuranceMin = m_modes.limits.insuranceMin;
    form.ClearInputs();

    form.NameEdit->setText(Q(waybill.Get("receiver_name")));
    form.AddressEdit->setText(Q(waybill.Get("receiver_address")));
    form.PhoneEdit->setText(Q(waybill.Get("receiver_phone")));
    form.MobileEdit->setText(Q(waybill.Get("receiver_mobile")));
    form.ProductPriceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("product_price")))));
    form.VisaPrint = waybill.Get("visa_print");
    form.PayPrint = waybill.Get("pay_print");
    form.AsapPrint = waybill.Get("asap_print");
    form.VisaEnabled = m_modes.isVisaEnabled;
    form.PayEnabled = m_modes.isPayEnabled;
    form.AsapEnabled = m_modes.isAsapEnabled;
    form.InsuranceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("insurance")))));
    form.ProductNameEdit->setText(Q(waybill.Get("product_name")));
    form.CommentEdit->setText(Q(waybill.Get("comment")));
    form.MemberNoEdit->setText(Q(waybill.Get("member_no")));
    form.OrderNoEdit->setText(Q(waybill.Get("order_no")));
    std::vector<std::string> products;
    int chosen = -1;
    // The product list is rebuilt from the section; chosen stays -1 when the waybill's product is
    // not in it.
    for (std::int32_t i = 0; i < config.ProductNameSection->Count(); ++i) {
        products.push_back(config.ProductNameSection->NameAt(i));
        if (SameTextBytes(products.back(), waybill.Get("product_name")))
            chosen = i;
    }
    form.SetProductNameItems(products, chosen);
    form.ProductDescEdit->setText(Q(waybill.Get("product_desc")));
    // A waybill that already has a tracking number gets its quantity field hidden.
    form.SetQuantityHidden(!waybill.IsEmpty("tracking_number"));
    form.SetAccountList(m_modes.contractFlags);

    QDate sendDate, deliveryDate;
    // A missing or unreadable date only warns; the form still gets the date as it was read.
    if (!waybill.GetSendDate(sendDate))
        Box("出貨日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialSendDate = sendDate;
    if (!waybill.GetDeliveryDate(deliveryDate))
        Box("預定配達日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialDeliveryDate = deliveryDate;

    if (IsYes(waybill.Get("asap_print"))) {
        // A fast-delivery slot not in its section leaves the index at -1.
        form.TimezoneIndex = config.AsapTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
    } else if (AfterCutOver()) {
        const int index = config.TimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        // After the cut-over an unknown slot shows index 2.
        form.TimezoneIndex = index < 0 ? 2 : index;
    } else {
        // Before the cut-over "5" is shown as "3", and the waybill itself is changed to "3".
        if (waybill.Get("delivery_timezone") == "5")
            waybill.Set("delivery_timezone", "3");
        const int index = config.OldTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        form.TimezoneIndex = index < 0 ? 0 : index;
    }

    for (const TEntryOption &option : EntryOptions(form, config))
        option.box->setCurrentIndex(option.section->IndexOfValue(waybill.Get(option.key)));
    form.QtyEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("quantity"), 1))));
    form.CollectLimit = m_modes.limits.collectLimit;
    form.SetEditCaption();
    form.AccountEdit->setText(Q(waybill.Get("account_id")));
    form.SetAccountReadOnly(!m_modes.isAccountAgent);
}

void TWaybillEntryCommand::ReadBackEditedWaybill(TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    const TInputOrderForm &form = m_form;
    ReadEntryFormTexts(form, waybill);
    // An option without a choice keeps what the waybill had.
    for (const TEntryOption &option : EntryOptions(form, config))
        if (option.box->currentIndex() >= 0)
            waybill.Set(option.key, option.section->ValueAt(option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    std::string zone;
    if (IsYes(form.AsapPrint)) {
        zone = CodeAt(*config.AsapTimezoneSection, form.TimezoneIndex);
    } else {
        // Outside fast delivery the slot is read from the new list whatever the cut-over, and no
        // choice gives "2".
        zone = CodeAt(*config.TimezoneSection, form.TimezoneIndex);
        if (zone.empty())
            zone = "2";
    }
    waybill.Set("delivery_timezone", zone);
    // Quantity is read last, after the options and the timezone, and normalised through
    // WholeNumber.
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
}
