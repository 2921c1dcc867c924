#pragma once

#include <string>
#include <vector>

#include "core/ServerRecords.h"
#include "shop/CShopPopup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// What the four ranking popups share: the rows of a ranking (medals for the first three rows,
// the place with thousands commas from the fourth on, the nickname in the nickname font, the
// score) and the player's own bar under them.
class CRankPopup : public CShopPopup {
public:
    // The row table: a longer ranking shows its first rows only.
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 53;
    // The first medal is the layout's own picture; these are the second and the third.
    static constexpr const char* kFirstMedal = "MainIcon/R1.png";
    static constexpr const char* kSecondMedal = "MainIcon/R2.png";
    static constexpr const char* kThirdMedal = "MainIcon/R3.png";

    const char* typeName() const override { return "CRankPopup"; }
    void CloseEndAction(engine::Node* node) override;

    // One row of the ranking: row picks the medal (0-2), the entry gives the rest.
    static void ShowRow(engine::Node* row, int index, const tagRank& entry);
    // The own bar from an entry of the current ranking (a score of -1 shows as it is).
    void ShowOwnBar(const tagRank& entry);
    // The own bar from the previous period's entry with the player's nickname; no entry (score
    // -1) shows "0" without place or medal.
    void ShowOldOwnBar(const tagRank& entry);

    engine::Node* GetOwnBar() const { return OwnBar; }
    engine::Button* GetExitButton() const { return BtnExit; }

protected:
    // The layout (its timeline looping), the cross, the own bar and its four parts hidden.
    bool InitRank(const std::string& layout);
    // The rows of a list in a container of (width, 53 n) but at least minHeight, at x.
    void BuildRows(const std::vector<tagRank>& list, float width, float minHeight, float x);
    // The popup's close: "1" to the lobby.
    void Close() { CloseBoing(); }

    engine::Button* BtnExit = nullptr;
    engine::Node* OwnBar = nullptr;
};
