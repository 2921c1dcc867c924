/*
 * Exercises the table through which native code calls Java methods by class, name and signature,
 * and the fake that stands in for the Java side. Tests of the bridge start from an empty table and
 * register lambdas of their own; tests of the fake call install() first and then read back what it
 * recorded. The bridge is a singleton, so whatever one test registers stays there until something
 * removes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeJavaSide.h"
#include "platform/JavaBridge.h"
#include "platform/JavaClasses.h"
#include "tests/support/Harness.h"

namespace {

using platform::JavaBridge;

class JavaBridgeTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        // The harness goes first because its setup puts a recording fake into the bridge; clearing
        // before it would leave those methods registered, and the lookups expected to fail could
        // then find them.
        Harness::SetUp();
        bridge().unregisterAll();
    }
    static JavaBridge& bridge() { return JavaBridge::instance(); }
};

TEST_F(JavaBridgeTest, LooksUpClassNameAndSignatureAtEveryCall) {
    std::vector<std::string> seen;
    bridge().registerMethod("a/B", "m", "(Ljava/lang/String;)V", [&](const std::vector<std::string>& args) {
        seen = args;
        return std::optional<std::string>();
    });
    // True means that a method was found and run: the empty optional returned by the lambda does
    // not count as a failure.
    EXPECT_TRUE(bridge().callVoid("a/B", "m", "(Ljava/lang/String;)V", {"x"}));
    EXPECT_EQ(seen, std::vector<std::string>{"x"});

    // Any one of the three differing is another method.
    EXPECT_FALSE(bridge().callVoid("a/C", "m", "(Ljava/lang/String;)V", {"x"}));
    EXPECT_FALSE(bridge().callVoid("a/B", "M", "(Ljava/lang/String;)V", {"x"}));
    EXPECT_FALSE(bridge().callVoid("a/B", "m", "()V"));
    EXPECT_FALSE(bridge().callText("a/B", "n", "()Ljava/lang/String;"));

    // Removed after the first lookup: the next call finds nothing.
    bridge().registerMethod("a/B", "m", "(Ljava/lang/String;)V", nullptr);
    EXPECT_FALSE(bridge().callVoid("a/B", "m", "(Ljava/lang/String;)V", {"x"}));
    // A failed lookup is reported by the return value alone, so none of the misses above may write
    // to the log.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(JavaBridgeTest, MethodMayReplaceItselfWhileRunning) {
    int calls = 0;
    bridge().registerMethod("a/B", "t", "()Ljava/lang/String;", [&](const std::vector<std::string>&) {
        ++calls;
        // This removes the table entry of the very lambda that is running. The bridge has to keep
        // the callable alive until it returns, or the captured state and the result "done" would
        // come from a destroyed object.
        bridge().unregisterAll();
        return std::optional<std::string>("done");
    });
    EXPECT_EQ(bridge().callText("a/B", "t", "()Ljava/lang/String;"), "done");
    EXPECT_FALSE(bridge().callText("a/B", "t", "()Ljava/lang/String;"));
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaBridgeTest, FakeRecordsEveryCallInOrder) {
    platform::FakeJavaSide fake;
    fake.install();
    bridge().callVoid(platform::kActivityClass, "ShowAlarm", "(II)V", {"3", "360000"});
    bridge().callVoid(platform::kActivityClass, "openURL", "(Ljava/lang/String;)V", {"https://x.example/"});
    // Stops the test here if the count is off, since the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(fake.calls().size(), 2u);
    EXPECT_EQ(fake.calls()[0].name, "ShowAlarm");
    EXPECT_EQ(fake.calls()[0].args, (std::vector<std::string>{"3", "360000"}));
    EXPECT_EQ(fake.callsOf("openURL").at(0).args.at(0), "https://x.example/");
    EXPECT_EQ(fake.callsOf("openURL").at(0).cls, "com/quorvix/mlw/AppActivity");
}

TEST_F(JavaBridgeTest, FakeCipherUndoesItselfOnlyWithArgumentsInOrder) {
    platform::FakeJavaSide fake;
    fake.install();
    const std::string key = "0123456789abcdef";
    const std::string text = "<login loginid=\"g1\"></login>";
    const auto cipher =
        bridge().callText("com.hestrel.Kesto", "CallKesto_Encrypt", platform::kSignatureCipher, {key, text});
    ASSERT_TRUE(cipher);
    EXPECT_NE(*cipher, text);
    EXPECT_EQ(bridge().callText("com.hestrel.Kesto", "CallKesto_decrypt", platform::kSignatureCipher,
                                {key, *cipher}),
              text);
    // With the two arguments swapped the cipher is taken as the key, so the text must not come
    // back. This catches a caller that passes them in the wrong order, which the matching string
    // types would let through.
    EXPECT_NE(bridge().callText("com.hestrel.Kesto", "CallKesto_decrypt", platform::kSignatureCipher,
                                {*cipher, key}),
              text);
    EXPECT_NE(platform::FakeJavaSide::encrypt(text, key), *cipher);
    EXPECT_EQ(fake.callsOf("CallKesto_Encrypt").at(0).args, (std::vector<std::string>{key, text}));
}

using HarnessJavaSide = engine::testing::Harness;

// This fixture leaves out the unregisterAll of JavaBridgeTest, so the call is answered by the fake
// that the harness installed.
TEST_F(HarnessJavaSide, RecordingFakeIsInstalled) {
    EXPECT_TRUE(JavaBridge::instance().callVoid(platform::kActivityClass, "ShowToast",
                                                "(Ljava/lang/String;)V", {"hi"}));
    EXPECT_EQ(javaSide().callsOf("ShowToast").size(), 1u);
}

}  // namespace
