// The pages of the property pane and the write-back of each group label.
#include "props/property_pages.h"
#include "props/pages.h"

const PropertyPageEntry kPropertyPages[kPaneTypeCount] = {
    {{}},                                          // 0 nothing
    {{&CPropertiesWnd::AddViewProperties}},        // 1 the view
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddOutlinePatternProperties}},   // 2 a node
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddOutlinePatternProperties,
      &CPropertiesWnd::AddArcEndProperties}},      // 3 a connector
    {{&CPropertiesWnd::AddObjectProperties, &CPropertiesWnd::AddArcEndProperties}},   // 4 a connector end
    {{&CPropertiesWnd::AddTableProperties, &CPropertiesWnd::AddCellProperties}},      // 5 a table
    {{}},                                          // 6 a side
    {{}},                                          // 7 a decorated text
    {{&CPropertiesWnd::AddMediaProperties}},       // 8 an animated GIF
    {{&CPropertiesWnd::AddMediaProperties}},       // 9 a video
};

const PropertyGroupRoute kPropertyGroupRoutes[] = {
    {"ビュー", nullptr, {HandleViewItems}},
    {"オブジェクト", nullptr, {HandleMediaItems, HandleNodeItems, HandleObjectCommonItems, HandleArcItems, HandleNodeShapeItems}},
    {"辺", nullptr, {}},
    {"辺模様", nullptr, {}},
    {"角模様", "アーク模様", {HandleOutlinePatternItems}},
    {"テキストと配置", nullptr, {}},
    {"文字", nullptr, {}},
    {"テキスト矩形", nullptr, {}},
    {"アーク終端", nullptr, {HandleArcEndItems}},
    {"装飾文字", nullptr, {}},
    {"装飾文字の外枠", nullptr, {}},
    {"表", nullptr, {HandleTableItems}},
    {"セル", nullptr, {HandleCellItems}},
};
const int kPropertyGroupRouteCount = sizeof(kPropertyGroupRoutes) / sizeof(kPropertyGroupRoutes[0]);

const PropertyItemsBuilder kArcItemsBuilder = &CPropertiesWnd::AddArcProperties;
const PropertyItemsBuilder kNodeShapeItemsBuilder = &CPropertiesWnd::AddNodeShapeProperties;
