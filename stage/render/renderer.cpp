/*
 * Turns the loaded scenes into screen-space triangles for the back end and decides when a frame
 * has to be drawn at all. DrawFrame lays out the screen, builds the draw list and submits its
 * items layer by layer. Render calls it or only marks the frame stale, and EndFrame takes a due
 * screenshot before presenting. Reads of the last frame check NeedsDrawing first, which rests on
 * drawn_, stale_ and fresh_. Queued screenshots go to writer_, and their paths return to saved_
 * through CollectWritten.
 */
#include "stage/render/renderer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/core/scene_manager.h"
#include "stage/core/transform.h"
#include "stage/platform/camera.h"
#include "stage/platform/screen.h"
#include "stage/render/assets.h"
#include "stage/render/canvas_parts.h"
#include "stage/render/draw_list.h"
#include "stage/render/large_buffer.h"
#include "stage/render/particle_system.h"
#include "stage/render/render_backend.h"
#include "stage/render/screenshot_writer.h"
#include "stage/render/sprite_renderer.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

// Not an owner: the engine holds the renderer. The one constructed last wins.
Renderer* g_renderer = nullptr;

// World coordinates to output pixels (origin top-left, y down).
struct Mapping {
    // k is pixels per world unit and (cx, cy) the world point at the frame's centre. For a
    // 1280x720 frame centred on the origin with k = 100, world (1, 1) lands on pixel (740, 260).
    float cx = 0, cy = 0, k = 1, halfW = 0, halfH = 0;
    float X(const Vec3& w) const { return halfW + (w.x - cx) * k; }
    float Y(const Vec3& w) const { return halfH - (w.y - cy) * k; }
};

// Texture v is turned over along with y: v = 0 at the bottom becomes 1 in the back end's top-down
// coordinates.
RenderVertex Vertex(const Mapping& map, const Vec3& world, const Color32& c, float u, float v) {
    return {map.X(world), map.Y(world), c.r, c.g, c.b, c.a, u, 1.0f - v};
}

Color32 Tint(const Color& c, float alpha) {
    return Color32::FromColor({c.r, c.g, c.b, c.a * alpha});
}

// Just under half a step of 8-bit alpha (0.5 / 255 is about 0.00196), so what is skipped would
// hardly change a pixel.
constexpr float kInvisible = 1.0f / 512.0f;

}  // namespace

// Buffers kept between frames so their capacity is reused. Their contents belong to the item being
// submitted and are overwritten by later ones.
struct Renderer::Scratch {
    MeshBuilder mesh;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)),
      list_(std::make_unique<DrawList>()),
      scratch_(std::make_unique<Scratch>()),
      writer_(std::make_unique<ScreenshotWriter>()) {
    g_renderer = this;
    everyFrame_ = backend_->IsWindow();
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    // Screen gets its size at once, so code that runs before the first frame can already use it.
    Screen::SetSize(w, h);
}

Renderer::~Renderer() {
    // A later renderer may have taken the pointer; that one must stay registered.
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::CreateWindow(Engine& engine, const WindowOptions& options) {
    return CreateWithBackend(engine, CreateWindowBackend(options));
}

Renderer* Renderer::CreateOffscreen(Engine& engine, int width, int height) {
    return CreateWithBackend(engine, CreateOffscreenBackend(width, height));
}

Renderer* Renderer::CreateWithBackend(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    // The constructor calls into the back end straight away, so null has to be turned away here.
    if (!backend) return nullptr;
    auto* r = new Renderer(std::move(backend));
    // Ownership passes to the engine; r remains a plain pointer for the callbacks below and the
    // caller.
    engine.AddModule(std::unique_ptr<EngineModule>(r));
    // Art of the scene being loaded is decoded on other threads meanwhile. A window waits
    // for it frame by frame; offscreen runs (fixed-step, frame-exact) wait at the poll. A
    // renderer that draws only when asked leaves the art to decode when first drawn.
    // Art drawn before whose copies were let go is prepared again.
    Assets::DecodeAgain again;
    if (r->ArtPreparation())
        again = [r](const Texture& t) { return !r->backend_->HoldsReady(t); };
    engine.Scenes().onScenePrepare = [r, prepare = r->ArtPreparation(), again](
                                         const nlohmann::json& data) -> std::function<bool()> {
        // The comparison with Get() comes first because r may be gone by the time a scene loads;
        // only when it matches is r dereferenced.
        if (Renderer::Get() != r || !r->DrawsFrames()) return {};
        // Buffers kept for the old scene's restores are not worth their bytes while the new
        // scene's art is decoded beside its own.
        TexelPool::FreeKept();
        return Assets::PrefetchArtOf(data, !r->IsWindow(), prepare, again);
    };
    return r;
}

Renderer* Renderer::Get() {
    return g_renderer;
}

bool Renderer::IsWindow() const {
    return backend_->IsWindow();
}

int Renderer::Width() const {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    return h;
}

Assets::DrawPreparation Renderer::ArtPreparation() const {
    return backend_->DecodePreparation();
}

void Renderer::SetRenderThreads(int threads) {
    backend_->SetThreads(threads);
}

bool Renderer::SetOutputSize(int width, int height) {
    if (backend_->IsWindow()) {
        Log::Error("Renderer: a window's size is set by the window");
        return false;
    }
    if (!backend_->Resize(width, height)) return false;
    // Screen changes only after the back end accepted the size, so the two agree when Resize
    // fails. stale_ then makes the next read draw at the new size.
    Screen::SetSize(width, height);
    stale_ = true;
    return true;
}

void Renderer::SetDirtyRects(bool on) {
    backend_->SetDirtyRects(on);
    stale_ = true;
}

bool Renderer::DirtyRects() const {
    return backend_->DirtyRects();
}

// A window can change size between frames, so the size is fetched anew here instead of being
// remembered.
void Renderer::BeginFrame() {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    Screen::SetSize(w, h);
}

void Renderer::Render() {
    if (everyFrame_) {
        DrawFrame();
        return;
    }
    // Keep the layout as a drawn frame would leave it; draw when someone looks.
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    Screen::SetSize(w, h);
    Screen::LayOut();
    stale_ = true;
}

void Renderer::RenderNow() {
    DrawFrame();
    if (backend_->IsWindow()) {
        backend_->Present();
        // Once presented, the back buffer can't be relied on to hold the frame, so a later read of
        // a window draws again. NeedsDrawing ignores fresh_ for an offscreen frame.
        fresh_ = false;
    }
}

// Draws unconditionally; callers that can reuse the last frame ask NeedsDrawing first. Size and
// layout are settled before the list is built, and the camera position and scale are read after
// that.
void Renderer::DrawFrame(bool forCapture) {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    Screen::SetSize(w, h);
    Screen::LayOut();
    list_->Build(forCapture);

    Camera* cam = Camera::Main();
    backend_->Begin(cam ? cam->backgroundColor : clearColor_);
    Mapping map;
    Vec3 cp = Screen::CameraPosition();
    map.cx = cp.x;
    map.cy = cp.y;
    map.k = Screen::PixelsPerWorldUnit();
    map.halfW = float(w) * 0.5f;
    map.halfH = float(h) * 0.5f;

    Scratch& s = *scratch_;
    const auto& clips = list_->Clips();
    // -1 stands for no clip. The value carries over from layer to layer, and the clip is reset
    // after the loop so that the next frame starts from the same state.
    int clip = -1;
    // Moves the mesh in s.mesh to output pixels and submits it. Whoever calls it must have filled
    // s.mesh for the current item; s.vertices is overwritten.
    auto submitMesh = [&](const std::shared_ptr<Texture>& tex, const Affine& m, float alpha) {
        const auto& mv = s.mesh.vertices;
        s.vertices.resize(mv.size());
        // Vertices of a mesh mostly share one colour: convert it once.
        Color lastColor = mv.empty() ? Color{} : mv[0].color;
        // An empty mesh has no first vertex to take the colour from, hence the defaults.
        Color32 tint = mv.empty() ? Color32{} : Tint(lastColor, alpha);
        for (size_t i = 0; i < mv.size(); ++i) {
            const UIVertex& v = mv[i];
            if (v.color != lastColor) {
                lastColor = v.color;
                tint = Tint(lastColor, alpha);
            }
            s.vertices[i] =
                Vertex(map, m.Apply({v.position.x, v.position.y, 0}), tint, v.uv.x, v.uv.y);
        }
        backend_->Submit(tex, s.vertices.data(), int(s.vertices.size()), s.mesh.indices.data(),
                         int(s.mesh.indices.size()));
    };

    for (const DrawLayer* layer : list_->Layers()) {
        for (const DrawItem& item : layer->items) {
            // Comes before the clip handling, so an invisible item causes no clip change.
            if (item.alpha <= kInvisible) continue;
            if (item.clip != clip) {
                clip = item.clip;
                if (clip < 0) {
                    backend_->SetClip(nullptr);
                } else {
                    const Rect& r = clips[size_t(clip)];
                    // Clip rectangles have y up from the bottom, pixel rectangles y down from the
                    // top, and edges round outwards to whole pixels. With h = 720, y = 100.5 and
                    // height = 50 the rows run from floor(569.5) = 569 to ceil(619.5) = 620, 51 in
                    // all.
                    int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.x + r.width));
                    int y0 = int(std::floor(float(h) - (r.y + r.height))),
                        y1 = int(std::ceil(float(h) - r.y));
                    PixelRect sr{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                    backend_->SetClip(&sr);
                }
            }
            // Tested on the unrounded rectangle, because rounding outwards can give an empty clip
            // a pixel: width 0 at x = 10.5 would span 10 to 11. It is tested for each item, since
            // later ones may share the clip without setting it again.
            if (clip >= 0 && (clips[size_t(clip)].width <= 0 || clips[size_t(clip)].height <= 0))
                continue;

            switch (item.kind) {
                case DrawItem::Kind::Graphic: {
                    // The cast is unchecked: it relies on the draw list pairing each kind with a
                    // component of that type. The same holds for the two cases below.
                    auto* g = static_cast<CanvasDrawable*>(item.component);
                    if (g->DrawAlpha() <= kInvisible) break;
                    s.mesh.Clear();
                    g->PopulateMesh(s.mesh, item.rect);
                    // Breaks in these cases leave only the switch; the loop goes on with the next
                    // item.
                    if (s.mesh.Empty()) break;
                    submitMesh(g->MainTexture(), item.world, item.alpha);
                    break;
                }
                case DrawItem::Kind::Sprite: {
                    auto* sr = static_cast<SpriteRenderer*>(item.component);
                    if (!sr->sprite || sr->color.a <= kInvisible) break;
                    Rect uv = sr->sprite->UvRect();
                    // Flipping mirrors the texture coordinates and leaves the quad in place. With
                    // x = 0.25 and width = 0.5 the rectangle becomes x = 0.75 and width = -0.5, so
                    // its far edge is at 0.25.
                    if (sr->flipX) {
                        uv.x += uv.width;
                        uv.width = -uv.width;
                    }
                    if (sr->flipY) {
                        uv.y += uv.height;
                        uv.height = -uv.height;
                    }
                    s.mesh.Clear();
                    s.mesh.AddQuad(sr->LocalBounds(), sr->color, uv);
                    // The quad's colour already carries the sprite's own alpha, so the mesh is
                    // submitted with a factor of 1.
                    submitMesh(sr->sprite->GetTexture(), item.world, 1.0f);
                    break;
                }
                case DrawItem::Kind::Particles: {
                    auto* ps = static_cast<ParticleSystem*>(item.component);
                    if (ps->ParticleCount() == 0) break;
                    const auto& sprite = ps->DrawSprite();
                    if (!sprite) break;
                    Rect uv = sprite->UvRect();
                    Vec2 px = sprite->PixelSize();
                    // Height follows from the sprite's proportions: a 64x32 sprite at size 2 gives
                    // hx = 1 and hy = 0.5. A sprite of no width counts as square, which avoids
                    // dividing by zero.
                    float aspect = px.x > 0 ? px.y / px.x : 1.0f;
                    Affine m;
                    // Only particles simulated in local space are carried along by the object's
                    // transform.
                    if (ps->simulationSpace == SimulationSpace::Local) m = item.world;
                    s.vertices.clear();
                    s.indices.clear();
                    for (const auto& p : ps->Particles()) {
                        Color c = ps->ParticleColor(p);
                        if (c.a * item.alpha <= kInvisible) continue;
                        float size = ps->ParticleSize(p);
                        float hx = size * 0.5f, hy = size * aspect * 0.5f;
                        float rad = p.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
                        // Corners run bottom-left, top-left, top-right, bottom-right, before
                        // rotation. The texture corners below must keep the same order.
                        const float corner[4][2] = {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
                        const float cuv[4][2] = {{uv.x, uv.y},
                                                 {uv.x, uv.y + uv.height},
                                                 {uv.x + uv.width, uv.y + uv.height},
                                                 {uv.x + uv.width, uv.y}};
                        int base = int(s.vertices.size());
                        Color32 sc = Tint(c, item.alpha);
                        for (int k = 0; k < 4; ++k) {
                            // Turns the corner about the particle's centre, in the xy plane; z
                            // passes through unchanged.
                            Vec3 q{p.position.x + corner[k][0] * cs - corner[k][1] * sn,
                                   p.position.y + corner[k][0] * sn + corner[k][1] * cs,
                                   p.position.z};
                            s.vertices.push_back(Vertex(map, m.Apply(q), sc, cuv[k][0], cuv[k][1]));
                        }
                        // Two triangles sharing the edge from corner 1 to corner 3. base shifts
                        // them to this particle's vertices: the second particle drawn has base 4
                        // and gets 4, 5, 7, 5, 6, 7.
                        for (int k : {0, 1, 3, 1, 2, 3}) s.indices.push_back(base + k);
                    }
                    // The whole system goes out in one submission, since its particles share a
                    // texture.
                    backend_->Submit(sprite->GetTexture(), s.vertices.data(),
                                     int(s.vertices.size()), s.indices.data(),
                                     int(s.indices.size()));
                    break;
                }
            }
        }
    }
    backend_->Flush();
    backend_->SetClip(nullptr);
    // Read after Flush, so that anything it still draws is counted.
    stats_.layers = int(list_->Layers().size());
    stats_.drawCalls = backend_->drawCalls;
    stats_.triangles = backend_->triangles;
    stats_.textureUploads = backend_->uploads;
    stats_.redrawnPixels = backend_->redrawnPixels;
    drawn_ = true;
    fresh_ = true;
    stale_ = false;
}

// The screenshot is taken before Present, while a window's back buffer still holds the frame;
// afterwards ReadFrame would have to draw it a second time.
void Renderer::EndFrame() {
    CollectWritten();
    if (!folder_.empty() && interval_ > 0) {
        double now = Engine::Current().Time().time;
        // The small tolerance keeps a shot from slipping a frame when summed time steps land a
        // hair below the due time.
        if (now + 1e-6 >= nextShot_) {
            RasterImage img = writer_->TakeSpare();
            if (ReadFrame(img)) writer_->Queue(ScreenshotPath(), std::move(img));
            while (nextShot_ <= now + 1e-6) nextShot_ += interval_;
        }
    }
    backend_->Present();
    if (backend_->IsWindow()) fresh_ = false;
}

void Renderer::OnSceneUnloaded() {
    backend_->TrimTextures();
    Assets::DropUnusedDecodes();
    // Comes last so that memory freed by the two calls above can be returned too.
    ReturnFreedMemory();
}

// ---- Capture ----

bool Renderer::NeedsDrawing() const {
    return !drawn_ || stale_ || (backend_->IsWindow() && !fresh_);
}

bool Renderer::ReadFrame(RasterImage& out) {
    if (NeedsDrawing()) DrawFrame();
    return backend_->ReadPixels(out);
}

// Encodes and writes on the calling thread, unlike the periodic and labelled ones, so its path can
// enter saved_ ahead of shots queued earlier.
bool Renderer::SaveScreenshot(const std::string& path) {
    RasterImage img;
    if (!ReadFrame(img)) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!WritePng(path, img)) {
        Log::Error("Renderer: cannot write the screenshot " + path);
        return false;
    }
    saved_.push_back(path);
    return true;
}

// Const, with saved_ mutable, so that SavedScreenshots can call it. Failed writes are logged here
// and get no entry in saved_.
void Renderer::CollectWritten() const {
    for (auto& r : writer_->TakeResults()) {
        if (r.error.empty())
            saved_.push_back(std::move(r.path));
        else
            Log::Error("Renderer: cannot write the screenshot " + r.path + ": " + r.error);
    }
}

const std::vector<std::string>& Renderer::SavedScreenshots() const {
    // Draining comes first; results still being written would otherwise be missing from the list.
    writer_->Drain();
    CollectWritten();
    return saved_;
}

std::shared_ptr<Texture> Renderer::CaptureFrame() {
    RasterImage img;
    if (!ReadFrame(img)) return nullptr;
    return Texture::FromImage(std::move(img), "");
}

bool Renderer::CapturePicture(RasterImage& out) {
    // Draws even when the last frame is current, because that one includes the canvases to leave
    // out.
    DrawFrame(true);
    bool read = backend_->ReadPixels(out);
    // The back buffer now lacks the left-out canvases: a window about to present it gets
    // the whole frame back; an offscreen frame redraws when next read.
    if (backend_->IsWindow())
        DrawFrame();
    else
        stale_ = true;
    // Reported only after the whole frame is restored, so a failed read doesn't leave the reduced
    // one behind.
    if (!read) Log::Error("Renderer: cannot read the frame for a picture");
    return read;
}

Color32 Renderer::ReadPixel(int x, int y) {
    int w = 0, h = 0;
    backend_->OutputSize(w, h);
    // A point outside the frame gives a default colour and causes no drawing.
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    if (NeedsDrawing()) DrawFrame();
    uint8_t px[4] = {0, 0, 0, 0};
    // The back end counts rows from the top: in a frame 720 high, y = 0 reads row 719.
    if (!backend_->ReadPixel(x, h - 1 - y, px)) return {};
    return {px[0], px[1], px[2], px[3]};
}

void Renderer::SetScreenshotFolder(const std::string& folder, float intervalSeconds) {
    folder_ = folder;
    interval_ = intervalSeconds;
    // An empty folder turns off periodic, labelled and exit screenshots alike.
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec)
        Log::Error("Renderer: cannot create the screenshot folder " + folder_ + ": " +
                   ec.message());
    Engine* e = Engine::TryCurrent();
    // The first shot comes one interval from now, not at once. Without a running engine the count
    // starts at time 0.
    nextShot_ = (e ? e->Time().time : 0.0) + intervalSeconds;
}

std::string Renderer::ScreenshotPath() const {
    Engine* e = Engine::TryCurrent();
    std::string scene = "none";
    long long frame = 0;
    if (e) {
        frame = e->Time().frameCount;
        if (Scene* s = e->Scenes().ActiveScene()) scene = s->Name();
    }
    // Keeps separators and other special characters of the scene name out of the file name: "Level
    // 1/2" becomes "Level_1_2". The cast matters because isalnum is undefined for negative values.
    for (char& c : scene)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    char name[64];
    // Padding to six digits makes names sort by frame: 42 gives "000042_". Longer numbers just
    // widen the name, and 64 bytes hold any long long.
    std::snprintf(name, sizeof name, "%06lld_", frame);
    return (std::filesystem::path(folder_) / (name + scene + ".png")).string();
}

void Renderer::Shutdown() {
    // A repeated call does nothing, so there is only one exit screenshot.
    if (shutdown_) return;
    shutdown_ = true;
    SaveLabelledScreenshot("exit");
}

bool Renderer::SaveLabelledScreenshot(const std::string& label) {
    if (folder_.empty()) return false;
    std::string path = ScreenshotPath();
    // Four is the length of ".png": "000042_Menu.png" with the label "exit" becomes
    // "000042_Menu_exit.png".
    path.insert(path.size() - 4, "_" + label);
    RasterImage img = writer_->TakeSpare();
    if (!ReadFrame(img)) return false;
    writer_->Queue(std::move(path), std::move(img));  // in order after the ones queued
    return true;
}

}  // namespace stage
