#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The receiver pick of the single-waybill form: looks up the receiver book
// and hands back the one checked receiver. Made for every use by the form.
class Tfrm_InputOrderReceiverQuery : public QDialog {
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

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QRadioButton *rbnCode = nullptr, *rbnName = nullptr, *rbnPhone = nullptr,
                 *rbnAddress = nullptr;
    QLineEdit *edtQueryData = nullptr;
    QPushButton *btnReceiverQuery = nullptr, *btnImport = nullptr, *btnClose = nullptr;
    QTreeWidget *ReceiverListView = nullptr;
    QLabel *lblCount = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowCount(int checked);
    int m_total = 0;
};
