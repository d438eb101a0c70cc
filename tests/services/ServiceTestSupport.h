#pragma once
// Shared pieces of the service tests: a scratch data folder, a log capture
// and a fixture that puts this run's service settings back afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/Device.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/ServiceSettings.h"

namespace qmtest {

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qm-services-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : "";
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return services::JoinPath(path_, name); }

private:
    std::string path_;
};

// Lines the log hands to subscribers while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    size_t Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    int id_ = 0;
};

// Every test starts from the default settings, an empty in-memory settings
// store and a data folder of its own, and leaves them so.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = services::CurrentPaths();
        services::CurrentPaths() = services::Paths::UnderDataDir(scratch.path());
        services::CurrentServiceSettings() = services::ServiceSettings{};
        services::KeyValueStore::ResetDefault("");
        services::Device::OverrideApplicationVersion("");
        engine::Log::SetStderr(false);
    }
    void TearDown() override {
        services::CurrentPaths() = savedPaths_;
        services::CurrentServiceSettings() = services::ServiceSettings{};
        services::KeyValueStore::ResetDefault("");
        services::Device::OverrideApplicationVersion("");
        engine::Log::SetStderr(true);
    }
    ScratchDir scratch;

private:
    services::Paths savedPaths_;
};

}  // namespace qmtest
