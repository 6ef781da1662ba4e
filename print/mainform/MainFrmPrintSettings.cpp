// The handlers of the print options tab and of the card-payment and
// mobile-payment range tabs of the settings page.
#include "app/EventWatcher.h"
#include "app/MainFrm.h"

#include "foundation/Iniconfig.h"
#include "foundation/WidgetText.h"
#include "platform/TextCompare.h"
#include "platform/Utf8.h"
#include "print/PaymentRangeChoice.h"
#include "print/PrintOptionsCheck.h"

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
    if (button->isChecked() == ticked)
        return;
    QButtonGroup *group = button->group();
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
    box->clear();
    for (std::int32_t i = 0; i < section.Count(); ++i) {
        box->addItem(Q(section.Names(i)));
        if (SameTextBytes(section.ValueAt(i), reference))
            box->setCurrentIndex(box->count() - 1);
    }
}

} // namespace

// The controls, keys and texts of one payment range page.
struct TMainForm::TRangePage {
    TPaymentKind kind;
    TIniConfig *section;
    bool permitted;
    QRadioButton *printAll, *byRange, *above;
    QCheckBox *aboveCheck, *underCheck;
    std::array<QRadioButton *, 5> amounts;
    QPushButton *save;
    QLabel *note;
    // The control names the shared handler is called with.
    const char *printAllName, *byRangeName, *aboveCheckName, *underCheckName, *aboveName;

    std::vector<QAbstractButton *> RangeControls() const
    {
        std::vector<QAbstractButton *> controls{aboveCheck, underCheck, above};
        controls.insert(controls.end(), amounts.begin(), amounts.end());
        return controls;
    }
};

TMainForm::TRangePage TMainForm::RangePage(bool card)
{
    if (card)
        return {TPaymentKind::Card, RangeVisaModeSection.get(), IsVisaEnabled, rbtn_PrintAllVisa,
                rbtn_Range, rbtn_5001up, chk_RangeAbove, chk_RangeUnder,
                {rbtn_5000dwn, rbtn_4000dwn, rbtn_3000dwn, rbtn_2000dwn, rbtn_1000dwn},
                btn_SaveVisa, lbl_PrintVisa, "rbtn_PrintAllVisa", "rbtn_Range", "chk_RangeAbove",
                "chk_RangeUnder", "rbtn_5001up"};
    return {TPaymentKind::Mobile, RangePayModeSection.get(), IsPayEnabled, rbtn_PrintAllPay,
            rbtn_PayRange, rbtn_Pay5001up, chk_PayRangeAbove, chk_PayRangeUnder,
            {rbtn_Pay5000dwn, rbtn_Pay4000dwn, rbtn_Pay3000dwn, rbtn_Pay2000dwn, rbtn_Pay1000dwn},
            btn_SavePay, lbl_PrintPay, "rbtn_PrintAllPay", "rbtn_PayRange", "chk_PayRangeAbove",
            "chk_PayRangeUnder", "rbtn_Pay5001up"};
}

void TMainForm::BindPrintSheets()
{
    auto onClick = [this](QAbstractButton *button, void (TMainForm::*handler)(QObject *)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    };
    onClick(cb_DirectPrint, &TMainForm::cb_DirectPrintClick);
    onClick(HoriOffsetToolButton, &TMainForm::HoriOffsetToolButtonClick);
    onClick(VertOffsetToolButton, &TMainForm::VertOffsetToolButtonClick);
    onClick(rbtn_TallyOff, &TMainForm::rbtn_TallyOffClick);
    onClick(rbtn_TallyOn_Asc, &TMainForm::rbtn_TallyOn_AscClick);
    onClick(rbtn_TallyOn_Desc, &TMainForm::rbtn_TallyOn_DescClick);
    onClick(rbtn_TallyOn_Custom, &TMainForm::rbtn_TallyOn_CustomClick);
    onClick(btn_SetCustom, &TMainForm::btn_SetCustomClick);
    onClick(SavePaperButton, &TMainForm::SavePaperButtonClick);
    connect(txt_PrinterName, &QLineEdit::textChanged, this,
            [this] { txt_PrinterNameChange(txt_PrinterName); });

    onClick(rbtn_PrintAllVisa, &TMainForm::rbtn_PrintAllVisaClick);
    onClick(rbtn_Range, &TMainForm::rbtn_RangeClick);
    onClick(chk_RangeAbove, &TMainForm::chk_RangeAboveClick);
    onClick(chk_RangeUnder, &TMainForm::chk_RangeUnderClick);
    onClick(rbtn_5001up, &TMainForm::rbtn_5001upClick);
    onClick(btn_SaveVisa, &TMainForm::btn_SaveVisaClick);
    onClick(rbtn_PrintAllPay, &TMainForm::rbtn_PrintAllPayClick);
    onClick(rbtn_PayRange, &TMainForm::rbtn_PayRangeClick);
    onClick(chk_PayRangeAbove, &TMainForm::chk_PayRangeAboveClick);
    onClick(chk_PayRangeUnder, &TMainForm::chk_PayRangeUnderClick);
    onClick(rbtn_Pay5001up, &TMainForm::rbtn_Pay5001upClick);
    onClick(btn_SavePay, &TMainForm::btn_SavePayClick);
    new TEventWatcher(VisaPrintTabSheet, QEvent::Show,
                      [this] { VisaPrintTabSheetShow(VisaPrintTabSheet); });
    new TEventWatcher(PayPrintTabSheet, QEvent::Show,
                      [this] { PayPrintTabSheetShow(PayPrintTabSheet); });

    // The tab is left when another tab or another page is chosen.
    m_shownSettingsTab = PageControl2->currentWidget();
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownSettingsTab;
        m_shownSettingsTab = PageControl2->currentWidget();
        if (left == PrintTabSheet && m_shownSettingsTab != PrintTabSheet)
            PrintTabSheetExit(PrintTabSheet);
    });
    m_shownPage = PageControl1->currentWidget();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownPage;
        m_shownPage = PageControl1->currentWidget();
        if (left == SettingTabSheet && m_shownPage != SettingTabSheet &&
            PageControl2->currentWidget() == PrintTabSheet)
            PrintTabSheetExit(PrintTabSheet);
    });
}

// ---- The print options tab -----------------------------------------------------------

void TMainForm::ShowPrintChoices()
{
    const std::string mode = TallyBaseModeSection->ReadString("tallybase_mode");
    QRadioButton *const radios[] = {rbtn_TallyOff, rbtn_TallyOn_Asc, rbtn_TallyOn_Desc,
                                    rbtn_TallyOn_Custom};
    for (int i = 0; i < 4; ++i)
        SetTicked(radios[i], mode == TallyModeOfIndex(i));
    btn_SetCustom->setEnabled(mode == "3");

    const bool direct = DirectPrintModeSection->ReadString("directprint_mode") == "1";
    cb_DirectPrint->setChecked(direct);
    txt_PrinterName->setReadOnly(!direct);
    txt_PrinterName->setText(
        direct ? Q(DirectPrintModeSection->ReadString("printer_name")) : QString());
    SavePaperButton->setEnabled(false);
}

void TMainForm::HoriOffsetToolButtonClick(QObject *) { HoriOffsetEdit->setText("0"); }
void TMainForm::VertOffsetToolButtonClick(QObject *) { VertOffsetEdit->setText("0"); }

void TMainForm::TallyRadioClick(QRadioButton *radio, const char *mode, bool custom)
{
    const std::string stored = TallyBaseModeSection->ReadString("tallybase_mode");
    SavePaperButton->setEnabled(radio->isChecked() && !SameTextBytes(stored, mode));
    btn_SetCustom->setEnabled(custom);
}

void TMainForm::rbtn_TallyOffClick(QObject *) { TallyRadioClick(rbtn_TallyOff, "0", false); }
void TMainForm::rbtn_TallyOn_AscClick(QObject *) { TallyRadioClick(rbtn_TallyOn_Asc, "1", false); }
void TMainForm::rbtn_TallyOn_DescClick(QObject *) { TallyRadioClick(rbtn_TallyOn_Desc, "2", false); }
void TMainForm::rbtn_TallyOn_CustomClick(QObject *)
{
    TallyRadioClick(rbtn_TallyOn_Custom, "3", true);
}

void TMainForm::txt_PrinterNameChange(QObject *)
{
    const std::string stored = DirectPrintModeSection->ReadString("printer_name");
    SavePaperButton->setEnabled(!SameTextBytes(TextOf(txt_PrinterName), stored));
}

void TMainForm::cb_DirectPrintClick(QObject *)
{
    const std::string mode = DirectPrintModeSection->ReadString("directprint_mode");
    const bool samePrinter =
        SameTextBytes(TextOf(txt_PrinterName), DirectPrintModeSection->ReadString("printer_name"));
    const bool ticked = cb_DirectPrint->isChecked();
    const bool unchanged = samePrinter && ((mode == "1" && ticked) || (mode == "0" && !ticked));
    SavePaperButton->setEnabled(!unchanged);
    txt_PrinterName->setReadOnly(!ticked);
    if (!ticked)
        txt_PrinterName->clear();
}

void TMainForm::SavePaperButtonClick(QObject *)
{
    TPrintOptions options;
    options.temperature = CurrentSection->ReadString("temperature");
    options.paperKind = PaperTypeSection->ValueOfName(TextOf(DefaultPaperTypeComboBox));
    options.directPrint = cb_DirectPrint->isChecked();
    options.printerName = TextOf(txt_PrinterName);
    if (const auto fault = PrintOptionsFault(options)) {
        ShowBox(fault->text, fault->isError ? platform::MsgIcon::Error : platform::MsgIcon::Warning);
        return;
    }

    CurrentSection->WriteString("paper_type", options.paperKind);
    CurrentSection->WriteString("barcode", BarcodeSection->ValueOfName(TextOf(BarcodeComboBox)));
    CurrentSection->Reload();
    RefillByValue(PaperTypeComboBox, *PaperTypeSection, options.paperKind);
    BarcodeLabel->setText("請輸入" + BarcodeComboBox->currentText() + " : ");

    PrintSection->WriteString("HoriOffset", TextOf(HoriOffsetEdit));
    PrintSection->WriteString("VertOffset", TextOf(VertOffsetEdit));
    PrintSection->Reload();
    ShowPrintOffsets();

    const QRadioButton *const radios[] = {rbtn_TallyOff, rbtn_TallyOn_Asc, rbtn_TallyOn_Desc,
                                          rbtn_TallyOn_Custom};
    int ticked = -1;
    for (int i = 0; i < 4 && ticked < 0; ++i)
        if (radios[i]->isChecked())
            ticked = i;
    const std::string mode = TallyModeOfIndex(ticked);
    TallyBaseModeSection->WriteString("tallybase_mode", mode);
    TallyBaseModeSection->Reload();
    lbl_TallyBase->setVisible(mode != "0");
    cb_TallyBase->setVisible(mode != "0");

    DirectPrintModeSection->WriteString("directprint_mode", options.directPrint ? "1" : "0");
    DirectPrintModeSection->WriteString("printer_name", options.printerName);
    DirectPrintModeSection->Reload();

    SavePaperButton->setEnabled(false);
    ShowBox("儲存成功！", platform::MsgIcon::Information);
}

void TMainForm::PrintTabSheetExit(QObject *)
{
    if (!SavePaperButton->isEnabled())
        return;
    ShowBox("設定異動尚未儲存，系統將立即儲存資料！", platform::MsgIcon::Warning, "系統提示");
    SavePaperButtonClick(SavePaperButton);
}

// ---- The payment range tabs ----------------------------------------------------------

void TMainForm::RangeRbtnOnClick(const TRangePage &page, const std::string &name)
{
    auto enableRange = [&page](bool on) {
        for (QAbstractButton *control : page.RangeControls())
            control->setEnabled(on);
    };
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

void TMainForm::VisaRbtnOnClick(const std::string &name) { RangeRbtnOnClick(RangePage(true), name); }
void TMainForm::PayRbtnOnClick(const std::string &name) { RangeRbtnOnClick(RangePage(false), name); }

void TMainForm::rbtn_PrintAllVisaClick(QObject *) { VisaRbtnOnClick("rbtn_PrintAllVisa"); }
void TMainForm::rbtn_RangeClick(QObject *) { VisaRbtnOnClick("rbtn_Range"); }
void TMainForm::chk_RangeAboveClick(QObject *) { VisaRbtnOnClick("chk_RangeAbove"); }
void TMainForm::chk_RangeUnderClick(QObject *) { VisaRbtnOnClick("chk_RangeUnder"); }
void TMainForm::rbtn_5001upClick(QObject *) { VisaRbtnOnClick("rbtn_5001up"); }
void TMainForm::rbtn_PrintAllPayClick(QObject *) { PayRbtnOnClick("rbtn_PrintAllPay"); }
void TMainForm::rbtn_PayRangeClick(QObject *) { PayRbtnOnClick("rbtn_PayRange"); }
void TMainForm::chk_PayRangeAboveClick(QObject *) { PayRbtnOnClick("chk_PayRangeAbove"); }
void TMainForm::chk_PayRangeUnderClick(QObject *) { PayRbtnOnClick("chk_PayRangeUnder"); }
void TMainForm::rbtn_Pay5001upClick(QObject *) { PayRbtnOnClick("rbtn_Pay5001up"); }

void TMainForm::ShowRangePage(const TRangePage &page)
{
    const TRangeChoice shown =
        ShownChoice(TPaymentRange::Read(*page.section, RangePrefix(page.kind)));
    SetTicked(page.printAll, shown.printAll);
    SetTicked(page.byRange, shown.byRange);
    RangeRbtnOnClick(page, shown.printAll ? page.printAllName : page.byRangeName);
    SetTicked(page.aboveCheck, shown.above);
    RangeRbtnOnClick(page, page.aboveCheckName);
    SetTicked(page.underCheck, shown.under);
    for (std::size_t i = 0; i < page.amounts.size(); ++i)
        SetTicked(page.amounts[i], shown.underAmount == kRangeUnderAmounts[i]);

    page.note->setVisible(!page.permitted);
    for (QAbstractButton *control : page.RangeControls())
        control->setEnabled(page.permitted);
    for (QAbstractButton *control : {static_cast<QAbstractButton *>(page.printAll),
                                     static_cast<QAbstractButton *>(page.byRange),
                                     static_cast<QAbstractButton *>(page.save)})
        control->setEnabled(page.permitted);
    if (page.permitted) {
        RangeRbtnOnClick(page, page.aboveCheckName);
        RangeRbtnOnClick(page, page.printAllName);
    }
}

void TMainForm::VisaPrintTabSheetShow(QObject *) { ShowRangePage(RangePage(true)); }
void TMainForm::PayPrintTabSheetShow(QObject *) { ShowRangePage(RangePage(false)); }

void TMainForm::SaveRangePage(const TRangePage &page)
{
    TRangeChoice choice;
    choice.printAll = page.printAll->isChecked();
    choice.byRange = page.byRange->isChecked();
    choice.above = page.aboveCheck->isChecked();
    choice.under = page.underCheck->isChecked();
    for (std::size_t i = 0; i < page.amounts.size() && choice.underAmount == 0; ++i)
        if (page.amounts[i]->isChecked())
            choice.underAmount = kRangeUnderAmounts[i];
    if (const auto fault = RangeChoiceFault(choice, page.kind)) {
        Log("INFO", fault->tag, fault->text);
        ShowBox(fault->text, platform::MsgIcon::Warning);
        return;
    }
    StoredRange(choice).Write(*page.section, RangePrefix(page.kind));
    ShowBox("儲存成功！", platform::MsgIcon::Information);
}

void TMainForm::btn_SaveVisaClick(QObject *) { SaveRangePage(RangePage(true)); }
void TMainForm::btn_SavePayClick(QObject *) { SaveRangePage(RangePage(false)); }
