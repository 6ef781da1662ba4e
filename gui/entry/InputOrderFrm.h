// The single-waybill entry form the main window reuses for every new or edited waybill.
#pragma once
#include "entry/InputOrderRules.h"

#include "gui/entry/EntryDialog.h"

#include <QDate>

#include <cstdint>
#include <string>
#include <vector>

// These forward declarations keep the widget, config and gateway headers out of this header, so
// any file that touches these members must include the matching headers itself.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TIniConfig;
class TKestrinApi;

// The single-waybill entry form: one instance, owned by the main window and
// reused for every new or edited waybill. Openers set its state fields and
// controls, show it modally and read the values back after "確定".
class TInputOrderForm : public TEntryDialog {
    Q_OBJECT
public:
    explicit TInputOrderForm(QWidget *owner);
    ~TInputOrderForm() override;

    // ---- State fields, set and read by the openers ---------------------------
    std::uint32_t ProcessId = 0;
    // The opener sets this; nothing in this class gives it a value.
    std::string DatabasePath;
    // This starts as nullptr, and anything that calls through it needs an opener to have assigned
    // it first.
    TKestrinApi *GatewayClient = nullptr;
    // This points at a list held somewhere else and stays nullptr until an opener points it there.
    const std::vector<std::string> *OffDates = nullptr;
    std::string SenderTovrel5;
    // Both config pointers start as nullptr, like the gateway client, and must be assigned before
    // use.
    TIniConfig *TimezoneSection = nullptr;
    TIniConfig *AsapTimezoneSection = nullptr;
    int TimezoneIndex = 0;
    // Both start as null QDates, which are invalid until an opener assigns them.
    QDate InitialSendDate, InitialDeliveryDate;
    std::vector<std::string> AccountList;
    // These are defaults only. The main window's WindowLimits builds TInputOrderLimits from the
    // settings in this same order: collect limit, insurance maximum, insurance minimum.
    std::uint32_t CollectLimit = 100000, InsuranceMax = 100000, InsuranceMin = 20001;
    // Each print string goes with the enabled flag after it. The visa and pay groups each have
    // print, no-print and range radio buttons, matching the parameters of SetPaymentGroup.
    std::string VisaPrint;
    bool VisaEnabled = false;
    std::string PayPrint;
    bool PayEnabled = false;
    std::string AsapPrint;
    bool AsapEnabled = false;
    std::string DelivePay;

    // ---- Setters ------------------------------------------------------------------
    void SetTemperatureItems(const std::vector<std::string> &items, int index);
    void SetPackageSizeItems(const std::vector<std::string> &items, int index);
    void SetDistanceItems(const std::vector<std::string> &items, int index);
    void SetFragilenessItems(const std::vector<std::string> &items, int index);
    void SetPrecisionItems(const std::vector<std::string> &items, int index);
    void SetProductNameItems(const std::vector<std::string> &items, int index);
    void SetDeliveryTimezoneItems(const std::vector<std::string> &items, int index);
    void SetNewCaption();
    void SetEditCaption();
    void SetQuantityHidden(bool hidden);
    void SetAccountReadOnly(bool readOnly);
    void SetAccountList(const std::vector<std::string> &list);
    void ClearInputs();
    // Caption=value lines of the values, for the log.
    void GetSummaryText(std::vector<std::string> &list) const;

    // ---- Closing checks ----------------------------------------------------------
    void FormCloseQuery(int modalResult, bool &canClose) override;
    // This reports through a bool and fills the code and message out-parameters.
    bool QueryReceiverTovrel5(const std::string &address, std::string &code, std::string &message);
    bool QueryFastDelivery(const std::string &first, const std::string &second);

    // ---- Handlers ----------------------------------------------------------------------
    void FormShow() override;
    void SendDatePickerChange();
    void OnASAPRadioButtonClick();
    void DeliveryTimezoneComboBoxChange();
    void IsDelivePayCheckBoxClick();
    void ProductPriceEditChange();
    void InsuranceCheckBoxClick();
    void Label3Click();
    void NameLabelClick();
    void AddressLabelClick();
    void OrderNoLabelClick();
    void btn_ReceiverQueryClick();

    // ---- Controls ---------------------------------------------------------------------
    QWidget *ToolBar1 = nullptr, *ToolBar2 = nullptr, *ToolBar3 = nullptr, *ToolBar4 = nullptr,
            *ToolBar5 = nullptr, *ToolBar6 = nullptr, *ToolBar7 = nullptr, *ToolBar8 = nullptr,
            *ToolBar28 = nullptr, *ToolBarTitle = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    // QLabel emits no click signal of its own, so the label click handlers below cannot be
    // connected the way a button's can.
    QLabel *Label3 = nullptr, *Label10 = nullptr, *NameLabel = nullptr, *AddressLabel = nullptr,
           *OrderNoLabel = nullptr, *Label32 = nullptr;
    QLineEdit *AccountEdit = nullptr, *MemberNoEdit = nullptr, *OrderNoEdit = nullptr,
              *QtyEdit = nullptr, *NameEdit = nullptr, *AddressEdit = nullptr,
              *PhoneEdit = nullptr, *MobileEdit = nullptr, *ProductNameEdit = nullptr,
              *ProductDescEdit = nullptr, *CommentEdit = nullptr, *ProductPriceEdit = nullptr,
              *InsuranceEdit = nullptr;
    // The ASAP choice has two buttons; the visa and pay groups have three each.
    QRadioButton *rbtn_NoASAP = nullptr, *rbtn_ASAP = nullptr, *rbtn_PrintVisa = nullptr,
                 *rbtn_NoPrintVisa = nullptr, *rbtn_PrintRange = nullptr, *rbtn_PrintPay = nullptr,
                 *rbtn_NoPrintPay = nullptr, *rbtn_PrintRangePay = nullptr;
    QPushButton *btn_ReceiverQuery = nullptr, *OkButton = nullptr, *CancelButton = nullptr;
    QComboBox *ProductNameComboBox = nullptr, *DeliveryTimezoneComboBox = nullptr,
              *TemperatureComboBox = nullptr, *PackageSizeComboBox = nullptr,
              *DistanceComboBox = nullptr, *FragilenessComboBox = nullptr,
              *PrecisionComboBox = nullptr;
    QDateEdit *SendDatePicker = nullptr, *DeliveryDatePicker = nullptr;
    QCheckBox *InsuranceCheckBox = nullptr, *IsDelivePayCheckBox = nullptr;

protected:
    // This runs for every event on the objects the form installs it on, so it must pass through
    // anything it does not handle.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every control pointer starts as nullptr, so binding handlers or touching controls has to
    // come after this builds them.
    void BuildControls();
    void BindHandlers();
    // This takes one group's choice string, its three radio buttons and whether the group is
    // enabled.
    void SetPaymentGroup(const std::string &choice, QRadioButton *print, QRadioButton *noPrint,
                         QRadioButton *range, bool enabled);
    void RemoveDeliveryLimits();
    void MoveFocus(TEntryFocus focus);
    // This is const, so it reads the controls without changing them; asapAllowed is passed in
    // rather than read from the state fields.
    TInputOrderValues CheckedValues(bool asapAllowed) const;
    void ShowRefusal(const std::string &text);

    int m_accountPosition = 0;
    // Both counters start at zero for the single instance and persist across uses of the form.
    int m_testOrderCounter = 0;
};
