/*
 * Plays music and effects through SDL_mixer. open() is the way in: it sets up the device and
 * returns null when there is none. One music track is held at a time, while effects are loaded
 * once and cached by file name, failures included. Playing an effect notes its id against its
 * channel, and stopSound() searches that table to find the channel again.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = Audio::kChannels;

std::string pathOf(const std::string& file) {
    return Files::instance().resolve(file);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        writeLog("audio: no audio device (%s): silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        writeLog("audio: no audio device (%s): silent", Mix_GetError());
        // No object exists yet whose destructor would undo the init, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The mixer starts with 8 channels, fewer than the front hands out.
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // 0 means no sound, as the front counts its ids from 1.
    audio->m_channelIds.assign(kChannels, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Playback stops first, then the music and chunks are freed, and the device closes last; the
    // mixer must not read freed data.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    for (auto& [file, c] : m_chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    // The same file again keeps its loaded track and starts it from the beginning.
    if (m_music && file != m_musicFile) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_musicPaused = false;
    // Also true after a failed load, so asking for that file again tries once more.
    if (!m_music) {
        std::string path = pathOf(file);
        m_music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
        m_musicFile = file;
        if (!m_music) {
            writeLog("audio: music \"%s\" does not play: %s", file.c_str(),
                     path.empty() ? "not found" : Mix_GetError());
            return;
        }
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) writeLog("audio: music \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic(bool release) {
    Mix_HaltMusic();
    m_musicPaused = false;
    if (release && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicFile.clear();
    }
}

void SdlAudio::pauseMusic() {
    if (Mix_PlayingMusic()) {
        Mix_PauseMusic();
        m_musicPaused = true;
    }
}

void SdlAudio::resumeMusic() {
    if (m_musicPaused) Mix_ResumeMusic();
    m_musicPaused = false;
}

bool SdlAudio::isMusicPlaying() const {
    // The mixer counts paused music as playing, hence the flag of our own.
    return Mix_PlayingMusic() && !m_musicPaused;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = m_chunks.find(file);
    // A null entry is a file that failed to load: it is logged once and not tried again until
    // unloadSound() removes it.
    if (it != m_chunks.end()) return it->second;
    std::string path = pathOf(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c)
        writeLog("audio: sound \"%s\" does not play: %s", file.c_str(), path.empty() ? "not found" : Mix_GetError());
    m_chunks.emplace(file, c);
    return c;
}

void SdlAudio::loadSound(const std::string& file) {
    chunk(file);
}

double SdlAudio::soundLength(const std::string& file) {
    Mix_Chunk* c = chunk(file);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // The chunk is already in the device's format, so its bytes divided by bytes per second give
    // the length: 176400 bytes at 44100 Hz, stereo, 16 bits last 1 second.
    return static_cast<double>(c->alen) / (static_cast<double>(frequency) * channels * std::max(1, bytes));
}

void SdlAudio::playSound(int id, const std::string& file, bool loop, float pitch, float pan, float gain,
                         int channel) {
    (void)pitch;
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    // The front chose the channel; what played there before stops.
    channel = Mix_PlayChannel(channel >= 0 && channel < kChannels ? channel : -1, c, loop ? -1 : 0);
    if (channel < 0) {
        writeLog("audio: sound \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    if (static_cast<std::size_t>(channel) >= m_channelIds.size()) m_channelIds.resize(std::size_t(channel) + 1, 0);
    m_channelIds[std::size_t(channel)] = id;
    // A gain that is not finite plays at full volume; 0.5 gives 64 of the mixer's 128.
    float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    // Set at each play, because a channel keeps the volume of the sound before.
    Mix_Volume(channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
    // Pan -1 (left) .. 1 (right); the far side fades out.
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // At pan 0 both sides get 255; at 0.5 the left drops to 128 and the right stays at 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
}

int SdlAudio::channelOf(int id) const {
    // Ids stay in the table after their sound has ended, so the channel must also be playing to
    // count.
    for (std::size_t c = 0; c < m_channelIds.size(); ++c)
        if (m_channelIds[c] == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void SdlAudio::stopSound(int id) {
    // A channel that has since played another sound keeps that one.
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::stopAllSounds() {
    Mix_HaltChannel(-1);
}

void SdlAudio::unloadSound(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) return;
    // A failed load has nothing to free, but erasing its entry lets the next play look for the
    // file again.
    if (it->second) {
        // A chunk still playing must not be freed under the mixer.
        for (int c = 0; c < static_cast<int>(m_channelIds.size()); ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
    }
    m_chunks.erase(it);
}

}  // namespace engine
