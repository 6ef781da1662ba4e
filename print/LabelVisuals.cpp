/*
 * Decides whether each check box and shape of a label shows for one waybill. It matches the
 * object's name against fixed tables, then compares a waybill field, ignoring case, with the code
 * that the matching default.ini key holds. The table captions are the ini key names. Only the
 * fragility and precision marks compare against a fixed "Y". A name that no table matches hides
 * the object.
 */
#include "LabelVisuals.h"
#include "foundation/Iniconfig.h"
#include "platform/report/ReportObject.h"
#include "store/Waybill.h"
#include <QString>
#include <utility>

namespace {

bool SameText(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

const std::pair<const char *, const char *> TimezoneBoxes[] = {
    {"TimezoneCheckBox1", "不指定"}, {"TimezoneCheckBox2", "中午前"},
    {"TimezoneCheckBox3", "12-17時"}, {"TimezoneCheckBox4", "17-20時"},
    {"TimezoneCheckBox5", "20-21時"}, {"TimezoneCheckBox6", "13時"},
    {"TimezoneCheckBox7", "15時"},    {"TimezoneCheckBox8", "17時"},
    {"TimezoneCheckBox9", "19時"}};

bool CheckBoxShown(const std::string &name, const TWaybill &waybill,
                   const TLabelCodeSections &sections)
{
    // A box shows when the waybill's delivery_timezone equals the code stored under the box's
    // caption, and the first matching name decides.
    for (const auto &[boxName, caption] : TimezoneBoxes)
        if (name == boxName)
            return SameText(waybill.Get("delivery_timezone"),
                            sections.DeliveryTimezone->ReadString(caption));
    return false;
}

bool ShapeShown(const std::string &name, const TWaybill &waybill,
                const TLabelCodeSections &sections)
{
    const std::pair<const char *, const char *> sizes[] = {{"PackageSizeShape1", "60cm"},
                                                           {"PackageSizeShape2", "90cm"},
                                                           {"PackageSizeShape3", "120cm"},
                                                           {"PackageSizeShape4", "150cm"}};
    for (const auto &[shapeName, caption] : sizes)
        if (name == shapeName)
            return SameText(waybill.Get("package_size"), sections.PackageSize->ReadString(caption));
    if (name == "FragilenessShape1")
        return SameText(waybill.Get("fragileness"), "Y");
    if (name == "PrecisionShape1")
        return SameText(waybill.Get("precision"), "Y");
    if (name == "FrozenShape")
        return SameText(waybill.Get("temperature"), sections.Temperature->ReadString("冷凍"));
    if (name == "RefrigeratedShape")
        return SameText(waybill.Get("temperature"), sections.Temperature->ReadString("冷藏"));
    return false;
}

} // namespace

void SetLabelObject(report::ReportObject &object, const TWaybill &waybill,
                    const TLabelCodeSections &sections)
{
    // Objects of other kinds keep the visibility the template gave them.
    if (object.kind == report::ObjectKind::CheckBox)
        object.visible = CheckBoxShown(object.name, waybill, sections);
    else if (object.kind == report::ObjectKind::Shape)
        object.visible = ShapeShown(object.name, waybill, sections);
}
