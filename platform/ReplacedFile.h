// A file written whole or not at all, through a temporary file beside it.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A file written whole or not at all: the bytes go to a temporary file in the
// same folder, which takes the file's place only at Commit, so a failed or
// abandoned write leaves an earlier file of the name as it was and no
// temporary file behind. The first failure's system error is kept.
class TReplacedFile {
public:
    // How bytes reach the open temporary file, as write(2) does (a count, or
    // -1 with errno set); tests give one that fails as a full disk does.
    using WriteStep = std::function<long(int fd, const char *bytes, std::size_t size)>;

    explicit TReplacedFile(std::string path, WriteStep write = {});
    ~TReplacedFile();
    TReplacedFile(const TReplacedFile &) = delete;
    TReplacedFile &operator=(const TReplacedFile &) = delete;

    // Makes the temporary file; false after a failure.
    bool Open();
    // False once any write has failed.
    bool Write(std::string_view bytes);
    // Puts the temporary file in the named file's place; false (and the
    // temporary file removed) when that or an earlier step failed.
    bool Commit();

    // The errno of the first failure, 0 while none.
    int Error() const { return m_error; }
    // Why the file could not be written, for the user; names the folder.
    std::string Reason() const;
    const std::string &Path() const { return m_path; }

private:
    bool Fail(int error);
    void Discard();

    std::string m_path;
    std::string m_temporary;
    WriteStep m_write;
    int m_fd = -1;
    int m_error = 0;
};

// Writes the bytes as the whole file through a TReplacedFile; false with the
// reason for the user.
bool WriteWholeFile(const std::string &path, std::string_view bytes, std::string &reason,
                    TReplacedFile::WriteStep write = {});

} // namespace platform
