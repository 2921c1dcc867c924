/*
 * Exercises the desktop replacements for the game's Java methods, and the launcher that starts
 * outside programs. The first fixture installs them into the shared JavaBridge with a launcher
 * that only records, so a call goes by class, method name and signature through the bridge and
 * ends in a log line, a returned text or a recorded argument list. The second fixture starts real
 * child processes and ticks frames until they have been reaped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopJavaSide.h"
#include "platform/JavaClasses.h"
#include "tests/support/Harness.h"

namespace {

using platform::JavaBridge;

// Starts no process: it keeps each argument list and answers with succeed, so a test can inspect
// the command or play a failed start.
struct RecordingLauncher : platform::Launcher {
    std::vector<std::vector<std::string>> launched;
    bool succeed = true;
    bool launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return succeed;
    }
};

class DesktopJavaSideTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The bridge is one instance for the whole process, so what earlier tests registered is
        // removed before installing.
        JavaBridge::instance().unregisterAll();
        platform::DesktopJavaSide::install(JavaBridge::instance(), launcher);
    }
    // Arguments travel as text whatever the signature says: the "(II)V" calls below pass "3" and
    // "360000". The result tells whether the method was found, not whether it did its work.
    static bool call(const char* name, const char* signature, const std::vector<std::string>& args) {
        return JavaBridge::instance().callVoid(platform::kActivityClass, name, signature, args);
    }
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(DesktopJavaSideTest, OpenUrlRunsXdgOpenWithTheAddressAsItsOneArgument) {
    for (const char* address : {"https://example.test/a b", "http://127.0.0.1:8080/x?y=1&z='2'"}) {
        launcher->launched.clear();
        EXPECT_TRUE(call("openURL", "(Ljava/lang/String;)V", {address}));
        ASSERT_EQ(launcher->launched.size(), 1u);
        // The address must stay one element of the list, with its space, ampersand and quotes
        // untouched.
        EXPECT_EQ(launcher->launched[0], (std::vector<std::string>{"xdg-open", address}));
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DesktopJavaSideTest, OpenUrlRefusesEveryOtherAddress) {
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.test/", "HTTP://x",
          "store.example.test/store/apps/details?id=com.quorvix.mlw", "", "-v"}) {
        SCOPED_TRACE(address);
        clearLog();
        // The call still counts as made; the refusal shows only in the log and in the launcher
        // staying unused.
        EXPECT_TRUE(call("openURL", "(Ljava/lang/String;)V", {address}));
        EXPECT_TRUE(logContains("openURL: refused"));
    }
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(DesktopJavaSideTest, FailedStartIsLogged) {
    launcher->succeed = false;
    call("openURL", "(Ljava/lang/String;)V", {"https://example.test/"});
    EXPECT_TRUE(logContains("openURL: could not start"));
}

TEST_F(DesktopJavaSideTest, ToastAndAlarmAreLogLines) {
    call("ShowToast", "(Ljava/lang/String;)V", {"Quest done"});
    call("ShowAlarm", "(II)V", {"3", "360000"});
    // "soon" is no integer, so this call must give the error line and no alarm line.
    call("ShowAlarm", "(II)V", {"3", "soon"});
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Toast: Quest done", "Alarm 3 in 360000 ms",
                                                    "ShowAlarm: expected two integers"}));
}

TEST_F(DesktopJavaSideTest, WiredMethodsExistAndDoNothing) {
    for (const char* name : {"registerGcm", "UnregisterGcm", "ShowUnityAds"})
        EXPECT_TRUE(call(name, "()V", {}));
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(DesktopJavaSideTest, CipherClassSpeaksHexAesUnderTheDottedName) {
    auto& bridge = JavaBridge::instance();
    // Key, text and hex are those of the first vector in Aes128CipherTest, so the bridge must hand
    // back the cipher's result unchanged.
    EXPECT_EQ(bridge.callText("com.hestrel.Kesto", "CallKesto_Encrypt", platform::kSignatureCipher,
                              {"0123456789abcdef", "hello"}),
              "674C7EF38E78CABD9CEC9C125823A639");
    EXPECT_EQ(bridge.callText("com.hestrel.Kesto", "CallKesto_decrypt", platform::kSignatureCipher,
                              {"0123456789abcdef", "674C7EF38E78CABD9CEC9C125823A639"}),
              "hello");
    // The upper-case spelling of the decrypt method does not exist.
    EXPECT_FALSE(bridge.callText("com.hestrel.Kesto", "CallKesto_Decrypt", platform::kSignatureCipher,
                                 {"0123456789abcdef", "674C7EF38E78CABD9CEC9C125823A639"}));
}

class SpawnLauncherTest : public engine::testing::Harness {
protected:
    // Frames until every child has been reaped (bounded, in case the child hangs).
    bool reapAll(const platform::SpawnLauncher& launcher) {
        for (int frame = 0; frame < 1000000 && launcher.running() > 0; ++frame) {
            tick();
            // Gives the child a chance to run between frames.
            std::this_thread::yield();
        }
        return launcher.running() == 0;
    }
};

TEST_F(SpawnLauncherTest, ArgumentsReachTheProgramUnsplitAndTheChildIsReaped) {
    platform::SpawnLauncher launcher;
    // A shell would split this name at the space and semicolon and expand the $(x). The file
    // exists under exactly this name only if the argument was passed on as it is.
    const std::string path = tempDir() + "a b;c $(x)";
    ASSERT_TRUE(launcher.launch({"touch", path}));
    // Checked before any frame has passed, so a child that has already finished must still be
    // counted.
    EXPECT_EQ(launcher.running(), 1u);
    ASSERT_TRUE(reapAll(launcher));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SpawnLauncherTest, MissingProgramIsLogged) {
    platform::SpawnLauncher launcher;
    // A program that cannot be found is reported by launch() itself, and no child is left to reap.
    EXPECT_FALSE(launcher.launch({"marlowind-no-such-program"}));
    EXPECT_TRUE(logContains("launcher: could not start marlowind-no-such-program"));
    EXPECT_EQ(launcher.running(), 0u);
}

}  // namespace
