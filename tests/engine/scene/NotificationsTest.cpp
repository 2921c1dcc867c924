/*
 * Tests posting by name through the shared Notifications object: who is called, in what order, and
 * what happens when the set of observers changes while a post is under way. Handlers append to a
 * log or bump a counter, and each test compares the result with what it expects. Notifications is
 * one instance for the whole process, so registrations must not outlive the targets and local
 * variables their handlers use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Notifications.h"
#include "engine/base/Object.h"
#include "engine/base/StringValue.h"
#include "tests/support/Harness.h"

namespace {

using engine::Notifications;
using engine::Object;
using engine::RefCounted;

// Logs "name:text" for a StringValue payload. The cast gives null for another type, and also for a
// null payload, so both are logged as "name:-".
struct Target : RefCounted {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void onNote(Object* o) {
        auto* v = dynamic_cast<engine::StringValue*>(o);
        calls->push_back(name + ":" + (v ? v->text() : std::string("-")));
    }
};

class NotificationsTest : public engine::testing::Harness {
protected:
    // Made with plain new, so no autorelease pool holds the target and `owned` has the only
    // reference. The release must come after emplace_back has taken its own reference, or the
    // object would die at once. Clearing a slot of `owned` therefore destroys its target.
    Target* make(const std::string& name) {
        auto* t = new Target();
        t->calls = &calls;
        t->name = name;
        owned.emplace_back(t);
        t->release();  // `owned` holds it
        return t;
    }
    Notifications& nc = Notifications::instance();
    std::vector<std::string> calls;
    std::vector<engine::Retained<Target>> owned;
};

TEST_F(NotificationsTest, MemberHandlersInRegistrationOrderWithThePayload) {
    Target* x = make("X");
    Target* y = make("Y");
    nc.observe(y, engine::handler(&Target::onNote), "LobbyNoti");
    nc.observe(x, engine::handler(&Target::onNote), "LobbyNoti");
    nc.observe(x, engine::handler(&Target::onNote), "LobbyNoti");  // counts once
    nc.post("LobbyNoti", engine::StringValue::create("50"));
    nc.post("Nobody");  // dropped
    EXPECT_EQ(calls, (std::vector<std::string>{"Y:50", "X:50"}));
}

TEST_F(NotificationsTest, ChangesDuringAPost) {
    // X is registered first and acts during the first post of "A"; Y comes after it.
    // Gives the calls of that post and of the next one.
    auto runCase = [&](auto act) {
        calls.clear();
        owned.clear();
        Target* x = make("X");
        Target* y = make("Y");
        bool acted = false;
        nc.observe(
            x,
            [&, x](Object*) {
                calls.push_back("X");
                if (!acted) {
                    acted = true;
                    act(x, y);
                }
            },
            "A");
        nc.observe(
            y, [&](Object*) { calls.push_back("Y"); }, "A");
        nc.post("A");
        std::vector<std::string> first = calls;
        calls.clear();
        nc.post("A");
        // The handlers capture `acted` and `act` by reference, and both end with this call, so the
        // registrations must go before it returns.
        nc.reset();
        return std::make_pair(first, calls);
    };

    auto removed = runCase([&](Target*, Target* y) { nc.unobserve(y, "A"); });
    EXPECT_EQ(removed.first, (std::vector<std::string>{"X"}));
    EXPECT_EQ(removed.second, (std::vector<std::string>{"X"}));

    Target* z = nullptr;
    auto added = runCase([&](Target*, Target*) {
        z = make("Z");
        nc.observe(
            z, [&](Object*) { calls.push_back("Z"); }, "A");
    });
    EXPECT_EQ(added.first, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(added.second, (std::vector<std::string>{"X", "Y", "Z"}));

    // Y dies without an unobserve call, so its death alone must end the registration, even in the
    // middle of a post. Only the slot is emptied; the vector keeps its size and the loop stays
    // valid.
    auto deleted = runCase([&](Target*, Target* y) {
        for (auto& o : owned)
            if (o.get() == y) o.reset();  // the last reference: Y dies
    });
    EXPECT_EQ(deleted.first, (std::vector<std::string>{"X"}));
    EXPECT_EQ(deleted.second, (std::vector<std::string>{"X"}));
}

TEST_F(NotificationsTest, HasObserversForAnyTarget) {
    EXPECT_FALSE(nc.hasObservers("3"));
    Target* x = make("X");
    nc.observe(x, engine::handler(&Target::onNote), "3");
    EXPECT_TRUE(nc.hasObservers("3"));
    EXPECT_TRUE(nc.isObserving(x, "3"));
    nc.unobserve(x, "3");
    EXPECT_FALSE(nc.hasObservers("3"));
}

// If the registration were still live during the inner post, the handler would call itself without
// end.
TEST_F(NotificationsTest, HandlerRemovesItselfAndPostsAgain) {
    Target* x = make("X");
    int nested = 0;
    nc.observe(
        x,
        [&](Object*) {
            nc.unobserve(x, "A");
            ++nested;
            nc.post("A");  // no longer observed: nothing
        },
        "A");
    nc.post("A");
    EXPECT_EQ(nested, 1);
}

TEST_F(NotificationsTest, SenderFilter) {
    Target* x = make("X");
    auto* sender = engine::StringValue::create("s");
    int calls = 0;
    nc.observe(
        x, [&](Object*) { ++calls; }, "A", sender);
    // Carries no object, so it does not match the filter; only the next post counts.
    nc.post("A");
    nc.post("A", sender);
    EXPECT_EQ(calls, 1);
}

}  // namespace
