#pragma once

#include <string>
#include <vector>

class CGlobalData;

// The game's sound effects over the engine's audio. Screens play effects through
// CGlobalData::SetEffectSound, which applies the effect option; the music is CGlobalData's own.
class SoundManager {
public:
    // Created on the first call; lives until the process ends.
    static SoundManager* getInstance();
    // destroy(), then the instance goes (nothing in the game calls it).
    static void releaseInstance();
    static CGlobalData* G_Data();

    // Preloads the 44 default effects, once per process: all of them before the title, so that
    // the first play of an effect does not stall a frame. The cues (the clear and defeat banner
    // "snd/s45.wav", the game-over box "snd/s46.wav", the bonus stage "snd/s56.wav") get channels
    // of their own.
    void loadDefault();
    // Pitch 1, centred, full gain; returns the engine's sound id.
    int playEffect(std::string file, bool loop);
    void stopEffect(int id);
    void stopAllEffect();
    // Only while the vibration option is on.
    void playVibrate(float seconds);

    // A list of further effects, preloaded and unloaded together (nothing in the game uses it).
    void addEffect(std::string file);
    void loadEffect();
    void unloadEffect();
    // Unloads the defaults (a later loadDefault preloads them again), then the list.
    void destroy();

    // The default effects in preload order: "snd/s04.wav".."snd/s27.wav", "snd/s33.wav"..
    // "snd/s49.wav", "snd/s50.mp3", "snd/s55.wav", "snd/s56.wav".
    static const std::vector<std::string>& DefaultEffects();

private:
    SoundManager() = default;

    std::vector<std::string> m_effects;
};
