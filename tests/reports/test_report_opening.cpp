/*
 * Checks how a report opens its rows. Each case seeds a ReportsDb with waybills and runs the
 * selection through OpenReportRows with a limit. It then compares the returned count, refusal text
 * and icon. A failed query is counted as no rows. When the opening goes on, the cursor must still
 * step over every waybill, so counting may not use up the rows. CheckReportCount is also checked
 * on its own, with and without a limit.
 */
#include "reports/ReportOpening.h"

#include "ReportsDb.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *NoRows = "指定的日期區間內沒有託運單資料。";
constexpr const char *OverTwo = "匯出的託運單數量超過系統的限制筆數(2筆)\n請調整日期區間重新執行查詢。";

struct OpeningCase {
    const char *name;
    int waybills;
    bool failedQuery;
    std::int32_t maxCount;
    std::int64_t count;
    const char *refusal; // "" when the report goes on
    platform::MsgIcon icon;
};

class ReportOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(ReportOpening, CountsThenStopsOnNoneOrTooMany)
{
    const OpeningCase &c = GetParam();
    ReportsDb data;
    // Tracking numbers run 900000000000, 900000000001 and so on, one per waybill.
    for (int i = 0; i < c.waybills; ++i)
        data.AddWaybill({{"tracking_number", "90000000000" + std::to_string(i)}});
    TRowCursor rows;
    const TReportOpening opening = OpenReportRows(
        *data.db, rows,
        [&] { data.db->SelectWaybills(TSqlClause(c.failedQuery ? "WHERE no_such_column=1 " : "")); }, NoRows,
        c.maxCount);
    EXPECT_EQ(opening.count, c.count);
    EXPECT_EQ(opening.refusal, c.refusal);
    EXPECT_EQ(opening.Refused(), *c.refusal != '\0');
    EXPECT_EQ(opening.icon, c.icon);
    if (!opening.Refused()) {
        int stepped = 0;
        while (rows.Next())
            ++stepped;
        EXPECT_EQ(stepped, c.waybills) << "the count leaves the rows to read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportOpening,
    ::testing::Values(OpeningCase{"NoneIsAnInformation", 0, false, 2, 0, NoRows, platform::MsgIcon::Information},
                      OpeningCase{"FailedQueryReadsAsNone", 2, true, 2, 0, NoRows, platform::MsgIcon::Information},
                      OpeningCase{"TheLimitGoesOn", 2, false, 2, 2, "", platform::MsgIcon::None},
                      OpeningCase{"OneOverIsAnError", 3, false, 2, 3, OverTwo, platform::MsgIcon::Error}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReportCount, WithoutALimitOnlyNoneStops)
{
    EXPECT_EQ(CheckReportCount(0, NoRows).refusal, NoRows);
    // Without a third argument no count is too many, not even a billion; only zero stops.
    EXPECT_FALSE(CheckReportCount(1'000'000'000, NoRows).Refused());
    EXPECT_EQ(CheckReportCount(3, NoRows, 2).refusal, OverTwo);
}

} // namespace
