#include "ZipArchive.h"

#include "WorkbookFiles.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace excel {

namespace {
// An entry larger than this is refused, so a crafted archive cannot exhaust memory.
constexpr std::size_t kMaxEntryBytes = std::size_t(1) << 30;

using MemoryStream = ZipArchive::Memory;

voidpf OpenMemory(voidpf opaque, const void *, int) { return opaque; }

uLong ReadMemory(voidpf, voidpf stream, void *buffer, uLong size)
{
    auto *memory = static_cast<MemoryStream *>(stream);
    const std::size_t left = memory->bytes.size() - std::min(memory->position, memory->bytes.size());
    const std::size_t n = std::min<std::size_t>(left, size);
    std::memcpy(buffer, memory->bytes.data() + memory->position, n);
    memory->position += n;
    return uLong(n);
}

uLong WriteMemory(voidpf, voidpf, const void *, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryStream *>(stream)->position; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *memory = static_cast<MemoryStream *>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = memory->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = memory->bytes.size();
    const std::uint64_t target = base + offset;
    if (target > memory->bytes.size())
        return -1;
    memory->position = std::size_t(target);
    return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }
} // namespace

ZipArchive::ZipArchive(std::string_view bytes)
{
    m_memory.bytes = bytes;
    zlib_filefunc64_def io{};
    io.zopen64_file = OpenMemory;
    io.zread_file = ReadMemory;
    io.zwrite_file = WriteMemory;
    io.ztell64_file = TellMemory;
    io.zseek64_file = SeekMemory;
    io.zclose_file = CloseMemory;
    io.zerror_file = ErrorMemory;
    io.opaque = &m_memory;
    m_zip = unzOpen2_64("", &io);
    if (!m_zip)
        throw WorkbookError("The file is not a valid workbook archive.");
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipArchive::Read(const std::string &name, std::string &out)
{
    std::string wanted = name;
    while (!wanted.empty() && wanted.front() == '/')
        wanted.erase(0, 1);
    if (unzLocateFile(m_zip, wanted.c_str(), 2) != UNZ_OK)
        return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw WorkbookError("The workbook archive is damaged: " + wanted);
    out.clear();
    out.reserve(std::size_t(std::min<std::uint64_t>(info.uncompressed_size, 64u << 20)));
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
        if (out.size() + std::size_t(n) > kMaxEntryBytes) {
            unzCloseCurrentFile(m_zip);
            throw WorkbookError("The workbook archive holds an entry too large: " + wanted);
        }
        out.append(buffer, std::size_t(n));
    }
    const int closed = unzCloseCurrentFile(m_zip);
    if (n < 0 || closed != UNZ_OK)
        throw WorkbookError("The workbook archive is damaged: " + wanted);
    return true;
}

} // namespace excel
