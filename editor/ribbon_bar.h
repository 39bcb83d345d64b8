// CMyRibbonBar: the editor's ribbon. It builds itself from the content
// table, binds the elements the program works with, lets shape buttons be
// dragged onto the view, restores and reports the active tab, and shows the
// context tabs.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "editor/ribbon_icons.h"
#include "fw/ribbon.h"

class CM30715View;

// Sent to the ribbon's parent when the ribbon's height changed (minimised or
// restored, by a double click on a tab or by the ribbon's own button): the
// parent lays its children out again.
const UINT kRibbonResizedMessage = WM_APP + 0x01F1;

class CMyRibbonBar : public FwRibbon, public FwRibbonHost {
public:
    // Makes the ribbon in the frame, with its pictures and content.
    bool CreateIn(HWND frame, UINT id);
    // Checks the eleven working elements and sets the galleries' tooltips;
    // 0 after message 30010 when one is missing.
    int BindElements();
    // The first visible ordinary tab whose name begins with `text` (up to
    // four bytes) becomes active; 1 when one did.
    int ActivateCategoryByPrefix(const std::string& text);
    // Fills and shows the test-playback tab for video object `index`.
    void ShowVideoContext(int index);
    // The colour tab, its sliders set from decorated text `index` (not for
    // the styles 0, 11 and 13, which take no colour correction).
    void ShowDecoColourContext(int index);
    // Hides (hide) or shows the editing tabs.
    void ShowEditCategories(bool hide);
    // The insertion kind a press on element `id` (gallery item `item`) of
    // the tab named `tab` drags, -1 when it drags none.
    static int DragInsertionValue(const std::string& tab, UINT id, int item);

    // FwRibbonHost
    void OnRibbonCategoryChanged(int index, const std::string& name) override;
    void OnRibbonResized() override;
    std::string RibbonTooltip(UINT id) override;
    // The application's recent-file list as it stands.
    bool RecentDocuments(std::vector<std::string>* paths) override;
    bool CanDragElement(UINT id, int galleryItem) override;
    // The gallery samples are drawn the first time they are shown: the
    // flares, and the decorated texts and decorative frames each as the
    // object its item inserts.
    void PrepareGalleryItems(UINT id, int first, int last) override;
    void OnRibbonDragEnd(UINT id, int galleryItem, POINT screen, bool dropped) override;

    RibbonImages images;
    std::vector<bool> decoTextSampleDrawn, decoFrameSampleDrawn, flareSampleDrawn;
};

// The ribbon's definition built from the content table, with the image
// indexes and gallery strips of `images` (which must outlive the ribbon).
FwRibbonDefinition BuildRibbonDefinition(const RibbonImages& images);
