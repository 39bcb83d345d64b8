// Defaults of a new document and of a new object record. Object defaults
// come from the profile sections "NODE", "ARC" and "TEXT", each read with
// its own default.
#pragma once
#include "core/document_header.h"
#include "core/object_record.h"

// The face name of a new text when none is stored (or the stored one is too long).
extern const char kDefaultFaceName[];   // "Meiryo UI"

// Every field of a new document's header; the interlude picture is set to
// null (the caller has released it) and the reserved areas are not written.
void SetNewDocumentHeader(DocumentHeader& header);

// The node fill setting (profile "NODE" "refMen"), the one place it is read:
// as a solid fill colour it defaults to 0xF0CAA6, as the colour of the 17
// gradient colours and of the second fill to 0xFFEFEC.
const int kNodeFillColourDefault = 0xF0CAA6;
const int kNodeGradientColourDefault = 0xFFEFEC;
int NodeFillColourSetting();
int NodeGradientColourSetting();

// The defaults of one side set.
void SetSideStyleDefaults(SideStyle& side);

// A fill of `fillKind` in `fillColour`, its gradient colours all `colours`,
// no gradient pattern, turning with its object.
void SetFillDefaults(FillStyle& fill, int colours, int fillKind, int fillColour);

// A new record's place: `kind` on `slide`, its ends joined to nothing.
void SetNewObjectPlace(ObjectRecord& record, int kind, int slide);

// Every default of a new record of `kind` at the insertion point (x, y) on
// `slide`: connector ends free, half size 100 x 80, the text rectangle
// 100 x 80 centred on the point, attributes from the profile. `withText`
// is the creator's text being non-empty (a node with a text gets no fill
// and no text frame by default). The creator's fields (objectNumber, text,
// picture, transparent colour, kind and type parameters) are left to it;
// link and text are null, picture is null, the reserved cells untouched.
void FillObjectRecordDefaults(ObjectRecord& record, int kind, bool withText, int slide, int x, int y);
