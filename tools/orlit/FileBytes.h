// Whole-file reads and one-step replacing writes, with TFileError.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

// A file could not be read or written; what() names the file and the cause.
class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes, or nothing when the file does not exist.
// Throws TFileError when it exists but cannot be read.
std::optional<std::string> ReadFileBytes(const std::string &path);

// Replaces the file's content in one step: the bytes go to a temporary file
// beside it, which is then renamed over it, so a failure never leaves it
// half-written. An existing file keeps its permissions; a symbolic link is
// written through. Throws TFileError.
void ReplaceFileBytes(const std::string &path, const std::string &bytes);
