// Import format file names and paths, and their ".IsHeader" side files.
#pragma once
#include <string>

// A format's file name: the SHA-1 of its display name, so nothing the user
// types reaches the file system as a name.
std::string FormatFileName(const std::string &displayName);
// The template folder with exactly one trailing "/", then the file name.
std::string FormatFilePath(const std::string &templateFolder, const std::string &fileName);

// The side file beside a format file: the format file's path + ".IsHeader".
std::string HeaderSideFilePath(const std::string &formatFilePath);
// True only when the file holds exactly one line, "-1", with or without its
// line end.
bool ReadHeaderSideFile(const std::string &sideFilePath);
// "-1" or "0", each ended by CR LF. False when the file cannot be written.
bool WriteHeaderSideFile(const std::string &sideFilePath, bool header);
