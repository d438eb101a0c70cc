// Feeds arbitrary bytes to the reader of the stored progress. No input may
// crash it, and every document it accepts must come back as the same record
// once written and read again, corrected or not.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/CloudSaveService.h"
#include "data/DataController.h"
#include "data/PlayerData.h"
#include "engine/core/Json.h"

namespace {

using Quellmarch::CloudSaveService;
using Quellmarch::PlayerData;
using Quellmarch::SavedGameLoadStatus;
using Quellmarch::Controllers::DataController;

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& written) {
    std::fprintf(stderr, "%s\n  input:   %.*s\n  written: %s\n", what, static_cast<int>(input.size()), input.data(),
                 written.c_str());
    std::abort();
}

void CheckRereads(const PlayerData& record, std::string_view input) {
    std::string written = engine::json::ToJson(record);
    auto again = CloudSaveService::Parse<PlayerData>(written);
    if (again.status != SavedGameLoadStatus::Loaded) Fail("written record does not read back", input, written);
    if (!again.report.Clean()) Fail("written record reads back with unusable members", input, written);
    if (!(*again.record == record)) Fail("written record reads back different", input, written);
    if (engine::json::ToJson(*again.record) != written) Fail("second write differs from the first", input, written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto load = CloudSaveService::Parse<PlayerData>(input);
    if (load.status != SavedGameLoadStatus::Loaded) return 0;
    CheckRereads(*load.record, input);

    // The holder corrects stored values against the day list; both ends of it.
    for (int days : {0, 1, 25}) {
        PlayerData corrected = *load.record;
        DataController::CorrectStoredValues(corrected, days, &load.report);
        CheckRereads(corrected, input);
        PlayerData twice = corrected;
        if (!DataController::CorrectStoredValues(twice, days).empty() || !(twice == corrected))
            Fail("a corrected record needed correcting again", input, engine::json::ToJson(corrected));
    }
    return 0;
}
