#pragma once
// The report commands without a window: the settings and the database of an
// application folder as the program's start opens them, boxes through the
// platform's handler, log lines in the folder's log, the kit's busy
// coordinator, and the gauge and printed words as the window gives them.
#include "ProgramBoxes.h"
#include "ServiceKit.h"

#include "app/MainUnit.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "print/WaybillPrintVars.h"
#include "reports/ReportExports.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"

#include <QDate>
#include <memory>
#include <string>

class ReportCommandsRig {
public:
    // Parameter 0 is the program; none runs the folder's own without options.
    explicit ReportCommandsRig(TStartUp::TParameters parameters = {}) : kit(std::move(parameters)) {}

    // The date-range page as the report page first shows it: the first date
    // column, today to today, the default account, no batch chosen.
    TReportSelection DateRange() const
    {
        TReportSelection s;
        s.dateColumn = config.ReportDateQuerySection->Values(config.ReportDateQuerySection->NameAt(0));
        s.firstDay = s.lastDay = s.batchDay = platform::Now().date();
        s.defaultAccount = config.CurrentSection->ReadString("account_id");
        s.batchChosen = false;
        return s;
    }
    // The batch page with its picker empty.
    TReportSelection BatchPageWithoutBatch() const
    {
        TReportSelection s = DateRange();
        s.byBatch = true;
        return s;
    }

    TReportSources Sources() { return {*db, config, work, maxCount}; }
    TReportServices Services()
    {
        TReportServices services;
        services.showBox = ProgramBoxes();
        services.log = [](const char *level, const char *tag, const std::string &text) {
            MainLogger().Write(level, kProcessId, tag, text);
        };
        services.progress.show = [this](int maximum) {
            gaugeMaximum = maximum;
            gaugeValue = 0;
        };
        services.progress.step = [this] { ++gaugeValue; };
        services.prepare = [this](TWaybill &waybill) {
            const TPrintVarSections sections{config.TimezoneSection.get(),    config.OldTimezoneSection.get(),
                                             config.AsapTimezoneSection.get(), config.PackageSizeSection.get(),
                                             config.DistanceSection.get(),    config.FragilenessSection.get(),
                                             config.PrecisionSection.get(),   config.TemperatureSection.get(),
                                             config.SpecialZipSection.get()};
            SetWaybillPrintVars(waybill, sections, platform::Now());
        };
        services.showPreview = [](report::Report &shown) { report::ShowPreview(shown, nullptr); };
        return services;
    }
    TReportExports Exports() { return TReportExports(Sources(), Services()); }
    TReportPreviews &Previews()
    {
        previews = std::make_unique<TReportPreviews>(Sources(), Services());
        return *previews;
    }

    static constexpr std::uint32_t kProcessId = 4242;
    ServiceKit kit;
    TConfiguration &config = kit.Config;
    TWaybillDb *const db = &kit.Database();
    std::int32_t maxCount = 5000;
    TBusyState &busy = kit.Busy;
    TBusyCoordinator &work = kit.Work;
    std::int32_t gaugeMaximum = 0;
    std::int32_t gaugeValue = 0;
    std::unique_ptr<TReportPreviews> previews;
};
