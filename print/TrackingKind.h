// The tracking-number kind a waybill needs, and its insurance flag.
#pragma once
#include <array>
#include <string>

class TWaybill;

// The tracking-number kinds the print preparation draws, in the order it
// asks for them; the position is the kind's counter.
inline constexpr std::array<const char *, 7> kTrackingKinds = {"A", "B", "C", "G", "H", "I", "N"};

// The position in kTrackingKinds of the kind a waybill without a number
// needs: cross-border, pay on delivery, fast collect, collect, fast, plain.
int TrackingKindIndex(const TWaybill &waybill);

// A waybill insured for more than 0 whose flag says "N" is marked insured.
void ApplyInsuranceFlag(TWaybill &waybill);
