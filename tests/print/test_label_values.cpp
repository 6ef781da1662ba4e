// The label report's variables of a waybill, in the order they are tried.
#include "print/LabelValues.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

// Marks an unset optional, so a missing value can be told apart from an empty one.
const char *const Unset = "<unset>";

struct ValueCase {
    const char *name;
    const char *variable;
    std::vector<std::pair<const char *, const char *>> fields; // set on a new waybill
    std::string expected;
    // Keys listed here are deleted after the fields are set. A new waybill already holds keys such
    // as tracking_number with an empty value. That is why a barcode with no fields gives eight
    // spaces, but one without its key is unset.
    std::vector<const char *> removed = {}; // keys taken out of the record
};

std::string ValueOf(const ValueCase &c)
{
    TWaybill waybill;
    for (const auto &[key, value] : c.fields)
        waybill.Set(key, value);
    for (const char *key : c.removed)
        waybill.Delete(waybill.IndexOfName(key));
    std::optional<std::string> value;
    // Each case resolves one variable on a fresh waybill, with "2.1.0" as the version passed in.
    GetLabelValue(waybill, c.variable, value, "2.1.0");
    return value ? *value : Unset;
}

class LabelValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LabelValue, IsWhatTheFirstMatchingRuleGives)
{
    EXPECT_EQ(ValueOf(GetParam()), GetParam().expected);
}

std::string Tovrel5Info(const std::string &tail)
{
    // The caption is put one character per line, followed by the validity range.
    return "此\n郵\n碼\n版\n本\n適\n用\n於\n" + tail;
}

// The tovrel5 info range comes from the version's yymmdd head. Before the 25th the range is that
// month; from the 25th on it is the next month. So 231228 wraps to January, and 240127 gives
// February up to the 29th of 2024. The routing spec joins the base with the code split 3-2-1. The
// tracking spec splits the first ten digits 2-4-4, so 12345 gives 12-345-. A ten-digit mobile is
// grouped 4-3-3, but 9912345678 exceeds 2147483647 and comes back unchanged. A stored record key
// wins over every later rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelValue,
    ::testing::Values(
        ValueCase{"TrackingBarcode", "<tracking_number_barcode>", {{"tracking_number", "1234567890"}}, "1234567890"},
        ValueCase{"TrackingBarcodeAnyCase", "<TRACKING_NUMBER_barcode>", {}, "        "},
        ValueCase{"TrackingBarcodeWithoutKeyIsUnset", "<tracking_number_barcode>", {}, Unset, {"tracking_number"}},
        ValueCase{"AccountBarcode", "<account_id_barcode>", {{"account_id", "8800001234"}}, "8800001234"},
        ValueCase{"AccountBarcodeEmpty", "<account_id_barcode>", {}, "        "},
        ValueCase{"AccountBarcodeWithoutKeyIsUnset", "<account_id_barcode>", {}, Unset, {"account_id"}},
        ValueCase{"OrderBarcodeEmptyStaysEmpty", "<order_no_barcode>", {}, ""},
        ValueCase{"OrderBarcode", "<order_no_barcode>", {{"order_no", "A-77"}}, "A-77"},
        ValueCase{"OrderBarcodeWithoutKeyIsUnset", "<order_no_barcode>", {}, Unset, {"order_no"}},
        ValueCase{"Version", "Pellix_Version", {}, "P2.1.0"},
        ValueCase{"Tovrel5VersionFirstEight", "tovrel5_version", {{"tovrel5_version", "2404100930ab"}}, "24041009"},
        ValueCase{"Tovrel5InfoBefore25th", "tovrel5_info", {{"tovrel5_version", "240410"}}, Tovrel5Info("04/01\n至\n04/30")},
        ValueCase{"Tovrel5InfoAfter25th", "tovrel5_info", {{"tovrel5_version", "240426"}}, Tovrel5Info("05/01\n至\n05/31")},
        ValueCase{"Tovrel5InfoDecemberTurnsToJanuary", "tovrel5_info", {{"tovrel5_version", "231228"}}, Tovrel5Info("01/01\n至\n01/31")},
        ValueCase{"Tovrel5InfoLeapFebruary", "tovrel5_info", {{"tovrel5_version", "240127"}}, Tovrel5Info("02/01\n至\n02/29")},
        ValueCase{"Tovrel5InfoOnThe25th", "tovrel5_info", {{"tovrel5_version", "230225"}}, Tovrel5Info("03/01\n至\n03/31")},
        ValueCase{"LeftSenderAddress", "left_senderAddr", {{"sender_address", "台北市信義路1號"}}, "台北市信義路1號"},
        ValueCase{"LeftReceiverAddress", "LEFT_RECEIVERADDR", {{"receiver_address", "高雄市"}}, "高雄市"},
        ValueCase{"RecordKeyAnyCase", "Receiver_Name", {{"receiver_name", "王小明"}}, "王小明"},
        ValueCase{"TrackingNumberAsStored", "TRACKING_NUMBER", {{"tracking_number", "123"}}, "123"},
        ValueCase{"ExtraKeyOfTheRecord", "piece_cap", {{"piece_cap", "2/3"}}, "2/3"},
        ValueCase{"RecordKeyWinsOverLaterRules", "tracking_number_spec", {{"tracking_number_spec", "mine"}, {"tracking_number", "1234567890"}}, "mine"},
        ValueCase{"RoutingBarcode", "<ReceiverTovrel5_barcode>", {{"receiver_tovrel5", "12345"}, {"delivery_base", "AB"}}, "+AB12345"},
        ValueCase{"RoutingBarcodeEmpty", "<receivertovrel5_barcode>", {{"delivery_base", "AB"}}, ""},
        ValueCase{"RoutingSpecFive", "receiver_tovrel5_spec", {{"receiver_tovrel5", "12345"}, {"delivery_base", "AB"}}, "AB-123-45"},
        ValueCase{"RoutingSpecThree", "receiver_tovrel5_spec", {{"receiver_tovrel5", "123"}, {"delivery_base", "AB"}}, "AB-123"},
        ValueCase{"RoutingSpecSix", "receiver_tovrel5_spec", {{"receiver_tovrel5", "123456"}, {"delivery_base", "AB"}}, "AB-123-45-6"},
        ValueCase{"RoutingSpecX", "receiver_tovrel5_spec", {{"receiver_tovrel5", "x"}, {"delivery_base", "AB"}}, "X"},
        ValueCase{"RoutingSpecOtherLength", "receiver_tovrel5_spec", {{"receiver_tovrel5", "1234"}}, ""},
        ValueCase{"RoutingSpecEmpty", "receiver_tovrel5_spec", {}, ""},
        ValueCase{"TrackingSpecTen", "tracking_number_spec", {{"tracking_number", "1234567890"}}, "12-3456-7890"},
        ValueCase{"TrackingSpecTwelveCutsAfterTen", "tracking_number_spec", {{"tracking_number", "123456789012"}}, "12-3456-7890"},
        ValueCase{"TrackingSpecShortIsCut", "tracking_number_spec", {{"tracking_number", "12345"}}, "12-345-"},
        ValueCase{"TrackingSpecEmpty", "tracking_number_spec", {}, ""},
        ValueCase{"SenderMobileTenDigits", "sender_mobile_spec", {{"sender_mobile", "0912345678"}}, "0912-345-678"},
        ValueCase{"SenderMobileWithDash", "sender_mobile_spec", {{"sender_mobile", "0912-34567"}}, "0912-34567"},
        ValueCase{"SenderMobileTooBigForInt32", "sender_mobile_spec", {{"sender_mobile", "9912345678"}}, "9912345678"},
        ValueCase{"ReceiverMobileTenDigits", "RECEIVER_MOBILE_SPEC", {{"receiver_mobile", "0987654321"}}, "0987-654-321"},
        ValueCase{"ReceiverMobileNine", "receiver_mobile_spec", {{"receiver_mobile", "098765432"}}, "098765432"},
        ValueCase{"AnythingElseIsEmpty", "no_such_variable", {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// BarcodeText replaces only the empty string with eight spaces. A single space and any other text
// pass through unchanged.
TEST(LabelBarcodeText, StandsInEightSpacesForNothing)
{
    EXPECT_EQ(BarcodeText(""), "        ");
    EXPECT_EQ(BarcodeText(" "), " ");
    EXPECT_EQ(BarcodeText("123"), "123");
}

} // namespace
