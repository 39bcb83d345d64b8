// The new-document reset of the model.
#pragma once

class CM30715View;

// Releases the present document (pictures, texts, and the pools when the
// document had objects or has no pools) and writes every default of a new
// document's header. 1, or 0 when the pools could not be made again (after
// message 30001; the header then holds an empty document and no pool exists).
// The editing view's own part (scroll sizes, position, status bar) follows
// when the view exists.
int ResetDocument(CM30715View* view);

// What fills a new document after its header: the editor puts the built-in
// plus objects in (null: nothing, as in programs without them).
using NewDocumentFiller = void (*)(CM30715View* view);
void SetNewDocumentFiller(NewDocumentFiller filler);
