// Writing, checking and placing the slide clipboard file.
#include "editor/slide_clipboard.h"
#include "core/picture_budget.h"
#include "core/app_helpers.h"
#include "core/byte_order.h"
#include "core/doc_buffers.h"
#include "core/doc_stream.h"
#include "core/message_ids.h"
#include "core/picture_io.h"
#include "fw/sjis.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace {


// A file larger than every slide that fits the pools is not a slide
// clipboard file; it is refused before it is read.
const long long kMaxClipboardBytes = 1LL << 30;

// A zero-length write succeeds without calling fwrite.
bool WriteAll(FILE* f, const void* p, size_t n)
{
    return n == 0 || fwrite(p, 1, n, f) == n;
}

// Reads the parts of the file in order, never past its end.
class ByteReader {
public:
    // Holds a read position over a borrowed buffer. The caller keeps the data alive for the
    // reader's lifetime.
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    size_t Left() const { return size_ - pos_; }
    // Reads a 4-byte count through Be32. Fails without moving when fewer than 4 bytes are left.
    bool Count(uint32_t* value)
    {
        if (Left() < 4)
            return false;
        *value = Be32(data_ + pos_);
        pos_ += 4;
        return true;
    }
    // All or nothing: on short data the position stays where it was and false is returned.
    bool Bytes(void* out, size_t n)
    {
        if (Left() < n)
            return false;
        if (n)
            std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }

private:
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A counted section of at most what is left of the data.
bool ReadSection(ByteReader& in, size_t n, std::vector<char>& out)
{
    // The length is checked before the resize, so a huge count from the file never allocates.
    if (n > in.Left())
        return false;
    out.resize(n);
    return in.Bytes(out.data(), n);
}

}  // namespace

// Writes every object and table whose slideIndex is slide, in one layout. The layout is: the
// object count and the table count, each object record with text and link cells zeroed and the
// picture cell set to 1 or 0 as a presence flag, then a length and bytes for each present picture,
// then all texts, then all links, then the raw table records. ParseSlideClipboard reads exactly
// this order. Returns 0, kMsgOpenFailed, or kMsgSlideCopyFailed after removing the partial file.
int WriteSlideClipboardFile(DocumentPools& doc, int slide, const std::string& path)
{
    std::vector<int> objects, tables;
    if (doc.objects)
        for (int i = 0; i < doc.header.objectCount; ++i)
            if (doc.objects[i].slideIndex == slide)
                objects.push_back(i);
    if (doc.tables)
        for (int t = 0; t < doc.header.tableCount; ++t)
            if (doc.tables[t].slideIndex == slide)
                tables.push_back(t);

    FILE* f = fopen(path.c_str(), "w+b");
    if (!f)
        return kMsgOpenFailed;
    bool ok = WriteCount32(f, (uint32_t)objects.size()) && WriteCount32(f, (uint32_t)tables.size());
    if (!ok) {
        fclose(f);
        remove(path.c_str());
        return kMsgSlideCopyFailed;
    }
    // Length rules, kept in the document's records as well.
    for (int i : objects) {
        ObjectRecord& r = doc.objects[i];
        const char* text = r.text;
        // Media nodes keep a positive stored textLength, and a negative one becomes 0. Other texts
        // are measured with strlen, so their stored length stops at the first zero byte.
        if (!text)
            r.textLength = 0;
        else if (IsMediaNode(r))
            r.textLength = r.textLength > 0 ? r.textLength : 0;
        else
            r.textLength = (int)std::strlen(text);
        const char* link = r.link;
        r.linkLength = link ? (int)std::strlen(link) : 0;
    }
    for (int i : objects) {
        // A copy is written so the live record keeps its pointers. Only the file sees the presence
        // flag and the zeroed cells.
        ObjectRecord copy = doc.objects[i];
        copy.picture.setRaw(doc.objects[i].picture ? 1 : 0);
        copy.text.setRaw(0);
        copy.link.setRaw(0);
        // Once a write fails, ok short-circuits every later write while the loops still run to the
        // end.
        ok = ok && WriteAll(f, &copy, sizeof copy);
    }
    for (int i : objects) {
        IPicture* picture = doc.objects[i].picture;
        if (!picture)
            continue;
        std::vector<unsigned char> bytes;
        if (!GetPictureBytes(picture, bytes))
            bytes.clear();   // a length of 0 keeps the reader in step
        ok = ok && WriteCount32(f, (uint32_t)bytes.size()) && WriteAll(f, bytes.data(), bytes.size());
    }
    for (int i : objects) {
        const ObjectRecord& r = doc.objects[i];
        if (r.textLength > 0)
            ok = ok && WriteAll(f, (const char*)r.text, (size_t)r.textLength);
    }
    for (int i : objects) {
        const ObjectRecord& r = doc.objects[i];
        if (r.linkLength > 0)
            ok = ok && WriteAll(f, (const char*)r.link, (size_t)r.linkLength);
    }
    for (int t : tables)
        ok = ok && WriteAll(f, &doc.tables[t], sizeof(TableRecord));
    // fflush and fclose are both checked, and fclose runs even after an earlier failure.
    ok = (fflush(f) == 0) && ok;
    ok = (fclose(f) == 0) && ok;
    if (!ok) {
        remove(path.c_str());
        return kMsgSlideCopyFailed;
    }
    return 0;
}

// Parses a buffer in WriteSlideClipboardFile's layout into out, which is reset first. Fails on:
// counts over kMaxObjects or kMaxTables, any section running past the end, a negative length, or
// bytes left over. After a false return out may hold a partial parse.
bool ParseSlideClipboard(const unsigned char* data, size_t size, SlideClipboardContent& out)
{
    out = SlideClipboardContent();
    ByteReader in(data, size);
    uint32_t n = 0, m = 0;
    if (!in.Count(&n) || !in.Count(&m) || n > (uint32_t)kMaxObjects || m > (uint32_t)kMaxTables)
        return false;
    // Checks that the fixed-size records fit before resizing anything. The caps on n and m keep
    // the products from overflowing.
    if (in.Left() < (size_t)n * sizeof(ObjectRecord) + (size_t)m * sizeof(TableRecord))
        return false;
    out.objects.resize(n);
    for (ObjectRecord& r : out.objects)
        if (!in.Bytes(&r, sizeof r))
            return false;
    out.pictures.resize(n);
    out.texts.resize(n);
    out.links.resize(n);
    for (uint32_t k = 0; k < n; ++k) {
        // A nonzero picture cell is the writer's presence flag, and only then does a
        // length-prefixed picture follow.
        if (out.objects[k].picture.raw() == 0)
            continue;
        uint32_t length = 0;
        if (!in.Count(&length) || length > in.Left())
            return false;
        out.pictures[k].resize(length);
        // The result can be ignored because length was just checked against Left.
        in.Bytes(out.pictures[k].data(), length);
    }
    for (uint32_t k = 0; k < n; ++k) {
        ObjectRecord& r = out.objects[k];
        if (r.textLength < 0 || (r.textLength > 0 && !ReadSection(in, (size_t)r.textLength, out.texts[k])))
            return false;
    }
    for (uint32_t k = 0; k < n; ++k) {
        ObjectRecord& r = out.objects[k];
        if (r.linkLength < 0 || (r.linkLength > 0 && !ReadSection(in, (size_t)r.linkLength, out.links[k])))
            return false;
    }
    out.tables.resize(m);
    for (TableRecord& t : out.tables)
        if (!in.Bytes(&t, sizeof t))
            return false;
    // The parse must consume the data exactly, so trailing bytes make the whole file invalid.
    if (in.Left() != 0)
        return false;
    for (ObjectRecord& r : out.objects) {
        // No cell of the writer's records is taken as a buffer of ours.
        r.picture.setRaw(0);
        r.text.setRaw(0);
        r.link.setRaw(0);
        // The clamp runs only after the pointer cells have been zeroed.
        ClampObjectRecord(r);
    }
    for (TableRecord& t : out.tables)
        ClampTableRecord(t);
    return true;
}

int ReadSlideClipboardFile(const std::string& path, SlideClipboardContent& out)
{
    out = SlideClipboardContent();
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return kMsgOpenFailed;
    std::vector<unsigned char> bytes;
    bool ok = fseek(f, 0, SEEK_END) == 0;
    long long size = ok ? (long long)_ftelli64(f) : -1;
    // The size is capped before the buffer is allocated. An oversized or unmeasurable file ends as
    // kMsgReadFailed.
    ok = ok && size >= 0 && size <= kMaxClipboardBytes && fseek(f, 0, SEEK_SET) == 0;
    try {
        if (ok) {
            bytes.resize((size_t)size);
            // An empty file skips fread and then fails in the parser at the first count.
            ok = bytes.empty() || fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
        }
        fclose(f);
        f = nullptr;
        if (!ok || !ParseSlideClipboard(bytes.data(), bytes.size(), out))
            return kMsgReadFailed;
    } catch (const std::bad_alloc&) {
        // A bad_alloc can come from the resize while the file is still open, or from the parse
        // after it has been closed. f is null in the second case.
        if (f)
            fclose(f);
        out = SlideClipboardContent();
        return kMsgNoMemory;
    }
    return 0;
}

void SlideClipboardBuffers::Clear()
{
    // Releases or frees every entry still owned here. Entries handed to the document were nulled
    // by PlaceSlideClipboardContent, so they are skipped.
    for (IPicture* picture : pictures)
        if (picture)
            picture->Release();
    for (char* text : texts)
        DeleteTextBuffer(text);
    for (char* link : links)
        DeleteTextBuffer(link);
    pictures.clear();
    texts.clear();
    links.clear();
}

namespace {

// A text or link in a buffer of its own, closed by a zero byte; null when
// it is empty. False when memory cannot be had for it.
bool MakeTextBuffer(const std::vector<char>& text, char*& buffer)
{
    buffer = nullptr;
    // An empty section gives a null buffer and still counts as success.
    if (text.empty())
        return true;
    buffer = NewTextBuffer(text.size() + 1);
    if (!buffer)
        return false;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return true;
}

int MakeBuffers(const SlideClipboardContent& content, SlideClipboardBuffers& made)
{
    const size_t n = content.objects.size();
    // Every entry starts null, so a Clear after a failure part-way through frees only what was
    // made.
    made.pictures.assign(n, nullptr);
    made.texts.assign(n, nullptr);
    made.links.assign(n, nullptr);
    for (size_t k = 0; k < n; ++k) {
        const std::vector<unsigned char>& picture = content.pictures[k];
        if (!picture.empty()) {
            // A document's hold keeps every picture, as its bytes when it
            // cannot be shown: null only when memory cannot keep even those.
            made.pictures[k] = LoadPictureFromBytes(picture.data(), picture.size(), DocumentPictureHold());
            if (!made.pictures[k])
                return kMsgNoMemory;
        }
        if (!MakeTextBuffer(content.texts[k], made.texts[k]) || !MakeTextBuffer(content.links[k], made.links[k]))
            return kMsgNoMemory;
    }
    return 0;
}

}  // namespace

int MakeSlideClipboardBuffers(const SlideClipboardContent& content, SlideClipboardBuffers& made)
{
    // Buffers left from an earlier call are released first.
    made.Clear();
    int result;
    try {
        result = MakeBuffers(content, made);
    } catch (const std::bad_alloc&) {
        result = kMsgNoMemory;
    }
    // On any failure nothing is left in made.
    if (result)
        made.Clear();
    return result;
}

// Appends content's objects and tables after the current ones, on slide a, with fresh object
// numbers. When made is given, its vectors must hold one entry per object (otherwise
// kMsgNoMemory), and each entry is taken over. Without it, buffers are built into a local set.
// Returns 0, kMsgTooMany (with the counts written to prefix when given), or kMsgNoMemory.
int PlaceSlideClipboardContent(DocumentPools& doc, const SlideClipboardContent& content, int a,
                               std::string* prefix, SlideClipboardBuffers* made)
{
    UndecodedPictureReport report;
    DocumentHeader& h = doc.header;
    const int n = (int)content.objects.size();
    const int m = (int)content.tables.size();
    // Both caps are checked before anything is changed. With 990 objects and 20 pasted, prefix
    // reads "1010 > " followed by kMaxObjects.
    if (n > 0 && h.objectCount + n > kMaxObjects) {
        if (prefix)
            *prefix = sjis::Format("%d > %d\n", h.objectCount + n, kMaxObjects);
        return kMsgTooMany;
    }
    if (m > 0 && h.tableCount + m > kMaxTables) {
        if (prefix)
            *prefix = sjis::Format("%d > %d\n表", h.tableCount + m, kMaxTables);
        return kMsgTooMany;
    }
    SlideClipboardBuffers own;
    if (!made) {
        if (MakeSlideClipboardBuffers(content, own)) {
            report.Dismiss();
            return kMsgNoMemory;
        }
        made = &own;
    }
    if (made->pictures.size() != (size_t)n || made->texts.size() != (size_t)n || made->links.size() != (size_t)n)
        return kMsgNoMemory;
    // New numbers start past the largest existing objectNumber. With a maximum of 12 and three
    // pasted objects they are 13, 14 and 15.
    int maxNumber = 0;
    for (int i = 0; i < h.objectCount; ++i)
        maxNumber = doc.objects[i].objectNumber > maxNumber ? doc.objects[i].objectNumber : maxNumber;
    // With duplicate numbers in the file, emplace keeps the first mapping, so ends naming that
    // number go to the first copy.
    std::map<int, int> numbers;   // number in the file -> number given
    try {
        // The map is built before any record is written, so running out of memory here leaves the
        // document unchanged.
        for (int k = 0; k < n; ++k)
            numbers.emplace(content.objects[k].objectNumber, maxNumber + k + 1);
    } catch (const std::bad_alloc&) {
        report.Dismiss();
        return kMsgNoMemory;
    }

    const int first = h.objectCount;
    for (int k = 0; k < n; ++k) {
        ObjectRecord& r = doc.objects[first + k];
        r = content.objects[k];
        r.slideIndex = a;
        r.colourSeed = CopiedColourSeed(content.objects[k]);   // the copy keeps its colours
        r.objectNumber = maxNumber + k + 1;
        for (int end = 0; end < 2; ++end) {
            int& number = end == 0 ? r.fromObject : r.toObject;
            int& point = end == 0 ? r.fromPoint : r.toPoint;
            if (number == kNoObject)
                continue;
            auto found = numbers.find(number);
            // Only a connector keeps an end, and only when the end names an object from the same
            // clipboard. If file object 8 became 14, fromObject 8 becomes 14. An end naming an
            // object outside the clipboard becomes kNoObject at kConnectFree.
            if (found != numbers.end() && r.kind == kObjectKindConnector) {
                number = found->second;
            } else {
                number = kNoObject;
                point = kConnectFree;
            }
        }
        // Ownership moves to the document. Nulling made's entry keeps a later Clear from releasing
        // or freeing it.
        r.picture = made->pictures[k];
        made->pictures[k] = nullptr;
        r.text = made->texts[k];
        // The lengths come from the parsed sections, so they match the buffers actually placed.
        r.textLength = made->texts[k] ? (int)content.texts[k].size() : 0;
        made->texts[k] = nullptr;
        r.link = made->links[k];
        r.linkLength = made->links[k] ? (int)content.links[k].size() : 0;
        made->links[k] = nullptr;
        // Zeroed runtimes leave the pasted objects unselected.
        if (doc.objectRuntimes)
            std::memset(&doc.objectRuntimes[first + k], 0, sizeof(ObjectRuntime));
    }
    // The counts are raised only after all the new records are filled in.
    h.objectCount += n;
    const int firstTable = h.tableCount;
    for (int k = 0; k < m; ++k) {
        doc.tables[firstTable + k] = content.tables[k];
        doc.tables[firstTable + k].slideIndex = a;
        if (doc.tableRuntimes)
            std::memset(&doc.tableRuntimes[firstTable + k], 0, sizeof(TableRuntime));
    }
    h.tableCount += m;
    return 0;
}
