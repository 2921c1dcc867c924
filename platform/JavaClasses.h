#pragma once

namespace platform {

// Names the game and the server library look Java methods up by. The activity class is written in
// the slash form a JNI lookup takes; the cipher class in the dotted form the server library keeps
// in its configuration and passes on unchanged.
inline constexpr const char* kActivityClass = "com/quorvix/mlw/AppActivity";
inline constexpr const char* kCipherClass = "com.hestrel.Kesto";

inline constexpr const char* kOpenUrl = "openURL";
inline constexpr const char* kShowToast = "ShowToast";
inline constexpr const char* kShowAlarm = "ShowAlarm";
inline constexpr const char* kRegisterGcm = "registerGcm";
inline constexpr const char* kUnregisterGcm = "UnregisterGcm";
inline constexpr const char* kShowUnityAds = "ShowUnityAds";
inline constexpr const char* kEncrypt = "CallKesto_Encrypt";
inline constexpr const char* kDecrypt = "CallKesto_decrypt";

inline constexpr const char* kSignatureText = "(Ljava/lang/String;)V";
inline constexpr const char* kSignatureAlarm = "(II)V";
inline constexpr const char* kSignatureNone = "()V";
inline constexpr const char* kSignatureCipher = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

}  // namespace platform
