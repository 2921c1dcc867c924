/*
 * Carries a popup from loading its layout to handing back a result, and keeps the screen beneath
 * still meanwhile. A popup's init goes through InitFrame, popBoing animates the panel in, and
 * CloseBoing shrinks it and ends in CloseEndAction, which removes it. The Closing flag, set once
 * and never cleared, gates widgets, the back key and further closes. For children and network jobs
 * the popup is itself an opener: results reach NotiMessage, which settles the paused targets
 * before the popup acts on the code.
 */
#include "core/CPopupFrame.h"

#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"

// ---- CPausedTargets -----------------------------------------------------------------------------

void CPausedTargets::PauseAll() {
    // Replaces the kept list without resuming it, so anything still held must be resumed first or
    // it stays paused; OnResult and PauseIfNone both see to that.
    m_targets = engine::Runtime::instance().actions().pauseRunning();
}

void CPausedTargets::ResumeAll() {
    // Taken out first: a resumed target may lead to another pause of this keeper.
    std::vector<engine::Retained<engine::Node>> targets;
    targets.swap(m_targets);
    engine::Runtime::instance().actions().resume(targets);
}

// Two "0" in a row resume the first list and then pause afresh, so no target is lost between them;
// a following "1" resumes the second list and keeps nothing.
void CPausedTargets::OnResult(int value) {
    if (!Empty()) ResumeAll();
    if (value == 0) PauseAll();
}

// ---- Creation -----------------------------------------------------------------------------------

CPopupFrame::~CPopupFrame() {
    // ObserveNoti stores the name as it registers, so an empty name means there is nothing to
    // undo.
    if (!NotiName.empty()) engine::Notifications::instance().unobserve(this, NotiName);
}

// Any false makes init() fail, and CreatePopup then gives null. The layer starts fully
// transparent; the dim appears only once SetBKColor is called.
bool CPopupFrame::InitFrame(const std::string& layout, bool play, const std::string& baseName) {
    if (!initColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);
    RootNode = BasicUtil.SCBAction(this, layout, play);
    if (RootNode == nullptr) return false;
    BaseNode = RootNode->childByName(baseName);
    if (BaseNode == nullptr) {
        engine::writeLog("%s: \"%s\" has no \"%s\"", typeName(), layout.c_str(), baseName.c_str());
        return false;
    }
    return true;
}

CBasicUtil::TouchListener CPopupFrame::Listener() {
    // The widgets are this popup's descendants, so they never outlive it.
    return [this](engine::RefCounted* sender, engine::TouchStage type) {
        // Tested at each touch, not when the widget is wired, so buttons go dead the moment the
        // shrink starts.
        if (Closing) return;
        touch_Message(sender, type);
    };
}

bool CPopupFrame::SetBKColor(const engine::Color4B& color) {
    engine::Size window = engine::Runtime::instance().windowSize();
    return initColor(color, window.width, window.height);
}

bool CPopupFrame::SetCreate(const std::string& name, int openerId, int tag) {
    OpenerName = name;
    OpenerId = openerId;
    PopupTag = tag;
    return true;
}

// ---- Bounce in and shrink out -------------------------------------------------------------------

void CPopupFrame::popBoing() {
    if (BaseNode == nullptr) return;
    // Scale 0 is set at once, so the panel is not drawn at full size before the sequence starts.
    BaseNode->setScale(0);
    BaseNode->run(engine::Sequence::create({
        engine::ScaleTo::create(0.15f, 1.2f),
        engine::ScaleTo::create(0.07f, 1.0f),
        engine::CallWithNode::create([this](engine::Node* node) { boingEndAction(node); }),
    }));
}

void CPopupFrame::boingEndAction(engine::Node*) {}

void CPopupFrame::CloseBoing() {
    if (Closing) return;
    // Set before anything else, so a second close during the 0.15 s shrink cannot run
    // CloseEndAction twice.
    Closing = true;
    if (BaseNode == nullptr) {
        // Without a panel there is nothing to animate, so the end step runs at once; the hold
        // keeps the popup alive while that step removes it.
        engine::Retained<CPopupFrame> hold(this);
        CloseEndAction(nullptr);
        return;
    }
    // A close that interrupts the bounce shrinks from where the panel stands.
    BaseNode->stopActions();
    BaseNode->run(engine::Sequence::create({
        engine::ScaleTo::create(0.15f, 0.0f),
        engine::CallWithNode::create([this](engine::Node* node) {
            // The popup may remove itself here; it stays alive until this call returns.
            engine::Retained<CPopupFrame> hold(this);
            CloseEndAction(node);
        }),
    }));
}

void CPopupFrame::CloseEndAction(engine::Node*) {
    // This may drop the last reference held outside the caller, so an override that posts a result
    // should do so before removing the popup.
    removeFromParent(true);
}

void CPopupFrame::PostResult(int code) {
    if (OpenerName.empty()) return;
    // The code travels as text: 50 is posted as "50", and NotiMessage turns it back into a number.
    engine::Notifications::instance().post(OpenerName, engine::StringValue::format("%d", code));
}

// ---- Input --------------------------------------------------------------------------------------

void CPopupFrame::touch_Message(engine::RefCounted*, engine::TouchStage) {}

bool CPopupFrame::onTouchBegan(engine::Touch*, engine::InputEvent*) {
    // Also true while closing, so the screen beneath stays out of reach until the popup is gone.
    return true;
}

void CPopupFrame::onTouchMoved(engine::Touch*, engine::InputEvent*) {}

void CPopupFrame::onTouchEnded(engine::Touch*, engine::InputEvent*) {}

void CPopupFrame::onKeyPressed(engine::KeyCode, engine::InputEvent*) {}

void CPopupFrame::onKeyReleased(engine::KeyCode key, engine::InputEvent*) {
    if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) return;
    // Covers every rule below, so OnBackKey is not called during the shrink either.
    if (Closing) return;
    switch (BackRule) {
        case BackKey::None:
            return;
        case BackKey::Always:
            CloseBoing();
            return;
        case BackKey::UnlessBusy:
            if (Busy == 0) CloseBoing();
            return;
        case BackKey::UnlessBusyOrTutorial:
            // A TutoKind of 1 or more blocks the key; 0 or a negative value lets it through.
            if (Busy == 0 && G_Data()->TutoKind < 1) CloseBoing();
            return;
        case BackKey::Own:
            OnBackKey();
            return;
    }
}

// ---- Opener side --------------------------------------------------------------------------------

void CPopupFrame::NotiMessage(engine::Object* value) {
    auto* text = dynamic_cast<engine::StringValue*>(value);
    // A null or a value of another type counts as 0 and therefore pauses.
    int code = text ? text->toInt() : 0;
    // Must come before OnNotiCode, which may open a child or start a job: resuming afterwards
    // would wake the targets that step had just paused.
    KeptTargets.OnResult(code);
    OnNotiCode(code);
}

void CPopupFrame::ObserveNoti(const std::string& name) {
    // One name per popup: the destructor unobserves only the name stored last.
    NotiName = name;
    engine::Notifications::instance().observe(this, engine::handler(&CPopupFrame::NotiMessage), name);
}

CNetworkLayer* CPopupFrame::CallNetwork(int code, int ownId, NetPause pause) {
    NetOpener opener;
    opener.node = this;
    // Read at this moment, so ObserveNoti has to come before the first job.
    opener.name = NotiName;
    opener.id = ownId;
    // The job works on this popup's own Busy and kept targets through pointers, and the handler
    // captures this, so all three are usable only while the popup lives. NotiMessage does not
    // touch Busy.
    opener.busy = &Busy;
    opener.paused = &KeptTargets;
    opener.pause = pause;
    opener.handler = [this](engine::Object* value) { NotiMessage(value); };
    // The leading :: picks the free function; without it the name would find this member.
    return ::CallNetwork(opener, code);
}
