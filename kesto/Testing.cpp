/*
 * Unobserves each registration listed in g_ServerManager before clearing that list, because its
 * entries hold the target and tag needed to unobserve.
 */
#include "kesto/Testing.h"

#include "engine/scene/Notifications.h"
#include "kesto/KestoManager.h"
#include "kesto/ServerManager.h"

namespace Kesto::testing {

void resetAll() {
    KestoManager::getInstance()->packetCount = 0;
    for (const NotiCenterInfo& entry : g_ServerManager.notiList)
        engine::Notifications::instance().unobserve(entry.target, entry.tag);
    g_ServerManager.notiList.clear();
    g_ServerManager.notiCount = 0;
    g_ServerManager.forgetAllPosted();
}

}  // namespace Kesto::testing
