#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One choice of label paper: kind, cool and collect, turned into the 8-bit
// code that names the label template, a waybill's paper_id and the caption
// key of paper.ini [paper_id].
class TAddressLabel {
public:
    TAddressLabel() = default;
    virtual ~TAddressLabel() = default;

    std::int32_t Kind = 0;
    bool Cool = false;
    bool Collect = false;
    // Lines "code=caption", a copy of paper.ini [paper_id].
    std::vector<std::string> Texts;

    int GetCode() const;
    // The caption of the code; "" when the texts have no line for it.
    std::string GetText() const;
    // Pre-numbered forms (kind 3) bring their own tracking numbers.
    bool NeedsTrackingNumbers() const;
};
