// Workbook test helpers: a message box recorder, hand-made .xlsx files and xlrd read-backs.
#pragma once
#include "TestFolder.h"

#include "platform/MessageBox.h"

#include <minizip/zip.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

// Records every message box instead of showing it.
class BoxRecorder {
public:
    BoxRecorder()
    {
        platform::SetMessageHandler([this](const platform::MessageRequest &request) {
            boxes.push_back(request);
            return platform::MsgAnswer::Ok;
        });
    }
    ~BoxRecorder() { platform::ResetMessageHandler(); }
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    std::vector<platform::MessageRequest> boxes;
};

// The workbook layer speaks Chinese in its boxes: a message that holds CJK
// text (names and paths inside it may be in any script).
inline bool IsChineseMessage(const std::string &text)
{
    for (const QChar c : QString::fromStdString(text))
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// A zip archive with the entries in the given order.
inline bool WriteZip(const std::string &path, const ZipEntries &entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto &[name, bytes] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A one-sheet .xlsx of the sheet's rows and shared strings as XML.
inline std::string WriteSheetXlsx(const std::string &path, const std::string &rows, const std::string &strings = "")
{
    const char *rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";
    const char *workbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";
    const char *workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="訂單" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    WriteZip(path, {{"_rels/.rels", rels},
                    {"xl/workbook.xml", workbook},
                    {"xl/_rels/workbook.xml.rels", workbookRels},
                    {"xl/sharedStrings.xml",
                     R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + strings + "</sst>"},
                    {"xl/worksheets/sheet1.xml",
                     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
                         "</sheetData></worksheet>"}});
    return path;
}

// Runs Debian's Python (where its xlrd and xlwt live) with a script; its
// standard output, or "ERROR: ..." when it failed.
inline std::string RunPython(const std::string &script, const QStringList &arguments = {})
{
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", QString::fromStdString(script)} + arguments);
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "ERROR: " + python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().toStdString();
}

// Every non-empty cell of every sheet as python3-xlrd reads it, one line
// "sheet!A1=value" each (numbers as Python writes them, dates as y/m/d).
inline std::string XlrdDump(const std::string &path)
{
    return RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
def col(c):
    s = ''
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            if cell.ctype == xlrd.XL_CELL_DATE:
                t = xlrd.xldate_as_tuple(cell.value, book.datemode)
                v = '%d/%d/%d' % t[:3]
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                v = repr(cell.value)
            else:
                v = str(cell.value)
            sys.stdout.write('%s!%s%d=%s\n' % (sheet.name, col(c), r + 1, v))
)",
                     {QString::fromStdString(path)});
}
