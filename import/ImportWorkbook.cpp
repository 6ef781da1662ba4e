#include "ImportWorkbook.h"

#include "XlsParser.h"

#include <QFileInfo>

std::unique_ptr<TXlsParser> OpenImportWorkbook(const std::string &path, bool header, std::string &failure)
{
    // An empty file reads as an empty text sheet, which would import nothing
    // without a word.
    const QFileInfo file(QString::fromStdString(path));
    if (file.isFile() && file.size() == 0) {
        failure = "檔案是空的。";
        return nullptr;
    }
    auto parser = std::make_unique<TXlsParser>(path, header);
    if (parser->IsOpen())
        return parser;
    failure = parser->OpenFailure;
    return nullptr;
}

std::string ImportWorkbookFailureText(const std::string &path, const std::string &failure)
{
    return "檔案 : " + path + "\n" + failure + "\n\n這個檔案沒有匯入任何資料。";
}
