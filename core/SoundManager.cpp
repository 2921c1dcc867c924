/*
 * Plays and preloads sound effects through the engine's shared audio object, by file name. Two
 * sets are managed apart: the fixed defaults, guarded by the process-wide bDefault, and the list
 * in m_effects that addEffect fills and loadEffect preloads. destroy unloads both, and
 * releaseInstance runs it before deleting the object.
 */
#include "core/SoundManager.h"

#include <cstdio>

#include "core/CGlobalData.h"
#include "engine/audio/Audio.h"

namespace {

SoundManager* s_instance = nullptr;
// Process-wide, apart from the instance: the engine keeps preloaded effects whoever asked.
bool bDefault = false;

std::string effectName(int number, const char* extension) {
    char name[32];
    // The number is padded to two digits, so 4 with "wav" gives "snd/s04.wav".
    std::snprintf(name, sizeof(name), "snd/s%02d.%s", number, extension);
    return name;
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    if (!s_instance) s_instance = new SoundManager();
    return s_instance;
}

void SoundManager::releaseInstance() {
    if (!s_instance) return;
    // Must come before the delete: the destructor unloads nothing, so the engine would keep the
    // listed effects loaded.
    s_instance->destroy();
    delete s_instance;
    s_instance = nullptr;
}

CGlobalData* SoundManager::G_Data() {
    return CGlobalData::get_Instance();
}

const std::vector<std::string>& SoundManager::DefaultEffects() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int n = 4; n <= 27; ++n) v.push_back(effectName(n, "wav"));
        for (int n = 33; n <= 49; ++n) v.push_back(effectName(n, "wav"));
        v.push_back(effectName(50, "mp3"));
        v.push_back(effectName(55, "wav"));
        v.push_back(effectName(56, "wav"));
        return v;
    }();
    return names;
}

void SoundManager::loadDefault() {
    // The clear and defeat banner, the game-over box and the bonus stage keep channels of their
    // own: no burst of hits drowns them.
    for (const char* cue : {"snd/s45.wav", "snd/s46.wav", "snd/s56.wav"})
        engine::Audio::instance().setCue(cue);
    // Only the preload is skipped on later calls; the cues above are set again each time.
    if (bDefault) return;
    bDefault = true;
    for (const std::string& file : DefaultEffects()) engine::Audio::instance().loadSound(file);
}

int SoundManager::playEffect(std::string file, bool loop) {
    return engine::Audio::instance().playSound(file, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect(int id) {
    engine::Audio::instance().stopSound(id);
}

void SoundManager::stopAllEffect() {
    engine::Audio::instance().stopAllSounds();
}

void SoundManager::playVibrate(float seconds) {
    G_Data()->SetVibrator(seconds);
}

void SoundManager::addEffect(std::string file) {
    m_effects.push_back(std::move(file));
}

void SoundManager::loadEffect() {
    for (const std::string& file : m_effects) engine::Audio::instance().loadSound(file);
}

void SoundManager::unloadEffect() {
    for (const std::string& file : m_effects) engine::Audio::instance().unloadSound(file);
    // The names go too, so a later loadEffect loads nothing until addEffect has filled the list
    // again.
    m_effects.clear();
}

void SoundManager::destroy() {
    if (bDefault) {
        for (const std::string& file : DefaultEffects()) engine::Audio::instance().unloadSound(file);
        // Cleared so that the next loadDefault preloads again; while it is false, a repeated
        // destroy skips the defaults.
        bDefault = false;
    }
    unloadEffect();
}
