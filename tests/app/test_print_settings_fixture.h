// The print settings tabs' fixture: the window with the gateway stand-in, the
// settings tab on the session kit, and the program's start without a window
// for the tabs alone.
#pragma once
#include "test_show_fixture.h"
#include "ProgramBoxes.h"
#include "ServiceKit.h"
#include "SettingsTabKit.h"

#include "foundation/Logger.h"
#include "gui/print/CustomTallyBaseFrm.h"
#include "gui/print/PaymentRangeSheet.h"
#include "gui/print/PrintOptionsSheet.h"
#include "print/PrintSettingsSave.h"
#include "WindowDriver.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace printsettingstest {

using showtest::Contains;

inline constexpr const char *kSaved = "儲存成功！";

} // namespace printsettingstest

class PrintSettingsTest : public GatewayWindowFixture {
protected:
    void SetDefaultIni(const std::string &section, const std::string &key, const std::string &value)
    {
        TIniFile ini(PathOf("default.ini").string());
        ini.WriteString(section, key, value);
        ini.UpdateFile();
    }

    // The shown window, defined apart so that only the suites that build it
    // depend on the shell.
    std::unique_ptr<TMainFormCore> ShowForm();

    // The settings tab, started and first shown as the window shows it.
    std::unique_ptr<SettingsTabKit> ShowTab()
    {
        MatchGatewayAccounts();
        auto kit = std::make_unique<SettingsTabKit>(std::vector<std::string>{Folder() + kBaseName, "-t"});
        EXPECT_TRUE(kit->Start());
        Messages.clear();
        return kit;
    }

    // The program's log with the kit's process id, as the window hands it to its tabs.
    static TPrintSettingsSave::TLog KitLog(ServiceKit &kit)
    {
        return [&kit](const char *level, const char *tag, const std::string &text) {
            kit.Logger().Write(level, kit.ProcessId(), tag, text);
        };
    }

    // The print options tab alone, loaded as the show sequence loads it.
    std::unique_ptr<TPrintOptionsSheet> LoadSheet(ServiceKit &kit)
    {
        auto sheet = std::make_unique<TPrintOptionsSheet>(kit.Config, KitLog(kit), ProgramBoxes());
        sheet->Load();
        Messages.clear();
        return sheet;
    }

    // The bytes of the files the pages write, to see that a refusal wrote nothing.
    std::string Written() const { return ReadFile(MainIniName()) + ReadFile("default.ini"); }

    static void Choose(QComboBox *combo, const char *text)
    {
        const int index = combo->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }
};

