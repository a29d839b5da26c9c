#pragma once
// PNG bytes from a fuzzer through the path a texture load takes. The first byte is a mode:
//   bit 0  recompute every chunk's CRC first, so damage reaches the pixel data
//   bit 1  strips decode as parts on the art workers (else one after another)
//   bit 2  decode whole into an image (a decode ahead) instead of reading the size from the
//          header and decoding into memory of that size
// The rest is the file. Problems are logged as errors, as the game logs them; pixels that
// decode without one but differ from libpng's abort.
#include <cstddef>
#include <cstdint>

namespace fuzz {

void ReadPngInput(const uint8_t* data, size_t size);

}  // namespace fuzz
