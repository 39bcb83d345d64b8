// The pages of the property pane and the write-back of each group label.
#include "props/property_pages.h"

const PropertyPageEntry kPropertyPages[kPaneTypeCount] = {
    {{}},                                          // 0 nothing
    {{&CPropertiesWnd::AddViewProperties}},        // 1 the view
    {{&CPropertiesWnd::AddObjectProperties}},      // 2 a node
    {{&CPropertiesWnd::AddObjectProperties}},      // 3 a connector
    {{&CPropertiesWnd::AddObjectProperties}},      // 4 a connector end
    {{}},                                          // 5 a table
    {{}},                                          // 6 a side
    {{}},                                          // 7 a decorated text
    {{}},                                          // 8 an animated GIF
    {{}},                                          // 9 a video
};

const PropertyGroupRoute kPropertyGroupRoutes[] = {
    {"ビュー", nullptr, {HandleViewItems}},
    {"オブジェクト", nullptr, {HandleNodeItems, HandleObjectCommonItems}},
    {"辺", nullptr, {}},
    {"辺模様", nullptr, {}},
    {"角模様", "アーク模様", {}},
    {"テキストと配置", nullptr, {}},
    {"文字", nullptr, {}},
    {"テキスト矩形", nullptr, {}},
    {"アーク終端", nullptr, {}},
    {"装飾文字", nullptr, {}},
    {"装飾文字の外枠", nullptr, {}},
    {"表", nullptr, {}},
    {"セル", nullptr, {}},
};
const int kPropertyGroupRouteCount = sizeof(kPropertyGroupRoutes) / sizeof(kPropertyGroupRoutes[0]);

const PropertyItemsBuilder kArcItemsBuilder = nullptr;
const PropertyItemsBuilder kNodeShapeItemsBuilder = nullptr;
