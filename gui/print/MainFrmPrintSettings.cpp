// What the window shows of the print options tab's choices, and the window's
// handlers of the payment range tabs, each passed on to its tab.
#include "gui/print/PrintSettingsPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include "gui/widgets/ChoiceBox.h"
#include "platform/Utf8.h"
#include "gui/print/PaymentRangeSheet.h"
#include "print/PrintOptionsCheck.h"
#include "gui/print/PrintOptionsSheet.h"

#include <QComboBox>
#include <QLabel>

// m_options, m_card and m_mobile are made by BuildPrintSheets, which must run before any of these
// forwarders.
void TPrintSettingsPage::LoadPrintSheets() { m_options->Load(); }

QString TPrintSettingsPage::BarcodeName() const { return m_options->BarcodeName(); }

void TPrintSettingsPage::PaperSettingChange(QObject *sender) { m_options->PaperSettingChange(sender); }

void TPrintSettingsPage::PrintTabSheetExit(QObject *sender) { m_options->PrintTabSheetExit(sender); }

void TPrintSettingsPage::ShowSavedOptions(const TPrintOptionsChoice &choice)
{
    // The paper type box is refilled and set to the value stored under the saved paper name.
    RefillByValue(m_list.Panel().PaperTypeBox(), *m_settings.Configuration().PaperTypeSection,
                  m_settings.Configuration().PaperTypeSection->ValueOfName(choice.paperName));
    // The barcode label names the barcode chosen in the saved options.
    m_ui.BarcodeLabel->setText("請輸入" + Q(choice.barcodeName) + " : ");
    m_settings.ReadPrintOffsets();
    // The tally area label and box are shown only when the tally mode of the chosen index is not
    // "0".
    const bool ordered = TallyModeOfIndex(choice.tallyIndex) != "0";
    m_list.Panel().TallyAreaLabel()->setVisible(ordered);
    m_list.Panel().TallyAreaBox()->setVisible(ordered);
}

// ---- The payment range tabs ----------------------------------------------------------

void TPrintSettingsPage::VisaRbtnOnClick(const std::string &name) { m_card->RbtnOnClick(name); }
// Card handlers go to m_card and mobile pay handlers go to m_mobile, each passing the name of the
// control that was clicked.
void TPrintSettingsPage::PayRbtnOnClick(const std::string &name) { m_mobile->RbtnOnClick(name); }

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

// Showing a range tab makes its sheet show its range, and each save button saves the range of its
// own sheet.
void TPrintSettingsPage::VisaPrintTabSheetShow(QObject *) { m_card->ShowRange(); }
void TPrintSettingsPage::PayPrintTabSheetShow(QObject *) { m_mobile->ShowRange(); }
void TPrintSettingsPage::btn_SaveVisaClick(QObject *) { m_card->SaveRange(); }
void TPrintSettingsPage::btn_SavePayClick(QObject *) { m_mobile->SaveRange(); }
