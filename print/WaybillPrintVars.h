// The printed words of a waybill's codes, set as its print keys.
#pragma once
#include <QDateTime>
#include <string>

class TIniConfig;
class TWaybill;

// The code sections of default.ini and the special routing codes that turn a
// waybill's codes into printed words.
struct TPrintVarSections {
    const TIniConfig *DeliveryTimezone = nullptr;
    const TIniConfig *OldDeliveryTimezone = nullptr;
    const TIniConfig *AsapDeliveryTimezone = nullptr;
    const TIniConfig *PackageSize = nullptr;
    const TIniConfig *Distance = nullptr;
    const TIniConfig *Fragileness = nullptr;
    const TIniConfig *Precision = nullptr;
    const TIniConfig *Temperature = nullptr;
    const TIniConfig *SpecialZip = nullptr;
};

// Sets the print keys of one waybill from its codes (everything but the QR
// image); now decides between the old and the current time-slot table.
void SetWaybillPrintVars(TWaybill &waybill, const TPrintVarSections &sections,
                         const QDateTime &now);

// "不收款" for "0", else the leading whole number as "#,###,###,##0" + "元".
std::string CollectAmountCaption(const std::string &amount);

// The sample sender of the shipped blank format, blanked on labels.
struct TSampleSender {
    static constexpr const char *Name = "寄件人姓名";
    static constexpr const char *Address = "寄件人地址";
    static constexpr const char *Mobile = "寄件人行動電話";
    static constexpr const char *Phone = "寄件人電話";
};
