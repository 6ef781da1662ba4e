/*
 * Loads a named report layout from the program's Qt resources under :/reports/. The resource
 * bundle is registered once, on first use.
 */
#include "ReportLayouts.h"

#include "platform/report/Report.h"

#include <QFile>

// Resources of a static library are registered by hand.
static void InitLayoutResources() { Q_INIT_RESOURCE(ReportLayouts); }

bool LoadReportLayout(const std::string &name, report::Report &report, std::string *error)
{
    // A function-local static runs the registration only once, on the first call, and C++ makes
    // that one-time start thread-safe.
    static const bool registered = (InitLayoutResources(), true);
    (void)registered;
    QFile file(":/reports/" + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // The report is cleared for a missing layout, so no earlier layout stays loaded.
        report.Clear();
        if (error)
            *error = "no layout " + name;
        return false;
    }
    return report.LoadFromBytes(file.readAll(), error);
}
