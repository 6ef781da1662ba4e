// TWaybill: one waybill record in memory, with its send and delivery dates.
#pragma once
#include "NameValueList.h"

#include <QDate>

// One waybill in memory: the 87 keys of a new record, each with an empty
// value, in their fixed order; other keys are appended when first set.
class TWaybill : public TNameValueList {
public:
    static constexpr int KeyCount = 87;
    // The kind of an ordinary waybill; the upload counts take this kind only.
    static constexpr std::string_view NormalKind = "1";
    TWaybill();
    ~TWaybill() override = default;
    TWaybill(const TWaybill &) = default;
    TWaybill &operator=(const TWaybill &) = default;

    // The date read from send_date (today when empty); false when a given
    // date is unreadable. Writes send_date and send_date_cap.
    bool GetSendDate(QDate &date);
    bool FormatSendDate();
    // The date read from delivery_date (tomorrow when empty), never a Sunday;
    // false when a given date is unreadable. Writes delivery_date,
    // delivery_date_cap, delivery_date_mm and delivery_date_dd.
    bool GetDeliveryDate(QDate &date);
    bool FormatDeliveryDate();

    void CopyToClipboard() const;
    // The record's whole text in a plain message box.
    void ShowText() const;

    static const std::string_view *Keys();
    // The same keys as every waybill shares them.
    static const TFixedKeys &KeySet();
};

// The carrier delivers on no Sunday: the date itself, or the Monday after it.
QDate SkipSundays(QDate date);

// Reads "YYYY-MM-DD" (or with the given separator); an invalid date when the
// text is no date.
QDate ReadWaybillDate(std::string_view text, char separator = '-');
