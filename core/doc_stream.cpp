#include "core/doc_stream.h"
#include "core/doc_buffers.h"
#include "core/doc_messages.h"
#include "core/memory_shortage.h"
#include "core/picture_io.h"
#include "core/text_length.h"
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

const char kDocumentStreamSignature[11] = "TLY00132  ";

namespace {

const int kMaxTransitionPattern = 214;
const int kMaxTransitionSpeed = 7;    // speeds run from 1 to 7
const int kMaxGridKind = 5;           // a hidden grid keeps its kind as -kind
const int kConnectorBodyHandle = 99;  // the body of the connector worked on
const int kStreamOutlinePoints = 241;
const int kLineStyles = 40;
const int kArcKinds = 24;
const int kDecoTextStyles = 16;
const float kMinZoom = 0.08f;
const float kMaxStoredZoom = (float)kMaxSlideSize / (float)kMinSlideSize;
// 16384 x 16384 at 32 bits per pixel is 1 GiB: still within a 32-bit size.
const int kMaxStoredSlideSize = 16384;

// ---- writing -----------------------------------------------------------

// The stream goes to the file through a block kept from one write to the next
// on each thread: a fresh block of this size costs milliseconds here, and each
// write to the file has its own cost, so small pieces are gathered and the
// file sees few large writes. Pieces as large as the block go straight to the
// file. Only the bytes gathered by this write are ever written from the block.
const size_t kWriteBlockBytes = 1 << 20;
// A picture's bytes pass through a buffer kept the same way, unless it has
// grown past this for some very large picture.
const size_t kKeptPictureBytes = 16 << 20;

struct WriteScratch {
    std::unique_ptr<unsigned char[]> block;
    std::vector<unsigned char> picture;
    std::vector<unsigned char> texts;
};

// This thread's scratch; its block is null when it could not be had (noted).
WriteScratch& KeptScratch()
{
    static thread_local WriteScratch scratch;
    if (!scratch.block) {
        scratch.block.reset(new (std::nothrow) unsigned char[kWriteBlockBytes]);
        if (!scratch.block)
            NoteMemoryShortage();
    }
    return scratch;
}

class StreamOut {
public:
    // Without a block nothing is written and the write fails.
    explicit StreamOut(FILE* f) : f_(f), scratch_(KeptScratch()), block_(scratch_.block.get()), ok_(block_ != nullptr) {}
    ~StreamOut()
    {
        if (scratch_.picture.capacity() > kKeptPictureBytes)
            std::vector<unsigned char>().swap(scratch_.picture);
    }
    // A buffer kept from one write to the next for the texts gathered
    // while the records' lengths are noted.
    std::vector<unsigned char>& TextScratch() { return scratch_.texts; }
    void Bytes(const void* p, size_t n)
    {
        if (!n || !ok_)
            return;
        if (n >= kWriteBlockBytes) {
            Direct(p, n);
            return;
        }
        const unsigned char* from = static_cast<const unsigned char*>(p);
        while (n) {
            if (used_ == kWriteBlockBytes)
                Flush();
            size_t k = kWriteBlockBytes - used_ < n ? kWriteBlockBytes - used_ : n;
            std::memcpy(block_ + used_, from, k);
            used_ += k;
            from += k;
            n -= k;
        }
    }
    void Count(uint32_t v)
    {
        unsigned char b[4] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16),
                              (unsigned char)(v >> 8), (unsigned char)v};
        Bytes(b, 4);
    }
    bool Picture(IPicture* picture)
    {
        std::vector<unsigned char>& bytes = scratch_.picture;
        if (!GetPictureBytes(picture, bytes) || bytes.empty() || bytes.size() > 0x7FFFFFFF) {
            ok_ = false;
            return false;
        }
        Count((uint32_t)bytes.size());
        Bytes(bytes.data(), bytes.size());
        return ok_;
    }
    // The block, emptied to the file first, for the caller to keep things in
    // until its next write; null after a failed write.
    unsigned char* EmptyBlock()
    {
        Flush();
        return ok_ ? block_ : nullptr;
    }
    // Hands n bytes to the file as they are, after what is gathered.
    void Direct(const void* p, size_t n)
    {
        Flush();
        Put(p, n);
    }
    // Hands what is gathered to the file.
    void Flush()
    {
        size_t n = used_;
        used_ = 0;
        Put(block_, n);
    }
    bool ok() const { return ok_; }

private:
    void Put(const void* p, size_t n)
    {
        if (n && ok_ && std::fwrite(p, 1, n, f_) != n)
            ok_ = false;
    }

    FILE* f_;
    WriteScratch& scratch_;
    unsigned char* block_;
    size_t used_ = 0;
    bool ok_;
};


// ---- reading -----------------------------------------------------------

class StreamIn {
public:
    explicit StreamIn(FILE* f) : f_(f)
    {
        long long here = _ftelli64(f);
        if (here >= 0 && _fseeki64(f, 0, SEEK_END) == 0) {
            long long end = _ftelli64(f);
            _fseeki64(f, here, SEEK_SET);
            if (end >= here)
                remaining_ = end - here;
        }
    }
    bool Bytes(void* p, size_t n)
    {
        // Compared unsigned: a length of -1 turned into a size_t must not
        // pass as a small negative number in a 64-bit build.
        if (remaining_ < 0 || (unsigned long long)n > (unsigned long long)remaining_)
            return false;
        if (n && std::fread(p, 1, n, f_) != n)
            return false;
        remaining_ -= (long long)n;
        return true;
    }
    bool Count(int32_t& v)
    {
        unsigned char b[4];
        if (!Bytes(b, 4))
            return false;
        v = (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]);
        return true;
    }
    // True when n more bytes are there to be read.
    bool Has(long long n) const { return n >= 0 && n <= remaining_; }
    // Reads a 4-byte length and that many bytes as a picture: 0, or the
    // message of the failure, kMsgWrongFormat when the stream is damaged. A
    // picture that cannot be shown comes back kept as its bytes (see
    // DocumentPictureHold), so that a save writes it back; one that memory
    // cannot even keep as its bytes fails the read (kMsgNoMemory) rather
    // than leaving the document without it.
    UINT Picture(IPicture*& picture)
    {
        picture = nullptr;
        int32_t n = 0;
        if (!Count(n) || n < 0 || !Has(n))
            return kMsgWrongFormat;
        if (n == 0)
            return 0;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)n);
        if (!block)
            return kMsgNoMemory;
        long long before = _ftelli64(f_);
        picture = ReadPicture(f_, block, (DWORD)n, DocumentPictureHold());
        long long after = _ftelli64(f_);
        if (after - before != n) {
            if (picture) {
                picture->Release();
                picture = nullptr;
            }
            return kMsgWrongFormat;
        }
        remaining_ -= n;
        return picture ? 0 : kMsgNoMemory;
    }
    FILE* file() const { return f_; }

private:
    FILE* f_;
    long long remaining_ = LLONG_MAX;
};

void FixString(char* s, size_t size)
{
    if (!std::memchr(s, 0, size))
        s[size - 1] = 0;
}

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void ClampLineStyle(int32_t& v)
{
    if (v < 0 || v >= kLineStyles)
        v = 0;
}

void Hold(int32_t& v, int lo, int hi)
{
    v = ClampInt(v, lo, hi);
}

void HoldReach(int32_t& v)
{
    Hold(v, -kMaxObjectReach, kMaxObjectReach);
}

void HoldWidth(int32_t& v)
{
    Hold(v, 0, kMaxStoredLineWidth);
}

const int kMaxShadowPercent = 1000;

// An angle in radians: a number only when finite, and brought within a turn
// of itself when it is so large that its sine and cosine mean nothing.
void HoldAngle(double& a)
{
    const double kTurns = 1e6;
    if (!std::isfinite(a))
        a = 0.0;
    else if (std::fabs(a) > kTurns)
        a = std::fmod(a, 6.283185307179586);
}

// Positions, sizes, offsets, widths, angles and shape parameters.
void ClampObjectGeometry(ObjectRecord& r)
{
    for (int32_t* v : {&r.fromX, &r.fromY, &r.toX, &r.toY, &r.centreX, &r.centreY, &r.halfWidth,
                       &r.halfHeight, &r.shadowX, &r.shadowY, &r.marginLeft, &r.marginTop,
                       &r.marginRight, &r.marginBottom, &r.frameShadowX, &r.frameShadowY,
                       &r.cutOutMarginH, &r.cutOutMarginV})
        HoldReach(*v);
    for (LONG* v : {&r.textRect.left, &r.textRect.top, &r.textRect.right, &r.textRect.bottom}) {
        int32_t x = *v;
        HoldReach(x);
        *v = x;
    }
    for (int32_t* v : {&r.lineWidth, &r.frameLineWidth, &r.patternLineWidth, &r.startEnd.endLineWidth,
                       &r.endEnd.endLineWidth})
        HoldWidth(*v);
    for (SideStyle& s : r.sides)
        HoldWidth(s.sidePatternLineWidth);
    for (ArcEndStyle* e : {&r.startEnd, &r.endEnd}) {
        HoldReach(e->endLength);
        HoldReach(e->endSize);
    }
    // The shadow's size in percent of the object (the pane offers 50 to 150).
    Hold(r.shadowSize, 0, kMaxShadowPercent);
    HoldAngle(r.rotation);
    HoldAngle(r.textAngle);
    // A picture node's parameters are its media settings (times in
    // milliseconds among them); a decorated text's are its style's.
    const bool shape = (r.kind == kObjectKindNode && r.nodeType != kNodeTypePicture) ||
                       r.kind == kObjectKindConnector;
    if (shape)
        for (int32_t& p : r.params)
            HoldReach(p);
}

std::string Format(const char* fmt, int a, int b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

} // namespace

// ---- clamps ----------------------------------------------------------------

void ClampDocumentHeader(DocumentHeader& h)
{
    h.slideCount = ClampInt(h.slideCount, 1, kMaxSlides);
    h.currentSlide = ClampInt(h.currentSlide, 0, h.slideCount - 1);
    // Fitting a picture to its real size or to the contents may take the slide
    // past the 5000 the size items offer; only sizes no surface could hold are cut.
    h.slideWidth = ClampInt(h.slideWidth, kMinSlideSize, kMaxStoredSlideSize);
    h.slideHeight = ClampInt(h.slideHeight, kMinSlideSize, kMaxStoredSlideSize);
    // The view's zoom rules give 0.08 to 10 (a 500-pixel slide at 5000 pixels).
    float z = h.zoom;
    if (!std::isfinite(z) || z <= 0.0f)
        z = 1.0f;
    if (z > kMaxStoredZoom)
        z = kMaxStoredZoom;
    if (z < kMinZoom)
        z = kMinZoom;
    h.zoom = z;
    for (int i = 0; i < kMaxSlides; ++i) {
        if (h.slideTransitions[i] > kMaxTransitionPattern)
            h.slideTransitions[i] = 0;
        if (h.slideSpeeds[i] > kMaxTransitionSpeed)
            h.slideSpeeds[i] = kMaxTransitionSpeed;
        h.slideCentres[i].x = ClampInt(h.slideCentres[i].x, 0, 10000);
        h.slideCentres[i].y = ClampInt(h.slideCentres[i].y, 0, 10000);
    }
    if (h.gridKind < -kMaxGridKind || h.gridKind > kMaxGridKind || h.gridKind == 0)
        h.gridKind = -1;
    if (h.slideShow.startMenu < 0 || h.slideShow.startMenu > 10)
        h.slideShow.startMenu = 1;
    if (h.slideShow.bellMode > 3)
        h.slideShow.bellMode = 0;
    if (h.slideShow.endNoticeMode > 3)
        h.slideShow.endNoticeMode = 0;
    FixString(h.slideShow.ClosingText, sizeof h.slideShow.ClosingText);
    // The selection fields are checked against the counts by the reader.
    if ((h.selectedHandle < -1 || h.selectedHandle > 63) && h.selectedHandle != kConnectorBodyHandle)
        h.selectedHandle = -1;
    if (h.currentAdjustHandle < -1 || h.currentAdjustHandle > 63)
        h.currentAdjustHandle = -1;
}

void ClampObjectRecord(ObjectRecord& r)
{
    r.slideIndex = ClampInt(r.slideIndex, 0, kMaxSlides - 1);
    r.pointCount = ClampInt(r.pointCount, 0, kStreamOutlinePoints);
    if (r.fromPoint < kConnectFree || r.fromPoint >= kStreamOutlinePoints)
        r.fromPoint = kConnectFree;
    if (r.toPoint < kConnectFree || r.toPoint >= kStreamOutlinePoints)
        r.toPoint = kConnectFree;
    if (r.kind == kObjectKindNode) {
        bool builtIn = r.nodeType >= kNodeTypePicture && r.nodeType <= kNodeTypeCount;
        bool plus = r.nodeType >= kNodeTypePlusBase && r.nodeType < kNodeTypePlusBase + kMaxPlusObjects;
        if (!builtIn && !plus)
            r.nodeType = kNodeTypeRectangle;
        if (r.nodeType == kNodeTypePicture) {
            if (r.params[kParamMediaKind] < kMediaStill || r.params[kParamMediaKind] > kMediaVideo)
                r.params[kParamMediaKind] = kMediaStill;
            // Types past kMediaTypeAsf (99: any other video file) are kept.
            if (r.params[kParamMediaType] < kMediaTypeAvi)
                r.params[kParamMediaType] = kMediaTypeAvi;
        }
        r.params[kParamCopiesAcross] = ClampInt(r.params[kParamCopiesAcross], 1, 100);
        r.params[kParamCopiesDown] = ClampInt(r.params[kParamCopiesDown], 1, 100);
    } else if (r.kind == kObjectKindConnector) {
        if (r.arcKind < 0 || r.arcKind >= kArcKinds)
            r.arcKind = 0;
    } else if (r.kind == kObjectKindDecoText) {
        if (r.params[kParamDecoTextStyle] < 0 || r.params[kParamDecoTextStyle] >= kDecoTextStyles)
            r.params[kParamDecoTextStyle] = 0;
    }
    ClampLineStyle(r.lineStyle);
    ClampLineStyle(r.frameLineStyle);
    ClampLineStyle(r.startEnd.endLineStyle);
    ClampLineStyle(r.endEnd.endLineStyle);
    if (r.lineCap < 0 || r.lineCap > 2)
        r.lineCap = kLineCapRound;
    if (r.lineJoin < 0 || r.lineJoin > 2)
        r.lineJoin = kLineJoinBevel;
    if (r.alignH < 0 || r.alignH > 2)
        r.alignH = kAlignCentre;
    if (r.alignV < 0 || r.alignV > 2)
        r.alignV = kAlignMiddle;
    if (r.verticalWriting < 0 || r.verticalWriting > 2)
        r.verticalWriting = kWriteHorizontal;
    if (r.patternPlace < 0 || r.patternPlace > 2)
        r.patternPlace = kPatternAllCorners;
    if (r.frameShadowDirection < 0 || r.frameShadowDirection > 8)
        r.frameShadowDirection = 0;
    if (r.startEnd.endKind < 0 || r.startEnd.endKind > 3)
        r.startEnd.endKind = kEndNone;
    if (r.endEnd.endKind < 0 || r.endEnd.endKind > 3)
        r.endEnd.endKind = kEndNone;
    for (SideStyle& s : r.sides)
        if (s.oppositeLink < 0 || s.oppositeLink > 2)
            s.oppositeLink = kOppositeNone;
    if (!std::memchr(r.faceName, 0, sizeof r.faceName))
        std::strcpy(r.faceName, "Meiryo UI");
    ClampObjectGeometry(r);
}


void ClampTableRecord(TableRecord& t)
{
    t.slideIndex = ClampInt(t.slideIndex, 0, kMaxSlides - 1);
    t.columnCount = ClampInt(t.columnCount, 1, kMaxTableColumns);
    t.rowCount = ClampInt(t.rowCount, 1, kMaxTableRows);
    ClampLineStyle(t.outlineStyle);
    for (int32_t* v : {&t.left, &t.top, &t.right, &t.bottom})
        HoldReach(*v);
    HoldWidth(t.outlineWidth);
    for (auto& column : t.cells)
        for (TableCell& c : column) {
            FixString(c.text, sizeof c.text);
            FixString(c.fontFace, sizeof c.fontFace);
            ClampLineStyle(c.diagonalStyle);
            ClampLineStyle(c.rightStyle);
            ClampLineStyle(c.bottomStyle);
            for (int32_t* w : {&c.diagonalWidth, &c.rightWidth, &c.bottomWidth})
                HoldWidth(*w);
            for (int32_t* m : {&c.marginLeft, &c.marginTop, &c.marginRight, &c.marginBottom})
                HoldReach(*m);
            if (c.horizontalAlign < 0 || c.horizontalAlign > 2)
                c.horizontalAlign = kAlignCentre;
            if (c.verticalAlign < 0 || c.verticalAlign > 2)
                c.verticalAlign = kAlignMiddle;
        }
}

void ClampPlusObjectRecord(PlusObjectRecord& p)
{
    FixString(p.name, sizeof p.name);
    p.pointCount = ClampInt(p.pointCount, 0, kPlusMaxPoints);
    p.pointCount -= p.pointCount % 3;   // whole entry triples only
    for (int32_t& b : p.blockFill)
        if (b < 0 || b > kPlusColours)
            b = 0;
}

// ---- release -----------------------------------------------------------

void ReleaseModelBuffers(const DocumentModel& m, int count)
{
    if (m.header && m.header->interludePicture) {
        m.header->interludePicture->Release();
        m.header->interludePicture = nullptr;
    }
    if (!m.objects)
        return;
    for (int i = 0; i < count && i < kObjectPoolSlots; ++i) {
        ObjectRecord& r = m.objects[i];
        if (r.picture) {
            r.picture->Release();
            r.picture = nullptr;
        }
        DeleteTextBuffer(r.text);
        r.text = nullptr;
        DeleteTextBuffer(r.link);
        r.link = nullptr;
    }
}

// ---- writer ------------------------------------------------------------

namespace {

// Lengths as the buffers are now. A media node keeps its byte count, but
// only while it has its bytes: a null buffer has length 0, so that the
// reader expects exactly what follows.
void NoteLengths(ObjectRecord& r, const char* text, const char* link)
{
    if (!text)
        r.textLength = 0;
    else if (!IsMediaNode(r))
        r.textLength = (int32_t)TextLength(text);
    r.linkLength = link ? (int32_t)TextLength(link) : 0;
}

// The records go from the pool to the file without a copy, as they lie in
// memory (their lengths noted first), except that for the time of the write
// each cell referring to a picture, text or link holds 1 when that item
// follows in the stream and 0 when not (the numbers in memory mean nothing
// outside this process); then each cell has its number back. The numbers
// wait in the write block, which holds nothing else meanwhile. Every record
// has its lengths noted, even after a failed write.
const int kCellsARecord = 3;
const int kRecordsAhead = 16;
static_assert(kCellsARecord * sizeof(uint32_t) * kMaxObjects <= kWriteBlockBytes,
              "the write block holds the cells of every record");

// The texts of the first records, gathered while their lengths are noted
// (each text is at hand then) and written after the pictures in one piece:
// those of records 0 .. upTo - 1, as many as fit in kGatheredTextBytes.
const size_t kGatheredTextBytes = 8 << 20;

struct GatheredTexts {
    std::vector<unsigned char>& bytes;
    size_t used = 0;
    int upTo = 0;
    bool full = false;

    void Add(int i, const char* text, int32_t length)
    {
        if (full)
            return;
        if (text) {
            const size_t n = (size_t)length;
            if (length < 0 || n > kGatheredTextBytes - used) {
                full = true;
                return;
            }
            // Without room for more, the texts from here on are written from
            // their own buffers.
            if (used + n > bytes.size() && !Grow(used + n)) {
                full = true;
                return;
            }
            std::memcpy(bytes.data() + used, text, n);
            used += n;
        }
        upTo = i + 1;
    }
    bool Grow(size_t needed)
    {
        try {
            bytes.resize(std::max(needed, std::min(kGatheredTextBytes, 2 * bytes.size() + (64 << 10))));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};

void WriteObjectRecords(StreamOut& out, ObjectRecord* objects, int count, GatheredTexts& texts)
{
    uint32_t* kept = reinterpret_cast<uint32_t*>(out.EmptyBlock());
    for (int i = 0; i < count; ++i) {
        // Records lie over a kilobyte apart and texts anywhere on the heap:
        // the lines this loop reads are asked for some records ahead.
        if (i + kRecordsAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(&objects[i + kRecordsAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + offsetof(ObjectRecord, link));
            __builtin_prefetch(ahead + offsetof(ObjectRecord, picture));
        }
        if (i + kRecordsAhead / 2 < count) {
            if (const char* text = objects[i + kRecordsAhead / 2].text)
                __builtin_prefetch(text);
        }
        // Each cell looked up once.
        ObjectRecord& r = objects[i];
        const char* const text = r.text;
        const char* const link = r.link;
        NoteLengths(r, text, link);
        if (!kept)
            continue;
        texts.Add(i, text, r.textLength);
        uint32_t* cells = kept + kCellsARecord * i;
        cells[0] = r.picture.raw();
        cells[1] = r.text.raw();
        cells[2] = r.link.raw();
        // A text or link cell says whether bytes follow, as the reader takes
        // it: by the noted length. An empty buffer, or one that starts with
        // its NUL, has none and comes back as no buffer.
        r.picture.setRaw(r.picture ? 1 : 0);
        r.text.setRaw(text && r.textLength != 0 ? 1 : 0);
        r.link.setRaw(link && r.linkLength != 0 ? 1 : 0);
    }
    if (!kept)
        return;
    out.Direct(objects, (size_t)count * sizeof(ObjectRecord));
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = objects[i];
        const uint32_t* cells = kept + kCellsARecord * i;
        r.picture.setRaw(cells[0]);
        r.text.setRaw(cells[1]);
        r.link.setRaw(cells[2]);
    }
}

} // namespace

int WriteDocumentStream(const DocumentModel& m, FILE* file)
{
    if (!file || !m.header || !m.objects || !m.tables || !m.plusObjects)
        return 0;
    DocumentHeader& h = *m.header;
    int count = h.objectCount;
    int tables = h.tableCount;
    int plus = h.plusObjectCount;
    if (count < 0 || count > kMaxObjects || tables < 0 || tables > kMaxTables || plus < 0 ||
        plus > kMaxPlusObjects)
        return 0;
    char signature[kStreamSignatureBytes];
    std::memcpy(signature, kDocumentStreamSignature, kStreamSignatureBytes);
    if (m.is64BitBuild) {
        signature[6] = '6';
        signature[7] = '4';
    }
    StreamOut out(file);
    out.Bytes(signature, kStreamSignatureBytes);
    DocumentHeader image = h;
    image.interludePicture.setRaw(h.interludePicture ? 1 : 0);
    out.Bytes(&image, sizeof image);
    if (h.interludePicture)
        out.Picture(h.interludePicture);
    out.Count((uint32_t)count);
    GatheredTexts texts{out.TextScratch()};
    WriteObjectRecords(out, m.objects, count, texts);
    for (int i = 0; i < count && out.ok(); ++i)
        if (m.objects[i].picture)
            out.Picture(m.objects[i].picture);
    out.Bytes(texts.bytes.data(), texts.used);
    for (int i = texts.upTo; i < count; ++i)
        if (const char* text = m.objects[i].text)
            out.Bytes(text, (size_t)m.objects[i].textLength);
    for (int i = 0; i < count; ++i)
        if (m.objects[i].link)
            out.Bytes(m.objects[i].link, (size_t)m.objects[i].linkLength);
    out.Count((uint32_t)tables);
    out.Bytes(m.tables, (size_t)tables * sizeof(TableRecord));
    out.Count((uint32_t)plus);
    out.Bytes(m.plusObjects, (size_t)plus * sizeof(PlusObjectRecord));
    out.Flush();
    if (!out.ok() || std::fflush(file) != 0 || std::ferror(file))
        return 0;
    return 1;
}

// ---- reader ------------------------------------------------------------

namespace {

struct ReadState {
    const DocumentModel& m;
    int loaded = 0;     // slots whose buffers this read owns
};

int FailRead(ReadState& s, UINT id, const std::string& prefix)
{
    ReleaseModelBuffers(s.m, s.loaded);
    s.m.header->objectCount = 0;
    s.m.header->tableCount = 0;
    s.m.header->plusObjectCount = 0;
    s.m.header->mainSelection = kNoSelection;
    if (id)
        DocMessage(id, prefix);
    return 0;
}

} // namespace

namespace {

int ReadStream(ReadState& s, FILE* file)
{
    const DocumentModel& m = s.m;
    DocumentHeader& h = *m.header;
    StreamIn in(file);

    char signature[kStreamSignatureBytes];
    if (!in.Bytes(signature, sizeof signature) || std::memcmp(signature, "TLY", 3) != 0) {
        DocMessage(kMsgWrongFormat);
        return 0;
    }
    bool file64 = signature[6] == '6' && signature[7] == '4';
    if (file64 != m.is64BitBuild) {
        DocMessage(kMsgBitness);
        return 0;
    }
    char version[4] = {signature[3], signature[4], signature[5], 0};
    if (std::strcmp(version, "001") != 0 && std::strcmp(version, "002") != 0) {
        DocMessage(kMsgBadVersion, std::string("ver ") + version + "\n");
        return 0;
    }

    // The header: nothing of the present document is touched until it has come
    // whole. Its pointer cell only says whether a picture follows.
    DocumentHeader incoming;
    if (!in.Bytes(&incoming, sizeof incoming)) {
        DocMessage(kMsgWrongFormat);
        return 0;
    }
    bool hasInterlude = incoming.interludePicture.raw() != 0;
    incoming.interludePicture = nullptr;
    if (h.interludePicture)
        h.interludePicture->Release();
    h = incoming;
    h.objectCount = 0;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    ClampDocumentHeader(h);

    if (hasInterlude) {
        IPicture* picture = nullptr;
        if (UINT failure = in.Picture(picture))
            return FailRead(s, failure, "");
        h.interludePicture = picture;
    }

    // Objects.
    int32_t count = 0;
    if (!in.Count(count))
        return FailRead(s, kMsgWrongFormat, "");
    if (count > kMaxObjects || count < 0)
        return FailRead(s, kMsgTooMany, Format("%d > %d\n", count, kMaxObjects));
    if (!in.Has((long long)count * (long long)sizeof(ObjectRecord)))
        return FailRead(s, kMsgWrongFormat, "");
    std::vector<unsigned char> hasPicture(count), hasText(count), hasLink(count);
    for (int i = 0; i < count; ++i) {
        ObjectRecord& r = m.objects[i];
        // The slot's own buffers were released by the caller; the cells now
        // take what the file says, and only as flags.
        if (!in.Bytes(&r, sizeof r)) {
            r.picture = nullptr;
            r.text = r.link = nullptr;
            return FailRead(s, kMsgWrongFormat, "");
        }
        hasPicture[i] = r.picture.raw() != 0;
        hasText[i] = r.textLength != 0;
        hasLink[i] = r.linkLength != 0;
        r.picture = nullptr;
        r.text = nullptr;
        r.link = nullptr;
        s.loaded = i + 1;
        ClampObjectRecord(r);
    }
    for (int i = 0; i < count; ++i) {
        if (!hasPicture[i])
            continue;
        IPicture* picture = nullptr;
        if (UINT failure = in.Picture(picture))
            return FailRead(s, failure, "");
        m.objects[i].picture = picture;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            ObjectRecord& r = m.objects[i];
            int32_t& length = pass == 0 ? r.textLength : r.linkLength;
            HandleCell<char>& cell = pass == 0 ? r.text : r.link;
            if (!(pass == 0 ? hasText[i] : hasLink[i])) {
                length = 0;
                continue;
            }
            if (length < 0 || !in.Has(length))
                return FailRead(s, kMsgWrongFormat, "");
            char* buffer = NewTextBuffer((size_t)length + 1);
            if (!buffer)
                return FailRead(s, kMsgNoMemory, "");
            if (!in.Bytes(buffer, (size_t)length)) {
                DeleteTextBuffer(buffer);
                return FailRead(s, kMsgWrongFormat, "");
            }
            buffer[length] = 0;
            cell = buffer;
        }
    }
    h.objectCount = count;

    // Tables.
    int32_t tables = 0;
    if (!in.Count(tables))
        return FailRead(s, kMsgWrongFormat, "");
    if (tables > kMaxTables || tables < 0)
        return FailRead(s, kMsgTooMany, Format("%d > %d\n表", tables, kMaxTables));
    if (!in.Has((long long)tables * (long long)sizeof(TableRecord)) ||
        !in.Bytes(m.tables, (size_t)tables * sizeof(TableRecord)))
        return FailRead(s, kMsgWrongFormat, "");
    for (int i = 0; i < tables; ++i)
        ClampTableRecord(m.tables[i]);
    h.tableCount = tables;

    // Plus objects.
    int32_t plus = 0;
    if (!in.Count(plus))
        return FailRead(s, kMsgWrongFormat, "");
    if (plus > kMaxPlusObjects || plus < 0)
        return FailRead(s, kMsgTooMany, Format("%d > %d\nプラス", plus, kMaxPlusObjects));
    if (!in.Has((long long)plus * (long long)sizeof(PlusObjectRecord)) ||
        !in.Bytes(m.plusObjects, (size_t)plus * sizeof(PlusObjectRecord)))
        return FailRead(s, kMsgWrongFormat, "");
    for (int i = 0; i < plus; ++i)
        ClampPlusObjectRecord(m.plusObjects[i]);
    h.plusObjectCount = plus;

    // The selection must name something that exists.
    int sel = h.mainSelection;
    bool selOk = sel == kNoSelection || (sel >= 0 && sel < count) ||
                 (sel >= kTableSelectionBase && sel < kTableSelectionBase + tables);
    if (!selOk) {
        h.mainSelection = kNoSelection;
        h.selectedHandle = -1;
    }
    return 1;
}

} // namespace

int ReadDocumentStream(const DocumentModel& m, FILE* file)
{
    if (!file || !m.header || !m.objects || !m.tables || !m.plusObjects)
        return 0;
    ReadState s{m};
    try {
        return ReadStream(s, file);
    } catch (const std::bad_alloc&) {
        // Memory ran out on the way: what the read made goes again, and the
        // document is refused with the memory message.
        return FailRead(s, kMsgNoMemory, "");
    }
}
