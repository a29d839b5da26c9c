/*
 * Runs a method on one component built from scene text and turns the field changes it made into
 * small edits of that text. AuthorFile checks the path and reads the file, AuthorText hands the
 * text to an Author, and Author::Run parses it twice: into objects to run the method on, and into
 * byte spans telling where each value is written. Snapshots from before and after the call are
 * compared with references as object paths. Spans are offsets into the original text, so edits are
 * collected first and applied from the end backwards.
 */
#include "stage/core/scene_author.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "stage/core/content_paths.h"
#include "stage/core/data_context.h"
#include "stage/core/file_replace.h"
#include "stage/core/game_object.h"
#include "stage/core/json_text.h"
#include "stage/core/number_text.h"
#include "stage/core/scene_builder.h"
#include "stage/core/type_registry.h"
#include "stage/core/value.h"

namespace stage {
namespace {

// Field values of every component of a tree, references written as object paths.
struct Snapshot {
    std::map<std::string, Json> values;  // "Path Type.field" (or "Path Type#k.field")
    std::set<std::string> objects;       // object paths
    std::map<std::string, std::vector<std::string>> refs;  // paths each value refers to
};

// Maps the ids of an object and of its components to the same object path, so a reference to a
// component reads like one to its object. All roots are indexed before Capture starts, because a
// field may refer to an object later in the tree.
void IndexIds(GameObject* o, std::map<uint64_t, std::string>& paths) {
    paths[o->InstanceId()] = o->Path();
    for (const auto& c : o->Components()) paths[c->InstanceId()] = o->Path();
    for (GameObject* child : o->Children()) IndexIds(child, paths);
}

// {"$id": n} becomes the path of n's object, noted in `refs` ("" for one outside the tree).
Json WithPaths(const Json& j, const std::map<uint64_t, std::string>& paths,
               std::vector<std::string>& refs) {
    // A reference has "$id" as its single key; with further keys it is plain data and searched
    // below. An unknown id becomes null in the value, and the "" in `refs` lets Run tell it from a
    // field that refers to nothing.
    if (j.is_object() && j.size() == 1 && j.contains("$id")) {
        auto it = paths.find(j["$id"].get<uint64_t>());
        refs.push_back(it != paths.end() ? it->second : "");
        return it != paths.end() ? Json(it->second) : Json(nullptr);
    }
    if (j.is_number_float()) {
        // Fields are floats: written the shortest way that reads back the same (0.7, not
        // 0.699999988079071).
        return std::strtod(FloatText(j.get<float>()).c_str(), nullptr);
    }
    Json out = j;
    if (j.is_object() || j.is_array())
        for (auto it = out.begin(); it != out.end(); ++it) *it = WithPaths(*it, paths, refs);
    return out;
}

// Counts the components of the same type that come before `c`: the first Image on Canvas/Panel
// gets "Canvas/Panel Image", the second "Canvas/Panel Image#1". Keys of two snapshots match as
// long as that order stays.
std::string ComponentKey(const GameObject& o, const Component& c) {
    int same = 0;
    for (const auto& other : o.Components()) {
        if (other.get() == &c) break;
        if (&other->Type() == &c.Type()) ++same;
    }
    return o.Path() + " " + c.Type().name + (same ? std::string("#") + std::to_string(same) : "");
}

void Capture(GameObject* o, const std::map<uint64_t, std::string>& paths, Snapshot& out) {
    out.objects.insert(o->Path());
    // Not a clone: assets are written by name; references come as ids and become paths.
    DataContext ctx;
    for (const auto& c : o->Components()) {
        std::string key = ComponentKey(*o, *c);
        for (const FieldInfo* f : c->Type().AllFields()) {
            const std::string field = key + "." + f->name;
            out.values[field] =
                WithPaths(f->write(static_cast<const void*>(c.get()), ctx), paths, out.refs[field]);
        }
    }
    for (GameObject* child : o->Children()) Capture(child, paths, out);
}

Snapshot CaptureAll(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::map<uint64_t, std::string> paths;
    for (const auto& r : roots) IndexIds(r.get(), paths);
    Snapshot s;
    for (const auto& r : roots) Capture(r.get(), paths, s);
    return s;
}

// One line, with spaces after ',' and ':' as authors write short values.
std::string InlineDump(const Json& j) {
    if (j.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + InlineDump(j[i]);
        return s + "]";
    }
    if (j.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + InlineDump(it.value());
            first = false;
        }
        return s + "}";
    }
    return j.dump();
}

// Why a file's text gives no single object description at `path`.
enum class PathProblem { None, Missing, ViaTemplate, Ambiguous };

// The object description at `path` (names from the top level), or null with the reason.
const JsonSpan* FindObject(const JsonSpan& root, const std::string& text, const std::string& path,
                           PathProblem& problem) {
    // Walks the written text one name per round: "Canvas/Panel" looks for "Canvas" in "objects",
    // then for "Panel" in that object's "children". It works on spans because the caller needs
    // byte positions to edit. A list that is absent or no array ends the loop with the problem
    // still Missing.
    const JsonSpan* list = root.Find("objects");
    std::string rest = path;
    problem = PathProblem::Missing;
    while (list && list->kind == JsonSpan::Kind::Array) {
        size_t slash = rest.find('/');
        std::string name = rest.substr(0, slash);
        const JsonSpan* found = nullptr;
        int matches = 0;
        bool unnamedInstance = false;  // a template instance named by its template
        for (const JsonSpan& o : list->elements) {
            const JsonSpan* n = o.Find("name");
            if (n && text.substr(n->begin, n->end - n->begin) == Json(name).dump()) {
                found = &o;
                ++matches;
            }
            unnamedInstance |= !n && o.Find("template");
        }
        if (matches > 1) {
            problem = PathProblem::Ambiguous;
            return nullptr;
        }
        if (!found) {
            if (unnamedInstance) problem = PathProblem::ViaTemplate;
            return nullptr;
        }
        if (slash == std::string::npos) {
            problem = PathProblem::None;
            return found;
        }
        rest = rest.substr(slash + 1);
        // Below an instance the names may belong to the template's own file, so the search stops
        // even if the instance lists children itself. An instance that is the last name of the
        // path was already returned above.
        if (found->Find("template")) {
            problem = PathProblem::ViaTemplate;
            return nullptr;
        }
        list = found->Find("children");
    }
    return nullptr;
}

// An object path is names joined by single slashes.
bool IsObjectPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string::npos;
}

// Replaces `length` bytes at `at` with `text`; a length of 0 inserts. `at` counts in the original
// text, not in the text edited so far.
struct Edit {
    size_t at, length;
    std::string text;
    size_t seq = 0;  // made in this order; inserts at one place keep it
};

class Author {
public:
    Author(const std::string& text, const AuthorRequest& r, AuthorReport& report)
        : text_(text), r_(r), report_(report) {}

    bool Run(std::string& out) {
        out = text_;
        Json data;
        std::string error;
        // Parse gives the values to build from, ScanJsonText the byte ranges to edit; both must
        // accept the text.
        if (!SceneBuilder::Parse(text_, data, error) || !ScanJsonText(text_, spans_, error))
            return Fail("does not parse: " + error);
        DataContext ctx;
        ctx.file = r_.file;
        SceneBuilder builder(ctx);
        roots_ = builder.Build(data);
        // A load with problems leaves parts out or cuts values, so the comparison would rest on
        // objects that differ from what the file says.
        if (ctx.ProblemCount() > 0)
            return Fail("does not load cleanly (" + std::to_string(ctx.ProblemCount()) +
                        " problems, logged); fix them first");
        const JsonSpan* desc = nullptr;
        GameObject* target = Resolve(desc);
        if (!target) return false;
        Component* component = FindComponent(*target);
        if (!component) return false;
        const MethodInfo* method = component->Type().FindMethod(r_.method);
        if (!method) return Fail("no method '" + r_.method + "' registered on " + r_.component);
        if (!method->parameter.empty())
            return Fail(r_.component + "." + r_.method + " takes an argument (" +
                        method->parameter + "); only methods without one can be run");
        // Looked up before the call, so a component with no place in the text is refused without
        // running anything.
        const JsonSpan* entry = ComponentEntry(*desc);
        if (!entry) return false;

        const Snapshot before = CaptureAll(roots_);
        try {
            method->call(*component, Value{});
        } catch (const std::exception& e) {
            return Fail(r_.component + "." + r_.method + " failed: " + e.what() + "; not written");
        }
        const Snapshot after = CaptureAll(roots_);
        // The trailing dot keeps "Canvas/Panel Image." from also matching the fields of
        // "Canvas/Panel Image#1" in ReportElsewhere.
        const std::string prefix = ComponentKey(*target, *component) + ".";
        std::vector<Edit> edits;
        bool ok = true;
        for (const FieldInfo* f : component->Type().AllFields()) {
            const std::string key = prefix + f->name;
            const Json& was = before.values.at(key);
            const Json& now = after.values.at(key);
            if (was == now) continue;
            // Catches an object the method created, whose path is missing from the first snapshot,
            // and one outside the tree, noted as "". The loop goes on after a refusal so that one
            // run reports each refused field.
            if (!RefersToFileObjects(after.refs.at(key), before)) {
                ok = Fail(f->name + " would refer to an object " + r_.method +
                          " made, which is not in the file: " + InlineDump(now));
                continue;
            }
            Line("  " + f->name + ": " + InlineDump(was) + " -> " + InlineDump(now));
            // &= does not short-circuit, so EditField runs, and can report, even after an earlier
            // field was refused.
            ok &= EditField(*entry, *f, component->Type(), now, edits);
            if (!edits.empty()) edits.back().seq = edits.size();
        }
        ReportElsewhere(before, after, prefix);
        if (!ok) return false;
        // Later positions go first, so an edit does not move the offsets of those still to come.
        // At one position the higher seq goes first: with inserts 1 and 2 both at 40, 2 is put in,
        // then 1 pushes it right, and the text reads 1, 2.
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
            return a.at != b.at ? a.at > b.at : a.seq > b.seq;
        });
        for (const Edit& e : edits) out.replace(e.at, e.length, e.text);
        report_.written = int(edits.size());
        // Parses the result once more, so a misplaced comma or quote ends in a failed report
        // rather than in the file.
        if (!SceneBuilder::Parse(out, data, error))
            return Fail("internal: the written text does not parse (" + error + "); not written");
        return true;
    }

private:
    bool Fail(const std::string& what) {
        report_.lines.push_back("author: " + r_.file + ": " + what);
        return false;
    }
    void Line(const std::string& what) { report_.lines.push_back(what); }

    // Follows a path through the built objects, which include those that came from templates.
    // Roots may share a name, so a root without the wanted child is passed over and the next is
    // tried.
    GameObject* FindBuilt(const std::string& path) const {
        size_t slash = path.find('/');
        for (const auto& root : roots_) {
            if (root->Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return root.get();
            if (GameObject* g = root->FindChild(std::string_view(path).substr(slash + 1))) return g;
        }
        return nullptr;
    }

    GameObject* Resolve(const JsonSpan*& desc) {
        if (!IsObjectPath(r_.objectPath)) {
            Fail("'" + r_.objectPath +
                 "' is not an object path (names joined by single slashes, no empty name)");
            return nullptr;
        }
        std::string path = r_.objectPath;
        PathProblem problem = PathProblem::Missing;
        desc = FindObject(spans_, text_, path, problem);
        // With a single root "Canvas", the path "Panel" is tried again as "Canvas/Panel". This
        // happens for Missing only, so an ambiguous or template answer about the path as given is
        // kept.
        if (problem == PathProblem::Missing && roots_.size() == 1) {
            path = roots_[0]->Name() + "/" + r_.objectPath;
            desc = FindObject(spans_, text_, path, problem);
        }
        GameObject* o = FindBuilt(path);
        // Tested before the built object, because FindBuilt returns the first match and would hide
        // that there are several.
        if (problem == PathProblem::Ambiguous) {
            Fail("'" + path + "' names more than one object (siblings of one name); rename " +
                 "them so the path names one");
            return nullptr;
        }
        if (!o) {
            Fail("no object '" + r_.objectPath + "'");
            return nullptr;
        }
        if (!desc) {
            Fail(problem == PathProblem::ViaTemplate
                     ? "'" + path + "' comes from a template instance; author the template's file"
                     : "'" + path + "' is not written in this file");
            return nullptr;
        }
        return o;
    }

    // Takes the first component of that type name. ComponentEntry likewise takes the first written
    // entry of the type, which is how the built component and its text are paired.
    Component* FindComponent(GameObject& o) {
        for (const auto& c : o.Components())
            if (c->Type().name == r_.component) return c.get();
        Fail("no component '" + r_.component + "' on '" + o.Path() + "'");
        return nullptr;
    }

    // Finding the entry by its "type" member also guarantees that it has at least one member;
    // EditField relies on that when it calls members.back().
    const JsonSpan* ComponentEntry(const JsonSpan& desc) {
        if (const JsonSpan* list = desc.Find("components"))
            for (const JsonSpan& c : list->elements)
                if (const JsonSpan* type = c.Find("type");
                    type &&
                    text_.substr(type->begin, type->end - type->begin) == Json(r_.component).dump())
                    return &c;
        Fail(r_.component + " is not written in this file (it comes from a template)");
        return nullptr;
    }

    // Every reference names an object that was in the file before the method ran.
    static bool RefersToFileObjects(const std::vector<std::string>& refs, const Snapshot& before) {
        return std::all_of(refs.begin(), refs.end(),
                           [&](const std::string& p) { return before.objects.count(p) != 0; });
    }

    // Replaces the written value if the entry has the field, otherwise inserts a new member. The
    // layout follows the entry: one without a line break stays on one line, any other gets
    // indented text.
    bool EditField(const JsonSpan& entry, const FieldInfo& f, const TypeInfo& type,
                   const Json& value, std::vector<Edit>& edits) {
        const bool inline_ = text_.find('\n', entry.begin) >= entry.end;
        const std::string memberIndent =
            entry.members.empty() ? "" : IndentOfLine(text_, entry.members.back().keyBegin);
        // The step from the entry's indent to that of its last member is the unit for nested
        // lines: 8 and 10 spaces give 2. Without a deeper indent the unsigned subtraction could
        // wrap around, so 2 is used.
        const size_t unit =
            std::max<size_t>(1, memberIndent.size() > IndentOfLine(text_, entry.begin).size()
                                    ? memberIndent.size() - IndentOfLine(text_, entry.begin).size()
                                    : 2);
        const std::string dumped =
            inline_ ? InlineDump(value) : IndentedDump(value.dump(int(unit)), memberIndent);
        if (const JsonSpan* old = entry.Find(f.name)) {
            if (HasComment(text_, old->begin, old->end) && !r_.force)
                return Fail("a comment inside " + f.name + " would be lost; --force replaces it");
            edits.push_back({old->begin, old->end - old->begin, dumped});
            return true;
        }
        // A new field goes before the first written field declared after it.
        const auto all = type.AllFields();
        // Position of a field in the type's list, or -1 for a key that is no field. As -1 is never
        // greater than the new field's position, such a key is passed over.
        auto order = [&](const std::string& name) {
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i]->name == name) return int(i);
            return -1;
        };
        const std::string member = Json(f.name).dump() + ": " + dumped;
        size_t previousEnd = entry.begin + 1;
        // With fields a, b, c declared and a and c written, b goes before c. previousEnd is the
        // end of the value before the current member, at first the spot after the opening brace.
        for (const JsonSpan::Member& m : entry.members) {
            if (order(m.key) > order(f.name)) {
                if (inline_) {
                    edits.push_back({m.keyBegin, 0, member + ", "});
                    return true;
                }
                // At the start of the member's line, before a comment leading it.
                const std::string indent = IndentOfLine(text_, m.keyBegin);
                size_t at = text_.rfind('\n', m.keyBegin) + 1 + indent.size();
                // The member shares its line with the previous value or the brace, as c does in
                // "a": 1, "c": 3. The start of the line is then no place between the two, so the
                // insert goes right before the key.
                if (at <= previousEnd) at = m.keyBegin;
                edits.push_back({at, 0, member + ",\n" + indent});
                return true;
            }
            previousEnd = m.value.end;
        }
        // No written field is declared later, so the new member goes behind the last value and
        // brings the separating comma in front of itself.
        const size_t end = entry.members.back().value.end;
        edits.push_back({end, 0, (inline_ ? ", " : ",\n" + memberIndent) + member});
        return true;
    }

    // Adds report lines only; the outcome does not depend on them. Objects are matched by path, so
    // one the method renamed shows up as both new and removed.
    void ReportElsewhere(const Snapshot& before, const Snapshot& after, const std::string& prefix) {
        for (const std::string& o : after.objects)
            if (!before.objects.count(o)) Line("  not written: new object " + o);
        for (const std::string& o : before.objects)
            if (!after.objects.count(o)) Line("  not written: removed object " + o);
        for (const auto& [key, now] : after.values) {
            if (key.rfind(prefix, 0) == 0) continue;
            auto was = before.values.find(key);
            if (was == before.values.end()) {
                if (before.objects.count(key.substr(0, key.find(' '))))
                    Line("  not written: " + key + " = " + InlineDump(now) + " (new component)");
            } else if (was->second != now) {
                Line("  not written: " + key + ": " + InlineDump(was->second) + " -> " +
                     InlineDump(now));
            }
        }
    }

    const std::string& text_;
    const AuthorRequest& r_;
    AuthorReport& report_;
    JsonSpan spans_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace

AuthorReport AuthorText(const std::string& text, const AuthorRequest& request, std::string& out) {
    AuthorReport report;
    report.lines.push_back("author: " + request.file + ": " + request.objectPath + " " +
                           request.component + "." + request.method);
    Author author(text, request, report);
    report.ok = author.Run(out);
    // Run may already have applied edits when its last parse fails, so the input is put back.
    if (!report.ok) out = text;
    return report;
}

namespace {

// The file the request may write, resolved through links; empty with `error` when it may not.
std::string WritablePath(const AuthorRequest& request, std::string& error) {
    namespace fs = std::filesystem;
    // canonical needs the file to exist and follows links, so the checks below judge the real
    // target: a link in the content folder that leads out of it counts as outside.
    std::error_code ec;
    const fs::path file = fs::canonical(request.file, ec);
    if (ec) {
        error = "cannot open file (" + ec.message() + ")";
        return "";
    }
    if (!fs::is_regular_file(file, ec)) {
        error = "not a regular file; only content files are authored";
        return "";
    }
    if (request.outsideContent) return file.string();
    const fs::path content = fs::weakly_canonical(Paths::ContentDir(), ec);
    // Compares whole path parts: /g/content holds /g/content/a.json but not /g/content2/a.json.
    // The file is inside when the content path is used up first. `ec` must be tested as well,
    // because a failed weakly_canonical yields an empty path, which would match any file.
    const auto [end, _] = std::mismatch(content.begin(), content.end(), file.begin(), file.end());
    if (ec || end != content.end()) {
        error = "is outside the content folder " + content.string() + " (it is " + file.string() +
                "); --outside-content writes it anyway";
        return "";
    }
    return file.string();
}

}  // namespace

// After AuthorText succeeds, only a failed write can turn `ok` false again. Reading and writing
// both use the resolved path, so a request through a link replaces the file it leads to and leaves
// the link in place.
AuthorReport AuthorFile(const AuthorRequest& request) {
    auto failed = [&](const std::string& what) {
        AuthorReport report;
        report.lines.push_back("author: " + request.file + ": " + what);
        return report;
    };
    std::string error, text;
    const std::string path = WritablePath(request, error);
    if (path.empty()) return failed(error);
    if (!ReadWholeFile(path, text, error)) return failed(error);
    std::string out;
    AuthorReport report = AuthorText(text, request, out);
    if (!report.ok) return report;
    // Also taken when the method changed only things outside the component, which were listed as
    // not written.
    if (out == text) {
        report.lines.push_back("author: no field changed; the file is as it was");
    } else if (request.dryRun) {
        // The method has run by now, so a dry run meets the same refusals as a real one up to the
        // write.
        report.lines.push_back("author: " + std::to_string(report.written) +
                               " fields would be written (dry run)");
    } else {
        // Another program (an editor) may have saved the file while the method ran.
        FileReplaceOptions options;
        options.beforeRename = [&](std::string& why) {
            std::string now;
            if (ReadWholeFile(path, now, why) && now == text) return true;
            why = "the file changed since it was read (saved by another program?); "
                  "nothing written, run again";
            return false;
        };
        if (!ReplaceFileContents(path, out, error, options)) {
            report.ok = false;
            report.lines.push_back("author: " + request.file + ": " + error +
                                   "; the file is as it was");
            return report;
        }
        report.lines.push_back("author: wrote " + std::to_string(report.written) + " fields to " +
                               request.file);
    }
    return report;
}

}  // namespace stage
