// The code-conversion sheet on a temporary application folder, alone on the
// program's start: the rule tabs with their ini files and the date layouts.
#include "test_formats_fixture.h"
#include "gui/import/CodeSheet.h"

// ---- Rule tabs ----------------------------------------------------------------------------

TEST_F(FormatsTest, CodeRulesAreListedAddedChangedAndDeleted)
{
    // TabSheet2Show is called directly because the sheet is never shown on screen, and the rule
    // list is read only after that handler has filled it.
    auto sheet = MakeCodeSheet();
    sheet->TabSheet2Show(driver::Find<QWidget>(*sheet, "TabSheet2"));
    QTreeWidget *list = driver::Find<QTreeWidget>(*sheet, "FactorListView");
    // More than three rows are required because the first two rows are read by index and later
    // steps search the whole list for an added rule.
    ASSERT_GT(list->topLevelItemCount(), 3);
    // 中午前 and 上午 share an option value and both show its caption.
    const QTreeWidgetItem *first = list->topLevelItem(0);
    const QTreeWidgetItem *second = list->topLevelItem(1);
    EXPECT_EQ(first->text(0).toStdString(), "配達時段代碼");
    EXPECT_EQ(first->text(2).toStdString(), "中午前");
    EXPECT_EQ(second->text(2).toStdString(), "上午");
    // Column 1 holds the option caption. Equal, non-empty captions show that both rules resolve to
    // the same option value.
    EXPECT_EQ(first->text(1), second->text(1));
    EXPECT_FALSE(first->text(1).isEmpty());
    // The second row of the shared-value pair is expected to carry the light yellow tint RGB(255,
    // 255, 224).
    EXPECT_EQ(second->background(0).color(), QColor(255, 255, 224));

    // Follows the user's order of steps. The first drop-down is opened and the item is picked by
    // its text. The change handler then runs so that FactorComboBox2 is set up for that item. Only
    // after that are the option index and the text entered.
    auto choose = [&](const char *item, int option, const std::string &text) {
        sheet->FactorComboBox1DropDown(driver::Find<QComboBox>(*sheet, "FactorComboBox1"));
        driver::Choose(
            *sheet, "FactorComboBox1",
            driver::Find<QComboBox>(*sheet, "FactorComboBox1")->findText(QString::fromUtf8(item)));
        sheet->FactorComboBox1Change(driver::Find<QComboBox>(*sheet, "FactorComboBox1"));
        driver::Choose(*sheet, "FactorComboBox2", option);
        driver::Type(*sheet, "FactorEdit", QString::fromStdString(text));
    };
    // An empty stored value means the add must leave code.ini byte for byte as it was.
    struct Case {
        const char *item;
        std::string text;
        std::vector<std::string> messages;
        std::string stored; // value in code.ini afterwards
    };
    // Order matters. The first row stores 冷藏品 under value 0001. The second repeats it and is
    // refused as a duplicate. The third is refused because 60CM already holds 0001. The last three
    // break ini syntax with '=', a leading '[' or a leading ';' and must not touch the file.
    const std::vector<Case> adds = {
        {"溫層代碼", "冷藏品", {}, "0001"},
        {"溫層代碼", "冷藏品", {"無法增加2組相同的設定"}, "0001"},
        {"尺寸代碼", "60CM", {"無法增加2組相同的設定"}, "0001"},
        {"溫層代碼", "a=b", {"訂單的文字 'a=b' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}, ""},
        {"溫層代碼", "[x", {"訂單的文字 '[x' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}, ""},
        {"溫層代碼", ";x", {"訂單的文字 ';x' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}, ""},
    };
    for (const Case &c : adds) {
        Messages.clear();
        choose(c.item, 0, c.text);
        // The snapshot is taken after the fields are filled, so a refusal can be checked as no
        // change to the file at all.
        const std::string before = ReadFile("code.ini");
        sheet->AddFactorButtonClick(driver::Find<QPushButton>(*sheet, "AddFactorButton"));
        EXPECT_EQ(Texts(), c.messages) << c.text;
        // The code.ini section for an item is found through default.ini's [factor] entry under the
        // item's caption, not written into the case.
        const std::string section = IniValue("default.ini", "factor", c.item);
        if (c.stored.empty())
            EXPECT_EQ(ReadFile("code.ini"), before) << c.text;
        else
            EXPECT_EQ(IniValue("code.ini", section, c.text), c.stored) << c.text;
    }
    // The list was rebuilt with the new rule.
    bool listed = false;
    // Every row is scanned because the order of the rebuilt list is not asserted.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        listed = listed || list->topLevelItem(i)->text(2) == QString::fromUtf8("冷藏品");
    EXPECT_TRUE(listed);

    Messages.clear();
    // A text that no rule holds is refused with one message naming the item, the option caption
    // for index 0 (常溫) and the text.
    choose("溫層代碼", 0, "沒有這個");
    sheet->DelFactorButtonClick(driver::Find<QPushButton>(*sheet, "DelFactorButton"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"溫層代碼 (常溫) = 沒有這個 不存在。"});
    Messages.clear();
    // Deleting the stored rule shows no message, and afterwards its key is absent from the
    // temperature section, which IniValue reports as "".
    choose("溫層代碼", 1, "冷藏品");
    sheet->DelFactorButtonClick(driver::Find<QPushButton>(*sheet, "DelFactorButton"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(IniValue("code.ini", "temperature", "冷藏品"), "");
}

TEST_F(FormatsTest, RuleTextEditRefusesEmptyAndUnstorableTexts)
{
    auto sheet = MakeCodeSheet();
    sheet->TabSheet2Show(driver::Find<QWidget>(*sheet, "TabSheet2"));
    // Stops at the first row whose rule text is 冷藏. The later checks show that this rule is seeded
    // with value 0002.
    QTreeWidgetItem *row = nullptr;
    for (int i = 0;
         i < driver::Find<QTreeWidget>(*sheet, "FactorListView")->topLevelItemCount() && !row; ++i)
        if (driver::Find<QTreeWidget>(*sheet, "FactorListView")->topLevelItem(i)->text(2) ==
            QString::fromUtf8("冷藏"))
            row = driver::Find<QTreeWidget>(*sheet, "FactorListView")->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    // The two refused edits come first, so 冷藏 must still hold 0002 when the valid rename to 冷藏貨
    // runs last.
    const struct {
        std::string text;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {"取代文字不能為空白"}},
        {"x\ny", {"訂單的文字 'x\ny' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}},
        {"冷藏貨", {}},
    };
    for (const auto &c : cases) {
        Messages.clear();
        // The double-click handler edits the current item, so the row is made current again before
        // each round.
        driver::Find<QTreeWidget>(*sheet, "FactorListView")->setCurrentItem(row);
        // Queues the text that the input box will return when the double-click handler asks for
        // it.
        OnDialogs({Input(c.text)});
        sheet->FactorListViewDblClick(driver::Find<QTreeWidget>(*sheet, "FactorListView"));
        EXPECT_EQ(Texts(), c.messages) << c.text;
        // After an accepted edit, the old key is gone and value 0002 sits under the new text.
        if (c.messages.empty()) {
            EXPECT_EQ(IniValue("code.ini", "temperature", "冷藏"), "");
            EXPECT_EQ(IniValue("code.ini", "temperature", "冷藏貨"), "0002");
        } else {
            EXPECT_EQ(IniValue("code.ini", "temperature", "冷藏"), "0002");
        }
    }
}

TEST_F(FormatsTest, ReplacementsAreUpdatedAddedRefusedAndDeleted)
{
    auto sheet = MakeCodeSheet();
    // The replacement list is filled by the tab's show handler, so that handler is called before
    // the list is read.
    sheet->SendDateGroupTabSheetShow(driver::Find<QWidget>(*sheet, "SendDateGroupTabSheet"));
    QTreeWidget *list = driver::Find<QTreeWidget>(*sheet, "ReplaceListView");
    const int rows = list->topLevelItemCount();
    ASSERT_GT(rows, 0);

    // Typing a listed name fills ValueEdit with its stored replacement and enables delete. This
    // relies on the seeded replace.ini holding 台中市=臺中市.
    driver::Type(*sheet, "NameEdit", QString::fromUtf8("台中市"));
    EXPECT_EQ(driver::Text(*sheet, "ValueEdit").toStdString(), "臺中市");
    EXPECT_TRUE(driver::Find<QPushButton>(*sheet, "ReplaceDeleteButton")->isEnabled());

    struct Case {
        std::string name, value;
        std::vector<std::string> messages;
        int rows;
    };
    // The first row updates an existing name, so the row count stays the same. The second adds a
    // name, giving rows + 1. The rest are refused and the count stays at rows + 1. Names may not
    // hold '=' or start with '['. Values are checked only for line breaks and surrounding blanks.
    const std::vector<Case> cases = {
        {"台中市", "臺中", {}, rows},
        {"板橋", "新北市板橋區", {}, rows + 1},
        {"a=b", "x", {"訂單的文字 'a=b' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}, rows + 1},
        {"[新]", "x", {"訂單的文字 '[新]' 無法存入設定檔：不得含有換行或「=」，不得以「[」或「;」開頭，前後也不得有空白。"}, rows + 1},
        {"新", "x\ny", {"取代字串 'x\ny' 無法存入設定檔：不得含有換行，前後也不得有空白。"}, rows + 1},
    };
    for (const Case &c : cases) {
        Messages.clear();
        // A refused update must leave replace.ini unchanged byte for byte, so the file is read
        // before each attempt.
        const std::string before = ReadFile("replace.ini");
        driver::Type(*sheet, "NameEdit", QString::fromStdString(c.name));
        driver::Type(*sheet, "ValueEdit", QString::fromStdString(c.value));
        sheet->UpdateButtonClick(driver::Find<QPushButton>(*sheet, "UpdateButton"));
        EXPECT_EQ(Texts(), c.messages) << c.name;
        EXPECT_EQ(list->topLevelItemCount(), c.rows) << c.name;
        if (c.messages.empty())
            EXPECT_EQ(IniValue("replace.ini", "replace", c.name), c.value) << c.name;
        else
            EXPECT_EQ(ReadFile("replace.ini"), before) << c.name;
    }
    // The [replace] section holds exactly one line per list row, so the file and the list agree.
    EXPECT_EQ(IniLines("replace.ini", "replace").size(), std::size_t(rows + 1));
    // The in-memory section is updated together with the file.
    EXPECT_EQ(Kit->Config.ReplaceSection->ReadString("板橋"), "新北市板橋區");

    // Delete acts on whatever name NameEdit holds.
    driver::Type(*sheet, "NameEdit", QString::fromUtf8("板橋"));
    sheet->DeleteButtonClick(driver::Find<QPushButton>(*sheet, "ReplaceDeleteButton"));
    EXPECT_EQ(IniValue("replace.ini", "replace", "板橋"), "");
    EXPECT_EQ(list->topLevelItemCount(), rows);
    // Removal from the in-memory section as well brings its count back to the starting number of
    // rows.
    EXPECT_EQ(Kit->Config.ReplaceSection->Count(), rows);
}

TEST_F(FormatsTest, DateLayoutsAreShownAndStored)
{
    // Both keys are written before the sheet is made because the sheet reads the date layouts when
    // it is created. "其他" is not one of the offered layouts.
    SetMainIni("current", "adyear", "yyyy/mm/dd");
    SetMainIni("current", "mkyear", "其他");
    auto sheet = MakeCodeSheet();
    EXPECT_EQ(driver::Find<QComboBox>(*sheet, "AdYearComboBox")->count(), 3);
    EXPECT_EQ(driver::Text(*sheet, "AdYearLabel").toStdString(), "YYYY : 西元年\nMM : 月\nDD : 日");
    sheet->TabSheet3Show(driver::Find<QWidget>(*sheet, "TabSheet3"));
    // The stored lowercase layout is shown in uppercase.
    EXPECT_EQ(driver::Text(*sheet, "AdYearComboBox").toStdString(), "YYYY/MM/DD");
    // A stored layout that matches no entry leaves nothing selected, which gives index -1.
    EXPECT_EQ(driver::Find<QComboBox>(*sheet, "MkYearComboBox")->currentIndex(), -1);
    // Picking index 2 and running the change handler writes YYYMMDD to [current] mkyear and shows
    // it in the status text.
    driver::Choose(*sheet, "MkYearComboBox", 2);
    sheet->MkYearComboBoxChange(driver::Find<QComboBox>(*sheet, "MkYearComboBox"));
    EXPECT_EQ(IniValue(MainIniName(), "current", "mkyear"), "YYYMMDD");
    EXPECT_EQ(Status, "YYYMMDD");
}
