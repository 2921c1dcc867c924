/*
 * Fills the shared request block in CGlobalData, then pauses the opener in its chosen form, and
 * last creates the network layer and puts it on the opener's node.
 */
#include "network/CallNetwork.h"

#include "core/CPopupFrame.h"
#include "engine/base/StringValue.h"
#include "network/CNetworkLayer.h"

CNetworkLayer* CallNetwork(const NetOpener& opener, int code) {
    // Tested before anything is written, so an opener without a node leaves its busy flag and the
    // request block as they were.
    if (!opener.node) return nullptr;
    if (opener.busy) *opener.busy = 1;
    CGlobalData* data = CGlobalData::get_Instance();
    data->NetKind = code;
    data->NetStep = 0;
    data->NetBusy = 1;
    data->NetErr = 0;
    data->NetErrCode = 0;

    switch (opener.pause) {
        case NetPause::Usual:
            if (opener.paused) opener.paused->PauseIfNone();
            break;
        case NetPause::Handler:
            if (opener.handler) opener.handler(engine::StringValue::create("0"));
            break;
        case NetPause::None:
            break;
    }

    CNetworkLayer* layer = CNetworkLayer::createScene();
    if (!layer) return nullptr;
    layer->SetBKColor(CPopupFrame::Dim());
    layer->SetCreate(opener.name, opener.id, CNetworkLayer::kTag);
    opener.node->addChild(layer, CPopupFrame::kPopupZ, CNetworkLayer::kTag);
    return layer;
}
