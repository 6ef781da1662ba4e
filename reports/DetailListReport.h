// One of the six detail-list layouts, prepared over the list's rows.
#pragma once
#include "DetailList.h"

#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"

#include <functional>

// One of the six detail-list layouts, prepared over the list's rows.
class TDetailListReport {
public:
    using ValueHandler = std::function<void(const std::string &name, std::optional<std::string> &value)>;

    detaillist::ValueContext context;

    // Loads the layout that context names and empties the rows, which then
    // keep the names the layout asks for. False when no layout is named or
    // it cannot be loaded.
    bool Load();
    // A record joins the rows the layout prints.
    void AddRow(const TWaybill &record) { m_rows.Add(record); }
    const detaillist::TListRows &Rows() const { return m_rows; }
    // Prepares the loaded layout over the rows; the handler (the layout's
    // own, else the shared answers) gives the values. False when it cannot
    // be prepared.
    bool Prepare(const ValueHandler &handler = {});
    // The record the data band is on.
    int CurrentRecord() const { return m_dataSet.RecNo(); }

    const report::Report &Report() const { return m_report; }
    // The prepared report, handed to the preview that shows or prints it.
    void ShowIn(const std::function<void(report::Report &)> &preview) { preview(m_report); }

private:
    report::Report m_report;
    report::UserDataSet m_dataSet{"StringDS2"};
    detaillist::TListRows m_rows;
    bool m_loaded = false;
};
