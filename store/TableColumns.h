// The installed tables' columns, for checking column names from configuration.
#pragma once
#include <string_view>

// The columns of the installed tables, for checking column names that come
// from configuration before they become part of a statement.
bool IsTableColumn(std::string_view table, std::string_view column);

// A sort list as configuration gives it: column names of the table (optionally
// prefixed with the table's name and followed by ASC or DESC), separated by
// commas and blanks. Nothing else passes.
bool IsOrderList(std::string_view table, std::string_view list);
