/*
 * Moves golf start data between the shared game data and nodes bound once from the layout. init
 * looks the nodes up into Rows and the button members, fills RowTypes and draws; after that
 * SetScreen rewrites the rows from RowTypes and CGlobalData, on ticks that are not busy and after
 * a type is chosen. A touch is matched by pointer and leads to closing, the store, a new type or
 * StartCourse, which writes the choice to CGlobalData and sends the request. The answer comes in
 * through OnNotiCode, which changes the scene. A missing node is kept as null and passed over when
 * drawing and matching touches.
 */
#include "play/golf/CPopupGolfStart.h"

#include <cstdio>
#include <string>

#include "core/CGlobalData.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Label.h"
#include "shop/CPopupStoreMain.h"

namespace {

template <class T>
T* ChildOf(engine::Node* node, const char* name) {
    return node ? dynamic_cast<T*>(node->childByName(name)) : nullptr;
}

void Show(engine::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setInputString(text);
}

// The four tables are indexed by play type, so their order must follow kBasic, kPro, kHardcore.
const char* const kGoButtons[Golf::kPlayTypes] = {"Btn_go", "Btn_goPro", "Btn_goHC"};
const char* const kLampsOn[Golf::kPlayTypes] = {"Image_Bon", "Image_Pon", "Image_Hon"};
const char* const kLampsOff[Golf::kPlayTypes] = {"Image_Boff", "Image_Poff", "Image_Hoff"};
const char* const kTypeButtons[Golf::kPlayTypes] = {"Btn_Bagic", "Btn_Bagic_0", "Btn_Bagic_1"};

}  // namespace

bool CPopupGolfStart::init() {
    if (!InitFrame(kLayout, true)) return false;
    SetBackKey(BackKey::UnlessBusyOrTutorial);
    CGlobalData* data = G_Data();
    BtnExit = BasicUtil.KvButton(BaseNode, "Btn_exit", Listener());
    char name[16];
    for (int k = 0; k < Golf::kCourses; ++k) {
        Row& row = Rows[k];
        std::snprintf(name, sizeof name, "Image_mode%d", k + 1);
        row.node = BaseNode->childByName(name);
        if (row.node == nullptr) {
            engine::writeLog("CPopupGolfStart: no \"%s\"", name);
            continue;
        }
        for (int t = 0; t < Golf::kPlayTypes; ++t) {
            row.go[t] = BasicUtil.KvButton(row.node, kGoButtons[t], Listener());
            row.price[t] = ChildOf<engine::Label>(row.go[t], "Label_price");
            row.lampOn[t] = row.node->childByName(kLampsOn[t]);
            row.lampOff[t] = row.node->childByName(kLampsOff[t]);
        }
        row.cost = ChildOf<engine::Label>(row.node->childByName("Image_bar1"), "Label_count1");
        row.reward = ChildOf<engine::Label>(row.node->childByName("Image_bar2"), "Label_count");
        row.tries = ChildOf<engine::Label>(row.node->childByName("Image_bar3"), "Label_count1");
        row.lock = row.node->childByName("Image_Lock");
        SetText(row.cost, std::to_string(Golf::CourseCost(k)));
    }
    if (engine::Node* bar = BaseNode->childByName("Image_balllbar")) {
        BtnPearl = BasicUtil.KvButton(bar, "Btn_Pearl", Listener());
        LabelTickets = ChildOf<engine::DigitLabel>(bar, "ALabel_count");
    }
    ShowTickets();
    if (engine::Node* types = BaseNode->childByName("Image_BgM"))
        for (int t = 0; t < Golf::kPlayTypes; ++t)
            BtnTypes[t] = BasicUtil.KvButton(types, kTypeButtons[t], Listener());
    data->LoadGolfOpen();
    // Must come before SetScreen, which takes each row's type from RowTypes. With GolfPlayType 1
    // and types open {2, 1, 0, 0} the rows start as {1, 1, 0, 0}.
    Golf::InitialRowTypes(RowTypes, data->GolfTypeOpen, data->GolfPlayType);
    SetScreen();
    ObserveNoti(kNotiName);
    // Keeps update from redrawing until boingEndAction clears it; set before popBoing so that the
    // clear comes last.
    Busy = 1;
    schedule(engine::tickHandler(&CPopupGolfStart::update), 0.03f);
    popBoing();
    return true;
}

void CPopupGolfStart::boingEndAction(engine::Node*) {
    Busy = 0;
}

void CPopupGolfStart::ShowTickets() {
    if (LabelTickets != nullptr) LabelTickets->setText(std::to_string(G_Data()->GetHoldItem(Golf::kTicket)));
}

// Rereads the shared data instead of waiting for a message, so tickets or openings changed
// elsewhere appear at the next tick that is not busy.
void CPopupGolfStart::update(float) {
    if (Busy) return;
    ShowTickets();
    SetScreen();
}

void CPopupGolfStart::SetScreen() {
    const CGlobalData* data = G_Data();
    for (int k = 0; k < Golf::kCourses; ++k) {
        Row& row = Rows[k];
        if (row.node == nullptr) continue;
        // A locked row keeps the lock of its layout.
        if (Golf::CourseOpen(k, data->GolfCourseOpen)) Show(row.lock, false);
        for (int t = 0; t < Golf::kPlayTypes; ++t) {
            // The lamps tell what is open, not what is chosen: with GolfTypeOpen 1 the basic and
            // pro lamps are lit whichever type the row holds.
            const bool open = Golf::TypeOpen(t, data->GolfTypeOpen[k]);
            Show(row.lampOn[t], open);
            Show(row.lampOff[t], !open);
        }
        const int type = RowTypes[k];
        // Widened before multiplying so that a large count cannot overflow an int. A count of 10
        // on pro gives 10 x 2 and shows "X20"; a course without a reward row shows "X0".
        const long long reward =
            static_cast<long long>(Golf::LastHoleRewardCount(data->GolfRewards, k)) * (type + 1);
        SetText(row.reward, "X" + std::to_string(reward));
        switch (type) {
            case Golf::kBasic:
                SetText(row.tries, CBasicUtil::GetLangText(kUnlimitedText));
                break;
            case Golf::kPro:
                SetText(row.tries, std::to_string(Golf::ProTries(k)));
                break;
            default:
                SetText(row.tries, "0");
                break;
        }
        for (int t = 0; t < Golf::kPlayTypes; ++t) {
            Show(row.go[t], t == type);
            if (t == type) SetText(row.price[t], std::to_string(Golf::CourseCost(k)));
        }
    }
}

void CPopupGolfStart::touch_Message(engine::RefCounted* sender, engine::TouchStage type) {
    if (type != engine::TouchStage::Ended) return;
    // The null checks here and below keep a null sender from matching a button the layout lacks.
    if (BtnExit != nullptr && sender == BtnExit) {
        CloseBoing();
        return;
    }
    if (BtnPearl != nullptr && sender == BtnPearl) {
        G_Data()->StoreJump = -1;
        G_Data()->StoreTab = 0;
        Pop_Store();
        return;
    }
    for (int t = 0; t < Golf::kPlayTypes; ++t) {
        if (BtnTypes[t] != nullptr && sender == BtnTypes[t]) {
            ChooseType(t);
            return;
        }
    }
    for (int k = 0; k < Golf::kCourses; ++k) {
        // The three buttons of a row lead to the same call; StartCourse takes the type from
        // RowTypes, not from the button.
        for (engine::Button* go : Rows[k].go) {
            if (go != nullptr && sender == go) {
                StartCourse(k);
                return;
            }
        }
    }
}

void CPopupGolfStart::ChooseType(int playType) {
    // Stored even when no row has this type open; InitialRowTypes reads it the next time the popup
    // is built.
    G_Data()->GolfPlayType = playType;
    Golf::ChooseRowType(RowTypes, G_Data()->GolfTypeOpen, playType);
    SetScreen();
}

void CPopupGolfStart::StartCourse(int row) {
    if (row < 0 || row >= Golf::kCourses) return;
    CGlobalData* data = G_Data();
    // SetScreen shows a start button on a locked row too, so the refusal has to happen here.
    if (!Golf::CourseOpen(row, data->GolfCourseOpen)) return;
    // A course the table could not fill cannot be played.
    if (!Golf::CoursePlayable(data->GolfLevels[row])) {
        engine::writeLog("CPopupGolfStart: course %d has no five playable holes", row + 1);
        return;
    }
    data->GolfCourse = row;
    data->GolfWeatherKind = 0;
    // The row's own type replaces the one chosen on the bar, since a row without that type kept
    // its old one. ContinuesFor below depends on it.
    data->GolfPlayType = RowTypes[row];
    data->PlayMode = row;
    const int cost = Golf::CourseCost(row);
    if (data->GetHoldItem(Golf::kTicket) < cost) {
        data->StoreJump = -1;
        data->StoreTab = 0;
        Pop_Store();
        return;
    }
    data->GolfContinues = Golf::ContinuesFor(row, data->GolfPlayType);
    // Only the server's reply changes the tickets held.
    data->SetNetItem(2, 1, Golf::kTicket, 0, cost);
    data->TicketsUsed += cost;
    data->RecordFishery5 += 1;
    data->QuestProcess(32 + data->PlayMode, 4, 1);
    CallNetwork(kStartRequest, kOpenerId);
}

void CPopupGolfStart::Pop_Store() {
    OpenOwn<CPopupStoreMain>(CPopupStoreMain::kTag, kNotiName, kOpenerId);
}

void CPopupGolfStart::OnNotiCode(int code) {
    CGlobalData* data = G_Data();
    switch (code) {
        case 1:
            Busy = 0;
            break;
        case 50:
            // A reply to another request must not start the game.
            if (data->NetKind != kStartRequest) break;
            data->GolfItemPending = 1;
            data->GolfHole = 0;
            // The lobby goes with this popup at the end of the frame; nothing is posted to it.
            Closing = true;
            data->SceneChange(kGolfState);
            break;
        default:
            break;
    }
}

void CPopupGolfStart::CloseEndAction(engine::Node*) {
    PostAndGo(1);
}
