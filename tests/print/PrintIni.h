/*
 * Writes the given INI text, by default the shipped delivery, temperature, size and other code
 * sections, into default.ini inside a TestFolder owned by the object, then opens that file as a
 * TIniFile. Section hands out a TIniConfig bound to one named section of that open file. Every
 * config returned keeps a raw pointer to the TIniFile, so it must not outlive the PrintIni that
 * created it.
 */
#pragma once
// default.ini's code sections as shipped, in a file of the test's own.
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "TestFolder.h"

#include <memory>

class PrintIni {
public:
    // Callers pass their own text when they need sections other than the shipped codes, as the
    // tally-base test does.
    explicit PrintIni(const std::string &text = ShippedCodes())
    {
        // This body runs after m_folder has been constructed, because members are initialised
        // before the body and m_folder is declared first, so the folder exists when default.ini is
        // written.
        TestFolder::write(m_folder.file("default.ini"), text);
        m_ini = std::make_unique<TIniFile>(m_folder.file("default.ini"));
    }
    std::unique_ptr<TIniConfig> Section(const std::string &name)
    {
        // m_ini.get() is borrowed and not owned; the returned config is valid only while this
        // PrintIni lives.
        return std::make_unique<TIniConfig>(m_ini.get(), name);
    }

    static std::string ShippedCodes()
    {
        // Each line is caption=code, as in the shipped file; the codes are compared as text, so
        // leading zeros such as 0001 are kept.
        return "[delivery_timezone]\n中午前=1\n17-20時=4\n不指定=2\n"
               "[asap_delivery_timezone]\n13時=6\n15時=7\n17時=8\n19時=9\n"
               "[old_delivery_timezone]\n中午前=1\n12-17時=2\n不指定=3\n17-20時=4\n指定時段=5\n"
               "[temperature]\n常溫=0001\n冷藏=0002\n冷凍=0003\n"
               "[package_size]\n60cm=0001\n90cm=0002\n120cm=0003\n150cm=0004\n"
               "[distance]\n同縣市=00\n外縣市=01\n離島=02\n"
               "[fragileness]\n否=N\n是=Y\n"
               "[precision]\n否=N\n是=Y\n"
               "[special_zip]\n97145=1\n";
    }

private:
    // Declared before m_ini, so m_ini is destroyed first and the INI file is closed before its
    // folder goes away.
    TestFolder m_folder;
    std::unique_ptr<TIniFile> m_ini;
};
