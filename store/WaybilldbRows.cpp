/*
 * Holds the waybill table's statement texts and its row-level queries: inserting and updating
 * waybills, listing them, the listed-id reads, export selects and the picks for upload. Statement
 * texts are built once from the waybillfields column lists and kept in function-local statics, so
 * column lists and bound values come from the same list in the same order. Listed-id reads go
 * through ListedSink, which copies each result row into a TListedWaybills as it is stepped. Upload
 * picks return at most one row, the lowest id still waiting.
 */
#include "Waybilldb.h"

#include "WaybillFields.h"
#include "WaybillStatements.h"

#include <sqlite3.h>

#include <array>

namespace {

// The insert's head up to its column list's end; create_time is set to now.
std::string insertHead()
{
    // For example, columns a and b give 'INSERT INTO waybill (a,b,create_time'. Callers close the
    // list and add the VALUES part.
    std::string head = "INSERT INTO waybill (";
    for (std::string_view column : waybillfields::InsertColumns())
        (head += column) += ',';
    return head + "create_time";
}

const std::string &exportSelect()
{
    static const std::string text =
        "SELECT " + waybillfields::SelectColumns(waybillfields::TSelect::Export) + " FROM waybill ";
    return text;
}

const std::string &batchExportSelect()
{
    static const std::string text =
        "SELECT " + waybillfields::SelectColumns(waybillfields::TSelect::ExportOfBatch)
        + " FROM waybill JOIN waybill_group_print JOIN waybill_group ON "
          "(waybill.id=waybill_group_print.waybill_id AND waybill_group_print.group_id=waybill_group.id) "
          "WHERE date(waybill_group.create_time)=";
    return text;
}

const std::string &uploadSelect()
{
    static const std::string text = "SELECT "
                                    + waybillfields::SelectColumns(waybillfields::TSelect::Upload)
                                    + " FROM waybill WHERE tracking_number IS NOT NULL ";
    return text;
}

// Printed, not yet sent and not cancelled rows are picked one at a time, lowest id first.
const std::string kUnsentEnding = " AND print_time IS NOT NULL AND transfer_time IS NULL AND "
                                  "cancelled=0 AND last_error="
                                  + UploadDigit(UploadState::NotSent) + " ORDER BY id ASC LIMIT 1";
// Already sent rows marked for resending are picked one at a time, lowest id first.
const std::string kResendEnding = " AND print_time IS NOT NULL AND transfer_time IS NOT NULL AND "
                                  "cancelled=0 AND last_error="
                                  + UploadDigit(UploadState::WaitingResend)
                                  + " ORDER BY id ASC LIMIT 1";

// For example, 3 gives '?,?,?' and 0 gives an empty string.
std::string placeholders(std::size_t count)
{
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        text += i ? ",?" : "?";
    return text;
}

TSqlValue quoted(const TNameValueList &record, std::string_view key)
{
    return record.Get(key);
}

} // namespace

std::span<const std::string_view> waybillsql::InsertKeys() { return waybillfields::InsertColumns(); }

// InsertCount must equal the number of InsertColumns, because one placeholder is written per
// count, not per column.
const std::string &waybillsql::Insert()
{
    static const std::string text =
        insertHead() + ") VALUES( " + placeholders(waybillfields::InsertCount)
        + ",datetime('now','localtime') );";
    return text;
}

const std::string &waybillsql::ListSelect()
{
    static const std::string text =
        "SELECT " + waybillfields::SelectColumns(waybillfields::TSelect::List) + " FROM waybill ";
    return text;
}

bool TWaybillDb::insertWaybill(const TWaybill &waybill, bool ignoreParse)
{
    const std::string &plain = waybillsql::Insert();
    // Same columns plus ignore_parse, which is always set to 1 by this statement.
    static const std::string ignoring = insertHead() + ",ignore_parse) VALUES( "
                                        + placeholders(waybillfields::InsertCount)
                                        + ",datetime('now','localtime'),1 );";
    // Keys are built once, in insert-column order, so slot numbers match placeholder positions.
    static const std::vector<TNameValueList::TKey> keys = [] {
        std::vector<TNameValueList::TKey> list;
        for (std::string_view key : waybillfields::InsertColumns())
            list.emplace_back(key, TWaybill::KeySet());
        return list;
    }();
    // Every slot starts unset. Only present, non-empty values fill their slots; the rest stay
    // unset.
    TSqlValues values(waybillfields::InsertCount);
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        const std::string *value = waybill.Find(keys[slot]);
        // The blank marker "''" stands for NULL, except in the tracking number.
        if (value && !value->empty() && (slot == waybillfields::TrackingNumberInsertSlot || *value != "''"))
            values[slot] = std::string_view(*value);
    }
    // A row without a kind is counted by no upload count and would wait unseen.
    TSqlValue &kind = values[waybillfields::KindInsertSlot];
    // The kind slot is the only one given a default. m_kindFallbackLogged limits the warning to
    // once per database object.
    if (std::holds_alternative<std::monostate>(kind)) {
        kind = TWaybill::NormalKind;
        if (!m_kindFallbackLogged) {
            m_kindFallbackLogged = true;
            Log("WARNING", "196", "託運單沒有託運單種類 (waybill_type)，以一般託運單 " +
                                      std::string(TWaybill::NormalKind) + " 儲存");
        }
    }
    return runExec(ignoreParse ? ignoring : plain, values);
}

bool TWaybillDb::InsertWaybill(const TWaybill &waybill) { return insertWaybill(waybill, false); }

bool TWaybillDb::InsertWaybillIgnoreParse(const TWaybill &waybill)
{
    return insertWaybill(waybill, true);
}

bool TWaybillDb::updateWaybill(const TWaybill &waybill, bool withSender)
{
    // For example, keys a and b give 'UPDATE waybill SET a=?,b=?,paper_type=NULL,...WHERE id=?'.
    // Every update also clears the paper fields.
    auto statement = [](const auto &keys) {
        std::string sql = "UPDATE waybill SET ";
        bool first = true;
        for (std::string_view key : keys) {
            if (!first)
                sql += ',';
            first = false;
            sql += key;
            sql += "=?";
        }
        return sql + ",paper_type=NULL,paper_id=NULL,modify_time=datetime('now','localtime') "
                     "WHERE id=?";
    };
    static const std::string plain = statement(waybillfields::UpdateColumns());
    static const std::string sender = statement(waybillfields::UpdateWithSenderColumns());

    TSqlValues values;
    auto add = [&](const auto &keys) {
        for (std::string_view key : keys)
            values.push_back(quoted(waybill, key));
    };
    if (withSender)
        add(waybillfields::UpdateWithSenderColumns());
    else
        add(waybillfields::UpdateColumns());
    // The id goes last, matching the WHERE placeholder that follows the column values.
    values.push_back(quoted(waybill, "id"));
    return runSingleRowExec(withSender ? sender : plain, values);
}

bool TWaybillDb::UpdateWaybill(const TWaybill &waybill) { return updateWaybill(waybill, false); }

bool TWaybillDb::UpdateWaybillWithSender(const TWaybill &waybill)
{
    return updateWaybill(waybill, true);
}

bool TWaybillDb::SelectWaybills(const TSqlClause &clause)
{
    return runClauseQuery(waybillsql::ListSelect(), {}, clause);
}

// Column order is fixed because ListedSink reads id, tracking number, print count and printed flag
// by positions 0 to 3.
const char *const TWaybillDb::ListedColumns =
    "waybill.id,ifnull(tracking_number,''),ifnull(print_count,0),print_time IS NOT NULL";

namespace {

class ListedSink : public TSqliteApi::Sink {
public:
    // Clears the target on construction, so rows hold only this query's results.
    explicit ListedSink(TListedWaybills &rows) : m_rows(rows) { m_rows.Clear(); }
    void add(sqlite3_stmt *stmt) override
    {
        // A NULL text pointer maps to an empty view. The byte count bounds the view, so the text
        // is not read up to a terminator.
        const auto *tracking = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        m_rows.Add(sqlite3_column_int64(stmt, 0),
                   tracking ? std::string_view(tracking, std::size_t(sqlite3_column_bytes(stmt, 1)))
                            : std::string_view(),
                   sqlite3_column_int64(stmt, 2), sqlite3_column_int(stmt, 3) != 0);
    }

private:
    TListedWaybills &m_rows;
};

} // namespace

bool TWaybillDb::selectListed(const std::string &sql, const TSqlValues &values, TListedWaybills &rows)
{
    ListedSink sink(rows);
    notifyBeforeQuery();
    const bool ok = QueryRows(sql, values, sink);
    // Rows added before a failure are dropped, so a false return always leaves rows empty.
    if (!ok)
        rows.Clear();
    notifyAfterQuery(ok);
    return ok;
}

bool TWaybillDb::SelectWaybillIds(const TSqlClause &clause, TListedWaybills &rows)
{
    const std::string sql = std::string("SELECT ") + ListedColumns + " FROM waybill " + clause.Text();
    // An invalid clause is refused without running. The notify pair is still called, so before and
    // after stay paired.
    if (clause.IsValid())
        return selectListed(sql, clause.Values(), rows);
    rows.Clear();
    notifyBeforeQuery();
    RefuseQuery(sql, clause.Values(), clause.Error());
    notifyAfterQuery(false);
    return false;
}

bool TWaybillDb::SelectListedWaybills(std::span<const std::int64_t> ids, TResultTable &rows)
{
    static const std::string sql =
        waybillsql::ListSelect() + "WHERE id IN (SELECT value FROM json_each(?))";
    return QueryInto(sql, {idArray(ids)}, rows);
}

bool TWaybillDb::SelectExportWaybills(const TSqlClause &clause)
{
    return runClauseQuery(exportSelect(), {}, clause);
}

bool TWaybillDb::SelectBatchExportWaybills(const TSqlClause &clause, int batchNumber,
                                           const QDate &day)
{
    std::string head = batchExportSelect() + "?";
    // Same day and batch filter as batchCondition: batch 0 means the whole day.
    TSqlValues values{day.toString("yyyy-MM-dd").toStdString()};
    if (batchNumber != 0) {
        head += " AND waybill_group.number=? ";
        values.emplace_back(std::in_place_type<std::int64_t>, batchNumber);
    } else {
        head += " ";
    }
    return runClauseQuery(head, std::move(values), clause);
}

bool TWaybillDb::selectUpload(bool sharedEdition, const std::string &pcName,
                              const std::string &ending)
{
    std::string sql = uploadSelect();
    TSqlValues values;
    // In the shared edition, only rows saved under this computer's pc_name are picked.
    if (sharedEdition) {
        sql += " AND pc_name=? ";
        values.push_back(pcName);
    }
    sql += ending;
    return runQuery(sql, values);
}

bool TWaybillDb::SelectNextUnsentWaybill(bool sharedEdition, const std::string &pcName)
{
    return selectUpload(sharedEdition, pcName, kUnsentEnding);
}

bool TWaybillDb::SelectNextResendWaybill(bool sharedEdition, const std::string &pcName)
{
    return selectUpload(sharedEdition, pcName, kResendEnding);
}
