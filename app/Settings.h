// The program's settings: the configuration's files and sections, the limits and print offsets,
// the list and import options.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/MainUnit.h"
#include "foundation/Configuration.h"

class QWidget;
class TLogger;
class TStartUp;
class TWorkState;

// What the start read from the files and the user changed since; only the
// start-up this object makes reads the configuration's files in.
class TSettings {
public:
    using TFreed = std::function<void(const char *what)>;

    TSettings();
    ~TSettings();
    TSettings(const TSettings &) = delete;
    TSettings &operator=(const TSettings &) = delete;

    // The start's steps, which read the configuration's files into these
    // settings and switch the modes of work.
    std::unique_ptr<TStartUp> MakeStartUp(std::vector<std::string> parameters, TWorkState &work,
                                          TLogger &logger, QWidget *boxParent);

    const TConfiguration &Configuration() const { return m_configuration; }
    // A folder of [directory] as the program uses it: a relative setting lies
    // in the application folder; empty when not set.
    std::string FolderSetting(const char *key, const char *fallback = "") const;

    // The stored name of the current contract account; none when no account is chosen.
    std::optional<std::string> CurrentAccountName() const;

    // ---- Limits and print offsets ---------------------------------------------
    double PrintOffsetX() const { return m_offsetX; }
    double PrintOffsetY() const { return m_offsetY; }
    void SetPrintOffsets(double x, double y);
    // The offsets as [print] holds them, in tenths of a millimetre.
    void ReadPrintOffsets();
    std::int32_t CollectLimit() const { return m_collectLimit; }
    std::int32_t InsuranceMax() const { return m_insuranceMax; }
    std::int32_t InsuranceMin() const { return m_insuranceMin; }
    const std::int32_t &ReportMaxCount() const { return m_reportMaxCount; }
    void SetCollectLimit(std::int32_t limit) { m_collectLimit = limit; }
    void SetInsuranceRange(std::int32_t minimum, std::int32_t maximum);
    void SetReportMaxCount(std::int32_t count) { m_reportMaxCount = count; }

    // ---- Import and list options -----------------------------------------------
    // The fields the new-format dialog offers, with its last choices.
    const TImportFieldTable &ImportFieldTable() const { return m_importFieldTable; }
    // The rows given replace the first ones of the table; more are ignored.
    void SetImportFieldTable(std::span<const ImportFieldRow> rows);
    // The format last loaded reads its first row as a header.
    bool IsFirstRowHeader() const { return m_firstRowHeader; }
    void SetFirstRowHeader(bool on) { m_firstRowHeader = on; }
    // The waybill list shows every account's waybills.
    bool ShowAllAccounts() const { return m_showAllAccounts; }
    void SetShowAllAccounts(bool on) { m_showAllAccounts = on; }
    // Days without delivery ("yyyymmdd"), from the gateway at start.
    const std::vector<std::string> &OffDates() const { return m_offDates; }
    void SetOffDates(std::vector<std::string> dates) { m_offDates = std::move(dates); }

    // The code lists, the sections and the files, each named as it goes.
    void ReleaseConfiguration(const TFreed &freed);

private:
    TConfiguration m_configuration;

    double m_offsetX = 0;
    double m_offsetY = 0;
    std::int32_t m_collectLimit = 0;
    std::int32_t m_insuranceMax = 0;
    std::int32_t m_insuranceMin = 0;
    std::int32_t m_reportMaxCount = 0;

    TImportFieldTable m_importFieldTable = ImportFieldTableAtStart();
    bool m_firstRowHeader = false;
    bool m_showAllAccounts = false;
    std::vector<std::string> m_offDates;
};
