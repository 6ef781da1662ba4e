// The label report's variables of one waybill and their printed forms.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class TWaybill;

// The label report's variables of one waybill. value stays unset where the
// label leaves a barcode variable unset (the record lacks the key).
void GetLabelValue(const TWaybill &waybill, const std::string &name,
                   std::optional<std::string> &value, const std::string &programVersion);

// The text itself, or eight spaces when it is empty.
std::string BarcodeText(const std::string &text);
// The routing data's validity text, printed one character per line.
std::string Tovrel5InfoText(std::string_view tovrel5Version);
// The routing code in groups, behind the delivery base.
std::string Tovrel5SpecText(const TWaybill &waybill);
// NN-NNNN-NNNN.
std::string TrackingNumberSpecText(std::string_view number);
// NNNN-NNN-NNN for ten characters that read as a number; else the text.
std::string MobileSpecText(const std::string &mobile);
