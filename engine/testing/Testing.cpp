#include "engine/testing/Testing.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Device.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Textures.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"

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
    Fonts::instance().reset();
    Files::instance().reset();
    LayoutLoader::clearCache();
    ParticleSystem::clearCache();
    setRandomSource(nullptr);
    Audio::instance().reset();
    clearVibrations();
}

}  // namespace engine::testing
