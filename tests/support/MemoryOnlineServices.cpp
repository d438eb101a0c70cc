/*
 * Sign-in and collection are refused until Initialize has succeeded, and events are kept only
 * while collection is on. Calls are counted or recorded before a failure is decided, so failed
 * attempts show in the tallies too.
 */
#include "support/MemoryOnlineServices.h"

namespace services {

Status MemoryOnlineServices::Initialize(const InitOptions& options) {
    initializeCalls.push_back(options);
    if (!failInitialize.empty()) return Status::Fail(failInitialize);
    // The first successful call fixes the environment name; a later one also succeeds but leaves
    // it as it was.
    if (!initialized_) environment_ = options.environmentName.empty() ? "production" : options.environmentName;
    initialized_ = true;
    return Status::Ok();
}

Status MemoryOnlineServices::SignInAnonymously() {
    signInCalls++;
    if (!initialized_) return Status::Fail("online services are not initialised");
    if (!failSignIn.empty()) return Status::Fail(failSignIn);
    if (playerId_.empty()) playerId_ = "memory-player";
    return Status::Ok();
}

Status MemoryOnlineServices::SetCollectionEnabled(bool on) {
    collectionCalls.push_back(on);
    if (!initialized_) return Status::Fail("online services are not initialised");
    if (!failCollection.empty()) return Status::Fail(failCollection);
    collecting_ = on;
    return Status::Ok();
}

std::vector<std::string> MemoryOnlineServices::CheckForRequiredConsents() {
    consentQueries++;
    return {};
}

void MemoryOnlineServices::RecordEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // While collection is off the event is dropped silently.
    if (collecting_) events.push_back({name, parameters});
}

}  // namespace services
