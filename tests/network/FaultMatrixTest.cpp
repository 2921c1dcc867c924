// The client under every transport fault the local server can inject: one table of method x fault,
// each row with what the player sees and what each side holds afterwards. The client must never
// crash, hang, or apply a reply twice; what a broken reply cannot tell it, it does not invent.

#include <numeric>
#include <string>
#include <vector>

#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using Reply = server::FaultRule::Reply;

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// What the player saw and what both sides hold once the job is over.
struct Outcome {
    std::string seen;  // "applied", "no data", or "box CODE, then ..." when an error box came first
    int clientGold = 0;
    int serverGold = 0;
    int sends = 0;         // requests of the method the server answered
    int stepsAfter = 0;    // how often the step after the faulted one ran
    int missingFlags = 0;  // items the client took for missing (and would buy for the player)
};

class FaultMatrixTest : public NetworkFixture {
protected:
    // Runs login -> `send` -> a last step on a fresh account with `rule` on `method`, closing each
    // error box as a player would.
    Outcome runCase(int index, const std::string& method, server::FaultRule rule,
                    const std::function<void(CNetworkLayer&)>& send) {
        data()->PlayerID = "gfault" + std::to_string(index);
        data()->SetHoldItem(1001, 0);
        control().clearFaults();
        control().requestLog().clear();
        opener->posts.clear();
        rule.method = method;
        Outcome out;
        int missing = 0;
        startJob(5, {[](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); }, send,
                     [&](CNetworkLayer& l) {
                         ++out.stepsAfter;
                         missing = std::accumulate(l.MissingItemFlags.begin(), l.MissingItemFlags.end(), 0);
                         data()->NetStep += 2;
                     }});
        // Only the faulted request: the login goes through.
        control().addFault(rule);
        std::vector<int> boxes;
        for (int round = 0; round < 4; ++round) {
            EXPECT_TRUE(runUntil([&] { return layerGone() || errorBox() != nullptr; }, 40));
            if (!errorBox()) break;
            boxes.push_back(data()->NetErrCode);
            closeErrorBox();
            runUntil([&] { return layerGone() || errorBox() == nullptr; }, 3);
        }
        EXPECT_TRUE(layerGone());
        EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
        out.clientGold = data()->GetHoldItem(1001);
        out.sends = static_cast<int>(requests(method).size());
        out.missingFlags = missing;
        Json::Value account;
        if (control().inspect(control().accountOf(data()->PlayerID), account)) {
            for (const Json::Value& item : account["items"]) {
                if (item["id"].asInt() == 1001) out.serverGold = item["count"].asInt();
            }
        }
        const bool applied = out.clientGold > 0 && out.clientGold == out.serverGold;
        for (int code : boxes) out.seen += "box " + std::to_string(code) + ", then ";
        out.seen += applied ? "applied" : "no data";
        return out;
    }
};

server::FaultRule shaped(Reply reply) {
    server::FaultRule rule;
    rule.reply = reply;
    return rule;
}

TEST_F(FaultMatrixTest, ItemWritesUnderEveryFault) {
    struct Case {
        const char* fault;
        server::FaultRule rule;
        Outcome expected;
    };
    server::FaultRule afterCommit;
    afterCommit.code = 10001;
    afterCommit.afterCommit = true;
    server::FaultRule retryable;
    retryable.code = 10001;
    server::FaultRule lost;
    lost.drop = true;
    lost.afterCommit = true;
    server::FaultRule slow;
    slow.delayMs = 25000;
    server::FaultRule plain;
    plain.form = server::PayloadForm::Plain;
    server::FaultRule oneLine;
    oneLine.lineLength = 0;
    server::FaultRule shortLines;
    shortLines.lineLength = 4;
    server::FaultRule rowError;
    rowError.rowError = 10015;
    server::FaultRule refused;
    refused.code = 10015;
    // Gold 250 added: "applied" is 250 on both sides. A reply lost or unreadable (the client cannot
    // find its method in it) is no reply: the time-out box, then the same packet again, which the
    // server answers with the reply it kept, applying nothing twice. A server that says it failed
    // after it applied (10001 after commit) is asked anew and adds again: the client takes the new
    // total as it is. A reply it can read but whose rows are not the method's is success with no data.
    const std::vector<Case> cases = {
        {"none", {}, {"applied", 250, 250, 1, 1}},
        {"10001 before", retryable, {"box 10001, then applied", 250, 250, 2, 1}},
        {"10001 after commit", afterCommit, {"box 10001, then applied", 500, 500, 2, 1}},
        {"10015", refused, {"box 10015, then no data", 0, 0, 1, 0}},
        {"drop after commit", lost, {"box 30004, then applied", 250, 250, 2, 1}},
        {"delay 25 s", slow, {"box 30004, then applied", 250, 250, 2, 1}},
        {"duplicated", shaped(Reply::Duplicated), {"applied", 250, 250, 1, 1}},
        {"HTTP 500", shaped(Reply::Status500), {"box 30004, then applied", 250, 250, 2, 1}},
        {"HTTP 404", shaped(Reply::Status404), {"box 30004, then applied", 250, 250, 2, 1}},
        {"length mismatch", shaped(Reply::LengthMismatch), {"box 30004, then applied", 250, 250, 2, 1}},
        {"empty body", shaped(Reply::EmptyBody), {"box 30004, then applied", 250, 250, 2, 1}},
        {"SOAP fault", shaped(Reply::SoapFault), {"box 30004, then applied", 250, 250, 2, 1}},
        {"malformed XML", shaped(Reply::MalformedXml), {"box 30004, then applied", 250, 250, 2, 1}},
        {"truncated XML", shaped(Reply::TruncatedXml), {"box 30004, then applied", 250, 250, 2, 1}},
        {"no error", shaped(Reply::NoError), {"applied", 250, 250, 1, 1}},
        {"no time", shaped(Reply::NoTime), {"applied", 250, 250, 1, 1}},
        {"wrong ns: prefix", shaped(Reply::WrongPrefix), {"box 30004, then applied", 250, 250, 2, 1}},
        {"wrong row element", shaped(Reply::WrongRowElement), {"no data", 0, 250, 1, 1}},
        {"300 root attributes", shaped(Reply::ManyRootAttributes), {"applied", 250, 250, 1, 1}},
        {"rows without attributes", shaped(Reply::RowsWithoutAttributes), {"no data", 0, 250, 1, 1}},
        {"plain payload", plain, {"applied", 250, 250, 1, 1}},
        {"Base64 on one line", oneLine, {"applied", 250, 250, 1, 1}},
        {"Base64 in 4-character lines", shortLines, {"applied", 250, 250, 1, 1}},
        {"guard off, S128/ inside",
         shaped(Reply::GuardOffCollision),
         {"box 30004, then applied", 250, 250, 2, 1}},
        {"row error 10015", rowError, {"applied", 250, 250, 1, 1}},
    };
    const tagItemList gold{1, 1, 1001, 0, 250};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const Outcome got = runCase(index++, "itemsdata", c.rule,
                                    [&](CNetworkLayer& l) { l.Send_ItemsData(data()->AuthID, {gold}); });
        EXPECT_EQ(got.seen, c.expected.seen);
        EXPECT_EQ(got.clientGold, c.expected.clientGold);
        EXPECT_EQ(got.serverGold, c.expected.serverGold);
        EXPECT_EQ(got.sends, c.expected.sends);
        EXPECT_EQ(got.stepsAfter, c.expected.stepsAfter);
    }
}

// A read that comes back with no rows looks, to the client, like an account without those items: it
// flags every start-up item as missing (the start-up then buys their rows, which the server grants
// only while a row is absent, so nothing changes). One it cannot read at all is retried instead.
TEST_F(FaultMatrixTest, ItemReadsUnderFaultsThatLeaveNoData) {
    struct Case {
        const char* fault;
        server::FaultRule rule;
        int missingFlags;
        int sends;
    };
    const std::vector<Case> cases = {
        {"none", {}, 0, 1},
        {"duplicated", shaped(Reply::Duplicated), 0, 1},
        {"empty body", shaped(Reply::EmptyBody), 0, 2},
        {"SOAP fault", shaped(Reply::SoapFault), 0, 2},
        {"wrong row element", shaped(Reply::WrongRowElement), 7, 1},
        {"rows without attributes", shaped(Reply::RowsWithoutAttributes), 7, 1},
    };
    int index = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const Outcome got = runCase(index++, "itemsinfo", c.rule,
                                    [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 0); });
        EXPECT_EQ(got.missingFlags, c.missingFlags);
        EXPECT_EQ(got.stepsAfter, 1);
        EXPECT_EQ(got.sends, c.sends);
    }
}

}  // namespace
}  // namespace network_test
