// The print options tab and the two payment range tabs on the settings page,
// made with the window's configuration, boxes and log.
#include "gui/print/PrintSettingsPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/StartFacts.h"
#include "app/WorkState.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/print/PaymentRangeSheet.h"
#include "gui/print/PrintOptionsSheet.h"
#include "gui/print/PrintPage.h"

#include <QTabWidget>

namespace {

TPrintSettingsSave::TLog WindowLog(const TStartFacts &facts)
{
    // facts is captured by reference, so the page's facts must outlive every sheet that is given
    // this log.
    return [&facts](const char *level, const char *tag, const std::string &text) {
        facts.Log(level, tag, text);
    };
}

} // namespace

void TPrintSettingsPage::BuildPrintSheets()
{
    // The sheets are made with new and added as tabs, and the tab widget becomes their parent.
    m_options = new TPrintOptionsSheet(m_settings.Configuration(), WindowLog(m_facts), m_form.Boxes());
    m_ui.PageControl2->addTab(m_options, QString::fromUtf8(TPrintOptionsSheet::kCaption));
    connect(m_options, &TPrintOptionsSheet::OptionsSaved, this,
            [this](const TPrintOptionsChoice &choice) { ShowSavedOptions(choice); });
    // A custom order request is passed on with the options sheet as the argument.
    connect(m_options, &TPrintOptionsSheet::CustomOrderRequested, this,
            [this] { emit CustomTallyOrderAsked(m_options); });
    m_card = MakeRangeSheet(true);
    m_mobile = MakeRangeSheet(false);
    // The leaving handlers are bound after the sheets exist, so m_options is set when the first
    // shown tab is recorded.
    BindLeaving();
}

TPaymentRangeSheet *TPrintSettingsPage::MakeRangeSheet(bool card)
{
    const TPaymentKind kind = card ? TPaymentKind::Card : TPaymentKind::Mobile;
    TPageHost &form = m_form;
    const TWorkState &work = m_workState;
    // permitted reads the modes each time it is called, so later changes to the modes are seen;
    // work is captured by reference.
    auto permitted = [&work, card] { return card ? work.Modes().IsVisaEnabled : work.Modes().IsPayEnabled; };
    auto *sheet =
        new TPaymentRangeSheet(kind, m_settings.Configuration(), permitted, WindowLog(m_facts), form.Boxes());
    // The tab caption is chosen by the payment kind.
    m_ui.PageControl2->addTab(sheet, QString::fromUtf8(TPaymentRangeSheet::Caption(kind)));
    return sheet;
}

void TPrintSettingsPage::BindLeaving()
{
    // The tab is left when another tab or another page is chosen.
    m_shownSettingsTab = m_ui.PageControl2->currentWidget();
    // The handler remembers the tab shown before, so PrintTabSheetExit runs only when the options
    // tab is the one left.
    connect(m_ui.PageControl2, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownSettingsTab;
        m_shownSettingsTab = m_ui.PageControl2->currentWidget();
        if (left == m_options && m_shownSettingsTab != m_options)
            PrintTabSheetExit(m_options);
    });
    m_shownPage = m_ui.PageControl1->currentWidget();
    // Leaving the settings page while the options tab is shown also counts as leaving that tab.
    connect(m_ui.PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget *left = m_shownPage;
        m_shownPage = m_ui.PageControl1->currentWidget();
        if (left == m_ui.SettingTabSheet && m_shownPage != m_ui.SettingTabSheet &&
            m_ui.PageControl2->currentWidget() == m_options)
            PrintTabSheetExit(m_options);
    });
}
