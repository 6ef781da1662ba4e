// Label templates loaded from the resource library, and print offsets applied to a label.
#pragma once
#include "platform/report/ReportObject.h"
#include <string>
#include <vector>

namespace platform { class ResourceLibrary; }
namespace report { class Report; struct ReportBand; }

// The band that holds everything of one label.
inline constexpr const char *LabelBandName = "MasterData1";

// Loads the label template numbered code from the library into the report.
// False, with the reason, when the library lacks it, it does not parse or it
// has no label band; the report is left empty then.
bool LoadLabelTemplate(report::Report &report, const platform::ResourceLibrary *library, int code,
                       std::string &reason);

// Moves every object of a band by the print offsets (centimetres) for one
// print; the objects get their saved properties back when the shift ends.
class TLabelShift {
public:
    TLabelShift(report::ReportBand &band, double horizontalCm, double verticalCm);
    ~TLabelShift();
    TLabelShift(const TLabelShift &) = delete;
    TLabelShift &operator=(const TLabelShift &) = delete;

    bool IsShifted() const { return m_shifted; }

private:
    report::ReportBand &m_band;
    std::vector<report::ReportObject> m_saved;
    bool m_shifted = false;
};
