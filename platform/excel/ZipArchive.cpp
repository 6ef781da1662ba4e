/*
 * Opens a zip archive held in memory through minizip and inflates single entries within size
 * limits. The constructor points minizip's I/O callbacks at m_memory, which holds a view of the
 * caller's bytes and a read position. The bytes must therefore outlive the archive, and the object
 * must not move while m_zip is open. Read checks each entry's declared size before inflating it,
 * then adds that size to m_inflated.
 */
#include "ZipArchive.h"

#include "WorkbookFiles.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace excel {

namespace {
// What one workbook may inflate to in all, and how far an entry larger than
// a few megabytes may shrink: real sheets compress a few dozen times, a
// crafted archive a thousand times. Both are checked on the declared sizes
// before inflating, and the inflating stops where the declared size ends.
constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t(512) << 20;
// Entries that declare 4 MiB or less skip the ratio check, so small parts that compress very well
// still open.
constexpr std::uint64_t kRatioCheckedAbove = std::uint64_t(4) << 20;
constexpr std::uint64_t kMaxRatio = 200;

using MemoryStream = ZipArchive::Memory;

voidpf OpenMemory(voidpf opaque, const void *, int) { return opaque; }

// Copies at most what is left after the position. A position past the end reads zero bytes instead
// of underflowing.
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

// SEEK_SET counts from 0. A target past the end returns -1 and leaves the position unchanged.
// SEEK_END with offset 0 lands exactly on the size.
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

// A file cut off while it was copied or downloaded keeps the header of its
// first entry but has lost the directory at its end.
bool LooksCutOff(std::string_view bytes)
{
    constexpr std::size_t kLocalHeader = 30;
    if (bytes.size() < kLocalHeader || !bytes.starts_with(std::string_view("PK\x03\x04", 4)))
        return false;
    const auto word = [&](std::size_t at) {
        return unsigned(static_cast<unsigned char>(bytes[at])) | unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const unsigned method = word(8), nameLength = word(26);
    // Only a plausible first entry counts as a cut-off file: one of the two accepted methods, and
    // a non-empty name that lies inside the bytes and has no control characters. Anything else is
    // reported as not a workbook.
    if ((method != 0 && method != 8) || nameLength == 0 || kLocalHeader + nameLength > bytes.size())
        return false;
    const std::string_view name = bytes.substr(kLocalHeader, nameLength);
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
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
    // OpenMemory ignores the file name and returns the opaque Memory as the stream.
    m_zip = unzOpen2_64("", &io);
    if (!m_zip)
        throw WorkbookError(LooksCutOff(bytes) ? "檔案不完整，可能在複製或下載時被截斷。" : "檔案不是有效的活頁簿。");
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipArchive::Read(const std::string &name, std::string &out)
{
    std::string wanted = name;
    // Leading slashes are stripped, so "/xl/styles.xml" finds "xl/styles.xml".
    while (!wanted.empty() && wanted.front() == '/')
        wanted.erase(0, 1);
    if (unzLocateFile(m_zip, wanted.c_str(), 2) != UNZ_OK)
        return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw WorkbookError("活頁簿壓縮檔已損壞：" + wanted);
    const std::uint64_t declared = info.uncompressed_size;
    // The budget check subtracts instead of adding, so it cannot overflow. With 300 MiB already
    // inflated, a 250 MiB entry exceeds the 212 MiB left. A 10 MiB entry compressed to 40960 bytes
    // fails the ratio check, since 10485760 / 200 = 52428 is more than 40960.
    if (declared > kMaxInflatedBytes - m_inflated ||
        (declared > kRatioCheckedAbove && declared / kMaxRatio > info.compressed_size))
        throw WorkbookError("活頁簿解壓後過大，拒絕開啟：" + wanted);
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw WorkbookError("活頁簿壓縮檔已損壞：" + wanted);
    out.clear();
    // The reservation is capped at 64 MiB, so a large declared size is not allocated before any
    // data arrives.
    out.reserve(std::size_t(std::min<std::uint64_t>(declared, 64u << 20)));
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
        // Data beyond the declared size counts as damage. The entry is closed before throwing.
        if (out.size() + std::size_t(n) > declared) {
            unzCloseCurrentFile(m_zip);
            throw WorkbookError("活頁簿壓縮檔已損壞：" + wanted);
        }
        out.append(buffer, std::size_t(n));
    }
    const int closed = unzCloseCurrentFile(m_zip);
    if (n < 0 || closed != UNZ_OK)
        throw WorkbookError("活頁簿壓縮檔已損壞：" + wanted);
    // The budget grows by the declared size, which the loop has kept as an upper bound on what was
    // actually read.
    m_inflated += declared;
    return true;
}

} // namespace excel
