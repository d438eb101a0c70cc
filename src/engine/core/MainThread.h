#pragma once
// The process's own thread. The few process-wide services (the log, object
// identities) are used from it only; debug builds stop at the first use from
// another thread instead of racing.

namespace engine {

bool OnMainThread();

#ifdef NDEBUG
inline void AssertMainThread(const char*) {}
#else
void AssertMainThread(const char* what);
#endif

}  // namespace engine
