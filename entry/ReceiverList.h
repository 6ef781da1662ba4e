// The receiver list both receiver dialogs show, filled from the receiver book.
#pragma once
#include "store/SqlClause.h"

#include <cstdint>
#include <string>

class QTreeWidget;

// The columns both receiver dialogs list, in order.
enum TReceiverColumn { RcNumber, RcSheets, RcCode, RcName, RcPhone, RcMobile, RcAddress, RcId };
inline constexpr const char *kReceiverColumns =
    "序號,預設張數,收件人代碼,收件人名稱,收件人電話,收件人手機,收件人地址,Id";

// Refills the list from the receiver book with the clause, rows numbered from
// 1 and unchecked, columns fitted and the Id column hidden; the number found.
int FillReceiverList(QTreeWidget *view, const std::string &databasePath, std::uint32_t processId,
                     const TSqlClause &clause);
