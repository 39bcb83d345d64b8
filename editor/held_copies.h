// What the editing view holds of a copy: the copied objects and tables as
// whole records that own their texts, links and pictures, where the copy was
// taken, and the start and end blocks copied from a connector.
#pragma once
#include <windows.h>
#include "core/object_record.h"

struct ObjectRuntime;
struct TableRecord;
struct TableRuntime;

struct HeldCopies {
    int objectCount = 0;   // -1: the connector-end memory is held, no records
    ObjectRecord* objects = nullptr;
    ObjectRuntime* runtimes = nullptr;
    POINT origin = {0, 0};
    int tableCount = 0;
    TableRecord* tables = nullptr;
    TableRuntime* tableRuntimes = nullptr;
    // Connector-end memory, held while objectCount is -1.
    ArcEndStyle arcEnds[2] = {};
};

// Frees the held object copies with their texts, links and pictures.
void ReleaseHeldObjects(HeldCopies& held);
void ReleaseHeldTables(HeldCopies& held);
