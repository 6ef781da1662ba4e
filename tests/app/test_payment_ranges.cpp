// The card and OmbrioPay range tabs of the settings page, against a temporary
// application folder: the tabs alone on the program's start without a window,
// their refused saves through the settings service alone.
#include "test_print_settings_fixture.h"

using namespace printsettingstest;

// ---- Card and OmbrioPay ranges -------------------------------------------------------

namespace {

// One range page's controls, looked up by name as the user sees them.
struct RangePageView {
    // The tab widget itself; Sheet returns it directly when the tab is the object searched, as for
    // a tab built without a window.
    QWidget *sheet;
    // printAll and byRange are the two ways of printing; above is the upper side's radio, which
    // the above box ticks and unticks.
    QRadioButton *printAll, *byRange, *above;
    QCheckBox *aboveCheck, *underCheck;
    // The five amount radios in order from 5000 down to 1000, so index 2 is the 3000 radio and
    // index 4 the 1000 radio.
    std::vector<QRadioButton *> amounts;
    QPushButton *save;
    QLabel *note;
    // section names the INI section, and prefix starts each key, followed by _mode, _max or _min.
    std::string section, prefix;
    // Switches the kind's permission in the busy state the tab reads.
    std::function<void(bool)> permit;
};

// The tab itself when it is the one looked in, else the tab inside the window.
QWidget *Sheet(QWidget &f, const char *name)
{
    // Compares the object name first, so a tab shown on its own matches itself; otherwise the tab
    // is searched for among the window's children.
    return f.objectName() == QLatin1String(name) ? &f : driver::Find<QWidget>(f, name);
}

// set: switches one mode of the busy state the tab reads.
RangePageView Page(QWidget &f, std::function<void(bool TBusyState::*, bool)> set, bool card)
{
    // Card pages use the Visa control names and IsVisaEnabled; OmbrioPay pages use the Pay names
    // and IsPayEnabled. Both share one layout, so the tests are the same.
    if (card)
        return {Sheet(f, "VisaPrintTabSheet"),
                driver::Find<QRadioButton>(f, "rbtn_PrintAllVisa"),
                driver::Find<QRadioButton>(f, "rbtn_Range"),
                driver::Find<QRadioButton>(f, "rbtn_5001up"),
                driver::Find<QCheckBox>(f, "chk_RangeAbove"),
                driver::Find<QCheckBox>(f, "chk_RangeUnder"),
                {driver::Find<QRadioButton>(f, "rbtn_5000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_4000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_3000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_2000dwn"),
                 driver::Find<QRadioButton>(f, "rbtn_1000dwn")},
                driver::Find<QPushButton>(f, "btn_SaveVisa"),
                driver::Find<QLabel>(f, "lbl_PrintVisa"),
                "rangevisa_mode",
                "rangevisa",
                [set](bool on) { set(&TBusyState::IsVisaEnabled, on); }};
    return {Sheet(f, "PayPrintTabSheet"),
            driver::Find<QRadioButton>(f, "rbtn_PrintAllPay"),
            driver::Find<QRadioButton>(f, "rbtn_PayRange"),
            driver::Find<QRadioButton>(f, "rbtn_Pay5001up"),
            driver::Find<QCheckBox>(f, "chk_PayRangeAbove"),
            driver::Find<QCheckBox>(f, "chk_PayRangeUnder"),
            {driver::Find<QRadioButton>(f, "rbtn_Pay5000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay4000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay3000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay2000dwn"),
             driver::Find<QRadioButton>(f, "rbtn_Pay1000dwn")},
            driver::Find<QPushButton>(f, "btn_SavePay"),
            driver::Find<QLabel>(f, "lbl_PrintPay"),
            "rangepay_mode",
            "rangepay",
            [set](bool on) { set(&TBusyState::IsPayEnabled, on); }};
}

std::vector<QWidget *> AllControls(const RangePageView &p)
{
    // The note label is left out because it is the one control that shows, rather than hides, when
    // permission is missing.
    std::vector<QWidget *> all{p.printAll, p.byRange, p.above, p.aboveCheck, p.underCheck, p.save};
    all.insert(all.end(), p.amounts.begin(), p.amounts.end());
    return all;
}

} // namespace

// The bool parameter selects the page: true is the card page and false is the OmbrioPay page.
class RangePageTest : public PrintSettingsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Shows the tab alone.
    void Open(QWidget &sheet)
    {
        sheet.show();
        Messages.clear();
    }
    // The tab of the kind alone, its permission the kit's busy state's.
    std::unique_ptr<TPaymentRangeSheet> RangeSheet(ServiceKit &kit) const
    {
        const bool card = GetParam();
        TBusyState &busy = kit.Busy;
        // The lambda reads the busy flag each time it is called, so permit() after construction
        // still counts when the tab is shown. The kit must outlive the tab because busy is
        // captured by reference.
        auto permitted = [&busy, card] { return card ? busy.IsVisaEnabled : busy.IsPayEnabled; };
        return std::make_unique<TPaymentRangeSheet>(Kind(), kit.Config, permitted, KitLog(kit),
                                                    ProgramBoxes());
    }
    void StoreRange(const char *mode, const char *max, const char *min)
    {
        const std::string prefix = GetParam() ? "rangevisa" : "rangepay";
        // All three keys go into the prefix_mode section under the names prefix_mode, prefix_max
        // and prefix_min, which is the section and key layout Stored reads back.
        SetDefaultIni(prefix + "_mode", prefix + "_mode", mode);
        SetDefaultIni(prefix + "_mode", prefix + "_max", max);
        SetDefaultIni(prefix + "_mode", prefix + "_min", min);
    }
    std::string Stored(const RangePageView &page, const char *key) const
    {
        return IniValue("default.ini", page.section, page.prefix + key);
    }
    TPaymentKind Kind() const { return GetParam() ? TPaymentKind::Card : TPaymentKind::Mobile; }
    // What the page shows of the stored range, as its save reads it back.
    TRangeChoice ShownOnPage(const TConfiguration &config) const
    {
        const TIniConfig &section =
            *(GetParam() ? config.RangeVisaModeSection : config.RangePayModeSection);
        // The stored range is read through TPaymentRange::Read and turned into a choice with
        // ShownChoice, so saver tests start from the choice the page would show, without building
        // the page.
        return ShownChoice(TPaymentRange::Read(section, RangePrefix(Kind())));
    }
};

TEST_P(RangePageTest, WithoutPermissionEveryControlIsOffAndTheNoteShown)
{
    StoreRange("1", "5001", "3000");
    ServiceKit kit;
    auto sheet = RangeSheet(kit);
    // The setter writes the chosen busy flag on the kit's own state, the same flag RangeSheet's
    // permission lambda reads.
    const RangePageView page = Page(*sheet, [&kit](bool TBusyState::*mode, bool on) { kit.Busy.*mode = on; }, GetParam());
    page.permit(false);
    Open(*sheet);
    for (QWidget *control : AllControls(page))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The note is the only control left visible and enabled; every range control and the save
    // button stay off.
    EXPECT_TRUE(page.note->isVisible());
    sheet->hide();
}

TEST_P(RangePageTest, ShowingTicksTheStoredRange)
{
    const struct {
        const char *mode, *max, *min;
        bool printAll, above, under;
        int amount; // index into the amount radios, -1 none
        bool rangeOn;
    } cases[] = {
        {"0", "", "", true, false, false, -1, false},
        {"1", "5001", "", false, true, false, -1, true},
        {"1", "", "3000", false, false, true, 2, true},
        {"1", "5001", "1000", false, true, true, 4, true},
        {"1", "", "2500", false, false, true, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.max + "/" + c.min);
        StoreRange(c.mode, c.max, c.min);
        ServiceKit kit;
        auto sheet = RangeSheet(kit);
        const RangePageView page = Page(*sheet, [&kit](bool TBusyState::*mode, bool on) { kit.Busy.*mode = on; }, GetParam());
        page.permit(true);
        Open(*sheet);
        EXPECT_FALSE(page.note->isVisible());
        EXPECT_EQ(page.printAll->isChecked(), c.printAll);
        EXPECT_EQ(page.byRange->isChecked(), !c.printAll);
        EXPECT_EQ(page.aboveCheck->isChecked(), c.above);
        EXPECT_EQ(page.above->isChecked(), c.above);
        EXPECT_EQ(page.underCheck->isChecked(), c.under);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.amounts[i]->isChecked(), i == c.amount) << i;
        EXPECT_EQ(page.aboveCheck->isEnabled(), c.rangeOn);
        EXPECT_EQ(page.amounts[0]->isEnabled(), c.rangeOn);
        // Save stays enabled whether or not the range controls are, once the page is permitted.
        EXPECT_TRUE(page.save->isEnabled());
        sheet->hide();
    }
}

TEST_P(RangePageTest, ClicksLinkTheControlsAndSavingWritesTheKeys)
{
    StoreRange("0", "", "");
    ServiceKit kit;
    auto sheet = RangeSheet(kit);
    const RangePageView page = Page(*sheet, [&kit](bool TBusyState::*mode, bool on) { kit.Busy.*mode = on; }, GetParam());
    page.permit(true);
    Open(*sheet);

    // Choosing the range way enables its side boxes; the clicks then show the above box and its
    // radio tick and untick each other in both directions.
    page.byRange->click();
    EXPECT_TRUE(page.underCheck->isEnabled());
    page.aboveCheck->click();
    EXPECT_TRUE(page.above->isChecked());
    page.aboveCheck->click();
    EXPECT_FALSE(page.above->isChecked());
    page.above->click();
    EXPECT_TRUE(page.aboveCheck->isChecked());
    // With only the upper side chosen, saving writes mode 1, max 5001 and an empty min.
    page.save->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Stored(page, "_mode"), "1");
    EXPECT_EQ(Stored(page, "_max"), "5001");
    EXPECT_EQ(Stored(page, "_min"), "");

    Messages.clear();
    // Unticking the upper side and choosing the lower side with amount 2 saves an empty max and a
    // min of 3000.
    page.aboveCheck->click();
    page.underCheck->click();
    page.amounts[2]->click();
    page.save->click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(Stored(page, "_max"), "");
    EXPECT_EQ(Stored(page, "_min"), "3000");

    // Unticking the lower side unticks its amount.
    page.underCheck->click();
    for (QRadioButton *amount : page.amounts)
        EXPECT_FALSE(amount->isChecked());
    // Going back to printing everything turns the side boxes off again.
    page.printAll->click();
    EXPECT_FALSE(page.underCheck->isEnabled());
    sheet->hide();
}

TEST_P(RangePageTest, RefusedSaveIsLoggedAndWritesNothing)
{
    const bool card = GetParam();
    StoreRange("1", "5001", "");
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    // The saver is used without any tab, so only its own checks decide whether a save is refused.
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    TRangeChoice choice = ShownOnPage(config);
    // This snapshot of the written settings is compared after each refusal to prove nothing was
    // written.
    const std::string before = Written();

    const struct {
        const char *name;
        std::function<void()> act;
        const char *text, *tag;
    } cases[] = {
        {"no side", [&] { choice.above = false; }, "需至少勾選以上/以下任一選項！",
         card ? "12634" : "12972"},
        {"no amount", [&] { choice.under = true; }, "需至少選取任一金額選項！",
         card ? "12652" : "12990"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages.clear();
        c.act();
        saver.SaveRange(Kind(), choice);
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Warning);
        const auto lines = LogLines(c.tag);
        // Each refusal writes exactly one INFO line under its kind's tag, and that line holds the
        // same text as the warning box.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Contains(lines[0], "INFO"));
        EXPECT_TRUE(Contains(lines[0], c.text));
        EXPECT_EQ(Written(), before);
    }
}

TEST_P(RangePageTest, NoWayChosenIsRefused)
{
    const bool card = GetParam();
    StoreRange("0", "", "");
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TLogger logger;
    TPrintSettingsSave saver(config, logger, 0, ProgramBoxes());
    // A mode that ticks neither radio cannot come from the page; unticking
    // both stands for a page whose choice was lost.
    TRangeChoice choice = ShownOnPage(config);
    // The stored mode 0 already leaves the range way off, so clearing printAll leaves neither way
    // chosen.
    choice.printAll = false;
    const std::string before = Written();
    saver.SaveRange(Kind(), choice);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{card ? "貨到刷卡列印方式未選擇！"
                                                            : "OmbrioPay列印方式未選擇！"});
    // The refusal writes one log line under the tag for its kind, 12623 for the card page and
    // 12961 for OmbrioPay.
    EXPECT_EQ(LogLines(card ? "12623" : "12961").size(), 1u);
    EXPECT_EQ(Written(), before);
}

// The name generator labels each instance card or ombriopay from its bool parameter.
INSTANTIATE_TEST_SUITE_P(Pages, RangePageTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "card" : "ombriopay"; });
