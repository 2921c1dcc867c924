#pragma once

namespace engine {
class Node;
}

// Opens the network-error box over the layer (child tag 10027, z order 10000, a transparent dim,
// opener id 16 and no opener name). textId < 0 sets no message: the box keeps its layout's label
// and its close kind stays 0. Closing the box calls the layer's ClosePopup(0), or ends the
// application for kind 99; kind 1 also removes the box.
void OpenNetErrBox(engine::Node* layer, int textId, int kind);
