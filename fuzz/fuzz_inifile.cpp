// The ini file: a file read, written back and read again reads the same, a
// second save changes no byte, and every write it takes reads back.
#include "FuzzIniFile.h"
#include "platform/AppFolder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(TIniFile &ini, const std::string &section, const std::string &key,
           const std::string &value)
{
    const fuzzini::Snapshot before = fuzzini::Take(ini);
    if (!ini.WriteString(section, key, value)) {
        FuzzCheck(fuzzini::Take(ini) == before, "a refused write changes nothing");
        return;
    }
    FuzzCheck(ini.ReadString(section, key, "\x01missing") == value, "a write reads back");
    FuzzCheck(ini.SectionExists(section), "a write makes its section");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refusals are logged; a folder that cannot exist keeps a long run from
    // filling the disk with log lines.
    platform::SetAppFolder("/dev/null/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string path = fuzzini::WriteInput(in.ConsumeRandomLengthString(4096));
    TIniFile ini(path);
    while (in.remaining_bytes() > 0) {
        const std::string section = in.ConsumeRandomLengthString(16);
        const std::string key = in.ConsumeRandomLengthString(16);
        const std::string value = in.ConsumeRandomLengthString(16);
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            write(ini, section, key, value);
            break;
        case 1:
            ini.DeleteKey(section, key);
            break;
        default:
            ini.EraseSection(section);
            FuzzCheck(!ini.SectionExists(section), "an erased section is gone");
            break;
        }
    }
    const fuzzini::Snapshot inMemory = fuzzini::Take(ini);
    ini.UpdateFile();
    const std::string saved = bytesOf(path);
    TIniFile again(path);
    FuzzCheck(fuzzini::Take(again) == inMemory, "read, write, read gives the same");
    again.UpdateFile();
    FuzzCheck(bytesOf(path) == saved, "a second save changes no byte");
    return 0;
}
