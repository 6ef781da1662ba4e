/*
 * Keeps a Qt binary resource file registered while the object lives and builds the paths of its
 * numbered resources; for example, id 7 gives ":/drumvel/7".
 */
#include "ResourceLibrary.h"
#include <QResource>
#include <QString>

namespace platform {

ResourceLibrary::ResourceLibrary(std::string rccPath)
    : m_path(std::move(rccPath)),
      m_loaded(QResource::registerResource(QString::fromStdString(m_path)))
{
}

ResourceLibrary::~ResourceLibrary()
{
    if (m_loaded)
        QResource::unregisterResource(QString::fromStdString(m_path));
}

bool ResourceLibrary::Release()
{
    if (!m_loaded)
        return true;
    // Cleared first, so the destructor never unregisters again, even when this call fails.
    m_loaded = false;
    return QResource::unregisterResource(QString::fromStdString(m_path));
}

std::string ResourceLibrary::ResourcePath(unsigned id)
{
    return ":/drumvel/" + std::to_string(id);
}

} // namespace platform
