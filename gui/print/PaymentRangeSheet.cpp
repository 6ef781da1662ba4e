/*
 * Builds one payment-range tab, for card or mobile payment, whose object and control names come
 * from a per-kind table. Each time the tab is shown, it reads the kind's stored range into the
 * ticks, and the shared click handler enables the range controls only when printing by range. The
 * same handler ties the "above" check to its single radio. Saving gathers the ticks into a
 * TRangeChoice for TPrintSettingsSave. Build must run before Bind and before any show, since both
 * use the control pointers that Build fills.
 */
#include "gui/print/PaymentRangeSheet.h"

#include "gui/widgets/ButtonTick.h"
#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"

#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;

} // namespace

// m_names refers to a function-local static, so the reference outlives the sheet.
TPaymentRangeSheet::TPaymentRangeSheet(TPaymentKind kind, const TConfiguration &config,
                                       std::function<bool()> permitted, TPrintSettingsSave::TLog log,
                                       platform::BoxShower boxes, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_names(NamesOf(kind)), m_config(config),
      m_permitted(std::move(permitted)), m_saver(config, std::move(log), std::move(boxes))
{
    // Card gives "VisaPrintTabSheet" here; any other kind gives "PayPrintTabSheet".
    setObjectName(m_names.sheet);
    Build();
    Bind();
}

const TPaymentRangeSheet::TNames &TPaymentRangeSheet::NamesOf(TPaymentKind kind)
{
    // Both tables are built once, on the first call, in TNames field order: sheet, printAll,
    // byRange, aboveCheck, underCheck, above, five amounts, save, note.
    static const TNames card{
        "VisaPrintTabSheet", "rbtn_PrintAllVisa", "rbtn_Range", "chk_RangeAbove", "chk_RangeUnder",
        "rbtn_5001up", {"rbtn_5000dwn", "rbtn_4000dwn", "rbtn_3000dwn", "rbtn_2000dwn", "rbtn_1000dwn"},
        "btn_SaveVisa", "lbl_PrintVisa"};
    static const TNames mobile{
        "PayPrintTabSheet", "rbtn_PrintAllPay", "rbtn_PayRange", "chk_PayRangeAbove", "chk_PayRangeUnder",
        "rbtn_Pay5001up",
        {"rbtn_Pay5000dwn", "rbtn_Pay4000dwn", "rbtn_Pay3000dwn", "rbtn_Pay2000dwn", "rbtn_Pay1000dwn"},
        "btn_SavePay", "lbl_PrintPay"};
    // Every kind other than Card gets the mobile names.
    return kind == TPaymentKind::Card ? card : mobile;
}

const char *TPaymentRangeSheet::Caption(TPaymentKind kind)
{
    return kind == TPaymentKind::Card ? "可刷卡預設值" : "OmbrioPay預設值";
}

void TPaymentRangeSheet::Build()
{
    // The five amount radios must stay in kRangeUnderAmounts' order, because ShowRange and
    // SaveRange pair the two by index.
    const TNames &n = m_names;
    // Each set of radios is a group of its own, as on separate panels.
    const form::Row rows[] = {
        {"", m_kind == TPaymentKind::Card ? "貨到刷卡列印設定" : "OmbrioPay列印設定", K::GroupGrid,
         {}, {}, {.stretchColumns = 1u << 1}},
          {"", "列印方式：", K::Label, At(0, 0)},
          {"", "", K::NestH, At(0, 1)},
            {"", "", K::RadioGroup},
            {n.printAll, "全部都印", K::Radio, {}, m_printAll},
            {n.byRange, "依區間設定", K::Radio, {}, m_byRange},
            {"", "", K::Stretch},
          {"", "", K::End},
          {n.aboveCheck, "選擇多少金額以上要列印", K::Check, At(1, 1), m_aboveCheck},
          {"", "", K::NestH, At(2, 1)},
            {"", "", K::RadioGroup},
            {n.above, "5001 以上", K::Radio, {}, m_above},
            {"", "", K::Stretch},
          {"", "", K::End},
          {n.underCheck, "選擇多少金額以下要列印", K::Check, At(3, 1), m_underCheck},
          {"", "", K::NestH, At(4, 1)},
            {"", "", K::RadioGroup},
            {n.amounts[0], "5000 以下", K::Radio, {}, m_amounts[0]},
            {n.amounts[1], "4000 以下", K::Radio, {}, m_amounts[1]},
            {n.amounts[2], "3000 以下", K::Radio, {}, m_amounts[2]},
            {n.amounts[3], "2000 以下", K::Radio, {}, m_amounts[3]},
            {n.amounts[4], "1000 以下", K::Radio, {}, m_amounts[4]},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::NestH, At(5, 1)},
            {n.save, "儲存", K::Button, {}, m_save, form::kSheetButton},
            {"", "", K::Stretch},
          {"", "", K::End},
          {n.note, "此服務需先透過客服專線提出申請，開通後才能設定。", K::Label, At(6, 0, 1, 2),
           m_note},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    // form::Build fills the member pointers named in the rows; each row between a group or nest
    // and its End sits inside it.
    form::Build(rows, this, new QVBoxLayout(this));
    // ShowRange shows this red note only when the service is not permitted.
    m_note->setStyleSheet("color: red;");
}

// The object name passed on is the one Build set from the names table, so RbtnOnClick compares
// against the same strings.
void TPaymentRangeSheet::Bind()
{
    // The "... 以下" radios have no handler.
    for (QAbstractButton *control : {static_cast<QAbstractButton *>(m_printAll),
                                     static_cast<QAbstractButton *>(m_byRange),
                                     static_cast<QAbstractButton *>(m_aboveCheck),
                                     static_cast<QAbstractButton *>(m_underCheck),
                                     static_cast<QAbstractButton *>(m_above)})
        connect(control, &QAbstractButton::clicked, this,
                [this, control] { RbtnOnClick(control->objectName().toStdString()); });
    connect(m_save, &QAbstractButton::clicked, this, [this] { SaveRange(); });
}

// The range is read again on every show, so values stored since the last show appear.
void TPaymentRangeSheet::showEvent(QShowEvent *event)
{
    ShowRange();
    QWidget::showEvent(event);
}

TIniConfig &TPaymentRangeSheet::Section() const
{
    const bool card = m_kind == TPaymentKind::Card;
    // The chosen section pointer is dereferenced and must not be null.
    return *(card ? m_config.RangeVisaModeSection : m_config.RangePayModeSection);
}

// Order: the above check, the under check, the above radio, then the five amounts. The two mode
// radios and the save button are not included.
std::vector<QAbstractButton *> TPaymentRangeSheet::RangeControls() const
{
    std::vector<QAbstractButton *> controls{m_aboveCheck, m_underCheck, m_above};
    controls.insert(controls.end(), m_amounts.begin(), m_amounts.end());
    return controls;
}

void TPaymentRangeSheet::RbtnOnClick(const std::string &name)
{
    auto enableRange = [this](bool on) {
        for (QAbstractButton *control : RangeControls())
            control->setEnabled(on);
    };
    // A name that matches no branch changes nothing.
    if (name == m_names.printAll) {
        // Print-all ticked disables every range control; by-range ticked enables them all.
        enableRange(!m_printAll->isChecked());
    } else if (name == m_names.byRange) {
        enableRange(m_byRange->isChecked());
    } else if (name == m_names.aboveCheck) {
        // The above check and its radio mirror each other in both directions.
        SetTicked(m_above, m_aboveCheck->isChecked());
    } else if (name == m_names.above) {
        SetTicked(m_aboveCheck, m_above->isChecked());
    } else if (name == m_names.underCheck && !m_underCheck->isChecked()) {
        for (QRadioButton *amount : m_amounts)
            SetTicked(amount, false);
    }
}

void TPaymentRangeSheet::ShowRange()
{
    // The stored range is read under the kind's prefix, and ShownChoice turns it into ticks.
    const TRangeChoice shown = ShownChoice(TPaymentRange::Read(Section(), RangePrefix(m_kind)));
    SetTicked(m_printAll, shown.printAll);
    SetTicked(m_byRange, shown.byRange);
    // The handler is called directly so that the enabled state follows the ticks just set.
    RbtnOnClick(shown.printAll ? m_names.printAll : m_names.byRange);
    SetTicked(m_aboveCheck, shown.above);
    RbtnOnClick(m_names.aboveCheck);
    SetTicked(m_underCheck, shown.under);
    // An amount radio is ticked only when the stored under amount equals its entry; if no entry is
    // equal, all five stay unticked.
    for (std::size_t i = 0; i < m_amounts.size(); ++i)
        SetTicked(m_amounts[i], shown.underAmount == kRangeUnderAmounts[i]);

    // Permission is asked on every show. If the service is not permitted, every control, both mode
    // radios and the save button are disabled and the note appears.
    const bool permitted = m_permitted();
    m_note->setVisible(!permitted);
    for (QAbstractButton *control : RangeControls())
        control->setEnabled(permitted);
    for (QAbstractButton *control : {static_cast<QAbstractButton *>(m_printAll),
                                     static_cast<QAbstractButton *>(m_byRange),
                                     static_cast<QAbstractButton *>(m_save)})
        control->setEnabled(permitted);
    // With permission, everything was just enabled. Running the print-all branch last disables the
    // range controls again when print-all is ticked; with by-range ticked they stay enabled.
    if (permitted) {
        RbtnOnClick(m_names.aboveCheck);
        RbtnOnClick(m_names.printAll);
    }
}

void TPaymentRangeSheet::SaveRange()
{
    TRangeChoice choice;
    choice.printAll = m_printAll->isChecked();
    choice.byRange = m_byRange->isChecked();
    choice.above = m_aboveCheck->isChecked();
    choice.under = m_underCheck->isChecked();
    // Stops at the first ticked amount; if none is ticked, underAmount keeps TRangeChoice's
    // default.
    for (std::size_t i = 0; i < m_amounts.size() && choice.underAmount == 0; ++i)
        if (m_amounts[i]->isChecked())
            choice.underAmount = kRangeUnderAmounts[i];
    // The checks, any notice and the write are left to the saver.
    m_saver.SaveRange(m_kind, choice);
}
