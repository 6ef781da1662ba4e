// Small modal input dialogs built at run time: texts, check boxes and choices.
#pragma once
#include <string>
#include <vector>

// Small modal dialogs built at run time. Each returns true only when the user
// confirms with OK, and only then writes the entered values into the caller's
// variables; any other end leaves them exactly as they were.
// Texts are UTF-8.

bool ExtInputQuery(const std::string &caption, const std::string &prompt, std::string &value);

bool ExtInputQueryCheck(const std::string &caption, const std::string &prompt, std::string &value,
                        const std::string &checkCaption, bool &checked);

// The two boxes read "預設值" (isDefault) and "複製內容" (isCopy).
bool ExtInputQueryTwoChecks(const std::string &caption, const std::string &prompt, std::string &value,
                            bool &isDefault, bool &isCopy);

// index: the item selected at start (-1 or out of range: none); on OK the
// selected item, -1 when none is.
bool ExtInputChoice(const std::string &caption, const std::string &prompt,
                    const std::vector<std::string> &items, int &index);

// As ExtInputChoice; extra has no control and is set to false on OK.
bool ExtInputChoiceEx(const std::string &caption, const std::string &prompt,
                      const std::vector<std::string> &items, int &index, bool &extra);
// The same, for callers that pass the flag before the index.
inline bool ExtInputChoiceEx(const std::string &caption, const std::string &prompt,
                             const std::vector<std::string> &items, bool &extra, int &index)
{
    return ExtInputChoiceEx(caption, prompt, items, index, extra);
}

bool ExtInputQueryPair(const std::string &caption, const std::string &prompt, std::string &value,
                       const std::string &prompt2, std::string &value2);

bool ExtInputQueryPairCheck(const std::string &caption, const std::string &prompt, std::string &value,
                            const std::string &checkCaption, bool &checked,
                            const std::string &prompt2, std::string &value2);

// The layout every dialog shares, kept apart from the widgets so the width
// rule can be checked for any screen.
namespace extinput {

inline constexpr int kMargin = 16;
inline constexpr int kSpacing = 10;
inline constexpr int kMinPromptWidth = 300;
inline constexpr int kButtonWidth = (kMinPromptWidth - 2 * kMargin) / 2 - kMargin;
inline constexpr int kButtonGap = 3 * kSpacing;
inline constexpr int kButtonExtraHeight = (12 * kSpacing + 9) / 10;  // 1.2 x spacing, rounded up
inline constexpr const char *kFontFace = "微軟正黑體";
inline constexpr int kDialogPointSize = 10;
inline constexpr int kInputPointSize = 9;

// Six tenths of the screen width, rounded up to a whole pixel.
constexpr int WidthCap(int screenWidth) { return (screenWidth * 6 + 9) / 10; }

// Client width for a prompt measured promptWidth pixels in the dialog font.
constexpr int ClientWidth(int promptWidth, int screenWidth)
{
    const int wanted = (promptWidth > kMinPromptWidth ? promptWidth : kMinPromptWidth) + 2 * kMargin;
    const int cap = WidthCap(screenWidth);
    return wanted < cap ? wanted : cap;
}

constexpr int OkButtonLeft(int clientWidth) { return clientWidth / 2 - kMargin - kButtonWidth; }
constexpr int CancelButtonLeft(int clientWidth) { return clientWidth / 2 + kMargin; }

} // namespace extinput
