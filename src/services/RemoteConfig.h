#pragma once
// The remote configuration service: a fetch at start-up, announced when done,
// then typed reads of the values it brought. A value missing, or of another
// type than asked for, reads as the caller's default (the second case is
// logged with the source and the key).

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "services/Signal.h"

namespace engine {
class World;
}

namespace services {

// Where the values of a finished fetch came from.
enum class ConfigOrigin { Default, Cached, Remote };

const char* ConfigOriginName(ConfigOrigin origin);

struct FetchResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    std::string error;  // why the server's answer was not used, when it was not
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    virtual void SetEnvironmentId(const std::string& id) = 0;
    virtual const std::string& environmentId() const = 0;
    // Completes on the main thread at the start of a later frame: the values
    // change, then fetchCompleted is raised.
    virtual void FetchConfigs(const engine::json::Value& userAttributes, const engine::json::Value& appAttributes) = 0;

    Signal<const FetchResponse&> fetchCompleted;

    ConfigOrigin origin() const { return origin_; }
    bool HasKey(const std::string& key) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // JSON text: a text value as it is (it holds JSON), any other value written out.
    std::string GetJson(const std::string& key, const std::string& defaultValue) const;

protected:
    // Posts the completion to world's main-thread queue; dropped if this
    // service is gone by then.
    void Complete(engine::World& world, engine::json::Value values, ConfigOrigin origin, std::string source,
                  std::string error);

private:
    const engine::json::Value* Find(const std::string& key) const;
    void WrongType(const std::string& key, const char* wanted) const;

    engine::json::Value values_ = engine::json::Value::object();
    ConfigOrigin origin_ = ConfigOrigin::Default;
    std::string source_ = "defaults";
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
