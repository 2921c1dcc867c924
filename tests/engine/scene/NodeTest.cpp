/*
 * Checks the scene tree through Node's public calls: child order, lookup, geometry, inherited
 * opacity and colour, removal, timers and actions. The lifetime tests depend on a pool that holds
 * new and removed nodes until the frame ends, which tick() brings about. A raw pointer to a node
 * is therefore good until the next tick, and past it if a parent or a Retained holds the node.
 * Probe counts destructions, ScriptAction runs test code inside an action's step, and scene()
 * supplies the running scene that timers and actions need.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Counts its destructions.
struct Probe : Node {
    // Shared by all probes and kept between tests, so each test that reads it sets it to 0 first.
    static inline int deleted = 0;
    ~Probe() override { ++deleted; }
    // Hides Node::create, which would make a plain Node whose destruction is not counted.
    static Probe* create() { return engine::createObject<Probe>(); }
};

// Runs its parts in one step, as a sequence of instant items does; stops early once stopped.
class ScriptAction : public engine::Action {
public:
    explicit ScriptAction(std::vector<std::function<void(Node*)>> parts) : m_parts(std::move(parts)) {}
    bool init() { return true; }
    void step(float) override {
        for (auto& part : m_parts) {
            // Asked before each part, because a part may have stopped this very action, for
            // instance by removing its node with cleanup. The return then also skips finish().
            // With no parts at all the action ends on its first step.
            if (isDone()) return;
            part(target());
        }
        finish();
    }

private:
    std::vector<std::function<void(Node*)>> m_parts;
};

// Keeps the order given, so node lists can be compared as words and a failure prints names, not
// pointers.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->name());
    return out;
}

// The node has no parent yet and lasts until the frame ends unless it is added somewhere.
Node* named(const char* name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

class NodeTest : public engine::testing::Harness {
protected:
    // A running scene to put nodes in.
    engine::Scene* scene() {
        // Started on first use, so tests that need no scene run without one; later calls in a test
        // get the same scene.
        if (!engine::Runtime::instance().runningScene())
            engine::Runtime::instance().startScene(engine::Scene::create());
        return engine::Runtime::instance().runningScene();
    }
};

TEST_F(NodeTest, ChildrenAreDrawnByZThenArrival) {
    Node* root = Node::create();
    root->addChild(named("a"), 0);
    root->addChild(named("b"), 5);
    root->addChild(named("c"), 0);
    EXPECT_EQ(names(root->drawOrder()), (std::vector<std::string>{"a", "c", "b"}));
    // The exact reverse of the drawing order: what is drawn last lies on top and is asked first.
    EXPECT_EQ(names(root->touchOrder()), (std::vector<std::string>{"b", "c", "a"}));
    // The plain list stays in order of arrival, whatever the z.
    EXPECT_EQ(names(root->children()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(root->childCount(), 3u);
}

TEST_F(NodeTest, SetZOrderMakesTheNodeTheNewestOfItsZ) {
    Node* root = Node::create();
    root->addChild(named("a"), 0);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 0);
    // The value does not change, yet the call counts as a new arrival: a moves behind b and c,
    // which share its z.
    root->childByName("a")->setZOrder(0);
    EXPECT_EQ(names(root->drawOrder()), (std::vector<std::string>{"b", "c", "a"}));
    // A negative z puts c before the others; b and a keep the order they had.
    root->childByName("c")->setZOrder(-1);
    EXPECT_EQ(names(root->drawOrder()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(names(root->children()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NodeTest, LookupsByTagAndNameSeeDirectChildrenOnly) {
    Node* root = Node::create();
    Node* panel = named("Image_base");
    Node* button = named("Btn_ok");
    Node* twin = named("Btn_ok");
    root->addChild(panel, 0, 7);
    panel->addChild(button, 0, 8);
    // Repeats both the panel's tag and the button's name, so the lookups below show which node
    // wins.
    root->addChild(twin, 0, 7);
    // The button of the same name sits inside the panel, so from the root only the twin is seen.
    EXPECT_EQ(root->childByName("Btn_ok"), twin);
    EXPECT_EQ(root->childByName("Image_base"), panel);
    EXPECT_EQ(root->childByTag(7), panel);  // first match
    EXPECT_EQ(root->childByTag(8), nullptr);
    EXPECT_EQ(panel->childByName("Btn_ok"), button);
    EXPECT_EQ(find(root, "Image_base/Btn_ok"), button);
    EXPECT_EQ(find(root, "Image_base/Missing"), nullptr);
}

// A path names children, one level a name: a node further down is not at it.
TEST_F(NodeTest, APathWalksChildrenNotDescendants) {
    Node* root = Node::create();
    Node* base = named("Image_base");
    Node* panel = named("Panel");
    Node* deep = named("Btn_ok");
    root->addChild(base);
    base->addChild(panel);
    panel->addChild(deep);
    EXPECT_EQ(find(root, "Image_base/Panel/Btn_ok"), deep);
    // Leaves out Panel, the level between, so the path fails although the node exists below.
    EXPECT_EQ(find(root, "Image_base/Btn_ok"), nullptr);
    EXPECT_EQ(find(root, "Panel/Btn_ok"), nullptr);
    EXPECT_EQ(find(root, "Btn_ok"), nullptr);
}

TEST_F(NodeTest, ChildByNameWithAGrandchildsNameIsNull) {
    Node* root = Node::create();
    Node* child = named("child");
    Node* grandchild = named("grandchild");
    root->addChild(child);
    child->addChild(grandchild);
    EXPECT_EQ(root->childByName("grandchild"), nullptr);
    // Unlike childByName, this search goes below the direct children.
    EXPECT_EQ(root->findDescendant("grandchild"), grandchild);
    EXPECT_EQ(root->findDescendant("nobody"), nullptr);
}

TEST_F(NodeTest, FindDescendantGoesDepthFirst) {
    Node* root = Node::create();
    Node* a = named("a");
    Node* deep = named("x");
    Node* b = named("b");
    Node* shallow = named("x");
    root->addChild(a);
    a->addChild(deep);
    root->addChild(b);
    b->addChild(shallow);
    // Both nodes named x lie two levels below the root. a was added before b, so the one under a
    // is found first.
    EXPECT_EQ(root->findDescendant("x"), deep);
}

TEST_F(NodeTest, BadChildrenAreRefused) {
    Node* root = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    root->addChild(child);
    // The second parent is refused and the first keeps the child; a move needs a removal first.
    other->addChild(child);
    EXPECT_EQ(child->parent(), root);
    // The root is already above this child, so adding it here would close a loop.
    child->addChild(root);
    EXPECT_EQ(root->parent(), nullptr);
    root->addChild(root);
    root->addChild(nullptr);
    // The null, the root itself and the refused moves left both counts as they were.
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(other->childCount(), 0u);
    EXPECT_TRUE(logContains("already has a parent"));
    EXPECT_TRUE(logContains("cycle"));
}

TEST_F(NodeTest, IdentityReadsBack) {
    Node* n = Node::create();
    int lane = 0;
    n->setTag(10027);
    n->setName("Img_Touch");
    n->setUserPointer(&lane);
    n->setUserInt(3);
    EXPECT_EQ(n->tag(), 10027);
    EXPECT_EQ(n->name(), "Img_Touch");
    EXPECT_EQ(n->userPointer(), &lane);
    EXPECT_EQ(n->userInt(), 3);
    Node* root = Node::create();
    // A tag passed to addChild replaces the one set before: 10027 becomes 10035.
    root->addChild(n, 10000, 10035);
    EXPECT_EQ(n->tag(), 10035);
    EXPECT_EQ(n->zOrder(), 10000);
}

TEST_F(NodeTest, BoundsAfterAnchorScaleAndRotation) {
    // Bounds are in the parent's space, y up, with positive rotation clockwise. In the first row
    // 100 x 50 doubles to 200 x 100 and the turn makes it 100 wide and 200 high. Centred on (10,
    // 10), it starts at 10 - 50 = -40 and 10 - 100 = -90. A negative scale flips the node about
    // its anchor but the size stays positive: from x 10, width 100 mirrored covers -90 to 10.
    struct Case {
        const char* what;
        Vec2 position;
        engine::Size size;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect bounds;
    } cases[] = {
        {"anchor, scale 2, quarter turn",
         {10, 10},
         {100, 50},
         {0.5f, 0.5f},
         2,
         2,
         90,
         Rect(-40, -90, 100, 200)},
        {"plain", {10, 10}, {100, 50}, {0, 0}, 1, 1, 0, Rect(10, 10, 100, 50)},
        {"centred", {400, 240}, {100, 50}, {0.5f, 0.5f}, 1, 1, 0, Rect(350, 215, 100, 50)},
        {"mirrored", {10, 10}, {100, 50}, {0, 0}, -1, 1, 0, Rect(-90, 10, 100, 50)},
        {"mirrored about its centre", {100, 100}, {40, 20}, {0.5f, 0.5f}, -2, 1, 0, Rect(60, 90, 80, 20)},
        {"upside down", {0, 0}, {10, 20}, {0, 0}, 1, -1, 0, Rect(0, -20, 10, 20)},
        {"half turn", {0, 0}, {10, 20}, {0, 0}, 1, 1, 180, Rect(-10, -20, 10, 20)},
        {"quarter turn back", {0, 0}, {10, 20}, {0, 0}, 1, 1, -90, Rect(-20, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setSize(c.size);
        n->setAnchor(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        EXPECT_EQ(n->bounds(), c.bounds) << c.what;
    }
}

TEST_F(NodeTest, BoundsOfAnEighthTurn) {
    Node* n = Node::create();
    n->setSize(10, 10);
    n->setAnchor(Vec2(0.5f, 0.5f));
    n->setRotation(45);
    Rect b = n->bounds();
    // The box round a square on its corner is as wide as the diagonal, 10 times the root of 2. The
    // anchor is the centre and sits at 0, so the left edge is half of that to the left.
    EXPECT_NEAR(b.size.width, 14.142f, 1e-3);
    EXPECT_NEAR(b.minX(), -7.071f, 1e-3);
}

TEST_F(NodeTest, WorldAndLocalThroughAncestors) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    child->setPosition(5, 5);
    parent->addChild(child);
    // A child's position is a point in its parent's space: 5 doubled plus 100 is 110. The child's
    // own origin must come out at the same place.
    EXPECT_EQ(parent->toWorld(child->position()), Vec2(110, 110));
    EXPECT_EQ(child->toWorld(Vec2()), Vec2(110, 110));
    EXPECT_EQ(child->toLocal(Vec2(110, 110)), Vec2(0, 0));

    Node* grandparent = Node::create();
    grandparent->setPosition(-50, 20);
    grandparent->setRotation(90);
    grandparent->addChild(parent);
    // (1, 0) is (6, 5) in the parent and (112, 110) in the grandparent. The clockwise quarter turn
    // makes that (110, -112), and the offset gives (60, -92). The way back must undo all three
    // levels, within a tolerance because of the rotation.
    Vec2 w = child->toWorld(Vec2(1, 0));
    Vec2 back = child->toLocal(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, ToLocalOfASquashedNodeHitsNothing) {
    Node* n = Node::create();
    n->setSize(100, 100);
    // At scale 0 the transform has no inverse. The point handed back must lie outside the node's
    // rectangle, or a node squashed to nothing would still take touches.
    n->setScale(0);
    Vec2 p = n->toLocal(Vec2(0, 0));
    EXPECT_FALSE(Rect(Vec2(), n->size()).contains(p));
}

TEST_F(NodeTest, PropagatedOpacityAndColour) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPropagateOpacity(true);
    parent->setOpacity(0);
    EXPECT_EQ(child->effectiveOpacity(), 0);
    // Propagation changes what is drawn, not the child's own value.
    EXPECT_EQ(child->opacity(), 255);

    parent->setOpacity(128);
    child->setOpacity(128);
    // The two multiply as fractions of 255: 128 * 128 / 255 is 64.25, cut to 64.
    EXPECT_EQ(child->effectiveOpacity(), 64);
    parent->setPropagateOpacity(false);
    EXPECT_EQ(child->effectiveOpacity(), 128);

    parent->setColor(engine::Rgb(51, 51, 51));
    // Colour has a switch of its own, still off here, so the parent's grey does not reach the
    // child.
    EXPECT_EQ(child->effectiveColor(), engine::Rgb::white());
    parent->setPropagateColor(true);
    EXPECT_EQ(child->effectiveColor(), engine::Rgb(51, 51, 51));
    EXPECT_EQ(child->color(), engine::Rgb::white());

    // Values outside 0 to 255 are clamped, not wrapped: 300 becomes 255 and -5 becomes 0.
    child->setOpacity(300);
    EXPECT_EQ(child->opacity(), 255);
    child->setOpacity(-5);
    EXPECT_EQ(child->opacity(), 0);
}

TEST_F(NodeTest, NodeRemovesItselfInItsOwnSequenceCallback) {
    Probe::deleted = 0;
    Probe* node = Probe::create();
    scene()->addChild(node);
    bool restRan = false;
    // Starts at -1 so that a callback that never ran cannot pass for one that saw 0 deletions.
    int deletedDuringCallback = -1;
    node->run(engine::createObject<ScriptAction>(std::vector<std::function<void(Node*)>>{
        [&](Node* n) {
            // Removal with cleanup stops the action that is running this code. The node must stay
            // alive until the callback returns, and the second part must not run.
            n->removeFromParent(true);
            deletedDuringCallback = Probe::deleted;
        },
        [&](Node*) { restRan = true; },
    }));
    tick();
    EXPECT_EQ(deletedDuringCallback, 0);
    EXPECT_EQ(Probe::deleted, 1);
    EXPECT_FALSE(restRan);
    // The action manager has dropped its entry too, so nothing is left to step a dead node.
    EXPECT_EQ(engine::Runtime::instance().actions().nodeCount(), 0u);
}

TEST_F(NodeTest, ObserverRemovesItsOwnNode) {
    Probe::deleted = 0;
    Probe* node = Probe::create();
    scene()->addChild(node);
    // Drains the pool's reference from creation, which would otherwise keep the node alive and
    // hide a lifetime error.
    tick();  // only the scene holds it now
    int deletedInHandler = -1;
    engine::Notifications::instance().observe(
        node,
        [&](engine::Object*) {
            node->removeFromParent(true);
            deletedInHandler = Probe::deleted;
            node->setName("still here");  // the centre holds it for the call
        },
        "LobbyNoti");
    engine::Notifications::instance().post("LobbyNoti");
    EXPECT_EQ(deletedInHandler, 0);
    EXPECT_EQ(Probe::deleted, 0);  // with the pool, at the end of the frame
    tick();
    EXPECT_EQ(Probe::deleted, 1);
    // The observer was registered for the node and goes with it, so a later post cannot reach a
    // dead one.
    EXPECT_FALSE(engine::Notifications::instance().hasObservers("LobbyNoti"));
}

// A popup closed from an action on one of its children: the manager holds the child, not the
// popup, so the popup must outlive the callback. The close path removes it twice (the opener, then
// the popup's own end action): the second removal does nothing.
TEST_F(NodeTest, NodeRemovedFromItsChildsActionLivesToTheEndOfTheFrame) {
    Probe::deleted = 0;
    Probe* popup = Probe::create();
    Node* button = Node::create();
    popup->addChild(button);
    scene()->addChild(popup);
    tick();  // only the scene holds the popup now
    int deletedInCallback = -1;
    button->run(engine::createObject<ScriptAction>(std::vector<std::function<void(Node*)>>{[&](Node*) {
        popup->removeFromParent(true);
        popup->setName("closing");  // freed memory before removal went through the pool
        popup->removeFromParent(true);
        // A third removal, this time asked of the former parent: the popup is no longer its child,
        // so nothing happens.
        scene()->removeChild(popup, true);
        deletedInCallback = Probe::deleted;
    }}));
    tick();
    EXPECT_EQ(deletedInCallback, 0);
    EXPECT_EQ(Probe::deleted, 1);
    EXPECT_EQ(scene()->childCount(), 0u);
}

TEST_F(NodeTest, RemovalWithAndWithoutCleanup) {
    // Each way to remove a child comes with and without cleanup, as the same checks must hold for
    // them all.
    struct Case {
        const char* how;
        std::function<void(Node* parent, Node* child)> remove;
        bool cleanup;
    } cases[] = {
        {"removeFromParent(true)", [](Node*, Node* c) { c->removeFromParent(true); }, true},
        {"removeFromParent(false)", [](Node*, Node* c) { c->removeFromParent(false); }, false},
        {"removeChild(true)", [](Node* p, Node* c) { p->removeChild(c, true); }, true},
        {"removeChild(false)", [](Node* p, Node* c) { p->removeChild(c, false); }, false},
        {"removeChildByTag(true)", [](Node* p, Node*) { p->removeChildByTag(42, true); }, true},
        {"removeChildByTag(false)", [](Node* p, Node*) { p->removeChildByTag(42, false); }, false},
        {"removeAllChildren(true)", [](Node* p, Node*) { p->removeAllChildren(true); }, true},
        {"removeAllChildren(false)", [](Node* p, Node*) { p->removeAllChildren(false); }, false},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene()->addChild(parent);
        // Retained, because the child leaves its parent, must outlive a tick on its own and is
        // then added again.
        engine::Retained<Node> child = Node::create();
        Node* grandchild = Node::create();
        child->addChild(grandchild);
        parent->addChild(child.get(), 0, 42);
        int childCalls = 0, grandchildCalls = 0;
        // Interval 0 fires on each tick while the node runs, so the counts tell how many ticks
        // reached it.
        child->schedule(
            "t", [&](float) { ++childCalls; }, 0);
        grandchild->schedule(
            "t", [&](float) { ++grandchildCalls; }, 0);
        // Has no parts and ends on the first tick, so from then on the timers alone tell the two
        // kinds of removal apart.
        child->run(engine::createObject<ScriptAction>(std::vector<std::function<void(Node*)>>{}));
        tick();
        ASSERT_EQ(childCalls, 1) << c.how;

        c.remove(parent, child.get());
        EXPECT_EQ(child->parent(), nullptr) << c.how;
        EXPECT_EQ(parent->childCount(), 0u) << c.how;
        EXPECT_FALSE(child->isRunning()) << c.how;
        EXPECT_FALSE(grandchild->isRunning()) << c.how;
        // Cleanup drops timers through the whole subtree, so the grandchild's goes too. Without it
        // they are kept but stand still outside the scene.
        EXPECT_EQ(child->timerCount(), c.cleanup ? 0u : 1u) << c.how;
        EXPECT_EQ(grandchild->timerCount(), c.cleanup ? 0u : 1u) << c.how;
        tick();
        EXPECT_EQ(childCalls, 1) << c.how;  // held either way

        scene()->addChild(child.get());
        tick();
        // A timer that was kept goes on by itself, from 1 to 2, while a cleaned one stays at 1.
        EXPECT_EQ(childCalls, c.cleanup ? 1 : 2) << c.how;
        EXPECT_EQ(grandchildCalls, c.cleanup ? 1 : 2) << c.how;
        // The timers hold references to this round's counters, so they must be cleared before the
        // round ends.
        child->removeFromParent(true);
        parent->removeFromParent(true);
    }
}

TEST_F(NodeTest, ParentReleasesRemovedChildren) {
    Probe::deleted = 0;
    // Not in a scene, so without this hold the tick below would destroy the parent and its
    // children with it.
    engine::Retained<Node> parent = Node::create();
    parent->addChild(Probe::create());
    parent->addChild(Probe::create());
    tick();  // drains the pool: the parent alone holds them
    EXPECT_EQ(Probe::deleted, 0);
    parent->removeAllChildren(true);
    EXPECT_EQ(Probe::deleted, 0);  // the parent's references went to the pool
    tick();
    EXPECT_EQ(Probe::deleted, 2);
}

TEST_F(NodeTest, RunsOnlyInTheRunningScene) {
    engine::Retained<Node> outside = Node::create();
    Node* child = Node::create();
    outside->addChild(child);
    int calls = 0;
    // A timer may be set before the node enters a scene.
    child->schedule(
        "early", [&](float) { ++calls; }, 0);
    tick();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(calls, 0);  // waits until it enters

    scene()->addChild(outside.get());
    EXPECT_TRUE(child->isRunning());
    tick();
    // The tick that passed outside is not made up for.
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, PauseHoldsOwnActionsAndTimers) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->schedule(
        "t", [&](float) { ++calls; }, 0);
    // The node stays in the scene; its timer stops until resume, and the missed tick is lost.
    n->pause();
    tick();
    EXPECT_EQ(calls, 0);
    n->resume();
    tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, ActionsStartAtRunAndStop) {
    Node* n = Node::create();
    scene()->addChild(n);
    auto* a = engine::createObject<ScriptAction>(std::vector<std::function<void(Node*)>>{});
    auto* b = engine::createObject<ScriptAction>(std::vector<std::function<void(Node*)>>{});
    a->setTag(3);
    // The same tag on purpose: stopTagged must stop both, not just the first match.
    b->setTag(3);
    n->run(a);
    n->run(b);
    EXPECT_EQ(n->actionCount(), 2u);
    EXPECT_EQ(a->target(), n);
    // Running an action twice adds no second entry, or it would be stepped twice a frame.
    n->run(a);  // already running
    EXPECT_EQ(n->actionCount(), 2u);
    n->stopTagged(3);
    EXPECT_EQ(n->actionCount(), 0u);
    // No tick has passed, so the stopped action can still be read: it has let go of its node and
    // reports itself done.
    EXPECT_EQ(a->target(), nullptr);
    EXPECT_TRUE(a->isDone());
}

TEST_F(NodeTest, ActionsWaitUntilTheNodeRunsAndForTheNextStep) {
    // Counts its steps and never ends.
    struct Counting : engine::Action {
        int* steps;
        std::function<void()> onFirst;
        explicit Counting(int* s) : steps(s) {}
        bool init() { return true; }
        void step(float) override {
            // The hook fires on the first step alone, after the count has gone up.
            if (++*steps == 1 && onFirst) onFirst();
        }
    };
    // Held here because a tick passes before the node has a parent.
    engine::Retained<Node> n = Node::create();
    int first = 0, second = 0;
    auto* a = engine::createObject<Counting>(&first);
    // Starts a second action on the same node from inside the first one's step, while the manager
    // is stepping that node.
    a->onFirst = [&] { n->run(engine::createObject<Counting>(&second)); };
    n->run(a);
    tick();
    EXPECT_EQ(first, 0);  // not in the running scene yet
    scene()->addChild(n.get());
    tick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // run during the step: waits for the next one
    tick();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

}  // namespace
