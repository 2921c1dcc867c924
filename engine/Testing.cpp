#include "engine/Testing.h"

#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Notifications.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SpriteFrames.h"
#include "engine/Textures.h"

namespace engine::testing {

void resetAll() {
    AutoreleasePool::instance().drain();
    // Before the queue is cleared: the worker hands nothing over once it has stopped.
    HttpClient::instance().reset();
    MainThreadQueue::instance().clear();
    // Scenes go first: their nodes withdraw from the scheduler, the action manager and the
    // notification centre as they die.
    Runtime::instance().reset();
    AutoreleasePool::instance().drain();
    MainThreadQueue::instance().clear();
    Notifications::instance().reset();
    SpriteFrames::instance().reset();
    Textures::instance().reset();
    Files::instance().reset();
    setRandomSource(nullptr);
    Audio::instance().reset();
    clearVibrations();
}

}  // namespace engine::testing
