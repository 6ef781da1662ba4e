// The handlers of the print options tab and of the card-payment and
// mobile-payment range tabs of the settings page.
#include "print/mainform/PrintSettingsPage.h"

#include "app/EventWatcher.h"
#include "app/MainFormCore.h"
#include "app/MainUnit.h"

#include "foundation/Iniconfig.h"
#include "foundation/WidgetText.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"
#include "print/PaymentRangeChoice.h"
#include "print/PrintOptionsCheck.h"
#include "print/PrintSettingsSave.h"
#include "print/mainform/PrintPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Sets a radio or check box; an exclusive radio is unticked too, which Qt
// refuses the checked button of its group.
void SetTicked(QAbstractButton *button, bool ticked)
{
    // Returning when the state already matches avoids a needless setChecked and the toggled signal
    // it would send.
    if (button->isChecked() == ticked)
        return;
    QButtonGroup *group = button->group();
    // Qt ignores unchecking the checked button of an exclusive group. Exclusivity is turned off
    // just long enough to uncheck it, which leaves the group with no checked button.
    if (!ticked && group && group->exclusive()) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(ticked);
}

// Refills a choice list from a section and selects the line whose value is
// the reference (ASCII case ignored).
void RefillByValue(QComboBox *box, const TIniConfig &section, const std::string &reference)
{
    // Names are shown and values compared; when several values match, the last match stays
    // selected. When none match, Qt keeps the first added line selected, and an empty section
    // leaves the box empty.
    box->clear();
    for (std::int32_t i = 0; i < section.Count(); ++i) {
        box->addItem(Q(section.Names(i)));
        if (SameTextBytes(section.ValueAt(i), reference))
            box->setCurrentIndex(box->count() - 1);
    }
}

} // namespace

// The controls, keys and texts of one payment range page.
struct TPrintSettingsPage::TRangePage {
    TPaymentKind kind;
    // Lent from the window; it holds the stored range keys of this page.
    TIniConfig *section;
    // When false, the note is shown and every control of the page, save included, is disabled.
    bool permitted;
    QRadioButton *printAll, *byRange, *above;
    QCheckBox *aboveCheck, *underCheck;
    // Ordered to match kRangeUnderAmounts index by index, which both showing and saving rely on.
    std::array<QRadioButton *, 5> amounts;
    QPushButton *save;
    QLabel *note;
    // The control names the shared handler is called with.
    const char *printAllName, *byRangeName, *aboveCheckName, *underCheckName, *aboveName;

    // The eight controls that only make sense for a range: the two checks, the above radio and the
    // five amounts. Print-all, by-range and save are not among them.
    std::vector<QAbstractButton *> RangeControls() const
    {
        std::vector<QAbstractButton *> controls{aboveCheck, underCheck, above};
        controls.insert(controls.end(), amounts.begin(), amounts.end());
        return controls;
    }
};

// Built anew on each call from the window's members. The name strings must match those the click
// handlers pass, because RangeRbtnOnClick picks its branch by comparing them.
TPrintSettingsPage::TRangePage TPrintSettingsPage::RangePage(bool card)
{
    if (card)
        return {TPaymentKind::Card, m_form.RangeVisaModeSection.get(), m_form.IsVisaEnabled,
                m_form.rbtn_PrintAllVisa, m_form.rbtn_Range, m_form.rbtn_5001up, m_form.chk_RangeAbove,
                m_form.chk_RangeUnder,
                {m_form.rbtn_5000dwn, m_form.rbtn_4000dwn, m_form.rbtn_3000dwn, m_form.rbtn_2000dwn,
                 m_form.rbtn_1000dwn},
                m_form.btn_SaveVisa, m_form.lbl_PrintVisa, "rbtn_PrintAllVisa", "rbtn_Range",
                "chk_RangeAbove", "chk_RangeUnder", "rbtn_5001up"};
    return {TPaymentKind::Mobile, m_form.RangePayModeSection.get(), m_form.IsPayEnabled,
            m_form.rbtn_PrintAllPay, m_form.rbtn_PayRange, m_form.rbtn_Pay5001up, m_form.chk_PayRangeAbove,
            m_form.chk_PayRangeUnder,
            {m_form.rbtn_Pay5000dwn, m_form.rbtn_Pay4000dwn, m_form.rbtn_Pay3000dwn, m_form.rbtn_Pay2000dwn,
             m_form.rbtn_Pay1000dwn},
            m_form.btn_SavePay, m_form.lbl_PrintPay, "rbtn_PrintAllPay", "rbtn_PayRange", "chk_PayRangeAbove",
            "chk_PayRangeUnder", "rbtn_Pay5001up"};
}

void TPrintSettingsPage::BindPrintSheets()
{
    // Each button is passed back to its handler as the sender; every call of this method adds
    // another connection, so it must run once.
    auto onClick = [this](QAbstractButton *button, void (TPrintSettingsPage::*handler)(QObject *)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    onClick(m_form.cb_DirectPrint, &TPrintSettingsPage::cb_DirectPrintClick);
    onClick(m_form.HoriOffsetToolButton, &TPrintSettingsPage::HoriOffsetToolButtonClick);
    onClick(m_form.VertOffsetToolButton, &TPrintSettingsPage::VertOffsetToolButtonClick);
    onClick(m_form.rbtn_TallyOff, &TPrintSettingsPage::rbtn_TallyOffClick);
    onClick(m_form.rbtn_TallyOn_Asc, &TPrintSettingsPage::rbtn_TallyOn_AscClick);
    onClick(m_form.rbtn_TallyOn_Desc, &TPrintSettingsPage::rbtn_TallyOn_DescClick);
    onClick(m_form.rbtn_TallyOn_Custom, &TPrintSettingsPage::rbtn_TallyOn_CustomClick);
    // The custom order button is handled by the print page, not by this one.
    connect(m_form.btn_SetCustom, &QAbstractButton::clicked, this,
            [this] { m_form.PrintPage().btn_SetCustomClick(m_form.btn_SetCustom); });
    onClick(m_form.SavePaperButton, &TPrintSettingsPage::SavePaperButtonClick);
    // textChanged also fires when code sets the text, so the save button is judged again after
    // each programmatic change.
    connect(m_form.txt_PrinterName, &QLineEdit::textChanged, this,
            [this] { txt_PrinterNameChange(m_form.txt_PrinterName); });

    onClick(m_form.rbtn_PrintAllVisa, &TPrintSettingsPage::rbtn_PrintAllVisaClick);
    onClick(m_form.rbtn_Range, &TPrintSettingsPage::rbtn_RangeClick);
    onClick(m_form.chk_RangeAbove, &TPrintSettingsPage::chk_RangeAboveClick);
    onClick(m_form.chk_RangeUnder, &TPrintSettingsPage::chk_RangeUnderClick);
    onClick(m_form.rbtn_5001up, &TPrintSettingsPage::rbtn_5001upClick);
    onClick(m_form.btn_SaveVisa, &TPrintSettingsPage::btn_SaveVisaClick);
    onClick(m_form.rbtn_PrintAllPay, &TPrintSettingsPage::rbtn_PrintAllPayClick);
    onClick(m_form.rbtn_PayRange, &TPrintSettingsPage::rbtn_PayRangeClick);
    onClick(m_form.chk_PayRangeAbove, &TPrintSettingsPage::chk_PayRangeAboveClick);
    onClick(m_form.chk_PayRangeUnder, &TPrintSettingsPage::chk_PayRangeUnderClick);
    onClick(m_form.rbtn_Pay5001up, &TPrintSettingsPage::rbtn_Pay5001upClick);
    onClick(m_form.btn_SavePay, &TPrintSettingsPage::btn_SavePayClick);
    // Each time a range tab is shown, its controls are refilled from the stored settings.
    new TEventWatcher(m_form.VisaPrintTabSheet, QEvent::Show,
                      [this] { VisaPrintTabSheetShow(m_form.VisaPrintTabSheet); });
    new TEventWatcher(m_form.PayPrintTabSheet, QEvent::Show,
                      [this] { PayPrintTabSheetShow(m_form.PayPrintTabSheet); });

    // The tab is left when another tab or another page is chosen.
    m_shownSettingsTab = m_form.PageControl2->currentWidget();
    connect(m_form.PageControl2, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownSettingsTab;
        m_shownSettingsTab = m_form.PageControl2->currentWidget();
        if (left == m_form.PrintTabSheet && m_shownSettingsTab != m_form.PrintTabSheet)
            PrintTabSheetExit(m_form.PrintTabSheet);
    });
    // Leaving the settings page while its inner print tab is current also counts as leaving the
    // print tab.
    m_shownPage = m_form.PageControl1->currentWidget();
    connect(m_form.PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownPage;
        m_shownPage = m_form.PageControl1->currentWidget();
        if (left == m_form.SettingTabSheet && m_shownPage != m_form.SettingTabSheet &&
            m_form.PageControl2->currentWidget() == m_form.PrintTabSheet)
            PrintTabSheetExit(m_form.PrintTabSheet);
    });
}

// ---- The print options tab -----------------------------------------------------------

void TPrintSettingsPage::ShowPrintChoices()
{
    // The radio whose index maps to the stored mode is ticked and the others are unticked; a
    // stored mode that matches no index leaves all four unticked.
    const std::string mode = m_form.TallyBaseModeSection->ReadString("tallybase_mode");
    QRadioButton *const radios[] = {m_form.rbtn_TallyOff, m_form.rbtn_TallyOn_Asc, m_form.rbtn_TallyOn_Desc,
                                    m_form.rbtn_TallyOn_Custom};
    for (int i = 0; i < 4; ++i)
        SetTicked(radios[i], mode == TallyModeOfIndex(i));
    m_form.btn_SetCustom->setEnabled(mode == "3");

    const bool direct = m_form.DirectPrintModeSection->ReadString("directprint_mode") == "1";
    m_form.cb_DirectPrint->setChecked(direct);
    m_form.txt_PrinterName->setReadOnly(!direct);
    // The printer name is shown and editable only in direct mode.
    m_form.txt_PrinterName->setText(
        direct ? Q(m_form.DirectPrintModeSection->ReadString("printer_name")) : QString());
    // This must come after setText, whose textChanged handler may have just enabled the button;
    // the values just shown count as unchanged.
    m_form.SavePaperButton->setEnabled(false);
}

void TPrintSettingsPage::HoriOffsetToolButtonClick(QObject *) { m_form.HoriOffsetEdit->setText("0"); }
void TPrintSettingsPage::VertOffsetToolButtonClick(QObject *) { m_form.VertOffsetEdit->setText("0"); }

void TPrintSettingsPage::TallyRadioClick(QRadioButton *radio, const char *mode, bool custom)
{
    const std::string stored = m_form.TallyBaseModeSection->ReadString("tallybase_mode");
    // Save is enabled only when the clicked radio is ticked and its mode differs from the stored
    // one, case ignored.
    m_form.SavePaperButton->setEnabled(radio->isChecked() && !SameTextBytes(stored, mode));
    m_form.btn_SetCustom->setEnabled(custom);
}

void TPrintSettingsPage::rbtn_TallyOffClick(QObject *)
{
    TallyRadioClick(m_form.rbtn_TallyOff, "0", false);
}
void TPrintSettingsPage::rbtn_TallyOn_AscClick(QObject *)
{
    TallyRadioClick(m_form.rbtn_TallyOn_Asc, "1", false);
}
void TPrintSettingsPage::rbtn_TallyOn_DescClick(QObject *)
{
    TallyRadioClick(m_form.rbtn_TallyOn_Desc, "2", false);
}
void TPrintSettingsPage::rbtn_TallyOn_CustomClick(QObject *)
{
    TallyRadioClick(m_form.rbtn_TallyOn_Custom, "3", true);
}

void TPrintSettingsPage::txt_PrinterNameChange(QObject *)
{
    const std::string stored = m_form.DirectPrintModeSection->ReadString("printer_name");
    // Save is enabled when the typed name differs from the stored one, case ignored.
    m_form.SavePaperButton->setEnabled(!SameTextBytes(TextOf(m_form.txt_PrinterName), stored));
}

void TPrintSettingsPage::cb_DirectPrintClick(QObject *)
{
    const std::string mode = m_form.DirectPrintModeSection->ReadString("directprint_mode");
    const bool samePrinter = SameTextBytes(TextOf(m_form.txt_PrinterName),
                                           m_form.DirectPrintModeSection->ReadString("printer_name"));
    const bool ticked = m_form.cb_DirectPrint->isChecked();
    // The state counts as unchanged only with the same printer and a tick matching a stored "1" or
    // "0"; any other stored mode counts as changed. For example, stored "0", now ticked, same
    // printer: Save is enabled.
    const bool unchanged = samePrinter && ((mode == "1" && ticked) || (mode == "0" && !ticked));
    m_form.SavePaperButton->setEnabled(!unchanged);
    m_form.txt_PrinterName->setReadOnly(!ticked);
    if (!ticked)
        m_form.txt_PrinterName->clear();
}

TPrintSettingsSave TPrintSettingsPage::Saver()
{
    // A new saver is made for each save.
    return TPrintSettingsSave(m_form.Configuration(), MainLogger(), m_form.ProcessId,
                              m_form.Boxes());
}

TPrintOptionsChoice TPrintSettingsPage::OptionsChoice() const
{
    const QRadioButton *const radios[] = {m_form.rbtn_TallyOff, m_form.rbtn_TallyOn_Asc,
                                          m_form.rbtn_TallyOn_Desc, m_form.rbtn_TallyOn_Custom};
    // Index of the first ticked tally radio, or -1 when none is ticked.
    int ticked = -1;
    for (int i = 0; i < 4 && ticked < 0; ++i)
        if (radios[i]->isChecked())
            ticked = i;
    return {TextOf(m_form.DefaultPaperTypeComboBox),
            TextOf(m_form.BarcodeComboBox),
            TextOf(m_form.HoriOffsetEdit),
            TextOf(m_form.VertOffsetEdit),
            ticked,
            m_form.cb_DirectPrint->isChecked(),
            TextOf(m_form.txt_PrinterName)};
}

void TPrintSettingsPage::ShowSavedOptions(TPrintSettingsSave &saver,
                                          const TPrintOptionsChoice &choice)
{
    // The paper list is refilled and the line whose value belongs to the chosen paper name is
    // selected.
    RefillByValue(m_form.PaperTypeComboBox, *m_form.PaperTypeSection,
                  m_form.PaperTypeSection->ValueOfName(choice.paperName));
    m_form.BarcodeLabel->setText("請輸入" + m_form.BarcodeComboBox->currentText() + " : ");
    m_form.ShowPrintOffsets();
    // The tally base controls are shown only for a tally mode other than "0".
    const bool ordered = TallyModeOfIndex(choice.tallyIndex) != "0";
    m_form.lbl_TallyBase->setVisible(ordered);
    m_form.cb_TallyBase->setVisible(ordered);
    m_form.SavePaperButton->setEnabled(false);
    saver.TellSaved();
}

void TPrintSettingsPage::SavePaperButtonClick(QObject *)
{
    TPrintSettingsSave saver = Saver();
    const TPrintOptionsChoice choice = OptionsChoice();
    // The page is refreshed only when the save succeeds.
    if (saver.SaveOptions(choice))
        ShowSavedOptions(saver, choice);
}

void TPrintSettingsPage::PrintTabSheetExit(QObject *)
{
    // Save is enabled only while changes are pending, so leaving with nothing pending saves
    // nothing.
    if (!m_form.SavePaperButton->isEnabled())
        return;
    TPrintSettingsSave saver = Saver();
    const TPrintOptionsChoice choice = OptionsChoice();
    // The leave path saves through its own call, and the page is refreshed only on success.
    if (saver.SaveOptionsOnLeave(choice))
        ShowSavedOptions(saver, choice);
}

// ---- The payment range tabs ----------------------------------------------------------

void TPrintSettingsPage::RangeRbtnOnClick(const TRangePage &page, const std::string &name)
{
    auto enableRange = [&page](bool on) {
        for (QAbstractButton *control : page.RangeControls())
            control->setEnabled(on);
    };
    // Ticking print-all disables the range controls and ticking by-range enables them. The above
    // check and the above radio mirror each other. Unticking the under check unticks all five
    // amounts, while ticking it changes nothing.
    if (name == page.printAllName) {
        enableRange(!page.printAll->isChecked());
    } else if (name == page.byRangeName) {
        enableRange(page.byRange->isChecked());
    } else if (name == page.aboveCheckName) {
        SetTicked(page.above, page.aboveCheck->isChecked());
    } else if (name == page.aboveName) {
        SetTicked(page.aboveCheck, page.above->isChecked());
    } else if (name == page.underCheckName && !page.underCheck->isChecked()) {
        for (QRadioButton *amount : page.amounts)
            SetTicked(amount, false);
    }
}

void TPrintSettingsPage::VisaRbtnOnClick(const std::string &name) { RangeRbtnOnClick(RangePage(true), name); }
void TPrintSettingsPage::PayRbtnOnClick(const std::string &name) { RangeRbtnOnClick(RangePage(false), name); }

void TPrintSettingsPage::rbtn_PrintAllVisaClick(QObject *) { VisaRbtnOnClick("rbtn_PrintAllVisa"); }
void TPrintSettingsPage::rbtn_RangeClick(QObject *) { VisaRbtnOnClick("rbtn_Range"); }
void TPrintSettingsPage::chk_RangeAboveClick(QObject *) { VisaRbtnOnClick("chk_RangeAbove"); }
void TPrintSettingsPage::chk_RangeUnderClick(QObject *) { VisaRbtnOnClick("chk_RangeUnder"); }
void TPrintSettingsPage::rbtn_5001upClick(QObject *) { VisaRbtnOnClick("rbtn_5001up"); }
void TPrintSettingsPage::rbtn_PrintAllPayClick(QObject *) { PayRbtnOnClick("rbtn_PrintAllPay"); }
void TPrintSettingsPage::rbtn_PayRangeClick(QObject *) { PayRbtnOnClick("rbtn_PayRange"); }
void TPrintSettingsPage::chk_PayRangeAboveClick(QObject *) { PayRbtnOnClick("chk_PayRangeAbove"); }
void TPrintSettingsPage::chk_PayRangeUnderClick(QObject *) { PayRbtnOnClick("chk_PayRangeUnder"); }
void TPrintSettingsPage::rbtn_Pay5001upClick(QObject *) { PayRbtnOnClick("rbtn_Pay5001up"); }

void TPrintSettingsPage::ShowRangePage(const TRangePage &page)
{
    // The stored range is read with the page kind's key prefix and turned into the states to show.
    const TRangeChoice shown =
        ShownChoice(TPaymentRange::Read(*page.section, RangePrefix(page.kind)));
    SetTicked(page.printAll, shown.printAll);
    SetTicked(page.byRange, shown.byRange);
    // The same branches as a click set which controls are enabled; for example, a stored print-all
    // disables the eight range controls.
    RangeRbtnOnClick(page, shown.printAll ? page.printAllName : page.byRangeName);
    SetTicked(page.aboveCheck, shown.above);
    // The above radio follows the above check.
    RangeRbtnOnClick(page, page.aboveCheckName);
    SetTicked(page.underCheck, shown.under);
    for (std::size_t i = 0; i < page.amounts.size(); ++i)
        SetTicked(page.amounts[i], shown.underAmount == kRangeUnderAmounts[i]);

    page.note->setVisible(!page.permitted);
    // Permission then decides which controls are enabled, overriding the branches just run.
    for (QAbstractButton *control : page.RangeControls())
        control->setEnabled(page.permitted);
    for (QAbstractButton *control : {static_cast<QAbstractButton *>(page.printAll),
                                     static_cast<QAbstractButton *>(page.byRange),
                                     static_cast<QAbstractButton *>(page.save)})
        control->setEnabled(page.permitted);
    if (page.permitted) {
        // Enabling every range control above would ignore print-all, so the branches run again:
        // the above radio follows its check, and a ticked print-all disables the range controls
        // once more.
        RangeRbtnOnClick(page, page.aboveCheckName);
        RangeRbtnOnClick(page, page.printAllName);
    }
}

void TPrintSettingsPage::VisaPrintTabSheetShow(QObject *) { ShowRangePage(RangePage(true)); }
void TPrintSettingsPage::PayPrintTabSheetShow(QObject *) { ShowRangePage(RangePage(false)); }

void TPrintSettingsPage::SaveRangePage(const TRangePage &page)
{
    TRangeChoice choice;
    choice.printAll = page.printAll->isChecked();
    choice.byRange = page.byRange->isChecked();
    choice.above = page.aboveCheck->isChecked();
    choice.under = page.underCheck->isChecked();
    // The loop stops at the first ticked amount, in table order.
    for (std::size_t i = 0; i < page.amounts.size() && choice.underAmount == 0; ++i)
        if (page.amounts[i]->isChecked())
            choice.underAmount = kRangeUnderAmounts[i];
    // The choice is saved under the page's payment kind.
    Saver().SaveRange(page.kind, choice);
}

void TPrintSettingsPage::btn_SaveVisaClick(QObject *) { SaveRangePage(RangePage(true)); }
void TPrintSettingsPage::btn_SavePayClick(QObject *) { SaveRangePage(RangePage(false)); }
