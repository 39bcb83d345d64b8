/*
 * Builds the player's show data from the open document and renders its slides for the editor's
 * show. ShowFromDocument copies the deck size, show settings and per-slide timing and transition
 * values, then copies the file bytes of each animated GIF and video object into placements; no
 * slide picture is made here. RenderShowSlide draws one slide on request at the display's scale.
 */
#include "show/show_from_document.h"
#include <cstring>
#include "core/document_context.h"
#include "render/renderer.h"
#include "show/show_package_writer.h"

void ShowFromDocument(const DocumentPools& doc, PlayerShow& show)
{
    show.Clear();
    const DocumentHeader& h = doc.header;
    const SlideShowSettings& s = h.slideShow;
    show.slideWidth = h.slideWidth;
    show.slideHeight = h.slideHeight;
    show.startMenu = s.startMenu;
    show.endMode = s.endMode;
    show.noEnlarge = s.noEnlarge != 0;
    // The document's own show never advances by the portable show's switch.
    show.autoAdvance = false;
    std::memcpy(show.closingText, s.ClosingText, sizeof(show.closingText));
    show.closingText[sizeof(show.closingText) - 1] = '\0';
    // Negative counts give no slides and counts above kMaxSlides are cut to it, so the loop reads
    // at most kMaxSlides entries of the per-slide arrays.
    const int count = h.slideCount < 0 ? 0 : (h.slideCount > kMaxSlides ? kMaxSlides : h.slideCount);
    for (int i = 0; i < count; ++i) {
        PlayerSlide slide;
        slide.seconds = h.slideTimes[i];
        slide.pattern = (int16_t)PackagePattern(h.slideTransitions[i]);
        slide.speed = (int16_t)PackageSpeed(h.slideSpeeds[i]);
        slide.centre[0] = h.slideCentres[i].x;
        slide.centre[1] = h.slideCentres[i].y;
        show.slides.push_back(slide);
    }
    if (!doc.objects)
        return;
    for (int i = 0; i < h.objectCount; ++i) {
        const ObjectRecord& r = doc.objects[i];
        const bool gif = IsShowMedia(r, kMediaAnimatedGif);
        // GIFs keep edges, rotation and slide range; videos add media type, start and end times,
        // repeats and volume, each taken from the object's params.
        if (!gif && !IsShowMedia(r, kMediaVideo))
            continue;
        if (!r.text || r.textLength <= 0)
            continue;   // nothing to play: the slide shows its picture
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(r.text.get());
        if (gif) {
            GifPlacement p;
            PlacementEdges(r, h.slideWidth, h.slideHeight, p.edges);
            p.angle = r.rotation;
            p.playStartMode = r.params[kParamMediaStartMode];
            p.firstSlide = r.slideIndex;
            p.playSlideCount = r.params[kParamMediaSlides];
            // The bytes are copied, so the show's placement holds its own copy apart from the
            // document's object.
            p.bytes.assign(bytes, bytes + r.textLength);
            show.gifs.push_back(std::move(p));
        } else {
            VideoPlacement p;
            PlacementEdges(r, h.slideWidth, h.slideHeight, p.edges);
            p.playStartMode = r.params[kParamMediaStartMode];
            p.firstSlide = r.slideIndex;
            p.playSlideCount = r.params[kParamMediaSlides];
            p.mediaType = r.params[kParamMediaType];
            p.endPosition = r.params[kParamMediaEndMs];
            p.repeatCount = r.params[kParamMediaRepeat];
            p.startPosition = r.params[kParamMediaStartMs];
            p.volume = r.params[kParamMediaVolume];
            p.bytes.assign(bytes, bytes + r.textLength);
            show.videos.push_back(std::move(p));
        }
    }
}

void RenderShowSlide(DocumentPools& doc, int index, HDC dc, float scale)
{
    // An index outside the deck draws nothing. Unlike RenderSheetSlide, the slide border keeps the
    // document's colour.
    if (index < 0 || index >= doc.header.slideCount)
        return;
    InvalidateTextLayout(-1);
    SetBkMode(dc, TRANSPARENT);
    RenderContext rc = SlideContext(doc, kRenderModeOutput, dc);
    rc.slide = index;
    rc.zoom = scale;
    RenderSlide(rc);
    InvalidateTextLayout(-1);
}
