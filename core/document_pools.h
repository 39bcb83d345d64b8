// DocumentPools: the document model of a running program: the DocumentHeader
// and the five fixed pools (object records and their run-time data, tables
// and theirs, plus objects), made anew on every New and Open.
#pragma once
#include <windows.h>
#include <cstddef>
#include "core/document_header.h"
#include "core/object_record.h"
#include "core/object_runtime.h"
#include "core/plus_record.h"
#include "core/table_record.h"

// Pool slots.
const int kObjectRuntimeSlots = kObjectPoolSlots;
const int kTableRuntimeSlots = kTablePoolSlots;

// Pool sizes in bytes.
const size_t kObjectPoolBytes = sizeof(ObjectRecord) * kObjectPoolSlots;
const size_t kObjectRuntimePoolBytes = sizeof(ObjectRuntime) * kObjectRuntimeSlots;
const size_t kTablePoolBytes = sizeof(TableRecord) * kTablePoolSlots;
const size_t kTableRuntimePoolBytes = sizeof(TableRuntime) * kTableRuntimeSlots;
const size_t kPlusPoolBytes = sizeof(PlusObjectRecord) * kPlusPoolSlots;

class DocumentPools {
public:
    DocumentPools();
    virtual ~DocumentPools();
    DocumentPools(const DocumentPools&) = delete;
    DocumentPools& operator=(const DocumentPools&) = delete;

    // Frees and re-makes the five pools, zero-filled. 1, or 0 after message
    // 30001; on 0 no pool is left allocated (all five pointers are null) and
    // the three counts of the header are 0.
    int AllocatePools();
    // Releases the interlude picture and the pictures of records 0 ..
    // objectCount - 1, nulling their cells.
    void ReleasePictures();
    // Frees the text and link buffers of every object slot, nulling the cells.
    void FreeTexts();
    // Frees the five pools and nulls their pointers.
    void FreePools();
    bool PoolsReady() const;

    DocumentHeader header;
    ObjectRecord* objects = nullptr;            // kObjectPoolSlots
    ObjectRuntime* objectRuntimes = nullptr;    // kObjectRuntimeSlots
    TableRecord* tables = nullptr;              // kTablePoolSlots
    TableRuntime* tableRuntimes = nullptr;      // kTableRuntimeSlots
    PlusObjectRecord* plusObjects = nullptr;    // kPlusPoolSlots
};

// Clears the text layout of both render modes for one object (index >= 0) or
// for all (index < 0) in the running program's document. Every change of an
// object's text, font, size, margins or shape calls it.
void InvalidateTextLayout(int index);
// The slots a kept text layout can be in: past every slot that held an
// object when the layout code or this bound last looked, so clearing all
// layouts touches no page of the pool that was never used.
int TextLayoutSlotBound();
// Notes that the object in slot `index` was laid out.
void NoteTextLaidOut(int index);

// How the pools get their memory: zero-filled blocks of fresh pages. A test
// may put another allocator in (null restores this one).
using PoolAllocateFn = void* (*)(size_t bytes);
using PoolFreeFn = void (*)(void* block);
void SetPoolAllocator(PoolAllocateFn allocate, PoolFreeFn release);
