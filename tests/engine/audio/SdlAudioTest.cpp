/*
 * Runs the engine's Audio singleton over an SdlAudio backend on SDL's dummy driver and checks
 * effect ids against mixer channels, the music state, and the outcome when a file or a device is
 * not to be had. Each test opens a backend, checks it for null and moves it into Audio, which then
 * takes the play and stop calls. The driver's name travels through the environment, so it must be
 * set before SdlAudio::open().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Files.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

// The mixer on SDL's dummy audio driver: the same calls as with a sound card, heard by nobody.
class SdlAudioTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The final 1 overwrites a driver already named in the environment, so the result does not
        // depend on the machine's own setting.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Files::instance().addSearchDir(sourceDir() + "/res");
    }
    void TearDown() override {
        // Audio is a singleton and outlives the fixture; without the reset this test's backend
        // would still be there for the next one.
        Audio::instance().reset();
        unsetenv("SDL_AUDIODRIVER");
        Harness::TearDown();
    }
};

TEST_F(SdlAudioTest, EffectsPlayWithTheirIdsAndStopByThem) {
    std::unique_ptr<SdlAudio> opened = SdlAudio::open();
    ASSERT_NE(opened, nullptr);
    // Taken before the move, which leaves opened null; channelOf belongs to the backend, so the
    // test needs its own pointer to it.
    SdlAudio* mixer = opened.get();
    Audio& audio = Audio::instance();
    audio.setBackend(std::move(opened));
    int first = audio.playSound("snd/s04.wav", true, 1, -1, 0.5f);
    int second = audio.playSound("snd/s05.wav", true, 1, 1, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_GE(mixer->channelOf(first), 0);
    EXPECT_GE(mixer->channelOf(second), 0);
    EXPECT_NE(mixer->channelOf(first), mixer->channelOf(second));
    audio.stopSound(first);
    EXPECT_EQ(mixer->channelOf(first), -1);
    EXPECT_GE(mixer->channelOf(second), 0);
    audio.stopSound(-1);
    audio.stopSound(999);
    audio.stopAllSounds();
    EXPECT_EQ(mixer->channelOf(second), -1);
    audio.unloadSound("snd/s05.wav");
}

TEST_F(SdlAudioTest, MusicLoopsPausesAndStops) {
    Audio& audio = Audio::instance();
    std::unique_ptr<SdlAudio> mixer = SdlAudio::open();
    ASSERT_NE(mixer, nullptr);
    audio.setBackend(std::move(mixer));
    audio.playMusic("snd/s01.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, AMissingSoundOrNoDeviceIsALogLineAndSilence) {
    {
        std::unique_ptr<SdlAudio> mixer = SdlAudio::open();
        ASSERT_NE(mixer, nullptr);
        Audio::instance().setBackend(std::move(mixer));
        // A sound that cannot play still gets a positive id, so the caller cannot tell the failure
        // from the id; the log line is the only sign.
        int id = Audio::instance().playSound("snd/none.wav", false, 1, 0, 1);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(logContains("sound \"snd/none.wav\" does not play"));
        Audio::instance().playMusic("snd/none.mp3", true);
        EXPECT_FALSE(Audio::instance().isMusicPlaying());
        // Reset before the driver's name changes, so that the failing open below does not run
        // beside this mixer.
        Audio::instance().reset();
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudio::open(), nullptr);
    EXPECT_TRUE(logContains("no audio device"));
}

}  // namespace
