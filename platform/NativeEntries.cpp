/*
 * Holds one process-wide set of values behind one mutex. The entry functions write into it from
 * whichever thread calls them, and readers get a full copy, so no reference to the guarded data
 * leaves this file.
 */
#include "platform/NativeEntries.h"

#include <mutex>

namespace platform {
namespace {

// Created on first use and never destroyed, so a thread still calling in during shutdown finds a
// live mutex.
std::mutex& valuesMutex() {
    static auto* m = new std::mutex();
    return *m;
}

NativeValues& values() {
    static auto* v = new NativeValues();
    return *v;
}

}  // namespace

// One lock covers the seven assignments, so a reader cannot see a mix of old and new setup. The
// push id and the ad state are left alone.
void SetStartSetup(const std::string& model, int platform, const std::string& osVersion,
                   const std::string& packageName, const std::string& languageCode, const std::string& uuid,
                   const std::string& countryCode) {
    std::lock_guard<std::mutex> lock(valuesMutex());
    NativeValues& v = values();
    v.gModel = model;
    v.gPlatform = platform;
    v.gPlatVer = osVersion;
    v.gPackageName = packageName;
    v.gLanguageCode = languageCode;
    v.gUuid = uuid;
    v.gCountryCode = countryCode;
}

void SetPushID2(const std::string& id) {
    std::lock_guard<std::mutex> lock(valuesMutex());
    values().gPushID = id;
}

// Writes the same field as SetPushID2, so the latest call of either wins.
void SetPushID3(const std::string& id) {
    std::lock_guard<std::mutex> lock(valuesMutex());
    values().gPushID = id;
}

void EndUnityAds(int state) {
    std::lock_guard<std::mutex> lock(valuesMutex());
    values().gUnityEndCheck = state;
}

// The copy is made before the lock is released.
NativeValues nativeValues() {
    std::lock_guard<std::mutex> lock(valuesMutex());
    return values();
}

// Resets only this field, so a later EndUnityAds with a nonzero state can be noticed again.
void clearUnityEndCheck() {
    std::lock_guard<std::mutex> lock(valuesMutex());
    values().gUnityEndCheck = 0;
}

void resetNativeValues() {
    std::lock_guard<std::mutex> lock(valuesMutex());
    values() = NativeValues();
}

}  // namespace platform
