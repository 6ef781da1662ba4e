// The report page's exports to files: .eod, .csv and .xls, with their boxes and log lines.
#pragma once
#include "ReportServices.h"

#include <cstdint>
#include <functional>
#include <string>

class TExportStream;
class TRowCursor;
class TSqlClause;

// The three exports of the selection to files in the configured folders,
// each told to the user in a box and to the log.
class TReportExports {
public:
    // Asks for the .eod export's upload filter (a position of
    // eod::FilterItems); false when the user cancelled.
    using FilterChoice = std::function<bool(int &position)>;

    TReportExports(TReportSources sources, TReportServices services);

    void ExportEod(const TReportSelection &selection, const FilterChoice &chooseFilter);
    // apostrophe: "'" in front of the number columns.
    void ExportCsv(const TReportSelection &selection, bool apostrophe);
    void ExportXls(const TReportSelection &selection, bool apostrophe);

private:
    // Writes an export file line by line through write (which tells the user
    // of its own failures) and tells the user when the file cannot be made or
    // written; false when nothing was written.
    bool WriteExportFile(const std::string &extension, const std::string &folder,
                         const std::string &caption,
                         const std::function<bool(TExportStream &)> &write, std::string &path);
    // The rows an export writes, selected and counted after the clause is
    // checked; false after telling the user why nothing is written.
    bool OpenExportRows(const TSqlClause &clause, const std::function<void()> &select, const char *nothing,
                        const char *caption, TRowCursor &rows, std::int64_t &count);
    // The same for the .csv and .xls exports, which share their selection.
    bool OpenCsvRows(const TReportSelection &selection, const char *caption, TRowCursor &rows,
                     std::int64_t &count);
    std::string Account() const;
    std::string Folder(const char *key) const;

    TReportSources m_sources;
    TReportServices m_services;
};
