#pragma once

#include <string>

namespace engine {
class Button;
class Node;
}  // namespace engine

// Widget work the inventory's lists share: a child by name, a label's text, a picture from the
// sprite cache, the four texts of an item row, and the look of a bait's equip button.
class CInvenRows {
public:
    static engine::Node* Child(engine::Node* node, const char* name);
    // The label's text; nothing when the node is no label.
    static void SetText(engine::Node* node, const std::string& text);
    static std::string Text(engine::Node* node);
    // The frame of the sprite cache on an image view or sprite; nothing for an empty name.
    static void SetFrame(engine::Node* node, const std::string& frame);

    // "Label_title", "Label_body" and "Label_count" of a row from the item table and the held
    // count, and its icon picture (`iconName`: "Image_item" or "Image_Item").
    static void FillItemRow(engine::Node* row, int item, const std::string& icon, const char* iconName);
    // The held count on the row's "Label_count".
    static void SetCount(engine::Node* row, int item);

    // The equip button of a bait: the one in use (grey, untouchable, "Equipped"), one held ("Equip")
    // or one not held ("Buy"), its "Label_equip" outlined to match.
    enum class Bait { Equipped, Held, NotHeld };
    static void PaintBaitButton(engine::Button* button, Bait state);
    static Bait BaitState(int row, int equipped, int held) {
        if (row == equipped) return Bait::Equipped;
        return held > 0 ? Bait::Held : Bait::NotHeld;
    }

    // The nickname label's font for the language the name was entered in; any other index keeps
    // the layout's.
    static const char* NickFont(int nickLanguage);
};
