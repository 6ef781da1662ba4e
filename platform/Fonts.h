// Linux stand-ins for the Windows font faces the dialogs ask for.
#pragma once

namespace platform {

// The program's dialogs ask for the Windows face "微軟正黑體"; on Linux a Noto
// CJK face stands in for it. Call once at start, before any widget is built.
void InstallFontSubstitutes();

} // namespace platform
