#pragma once

#include <vector>

#include "aquarium/CCatchGrid.h"
#include "core/CPopupFrame.h"
#include "shop/CTutorialOverlay.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// What the two multi-catch results (CPopupResultSpecial and CPopupResultFishnet) share: the run's
// catches on a CCatchGrid with their totals ("Image_data": exp, gold, points, GP), a tile that opens
// the catch on its own (CPopupResultFishnetDetail), the chain that walks the jackpot catches one
// by one when the result opens, the keep buttons ("Btn_1" every fish, "Btn_3" grade 3 and up,
// "Btn_4" grade 5 and up: CPopupResultFishnetNoti) and the sale of the whole catch ("Btn_2": its
// question CPopupResultFishnetSellNoti, or at once when the player chose never to be asked).
// Whatever ends the catch (request 73, or the last catch handled on its own) closes the result.
class CCatchGridPopup : public CPopupFrame {
public:
    static constexpr float kSparkleTick = 0.1f;
    static constexpr const char* kKeptSound = "snd/s11.wav";
    static constexpr const char* kSoldSound = "snd/s09.wav";

    void update(float dt) override;
    void touch_Message(engine::RefCounted* sender, engine::TouchStage type) override;
    void CloseEndAction(engine::Node* node) override;
    void OnNotiCode(int code) override;

    // Rebuilds the grid from the catches left and writes the totals.
    void BuildGrid();

    const CCatchGrid& GetGrid() const { return Grid; }
    engine::Button* GetButton(int n) const;  // "Btn_1".."Btn_4"
    engine::Button* GetSellNoAskButton() const { return Btn10000; }
    engine::Node* GetDataPanel() const { return ImageData; }
    int ChainRuns() const { return Chain; }
    const std::vector<int>& ChainKeys() const { return ChainOrder; }
    const CTutorialOverlay& GetTutorial() const { return Tutorial; }

protected:
    // The popup's own figures.
    struct Kind {
        const char* notiName;
        int openerId;
        int closeResult;       // posted when it closes
        bool comboOn9055;      // a catch of code 9055 opens the combo popup while ComboOn is 1
        bool touchQuestOnSale; // the sale without asking also counts the run's touches
    };
    explicit CCatchGridPopup(const Kind& kind) : Figures(kind) {}

    // The layout's widgets found and wired; false without them.
    bool InitGrid(const char* layout, bool play);
    // Starts the jackpot chain when the grid holds jackpot catches; false when it has none.
    bool StartChain();
    void OpenCatch(int key);
    void OpenKeep(int policy);
    void SellAll();
    // The sale of the whole catch without a question.
    void SellNow();
    void Pop_Tutorial();
    // A touch while a tutorial chapter runs.
    virtual void TutorialTouch(engine::RefCounted* sender) { (void)sender; }
    virtual void OnTick() {}
    template <class P>
    P* OpenChild(int tag);

    Kind Figures;
    CCatchGrid Grid;
    engine::Button* Btn[4] = {};
    engine::Button* Btn10000 = nullptr;
    engine::Node* ImageData = nullptr;
    CTutorialOverlay Tutorial;
    std::vector<int> ChainOrder;
    std::size_t ChainCursor = 0;
    int Chain = 0;
    float SparkleClock = 0;

private:
    void NextInChain();
};
