#include "network/NetErrBox.h"

#include <string>

#include "engine/base/Color.h"
#include "network/CNetworkLayer.h"

#if __has_include("scenes/CPopupNetErr.h")
#include "scenes/CPopupNetErr.h"

void OpenNetErrBox(engine::Node* layer, int textId, int kind) {
    CPopupNetErr* box = CPopupNetErr::createScene();
    if (!box) return;
    box->SetBKColor(engine::Color4B(0, 0, 0, 0));
    box->SetCreate("", CNetworkLayer::kOpenerIdOfLayer, CNetworkLayer::kErrorBoxTag);
    if (textId >= 0) box->SetMessage(textId, kind);
    layer->addChild(box, 10000, CNetworkLayer::kErrorBoxTag);
}

#else

#include "core/CPopupOpener.h"
#include "engine/scene/ColorLayer.h"

namespace {

// A bare box for builds without the screens' error box: it shows nothing of its own and closes
// on the back key with the same rules.
class NetErrFallbackBox : public engine::ColorLayer {
public:
    static NetErrFallbackBox* create() { return engine::createObject<NetErrFallbackBox>(); }
    bool init() override {
        if (!ColorLayer::initColor(engine::Color4B(0, 0, 0, 0))) return false;
        setTouchInput(true);
        setKeyInput(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*, engine::InputEvent*) override { return true; }
    void onKeyReleased(engine::KeyCode key, engine::InputEvent*) override {
        if (key != engine::KeyCode::Back && key != engine::KeyCode::Backspace) return;
        if (kind == 99) {
            CGlobalData::GameEnd();
            return;
        }
        engine::Retained<NetErrFallbackBox> keep(this);
        if (CPopupOpener* opener = OpenerOf(this)) opener->ClosePopup(0);
        if (kind == 1) removeFromParent(true);
    }

    int textId = -1;
    int kind = 0;
};

}  // namespace

void OpenNetErrBox(engine::Node* layer, int textId, int kind) {
    NetErrFallbackBox* box = NetErrFallbackBox::create();
    if (!box) return;
    if (textId >= 0) {
        box->textId = textId;
        box->kind = kind;
    }
    layer->addChild(box, 10000, CNetworkLayer::kErrorBoxTag);
}

#endif
