/*
 * Creates the popup, configures it fully and only then attaches it to the layer; if creation
 * fails, nothing is attached and the caller is not told.
 */
#include "network/NetErrBox.h"

#include "core/CPopupFrame.h"
#include "network/CNetworkLayer.h"
#include "scenes/CPopupNetErr.h"

void OpenNetErrBox(engine::Node* layer, int textId, int kind) {
    CPopupNetErr* box = CPopupNetErr::createScene();
    if (!box) return;
    box->SetBKColor(CPopupFrame::Dim(0));
    box->SetCreate("", CNetworkLayer::kOpenerIdOfLayer, CNetworkLayer::kErrorBoxTag);
    if (textId >= 0) box->SetMessage(textId, kind);
    layer->addChild(box, CPopupFrame::kPopupZ, CNetworkLayer::kErrorBoxTag);
}
