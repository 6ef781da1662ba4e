// The tables the program sets up before any window: the tracking-number
// kinds, the import fields, the cut-over day and the settings file names.
#include "app/MainUnit.h"
#include "app/Settings.h"

#include <gtest/gtest.h>

TEST(MainUnitTest, TablesOfTheStaticSetUp)
{
    const TSettings settings;
    const TImportFieldTable &ImportFieldTable = settings.ImportFieldTable();
    EXPECT_EQ(WaybillTypeMap.at("I"), "快速代收單");
    EXPECT_EQ(WaybillTypeMap.count("D"), 0u);
    std::string order;
    for (const auto &[code, name] : WaybillTypeMap)
        order += code;
    EXPECT_EQ(order, "ABCEGHIN");
    EXPECT_EQ(ImportFieldTable.size(), 31u);
    EXPECT_EQ(ImportFieldTable.front()[0], "契客代號");
    EXPECT_EQ(ImportFieldTable.back()[0], "貨到刷卡");
    EXPECT_EQ(ImportFieldTable[30][1], "");
    EXPECT_EQ(CutOverDate, QDate(2017, 8, 28));
    EXPECT_EQ(KestrinIniName, "kestrin.ini");
    EXPECT_EQ(TallyBaseIniName, "tallybase.ini");
}
