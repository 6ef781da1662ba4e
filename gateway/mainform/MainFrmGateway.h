// BoolToTrueFalse: a flag written as "true" or "false".
#pragma once
#include <string>

// "true" or "false", as the flag log lines and the entry forms write a flag.
std::string BoolToTrueFalse(bool value);
