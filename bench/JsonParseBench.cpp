// Parsing a document with many keys: the game's parser (a hash of each open
// object's keys) against the library's own ordered builder (a scan of the
// object for every new key). Both build the same document from the same
// text; the disagreements counter says if they ever do not.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Json.h"

namespace {

std::string ManyKeys(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"last\":true}";
    return text;
}

void Report(benchmark::State& state, const std::string& text, int disagreements) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["disagreements"] = disagreements;
}

void BM_ParseManyKeys_Game(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    const std::string expected = engine::json::Dump(engine::json::Value::parse(text));
    int disagreements = 0;
    for (auto _ : state) {
        auto doc = engine::json::Parse(text);
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        if (!doc || engine::json::Dump(*doc) != expected) disagreements++;
        state.ResumeTiming();
    }
    Report(state, text, disagreements);
}

void BM_ParseManyKeys_Library(benchmark::State& state) {
    const std::string text = ManyKeys(static_cast<int>(state.range(0)));
    const std::string expected = engine::json::Dump(*engine::json::Parse(text));
    int disagreements = 0;
    for (auto _ : state) {
        auto doc = engine::json::Value::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        if (doc.is_discarded() || engine::json::Dump(doc) != expected) disagreements++;
        state.ResumeTiming();
    }
    Report(state, text, disagreements);
}

}  // namespace

BENCHMARK(BM_ParseManyKeys_Game)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_ParseManyKeys_Library)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_MAIN();
