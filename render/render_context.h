// What the renderer is told to draw, as a drawing library takes its context:
// the document, the slide of it, the zoom, the mode and the surface, with the
// editing view's state when the editing view paints. The slide pass reads
// the document through this alone; whoever paints (the editing view, the
// strip, a dialog's preview, the show writer, printing, the player) makes one
// for its paint, so a slide can be drawn at another zoom, with another
// border or for another slide without changing what the editor shows.
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "render/render_view.h"

const int kRenderModeEditing = 0;
const int kRenderModeOutput = 1;
// RenderContext::backgroundColour: the document's own.
const int kDocumentBackground = -2;

struct RenderContext {
    DocumentPools* document = nullptr;
    // The slide whose objects are drawn.
    int slide = 0;
    // View pixels per slide unit.
    float zoom = 1.0f;
    // kRenderModeEditing (handles, grid, circles) or kRenderModeOutput.
    int mode = kRenderModeOutput;
    HDC surface = nullptr;
    // The editing view's state; null for an idle view (see RenderView).
    const RenderView* view = nullptr;
    // The frame around the slide (kNoColour: the background's).
    int borderColour = -1;
    // The plain background's colour in place of the document's (a picture
    // saved on white).
    int backgroundColour = kDocumentBackground;

    DocumentPools& doc() const { return *document; }
    const DocumentHeader& header() const { return document->header; }
};

// The context of a paint of the document's current slide at its zoom and
// with its border.
RenderContext SlideContext(DocumentPools& document, int mode, HDC surface,
                           const RenderView* view = nullptr);
