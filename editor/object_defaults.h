// The main selection's attributes as the defaults of new objects: the
// profile sections "NODE", "ARC" and "TEXT" that AddObject reads.
#pragma once

class CM30715View;
struct ObjectRecord;

// Writes the line, fill, shadow and end values of `r` into "NODE" (a node) or
// "ARC" (any other kind), and its font into "TEXT". A fill or line colour of
// -1 (none) leaves the stored one as it was.
void WriteObjectDefaults(const ObjectRecord& r);
// Writes the text frame values of `r` (margins, alignment, colours, font,
// frame line and shadow) into "TEXT".
void WriteTextDefaults(const ObjectRecord& r);

// The commands: with an object as main selection, ask (30004 / 30005), write,
// and confirm with 30006. Nothing without a main selection or after No.
void SaveObjectDefaults(CM30715View* view);
void SaveTextDefaults(CM30715View* view);
