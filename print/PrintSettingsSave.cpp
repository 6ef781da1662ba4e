/*
 * Checks the settings tabs' choices and stores them in the configuration's sections, telling the
 * user through the notice callback and logging through a TLog. The logger constructor wraps
 * TLogger::Write with the process id and delegates to the TLog one. SaveOptions writes four
 * sections only when PrintOptionsFault finds nothing, and SaveRange writes the card or mobile
 * range section only when RangeChoiceFault finds nothing.
 */
#include "print/PrintSettingsSave.h"

#include "foundation/Configuration.h"
#include "foundation/Logger.h"
#include "print/PaymentRange.h"
#include "print/PrintOptionsCheck.h"

TPrintSettingsSave::TPrintSettingsSave(const TConfiguration &config, TLogger &logger,
                                       std::uint32_t processId, platform::BoxShower notice)
    : TPrintSettingsSave(
          config,
          [&logger, processId](const char *level, const char *tag, const std::string &text) {
              // The lambda holds a reference to the logger, so the logger must outlive this
              // object.
              logger.Write(level, processId, tag, text);
          },
          std::move(notice))
{
}

TPrintSettingsSave::TPrintSettingsSave(const TConfiguration &config, TLog log, platform::BoxShower notice)
    : m_config(config), m_log(std::move(log)), m_notice(std::move(notice))
{
}

bool TPrintSettingsSave::SaveOptions(const TPrintOptionsChoice &choice)
{
    // The temperature comes from the current section, not the tab, and the paper's shown line is
    // turned into its stored value before the check.
    TPrintOptions options;
    options.temperature = m_config.CurrentSection->ReadString("temperature");
    options.paperKind = m_config.PaperTypeSection->ValueOfName(choice.paperName);
    options.directPrint = choice.directPrint;
    options.printerName = choice.printerName;
    // Checked before any write, so a refused choice leaves every section as it was; the fault
    // decides between the error and warning icon.
    if (const auto fault = PrintOptionsFault(options)) {
        const auto icon = fault->isError ? platform::MsgIcon::Error : platform::MsgIcon::Warning;
        m_notice(fault->text, icon, {});
        return false;
    }

    m_config.CurrentSection->WriteString("paper_type", options.paperKind);
    m_config.CurrentSection->WriteString("barcode",
                                         m_config.BarcodeSection->ValueOfName(choice.barcodeName));
    // Each section is reloaded right after its own writes.
    m_config.CurrentSection->Reload();

    m_config.PrintSection->WriteString("HoriOffset", choice.horiOffset);
    m_config.PrintSection->WriteString("VertOffset", choice.vertOffset);
    m_config.PrintSection->Reload();

    m_config.TallyBaseModeSection->WriteString("tallybase_mode",
                                               TallyModeOfIndex(choice.tallyIndex));
    m_config.TallyBaseModeSection->Reload();

    m_config.DirectPrintModeSection->WriteString("directprint_mode",
                                                 options.directPrint ? "1" : "0");
    m_config.DirectPrintModeSection->WriteString("printer_name", options.printerName);
    m_config.DirectPrintModeSection->Reload();
    return true;
}

bool TPrintSettingsSave::SaveOptionsOnLeave(const TPrintOptionsChoice &choice)
{
    // Shown before saving, so it appears even when SaveOptions then refuses the choice.
    m_notice("設定異動尚未儲存，系統將立即儲存資料！", platform::MsgIcon::Warning, "系統提示");
    return SaveOptions(choice);
}

bool TPrintSettingsSave::SaveRange(TPaymentKind kind, const TRangeChoice &choice)
{
    if (const auto fault = RangeChoiceFault(choice, kind)) {
        m_log("INFO", fault->tag, fault->text);
        m_notice(fault->text, platform::MsgIcon::Warning, {});
        return false;
    }
    const bool card = kind == TPaymentKind::Card;
    // Only Card writes the visa section; every other kind writes the pay section.
    TIniConfig &section = *(card ? m_config.RangeVisaModeSection : m_config.RangePayModeSection);
    StoredRange(choice).Write(section, RangePrefix(kind));
    TellSaved();
    return true;
}

void TPrintSettingsSave::TellSaved()
{
    m_notice("儲存成功！", platform::MsgIcon::Information, {});
}
