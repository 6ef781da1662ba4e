/*
 * Keeps format files and their ".IsHeader" side files in step inside one folder. Paths come from
 * FormatFiles, with names hashed through FormatFileName. The move and remove helpers work around
 * QFile's refusal to overwrite an existing target.
 */
#include "FormatLibrary.h"

#include "FormatFiles.h"
#include "platform/Utf8.h"

#include <QFile>

namespace {

// Replaces the target; false when the source cannot be moved.
bool MoveReplacing(const std::string &from, const std::string &to)
{
    // QFile::rename does not overwrite, so an existing target is removed first.
    if (QFile::exists(Q(to)) && !QFile::remove(Q(to)))
        return false;
    return QFile::rename(Q(from), Q(to));
}

bool RemoveIfThere(const std::string &path)
{
    // True when the file is absent or was removed.
    return !QFile::exists(Q(path)) || QFile::remove(Q(path));
}

} // namespace

std::string TFormatLibrary::PathOfName(const std::string &displayName) const
{
    return PathOfFile(FormatFileName(displayName));
}

std::string TFormatLibrary::PathOfFile(const std::string &fileName) const
{
    return FormatFilePath(m_folder, fileName);
}

bool TFormatLibrary::Create(const std::string &sourcePath, const std::string &displayName) const
{
    const std::string target = PathOfName(displayName);
    if (!RemoveIfThere(HeaderSideFilePath(target)))
        return false;
    // A copy onto itself cannot be made; the call succeeds only if the file is there.
    if (target == sourcePath)
        return QFile::exists(Q(target));
    // QFile::copy does not overwrite, so the old target goes first.
    if (!RemoveIfThere(target))
        return false;
    return QFile::copy(Q(sourcePath), Q(target));
}

bool TFormatLibrary::Rename(const std::string &oldFileName, const std::string &newDisplayName) const
{
    const std::string from = PathOfFile(oldFileName);
    const std::string to = PathOfName(newDisplayName);
    if (from == to)
        return QFile::exists(Q(from));
    if (!QFile::exists(Q(from)))
        return false;
    const std::string fromSide = HeaderSideFilePath(from);
    const std::string toSide = HeaderSideFilePath(to);
    if (!RemoveIfThere(toSide) || !MoveReplacing(from, to))
        return false;
    // When the side file cannot follow, the main file is moved back and the call fails.
    if (QFile::exists(Q(fromSide)) && !QFile::rename(Q(fromSide), Q(toSide))) {
        QFile::rename(Q(to), Q(from));
        return false;
    }
    return true;
}

bool TFormatLibrary::Remove(const std::string &displayName) const
{
    const std::string path = PathOfName(displayName);
    // A missing or undeletable main file stops the call before the side file is touched. The side
    // file's removal result is ignored.
    if (!QFile::exists(Q(path)) || !QFile::remove(Q(path)))
        return false;
    RemoveIfThere(HeaderSideFilePath(path));
    return true;
}
