/*
 * Checks that starting the main window loads the default import format written by SetUp and writes
 * the two date layouts into the main settings. SetUp deletes those layout keys first, so the test
 * only passes if start-up supplies them.
 */
#include "AppFolderFixture.h"
#include "gui/shell/MainFormCore.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "import/WaybillEx.h"
#include "gui/import/ImportPage.h"

namespace {

// The main window with a default import format of its own: receiver name
// and address from columns A and B, the send date from C as a Western date.
class ImportRowsTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        const std::string file = Sha1Hex("訂單格式");
        WriteFile("template/" + file, "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                                      "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                                      "[send_date]\r\nvalue=出貨日期\r\nexpress=%C%\r\ncode=西元紀年\r\n");
        TIniFile main(Folder() + MainIniName());
        main.WriteString("current", "template", "訂單格式");
        main.WriteString("template", "訂單格式", file);
        // Without these deletions, values already in the settings file would satisfy the checks on
        // adyear and mkyear.
        main.DeleteKey("current", "adyear");
        main.DeleteKey("current", "mkyear");
        main.UpdateFile();
    }
};

TEST_F(ImportRowsTest, StartLoadsTheDefaultFormatAndTheDateLayouts)
{
    auto form = MakeMainForm({"-t"});
    ASSERT_TRUE(form->Session().ImportFormat());
    const TWaybillEx &format = *form->Session().ImportFormat();
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_address")), "%B%");
    EXPECT_EQ(format.GetCode(format.IndexOfName("send_date")), "西元紀年");
    const TIniFile main(Folder() + MainIniName());
    EXPECT_EQ(main.ReadString("current", "adyear"), "YYYY-MM-DD");
    EXPECT_EQ(main.ReadString("current", "mkyear"), "YYY-MM-DD");
    // Gives the name joined onto the application's template folder, the same place SetUp writes
    // the format file.
    EXPECT_EQ(form->ImportPage().GetFormatFilePath("ABC"), Folder() + "template/ABC");
}

} // namespace
