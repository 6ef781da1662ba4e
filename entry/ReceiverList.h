// The receiver list both receiver dialogs show, read from the receiver book.
#pragma once
#include "store/SqlClause.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The columns both receiver dialogs list, in order.
enum TReceiverColumn { RcNumber, RcSheets, RcCode, RcName, RcPhone, RcMobile, RcAddress, RcId };
inline constexpr const char *kReceiverColumns =
    "序號,預設張數,收件人代碼,收件人名稱,收件人電話,收件人手機,收件人地址,Id";

// One receiver of the book: code, name, phone, mobile, address and Id, as
// the columns from RcCode on list them.
using TReceiverRow = std::array<std::string, 6>;

// The receivers the clause selects from the book, in its order; none when
// the book cannot be read.
std::vector<TReceiverRow> ReadReceiverRows(const std::string &databasePath,
                                           std::uint32_t processId, const TSqlClause &clause);
