// The single-waybill form's receiver pick from the receiver book.
#pragma once
#include "gui/entry/ReceiverLookup.h"

#include <cstdint>
#include <string>

class QGroupBox;
class QPushButton;

// The receiver pick of the single-waybill form: looks up the receiver book
// and hands back the one checked receiver. Made for every use by the form.
class Tfrm_InputOrderReceiverQuery : public TReceiverLookup {
    Q_OBJECT
public:
    explicit Tfrm_InputOrderReceiverQuery(QWidget *owner);
    ~Tfrm_InputOrderReceiverQuery() override;

    std::string DatabasePath;
    std::uint32_t ProcessId = 0;
    std::string ReceiverName, ReceiverAddress, ReceiverPhone, ReceiverMobile;

    void btnReceiverQueryClick();
    void ReceiverListViewMouseUp();
    void ReceiverListViewClick();
    void btnImportClick();
    void btnCloseClick();

    QGroupBox *GroupBox2 = nullptr;
    QPushButton *btnImport = nullptr, *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
