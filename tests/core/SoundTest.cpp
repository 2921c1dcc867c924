/*
 * Checks which sounds and vibrations reach the device, by way of the records that the harness's
 * audio() keeps of loads, plays, stops and unloads. Calls enter either through CGlobalData, whose
 * options gate music, effects and vibration, or directly through SoundManager. The records grow
 * during a test, so the loops clear them before each case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Device.h"
#include "engine/base/Files.h"
#include "tests/support/GameHarness.h"

namespace {

class Sound : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        g = G_Data();
        // Starts each test with all three options on, so a test only has to switch off what it is
        // about.
        g->OptBGM = g->OptEffect = g->OptVibrate = 1;
    }

    CGlobalData* g = nullptr;
};

// The spot checks mark where the numbering jumps: positions 0 to 23 end at s27, 24 to 40 run from
// s33 to s49, and three more follow, 24 + 17 + 3 = 44. The set shows that no file is listed twice.
TEST_F(Sound, TheDefaultEffectsArePreloadedOncePerProcess) {
    const std::vector<std::string>& defaults = SoundManager::DefaultEffects();
    ASSERT_EQ(defaults.size(), 44u);
    EXPECT_EQ(defaults.front(), "snd/s04.wav");
    EXPECT_EQ(defaults[23], "snd/s27.wav");
    EXPECT_EQ(defaults[24], "snd/s33.wav");
    EXPECT_EQ(defaults[40], "snd/s49.wav");
    EXPECT_EQ(defaults[41], "snd/s50.mp3");
    EXPECT_EQ(defaults[42], "snd/s55.wav");
    EXPECT_EQ(defaults[43], "snd/s56.wav");
    EXPECT_EQ(std::set<std::string>(defaults.begin(), defaults.end()).size(), 44u);

    SoundManager::getInstance()->loadDefault();
    SoundManager::getInstance()->loadDefault();
    // Two calls to loadDefault leave one set of loads, in list order.
    EXPECT_EQ(audio().loads, defaults);
    for (const char* cue : {"snd/s45.wav", "snd/s46.wav", "snd/s56.wav"})
        EXPECT_TRUE(engine::Audio::instance().isCue(cue)) << cue;
    EXPECT_FALSE(engine::Audio::instance().isCue("snd/s39.wav"));
}

TEST_F(Sound, AnEffectPlaysAtNormalPitchCentredAtFullGain) {
    int id = SoundManager::getInstance()->playEffect("snd/s15.wav", false);
    ASSERT_EQ(audio().plays.size(), 1u);
    const auto& play = audio().plays[0];
    EXPECT_EQ(play.id, id);
    EXPECT_EQ(play.file, "snd/s15.wav");
    EXPECT_FALSE(play.loop);
    EXPECT_EQ(play.pitch, 1.0f);
    EXPECT_EQ(play.pan, 0.0f);
    EXPECT_EQ(play.gain, 1.0f);
    int looped = SoundManager::getInstance()->playEffect("snd/s50.mp3", true);
    // Each play gets its own id, which is what lets one sound be stopped without the other.
    EXPECT_NE(looped, id);
    EXPECT_TRUE(audio().plays[1].loop);
}

TEST_F(Sound, EffectsPlayOnlyWhileTheEffectOptionIsOn) {
    struct Case {
        unsigned char option;
        bool plays;
    } cases[] = {{1, true}, {0, false}, {7, true}};
    // The option is not compared with 1: the value 7 also plays. A silenced effect returns -1 in
    // place of an id.
    for (const Case& c : cases) {
        tick();  // a frame of its own: an effect starts at most once a frame
        audio().plays.clear();
        g->OptEffect = c.option;
        int id = g->SetEffectSound("snd/s10.wav", false);
        EXPECT_EQ(audio().plays.size(), c.plays ? 1u : 0u) << int(c.option);
        if (c.plays) {
            EXPECT_EQ(id, audio().plays[0].id);
        } else {
            EXPECT_EQ(id, -1);
        }
    }
}

TEST_F(Sound, StoppingAnEffectThatNeverPlayedStopsNothing) {
    g->OptEffect = 0;
    int id = g->SetEffectSound("snd/s10.wav", true);
    // The id here is -1, because the option was off; stopping it must not reach the device.
    g->StopEffect(id);
    EXPECT_TRUE(audio().stops.empty());
    g->OptEffect = 1;
    id = g->SetEffectSound("snd/s10.wav", true);
    g->StopEffect(id);
    EXPECT_EQ(audio().stops, std::vector<int>{id});
    g->StopAllEffect();
    EXPECT_EQ(audio().stopAllCount, 1);
}

// The music option gates the music, the effect option the effects; neither touches the other.
TEST_F(Sound, MusicAndEffectOptionsAreIndependent) {
    struct Case {
        unsigned char music;
        unsigned char effect;
    } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (const Case& c : cases) {
        tick();  // a frame of its own: an effect starts at most once a frame
        audio().plays.clear();
        audio().musicPlays.clear();
        g->OptBGM = c.music;
        g->OptEffect = c.effect;
        // Setting a state restarts its track even if the state is unchanged, so each pass with
        // music on records exactly one play.
        g->SetGameState(1);
        g->SetEffectSound("snd/s04.wav", false);
        EXPECT_EQ(audio().musicPlays.size(), c.music ? 1u : 0u) << int(c.music) << int(c.effect);
        EXPECT_EQ(audio().plays.size(), c.effect ? 1u : 0u) << int(c.music) << int(c.effect);
    }
}

// Both ways to vibrate obey the same option. The two calls made while it is off leave no trace, so
// the list holds just the later 0.5 and 0.3.
TEST_F(Sound, TheDeviceVibratesOnlyWhileTheVibrationOptionIsOn) {
    g->OptVibrate = 0;
    g->SetVibrator(0.5f);
    SoundManager::getInstance()->playVibrate(0.3f);
    EXPECT_TRUE(engine::vibrations().empty());
    g->OptVibrate = 1;
    g->SetVibrator(0.5f);
    SoundManager::getInstance()->playVibrate(0.3f);
    EXPECT_EQ(engine::vibrations(), (std::vector<float>{0.5f, 0.3f}));
}

// Files are loaded and unloaded in the order they were added. Unloading also empties the list, so
// the second call leaves the count at 2.
TEST_F(Sound, ExtraEffectsAreLoadedAndUnloadedTogether) {
    SoundManager* sound = SoundManager::getInstance();
    sound->addEffect("snd/s05.wav");
    sound->addEffect("snd/s06.wav");
    sound->loadEffect();
    EXPECT_EQ(audio().loads, (std::vector<std::string>{"snd/s05.wav", "snd/s06.wav"}));
    sound->unloadEffect();
    EXPECT_EQ(audio().unloads, (std::vector<std::string>{"snd/s05.wav", "snd/s06.wav"}));
    sound->unloadEffect();  // the list is empty now
    EXPECT_EQ(audio().unloads.size(), 2u);
}

// After the defaults have been unloaded a later loadDefault preloads them again.
TEST_F(Sound, DestroyUnloadsTheDefaults) {
    SoundManager::getInstance()->loadDefault();
    SoundManager::releaseInstance();
    EXPECT_EQ(audio().unloads, SoundManager::DefaultEffects());
    EXPECT_TRUE(audio().loaded.empty());
    SoundManager::getInstance()->loadDefault();
    // The load record was not cleared, so it holds both rounds: 44 + 44 = 88.
    EXPECT_EQ(audio().loads.size(), 88u);
}

// The sound files are resources of the app: every one the game names must be there.
TEST_F(Sound, EveryNamedSoundFileIsAmongTheResources) {
    std::vector<std::string> named = SoundManager::DefaultEffects();
    // States -1 and 9 have no track, which leaves nine from 0 to 8. Some states share a file, so
    // the 9 counts states, not different files.
    for (int state = -1; state <= 9; ++state) {
        std::string track = CGlobalData::GetStateTrack(state);
        if (!track.empty()) named.push_back(track);
    }
    EXPECT_EQ(named.size(), 44u + 9u);
    for (const std::string& file : named) EXPECT_TRUE(engine::Files::instance().exists(file)) << file;
}

}  // namespace
