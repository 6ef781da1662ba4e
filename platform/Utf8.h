// Conversions between the program's UTF-8 std::string and Qt's QString.
#pragma once
#include <QString>
#include <string>
#include <string_view>

// The UTF-8 text as a QString (std::string, string_view or a literal).
inline QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// The QString as UTF-8.
inline std::string S(const QString &text) { return text.toStdString(); }
