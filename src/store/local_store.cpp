/*
 * Opens the boxes in the order of kBoxNames and looks them up by name; an unknown name ends the
 * program through qFatal.
 */
#include "local_store.h"

#include "record_adapters.h"

namespace kinelo::store {

LocalStore::LocalStore(const QString& directory, const QString& defaultDiscoveryUrl)
    : m_directory(directory), m_defaultDiscoveryUrl(defaultDiscoveryUrl)
{
    // Must come before the boxes, since each one replays its file, and decodes its records, while
    // it is being constructed.
    registerRecordAdapters(m_adapters);
    m_boxes.reserve(kBoxNames.size());
    for (const char* name : kBoxNames)
        m_boxes.push_back(std::make_unique<LocalBox>(directory, QString::fromLatin1(name), m_adapters));
}

LocalStore::~LocalStore() = default;

LocalBox& LocalStore::box(const QString& name) const
{
    for (const auto& box : m_boxes) {
        if (box->name() == name)
            return *box;
    }
    qFatal("No box named %s", qPrintable(name));
}

} // namespace kinelo::store
