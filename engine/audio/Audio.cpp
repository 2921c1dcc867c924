#include "engine/audio/Audio.h"

#include "engine/base/Log.h"

namespace engine {

// --- Desktop ------------------------------------------------------------------------------------

void DesktopAudio::playMusic(const std::string& file, bool loop) {
    m_music = MusicState::Playing;
    writeLog("audio: play music %s%s", file.c_str(), loop ? " (loop)" : "");
}

void DesktopAudio::stopMusic(bool release) {
    m_music = MusicState::Stopped;
    writeLog("audio: stop music%s", release ? " (release)" : "");
}

void DesktopAudio::pauseMusic() {
    if (m_music == MusicState::Playing) m_music = MusicState::Paused;
    writeLog("audio: pause music");
}

void DesktopAudio::resumeMusic() {
    if (m_music == MusicState::Paused) m_music = MusicState::Playing;
    writeLog("audio: resume music");
}

void DesktopAudio::loadSound(const std::string& file) {
    writeLog("audio: load %s", file.c_str());
}

void DesktopAudio::playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain) {
    writeLog("audio: play %s as %d%s (pitch %g, pan %g, gain %g)", file.c_str(), id, loop ? " (loop)" : "",
             static_cast<double>(pitch), static_cast<double>(pan), static_cast<double>(gain));
}

void DesktopAudio::stopSound(int id) {
    writeLog("audio: stop %d", id);
}

void DesktopAudio::stopAllSounds() {
    writeLog("audio: stop all");
}

void DesktopAudio::unloadSound(const std::string& file) {
    writeLog("audio: unload %s", file.c_str());
}

// --- Recording ----------------------------------------------------------------------------------

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    musicFile = file;
    musicPlays.push_back(file);
    musicLoop = loop;
    musicState = MusicState::Playing;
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
    loaded.erase(file);
    unloads.push_back(file);
}

// --- Front --------------------------------------------------------------------------------------

Audio& Audio::instance() {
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

int Audio::playSound(const std::string& file, bool loop, float pitch, float pan, float gain) {
    int id = m_nextId++;
    m_backend->playSound(id, file, loop, pitch, pan, gain);
    return id;
}

void Audio::stopSound(int id) {
    if (id < 1 || id >= m_nextId) return;
    m_backend->stopSound(id);
}

void Audio::stopAllSounds() {
    m_backend->stopAllSounds();
}
void Audio::unloadSound(const std::string& file) {
    m_backend->unloadSound(file);
}

AudioBackend& Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<DesktopAudio>();
    return *m_backend;
}

void Audio::reset() {
    m_backend = std::make_unique<DesktopAudio>();
    m_nextId = 1;
}

}  // namespace engine
