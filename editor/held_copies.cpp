/*
 * Frees a held copy's object records with the text and link buffers and picture references each
 * owns, then its table arrays, leaving the pointers null and the counts at zero.
 */
#include "editor/held_copies.h"
#include "core/doc_buffers.h"
#include <ocidl.h>
#include <cstdlib>

void ReleaseHeldObjects(HeldCopies& held)
{
    // With objects null or a count of -1 the loop runs zero times, and the count still ends at 0.
    for (int i = 0; held.objects && i < held.objectCount; ++i) {
        ObjectRecord& r = held.objects[i];
        DeleteTextBuffer(r.text);
        r.text = nullptr;
        DeleteTextBuffer(r.link);
        r.link = nullptr;
        if (IPicture* p = r.picture)
            p->Release();
        r.picture = nullptr;
    }
    std::free(held.objects);
    std::free(held.runtimes);
    held.objects = nullptr;
    held.runtimes = nullptr;
    held.objectCount = 0;
}

void ReleaseHeldTables(HeldCopies& held)
{
    std::free(held.tables);
    std::free(held.tableRuntimes);
    held.tables = nullptr;
    held.tableRuntimes = nullptr;
    held.tableCount = 0;
}
