// PrintSettingsPage: the print options tab and the card-payment and
// mobile-payment range tabs of the settings page, on the window's shared state.
#pragma once
#include <QObject>

#include <string>

class TMainFormCore;
class TPrintSettingsSave;
struct TPrintOptionsChoice;
class QRadioButton;
class QWidget;

class TPrintSettingsPage : public QObject {
public:
    explicit TPrintSettingsPage(TMainFormCore &form) : m_form(form) {}

    void cb_DirectPrintClick(QObject *sender);
    void txt_PrinterNameChange(QObject *sender);
    void HoriOffsetToolButtonClick(QObject *sender);
    void VertOffsetToolButtonClick(QObject *sender);
    void rbtn_TallyOffClick(QObject *sender);
    void rbtn_TallyOn_AscClick(QObject *sender);
    void rbtn_TallyOn_DescClick(QObject *sender);
    void rbtn_TallyOn_CustomClick(QObject *sender);
    void SavePaperButtonClick(QObject *sender);
    void PrintTabSheetExit(QObject *sender);
    void VisaRbtnOnClick(const std::string &name);
    void PayRbtnOnClick(const std::string &name);
    void rbtn_PrintAllVisaClick(QObject *sender);
    void rbtn_RangeClick(QObject *sender);
    void chk_RangeAboveClick(QObject *sender);
    void chk_RangeUnderClick(QObject *sender);
    void rbtn_5001upClick(QObject *sender);
    void rbtn_PrintAllPayClick(QObject *sender);
    void rbtn_PayRangeClick(QObject *sender);
    void chk_PayRangeAboveClick(QObject *sender);
    void chk_PayRangeUnderClick(QObject *sender);
    void rbtn_Pay5001upClick(QObject *sender);
    void VisaPrintTabSheetShow(QObject *sender);
    void PayPrintTabSheetShow(QObject *sender);
    void btn_SaveVisaClick(QObject *sender);
    void btn_SavePayClick(QObject *sender);
    // Ticks the tally and direct-print choices as stored (the show sequence).
    void ShowPrintChoices();
    // Builds the print options tab and the two payment range tabs and binds them.
    void BuildPrintSheets();

private:
    TMainFormCore &m_form;
    struct TRangePage;
    TRangePage RangePage(bool card);
    void RangeRbtnOnClick(const TRangePage &page, const std::string &name);
    void ShowRangePage(const TRangePage &page);
    void SaveRangePage(const TRangePage &page);
    // The service that checks and stores the tabs' choices.
    TPrintSettingsSave Saver();
    TPrintOptionsChoice OptionsChoice() const;
    // The stored options on the window, then the success box.
    void ShowSavedOptions(TPrintSettingsSave &saver, const TPrintOptionsChoice &choice);
    void TallyRadioClick(QRadioButton *radio, const char *mode, bool custom);
    void BindPrintSheets();
    QWidget *BuildRangeSheet(bool card);
    // The tab of PageControl2 and the page of PageControl1 shown last, to
    // tell when the print options tab is left.
    QWidget *m_shownSettingsTab = nullptr, *m_shownPage = nullptr;
};
