#pragma once
// Limits of what content may ask for, enforced when it is read (see the scene format in
// scene_builder.h); a value beyond one is reported and cut or clamped.
#include <cstddef>

namespace stage::limits {

constexpr int kObjectDepth = 64;         // objects nested inside one another in a file
constexpr int kTemplateDepth = 16;       // templates including templates
constexpr int kObjectsPerFile = 20000;   // objects (and template instances) in one file
constexpr int kParticles = 10000;        // ParticleSystem.maxParticles, a burst's count
constexpr double kParticleRate = 10000;  // ParticleSystem.rateOverTime, per second
constexpr size_t kPolygonPoints = 128;   // PolygonCollider2D.points
constexpr size_t kTextLength = 8192;     // Text.text, in bytes
constexpr double kClipSeconds = 30;      // a sound clip recipe, envelope included
constexpr double kLoopSeconds = 300;     // a music loop recipe
constexpr double kRenderSeconds = 1200;  // sound one recipe renders: notes, layers, repeats
// A skeleton file (stage/skeleton/skeleton_data.h).
constexpr size_t kSkeletonBones = 128;
constexpr size_t kSkeletonParts = 128;
constexpr size_t kSkeletonAnimations = 64;
constexpr size_t kSkeletonKeys = 20000;     // keys of all its animations together
constexpr double kSkeletonSeconds = 600;    // an animation's duration
// An image (a PNG read, an SVG rasterized) beyond these is refused, never cut; its pixels
// take width x height x 4 bytes.
constexpr unsigned kImageSide = 16384;                       // an image's width or height
constexpr unsigned long long kImagePixels = 8192ull * 8192;  // its width x height

}  // namespace stage::limits
