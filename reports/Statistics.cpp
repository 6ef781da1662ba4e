/*
 * Counts waybills by temperature and package size for a report selection, and answers the
 * statistics layout's value requests. Gather runs one count query per temperature for the plain
 * section and again for the collect section, turning each result into a record of name=value
 * lines. While the report prints, Values::GetValue reads the current records and feeds five
 * running sums, which a footer reads back and clears. Names found nowhere fall back to fixed
 * captions or 0.
 */
#include "Statistics.h"

#include "DetailList.h"

#include "platform/TextCompare.h"
#include "store/Waybilldb.h"

#include <QString>

namespace statistics {

namespace {

enum class Section { Plain, Collect };

// Picks one of eight tally queries from three choices: date range or batch, every account or one,
// plain or collect. The result stays in db for Count to read.
bool RunCount(TWaybillDb &db, const TReportSelection &s, const std::string &code, Section section)
{
    const bool collect = section == Section::Collect;
    if (!s.byBatch) {
        const TSqlClause clause = BuildDateRangeWhere(s.dateColumn, s.firstDay, s.lastDay);
        if (s.EveryAccount())
            return collect ? db.TallySizesCollectAll(clause, code) : db.TallySizesPlainAll(clause, code);
        return collect ? db.TallySizesCollect(clause, code, s.Account())
                       : db.TallySizesPlain(clause, code, s.Account());
    }
    if (s.EveryAccount())
        return collect ? db.TallyBatchSizesCollectAll(code, s.batchNumber, s.batchDay)
                       : db.TallyBatchSizesPlainAll(code, s.batchNumber, s.batchDay);
    return collect ? db.TallyBatchSizesCollect(code, s.Account(), s.batchNumber, s.batchDay)
                   : db.TallyBatchSizesPlain(code, s.Account(), s.batchNumber, s.batchDay);
}

// Replaces the line of that name, compared without regard to case, or appends one for a size the
// configuration lacks.
void SetLine(Record &record, const std::string &name, const std::string &value)
{
    for (std::string &line : record)
        if (SameTextBytes(line.substr(0, line.find('=')), name)) {
            line = name + "=" + value;
            return;
        }
    record.push_back(name + "=" + value);
}

Record Count(TWaybillDb &db, const TReportSelection &s, const std::pair<std::string, std::string> &temperature,
             const CodeLines &sizes, Section section, int &groups)
{
    const std::string prefix = section == Section::Collect ? "B" : "";
    // Every configured size starts at 0, so a size the query returns no row for still prints a
    // zero.
    Record record{prefix + "temperature=" + temperature.first};
    for (const auto &size : sizes)
        record.push_back(prefix + size.second + "=0");
    const bool ok = RunCount(db, s, temperature.second, section);
    const int rows = db.RowCount() > 1 ? db.RowCount() - 1 : 0;
    groups += rows;
    std::int64_t sum = 0;
    if (ok && rows > 0) {
        // The rows are read only when the header is package_size, result; otherwise every size
        // keeps 0 and the subtotal is 0.
        const bool shaped = SameTextBytes(db.GetField(0, 0), "package_size") &&
                            SameTextBytes(db.GetField(0, 1), "result");
        for (int row = 1; shaped && row <= rows; ++row) {
            const std::string count = db.GetField(row, 1);
            SetLine(record, prefix + db.GetField(row, 0), count);
            sum += QString::fromStdString(count).toLongLong();
        }
    }
    // Example: result rows (0001, 5) and (0002, 3) set 0001=5 and 0002=3, and the record ends with
    // st=8. In the collect section the same lines read B0001=5, B0002=3 and Bst=8.
    record.push_back(prefix + "st=" + std::to_string(sum));
    return record;
}

} // namespace

Tables Gather(TWaybillDb &db, const TReportSelection &selection, const CodeLines &temperatures,
              const CodeLines &packageSizes)
{
    Tables tables;
    // All plain records come first, then all collect records, each list in temperature order.
    for (const auto &temperature : temperatures)
        tables.plain.push_back(Count(db, selection, temperature, packageSizes, Section::Plain, tables.groups));
    for (const auto &temperature : temperatures)
        tables.collect.push_back(
            Count(db, selection, temperature, packageSizes, Section::Collect, tables.groups));
    return tables;
}

std::optional<std::string> Lookup(const Record &record, const std::string &name)
{
    for (const std::string &line : record) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && SameTextBytes(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

bool Values::FromRecord(const Record *record, const std::string &prefix, const std::string &name,
                        std::optional<std::string> &value)
{
    if (!record)
        return false;
    const auto found = Lookup(*record, name);
    if (!found)
        return false;
    value = *found;
    // A value read for one of the five columns is added to its sum. For example, B0002=4 adds 4 to
    // the second sum, and plain and collect names share the same five sums.
    static const char *const columns[5] = {"0001", "0002", "0003", "0004", "st"};
    for (int i = 0; i < 5; ++i)
        if (name == prefix + columns[i])
            m_sums[std::size_t(i)] += QString::fromStdString(*found).toLongLong();
    return true;
}

bool Values::FromSums(const std::string &prefix, const std::string &name,
                      std::optional<std::string> &value)
{
    // The names 0001st to 0005st (with the prefix B for collect) read sums 1 to 5, and the fifth
    // sum is the one fed by st. Reading a sum resets it, so the next footer starts from 0.
    for (int i = 0; i < 5; ++i)
        if (name == prefix + "000" + std::to_string(i + 1) + "st") {
            value = std::to_string(m_sums[std::size_t(i)]);
            m_sums[std::size_t(i)] = 0;
            return true;
        }
    return false;
}

void Values::GetValue(const Record *plain, const Record *collect, const std::string &name,
                      std::optional<std::string> &value)
{
    // A plain line that is found returns at once. Otherwise a sum name may set value, and the
    // collect lookup still runs and may overwrite it.
    if (FromRecord(plain, "", name, value))
        return;
    FromSums("", name, value);
    if (FromRecord(collect, "B", name, value))
        return;
    FromSums("B", name, value);
    if (value)
        return;
    const auto is = [&name](const char *other) { return SameTextBytes(name, other); };
    if (is("report_title"))
        value = Title;
    else if (is("account_info"))
        value = stationEdition ? std::string() : "契客代號 : " + account + " (" + accountName + ")";
    else if (is("print_time_cap"))
        value = "列印時間 : " + now.toString("yyyy-MM-dd HH:mm:ss").toStdString();
    else if (is("page_cap"))
        value = "頁次 : ";
    else if (is("hdr_type_a"))
        value = "一般";
    else if (is("hdr_type_b"))
        value = "代收";
    else if (is("hdr_subtotal"))
        value = "小計";
    else if (is("hdr_total"))
        value = "合計";
    else if (is("report_comment"))
        value = ReportComment();
    else if (is("sign_here"))
        value = SignHere();
    else
        value = "0";
}

std::string ReportComment() { return detaillist::ReportComment; }
std::string SignHere() { return detaillist::SignHere(); }

} // namespace statistics
