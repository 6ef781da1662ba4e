#pragma once
// Test databases made from install/schema.sql, as an installation gets them.
// Suites that use it define PELLIX_SCHEMA_FILE (the schema's path) and link SQLite.
#include "platform/AppFolder.h"

#include <TestFolder.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testdb {

inline std::string SchemaText()
{
    std::ifstream in(PELLIX_SCHEMA_FILE, std::ios::binary);
    if (!in)
        throw std::runtime_error("schema file missing: " PELLIX_SCHEMA_FILE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the database file at path from the schema (the folder must exist).
inline void CreateDatabase(const std::string &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path);
    }
    char *error = nullptr;
    const int rc = sqlite3_exec(db, SchemaText().c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("schema failed: " + message);
}

// A temporary application folder (log/ and db/) with a fresh database in
// db/<base>.sqlite; the program's folder functions point at it while it lives.
// It is made in the system's temporary folder unless a parent is given.
class TestFolder {
public:
    explicit TestFolder(const std::string &baseName = "pellix", const std::string &parent = {})
        : m_dir("pellix-test", parent), m_base(baseName)
    {
        m_root = m_dir.path();
        std::filesystem::create_directories(m_root + "db");
        platform::SetAppFolder(m_root, m_base);
        CreateDatabase(DatabasePath());
    }
    ~TestFolder() { platform::ResetAppFolder(); }
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::string &Root() const { return m_root; }
    std::string DatabasePath() const { return m_root + "db/" + m_base + ".sqlite"; }

    // Every line of the day files in log/, without CR LF, oldest file first.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(m_root + "log", ec))
            files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        std::vector<std::string> lines;
        for (const std::string &file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.push_back(line);
            }
        }
        return lines;
    }

private:
    ::TestFolder m_dir;
    std::string m_base;
    std::string m_root;
};

// One log line taken apart: level, tag and text.
struct LogLine {
    std::string level;
    std::string tag;
    std::string text;
};

inline std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

inline LogLine ParseLogLine(const std::string &line)
{
    // "YYYY-MM-DD HH:NN:SS.ZZZ " then "%-8s,%-8lu,%-8s" and the text.
    LogLine parsed;
    const std::size_t start = 24;
    const auto firstComma = line.find(',', start);
    const auto secondComma = line.find(',', firstComma + 1);
    if (line.size() < start || firstComma == std::string::npos || secondComma == std::string::npos)
        return parsed;
    parsed.level = TrimRight(line.substr(start, firstComma - start));
    const std::string rest = line.substr(secondComma + 1);
    parsed.tag = TrimRight(rest.substr(0, std::min<std::size_t>(8, rest.size())));
    parsed.text = rest.size() > 8 ? rest.substr(8) : std::string();
    return parsed;
}

} // namespace testdb
