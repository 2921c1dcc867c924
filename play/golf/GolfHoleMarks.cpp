/*
 * Binds the hole marks of a panel and sets their visibility from one hole index: Find fills the
 * caller's two arrays, writing null for what is missing, and Show passes over those nulls.
 */
#include "play/golf/GolfHoleMarks.h"

#include <cstdio>

#include "engine/scene/Node.h"

namespace GolfHoleMarks {

void Find(engine::Node* panel, engine::Node* (&locks)[Golf::kHoles], engine::Node* (&saves)[Golf::kHoles]) {
    engine::Node* holes = panel ? panel->childByName("Image_Bg2") : nullptr;
    char name[16];
    for (int i = 0; i < Golf::kHoles; ++i) {
        std::snprintf(name, sizeof name, "Image_S%d", i + 1);
        engine::Node* hole = holes ? holes->childByName(name) : nullptr;
        locks[i] = hole ? hole->childByName("Image_Lock") : nullptr;
        saves[i] = hole ? hole->childByName("Label_Save") : nullptr;
    }
}

void Show(engine::Node* (&locks)[Golf::kHoles], engine::Node* (&saves)[Golf::kHoles], int hole,
          bool clearedToo) {
    for (int i = 0; i < Golf::kHoles; ++i) {
        if (locks[i] != nullptr) locks[i]->setVisible(i > hole);
        // With hole 2, holes 0 to 2 lose their locks; 0 and 1 are marked, and 2 as well with
        // clearedToo.
        const bool cleared = clearedToo ? i <= hole : i < hole;
        if (saves[i] != nullptr) saves[i]->setVisible(cleared);
    }
}

}  // namespace GolfHoleMarks
