// The editor window's services to the application core, as far as the
// window exists: without a ribbon, a view or a slide strip they do nothing.
#include "editor/editor_services.h"
#include "editor/page_view.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/ribbon_bar.h"

bool ViewIsTestPlayingVideo()
{
    return theApp.view && theApp.view->videoPreview.active;
}

bool ActivateRibbonCategoryByPrefix(const std::string& prefix)
{
    return theApp.ribbonBar && theApp.ribbonBar->ActivateCategoryByPrefix(prefix) == 1;
}

std::string ActiveRibbonCategoryName()
{
    return theApp.ribbonBar ? theApp.ribbonBar->ActiveCategoryName() : theApp.lastRibbonCategory;
}

void RefreshStripThumbnail(int slide)
{
    if (theApp.pageView)
        theApp.pageView->RefreshThumbnail(slide);
}
