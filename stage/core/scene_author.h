#pragma once
// Authoring operations on content files: load a scene or template, run a method registered by
// name on one component of one object, and write back the fields of that component that the
// method changed. Every other byte of the file stays as it was (order, layout, comments);
// a new field goes where its declaration order puts it. Nothing is written when anything
// fails: an unknown object, component or method, a file that does not load cleanly, a field
// that would refer to an object the method made (it is not in the file), or a replaced value
// holding a comment (unless `force`). Changes the method made elsewhere (other components,
// new objects) are reported as not written.
//
// The object path is written from the file's top level ("Dialogue/Panel") or, in a file with
// one top-level object, below it ("Panel"). Needs a running Engine (templates load through it).
#include <string>
#include <vector>

namespace stage {

struct AuthorRequest {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string method;
    bool force = false;   // replace values that hold comments
    bool dryRun = false;  // report, write nothing
    bool outsideContent = false;  // allow a file outside the content folder
};

struct AuthorReport {
    bool ok = false;
    int written = 0;  // fields written
    std::vector<std::string> lines;
};

// Runs the request on `text` (named `request.file` in reports); `out` is the new text.
AuthorReport AuthorText(const std::string& text, const AuthorRequest& request, std::string& out);
// Reads request.file, runs the request and writes the file back when something changed.
// Only a regular file inside the content folder (Paths::ContentDir(), links resolved) is
// taken, one elsewhere only with `outsideContent`. The new text replaces the file whole
// (a temporary beside it, synced, renamed over it), and only when the file still holds what
// was read: a change saved meanwhile by another program is refused, never overwritten.
AuthorReport AuthorFile(const AuthorRequest& request);

}  // namespace stage
