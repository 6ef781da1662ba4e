/*
 * Loads a label report template from the resource library and checks that it has the label band.
 * TLabelShift moves that band's objects by print offsets for as long as it lives. It copies each
 * object before moving it, and its destructor writes the copies back by position, so the band's
 * object list must keep its order while a shift lives.
 */
#include "LabelTemplate.h"
#include "foundation/utils.h"
#include "platform/report/Report.h"
#include <QBuffer>

namespace {

// 1 cm in report units.
constexpr double UnitsPerCm = 37.795275590551;

} // namespace

bool LoadLabelTemplate(report::Report &report, const platform::ResourceLibrary *library, int code,
                       std::string &reason)
{
    report.Clear();
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    if (!library || !LoadResourceToStream(library, std::uint16_t(code), stream)) {
        reason = "no resource " + std::to_string(code);
        return false;
    }
    if (!report.LoadFromBytes(stream.data(), &reason))
        return false;
    if (!report.FindBand(LabelBandName)) {
        report.Clear();
        reason = std::string("no band ") + LabelBandName;
        return false;
    }
    return true;
}

TLabelShift::TLabelShift(report::ReportBand &band, double horizontalCm, double verticalCm)
    : m_band(band), m_shifted(horizontalCm != 0 || verticalCm != 0)
{
    if (!m_shifted)
        return;
    m_saved.reserve(band.objects.size());
    for (const auto &object : band.objects) {
        m_saved.push_back(*object);
        // Offsets are in centimetres, and 1 cm adds about 37.8 units, so a horizontal offset of
        // 0.5 cm moves left by about 18.9.
        object->left += horizontalCm * UnitsPerCm;
        object->top += verticalCm * UnitsPerCm;
    }
}

TLabelShift::~TLabelShift()
{
    for (std::size_t i = 0; i < m_saved.size() && i < m_band.objects.size(); ++i)
        *m_band.objects[i] = m_saved[i];
}
