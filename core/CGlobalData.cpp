/*
 * Builds the single game-state object, fills it with start-up values and connects it to music, the
 * Java side and the ad and sign-in plug-ins. Creation runs in two stages: the constructor prepares
 * encrypted cells, then initGData reads device values, loads tables and resets player state
 * through InitStartGame. Afterwards most methods are short calls that check an option or a state
 * member before passing work on. Plug-in results come back through listener callbacks, which leave
 * them in members such as SignInState and UnityAdState for other code to read.
 */
#include "core/CGlobalData.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "core/CBasicUtil.h"
#include "core/CustomListener.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Device.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "platform/JavaBridge.h"
#include "platform/JavaClasses.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"

CGlobalData* CGlobalData::s_instance = nullptr;

namespace {

// Where the network jobs go when no setting names a server: the embedded local one.
constexpr const char* kDefaultServerHost = "127.0.0.1";

}  // namespace

// ---- Creation and lifetime ----------------------------------------------------------------------

CGlobalData::CGlobalData() : MyCats(new Cats()) {
    // These figures are encrypted cells, so even their zero goes in through Encrypt. It belongs to
    // the CGlobalCore base, which is constructed before this body runs.
    Encrypt->SetValue(&RunScore, 0);
    Encrypt->SetValue(&RunExp, 0);
    Encrypt->SetValue(&RunGp, 0);
    Encrypt->SetValue(&RunGold, 0);
    Encrypt->SetValue(&DoubleStake, 0);
}

CGlobalData::~CGlobalData() {
    // The listener interfaces withdraw this object from the sign-in and video plug-ins.
    delete MyCats;
    MyCats = nullptr;
    if (HttpTexture) std::exchange(HttpTexture, nullptr)->release();
    // Encrypt goes with CGlobalCore, after the containers of this class.
}

void CGlobalData::create() {
    s_instance = new CGlobalData();
    // After the pointer is stored: what initGData calls may already use G_Data().
    s_instance->initGData();
}

void CGlobalData::initGData() {
    platform::plugins::VideoAds::instance().setListener(this);
    SetAndroidData();
    InitStartGame();
    // Registered after InitStartGame because ResetNewPlayerState clears PlayerID and SignInState:
    // a connection taken in before that point would be wiped.
    platform::plugins::SignIn::instance().setListener(this);
    platform::plugins::Push::instance().init();
    // Ids the plug-in reports at once wait for the listener (they come through the frame's queue).
    platform::plugins::Push::instance().setListener(CustomListener::instance());
}

void CGlobalData::releaseInstance() {
    // The pointer is already null while the destructor runs, so a G_Data() call from there would
    // build a new instance. With no instance, this does nothing.
    delete std::exchange(s_instance, nullptr);
}

void CGlobalData::GameEnd() {
    releaseInstance();
    engine::Runtime::instance().quit();
}

void CGlobalData::resetForTests() {
    releaseInstance();
    SoundManager::releaseInstance();
}

void CGlobalData::update(float) {}

// ---- Device data --------------------------------------------------------------------------------

void CGlobalData::SetAndroidData() {
    platform::NativeValues values = platform::nativeValues();
    Model = values.gModel;
    PlatVer = values.gPlatVer;
    Platform = values.gPlatform;
    PackageName = values.gPackageName;
    LanguageCode = values.gLanguageCode;
    Uuid = values.gUuid;
    CountryCode = values.gCountryCode;
    ServerHost = platform::Settings::instance().text("ServerHost", kDefaultServerHost);
}

// ---- New-player state ---------------------------------------------------------------------------

void CGlobalData::LoadGolfOpen() {
    // A different player id drops the opened courses held in memory first, so the maximum taken
    // below cannot hand one player's progress to another.
    if (GolfOpenOwner != PlayerID) {
        GolfCourseOpen = 0;
        std::fill(std::begin(GolfTypeOpen), std::end(GolfTypeOpen), 0);
        GolfOpenOwner = PlayerID;
    }
    int course = 0;
    int types[4] = {};
    // With nothing loaded, the same player keeps this session's values, while a new owner stays at
    // the zeros set above.
    if (!Load_GolfOpen(PlayerID, course, types)) return;
    // What opens never closes again: the larger of the file's and this session's.
    GolfCourseOpen = std::max(GolfCourseOpen, course);
    // Each play type is merged separately: {1,0,2,0} in memory and {0,1,1,0} in the file give
    // {1,1,2,0}.
    for (int k = 0; k < 4; ++k) GolfTypeOpen[k] = std::max(GolfTypeOpen[k], types[k]);
}

void CGlobalData::InitStartGame() {
    Load_Option();
    Load_Data();
    Load_WebView();

    std::fill(std::begin(MapOpen), std::end(MapOpen), 1);
    FishingKind = 0;

    ResetHoldItems();

    Load_ItemName();
    Load_Language();
    Load_StoreItem();
    Load_FishData();
    Load_QuestData();
    Load_AttendReward();
    Load_FirstGiftReward();
    Load_FishBook();
    Load_GolfInitTarget();

    // Every tank is closed and emptied before the first is opened, so a repeated call also ends
    // with one owned, empty tank.
    std::fill(std::begin(AquaOpen), std::end(AquaOpen), 0);
    for (std::list<tagFishData>& tank : AquaFish) tank.clear();
    AquaOpen[0] = 1;

    ResetNewPlayerState();

    // Both marks start from the device clock, leaving almost no offset between server and device
    // time until a synchronisation stores real server time.
    ServerTimeMs = GetCpuTime();
    DeviceTimeMs = GetCpuTime();

    // Same order as CapCount, so index 1 pairs the second counter with its cap of 40.
    const int caps[7] = {100, 40, 30, 60, 8, 35, 5};
    std::copy(std::begin(caps), std::end(caps), std::begin(CapLimit));

    // emplace leaves an existing entry under key 1 untouched; it only guarantees that the key is
    // there.
    FriendWork.emplace(1, tagFriendInfo());

    for (_ENUMBER& cell : TouchCounters) Encrypt->SetValue(&cell, 0);
}

// The counters, flags and identity texts a new player starts without.
void CGlobalData::ResetNewPlayerState() {
    NetBusy = NetKind = NetStep = NetJumpStep = NetErrCode = NetErr = 0;
    NetPacketID = NetRelogin = NetLoginStep = 0;
    LoginState = SignInState = SignInWait = 0;
    LoginKind = 0;
    LastLoginId.clear();
    ShowFullAd = 0;
    LobbyLoaded = 0;
    RankLoadState = 0;
    TutoKind = TutoPhase = TutoOn = TutoStep = TutoStepMax = 0;
    std::fill(std::begin(TutoSkipped), std::end(TutoSkipped), 0);
    std::fill(std::begin(TutoDone), std::end(TutoDone), 0);
    GolfHole = 0;
    GolfPlayType = 0;
    FishBookSel = 0;
    std::fill(std::begin(FishBookDone), std::end(FishBookDone), 0);
    std::fill(std::begin(CapCount), std::end(CapCount), 0);
    HttpTexture = nullptr;
    DeviceBound = 0;
    FirstLogin = 0;
    UnityAdState = 0;
    AquaHungry = 0;

    PlayerID.clear();
    AuthID.clear();
    AuthSeq.clear();
    AdminAuthID.clear();
    AdminAuthSeq.clear();
    FriendID.clear();
    FriendAuthID.clear();
    FriendAuthSeq.clear();
    FriendNickName.clear();
    NickName.clear();
    BoundUuid.clear();
    PushID.clear();
}

// ---- Scenes and music ---------------------------------------------------------------------------

void CGlobalData::SceneChange(int state) {
    engine::Scene* scene = engine::Scene::create();
    // The layer is built before GameState changes, so code run during its construction still reads
    // the state being left.
    engine::Layer* layer = CreateStateLayer(state, scene);
    GameState = static_cast<short>(state);
    SetGameState(static_cast<short>(state));
    // Deferred to the end of the frame: until then the old scene and its popups live on.
    engine::Runtime::instance().switchScene(scene);
    _initLoading(layer);
}

// GameState must be stored before SetBGSound, which picks the track from it. Going from 1 to 3
// restarts snd/s03.mp3 from the beginning, although both states share it.
void CGlobalData::SetGameState(short state) {
    PrevGameState = GameState;
    GameState = state;
    SetBGSound();
}

std::string CGlobalData::GetStateTrack(int state) {
    switch (state) {
        case 0:
            return "snd/s01.mp3";
        case 1:
        case 3:
            return "snd/s03.mp3";
        case 2:
            return "snd/s51.mp3";
        case 4:
        case 5:
            return "snd/s02.mp3";
        case 6:
            return "snd/s52.mp3";
        case 7:
            return "snd/s54.mp3";
        case 8:
            return "snd/s53.mp3";
        default:
            return std::string();
    }
}

void CGlobalData::SetBGSound() {
    // Stopping comes before the option check, so calling this after music is switched off silences
    // what was playing.
    StopBGSound();
    if (OptBGM == 0) return;
    std::string track = GetStateTrack(GameState);
    if (!track.empty()) engine::Audio::instance().playMusic(track, true);
}

// GameState is not touched, so a later SetBGSound() without a file returns to the state's own
// track.
void CGlobalData::SetBGSound(std::string file) {
    engine::Audio::instance().stopMusic(false);
    if (OptBGM != 0) engine::Audio::instance().playMusic(file, true);
}

void CGlobalData::StopBGSound() {
    engine::Audio::instance().stopMusic(true);
}

int CGlobalData::SetEffectSound(const std::string& file, bool loop) {
    // The option matters only when a sound starts; StopEffect and StopAllEffect work whatever its
    // value.
    if (OptEffect == 0) return -1;
    return SoundManager::getInstance()->playEffect(file, loop);
}

void CGlobalData::StopEffect(int id) {
    SoundManager::getInstance()->stopEffect(id);
}

void CGlobalData::StopAllEffect() {
    SoundManager::getInstance()->stopAllEffect();
}

void CGlobalData::SetVibrator(float seconds) {
    if (OptVibrate != 0) engine::vibrate(seconds);
}

// ---- Random checks ------------------------------------------------------------------------------

int CGlobalData::HiLowCheck(int type) {
    static const int kThresholds[] = {1, 2, 3, 5};
    // Both ends are included, giving eleven possible values. Type 3 has threshold 5 and wins on 0
    // to 4, five of the eleven; an unknown type gets threshold 0, which no draw is below.
    int r = engine::randomInt(0, 10);
    int threshold = type >= 0 && type < 4 ? kThresholds[type] : 0;
    return r < threshold ? 1 : 0;
}

// Returns 1 when the draw hits one chosen value, so k moves that value rather than raising the
// odds. With n = 10 and k = 2 the draw is 0..9 and only 5 - 1 = 4 wins. If k pushes the value
// outside 0..n-1, as n = 4 and k = 10 do with -3, the result is always 0.
int CGlobalData::GetRandomVal(int n, int k) {
    if (n <= 0) return 0;
    int r = engine::randomInt(0, n - 1);
    return r == n / 2 - k / 2 ? 1 : 0;
}

// ---- Clocks -------------------------------------------------------------------------------------

// One clock for the whole game: CBasicUtil's.
std::int64_t CGlobalData::GetCpuTime() {
    return CBasicUtil::GetCpuTime();
}

std::int64_t CGlobalData::GetNowSecondTime() const {
    // Integer division drops the milliseconds: 1999 ms counts as second 1.
    return CBasicUtil::GameClockMs(ServerTimeMs, DeviceTimeMs) / 1000;
}

// ---- Java side and plug-ins ---------------------------------------------------------------------

void CGlobalData::ExeToast(std::string text) {
    platform::JavaBridge::instance().callVoid(platform::kActivityClass, platform::kShowToast,
                                              platform::kSignatureText, {text});
}

void CGlobalData::ExeOpenUrl(std::string url) {
    auto startsWith = [&url](const char* scheme) {
        std::size_t n = std::strlen(scheme);
        // A bare scheme with nothing after it is refused too; this check also keeps the loop
        // within the text.
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    // A forged server reply could otherwise open a file, a mail form or another app.
    if (!startsWith("http://") && !startsWith("https://")) {
        engine::writeLogText("ExeOpenUrl: refused an address that is not http or https");
        return;
    }
    platform::JavaBridge::instance().callVoid(platform::kActivityClass, platform::kOpenUrl,
                                              platform::kSignatureText, {url});
}

void CGlobalData::ExeAlarm(int id, long delayMs) {
    // The Java side takes an int of milliseconds.
    long delay = std::clamp<long>(delayMs, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    platform::JavaBridge::instance().callVoid(platform::kActivityClass, platform::kShowAlarm,
                                              platform::kSignatureAlarm,
                                              {std::to_string(id), std::to_string(delay)});
}

void CGlobalData::ExeUnityAds(std::string placement) {
    StopBGSound();
    platform::plugins::VideoAds& video = platform::plugins::VideoAds::instance();
    if (video.isReady(placement)) video.show(placement);
    // Discards the previous video's outcome; unityAdsDidFinish later writes 1 or 2 for this one.
    // When the placement was not ready the value is left at 0, and in either case the music stays
    // stopped until a caller restarts it.
    UnityAdState = 0;
}

int CGlobalData::GetUnityEnd() {
    // Only the native flag is cleared. UnityAdState keeps its value, so repeated calls return the
    // same outcome until another video is requested or finishes.
    platform::clearUnityEndCheck();
    return UnityAdState;
}

void CGlobalData::ExeAdmob(bool show, std::string unit) {
    platform::plugins::Ads& ads = platform::plugins::Ads::instance();
    if (show) {
        ads.cache(unit);
        ads.show(unit);
    } else {
        ads.hide(unit);
    }
}

void CGlobalData::SetPushID() {
    // Reads the native values afresh, since SetAndroidData leaves the push id out and
    // ResetNewPlayerState empties it.
    PushID = platform::nativeValues().gPushID;
}

void CGlobalData::onConnectionStatusChanged(int status) {
    if (status == platform::plugins::SignInListener::kConnected) {
        // The id is stored before SignInState becomes 1, so code that sees 1 finds PlayerID filled
        // in. A failed sign-in leaves the earlier PlayerID as it was.
        PlayerID = platform::plugins::SignIn::instance().playerId();
        SignInState = 1;
        SetRegister();
    } else {
        SignInState = 99;
    }
}

void CGlobalData::onFinished(const std::string& placement, int state) {
    unityAdsDidFinish(placement, state);
}

void CGlobalData::unityAdsDidFinish(const std::string&, int state) {
    // The placement is ignored: whichever video finished last decides the state, and every finish
    // state other than completed counts as 1.
    UnityAdState = state == platform::plugins::VideoAdsListener::kCompleted ? 2 : 1;
}

// ---- Aquarium check -----------------------------------------------------------------------------

int CGlobalData::GetAquaStateCheck() {
    AquaHungry = 0;
    std::int64_t now = GetNowSecondTime();
    for (const auto& [key, tank] : AquaData) {
        int index = key - 1;
        // Map keys start at 1 and the arrays at 0, so keys 1..10 are accepted. The range test must
        // come first, as it guards both array reads after it. Closed or empty tanks never count as
        // hungry.
        if (index < 0 || index >= 10 || AquaOpen[index] == 0 || AquaFish[index].empty()) continue;
        std::int64_t elapsed = now - tank.foodtime;
        // Times are in seconds, and 1 to 3600 since feeding counts as fed: 3600 leaves the flag
        // alone, 3601 raises it. A food time at or ahead of the present also raises it. One such
        // tank is enough, and later tanks cannot lower the flag again.
        if (elapsed < 1 || elapsed > 3600) AquaHungry = 1;
    }
    return AquaHungry;
}
