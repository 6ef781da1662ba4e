// The format sheet on a temporary application folder: format commands with
// their files, the mapping grid and the sample workbook, through the sheet
// alone on the program's start, through the settings tab where its first
// showing takes part, or, where only files, boxes and log lines count, its
// file commands. The cases where the window takes part are with the window's
// settings cases.
#include "test_formats_fixture.h"
#include "gui/import/FormatPage.h"
#include "gui/import/FormatSheet.h"

// ---- Format management and the grid --------------------------------------------------------

TEST_F(FormatsTest, FirstFormatStartsFromTheBlankAndNeverInheritsAStaleSideFile)
{
    // The window starts with no formats at all, so the combo is empty.
    auto kit = MakeFormatTab();
    QWidget &form = kit->Window();
    ASSERT_EQ(driver::Find<QComboBox>(form, "TemplateComboBox")->count(), 0);
    EXPECT_TRUE(driver::Find<QWidget>(form, "FieldTabSheet")
                    ->isAncestorOf(driver::Find<QComboBox>(form, "TemplateComboBox")));
    // A side file left by a format of that name from an earlier life.
    apptest::WriteText(SidePath("預設格式"), "-1\r\n");

    // The answer gives the name and ticks the box that makes the new format the default.
    OnDialogs({Input("預設格式", {true})});
    kit->FormatPage().Sheet().CreateTemplateMenuClick(driver::Find<QAction>(form, "CreateTemplateMenu"));

    // [template] maps the name to the SHA-1 hex of that name, which is also the format's file name
    // under template/.
    EXPECT_EQ(IniValue(MainIniName(), "template", "預設格式"), Sha1Hex("預設格式"));
    EXPECT_EQ(IniValue(MainIniName(), "current", "template"), "預設格式");
    // A new format is a copy of template.ini, the blank format.
    EXPECT_EQ(ReadFile("template/" + Sha1Hex("預設格式")), ReadFile("template.ini"));
    // A side file left for the same name is deleted, not reused.
    EXPECT_FALSE(Exists(SidePath("預設格式")));
    EXPECT_EQ(driver::Text(form, "TemplateComboBox").toStdString(), "預設格式");
    // The blank format maps no receiver, so the save refuses it.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].text, "是不是要將 '預設格式' 指定為自動解析訂單的預設值?");
    EXPECT_EQ(Messages[1].text,
              "格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。");
    EXPECT_EQ(Messages[1].caption, "設定");

    // With a format listed but none selected, creating does nothing.
    Messages.clear();
    driver::Choose(form, "TemplateComboBox", -1);
    kit->FormatPage().Sheet().CreateTemplateMenuClick(driver::Find<QAction>(form, "CreateTemplateMenu"));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FormatsTest, NewFormatTakesTheTickedColumnsAndSaves)
{
    AddFormat("網購", false, true);
    auto sheet = MakeFormatSheet();
    Select(*sheet, "網購");
    // The stale side file says -1. After the save it must hold this format's own value, 0. The
    // rename and load cases show that -1 goes with the first-row-header flag being ticked.
    apptest::WriteText(SidePath("門市"), "-1\r\n");

    // The ticked fields receive column letters in tick order: %A%, %B%, %C%.
    OnDialogs({TickFields({"訂單編號", "收件人姓名", "收件人地址", "寄件人五碼郵號"}), Input("門市", {false, false})});
    sheet->CreateTemplateMenuClick(driver::Find<QAction>(*sheet, "CreateTemplateMenu"));

    EXPECT_EQ(IniValue(MainIniName(), "template", "門市"), Sha1Hex("門市"));
    // The current default stays 網購 because the default box was left unticked.
    EXPECT_EQ(IniValue(MainIniName(), "current", "template"), "網購");
    EXPECT_EQ(Texts(), std::vector<std::string>{"格式名稱:'門市'\n\n儲存了 35 筆資料。"});
    EXPECT_EQ(Cell(*sheet, "訂單編號", 1), "%A%");
    EXPECT_EQ(Cell(*sheet, "收件人姓名", 1), "%B%");
    EXPECT_EQ(Cell(*sheet, "收件人地址", 1), "%C%");
    const TIniFile saved(FormatPath("門市"));
    EXPECT_EQ(saved.ReadString("receiver_address", "express"), "%C%");
    EXPECT_EQ(saved.ReadString("sender_tovrel5", "express"), "");
    EXPECT_EQ(apptest::ReadText(SidePath("門市")), "0\r\n");
    EXPECT_EQ(Kit->FieldTable[3][1], "1");
    EXPECT_EQ(Kit->FieldTable[3][2], "B");
    // One save writes one line under log tag 373.
    EXPECT_EQ(LogLines("373").size(), 1u);
}

TEST_F(FormatsTest, CopyingStartsFromTheSelectedFormat)
{
    AddFormat("網購", false, true);
    {
        TIniFile ini(FormatPath("網購"));
        ini.WriteString("extra", "kept", "yes");
        ini.UpdateFile();
    }
    auto import = MakeServices();
    // The answers give: the dialog accepted, the name, the default box, and the name box accepted.
    CreateFormat(*import, "網購", {true, "複本", {false, true}, true});
    EXPECT_EQ(Texts(), std::vector<std::string>{"格式名稱:'複本'\n\n儲存了 35 筆資料。"});
    const TIniFile copy(FormatPath("複本"));
    // A copy carries every section of the source file, including ones the grid does not show.
    EXPECT_EQ(copy.ReadString("extra", "kept"), "yes");
    EXPECT_EQ(copy.ReadString("receiver_address", "express"), "%C%");
}

TEST_F(FormatsTest, CreateRefusals)
{
    AddFormat("ABC", false, true);
    struct Case {
        const char *name;
        NewFormatAnswers dialogs;
        platform::MsgAnswer question;
        std::vector<std::string> messages;
    };
    // The duplicate check ignores letter case, so "abc" clashes with "ABC". Each refusal must
    // leave [template] and the template folder's three entries unchanged.
    const std::vector<Case> cases = {
        {"duplicate", {true, "abc", {}, true}, platform::MsgAnswer::Yes, {"名稱重複，請重新命名。"}},
        {"default refused", {true, "新的", {true}, true}, platform::MsgAnswer::No,
         {"是不是要將 '新的' 指定為自動解析訂單的預設值?"}},
        {"dialog cancelled", {false, "", {}, true}, platform::MsgAnswer::Yes, {}},
        {"name cancelled", {true, "新的", {}, false}, platform::MsgAnswer::Yes, {}},
        {"unstorable name", {true, "a=b", {}, true}, platform::MsgAnswer::Yes,
         {"格式名稱 'a=b' 無法存入設定檔，請重新命名。"}},
    };
    for (const Case &c : cases) {
        auto import = MakeServices();
        QuestionAnswer = c.question;
        // [template] is read before each attempt so that a refusal can be checked as no change to
        // it.
        const auto before = IniLines(MainIniName(), "template");
        CreateFormat(*import, "ABC", c.dialogs);
        EXPECT_EQ(Texts(), c.messages) << c.name;
        EXPECT_EQ(IniLines(MainIniName(), "template"), before) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder() + "template"), {}), 3) << c.name;
    }
}

// Renaming moves the format file and its side file, replaces the [template] key and carries the
// default to the new name.
TEST_F(FormatsTest, RenameCarriesTheSideFileAndTheDefault)
{
    AddFormat("舊名", true, true);
    AddFormat("其他", false);
    auto sheet = MakeFormatSheet();
    Select(*sheet, "舊名");

    OnDialogs({Input("新名", {true})});
    sheet->RenameTemplateMenuClick(driver::Find<QAction>(*sheet, "RenameTemplateMenu"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"是不是要將 '新名' 指定為自動解析訂單的預設值?"});
    EXPECT_EQ(IniValue(MainIniName(), "template", "舊名"), "");
    EXPECT_EQ(IniValue(MainIniName(), "template", "新名"), Sha1Hex("新名"));
    EXPECT_EQ(IniValue(MainIniName(), "current", "template"), "新名");
    EXPECT_FALSE(Exists(FormatPath("舊名")));
    EXPECT_FALSE(Exists(SidePath("舊名")));
    EXPECT_TRUE(Exists(FormatPath("新名")));
    EXPECT_EQ(driver::Text(*sheet, "TemplateComboBox").toStdString(), "新名");
    sheet->LoadFormat(driver::Find<QComboBox>(*sheet, "TemplateComboBox"));
    // The header flag moved with the side file, so reloading the format ticks cbxFirstHeader.
    EXPECT_TRUE(driver::Find<QCheckBox>(*sheet, "cbxFirstHeader")->isChecked());

    // Renaming onto a listed name is refused; nothing moves.
    Messages.clear();
    OnDialogs({Input("其他", {false})});
    sheet->RenameTemplateMenuClick(driver::Find<QAction>(*sheet, "RenameTemplateMenu"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"名稱重複，請重新命名。"}));
    EXPECT_TRUE(Exists(FormatPath("新名")));

    // Clearing the default on the way leaves none, and says so.
    Messages.clear();
    OnDialogs({Input("第三名", {false})});
    sheet->RenameTemplateMenuClick(driver::Find<QAction>(*sheet, "RenameTemplateMenu"));
    EXPECT_EQ(IniValue(MainIniName(), "current", "template"), "");
    // The side file still follows the format, even when the default is cleared during a rename.
    EXPECT_TRUE(Exists(SidePath("第三名")));
    EXPECT_EQ(Texts(), std::vector<std::string>{"請指定一個預設的格式。"});

    // Cancelling with no default set still reminds.
    Messages.clear();
    OnDialogs({Input("x", {}, false)});
    sheet->RenameTemplateMenuClick(driver::Find<QAction>(*sheet, "RenameTemplateMenu"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"請指定一個預設的格式。"});

    // The same name with the box ticked only makes it the default.
    Messages.clear();
    OnDialogs({Input("第三名", {true})});
    sheet->RenameTemplateMenuClick(driver::Find<QAction>(*sheet, "RenameTemplateMenu"));
    EXPECT_EQ(IniValue(MainIniName(), "current", "template"), "第三名");
    EXPECT_TRUE(Exists(FormatPath("第三名")));
}

TEST_F(FormatsTest, DeleteTakesTheSideFileAndKeepsTheDefault)
{
    AddFormat("預設", false, true);
    AddFormat("多餘", true);
    auto sheet = MakeFormatSheet();

    Select(*sheet, "預設");
    // The default format is refused without asking.
    sheet->DeleteTemplateMenuClick(driver::Find<QAction>(*sheet, "DeleteTemplateMenu"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"預設的格式不能刪除。"});
    EXPECT_TRUE(Exists(FormatPath("預設")));

    Messages.clear();
    Select(*sheet, "多餘");
    QuestionAnswer = platform::MsgAnswer::No;
    sheet->DeleteTemplateMenuClick(driver::Find<QAction>(*sheet, "DeleteTemplateMenu"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"確定要刪除這個格式:\n\n'多餘'"});
    // The delete question is shown with No as its default button.
    EXPECT_EQ(Messages.at(0).defaultButton, platform::MsgAnswer::No) << "Enter must not delete";
    EXPECT_TRUE(Exists(FormatPath("多餘")));

    Messages.clear();
    QuestionAnswer = platform::MsgAnswer::Yes;
    // After an accepted delete, the key, file and side file are gone. The selection falls back to
    // the default format, and its grid is reloaded.
    sheet->DeleteTemplateMenuClick(driver::Find<QAction>(*sheet, "DeleteTemplateMenu"));
    EXPECT_EQ(IniValue(MainIniName(), "template", "多餘"), "");
    EXPECT_FALSE(Exists(FormatPath("多餘")));
    EXPECT_FALSE(Exists(SidePath("多餘")));
    EXPECT_EQ(driver::Text(*sheet, "TemplateComboBox").toStdString(), "預設");
    EXPECT_EQ(Cell(*sheet, "收件人地址", 1), "%C%");
}

TEST_F(FormatsTest, MenuEntriesFollowTheSelection)
{
    AddFormat("網購", false, true);
    auto sheet = MakeFormatSheet();
    // Index -1 leaves no format selected, so rename and delete are disabled while create stays
    // enabled.
    driver::Choose(*sheet, "TemplateComboBox", -1);
    sheet->TemplatePopupMenuPopup(driver::Find<QMenu>(*sheet, "TemplatePopupMenu"));
    EXPECT_FALSE(driver::Find<QAction>(*sheet, "RenameTemplateMenu")->isEnabled());
    EXPECT_FALSE(driver::Find<QAction>(*sheet, "DeleteTemplateMenu")->isEnabled());
    EXPECT_TRUE(driver::Find<QAction>(*sheet, "CreateTemplateMenu")->isEnabled());
    Select(*sheet, "網購");
    sheet->TemplatePopupMenuPopup(driver::Find<QMenu>(*sheet, "TemplatePopupMenu"));
    EXPECT_TRUE(driver::Find<QAction>(*sheet, "RenameTemplateMenu")->isEnabled());
    // The export button's caption names the selected format.
    EXPECT_EQ(driver::Text(*sheet, "btnExportExcel").toStdString(), "匯出「網購」格式範本檔");
}

TEST_F(FormatsTest, SavingWithNoFormatSelectedIsRefused)
{
    AddFormat("網購", false, true);
    auto sheet = MakeFormatSheet();
    driver::Choose(*sheet, "TemplateComboBox", -1);
    sheet->LoadFormat(driver::Find<QComboBox>(*sheet, "TemplateComboBox"));
    // With no format selected, the grid holds one row.
    EXPECT_EQ(driver::Find<QTableWidget>(*sheet, "TermStringGrid")->rowCount(), 1);
    sheet->UpdateTermButtonClick(driver::Find<QPushButton>(*sheet, "UpdateTermButton"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"請先選擇要儲存的格式。"});
    // A save with no name must not create a file for the empty name, nor log under 373.
    EXPECT_FALSE(Exists(FormatPath("")));
    EXPECT_FALSE(Exists(SidePath("")));
    EXPECT_TRUE(LogLines("373").empty());
}

TEST_F(FormatsTest, LoadShowsTheCaptionedFieldsAndTheHeaderFlag)
{
    AddFormat("網購", true, true);
    auto sheet = MakeFormatSheet();
    sheet->FieldTabSheetShow(sheet.get());
    EXPECT_EQ(driver::Text(*sheet, "TemplateComboBox").toStdString(), "網購");
    // The grid has one row per field, 35 in all, matching the saved count in the success message.
    EXPECT_EQ(driver::Find<QTableWidget>(*sheet, "TermStringGrid")->rowCount(), 35);
    EXPECT_EQ(driver::Find<QTableWidget>(*sheet, "TermStringGrid")
                  ->horizontalHeaderItem(1)
                  ->text()
                  .toStdString(),
              "Excel工作表指定列/文字");
    EXPECT_EQ(Cell(*sheet, "訂單編號", 1), "%A%");
    EXPECT_EQ(Cell(*sheet, "訂單編號", 2), "不轉換");
    EXPECT_TRUE(driver::Find<QCheckBox>(*sheet, "cbxFirstHeader")->isChecked());
    EXPECT_TRUE(Kit->FirstRowHeader);

    // A listed format whose file is gone.
    std::filesystem::remove(FormatPath("網購"));
    // Reloading after the file is deleted shows a message and resets the grid to one row.
    sheet->LoadFormat(driver::Find<QComboBox>(*sheet, "TemplateComboBox"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"找不到 '網購' 的格式檔案"});
    EXPECT_EQ(driver::Find<QTableWidget>(*sheet, "TermStringGrid")->rowCount(), 1);
}

TEST_F(FormatsTest, GridWrapsBareColumnLettersAndEditsConversions)
{
    AddFormat("網購", false, true);
    auto sheet = MakeFormatSheet();
    sheet->FieldTabSheetShow(sheet.get());
    SetCell(*sheet, "訂單編號", 1, "a");
    SetCell(*sheet, "品名", 1, "ab");
    SetCell(*sheet, "備註", 1, "AB1");
    SetCell(*sheet, "溫層", 1, "台北");
    // Moving the selection to another cell commits the typed cells. Bare column letters are
    // wrapped as %A% and %AB%. Text with a digit or a non-letter character is left as typed.
    bool can = false;
    sheet->TermStringGridSelectCell(driver::Find<QTableWidget>(*sheet, "TermStringGrid"), 2,
                                                RowOf(*sheet, "溫層") + 1, can);
    EXPECT_TRUE(can);
    EXPECT_EQ(Cell(*sheet, "訂單編號", 1), "%A%");
    EXPECT_EQ(Cell(*sheet, "品名", 1), "%AB%");
    EXPECT_EQ(Cell(*sheet, "備註", 1), "AB1");
    EXPECT_EQ(Cell(*sheet, "溫層", 1), "台北");

    // The conversion box over a conversion cell: a pick commits, Esc does not.
    driver::Find<QTableWidget>(*sheet, "TermStringGrid")
        ->setCurrentCell(RowOf(*sheet, "出貨日期"), 2);
    ASSERT_FALSE(driver::Find<QComboBox>(*sheet, "FactorComboBox")->isHidden());
    driver::Choose(
        *sheet, "FactorComboBox",
        driver::Find<QComboBox>(*sheet, "FactorComboBox")->findText(QString::fromUtf8("西元紀年")));
    sheet->FactorComboBoxExit(driver::Find<QComboBox>(*sheet, "FactorComboBox"));
    EXPECT_TRUE(driver::Find<QComboBox>(*sheet, "FactorComboBox")->isHidden());
    EXPECT_EQ(Cell(*sheet, "出貨日期", 2), "西元紀年");
    driver::Find<QTableWidget>(*sheet, "TermStringGrid")->setCurrentCell(RowOf(*sheet, "品名"), 2);
    driver::Choose(
        *sheet, "FactorComboBox",
        driver::Find<QComboBox>(*sheet, "FactorComboBox")->findText(QString::fromUtf8("指定空白")));
    // 27 is the ASCII Escape code. Escape hides the box without committing, so the conversion
    // stays 不轉換.
    char esc = 27;
    sheet->FactorComboBoxKeyPress(driver::Find<QComboBox>(*sheet, "FactorComboBox"), esc);
    EXPECT_EQ(Cell(*sheet, "品名", 2), "不轉換");
}

// The checks run in order. A receiver name or address without a column is refused. Mapping both
// 託運單號 and 複數件 is refused. A text on a field set to 指定空白 only warns, and the format is still
// saved. 收件人電話 set to 指定空白 warns and is then refused.
TEST_F(FormatsTest, SaveChecksInOrder)
{
    struct Case {
        const char *name;
        std::vector<std::tuple<const char *, int, const char *>> cells;
        std::vector<std::string> messages;
        bool written;
    };
    const std::string saved = "格式名稱:'網購'\n\n儲存了 35 筆資料。";
    const std::vector<Case> cases = {
        {"no receiver address", {{"收件人地址", 1, ""}},
         {"格式內容有錯誤，請重新編輯格式:\n\n「收件人姓名」與「收件人地址」兩個欄位都必須設定標籤。"}, false},
        {"tracking and quantity", {{"託運單號", 1, "%D%"}, {"複數件", 1, "%E%"}},
         {"格式內容有錯誤，請重新編輯格式:\n\n「託運單號」與「複數件」只能有一個欄位被設定標籤。"}, false},
        {"blank date with text", {{"出貨日期", 1, "%F%"}, {"出貨日期", 2, "指定空白"}},
         {"因為欄位 出貨日期 會使用「指定空白」方式處理，\n您編輯的文字 '%F%' 不會有任何的取代效果。\n\n(這只是提醒說明，目前的格式仍然會被儲存。)",
          saved},
         true},
        {"blank phone", {{"收件人電話", 1, "%G%"}, {"收件人電話", 2, "指定空白"}},
         {"因為欄位 收件人電話 會使用「指定空白」方式處理，\n您編輯的文字 '%G%' 不會有任何的取代效果。\n\n(這只是提醒說明，目前的格式仍然會被儲存。)",
          "格式內容有錯誤，請重新編輯格式:\n\n「收件人電話」不得被設定成「指定空白」。"},
         false},
        {"plain", {{"品名", 1, "%H%"}}, {saved}, true},
    };
    for (const Case &c : cases) {
        // The format is rebuilt for every case, so each case starts from the same file and a side
        // file of "0\r\n".
        AddFormat("網購", false, true);
        const std::string before = apptest::ReadText(FormatPath("網購"));
        auto import = MakeServices();
        std::vector<TFormatEdit> edits = FormatMapping(import->Format);
        for (const auto &[caption, column, text] : c.cells)
            SetCell(import->Format, edits, caption, column, text);
        import->Formats().Save("網購", import->Format, edits, true);
        EXPECT_EQ(Texts(), c.messages) << c.name;
        EXPECT_EQ(apptest::ReadText(FormatPath("網購")) != before, c.written) << c.name;
        EXPECT_EQ(apptest::ReadText(SidePath("網購")), c.written ? "-1\r\n" : "0\r\n") << c.name;
    }
}

TEST_F(FormatsTest, LeavingAnEditedGridAsksOnce)
{
    AddFormat("網購", false, true);
    auto sheet = MakeFormatSheet();
    sheet->FieldTabSheetShow(sheet.get());
    QuestionAnswer = platform::MsgAnswer::No;
    sheet->TermStringGridEnter(driver::Find<QTableWidget>(*sheet, "TermStringGrid"));
    SetCell(*sheet, "品名", 1, "%H%");
    // The second exit must not ask again. The single question is parented to nothing, and
    // answering No keeps the edited cell.
    sheet->TermStringGridExit(driver::Find<QTableWidget>(*sheet, "TermStringGrid"));
    sheet->TermStringGridExit(driver::Find<QTableWidget>(*sheet, "TermStringGrid"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "格式:'網購'內容已經變更而且還沒有儲存，\n按下[是] : 儲存\n按下[否] : 不儲存");
    EXPECT_EQ(Messages[0].parent, nullptr);
    EXPECT_EQ(Cell(*sheet, "品名", 1), "%H%");
}

// ---- Sample workbook -------------------------------------------------------------------------

TEST_F(FormatsTest, SampleWorkbookReadsBackWithCaptionsAtTheirColumns)
{
    // The name holds path characters, but the sample file is written straight into the csv folder
    // as 網購___x, prefixed with the account number.
    AddFormat("網購/../x", false, true);
    SetMainIni("directory", "CsvFolder", Folder() + "csv");
    std::filesystem::create_directories(Folder() + "csv");
    auto page = MakeFormatSheet();
    page->FieldTabSheetShow(page.get());
    SetCell(*page, "品名", 1, "%AB%");
    SetCell(*page, "備註", 1, "台北");
    page->btnExportExcelClick(driver::Find<QPushButton>(*page, "btnExportExcel"));

    const std::string file = Folder() + "csv/8012345678_網購___x.xls";
    ASSERT_TRUE(Exists(file));
    EXPECT_EQ(Texts(), std::vector<std::string>{"匯出格式範本檔 " + file});
    EXPECT_EQ(Messages[0].caption, "匯出格式範本檔");
    ASSERT_EQ(LogLines("11741").size(), 1u);
    EXPECT_EQ(apptest::LineText(LogLines("11741")[0]), "匯出格式範本檔 " + file);

    // Row 1 holds captions at their columns. 品名 is mapped to %AB%, and AB is 26 + 2 = 28, so the
    // used width is 28. 台北 names no column and adds nothing.
    TExcelOLE reader;
    const excel::TOleVariant book = reader.OpenWorkbook(file);
    const excel::TOleVariant sheet = reader.GetWorksheet(book, 1);
    EXPECT_EQ(reader.GetCellValue(1, 1, sheet), "訂單編號");
    EXPECT_EQ(reader.GetCellValue(2, 1, sheet), "收件人姓名");
    EXPECT_EQ(reader.GetCellValue(3, 1, sheet), "收件人地址");
    EXPECT_EQ(reader.GetCellValue(28, 1, sheet), "品名");
    EXPECT_EQ(reader.GetUsedRowCount(sheet), 1);
    EXPECT_EQ(reader.GetUsedColumnCount(sheet), 28);
}

TEST_F(FormatsTest, AFailedSampleSaveShowsNoSuccess)
{
    AddFormat("網購", false, true);
    // A file where the folder should be: no folder can be made there.
    WriteFile("blocked", "x");
    SetMainIni("directory", "CsvFolder", Folder() + "blocked/csv");
    auto import = MakeServices();
    import->Formats().ExportSample("網購", Columns(import->Format, FormatMapping(import->Format)));
    // The only box is the error box, with no success message, and the log has one ERROR line under
    // 11741.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Error);
    const auto lines = LogLines("11741");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(apptest::LineLevel(lines[0]), "ERROR");
}
