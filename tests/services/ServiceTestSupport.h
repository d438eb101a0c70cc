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
#include "support/LogCapture.h"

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
