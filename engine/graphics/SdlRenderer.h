#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/graphics/Fit.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/NodeDrawer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RowJobs.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class Texture;

// Draws the running scene with SDL2: on a window, or offscreen on a surface of its own with the
// software renderer (tests and screenshots; no display needed).
//
// The walk: visible nodes only; each node's children of negative z before it, the others after
// it, in z then arrival order; each node's world transform composed once, its opacity and colour
// cascaded from the parents that pass them on. Design space is fitted to the output by the
// runtime's fit policy (FitMapping). Quads of the same texture are sent together.
class SdlRenderer : public Renderer, private NodeDrawer {
public:
    // Null, with a log line, when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    ~SdlRenderer() override;

    void drawScene(const Scene& scene) override;
    // Offscreen the pictures are composed from the pixels the textures keep, so what is left to
    // get ready is the texts (rendered into the text cache) and the digit labels' atlases; on a
    // window the pictures are uploaded too.
    void prepare(const Node& root) override;

    int outputWidth() const;
    int outputHeight() const;
    const FitMapping& mapping() const { return m_view; }
    // A pixel of the last frame (x right, y down from the top left); transparent black outside.
    Color4B pixel(int x, int y) const;
    // The last frame as a PNG file; false with a log line when it cannot be written.
    bool savePng(const std::string& path) const;
    // Draws the scene offscreen at that size and writes it as a PNG (the runner's `shot`).
    static bool screenshot(const Scene& scene, const std::string& path, int width, int height);

    // Offscreen, pictures are composed onto the surface by the renderer itself (see compose::);
    // switched off, SDL's own blitter copies them, as on a window (tests and benchmarks compare).
    void setComposing(bool on) { m_composing = on; }
    // Threads composing a frame's rows, in bands (offscreen; 1: only the drawing thread). The
    // pixels do not depend on it.
    void setComposeThreads(int n) { m_jobs.setThreads(n); }
    int composeThreads() const { return m_jobs.threads(); }

    // Texts rendered so far. Rendered texts are kept by what they show (text, font, size,
    // colours, outline), whichever label shows them: a label whose text comes back to one it
    // showed before, or shows what another shows, costs no rendering.
    int textRenders() const { return m_textRenders; }
    // Pictures uploaded as SDL textures so far (offscreen, only what SDL itself has to draw).
    int uploads() const { return m_uploadCount; }
    // Frames in which a ripple bent its surface's picture (flat ones are drawn as plain nodes).
    int bentFrames() const { return m_bentFrames; }

private:
    struct Frame {
        Transform world;
        std::uint8_t opacity = 255;
        Rgb color;
        bool passOpacity = false;
        bool passColor = false;
    };
    // Per texel row of a region of a picture: its first and last texel that is not wholly clear
    // (first > last: the row is clear), and whether every texel between them is wholly opaque.
    struct ClearSpans {
        struct Row {
            int first, last;
            bool opaque;
        };
        std::vector<Row> rows;
        std::uint64_t lastFrame = 0;
        std::uint64_t firstFrame = 0;  // the frame it was first asked for in (0: not yet)
    };
    // A picture's own pixels (RGBA bytes, straight alpha), for the copies composed here.
    // (No member initialisers: `{}` makes one empty, and may stand as a default argument here.)
    struct Uploaded;
    struct Texels {
        const std::uint8_t* data;
        int width;
        int height;
        const Texture* texture;  // when they are a texture's (uploaded when SDL has to draw it)
        Uploaded* store;         // when they are kept here (a text, a turned frame's copy)
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;  // made when SDL has to draw it
        std::uint64_t lastFrame = 0;
        std::vector<std::uint8_t> texels;  // RGBA pixels of a text or an upright frame
        int width = 0;
        int height = 0;
        ClearSpans spans;  // of the texels, once they are copied
        std::size_t bytes() const { return texels.size() + std::size_t(width) * height * 4; }
    };
    // A rendered text (empty pixels: nothing to show, say a font that does not open).
    using Text = Uploaded;
    enum class Which { Below, Above, All };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool present);

    // NodeDrawer
    void draw(const Node& node) override;
    void draw(const Widget& widget) override;
    void draw(const Sprite& sprite) override;
    void draw(const ColorLayer& layer) override;
    void draw(const Label& label) override;
    void draw(const DigitLabel& label) override;
    void draw(const TextField& field) override;
    void draw(const ProgressBar& bar) override;
    void draw(const ParticleSystem& particles) override;
    void draw(const GridSurface& surface) override;

    void visit(const Node& node, const Frame& parent);
    void drawChildren(const Node& node, Which which);
    bool pushClip(const Node& node);
    void popClip();
    void applyClip();
    // Corners in node space: top left, top right, bottom right, bottom left; uv likewise.
    // `texels` (when given) are the texture's pixels: offscreen, upright copies are composed from
    // them here; an upright mirrored copy of a texture comes from its mirrored upload.
    void quad(const Vec2 (&corners)[4], SDL_Texture* texture, const Vec2 (&uv)[4], Color4B color,
              const Texels& texels = {});
    // The same as four triangles around the centre.
    void fan(const Vec2 (&corners)[4], SDL_Texture* texture, const Vec2 (&uv)[4], Color4B color,
             const Texels& texels = {});
    // The SDL texture of a quad's picture: the one given, else made from its pixels now.
    SDL_Texture* sdlTexture(SDL_Texture* given, const Texels& texels);
    // A turned, scaled or tinted quad of a picture drawn by the software renderer: its pixels are
    // made here (nearest texel, tint applied) and laid over the offscreen surface, or on a window
    // written into the frame's scratch picture, which SDL then copies 1:1 on its fast path.
    // `pixels` are the four corners in output pixels. False when this path cannot take the quad
    // (SDL draws it instead).
    bool resampled(const Vec2 (&pixels)[4], const Texels& source, const Vec2 (&uv)[4], Color4B color);
    // An upright copy at the picture's own size, laid over the offscreen surface: `src` in the
    // picture, its top left at `at` in output pixels. False when the region lies outside it.
    bool copied(const Texels& source, const SDL_Rect& src, Vec2 at, bool flipX, bool flipY, Color4B color);
    // Whether pictures are composed here: straight onto the offscreen surface, or onto the
    // picture of the ripple being drawn.
    bool direct() const { return m_surface && m_composing && (m_gridDepth == 0 || m_inLayer); }
    // The rows composed onto: the ripple's picture while one is drawn, else the offscreen surface
    // (after what SDL has queued is drawn).
    std::uint32_t* surfaceRows(int& pitchWords);
    // The pixels of the ripple's picture that drawing reached, so that only they are bent.
    void touchLayer(int x0, int y0, int x1, int y1);
    // A rectangle of one colour composed here (inside a ripple's picture).
    bool filled(const SDL_FRect& dst, Color4B color);
    // The surface's subtree drawn onto a picture of its own, then laid over the frame bent.
    void drawBent(const GridSurface& surface, const std::vector<Vec2>& vertices,
                  const std::vector<Vec2>& shifts, int cols, int rows);
    // The same through SDL's triangles (on a window, or a turned surface).
    void drawMesh(const GridSurface& surface, const std::vector<Vec2>& vertices,
                  const std::vector<Vec2>& shifts, int cols, int rows);
    static Texels texelsOf(const Texture* texture);
    // Per texel row of a region of a picture (x0..x1, y0..y1, inclusive): the pixels that read
    // its clear texels can be skipped. Null when they are not known: they are looked for only
    // once the region is drawn again in a later frame, so that what shows once (a stage's first
    // frame, a text shown for a frame) costs no search.
    const ClearSpans* clearSpans(const Texels& source, int x0, int x1, int y0, int y1);
    static const ClearSpans* findSpans(ClearSpans& spans, const Texels& source, int x0, int x1, int y0,
                                       int y1);
    // Whether to look for them now (not in the frame they are first asked for in).
    bool wanted(ClearSpans& spans) const;
    // The pixels drawing may reach: the output within the clip (x1, y1 past the last).
    struct Bounds {
        int x0, y0, x1, y1;
    };
    Bounds drawable() const;
    // Whether a rectangle of pixels shows at all.
    bool visible(const SDL_FRect& r) const;
    // Quads of another texture start a new batch.
    void batch(SDL_Texture* texture);
    void flush();
    // SDL's renderer, once every row composed so far is on the surface: whatever SDL draws goes
    // over them.
    SDL_Renderer* drawing();
    Color4B tint(Color4B c = Color4B(255, 255, 255, 255)) const;
    // The picture as a texture of this renderer, uploaded at first use (mirrored across: a copy
    // of its own).
    SDL_Texture* upload(const Texture* texture, bool mirrored = false);
    // A turned sheet frame's region turned back upright, as a texture of its own.
    Uploaded* upright(const Texture& texture, const Rect& region);
    Text* text(const std::string& s, const std::string& font, float size, Color4B color, Color4B outlineColor,
               int outline, Fonts::Align align = Fonts::Align::Left);
    // What a label shows, as it is drawn (and prepared).
    Text* labelText(const Label& label);
    // What a field shows: its text, or its placeholder (fainter) while it is empty.
    Text* fieldText(const TextField& field);
    void drawText(Text& t, Vec2 bottomLeft);
    void evict();
    void prepareNode(const Node& node);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // offscreen only
    bool m_present;
    bool m_composing = true;
    FitMapping m_view;
    int m_targetW = 0;
    int m_targetH = 0;
    const Frame* m_frame = nullptr;
    std::uint64_t m_frameNo = 1;
    int m_textRenders = 0;
    int m_uploadCount = 0;
    int m_bentFrames = 0;

    // The progress bar whose picture is being cut, and how far it shows.
    const Node* m_cutNode = nullptr;
    float m_cut = 1;

    std::vector<SDL_Rect> m_clips;
    int m_gridDepth = 0;
    SDL_Texture* m_gridTarget = nullptr;  // the ripple's picture when SDL draws it
    int m_gridW = 0;
    int m_gridH = 0;
    bool m_gridPremultiplied = false;
    // The ripple's picture when it is composed here: premultiplied ARGB words of the output's
    // size, clear outside the tiles drawn on.
    bool m_inLayer = false;
    std::vector<std::uint32_t> m_layer;
    int m_layerW = 0;
    int m_layerH = 0;
    std::vector<std::uint8_t> m_layerTiles;  // 1: drawn on this frame
    int m_tilesX = 0;
    int m_tilesY = 0;
    std::vector<std::uint32_t> m_sampledRow;  // the texels a resampled row reads (onto the scratch picture)
    // The rows composed onto the surface and the ripple's picture, done when SDL draws next or
    // the frame ends.
    RowJobs m_jobs;

    bool m_software =
        false;  // SDL's software renderer: turned, scaled and tinted copies go through resampled()
    SDL_Texture* m_scratch = nullptr;
    int m_scratchX = 0;  // the next free place in the scratch picture this frame (rows of shelves)
    int m_scratchY = 0;
    int m_scratchRow = 0;

    SDL_Texture* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;

    std::unordered_map<std::uint64_t, Uploaded> m_textures;
    std::map<std::array<std::uint64_t, 5>, Uploaded> m_uprights;
    std::unordered_map<std::string, Text> m_texts;                    // keyed by what they show
    std::map<std::array<std::uint64_t, 5>, ClearSpans> m_clearSpans;  // by texture serial and region
};

}  // namespace engine
