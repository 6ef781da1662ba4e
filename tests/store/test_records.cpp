/*
 * Tests the name=value records TWaybill and TCustomer, both built on TNameValueList. A new waybill
 * holds 87 fixed keys in a set order and a new customer holds 11. Setting an empty value removes a
 * line, setting a missing key appends it at the end, and look-ups ignore case. The date tests pin
 * the clock with platform::SetClock and must restore it in TearDown so the pinned date does not
 * reach later tests. Two seeded random runs check, after every change, that index look-ups, keys
 * built once as TKey, and copies agree with a plain scan (ScanFor) or a vector model (ModelList).
 */
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "store/Customer.h"
#include "store/Waybill.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Copies every line's text in order, so a whole record can be compared with a vector in one
// assertion.
std::vector<std::string> Lines(const TNameValueList &list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Strings(i));
    return lines;
}

// The lambda captures the QDateTime by value, so it stays valid after this function returns.
// Callers must call platform::ResetClock afterwards.
void SetToday(int year, int month, int day)
{
    const QDateTime now(QDate(year, month, day), QTime(15, 30, 0));
    platform::SetClock([now] { return now; });
}

// Restores the real clock after each test, even when an assertion ended the test early.
class ClockReset : public ::testing::Test {
protected:
    void TearDown() override { platform::ResetClock(); }
};

} // namespace

TEST(WaybillRecord, NewRecordHoldsThe87KeysInOrder)
{
    const TWaybill w;
    ASSERT_EQ(w.Count(), 87);
    EXPECT_EQ(w.Strings(0), "account_id=");
    EXPECT_EQ(w.Strings(11), "receiver_email=");
    EXPECT_EQ(w.Strings(30), "create_time=");
    EXPECT_EQ(w.Strings(59), "send_date_cap=");
    EXPECT_EQ(w.Strings(78), "temp_column2=");
    EXPECT_EQ(w.Strings(84), "order_type=");
    EXPECT_EQ(w.Strings(85), "id=");
    EXPECT_EQ(w.Strings(86), "is_delivepay=");
    // Every line of a fresh record is its name followed by "=" with nothing after it.
    for (int i = 0; i < w.Count(); ++i)
        EXPECT_EQ(w.Strings(i), w.Names(i) + "=");
    // Text ends each line with CRLF, so the first two keys fill exactly 31 characters: 11 for
    // "account_id=", 2 for CRLF, 16 for "tracking_number=", and 2 more for CRLF.
    EXPECT_EQ(w.Text().substr(0, 31), "account_id=\r\ntracking_number=\r\n");
}

TEST(WaybillRecord, EmptySetRemovesTheLineAndALaterSetAppendsIt)
{
    TWaybill w;
    // Set returns true when the key was present. An empty value removes the line instead of
    // leaving "comment=", so the count falls from 87 to 86.
    EXPECT_TRUE(w.Set("comment", ""));
    EXPECT_EQ(w.Count(), 86);
    EXPECT_TRUE(w.IsEmpty("comment"));
    EXPECT_EQ(w.IndexOfName("comment"), -1);
    // The key is missing now, so Set returns false and appends the line at index 86 rather than at
    // its old place.
    EXPECT_FALSE(w.Set("comment", "fragile"));
    EXPECT_EQ(w.Count(), 87);
    EXPECT_EQ(w.Strings(86), "comment=fragile");
}

TEST(WaybillRecord, ClearValueKeepsThePlace)
{
    TWaybill w;
    w.Set("comment", "x");
    const int place = w.IndexOfName("comment");
    // Unlike Set with an empty value, ClearValue keeps the line and its place. Clearing a key that
    // is not there adds nothing.
    w.ClearValue("comment");
    EXPECT_EQ(w.IndexOfName("comment"), place);
    EXPECT_EQ(w.Strings(place), "comment=");
    EXPECT_TRUE(w.Set("comment", "y"));
    w.ClearValue("absent_key");
    EXPECT_EQ(w.IndexOfName("absent_key"), -1);
}

TEST(WaybillRecord, ExtraKeysAppendAndClearAllKeepsEveryKey)
{
    TWaybill w;
    // A key outside the fixed set is appended on its first Set, which returns false; the second
    // Set finds it and returns true.
    EXPECT_FALSE(w.Set("pay_print", "Y"));
    EXPECT_TRUE(w.Set("pay_print", "N"));
    EXPECT_EQ(w.Strings(87), "pay_print=N");
    w.Set("order_no", "A1");
    // ClearAll empties every value but keeps all 88 lines, including the appended one.
    w.ClearAll();
    EXPECT_EQ(w.Count(), 88);
    EXPECT_EQ(w.Strings(87), "pay_print=");
    EXPECT_EQ(w.Get("order_no"), "");
}

TEST(WaybillRecord, LookupIgnoresCaseAndValuesMayHoldEquals)
{
    TWaybill w;
    w.Set("account_id", "1234567890");
    EXPECT_EQ(w.Get("ACCOUNT_ID"), "1234567890");
    // The match ignores case, and Set also rewrites the stored name with the spelling it was
    // given.
    EXPECT_TRUE(w.Set("ACCOUNT_ID", "0987654321"));
    EXPECT_EQ(w.Strings(0), "ACCOUNT_ID=0987654321");
    // A value splits from its name at the first "=" only, so "a=b=c" comes back whole.
    w.Set("comment", "a=b=c");
    EXPECT_EQ(w.Get("comment"), "a=b=c");
}

TEST(WaybillRecord, ValueReadsWhatGetCopies)
{
    TWaybill w;
    w.Set("comment", "a=b");
    // Value matches names without regard to case, like Get. A present key with an empty value and
    // an absent key both read as "".
    EXPECT_EQ(w.Value("COMMENT"), "a=b");
    EXPECT_EQ(w.Value("comment"), w.Get("comment"));
    EXPECT_EQ(w.Value("order_no"), ""); // a key with an empty value
    EXPECT_EQ(w.Value("absent_key"), "");
}

TEST(WaybillRecord, SetByAKeyWorkedOutOnceWritesAsSetByName)
{
    // Builds the key from a name once, against the waybill key set, so it can be reused for Set,
    // Find and Value. In a new waybill, comment sits at index 20.
    const auto key = [](std::string_view name) { return TNameValueList::TKey(name, TWaybill::KeySet()); };
    TWaybill w;
    EXPECT_TRUE(w.Set(key("comment"), "c"));
    EXPECT_EQ(w.Strings(20), "comment=c");
    EXPECT_TRUE(w.Set(key("COMMENT"), "d")); // the line takes the name as given
    EXPECT_EQ(w.Strings(20), "COMMENT=d");
    EXPECT_TRUE(w.Set(key("comment"), "e"));
    EXPECT_EQ(w.Strings(20), "comment=e");
    EXPECT_TRUE(w.Set(key("comment"), "")); // removed
    EXPECT_EQ(w.Count(), 86);
    EXPECT_EQ(w.Find(key("comment")), nullptr);
    EXPECT_FALSE(w.Set(key("Comment"), "f")); // set again: appended
    EXPECT_EQ(w.Strings(86), "Comment=f");
    EXPECT_EQ(w.Value(key("COMMENT")), "f");
    EXPECT_FALSE(w.Set(key("extra"), "x"));
    EXPECT_EQ(w.Strings(87), "extra=x");
    EXPECT_EQ(w.Value(key("EXTRA")), "x");
    EXPECT_EQ(w.Value(key("order_no")), "");
    EXPECT_EQ(w.Value(key("absent")), "");
}

// Whatever was changed before, a reset record reads and changes as a new one.
TEST(WaybillRecord, ResetKeysGivesTheLinesOfANewRecord)
{
    TWaybill w;
    w.Set("comment", "c");
    w.Set("ACCOUNT_ID", "1");
    w.Set("receiver_name", "");
    w.Set("extra", "x");
    // A line without "=" and a deletion shift the later indices; ResetKeys must still restore the
    // fresh layout.
    w.Add("no separator");
    w.Delete(3);
    w.ResetKeys();
    EXPECT_EQ(w.Text(), TWaybill().Text());
    EXPECT_EQ(w.Find("extra"), nullptr);
    EXPECT_EQ(w.IndexOfName("receiver_name"), 6);
    w.Set("comment", "d");
    w.Set("extra", "y");
    // Sets after a reset must place lines exactly as they would in a new record, appended keys
    // included.
    TWaybill fresh;
    fresh.Set("comment", "d");
    fresh.Set("extra", "y");
    EXPECT_EQ(w.Text(), fresh.Text());

    // A plain list has no fixed keys, so ResetKeys leaves it empty.
    TNameValueList plain; // no fixed keys: nothing is left
    plain.Add("a=1");
    plain.ResetKeys();
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_EQ(plain.IndexOfName("a"), -1);
}

TEST(WaybillRecord, NamesLineHoldsForTheVeryNameOfANamedLine)
{
    TNameValueList list;
    list.Add("receiver_address=x");
    list.Add("receiver_address"); // no "=": no name
    list.Add("ab=1");
    // NamesLine compares the name's exact bytes, unlike look-ups. An out-of-range index or a line
    // without "=" gives false.
    EXPECT_TRUE(list.NamesLine(0, "receiver_address"));
    EXPECT_FALSE(list.NamesLine(0, "RECEIVER_ADDRESS")); // a look-up finds it, the check wants the bytes
    EXPECT_FALSE(list.NamesLine(0, "receiver_addresz"));
    EXPECT_FALSE(list.NamesLine(0, "receiver_addres"));
    EXPECT_FALSE(list.NamesLine(1, "receiver_address"));
    EXPECT_TRUE(list.NamesLine(2, "ab"));
    EXPECT_FALSE(list.NamesLine(2, "aB"));
    EXPECT_FALSE(list.NamesLine(-1, "ab"));
    EXPECT_FALSE(list.NamesLine(3, "ab"));
}

TEST(WaybillRecord, CommaTextQuotesLinesWithBlanksCommasAndQuotes)
{
    TNameValueList list;
    list.Add("plain=1");
    list.Add("blank=a b");
    list.Add("comma=a,b");
    list.Add("quote=say \"hi\"");
    // Lines that hold a blank, a comma or a quote are wrapped in quotes, and their inner quotes
    // are doubled. Other lines stay bare.
    EXPECT_EQ(list.CommaText(),
              "plain=1,\"blank=a b\",\"comma=a,b\",\"quote=say \"\"hi\"\"\"");
}

TEST(WaybillRecord, ShowTextShowsTheWholeRecord)
{
    std::string shown;
    // Captures the shown text and answers Ok so that no dialog waits. The handler is reset right
    // after ShowText, before any assertion can end the test.
    platform::SetMessageHandler([&](const platform::MessageRequest &request) {
        shown = request.text;
        return platform::MsgAnswer::Ok;
    });
    TWaybill w;
    w.Set("order_no", "A1");
    w.ShowText();
    platform::ResetMessageHandler();
    EXPECT_EQ(shown, w.Text());
    EXPECT_NE(shown.find("order_no=A1\r\n"), std::string::npos);
}

struct DateCase {
    const char *name;
    // ok is what GetDeliveryDate must return. mm and dd are the two-digit month and day expected
    // in delivery_date_mm and delivery_date_dd.
    int today[3];      // the clock's date
    const char *given; // delivery_date
    bool ok;
    const char *date;  // delivery_date afterwards
    const char *mm;
    const char *dd;
};

// Makes gtest print a case by its name instead of the struct's raw bytes.
void PrintTo(const DateCase &c, std::ostream *out) { *out << c.name; }

class DeliveryDate : public ::testing::TestWithParam<DateCase> {
protected:
    void TearDown() override { platform::ResetClock(); }
};

TEST_P(DeliveryDate, IsReadMovedOffSundayAndWrittenInFourKeys)
{
    const DateCase &c = GetParam();
    SetToday(c.today[0], c.today[1], c.today[2]);
    TWaybill w;
    w.Set("delivery_date", c.given);
    QDate date;
    // Besides returning ok, the read rewrites delivery_date and delivery_date_cap as yyyy-MM-dd
    // and writes the month and day keys.
    EXPECT_EQ(w.GetDeliveryDate(date), c.ok);
    EXPECT_EQ(w.Get("delivery_date"), c.date);
    EXPECT_EQ(w.Get("delivery_date_cap"), c.date);
    EXPECT_EQ(w.Get("delivery_date_mm"), c.mm);
    EXPECT_EQ(w.Get("delivery_date_dd"), c.dd);
    EXPECT_EQ(date.toString("yyyy-MM-dd").toStdString(), c.date);
}

// In slashSunday, the Sunday 2017-08-27 becomes Monday the 28th. An empty date becomes tomorrow
// and still succeeds. An unreadable date also becomes tomorrow but returns false. From Saturday
// 2021-05-08, tomorrow is a Sunday, so it moves on to the 10th. The last argument names each case
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryDate,
    ::testing::Values(
        DateCase{"dash", {2021, 5, 3}, "2021-05-07", true, "2021-05-07", "05", "07"},
        DateCase{"slashSunday", {2017, 8, 20}, "2017/08/27", true, "2017-08-28", "08", "28"},
        DateCase{"oneDigit", {2021, 5, 3}, "2021-5-7", true, "2021-05-07", "05", "07"},
        DateCase{"emptyIsTomorrow", {2021, 5, 3}, "", true, "2021-05-04", "05", "04"},
        DateCase{"unreadable", {2021, 5, 3}, "next week", false, "2021-05-04", "05", "04"},
        DateCase{"unreadableBeforeSunday", {2021, 5, 8}, "2021-02-30", false, "2021-05-10",
                 "05", "10"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClockReset, FormatDeliveryDateLeavesAnEmptyDateAlone)
{
    SetToday(2021, 5, 3);
    TWaybill w;
    // Unlike GetDeliveryDate, FormatDeliveryDate leaves an empty date empty and still returns
    // true. It accepts slashes and moves the Sunday 2021-05-09 to the 10th.
    EXPECT_TRUE(w.FormatDeliveryDate());
    EXPECT_TRUE(w.IsEmpty("delivery_date"));
    EXPECT_TRUE(w.IsEmpty("delivery_date_cap"));
    w.Set("delivery_date", "2021/05/09");
    EXPECT_TRUE(w.FormatDeliveryDate());
    EXPECT_EQ(w.Get("delivery_date"), "2021-05-10");
}

TEST_F(ClockReset, SendDateIsTodayWhenEmptyOrUnreadable)
{
    SetToday(2021, 5, 3);
    TWaybill w;
    // FormatSendDate leaves an empty date empty; GetSendDate fills in today.
    EXPECT_TRUE(w.FormatSendDate());
    EXPECT_TRUE(w.IsEmpty("send_date"));
    QDate date;
    EXPECT_TRUE(w.GetSendDate(date));
    EXPECT_EQ(w.Get("send_date"), "2021-05-03");
    EXPECT_EQ(w.Get("send_date_cap"), "2021-05-03");

    w.Set("send_date", "2021/05/09"); // the send date knows only dashes
    // A slashed send date fails, and send_date falls back to today's date.
    EXPECT_FALSE(w.FormatSendDate());
    EXPECT_EQ(w.Get("send_date"), "2021-05-03");
    w.Set("send_date", "2021-05-09"); // a Sunday stays a Sunday
    EXPECT_TRUE(w.FormatSendDate());
    EXPECT_EQ(w.Get("send_date_cap"), "2021-05-09");
}

TEST(CustomerRecord, ElevenKeysAndTheRecordRules)
{
    TCustomer c;
    // A customer keeps the same record rules: an empty value removes the line (11 becomes 10), and
    // an unknown key is appended at index 10.
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"name=", "phone=", "mobile=", "address=",
                                                  "postcode=", "code=", "user_id=",
                                                  "created_at=", "updated_at=", "email=", "id="}));
    EXPECT_TRUE(c.Set("phone", ""));
    EXPECT_EQ(c.Get("phone"), "");
    EXPECT_EQ(c.Count(), 10);
    EXPECT_FALSE(c.Set("Qty", "3"));
    EXPECT_EQ(c.Strings(10), "Qty=3");
}

namespace {

// The first named line whose name equals without regard to ASCII case: what
// every look-up must find however the record was changed before.
int ScanFor(const TNameValueList &list, const std::string &name)
{
    // The length check comes first because three-iterator std::equal reads only name.size()
    // characters of the other string.
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsNamed(i) && list.Names(i).size() == name.size() &&
            std::equal(name.begin(), name.end(), list.Names(i).begin(),
                       [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            return i;
    return -1;
}

// Sets by the name, by a key worked out for waybills, or by one worked out
// for another kind of record, as way picks.
bool SetBy(TNameValueList &record, const std::string &name, const std::string &value, int way)
{
    // A key set that is not the waybill's, built once because it is static, so Set must also
    // accept keys worked out against other fixed keys.
    static const TNameValueList::TFixedKeys otherKind(
        std::array<std::string_view, 3>{"comment", "id", "extra"});
    // Using the step number as way rotates through all three paths during a run.
    switch (way % 3) {
    case 0:
        return record.Set(name, value);
    case 1:
        return record.Set(TNameValueList::TKey(name, TWaybill::KeySet()), value);
    default:
        return record.Set(TNameValueList::TKey(name, otherKind), value);
    }
}

// Sets, removals (an empty value), clears, duplicate names added as lines and
// lines without "=" in a long random run: every name is found where a scan
// of the lines finds it.
TEST(WaybillRecord, LookupsFindTheFirstLineOfANameAfterEveryChange)
{
    const std::vector<std::string> names = {"receiver_name", "RECEIVER_NAME", "comment", "price_in_vert", "is_asap",
                                            "a", "b", "Member_No", "extra_1", "extra_2", "extra_3", "zz",
                                            // every length around the word size, letters in either case
                                            "abc", "Abcd", "aBcDe", "abcdefg", "ABCDEFGH", "abcdefgh",
                                            "abcdefghi", "AbCdEfGhIjKlMnOp", "abcdefghijklmnopq", "臺北_x"};
    TWaybill record;
    std::uint32_t seed = 7;
    // A linear congruential generator with a fixed seed, so every run takes the same steps and a
    // reported step number reproduces. It uses the high bits because the low bits of such a
    // generator repeat quickly.
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string &name = names[next(std::uint32_t(names.size()))];
        // Out of ten draws: a duplicate line, a line without "=", a deletion, a rare ClearAll (1
        // in 50 of its draws), two removals, and sets for the rest.
        switch (next(10)) {
        case 0:
            record.Add(name + "=dup");
            break;
        case 1:
            record.Add(name); // no "=": not a name
            break;
        case 2:
            if (record.Count() > 0)
                record.Delete(int(next(std::uint32_t(record.Count()))));
            break;
        case 3:
            if (next(50) == 0)
                record.ClearAll();
            break;
        case 4:
        case 5:
            SetBy(record, name, "", step);
            break;
        default:
            SetBy(record, name, "v" + std::to_string(step), step);
        }
        for (const std::string &probe : names)
            ASSERT_EQ(record.IndexOfName(probe), ScanFor(record, probe)) << "step " << step << " " << probe;
        // Clearing past 400 lines keeps the record from growing without bound and keeps the
        // per-step scans short.
        if (record.Count() > 400)
            record.Clear();
    }
}

// The plain list the records must behave as, whatever they keep inside.
struct ModelList {
    struct Line {
        std::string name, value;
        // A line added without "=" is modeled as unnamed, with its whole text held in name.
        bool named = true;
    };
    std::vector<Line> lines;

    // Whole-string equality that ignores ASCII case, the same rule ScanFor uses.
    static bool Same(const std::string &a, const std::string &b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(x) == std::toupper(y);
               });
    }
    int IndexOf(const std::string &name) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].named && Same(lines[i].name, name))
                return int(i);
        return -1;
    }
    // Mirrors the record rules: an empty value erases the first match, a match is overwritten in
    // place with the given spelling, and a missing name is appended.
    void Set(const std::string &name, const std::string &value)
    {
        const int i = IndexOf(name);
        if (value.empty()) {
            if (i >= 0)
                lines.erase(lines.begin() + i);
        } else if (i >= 0) {
            lines[std::size_t(i)] = {name, value, true};
        } else {
            lines.push_back({name, value, true});
        }
    }
    std::vector<std::string> Strings() const
    {
        std::vector<std::string> out;
        for (const Line &line : lines)
            out.push_back(line.named ? line.name + "=" + line.value : line.name);
        return out;
    }
};

// A waybill keeps its fixed keys apart from the lines added later; every
// change (removing a fixed key and setting it again, another letter case,
// duplicates, lines without "=", clearing) reads as on a plain list.
TEST(WaybillRecord, ChangesReadAsOnAPlainListOfLines)
{
    const std::vector<std::string> names = {"account_id", "ACCOUNT_ID", "pc_name", "comment", "is_delivepay",
                                            "id", "Member_No", "product_desc", "dept_id", "extra", "a"};
    TWaybill record;
    ModelList model;
    // The model starts as each fixed key with an empty value.
    for (int i = 0; i < record.Count(); ++i)
        model.lines.push_back({record.Names(i), "", true});
    std::uint32_t seed = 11;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 6000; ++step) {
        const std::string &name = names[next(std::uint32_t(names.size()))];
        const std::string value = "v" + std::to_string(step);
        // A random position for deletions and indexed writes. When the record is empty it is 0,
        // and the cases that use it first check Count.
        const int at = record.Count() ? int(next(std::uint32_t(record.Count()))) : 0;
        switch (next(12)) {
        case 0:
            record.Add(name + "=" + value);
            model.lines.push_back({name, value, true});
            break;
        case 1:
            record.Add(name);
            model.lines.push_back({name, "", false});
            break;
        case 2:
            if (record.Count() > 0) {
                record.Delete(at);
                model.lines.erase(model.lines.begin() + at);
            }
            break;
        case 3:
            if (record.Count() > 0 && record.IsNamed(at)) {
                // Unlike Set, an empty value written by index keeps the line, so the model only
                // clears the value.
                record.SetValueFromIndex(at, step % 2 ? value : "");
                model.lines[std::size_t(at)].value = step % 2 ? value : "";
            }
            break;
        case 4:
            record.ClearValue(name);
            // ClearValue touches only the first line of the name.
            if (const int i = model.IndexOf(name); i >= 0)
                model.lines[std::size_t(i)].value.clear();
            break;
        case 5:
            if (next(40) == 0) {
                record.ClearAll();
                // After ClearAll, a line that had no "=" reads as its text followed by "=", so the
                // model marks every line as named.
                for (auto &line : model.lines) {
                    line.value.clear();
                    line.named = true;
                }
            }
            break;
        case 6:
            if (next(80) == 0) {
                record.Clear();
                model.lines.clear();
            } else if (next(20) == 0) { // a new record holds every fixed key again
                // Assigning a new TWaybill and calling ResetKeys must both leave exactly the fixed
                // keys, so the model is rebuilt from them.
                if (step % 2)
                    record = TWaybill();
                else
                    record.ResetKeys();
                model.lines.clear();
                for (int i = 0; i < record.Count(); ++i)
                    model.lines.push_back({record.Names(i), "", true});
            }
            break;
        case 7:
        case 8:
            // Set's result must match whether the name was present before the change, so the model
            // is asked before it is updated.
            ASSERT_EQ(SetBy(record, name, "", step), model.IndexOf(name) >= 0) << "step " << step;
            model.Set(name, "");
            break;
        default:
            ASSERT_EQ(SetBy(record, name, value, step), model.IndexOf(name) >= 0) << "step " << step;
            model.Set(name, value);
        }
        // After every step, the whole line list is compared, then every probe through IndexOfName,
        // Get, Find and Value.
        ASSERT_EQ(Lines(record), model.Strings()) << "step " << step;
        for (const std::string &probe : names) {
            ASSERT_EQ(record.IndexOfName(probe), model.IndexOf(probe)) << "step " << step << " " << probe;
            const int i = model.IndexOf(probe);
            ASSERT_EQ(record.Get(probe), i < 0 ? "" : model.lines[std::size_t(i)].value) << "step " << step;
            // A key worked out once finds the same line.
            const TNameValueList::TKey key(probe, TWaybill::KeySet());
            const std::string *found = record.Find(key);
            ASSERT_EQ(found != nullptr, i >= 0) << "step " << step << " " << probe;
            if (found) {
                ASSERT_EQ(*found, model.lines[std::size_t(i)].value) << "step " << step;
            }
            ASSERT_EQ(record.Value(key), i < 0 ? "" : model.lines[std::size_t(i)].value) << "step " << step;
        }
    }
    // A copy taken at the end must carry the same lines.
    const TWaybill copy = record;
    EXPECT_EQ(copy.Text(), record.Text());
}

TEST(WaybillRecord, NamesOutsideAsciiAreFoundByTheirFoldedText)
{
    TWaybill record;
    record.Set("Ä_note", "1");
    record.Set("comment", "c");
    // Set appends the name after the 87 fixed keys. Look-ups fold these non-ASCII letters too,
    // which the ASCII-only scan helpers above would not.
    EXPECT_EQ(record.IndexOfName("ä_note"), 87);
    EXPECT_EQ(record.Get("ä_NOTE"), "1");
    record.Set("pc_name", "");
    // Removing a fixed key before it shifts the appended line to 86, and later look-ups must
    // follow.
    EXPECT_EQ(record.IndexOfName("ä_note"), 86);
    EXPECT_EQ(record.Get("comment"), "c");
}

} // namespace
