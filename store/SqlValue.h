// Values bound to SQLite statements, and statements written out with them for logs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value handed to SQLite as a bound parameter: NULL, a whole number or
// text. A string_view borrows text that outlives the statement's run (the
// record being stored), so bulk inserts copy nothing.
using TSqlValue = std::variant<std::monostate, std::int64_t, std::string, std::string_view>;
using TSqlValues = std::vector<TSqlValue>;

inline TSqlValue SqlNull() { return std::monostate{}; }

// The value as an SQL literal: NULL, the number, or the text in single quotes
// with inner quotes doubled. Log lines show statements this way.
std::string SqlLiteral(const TSqlValue &value);

// The statement with each "?" outside quotes and identifiers replaced by the
// literal of the next value, so a log line reads like the statement that ran.
std::string ExpandSql(const std::string &sql, const TSqlValues &values);
