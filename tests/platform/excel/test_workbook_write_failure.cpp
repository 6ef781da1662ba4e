// A workbook saved where the disk refuses it: the box (or the error) says why
// in Chinese and names the folder, and an earlier file of the name stays as
// it was, for the .xls and .csv files the program's exports write.
#include "FailingDisk.h"
#include "WorkbookFixtures.h"

#include "platform/excel/ExcelOLE.h"
#include "platform/excel/WorkbookFiles.h"

#include <gtest/gtest.h>

namespace {

using excel::TOleVariant;

const std::string kEarlier = "earlier workbook";

class WorkbookWriteFailure : public ::testing::TestWithParam<failing_disk::FaultCase> {
protected:
    // Saves a one-cell workbook of the name through the automation gate.
    bool Save(const std::string &name)
    {
        const TOleVariant book = excel.AddWorkbook();
        excel.SetCellValue(1, 1, excel.GetWorksheet(book, 1), "託運單號");
        return excel.SaveAs(folder.file(name), book);
    }
    std::string Folder() const { return folder.dir().string(); }

    TestFolder folder;
    BoxRecorder recorder;
    TExcelOLE excel;
};

TEST_P(WorkbookWriteFailure, TheBoxSaysWhyAndTheEarlierFileStays)
{
    const failing_disk::FaultCase &c = GetParam();
    for (const std::string name : {"1234567890_匯出收件人資料.xls", "1234567890$0315103000.csv"}) {
        SCOPED_TRACE(name);
        recorder.boxes.clear();
        {
            failing_disk::FaultyFolder faulty(Folder(), c.fault, name, kEarlier);
            if (!faulty.Skip().empty())
                GTEST_SKIP() << faulty.Skip();
            EXPECT_FALSE(Save(name));
            ASSERT_EQ(recorder.boxes.size(), 1u);
            const std::string &text = recorder.boxes[0].text;
            EXPECT_EQ(text.rfind("無法寫入檔案：" + folder.file(name) + "\n", 0), 0u) << text;
            EXPECT_NE(text.find(c.words), std::string::npos) << text;
            EXPECT_NE(text.find("「" + Folder() + "」"), std::string::npos) << text;
            EXPECT_EQ(TestFolder::read(folder.file(name)), kEarlier);
            QStringList entries = folder.entries();
            entries.removeAll(".filler");
            EXPECT_EQ(entries, QStringList{QString::fromStdString(name)});
        }
        QFile::remove(QString::fromStdString(folder.file(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, WorkbookWriteFailure, ::testing::ValuesIn(failing_disk::FaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WorkbookWrite, AMissingFolderIsNamedInTheError)
{
    TestFolder folder;
    excel::Workbook book;
    book.AddSheet("Sheet1");
    for (const char *name : {"gone/x.xls", "gone/x.csv"}) {
        try {
            excel::WriteWorkbookFile(book, folder.file(name));
            ADD_FAILURE() << name << " was written";
        } catch (const excel::WorkbookError &error) {
            EXPECT_EQ(std::string(error.what()), "無法寫入檔案：" + folder.file(name) + "\n資料夾「" +
                                                     folder.file("gone") +
                                                     "」不存在，請到設定頁指定正確的資料夾。");
        }
    }
    EXPECT_TRUE(folder.entries().isEmpty());
}

} // namespace
