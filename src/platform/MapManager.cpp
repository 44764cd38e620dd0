/*
 * Stores the key, and counts as started only when the key is not empty.
 */
#include "MapManager.h"

bool MapManager::start(const QString &key)
{
    m_key = key;
    m_started = !key.isEmpty();
    return m_started;
}
