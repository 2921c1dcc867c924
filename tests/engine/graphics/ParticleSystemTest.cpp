/*
 * Exercises ParticleSystem both through its settings files and through its setters, judging it by
 * counts, states and log lines. A typical test writes JSON text into the temp directory, loads it
 * by relative name, adds the result to the scene and moves time on with advance(). Emission is
 * steady, so a count can be worked out as rate times seconds, less the particles that have died,
 * up to the total. Time counts for a system while it is in the scene, so it has to be added before
 * advance() can have an effect on it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/base/Files.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/graphics/Textures.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

class ParticleSystemTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // With the temp directory searched, a test can pass load() the same short name it gave to
        // write(), such as "p.plist".
        Files::instance().addSearchDir(tempDir());
        scene = startScene();
    }

    void write(const std::string& name, const std::string& text) { writeTempFile(name, text); }

    // A real 1x1 PNG at that resource path.
    void writePicture(const std::string& name) {
        // The name is appended with no separator, so this relies on tempDir() ending in one.
        std::filesystem::path path = tempDir() + name;
        // copy_file() does not create folders, so the parents of a nested name must exist first.
        std::filesystem::create_directories(path.parent_path());
        // Without an overwrite option copy_file() throws if the target exists, so a test can place
        // a given name once.
        std::filesystem::copy_file(sourceDir() + "/tests/fixtures/sprites/pictures/one.png", path);
    }

    Scene* scene = nullptr;
};

// JSON despite the .plist names it is saved under, and with a comment the loader has to accept.
// The numbers fit together: the longest life, 0.5 + 0.25 = 0.75 s, at 40 a second gives the total
// of 30.
constexpr const char* kStar = R"({
    // the star burst of a catch
    "duration": 1.0, "life": 0.5, "lifeVariance": 0.25, "total": 30, "rate": 40,
    "texture": "star.png", "gravity": [0, -50], "speed": 80, "speedVariance": 20
})";

TEST_F(ParticleSystemTest, FileGivesItsSettingsAndEmitsAtItsRate) {
    write("Particle/star/particle_texture.plist", kStar);
    writePicture("Particle/star/star.png");
    ParticleSystem* p = ParticleSystem::load("Particle/star/particle_texture.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->file(), "Particle/star/particle_texture.plist");
    EXPECT_FLOAT_EQ(p->duration(), 1.0f);
    EXPECT_FLOAT_EQ(p->life(), 0.5f);
    EXPECT_FLOAT_EQ(p->lifeVariance(), 0.25f);
    EXPECT_EQ(p->totalParticles(), 30);
    EXPECT_FLOAT_EQ(p->emissionRate(), 40);
    ASSERT_NE(p->texture(), nullptr);  // beside the file
    // The file says just "star.png"; the name is resolved against the folder of the settings file.
    EXPECT_EQ(p->texture()->source(), "Particle/star/star.png");
    EXPECT_EQ(p->gravity(), Vec2(0, -50));
    EXPECT_FLOAT_EQ(p->speed(), 80);
    EXPECT_FLOAT_EQ(p->speedVariance(), 20);
    EXPECT_TRUE(p->isActive());
    scene->addChild(p);
    // 0.1 s at 40 a second is 4 particles.
    advance(0.1);
    EXPECT_EQ(p->particleCount(), 4);
    advance(0.15);  // 0.25 s: the first have not died yet (0.25 s at the shortest)
    EXPECT_EQ(p->particleCount(), 10);
    advance(0.5);  // lives of 0.25..0.75 s at 40 a second: between 10 and 30 alive, never above 30
    EXPECT_GT(p->particleCount(), 10);
    EXPECT_LE(p->particleCount(), 30);
}

TEST_F(ParticleSystemTest, FinishedAtStopTimePlusLifeAndVarianceThenRemovedWhenAsked) {
    // No star.png is written here, yet loading must still succeed: a missing picture does not
    // refuse the file.
    write("Particle/star/particle_texture.plist", kStar);
    ParticleSystem* p = ParticleSystem::load("Particle/star/particle_texture.plist");
    ASSERT_NE(p, nullptr);
    p->setRemoveWhenDone(true);
    scene->addChild(p, 60);
    advance(0.99);
    EXPECT_TRUE(p->isActive());
    // 0.99 + 0.02 = 1.01 s, just past the duration of 1.0. Emission ends, but particles born
    // shortly before live at least 0.25 s, so some remain.
    advance(0.02);
    EXPECT_FALSE(p->isActive());  // its duration is over
    EXPECT_GT(p->particleCount(), 0);
    advance(0.72);  // 103 frames: 1.72 s
    EXPECT_EQ(p->parent(), scene);
    // The end is reckoned from the longest possible life, 1.0 + 0.5 + 0.25 = 1.75 s, so at 1.72 s
    // the system must still be in place.
    EXPECT_FALSE(p->isFinished());
    advance(0.03);  // 105 frames: 1.0 + 0.5 + 0.25 reached
    // Only the scene is asked now: nothing here retains p, so the pointer must not be used after
    // the removal.
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ParticleSystemTest, StopThenRestart) {
    ParticleSystem* p = ParticleSystem::create();
    p->setDuration(-1);
    p->setLife(1);
    p->setLifeVariance(0);
    p->setTotalParticles(50);
    p->setEmissionRate(10);
    scene->addChild(p);
    // Long enough to settle: with a life of exactly 1 s at 10 a second, births and deaths balance
    // at 10 alive.
    advance(3);
    EXPECT_TRUE(p->isActive());  // endless
    EXPECT_EQ(p->particleCount(), 10);
    p->stop();
    EXPECT_FALSE(p->isActive());
    advance(0.5);
    EXPECT_GT(p->particleCount(), 0);
    // 1.05 s after the stop, even a particle born at the last moment has outlived its 1 s.
    advance(0.55);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->parent(), scene);  // not removed unless asked
    // Restarting begins from zero particles, so half a second later there are 10 x 0.5 = 5.
    p->restart();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->particleCount(), 0);
    advance(0.5);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, TotalCapsTheLiveParticles) {
    ParticleSystem* p = ParticleSystem::create();
    p->setLife(10);
    p->setTotalParticles(20);
    p->setEmissionRate(100);
    scene->addChild(p);
    // The rate alone would give 100 in this second and none dies within 10 s, so the cap is what
    // holds the count at 20.
    advance(1);
    EXPECT_EQ(p->particleCount(), 20);
    // Lowering the total drops the surplus live particles at once, with no advance() in between.
    p->setTotalParticles(5);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, CleanedUpAndAddedAgainGoesOn) {
    ParticleSystem* p = ParticleSystem::create();
    p->setLife(10);
    p->setEmissionRate(10);
    // Keeps the system alive while it has no parent; otherwise removal could destroy it and leave
    // p dangling.
    Retained<ParticleSystem> keep = p;
    scene->addChild(p);
    advance(0.5);
    p->removeFromParent(true);
    // Outside the scene this half second does not count: the 5 particles neither grow in number
    // nor vanish, and adding it again resumes from them.
    advance(0.5);
    EXPECT_EQ(p->particleCount(), 5);
    scene->addChild(p);
    advance(0.5);
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleSystemTest, GolfWeather) {
    Retained<ParticleSystem> rain = ParticleSystem::rain();
    ASSERT_TRUE(rain);
    EXPECT_TRUE(rain->isActive());
    EXPECT_FLOAT_EQ(rain->duration(), -1);
    rain->setPosition(400, 500);
    rain->setLife(4.0f);
    rain->setScaleY(4.0f);
    EXPECT_FLOAT_EQ(rain->life(), 4.0f);
    EXPECT_FLOAT_EQ(rain->scaleY(), 4.0f);
    EXPECT_EQ(rain->position(), Vec2(400, 500));
    // The storm: rain with 100 more particles.
    int total = rain->totalParticles();
    rain->setTotalParticles(rain->totalParticles() + 100);
    EXPECT_EQ(rain->totalParticles(), total + 100);

    Retained<ParticleSystem> snow = ParticleSystem::snow();
    ASSERT_TRUE(snow);
    writePicture("test/line.png");
    snow->setTexture(Textures::instance().load("test/line.png"));
    snow->setLife(5.0f);
    snow->setLifeVariance(1.0f);
    snow->setGravity(Vec2(0, -5));
    snow->setSpeed(50);
    snow->setSpeedVariance(30);
    snow->setTotalParticles(100);
    // Total over life, 100 / 5 = 20 a second, the same rule a file without a rate gets.
    snow->setEmissionRate(static_cast<float>(snow->totalParticles()) / snow->life());
    ASSERT_NE(snow->texture(), nullptr);
    EXPECT_EQ(snow->texture()->pixelWidth(), 1);
    EXPECT_FLOAT_EQ(snow->lifeVariance(), 1.0f);
    EXPECT_EQ(snow->gravity(), Vec2(0, -5));
    EXPECT_FLOAT_EQ(snow->speed(), 50);
    EXPECT_FLOAT_EQ(snow->speedVariance(), 30);
    EXPECT_FLOAT_EQ(snow->emissionRate(), 20);
    scene->addChild(snow.get(), 45);
    // The shortest life is 5 - 1 = 4 s, so nothing has died after 2 s and the count is 20 x 2 =
    // 40.
    advance(2);
    EXPECT_EQ(snow->particleCount(), 40);
}

TEST_F(ParticleSystemTest, SettersRefuseNegativeAndEndlessOnlyForTheDuration) {
    ParticleSystem* p = ParticleSystem::create();
    p->setLife(-1);
    p->setEmissionRate(-5);
    // One above the limit is refused, not clamped: the total stays at 100.
    p->setTotalParticles(ParticleSystem::kMaxParticles + 1);
    p->setDuration(-2);
    EXPECT_FLOAT_EQ(p->life(), 1);
    EXPECT_FLOAT_EQ(p->emissionRate(), 100);
    EXPECT_EQ(p->totalParticles(), 100);
    EXPECT_FLOAT_EQ(p->duration(), -1);
    EXPECT_TRUE(logContains("particle life -1 refused"));
}

TEST_F(ParticleSystemTest, MissingTextureLeavesItWithoutOne) {
    write("p.plist", R"({"life": 2, "total": 50, "texture": "none.png"})");
    Retained<ParticleSystem> p = ParticleSystem::load("p.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texture(), nullptr);
    EXPECT_TRUE(logContains("none.png"));
}

TEST_F(ParticleSystemTest, RateDefaultsToTotalOverLife) {
    // With no rate given it becomes 50 / 2 = 25, and with no duration the system is endless (-1).
    write("p.plist", R"({"life": 2, "total": 50})");
    Retained<ParticleSystem> p = ParticleSystem::load("p.plist");
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->emissionRate(), 25);
    EXPECT_FLOAT_EQ(p->duration(), -1);
}

TEST_F(ParticleSystemTest, AFileIsReadOnceAndAgainWhenItChanges) {
    const std::string path = tempDir() + "burst.plist";
    write("burst.plist", R"({"life": 1, "total": 5})");
    ParticleSystem* first = ParticleSystem::load("burst.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->totalParticles(), 5);
    // Another text of the same size and time: the file kept is used, not this one.
    const auto time = std::filesystem::last_write_time(path);
    // 5 and 7 are both one digit, so the size stays equal; the write changes the time, which the
    // next line puts back.
    write("burst.plist", R"({"life": 1, "total": 7})");
    std::filesystem::last_write_time(path, time);
    ParticleSystem* again = ParticleSystem::load("burst.plist");
    ASSERT_NE(again, nullptr);
    // What is shared is the file's content, not the object: each load gives a system of its own.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->totalParticles(), 5);
    EXPECT_EQ(again->file(), "burst.plist");
    EXPECT_TRUE(again->isActive());
    // Touched: read anew.
    std::filesystem::last_write_time(path, time + std::chrono::seconds(2));
    ParticleSystem* changed = ParticleSystem::load("burst.plist");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->totalParticles(), 7);
    // Grown into a broken one: refused, and nothing kept from before.
    write("burst.plist", R"({"life": 1, "total": 7, "rate": "fast"})");
    EXPECT_EQ(ParticleSystem::load("burst.plist"), nullptr);
    EXPECT_TRUE(logContains("rate: must be a number"));
}

TEST_F(ParticleSystemTest, ATrailStaysWhereItWasEmittedWhileTheEmitterMoves) {
    // Speed 0 keeps particles where they are born, so a difference in position comes from the
    // emitter's movement.
    write("trail.plist", R"({"life": 2, "total": 50, "rate": 30, "speed": 0, "space": "world"})");
    write("follow.plist", R"({"life": 2, "total": 50, "rate": 30, "speed": 0})");
    Node* ball = Node::create();
    ball->setPosition(100, 200);
    scene->addChild(ball);
    ParticleSystem* trail = ParticleSystem::load("trail.plist");
    ParticleSystem* follow = ParticleSystem::load("follow.plist");
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(trail->particleSpace(), ParticleSpace::World);
    EXPECT_EQ(follow->particleSpace(), ParticleSpace::Emitter);
    // The offset adds to the ball's position: particles are born at x 100 + 10 = 110 before the
    // move and at 300 + 10 = 310 after it.
    trail->setPosition(10, 0);
    ball->addChild(trail);
    ball->addChild(follow);
    advance(0.5);
    ball->setPosition(300, 200);
    advance(0.5);
    ASSERT_GT(trail->particleCount(), 20);
    // The first ones stayed behind, in design space; the last ones came out where the ball is.
    EXPECT_EQ(trail->particles().front().position, Vec2(110, 200));
    // Particles are kept oldest first, so front() was born before the move and back() after it.
    EXPECT_EQ(trail->particles().back().position, Vec2(310, 200));
    // Without it every particle goes along with its emitter (its own space).
    EXPECT_EQ(follow->particles().front().position, Vec2());
    EXPECT_EQ(follow->particles().front().position, follow->particles().back().position);

    write("sky.plist", R"({"life": 2, "total": 5, "space": "sky"})");
    EXPECT_EQ(ParticleSystem::load("sky.plist"), nullptr);
    EXPECT_TRUE(logContains("space: must be \"emitter\" or \"world\""));
}

TEST_F(ParticleSystemTest, BrokenFilesGiveNullAndALogLine) {
    struct Case {
        const char* text;  // null: no file
        const char* says;
    };
    // The case without a file must stay first, since later cases leave a broken.plist behind. The
    // others cover syntax, types, ranges, unknown, missing and repeated fields; 5.5 is refused as
    // a total, not rounded.
    const Case cases[] = {
        {nullptr, "file not found"},
        {"{\"life\": 1, \"total\": 5", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"life": "long", "total": 5})", "life: must be a number"},
        {R"({"life": 1, "total": 5.5})", "total: must be a whole number"},
        {R"({"life": -1, "total": 5})", "life: must be within"},
        {R"({"life": 1, "total": 20000})", "total: must be a whole number within 0..10000"},
        {R"({"life": 1, "total": 5, "duration": -0.5})", "duration: must be -1 or"},
        {R"({"life": 1, "total": 5, "colour": [1, 2, 3]})", "colour: unknown field"},
        {R"({"total": 5})", "life is missing"},
        {R"({"life": 1, "life": 2, "total": 5})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Without this a line logged by an earlier case could satisfy the checks of this one.
        clearLog();
        if (c.text) write("broken.plist", c.text);
        EXPECT_EQ(ParticleSystem::load("broken.plist"), nullptr) << c.says;
        EXPECT_TRUE(logContains("particle file \"broken.plist\"")) << c.says;
        // On failure the last log line is shown; the empty check is needed because back() on an
        // empty list is undefined.
        EXPECT_TRUE(logContains(c.says)) << c.says << ": " << (logLines().empty() ? "" : logLines().back());
    }
}

}  // namespace
