// A libFuzzer target for one reader, chosen by WANDLIGHT_FUZZ_READER when built.
#include "fuzz/readers.h"
#include "stage/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::Log::SetEcho(false);  // millions of inputs: their problems are not worth printing
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadInput(fuzz::Reader::WANDLIGHT_FUZZ_READER, data, size);
    return 0;
}
