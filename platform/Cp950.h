// Conversions between UTF-8 and code page 950 (Big5), and CP950 widths and cuts.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 in memory; code page 950 (Big5) is what Windows peers and the
// carrier's field widths count in.

// A character that CP950 lacks becomes "?".
std::string Utf8ToCp950(std::string_view utf8);
// The same appended to out; gives the number of characters written as "?"
// because CP950 lacks them (or the bytes were no UTF-8).
std::size_t AppendCp950(std::string_view utf8, std::string &out);
// Bytes that are not valid CP950 become "?".
std::string Cp950ToUtf8(std::string_view cp950);
// Bytes the UTF-8 text takes in CP950 (1 for ASCII, 2 for a Chinese character).
std::size_t Cp950Length(std::string_view utf8);
// The longest head of the UTF-8 text that takes at most maxBytes in CP950,
// never splitting a character.
std::string Cp950Cut(std::string_view utf8, std::size_t maxBytes);
// Byte count in CP950 of one UTF-8 character starting at utf8[pos]; sets len to
// its UTF-8 length (1 for a stray byte).
std::size_t Cp950CharWidth(std::string_view utf8, std::size_t pos, std::size_t &len);
bool IsValidUtf8(std::string_view text);
