#pragma once

// CNetworkLayer: the one object through which a screen asks the game server for anything. The
// opener writes the request block of CGlobalData, adds the layer over itself (CallNetwork) and the
// layer runs the job of NetKind one step every 0.1 s, keeps the screen modal while it works, turns
// missing replies into a time-out, logs in again after an expired login, shows the network-error
// box for every other error and, one second after the job's last step, reports to its opener and
// goes away.
//
// The send operations (Send_*), the reply handlers (Recv_*) and the logins are members, so that a
// reply always finds the layer that asked. A layer that goes away first takes its reply
// registrations back, so a late reply is dropped, never applied to freed memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CBasicUtil.h"
#include "core/CGlobalData.h"
#include "core/CPopupOpener.h"
#include "core/ServerRecords.h"
#include "engine/base/Color.h"
#include "engine/scene/ColorLayer.h"
#include "kesto/records/ObjectInfo.h"

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

namespace Kesto {
class BasePacket;
class ObjectEffect;
class ObjectInfoPacket;
}  // namespace Kesto

class CNetworkLayer;

// One job: runs one step of its request code at the current NetStep and says whether the job has
// ended. The job table fills the slots; a code without a body runs no step (its layer can only end
// in the time-out).
using NetworkJob = bool (*)(CNetworkLayer& layer);

class CNetworkLayer : public engine::ColorLayer, public CPopupOpener {
public:
    static constexpr int kTag = 10035;           // the layer's child tag and the tag openers pass
    static constexpr int kErrorBoxTag = 10027;   // the network-error box over the layer
    static constexpr int kOpenerIdOfLayer = 16;  // the layer's own opener id towards its box
    static constexpr int kJobCount = 122;        // request codes 0..121
    static constexpr std::int64_t kReplyTimeoutMs = 20000;
    static constexpr int kTimeoutCode = 30004;
    static constexpr int kGameVersion = 7;

    // ---- Creation ---------------------------------------------------------------------------
    static CNetworkLayer* createScene();
    static CNetworkLayer* create();
    ~CNetworkLayer() override;
    bool init() override;
    // The dim behind the layer, over the whole window (openers pass black, alpha 180).
    bool SetBKColor(const engine::Color4B& color);
    bool SetCreate(const std::string& name, int mode, int tag);
    static CGlobalData* G_Data() { return CGlobalData::get_Instance(); }

    // ---- The job table ----------------------------------------------------------------------
    // Puts a job body in the slot of its request code (0..121); null empties the slot.
    static void SetJob(int code, NetworkJob job);
    static NetworkJob Job(int code);

    // ---- The frame --------------------------------------------------------------------------
    // Every 0.1 s: the silent re-login pass or one job step, then the common tail.
    void update(float dt) override;
    // The error box closed (the argument is always 0): retry, end the job, or go on logging in.
    void ClosePopup(int kind) override;
    // The delayed close: 1 s on the bar layout, then CloseEnd.
    void CloseBoing();
    // The end report to the opener by request code, then the layer removes itself.
    void CloseEnd();
    // The error box's text and close kind for the last send's packet id and the error code;
    // textId -1: no message (the box keeps its layout's label, kind 0).
    static void ErrorBoxMessage(int packetId, int code, int& textId, int& kind);

    // Modal: every touch is claimed, keys do nothing (the back key has no effect during a job).
    bool onTouchBegan(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::InputEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::InputEvent* event) override;
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event) override;

    // ---- Logins and account requests --------------------------------------------------------
    void Send_Login(const std::string& loginId);
    void Send_AdminLogin(const std::string& loginId);
    void Send_FriendLogin(const std::string& loginId);
    // The silent twins of the re-login pass: they count NetLoginStep and leave LoginKind and
    // NetPacketID alone.
    void Send_AuthLogin(const std::string& loginId);
    void Send_AuthAdminLogin(const std::string& loginId);
    void Send_AuthFriendLogin(const std::string& loginId);
    void Send_GameInfo();
    void Send_ServerInfo();
    void Send_Device();
    void Send_UserData(const std::string& authId);
    void Send_LogOut();
    void Send_UserDropOut();

    // ---- Request operations -----------------------------------------------------------------
    void Send_UserInfo(const std::string& authId, const std::string& name, int kind);
    void Send_RankData(const std::string& authId, int rankType, long point);
    void Send_RankInfo(const std::string& authId, int rankId, int type, int pos, int count);
    void Send_RankExtra(const std::string& authId, int option);
    void Send_ShopInfos();
    void Send_ShopResult(int unused);
    void Send_PointShopInfo(int unused);
    void Send_PointShopBuy(const std::string& authId, int productId);
    void Send_RandomBoxInfo(const std::string& value);
    void Send_RandomBoxResult(int category, const std::string& name, int count);
    void Send_CSData(const std::string& category, const std::string& content, const std::string& email,
                     const std::string& phone);
    void Send_PushData(const std::string& pushKey);
    void Send_PushInfo();
    void Send_CouponResult(const std::string& code);
    void Send_EventInfos(int category);
    void Send_EventResultsInfos(int category, int eventIdx);
    void Send_BannerInfos();
    void Send_BannerResults(int category, int bannerIdx);
    void Send_MessageData(const std::string& message, const std::string& toAuthSeq, int itemType, int itemId,
                          int itemAttr, long count);
    void Send_MessageList();
    void Send_MessageResult(const std::string& authKey, int result);
    void Send_MessageResultList(const std::vector<tagMESSAGE>& mails, int result);
    void Send_MessagePush(const std::string& message, const std::string& authSeq);
    void Send_ItemData(const std::string& authId, const tagItemList& item);
    void Send_ItemsData(const std::string& authId, const std::vector<tagItemList>& items);
    void Send_AdminItemData(const std::string& authId, const std::vector<tagItemList>& items);
    void Send_FriendItemData(const std::string& authId, const std::vector<tagItemList>& items);
    void Send_ItemsInfo(const std::string& authId, int category, int value);
    void Send_AdminItemsInfo(const std::string& authId, int category, int value);
    void Send_FriendItemsInfo(const std::string& authId, int category, int value);
    void Send_ItemsEffect(const std::string& authId, int category, int value);
    void Send_ObjectEffectData(const std::string& authId, int category, int value, const std::string& text);
    void Send_ObjectData(const std::string& authId, const Kesto::ObjectInfo& object, int op);
    void Send_ObjectDatas(const std::string& authId, const std::vector<Kesto::ObjectInfo>& objects, int op);
    void Send_ObjectData2(const std::string& authId, int op);
    void Send_FishObjectData(const std::string& authId, const Kesto::ObjectInfo& object, int op);
    void Send_FishObjectDatas(const std::string& authId, const std::vector<Kesto::ObjectInfo>& objects,
                              int op);
    void Send_ObjectInfo(const std::string& authId, int category, int value, const std::string& text);
    void Send_FriendObjectInfo(const std::string& authId, int category, int value, const std::string& text);
    void Send_FriendList(const std::string& authId);
    void Send_FriendData(const std::string& authId, const std::string& id, const std::string& name,
                         const std::string& url, int type);
    void Send_FileInfo(int unused, const std::string& text);
    void Send_TextInfos(const std::string& text, int category);

    // ---- Reply handlers ---------------------------------------------------------------------
    // Each takes the reply packet as the notification's object. The shared preamble: a reply
    // that is not the method's answer (no method element) counts as the time-out code, a non-zero
    // "error" sets NetErr and NetErrCode and nothing else; otherwise the reply is applied and
    // NetStep (NetLoginStep for the twins) advances by 1.
    void Recv_Login(engine::Object* reply);
    void Recv_AdminLogin(engine::Object* reply);
    void Recv_FriendLogin(engine::Object* reply);
    void Recv_AuthLogin(engine::Object* reply);
    void Recv_AuthAdminLogin(engine::Object* reply);
    void Recv_AuthFriendLogin(engine::Object* reply);
    void Recv_GameInfo(engine::Object* reply);
    void Recv_ServerInfo(engine::Object* reply);
    void Recv_Device(engine::Object* reply);
    void Recv_UserData(engine::Object* reply);
    void Recv_LogOut(engine::Object* reply);
    void Recv_UserDropOut(engine::Object* reply);
    void Recv_UserInfo(engine::Object* reply);
    void Recv_RankData(engine::Object* reply);
    void Recv_RankInfo(engine::Object* reply);
    void Recv_RankExtra(engine::Object* reply);
    void Recv_ShopInfos(engine::Object* reply);
    void Recv_ShopResult(engine::Object* reply);
    void Recv_PointShopInfo(engine::Object* reply);
    void Recv_PointShopBuy(engine::Object* reply);
    void Recv_RandomBoxInfo(engine::Object* reply);
    void Recv_RandomBoxResult(engine::Object* reply);
    void Recv_CSData(engine::Object* reply);
    void Recv_PushData(engine::Object* reply);
    void Recv_PushInfo(engine::Object* reply);
    void Recv_CouponResult(engine::Object* reply);
    void Recv_EventInfos(engine::Object* reply);
    void Recv_EventResultsInfos(engine::Object* reply);
    void Recv_BannerInfos(engine::Object* reply);
    void Recv_BannerResults(engine::Object* reply);
    void Recv_MessageData(engine::Object* reply);
    void Recv_MessageList(engine::Object* reply);
    void Recv_MessageResult(engine::Object* reply);
    void Recv_MessageResultList(engine::Object* reply);
    void Recv_MessagePush(engine::Object* reply);
    void Recv_ItemData(engine::Object* reply);
    void Recv_ItemsData(engine::Object* reply);
    void Recv_AdminItemData(engine::Object* reply);
    void Recv_FriendItemData(engine::Object* reply);
    void Recv_ItemsInfo(engine::Object* reply);
    void Recv_AdminItemsInfo(engine::Object* reply);
    void Recv_FriendItemsInfo(engine::Object* reply);
    void Recv_ItemsEffect(engine::Object* reply);
    void Recv_ObjectEffectData(engine::Object* reply);
    void Recv_ObjectData(engine::Object* reply);
    void Recv_ObjectDatas(engine::Object* reply);  // as Recv_ObjectData; no request names it
    void Recv_ObjectData2(engine::Object* reply);
    void Recv_FishObjectData(engine::Object* reply);
    void Recv_FishObjectDatas(engine::Object* reply);
    void Recv_ObjectInfo(engine::Object* reply);
    void Recv_FriendObjectInfo(engine::Object* reply);
    void Recv_FriendList(engine::Object* reply);
    void Recv_FriendData(engine::Object* reply);
    void Recv_FileInfo(engine::Object* reply);
    void Recv_TextInfos(engine::Object* reply);

    // Applies every row of an object list and advances, without looking at the error (no caller).
    void ObjectData_Finish(engine::Node* node, Kesto::ObjectInfoPacket* reply);

    // ---- Saved objects and design tables ----------------------------------------------------
    // One saved object of the player's own account, or of the friend account a job works on.
    void SetObjectInfo(const Kesto::ObjectInfo& object);
    void FriendSetObjectInfo(const Kesto::ObjectInfo& object);
    // One design-table record, applied by its type; other types are ignored.
    void SetObjectInfo(const Kesto::ObjectEffect& record);

    // ---- Cloud save -------------------------------------------------------------------------
    // The fixed saved objects: each write rebuilds its slot whole from CGlobalData first. The
    // full rebuild covers every written slot; the one-slot form skips "AquaOpen", "chargeshrimp"
    // and "auth". Rebuilding "Quest" also rebuilds the day and week quests into ObjectList while
    // DayQuestDate is set.
    void SaveObjectData();
    void SaveObjectData(int k);
    // The friend at ListNode: slots 14, 15, 17 and 19; the no-argument form 14 and 15.
    void FriendSaveObjectData();
    void FriendSaveObjectData(int k);
    // Fish records: one row, every record (to create), the records not on the server yet, and
    // the updates after a run or a fish-net catch.
    Kesto::ObjectInfo SetNewScore(tagNewScore record);
    void SaveNewScore();
    int SetInsertNewScore();
    void SetTotalScore();
    void SetAllNewScore();
    // Kept fish: one row, and the rows of a fish-net catch's kept fish.
    Kesto::ObjectInfo SetFishData(tagFishData fish);
    void SetFishDatas();
    // The aquarium: feeding (changes the fish at once), selling and tank rows into FishObjectList.
    void SaveAquaFishObject();
    void SaveAquaFishAllFoodObject();
    void SaveAquaFishAllSellObject();
    int SaveIndexAquaFishAllSellObject(int tank);
    void SaveAllAquaFishAllSellObject();
    void SaveAquaDataObject();
    // Zeroes the quest progress and rebuilds the quest objects.
    void SetQuestInit();
    // The newest ten point earnings and spendings, newest first.
    void GPGetLog(int kind, int amount);
    void GPUseLog(int kind, int amount);

    // The reply as a packet when it is a success; otherwise null, with NetErr and NetErrCode set.
    Kesto::BasePacket* ReplyOk(engine::Object* reply);
    // The common handler of a reply that only confirms: the preamble, then NetStep + 1.
    void ReplyConfirmed(engine::Object* reply);

    // ---- Members ----------------------------------------------------------------------------
    CBasicUtil Util;
    int StopFlag = 0;  // 1: update does nothing (the job ended, or the error box is open)
    int StepTotal = 0;
    std::string OpenerName;
    int OpenerMode = 0;
    int OpenerTag = 0;
    engine::Node* BarLayer = nullptr;  // root of the bar layout, a child of the layer
    int UpdateRequired = 0;            // the game-info reply asked for a newer version
    std::int64_t LastSendMs = 0;       // device time of the last send: the base of the time-out
    int EventCategory = 0;
    int RepeatCount = 0;
    int RepeatTotal = 0;
    int JobValue = 0;  // working values of the jobs; init clears the first
    int JobValue2 = 0;
    std::string JobText;  // a text a job keeps over its repeats (the nickname request 4 sends)
    int ListIndex = 0;
    int ListCount = 0;
    void* ListNode = nullptr;
    int ListKey = 0;  // the map key of ListNode, by which the loop finds the next entry
    int ProgressShown = 0;  // the progress bar never shows in this game
    engine::ProgressBar* ProgressBar = nullptr;
    engine::Label* ProgressLabel = nullptr;
    int NoticeFetchState = 0;
    tagNotiData EventRecord;
    std::array<int, 11> MissingItemFlags{};
    int LookupKind = 0;
    int FishSource = 0;
    std::array<Kesto::ObjectInfo, 24> FriendSlots;
    std::array<Kesto::ObjectInfo, 24> SaveSlots;
    int FoodUse = 0;
    std::vector<Kesto::ObjectInfo> FishObjectList;
    std::vector<Kesto::ObjectInfo> ObjectList;
    int ReferralPercent = 0;

    // 1 while the step being run is a repeat of a failed send step (after an error code's box or an
    // expired login): the step sends its request again, rebuilt with the current auth id, but makes
    // its local changes (counters, quest progress, item changes) only the first time. A reply lost
    // altogether (the time-out box, or a reply that cannot be read) runs no step again: the same
    // packet goes out once more (ResendLost).
    int Retrying = 0;
    // The receipt of the job's purchase: made at its first send and kept for every repeat, so that
    // the server credits the purchase once however often it hears of it.
    std::string Receipt;

private:
    CNetworkLayer() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&...);

    enum class Check { None, Own, Argument };
    enum class IdWhen { Before, Sent };
    // The shared preamble of every send: stamp, step, packet id, auth check. False when refused.
    bool Preamble(int packetId, IdWhen when, Check check, const std::string& authId = std::string(),
                  const char* refusedLine = nullptr);
    // Names the handler on this layer and hands the packet to the server library.
    void Dispatch(Kesto::BasePacket& packet, void (CNetworkLayer::*handler)(engine::Object*));
    void SendLogin(const std::string& loginId, void (CNetworkLayer::*handler)(engine::Object*));
    // silent: a login of the re-login pass, which leaves FirstLogin as it was.
    void ApplyLogin(Kesto::BasePacket& reply, int account, bool silent = false);
    void ReloginPass();
    bool RunStep();
    void Tail(bool ended);
    void OpenErrorBox();
    void StepBackForRetry();
    // The retry of a step whose reply was lost: its packet again, byte for byte; false when that
    // cannot be (the step then runs again).
    bool ResendLost();
    void EndJob();
    void ReportToOpener();
    void ApplyRecommendations(const Kesto::BasePacket& packet);
    void BuildSlot(int k);
    void BuildQuestTrio();
    void UpdateFishRecord(const tagFishData& fish);
};
