// The per-receiver entry window: waybills typed one receiver after another for one account.
#pragma once
#include "gui/entry/EntryDialog.h"

#include <QDate>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TIniConfig;
class TWaybill;

// The per-receiver entry window: waybills typed one receiver after another
// for one account, with the account's unprinted waybills listed below. Made
// once by the main window and reused for every opening.
class TInputCustomerOrderForm : public TEntryDialog {
    Q_OBJECT
public:
    explicit TInputCustomerOrderForm(QWidget *owner);
    ~TInputCustomerOrderForm() override;

    // ---- Fields the opener sets --------------------------------------------------
    QDate InitialSendDate, InitialDeliveryDate;
    std::vector<std::string> AccountList;
    std::uint32_t CollectLimit = 100000, InsuranceMax = 100000, InsuranceMin = 20001;
    std::uint32_t ProcessId = 0;
    std::string DatabasePath;
    std::string PcName;
    std::string SenderName, SenderAddress, SenderPhone, SenderMobile;
    TIniConfig *TemperatureSection = nullptr;
    TIniConfig *TimezoneSection = nullptr;
    TIniConfig *OldTimezoneSection = nullptr;
    TIniConfig *CurrentSection = nullptr;
    TIniConfig *ProductNameSection = nullptr;
    std::string EditingWaybillId;

    // ---- Operations for the opener ---------------------------------------------------
    void ClearInputs();
    void SetTemperatureItems(const std::vector<std::string> &items, int index);
    void SetDeliveryTimezoneItems(const std::vector<std::string> &items, int index);
    void SetAccountList(const std::vector<std::string> &list);
    void SetAccountText(const std::string &text);
    void _setAccountReadOnly(bool readOnly);
    std::string GetAccountId() const;
    void LoadWaybillList();
    void LoadDefaultValue(TWaybill &waybill) const;
    static bool HasForbiddenDescription(const std::string &text);

    // ---- Handlers ---------------------------------------------------------------------------
    void FormShow() override;
    void FormCloseQuery(int modalResult, bool &canClose) override;
    void CashCheckBoxClick();
    void InsuranceCheckBoxClick();
    void DelivepayCheckBoxClick();
    void NameCodeEditChange();
    void WaybillListViewDblClick();
    void WaybillPopupMenuPopup();
    void DeleteWaybillMenuClick();
    void lblAccountClick();
    void Button1Click();
    void SaveButtonClick();
    void ModifySaveButtonClick();

    // The record a row of the list owns; null for none.
    static TWaybill *RowWaybill(const QTreeWidgetItem *item);

    // ---- Controls ------------------------------------------------------------------------------
    QLabel *lblAccount = nullptr;
    QLineEdit *AccountEdit = nullptr, *ProductPriceEdit = nullptr, *InsuranceEdit = nullptr,
              *NameCodeEdit = nullptr, *NameEdit = nullptr, *PhoneEdit = nullptr,
              *MobileEdit = nullptr, *AddressEdit = nullptr, *OrderNoEdit = nullptr,
              *CommentEdit = nullptr, *ProductNameEdit = nullptr, *ProductDescEdit = nullptr,
              *QtyEdit = nullptr;
    QCheckBox *DelivepayCheckBox = nullptr, *CashCheckBox = nullptr, *InsuranceCheckBox = nullptr;
    QComboBox *TemperatureComboBox = nullptr, *DeliveryTimezoneComboBox = nullptr,
              *ProductNameComboBox = nullptr;
    QDateEdit *SendDatePicker = nullptr, *DeliveryDatePicker = nullptr;
    QPushButton *SaveButton = nullptr, *ModifySaveButton = nullptr, *Button1 = nullptr,
                *PrintButton = nullptr;
    QTreeWidget *WaybillListView = nullptr;
    QMenu *WaybillPopupMenu = nullptr;
    QAction *DeleteWaybillMenu = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BindHandlers();
    void ShowError(const std::string &text, const std::string &caption);
    void Log(const char *level, const char *tag, const std::string &text) const;

    // The chain both save buttons run; isNew tells them apart.
    void SaveWaybill(bool isNew);
    bool PassesSaveRules(bool isNew);
    void FillSavedWaybill(TWaybill &waybill, bool isNew) const;
    bool RouteSavedWaybill(TWaybill &waybill, bool isNew);
    void PrepareNextOrder(bool isNew);
    void MoveFocus(int focus);

    int m_accountPosition = 0;
    // What an edited waybill keeps of its own: account, sender data, member number.
    std::vector<std::pair<std::string, std::string>> m_editedOwn;
};
