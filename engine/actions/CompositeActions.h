#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// The non-null items, retained; each null one is logged.
std::vector<Retained<Action>> actionParts(const std::vector<Action*>& items, const char* kind);

// Actions made of actions. Each passes the time its parts leave over on, so that a sequence is
// exact to the step: leftover dt goes to the next item and zero-length items run in the same step.
// A part that stops the whole (a callback stopping its node's actions or removing the node) ends
// it at once; a part that pauses its node leaves the rest for the step after the resume.

// The parts of a sequence or a spawn (T). Null items are left out (with a log line).
template <class T>
class ActionGroup : public Action {
public:
    static T* create(std::initializer_list<Action*> items) {
        return createObject<T>(std::vector<Action*>(items));
    }
    static T* create(const std::vector<Action*>& items) { return createObject<T>(items); }

protected:
    ActionGroup(const std::vector<Action*>& items, const char* kind) : m_items(actionParts(items, kind)) {}
    std::vector<Retained<Action>> m_items;
};

// One after another.
class Sequence : public ActionGroup<Sequence> {
public:
    explicit Sequence(const std::vector<Action*>& items) : ActionGroup(items, "Sequence") {}
    const char* typeName() const override { return "Sequence"; }
    float duration() const override;
    void step(float dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::size_t m_index = 0;
    Action* m_current = nullptr;  // m_items[m_index]: read each step without the list
    bool m_itemStarted = false;
};

// All at once; done when the longest is.
class Spawn : public ActionGroup<Spawn> {
public:
    explicit Spawn(const std::vector<Action*>& items) : ActionGroup(items, "Spawn") {}
    const char* typeName() const override { return "Spawn"; }
    float duration() const override;
    void step(float dt) override;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::vector<bool> m_finished;
};

// The action `times` times in a row (0 or less: done at once). A null action gives null.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, int times);
    Repeat(Action* action, int times) : m_inner(action), m_times(times) {}
    bool init() override { return m_inner.get() != nullptr; }
    const char* typeName() const override { return "Repeat"; }
    float duration() const override;
    void step(float dt) override;

protected:
    void onStart() override;
    void onStop() override;
    bool isForever() const { return m_times < 0; }

private:
    Retained<Action> m_inner;
    int m_times;
    long m_count = 0;
    bool m_innerRunning = false;
};

// The action again and again; never done. An action of no length runs once a step. A null action
// gives null.
class RepeatForever : public Repeat {
public:
    static RepeatForever* create(Action* action);
    explicit RepeatForever(Action* action) : Repeat(action, -1) {}
    const char* typeName() const override { return "RepeatForever"; }
    float duration() const override;
};

// Eases a timed action: progress p becomes p^rate (EaseIn) or p^(1/rate) (EaseOut); rate 1 is
// linear. A rate of 0 or less counts as 1 (with a log line). A null action gives null.
class EaseIn : public TimedAction {
public:
    static EaseIn* create(TimedAction* action, float rate);
    EaseIn(TimedAction* action, float rate);
    const char* typeName() const override { return "EaseIn"; }
    void apply(float p) override;

protected:
    void begin() override;
    void onStop() override;

    Retained<TimedAction> m_inner;
    float m_rate;
};

class EaseOut : public EaseIn {
public:
    static EaseOut* create(TimedAction* action, float rate);
    EaseOut(TimedAction* action, float rate) : EaseIn(action, rate) {}
    const char* typeName() const override { return "EaseOut"; }
    void apply(float p) override;
};

}  // namespace engine
