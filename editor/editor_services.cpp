// The editor window's services to the application core, as far as the
// window exists: without a ribbon, a view or a slide strip they do nothing.
#include "editor/editor_services.h"
#include "editor/app.h"

bool ViewIsTestPlayingVideo()
{
    return false;   // no editing view that could play a video
}

bool ActivateRibbonCategoryByPrefix(const std::string& prefix)
{
    (void)prefix;
    return false;   // no ribbon yet
}

std::string ActiveRibbonCategoryName()
{
    return std::string();
}

void RefreshStripThumbnail(int slide)
{
    (void)slide;    // no slide strip yet
}

bool ShowManualWindow(const std::string& path, const std::string& name, HWND parent)
{
    (void)path;
    (void)name;
    (void)parent;
    return false;   // no help window yet
}
