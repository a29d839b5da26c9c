// The main of every bench program: registers the types as the app does, then runs.
#include <benchmark/benchmark.h>

#include "demo/register_types.h"
#include "game/register_types.h"
#include "stage/register_types.h"

int main(int argc, char** argv) {
    stage::RegisterTypes();
    wl::RegisterTypes();
    demo::RegisterTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
