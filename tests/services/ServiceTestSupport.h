#pragma once
// Shared pieces of the service tests: a scratch data folder, a log capture,
// a world whose services live in that folder, and a fixture that keeps the
// log off standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/ServiceContext.h"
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

// The world's services keep their files under dataDir, with the default
// service settings and a settings store in memory only.
inline void UseScratch(engine::World& world, const std::string& dataDir) {
    services::ServiceContext& context = services::ServiceContext::Of(world);
    context.paths = services::Paths::UnderDataDir(dataDir);
    services::KeyValueStore::ResetDefault(world, "");
}

struct OwnScratchDir {
    ScratchDir ownDir;
};

// A world on a scratch data folder: the one given, or one of its own that
// goes after the world does.
class ScratchWorld : private OwnScratchDir, public engine::World {
public:
    ScratchWorld() { UseScratch(*this, ownDir.path()); }
    explicit ScratchWorld(const std::string& dataDir, uint64_t seed = 0) : engine::World(seed) {
        UseScratch(*this, dataDir);
    }
};

// Every test has a data folder of its own for its worlds (ScratchWorld), and
// a quiet standard error.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }
    ScratchDir scratch;
};

}  // namespace qmtest
