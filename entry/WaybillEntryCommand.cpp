#include "entry/WaybillEntryCommand.h"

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

#include <array>

namespace {

std::string DateText(const QDate &date) { return S(date.toString("yyyy-MM-dd")); }

// The code of the chosen line of an option section; empty without a choice.
std::string CodeAt(const TIniConfig &section, int index)
{
    return index < 0 ? std::string() : section.ValueAt(index);
}

// The section that holds the codes of each option box, and the waybill key it fills.
struct TEntryOption {
    TEntryOptionBox box;
    const TIniConfig *section;
    const char *key;
};

std::array<TEntryOption, 5> EntryOptions(const TConfiguration &config)
{
    return {{
        {EoTemperature, config.TemperatureSection.get(), "temperature"},
        {EoPackageSize, config.PackageSizeSection.get(), "package_size"},
        {EoDistance, config.DistanceSection.get(), "distance"},
        {EoFragileness, config.FragilenessSection.get(), "fragileness"},
        {EoPrecision, config.PrecisionSection.get(), "precision"},
    }};
}

// The typed fields and chosen marks that a new and an edited waybill both
// take from the form, in the order the waybill keeps them.
void ReadEntryFormTexts(const TWaybillEntryValues &values, TWaybill &waybill)
{
    waybill.Set("account_id", values.account);
    waybill.Set("receiver_name", values.name);
    waybill.Set("receiver_address", values.address);
    waybill.Set("receiver_phone", values.phone);
    waybill.Set("receiver_mobile", values.mobile);
    waybill.Set("product_name", values.productChoice);
    waybill.Set("product_desc", values.productDesc);
    waybill.Set("product_price", std::to_string(WholeNumber(values.productPrice)));
    waybill.Set("visa_print", values.visaPrint);
    waybill.Set("pay_print", values.payPrint);
    waybill.Set("asap_print", values.asapPrint);
    waybill.Set("insurance", std::to_string(WholeNumber(values.insurance)));
    waybill.Set("comment", values.comment);
    waybill.Set("member_no", values.memberNo);
    waybill.Set("order_no", values.orderNo);
}

// The summary list as one comma text, as the log keeps it.
std::string SummaryCommaText(const std::vector<std::string> &lines)
{
    TNameValueList list;
    for (const std::string &line : lines)
        list.Add(line);
    return list.CommaText();
}

} // namespace

// The entry's printing hold for a scope, with the status line cleared.
class TWaybillEntryCommand::TEntryScope {
public:
    explicit TEntryScope(const TWaybillEntryModes &modes, const TWaybillEntryLinks &links)
        : m_printing(modes.busy.Hold(TBusy::Printing))
    {
        if (links.clearStatus)
            links.clearStatus();
    }

private:
    const TBusyHold m_printing;
};

TWaybillEntryCommand::TWaybillEntryCommand(TWaybillEntrySources sources, TWaybillEntryModes modes,
                                           TWaybillEntryLinks links,
                                           std::unique_ptr<TWaybillEntryWindow> window)
    : m_sources(std::move(sources)), m_modes(std::move(modes)), m_links(std::move(links)),
      m_window(std::move(window))
{
}

void TWaybillEntryCommand::Log(const char *level, const char *tag, const std::string &text) const
{
    m_sources.logger.Write(level, m_sources.processId, tag, text);
}

void TWaybillEntryCommand::Box(const std::string &text, platform::MsgIcon icon,
                               const std::string &caption) const
{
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

    PrepareNewForm(choices);
    bool receiverSaved = false;
    while (m_window->Run()) {
        // A refused or unstored entry reopens the form with what was typed.
        const TWaybillEntryValues values = m_window->Values();
        if (IsAccountRefused(values))
            continue;
        TWaybill waybill;
        waybill.ClearAll();
        ReadNewWaybill(values, waybill);
        ResolveRouting(waybill);
        SettleOptions(values, waybill);
        FillWaybillDefaults(waybill,
                            {current, *m_sources.config.AsapTimezoneSection, m_sources.offDates,
                             m_sources.cutOver},
                            platform::Now());
        if (m_links.preparePrint)
            m_links.preparePrint(waybill);

        if (!receiverSaved && current.ReadString("is_autosave_receiver") == "1") {
            if (m_sources.database.InsertCustomerIfNew(ReceiverOf(waybill)))
                receiverSaved = true;
            else
                Log("INFO", "5135", "[填寫託運單]儲存收件人到資料庫時發生錯誤");
        }
        if (m_sources.database.InsertWaybill(waybill)) {
            Log("INFO", "5141", "[填寫託運單]已經新增1筆託運單資料");
            Box("已經新增1筆託運單資料。", platform::MsgIcon::Information, "填寫託運單");
            break;
        }
        Box("無法儲存託運單資料，請確認後再按 [確定]。", platform::MsgIcon::Error, "填寫託運單");
    }
}

TWaybillEntryContext TWaybillEntryCommand::Context() const
{
    const TConfiguration &config = m_sources.config;
    TWaybillEntryContext context;
    context.processId = m_sources.processId;
    context.databasePath = m_sources.databasePath;
    context.gateway = m_sources.gateway;
    context.offDates = &m_sources.offDates;
    context.senderTovrel5 = config.CurrentSection->ReadString("sender_tovrel5");
    context.timezoneSection = config.TimezoneSection.get();
    context.asapTimezoneSection = config.AsapTimezoneSection.get();
    context.contractFlags = m_modes.contractFlags;
    context.limits = m_modes.limits;
    context.visaEnabled = m_modes.isVisaEnabled;
    context.payEnabled = m_modes.isPayEnabled;
    context.asapEnabled = m_modes.isAsapEnabled;
    context.accountReadOnly = !m_modes.isAccountAgent;
    return context;
}

void TWaybillEntryCommand::PrepareNewForm(const TEntryChoices &choices)
{
    const TConfiguration &config = m_sources.config;
    const TIniConfig &current = *config.CurrentSection;
    TWaybillEntryContext context = Context();
    if (!AfterCutOver())
        context.timezoneSection = config.OldTimezoneSection.get();
    TWaybillEntryValues values;
    const QDate today = platform::Now().date();
    values.sendDate = today;
    values.deliveryDate = SkipSundays(today.addDays(1));
    values.productName = current.ReadString("product_name");
    values.comment = current.ReadString("comment");
    if (!m_modes.isAccountAgent)
        values.account = current.ReadString("account_id");
    m_window->LoadNew(context, choices, values);
}

bool TWaybillEntryCommand::IsAccountRefused(const TWaybillEntryValues &values) const
{
    // In the station edition the code is typed, and must be one before it is stored.
    if (!m_modes.isAccountAgent || LooksLikeAccountCode(values.account))
        return false;
    Box("契客代號格式錯誤。", platform::MsgIcon::Error, m_window->Caption());
    return true;
}

void TWaybillEntryCommand::ReadNewWaybill(const TWaybillEntryValues &values, TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    waybill.Set("quantity", std::to_string(WholeNumber(values.quantity)));
    ReadEntryFormTexts(values, waybill);
    for (const TEntryOption &option : EntryOptions(config))
        waybill.Set(option.key, CodeAt(*option.section, values.options[option.box]));
    waybill.Set("send_date", DateText(values.sendDate));
    waybill.Set("delivery_date", DateText(values.deliveryDate));
    const TIniConfig &zones = IsYes(values.asapPrint) ? *config.AsapTimezoneSection
                              : AfterCutOver()        ? *config.TimezoneSection
                                                      : *config.OldTimezoneSection;
    waybill.Set("delivery_timezone", CodeAt(zones, values.timezoneIndex));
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
    if (!m_links.resolveTovrel5 ||
        !m_links.resolveTovrel5(waybill.Get("receiver_address"), temperature, waybill.Get("account_id"),
                                code, deptId, deptName, closed, message))
        return false;
    if (code.empty()) {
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
void TWaybillEntryCommand::SettleOptions(const TWaybillEntryValues &values, TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    if (IsYes(waybill.Get("asap_print")) &&
        !IsAsapDeliveryArea(waybill.Get("receiver_tovrel5"),
                            config.CurrentSection->ReadString("sender_tovrel5"))) {
        waybill.Set("asap_print", "N");
        waybill.Set("delivery_timezone", config.TimezoneSection->ValueOfName("不指定"));
    }
    waybill.Set("is_delivepay", values.delivePay ? "Y" : "N");
    const TDeclaredValue declared = ResolveDeclaredValue(values.insurance, values.productPrice,
                                                         values.insuranceChecked, m_modes.limits);
    waybill.Set("insurance", declared.insurance);
    waybill.Set("is_insurance", declared.isInsurance);
}

// ---- Editing a listed waybill ----------------------------------------------------------

void TWaybillEntryCommand::EditWaybill(TWaybill &waybill)
{
    const std::string id = waybill.Get("id");
    Log("INFO", "6764", "開始編輯託運單資料 (waybill.id=" + id + ")");
    const TEntryScope busy(m_modes, m_links);

    LoadFormFromWaybill(waybill);
    Log("INFO", "6882", "[編輯前內容]" + SummaryCommaText(m_window->SummaryLines()));
    m_window->ShowStoredMarks(IsYes(waybill.Get("is_delivepay")), IsYes(waybill.Get("is_insurance")));

    while (m_window->Run()) {
        const TWaybillEntryValues values = m_window->Values();
        if (IsAccountRefused(values))
            continue;
        Log("INFO", "6910", "[編輯後內容]" + SummaryCommaText(m_window->SummaryLines()));
        ReadBackEditedWaybill(values, waybill);
        const bool routed = ResolveRouting(waybill);
        SettleOptions(values, waybill);
        FillWaybillDefaults(waybill,
                            {*m_sources.config.CurrentSection, *m_sources.config.AsapTimezoneSection,
                             m_sources.offDates, m_sources.cutOver},
                            platform::Now());
        if (m_links.preparePrint)
            m_links.preparePrint(waybill);
        waybill.ClearValue("paper_type");
        waybill.ClearValue("paper_id");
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
    TWaybillEntryValues values;
    values.name = waybill.Get("receiver_name");
    values.address = waybill.Get("receiver_address");
    values.phone = waybill.Get("receiver_phone");
    values.mobile = waybill.Get("receiver_mobile");
    values.productPrice = std::to_string(WholeNumber(waybill.Get("product_price")));
    values.visaPrint = waybill.Get("visa_print");
    values.payPrint = waybill.Get("pay_print");
    values.asapPrint = waybill.Get("asap_print");
    values.insurance = std::to_string(WholeNumber(waybill.Get("insurance")));
    values.productName = waybill.Get("product_name");
    values.comment = waybill.Get("comment");
    values.memberNo = waybill.Get("member_no");
    values.orderNo = waybill.Get("order_no");
    for (std::int32_t i = 0; i < config.ProductNameSection->Count(); ++i) {
        values.products.items.push_back(config.ProductNameSection->NameAt(i));
        if (SameTextBytes(values.products.items.back(), waybill.Get("product_name")))
            values.products.index = i;
    }
    values.productDesc = waybill.Get("product_desc");
    values.quantityHidden = !waybill.IsEmpty("tracking_number");

    if (!waybill.GetSendDate(values.sendDate))
        Box("出貨日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    if (!waybill.GetDeliveryDate(values.deliveryDate))
        Box("預定配達日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);

    if (IsYes(waybill.Get("asap_print"))) {
        values.timezoneIndex = config.AsapTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
    } else if (AfterCutOver()) {
        const int index = config.TimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        values.timezoneIndex = index < 0 ? 2 : index;
    } else {
        if (waybill.Get("delivery_timezone") == "5")
            waybill.Set("delivery_timezone", "3");
        const int index = config.OldTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        values.timezoneIndex = index < 0 ? 0 : index;
    }

    for (const TEntryOption &option : EntryOptions(config))
        values.options[option.box] = option.section->IndexOfValue(waybill.Get(option.key));
    values.quantity = std::to_string(WholeNumber(waybill.Get("quantity"), 1));
    values.account = waybill.Get("account_id");
    m_window->LoadStored(Context(), values);
}

void TWaybillEntryCommand::ReadBackEditedWaybill(const TWaybillEntryValues &values,
                                                 TWaybill &waybill) const
{
    const TConfiguration &config = m_sources.config;
    ReadEntryFormTexts(values, waybill);
    // An option without a choice keeps what the waybill had.
    for (const TEntryOption &option : EntryOptions(config))
        if (values.options[option.box] >= 0)
            waybill.Set(option.key, option.section->ValueAt(values.options[option.box]));
    waybill.Set("send_date", DateText(values.sendDate));
    waybill.Set("delivery_date", DateText(values.deliveryDate));
    std::string zone;
    if (IsYes(values.asapPrint)) {
        zone = CodeAt(*config.AsapTimezoneSection, values.timezoneIndex);
    } else {
        zone = CodeAt(*config.TimezoneSection, values.timezoneIndex);
        if (zone.empty())
            zone = "2";
    }
    waybill.Set("delivery_timezone", zone);
    waybill.Set("quantity", std::to_string(WholeNumber(values.quantity)));
}
