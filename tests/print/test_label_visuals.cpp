// Which time-slot boxes and marks a label shows for a waybill.
#include "PrintIni.h"
#include "platform/report/ReportObject.h"
#include "print/LabelVisuals.h"
#include "store/Waybill.h"

#include <gtest/gtest.h>

namespace {

using report::ObjectKind;

struct VisualCase {
    const char *name;
    ObjectKind kind;
    const char *object;
    std::vector<std::pair<const char *, const char *>> fields;
    bool shown;
};

// The [delivery_timezone] section written here comes first, followed by every shipped section from
// [asap on, so package_size and temperature are the shipped ones. No caption of box 9 is listed in
// it.
class LabelVisual : public ::testing::TestWithParam<VisualCase> {
protected:
    // The shipped sections, and [delivery_timezone] with the captions the
    // shipped file lacks.
    PrintIni ini{"[delivery_timezone]\n中午前=1\n17-20時=4\n不指定=2\n12-17時=3\n20-21時=5\n"
                 "13時=6\n15時=7\n17時=8\n" +
                 PrintIni::ShippedCodes().substr(PrintIni::ShippedCodes().find("[asap"))};
};

TEST_P(LabelVisual, ShowsOnlyWhatTheWaybillAsksFor)
{
    // The three sections are read afresh for every case.
    const auto timezone = ini.Section("delivery_timezone");
    const auto size = ini.Section("package_size");
    const auto temperature = ini.Section("temperature");
    TWaybill waybill;
    for (const auto &[key, value] : GetParam().fields)
        waybill.Set(key, value);
    report::ReportObject object;
    object.kind = GetParam().kind;
    object.name = GetParam().object;
    // The object starts in the opposite state to the expected one. The check then proves that
    // SetLabelObject set the visibility and did not just leave it.
    object.visible = !GetParam().shown;
    SetLabelObject(object, waybill, {timezone.get(), size.get(), temperature.get()});
    EXPECT_EQ(object.visible, GetParam().shown);
}

// Short names for the two object kinds the cases use.
const ObjectKind Box = ObjectKind::CheckBox;
const ObjectKind Shape = ObjectKind::Shape;

// Box N is shown when the waybill's slot equals the code of box N's caption. Box 9 has no caption,
// so its empty code matches a waybill with no slot and fails slot 9. Object names are matched
// case-sensitively, and any other checkbox or shape is hidden. Size shapes follow the package_size
// code, and fragility accepts a lower-case y. The frozen and refrigerated shapes each show for one
// temperature code only.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelVisual,
    ::testing::Values(
        VisualCase{"Box1NotSpecified", Box, "TimezoneCheckBox1", {{"delivery_timezone", "2"}}, true},
        VisualCase{"Box2Morning", Box, "TimezoneCheckBox2", {{"delivery_timezone", "1"}}, true},
        VisualCase{"Box2OtherSlot", Box, "TimezoneCheckBox2", {{"delivery_timezone", "4"}}, false},
        VisualCase{"Box3", Box, "TimezoneCheckBox3", {{"delivery_timezone", "3"}}, true},
        VisualCase{"Box4", Box, "TimezoneCheckBox4", {{"delivery_timezone", "4"}}, true},
        VisualCase{"Box5", Box, "TimezoneCheckBox5", {{"delivery_timezone", "5"}}, true},
        VisualCase{"Box6", Box, "TimezoneCheckBox6", {{"delivery_timezone", "6"}}, true},
        VisualCase{"Box7", Box, "TimezoneCheckBox7", {{"delivery_timezone", "7"}}, true},
        VisualCase{"Box8", Box, "TimezoneCheckBox8", {{"delivery_timezone", "8"}}, true},
        // "19時" is not in [delivery_timezone]: its empty code matches an empty slot.
        VisualCase{"Box9MissingCaptionMatchesEmptySlot", Box, "TimezoneCheckBox9", {}, true},
        VisualCase{"Box9MissingCaptionAndASlot", Box, "TimezoneCheckBox9", {{"delivery_timezone", "9"}}, false},
        VisualCase{"SlotMatchingNoCaption", Box, "TimezoneCheckBox1", {{"delivery_timezone", "77"}}, false},
        VisualCase{"NameComparedExactly", Box, "timezonecheckbox1", {{"delivery_timezone", "2"}}, false},
        VisualCase{"OtherCheckBoxHidden", Box, "SomeCheckBox", {{"delivery_timezone", "2"}}, false},
        VisualCase{"Size60", Shape, "PackageSizeShape1", {{"package_size", "0001"}}, true},
        VisualCase{"Size90", Shape, "PackageSizeShape2", {{"package_size", "0002"}}, true},
        VisualCase{"Size120", Shape, "PackageSizeShape3", {{"package_size", "0003"}}, true},
        VisualCase{"Size150", Shape, "PackageSizeShape4", {{"package_size", "0004"}}, true},
        VisualCase{"Size150NotFor60", Shape, "PackageSizeShape4", {{"package_size", "0001"}}, false},
        VisualCase{"FragileLowerCase", Shape, "FragilenessShape1", {{"fragileness", "y"}}, true},
        VisualCase{"NotFragile", Shape, "FragilenessShape1", {{"fragileness", "N"}}, false},
        VisualCase{"Precision", Shape, "PrecisionShape1", {{"precision", "Y"}}, true},
        VisualCase{"NoPrecision", Shape, "PrecisionShape1", {}, false},
        VisualCase{"Frozen", Shape, "FrozenShape", {{"temperature", "0003"}}, true},
        VisualCase{"FrozenNotForChilled", Shape, "FrozenShape", {{"temperature", "0002"}}, false},
        VisualCase{"Refrigerated", Shape, "RefrigeratedShape", {{"temperature", "0002"}}, true},
        VisualCase{"OtherShapeHidden", Shape, "Decoration", {{"temperature", "0002"}}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LabelVisualOthers, TextsAndPicturesAreLeftAsTheyAre)
{
    PrintIni ini;
    const auto timezone = ini.Section("delivery_timezone");
    const auto size = ini.Section("package_size");
    const auto temperature = ini.Section("temperature");
    TWaybill waybill;
    // Texts, pictures and barcodes keep their visibility even when named like a shape, so the kind
    // is checked before the name.
    for (const ObjectKind kind : {ObjectKind::Text, ObjectKind::Picture, ObjectKind::Barcode}) {
        report::ReportObject object;
        object.kind = kind;
        object.name = "FrozenShape";
        object.visible = false;
        SetLabelObject(object, waybill, {timezone.get(), size.get(), temperature.get()});
        EXPECT_FALSE(object.visible);
    }
}

} // namespace
