#include <string>
#include <vector>

#include "core/CPopupFrame.h"
#include "engine/actions/PropertyActions.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

// A popup that runs a job of its own, as the screens' popups do.
class JobPopup : public CPopupFrame {
public:
    static JobPopup* create() { return CreatePopup<JobPopup>(); }
    bool init() override {
        if (!InitFrame("Popup/Notice/noticeLayer.csb", false)) return false;
        ObserveNoti("JobPopupNoti");
        return true;
    }
    void OnNotiCode(int code) override {
        codes.push_back(code);
        if (code == 1) Busy = 0;
    }
    std::vector<int> codes;
};

// A popup over the test opener, and something turning on the screen beside it.
class PopupCallNetworkTest : public NetworkFixture {
protected:
    bool openPopup() {
        popup = JobPopup::create();
        if (!popup) return false;
        opener->addChild(popup, CPopupFrame::kPopupZ, 10099);
        spinner = engine::Node::create();
        opener->addChild(spinner);
        spinner->run(engine::RotateBy::create(10, 360));
        tick();
        return true;
    }
    JobPopup* popup = nullptr;
    engine::Node* spinner = nullptr;
};

TEST_F(PopupCallNetworkTest, APopupRunsAJobAndIsResumedByItsReport) {
    ASSERT_TRUE(openPopup());
    run(0.3);

    ScriptedJob::steps() = {[](CNetworkLayer& l) { l.Send_GameInfo(); }};
    CNetworkLayer::SetJob(0, &ScriptedJob::run);
    CNetworkLayer* net = popup->CallNetwork(0, 1);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->OpenerName, "JobPopupNoti");
    EXPECT_EQ(net->OpenerMode, 1);
    EXPECT_EQ(popup->childByTag(CNetworkLayer::kTag), net);
    EXPECT_EQ(popup->IsBusy(), 1);
    EXPECT_FALSE(popup->Paused().Empty());
    const float angle = spinner->rotation();
    run(0.5);
    EXPECT_EQ(spinner->rotation(), angle);  // paused while the job runs

    ASSERT_TRUE(runUntil([&] { return popup->childByTag(CNetworkLayer::kTag) == nullptr; }, 3));
    EXPECT_EQ(popup->codes, (std::vector<int>{1}));
    EXPECT_EQ(popup->IsBusy(), 0);
    EXPECT_TRUE(popup->Paused().Empty());
    run(0.2);
    EXPECT_NE(spinner->rotation(), angle);
}

// The pause forms: "0" to the popup's own handler, or no pause at all.
TEST_F(PopupCallNetworkTest, PauseForms) {
    ASSERT_TRUE(openPopup());

    popup->CallNetwork(200, 1, NetPause::Handler);
    EXPECT_EQ(popup->codes, (std::vector<int>{0}));
    EXPECT_FALSE(popup->Paused().Empty());
    popup->removeChildByTag(CNetworkLayer::kTag, true);
    popup->Paused().ResumeAll();
    popup->codes.clear();

    popup->CallNetwork(200, 1, NetPause::None);
    EXPECT_TRUE(popup->codes.empty());
    EXPECT_TRUE(popup->Paused().Empty());
}

}  // namespace
}  // namespace network_test
