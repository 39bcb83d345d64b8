// The tables that join the pane to its pages: the builders of each page's
// groups in order, the kind-specific builders of the object group, and the
// handlers of each group (by its id) in the order the write-back tries them. A page
// owner declares its functions here and adds them to the tables in
// props/property_pages.cpp (one line each).
#pragma once
#include "props/properties_wnd.h"
#include "props/property_routing.h"

typedef void (CPropertiesWnd::*PropertyGroupBuilder)();
typedef int (CPropertiesWnd::*PropertyItemsBuilder)(int objectIndex, FwPropItem* group);

const int kMaxPageGroups = 6;
const int kMaxGroupHandlers = 6;

struct PropertyPageEntry {
    PropertyGroupBuilder builders[kMaxPageGroups];   // null-ended
};

struct PropertyGroupRoute {
    PropertyGroupId group;
    PropertyGroupHandler handlers[kMaxGroupHandlers]; // null-ended, tried in order
};

// Index = PropertyPaneType.
extern const PropertyPageEntry kPropertyPages[kPaneTypeCount];
// One row a group id.
extern const PropertyGroupRoute kPropertyGroupRoutes[];
extern const int kPropertyGroupRouteCount;
// The connector items and the node shape parameters of the object group
// (null while their pages are not built).
extern const PropertyItemsBuilder kArcItemsBuilder;
extern const PropertyItemsBuilder kNodeShapeItemsBuilder;

// ---- handlers ----
// The view group (props/page_view.cpp)
bool HandleViewItems(PropertyEdit& edit);
// The object group: the common items (props/page_object.cpp) and the node items (props/page_node.cpp)
bool HandleObjectCommonItems(PropertyEdit& edit);
bool HandleNodeItems(PropertyEdit& edit);
// The object group of an animated GIF or a video (props/page_media.cpp)
bool HandleMediaItems(PropertyEdit& edit);
