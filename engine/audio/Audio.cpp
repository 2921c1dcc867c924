/*
 * Splits sound into a front, which decides whether and on which channel an effect plays, and a
 * backend, which carries it out. The front keeps a list of running plays with their end times and
 * derives the free channels, the cap and the choice of a play to stop from that list. beginFrame()
 * moves the clock and the frame number that playSound() relies on, so it belongs before the plays
 * of a frame. Cues take channels from the top down, and the other effects share those below. Music
 * calls go straight to the backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

// --- Desktop ------------------------------------------------------------------------------------

// A game without sound says so once, not at every play.
void DesktopAudio::silent() {
    if (m_said) return;
    m_said = true;
    writeLog("audio: no sound (muted or no audio device): music and effects are not played");
}

void DesktopAudio::playMusic(const std::string&, bool) {
    // The state is kept although nothing is heard, so isMusicPlaying() still answers by the calls
    // made.
    m_music = MusicState::Playing;
    silent();
}

void DesktopAudio::stopMusic(bool) {
    m_music = MusicState::Stopped;
}

void DesktopAudio::pauseMusic() {
    if (m_music == MusicState::Playing) m_music = MusicState::Paused;
}

void DesktopAudio::resumeMusic() {
    // Only a paused track resumes; one that was stopped stays stopped.
    if (m_music == MusicState::Paused) m_music = MusicState::Playing;
}

void DesktopAudio::loadSound(const std::string&) {}

void DesktopAudio::playSound(int, const std::string&, bool, float, float, float, int) {
    silent();
}

void DesktopAudio::stopSound(int) {}

void DesktopAudio::stopAllSounds() {}

void DesktopAudio::unloadSound(const std::string&) {}

// --- Recording ----------------------------------------------------------------------------------

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    musicFile = file;
    musicPlays.push_back(file);
    musicLoop = loop;
    musicState = MusicState::Playing;
    // Cleared so that the flag speaks of a stop that came after this start.
    musicReleased = false;
}

void RecordingAudio::stopMusic(bool release) {
    musicState = MusicState::Stopped;
    musicReleased = release;
}

void RecordingAudio::pauseMusic() {
    if (musicState == MusicState::Playing) musicState = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
    if (musicState == MusicState::Paused) musicState = MusicState::Playing;
}

void RecordingAudio::unloadSound(const std::string& file) {
    // `loaded` holds what is loaded now, while `unloads` also notes files that were not loaded.
    loaded.erase(file);
    unloads.push_back(file);
}

double RecordingAudio::soundLength(const std::string& file) {
    auto it = lengths.find(file);
    return it != lengths.end() ? it->second : defaultLength;
}

// --- Front --------------------------------------------------------------------------------------

Audio& Audio::instance() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static auto* audio = new Audio();
    return *audio;
}

Audio::Audio() : m_backend(std::make_unique<DesktopAudio>()) {}

void Audio::playMusic(const std::string& file, bool loop) {
    m_backend->playMusic(file, loop);
}
void Audio::stopMusic(bool release) {
    m_backend->stopMusic(release);
}
void Audio::pauseMusic() {
    m_backend->pauseMusic();
}
void Audio::resumeMusic() {
    m_backend->resumeMusic();
}
bool Audio::isMusicPlaying() const {
    return m_backend->isMusicPlaying();
}
void Audio::loadSound(const std::string& file) {
    m_backend->loadSound(file);
}

void Audio::beginFrame(double now) {
    m_now = now;
    // A new number makes the entries of m_startedThisFrame stale without clearing the map.
    ++m_frame;
    prune();
}

void Audio::prune() {
    // A play is over at its end time itself: one started at 2.0 with length 0.5 goes at 2.5. A
    // loop ends at infinity and stays.
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [this](const Voice& v) { return v.end <= m_now; }),
        m_voices.end());
}

template <class Pred>
int Audio::oldest(Pred which) const {
    int best = -1;
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        const Voice& v = m_voices[i];
        if (!which(v)) continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        // A one-shot started at 9 s is chosen before a loop started at 1 s. Plays of one frame
        // share a start time, so the lower id decides.
        const Voice& b = m_voices[std::size_t(best)];
        // A one-shot goes before a loop; among equals the one that started first.
        if (v.loop != b.loop ? !v.loop : (v.start < b.start || (v.start == b.start && v.id < b.id)))
            best = static_cast<int>(i);
    }
    return best;
}

void Audio::evict(std::size_t voice) {
    // The id is read first, because erase() shifts the later plays down. Indexes found before this
    // call are no longer valid after it.
    const int id = m_voices[voice].id;
    m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(voice));
    m_backend->stopSound(id);
}

int Audio::freeChannel() const {
    const int shared = kChannels - static_cast<int>(m_cues.size());
    std::vector<bool> busy(std::size_t(shared), false);
    // Plays on cue channels lie beyond the end of `busy` and are left out.
    for (const Voice& v : m_voices)
        if (v.channel < shared) busy[std::size_t(v.channel)] = true;
    for (int c = 0; c < shared; ++c)
        if (!busy[std::size_t(c)]) return c;
    return -1;
}

int Audio::playSound(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The same effect again in this frame: that play it is (a looping one starts as asked).
    auto started = m_startedThisFrame.find(file);
    // The pitch, pan and gain of the repeated call are dropped along with it.
    if (!loop && started != m_startedThisFrame.end() && started->second.first == m_frame)
        return started->second.second;
    prune();
    int channel = -1;
    auto cue = std::find(m_cues.begin(), m_cues.end(), file);
    if (cue != m_cues.end()) {
        // The first cue gets channel 31, the second 30. A new play of a cue replaces its previous
        // one, so the play cap does not come into it.
        channel = kChannels - 1 - static_cast<int>(cue - m_cues.begin());
        int previous = oldest([channel](const Voice& v) { return v.channel == channel; });
        if (previous >= 0) evict(std::size_t(previous));
    } else {
        // Its own oldest play makes room when the effect is at its cap; the oldest of all when
        // every channel is busy.
        int same = 0;
        for (const Voice& v : m_voices) same += v.file == file;
        // Counted before the new play is added: with a cap of 4, the fifth start stops one first
        // and four remain.
        if (same >= m_playCap) {
            int first = oldest([&file](const Voice& v) { return v.file == file; });
            if (first >= 0) evict(std::size_t(first));
        }
        channel = freeChannel();
        if (channel < 0) {
            const int shared = kChannels - static_cast<int>(m_cues.size());
            int first = oldest([shared](const Voice& v) { return v.channel < shared; });
            if (first >= 0) {
                // The channel is read before evict() removes the entry it comes from.
                channel = m_voices[std::size_t(first)].channel;
                evict(std::size_t(first));
            }
        }
        if (channel < 0) channel = 0;
    }
    const int id = m_nextId++;
    m_backend->playSound(id, file, loop, pitch, pan, gain, channel);
    const double length = loop ? std::numeric_limits<double>::infinity() : m_backend->soundLength(file);
    // A play of length 0 is not tracked, so it holds no channel and does not count towards the
    // cap, but it still has an id.
    if (length > 0) m_voices.push_back(Voice{id, file, channel, m_now, m_now + length, loop});
    // Loops are not noted, so a one-shot of the same effect can still start in the frame of a
    // loop.
    if (!loop) m_startedThisFrame[file] = {m_frame, id};
    return id;
}

void Audio::stopSound(int id) {
    // m_nextId is the first id not yet handed out, so the valid ones run from 1 to m_nextId - 1.
    if (id < 1 || id >= m_nextId) return;
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; }),
        m_voices.end());
    m_backend->stopSound(id);
}

void Audio::stopAllSounds() {
    m_voices.clear();
    m_backend->stopAllSounds();
}

bool Audio::setCue(const std::string& file) {
    if (isCue(file)) return true;
    if (static_cast<int>(m_cues.size()) >= kMaxCues) {
        writeLog("audio: no channel left to keep for \"%s\"", file.c_str());
        return false;
    }
    // Cues are only appended, because a cue's channel follows from its place in the list. With
    // this one added, the shared channels are one fewer.
    m_cues.push_back(file);
    // A play already on the channel now kept goes.
    const int channel = kChannels - static_cast<int>(m_cues.size());
    int there = oldest([channel](const Voice& v) { return v.channel == channel; });
    if (there >= 0) evict(std::size_t(there));
    return true;
}

bool Audio::isCue(const std::string& file) const {
    return std::find(m_cues.begin(), m_cues.end(), file) != m_cues.end();
}

void Audio::setPlayCap(int plays) {
    // A start always adds one play, so a cap below 1 could not be kept.
    m_playCap = std::max(1, plays);
}

std::vector<int> Audio::playing() const {
    std::vector<int> ids;
    for (const Voice& v : m_voices)
        if (v.end > m_now) ids.push_back(v.id);
    return ids;
}
void Audio::unloadSound(const std::string& file) {
    m_backend->unloadSound(file);
}

AudioBackend& Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<DesktopAudio>();
    // The plays of the backend before are not this one's.
    m_voices.clear();
    // An entry left from this frame would make the next start return an old id and play nothing on
    // the new backend. Ids, cues and the cap carry on.
    m_startedThisFrame.clear();
    return *m_backend;
}

void Audio::reset() {
    m_backend = std::make_unique<DesktopAudio>();
    m_nextId = 1;
    m_now = 0;
    m_frame = 0;
    m_voices.clear();
    // The frame number is 0 again, so old entries could match it and swallow a play.
    m_startedThisFrame.clear();
    m_cues.clear();
    m_playCap = kDefaultPlayCap;
}

}  // namespace engine
