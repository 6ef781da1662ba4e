// The main window's hand entry: a new waybill typed in the single-waybill
// form, and an unprinted waybill of the list edited in the same form.
#include "app/BusyScope.h"
#include "app/MainFrm.h"
#include "app/MainUnit.h"
#include "app/mainform/WaybillListPage.h"
#include "app/WaybillListModel.h"

#include "entry/InputCustomerOrderFrm.h"
#include "entry/InputOrderFrm.h"
#include "entry/InputOrderRules.h"
#include "foundation/Iniconfig.h"
#include "foundation/ScopedFlag.h"
#include "gateway/AddressLookUps.h"
#include "platform/TextCompare.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/TrackingNumber.h"
#include "foundation/Listviewex.h"
#include "platform/Utf8.h"
#include "print/Addresslabel.h"
#include "print/mainform/MainFrmPrintScope.h"
#include "print/PrintWaybillFrm.h"
#include "platform/Clock.h"
#include "store/Customer.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QTabWidget>
#include <QUrl>

#include <array>

namespace {

// The carrier's public tracking page.
const char *const kTrackingHost = "https://www.tovrel.example";

std::vector<std::string> ItemsOf(const QComboBox *box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(S(box->itemText(i)));
    return items;
}

std::string DateText(const QDateEdit *picker) { return S(picker->date().toString("yyyy-MM-dd")); }

// The code of the chosen line of an option section; empty without a choice.
std::string CodeAt(const TIniConfig &section, int index)
{
    return index < 0 ? std::string() : section.ValueAt(index);
}

// The option boxes of the single-waybill form, each with the section that
// holds its codes and the waybill key it fills.
struct TEntryOption {
    QComboBox *box;
    const TIniConfig *section;
    const char *key;
};

std::array<TEntryOption, 5> EntryOptions(const TInputOrderForm &form, const TMainForm &main)
{
    return {{
        {form.TemperatureComboBox, main.Configuration().TemperatureSection.get(), "temperature"},
        {form.PackageSizeComboBox, main.Configuration().PackageSizeSection.get(), "package_size"},
        {form.DistanceComboBox, main.Configuration().DistanceSection.get(), "distance"},
        {form.FragilenessComboBox, main.Configuration().FragilenessSection.get(), "fragileness"},
        {form.PrecisionComboBox, main.Configuration().PrecisionSection.get(), "precision"},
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
    TNameValueList list;
    for (const std::string &line : lines)
        list.Add(line);
    return list.CommaText();
}

// The window's entry busy state for a scope: print-or-entry set, the upload
// paused and the gateway marked busy, each given back on every way out.
class TEntryBusy {
public:
    explicit TEntryBusy(TMainForm &form)
        : m_entry(form.BusyState().IsPrinting, true), m_pause(form.UploadWorker()),
          m_idle(form.BusyState().IsGatewayIdle, false)
    {
    }

private:
    TScopedFlag m_entry;
    TUploadPause m_pause;
    TScopedFlag m_idle;
};

} // namespace

void TMainForm::BuildEntryForms()
{
    InputOrderForm = new TInputOrderForm(this);
    InputCustomerOrderForm = new TInputCustomerOrderForm(this);
    connect(ShortcutToolButton4, &QToolButton::clicked, this,
            [this] { ShortcutToolButton4Click(ShortcutToolButton4); });
    connect(ShortcutToolButton1, &QToolButton::clicked, this,
            [this] { ShortcutToolButton1Click(ShortcutToolButton1); });
    connect(WaybillListView, &QTreeView::doubleClicked, this,
            [this] { WaybillListViewDblClick(WaybillListView); });
}

void TMainForm::FillEntryFormChoices()
{
    TInputOrderForm &form = *InputOrderForm;
    form.SetTemperatureItems(ItemsOf(TemperatureComboBox), TemperatureComboBox->currentIndex());
    form.SetDistanceItems(ItemsOf(DistanceComboBox), DistanceComboBox->currentIndex());
    form.SetPackageSizeItems(ItemsOf(PackageSizeComboBox), PackageSizeComboBox->currentIndex());
    form.SetFragilenessItems(ItemsOf(FragilenessComboBox), FragilenessComboBox->currentIndex());
    form.SetPrecisionItems(ItemsOf(PrecisionComboBox), PrecisionComboBox->currentIndex());
    form.SetDeliveryTimezoneItems(ItemsOf(DeliveryTimezoneComboBox),
                                  DeliveryTimezoneComboBox->currentIndex());
    form.SetProductNameItems(ItemsOf(ProductNameComboBox), ProductNameComboBox->currentIndex());
}

// ---- New waybill by hand -------------------------------------------------------------

void TMainForm::ShortcutToolButton1Click(QObject *)
{
    if (CurrentSection->ReadString("account_id").empty()) {
        ShowBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return;
    }
    if (!IsSenderReady) {
        ShowBox("請至 [設定]→[託運單預設值] 設定寄件人相關資料！", platform::MsgIcon::Warning,
                "系統提示");
        return;
    }
    Log("INFO", "4904", "[填寫託運單]開始新增託運單資料");
    TEntryBusy busy(*this);
    StatusTextPanel->clear();
    StatusBar->repaint();

    PrepareNewEntryForm();
    bool receiverSaved = false;
    TInputOrderForm &form = *InputOrderForm;
    while (form.exec() == QDialog::Accepted) {
        // A refused or unstored entry reopens the form with what was typed.
        form.InitialSendDate = form.SendDatePicker->date();
        form.InitialDeliveryDate = form.DeliveryDatePicker->date();
        if (IsEntryAccountRefused())
            continue;
        TWaybill waybill;
        waybill.ClearAll();
        ReadNewEntryWaybill(waybill);
        ResolveEntryRouting(waybill);
        SettleEntryOptions(waybill);
        FillWaybillDefaults(waybill);
        PrepareWaybillPrintVars(&waybill);

        if (!receiverSaved && CurrentSection->ReadString("is_autosave_receiver") == "1") {
            if (WaybillDb->InsertCustomerIfNew(ReceiverOf(waybill)))
                receiverSaved = true;
            else
                Log("INFO", "5135", "[填寫託運單]儲存收件人到資料庫時發生錯誤");
        }
        if (WaybillDb->InsertWaybill(waybill)) {
            Log("INFO", "5141", "[填寫託運單]已經新增1筆託運單資料");
            ShowBox("已經新增1筆託運單資料。", platform::MsgIcon::Information, "填寫託運單");
            break;
        }
        ShowBox("無法儲存託運單資料，請確認後再按 [確定]。", platform::MsgIcon::Error, "填寫託運單");
    }
}

void TMainForm::PrepareNewEntryForm()
{
    TInputOrderForm &form = *InputOrderForm;
    const TIniConfig &current = *CurrentSection;
    const bool afterCutOver = platform::Now() >= CutOverDate.startOfDay();
    form.ProcessId = ProcessId;
    form.DatabasePath = DatabasePath;
    form.GatewayClient = KestrinApi.get();
    form.OffDates = &OffDates;
    form.SenderTovrel5 = current.ReadString("sender_tovrel5");
    form.TimezoneSection = afterCutOver ? TimezoneSection.get() : OldTimezoneSection.get();
    form.AsapTimezoneSection = AsapTimezoneSection.get();
    FillEntryFormChoices();
    form.ClearInputs();
    const QDate today = platform::Now().date();
    form.InitialSendDate = today;
    form.InitialDeliveryDate = SkipSundays(today.addDays(1));
    form.ProductNameEdit->setText(Q(current.ReadString("product_name")));
    form.CommentEdit->setText(Q(current.ReadString("comment")));
    form.SetQuantityHidden(false);
    form.SetAccountList(ContractFlags ? *ContractFlags : std::vector<std::string>{});
    form.CollectLimit = static_cast<std::uint32_t>(CollectLimit);
    form.InsuranceMax = static_cast<std::uint32_t>(InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(InsuranceMin);
    form.VisaPrint.clear();
    form.VisaEnabled = IsVisaEnabled;
    form.PayPrint.clear();
    form.PayEnabled = IsPayEnabled;
    form.AsapEnabled = IsAsapEnabled;
    form.InsuranceCheckBox->setChecked(false);
    form.SetProductNameItems(ItemsOf(ProductNameComboBox), ProductNameComboBox->currentIndex());
    form.AccountEdit->setText(IsAccountAgent ? QString() : Q(current.ReadString("account_id")));
    form.SetAccountReadOnly(!IsAccountAgent);
    form.SetNewCaption();
}

bool TMainForm::IsEntryAccountRefused()
{
    // In the station edition the code is typed, and must be one before it is stored.
    if (!IsAccountAgent || LooksLikeAccountCode(S(InputOrderForm->AccountEdit->text())))
        return false;
    ShowBox("契客代號格式錯誤。", platform::MsgIcon::Error, S(InputOrderForm->windowTitle()));
    return true;
}

void TMainForm::ReadNewEntryWaybill(TWaybill &waybill)
{
    const TInputOrderForm &form = *InputOrderForm;
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
    ReadEntryFormTexts(form, waybill);
    for (const TEntryOption &option : EntryOptions(form, *this))
        waybill.Set(option.key, CodeAt(*option.section, option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    const bool afterCutOver = platform::Now() >= CutOverDate.startOfDay();
    const TIniConfig &zones = IsYes(form.AsapPrint) ? *AsapTimezoneSection
                              : afterCutOver        ? *TimezoneSection
                                                    : *OldTimezoneSection;
    waybill.Set("delivery_timezone", CodeAt(zones, form.TimezoneIndex));
    waybill.Set("pc_name", PcName);
}

// The receiver's routing code, delivery station and department from the
// gateway; a failed look-up leaves the keys as they are.
bool TMainForm::ResolveEntryRouting(TWaybill &waybill)
{
    const std::string tallyMode = TallyBaseModeSection->ReadString("tallybase_mode");
    std::string temperature = waybill.Get("temperature");
    if (temperature.empty())
        temperature = CurrentSection->ReadString("temperature");
    std::string code, deptId, deptName, closed, message;
    if (!ResolveTovrel5V3(waybill.Get("receiver_address"), temperature, waybill.Get("account_id"),
                          code, deptId, deptName, closed, message))
        return false;
    if (code.empty()) {
        code = "00000";
    } else if (!SameTextBytes(tallyMode, "0") || IsYes(waybill.Get("asap_print"))) {
        std::string base;
        if (QueryBaseOne(code, base, message))
            waybill.Set("delivery_base", base);
    }
    ApplyAddressRoute(waybill, {code, deptId, deptName, closed});
    return true;
}

// Fast delivery where the area has none, freight collect and the declared value.
void TMainForm::SettleEntryOptions(TWaybill &waybill)
{
    const TInputOrderForm &form = *InputOrderForm;
    if (IsYes(waybill.Get("asap_print")) &&
        !IsAsapDeliveryArea(waybill.Get("receiver_tovrel5"),
                            CurrentSection->ReadString("sender_tovrel5"))) {
        waybill.Set("asap_print", "N");
        waybill.Set("delivery_timezone", TimezoneSection->ValueOfName("不指定"));
    }
    waybill.Set("is_delivepay", form.IsDelivePayCheckBox->isChecked() ? "Y" : "N");
    const TInputOrderLimits limits{static_cast<std::uint32_t>(CollectLimit),
                                   static_cast<std::uint32_t>(InsuranceMax),
                                   static_cast<std::uint32_t>(InsuranceMin)};
    const TDeclaredValue declared =
        ResolveDeclaredValue(S(form.InsuranceEdit->text()), S(form.ProductPriceEdit->text()),
                             form.InsuranceCheckBox->isChecked(), limits);
    waybill.Set("insurance", declared.insurance);
    waybill.Set("is_insurance", declared.isInsurance);
}

// ---- Editing a listed waybill ----------------------------------------------------------

void TMainForm::WaybillListViewDblClick(QObject *)
{
    const QModelIndexList selected = WaybillListView->selectionModel()->selectedRows();
    TWaybill *waybill = selected.isEmpty() ? nullptr : WaybillList->Waybill(selected.first().row());
    if (!waybill)
        return;
    switch (TabControl1->currentIndex()) {
    case 1:
        OpenTrackingPage(*waybill);
        return;
    case 2:
        return;
    default:
        EditListedWaybill(*waybill);
    }
}

void TMainForm::OpenTrackingPage(const TWaybill &waybill)
{
    const std::string number = waybill.Get("tracking_number");
    // Only a real tracking number reaches the address, and never a shell.
    if (number.empty() || !IsValidTrackingNumber(number)) {
        ShowBox("沒有託運單號碼可查詢。", platform::MsgIcon::Error);
        return;
    }
    const QByteArray encoded = QUrl::toPercentEncoding(Q(number));
    OpenWebAddress(std::string(kTrackingHost) + "/Track/Detail?BillID=" + encoded.toStdString());
}

void TMainForm::EditListedWaybill(TWaybill &waybill)
{
    const std::string id = waybill.Get("id");
    Log("INFO", "6764", "開始編輯託運單資料 (waybill.id=" + id + ")");
    TEntryBusy busy(*this);
    StatusTextPanel->clear();
    StatusBar->repaint();

    LoadEntryFormFromWaybill(waybill);
    TInputOrderForm &form = *InputOrderForm;
    std::vector<std::string> summary;
    form.GetSummaryText(summary);
    Log("INFO", "6882", "[編輯前內容]" + SummaryCommaText(summary));
    if (IsYes(waybill.Get("is_delivepay"))) {
        form.IsDelivePayCheckBox->setChecked(true);
        for (QRadioButton *button : {form.rbtn_PrintVisa, form.rbtn_NoPrintVisa, form.rbtn_PrintRange,
                                     form.rbtn_PrintPay, form.rbtn_NoPrintPay, form.rbtn_PrintRangePay})
            button->setEnabled(false);
    } else {
        form.InsuranceCheckBox->setChecked(IsYes(waybill.Get("is_insurance")));
        form.IsDelivePayCheckBox->setChecked(false);
    }

    while (form.exec() == QDialog::Accepted) {
        form.InitialSendDate = form.SendDatePicker->date();
        form.InitialDeliveryDate = form.DeliveryDatePicker->date();
        if (IsEntryAccountRefused())
            continue;
        form.GetSummaryText(summary);
        Log("INFO", "6910", "[編輯後內容]" + SummaryCommaText(summary));
        ReadBackEditedWaybill(waybill);
        const bool routed = ResolveEntryRouting(waybill);
        SettleEntryOptions(waybill);
        FillWaybillDefaults(waybill);
        PrepareWaybillPrintVars(&waybill);
        waybill.ClearValue("paper_type");
        waybill.ClearValue("paper_id");
        // The list does not load the department keys: after a failed look-up
        // the stored ones are kept rather than blanked.
        if (!routed && WaybillDb->Query("SELECT dept_id,dept_name,dept_closeed FROM waybill WHERE id=?",
                                        {TSqlValue(id)}) &&
            WaybillDb->RowCount() > 1) {
            waybill.Set("dept_id", WaybillDb->GetField(1, 0));
            waybill.Set("dept_name", WaybillDb->GetField(1, 1));
            waybill.Set("dept_closeed", WaybillDb->GetField(1, 2));
        }
        if (WaybillDb->UpdateWaybill(waybill)) {
            Log("INFO", "7063", "成功更新託運單資料庫 (waybill.id=" + id + ")");
            WaybillListPage().WaybillQueryButtonClick(WaybillListView);
        } else {
            Log("INFO", "7070", "無法更新託運單資料庫 (waybill.id=" + id + ")");
            ShowBox("無法儲存修改後的託運單內容。", platform::MsgIcon::Error);
        }
        break;
    }
}

void TMainForm::LoadEntryFormFromWaybill(TWaybill &waybill)
{
    TInputOrderForm &form = *InputOrderForm;
    form.ProcessId = ProcessId;
    form.DatabasePath = DatabasePath;
    form.GatewayClient = KestrinApi.get();
    form.OffDates = &OffDates;
    form.SenderTovrel5 = CurrentSection->ReadString("sender_tovrel5");
    form.TimezoneSection = TimezoneSection.get();
    form.AsapTimezoneSection = AsapTimezoneSection.get();
    form.InsuranceMax = static_cast<std::uint32_t>(InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(InsuranceMin);
    form.ClearInputs();

    form.NameEdit->setText(Q(waybill.Get("receiver_name")));
    form.AddressEdit->setText(Q(waybill.Get("receiver_address")));
    form.PhoneEdit->setText(Q(waybill.Get("receiver_phone")));
    form.MobileEdit->setText(Q(waybill.Get("receiver_mobile")));
    form.ProductPriceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("product_price")))));
    form.VisaPrint = waybill.Get("visa_print");
    form.PayPrint = waybill.Get("pay_print");
    form.AsapPrint = waybill.Get("asap_print");
    form.VisaEnabled = IsVisaEnabled;
    form.PayEnabled = IsPayEnabled;
    form.AsapEnabled = IsAsapEnabled;
    form.InsuranceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("insurance")))));
    form.ProductNameEdit->setText(Q(waybill.Get("product_name")));
    form.CommentEdit->setText(Q(waybill.Get("comment")));
    form.MemberNoEdit->setText(Q(waybill.Get("member_no")));
    form.OrderNoEdit->setText(Q(waybill.Get("order_no")));
    std::vector<std::string> products;
    int chosen = -1;
    for (std::int32_t i = 0; i < ProductNameSection->Count(); ++i) {
        products.push_back(ProductNameSection->NameAt(i));
        if (SameTextBytes(products.back(), waybill.Get("product_name")))
            chosen = i;
    }
    form.SetProductNameItems(products, chosen);
    form.ProductDescEdit->setText(Q(waybill.Get("product_desc")));
    form.SetQuantityHidden(!waybill.IsEmpty("tracking_number"));
    form.SetAccountList(ContractFlags ? *ContractFlags : std::vector<std::string>{});

    QDate sendDate, deliveryDate;
    if (!waybill.GetSendDate(sendDate))
        ShowBox("出貨日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialSendDate = sendDate;
    if (!waybill.GetDeliveryDate(deliveryDate))
        ShowBox("預定配達日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialDeliveryDate = deliveryDate;

    if (IsYes(waybill.Get("asap_print"))) {
        form.TimezoneIndex = AsapTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
    } else if (platform::Now() >= CutOverDate.startOfDay()) {
        const int index = TimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        form.TimezoneIndex = index < 0 ? 2 : index;
    } else {
        if (waybill.Get("delivery_timezone") == "5")
            waybill.Set("delivery_timezone", "3");
        const int index = OldTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        form.TimezoneIndex = index < 0 ? 0 : index;
    }

    for (const TEntryOption &option : EntryOptions(form, *this))
        option.box->setCurrentIndex(option.section->IndexOfValue(waybill.Get(option.key)));
    form.QtyEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("quantity"), 1))));
    form.CollectLimit = static_cast<std::uint32_t>(CollectLimit);
    form.SetEditCaption();
    form.AccountEdit->setText(Q(waybill.Get("account_id")));
    form.SetAccountReadOnly(!IsAccountAgent);
}

void TMainForm::ReadBackEditedWaybill(TWaybill &waybill)
{
    const TInputOrderForm &form = *InputOrderForm;
    ReadEntryFormTexts(form, waybill);
    // An option without a choice keeps what the waybill had.
    for (const TEntryOption &option : EntryOptions(form, *this))
        if (option.box->currentIndex() >= 0)
            waybill.Set(option.key, option.section->ValueAt(option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    std::string zone;
    if (IsYes(form.AsapPrint)) {
        zone = CodeAt(*AsapTimezoneSection, form.TimezoneIndex);
    } else {
        zone = CodeAt(*TimezoneSection, form.TimezoneIndex);
        if (zone.empty())
            zone = "2";
    }
    waybill.Set("delivery_timezone", zone);
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
}

// ---- Per-receiver entry and its print ----------------------------------------------------------

void TMainForm::Button1Click(QObject *) { ShortcutToolButton4Click(this); }

void TMainForm::ShortcutToolButton4Click(QObject *)
{
    // After each print the window opens again for the next orders.
    while (RunCustomerOrderCycle()) {
    }
}

bool TMainForm::RunCustomerOrderCycle()
{
    if (CurrentSection->ReadString("account_id").empty()) {
        ShowBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return false;
    }
    Log("INFO", "11758", "[填寫託運單]開始新增託運單資料");
    TEntryBusy busy(*this);
    StatusTextPanel->clear();
    StatusBar->repaint();
    PrepareCustomerOrderForm();
    if (InputCustomerOrderForm->exec() != QDialog::Accepted)
        return false;

    PageControl1->setCurrentWidget(WaybillTabSheet);
    TabControl1->setCurrentIndex(0);
    QueryCheckBox1->setChecked(false);
    const bool standard = TemperatureComboBox->currentIndex() == 0;
    StandardTempRadioButton->setChecked(standard);
    CoolTempRadioButton->setChecked(!standard);
    WaybillListPage().PaperTypeComboBoxChange(this);
    WaybillListPage().WaybillQueryButtonClick(this);
    WaybillListPage().CheckAllToolButton1Click(this);
    TUploadPause pause(UploadThread);
    if (!PrintEnteredWaybills())
        return false;
    WaybillListPage().ResetQueryButtonClick(this);
    return true;
}

void TMainForm::PrepareCustomerOrderForm()
{
    TInputCustomerOrderForm &form = *InputCustomerOrderForm;
    const TIniConfig &current = *CurrentSection;
    form.ClearInputs();
    form.SetTemperatureItems(ItemsOf(TemperatureComboBox), TemperatureComboBox->currentIndex());
    form.SetDeliveryTimezoneItems(ItemsOf(DeliveryTimezoneComboBox),
                                  DeliveryTimezoneComboBox->currentIndex());
    form.SenderName = current.ReadString("sender_name");
    form.SenderAddress = current.ReadString("sender_address");
    form.SenderPhone = current.ReadString("sender_phone");
    form.SenderMobile = current.ReadString("sender_mobile");
    form.SetAccountList(ContractFlags ? *ContractFlags : std::vector<std::string>{});
    form.CollectLimit = static_cast<std::uint32_t>(CollectLimit);
    form.InsuranceMax = static_cast<std::uint32_t>(InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(InsuranceMin);
    form.DatabasePath = DatabasePath;
    form.ProcessId = ProcessId;
    form.PcName = PcName;
    form.SetAccountText(IsAccountAgent ? std::string() : current.ReadString("account_id"));
    form._setAccountReadOnly(!IsAccountAgent);
    const std::string productNo = current.ReadString("product_name_no");
    int chosen = -1;
    for (std::int32_t i = 0; i < ProductNameSection->Count(); ++i) {
        form.ProductNameComboBox->addItem(Q(ProductNameSection->NameAt(i)));
        if (chosen < 0 && SameTextBytes(ProductNameSection->NameAt(i), productNo))
            chosen = i;
    }
    form.ProductNameComboBox->setCurrentIndex(chosen);
    form.TemperatureSection = TemperatureSection.get();
    form.TimezoneSection = platform::Now() >= CutOverDate.startOfDay() ? TimezoneSection.get()
                                                                        : OldTimezoneSection.get();
    form.OldTimezoneSection = OldTimezoneSection.get();
    form.CurrentSection = CurrentSection.get();
    form.ProductNameSection = ProductNameSection.get();
}

bool TMainForm::PrintEnteredWaybills()
{
    if (WaybillList->CheckedCount() == 0) {
        ShowBox("您必須選取 1 筆或多筆託運單才能列印。\n(請勾選託運單前面的核取方塊讓託運單被選取。)",
                platform::MsgIcon::Information, "列印託運單");
        return true;
    }
    const std::unique_ptr<TAddressLabel> paper = SelectedPaper(*this);
    if (!paper)
        return false;

    // Once the label report has the upload, the gateway stays marked busy.
    TPrintCommandScope scope(*this, TPrintCommandScope::TIdleOnHandOff::StayBusy);
    PrintWaybillForm->ClearWaybills();
    PrintWaybillForm->BatchAccount = CurrentSection->ReadString("account_id");
    for (int i = 0; i < WaybillList->rowCount(); ++i)
        if (const TWaybill *waybill = WaybillList->IsChecked(i) ? WaybillList->Waybill(i) : nullptr)
            AddSplitJobs(*waybill, paper.get(), scope.Copies, "11953");
    for (const auto &job : scope.Copies)
        PrintWaybillForm->AddWaybill(job.get());
    WaybillToolBar->setEnabled(false);
    if (!PreparePrintJob(paper.get(), 0))
        return true;
    scope.LeaveUploadToReport();
    PrintPreparedWaybills(paper.get(), "12014", false);
    WaybillList->RemoveCheckedRows();
    ShowWaybillCount();
    return true;
}
