/*
 * Finds the running executable's path through /proc/self/exe and derives the application folder
 * and base name from it. While a test override set by SetAppFolder is active, both come from the
 * override instead. InAppFolder resolves relative settings against that folder. A mutex guards the
 * override, which is held in a function-local static created on first use.
 */
#include "AppFolder.h"
#include "platform/FolderPath.h"
#include <filesystem>
#include <mutex>
#include <optional>

namespace platform {
namespace {
struct Override {
    std::string folder;
    std::string baseName;
};
std::mutex folderMutex;
std::optional<Override> &override_()
{
    static std::optional<Override> value;
    return value;
}

} // namespace

std::string ExePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed link read gives an empty path instead of an error.
    return ec ? std::string() : path.string();
}

std::string AppFolder()
{
    {
        std::lock_guard lock(folderMutex);
        // The lock covers only the override check. The /proc path is read after the lock is
        // released.
        if (override_())
            return override_()->folder;
    }
    return WithSlash(std::filesystem::path(ExePath()).parent_path().string());
}

std::string ExeBaseName()
{
    {
        std::lock_guard lock(folderMutex);
        if (override_())
            return override_()->baseName;
    }
    return std::filesystem::path(ExePath()).stem().string();
}

std::string InAppFolder(const std::string &setting)
{
    if (setting.empty())
        return setting;
    const std::filesystem::path path(setting);
    if (path.is_absolute())
        return setting;
    // For example, with folder "/opt/app/" and setting "data/../in/", the result is
    // "/opt/app/in/". Normalising keeps the trailing '/'.
    return (std::filesystem::path(AppFolder()) / path).lexically_normal().string();
}

void SetAppFolder(const std::string &folder, const std::string &baseName)
{
    std::lock_guard lock(folderMutex);
    override_() = Override{WithSlash(folder), baseName};
}

void ResetAppFolder()
{
    std::lock_guard lock(folderMutex);
    override_().reset();
}

} // namespace platform
