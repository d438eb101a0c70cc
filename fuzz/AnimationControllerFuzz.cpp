// Feeds arbitrary bytes to the reader of animation controllers. No input may
// crash it; a refused one says why, naming the file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = engine::AnimatorController::Parse(input, "fuzz_controller.json", &error);
    if (!controller && error.find("fuzz_controller.json") == std::string::npos) {
        std::fprintf(stderr, "refused without naming the file: %s\n  input: %.*s\n", error.c_str(),
                     static_cast<int>(input.size()), input.data());
        std::abort();
    }
    return 0;
}
