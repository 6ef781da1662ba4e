// Splits a text at a delimiter, keeping empty fields.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits the text at every occurrence of the delimiter (bytes compared exactly,
// taken from the left without overlapping), keeping empty fields: n
// occurrences give n + 1 fields, and an empty text one empty field. An empty
// delimiter splits nothing: the whole text is the only field.
std::vector<std::string> Tokenize(std::string_view text, std::string_view delimiter);
