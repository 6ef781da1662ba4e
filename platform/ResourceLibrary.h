// The resource library: a Qt binary resource file of numbered resources.
#pragma once
#include <string>

namespace platform {

// Stands in for the loaded resource library: a Qt binary resource file,
// registered while the object lives. Resource number N of the library is the
// file ":/drumvel/N".
class ResourceLibrary {
public:
    explicit ResourceLibrary(std::string rccPath);
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary &) = delete;
    ResourceLibrary &operator=(const ResourceLibrary &) = delete;

    bool IsLoaded() const { return m_loaded; }
    // Unregisters the file now; false when the registry refused.
    bool Release();
    const std::string &Path() const { return m_path; }
    // The path of resource number id inside the library.
    static std::string ResourcePath(unsigned id);

private:
    std::string m_path;
    bool m_loaded = false;
};

} // namespace platform
