// PrintSettingsPage: the print options tab and the card-payment and mobile-payment
// range tabs embedded in the settings page, and what the window shows of their choices.
#pragma once
#include <QObject>

#include <string>

class TPageHost;
class TSettings;
class TStartFacts;
class TWorkState;
class TWaybillListPage;
struct TMainFormWidgets;
class TPaymentRangeSheet;
class TPrintOptionsSheet;
struct TPrintOptionsChoice;
class QString;
class QWidget;

class TPrintSettingsPage : public QObject {
    Q_OBJECT

public:
    // list: the paper and tally-area choices it shows.
    TPrintSettingsPage(TPageHost &form, TMainFormWidgets &ui, TSettings &settings,
                       const TWorkState &workState, const TStartFacts &facts, TWaybillListPage &list)
        : m_form(form), m_ui(ui), m_settings(settings), m_workState(workState), m_facts(facts), m_list(list)
    {
    }

    // Makes the three tabs on the settings page with the window's services and binds them.
    void BuildPrintSheets();
    // Fills the print options tab from the configuration (the show sequence).
    void LoadPrintSheets();
    // The scanned field's line as chosen on the print options tab.
    QString BarcodeName() const;
    void PaperSettingChange(QObject *sender);

    void PrintTabSheetExit(QObject *sender);
    void VisaRbtnOnClick(const std::string &name);
    void PayRbtnOnClick(const std::string &name);
    void VisaPrintTabSheetShow(QObject *sender);
    void PayPrintTabSheetShow(QObject *sender);
    void btn_SaveVisaClick(QObject *sender);
    void btn_SavePayClick(QObject *sender);
    // The radios' and checks' handlers: each calls its tab's shared handler.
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

signals:
    // The options tab's button for the user's own tally-area order.
    void CustomTallyOrderAsked(QObject *sender);

private:
    TPageHost &m_form;
    TMainFormWidgets &m_ui;
    TSettings &m_settings;
    const TWorkState &m_workState;
    const TStartFacts &m_facts;
    TWaybillListPage &m_list;
    TPaymentRangeSheet *MakeRangeSheet(bool card);
    // The stored options where the rest of the window uses them.
    void ShowSavedOptions(const TPrintOptionsChoice &choice);
    void BindLeaving();
    // Owned by the settings page's tabs.
    TPrintOptionsSheet *m_options = nullptr;
    TPaymentRangeSheet *m_card = nullptr, *m_mobile = nullptr;
    // The tab of PageControl2 and the page of PageControl1 shown last, to
    // tell when the print options tab is left.
    QWidget *m_shownSettingsTab = nullptr, *m_shownPage = nullptr;
};
