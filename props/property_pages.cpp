// The pages of the property pane and the write-back of each group.
#include "props/property_pages.h"
#include "props/page_deco.h"
#include "props/pages.h"

// One row per PropertyPaneType, in enum order, holding the builders of that page's groups in the
// order they are called. Slots left out of a row are null, so row 0 names no builder and the empty
// page gets no group. Pages 8 and 9 share one builder, and the node and connector rows share their
// first five.
const PropertyPageEntry kPropertyPages[kPaneTypeCount] = {
    {{}},                                          // 0 nothing
    {{&CPropertiesWnd::AddViewProperties}},        // 1 the view
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddOutlinePatternProperties,
      &CPropertiesWnd::AddTextLayoutProperties, &CPropertiesWnd::AddFontProperties,
      &CPropertiesWnd::AddTextRectProperties}},    // 2 a node
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddOutlinePatternProperties,
      &CPropertiesWnd::AddTextLayoutProperties, &CPropertiesWnd::AddFontProperties,
      &CPropertiesWnd::AddTextRectProperties, &CPropertiesWnd::AddArcEndProperties}},   // 3 a connector
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddArcEndProperties}},   // 4 a connector end
    {{&CPropertiesWnd::AddTableProperties, &CPropertiesWnd::AddCellProperties}},      // 5 a table
    {{&CPropertiesWnd::AddSideProperties, &CPropertiesWnd::AddSidePatternProperties}},   // 6 a side
    {{&CPropertiesWnd::AddDecoTextProperties, &CPropertiesWnd::AddDecoTextFrameProperties,
      &CPropertiesWnd::AddFontProperties}},        // 7 a decorated text
    {{&CPropertiesWnd::AddMediaProperties}},       // 8 an animated GIF
    {{&CPropertiesWnd::AddMediaProperties}},       // 9 a video
};

// CMyGridCtrl::OnPropertyChanged takes the first row whose id equals the edited item's group and
// tries its handlers left to right until one returns true. In the object group, a handler listed
// earlier takes any item id it claims before later handlers see it. Both side groups share one
// handler.
const PropertyGroupRoute kPropertyGroupRoutes[] = {
    {kGroupIdView, {HandleViewItems}},
    {kGroupIdObject, {HandleMediaItems, HandleNodeItems, HandleObjectCommonItems, HandleArcItems, HandleNodeShapeItems}},
    {kGroupIdSide, {HandleSideItems}},
    {kGroupIdSidePattern, {HandleSideItems}},
    {kGroupIdOutlinePattern, {HandleOutlinePatternItems}},
    {kGroupIdTextLayout, {HandleTextLayoutItems}},
    {kGroupIdFont, {HandleFontItems}},
    {kGroupIdTextRect, {HandleTextRectItems}},
    {kGroupIdArcEnd, {HandleArcEndItems}},
    {kGroupIdDecoText, {HandleDecoTextItems}},
    {kGroupIdDecoTextFrame, {HandleDecoTextFrameItems}},
    {kGroupIdTable, {HandleTableItems}},
    {kGroupIdCell, {HandleCellItems}},
};
const int kPropertyGroupRouteCount = sizeof(kPropertyGroupRoutes) / sizeof(kPropertyGroupRoutes[0]);

const PropertyItemsBuilder kArcItemsBuilder = &CPropertiesWnd::AddArcProperties;
const PropertyItemsBuilder kNodeShapeItemsBuilder = &CPropertiesWnd::AddNodeShapeProperties;
