#include "gui/shell/Application.h"
#include "platform/Fonts.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

// The dialogs' suite runs offscreen on one screen of a 1366x768 laptop, unless
// a display of its own (Xvfb at that size) is given.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = dir.filePath("laptop.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
                "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    TApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
