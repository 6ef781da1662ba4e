/*
 * Opens the installed default.ini and specialzip.ini, makes one view for each of eight code
 * sections of default.ini plus the special_zip view, and lays them out in the order
 * TPrintVarSections is given elsewhere. Prepare runs SetWaybillPrintVars at a fixed moment, so the
 * derived keys do not depend on the clock. Temperatures and PackageSizes return a section's
 * name-value pairs in file order for the statistics code.
 */
#pragma once
// The shipped default.ini's code sections, as the main window keeps them.
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "print/WaybillPrintVars.h"
#include "reports/Statistics.h"

#include <QDateTime>
#include <memory>

class DefaultSections {
public:
    // Members are initialized in declaration order (m_ini, m_zipIni, m_zip), so m_zip always gets
    // a file that already exists; the views are destroyed before the files.
    DefaultSections()
        : m_ini(std::make_unique<TIniFile>(PELLIX_INSTALL_DIR "/default.ini")),
          m_zipIni(std::make_unique<TIniFile>(PELLIX_INSTALL_DIR "/specialzip.ini")),
          m_zip(std::make_unique<TIniConfig>(m_zipIni.get(), "special_zip"))
    {
        // The order of these names fixes the indices used below: 3 is package_size and 7 is
        // temperature.
        for (const char *name : {"delivery_timezone", "old_delivery_timezone", "asap_delivery_timezone",
                                 "package_size", "distance", "fragileness", "precision", "temperature"})
            m_views.push_back(std::make_unique<TIniConfig>(m_ini.get(), name));
        sections = {m_views[0].get(), m_views[1].get(), m_views[2].get(), m_views[3].get(),
                    m_views[4].get(), m_views[5].get(), m_views[6].get(), m_views[7].get(), m_zip.get()};
    }

    void Prepare(TWaybill &waybill) const
    {
        SetWaybillPrintVars(waybill, sections, QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }

    // The pairs come in index order, and an empty section gives an empty list.
    static statistics::CodeLines Lines(const TIniConfig &view)
    {
        statistics::CodeLines lines;
        for (int i = 0; i < view.Count(); ++i)
            lines.emplace_back(view.NameAt(i), view.ValueAt(i));
        return lines;
    }
    statistics::CodeLines Temperatures() const { return Lines(*m_views[7]); }
    statistics::CodeLines PackageSizes() const { return Lines(*m_views[3]); }

    // The pointers refer to views this object owns, so they are valid only while it lives.
    TPrintVarSections sections;

private:
    std::unique_ptr<TIniFile> m_ini, m_zipIni;
    std::unique_ptr<TIniConfig> m_zip;
    std::vector<std::unique_ptr<TIniConfig>> m_views;
};
