#include "StartUpFixture.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "import/WaybillEx.h"
#include "import/FormatFiles.h"

namespace {

// The program's start with a default import format of its own: receiver name
// and address from columns A and B, the send date from C as a Western date.
class ImportRowsTest : public StartUpFixture {
protected:
    void SetUp() override
    {
        StartUpFixture::SetUp();
        const std::string file = Sha1Hex("訂單格式");
        WriteFile("template/" + file, "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                                      "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                                      "[send_date]\r\nvalue=出貨日期\r\nexpress=%C%\r\ncode=西元紀年\r\n");
        TIniFile main(Folder() + MainIniName());
        main.WriteString("current", "template", "訂單格式");
        main.WriteString("template", "訂單格式", file);
        main.DeleteKey("current", "adyear");
        main.DeleteKey("current", "mkyear");
        main.UpdateFile();
    }
};

TEST_F(ImportRowsTest, StartLoadsTheDefaultFormatAndTheDateLayouts)
{
    auto startUp = RunStartUp({"-t"});
    const TWaybillEx &format = startUp.Format();
    EXPECT_EQ(format.GetExpress(format.IndexOfName("receiver_address")), "%B%");
    EXPECT_EQ(format.GetCode(format.IndexOfName("send_date")), "西元紀年");
    const TIniFile main(Folder() + MainIniName());
    EXPECT_EQ(main.ReadString("current", "adyear"), "YYYY-MM-DD");
    EXPECT_EQ(main.ReadString("current", "mkyear"), "YYY-MM-DD");
    EXPECT_EQ(FormatFilePath(startUp->TemplateFolderPath(), "ABC"), Folder() + "template/ABC");
}

} // namespace
