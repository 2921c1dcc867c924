#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// What plays the sounds. The front (Audio) hands out the sound ids and filters unknown ones.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void loadSound(const std::string& file) = 0;
    virtual void playSound(int id, const std::string& file, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopSound(int id) = 0;
    virtual void stopAllSounds() = 0;
    virtual void unloadSound(const std::string& file) = 0;
};

enum class MusicState { Stopped, Playing, Paused };

// Desktop: plays nothing and logs each call ("audio: ...").
class DesktopAudio : public AudioBackend {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return m_music == MusicState::Playing; }
    void loadSound(const std::string& file) override;
    void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    void unloadSound(const std::string& file) override;

private:
    MusicState m_music = MusicState::Stopped;
};

// Tests: records everything it is asked.
class RecordingAudio : public AudioBackend {
public:
    struct Play {
        int id;
        std::string file;
        bool loop;
        float pitch;
        float pan;
        float gain;
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicState == MusicState::Playing; }
    void loadSound(const std::string& file) override {
        loaded.insert(file);
        loads.push_back(file);
    }
    void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain) override {
        plays.push_back({id, file, loop, pitch, pan, gain});
    }
    void stopSound(int id) override { stops.push_back(id); }
    void stopAllSounds() override { ++stopAllCount; }
    void unloadSound(const std::string& file) override;

    std::string musicFile;  // the last one asked for
    bool musicLoop = false;
    MusicState musicState = MusicState::Stopped;
    bool musicReleased = false;  // the last stop released it
    std::vector<std::string> musicPlays;  // every track started, in order (each from its beginning)
    std::set<std::string> loaded;
    std::vector<std::string> loads;  // every load asked for, in order
    std::vector<Play> plays;
    std::vector<int> stops;
    int stopAllCount = 0;
    std::vector<std::string> unloads;
};

// The one audio engine of the process: background music and sound effects.
class Audio {
public:
    static Audio& instance();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void playMusic(const std::string& file, bool loop);
    void stopMusic(bool release);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void loadSound(const std::string& file);
    // Returns the sound's id, counted from 1.
    int playSound(const std::string& file, bool loop, float pitch, float pan, float gain);
    // Ids never handed out (and -1) are ignored.
    void stopSound(int id);
    void stopAllSounds();
    void unloadSound(const std::string& file);

    // Installs a backend (null restores the desktop one). Returns the installed one.
    AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    // Desktop backend, ids from 1 again (tests).
    void reset();

private:
    Audio();

    std::unique_ptr<AudioBackend> m_backend;
    int m_nextId = 1;
};

}  // namespace engine
