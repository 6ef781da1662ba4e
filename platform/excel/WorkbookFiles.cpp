/*
 * Picks the reader for a file from its first bytes and the writer from its name's extension, and
 * gives writers two ways to put a finished file in place. ReplaceThroughPart lets a writer fill a
 * ".part" file beside the target and then renames it over the target, removing the part whenever
 * writing or renaming fails. WriteWholeWorkbook hands finished bytes to platform::WriteWholeFile.
 * Failures to open, write or rename become WorkbookError with a message for the user.
 */
#include "WorkbookFiles.h"

#include "platform/ReplacedFile.h"
#include "platform/WriteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace excel {

namespace {

[[noreturn]] void ThrowWriteFailure(const std::string &path, const std::string &reason)
{
    throw WorkbookError("無法寫入檔案：" + path + "\n" + reason);
}

} // namespace

void ReplaceThroughPart(const std::string &path,
                        const std::function<void(const std::string &part)> &write)
{
    const std::string part = path + ".part";
    try {
        write(part);
    } catch (...) {
        QFile::remove(QString::fromStdString(part));
        throw;
    }
    // rename replaces the earlier file in one step: it stays whole when this fails.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // errno is saved before QFile::remove, which may change it, so the reason names the
        // rename's own failure.
        const int error = errno;
        QFile::remove(QString::fromStdString(part));
        ThrowWriteFailure(path, platform::WriteFailureReason(
                                    error, QFileInfo(QString::fromStdString(path)).path().toStdString()));
    }
}

void WriteWholeWorkbook(const std::string &path, std::string_view bytes)
{
    std::string reason;
    if (!platform::WriteWholeFile(path, bytes, reason))
        ThrowWriteFailure(path, reason);
}

FileKind DetectFileKind(std::string_view head)
{
    // Only these two four-byte prefixes pick a binary kind; any other head, including one shorter
    // than four bytes, is read as CSV text.
    if (head.starts_with(std::string_view("PK\x03\x04", 4)))
        return FileKind::Xlsx;
    if (head.starts_with(std::string_view("\xD0\xCF\x11\xE0", 4)))
        return FileKind::Xls;
    return FileKind::Csv;
}

std::unique_ptr<Workbook> ReadWorkbookFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            throw WorkbookError("檔案不存在。");
        throw WorkbookError(file.error() == QFileDevice::PermissionsError ? "沒有讀取檔案的權限。"
                                                                          : "檔案無法讀取。");
    }
    const QByteArray bytes = file.readAll();
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    switch (DetectFileKind(view)) {
    case FileKind::Xlsx:
        return ReadXlsx(view);
    case FileKind::Xls:
        // The .xls reader opens the path again itself, so the bytes already read are not used on
        // this branch.
        return ReadXls(path);
    case FileKind::Csv:
        break;
    }
    auto book = ReadCsv(view);
    // Excel names a text file's sheet after the file.
    book->SheetAt(1)->SetName(QFileInfo(file).completeBaseName().toStdString());
    return book;
}

void WriteWorkbookFile(const Workbook &book, const std::string &path)
{
    if (book.SheetCount() == 0)
        throw WorkbookError("沒有工作表的活頁簿無法儲存。");
    // The extension is compared in lower case, so "Book.XLS" is written as BIFF8, and a name with
    // no extension gets Office Open XML.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == "xls")
        WriteXls(book, path);
    else if (suffix == "csv")
        WriteCsv(book, path);
    else
        WriteXlsx(book, path);
}

} // namespace excel
