/*
 * Checks when reference-counted objects die and who still calls them afterwards, and how
 * StringValue parses numbers. Probe counts its destructions in a static that outlives each test,
 * so a test that reads the count sets it to 0 first.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Notifications.h"
#include "engine/base/Object.h"
#include "engine/base/StringValue.h"
#include "tests/support/Harness.h"

namespace {

// init() hands back what the constructor was given, so a test chooses through createObject's
// argument whether creation succeeds.
struct Probe : engine::RefCounted {
    static inline int destroyed = 0;
    bool ok = true;
    explicit Probe(bool succeed) : ok(succeed) {}
    ~Probe() override { ++destroyed; }
    bool init() { return ok; }
};

using ObjectTest = engine::testing::Harness;

TEST_F(ObjectTest, CreateWhoseInitFailsGivesNullAndDestroysOnce) {
    Probe::destroyed = 0;
    EXPECT_EQ(engine::createObject<Probe>(false), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ObjectTest, CreatedNeverRetainedDiesAtPoolDrain) {
    Probe::destroyed = 0;
    Probe* p = engine::createObject<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(p));
    // Nothing retained the object, so the pool's reference is the last one and draining destroys
    // it.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(ObjectTest, DeletedTargetIsWithdrawnFromEveryName) {
    int calls = 0;
    auto* p = new Probe(true);
    engine::Notifications::instance().observe(p, [&](engine::Object*) { ++calls; }, "A");
    engine::Notifications::instance().observe(p, [&](engine::Object*) { ++calls; }, "B");
    // Made with new and never retained, the probe has one reference, so this destroys it at once.
    // Both names must drop it, or the posts below would raise calls.
    p->release();
    engine::Notifications::instance().post("A");
    engine::Notifications::instance().post("B");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(engine::Notifications::instance().hasObservers("A"));
}

TEST_F(ObjectTest, StringValueReadsLikeAtoi) {
    // Leading space is skipped and a sign accepted, and reading stops at the first other
    // character: " -7x" gives -7. Text without leading digits gives 0.
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"50", 50}, {" -7x", -7}, {"", 0}, {"abc", 0}, {"+12", 12}};
    for (const Case& c : cases) EXPECT_EQ(engine::StringValue::create(c.text)->toInt(), c.value) << c.text;
}

}  // namespace
