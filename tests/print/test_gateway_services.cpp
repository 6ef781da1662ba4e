// The tally areas merged with the gateway's sub-bases, and the print
// preparation's slots bound to the gateway look-ups: a real ini file and the
// gateway stand-in, no window.
#include "GatewayFixture.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Logger.h"
#include "gateway/GatewayLists.h"
#include "print/PrintServices.h"
#include "print/TallyAreas.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

} // namespace

// Adds three helpers to the gateway fixture: a tally ini file written in the fixture's folder, the
// text of the service log, and one logger per test. The gateway objects and LogText therefore use
// the same folder.
class GatewayServicesTest : public GatewayFixture {
protected:
    // tallybase.ini holding these [tally_base] lines (CR LF separated).
    std::unique_ptr<TIniFile> WriteTallyBase(const std::string &stored)
    {
        // The file is opened in binary mode so the CR LF separators reach it as written. "wb"
        // truncates, so each call starts the file afresh.
        const std::string path = folder() + "tallybase.ini";
        FILE *file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        // The section header is put in front here, so an empty argument yields a [tally_base]
        // section with no lines.
        std::fputs(("[tally_base]\r\n" + stored).c_str(), file);
        std::fclose(file);
        return std::make_unique<TIniFile>(path);
    }

    // Joins every file of the log folder in the order QDir lists them, which is by name by
    // default. Files that will not open are skipped, and a missing or empty folder gives an empty
    // string.
    std::string LogText() const
    {
        const QDir dir(QString::fromStdString(folder() + "service-log"));
        std::string text;
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += file.readAll().toStdString();
        }
        return text;
    }

    TLogger &Logger()
    {
        // The logger is made on first use and kept, so all objects built in one test log into one
        // folder.
        if (!m_logger)
            m_logger = std::make_unique<TLogger>(folder() + "service-log");
        return *m_logger;
    }

private:
    std::unique_ptr<TLogger> m_logger;
};

TEST_F(GatewayServicesTest, SubBasesMergeIntoTheStoredOrder)
{
    // Each case gives the stored lines, the gateway's comma list and the lines expected after the
    // merge. Each value holds a code from the item's head, a bar and an order number. A renamed
    // area keeps its stored number (3 stays 3), a line with an empty code is dropped, and an area
    // the gateway no longer lists stays in place.
    const struct {
        const char *name;
        const char *stored;
        const char *subbase;
        Lines merged;
    } cases[] = {
        {"first start", "", "01北一區,02北二區",
         {"所有理貨區=ALL|", "01北一區=01|2", "02北二區=02|3"}},
        {"renamed keeps its order", "所有理貨區=ALL|\r\n01北一區=01|3\r\n02北二區=02|2\r\n",
         "01新北區,02北二區", {"所有理貨區=ALL|", "01新北區=01|3", "02北二區=02|2"}},
        {"broken line dropped", "所有理貨區=ALL|\r\n01北一區=|2\r\n", "01北一區",
         {"所有理貨區=ALL|", "01北一區=01|3"}},
        {"area the gateway dropped stays", "所有理貨區=ALL|\r\n09舊區=09|2\r\n", "01北一區",
         {"所有理貨區=ALL|", "09舊區=09|2", "01北一區=01|4"}},
        {"chinese head", "", "北區,南區", {"所有理貨區=ALL|", "北區=北|2", "南區=南|3"}},
    };
    // One lists object serves all cases. Each case loads new simulator data and writes a new ini
    // file, so nothing carries over from the case before.
    TGatewayLists lists(*api, Logger(), 77);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto ini = WriteTallyBase(c.stored);
        TIniConfig section(ini.get(), "tally_base");
        ASSERT_TRUE(sim->loadData(std::string("[lists]\nsubbase=") + c.subbase + "\n"));
        TTallyAreas(lists, section).MergeSubBases();
        // The lines are compared in order, so the place of each line counts as well as its text.
        EXPECT_EQ(section.Lines(), c.merged);
    }
}

TEST_F(GatewayServicesTest, AGatewayWithoutAListLeavesTheAreasAlone)
{
    const Lines stored{"所有理貨區=ALL|", "01北一區=01|2"};
    TGatewayLists lists(*api, Logger(), 77);
    // Neither a refused connection nor an HTTP 500 answer may change the section: the stored lines
    // must come back unchanged.
    for (const char *mode : {"refuse", "http500"}) {
        SCOPED_TRACE(mode);
        auto ini = WriteTallyBase("所有理貨區=ALL|\r\n01北一區=01|2\r\n");
        TIniConfig section(ini.get(), "tally_base");
        ASSERT_TRUE(sim->setMode("*", mode));
        TTallyAreas(lists, section).MergeSubBases();
        EXPECT_EQ(section.Lines(), stored);
    }
}

TEST_F(GatewayServicesTest, AnItemThatCannotBeAKeyIsDroppedAndLogged)
{
    TGatewayLists lists(*api, Logger(), 77);
    auto ini = WriteTallyBase("");
    TIniConfig section(ini.get(), "tally_base");
    // The bracketed item sits between two good ones. The survivors take numbers 2 and 3, so the
    // dropped item uses up no number.
    ASSERT_TRUE(sim->loadData("[lists]\nsubbase=01北一區,[02],03北三區\n"));
    TTallyAreas(lists, section).MergeSubBases();
    EXPECT_EQ(section.Lines(), (Lines{"所有理貨區=ALL|", "01北一區=01|2", "03北三區=03|3"}));
    // The log line must name the rejected item itself.
    EXPECT_NE(LogText().find("kestrin 傳回的理貨區含有不能寫入設定檔的文字: [02]"),
              std::string::npos);
}

TEST_F(GatewayServicesTest, PrintSlotsAnswerThroughTheGatewayLookUps)
{
    auto ini = WriteTallyBase("");
    TIniConfig current(ini.get(), "current");
    const Lines flags;
    const TGatewayLookups::TKindNames kinds;
    // Empty flag and kind lists are enough here, since only the batch look-up and the log are
    // exercised.
    TGatewayLookups lookups(*api, current, flags, kinds, Logger(), 77);
    TPrintServices services;
    BindGatewayLookups(services, lookups);
    // Binding fills only the gateway slots, so all three waybill helpers must stay empty
    // callables.
    EXPECT_FALSE(services.FormatWaybillDates || services.ApplyWaybillNumberDefaults ||
                 services.ApplyWaybillPrintVars)
        << "the waybill helpers are not the gateway's";
    Lines codes;
    std::string message;
    ASSERT_TRUE(services.ResolveTovrel5Batch({"台北市信義區市府路1號"}, codes, message));
    EXPECT_EQ(message, "順利完成");
    // A one-address batch must send exactly one query_tovrel5 request to the simulator.
    EXPECT_EQ(sim->requests("query_tovrel5").size(), 1u);
    services.WritePrintLog("列印批次");
    // The print log must go through the same logger, so its text shows up in the folder LogText
    // reads.
    EXPECT_NE(LogText().find("列印批次"), std::string::npos);
}
