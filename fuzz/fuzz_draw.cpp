// Drawing what the readers accepted, as the editor and the player would:
// the slides of a document (or of a slide clipboard file placed onto an
// empty slide) through the slide renderer, at the slide's own scale and as
// a thumbnail; the slide and interlude pictures (read whole, and as the
// player reads them, each slide when asked for) and the animated GIFs of a
// show package; a dropped bitmap; an inserted picture file.
#include "fuzz/fuzz.h"
#include "core/document_context.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "editor/drop_decoding.h"
#include "editor/slide_clipboard.h"
#include "fw/gdi.h"
#include "render/renderer.h"
#include "show/anime_gif.h"
#include "show/show_package_reader.h"
#include "show/slide_decoder.h"
#include "show/slide_stretch.h"
#include "show/transition.h"
#include <algorithm>
#include <cstring>

namespace {

// A 32-bit surface of w x h selected into a memory DC for one paint.
class Canvas {
public:
    Canvas(int w, int h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        if (bitmap_ && dc_)
            old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        if (old_)
            SelectObject(dc_, old_);
        if (dc_)
            DeleteDC(dc_);
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return old_ ? dc_ : nullptr; }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// A show package held in memory.
class BytesSource : public ShowPackageSource {
public:
    explicit BytesSource(const Bytes& bytes) : bytes_(bytes) {}
    long long Size() const override { return (long long)bytes_.size(); }
    bool ReadAt(long long offset, void* dst, size_t n) override
    {
        if (offset < 0 || (unsigned long long)offset > bytes_.size() || n > bytes_.size() - (size_t)offset)
            return false;
        if (n)
            std::memcpy(dst, bytes_.data() + offset, n);
        return true;
    }

private:
    const Bytes& bytes_;
};

const int kSlidesDrawn = 3;

// What the transition engine reads of the document while DrawInterlude runs.
TransitionDocumentInfo g_interlude;

} // namespace

void DrawInterlude(IPicture* picture, long key, int fit, int slideWidth, int slideHeight)
{
    if (!picture)
        return;
    g_interlude = TransitionDocumentInfo();
    g_interlude.interludePicture = picture;
    g_interlude.interludeTransparentColour = key;
    g_interlude.interludeFitToSlide = fit;
    g_interlude.slideWidth = slideWidth;
    g_interlude.slideHeight = slideHeight;
    const TransitionDocumentSource before = ChangeSlide::SetDocumentSource([] { return g_interlude; });
    {
        // A small display: the picture is rendered at its own size whatever
        // the display's is.
        const int w = 160, h = 120;
        HDC screen = GetDC(nullptr);
        WorkSurfacePair from, to, out;
        if (from.Make(screen, w, h) && to.Make(screen, w, h) && out.Make(screen, w, h)) {
            ChangeSlide engine;
            const TransitionPicture a = {from.bitmap, from.dc}, b = {to.bitmap, to.dc},
                                    c = {out.bitmap, out.dc};
            const POINT centre = {w / 2, h / 2};
            int counter = TransitionFrameCount, more = 1;
            while (more)
                more = ChangeSlide::Step(engine, 1, &a, b, c, w, h, 1, 1, counter, centre, centre);
        }
        ReleaseDC(nullptr, screen);
    }
    ChangeSlide::ReleaseOverlaySurface();
    ChangeSlide::SetDocumentSource(before);
    g_interlude = TransitionDocumentInfo();
}

void DrawPicture(IPicture* picture)
{
    if (!picture)
        return;
    PlayTimer timer(picture);
    FwBitmap drawn(RenderPictureToBitmap(picture, 64, 48));
}

void DrawSlides(DocumentPools& doc)
{
    DocumentHeader& h = doc.header;
    if (!doc.objectRuntimes || !doc.tableRuntimes)
        return;
    const int objects = h.objectCount > 0 && h.objectCount <= kObjectPoolSlots ? h.objectCount : 0;
    const int tables = h.tableCount > 0 && h.tableCount <= kTablePoolSlots ? h.tableCount : 0;
    const int slides = h.slideCount < kSlidesDrawn ? h.slideCount : kSlidesDrawn;
    const float thumbnail = h.slideWidth > 0 ? 160.0f / (float)h.slideWidth : 0.1f;
    for (int s = 0; s < slides; ++s) {
        h.currentSlide = s;
        // At the slide's own scale (what lies beyond the canvas is clipped),
        // then as the strip's thumbnail, each in its mode.
        const struct {
            int mode;
            float zoom;
            int w, h;
        } passes[] = {{kRenderModeOutput, 1.0f, 320, 240}, {kRenderModeEditing, thumbnail, 160, 120}};
        for (const auto& pass : passes) {
            std::memset(doc.objectRuntimes, 0, sizeof(ObjectRuntime) * (size_t)(objects + 1));
            std::memset(doc.tableRuntimes, 0, sizeof(TableRuntime) * (size_t)(tables + 1));
            InvalidateTextLayout(-1);
            h.zoom = pass.zoom;
            Canvas canvas(pass.w, pass.h);
            if (canvas.dc()) {
                SlideTimer timer;
                RenderSlide(SlideContext(Doc(), pass.mode, canvas.dc(), nullptr));
            }
        }
    }
    h.currentSlide = 0;
    h.zoom = 1.0f;
}

bool DrawClipboardOnSlide(DocumentPools& doc, const SlideClipboardContent& content)
{
    std::string prefix;
    if (PlaceSlideClipboardContent(doc, content, 0, &prefix) != 0)
        return false;
    DrawSlides(doc);
    return true;
}

bool TryShowPackage(const Bytes& bytes)
{
    BytesSource source(bytes);
    PlayerShow show;
    if (ReadShowPackage(source, 1024, 768, show, nullptr, SlideDecoding::All) != kShowReadOk)
        return false;
    DrawPicture(show.interludePicture);
    DrawInterlude(show.interludePicture, show.interludeTransparentColour, show.interludeFitToSlide,
                  show.slideWidth, show.slideHeight);
    for (const PlayerSlide& slide : show.slides)
        DrawPicture(slide.picture);
    // As the player reads it: the first slide's bytes kept, the others left
    // in the package, each read, checked and decoded when it is asked for;
    // and drawn as it draws them, at the picture's own size, then stretched
    // over the display (here a small one: the stretch is not what is tried).
    PlayerShow asThePlayer;
    if (ReadShowPackage(source, 1024, 768, asThePlayer, nullptr, SlideDecoding::None) == kShowReadOk) {
        SlideDecoder decoder;
        decoder.Prepare(asThePlayer, &source);
        Canvas display(160, 120);
        for (int i = 0; i < (int)asThePlayer.slides.size(); ++i) {
            if (display.dc())
                DrawPictureStretched(decoder.Picture(i), display.dc(), 160, 120);
            decoder.TakeFailure(i);
        }
        decoder.Stop();
    }
    // The GIFs as the player loads them: split into frames, each decoded.
    for (const GifPlacement& gif : show.gifs) {
        if (gif.bytes.empty())
            continue;
        CAnimeGIF player;
        if (!player.LoadMemory(gif.bytes.data(), gif.bytes.size()))
            continue;
        // Its first frame drawn at its placement on a screen, stretched or
        // turned, as the frame thread draws it.
        const bool composed = player.frames.empty() ? player.Play(gif.angle, gif.corners, nullptr) != 0
                                                    : player.ComposeFrame(0) != 0;
        Canvas screen(1024, 768);
        if (!composed || !screen.dc())
            continue;
        std::copy(gif.corners, gif.corners + 4, player.quad);
        player.angle = gif.angle;
        if (gif.angle == 0.0)
            player.DrawStretched(screen.dc());
        else
            player.DrawRotated(screen.dc());
    }
    return true;
}

bool TryDroppedBitmap(const Bytes& bytes)
{
    FwBitmap dib(drop::DibToBitmap(bytes.data(), bytes.size()));
    if (!dib)
        return false;
    Canvas canvas(64, 48);
    HDC source = CreateCompatibleDC(nullptr);
    if (canvas.dc() && source) {
        HGDIOBJ old = SelectObject(source, dib);
        BITMAP info = {};
        GetObject(dib, sizeof info, &info);
        StretchBlt(canvas.dc(), 0, 0, 64, 48, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(source, old);
    }
    if (source)
        DeleteDC(source);
    return true;
}

bool TryInsertedFile(const std::string& path, const Bytes& bytes)
{
    const char* type = nullptr;
    switch (IdentifyPicture(bytes.data(), bytes.size())) {
    case PictureFormat::Bmp: type = "bmp"; break;
    case PictureFormat::Jpeg: type = "jpeg"; break;
    case PictureFormat::Gif: type = "gif"; break;
    case PictureFormat::Png: type = "png"; break;
    case PictureFormat::Tiff: type = "tiff"; break;
    default: return false;
    }
    int w = 0, h = 0, key = -1;
    IPicture* picture = LoadPictureByType(path, type, &w, &h, &key);
    if (!picture)
        return false;
    DrawPicture(picture);
    picture->Release();
    return true;
}
