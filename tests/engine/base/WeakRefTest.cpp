#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::Node;
using engine::Retained;
using engine::WeakRef;

// What a late callback would touch: its destructor wipes it, so a call after death shows.
struct Target : Node {
    std::vector<std::string>* seen = nullptr;
    bool alive = true;
    ~Target() override { alive = false; }
    static Target* make(std::vector<std::string>* seen) {
        auto* t = engine::createObject<Target>();
        t->seen = seen;
        return t;
    }
    void hit(const std::string& what) {
        EXPECT_TRUE(alive);
        seen->push_back(what);
    }
};

class WeakRefTest : public engine::testing::Harness {
protected:
    engine::Scene* scene() {
        if (!engine::Runtime::instance().runningScene()) startScene();
        return engine::Runtime::instance().runningScene();
    }
    std::vector<std::string> seen;
};

TEST_F(WeakRefTest, ReadsNullOnceTheObjectIsGoneWhicheverWayItGoes) {
    Target* released = Target::make(&seen);
    released->retain();
    WeakRef<Target> weak(released);
    WeakRef<engine::RefCounted> base(weak);
    tick();  // the pool lets go; the test holds one reference
    EXPECT_EQ(weak.get(), released);
    EXPECT_EQ(base.get(), static_cast<engine::RefCounted*>(released));
    EXPECT_FALSE(weak.expired());
    released->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());

    // Deleted directly (a create() whose init failed).
    auto* deleted = new Target();
    WeakRef<Target> gone(deleted);
    delete deleted;
    EXPECT_EQ(gone.get(), nullptr);

    WeakRef<Target> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(empty.expired());
}

// A handle taken during the destructor chain (a derived destructor hands itself to something)
// reads null at once: the object is already going.
TEST_F(WeakRefTest, AnObjectOnItsWayOutIsAlreadyGone) {
    struct Leaving : Node {
        WeakRef<Node>* out = nullptr;
        ~Leaving() override { *out = WeakRef<Node>(this); }
    };
    WeakRef<Node> taken;
    auto* leaving = engine::createObject<Leaving>();
    leaving->out = &taken;
    WeakRef<Node> before(leaving);
    tick();
    EXPECT_EQ(before.get(), nullptr);
}

// A timer and an action on one node that call into another (the popup's opener, say): after the
// other is gone nothing calls into freed memory, and the timer ends itself.
TEST_F(WeakRefTest, TimersAndActionsWithAnOwnerStopCallingOnceItIsGone) {
    Node* runner = Node::create();
    scene()->addChild(runner);
    Target* owner = Target::make(&seen);
    scene()->addChild(owner);
    runner->schedule("poll", owner, [owner](float) { owner->hit("timer"); }, 0);
    runner->run(engine::Call::create(owner, [owner] { owner->hit("call"); }));
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"call", "timer"}));

    // Made while the owner lives, run after it went.
    Retained<engine::Action> late = engine::Call::create(owner, [owner] { owner->hit("late call"); });
    owner->removeFromParent(true);
    tick();  // the pool frees the owner at the end of this frame; the timer still sees it here
    EXPECT_EQ(seen.back(), "timer");
    seen.clear();
    runner->run(late.get());
    tick();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(runner->isScheduled("poll"));
}

TEST_F(WeakRefTest, WhileAliveWithoutAnOwnerAlwaysCalls) {
    int calls = 0;
    auto fn = engine::whileAlive(nullptr, [&calls](int n) { calls += n; });
    fn(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
