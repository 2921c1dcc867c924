/*
 * Exercises the HTTP client's life cycle with no server involved: a test sends a request, finds it
 * in the pending list that http() keeps, answers it by index, and then runs a frame. Answering
 * only queues the completion, so the callback fires during a later frame() and not inside
 * complete(). The fixture's callback copies what it was given into seen, and the checks read that
 * list afterwards. The tests then vary one part of this path at a time: the reply's outcome, the
 * order of answers, shutdown, a paused loop, cancelling, owners that die early, and the limits on
 * time and reply size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Harness.h"

namespace {

using engine::HttpClient;
using engine::HttpReply;
using engine::HttpRequest;
using engine::HttpResponse;

// Holds plain copies of what a callback was given, so the checks can run after the frame has ended
// without touching the request or the response again. The values set here are what an entry shows
// if the callback leaves a field alone.
struct Seen {
    std::string tag;
    bool succeeded = false;
    int status = 0;
    std::string body;
    std::string error;
    void* user = nullptr;
};

class HttpClientManualTest : public engine::testing::Harness {
protected:
    // Sends and releases at once, the way the game does.
    void send(const std::string& tag, engine::HttpMethod method = engine::HttpMethod::Post,
              void* user = nullptr, engine::RefCounted* owner = nullptr) {
        // The caller starts out with one reference to the new request and gives it up with
        // release() right after sending. From then on the request exists only because the client
        // holds on to it, which is why the callback can still read its tag and user pointer a
        // frame later.
        auto* request = new HttpRequest();
        request->setMethod(method);
        request->setUrl("http://127.0.0.1:8080/ZelbServer/services/Auth?wsdl");
        request->setHeaders({"Content-Type: text/xml; charset=utf-8", "Content-Length:3"});
        request->setBody("abc", 3);
        request->setTag(tag);
        request->setUserPointer(user);
        request->setOwner(owner);
        // The callback captures the fixture and appends one entry per completion, so the size of
        // seen is also the count of callbacks that ran.
        request->onComplete([this](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, &HttpClient::instance());
            const auto& b = response->body();
            seen.push_back({response->request()->tag(), response->succeeded(), response->status(),
                            std::string(b.begin(), b.end()), response->errorText(),
                            response->request()->userPointer()});
        });
        HttpClient::instance().send(request);
        request->release();
    }
    void frame() { tick(); }
    std::vector<Seen> seen;
};

TEST_F(HttpClientManualTest, CompletionComesOnTheNextFrameWithTheReleasedRequestsTagAndPointer) {
    int user = 0;
    send("login:NotiCenter_0", engine::HttpMethod::Post, &user);
    // An assertion that stops the test, because the checks below index entry 0 of the pending
    // list.
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).tag, "login:NotiCenter_0");
    EXPECT_EQ(http().request(0).headers.at(1), "Content-Length:3");
    EXPECT_EQ(std::string(http().request(0).body.begin(), http().request(0).body.end()), "abc");
    EXPECT_EQ(HttpClient::instance().inFlight(), 1u);

    // Index 0 refers to the pending list at this moment. Answering takes the request off that list
    // and queues its completion for the next frame.
    http().complete(0, 200, "<ok/>");
    EXPECT_TRUE(seen.empty());  // never from inside the call that answered
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, "login:NotiCenter_0");
    EXPECT_EQ(seen[0].user, &user);
    EXPECT_TRUE(seen[0].succeeded);
    EXPECT_EQ(seen[0].body, "<ok/>");
    EXPECT_EQ(seen[0].error, "");
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
}

TEST_F(HttpClientManualTest, OutcomesBySuccessStatusAndFailure) {
    struct Case {
        HttpReply reply;
        bool succeeded;
        int status;
        const char* error;
    };
    // The rows sit on both sides of the success range: 199 fails, 200 and 299 succeed, and 302
    // fails like any other status outside it. A reply that carries a status gets its error text
    // from that number, while a transport failure reports status 0 and its own text. If that text
    // is empty, "transfer failed" stands in, so a failed request still has something to show.
    const Case cases[] = {
        {HttpReply::withStatus(200, "x"), true, 200, ""},
        {HttpReply::withStatus(204), true, 204, ""},
        {HttpReply::withStatus(299), true, 299, ""},
        {HttpReply::withStatus(199), false, 199, "HTTP status 199"},
        {HttpReply::withStatus(302), false, 302, "HTTP status 302"},
        {HttpReply::withStatus(500, "boom"), false, 500, "HTTP status 500"},
        {HttpReply::failure("Couldn't connect to server"), false, 0, "Couldn't connect to server"},
        {HttpReply::failure(""), false, 0, "transfer failed"},
    };
    for (const Case& c : cases) {
        seen.clear();
        send("t");
        // Index 0 is right in each round, because the previous round's request left the pending
        // list when it was answered.
        http().complete(0, c.reply);
        frame();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].succeeded, c.succeeded) << c.status;
        EXPECT_EQ(seen[0].status, c.status);
        EXPECT_EQ(seen[0].error, c.error);
    }
    // The list is cleared at the top of each round and not at the end, so the entry of the last
    // row is still here.
    EXPECT_EQ(seen[0].body, "");  // the last case: no bytes
}

TEST_F(HttpClientManualTest, ServeAllAnswersOldestFirstAndLeavesLaterSendsWaiting) {
    send("a");
    send("b");
    std::vector<std::string> served;
    // The handler runs once for each request pending at the time of the call, and its return value
    // becomes that request's reply. "c" is sent after the call has returned, so it stays pending:
    // three requests sent in total, one still waiting.
    http().serveAll([&](const engine::HttpRequestRecord& r) {
        served.push_back(r.tag);
        return HttpReply::withStatus(200, "reply " + r.tag);
    });
    send("c");
    frame();
    EXPECT_EQ(served, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "reply b");
    EXPECT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().sent().size(), 3u);
    // With "a" and "b" answered, index 0 now means "c".
    http().fail(0, "gone");
    frame();
    EXPECT_EQ(seen.back().error, "gone");
}

TEST_F(HttpClientManualTest, AnsweringAMissingRequestIsLoggedAndHarmless) {
    http().complete(0, 200, "x");
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(logContains("no pending request 0"));
}

TEST_F(HttpClientManualTest, ShutdownDropsQueuedCompletionsAndLaterSends) {
    // Shutdown has to deal with two different states here: one request whose completion is already
    // queued, and one that has no answer yet. Neither may call back, and both must leave the
    // in-flight count.
    send("answered");
    send("waiting");
    http().complete(0, 200, "x");  // queued for the next frame
    HttpClient::instance().shutdown();
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
    // A send after shutdown is accepted without a crash but goes nowhere: no callback follows, and
    // the log names the dropped tag.
    send("late");
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(logContains("request \"late\" dropped"));
}

TEST_F(HttpClientManualTest, QuittingTheRuntimeShutsTheClientDown) {
    send("answered");
    http().complete(0, 200, "x");
    // The answer is queued before the quit, so the following frame would deliver it if quitting
    // did not shut the client down as well.
    engine::Runtime::instance().quit();
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(HttpClient::instance().isShutDown());
}

TEST_F(HttpClientManualTest, PausedLoopHoldsTheCompletionUntilResumed) {
    send("t");
    http().complete(0, 200, "x");
    engine::Runtime::instance().pauseLoop();
    advance(10);
    EXPECT_TRUE(seen.empty());
    engine::Runtime::instance().resumeLoop();
    frame();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HttpClientManualTest, CompletionMaySendTheNextRequest) {
    auto* request = new HttpRequest();
    request->setUrl("http://127.0.0.1/a");
    // This callback sends from within the delivery of another completion, so the client must cope
    // with its own request list growing at that point.
    request->onComplete([this](HttpClient*, HttpResponse*) { send("second"); });
    HttpClient::instance().send(request);
    request->release();
    http().complete(0, 200, "");
    frame();
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).tag, "second");
}

// Transfers run side by side, so answers come in whatever order the server gives them.
TEST_F(HttpClientManualTest, AnswersInEitherOrderReachTheirOwnCompletions) {
    for (bool newestFirst : {false, true}) {
        seen.clear();
        send("first");
        send("second");
        ASSERT_EQ(http().pending(), 2u);
        // The argument is built before complete() runs, so the tag is read while the record is
        // still pending. Putting the tag in the body shows whether a reply reached the callback of
        // the right request.
        http().complete(newestFirst ? 1 : 0, 200, "reply " + http().request(newestFirst ? 1 : 0).tag);
        frame();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].tag, newestFirst ? "second" : "first");
        EXPECT_EQ(seen[0].body, newestFirst ? "reply second" : "reply first");
        // One request is left whichever was answered first, so it is at index 0 in both rounds.
        http().complete(0, 200, "reply " + http().request(0).tag);
        frame();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].tag, newestFirst ? "first" : "second");
        EXPECT_EQ(seen[1].body, newestFirst ? "reply first" : "reply second");
    }
}

TEST_F(HttpClientManualTest, CancelledRequestsNeverComplete) {
    engine::Retained<engine::Node> layer = engine::Node::create();
    engine::Retained<engine::Node> other = engine::Node::create();
    send("mine 1", engine::HttpMethod::Post, nullptr, layer.get());
    send("theirs", engine::HttpMethod::Post, nullptr, other.get());
    send("mine 2", engine::HttpMethod::Post, nullptr, layer.get());
    http().complete(0, 200, "already answered");  // its completion is queued: withdrawn too
    // The count of 2 is made up of "mine 1", answered but not yet delivered, and "mine 2", still
    // pending. The second call finds nothing left and returns 0.
    EXPECT_EQ(HttpClient::instance().cancelOwnedBy(layer.get()), 2u);
    EXPECT_EQ(HttpClient::instance().cancelOwnedBy(layer.get()), 0u);
    EXPECT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).tag, "theirs");
    frame();
    EXPECT_TRUE(seen.empty());
    http().complete(0, 200, "x");
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, "theirs");
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);

    auto* request = new HttpRequest();
    request->setUrl("http://127.0.0.1/a");
    request->onComplete([](HttpClient*, HttpResponse*) { ADD_FAILURE() << "cancelled request completed"; });
    HttpClient::instance().send(request);
    // The test still holds its own reference here, so the pointer passed to cancel() is valid;
    // release() follows only afterwards.
    EXPECT_EQ(HttpClient::instance().cancel(request), 1u);
    request->release();
    EXPECT_EQ(http().pending(), 0u);
    EXPECT_EQ(HttpClient::instance().cancelOwnedBy(nullptr), 0u);
}

// An owner that takes its requests back as it goes: by then its weak handles are already cut, so the
// cancel finds its requests by the owner's key.
TEST_F(HttpClientManualTest, AnOwnerCancelsItsRequestsFromItsDestructor) {
    struct Owner : engine::Node {
        // Points at a variable of the test, so the count outlives the object whose destructor
        // writes it.
        std::size_t* cancelled = nullptr;
        ~Owner() override { *cancelled = HttpClient::instance().cancelOwnedBy(this); }
    };
    // A start value that the cancel cannot return here, so reading 1 later proves that the
    // destructor ran.
    std::size_t cancelled = 99;
    auto* owner = engine::createObject<Owner>();
    owner->cancelled = &cancelled;
    // The extra reference carries the owner across the tick, after which it is the last one.
    // Sending with an owner must not add another, or the release() below would not run the
    // destructor.
    owner->retain();
    tick();
    send("mine", engine::HttpMethod::Post, nullptr, owner);
    send("theirs");
    owner->release();
    EXPECT_EQ(cancelled, 1u);
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).tag, "theirs");
    EXPECT_EQ(HttpClient::instance().inFlight(), 1u);
}

// The owner died without cancelling: the reply is dropped, never run on freed memory.
TEST_F(HttpClientManualTest, ACompletionWhoseOwnerIsGoneIsDropped) {
    struct Owner : engine::Node {
        bool alive = true;
        ~Owner() override { alive = false; }
    };
    auto* owner = engine::createObject<Owner>();
    owner->retain();
    tick();
    auto* request = new HttpRequest();
    request->setUrl("http://127.0.0.1/a");
    request->setOwner(owner);
    request->onComplete([owner](HttpClient*, HttpResponse*) { EXPECT_TRUE(owner->alive); });
    HttpClient::instance().send(request);
    request->release();
    owner->release();
    http().complete(0, 200, "late");
    frame();
    // A dropped completion still ends its request, so the in-flight count returns to 0.
    EXPECT_EQ(HttpClient::instance().inFlight(), 0u);
    EXPECT_TRUE(logContains("its completion is dropped"));
}

TEST_F(HttpClientManualTest, LimitsAreTakenAtSendAndTheReplyCapHoldsForEveryTransport) {
    EXPECT_EQ(HttpClient::instance().maxReplyBytes(), 16u * 1024 * 1024);
    EXPECT_GT(HttpClient::instance().timeLimit(), 20.0);  // above the server library's own 20 s
    HttpClient::instance().setTimeLimit(25);
    HttpClient::instance().setMaxReplyBytes(4);
    // Zero is refused for both limits and leaves the earlier values, as the record shows: 25
    // seconds arrives as 25000 and the cap stays at 4 bytes.
    HttpClient::instance().setTimeLimit(0);      // refused
    HttpClient::instance().setMaxReplyBytes(0);  // refused
    send("t");
    EXPECT_EQ(http().request(0).timeLimit.count(), 25000);
    EXPECT_EQ(http().request(0).maxReplyBytes, 4u);
    // Five bytes exceed the cap of 4 and turn a status 200 into a failure with an empty body. The
    // next reply has exactly 4 bytes and passes, so the limit itself is still allowed.
    http().complete(0, 200, "12345");
    send("u");
    http().complete(0, 200, "1234");
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].succeeded);
    EXPECT_EQ(seen[0].error, "reply body over its limit of 4 bytes");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_TRUE(seen[1].succeeded);
    EXPECT_EQ(seen[1].body, "1234");
}

}  // namespace
