// The format page's file commands without the page: saving a format and exporting its sample workbook.
#pragma once
#include "SampleWorkbook.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TLogger;
class TWaybillEx;
struct TConfiguration;

// One edited line of the mapping: the format's field index, its expression and conversion.
struct TFormatEdit {
    std::int32_t index = 0;
    std::string express;
    std::string code;
};

// Saves import formats into the template folder and exports sample workbooks,
// with the page's boxes and log lines.
class TFormatCommands {
public:
    // The configuration, the logger and the owner of the boxes outlive it.
    TFormatCommands(const TConfiguration &config, std::string templateFolder, TLogger &logger,
                    std::uint32_t processId, QWidget *owner = nullptr);

    // Applies the edits to the format, checks it and writes it under the
    // name's file with its header flag; false with a box when it was refused.
    bool Save(const std::string &name, TWaybillEx &format, const std::vector<TFormatEdit> &edits,
              bool header) const;
    // Writes the captions at their columns into "<account>_<format>.xls" of
    // the export folder.
    bool ExportSample(const std::string &formatName, const std::vector<TSampleColumn> &columns) const;

private:
    void Log(const char *level, const char *tag, const std::string &text) const;

    const TConfiguration &m_config;
    std::string m_templateFolder;
    TLogger &m_logger;
    std::uint32_t m_processId;
    QWidget *m_owner;
};
