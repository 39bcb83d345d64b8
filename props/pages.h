// Builders and write-backs of the pages in the page_* files (see
// page_edit.h for how they plug into the pane).
#pragma once
#include <memory>
#include "props/page_edit.h"

class DocumentPools;
class FwPropertyGrid;

// ---- connector items of the group "オブジェクト" (page_arc.cpp) ----

// Adds the connector kind and its parameters to the group being built for
// connector `objectIndex`; the parameters the kind has no use for are hidden.
void BuildArcItems(const DocumentPools& doc, FwPropItem& group, int objectIndex, const PageImages& images);
// Shows the connector items of the group as connector `objectIndex` is now:
// the kind, the labels, descriptions, ranges and values of its parameters,
// and which of them are shown.
void RefreshArcItems(const DocumentPools& doc, FwPropItem& group, int objectIndex);
bool WriteArcItem(PropertyEdit& edit);

// ---- node shape parameters of the group "オブジェクト" (page_shape_params.cpp) ----

// Adds the shape parameter items of node `objectIndex` for its NodeType, or
// the multi-draw items of a plus-object node.
void BuildShapeParameterItems(const DocumentPools& doc, FwPropItem& group, int objectIndex);
bool WriteShapeParameter(PropertyEdit& edit);

// ---- corner and connector patterns (page_pattern.cpp) ----

// The groups "角模様" (a node) and "アーク模様" (a connector); null when
// the index is no object.
std::unique_ptr<FwPropItem> BuildCornerPatternGroup(const DocumentPools& doc, int objectIndex);
std::unique_ptr<FwPropItem> BuildArcPatternGroup(const DocumentPools& doc, int objectIndex);
bool WritePatternItem(PropertyEdit& edit);

// ---- connector ends (page_arc_end.cpp) ----

// The group "アーク終端" for the start (selectedHandle 0) or the end (9) of
// connector `objectIndex`; null for any other handle.
std::unique_ptr<FwPropItem> BuildArcEndGroup(const DocumentPools& doc, int objectIndex, const PageImages& images);
bool WriteArcEndItem(PropertyEdit& edit);

// ---- table and cells (page_table.cpp) ----

// The group "表" for the pane's selection index 10000 + t; null for an
// index below 10000 or a table not in the document.
std::unique_ptr<FwPropItem> BuildTableGroup(const DocumentPools& doc, int shownIndex, const PageImages& images);
// The group "セル" for the table engine's cell selection; null without one. `pane` gives the device context the font height is made for.
std::unique_ptr<FwPropItem> BuildCellGroup(const DocumentPools& doc, const PageImages& images, HWND pane);
bool WriteTableItem(PropertyEdit& edit);
bool WriteCellItem(PropertyEdit& edit);

// ---- text layout and font (page_text.cpp) ----

// The group "テキストと配置" of a node or connector, "文字" of a node,
// connector or decorated text (`pane`: the device context the font height
// is made for); null when the index is no object.
std::unique_ptr<FwPropItem> BuildTextLayoutGroup(const DocumentPools& doc, int objectIndex);
std::unique_ptr<FwPropItem> BuildFontGroup(const DocumentPools& doc, int objectIndex, HWND pane);
bool WriteTextLayoutItem(PropertyEdit& edit);
bool WriteFontItem(PropertyEdit& edit);

// ---- the rectangle behind the text (page_text_rect.cpp) ----

std::unique_ptr<FwPropItem> BuildTextRectGroup(const DocumentPools& doc, int objectIndex, const PageImages& images);
bool WriteTextRectItem(PropertyEdit& edit);

// ---- sides and side patterns (page_side.cpp) ----

// The groups "辺" and "辺模様" for side `side` (0..3) of the object; null
// for no object or no side.
std::unique_ptr<FwPropItem> BuildSideGroup(const DocumentPools& doc, int objectIndex, int side);
std::unique_ptr<FwPropItem> BuildSidePatternGroup(const DocumentPools& doc, int objectIndex, int side);
// Both groups' write-back, to edit.selectedSide; nothing without a side.
bool WriteSideItem(PropertyEdit& edit);

// ---- the group handlers of the pane's write-back (page_hookup.cpp) ----
// The object group's connector items and node shape parameters, the
// outline patterns, the connector ends, the table and its cells, the texts
// and the sides.
bool HandleArcItems(PropertyEdit& edit);
bool HandleNodeShapeItems(PropertyEdit& edit);
bool HandleOutlinePatternItems(PropertyEdit& edit);
bool HandleArcEndItems(PropertyEdit& edit);
bool HandleTableItems(PropertyEdit& edit);
bool HandleCellItems(PropertyEdit& edit);
bool HandleTextLayoutItems(PropertyEdit& edit);
bool HandleFontItems(PropertyEdit& edit);
bool HandleTextRectItems(PropertyEdit& edit);
bool HandleSideItems(PropertyEdit& edit);
