// A document and the zoom its view pixels are at. The geometry queries, the
// connector, table and text engines read the document through one of these:
// the editing view hands its document, which is at its own zoom; a paint
// hands its render context, whose zoom may differ (the show writer and
// printing draw at their own scale without touching the document's).
#pragma once
#include "core/document_pools.h"
#include "render/render_context.h"

struct DocumentAtZoom {
    // The document at the zoom its header holds (the editing view's).
    DocumentAtZoom(DocumentPools& document) : doc(document), zoom(document.header.zoom) {}
    // The document of a paint at the paint's zoom.
    DocumentAtZoom(const RenderContext& rc) : doc(rc.doc()), zoom(rc.zoom) {}
    DocumentAtZoom(DocumentPools& document, float viewZoom) : doc(document), zoom(viewZoom) {}

    DocumentPools& doc;
    float zoom;

    const DocumentHeader& header() const { return doc.header; }
    bool PoolsReady() const { return doc.objects != nullptr && doc.objectRuntimes != nullptr; }
    // trunc(zoom * v).
    int Zoomed(int v) const { return static_cast<int>(zoom * static_cast<float>(v)); }
};
