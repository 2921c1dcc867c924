/*
 * Fills a JavaBridge with desktop versions of the Java methods, so that game calls end in a
 * started browser, a log line, a cipher result or nothing. Each entry is a lambda that checks its
 * argument count before touching the arguments, because the bridge passes on whatever the caller
 * supplied. Apart from the cipher pair they return nullopt, which matches the void signatures they
 * are registered under.
 */
#include "platform/DesktopJavaSide.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "platform/Aes128Cipher.h"
#include "platform/JavaClasses.h"

namespace platform {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned. The comparison is case-sensitive.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Succeeds only when the number runs to the end of the text: "250" passes, "12x" stops at the x
// and is refused. Empty text needs its own check, because strtoll would leave end on the
// terminator and it would pass as 0.
bool parseInt(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

bool DesktopJavaSide::openUrl(Launcher& launcher, const std::string& address) {
    if (!startsWith(address, "http://") && !startsWith(address, "https://")) {
        // The address may come from server data: say what was refused, not where it pointed.
        const std::size_t colon = address.find(':');
        const std::string scheme =
            colon == std::string::npos || colon > 16 ? "none" : address.substr(0, colon);
        engine::writeLog("openURL: refused an address that is not http or https (scheme: %s)",
                         scheme.c_str());
        return false;
    }
    if (!launcher.launch({"xdg-open", address})) {
        engine::writeLog("openURL: could not start the browser");
        return false;
    }
    return true;
}

// Registering replaces entries with the same class, name and signature, so a second install on one
// bridge swaps in the new launcher.
void DesktopJavaSide::install(JavaBridge& bridge, std::shared_ptr<Launcher> launcher) {
    if (!launcher) launcher = std::make_shared<SpawnLauncher>();
    // The lambda holds its own shared_ptr, keeping the launcher alive for as long as the bridge
    // keeps the method.
    bridge.registerMethod(kActivityClass, kOpenUrl, kSignatureText,
                          [launcher](const std::vector<std::string>& args) -> std::optional<std::string> {
                              // The result is dropped: the Java method is void, and openUrl has
                              // already logged a failure.
                              if (args.size() == 1) openUrl(*launcher, args[0]);
                              return std::nullopt;
                          });
    bridge.registerMethod(kActivityClass, kShowToast, kSignatureText,
                          [](const std::vector<std::string>& args) -> std::optional<std::string> {
                              if (args.size() == 1) engine::writeLog("Toast: %s", args[0].c_str());
                              return std::nullopt;
                          });
    bridge.registerMethod(kActivityClass, kShowAlarm, kSignatureAlarm,
                          [](const std::vector<std::string>& args) -> std::optional<std::string> {
                              long long id = 0;
                              long long delay = 0;
                              if (args.size() == 2 && parseInt(args[0], id) && parseInt(args[1], delay))
                                  engine::writeLog("Alarm %lld in %lld ms", id, delay);
                              else
                                  engine::writeLog("ShowAlarm: expected two integers");
                              return std::nullopt;
                          });
    // Registered although they do nothing, so that the bridge finds them and callVoid returns
    // true.
    for (const char* name : {kRegisterGcm, kUnregisterGcm, kShowUnityAds})
        bridge.registerMethod(
            kActivityClass, name, kSignatureNone,
            [](const std::vector<std::string>&) -> std::optional<std::string> { return std::nullopt; });
    bridge.registerMethod(kCipherClass, kEncrypt, kSignatureCipher,
                          [](const std::vector<std::string>& args) -> std::optional<std::string> {
                              // A wrong argument count gives nullopt, while a refused key or text
                              // gives an empty string, so callers can tell the two apart.
                              if (args.size() != 2) return std::nullopt;
                              return Aes128Cipher::encrypt(args[0], args[1]);
                          });
    bridge.registerMethod(kCipherClass, kDecrypt, kSignatureCipher,
                          [](const std::vector<std::string>& args) -> std::optional<std::string> {
                              if (args.size() != 2) return std::nullopt;
                              return Aes128Cipher::decrypt(args[0], args[1]);
                          });
}

}  // namespace platform
