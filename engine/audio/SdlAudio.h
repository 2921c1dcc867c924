#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer: music streamed from its file (looping or once), effects as loaded
// chunks on mixed channels, each play known by the id the front hands out, with its gain and pan.
// SDL_mixer has no pitch: plays keep theirs unheard. A file that is missing or does not decode
// plays nothing, with one log line.
class SdlAudio : public AudioBackend {
public:
    // Null, with a log line, when there is no audio device: the caller keeps the silent backend.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void loadSound(const std::string& file) override;
    void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain,
                   int channel) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    void unloadSound(const std::string& file) override;
    double soundLength(const std::string& file) override;

    // The channel playing that id, or -1 (tests).
    int channelOf(int id) const;

private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& file);

    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    bool m_musicPaused = false;
    std::map<std::string, Mix_Chunk*> m_chunks;  // null: did not load (logged once)
    std::vector<int> m_channelIds;               // the id last played on each channel
};

}  // namespace engine
