/*
 * Holds TWaybillDb's shared plumbing. Each run helper brackets a base-class Exec or Query with the
 * matching before and after events, calling a handler only when one is set. The value helpers turn
 * record entries and id lists into bound values.
 */
#include "Waybilldb.h"

TWaybillDb::TWaybillDb(const std::string &path, std::uint32_t processId)
    : TSqliteApi(path, processId, "TWaybillDb")
{
}

TWaybillDb::~TWaybillDb() = default;

std::string TWaybillDb::GetField(int row, int column) { return GetValue(row, column); }

// Empty text and the two-apostrophe marker both mean blank, so both bind as NULL rather than as
// text.
TSqlValue TWaybillDb::SqlValueOrNull(const TNameValueList &list, std::string_view key)
{
    const int index = list.IndexOfName(key);
    if (index < 0)
        return SqlNull();
    const std::string &value = list.ValueFromIndex(index);
    if (value.empty() || value == "''")
        return SqlNull();
    return value;
}

TSqlValue TWaybillDb::SqlValueOrEmpty(const TNameValueList &list, std::string_view key)
{
    TSqlValue value = SqlValueOrNull(list, key);
    // A monostate is the NULL that SqlValueOrNull returns; only that case becomes empty text.
    if (std::holds_alternative<std::monostate>(value))
        return std::string();
    return value;
}

void TWaybillDb::notifyBeforeQuery()
{
    if (OnBeforeQuery)
        OnBeforeQuery(this);
}

void TWaybillDb::notifyAfterQuery(bool ok)
{
    if (OnAfterQuery)
        OnAfterQuery(this, ok);
}

void TWaybillDb::notifyBeforeExecute()
{
    if (OnBeforeExecute)
        OnBeforeExecute(this);
}

void TWaybillDb::notifyAfterExecute(bool ok)
{
    if (OnAfterExecute)
        OnAfterExecute(this, ok);
}

bool TWaybillDb::runExec(const std::string &sql, const TSqlValues &values)
{
    notifyBeforeExecute();
    const bool ok = Exec(sql, values);
    notifyAfterExecute(ok);
    return ok;
}

bool TWaybillDb::runSingleRowExec(const std::string &sql, const TSqlValues &values)
{
    notifyBeforeExecute();
    bool ok = Exec(sql, values);
    // A successful Exec only means the statement ran. Matching no row is turned into a failure
    // here and logged with the expanded SQL.
    if (ok && Changes() == 0) {
        // The caller relies on this row having changed (and rolls back otherwise).
        LogFailure("121", ExpandSql(sql, values), "123", 0, "no row changed");
        ok = false;
    }
    notifyAfterExecute(ok);
    return ok;
}

bool TWaybillDb::runQuery(const std::string &sql, const TSqlValues &values)
{
    notifyBeforeQuery();
    const bool ok = Query(sql, values);
    notifyAfterQuery(ok);
    return ok;
}

bool TWaybillDb::runChangeAsQuery(const std::string &sql, const TSqlValues &values)
{
    notifyBeforeExecute();
    // Runs through Query yet is announced with the execute events, so listeners see a change.
    const bool ok = Query(sql, values);
    notifyAfterExecute(ok);
    return ok;
}

TSqlValue TWaybillDb::idArray(std::span<const std::int64_t> ids)
{
    std::string text = "[";
    for (const std::int64_t id : ids) {
        // Once an id is written, the text is longer than the lone bracket, so a comma goes first.
        // Ids {3,7} give [3,7]; an empty span gives [].
        if (text.size() > 1)
            text += ',';
        text += std::to_string(id);
    }
    text += ']';
    return TSqlValue(std::in_place_type<std::string>, std::move(text));
}

bool TWaybillDb::runClauseQuery(const std::string &head, TSqlValues values,
                                const TSqlClause &clause, const std::string &tail,
                                const TSqlValues &tailValues)
{
    const std::string sql = head + clause.Text() + tail;
    // Values are appended in the order their placeholders appear in the text: head, then clause,
    // then tail.
    values.insert(values.end(), clause.Values().begin(), clause.Values().end());
    values.insert(values.end(), tailValues.begin(), tailValues.end());
    notifyBeforeQuery();
    bool ok = false;
    // With an invalid clause nothing runs, but the after-query event still fires and reports
    // failure.
    if (clause.IsValid())
        ok = Query(sql, values);
    else
        RefuseQuery(sql, values, clause.Error()); // a name the table lacks: nothing runs
    notifyAfterQuery(ok);
    return ok;
}
