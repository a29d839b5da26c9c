/*
 * Turns skeleton JSON into data linked by indices and keeps the result by resource path. Reader
 * takes bones first, then parts, then clips, because each section is resolved by name against what
 * the earlier ones kept. Its problem list and key count run across the whole file. A bad entry
 * does not stop the reading, and the result has at least one bone. ReadSkeletonAsset adds the file
 * access and the art check, and LoadSkeleton adds the cache and the logging.
 */
#include "stage/skeleton/skeleton_data.h"

#include <map>

#include "stage/core/content_limits.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/render/assets.h"

namespace stage {

// A linear search that returns the first match; the reader refuses repeated names, so in data it
// made there is only one.
int SkeletonData::BoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::PartIndex(const std::string& name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return int(i);
    return -1;
}

// The pointer leads into the clips vector, so it holds only while this data lives and its clips
// are not changed.
const SkeletonClip* SkeletonData::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

class Reader {
public:
    // A null artExists turns the art check off; an empty art path is still reported.
    Reader(const std::string& file, bool (*artExists)(const std::string&))
        : file_(file), artExists_(artExists) {}

    // Moves the collected problems out at the end and never resets the counts, so one Reader
    // serves one Read.
    SkeletonRead Read(const Json& j) {
        auto data = std::make_shared<SkeletonData>();
        if (!j.is_object()) {
            Problem("", "a skeleton is an object with \"bones\", \"parts\" and \"animations\"");
            // Stands in for the missing tree, so that callers can count on a bone at index 0.
            data->bones.push_back({"root"});
        } else {
            ReadBones(j, *data);
            ReadParts(j, *data);
            ReadClips(j, *data);
        }
        // With 130 problems, 100 are listed and this line adds "and 30 more problems". It is
        // pushed directly, because Problem would refuse it once the list is full.
        if (problemCount_ > problems_.size())
            problems_.push_back(file_ + ": and " + std::to_string(problemCount_ - problems_.size()) +
                                " more problems");
        return {std::move(data), std::move(problems_)};
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        if (problems_.size() < kReported)
            problems_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
        // Counted even when not listed, which is how Read knows how many were held back.
        ++problemCount_;
    }

    // The array at j[key], or null (reported unless missing is fine).
    const Json* ArrayAt(const Json& j, const char* key, const std::string& where) {
        auto it = j.find(key);
        // A missing list is not reported here; the caller decides whether that matters. ReadBones
        // reports it, ReadParts accepts it.
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            Problem(where + key, "wants a list");
            return nullptr;
        }
        return &*it;
    }

    bool Name(const Json& j, const std::string& where, std::string& out) {
        auto it = j.find("name");
        // An empty name is refused as well, since parents, parts and timelines refer to these
        // entries by name.
        if (it == j.end() || !json::ToString(*it, out) || out.empty()) {
            Problem(where + ".name", "wants a name");
            return false;
        }
        return true;
    }

    void Float(const Json& j, const char* key, const std::string& where, float& out) {
        auto it = j.find(key);
        // A missing key is fine and leaves the default already in `out`; only a value of the wrong
        // kind is reported.
        if (it != j.end() && !json::ToFloat(*it, out))
            Problem(where + "." + key, "wants a number");
    }

    // A number (both axes) or [x, y].
    bool Pair(const Json& v, Vec2& out) {
        float s = 0;
        if (json::ToFloat(v, s)) {
            // One number scales evenly: 2 gives {2, 2}.
            out = {s, s};
            return true;
        }
        // The size test comes before the indexing, so both elements exist when they are read.
        return v.is_array() && v.size() == 2 && json::ToFloat(v[0], out.x) &&
               json::ToFloat(v[1], out.y);
    }

    // Shared by bones and parts. The references come in holding the defaults, such as a scale of
    // 1, 1, and keys that are absent leave them alone.
    void Placement(const Json& j, const std::string& where, Vec2& position, float& rotation,
                   Vec2& scale) {
        Float(j, "x", where, position.x);
        Float(j, "y", where, position.y);
        Float(j, "rotation", where, rotation);
        auto it = j.find("scale");
        if (it != j.end() && !Pair(*it, scale)) Problem(where + ".scale", "wants a number or [x, y]");
    }

    void ReadBones(const Json& j, SkeletonData& data) {
        const Json* list = ArrayAt(j, "bones", "");
        // Null stands for both a missing list and one of the wrong type; an empty list is treated
        // the same way.
        if (!list || list->empty()) {
            Problem("bones", "a skeleton needs at least one bone");
            data.bones.push_back({"root"});
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            // The limit counts entries of the list, including those left out, and is reported once
            // because the loop ends here.
            if (i == limits::kSkeletonBones) {
                Problem(where, "more than " + std::to_string(limits::kSkeletonBones) +
                                   " bones; the rest are left out");
                break;
            }
            const Json& b = (*list)[i];
            BoneSetup bone;
            if (!b.is_object() || !Name(b, where, bone.name)) continue;
            // Lookups return the first match, so a second bone of this name could never be reached
            // by name.
            if (data.BoneIndex(bone.name) >= 0) {
                Problem(where + ".name", "a second bone '" + bone.name + "'");
                continue;
            }
            auto parent = b.find("parent");
            if (parent != b.end()) {
                std::string name;
                json::ToString(*parent, name);
                // Only bones already kept are searched, so a parent's index is always lower than
                // its child's. That rules out cycles and lets the character be built in one pass.
                // It also means that leaving out "body" leaves out a "head" whose parent is
                // "body".
                bone.parent = data.BoneIndex(name);
                if (bone.parent < 0) {
                    Problem(where + ".parent", "no bone '" + name +
                                                   "' before this one; the bone is left out");
                    continue;
                }
            }
            Placement(b, where, bone.position, bone.rotation, bone.scale);
            data.bones.push_back(std::move(bone));
        }
        // Every entry may have been left out above, and the promise of at least one bone still has
        // to hold.
        if (data.bones.empty()) data.bones.push_back({"root"});
    }

    void ReadParts(const Json& j, SkeletonData& data) {
        const Json* list = ArrayAt(j, "parts", "");
        // A skeleton without parts is valid and is just a tree of bones.
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = "parts[" + std::to_string(i) + "]";
            if (i == limits::kSkeletonParts) {
                Problem(where, "more than " + std::to_string(limits::kSkeletonParts) +
                                   " parts; the rest are left out");
                break;
            }
            const Json& p = (*list)[i];
            PartSetup part;
            if (!p.is_object() || !Name(p, where, part.name)) continue;
            if (data.PartIndex(part.name) >= 0) {
                Problem(where + ".name", "a second part '" + part.name + "'");
                continue;
            }
            std::string bone;
            auto b = p.find("bone");
            if (b != p.end()) json::ToString(*b, bone);
            // A part has to name its bone: unlike a bone without a parent, it has no root to fall
            // back on. Parts of a bone that was left out end here too.
            part.bone = data.BoneIndex(bone);
            if (part.bone < 0) {
                Problem(where + ".bone", "no bone '" + bone + "'; the part is left out");
                continue;
            }
            auto art = p.find("art");
            // Bad art is reported but the part stays, so that animations naming it still resolve.
            if (art == p.end() || !json::ToString(*art, part.art) || part.art.empty())
                Problem(where + ".art", "wants an art path (\"chapter5/bird_body\")");
            else if (artExists_ && !artExists_(part.art))
                Problem(where + ".art", "no art '" + part.art + "'");
            Placement(p, where, part.position, part.rotation, part.scale);
            if (auto o = p.find("order"); o != p.end() && !json::ToInt(*o, part.order))
                Problem(where + ".order", "wants an integer");
            if (auto v = p.find("visible"); v != p.end()) {
                if (v->is_boolean())
                    part.visible = v->get<bool>();
                else
                    Problem(where + ".visible", "wants true or false");
            }
            // The position in this vector is the part's index in tracks and poses, and it settles
            // the drawing of equal orders.
            data.parts.push_back(std::move(part));
        }
    }

    void ReadClips(const Json& j, SkeletonData& data) {
        auto it = j.find("animations");
        if (it == j.end()) return;
        if (!it->is_object()) {
            Problem("animations", "wants an object of named animations");
            return;
        }
        size_t count = 0;
        for (const auto& [name, a] : it->items()) {
            std::string where = "animations." + name;
            // The old value is compared: with a limit of 2, the first two entries see 0 and 1 and
            // pass, and the third sees 2 and ends the loop.
            if (count++ == limits::kSkeletonAnimations) {
                Problem(where, "more than " + std::to_string(limits::kSkeletonAnimations) +
                                   " animations; the rest are left out");
                break;
            }
            if (!a.is_object()) {
                Problem(where, "wants an object");
                continue;
            }
            SkeletonClip clip;
            clip.name = name;
            auto d = a.find("duration");
            // The negated comparison also refuses NaN. A duration of 0 has to be kept out because
            // looping playback takes the time modulo the duration.
            if (d == a.end() || !json::ToFloat(*d, clip.duration) || !(clip.duration > 0) ||
                clip.duration > limits::kSkeletonSeconds) {
                Problem(where + ".duration",
                        "wants a number of seconds above 0 and at most " +
                            std::to_string(int(limits::kSkeletonSeconds)) +
                            "; the animation is left out");
                // Skipped before its tracks are read, so the keys of this animation are neither
                // checked nor counted against the key limit.
                continue;
            }
            ReadBoneTracks(a, where, data, clip);
            ReadPartTracks(a, where, data, clip);
            data.clips.push_back(std::move(clip));
        }
    }

    // The named timelines of a["bones"] or a["parts"] (`noun`: "bone", "part"), each found
    // by `index` and read by `kinds`(track, kind, keys, path), which is false for a kind that
    // such a timeline does not have (`kindList` names those it has).
    template <class Track, class Index, class Kinds>
    void ReadTracks(const Json& a, const std::string& where, const char* key, const char* noun,
                    const char* kindList, Index index, Kinds kinds, std::vector<Track>& out) {
        auto it = a.find(key);
        if (it == a.end()) return;
        if (!it->is_object()) {
            Problem(where + "." + key, "wants an object of named timelines");
            return;
        }
        for (const auto& [name, t] : it->items()) {
            std::string at = where + "." + key + "." + name;
            Track track;
            // `index` does two jobs: it stores the bone or part index in the track and says
            // whether the name was found.
            if (!index(name, track)) {
                Problem(at, std::string("no ") + noun + " '" + name + "'; its keys are left out");
                continue;
            }
            if (!t.is_object()) {
                Problem(at, std::string("wants an object of ") + kindList + " keys");
                continue;
            }
            // An unknown kind is reported by itself; the other kinds of the same timeline are
            // still read.
            for (const auto& [kind, keys] : t.items())
                if (!kinds(track, kind, keys, at + "." + kind))
                    Problem(at + "." + kind, std::string("a ") + noun + " has " + kindList);
            // Added even if none of its keys survived, so a track's key lists can be empty.
            out.push_back(std::move(track));
        }
    }

    void ReadBoneTracks(const Json& a, const std::string& where, const SkeletonData& data,
                        SkeletonClip& clip) {
        const float d = clip.duration;
        ReadTracks(
            a, where, "bones", "bone", "\"translate\", \"rotate\" and \"scale\"",
            [&](const std::string& name, BoneTrack& t) { return (t.bone = data.BoneIndex(name)) >= 0; },
            [&](BoneTrack& t, const std::string& kind, const Json& keys, const std::string& at) {
                // The comma yields true after ReadKeys, which returns nothing. True means only
                // that the kind exists, whatever became of its keys, so bad keys do not also cause
                // an "unknown kind" report.
                if (kind == "translate") return ReadKeys(keys, at, d, t.translate, true), true;
                if (kind == "rotate") return ReadKeys(keys, at, d, t.rotate, true), true;
                if (kind == "scale") return ReadKeys(keys, at, d, t.scale, true), true;
                return false;
            },
            clip.bones);
    }

    void ReadPartTracks(const Json& a, const std::string& where, const SkeletonData& data,
                        SkeletonClip& clip) {
        const float d = clip.duration;
        ReadTracks(
            a, where, "parts", "part", "\"visible\" and \"order\"",
            [&](const std::string& name, PartTrack& t) { return (t.part = data.PartIndex(name)) >= 0; },
            [&](PartTrack& t, const std::string& kind, const Json& keys, const std::string& at) {
                // The false turns curves off: a flag or a draw order has no values in between, so
                // these keys step.
                if (kind == "visible") return ReadKeys(keys, at, d, t.visible, false), true;
                if (kind == "order") return ReadKeys(keys, at, d, t.order, false), true;
                return false;
            },
            clip.parts);
    }

    // These overloads let the one ReadKeys template read each kind of value; the type of the key's
    // value picks the overload.
    bool Value(const Json& v, float& out) { return json::ToFloat(v, out); }
    bool Value(const Json& v, Vec2& out) { return Pair(v, out); }
    bool Value(const Json& v, int& out) { return json::ToInt(v, out); }
    bool Value(const Json& v, bool& out) {
        // Strict on purpose of type: a number such as 0 or 1 is not taken as a flag.
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }

    // Appends the valid keys to `out` and keeps their times strictly increasing within 0 to
    // `duration`. A bad key is dropped alone and the reading goes on with the next one.
    template <class V>
    void ReadKeys(const Json& keys, const std::string& where, float duration,
                  std::vector<SkeletonKey<V>>& out, bool curves) {
        if (!keys.is_array()) {
            Problem(where, "wants a list of keys [{\"t\", \"v\"}]");
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            // The count covers the whole file and stays at the limit once reached, so each later
            // list that has entries reports once at its first key and stops.
            if (keyCount_ == limits::kSkeletonKeys) {
                Problem(at, "more than " + std::to_string(limits::kSkeletonKeys) +
                                " keys in the file; the rest are left out");
                return;
            }
            ++keyCount_;  // every entry counts, so a flood of bad keys ends here too
            const Json& k = keys[i];
            SkeletonKey<V> key;
            // For an entry that is not an object, k.end() is only a placeholder; the test below
            // checks the type first and never dereferences it.
            auto t = k.is_object() ? k.find("t") : k.end();
            if (!k.is_object() || t == k.end() || !json::ToFloat(*t, key.time)) {
                Problem(at + ".t", "wants a time in seconds; the key is left out");
                continue;
            }
            // Both ends are allowed: in a 1.2 second animation, keys at 0 and at 1.2 are kept.
            if (key.time < 0 || key.time > duration) {
                Problem(at + ".t", "time " + std::to_string(key.time) + " is outside 0.." +
                                       std::to_string(duration) + "; the key is left out");
                continue;
            }
            // Compares with the last key kept, not the last one listed. Times 0, 1.0, 0.5, 0.8
            // keep only 0 and 1.0, since 0.8 is still measured against 1.0. Equal times are
            // refused, so no two keys have a zero span between them.
            if (!out.empty() && key.time <= out.back().time) {
                Problem(at + ".t", "time " + std::to_string(key.time) +
                                       " does not come after the key before; the key is left out");
                continue;
            }
            auto v = k.find("v");
            // A key dropped here never reaches `out`, so its time does not restrict the keys after
            // it.
            if (v == k.end() || !Value(*v, key.value)) {
                Problem(at + ".v", "wants a value of this kind; the key is left out");
                continue;
            }
            // For stepping kinds, a "curve" in the file is not looked at.
            key.curve = curves ? Curve(k, at) : KeyCurve::Step;
            out.push_back(key);
        }
    }

    KeyCurve Curve(const Json& k, const std::string& at) {
        auto c = k.find("curve");
        if (c == k.end()) return KeyCurve::Linear;
        std::string name;
        json::ToString(*c, name);
        if (name == "linear") return KeyCurve::Linear;
        if (name == "smooth") return KeyCurve::Smooth;
        if (name == "step") return KeyCurve::Step;
        // Unlike a bad time or value, a bad curve does not cost the key, because linear is a
        // usable fallback.
        Problem(at + ".curve", "wants \"linear\", \"smooth\" or \"step\"; linear is used");
        return KeyCurve::Linear;
    }

    std::string file_;
    bool (*artExists_)(const std::string&);
    static constexpr size_t kReported = 100;  // problems listed one by one
    std::vector<std::string> problems_;
    size_t problemCount_ = 0;
    // Never reset between animations or tracks, which makes the limit one for the whole file.
    size_t keyCount_ = 0;
};

// Gives the check the plain function pointer type that Reader takes.
bool ArtExists(const std::string& path) {
    return Assets::Exists(path);
}

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    // Created on the first call, so it is ready even if used while other statics are being
    // initialised.
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

}  // namespace

SkeletonRead ReadSkeleton(const Json& j, const std::string& file,
                          bool (*artExists)(const std::string&)) {
    SkeletonRead read = Reader(file, artExists).Read(j);
    // Casting const away is valid because Reader created the object as non-const, and it has not
    // been handed to anyone else yet.
    std::const_pointer_cast<SkeletonData>(read.data)->file = file;
    return read;
}

SkeletonRead ReadSkeletonAsset(const std::string& path) {
    Json j;
    // The one case where the result has null data; JSON that loads but is wrong still gives a
    // skeleton with its problems.
    if (!Resources::LoadJson(path, j))  // logged
        return {nullptr, {Resources::FilePath(path) + ": the skeleton could not be read"}};
    SkeletonRead read = ReadSkeleton(j, Resources::FilePath(path), &ArtExists);
    std::const_pointer_cast<SkeletonData>(read.data)->path = path;
    return read;
}

std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& path) {
    auto& cache = Cache();
    // A hit can be a null entry from an earlier failure, which is returned without trying the file
    // again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    SkeletonRead read = ReadSkeletonAsset(path);
    if (read.data)  // a missing file was logged by the read
        for (const auto& p : read.problems) Log::Error(p);
    // Because failures are kept, a file added later is found only after ClearSkeletonCache.
    cache[path] = read.data;  // a missing one too: reported once
    return read.data;
}

void ClearSkeletonCache() {
    // Drops only the cache's own references: a component that holds a skeleton keeps it alive, and
    // its clip pointers stay valid. It goes on with the old data until it is given new data.
    Cache().clear();
}

}  // namespace stage
