#pragma once
// Replacing a file's contents so that a failure never leaves it half written: the text goes
// into a temporary file beside it (every write checked), which is flushed to the disk and
// renamed over the file. On any failure the file is as it was and the temporary is removed.
// A path that is a symlink is followed: the file it names is replaced, the link stays.
#include <functional>
#include <string>

namespace stage {

struct FileReplaceOptions {
    // Called just before the rename; returning false (with `error` set) abandons the write.
    // --author uses it to refuse when another program changed the file meanwhile.
    std::function<bool(std::string& error)> beforeRename;
};

bool ReplaceFileContents(const std::string& path, const std::string& text, std::string& error,
                         const FileReplaceOptions& options = {});

// Reads a whole file into `text`; false with `error` set when it cannot.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

}  // namespace stage
