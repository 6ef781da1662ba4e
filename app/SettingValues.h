#pragma once
// Settings saved all or nothing: each value names its field for the refusal.
#include <string>
#include <vector>

// One value of a settings sheet under its key, with the caption of its field.
struct TSettingValue {
    const char *key;
    std::string value;
    const char *caption;
};

// The first value the configuration file cannot hold; null when none.
const TSettingValue *FirstUnwritable(const std::vector<TSettingValue> &values);

// The refusal that names the field of the value.
std::string UnwritableText(const char *caption);
