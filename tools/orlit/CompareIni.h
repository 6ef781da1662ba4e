// The comparison ini file, read whole into sections of lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// One stored line of a comparison section: "name=value" with the blanks
// around the first "=" removed, or a line without "=" kept whole.
struct TCompareLine {
    bool named = false;
    std::string name;
    std::string value;
    std::string whole;
};

struct TCompareSection {
    std::string name;
    std::vector<TCompareLine> lines;
};

// The comparison ini file, read whole into memory. Sections keep file order,
// a repeated name as often as it occurs. Never written.
class TCompareIni {
public:
    // A missing file reads as one without sections; throws TFileError when
    // the file exists but cannot be read.
    static TCompareIni Load(const std::string &path);
    static TCompareIni Parse(std::string_view text);

    const std::vector<TCompareSection> &Sections() const { return sections_; }
    // The first occurrence of the name, without regard to case.
    const TCompareSection *FindSection(std::string_view name) const;
    // The value of the first line of that name, without regard to case;
    // empty when there is none.
    static std::string Value(const TCompareSection &section, std::string_view name);

private:
    std::vector<TCompareSection> sections_;
};
