#include "core/reset_document.h"
#include "core/app.h"
#include "core/app_helpers.h"
#include "core/document_defaults.h"

int ResetDocument(CM30715View* view)
{
    (void)view;
    CM30715App& app = theApp;
    int ok = 1;
    // The interlude picture belongs to the document even when it has no objects.
    app.ReleasePictures();
    if (app.header.objectCount > 0 || !app.PoolsReady()) {
        app.FreeTexts();
        ok = app.AllocatePools();
    }
    SetNewDocumentHeader(app.header);
    if (app.pageView)
        UpdateStatusBar(1);
    return ok;
}
