#include "Waybilldb.h"

#include "platform/Clock.h"

#include <charconv>

namespace {

const char *const kPrintedRow =
    "UPDATE waybill SET tracking_number=?,receiver_tovrel5=?,tovrel5_version=?,delivery_base=?,"
    "delivery_timezone=?,print_time=?,print_count=?,paper_type=?,paper_id=?,product_price=?,"
    "piece_count=?,piece_index=?,visa_print=?,pay_print=?,asap_print=?,is_barcode_mode=?,"
    "dept_id=?,dept_name=?,dept_closeed=?,modify_time=datetime('now','localtime') "
    "WHERE account_id=? AND id=?";
// A restricted delivery station: the row gets the data but stays unprinted.
const char *const kRestrictedRow =
    "UPDATE waybill SET tracking_number=?,receiver_tovrel5=?,tovrel5_version=?,delivery_base=?,"
    "delivery_timezone=?,print_count=?,paper_type=?,paper_id=?,product_price=?,piece_count=?,"
    "piece_index=?,visa_print=?,pay_print=?,asap_print=?,is_barcode_mode=?,dept_id=?,"
    "dept_name=?,dept_closeed=?,modify_time=datetime('now','localtime') "
    "WHERE account_id=? AND id=?";
// Appended to either row update: the row still holds the number, print count
// and printed state that the list showed.
const char *const kStillAsListed =
    " AND ifnull(tracking_number,'')=? AND ifnull(print_count,0)=? AND (print_time IS NULL)=?";
// The clean-ups take only the row just recorded: unprinted rows of other jobs
// (imported numbers, other computers' rows of a shared file) are not theirs.
const char *const kClearTrackingNumbers =
    "UPDATE  waybill SET tracking_number=NULL Where  print_time is NULL AND account_id=? AND id=?";
// Another stored row with the number: a reprint of a row printed with it
// before is no new use of it, so that row does not look at the others.
const char *const kNumberHolder =
    "SELECT id FROM waybill WHERE tracking_number=? AND id<>? AND NOT EXISTS "
    "(SELECT 1 FROM waybill WHERE id=? AND print_time IS NOT NULL AND tracking_number=?) LIMIT 1";
const char *const kDropExtraPieces =
    "DELETE from waybill Where print_time is NULL and piece_index>1 AND account_id=? AND id=?";
const char *const kFoldFirstPiece =
    "UPDATE waybill SET piece_count=0, piece_index=0 Where print_time is NULL and quantity>1 and "
    "piece_count>1 and piece_index>0 AND account_id=? AND id=?";

// A whole number, or 0 for anything that does not read as one.
TSqlValue integer(const TWaybill &waybill, std::string_view key)
{
    const std::string text = waybill.Get(key);
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    std::int32_t number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        number = 0;
    return std::int64_t(number);
}

TSqlValue station(const TWaybill &waybill, std::string_view key)
{
    std::string text = waybill.Get(key);
    if (text.empty())
        return std::int64_t(0);
    return text;
}

} // namespace

bool TWaybillDb::SavePrintedWaybills(TWaybill &waybill)
{
    return savePrinted(waybill, nullptr) == TPrintedSave::Saved;
}

TWaybillDb::TPrintedSave TWaybillDb::SavePrintedWaybill(TWaybill &waybill,
                                                        const TListedPrintState &listed)
{
    return savePrinted(waybill, &listed);
}

TWaybillDb::TPrintedSave TWaybillDb::SavePrintedWaybill(TWaybill &waybill)
{
    return savePrinted(waybill, nullptr);
}

TWaybillDb::TListedPrintState TWaybillDb::ListedPrintState(const TWaybill &waybill)
{
    return {waybill.Get("tracking_number"), std::get<std::int64_t>(integer(waybill, "print_count")),
            !waybill.Get("print_time").empty()};
}

TWaybillDb::TPrintedSave TWaybillDb::numberHeldElsewhere(const std::string &tracking,
                                                         const std::string &id)
{
    // A gateway that lost its place hands out a number again; two parcels
    // must never carry one number.
    TResultTable holder;
    if (!QueryInto(kNumberHolder, {tracking, id, id, tracking}, holder))
        return TPrintedSave::Failed;
    return holder.Rows() > 1 ? TPrintedSave::NumberInUse : TPrintedSave::Saved;
}

TWaybillDb::TPrintedSave TWaybillDb::savePrinted(TWaybill &waybill,
                                                 const TListedPrintState *listed)
{
    const std::string tracking = waybill.Get("tracking_number");
    notifyBeforeExecute();
    if (!tracking.empty()) {
        const TPrintedSave held = numberHeldElsewhere(tracking, waybill.Get("id"));
        if (held != TPrintedSave::Saved) {
            notifyAfterExecute(false);
            return held;
        }
    }
    const std::string printTime =
        platform::Now().toString("yyyy-MM-dd HH:mm:ss").toStdString();
    waybill.Set("print_time", printTime);
    const std::string closed = waybill.Get("dept_closeed");
    const bool restricted = closed == "N" || closed == "n";

    TSqlValues values{tracking.empty() ? SqlNull() : TSqlValue(tracking),
                      waybill.Get("receiver_tovrel5"), waybill.Get("tovrel5_version"),
                      waybill.Get("delivery_base"), integer(waybill, "delivery_timezone")};
    if (!restricted)
        values.push_back(printTime);
    for (const char *key : {"print_count", "paper_type", "paper_id", "product_price",
                            "piece_count", "piece_index"})
        values.push_back(integer(waybill, key));
    for (const char *key : {"visa_print", "pay_print", "asap_print", "is_barcode_mode"})
        values.push_back(waybill.Get(key));
    for (const char *key : {"dept_id", "dept_name", "dept_closeed"})
        values.push_back(station(waybill, key));
    values.push_back(waybill.Get("account_id"));
    values.push_back(waybill.Get("id"));

    std::string row = restricted ? kRestrictedRow : kPrintedRow;
    if (listed) {
        row += kStillAsListed;
        values.emplace_back(std::in_place_type<std::string>, listed->trackingNumber);
        values.emplace_back(std::in_place_type<std::int64_t>, listed->printCount);
        values.emplace_back(std::in_place_type<std::int64_t>, listed->printed ? 0 : 1);
    }
    bool ok = Exec(row, values);
    if (ok && Changes() == 0) {
        if (listed) {
            // The row is there no more as listed: printed or changed elsewhere.
            notifyAfterExecute(false);
            return TPrintedSave::ChangedElsewhere;
        }
        // No stored row of this account and id: the print must not count as recorded.
        LogFailure("121", ExpandSql(row, values), "123", 0, "no row changed");
        ok = false;
    }
    // The clean-ups run whatever happened before.
    const TSqlValues ownRow{waybill.Get("account_id"), waybill.Get("id")};
    ok = Exec(kClearTrackingNumbers, ownRow) && ok;
    ok = Exec(kDropExtraPieces, ownRow) && ok;
    ok = Exec(kFoldFirstPiece, ownRow) && ok;
    notifyAfterExecute(ok);
    return ok ? TPrintedSave::Saved : TPrintedSave::Failed;
}
