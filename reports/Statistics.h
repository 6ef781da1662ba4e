// The shipping statistics: waybill counts by temperature and package size.
#pragma once
#include "ReportSelection.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TWaybillDb;

// The shipping statistics: waybill counts by temperature and package size,
// in a plain section (no collect amount) and a collect section.
namespace statistics {

// The report's title, on its first page and on its preview window.
inline constexpr const char *Title = "TovrelWendrix出貨統計表";

// One section record: "name=value" lines; the collect section's names carry
// the prefix "B".
using Record = std::vector<std::string>;
// Caption and code of a configuration line, in file order.
using CodeLines = std::vector<std::pair<std::string, std::string>>;

struct Tables {
    std::vector<Record> plain, collect;
    int groups = 0; // result rows of every count query together
};

// Runs the two count queries per temperature for the selection.
Tables Gather(TWaybillDb &db, const TReportSelection &selection, const CodeLines &temperatures,
              const CodeLines &packageSizes);

// The value of a line of the record, names compared without regard to case.
std::optional<std::string> Lookup(const Record &record, const std::string &name);

// The report's values. The five running sums collect the size columns and
// the subtotal while the rows print; a footer reads a sum and clears it.
class Values {
public:
    bool stationEdition = false;
    std::string account, accountName;
    QDateTime now;

    void ClearSums() { m_sums.fill(0); }
    // plain and collect: the current records (nullptr when a list is empty).
    void GetValue(const Record *plain, const Record *collect, const std::string &name,
                  std::optional<std::string> &value);

private:
    bool FromRecord(const Record *record, const std::string &prefix, const std::string &name,
                    std::optional<std::string> &value);
    bool FromSums(const std::string &prefix, const std::string &name,
                  std::optional<std::string> &value);
    std::array<std::int64_t, 5> m_sums{};
};

// String resources 2103 and 2104.
std::string ReportComment();
std::string SignHere();

} // namespace statistics
