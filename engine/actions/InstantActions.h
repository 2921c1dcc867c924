#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Actions that act in one step and pass the step's whole dt on, so that what follows them in a
// sequence runs in the same step.

class Show : public InstantAction {
public:
    static Show* create();
    const char* typeName() const override { return "Show"; }

protected:
    void perform() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    const char* typeName() const override { return "Hide"; }

protected:
    void perform() override;
};

// Removes its node from its parent with cleanup (which stops this action and whatever it is part
// of: nothing after it runs). The node is freed after the step.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    const char* typeName() const override { return "RemoveSelf"; }

protected:
    void perform() override;
};

// Calls a function when reached. The function may stop the action, run others or remove the node.
// With an owner (the object the function calls into, when that is not the action's node) the
// call is skipped once the owner is gone.
class Call : public InstantAction {
public:
    static Call* create(std::function<void()> fn);
    static Call* create(RefCounted* owner, std::function<void()> fn);
    explicit Call(std::function<void()> fn) : m_fn(std::move(fn)) {}
    const char* typeName() const override { return "Call"; }

protected:
    void perform() override;

private:
    std::function<void()> m_fn;
};

// Calls a function with the node when reached (anything else it needs goes by capture).
class CallWithNode : public InstantAction {
public:
    static CallWithNode* create(std::function<void(Node*)> fn);
    explicit CallWithNode(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}
    const char* typeName() const override { return "CallWithNode"; }

protected:
    void perform() override;

private:
    std::function<void(Node*)> m_fn;
};

}  // namespace engine
