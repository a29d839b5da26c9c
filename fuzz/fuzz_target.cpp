// A libFuzzer target for one reader, chosen by WANDLIGHT_FUZZ_READER when built.
#include "fuzz/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadInput(fuzz::Reader::WANDLIGHT_FUZZ_READER, data, size);
    return 0;
}
