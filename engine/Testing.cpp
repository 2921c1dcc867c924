#include "engine/Testing.h"

#include "engine/AutoreleasePool.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Notifications.h"
#include "engine/Random.h"

namespace engine::testing {

void resetAll() {
    AutoreleasePool::instance().drain();
    MainThreadQueue::instance().clear();
    Notifications::instance().reset();
    Files::instance().reset();
    setRandomSource(nullptr);
}

}  // namespace engine::testing
