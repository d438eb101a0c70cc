#pragma once
// The engine log: every diagnostic line of the game goes through here.
// Subscribers see each line once; a line logged by a subscriber while it is
// being notified is written to the sinks but not handed to subscribers again,
// so a subscriber that logs cannot recurse. Subscriptions are the engine's
// Signal connections: one ends when its Connection goes.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Safe to call, and to disconnect, from inside a notification.
    [[nodiscard]] static Connection Subscribe(Subscriber subscriber);

    // Where lines are written besides the subscribers: standard error (on by
    // default) and an optional file, appended to.
    static void SetStderr(bool on);
    static void SetMinimumStderrLevel(LogLevel level);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

}  // namespace engine
