#pragma once
// The report commands without a window: the settings and the database of an
// application folder, boxes through the platform's handler, log lines in the
// folder's log, and the busy state, gauge and printed words as the window
// gives them.
#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "foundation/Configuration.h"
#include "foundation/Logger.h"
#include "platform/Clock.h"
#include "platform/report/ReportOutput.h"
#include "print/WaybillPrintVars.h"
#include "reports/ReportExports.h"
#include "reports/ReportPreviews.h"
#include "reports/ReportSelection.h"
#include "store/Waybilldb.h"

#include <QDate>
#include <memory>
#include <string>

class ReportCommandsRig {
public:
    // folder ends with "/"; the main configuration is <baseName>.ini.
    ReportCommandsRig(const std::string &folder, const std::string &baseName, const std::string &databasePath)
        : db(std::make_unique<TWaybillDb>(databasePath, kProcessId))
    {
        config.MainIni = std::make_unique<TIniFile>(folder + baseName + ".ini");
        config.DefaultIni = std::make_unique<TIniFile>(folder + "default.ini");
        config.SpecialZipIni = std::make_unique<TIniFile>(folder + "specialzip.ini");
        const auto view = [](const std::unique_ptr<TIniFile> &ini, const char *section) {
            return std::make_unique<TIniConfig>(ini.get(), section);
        };
        config.DirectorySection = view(config.MainIni, "directory");
        config.AccountSection = view(config.MainIni, "account_id");
        config.CurrentSection = view(config.MainIni, "current");
        config.SpecialZipSection = view(config.SpecialZipIni, "special_zip");
        config.TimezoneSection = view(config.DefaultIni, "delivery_timezone");
        config.AsapTimezoneSection = view(config.DefaultIni, "asap_delivery_timezone");
        config.OldTimezoneSection = view(config.DefaultIni, "old_delivery_timezone");
        config.TemperatureSection = view(config.DefaultIni, "temperature");
        config.PackageSizeSection = view(config.DefaultIni, "package_size");
        config.DistanceSection = view(config.DefaultIni, "distance");
        config.FragilenessSection = view(config.DefaultIni, "fragileness");
        config.PrecisionSection = view(config.DefaultIni, "precision");
        config.ReportOrderBySection = view(config.DefaultIni, "report_order_by");
        config.ReportKindSection = view(config.DefaultIni, "report_kind");
        config.ReportDateQuerySection = view(config.DefaultIni, "report_date_query");
    }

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

    TReportSources Sources() { return {*db, config, maxCount}; }
    TReportServices Services()
    {
        TReportServices services;
        services.showBox = [](const std::string &text, platform::MsgIcon icon, const std::string &caption) {
            platform::MessageRequest request;
            request.text = text;
            request.caption = caption.empty() ? ApplicationTitle() : caption;
            request.icon = icon;
            request.topmost = true;
            return platform::ShowMessage(request);
        };
        services.log = [](const char *level, const char *tag, const std::string &text) {
            MainLogger().Write(level, kProcessId, tag, text);
        };
        services.setBusy = [this](bool on) {
            busy.IsReporting = on;
            busy.IsGatewayIdle = !on;
        };
        services.startProgress = [this](std::int32_t maximum) {
            gaugeMaximum = maximum;
            gaugeValue = 0;
        };
        services.stepProgress = [this] { ++gaugeValue; };
        services.endProgress = [] {};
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
    TConfiguration config;
    std::unique_ptr<TWaybillDb> db;
    std::int32_t maxCount = 5000;
    TBusyState busy;
    std::int32_t gaugeMaximum = 0;
    std::int32_t gaugeValue = 0;
    std::unique_ptr<TReportPreviews> previews;
};
