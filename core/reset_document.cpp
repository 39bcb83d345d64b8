#include "core/reset_document.h"
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/doc_view_link.h"

namespace {
NewDocumentFiller newDocumentFiller = nullptr;
}

void SetNewDocumentFiller(NewDocumentFiller filler)
{
    newDocumentFiller = filler;
}

int ResetDocument(CM30715View* view)
{
    DocumentPools& doc = Doc();
    int ok = 1;
    // The interlude picture belongs to the document even when it has no objects.
    doc.ReleasePictures();
    if (doc.header.objectCount > 0 || !doc.PoolsReady()) {
        doc.FreeTexts();
        ok = doc.AllocatePools();
    }
    SetNewDocumentHeader(doc.header);
    if (ok && doc.plusObjects && newDocumentFiller)
        newDocumentFiller(view);
    const DocViewLink& link = GetDocViewLink();
    if (link.stripExists && link.stripExists() && link.updateStatusBar)
        link.updateStatusBar(1);
    return ok;
}
