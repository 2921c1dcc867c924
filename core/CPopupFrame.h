#pragma once

// The frame every popup of the game is built on: a colour layer over the screen that opened it
// (the dim), with a layout whose base panel bounces in and shrinks out, which claims every touch
// (modal), reacts to the back key by a rule of its own and hands its result to the opener when it
// closes: a result code posted to the opener's notification name, or a call on the opener
// (CPopupOpener), or neither.
//
// The opener side (a screen or a popup that opens children or runs network jobs) keeps what it
// paused in a CPausedTargets: opening a popup pauses every running action of the screen, and the
// next result resumes exactly those targets before it is acted on.
//
// Opening a popup, on the opener:
//     Busy = 1;
//     NotiMessage(engine::StringValue::create("0"));   // a call, not a post
//     auto* box = CPopupNoti::createScene();
//     box->SetBKColor(CPopupFrame::Dim());
//     box->SetCreate(NotiName, OpenerId, CPopupNoti::kTag);
//     box->SetMessage(1140);
//     addChild(box, CPopupFrame::kPopupZ, CPopupNoti::kTag);

#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/CPopupOpener.h"
#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Widget.h"
#include "network/CallNetwork.h"

class CNetworkLayer;

// What a screen paused while a popup or a job of it runs.
class CPausedTargets {
public:
    // Pauses every running action (and timeline) of the running scene and keeps the list.
    void PauseAll();
    // The usual pause before a network job: only when nothing is kept yet (a popup already paused
    // by an opening keeps its list).
    void PauseIfNone() {
        if (Empty()) PauseAll();
    }
    // Resumes exactly the kept targets and forgets them.
    void ResumeAll();
    // Forgets the kept targets without resuming them.
    void Drop() { m_targets.clear(); }
    bool Empty() const { return m_targets.empty(); }
    std::size_t Count() const { return m_targets.size(); }
    const std::vector<engine::Retained<engine::Node>>& Targets() const { return m_targets; }

    // The opener's step for every result it receives: the kept targets are resumed first
    // (whatever the value), and "0" pauses everything again and keeps the new list.
    void OnResult(int value);

private:
    std::vector<engine::Retained<engine::Node>> m_targets;
};

class CPopupFrame : public engine::ColorLayer, public CPopupOpener {
public:
    // Every popup is added at this z order over its opener.
    static constexpr int kPopupZ = 10000;
    // The usual dim behind a popup: black at alpha 180.
    static engine::Color4B Dim(int alpha = 180) {
        return engine::Color4B(0, 0, 0, static_cast<std::uint8_t>(alpha));
    }

    // What the back key (or backspace) does.
    enum class BackKey {
        None,                  // nothing
        Always,                // the same as the close button
        UnlessBusy,            // the same unless Busy is set
        UnlessBusyOrTutorial,  // the same unless Busy is set or a tutorial chapter runs
        Own,                   // OnBackKey()
    };

    ~CPopupFrame() override;
    const char* typeName() const override { return "CPopupFrame"; }

    static CGlobalData* G_Data() { return CBasicUtil::G_Data(); }

    // The dim: the layer takes the colour over the whole window.
    bool SetBKColor(const engine::Color4B& color);
    // The opener's notification name (empty: no result is posted), its opener id and this
    // popup's tag.
    bool SetCreate(const std::string& name, int openerId, int tag);

    // The bounce in: the base panel from scale 0 to 1.2 in 0.15 s, to 1.0 in 0.07 s, then
    // boingEndAction.
    void popBoing();
    virtual void boingEndAction(engine::Node* node);
    // The shrink out: the base panel to scale 0 in 0.15 s, then CloseEndAction. From its start the
    // popup takes no touch, key or second close.
    void CloseBoing();
    // Hands the result over and removes the popup. The frame's own posts nothing.
    virtual void CloseEndAction(engine::Node* node);

    // The one listener of every widget of the popup.
    virtual void touch_Message(engine::RefCounted* sender, engine::TouchStage type);

    // Modal: every touch that reaches the layer is claimed and nothing under it sees it.
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::InputEvent* event) override;
    void onKeyPressed(engine::KeyCode key, engine::InputEvent* event) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;
    // The step of the BackKey::Own rule.
    virtual void OnBackKey() {}

    // ---- Opener side (popups that open children or run jobs) ---------------------------------
    // The notification handler (a popup's named handler, such as GameOptionNotification, forwards
    // here): resumes what the previous "0" paused, pauses again on "0", then
    // OnNotiCode with the value. Openers call it directly with "0" before they open a child.
    void NotiMessage(engine::Object* value);
    virtual void OnNotiCode(int code) { (void)code; }
    // Observes NotiMessage under the name (the popup's own notification name).
    void ObserveNoti(const std::string& name);
    // Asks for a server job: busy, paused in the popup's form (the usual one, "0" to its own
    // handler, or none), and the network layer over the popup with its own opener id. The job's
    // "1" or "50" comes to the popup's notification name.
    CNetworkLayer* CallNetwork(int code, int ownId, NetPause pause = NetPause::Usual);

    const std::string& GetOpenerName() const { return OpenerName; }
    int GetOpenerId() const { return OpenerId; }
    int GetPopupTag() const { return PopupTag; }
    engine::Node* GetRoot() const { return RootNode; }
    engine::Node* GetBase() const { return BaseNode; }
    bool IsClosing() const { return Closing; }
    int IsBusy() const { return Busy; }
    const std::string& GetNotiName() const { return NotiName; }
    CPausedTargets& Paused() { return KeptTargets; }

protected:
    CPopupFrame() = default;

    // The first steps of every popup's init(): a transparent colour layer, touches one at a time
    // and the back key on, the layout loaded on the popup (its timeline looping when play is
    // set) and its base panel found. False when the layout or the panel is missing.
    bool InitFrame(const std::string& layout, bool play, const std::string& baseName = "Image_base");
    // The listener every widget of the popup is wired with: touch_Message, unless the popup is
    // closing.
    CBasicUtil::TouchListener Listener();
    void SetBackKey(BackKey rule) { BackRule = rule; }
    // Posts the result code to the opener's name; nothing when the name is empty.
    void PostResult(int code);
    // The opener as a CPopupOpener (null when the parent answers no calls).
    CPopupOpener* Opener() { return OpenerOf(this); }

    // Popups create themselves through this: null when allocation or init() fails.
    template <class T>
    static T* CreatePopup() {
        return engine::createObject<T>();
    }

    CBasicUtil BasicUtil;
    std::string OpenerName;
    int OpenerId = 0;
    int PopupTag = 0;
    engine::Node* RootNode = nullptr;  // held by the popup as its child
    engine::Node* BaseNode = nullptr;  // the panel every animation acts on
    int Busy = 0;                      // used by the popups that have a busy flag
    bool Closing = false;
    BackKey BackRule = BackKey::Always;
    std::string NotiName;  // the popup's own notification name, when it observes one
    CPausedTargets KeptTargets;
};
