#include "ExportStream.h"

#include "platform/Cp950.h"

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

TExportStream::TExportStream(const std::string &path) : m_file(QString::fromStdString(path)) {}

// Never committed: the temporary file goes, the named file stays as it was.
TExportStream::~TExportStream() = default;

bool TExportStream::Open(std::string &error)
{
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    error = m_file.errorString().toStdString();
    return false;
}

std::size_t TExportStream::Write(std::string_view utf8)
{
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

void TExportStream::flush()
{
    if (!m_failed && m_file.write(m_bytes.data(), qint64(m_bytes.size())) != qint64(m_bytes.size()))
        m_failed = true;
    m_bytes.clear();
}

bool TExportStream::Commit(std::string &error)
{
    flush();
    if (m_failed) {
        error = m_file.errorString().toStdString();
        m_file.cancelWriting();
        return false;
    }
    if (!m_file.commit()) {
        error = m_file.errorString().toStdString();
        return false;
    }
    return true;
}
