// PrintServiceFixture: what the print services take from the window, made
// without one: the configuration sections of an application folder and the
// message boxes.
#pragma once
#include "foundation/Configuration.h"
#include "print/PrintNotice.h"

#include <filesystem>
#include <memory>
#include <string>

// The sections the print services read, opened from the folder as the
// window's start-up opens them. Needs PELLIX_INSTALL_DIR: paper.ini is the
// shipped resource 256, which the window writes into the folder at start-up.
inline TConfiguration OpenPrintConfiguration(const std::filesystem::path &folder,
                                             const std::string &mainIniName)
{
    namespace fs = std::filesystem;
    if (!fs::exists(folder / "paper.ini"))
        fs::copy_file(fs::path(PELLIX_INSTALL_DIR) / "drumvel" / "256.ini", folder / "paper.ini");
    const auto open = [&folder](const std::string &name) {
        return std::make_unique<TIniFile>((folder / name).string());
    };
    const auto view = [](const std::unique_ptr<TIniFile> &ini, const char *section) {
        return std::make_unique<TIniConfig>(ini.get(), section);
    };
    TConfiguration c;
    c.MainIni = open(mainIniName);
    c.DefaultIni = open("default.ini");
    c.SpecialZipIni = open("specialzip.ini");
    c.PaperIni = open("paper.ini");
    c.CurrentSection = view(c.MainIni, "current");
    c.PrintSection = view(c.MainIni, "print");
    c.SpecialZipSection = view(c.SpecialZipIni, "special_zip");
    c.RangeVisaModeSection = view(c.DefaultIni, "rangevisa_mode");
    c.RangePayModeSection = view(c.DefaultIni, "rangepay_mode");
    c.TallyBaseModeSection = view(c.DefaultIni, "tallybase_mode");
    c.DirectPrintModeSection = view(c.DefaultIni, "directprint_mode");
    c.TimezoneSection = view(c.DefaultIni, "delivery_timezone");
    c.AsapTimezoneSection = view(c.DefaultIni, "asap_delivery_timezone");
    c.OldTimezoneSection = view(c.DefaultIni, "old_delivery_timezone");
    c.TemperatureSection = view(c.DefaultIni, "temperature");
    c.PackageSizeSection = view(c.DefaultIni, "package_size");
    c.DistanceSection = view(c.DefaultIni, "distance");
    c.FragilenessSection = view(c.DefaultIni, "fragileness");
    c.PrecisionSection = view(c.DefaultIni, "precision");
    c.BarcodeSection = view(c.DefaultIni, "barcode");
    c.PaperTypeSection = view(c.PaperIni, "paper_type");
    return c;
}

// The notice as the program's message boxes, which a test's handler records.
inline TPrintNotice BoxNotice()
{
    return [](const std::string &text, platform::MsgIcon icon, const std::string &caption) {
        platform::ShowMessage(text, caption, icon);
    };
}
