// DocumentStream: the byte form of a whole document (signature, header,
// pictures, counted pools). The content of a document file and of every undo
// snapshot.
#pragma once
#include <cstdio>
#include "core/document_header.h"
#include "core/object_record.h"
#include "core/plus_record.h"
#include "core/table_record.h"

const int kStreamSignatureBytes = 10;
extern const char kDocumentStreamSignature[11];   // "TLY00132  "

// The parts of the model a stream is written from and read into. The pools
// have their full number of slots (10,001 objects, 101 tables, 101 plus objects).
struct DocumentModel {
    DocumentHeader* header = nullptr;
    ObjectRecord* objects = nullptr;
    TableRecord* tables = nullptr;
    PlusObjectRecord* plusObjects = nullptr;
    bool is64BitBuild = false;
};

// The application object's document.
DocumentModel AppDocumentModel();

// Writes the present document to an open file; 1, or 0 when a write or a
// picture's bytes failed (nothing is reported here: the caller tells the user,
// with the memory message when memory could not be had on the way, which
// is noted: core/memory_shortage.h). Throws nothing; the document is as it
// was after any failure.
int WriteDocumentStream(FILE* file);
int WriteDocumentStream(const DocumentModel& model, FILE* file);

// Replaces the document by the stream in an open file; 1, or 0 after a message.
// The caller has released the present pictures, texts and links. On 0 every
// picture and buffer this read made is released again and the three counts
// are 0, so the caller only has to re-make the pools.
int ReadDocumentStream(FILE* file);
int ReadDocumentStream(const DocumentModel& model, FILE* file);

// How far from the slide's corner a position, and how large a half size or
// an offset, may be: twice the largest slide, so that the largest zoom
// multiplies a position plus a size, and sums of a few, well within an int.
const int kMaxObjectReach = 32767;
// The widest line a record may ask for: well past the 20 pixels the pane
// offers, far below what the system's wide lines can take at any zoom.
const int kMaxStoredLineWidth = 100;

// Brings the header's fields that are used as indexes, sizes or loop bounds
// into their ranges (used after a read).
void ClampDocumentHeader(DocumentHeader& header);
// Likewise for one record, one table and one plus object. A record's and a
// table's positions, sizes, offsets, line widths and shape parameters are
// held to what drawing can take, its angles to finite numbers; every value an
// edited document holds is kept as it is.
void ClampObjectRecord(ObjectRecord& record);
void ClampTableRecord(TableRecord& table);
void ClampPlusObjectRecord(PlusObjectRecord& plus);

// Frees the text and link buffers and releases the pictures of slots
// [0, count) and the interlude picture of the model; nulls the cells.
void ReleaseModelBuffers(const DocumentModel& model, int count);
