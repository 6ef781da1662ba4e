// The per-receiver window's receiver book dialog: search, edit, and a waybill per checked receiver.
#pragma once
#include "gui/entry/ReceiverLookup.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class TInputCustomerOrderForm;

// The receiver book for the per-receiver window: search, check, give sheet
// counts, edit or delete receivers, and create one waybill per checked one.
class TfrmReceiverQuery : public TReceiverLookup {
    Q_OBJECT
public:
    explicit TfrmReceiverQuery(QWidget *owner);
    ~TfrmReceiverQuery() override;

    TInputCustomerOrderForm *OrderForm = nullptr;
    std::string DatabasePath;
    std::uint32_t ProcessId = 0;
    std::string AccountId;
    std::string PcName;

    void btnReceiverQueryClick();
    void ReceiverListViewClick();
    void ReceiverListViewColumnClick(int column);
    void btnSelectAllClick();
    void btnUnSelectClick();
    void btnDeleteClick();
    void DeleteWaybillMenuClick();
    void ReceiverListViewDblClick();
    void btnImportClick();

    QGroupBox *GroupBox3 = nullptr;
    QLineEdit *mkeWaybillQty = nullptr;
    QPushButton *btnSelectAll = nullptr, *btnUnSelect = nullptr, *btnImport = nullptr,
                *btnDelete = nullptr;
    QMenu *ReceiverPopupMenu = nullptr;
    QAction *DeleteWaybillMenu = nullptr;
    QCheckBox *cbxDelete = nullptr;

private:
    void BuildControls();
    void Refuse(const std::string &text, const std::string &caption);
    bool DeleteRow(class QTreeWidgetItem *item);
    void Log(const char *level, const char *tag, const std::string &text) const;
    // One checked row's waybill; false stops the whole creation.
    bool CreateWaybill(const class QTreeWidgetItem *item, int &stored);
};
