// The print keys a waybill gets from its codes.
#include "PrintIni.h"
#include "print/WaybillPrintVars.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::pair<const char *, const char *>>;

// One waybill case. given is set on the waybill in order, and each expected key is read back
// afterwards. beforeCutOver moves the clock one second before the midnight at which the time-slot
// captions change tables.
struct VarsCase {
    const char *name;
    Fields given;
    Fields expected; // Absent: empty or not there
    bool beforeCutOver = false;
};

// Absent is recognised by content (std::string(value) == Absent), not by pointer, and stands for
// an expected empty string.
const char *const Absent = "<absent>";

// Members are initialised in declaration order. ini must stay above the sections because each
// section is taken from it. The fixture keeps ownership of the sections, and the test hands out
// only raw pointers.
class PrintVars : public ::testing::TestWithParam<VarsCase> {
protected:
    PrintIni ini;
    std::unique_ptr<TIniConfig> timezone = ini.Section("delivery_timezone"),
                                old = ini.Section("old_delivery_timezone"),
                                asap = ini.Section("asap_delivery_timezone"),
                                size = ini.Section("package_size"),
                                distance = ini.Section("distance"),
                                fragileness = ini.Section("fragileness"),
                                precision = ini.Section("precision"),
                                temperature = ini.Section("temperature"),
                                specialZip = ini.Section("special_zip");
};

TEST_P(PrintVars, TurnCodesIntoPrintedWords)
{
    TWaybill waybill;
    for (const auto &[key, value] : GetParam().given)
        waybill.Set(key, value);
    // Before the cut-over, code 2 gives "12-17時" and an unknown code gives an empty caption. After
    // it, an unknown code falls back to code 2's caption.
    const QDateTime now = GetParam().beforeCutOver ? QDateTime(QDate(2017, 8, 27), QTime(23, 59, 59))
                                                   : QDateTime(QDate(2017, 8, 28), QTime(0, 0));
    // The nine pointers must follow the field order of TPrintVarSections. A swapped pair would
    // look captions up in the wrong table.
    SetWaybillPrintVars(waybill,
                        {timezone.get(), old.get(), asap.get(), size.get(), distance.get(),
                         fragileness.get(), precision.get(), temperature.get(), specialZip.get()},
                        now);
    for (const auto &[key, value] : GetParam().expected) {
        // The key is streamed so a failure names the field that differs.
        EXPECT_EQ(waybill.Get(key), std::string(value) == Absent ? "" : value) << key;
    }
}

// Traced from the cases: a fast delivery takes its caption from the asap table and empties the
// vertical temperature. Chilled or frozen sets its own flag to Y and leaves the other as given.
// "00000" routing codes are emptied. Sender placeholders are blanked only when they are the whole
// value, even after a UTF-8 byte order mark. Freight collect upper-cases "y", replaces the price
// captions and sets is_insurance to N unless a declared value is given. A non-zero declared value
// sets is_insurance to Y whatever it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintVars,
    ::testing::Values(
        VarsCase{"TimeSlotCurrentTable", {{"delivery_timezone", "4"}}, {{"delivery_timezone_cap", "17-20時"}}},
        VarsCase{"TimeSlotUnknownTakesCode2", {{"delivery_timezone", "9"}}, {{"delivery_timezone_cap", "不指定"}}},
        VarsCase{"TimeSlotBeforeCutOver", {{"delivery_timezone", "2"}}, {{"delivery_timezone_cap", "12-17時"}}, true},
        VarsCase{"TimeSlotBeforeCutOverUnknown", {{"delivery_timezone", "9"}}, {{"delivery_timezone_cap", Absent}}, true},
        VarsCase{"FastDelivery", {{"is_asap", "1"}, {"delivery_timezone", "7"}, {"temperature", "0001"}},
                 {{"delivery_timezone_cap", "15時"}, {"asap_in_vert", "快\n速"}, {"temperature_in_vert", Absent}, {"is_asap", "1"}}},
        VarsCase{"NotFastIsEmptied", {{"is_asap", "0"}, {"temperature", "0001"}},
                 {{"is_asap", Absent}, {"asap_in_vert", Absent}, {"temperature_in_vert", "常\n溫\n\n"}}},
        VarsCase{"Captions", {{"package_size", "0003"}, {"distance", "02"}, {"fragileness", "y"}, {"precision", "Y"}},
                 {{"package_size_cap", "120cm"}, {"distance_cap", "離島"}, {"fragileness_cap", "是"}, {"precision_cap", "是"},
                  {"fragileness_in_vert", "易\n碎"}, {"precision_in_vert", "精\n密"}}},
        VarsCase{"Chilled", {{"temperature", "0002"}, {"is_tempfreezer", "N"}},
                 {{"temperature_cap", "冷藏"}, {"is_tempcold", "Y"}, {"is_tempfreezer", "N"}}},
        VarsCase{"Frozen", {{"temperature", "0003"}, {"is_tempcold", "N"}},
                 {{"temperature_cap", "冷凍"}, {"is_tempfreezer", "Y"}, {"is_tempcold", "N"}}},
        VarsCase{"Ambient", {{"temperature", "0001"}}, {{"is_tempcold", Absent}, {"is_tempfreezer", Absent}}},
        VarsCase{"SpecialRoutingCode", {{"receiver_tovrel5", "97145"}}, {{"is_special_post_code", "Y"}}},
        VarsCase{"PlaceholderRoutingCodeEmptied", {{"receiver_tovrel5", "00000"}, {"is_special_post_code", "N"}},
                 {{"receiver_tovrel5", Absent}, {"is_special_post_code", "N"}}},
        VarsCase{"SampleSenderBlanked", {{"sender_name", "寄件人姓名"}, {"sender_address", "寄件人地址"},
                                         {"sender_mobile", "寄件人行動電話"}, {"sender_phone", "02-1234"}},
                 {{"sender_name", Absent}, {"sender_address", Absent}, {"sender_mobile", Absent}, {"sender_phone", "02-1234"}}},
        VarsCase{"SampleSenderAfterAByteOrderMarkBlanked", {{"sender_name", "\xEF\xBB\xBF寄件人姓名"}},
                 {{"sender_name", Absent}}},
        VarsCase{"SampleSenderWithMoreTextKept", {{"sender_name", "寄件人姓名2"}, {"sender_phone", "寄件人電"}},
                 {{"sender_name", "寄件人姓名2"}, {"sender_phone", "寄件人電"}}},
        VarsCase{"NoCollect", {{"product_price", "0"}, {"is_visa", "1"}, {"is_pay", "1"}, {"is_collect", "N"}},
                 {{"product_price_cap", "不收款"}, {"product_price_cap_nobreak", "不收款"}, {"price_in_vert", Absent},
                  {"is_collect", "N"}, {"is_visa", Absent}, {"is_pay", Absent}}},
        VarsCase{"Collect1500", {{"product_price", "1500"}, {"is_visa", "1"}, {"is_pay", "0"}},
                 {{"product_price_cap", "1,500元"}, {"is_collect", "Y"}, {"price_in_vert", "H\na\nl\nv\ne\nx"},
                  {"is_visa", "貨到刷卡"}, {"is_pay", Absent}}},
        VarsCase{"CollectWithMobilePayment", {{"product_price", "20000"}, {"is_pay", "1"}},
                 {{"product_price_cap", "20,000元"}, {"is_pay", "手機支付"}}},
        VarsCase{"EmptyAmount", {}, {{"product_price_cap", "0元"}, {"is_collect", Absent}}},
        VarsCase{"AmountNotANumber", {{"product_price", "abc"}}, {{"product_price_cap", "0元"}}},
        VarsCase{"FreightCollectLowerCase", {{"is_delivepay", "y"}, {"product_price", "300"}, {"is_insurance", "Y"}},
                 {{"is_delivepay", "Y"}, {"price_in_vert", "到\n付"}, {"product_price_cap", "到付"},
                  {"product_price_cap_nobreak", "到付"}, {"is_insurance", "N"}, {"is_collect", Absent}}},
        VarsCase{"FreightCollectWithDeclaredValue", {{"is_delivepay", "Y"}, {"insurance", "30000"}},
                 {{"is_insurance", "Y"}}},
        VarsCase{"DeclaredValueMarked", {{"insurance", "25000"}, {"is_insurance", "n"}}, {{"is_insurance", "Y"}}},
        VarsCase{"DeclaredValueZero", {{"insurance", "0"}, {"is_insurance", "N"}}, {{"is_insurance", "N"}}},
        VarsCase{"PieceOfThree", {{"piece_count", "3"}, {"piece_index", "2"}}, {{"piece_cap", "2/3"}}},
        VarsCase{"NoPieces", {{"piece_count", "0"}, {"piece_index", "0"}}, {{"piece_cap", Absent}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The first pass turns the "1" marks into a caption or nothing. A second pass over the same
// waybill then leaves both is_visa and is_pay empty.
TEST(PrintVarsTwice, EmptiesThePaymentMarks)
{
    PrintIni ini;
    std::unique_ptr<TIniConfig> sections[9];
    const char *names[9] = {"delivery_timezone", "old_delivery_timezone", "asap_delivery_timezone",
                            "package_size", "distance", "fragileness", "precision", "temperature",
                            "special_zip"};
    // The same nine tables as the fixture, in the same order, built by hand because this test has
    // no fixture.
    for (int i = 0; i < 9; ++i)
        sections[i] = ini.Section(names[i]);
    const TPrintVarSections all{sections[0].get(), sections[1].get(), sections[2].get(),
                                sections[3].get(), sections[4].get(), sections[5].get(),
                                sections[6].get(), sections[7].get(), sections[8].get()};
    TWaybill waybill;
    waybill.Set("product_price", "100");
    waybill.Set("is_visa", "1");
    waybill.Set("is_pay", "1");
    const QDateTime now(QDate(2024, 1, 1), QTime(9, 0));
    SetWaybillPrintVars(waybill, all, now);
    EXPECT_EQ(waybill.Get("is_visa"), "貨到刷卡");
    SetWaybillPrintVars(waybill, all, now);
    EXPECT_EQ(waybill.Get("is_visa"), "");
    EXPECT_EQ(waybill.Get("is_pay"), "");
}

// Only the exact text "0" gives the no-collect caption; "00" is read as the number zero and
// captioned "0元". Leading spaces are skipped and text after the digits is ignored. An empty or
// non-numeric value gives "0元", and a minus sign is kept.
TEST(CollectCaption, ReadsTheLeadingWholeNumber)
{
    EXPECT_EQ(CollectAmountCaption("0"), "不收款");
    EXPECT_EQ(CollectAmountCaption("1500"), "1,500元");
    EXPECT_EQ(CollectAmountCaption(" 1234567元"), "1,234,567元");
    EXPECT_EQ(CollectAmountCaption("00"), "0元");
    EXPECT_EQ(CollectAmountCaption(""), "0元");
    EXPECT_EQ(CollectAmountCaption("-20"), "-20元");
}

} // namespace
