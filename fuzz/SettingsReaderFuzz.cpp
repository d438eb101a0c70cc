// Feeds arbitrary bytes to the reader of the device settings. No input may
// crash it; a document it takes must be written out, read again and written
// to the same bytes, so a setting read once survives every later write.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "services/KeyValueStore.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n  input:  %.*s\n  first:  %s\n  second: %s\n", what, static_cast<int>(input.size()),
                 input.data(), first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    services::KeyValueStore first;  // memory only
    if (!first.Parse(input, nullptr)) return 0;
    const std::string written = first.Serialize();
    services::KeyValueStore second;
    if (!second.Parse(written, nullptr)) Fail("written settings do not read back", input, written, "");
    const std::string again = second.Serialize();
    if (again != written) Fail("second write differs from the first", input, written, again);
    if (written.find("null") != std::string::npos && input.find("null") == std::string_view::npos)
        Fail("a value was written as null", input, written, again);
    return 0;
}
