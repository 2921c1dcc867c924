#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// What plays the sounds. The front (Audio) hands out the sound ids, filters unknown ones and
// chooses the channel of each play.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void loadSound(const std::string& file) = 0;
    // On that channel (0 .. Audio::kChannels - 1), stopping what it played before.
    virtual void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain,
                           int channel) = 0;
    virtual void stopSound(int id) = 0;
    virtual void stopAllSounds() = 0;
    virtual void unloadSound(const std::string& file) = 0;
    // Seconds one play of the effect lasts; 0 when it plays nothing (missing, or no device).
    virtual double soundLength(const std::string& file) = 0;
};

enum class MusicState { Stopped, Playing, Paused };

// Desktop without sound (muted, or no audio device): plays nothing, and says so once.
class DesktopAudio : public AudioBackend {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return m_music == MusicState::Playing; }
    void loadSound(const std::string& file) override;
    void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain,
                   int channel) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    void unloadSound(const std::string& file) override;
    double soundLength(const std::string&) override { return 0; }

private:
    void silent();

    MusicState m_music = MusicState::Stopped;
    bool m_said = false;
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
        int channel;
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
    void playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain,
                   int channel) override {
        plays.push_back({id, file, loop, pitch, pan, gain, channel});
    }
    void stopSound(int id) override { stops.push_back(id); }
    void stopAllSounds() override { ++stopAllCount; }
    void unloadSound(const std::string& file) override;
    // As set in `lengths`, else `defaultLength` (0: a play is over as soon as it started).
    double soundLength(const std::string& file) override;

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
    std::map<std::string, double> lengths;
    double defaultLength = 0;
};

// The one audio engine of the process: background music and sound effects.
//
// Effects share kChannels channels. Bursts of the same effect (fifty fish at once) are held in:
//   - an effect starts at most once a frame: a second start in the same frame is that first play
//     (its id);
//   - an effect plays at most playCap() times at once: a further start stops its oldest play;
//   - with every channel busy, a start stops the oldest play (a looping one only when all are);
//   - a cue (setCue: the stage clear, the defeat, the bonus stage) keeps a channel of its own,
//     which no other effect takes.
// A play lasts its sound's length (the backend's), on the frame clock that beginFrame() moves.
class Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxCues = 8;
    static constexpr int kDefaultPlayCap = 4;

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

    // A new frame at `now` (seconds of the frame clock): plays that ended are let go.
    void beginFrame(double now);
    // Keeps a channel for that effect (at most kMaxCues; false beyond, with a log line).
    bool setCue(const std::string& file);
    bool isCue(const std::string& file) const;
    void setPlayCap(int plays);
    int playCap() const { return m_playCap; }
    // Effects sounding now (for tests): ids in start order.
    std::vector<int> playing() const;

    // Installs a backend (null restores the desktop one). Returns the installed one.
    AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    // Desktop backend, ids from 1 again (tests).
    void reset();

private:
    Audio();
    struct Voice {
        int id;
        std::string file;
        int channel;
        double start;
        double end;  // infinite for a loop
        bool loop;
    };
    void prune();
    // Stops a play to make room.
    void evict(std::size_t voice);
    // The oldest of the plays that pass `which`, a one-shot before a loop; -1 if none does.
    template <class Pred>
    int oldest(Pred which) const;
    int freeChannel() const;

    std::unique_ptr<AudioBackend> m_backend;
    int m_nextId = 1;
    double m_now = 0;
    std::uint64_t m_frame = 0;
    std::vector<Voice> m_voices;
    std::map<std::string, std::pair<std::uint64_t, int>> m_startedThisFrame;  // file: (frame, id)
    std::vector<std::string> m_cues;  // cue k plays on channel kChannels - 1 - k
    int m_playCap = kDefaultPlayCap;
};

}  // namespace engine
