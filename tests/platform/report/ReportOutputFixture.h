// A report of three labels prepared in the set-up, and the Poppler tools
// that read its PDF files back.
#pragma once
#include "platform/report/Report.h"
#include "platform/report/UserDataSet.h"
#include "TestFolder.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// The number after a label of pdfinfo's output ("Pages:   3").
inline std::string InfoField(const std::string &info, const std::string &label)
{
    const std::size_t at = info.find(label + ":");
    if (at == std::string::npos)
        return {};
    const std::size_t start = info.find_first_not_of(' ', at + label.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

// What a Poppler tool prints for the file.
inline std::string Poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return process.readAllStandardOutput().toStdString();
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.LoadFromBytes(R"(<report name="labels"><page width="100" height="150"/>
            <band name="MasterData1" height="150">
            <text name="T" left="10" top="10" width="80" height="20" size="14">[v]</text>
            <barcode name="B" left="10" top="40" width="80" height="25">[code]</barcode>
            </band></report>)"));
        data.SetRangeEndCount(3);
        r.FindBand("MasterData1")->dataSet = &data;
        r.OnGetValue = [this](const std::string &name, std::optional<std::string> &value) {
            if (name == "v")
                value = "Label " + std::to_string(data.RecNo() + 1) + " 台北市";
            else
                value = "PX" + std::to_string(1000 + data.RecNo());
        };
        ASSERT_TRUE(r.PrepareReport());
    }

    report::Report r;
    report::UserDataSet data;
    TestFolder folder;
};
