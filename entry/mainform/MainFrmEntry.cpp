// The main window's hand entry: a new waybill typed in the single-waybill
// form, and an unprinted waybill of the list edited in the same form.
#include "app/BusyScope.h"
#include "entry/mainform/EntryPage.h"

#include "app/MainFormCore.h"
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
#include "gateway/mainform/GatewayPage.h"
#include "foundation/Listviewex.h"
#include "platform/Utf8.h"
#include "print/Addresslabel.h"
#include "print/mainform/MainFrmPrintScope.h"
#include "print/mainform/PrintPage.h"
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

// Formats the picker's date as a four-digit year, two-digit month and two-digit day joined by
// dashes. This is the text stored in the send_date and delivery_date keys.
std::string DateText(const QDateEdit *picker) { return S(picker->date().toString("yyyy-MM-dd")); }

// The code of the chosen line of an option section; empty without a choice.
std::string CodeAt(const TIniConfig &section, int index)
{
    // A negative index means the box has no chosen line, so the result is empty rather than a
    // lookup. Callers pass a box's currentIndex or the form's TimezoneIndex, either of which can
    // be -1.
    return index < 0 ? std::string() : section.ValueAt(index);
}

// The option boxes of the single-waybill form, each with the section that
// holds its codes and the waybill key it fills.
struct TEntryOption {
    QComboBox *box;
    const TIniConfig *section;
    const char *key;
};

// Lists the boxes in the same order as TEntryOptionBox. Each section pointer is dereferenced by
// the callers, so every one of these configuration sections must exist before the form is read or
// loaded.
std::array<TEntryOption, 5> EntryOptions(const TInputOrderForm &form, const TMainFormCore &main)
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
    // The insurance value written here is a first pass only: SettleEntryOptions later overwrites
    // both insurance and is_insurance with the resolved declared value.
    waybill.Set("account_id", S(form.AccountEdit->text()));
    waybill.Set("receiver_name", S(form.NameEdit->text()));
    waybill.Set("receiver_address", S(form.AddressEdit->text()));
    waybill.Set("receiver_phone", S(form.PhoneEdit->text()));
    waybill.Set("receiver_mobile", S(form.MobileEdit->text()));
    waybill.Set("product_name", S(form.ProductNameComboBox->currentText()));
    waybill.Set("product_desc", S(form.ProductDescEdit->text()));
    // The price text passes through WholeNumber before it is stored, so the key holds that
    // function's number rather than the raw text.
    waybill.Set("product_price", std::to_string(WholeNumber(S(form.ProductPriceEdit->text()))));
    // The three print marks come from the form's own fields rather than from widgets, so they hold
    // whatever the form last set.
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
    // Each summary line is added in order, and the list's comma text becomes the log entry. An
    // empty summary gives whatever CommaText returns for an empty list.
    TNameValueList list;
    for (const std::string &line : lines)
        list.Add(line);
    return list.CommaText();
}

// The window's entry busy state for a scope: print-or-entry set, the upload
// paused and the gateway marked busy, each given back on every way out.
class TEntryBusy {
public:
    // Members are constructed in declaration order and destroyed in reverse: the gateway-idle flag
    // first, then the upload pause, then the printing flag. IsPrinting is held true and
    // IsGatewayIdle false for the scope's life.
    explicit TEntryBusy(TMainFormCore &form)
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

void TEntryPage::BuildEntryForms()
{
    // Both forms are parented to the main form. Each lambda passes its own widget as the sender
    // argument the click handlers take.
    m_form.InputOrderForm = new TInputOrderForm(&m_form);
    m_form.InputCustomerOrderForm = new TInputCustomerOrderForm(&m_form);
    connect(m_form.ShortcutToolButton4, &QToolButton::clicked, this,
            [this] { ShortcutToolButton4Click(m_form.ShortcutToolButton4); });
    connect(m_form.ShortcutToolButton1, &QToolButton::clicked, this,
            [this] { ShortcutToolButton1Click(m_form.ShortcutToolButton1); });
    connect(m_form.WaybillListView, &QTreeView::doubleClicked, this,
            [this] { WaybillListViewDblClick(m_form.WaybillListView); });
}

void TEntryPage::FillEntryFormChoices()
{
    // Copies every item text of the main window's option, timezone and product boxes into the
    // entry form, together with each box's current index.
    TInputOrderForm &form = *m_form.InputOrderForm;
    form.SetTemperatureItems(ItemsOf(m_form.TemperatureComboBox),
                             m_form.TemperatureComboBox->currentIndex());
    form.SetDistanceItems(ItemsOf(m_form.DistanceComboBox), m_form.DistanceComboBox->currentIndex());
    form.SetPackageSizeItems(ItemsOf(m_form.PackageSizeComboBox),
                             m_form.PackageSizeComboBox->currentIndex());
    form.SetFragilenessItems(ItemsOf(m_form.FragilenessComboBox),
                             m_form.FragilenessComboBox->currentIndex());
    form.SetPrecisionItems(ItemsOf(m_form.PrecisionComboBox), m_form.PrecisionComboBox->currentIndex());
    form.SetDeliveryTimezoneItems(ItemsOf(m_form.DeliveryTimezoneComboBox),
                                  m_form.DeliveryTimezoneComboBox->currentIndex());
    form.SetProductNameItems(ItemsOf(m_form.ProductNameComboBox),
                             m_form.ProductNameComboBox->currentIndex());
}

// ---- New waybill by hand -------------------------------------------------------------

void TEntryPage::ShortcutToolButton1Click(QObject *)
{
    // Checked before any busy state is taken, so returning early here leaves printing and upload
    // untouched.
    if (m_form.CurrentSection->ReadString("account_id").empty()) {
        m_form.ShowBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return;
    }
    if (!m_form.IsSenderReady) {
        m_form.ShowBox("請至 [設定]→[託運單預設值] 設定寄件人相關資料！", platform::MsgIcon::Warning,
                       "系統提示");
        return;
    }
    m_form.Log("INFO", "4904", "[填寫託運單]開始新增託運單資料");
    // The busy scope covers the whole loop, so printing stays held and the upload paused until the
    // form is cancelled or a waybill is stored.
    TEntryBusy busy(m_form);
    // Clears the status text and repaints the bar right away, so the cleared bar shows while the
    // modal form is open.
    m_form.StatusTextPanel->clear();
    m_form.StatusBar->repaint();

    PrepareNewEntryForm();
    // Keeps the receiver insert to at most one success across reopenings of the form. A failed
    // insert leaves the flag false, so the next confirm tries again.
    bool receiverSaved = false;
    TInputOrderForm &form = *m_form.InputOrderForm;
    // The loop ends when the user cancels or after one successful InsertWaybill. A failed insert
    // shows an error and the form runs again.
    while (form.exec() == QDialog::Accepted) {
        // A refused or unstored entry reopens the form with what was typed.
        form.InitialSendDate = form.SendDatePicker->date();
        form.InitialDeliveryDate = form.DeliveryDatePicker->date();
        if (IsEntryAccountRefused())
            continue;
        TWaybill waybill;
        // Starts each attempt from an empty waybill, so nothing from a failed earlier attempt is
        // carried into the next.
        waybill.ClearAll();
        ReadNewEntryWaybill(waybill);
        // The result is ignored here: a failed look-up still stores the waybill, with its routing
        // keys as the read left them.
        ResolveEntryRouting(waybill);
        SettleEntryOptions(waybill);
        // Defaults and print variables are applied after routing and option settling, so they see
        // the final asap, timezone and declared values.
        m_form.FillWaybillDefaults(waybill);
        m_form.PrintPage().PrepareWaybillPrintVars(&waybill);

        // Saving happens only when the current section's is_autosave_receiver reads exactly "1".
        // It is attempted before the waybill itself is inserted.
        if (!receiverSaved && m_form.CurrentSection->ReadString("is_autosave_receiver") == "1") {
            if (m_form.WaybillDb->InsertCustomerIfNew(ReceiverOf(waybill)))
                receiverSaved = true;
            else
                m_form.Log("INFO", "5135", "[填寫託運單]儲存收件人到資料庫時發生錯誤");
        }
        if (m_form.WaybillDb->InsertWaybill(waybill)) {
            m_form.Log("INFO", "5141", "[填寫託運單]已經新增1筆託運單資料");
            m_form.ShowBox("已經新增1筆託運單資料。", platform::MsgIcon::Information, "填寫託運單");
            break;
        }
        m_form.ShowBox("無法儲存託運單資料，請確認後再按 [確定]。", platform::MsgIcon::Error, "填寫託運單");
    }
}

void TEntryPage::PrepareNewEntryForm()
{
    TInputOrderForm &form = *m_form.InputOrderForm;
    const TIniConfig &current = *m_form.CurrentSection;
    // The comparison is against the start of the cut-over day, so the cut-over date itself already
    // counts as after it. That choice picks the newer timezone section over the old one.
    const bool afterCutOver = platform::Now() >= CutOverDate.startOfDay();
    form.ProcessId = m_form.ProcessId;
    form.DatabasePath = m_form.DatabasePath;
    form.GatewayClient = m_form.KestrinApi.get();
    form.OffDates = &OffDates;
    form.SenderTovrel5 = current.ReadString("sender_tovrel5");
    form.TimezoneSection = afterCutOver ? m_form.TimezoneSection.get() : m_form.OldTimezoneSection.get();
    form.AsapTimezoneSection = m_form.AsapTimezoneSection.get();
    // The choice lists are copied before ClearInputs runs. The product-name items are set again
    // after it further down.
    FillEntryFormChoices();
    form.ClearInputs();
    const QDate today = platform::Now().date();
    form.InitialSendDate = today;
    // The delivery date starts as tomorrow, passed through SkipSundays. The send date starts as
    // today.
    form.InitialDeliveryDate = SkipSundays(today.addDays(1));
    form.ProductNameEdit->setText(Q(current.ReadString("product_name")));
    form.CommentEdit->setText(Q(current.ReadString("comment")));
    form.SetQuantityHidden(false);
    // An unset ContractFlags pointer gives the form an empty account list.
    form.SetAccountList(m_form.ContractFlags ? *m_form.ContractFlags : std::vector<std::string>{});
    form.CollectLimit = static_cast<std::uint32_t>(m_form.CollectLimit);
    form.InsuranceMax = static_cast<std::uint32_t>(m_form.InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(m_form.InsuranceMin);
    form.VisaPrint.clear();
    form.VisaEnabled = m_form.IsVisaEnabled;
    form.PayPrint.clear();
    form.PayEnabled = m_form.IsPayEnabled;
    form.AsapEnabled = m_form.IsAsapEnabled;
    form.InsuranceCheckBox->setChecked(false);
    form.SetProductNameItems(ItemsOf(m_form.ProductNameComboBox),
                             m_form.ProductNameComboBox->currentIndex());
    // In the agent edition the account box starts empty and is editable. Otherwise it shows the
    // default account_id and is locked.
    form.AccountEdit->setText(m_form.IsAccountAgent ? QString() : Q(current.ReadString("account_id")));
    form.SetAccountReadOnly(!m_form.IsAccountAgent);
    form.SetNewCaption();
}

bool TEntryPage::IsEntryAccountRefused()
{
    // In the station edition the code is typed, and must be one before it is stored.
    if (!m_form.IsAccountAgent || LooksLikeAccountCode(S(m_form.InputOrderForm->AccountEdit->text())))
        return false;
    // Uses the form's own window title as the box caption. Returning true makes the caller skip
    // storing and run the form again.
    m_form.ShowBox("契客代號格式錯誤。", platform::MsgIcon::Error, S(m_form.InputOrderForm->windowTitle()));
    return true;
}

void TEntryPage::ReadNewEntryWaybill(TWaybill &waybill)
{
    const TInputOrderForm &form = *m_form.InputOrderForm;
    // Only a new waybill reads quantity up front. An edit reads it last, in ReadBackEditedWaybill.
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
    ReadEntryFormTexts(form, waybill);
    for (const TEntryOption &option : EntryOptions(form, m_form))
        waybill.Set(option.key, CodeAt(*option.section, option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    const bool afterCutOver = platform::Now() >= CutOverDate.startOfDay();
    // The section is chosen in this order. An asap mark wins. Otherwise the cut-over decides
    // between the new and old sections. The form's TimezoneIndex is then read against whichever
    // section was picked.
    const TIniConfig &zones = IsYes(form.AsapPrint) ? *m_form.AsapTimezoneSection
                              : afterCutOver        ? *m_form.TimezoneSection
                                                    : *m_form.OldTimezoneSection;
    waybill.Set("delivery_timezone", CodeAt(zones, form.TimezoneIndex));
    waybill.Set("pc_name", m_form.PcName);
}

// The receiver's routing code, delivery station and department from the
// gateway; a failed look-up leaves the keys as they are.
bool TEntryPage::ResolveEntryRouting(TWaybill &waybill)
{
    // The tally mode is read as text. Any value other than "0" causes a base look-up, as does an
    // asap mark.
    const std::string tallyMode = m_form.TallyBaseModeSection->ReadString("tallybase_mode");
    std::string temperature = waybill.Get("temperature");
    // A waybill with no temperature choice is routed with the default temperature of the current
    // section.
    if (temperature.empty())
        temperature = m_form.CurrentSection->ReadString("temperature");
    std::string code, deptId, deptName, closed, message;
    // When the gateway call fails, the function returns false before any key is touched. The edit
    // path uses that false result to restore the stored department keys.
    if (!m_form.GatewayPage().ResolveTovrel5V3(waybill.Get("receiver_address"), temperature,
                                               waybill.Get("account_id"), code, deptId, deptName,
                                               closed, message))
        return false;
    // An empty routing code is replaced with "00000", and no base is queried for it.
    if (code.empty()) {
        code = "00000";
    } else if (!SameTextBytes(tallyMode, "0") || IsYes(waybill.Get("asap_print"))) {
        std::string base;
        // A failed base query is not an error: delivery_base simply keeps its earlier value.
        if (m_form.GatewayPage().QueryBaseOne(code, base, message))
            waybill.Set("delivery_base", base);
    }
    ApplyAddressRoute(waybill, {code, deptId, deptName, closed});
    return true;
}

// Fast delivery where the area has none, freight collect and the declared value.
void TEntryPage::SettleEntryOptions(TWaybill &waybill)
{
    const TInputOrderForm &form = *m_form.InputOrderForm;
    // Reads receiver_tovrel5 as the routing step left it, so this must run after
    // ResolveEntryRouting. A waybill outside the fast-delivery area is marked "N" and given the
    // timezone section's value for the named entry.
    if (IsYes(waybill.Get("asap_print")) &&
        !m_form.IsAsapDeliveryArea(waybill.Get("receiver_tovrel5"),
                                   m_form.CurrentSection->ReadString("sender_tovrel5"))) {
        waybill.Set("asap_print", "N");
        waybill.Set("delivery_timezone", m_form.TimezoneSection->ValueOfName("不指定"));
    }
    // Freight collect comes straight from the check box as "Y" or "N".
    waybill.Set("is_delivepay", form.IsDelivePayCheckBox->isChecked() ? "Y" : "N");
    const TInputOrderLimits limits{static_cast<std::uint32_t>(m_form.CollectLimit),
                                   static_cast<std::uint32_t>(m_form.InsuranceMax),
                                   static_cast<std::uint32_t>(m_form.InsuranceMin)};
    // Takes the typed insurance and price texts, the insurance check and the three limits. Its two
    // results replace the insurance the form read earlier.
    const TDeclaredValue declared =
        ResolveDeclaredValue(S(form.InsuranceEdit->text()), S(form.ProductPriceEdit->text()),
                             form.InsuranceCheckBox->isChecked(), limits);
    waybill.Set("insurance", declared.insurance);
    waybill.Set("is_insurance", declared.isInsurance);
}

// ---- Editing a listed waybill ----------------------------------------------------------

void TEntryPage::WaybillListViewDblClick(QObject *)
{
    const QModelIndexList selected = m_form.WaybillListView->selectionModel()->selectedRows();
    // Only the first selected row is used, and nothing happens without a selection or when the
    // list has no waybill for that row.
    TWaybill *waybill = selected.isEmpty() ? nullptr : m_form.WaybillList->Waybill(selected.first().row());
    if (!waybill)
        return;
    // Tab 1 opens the tracking page and tab 2 ignores the double click. Every other tab, including
    // 0, opens the waybill for editing.
    switch (m_form.TabControl1->currentIndex()) {
    case 1:
        OpenTrackingPage(*waybill);
        return;
    case 2:
        return;
    default:
        EditListedWaybill(*waybill);
    }
}

void TEntryPage::OpenTrackingPage(const TWaybill &waybill)
{
    const std::string number = waybill.Get("tracking_number");
    // Only a real tracking number reaches the address, and never a shell.
    if (number.empty() || !IsValidTrackingNumber(number)) {
        m_form.ShowBox("沒有託運單號碼可查詢。", platform::MsgIcon::Error);
        return;
    }
    // The number is percent-encoded before it becomes the BillID query value, so reserved
    // characters cannot change the address's structure.
    const QByteArray encoded = QUrl::toPercentEncoding(Q(number));
    m_form.GatewayPage().OpenWebAddress(std::string(kTrackingHost) + "/Track/Detail?BillID=" +
                                        encoded.toStdString());
}

void TEntryPage::EditListedWaybill(TWaybill &waybill)
{
    const std::string id = waybill.Get("id");
    m_form.Log("INFO", "6764", "開始編輯託運單資料 (waybill.id=" + id + ")");
    // Held for the whole edit, exactly as for a new waybill.
    TEntryBusy busy(m_form);
    m_form.StatusTextPanel->clear();
    m_form.StatusBar->repaint();

    LoadEntryFormFromWaybill(waybill);
    TInputOrderForm &form = *m_form.InputOrderForm;
    std::vector<std::string> summary;
    // The summary is logged before the form opens, and again after confirmation, so the log holds
    // both the old and the new content.
    form.GetSummaryText(summary);
    m_form.Log("INFO", "6882", "[編輯前內容]" + SummaryCommaText(summary));
    // With freight collect, the six visa and pay radio buttons are disabled and the insurance
    // check is left as ClearInputs set it. Otherwise the stored is_insurance mark sets the check.
    if (IsYes(waybill.Get("is_delivepay"))) {
        form.IsDelivePayCheckBox->setChecked(true);
        for (QRadioButton *button : {form.rbtn_PrintVisa, form.rbtn_NoPrintVisa, form.rbtn_PrintRange,
                                     form.rbtn_PrintPay, form.rbtn_NoPrintPay, form.rbtn_PrintRangePay})
            button->setEnabled(false);
    } else {
        form.InsuranceCheckBox->setChecked(IsYes(waybill.Get("is_insurance")));
        form.IsDelivePayCheckBox->setChecked(false);
    }

    // Unlike a new entry, this loop makes one update attempt and then breaks whether it succeeded
    // or failed. Only a refused account reopens the form.
    while (form.exec() == QDialog::Accepted) {
        form.InitialSendDate = form.SendDatePicker->date();
        form.InitialDeliveryDate = form.DeliveryDatePicker->date();
        if (IsEntryAccountRefused())
            continue;
        form.GetSummaryText(summary);
        m_form.Log("INFO", "6910", "[編輯後內容]" + SummaryCommaText(summary));
        // The routing result is kept because a failed look-up triggers the read-back of the stored
        // department keys below.
        ReadBackEditedWaybill(waybill);
        const bool routed = ResolveEntryRouting(waybill);
        SettleEntryOptions(waybill);
        m_form.FillWaybillDefaults(waybill);
        m_form.PrintPage().PrepareWaybillPrintVars(&waybill);
        // Both paper keys are emptied on every confirmed edit, after the print variables have been
        // prepared.
        waybill.ClearValue("paper_type");
        waybill.ClearValue("paper_id");
        // The list does not load the department keys: after a failed look-up
        // the stored ones are kept rather than blanked.
        if (!routed &&
            m_form.WaybillDb->Query("SELECT dept_id,dept_name,dept_closeed FROM waybill WHERE id=?",
                                    {TSqlValue(id)}) &&
            m_form.WaybillDb->RowCount() > 1) {
            waybill.Set("dept_id", m_form.WaybillDb->GetField(1, 0));
            waybill.Set("dept_name", m_form.WaybillDb->GetField(1, 1));
            waybill.Set("dept_closeed", m_form.WaybillDb->GetField(1, 2));
        }
        if (m_form.WaybillDb->UpdateWaybill(waybill)) {
            m_form.Log("INFO", "7063", "成功更新託運單資料庫 (waybill.id=" + id + ")");
            // A stored edit re-runs the list query so that the list shows the updated waybill.
            m_form.WaybillListPage().WaybillQueryButtonClick(m_form.WaybillListView);
        } else {
            m_form.Log("INFO", "7070", "無法更新託運單資料庫 (waybill.id=" + id + ")");
            m_form.ShowBox("無法儲存修改後的託運單內容。", platform::MsgIcon::Error);
        }
        break;
    }
}

void TEntryPage::LoadEntryFormFromWaybill(TWaybill &waybill)
{
    TInputOrderForm &form = *m_form.InputOrderForm;
    form.ProcessId = m_form.ProcessId;
    form.DatabasePath = m_form.DatabasePath;
    form.GatewayClient = m_form.KestrinApi.get();
    form.OffDates = &OffDates;
    form.SenderTovrel5 = m_form.CurrentSection->ReadString("sender_tovrel5");
    // The edit form always gets the current timezone section, whatever the cut-over, while the
    // index below is still chosen by cut-over and asap mark.
    form.TimezoneSection = m_form.TimezoneSection.get();
    form.AsapTimezoneSection = m_form.AsapTimezoneSection.get();
    form.InsuranceMax = static_cast<std::uint32_t>(m_form.InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(m_form.InsuranceMin);
    form.ClearInputs();

    form.NameEdit->setText(Q(waybill.Get("receiver_name")));
    form.AddressEdit->setText(Q(waybill.Get("receiver_address")));
    form.PhoneEdit->setText(Q(waybill.Get("receiver_phone")));
    form.MobileEdit->setText(Q(waybill.Get("receiver_mobile")));
    form.ProductPriceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("product_price")))));
    form.VisaPrint = waybill.Get("visa_print");
    form.PayPrint = waybill.Get("pay_print");
    form.AsapPrint = waybill.Get("asap_print");
    form.VisaEnabled = m_form.IsVisaEnabled;
    form.PayEnabled = m_form.IsPayEnabled;
    form.AsapEnabled = m_form.IsAsapEnabled;
    form.InsuranceEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("insurance")))));
    form.ProductNameEdit->setText(Q(waybill.Get("product_name")));
    form.CommentEdit->setText(Q(waybill.Get("comment")));
    form.MemberNoEdit->setText(Q(waybill.Get("member_no")));
    form.OrderNoEdit->setText(Q(waybill.Get("order_no")));
    std::vector<std::string> products;
    int chosen = -1;
    // Matching is by SameTextBytes and does not stop at the first hit, so the last matching name
    // is chosen. With no match the index stays -1.
    for (std::int32_t i = 0; i < m_form.ProductNameSection->Count(); ++i) {
        products.push_back(m_form.ProductNameSection->NameAt(i));
        if (SameTextBytes(products.back(), waybill.Get("product_name")))
            chosen = i;
    }
    form.SetProductNameItems(products, chosen);
    form.ProductDescEdit->setText(Q(waybill.Get("product_desc")));
    // The quantity box is hidden whenever the waybill already has a tracking number.
    form.SetQuantityHidden(!waybill.IsEmpty("tracking_number"));
    form.SetAccountList(m_form.ContractFlags ? *m_form.ContractFlags : std::vector<std::string>{});

    QDate sendDate, deliveryDate;
    // A missing or bad date only warns. The form is still given the null or unparsed QDate.
    if (!waybill.GetSendDate(sendDate))
        m_form.ShowBox("出貨日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialSendDate = sendDate;
    if (!waybill.GetDeliveryDate(deliveryDate))
        m_form.ShowBox("預定配達日沒有指定(或是日期格式不正確)。", platform::MsgIcon::Warning);
    form.InitialDeliveryDate = deliveryDate;

    if (IsYes(waybill.Get("asap_print"))) {
        // An asap waybill's timezone is looked up in the asap section with no fallback, so an
        // unknown code gives an index of -1.
        form.TimezoneIndex = m_form.AsapTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
    } else if (platform::Now() >= CutOverDate.startOfDay()) {
        const int index = m_form.TimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        // After the cut-over, a code not found in the section falls back to index 2.
        form.TimezoneIndex = index < 0 ? 2 : index;
    } else {
        // This rewrites the waybill object in the list itself before the form opens, so the change
        // stays even if the edit is cancelled.
        if (waybill.Get("delivery_timezone") == "5")
            waybill.Set("delivery_timezone", "3");
        const int index = m_form.OldTimezoneSection->IndexOfValue(waybill.Get("delivery_timezone"));
        form.TimezoneIndex = index < 0 ? 0 : index;
    }

    for (const TEntryOption &option : EntryOptions(form, m_form))
        option.box->setCurrentIndex(option.section->IndexOfValue(waybill.Get(option.key)));
    // Quantity goes through WholeNumber with 1 as the second argument before being shown.
    form.QtyEdit->setText(Q(std::to_string(WholeNumber(waybill.Get("quantity"), 1))));
    form.CollectLimit = static_cast<std::uint32_t>(m_form.CollectLimit);
    form.SetEditCaption();
    form.AccountEdit->setText(Q(waybill.Get("account_id")));
    form.SetAccountReadOnly(!m_form.IsAccountAgent);
}

void TEntryPage::ReadBackEditedWaybill(TWaybill &waybill)
{
    const TInputOrderForm &form = *m_form.InputOrderForm;
    ReadEntryFormTexts(form, waybill);
    // An option without a choice keeps what the waybill had.
    for (const TEntryOption &option : EntryOptions(form, m_form))
        if (option.box->currentIndex() >= 0)
            waybill.Set(option.key, option.section->ValueAt(option.box->currentIndex()));
    waybill.Set("send_date", DateText(form.SendDatePicker));
    waybill.Set("delivery_date", DateText(form.DeliveryDatePicker));
    std::string zone;
    if (IsYes(form.AsapPrint)) {
        // An asap zone with no chosen line stores an empty code. A non-asap one falls back to "2".
        zone = CodeAt(*m_form.AsapTimezoneSection, form.TimezoneIndex);
    } else {
        // Read against the current timezone section, to match the section LoadEntryFormFromWaybill
        // gave the form.
        zone = CodeAt(*m_form.TimezoneSection, form.TimezoneIndex);
        if (zone.empty())
            zone = "2";
    }
    waybill.Set("delivery_timezone", zone);
    // Unlike a new waybill, pc_name is not written here, so an edit keeps the one the waybill
    // already had.
    waybill.Set("quantity", std::to_string(WholeNumber(S(form.QtyEdit->text()))));
}

// ---- Per-receiver entry and its print ----------------------------------------------------------

void TEntryPage::Button1Click(QObject *) { ShortcutToolButton4Click(&m_form); }

// Repeats until a cycle returns false: no default account, a cancelled form, or a print that
// cannot tell its paper.
void TEntryPage::ShortcutToolButton4Click(QObject *)
{
    // After each print the window opens again for the next orders.
    while (RunCustomerOrderCycle()) {
    }
}

bool TEntryPage::RunCustomerOrderCycle()
{
    if (m_form.CurrentSection->ReadString("account_id").empty()) {
        m_form.ShowBox("請指定預設契客代號。", platform::MsgIcon::Error, "填寫託運單");
        return false;
    }
    m_form.Log("INFO", "11758", "[填寫託運單]開始新增託運單資料");
    // The busy scope lives for one cycle only, so printing and upload are given back between
    // cycles.
    TEntryBusy busy(m_form);
    m_form.StatusTextPanel->clear();
    m_form.StatusBar->repaint();
    PrepareCustomerOrderForm();
    if (m_form.InputCustomerOrderForm->exec() != QDialog::Accepted)
        return false;

    m_form.PageControl1->setCurrentWidget(m_form.WaybillTabSheet);
    m_form.TabControl1->setCurrentIndex(0);
    m_form.QueryCheckBox1->setChecked(false);
    // The radio buttons follow the main temperature box: index 0 checks the standard button, and
    // any other index checks the cool one.
    const bool standard = m_form.TemperatureComboBox->currentIndex() == 0;
    m_form.StandardTempRadioButton->setChecked(standard);
    m_form.CoolTempRadioButton->setChecked(!standard);
    // The paper type is refreshed, then the list is queried, then every row is checked. This order
    // ensures that PrintEnteredWaybills sees the freshly entered waybills checked.
    m_form.WaybillListPage().PaperTypeComboBoxChange(&m_form);
    m_form.WaybillListPage().WaybillQueryButtonClick(&m_form);
    m_form.WaybillListPage().CheckAllToolButton1Click(&m_form);
    // A second upload pause, on UploadThread, held only across the print.
    TUploadPause pause(m_form.UploadThread);
    if (!PrintEnteredWaybills())
        return false;
    // The query is reset only after a successful print, before the window opens again.
    m_form.WaybillListPage().ResetQueryButtonClick(&m_form);
    return true;
}

void TEntryPage::PrepareCustomerOrderForm()
{
    TInputCustomerOrderForm &form = *m_form.InputCustomerOrderForm;
    const TIniConfig &current = *m_form.CurrentSection;
    form.ClearInputs();
    form.SetTemperatureItems(ItemsOf(m_form.TemperatureComboBox),
                             m_form.TemperatureComboBox->currentIndex());
    form.SetDeliveryTimezoneItems(ItemsOf(m_form.DeliveryTimezoneComboBox),
                                  m_form.DeliveryTimezoneComboBox->currentIndex());
    form.SenderName = current.ReadString("sender_name");
    form.SenderAddress = current.ReadString("sender_address");
    form.SenderPhone = current.ReadString("sender_phone");
    form.SenderMobile = current.ReadString("sender_mobile");
    form.SetAccountList(m_form.ContractFlags ? *m_form.ContractFlags : std::vector<std::string>{});
    form.CollectLimit = static_cast<std::uint32_t>(m_form.CollectLimit);
    form.InsuranceMax = static_cast<std::uint32_t>(m_form.InsuranceMax);
    form.InsuranceMin = static_cast<std::uint32_t>(m_form.InsuranceMin);
    form.DatabasePath = m_form.DatabasePath;
    form.ProcessId = m_form.ProcessId;
    form.PcName = m_form.PcName;
    // The agent edition starts with an empty, editable account. Otherwise the default account is
    // shown and locked.
    form.SetAccountText(m_form.IsAccountAgent ? std::string() : current.ReadString("account_id"));
    form._setAccountReadOnly(!m_form.IsAccountAgent);
    const std::string productNo = current.ReadString("product_name_no");
    int chosen = -1;
    // Items are appended to the product box. The first name matching the current section's
    // product_name_no by SameTextBytes is chosen. With no match the index stays -1.
    for (std::int32_t i = 0; i < m_form.ProductNameSection->Count(); ++i) {
        form.ProductNameComboBox->addItem(Q(m_form.ProductNameSection->NameAt(i)));
        if (chosen < 0 && SameTextBytes(m_form.ProductNameSection->NameAt(i), productNo))
            chosen = i;
    }
    form.ProductNameComboBox->setCurrentIndex(chosen);
    form.TemperatureSection = m_form.TemperatureSection.get();
    // The same cut-over rule as a new single waybill. The old section is also handed over
    // separately.
    form.TimezoneSection = platform::Now() >= CutOverDate.startOfDay()
                               ? m_form.TimezoneSection.get()
                               : m_form.OldTimezoneSection.get();
    form.OldTimezoneSection = m_form.OldTimezoneSection.get();
    form.CurrentSection = m_form.CurrentSection.get();
    form.ProductNameSection = m_form.ProductNameSection.get();
}
