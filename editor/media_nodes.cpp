// What kind of media a node of the object pool holds.
#include "editor/media_nodes.h"
#include "editor/app.h"
#include "core/object_record.h"

namespace {

// An index counts only while the pool exists and lies below the header's object count; each query
// below returns 0 for any other index.
bool ValidIndex(int index)
{
    return Doc().objects && index >= 0 && index < Doc().header.objectCount;
}

const ObjectRecord& Rec(int index)
{
    return Doc().objects[index];
}

}   // namespace

int IsVideoObject(int index)
{
    return ValidIndex(index) && Rec(index).nodeType == kNodeTypePicture &&
                   Rec(index).params[kParamMediaKind] == kMediaVideo
               ? 1
               : 0;
}

int IsAnimeGifObject(int index)
{
    return ValidIndex(index) && Rec(index).nodeType == kNodeTypePicture &&
                   Rec(index).params[kParamMediaKind] == kMediaAnimatedGif
               ? 1
               : 0;
}

// The record's kind must be a node and it must not show a video, so a picture holding an animated
// GIF still returns 1.
int IsNonVideoNode(int index)
{
    return ValidIndex(index) && Rec(index).kind == kObjectKindNode && !IsVideoObject(index) ? 1 : 0;
}
