#pragma once

#include "play/golf/GolfRules.h"

namespace engine {
class Node;
}

// The five holes of a course on the continue and hole result popups: under "Image_Bg2",
// "Image_S1" .. "Image_S5", each with its lock ("Image_Lock") and its cleared mark ("Label_Save").
namespace GolfHoleMarks {

// The marks found under the panel (null where the layout has none).
void Find(engine::Node* panel, engine::Node* (&locks)[Golf::kHoles], engine::Node* (&saves)[Golf::kHoles]);
// Every lock shown and every mark hidden, then the holes up to `hole` unlocked and those before it
// marked cleared (with `clearedToo`, the hole itself as well).
void Show(engine::Node* (&locks)[Golf::kHoles], engine::Node* (&saves)[Golf::kHoles], int hole,
          bool clearedToo);

}  // namespace GolfHoleMarks
