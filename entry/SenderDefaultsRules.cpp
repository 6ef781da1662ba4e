/*
 * Checks the sender-defaults input against three rules in a fixed order and returns the message of
 * the first one that fails.
 */
#include "entry/SenderDefaultsRules.h"

namespace {

const char *const kNormalTemperature = "0001";
const char *const kLargestSize = "0004";
const char *const kThermalPaper = "2";

} // namespace

std::string SenderDefaultsFault(const TSenderDefaultsInput &input)
{
    // Blanks count as text: only an empty field is missing.
    if (input.name.empty() || input.address.empty() ||
        (input.mobile.empty() && input.phone.empty()))
        return "寄件人姓名、地址、電話或行動電話必填！";
    // Any temperature code other than kNormalTemperature counts as cold.
    const bool cold = input.temperatureCode != kNormalTemperature;
    // Thermal paper is checked before size, so input that breaks both rules reports the paper
    // rule.
    if (input.paperType == kThermalPaper && cold)
        return "預設紙張為[熱轉印]，則溫層不可為[冷藏]、[冷凍]！";
    if (cold && input.packageSizeCode == kLargestSize)
        return "溫層為[冷藏]、[冷凍]，則規格不可為[150cm]！";
    return {};
}
