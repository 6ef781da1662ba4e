// A zip archive read from memory, with bounds against inflating too much.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace excel {

// A zip archive read from bytes in memory, which it does not own.
class ZipArchive {
public:
    // Throws WorkbookError when the bytes are no zip archive.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // The entry's bytes; false when there is no such entry. Names match
    // without regard to case. Throws WorkbookError for a damaged entry and,
    // before inflating it, for one that would inflate beyond what a
    // workbook may (in size, or in ratio to its compressed size).
    bool Read(const std::string &name, std::string &out);

    // The read position that minizip's callbacks move.
    struct Memory {
        std::string_view bytes;
        std::size_t position = 0;
    };

private:
    Memory m_memory;
    void *m_zip = nullptr;
    std::uint64_t m_inflated = 0;
};

} // namespace excel
