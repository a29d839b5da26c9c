#pragma once
// The readers that take content from authors (or from a fuzzer): scene data, input scripts,
// data assets, sound recipes, PNG art, the cross-promotion server's list and a stored puzzle
// composition (see png_input.h for its first byte). ReadInput sends any bytes through one of them on the same
// checked path the game and `--validate` use; it must never crash, hang or throw.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

enum class Reader {
    SceneData,
    InputScript,
    DataAsset,
    SoundRecipe,
    PngImage,
    PromoList,
    PuzzleRecord
};

inline constexpr Reader kReaders[] = {Reader::SceneData,   Reader::InputScript, Reader::DataAsset,
                                      Reader::SoundRecipe, Reader::PngImage,    Reader::PromoList,
                                      Reader::PuzzleRecord};

// "scene_data", "input_script", "data_asset", "sound_recipe", "png_image", "promo_list",
// "puzzle_record": fuzz target and
// folder names.
const char* ReaderName(Reader reader);

// Reads one input; returns the number of errors it logged (its problems).
int ReadInput(Reader reader, const uint8_t* data, size_t size);

}  // namespace fuzz
