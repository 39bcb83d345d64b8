#include "core/reset_document.h"
#include "core/document_context.h"
#include "core/document_defaults.h"

int ResetDocument()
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
    return ok;
}
