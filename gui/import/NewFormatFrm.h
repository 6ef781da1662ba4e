// The new-format dialog, where the user ticks the fields an order sheet carries.
#pragma once
#include "import/FieldChoices.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;

// The new-format dialog: the user ticks the fields the order sheet will
// carry and each ticked field gets the next free sheet column.
class TfrmTemplate : public QDialog {
public:
    // captions: the fields 1.. of the dialog, in order.
    TfrmTemplate(QWidget *owner, const std::vector<std::string> &captions);
    ~TfrmTemplate() override;

    // Shows the card-payment field's box only with the permission.
    void SetCardPaymentPermission(bool permitted);
    bool IsCardPaymentPermitted() const { return m_cardPayment; }
    bool IsCancelled() const { return m_cancelled; }
    const TFieldChoices &Fields() const { return m_choices; }
    QCheckBox *FieldCheckBox(int number) const { return m_boxes.at(std::size_t(number - 1)); }

    void SetUpWaybillField(QCheckBox *sender);
    void ResortWaybillField();
    void btnAutoSortClick();
    void btnOkClick();
    void btnCancelClick();

    QTableWidget *stgFieldOption1 = nullptr, *stgFieldOption2 = nullptr;
    QPushButton *btnCancel = nullptr, *btnAutoSort = nullptr, *btnOk = nullptr;

private:
    QTableWidget *BuildGrid(const char *name, int firstField, int left);
    void ShowReference(int number);
    void PlaceBoxes();

    TFieldChoices m_choices;
    std::array<QCheckBox *, TFieldChoices::FieldCount> m_boxes{};
    bool m_cancelled = false;
    bool m_cardPayment = true;
};

// An empty window the program makes at start and never shows.
class TfrmExcelSampleDownload : public QWidget {
public:
    explicit TfrmExcelSampleDownload(QWidget *owner = nullptr);
};
