// The new-document reset of the model.
#pragma once

// Releases the present document (pictures, texts, and the pools when the
// document had objects or has no pools) and writes every default of a new
// document's header. 1, or 0 when the pools could not be made again (after
// message 30001; the header then holds an empty document and no pool exists).
int ResetDocument();
