// Text rules shared by both ini readers: trimming, case and the byte-order mark.
#pragma once
#include <string>
#include <string_view>

// Text rules shared by both ini readers. Bytes are taken as the file holds
// them: UTF-8 or Big5, never converted.

// Strips blanks and control characters (every byte up to ' ') from both ends.
std::string_view TrimIni(std::string_view text);

// Equal without regard to ASCII letter case. In Big5 text the second byte of
// a double-byte character can fall on a letter, so it is never folded.
bool SameIniText(std::string_view a, std::string_view b);

// The text after a UTF-8 byte-order mark, which belongs to no line.
std::string_view WithoutByteOrderMark(std::string_view text);
