// An export file written line by line in code page 950, replacing the old file at commit.
#pragma once
#include <QSaveFile>
#include <cstddef>
#include <string>
#include <string_view>

// An export file written line by line, each line put into code page 950 as
// it comes; the bytes go to a temporary file that replaces the named file
// only at Commit, so a failed or abandoned export leaves no half file.
class TExportStream {
public:
    explicit TExportStream(const std::string &path);
    ~TExportStream();
    TExportStream(const TExportStream &) = delete;
    TExportStream &operator=(const TExportStream &) = delete;

    // False with the reason when the file cannot be made.
    bool Open(std::string &error);
    // Writes the UTF-8 text in code page 950; gives the number of its
    // characters written as "?" because the code page lacks them.
    std::size_t Write(std::string_view utf8);
    // Writes bytes that are already in code page 950.
    void WriteCp950(std::string_view bytes);
    // Replaces the named file; false with the reason when a write failed.
    bool Commit(std::string &error);

private:
    void flush();

    QSaveFile m_file;
    std::string m_bytes;
    bool m_failed = false;
};
