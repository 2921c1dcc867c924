#pragma once

#include <string>

namespace platform {

// What the Java side hands the game through its native methods. On a device they arrive on a Java
// thread, so the values are kept under a lock; the game takes a copy on the main thread.
struct NativeValues {
    std::string gModel;
    int gPlatform = 0;
    std::string gPlatVer;
    std::string gPackageName;
    std::string gLanguageCode;
    std::string gUuid;
    std::string gCountryCode;
    std::string gPushID;
    int gUnityEndCheck = 0;
};

void SetStartSetup(const std::string& model, int platform, const std::string& osVersion,
                   const std::string& packageName, const std::string& languageCode, const std::string& uuid,
                   const std::string& countryCode);
void SetPushID2(const std::string& id);
void SetPushID3(const std::string& id);
void EndUnityAds(int state);

NativeValues nativeValues();
void clearUnityEndCheck();
// Every value back to empty or 0 (tests).
void resetNativeValues();

}  // namespace platform
