/*
 * Replaces one object's link with a freshly allocated copy of the text, and frees the old buffer
 * only after the copy exists.
 */
#include "editor/object_link.h"
#include "core/doc_buffers.h"
#include "editor/app.h"
#include <cstdlib>
#include <cstring>

bool SetObjectLink(int index, const std::string& text)
{
    if (text.empty() || !Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return false;
    char* copy = NewTextBuffer(text.size() + 1);
    if (!copy)
        return false;
    // Copies size + 1 bytes so the terminating null comes along.
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ObjectRecord& r = Doc().objects[index];
    DeleteTextBuffer(r.link);
    r.link = copy;
    return true;
}
