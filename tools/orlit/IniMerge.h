// The merge: every section and key of the comparison that the target lacks, added.
#pragma once
#include <string>
#include <string_view>

class TCompareIni;
class TProfileFile;

// What a merge did: the output line of each added key, and a line for each
// comparison line that the target could not hold as a key.
class TMergeReport {
public:
    void Added(std::string_view section, std::string_view key, std::string_view value);
    void Refused(std::string_view section, std::string_view key, std::string_view value);

    const std::string &AddedLines() const { return added_; }
    const std::string &RefusedLines() const { return refused_; }

private:
    std::string added_;
    std::string refused_;
};

// Adds to the target every section and key of the comparison that it lacks,
// with the comparison's value; the first line of a name wins. Never changes
// or removes what the target holds.
void MergeIni(const TCompareIni &comparison, TProfileFile &target, TMergeReport &report);
