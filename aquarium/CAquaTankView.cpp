/*
 * Builds the nodes an aquarium screen needs on a given owner, then keeps the list rows and the
 * swimming fish in step with the fish data handed to it. Open runs first and stores plain pointers
 * to nodes that the owner's tree holds. ShowTank empties the last tank through ClearTank, then
 * makes a row and a fish picture for each record. After that, repeated calls of RefreshRows and
 * SwimUpdate carry changed data into the rows and turn the fish round. Shown, the tank number,
 * links the rows with the ring that turns.
 */
#include "aquarium/CAquaTankView.h"

#include <algorithm>
#include <cstdio>

#include "aquarium/CAquaRules.h"
#include "core/CGlobalData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/GridSurface.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

const engine::Rect kWindow(0, 0, 800, 480);
const engine::GridSize kGrid{30, 20};
constexpr int kRingAction = 7301;  // the ring's turn, so that it can be stopped alone

// A null parent gives null, so lookups can be chained, and a part the layout lacks ends as a null
// pointer that later code skips.
engine::Node* ChildOf(engine::Node* node, const char* name) {
    return node ? node->childByName(name) : nullptr;
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The cells of a fish, such as food and extra1, are read through the shared Encrypt object and not
// directly.
int ValueOf(const _ENUMBER& cell) {
    return CGlobalData::G_Data()->Encrypt->GetValue(&cell);
}

}  // namespace

CAquaTankView::~CAquaTankView() {
    // The owner's tree holds every node; its lists are only forgotten here.
    Fish.clear();
    Rows.clear();
    RowButtons.clear();
}

bool CAquaTankView::Open(engine::Node* owner, CBasicUtil& util, const CBasicUtil::TouchListener& listener,
                         std::function<void()> onLastFrame) {
    Owner = owner;
    if (owner == nullptr) return false;
    Background = engine::GridSurface::create(kWindow);
    if (Background == nullptr) return false;
    owner->addChild(Background);
    SceneRoot = util.GetSCB(Background, kSceneLayout);
    LayerRoot = util.SCBAction(owner, kLayerLayout, true, false, std::move(onLastFrame), kLayerZ);
    // Besides a null owner, only these two roots and the two grid surfaces can make Open fail. A
    // missing panel, ring or list is left as null, and its users test for that.
    if (SceneRoot == nullptr || LayerRoot == nullptr) return false;

    Panel = ChildOf(LayerRoot, "Panel_1");
    BtnInOut = util.KvButton(Panel, "Btn_InOut", listener);
    // Layout names count from 1 and indexes from 0: k = 0 finds Btn_A1 and k = 9 finds Btn_A10.
    for (int k = 0; k < kTanks; ++k) {
        TankButtons[k] = util.KvButton(Panel, "Btn_A" + std::to_string(k + 1), listener);
        Rings[k] = ChildOf(TankButtons[k], "Image_round");
    }
    RowTemplate = ChildOf(LayerRoot, "Image_box");
    // The template is only cloned; ShowTank makes each clone visible again.
    SetShown(RowTemplate, false);
    List = dynamic_cast<engine::ScrollView*>(ChildOf(Panel, "ScrollV_fish"));

    SwimLayer = engine::GridSurface::create(kWindow);
    if (SwimLayer == nullptr) return false;
    SwimLayer->setPosition(0, 0);
    owner->addChild(SwimLayer);
    SwimLayer->run(engine::RepeatForever::create(
        engine::RippleEffect::create(5.0f, kGrid, engine::Vec2(400, 240), 800, 5, 5)));
    return true;
}

// ---- Tank buttons -------------------------------------------------------------------------------

engine::Button* CAquaTankView::GetTankButton(int tank) const {
    return tank >= 0 && tank < kTanks ? TankButtons[tank] : nullptr;
}

engine::Node* CAquaTankView::GetRing(int tank) const {
    return tank >= 0 && tank < kTanks ? Rings[tank] : nullptr;
}

int CAquaTankView::TankButtonIndex(engine::RefCounted* sender) const {
    if (sender == nullptr) return -1;
    for (int k = 0; k < kTanks; ++k) {
        if (TankButtons[k] != nullptr && sender == TankButtons[k]) return k;
    }
    return -1;
}

// With shown = 4, buttons 0 to 3 are visible and 4 to 9 hidden. The ring follows Shown, so after a
// change of tank ShowTank has to run first.
void CAquaTankView::SetTankButtons(const int (&open)[kTanks], const std::list<tagFishData> (&tanks)[kTanks],
                                   int shown) {
    for (int k = 0; k < kTanks; ++k) {
        engine::Button* button = TankButtons[k];
        if (button == nullptr) continue;
        button->setVisible(k < shown);
        // A visible tank that is not owned is left here, so its label, lock and ring are not
        // touched.
        if (k >= shown || open[k] != 1) continue;
        char count[16];
        // Seven fish give 07/10; the cap at 99 keeps the number at two digits.
        std::snprintf(count, sizeof count, "%02d/10",
                      static_cast<int>(std::min<std::size_t>(tanks[k].size(), 99)));
        engine::Node* label = ChildOf(button, "Label_count");
        SetText(label, count);
        SetShown(label, true);
        SetShown(ChildOf(button, "Spr_lock"), false);
        if (engine::Node* ring = Rings[k]) {
            // The old turn goes first, because this method runs repeatedly and would otherwise add
            // another turn to the same ring.
            ring->stopTagged(kRingAction);
            ring->setVisible(k == Shown);
            if (k == Shown) {
                engine::Action* turn = engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360));
                turn->setTag(kRingAction);
                ring->run(turn);
            }
        }
    }
}

// Shown is not changed here, so the caller follows up with ShowTank.
void CAquaTankView::ShowRing(int tank, int upTo) {
    // upTo is included, and the clamp keeps it inside Rings: 10 ends the loop at 9, and a negative
    // value skips it.
    for (int k = 0; k <= std::min(upTo, kTanks - 1); ++k) {
        if (engine::Node* ring = Rings[k]) {
            ring->stopTagged(kRingAction);
            ring->setVisible(false);
        }
    }
    // A tank out of range gives a null ring, and then the rings are only hidden.
    if (engine::Node* ring = GetRing(tank)) {
        ring->setVisible(true);
        engine::Action* turn = engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360));
        turn->setTag(kRingAction);
        ring->run(turn);
    }
}

// ---- Rows and swimming fish ---------------------------------------------------------------------

std::string CAquaTankView::FishName(const tagFishData& fish) {
    const CGlobalData* g = CGlobalData::G_Data();
    const auto known = g->FishData.find(fish.code);
    return known != g->FishData.end() ? known->second.name : fish.name;
}

// Numbers below ten are padded: 7 gives fish_big07.png, while 123 keeps its three digits.
std::string CAquaTankView::FishPicture(int imageNum) {
    char frame[64];
    std::snprintf(frame, sizeof frame, "GamePlay/FishBig/fish_big%02d.png", imageNum);
    return frame;
}

// Unlike the fish pictures, the grade is not padded: 3 gives grade3.png.
std::string CAquaTankView::GradePicture(int grade) {
    char frame[64];
    std::snprintf(frame, sizeof frame, "GamePlay/ResultSub/grade%d.png", grade);
    return frame;
}

void CAquaTankView::SetPicture(engine::Node* node, const std::string& frame) {
    if (node == nullptr) return;
    engine::SpriteFrames& frames = engine::SpriteFrames::instance();
    // An unknown frame is logged and the node keeps the picture it has.
    if (!frames.has(frame)) {
        engine::writeLog("CAquaTankView: no frame \"%s\"", frame.c_str());
        return;
    }
    // The image view takes the frame by name, the sprite takes the frame object. A node of another
    // type is left alone.
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        image->setPicture(frame, engine::PictureSource::Frame);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        // The frame may lie in another sheet than the layout's picture.
        sprite->setFrame(frames.find(frame));
    }
}

void CAquaTankView::SetText(engine::Node* node, const std::string& text) {
    // The cast also yields null for a null node, so callers can pass on the result of a failed
    // lookup.
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setInputString(text);
}

std::string CAquaTankView::Money(int value) {
    std::string text;
    CBasicUtil::GetTextMoney(value, text);
    return text;
}

engine::Node* CAquaTankView::GetRow(int i) const {
    return i >= 0 && i < static_cast<int>(Rows.size()) ? Rows[static_cast<std::size_t>(i)] : nullptr;
}

// Null can also come back for a valid index, when the row has no Btn_Sel.
engine::Button* CAquaTankView::GetRowButton(int i) const {
    return i >= 0 && i < static_cast<int>(RowButtons.size()) ? RowButtons[static_cast<std::size_t>(i)]
                                                             : nullptr;
}

int CAquaTankView::RowIndex(engine::RefCounted* sender) const {
    if (sender == nullptr) return -1;
    for (std::size_t i = 0; i < RowButtons.size(); ++i) {
        if (RowButtons[i] != nullptr && sender == RowButtons[i]) return static_cast<int>(i);
    }
    return -1;
}

// The nodes leave the tree before the pointers to them are dropped. Inner itself stays in the list
// until ShowTank replaces it.
void CAquaTankView::ClearTank() {
    for (tagAquaFish& fish : Fish) {
        if (fish.image) fish.image->removeFromParent(true);
    }
    Fish.clear();
    for (engine::Node* row : Rows) row->removeFromParent(true);
    Rows.clear();
    RowButtons.clear();
}

void CAquaTankView::ShowTank(int tank, const std::list<tagFishData>& fish, const RowStyle& style) {
    ClearTank();
    // Set before the checks below, so that GetShownTank follows the call even when no rows can be
    // made.
    Shown = tank;
    if (List == nullptr || RowTemplate == nullptr) return;
    // Records beyond kFishPerTank get neither a row nor a swimming fish.
    const int n = static_cast<int>(std::min<std::size_t>(fish.size(), CAquaRules::kFishPerTank));
    // Inner holds the rows, so ClearTank has to come first: removing Inner earlier would leave
    // Rows pointing at nodes that are gone.
    if (Inner != nullptr) Inner->removeFromParent(true);
    Inner = engine::Node::create();
    Inner->setSize(CAquaRules::kRowWidth, CAquaRules::ListHeight(n));
    List->setInnerSize(CAquaRules::kRowWidth, CAquaRules::ListHeight(n));
    const bool english = CGlobalData::G_Data()->LanguageCode == "en";

    int i = 0;
    for (const tagFishData& f : fish) {
        if (i >= n) break;
        auto* templ = dynamic_cast<engine::Widget*>(RowTemplate);
        engine::Widget* row = templ ? templ->clone() : nullptr;
        // Without a clone the loop ends, and the rows made so far are still put in the list.
        if (row == nullptr) break;
        row->setPosition(CAquaRules::kRowWidth / 2, CAquaRules::RowY(n, i));
        auto* select = dynamic_cast<engine::Button*>(row->childByName("Btn_Sel"));
        if (select != nullptr) {
            // Row 2 gets the tag 3002.
            select->setTag(kRowTag + i);
            if (style.selectable) {
                CBasicUtil::Kv_SeconImage(select);
                select->onTouch(style.listener);
            } else {
                select->setVisible(false);
            }
            if (english) {
                if (auto* label = dynamic_cast<engine::Label*>(select->childByName("Label_name")))
                    label->setFontSize(10);
            }
        }
        FillRow(row, f);
        row->setVisible(true);
        Inner->addChild(row);
        Rows.push_back(row);
        // Pushed even when null, so that one index serves both Rows and RowButtons.
        RowButtons.push_back(select);
        AddFish(f);
        ++i;
    }
    List->setScrollBarVisible(false);
    List->addChild(Inner);
    List->snapToTop();
}

// Name, picture and rank are written only here, when the row is made; gauge, size and bonus are
// written again by RefreshRows.
void CAquaTankView::FillRow(engine::Node* row, const tagFishData& fish) {
    if (auto* name = dynamic_cast<engine::Label*>(row->childByName("Label_name"))) {
        name->setInputString(FishName(fish));
        // Measured after the text is set: a name wider than 140 gets font size 12, one of exactly
        // 140 keeps the layout's size.
        if (name->measureText().width > 140) name->setFontSize(12);
    }
    const std::string& language = CGlobalData::G_Data()->LanguageCode;
    SetText(row->childByName("Label_gauge"), CAquaRules::GaugeText(ValueOf(fish.food)));
    SetShown(row->childByName("Image_bonus"), ValueOf(fish.extra1) != 0);
    SetText(row->childByName("Label_count"), CAquaRules::SizeText(fish.size, language));
    SetText(row->childByName("Label_cm"), CAquaRules::UnitText(language));
    SetPicture(row->childByName("Image_fish"), FishPicture(fish.imageNum));
    engine::Node* rank = row->childByName("Image_Rank");
    // A grade outside 1 to 7, such as 0, hides the rank picture.
    if (fish.grade >= 1 && fish.grade <= 7) {
        SetPicture(rank, GradePicture(fish.grade));
        SetShown(rank, true);
    } else {
        SetShown(rank, false);
    }
}

// No row is added or removed here. When the list has grown or shrunk, ShowTank has to bring the
// rows back in line with it.
void CAquaTankView::RefreshRows(const std::list<tagFishData>& fish) {
    const std::string& language = CGlobalData::G_Data()->LanguageCode;
    auto sprite = Fish.begin();
    std::size_t i = 0;
    for (const tagFishData& f : fish) {
        if (i >= Rows.size()) break;
        engine::Node* row = Rows[i];
        SetText(row->childByName("Label_gauge"), CAquaRules::GaugeText(ValueOf(f.food)));
        SetText(row->childByName("Label_count"), CAquaRules::SizeText(f.size, language));
        SetShown(row->childByName("Image_bonus"), ValueOf(f.extra1) != 0);
        // Fish has its own iterator, since it can end before the rows do.
        if (sprite != Fish.end()) {
            if (sprite->image) sprite->image->setScale(CAquaRules::SwimScale(f.size));
            ++sprite;
        }
        ++i;
    }
}

void CAquaTankView::AddFish(const tagFishData& fish) {
    if (SwimLayer == nullptr) return;
    tagAquaFish swim;
    swim.startx = engine::randomInt(0, kSwimRight);
    swim.starty = engine::randomInt(0, kSwimTop);
    swim.image = engine::ImageView::create(FishPicture(fish.imageNum), engine::PictureSource::Frame);
    // No picture means no entry in Fish, so an entry pushed below has an image.
    if (swim.image == nullptr) return;
    swim.image->setPosition(static_cast<float>(swim.startx), static_cast<float>(swim.starty));
    swim.image->setScale(CAquaRules::SwimScale(fish.size));
    // A start at x 400 heads right, one at 401 heads left; the picture is mirrored for the way
    // left.
    swim.facing = swim.startx < kFacingFrom ? 1 : 0;
    swim.image->setFlipX(swim.facing == 0);
    SwimLayer->addChild(swim.image);
    Fish.push_back(swim);
    // push_back stores a copy, so the target must be written to the entry in the list and not to
    // the local swim.
    SwimTo(Fish.back(), 0);
}

void CAquaTankView::SwimTo(tagAquaFish& fish, float seconds) {
    const engine::Size size = fish.image->size();
    const double w = size.width;
    const double h = size.height;
    // For a picture 100 wide, a fish heading right draws x from 300 to 655 and one heading left
    // from 50 to 300. For a height of 60, y lies between 30 and 450.
    const double x = fish.facing == 1 ? engine::randomReal(kSwimMiddle - w / 2, kSwimRight - w / 2)
                                      : engine::randomReal(w / 2, kSwimMiddle - w / 2);
    const double y = engine::randomReal(h / 2, kSwimTop - h / 2);
    // The target is cut to whole numbers and the move below ends on those same numbers, which is
    // what lets SwimUpdate compare positions exactly.
    fish.targetx = static_cast<int>(x);
    fish.targety = static_cast<int>(y);
    // Touch passes its own short time; the 0 from AddFish and SwimUpdate asks for a draw here.
    if (seconds <= 0) seconds = static_cast<float>(engine::randomInt(2, 5));
    fish.image->run(engine::MoveTo::create(
        seconds, engine::Vec2(static_cast<float>(fish.targetx), static_cast<float>(fish.targety))));
}

void CAquaTankView::SwimUpdate() {
    for (tagAquaFish& fish : Fish) {
        if (fish.image == nullptr) continue;
        const engine::Vec2 at = fish.image->position();
        // A fish still on its way fails this exact comparison and is skipped, so a new move starts
        // only once the last one has arrived.
        if (at.x != static_cast<float>(fish.targetx) || at.y != static_cast<float>(fish.targety)) continue;
        fish.facing = fish.facing == 1 ? 0 : 1;
        fish.image->setFlipX(fish.facing == 0);
        SwimTo(fish, 0);
    }
}

void CAquaTankView::Touch(engine::Vec2 world) {
    for (tagAquaFish& fish : Fish) {
        if (fish.image == nullptr) continue;
        // The picture's bounds are in the swim layer's space, so the window point is converted
        // first.
        const engine::Vec2 at = SwimLayer ? SwimLayer->toLocal(world) : world;
        if (!CBasicUtil::CheckRect(fish.image->bounds(), at.x, at.y)) continue;
        fish.facing = fish.facing == 1 ? 0 : 1;
        fish.image->setFlipX(fish.facing == 0);
        // The old move has to stop first, or it would go on pulling the picture towards the
        // previous target beside the new one.
        fish.image->stopActions();
        SwimTo(fish, kTouchTurn);
    }
    if (Background != nullptr) {
        const engine::Vec2 at = Background->toLocal(world);
        Background->run(engine::Repeat::create(engine::RippleEffect::create(3.0f, kGrid, at, 200, 5, 5), 5));
    }
}

// ---- The panel ----------------------------------------------------------------------------------

void CAquaTankView::SlidePanel(float outX, float inX) {
    if (Panel == nullptr) return;
    // The state chooses the goal: 0 goes to outX, any other value to inX.
    const float x = PanelState == 0 ? outX : inX;
    Panel->run(engine::Sequence::create(
        {engine::MoveTo::create(kPanelSlide, engine::Vec2(x, 0)), engine::Call::create(Owner, [this] {
             // Toggled only when the move has ended, so GetPanelState reports the old place during
             // the slide. The flip below reads the new state.
             PanelState = PanelState == 0 ? 1 : 0;
             if (BtnInOut) BtnInOut->setFlipX(PanelState == 0);
         })}));
}
