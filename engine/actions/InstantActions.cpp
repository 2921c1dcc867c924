/*
 * Actions that do one thing to their node, or call a function, and are over within the step.
 * perform() does the work and relies on target() being bound, which holds while the action is
 * stepped.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/WeakRef.h"

namespace engine {

Show* Show::create() {
    return createObject<Show>();
}

void Show::perform() {
    target()->setVisible(true);
}

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::perform() {
    target()->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return createObject<RemoveSelf>();
}

void RemoveSelf::perform() {
    target()->removeFromParent(true);
}

Call* Call::create(std::function<void()> fn) {
    return createObject<Call>(std::move(fn));
}

Call* Call::create(RefCounted* owner, std::function<void()> fn) {
    // An empty function goes in unwrapped, so that perform() still finds it empty and skips it.
    if (!fn) return create(std::move(fn));
    return create(std::function<void()>(whileAlive(owner, std::move(fn))));
}

void Call::perform() {
    if (m_fn) m_fn();
}

CallWithNode* CallWithNode::create(std::function<void(Node*)> fn) {
    return createObject<CallWithNode>(std::move(fn));
}

void CallWithNode::perform() {
    if (m_fn) m_fn(target());
}

}  // namespace engine
