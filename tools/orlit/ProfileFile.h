// The target ini file, edited key by key with every other byte kept.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The target ini file as the private-profile functions see it: sections and
// keys found without regard to case, the first occurrence of a section
// answering. Writing a key changes only the lines it adds (or its own line);
// every other byte of the file stays as it was.
class TProfileFile {
public:
    // Reads the file; a missing file is an empty one, created by Save().
    // Throws TFileError when the file exists but cannot be read.
    explicit TProfileFile(std::string path);
    // The file's bytes as given, for a file that Save() would write at path.
    TProfileFile(std::string path, std::string_view bytes);

    // False when the line key=value would read back as a section, a comment
    // or another key, so that writing it would hide what follows.
    static bool CanHold(std::string_view key, std::string_view value);

    // A section counts as present only when it holds at least one key.
    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // The key's value as a reader of the file finds it.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Sets key=value: in place when the key exists, else at the end of its
    // section; a missing section is added at the end of the file.
    void WriteKey(std::string_view section, std::string_view key, std::string_view value);

    bool Modified() const { return modified_; }
    const std::string &Path() const { return path_; }
    std::string Bytes() const;
    // Throws TFileError; the file on disk is then left as it was.
    void Save() const;

private:
    std::optional<size_t> findSection(std::string_view section) const;
    size_t sectionEnd(size_t header) const;
    std::optional<size_t> findKey(size_t header, std::string_view key) const;
    void terminate(size_t line);
    std::string keyLine(std::string_view key, std::string_view value) const;

    std::string path_;
    std::string byteOrderMark_; // kept in front of the first line
    std::vector<std::string> lines_; // each with its own line break, if any
    std::string lineBreak_;
    bool modified_ = false;
};
