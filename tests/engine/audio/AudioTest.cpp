/*
 * Plays sounds and music through the shared Audio object and checks what reaches a backend that
 * only records. Audio decides whether a play starts, which id and channel it gets and which older
 * play must give way; the recorder keeps the plays, stops and music state for the tests to read.
 * Time comes from the harness clock, so a frame passes with tick and a sound ends once its set
 * length has gone by. Ids start at 1 and grow with each play that is really started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Device.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Harness.h"

namespace {

using engine::Audio;
using engine::MusicState;

// The audio function of the harness gives the recording backend, while sound is the object under
// test. Requests go to the one and results are read from the other.
class AudioTest : public engine::testing::Harness {
protected:
    Audio& sound = Audio::instance();
};

TEST_F(AudioTest, EachPlayGetsItsOwnIdAndIsRecorded) {
    int first = sound.playSound("snd/s15.wav", false, 1, 0, 1);
    // Needed between the two plays: the same effect asked for twice in one frame is played once,
    // and there would be no second id.
    tick();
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

// Bursts: fifty fish dying in a frame, the same effect over and over, every channel busy.
TEST_F(AudioTest, SoundStarts) {
    struct Step {
        // A bare pointer, so the text must outlive the step.
        const char* file;  // null: the next frame
        bool loop = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> cues;
        std::vector<int> played;   // ids the backend was asked to play, in order
        std::vector<int> stopped;  // ids it was asked to stop
        std::vector<int> playing;  // what sounds at the end
        int lastChannel = -1;      // the channel of the last play (-1: not checked)
    };
    const std::vector<Step> fill = [] {
        // Thirty-one effects, each in a frame of its own: every channel but one busy.
        std::vector<Step> v;
        // Static, because the steps keep pointers into these strings after the lambda has
        // returned.
        static std::vector<std::string> names;
        names.clear();
        // The list is filled completely before the next loop takes pointers into it. Adding
        // strings later could move them and leave the steps with dead pointers.
        for (int i = 0; i < 31; ++i) names.push_back("snd/e" + std::to_string(i) + ".wav");
        for (const std::string& n : names) v.push_back({n.c_str()}), v.push_back({nullptr});
        return v;
    }();
    auto with = [&](std::vector<Step> more) {
        std::vector<Step> v = fill;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    auto except = [](std::vector<int> v, int gone) {
        // The id must be in the list, since erasing at the end position is not allowed.
        v.erase(std::find(v.begin(), v.end(), gone));
        return v;
    };
    // Ids count started plays only: in the first case the repeated s39 gets none, so s38 is 2 and
    // the s39 of the next frame is 3. The cap case starts a fifth play of one effect, which stops
    // id 1 and leaves four. With every channel busy, play 33 stops id 1 and takes over its channel
    // 0. The first cue has the last channel, kChannels - 1.
    const Case cases[] = {
        {"the same effect twice in a frame is one play",
         {{"snd/s39.wav"}, {"snd/s39.wav"}, {"snd/s38.wav"}, {nullptr}, {"snd/s39.wav"}},
         {},
         {1, 2, 3},
         {},
         {1, 2, 3}},
        {"a looping effect starts each time it is asked",
         {{"snd/s25.wav", true}, {"snd/s25.wav", true}},
         {},
         {1, 2},
         {},
         {1, 2}},
        {"an effect at its cap stops its own oldest play",
         {{"snd/s39.wav"},
          {nullptr},
          {"snd/s39.wav"},
          {nullptr},
          {"snd/s39.wav"},
          {nullptr},
          {"snd/s39.wav"},
          {nullptr},
          {"snd/s39.wav"}},
         {},
         {1, 2, 3, 4, 5},
         {1},
         {2, 3, 4, 5}},
        {"with every channel busy the oldest play goes, not the newest",
         with({{"snd/a.wav"}, {nullptr}, {"snd/b.wav"}}),
         {},
         range(1, 33),
         {1},
         except(range(1, 33), 1),
         0},
        {"a looping play goes only after every one-shot",
         [&] {
             std::vector<Step> v = {{"snd/s25.wav", true}, {nullptr}};
             // Every second entry of fill is a sound and the ones between are frame marks, hence
             // the factor 2. The loop is id 1 and the one-shots are 2 to 32, so play 33 must stop
             // id 2, although id 1 is older.
             for (int i = 0; i < 31; ++i) v.push_back(fill[std::size_t(i) * 2]), v.push_back({nullptr});
             v.push_back({"snd/b.wav"});
             return v;
         }(),
         {},
         range(1, 33),
         {2},
         except(range(1, 33), 2)},
        {"a cue keeps its channel when every other one is busy",
         with({{"snd/s45.wav"}, {nullptr}, {"snd/b.wav"}}),
         {"snd/s45.wav"},
         range(1, 33),
         {1},
         except(range(1, 33), 1),
         0},
        {"a cue played again stops its earlier play on its own channel",
         {{"snd/s45.wav"}, {nullptr}, {"snd/s45.wav"}},
         {"snd/s45.wav", "snd/s46.wav"},
         {1, 2},
         {1},
         {2},
         Audio::kChannels - 1},
    };
    for (const Case& c : cases) {
        // Each case needs fresh ids, channels and cues, because its expected numbers start at 1.
        sound.reset();
        // The cast is valid because the backend handed over is the very recorder made here. Audio
        // owns it, so the reference is good until the backend is replaced.
        auto& rec = static_cast<engine::RecordingAudio&>(
            sound.setBackend(std::make_unique<engine::RecordingAudio>()));
        rec.defaultLength = 60;  // nothing ends by itself here
        for (const std::string& cue : c.cues) EXPECT_TRUE(sound.setCue(cue));
        for (const Step& step : c.steps) {
            // A null file lets one frame pass, after which the same effect may start again.
            if (!step.file) {
                tick();
                continue;
            }
            sound.playSound(step.file, step.loop, 1, 0, 1);
        }
        std::vector<int> played;
        for (const auto& p : rec.plays) played.push_back(p.id);
        EXPECT_EQ(played, c.played) << c.what;
        EXPECT_EQ(rec.stops, c.stopped) << c.what;
        std::vector<int> playing = sound.playing();
        // Sorted because only the set of sounding ids matters, not the order they are reported in.
        std::sort(playing.begin(), playing.end());
        EXPECT_EQ(playing, c.playing) << c.what;
        if (c.lastChannel >= 0 && !rec.plays.empty()) {
            EXPECT_EQ(rec.plays.back().channel, c.lastChannel) << c.what;
        }
        // No two sounding plays share a channel.
        std::set<int> channels;
        for (const auto& p : rec.plays)
            if (std::find(c.playing.begin(), c.playing.end(), p.id) != c.playing.end())
                EXPECT_TRUE(channels.insert(p.channel).second) << c.what << ": channel " << p.channel;
    }
}

TEST_F(AudioTest, APlayEndsAfterItsLengthAndGivesBackItsChannel) {
    // Set before the play. At 0.4 s the sound is still on, and at 0.6 s it is past its 0.5 s.
    audio().lengths["snd/s39.wav"] = 0.5;
    int first = sound.playSound("snd/s39.wav", false, 1, 0, 1);
    EXPECT_EQ(sound.playing(), std::vector<int>{first});
    advance(0.4);
    EXPECT_EQ(sound.playing(), std::vector<int>{first});
    advance(0.2);
    EXPECT_TRUE(sound.playing().empty());
    int second = sound.playSound("snd/s39.wav", false, 1, 0, 1);
    EXPECT_EQ(audio().plays.back().channel, audio().plays.front().channel);
    EXPECT_NE(second, first);
    // A play that runs out by itself frees its channel without a stop request to the backend.
    EXPECT_TRUE(audio().stops.empty());
}

TEST_F(AudioTest, CuesAreFewAndKeptOnce) {
    for (int i = 0; i < Audio::kMaxCues; ++i) EXPECT_TRUE(sound.setCue("snd/c" + std::to_string(i) + ".wav"));
    // Succeeds although the limit is reached, because a known cue needs no further channel. A new
    // name is refused and logged.
    EXPECT_TRUE(sound.setCue("snd/c0.wav"));  // already kept
    EXPECT_FALSE(sound.setCue("snd/more.wav"));
    EXPECT_TRUE(logContains("no channel left to keep for \"snd/more.wav\""));
    EXPECT_TRUE(sound.isCue("snd/c3.wav"));
    EXPECT_FALSE(sound.isCue("snd/more.wav"));
}

TEST_F(AudioTest, StopOfAnUnknownIdDoesNothing) {
    int id = sound.playSound("snd/s50.mp3", false, 1, 0, 1);
    // The last value is the next id to be given out, so it is unknown for now. None of these may
    // reach the backend.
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
    // The flag passed here shows up in the recorder as the music being released. After that a
    // resume must not start the music again.
    sound.stopMusic(true);
    EXPECT_EQ(audio().musicState, MusicState::Stopped);
    EXPECT_TRUE(audio().musicReleased);
    sound.resumeMusic();  // nothing to resume
    EXPECT_FALSE(sound.isMusicPlaying());
}

TEST_F(AudioTest, EffectsLoadStopAllAndUnload) {
    sound.loadSound("snd/s15.wav");
    sound.loadSound("snd/s50.mp3");
    // Reaches the backend as a single request and not as one stop for each play.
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
    // The runtime calls back into this local app, so the app has to stay alive until the reset at
    // the end.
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

TEST_F(AudioTest, ASilentGameSaysSoOnceAndPlaysNothing) {
    // A null backend means that there is no sound device. Calls must still be accepted without
    // harm.
    sound.setBackend(nullptr);
    sound.playMusic("snd/s01.mp3", true);
    for (int i = 0; i < 50; ++i) {
        sound.playSound("snd/s39.wav", false, 1, 0, 1);
        // Puts each request in a frame of its own, so that none is dropped as a repeat. All fifty
        // meet the missing backend.
        tick();
    }
    sound.pauseMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_TRUE(sound.playing().empty());
    std::vector<std::string> lines = logLines();
    // Counts the lines that begin with the prefix. The music and all fifty plays together may log
    // only one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("audio:", 0) == 0; }),
              1);
    EXPECT_TRUE(logContains("audio: no sound"));
}

TEST_F(AudioTest, VibrateIsRecorded) {
    engine::vibrate(0.5f);
    engine::vibrate(1.0f);
    // The values are kept unchanged and in the order of the calls.
    EXPECT_EQ(engine::vibrations(), (std::vector<float>{0.5f, 1.0f}));
}

}  // namespace
