// What an installation holds: the application folder laid out by the build
// never loses the user's files, and the shipped configuration carries the
// values the program relies on.
#include "AppFolderFixture.h"
#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"

#include <QProcess>
#include <QStringList>

namespace {

namespace fs = std::filesystem;
using apptest::ReadText;
using apptest::WriteText;

const fs::path kInstall(PELLIX_INSTALL_DIR);

int RunLayOut(const fs::path &dest, const fs::path &resource)
{
    QProcess cmake;
    cmake.start(PELLIX_CMAKE_COMMAND,
                {"-DSOURCE=" + QString::fromStdString(kInstall.string()),
                 "-DDEST=" + QString::fromStdString(dest.string()), "-DBASE_NAME=shipper",
                 "-DRESOURCE_FILE=" + QString::fromStdString(resource.string()), "-P",
                 QString::fromStdString((kInstall / "LayOut.cmake").string())});
    if (!cmake.waitForFinished(60000))
        return -1;
    return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
}

const char *const kIniFiles[] = {"kestrin.ini", "default.ini",    "code.ini",
                                 "replace.ini", "template.ini",   "skelpo.ini",
                                 "specialzip.ini", "tallybase.ini"};

} // namespace

TEST(LayOutTest, FillsTheFolderAndNeverReplacesTheUsersFiles)
{
    TestFolder temp("pellix-layout");
    const fs::path dest = temp.dir() / "app";
    const fs::path resource = temp.dir() / "drumvel.rcc";
    WriteText(resource, "first build");

    ASSERT_EQ(RunLayOut(dest, resource), 0);
    // The main configuration carries the executable's name.
    EXPECT_EQ(ReadText(dest / "shipper.ini"), ReadText(kInstall / "pellix.ini"));
    EXPECT_FALSE(fs::exists(dest / "pellix.ini"));
    for (const char *name : kIniFiles)
        EXPECT_EQ(ReadText(dest / name), ReadText(kInstall / name)) << name;
    EXPECT_EQ(ReadText(dest / "drumvel.rcc"), "first build");

    // The user's settings survive the next build; the program file follows it.
    WriteText(dest / "shipper.ini", "[current]\naccount_id=mine\n");
    WriteText(dest / "default.ini", "[version]\ndatabase=7\n");
    fs::remove(dest / "code.ini");
    WriteText(resource, "second build");

    ASSERT_EQ(RunLayOut(dest, resource), 0);
    EXPECT_EQ(ReadText(dest / "shipper.ini"), "[current]\naccount_id=mine\n");
    EXPECT_EQ(ReadText(dest / "default.ini"), "[version]\ndatabase=7\n");
    EXPECT_EQ(ReadText(dest / "code.ini"), ReadText(kInstall / "code.ini"));
    EXPECT_EQ(ReadText(dest / "drumvel.rcc"), "second build");
}

// Values the program's rules name, as the shipped files must give them.
struct ShippedValue {
    const char *file;
    const char *section;
    const char *key;
    const char *value;
};

class ShippedConfigurationTest : public ::testing::TestWithParam<ShippedValue> {};

TEST_P(ShippedConfigurationTest, GivesTheValue)
{
    const ShippedValue &entry = GetParam();
    TIniFile ini((kInstall / entry.file).string());
    EXPECT_TRUE(ini.ValueExists(entry.section, entry.key));
    EXPECT_EQ(ini.ReadString(entry.section, entry.key, "(missing)"), entry.value);
}

const ShippedValue kShippedValues[] = {
    // Option defaults the constructor would otherwise write.
    {"default.ini", "rangevisa_mode", "rangevisa_mode", "0"},
    {"default.ini", "rangevisa_mode", "rangevisa_max", ""},
    {"default.ini", "rangevisa_mode", "rangevisa_min", ""},
    {"default.ini", "rangepay_mode", "rangepay_mode", "0"},
    {"default.ini", "rangepay_mode", "rangepay_max", ""},
    {"default.ini", "rangepay_mode", "rangepay_min", ""},
    {"default.ini", "tallybase_mode", "tallybase_mode", "0"},
    {"default.ini", "directprint_mode", "directprint_mode", "0"},
    {"default.ini", "directprint_mode", "printer_name", ""},
    {"default.ini", "product_name", "其它", "0001"},
    // Limits read when the window is first shown.
    {"default.ini", "collect", "limit", "100000"},
    {"default.ini", "insurance_max", "limit_max", "100000"},
    {"default.ini", "insurance_min", "limit_min", "20001"},
    {"default.ini", "report", "max_count", "5000"},
    // Codes and captions the rules compare with.
    {"default.ini", "temperature", "常溫", "0001"},
    {"default.ini", "package_size", "150cm", "0004"},
    {"default.ini", "report_kind", "標準", "kind0"},
    {"default.ini", "report_kind", "版型5", "kind5"},
    // The format editor's conversion names pick the code lists.
    {"default.ini", "factor", "配達時段代碼", "delivery_timezone"},
    {"default.ini", "factor", "溫層代碼", "temperature"},
    {"default.ini", "factor", "尺寸代碼", "package_size"},
    {"default.ini", "factor", "距離代碼", "distance"},
    {"default.ini", "factor", "易碎代碼", "fragileness"},
    {"default.ini", "factor", "精密儀器代碼", "precision"},
    // The gateway client's port; the stand-in answers on the loopback.
    {"kestrin.ini", "host", "Port", "8800"},
    {"skelpo.ini", "settings", "url", ""},
    {"pellix.ini", "current", "account_id", "8012345678"},
    // An ordinary waybill, the kind the upload counts take.
    {"pellix.ini", "current", "waybill_type", "1"},
    {"pellix.ini", "print", "HoriOffset", "0"},
    {"pellix.ini", "print", "VertOffset", "0"},
    // paper.ini as resource 256: the thermal-transfer kind and the captions
    // of the template codes kind, cool and collect make.
    {"drumvel/256.ini", "paper_type", "熱轉印", "2"},
    {"drumvel/256.ini", "paper_id", "32", "一般紙張(A4)-常溫"},
    {"drumvel/256.ini", "paper_id", "75", "熱轉印-低溫代收"},
    {"drumvel/256.ini", "paper_id", "120", "預印單號託運單-常溫"},
    {"drumvel/256.ini", "paper_id", "139", "點陣印表機-低溫代收"},
};

void PrintTo(const ShippedValue &entry, std::ostream *out)
{
    *out << entry.file << " [" << entry.section << "] " << entry.key;
}

// File, section and key in letters, digits and "_"; a key that has none of
// them (a Chinese name) stands by its place in the table.
std::string ShippedValueName(const ShippedValue &entry, std::size_t index)
{
    auto plain = [](std::string_view text) {
        std::string name;
        for (char c : text)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                name += c;
            else if (c == '.' || c == '/')
                name += '_';
        return name;
    };
    const std::string file(entry.file);
    std::string key = plain(entry.key);
    if (key.size() != std::string_view(entry.key).size())
        key = std::to_string(index);
    return plain(file.substr(0, file.rfind('.'))) + "_" + plain(entry.section) + "_" + key;
}

INSTANTIATE_TEST_SUITE_P(Installed, ShippedConfigurationTest, ::testing::ValuesIn(kShippedValues),
                         [](const auto &info) { return ShippedValueName(info.param, info.index); });

// Each [factor] line names a code list in code.ini and an option list in
// default.ini, and every rule's code is one of the option list's codes.
TEST(ShippedConfiguration, CodeListsHoldOnlyCodesOfTheirOptionLists)
{
    TIniFile defaults((kInstall / "default.ini").string());
    TIniFile codes((kInstall / "code.ini").string());
    TIniConfig factor(&defaults, "factor");
    ASSERT_EQ(factor.Count(), 6);
    for (std::int32_t i = 0; i < factor.Count(); ++i) {
        const std::string list = factor.ValueAt(i);
        TIniConfig options(&defaults, list);
        TIniConfig rules(&codes, list);
        EXPECT_GT(options.Count(), 0) << list;
        EXPECT_GT(rules.Count(), 0) << list;
        for (std::int32_t r = 0; r < rules.Count(); ++r)
            EXPECT_GE(options.IndexOfValue(rules.ValueAt(r)), 0) << list << " " << rules.NameAt(r);
    }
}
