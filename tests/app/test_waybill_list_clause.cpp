// The waybill list's clause, composed without a window: text with
// placeholders, the bound values, the log form, and that SQLite runs it.
#include "AppFolderFixture.h"

#include "app/WaybillListClause.h"
#include "store/Waybilldb.h"

#include <functional>

namespace {

// The normal edition's "未列印" tab with "常溫" and no other filter.
TWaybillListFilter BaseFilter()
{
    TWaybillListFilter f;
    f.account = "A123";
    f.standardTempEnabled = true;
    f.standardTempChecked = true;
    f.coolTempEnabled = true;
    // Each area line pairs a label with "code|position". The "ALL|" line adds no WHEN to tally
    // mode "3"'s CASE and is not counted as refused, while a line with a code but no position is
    // counted (TallyOwnOrderNoUsableArea).
    f.tallyAreas = {{"所有理貨區", "ALL|"}, {"01北一區", "01|1"}, {"02北二區", "02|2"}};
    return f;
}

// One row of the table. change edits BaseFilter. expanded is the log form, with values written
// inline and quotes doubled. text is the same clause with ? placeholders. values holds the bound
// values in placeholder order, as ValueText prints them. refused is how many inputs the builder
// reported and left out.
struct ClauseCase {
    const char *name;
    std::function<void(TWaybillListFilter &)> change;
    std::string expanded;
    std::string text;
    std::vector<std::string> values;
    // Defaults to zero, so only cases that expect an input to be dropped give a fourth value.
    std::size_t refused = 0;
};

// Case names, not bytes, in the test listing.
void PrintTo(const ClauseCase &c, std::ostream *out) { *out << c.name; }

// Prints each bound value so the vector compares as strings. An integer gets a leading "#", so
// paper_type 3 shows as "#3" and cannot pass for the text "3"; a value that is neither type prints
// as NULL.
std::string ValueText(const TSqlValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return *text;
    if (const auto *number = std::get_if<std::int64_t>(&value))
        return "#" + std::to_string(*number);
    return "NULL";
}

// Both pieces end in a space, so joining them to the next piece matches the builder's spacing in
// the expanded form.
const std::string kUnprinted = "AND cancelled=0 AND print_time IS NULL ";
const std::string kStandard = "AND temperature IN ('0001') ";

// Values follow their placeholders in order. For example, SendDateRange binds A123, 0001, the from
// date, then the to date stretched to 23:59:59 so the whole last day falls inside BETWEEN.
const ClauseCase kCases[] = {
    {"UnprintedTabOfOneAccount", [](TWaybillListFilter &) {},
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}},
    {"AccountWithQuote",
     [](TWaybillListFilter &f) { f.account = "A'1"; },
     "WHERE account_id = 'A''1' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A'1", "0001"}},
    {"FreightCollectAddsSharedAccount",
     [](TWaybillListFilter &f) {
         // With freight collect and collect both checked, the account test widens to an in() of
         // two bound values, and product_price >= 0 comes before the tab conditions.
         f.freightCollectEnabled = f.freightCollectChecked = true;
         f.collectEnabled = f.collectChecked = true;
     },
     "WHERE account_id in('0000000000','A123') AND product_price >= 0 " + kUnprinted + kStandard +
         "ORDER BY id ASC",
     "WHERE account_id in(?,?) AND product_price >= 0 AND cancelled=0 AND print_time IS NULL AND "
     "temperature IN (?) ORDER BY id ASC",
     {"0000000000", "A123", "0001"}},
    {"AllAccountsLeaveSharedOut",
     [](TWaybillListFilter &f) { f.anyAccount = true; },
     "WHERE account_id IS NOT NULL AND account_id != '0000000000' " + kUnprinted + kStandard +
         "ORDER BY id ASC",
     "WHERE account_id IS NOT NULL AND account_id != '0000000000' AND cancelled=0 AND print_time "
     "IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"0001"}},
    {"AllAccountsWithFreightCollect",
     [](TWaybillListFilter &f) {
         // anyAccount binds no account. With freight collect checked, the != '0000000000'
         // condition seen in AllAccountsLeaveSharedOut is absent, so only the temperature value is
         // bound.
         f.anyAccount = true;
         f.freightCollectEnabled = f.freightCollectChecked = true;
     },
     "WHERE account_id IS NOT NULL " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id IS NOT NULL AND cancelled=0 AND print_time IS NULL AND temperature IN (?) "
     "ORDER BY id ASC",
     {"0001"}},
    {"SharedEditionComputerWithoutBlank",
     [](TWaybillListFilter &f) {
         // The shared edition adds pc_name after print_time IS NULL, so kUnprinted is not reused
         // here. The quote in "PC'1" is doubled only in the expanded form; the bound value keeps
         // it single.
         f.sharedEdition = true;
         f.pcName = "PC'1";
     },
     "WHERE account_id = 'A123' AND cancelled=0 AND print_time IS NULL AND pc_name='PC''1'" +
         kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND pc_name=?AND temperature IN "
     "(?) ORDER BY id ASC",
     {"A123", "PC'1", "0001"}},
    {"PrintedTabFiltersPaperKind",
     [](TWaybillListFilter &f) {
         // printed turns print_time into IS NOT NULL, and paper_type is bound as an integer, hence
         // "#3". needsTrackingNumbers false adds no tracking_number condition on this tab, unlike
         // UnprintedFormsWithoutNumbers.
         f.printed = f.paperFilter = true;
         f.paperType = 3;
         f.needsTrackingNumbers = false;
     },
     "WHERE account_id = 'A123' AND cancelled=0 AND print_time IS NOT NULL " + kStandard +
         "AND paper_type=3 ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NOT NULL AND temperature IN (?) AND "
     "paper_type=? ORDER BY id ASC",
     {"A123", "0001", "#3"}},
    {"CancelledTabByPrintDate",
     [](TWaybillListFilter &f) {
         // cancelled switches to cancelled=1. With bySendDate false, the range goes on print_time,
         // and the to date becomes '2024-01-31 23:59:59' so anything printed on the 31st still
         // matches.
         f.printed = f.cancelled = f.paperFilter = true;
         f.paperType = 1;
         f.dateOn = true;
         f.bySendDate = false;
         f.fromDate = QDate(2024, 1, 5);
         f.toDate = QDate(2024, 1, 31);
     },
     "WHERE account_id = 'A123' AND cancelled=1 AND print_time IS NOT NULL " + kStandard +
         "AND paper_type=1 AND print_time BETWEEN '2024-01-05' AND '2024-01-31 23:59:59' ORDER BY "
         "id ASC",
     "WHERE account_id = ? AND cancelled=1 AND print_time IS NOT NULL AND temperature IN (?) AND "
     "paper_type=? AND print_time BETWEEN ? AND ? ORDER BY id ASC",
     {"A123", "0001", "#1", "2024-01-05", "2024-01-31 23:59:59"}},
    {"UnprintedFormsWithoutNumbers",
     [](TWaybillListFilter &f) { f.needsTrackingNumbers = false; },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "AND tracking_number IS NULL ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) AND "
     "tracking_number IS NULL ORDER BY id ASC",
     {"A123", "0001"}},
    {"CollectChecked",
     [](TWaybillListFilter &f) {
         // Collect checked puts product_price >0 after the tab conditions. The freight collect
         // case instead puts product_price >= 0 before them.
         f.collectEnabled = f.collectChecked = true;
         f.freightCollectEnabled = true;
     },
     "WHERE account_id = 'A123' " + kUnprinted + "AND product_price >0 " + kStandard +
         "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND product_price >0 AND "
     "temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}},
    {"CollectUnchecked",
     [](TWaybillListFilter &f) {
         // Collect enabled but unchecked gives product_price =0 in the same place.
         f.collectEnabled = true;
         f.freightCollectEnabled = true;
     },
     "WHERE account_id = 'A123' " + kUnprinted + "AND product_price =0 " + kStandard +
         "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND product_price =0 AND "
     "temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}},
    {"CoolTemperature",
     [](TWaybillListFilter &f) {
         // Cool alone binds two temperature codes, so the placeholder list grows to IN (?,?), one
         // ? per value.
         f.standardTempChecked = false;
         f.coolTempChecked = true;
     },
     "WHERE account_id = 'A123' " + kUnprinted + "AND temperature IN ('0002','0003') ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?,?) ORDER "
     "BY id ASC",
     {"A123", "0002", "0003"}},
    {"ThermalPaperOnlyStandard",
     [](TWaybillListFilter &f) { f.coolTempEnabled = false; },
     "WHERE account_id = 'A123' " + kUnprinted + "AND temperature='0001' ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature=? ORDER BY id ASC",
     {"A123", "0001"}},
    {"NoTemperatureBoxes",
     [](TWaybillListFilter &f) { f.standardTempEnabled = f.coolTempEnabled = false; },
     "WHERE account_id = 'A123' " + kUnprinted + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL ORDER BY id ASC",
     {"A123"}},
    {"SendDateRange",
     [](TWaybillListFilter &f) {
         // bySendDate is left as BaseFilter has it, so the range applies to send_date.
         f.dateOn = true;
         f.fromDate = QDate(2024, 3, 1);
         f.toDate = QDate(2024, 3, 15);
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "AND send_date BETWEEN '2024-03-01' AND '2024-03-15 23:59:59' ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) AND "
     "send_date BETWEEN ? AND ? ORDER BY id ASC",
     {"A123", "0001", "2024-03-01", "2024-03-15 23:59:59"}},
    {"LikeValueWithQuoteAndWildcards",
     [](TWaybillListFilter &f) {
         // The text is bound wrapped in % with its own characters unchanged. Only the expanded
         // form doubles the quote.
         f.fieldOn = true;
         f.fieldColumn = "receiver_name";
         f.fieldText = "O'B_n%";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "AND receiver_name LIKE '%O''B_n%%' ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) AND "
     "receiver_name LIKE ? ORDER BY id ASC",
     {"A123", "0001", "%O'B_n%%"}},
    {"LikeOnUnknownColumnLeftOut",
     [](TWaybillListFilter &f) {
         // A column the builder does not accept drops the whole LIKE, binds nothing from fieldText
         // and is counted once in refused.
         f.fieldOn = true;
         f.fieldColumn = "1=1 OR receiver_name";
         f.fieldText = "x";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}, 1},
    {"LikeWithEmptyValueLeftOut",
     [](TWaybillListFilter &f) {
         // fieldText stays empty, so the LIKE is dropped without being counted as refused.
         f.fieldOn = true;
         f.fieldColumn = "receiver_name";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}},
    {"TallyAscendingOneArea",
     [](TWaybillListFilter &f) {
         // Mode "1" sorts delivery_base ascending before id. A specific base adds delivery_base=?
         // bound to that code.
         f.tallyOn = true;
         f.tallyMode = "1";
         f.deliveryBase = "01";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "AND delivery_base='01' ORDER BY delivery_base ASC, id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) AND "
     "delivery_base=? ORDER BY delivery_base ASC, id ASC",
     {"A123", "0001", "01"}},
    {"TallyDescendingAllAreas",
     [](TWaybillListFilter &f) {
         // Mode "2" sorts descending. The base "all" here, like "ALL" in the mode "3" cases, adds
         // no delivery_base condition.
         f.tallyOn = true;
         f.tallyMode = "2";
         f.deliveryBase = "all";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY delivery_base DESC, id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY "
     "delivery_base DESC, id ASC",
     {"A123", "0001"}},
    {"TallyOwnOrder",
     [](TWaybillListFilter &f) {
         // Mode "3" builds a CASE from tallyAreas. Each usable line binds its code, then its
         // position as an integer, giving WHEN ? THEN ? pairs in area order.
         f.tallyOn = true;
         f.tallyMode = "3";
         f.deliveryBase = "ALL";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "ORDER BY CASE delivery_base WHEN '01' THEN 1 WHEN '02' THEN 2 END, id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY "
     "CASE delivery_base WHEN ? THEN ? WHEN ? THEN ? END, id ASC",
     {"A123", "0001", "01", "#1", "02", "#2"}},
    {"TallyPositionNotANumberLeftOut",
     [](TWaybillListFilter &f) {
         // "1 OR 1" is not a number, so the 01 line is refused and left out, and the CASE keeps
         // only the 02 pair.
         f.tallyOn = true;
         f.tallyMode = "3";
         f.deliveryBase = "ALL";
         f.tallyAreas = {{"所有理貨區", "ALL|"}, {"01北一區", "01|1 OR 1"}, {"02北二區", "02|2"}};
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard +
         "ORDER BY CASE delivery_base WHEN '02' THEN 2 END, id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY "
     "CASE delivery_base WHEN ? THEN ? END, id ASC",
     {"A123", "0001", "02", "#2"}, 1},
    // Without a usable area line a CASE would have no WHEN: id order instead.
    {"TallyOwnOrderWithoutAreas",
     [](TWaybillListFilter &f) {
         // The ALL line alone is skipped without being counted, so refused stays zero here.
         f.tallyOn = true;
         f.tallyMode = "3";
         f.deliveryBase = "ALL";
         f.tallyAreas = {{"所有理貨區", "ALL|"}};
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}},
    {"TallyOwnOrderNoUsableArea",
     [](TWaybillListFilter &f) {
         // "01|" has a code but no position, so unlike the ALL line it is counted as refused, and
         // the order again falls back to id.
         f.tallyOn = true;
         f.tallyMode = "3";
         f.deliveryBase = "ALL";
         f.tallyAreas = {{"01北一區", "01|"}};
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard + "ORDER BY id ASC",
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ORDER BY id ASC",
     {"A123", "0001"}, 1},
    {"TallyOtherModeNoOrder",
     [](TWaybillListFilter &f) {
         // An unknown mode adds no ORDER BY at all, so both forms end with the space left after
         // the temperature condition.
         f.tallyOn = true;
         f.tallyMode = "9";
         f.deliveryBase = "ALL";
     },
     "WHERE account_id = 'A123' " + kUnprinted + kStandard,
     "WHERE account_id = ? AND cancelled=0 AND print_time IS NULL AND temperature IN (?) ",
     {"A123", "0001"}},
};

class WaybillListClause : public ::testing::TestWithParam<ClauseCase> {};

// Each case builds the clause from its edited filter and checks the three forms and the refused
// count. It then runs the clause against a newly made database.
TEST_P(WaybillListClause, TextValuesAndLogForm)
{
    const ClauseCase &c = GetParam();
    TWaybillListFilter filter = BaseFilter();
    c.change(filter);
    // Starts empty, so its size after the build counts only this case's dropped inputs.
    std::vector<std::string> refused;
    const TSqlClause clause = BuildWaybillListClause(filter, refused);
    EXPECT_EQ(clause.Expanded(), c.expanded);
    EXPECT_EQ(clause.Text(), c.text);
    std::vector<std::string> values;
    for (const TSqlValue &value : clause.Values())
        values.push_back(ValueText(value));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(refused.size(), c.refused);
    EXPECT_TRUE(clause.IsValid());

    // SQLite accepts it as the list query's tail.
    TestFolder folder("pellix-clause");
    // The database file sits in a db folder under this case's own test folder, so cases never
    // share a file.
    const std::string path = folder.path() + "db/pellix.sqlite";
    apptest::MakeDatabase(path);
    // The app folder is set before the database is opened. The inner braces destroy TWaybillDb
    // before ResetAppFolder runs and before the folder goes out of scope.
    platform::SetAppFolder(folder.path(), "pellix");
    {
        TWaybillDb db(path, 1);
        EXPECT_TRUE(db.SelectWaybills(clause));
    }
    platform::ResetAppFolder();
}

// Each case's name becomes its test name, so names must be unique and use only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, WaybillListClause, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
