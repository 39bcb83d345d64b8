// The decorated-text groups of the property pane: "装飾文字" and
// "装飾文字の外枠" (props/page_deco.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "props/page_edit.h"
#include "props/property_routing.h"

// The thirteen style parameter items, shown by the style that uses them.
const int kDecoParamItemCount = 13;

// The group "装飾文字" of decorated text `objectIndex`: its items, with the
// parameter items its style does not use hidden; null when the index is no
// decorated text or an item could not be made.
std::unique_ptr<FwPropItem> BuildDecoTextGroup(const DocumentPools& doc, int objectIndex, const PageImages& images, HIMAGELIST textButtons);
// The group "装飾文字の外枠"; null as above.
std::unique_ptr<FwPropItem> BuildDecoTextFrameGroup(const DocumentPools& doc, int objectIndex, const PageImages& images);
// The text and the entries of the frame's fill-kind list for a fill kind.
std::string DecoFrameFillText(int fillKind);
std::vector<std::string> DecoFrameFillEntries(int fillKind);

// The write-backs of the two groups.
bool HandleDecoTextItems(PropertyEdit& edit);
bool HandleDecoTextFrameItems(PropertyEdit& edit);
