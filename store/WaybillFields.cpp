/*
 * Builds the ordered lists of waybill columns from one table, kFields, where each row gives a
 * column's name, its 1-based position in each of the sixteen uses, and its captions. The consteval
 * helpers place the rows by position and stop the build when a use's positions leave a gap,
 * repeat, or run past its count, so the exported arrays are fixed during compilation. A position
 * also carries marks in its high bits, which change how a select spells the column or how the .csv
 * export writes it. SelectColumns turns each select's rows into column text on its first call and
 * keeps it.
 */
#include "WaybillFields.h"

#include "UploadState.h"

#include <cstdint>

namespace waybillfields {
namespace {

// Each enumerator indexes Field::at, and UseCount is that array's size. A row that lists fewer
// entries gets 0 for the rest, which means the use lacks that column.
enum Use {
    Record, Table, Insert, Update, UpdateWithSender, Import, List, FormatRow,
    Export, Upload, Wire, BatchList, BatchForExport, BatchReport, BatchReportAll, Csv, UseCount
};

// How a use treats the column at a position: a select reads its name alone
// or as marked; the .csv export writes it plainly or as marked.
enum Mark : std::uint16_t {
    // The low byte (Place) holds the position, so a use can hold at most 255 columns. Each flag
    // sits above that byte and is removed by masking with Place. For example, J(24) is 24 | 0x100
    // = 0x118, and 0x118 & Place gives back 24.
    InJoin = 0x100, Qualified = 0x200, Day = 0x400, Apostrophe = 0x800, FreeText = 0x1000, Place = 0xff
};
// "waybill.name" where the select joins the batch tables, whose columns share
// some names with the waybill's.
constexpr std::uint16_t J(int at) { return std::uint16_t(at | InJoin); }
// "waybill.name" in every form of the select.
constexpr std::uint16_t Q(int at) { return std::uint16_t(at | Qualified); }
// "date(name) AS name": the day without the time.
constexpr std::uint16_t D(int at) { return std::uint16_t(at | Day); }
// A .csv column written "'" + value while the apostrophe box is on.
constexpr std::uint16_t A(int at) { return std::uint16_t(at | Apostrophe); }
// A .csv column that people type: never read as a formula.
constexpr std::uint16_t F(int at) { return std::uint16_t(at | FreeText); }

// Computed upload-status column. A row with no transfer_time gets the first label. A row with a
// transfer_time whose last_error equals the text UploadDigit gives for UploadState::Sent gets the
// second label, and every other row gets the third. The result is named vesk_status. It is built
// at run time because it needs UploadDigit, so its kFields row reaches it through readText.
std::string UploadStatusColumn()
{
    return "CASE WHEN transfer_time IS NULL THEN '未上傳' WHEN transfer_time IS NOT NULL AND "
           "last_error == " + UploadDigit(UploadState::Sent) +
           " THEN '已上傳' ELSE '上傳失敗' END as 'vesk_status'";
}

// The same name may occupy two rows, as delivery_base does, so that one select can read it at two
// positions. An empty caption means that use shows none.
struct Field {
    // The column's name; a computed column is named as the select reports it.
    std::string_view name;
    // Where the field stands (from 1) in each use, with the marks of its
    // reading in a select; 0 where a use lacks it.
    std::array<std::uint16_t, UseCount> at;
    std::string_view importCaption = {};
    std::string_view listCaption = {};
    // Only where the dialog's caption is not the import caption.
    std::string_view formatCaption = {};
    std::string_view csvCaption = {};
    // How a select computes a column the table lacks.
    std::string_view read = {};
    // Used for a computed column whose text is only known at run time; readingOf prefers it over
    // read.
    std::string (*readText)() = nullptr;
};

// Positions: record, table, insert, update, update with sender, import,
// list (its captioned columns first, then the rest of its select),
// new-format dialog, export, upload select, upload's fields, and the batch
// selects: list, .csv export, report, every account's report; and the .csv
// export's columns. A column that the list and two batch selects read twice
// has a second row.
constexpr Field kFields[] = {
    {"account_id", {1, 2, 1, 27, 28, 1, 24, 1, J(5), 37, 28, J(24), J(21), J(22), J(21), A(17)}, "契客代號", "契客代號", "", "契客代號"},
    {"tracking_number", {2, 3, TrackingNumberInsertSlot + 1, 0, 0, 2, 5, 2, 3, 3, 2, 5, 2, 3, 2, A(4)}, "託運單號", "託運單號", "", "託運單號"},
    {"paper_type", {3, 52, 0, 0, 0, 3, 53, 0, 0, 0, 0, 47, 42, 44, 43, 0}},
    {"paper_id", {4, 53, 0, 0, 0, 4, 54, 0, 34, 38, 33, 48, 43, 45, 44, 0}},
    {"waybill_type", {5, 4, KindInsertSlot + 1, 0, 0, 5, 47, 0, 2, 0, 0, 41, 36, 38, 37, 0}},
    {"order_no", {6, 5, 4, 1, 1, 6, 6, 3, 4, 4, 3, 6, 3, 4, 3, 3}, "訂單編號", "訂單編號", "", "訂單編號"},
    {"receiver_name", {7, 6, 5, 2, 2, 7, 8, 4, 13, 6, 4, 8, 5, 6, 5, F(11)}, "收件人姓名", "姓名", "", "收件人"},
    {"receiver_address", {8, 7, 6, 3, 3, 8, 9, 5, 17, 7, 5, 9, 6, 7, 6, F(15)}, "收件人地址", "地址", "", "地址(收)"},
    {"receiver_tovrel5", {9, 8, 7, 4, 4, 9, 4, 6, 16, 8, 6, 4, 7, 8, 7, A(14)}, "收件人五碼郵號", "五碼郵號", "", "郵區(收)"},
    {"receiver_mobile", {10, 10, 9, 7, 6, 10, 10, 7, 14, 9, 7, 10, 8, 9, 8, 13}, "收件人行動電話", "行動電話", "", "手機(收)"},
    {"receiver_phone", {11, 9, 8, 6, 5, 11, 11, 8, 15, 10, 8, 11, 9, 10, 9, 12}, "收件人電話", "聯絡電話", "", "電話(收)"},
    {"receiver_email", {12, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"sender_name", {13, 11, 10, 0, 7, 13, 35, 9, 18, 11, 9, 29, 24, 26, 25, F(16)}, "寄件人姓名", "", "", "寄件人"},
    {"sender_address", {14, 12, 11, 0, 8, 14, 36, 10, 22, 12, 10, 30, 25, 27, 26, 0}, "寄件人地址"},
    {"sender_tovrel5", {15, 13, 12, 0, 9, 15, 37, 11, 21, 13, 11, 31, 26, 28, 27, 0}, "", "", "寄件人五碼郵號"},
    {"sender_mobile", {16, 14, 13, 0, 11, 16, 38, 12, 19, 14, 12, 32, 27, 29, 28, 0}, "寄件人行動電話"},
    {"sender_phone", {17, 15, 14, 0, 10, 17, 39, 13, 20, 15, 13, 33, 28, 30, 29, 0}, "寄件人電話"},
    {"sender_email", {18, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"product_price", {19, 17, 16, 8, 12, 19, 14, 14, 11, 16, 14, 14, 11, 12, 11, 5}, "代收貨款", "代收貨款", "", "代收金額"},
    {"product_name", {20, 16, 15, 13, 14, 20, 12, 15, 0, 26, 16, 12, 10, 11, 10, F(9)}, "品名", "品名(品類)", "", "物品名稱"},
    {"comment", {21, 19, 18, 14, 15, 21, 18, 16, 35, 27, 17, 18, 15, 16, 15, F(10)}, "備註", "備註", "", "備註"},
    {"package_size", {22, 21, 20, 17, 18, 23, 42, 18, 10, 28, 18, 36, 31, 33, 32, 0}, "尺寸"},
    {"temperature", {23, 22, 21, 16, 17, 24, 40, 19, 6, 29, 19, 34, 29, 31, 30, 0}, "溫層"},
    {"distance", {24, 23, 22, 18, 19, 25, 41, 20, 7, 30, 20, 35, 30, 32, 31, 0}, "距離"},
    {"fragileness", {25, 24, 23, 19, 20, 26, 43, 21, 0, 0, 0, 37, 32, 34, 33, 0}, "易碎"},
    {"precision", {26, 25, 24, 20, 21, 27, 44, 22, 0, 0, 0, 38, 33, 35, 34, 0}, "精密儀器"},
    {"sender_base", {27, 29, 28, 0, 0, 28, 45, 0, 0, 0, 0, 39, 34, 36, 35, 0}},
    {"send_date", {28, 26, 25, 24, 25, 29, 19, 23, 0, 0, 0, 19, 16, 17, 16, 1}, "出貨日期", "出貨日期", "", "出貨日"},
    {"delivery_date", {29, 27, 26, 25, 26, 30, 20, 24, 24, 33, 23, 20, 17, 18, 17, 2}, "預定配達日", "配達日期", "", "指定配達日"},
    {"delivery_timezone", {30, 28, 27, 26, 27, 31, 21, 25, 23, 34, 24, 21, 18, 19, 18, 0}, "配達時段", "時段"},
    {"create_time", {31, 49, 0, 0, 0, 32, 23, 0, Q(37), 35, 25, J(23), J(20), J(21), J(20), 0}, "", "建立時間"},
    {"print_time", {32, 54, 0, 0, 0, 33, D(22), 0, 36, 36, 26, D(22), D(19), D(20), D(19), 0}, "", "列印日期"},
    {"transfer_time", {33, 56, 0, 0, 0, 34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"modify_time", {34, 51, 0, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"print_count", {35, 55, 0, 0, 0, 36, 48, 0, 0, 0, 0, 42, 37, 39, 38, 0}},
    {"delivery_base", {36, 30, 29, 5, 0, 37, 3, 0, 0, 0, 0, 3, 35, 2, 36, 0}, "", "理貨區"},
    {"tovrel5_version", {37, 31, 30, 0, 0, 38, 50, 0, 0, 0, 0, 44, 39, 41, 40, 0}},
    {"notify_sms", {38, 0, 0, 0, 0, 39, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"notify_email", {39, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"member_no", {40, 20, 19, 15, 16, 22, 7, 17, 25, 5, 27, 7, 4, 5, 4, A(22)}, "會員編號", "會員編號", "", "會員編號"},
    {"shipment_id", {41, 0, 0, 0, 0, 41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"package_id", {42, 0, 0, 0, 0, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"cancelled", {43, 57, 0, 0, 0, 43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"quantity", {44, 32, 31, 21, 22, 44, 1, 26, 0, 0, 0, 1, 1, 1, 1, 0}, "複數件", "列印數量"},
    {"piece_count", {45, 33, 32, 22, 23, 0, 51, 0, 0, 0, 0, 45, 40, 42, 41, 0}},
    {"piece_index", {46, 34, 33, 23, 24, 45, 52, 0, 0, 0, 0, 46, 41, 43, 42, 0}},
    {"last_error", {47, 58, 0, 0, 0, 46, 55, 0, 0, 0, 0, 49, 44, 46, 45, 0}},
    {"ignore_parse", {48, 50, 0, 0, 0, 47, 56, 0, 0, 0, 0, 50, 45, 47, 46, 0}},
    {"pc_name", {49, 35, 34, 0, 0, 48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"customer_code", {50, 36, 35, 28, 29, 0, 27, 0, 0, 0, 0, 27, 22, 24, 22, 0}},
    {"delivery_timezone_cap", {51, 0, 0, 0, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21}, "", "", "", "配送時間帶"},
    {"package_size_cap", {52, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}, "", "", "", "規格"},
    {"product_price_cap", {53, 0, 0, 0, 0, 51, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"temperature_cap", {54, 0, 0, 0, 0, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18}, "", "", "", "溫層"},
    {"is_tempcold", {55, 0, 0, 0, 0, 53, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"is_tempfreezer", {56, 0, 0, 0, 0, 54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"is_special_post_code", {57, 0, 0, 0, 0, 55, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"is_collect", {58, 0, 0, 0, 0, 56, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"distance_cap", {59, 0, 0, 0, 0, 57, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19}, "", "", "", "距離"},
    {"send_date_cap", {60, 0, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"fragileness_cap", {61, 0, 0, 0, 0, 58, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"precision_cap", {62, 0, 0, 0, 0, 59, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"delivery_date_cap", {63, 0, 0, 0, 0, 61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"delivery_date_mm", {64, 0, 0, 0, 0, 62, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"delivery_date_dd", {65, 0, 0, 0, 0, 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"piece_cap", {66, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"is_visa", {67, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"temperature_in_vert", {68, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"price_in_vert", {69, 0, 0, 0, 0, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"precision_in_vert", {70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"fragileness_in_vert", {71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"taxin", {72, 37, 36, 0, 0, 67, 16, 28, 26, 18, 29, 16, 13, 14, 13, 7}, "", "進口關稅", "進口關稅", "進口關稅"},
    {"taxout", {73, 38, 37, 0, 0, 68, 17, 29, 27, 19, 30, 17, 14, 15, 14, 8}, "", "出口關稅", "出口關稅", "出口關稅"},
    {"tracking_type", {74, 39, 38, 0, 0, 69, 28, 27, 0, 0, 0, 28, 23, 25, 23, 0}, "單號種類"},
    {"insurance", {75, 18, 17, 12, 13, 70, 15, 30, 12, 17, 15, 15, 12, 13, 12, 6}, "報值金額", "報值金額", "", "報值金額"},
    {"frx_product_price", {76, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"frx_insurance", {77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"visa_print", {78, 40, 39, 9, 0, 71, 29, 31, 28, 20, 0, 0, 0, 0, 0, 0}, "貨到刷卡"},
    {"temp_column2", {79, 0, 0, 0, 0, 0, 30, 0, 29, 21, 31, 0, 0, 0, 0, 0}, "", "", "", "", "visa_print as 'temp_column2'"},
    {"temp_column4", {80, 0, 0, 0, 0, 0, 32, 0, 31, 23, 32, 0, 0, 0, 0, 0}, "", "", "", "", "pay_print as 'temp_column4'"},
    {"temp_column5", {81, 0, 0, 0, 0, 0, 34, 0, 33, 25, 0, 0, 0, 0, 0, 0}, "", "", "", "", "asap_print as 'temp_column5'"},
    {"breakable_flag", {82, 0, 0, 0, 0, 74, 0, 0, 8, 31, 21, 0, 0, 0, 0, 0}, "易碎Vesk", "", "", "", "fragileness as 'breakable_flag'"},
    {"percision_flag", {83, 0, 0, 0, 0, 75, 0, 0, 9, 32, 22, 0, 0, 0, 0, 0}, "精密Vesk", "", "", "", "precision as 'percision_flag'"},
    {"is_barcode_mode", {84, 59, 0, 0, 0, 0, 26, 0, 0, 0, 0, 26, 0, 0, 24, 0}, "", "刷單印單"},
    {"order_type", {85, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0}, "", "", "", "", "CASE WHEN is_barcode_mode = 1 THEN '5' ELSE '1' END as 'order_type'"},
    {"id", {86, 1, 0, 0, 0, 0, 49, 0, 0, 1, 0, J(43), J(38), J(40), J(39), 0}},
    {"is_delivepay", {87, 43, 42, 29, 30, 76, 57, 0, 0, 39, 0, 0, 0, 0, 0, 0}, "到付"},
    {"pay_print", {0, 41, 40, 10, 0, 72, 31, 0, 30, 22, 0, 0, 0, 0, 0, 0}, "OmbrioPay"},
    {"asap_print", {0, 42, 41, 11, 0, 73, 33, 0, 32, 24, 0, 0, 0, 0, 0, 0}, "快速到貨"},
    {"is_insurance", {0, 44, 43, 30, 31, 77, 58, 0, 0, 40, 0, 0, 0, 0, 0, 0}, "報值"},
    {"product_desc", {0, 45, 44, 31, 32, 78, 13, 0, 0, 41, 0, 13, 0, 0, 0, 0}, "品名描述", "品名描述"},
    {"dept_id", {0, 46, 45, 32, 33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"dept_name", {0, 47, 46, 33, 34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"dept_closeed", {0, 48, 47, 34, 35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"temp_in_vert", {0, 0, 0, 0, 0, 65, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"CASE WHEN dept_closeed='N' THEN '配送限制' ELSE '' END", {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0}, "", "配送限制"},
    {"vesk_status", {0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 25, 0, 23, 0, 0}, "", "是否已上傳", "", "", {}, &UploadStatusColumn},
    {"delivery_base", {0, 0, 0, 0, 0, 0, 46, 0, 0, 0, 0, 40, 0, 37, 0, 0}},
};

// A use's fields in its order. A position twice, past the end or missing
// fails the build.
template <Use U, std::size_t N>
consteval std::array<const Field *, N> fieldsOf()
{
    // Null slots mark positions not yet taken, which is how a second row on the same position is
    // caught.
    std::array<const Field *, N> fields{};
    for (const Field &field : kFields) {
        // Strips the marks: print_time's D(22) in the list yields 22.
        const std::size_t at = field.at[U] & Place;
        if (at == 0)
            continue;
        // Throwing inside a consteval function ends constant evaluation, so this message appears
        // as a build error rather than at run time.
        if (at > N || fields[at - 1])
            throw "a position is taken twice or lies past the end";
        fields[at - 1] = &field;
    }
    // Positions are already known to be unique and within N, so a null left here means some number
    // from 1 to N has no row. N must therefore equal the use's highest position exactly.
    for (const Field *field : fields)
        if (!field)
            throw "a position is missing";
    return fields;
}

template <Use U, std::size_t N>
consteval TNames<N> namesOf()
{
    TNames<N> names{};
    const auto fields = fieldsOf<U, N>();
    // Names come out in position order; marks play no part here.
    for (std::size_t i = 0; i < N; ++i)
        names[i] = fields[i]->name;
    return names;
}

// The first N of a use's Total fields, with their captions.
template <Use U, std::size_t N, std::string_view Field::*Caption, std::size_t Total = N>
consteval std::array<TCaptioned, N> captionedOf()
{
    std::array<TCaptioned, N> captioned{};
    // Total must be the use's full count so that fieldsOf's checks pass, even though only the
    // first N come back. For the list, positions 1 to 26 carry captions and 27 to 58 are the rest
    // of its select.
    const auto fields = fieldsOf<U, Total>();
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view own = fields[i]->*Caption;
        // Only the new-format dialog falls back to the import caption. For example, order_no has
        // no format caption, so the dialog shows its import caption 訂單編號, while taxin keeps its
        // own 進口關稅.
        captioned[i] = {fields[i]->name, own.empty() && U == FormatRow ? fields[i]->importCaption : own};
    }
    return captioned;
}

std::string readingOf(const Field &field, std::uint16_t at, bool joined)
{
    const std::string name(field.name);
    // The order of checks matters. A computed column (readText, then read) ignores any mark on its
    // position, and a day mark wins over qualification.
    if (field.readText)
        return field.readText();
    if (!field.read.empty())
        return std::string(field.read);
    if (at & Day)
        return "date(" + name + ") AS " + name;
    // Q always qualifies; J qualifies only in the joined form. With the export positions,
    // account_id's J(5) reads account_id alone but waybill.account_id joined to the batches, while
    // create_time's Q(37) reads waybill.create_time in both forms.
    if ((at & Qualified) || (joined && (at & InJoin)))
        return "waybill." + name;
    return name;
}

consteval std::array<TCsvColumn, CsvColumnCount> csvColumnsOf()
{
    std::array<TCsvColumn, CsvColumnCount> columns{};
    const auto fields = fieldsOf<Csv, CsvColumnCount>();
    for (std::size_t i = 0; i < CsvColumnCount; ++i) {
        const std::uint16_t at = fields[i]->at[Csv];
        // The key is the column's name and both flags come from its marks. For example,
        // receiver_name's F(11) makes it the 11th column, captioned 收件人, with freeText set and
        // apostrophe clear. account_id's A(17) makes it the 17th column, with apostrophe set.
        columns[i] = {fields[i]->csvCaption, fields[i]->name, (at & Apostrophe) != 0, (at & FreeText) != 0};
    }
    return columns;
}

// afterFirst: what parts the first two columns.
template <Use U, std::size_t N>
std::string columnsOf(bool joined, std::string_view afterFirst = ",")
{
    // The field order is computed during compilation, once per instantiation; only the joining of
    // text runs on each call.
    static constexpr auto fields = fieldsOf<U, N>();
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        // afterFirst goes only between the first and second columns. The export starts with
        // order_type's CASE text, then ", " and waybill_type, and each later column follows a bare
        // comma.
        if (i)
            text += i == 1 ? afterFirst : ",";
        text += readingOf(*fields[i], fields[i]->at[U], joined);
    }
    return text;
}

// The list select's full width: its 26 captioned columns, then 32 more. This must equal the list's
// highest position.
constexpr std::size_t ListSelectCount = 58;

// All of these are evaluated during compilation, so an inconsistent row in kFields breaks the
// build before the program can run.
constexpr auto kRecordKeys = namesOf<Record, RecordCount>();
constexpr auto kTableColumns = namesOf<Table, TableCount>();
constexpr auto kInsertColumns = namesOf<Insert, InsertCount>();
constexpr auto kUpdateColumns = namesOf<Update, UpdateCount>();
constexpr auto kUpdateWithSenderColumns = namesOf<UpdateWithSender, UpdateWithSenderCount>();
constexpr auto kImportFields = captionedOf<Import, ImportCount, &Field::importCaption>();
constexpr auto kListColumns = captionedOf<List, ListCount, &Field::listCaption, ListSelectCount>();
constexpr auto kFormatRows = captionedOf<FormatRow, FormatRowCount, &Field::formatCaption>();
constexpr auto kUploadFields = namesOf<Wire, UploadFieldCount>();
constexpr auto kCsvColumns = csvColumnsOf();

} // namespace

// Each accessor returns a reference to a namespace-scope constant, valid for the whole run.
const TNames<RecordCount> &RecordKeys() { return kRecordKeys; }
const TNames<TableCount> &TableColumns() { return kTableColumns; }
const TNames<InsertCount> &InsertColumns() { return kInsertColumns; }
const TNames<UpdateCount> &UpdateColumns() { return kUpdateColumns; }
const TNames<UpdateWithSenderCount> &UpdateWithSenderColumns() { return kUpdateWithSenderColumns; }
const std::array<TCaptioned, ImportCount> &ImportFields() { return kImportFields; }
const std::array<TCaptioned, ListCount> &ListColumns() { return kListColumns; }
const std::array<TCaptioned, FormatRowCount> &FormatRows() { return kFormatRows; }
const TNames<UploadFieldCount> &UploadFields() { return kUploadFields; }
const std::array<TCsvColumn, CsvColumnCount> &CsvColumns() { return kCsvColumns; }

const std::string &SelectColumns(TSelect select)
{
    // Built once, on the first call. The entries must follow the order of the TSelect enumerators,
    // because the enum value indexes this array directly. Export and ExportOfBatch share positions
    // and differ only in joined, so J marks take effect only in the second. Each count must equal
    // its use's highest position, or fieldsOf stops the build.
    static const std::array<std::string, 8> texts = {
        columnsOf<List, ListSelectCount>(false),
        // The export's first comma has a blank after it.
        columnsOf<Export, 37>(false, ", "),
        columnsOf<Export, 37>(true, ", "),
        columnsOf<Upload, 41>(false),
        columnsOf<BatchList, 50>(true),
        columnsOf<BatchForExport, 45>(true),
        columnsOf<BatchReport, 47>(true),
        columnsOf<BatchReportAll, 46>(true),
    };
    // select must be one of the eight enumerators; nothing checks the index.
    return texts[static_cast<std::size_t>(select)];
}

} // namespace waybillfields
