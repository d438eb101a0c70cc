#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

struct Entry {
    int id;
    Log::Subscriber fn;
};

struct LogState {
    std::vector<Entry> subscribers;
    int nextId = 1;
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
    // Over a snapshot: subscribers may subscribe or unsubscribe while notified.
    std::vector<Entry> snapshot = s.subscribers;
    for (const Entry& e : snapshot) {
        bool stillSubscribed = false;
        for (const Entry& live : s.subscribers) {
            if (live.id == e.id) {
                stillSubscribed = true;
                break;
            }
        }
        if (!stillSubscribed) continue;
        try {
            e.fn(level, message);
        } catch (...) {
            // A failing subscriber must not stop the line reaching the others.
        }
    }
    s.notifyDepth--;
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& s = State();
    int id = s.nextId++;
    s.subscribers.push_back({id, std::move(subscriber)});
    return id;
}

void Log::Unsubscribe(int id) {
    auto& subs = State().subscribers;
    for (auto it = subs.begin(); it != subs.end(); ++it) {
        if (it->id == id) {
            subs.erase(it);
            return;
        }
    }
}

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
