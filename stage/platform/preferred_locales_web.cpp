#include <emscripten.h>

#include <cstdlib>

#include "stage/platform/system_language.h"

namespace stage {

// The browser's languages ("zh-CN", "en"), most preferred first; none where there is no
// browser (node runs read LANG).
std::vector<std::string> PreferredLocales() {
    // wasm32: a pointer is an int.
    char* list = reinterpret_cast<char*>(EM_ASM_INT({
        var langs = typeof navigator === 'object' && navigator.languages ? navigator.languages : [];
        return allocateUTF8(Array.prototype.join.call(langs, ' '));
    }));
    std::vector<std::string> out;
    if (!list) return out;
    std::string text = list;
    std::free(list);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace stage
