#pragma once

#include <string>

#include "platform/plugins/PushListener.h"

// The push plug-in's listener. It keeps the push user id for the process; the game itself reads
// nothing of it.
class CustomListener : public platform::plugins::PushListener {
public:
    // The one listener of the process (never deleted).
    static CustomListener* instance();

    void onPushIds(const std::string& userId, const std::string& token) override;

    // The last push user id reported.
    static std::string UserID;
    // Called with each reported id when set (the game sets none).
    static void (*update_user_id_fun)(const std::string& userId);

private:
    CustomListener() = default;
};
