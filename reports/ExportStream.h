// An export file written line by line in code page 950, replacing the old file at commit.
#pragma once
#include "platform/ReplacedFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// An export file written line by line, each line put into code page 950 as
// it comes; the bytes go to a temporary file that replaces the named file
// only at Commit, so a failed or abandoned export leaves no half file and an
// earlier file of the name as it was.
class TExportStream {
public:
    explicit TExportStream(const std::string &path, platform::TReplacedFile::WriteStep write = {});
    TExportStream(const TExportStream &) = delete;
    TExportStream &operator=(const TExportStream &) = delete;

    // False with the reason for the user when the file cannot be made.
    bool Open(std::string &error);
    // Writes the UTF-8 text in code page 950; gives the number of its
    // characters written as "?" because the code page lacks them.
    std::size_t Write(std::string_view utf8);
    // Writes bytes that are already in code page 950.
    void WriteCp950(std::string_view bytes);
    // Replaces the named file; false with the reason for the user when a
    // write failed.
    bool Commit(std::string &error);

private:
    void flush();

    platform::TReplacedFile m_file;
    std::string m_bytes;
};
