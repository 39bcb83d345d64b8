// The pages of the property pane and the write-back of each group label.
#include "props/property_pages.h"
#include "props/page_deco.h"
#include "props/pages.h"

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

const PropertyGroupRoute kPropertyGroupRoutes[] = {
    {"ビュー", nullptr, {HandleViewItems}},
    {"オブジェクト", nullptr, {HandleMediaItems, HandleNodeItems, HandleObjectCommonItems, HandleArcItems, HandleNodeShapeItems}},
    {"辺", nullptr, {HandleSideItems}},
    {"辺模様", nullptr, {HandleSideItems}},
    {"角模様", "アーク模様", {HandleOutlinePatternItems}},
    {"テキストと配置", nullptr, {HandleTextLayoutItems}},
    {"文字", nullptr, {HandleFontItems}},
    {"テキスト矩形", nullptr, {HandleTextRectItems}},
    {"アーク終端", nullptr, {HandleArcEndItems}},
    {"装飾文字", nullptr, {HandleDecoTextItems}},
    {"装飾文字の外枠", nullptr, {HandleDecoTextFrameItems}},
    {"表", nullptr, {HandleTableItems}},
    {"セル", nullptr, {HandleCellItems}},
};
const int kPropertyGroupRouteCount = sizeof(kPropertyGroupRoutes) / sizeof(kPropertyGroupRoutes[0]);

const PropertyItemsBuilder kArcItemsBuilder = &CPropertiesWnd::AddArcProperties;
const PropertyItemsBuilder kNodeShapeItemsBuilder = &CPropertiesWnd::AddNodeShapeProperties;
