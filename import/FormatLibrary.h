// The import format files of the template folder: create, rename and remove with side files.
#pragma once
#include <string>

// The files of the import formats in the template folder: each format file
// travels with its ".IsHeader" side file, so a header-row setting never
// outlives its format nor passes to another one.
class TFormatLibrary {
public:
    explicit TFormatLibrary(std::string templateFolder) : m_folder(std::move(templateFolder)) {}

    // The file of a format by its display name.
    std::string PathOfName(const std::string &displayName) const;
    // A file of the template folder by its file name.
    std::string PathOfFile(const std::string &fileName) const;

    // Copies the source over the new format's file. A side file left there
    // by an earlier format of that name is removed first.
    bool Create(const std::string &sourcePath, const std::string &displayName) const;
    // Moves a format's file and its side file to the new name's files;
    // nothing is moved when either move fails.
    bool Rename(const std::string &oldFileName, const std::string &newDisplayName) const;
    // Deletes a format's file; only then its side file too.
    bool Remove(const std::string &displayName) const;

private:
    std::string m_folder;
};
