// The slide clipboard file "Copy.tmp": one slide's objects with their
// pictures, texts and links, and its tables, written by a slide copy and
// read by a slide paste (in this editor or another one).
//
// Layout: object count N and table count M (4 bytes each, most significant
// first); N object records of 1304 bytes; for every record whose picture cell
// is set, a 4-byte length L (most significant first) and L bytes of the
// picture's saved form (L may be 0: the picture gave no bytes); for every
// record with textLength > 0, that many text bytes; for every record with
// linkLength > 0, that many link bytes; M table records of 86,600 bytes.
// The records' text and link cells are written as 0 and their picture cell
// as 1 or 0: no address of the writing program is stored.
#pragma once
#include <string>
#include <vector>
#include "core/document_pools.h"

const char kSlideClipboardName[] = "Copy.tmp";

// A slide clipboard file read and checked, not yet in the document.
struct SlideClipboardContent {
    std::vector<ObjectRecord> objects;
    std::vector<std::vector<unsigned char>> pictures;   // per object; empty: none
    std::vector<std::vector<char>> texts;               // per object; empty: none
    std::vector<std::vector<char>> links;               // per object; empty: none
    std::vector<TableRecord> tables;
};

// Writes slide `slide` of the document to the file (created or truncated).
// The written records' textLength and linkLength are also set in the
// document. 0, or the message id of the failure: 30026 the file cannot be
// made, 30063 a write failed (the file is then deleted).
int WriteSlideClipboardFile(DocumentPools& doc, int slide, const std::string& path);

// Checks the bytes of a slide clipboard file and takes them apart. False when
// a count or length is out of range, the data ends early or goes on after
// the last table.
bool ParseSlideClipboard(const unsigned char* data, size_t size, SlideClipboardContent& out);

// Reads and checks the file. 0, or 30026 (cannot be opened), 30045 (a
// read failed or the contents are damaged) or kMsgNoMemory (memory cannot
// hold the file or its parts).
int ReadSlideClipboardFile(const std::string& path, SlideClipboardContent& out);

// The pictures, texts and links of the content's objects, each in a buffer
// of its own, made before the document changes; released with this unless
// a placement took them.
struct SlideClipboardBuffers {
    std::vector<IPicture*> pictures;
    std::vector<char*> texts, links;
    SlideClipboardBuffers() = default;
    ~SlideClipboardBuffers() { Clear(); }
    SlideClipboardBuffers(const SlideClipboardBuffers&) = delete;
    SlideClipboardBuffers& operator=(const SlideClipboardBuffers&) = delete;
    void Clear();
};

// Makes the buffers of the content's objects (a picture that cannot be shown
// is kept as its bytes, as a document keeps it). 0, or kMsgNoMemory when
// memory cannot be had for one of them, the picture's bytes included: then
// none is kept.
int MakeSlideClipboardBuffers(const SlideClipboardContent& content, SlideClipboardBuffers& made);

// Puts the content onto slide a: objects after the document's objects with
// new numbers above every number in use (consecutive in file order), the
// connector ends between them renumbered, ends to objects not copied set
// free; pictures, texts and links in buffers of their own (those of `made`,
// taken over, when it is given; else made here); tables after the
// document's tables. 0, or 30043 with `prefix` set ("%d > %d\n" for objects,
// "%d > %d\n表" for tables) when a pool would overflow, or kMsgNoMemory when
// memory cannot be had for the buffers; then nothing is added.
int PlaceSlideClipboardContent(DocumentPools& doc, const SlideClipboardContent& content, int a,
                               std::string* prefix, SlideClipboardBuffers* made = nullptr);
