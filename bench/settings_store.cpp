// Settings store: cached reads and durable writes, in memory and on file.
#include "stage/core/settings_store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "stage/core/log.h"
#include "stage/store/sqlite_settings_store.h"

namespace {

// Deletes the file left by an earlier call before handing out the path, so a store opened on it
// starts without old keys. Both file benches use this one path.
std::string BenchFile() {
    auto path = std::filesystem::temp_directory_path() / "wl-bench-settings.db";
    std::filesystem::remove(path);
    return path.string();
}

void BM_FileSetInt(benchmark::State& state) {
    stage::Log::SetEcho(false);
    auto store = stage::OpenSettingsFile(BenchFile());
    int i = 0;
    // Keys cycle from "key0" to "key63": from the 65th write on, each call replaces an existing
    // key with a new value.
    for (auto _ : state) store->SetInt("key" + std::to_string(i++ % 64), i);
}
BENCHMARK(BM_FileSetInt);

void BM_FileGetInt(benchmark::State& state) {
    stage::Log::SetEcho(false);
    auto store = stage::OpenSettingsFile(BenchFile());
    for (int i = 0; i < 64; ++i) store->SetInt("key" + std::to_string(i), i);
    // One of the 64 keys just written, so the read finds a value. Building the string here keeps
    // that cost out of the timed loop.
    const std::string key = "key17";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_FileGetInt);

void BM_MemorySetString(benchmark::State& state) {
    auto store = stage::SettingsStore::InMemory();
    for (auto _ : state) store->SetString("name", "a fox in the forest");
}
BENCHMARK(BM_MemorySetString);

}  // namespace
