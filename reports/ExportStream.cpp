/*
 * Converts each line into code page 950 as it arrives and keeps the bytes in a buffer. The buffer
 * is handed to the replaced file whenever it reaches 64 KiB, and once more at Commit. Open comes
 * first, and Commit writes whatever is left before the temporary file replaces the named one.
 */
#include "ExportStream.h"

#include "platform/Cp950.h"

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

TExportStream::TExportStream(const std::string &path, platform::TReplacedFile::WriteStep write)
    : m_file(path, std::move(write))
{
}

bool TExportStream::Open(std::string &error)
{
    if (m_file.Open())
        return true;
    error = m_file.Reason();
    return false;
}

std::size_t TExportStream::Write(std::string_view utf8)
{
    // Converts onto the end of the buffer; the return counts the characters written as "?".
    const std::size_t lost = AppendCp950(utf8, m_bytes);
    if (m_bytes.size() >= kFlushSize)
        flush();
    return lost;
}

void TExportStream::WriteCp950(std::string_view bytes)
{
    m_bytes.append(bytes);
    if (m_bytes.size() >= kFlushSize)
        flush();
}

// After a failed write the rest is dropped: Commit tells why.
void TExportStream::flush()
{
    m_file.Write(m_bytes);
    m_bytes.clear();
}

bool TExportStream::Commit(std::string &error)
{
    // Flushes the last bytes, which are below the threshold, before committing. Without this step
    // they would never reach the file.
    flush();
    if (m_file.Commit())
        return true;
    error = m_file.Reason();
    return false;
}
