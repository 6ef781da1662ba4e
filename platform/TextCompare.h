// Text comparison of configuration lookups: locale case folding and ASCII-only folding.
#pragma once
#include <string>
#include <string_view>

// The two ways configuration lookups compare text.

// Equal without regard to case, as the user's locale folds it (ASCII texts
// fold fast; others through Unicode case folding). Text that is not valid
// UTF-8 compares byte for byte with only ASCII letters folded. Keys and
// section names of ini files and the name lookups of section views use it.
bool SameTextList(std::string_view a, std::string_view b);
// A key for SameTextList: two texts are SameTextList-equal exactly when their
// keys are equal bytes.
std::string FoldTextList(std::string_view text);

// Equal length and equal bytes once every byte "a".."z" is taken as upper
// case; nothing else is folded, so full-width letters stay distinct.
bool SameTextBytes(std::string_view a, std::string_view b);
