#pragma once
// What the ini fuzz targets share: a file of the process's own to read the
// input from, and a snapshot of what an ini file reads as.
#include "FuzzCheck.h"
#include "foundation/IniFile.h"

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzini {

inline const std::string &Folder()
{
    static const QTemporaryDir dir;
    static const std::string path = dir.path().toStdString() + "/";
    return path;
}

inline std::string WriteInput(std::string_view bytes, const char *name = "input.ini")
{
    const std::string path = Folder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// Sections in order; per section its keys, their values and its lines.
struct Snapshot {
    std::vector<std::string> sections;
    std::vector<std::vector<std::string>> keys;
    std::vector<std::vector<std::string>> values;
    std::vector<std::vector<std::string>> lines;
    bool operator==(const Snapshot &) const = default;
};

inline Snapshot Take(const TIniFile &ini)
{
    Snapshot s;
    s.sections = ini.ReadSections();
    for (const std::string &section : s.sections) {
        s.keys.push_back(ini.ReadSection(section));
        std::vector<std::string> values;
        for (const std::string &key : s.keys.back())
            values.push_back(ini.ReadString(section, key));
        s.values.push_back(std::move(values));
        s.lines.push_back(ini.ReadSectionValues(section));
    }
    return s;
}

} // namespace fuzzini
