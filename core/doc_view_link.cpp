// The editing view's hooks, kept apart from the undo code so that the
// picture helpers reach them without it.
#include "core/doc_view_link.h"

namespace {
DocViewLink g_link;
}

void SetDocViewLink(const DocViewLink& link) { g_link = link; }
const DocViewLink& GetDocViewLink() { return g_link; }
