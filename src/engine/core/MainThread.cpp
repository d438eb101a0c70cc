#include "engine/core/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
// Static initialisation runs on the thread that enters main.
const std::thread::id kMainThread = std::this_thread::get_id();
}  // namespace

bool OnMainThread() { return std::this_thread::get_id() == kMainThread; }

#ifndef NDEBUG
void AssertMainThread(const char* what) {
    if (OnMainThread()) return;
    std::fprintf(stderr, "%s used off the main thread\n", what);
    std::abort();
}
#endif

}  // namespace engine
