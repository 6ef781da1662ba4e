// The receiver list of both receiver dialogs, filled from the receiver book.
#pragma once
#include "store/SqlClause.h"

#include <cstdint>
#include <string>

class QTreeWidget;

// Refills the list from the receiver book with the clause, rows numbered from
// 1 and unchecked, columns fitted and the Id column hidden; the number found.
int FillReceiverList(QTreeWidget *view, const std::string &databasePath, std::uint32_t processId,
                     const TSqlClause &clause);
