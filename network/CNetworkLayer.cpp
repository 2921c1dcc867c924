#include "network/CNetworkLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PropertyActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringValue.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "kesto/KestoConfig.h"
#include "kesto/ServerManager.h"
#include "network/NetErrBox.h"
#include "network/NetworkJobs.h"
#include "platform/Settings.h"
#include "scenes/CPopupNetErr.h"

namespace {

const char kBarLayout[] = "Network/NetworkBarLayer.csb";

std::array<NetworkJob, CNetworkLayer::kJobCount>& jobTable() {
    static std::array<NetworkJob, CNetworkLayer::kJobCount> table{};
    return table;
}

// The opener id of the fish-net detail popup, which takes the end of its catch jobs as "50".
constexpr int kFishnetDetailOpener = 52;

}  // namespace

// ---- Creation ----------------------------------------------------------------------------------

CNetworkLayer* CNetworkLayer::createScene() {
    return create();
}

CNetworkLayer* CNetworkLayer::create() {
    return engine::createObject<CNetworkLayer>();
}

CNetworkLayer::~CNetworkLayer() {
    // A reply that comes after the layer has gone finds no registration and is dropped.
    Kesto::g_ServerManager.withdraw(this);
    Kesto::g_ServerManager.forgetPosted(this);
}

bool CNetworkLayer::init() {
    if (!ColorLayer::initColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTouchInput(true);
    setTouchMode(engine::TouchMode::Single);
    setKeyInput(true);

    // The bar layout with its timeline looping, its labels in the player's language.
    if (engine::Node* root = Util.SCBAction(this, kBarLayout, true)) {
        BarLayer = root;
        ProgressBar = dynamic_cast<engine::ProgressBar*>(root->childByName("PB_expgauge"));
        if (ProgressBar) {
            ProgressLabel = dynamic_cast<engine::Label*>(ProgressBar->childByName("Label_name"));
            ProgressBar->setProgress(0);
        }
        if (ProgressShown == 0) {
            if (engine::Node* gauge = root->childByName("Image_gauge")) gauge->setVisible(false);
            if (ProgressBar) ProgressBar->setVisible(false);
        }
    }

    const platform::Settings& settings = platform::Settings::instance();
    Kesto::KestoConfig::serverHost = G_Data()->ServerHost;
    // 8080 unless the embedded server had to take another port (app/GameServerStart).
    Kesto::KestoConfig::serverPort = settings.number("ServerPort", 8080);
    Kesto::KestoConfig::connectTimeout = static_cast<int>(kReplyTimeoutMs);
    Kesto::KestoConfig::secretLevel = 1;
    Kesto::KestoConfig::gameID = "100000000";
    Kesto::KestoConfig::secretKey = settings.text("PayloadKey");
    Kesto::KestoConfig::isDebugMode = false;
    Kesto::KestoConfig::jniPackage = "com.hestrel.Kesto";

    schedule(engine::tickHandler(&CNetworkLayer::update), 0.1f);

    LastSendMs = CGlobalData::GetCpuTime();
    StopFlag = 0;
    JobValue = 0;
    MissingItemFlags.fill(0);
    G_Data()->NetJumpStep = 0;
    return true;
}

bool CNetworkLayer::SetBKColor(const engine::Color4B& color) {
    return initColor(color);
}

bool CNetworkLayer::SetCreate(const std::string& name, int mode, int tag) {
    OpenerName = name;
    OpenerMode = mode;
    OpenerTag = tag;
    return true;
}

// ---- The job table -----------------------------------------------------------------------------

void CNetworkLayer::SetJob(int code, NetworkJob job) {
    if (code >= 0 && code < kJobCount) jobTable()[code] = job;
}

NetworkJob CNetworkLayer::Job(int code) {
    return code >= 0 && code < kJobCount ? jobTable()[code] : nullptr;
}

// ---- The frame ---------------------------------------------------------------------------------

void CNetworkLayer::update(float) {
    if (StopFlag != 0) return;
    CGlobalData* data = G_Data();
    if (data->NetRelogin == 1) {
        ReloginPass();
        Tail(false);
        return;
    }
    if (ProgressShown == 1 && ProgressBar) {
        if (StepTotal == 0) StepTotal = 1;
        int percent = data->NetStep * 100 / StepTotal;
        if (percent > 100) percent = 100;
        ProgressBar->setProgress(static_cast<float>(percent));
        if (ProgressLabel) ProgressLabel->setText(std::to_string(percent));
    }
    Tail(RunStep());
}

bool CNetworkLayer::RunStep() {
    const int code = G_Data()->NetKind;
    NetworkJob job = Job(code);
    if (!job) return false;
    const bool ended = job(*this);
    Retrying = 0;
    return ended;
}

void CNetworkLayer::ReloginPass() {
    CGlobalData* data = G_Data();
    if (data->NetLoginStep == 0) {
        // The exact account of the last login: a recommender's login is not a FriendID login.
        const std::string& loginId = data->LastLoginId;
        switch (data->LoginKind) {
            case 0:
                Send_AuthLogin(loginId.empty() ? data->PlayerID : loginId);
                break;
            case 1:
                Send_AuthAdminLogin(loginId.empty() ? platform::Settings::instance().text("AdminLoginId")
                                                    : loginId);
                break;
            case 2:
                Send_AuthFriendLogin(loginId.empty() ? data->FriendID : loginId);
                break;
            default:
                break;
        }
    } else if (data->NetLoginStep == 2) {
        data->NetRelogin = 0;
    }
}

void CNetworkLayer::Tail(bool ended) {
    CGlobalData* data = G_Data();
    if (data->NetJumpStep > 0) {
        data->NetStep = data->NetJumpStep;
        data->NetJumpStep = 0;
    }
    if (ended) {
        // A job that has ended is past its errors: no re-login or box under a closing layer.
        StopFlag = 1;
        CloseBoing();
        return;
    }
    if (CGlobalData::GetCpuTime() - LastSendMs > kReplyTimeoutMs) {
        data->NetErr = 1;
        data->NetErrCode = kTimeoutCode;
    }
    if (data->NetErr != 1) return;
    StopFlag = 1;
    LastSendMs = CGlobalData::GetCpuTime();
    if (data->NetErrCode == 10003) {
        data->NetErr = 0;
        StopFlag = 0;
        if (data->NetRelogin == 1) {
            // The login itself was refused as expired: start the pass again.
            data->NetLoginStep = 0;
            return;
        }
        data->NetRelogin = 1;
        data->NetLoginStep = 0;
        StepBackForRetry();
        return;
    }
    OpenErrorBox();
}

void CNetworkLayer::StepBackForRetry() {
    CGlobalData* data = G_Data();
    // Replies of the requests before the repeat are no longer awaited: a late one must not move
    // the step a second time.
    Kesto::g_ServerManager.withdraw(this);
    if (data->NetStep % 2 != 0) {
        data->NetStep -= 1;
        Retrying = 1;
    }
}

void CNetworkLayer::ErrorBoxMessage(int packetId, int code, int& textId, int& kind) {
    textId = -1;
    kind = 0;
    if (packetId == 19) {
        switch (code) {
            case 10014:
                textId = 1143;
                break;
            case 10200:
                textId = 1145;
                break;
            case 10015:
                textId = 1144;
                break;
            default:
                break;  // the box keeps its layout's label
        }
    } else if (packetId == 4 && code == 10015) {
        textId = CPopupNetErr::kNameTakenText;  // the entry refuses every other name the server would
    } else if (code == 10015) {
        textId = 1139;
    } else if (code == 10018) {
        textId = 1248;
        kind = 99;
    } else {
        textId = 1140;
        kind = 1;
    }
}

void CNetworkLayer::OpenErrorBox() {
    const CGlobalData* data = G_Data();
    int textId = -1;
    int kind = 0;
    ErrorBoxMessage(data->NetPacketID, data->NetErrCode, textId, kind);
    OpenNetErrBox(this, textId, kind);
}

void CNetworkLayer::ClosePopup(int) {
    CGlobalData* data = G_Data();
    if (data->NetErr != 1) return;
    const int code = data->NetErrCode;
    // The purchase result ends only on its own refusal; any other code is retried, so that a paid
    // purchase is credited once the server answers.
    const bool ends =
        (data->NetPacketID == 11 && code == 10302) || (data->NetPacketID == 19 && code != 0) || code == 10015;
    if (ends) {
        EndJob();
        return;
    }
    if (data->NetRelogin == 1) {
        // The silent login failed: log in again; the job's step stays where the first error left it.
        data->NetLoginStep = 0;
        Kesto::g_ServerManager.withdraw(this);
    } else if (code == 10003) {
        data->NetRelogin = 1;
        data->NetLoginStep = 0;
        StepBackForRetry();
    } else if (!ResendLost()) {
        StepBackForRetry();
    }
    StopFlag = 0;
    data->NetErr = 0;
}

bool CNetworkLayer::ResendLost() {
    const CGlobalData* data = G_Data();
    // Only a reply that never came (or could not be read) while its step still waits: the server may
    // have applied the packet, and answers the same bytes again with the reply it kept, applying
    // nothing twice. A refusal is answered as such, and a new login makes a new request.
    if (data->NetErrCode != kTimeoutCode || data->NetStep % 2 == 0) return false;
    // The first send's reply, should it still come, must not move the step a second time.
    Kesto::g_ServerManager.withdraw(this);
    if (!Kesto::g_ServerManager.Resend(this)) return false;
    LastSendMs = CGlobalData::GetCpuTime();
    return true;
}

void CNetworkLayer::EndJob() {
    // A job ended inside an admin or friend phase never got back to the own login. The own session
    // is still the one the game holds, so the next job's silent re-login must be the player's, not
    // that of the other account.
    CGlobalData* data = G_Data();
    if (data->LoginKind != 0) {
        data->LoginKind = 0;
        data->LastLoginId = data->PlayerID;
    }
    StopFlag = 1;
    CloseBoing();
}

void CNetworkLayer::CloseBoing() {
    engine::Node* on = BarLayer ? BarLayer : static_cast<engine::Node*>(this);
    // Bound to the layer: should the bar outlive it, the report is not made by a layer gone.
    on->run(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::Call::create(this, [this] { CloseEnd(); })}));
}

void CNetworkLayer::CloseEnd() {
    // The opener's answer may remove the opener (a scene change): the layer stays whole until done.
    engine::Retained<CNetworkLayer> keep(this);
    G_Data()->NetBusy = 0;
    ReportToOpener();
    removeFromParent(true);
}

void CNetworkLayer::ReportToOpener() {
    const CGlobalData* data = G_Data();
    auto post = [this](const char* text) {
        if (OpenerName.empty()) return;
        engine::Notifications::instance().post(OpenerName, engine::StringValue::create(text));
    };
    // A job ended by an error is not a success: the opener only hears that the job is over.
    if (data->NetErr == 1) {
        post("1");
        return;
    }
    CPopupOpener* opener = OpenerOf(this);
    switch (JobEndOf(data->NetKind)) {
        case JobEnd::Post1:
            post("1");
            break;
        case JobEnd::Post50:
            post("50");
            break;
        case JobEnd::NetEnd:
            if (opener) opener->CloseNetEnd();
            break;
        case JobEnd::NetEndUnless52:
            if (OpenerMode == kFishnetDetailOpener) {
                post("50");
            } else if (opener) {
                opener->CloseNetEnd();
            }
            break;
        case JobEnd::Popup0:
            if (opener) opener->ClosePopup(0);
            break;
        case JobEnd::End0:
            if (opener) opener->CloseEnd(0);
            break;
        case JobEnd::End1:
            if (opener) opener->CloseEnd(1);
            break;
    }
}

// ---- Input -------------------------------------------------------------------------------------

bool CNetworkLayer::onTouchBegan(engine::Touch*, engine::InputEvent*) {
    return true;
}

void CNetworkLayer::onTouchMoved(engine::Touch*, engine::InputEvent*) {}

void CNetworkLayer::onTouchEnded(engine::Touch*, engine::InputEvent*) {}

void CNetworkLayer::onKeyReleased(engine::KeyCode, engine::InputEvent*) {}
