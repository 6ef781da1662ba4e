// What the report commands read and what they ask of the window that runs them.
#pragma once
#include "foundation/ProgressHooks.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>

class TBusyCoordinator;
struct TConfiguration;
struct TReportSelection;
class TWaybill;
class TWaybillDb;
namespace report { class Report; }

// What one report command reads; nothing owned. The settings are read when
// the command runs.
struct TReportSources {
    TWaybillDb &db;
    const TConfiguration &config;
    // Holds reporting while the rows are read and written; the upload waits meanwhile.
    TBusyCoordinator &busy;
    // The most waybills one report or export takes.
    std::int32_t maxCount = 0;
};

// What the report commands ask of their owner: boxes, log lines, the gauge,
// the printed words of a record and the preview.
struct TReportServices {
    // An empty caption stands for the program's title.
    platform::BoxShower showBox;
    std::function<void(const char *level, const char *tag, const std::string &text)> log;
    TProgressHooks progress;
    std::function<void(TWaybill &)> prepare;
    std::function<void(report::Report &)> showPreview;
};

// The batch page without a chosen batch tells so; false then.
bool CheckReportBatch(const TReportSelection &selection, const TReportServices &services);
