/*
 * Judges the print options tab before a save and returns the first failing check as text plus box
 * kind. It also maps the tally radio index to its stored mode.
 */
#include "print/PrintOptionsCheck.h"

namespace {
constexpr const char *kNormalTemperature = "0001";
constexpr const char *kThermalPaper = "2";
} // namespace

std::optional<TPrintOptionsFault> PrintOptionsFault(const TPrintOptions &options)
{
    // Cooled labels cannot go on thermal-transfer paper.
    if (options.temperature != kNormalTemperature && options.paperKind == kThermalPaper)
        return TPrintOptionsFault{"預設溫層為[冷藏]、[冷凍]，則紙張不可為[熱轉印]！", false};
    if (options.directPrint && options.printerName.empty())
        return TPrintOptionsFault{"請輸入印表機名稱！", true};
    return std::nullopt;
}

std::string TallyModeOfIndex(int index)
{
    // Indexes outside 0 to 3 give empty text.
    return index >= 0 && index <= 3 ? std::to_string(index) : std::string();
}
