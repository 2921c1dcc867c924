#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/Device.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Harness.h"

namespace {

using engine::Audio;
using engine::MusicState;

class AudioTest : public engine::testing::Harness {
protected:
    Audio& sound = Audio::instance();
};

TEST_F(AudioTest, EachPlayGetsItsOwnIdAndIsRecorded) {
    int first = sound.playSound("snd/s15.wav", false, 1, 0, 1);
    int second = sound.playSound("snd/s15.wav", false, 1, 0, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ASSERT_EQ(audio().plays.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& p = audio().plays[i];
        EXPECT_EQ(p.id, static_cast<int>(i) + 1);
        EXPECT_EQ(p.file, "snd/s15.wav");
        EXPECT_FALSE(p.loop);
        EXPECT_EQ(p.pitch, 1);
        EXPECT_EQ(p.pan, 0);
        EXPECT_EQ(p.gain, 1);
    }
}

TEST_F(AudioTest, StopOfAnUnknownIdDoesNothing) {
    int id = sound.playSound("snd/s50.mp3", false, 1, 0, 1);
    for (int unknown : {-1, 0, id + 1}) sound.stopSound(unknown);
    EXPECT_TRUE(audio().stops.empty());
    sound.stopSound(id);
    EXPECT_EQ(audio().stops, std::vector<int>{id});
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    sound.playMusic("snd/s01.mp3", true);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(audio().musicFile, "snd/s01.mp3");
    EXPECT_TRUE(audio().musicLoop);
    sound.pauseMusic();
    EXPECT_EQ(audio().musicState, MusicState::Paused);
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.resumeMusic();
    EXPECT_TRUE(sound.isMusicPlaying());
    sound.stopMusic(true);
    EXPECT_EQ(audio().musicState, MusicState::Stopped);
    EXPECT_TRUE(audio().musicReleased);
    sound.resumeMusic();  // nothing to resume
    EXPECT_FALSE(sound.isMusicPlaying());
}

TEST_F(AudioTest, EffectsLoadStopAllAndUnload) {
    sound.loadSound("snd/s15.wav");
    sound.loadSound("snd/s50.mp3");
    sound.stopAllSounds();
    sound.unloadSound("snd/s15.wav");
    EXPECT_EQ(audio().loaded, std::set<std::string>{"snd/s50.mp3"});
    EXPECT_EQ(audio().unloads, std::vector<std::string>{"snd/s15.wav"});
    EXPECT_EQ(audio().stopAllCount, 1);
}

// The game's app pauses music and loop in the background and resumes both in the foreground.
struct BackgroundingApp : engine::App {
    bool onLaunch() override { return true; }
    void onEnterBackground() override {
        engine::Runtime::instance().pauseLoop();
        Audio::instance().pauseMusic();
    }
    void onEnterForeground() override {
        engine::Runtime::instance().resumeLoop();
        Audio::instance().resumeMusic();
    }
};

TEST_F(AudioTest, BackgroundThenForeground) {
    BackgroundingApp app;
    engine::Runtime& rt = engine::Runtime::instance();
    rt.launch(app);
    sound.playMusic("snd/s03.mp3", true);
    rt.enterBackground();
    EXPECT_EQ(audio().musicState, MusicState::Paused);
    EXPECT_TRUE(rt.isLoopPaused());
    rt.enterForeground();
    EXPECT_EQ(audio().musicState, MusicState::Playing);
    EXPECT_FALSE(rt.isLoopPaused());
    rt.reset();
}

TEST_F(AudioTest, DesktopBackendLogsAndPlaysNothing) {
    sound.setBackend(nullptr);
    sound.playMusic("snd/s01.mp3", true);
    int id = sound.playSound("snd/s15.wav", false, 1, 0, 1);
    sound.pauseMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_TRUE(logContains("audio: play music snd/s01.mp3"));
    EXPECT_TRUE(logContains("audio: play snd/s15.wav as " + std::to_string(id)));
}

TEST_F(AudioTest, VibrateIsRecorded) {
    engine::vibrate(0.5f);
    engine::vibrate(1.0f);
    EXPECT_EQ(engine::vibrations(), (std::vector<float>{0.5f, 1.0f}));
}

}  // namespace
