// The marks (check boxes, shapes) a label shows or hides for one waybill.
#pragma once

class TIniConfig;
class TWaybill;
namespace report { struct ReportObject; }

// The default.ini sections whose codes decide which marks a label shows.
struct TLabelCodeSections {
    const TIniConfig *DeliveryTimezone = nullptr;
    const TIniConfig *PackageSize = nullptr;
    const TIniConfig *Temperature = nullptr;
};

// Shows or hides a check box or shape of the label for one waybill; other
// objects stay as they are.
void SetLabelObject(report::ReportObject &object, const TWaybill &waybill,
                    const TLabelCodeSections &sections);
