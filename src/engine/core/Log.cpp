#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

struct LogState {
    // A subscriber that throws is reported through the log itself, which the
    // depth rule below keeps from reaching the subscribers again.
    Signal<LogLevel, std::string_view> subscribers{"Exception in a log subscriber"};
    int notifyDepth = 0;
    bool toStderr = true;
    LogLevel minStderr = LogLevel::Info;
    std::FILE* file = nullptr;
};

// The one process-wide piece of state: a process has one standard error and
// one log file.
LogState& State() {
    AssertMainThread("The log");
    static LogState s;
    return s;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.toStderr && level >= s.minStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
        std::fflush(s.file);
    }
    if (s.notifyDepth > 0) return;
    s.notifyDepth++;
    s.subscribers(level, message);
    s.notifyDepth--;
}

Connection Log::Subscribe(Subscriber subscriber) { return State().subscribers.Connect(std::move(subscriber)); }

void Log::SetStderr(bool on) { State().toStderr = on; }
void Log::SetMinimumStderrLevel(LogLevel level) { State().minStderr = level; }

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

}  // namespace engine
