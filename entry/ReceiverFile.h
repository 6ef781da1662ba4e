// The receiver file's five columns: keys, sample captions and import expressions.
#pragma once
#include <array>

// The receiver file: one receiver per row, five columns from A. The import
// reads it; the sample and export workbooks write it.
struct TReceiverColumn {
    const char *key;        // of the receiver record and the customers table
    const char *caption;    // row 1 of the sample workbook
    const char *expression; // the cell expression the import evaluates
};

inline constexpr std::array<TReceiverColumn, 5> ReceiverColumns{{
    {"code", "收件人代碼", "%A%"},
    {"name", "收件人名稱", "%B%"},
    {"address", "收件人地址", "%C%"},
    {"phone", "收件人電話", "%D%"},
    {"mobile", "收件人手機", "%E%"},
}};
