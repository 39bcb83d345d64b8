/*
 * Builds the fixtures of the document stream tests. TestModel owns zero-filled pools, MessageLog
 * routes document messages into a list, and FullPictureBudget fills the decoded-pixel budget for
 * as long as it lives. Free functions write and read streams through temporary files and make test
 * pictures. A typical test fills a TestModel, turns it into bytes with StreamBytes, compares or
 * damages those bytes (WithoutPointers, ThreePictureNodesStream), then reads them back with
 * ReadStreamBytes. Pictures come from GDI+ encodings, hand-built bytes or bitmap handles; the
 * refused and kept cases cover pictures that are not decoded.
 */
#include "tests/core/doc_test_support.h"
#include "core/doc_buffers.h"
#include "core/gif_encoder.h"
#include "core/byte_picture.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include <gdiplus.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace doctest {

// Pools come from calloc, so every slot starts zeroed; SetDefaults then overwrites only the header
// fields it names.
TestModel::TestModel()
{
    model.header = (DocumentHeader*)std::calloc(1, sizeof(DocumentHeader));
    model.objects = (ObjectRecord*)std::calloc(kObjectPoolSlots, sizeof(ObjectRecord));
    model.tables = (TableRecord*)std::calloc(kTablePoolSlots, sizeof(TableRecord));
    model.plusObjects = (PlusObjectRecord*)std::calloc(kPlusPoolSlots, sizeof(PlusObjectRecord));
    SetDefaults();
}

TestModel::~TestModel()
{
    // Clear runs first because it releases the pictures and buffers the records point to, and that
    // must happen while the pools still exist.
    Clear();
    std::free(model.header);
    std::free(model.objects);
    std::free(model.tables);
    std::free(model.plusObjects);
}

// Writes into the existing header without clearing it, so fields it leaves out keep their zero
// from calloc, or whatever a test set in them.
void TestModel::SetDefaults()
{
    DocumentHeader& h = *model.header;
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.currentAdjustHandle = -1;
    h.zoom = 1.0f;
    h.consolePos = {79, 79};
    h.consoleShown = 1;
    h.slideWidth = 1000;
    h.slideHeight = 1000;
    h.backgroundGradient = -1;
    h.backgroundFillKind = 1;
    h.backgroundColour = 0xFFFFFF;
    h.slideCount = 1;
    h.gridKind = -1;
    h.tablesInFront = 1;
    h.slideShow.startMenu = 1;
    std::strcpy(h.slideShow.ClosingText, "Thanks");
    h.slideShow.endMode = 1;
    // Every slide up to kMaxSlides gets the same time, speed and centre.
    for (int i = 0; i < kMaxSlides; ++i) {
        h.slideTimes[i] = 3;
        h.slideSpeeds[i] = 4;
        h.slideCentres[i] = {5000, 5000};
    }
    h.interludeTransparentColour = -1;
    h.interludeFitToSlide = 1;
}

// Only the three counts are reset and the rest of the header is kept, so the model can be refilled
// without calling SetDefaults again.
void TestModel::Clear()
{
    ReleaseModelBuffers(model, kObjectPoolSlots);
    model.header->objectCount = 0;
    model.header->tableCount = 0;
    model.header->plusObjectCount = 0;
}

// Points to the MessageLog most recently constructed and is cleared by its destructor;
// RecordMessage reaches the log through it.
static MessageLog* g_log = nullptr;

// Installed as the document's message hook. With no log live it answers IDOK; otherwise it stores
// the id and prefix and returns the answer the test chose. The third argument is ignored.
static int RecordMessage(UINT id, const std::string& prefix, UINT)
{
    if (!g_log)
        return IDOK;
    g_log->entries.push_back({id, prefix});
    return g_log->answer;
}

MessageLog::MessageLog()
{
    // The log registers itself before the hook goes in, so a message that arrives right after the
    // swap already finds it.
    g_log = this;
    previous_ = DocSetMessageHook(RecordMessage);
}

MessageLog::~MessageLog()
{
    // Restores the hook saved at construction, so logs must be destroyed in reverse order of
    // creation to put the first hook back.
    DocSetMessageHook(previous_);
    g_log = nullptr;
}

// Counts over all entries and gives 0 when the id never came.
int MessageLog::Count(UINT id) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.id == id ? 1 : 0;
    return n;
}

// Takes exactly what is left of the budget: with budget B and H pixels already held, taken_ = B −
// H, so after the take the held total equals B.
FullPictureBudget::FullPictureBudget() : taken_(kDecodedPixelBudget - DecodedPixelsHeld())
{
    // If the take fails, taken_ is zeroed so the destructor gives nothing back, and the check
    // below reports the failure.
    if (!TakeDecodedPixels(taken_))
        taken_ = 0;
    EXPECT_EQ(kDecodedPixelBudget, DecodedPixelsHeld());
}

FullPictureBudget::~FullPictureBudget()
{
    // Returns only what this object took, so pixels held by pictures loaded meanwhile stay
    // counted.
    GiveBackDecodedPixels(taken_);
}

bool FileExists(const std::string& path)
{
    // Any attributes count, so the path of a folder also gives true.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives an empty result when the file cannot be created or the writer reports failure; the
// temporary file is deleted once it has been opened.
std::vector<unsigned char> StreamBytes(const DocumentModel& model, const std::string& folder)
{
    std::string path = folder + "\\stream.bin";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return {};
    int ok = WriteDocumentStream(model, f);
    std::fclose(f);
    std::vector<unsigned char> bytes = ok ? ReadFileBytes(path) : std::vector<unsigned char>();
    DeleteFileA(path.c_str());
    return bytes;
}

ThreePictureStream ThreePictureNodesStream(const std::vector<unsigned char>& picture, const std::string& folder)
{
    // The model is local, so its pictures and texts go with it when the function returns; only the
    // bytes outlive it.
    TestModel t;
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = t.object(i);
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.transparentColour = -1;
        // Each node loads its own picture from the same bytes, so the stream holds three copies of
        // them.
        r.picture = LoadPictureFromBytes(picture.data(), picture.size());
        // A picture the loader rejects gives an empty result: no bytes and middle 0.
        if (!r.picture)
            return {};
        r.text = MakeText(i == 1 ? "middle" : "side");
        std::strcpy(r.faceName, "Meiryo UI");
    }
    t.header().objectCount = 3;
    ThreePictureStream s;
    s.bytes = StreamBytes(t.model, folder);
    // Searching again from one past the first match finds the second copy, which belongs to the
    // middle node when records are written in order. With fewer than two matches the result is
    // empty. For example, copies at 3000, 7000 and 11000 give middle = 7000.
    auto first = std::search(s.bytes.begin(), s.bytes.end(), picture.begin(), picture.end());
    auto second = first == s.bytes.end() ? first : std::search(first + 1, s.bytes.end(), picture.begin(), picture.end());
    if (second == s.bytes.end())
        return {};
    s.middle = second - s.bytes.begin();
    return s;
}

void ExpectMiddlePictureKept(const DocumentModel& back, const std::vector<unsigned char>& kept)
{
    // ASSERTs guard only the two reads that dereference the middle record's picture and text,
    // which would fault on null.
    EXPECT_EQ(back.header->objectCount, 3);
    EXPECT_NE(back.objects[0].picture, nullptr);
    ASSERT_NE(back.objects[1].picture, nullptr);
    EXPECT_TRUE(testsupport::PictureFileBytes(back.objects[1].picture) == kept);
    EXPECT_NE(back.objects[2].picture, nullptr);
    ASSERT_NE(back.objects[1].text, nullptr);
    EXPECT_STREQ(back.objects[1].text, "middle");
    EXPECT_STREQ(back.objects[2].text, "side");
}

// Reduces a 4-byte cell to 1 when any of its bytes is nonzero and to 0 otherwise; a cell running
// past the end is left alone. For example, 78 56 34 12 becomes 01 00 00 00.
static void FlagCell(std::vector<unsigned char>& b, size_t at)
{
    if (at + 4 > b.size())
        return;
    bool set = b[at] || b[at + 1] || b[at + 2] || b[at + 3];
    b[at] = set ? 1 : 0;
    b[at + 1] = b[at + 2] = b[at + 3] = 0;
}

std::vector<unsigned char> WithoutPointers(std::vector<unsigned char> b)
{
    // This is the interlude picture's cell, 1884 bytes into the header, which starts after the
    // stream's 10 leading bytes.
    size_t at = 10 + 1884;
    // A stream too short to hold the lead, the header and a count is returned unchanged.
    if (b.size() < 10 + sizeof(DocumentHeader) + 4)
        return b;
    bool interlude = b[at] || b[at + 1] || b[at + 2] || b[at + 3];
    FlagCell(b, at);
    size_t pos = 10 + sizeof(DocumentHeader);
    // Reads a big-endian 32-bit value, so 00 00 01 02 gives 258.
    auto count = [&](size_t p) {
        return ((uint32_t)b[p] << 24) | ((uint32_t)b[p + 1] << 16) | ((uint32_t)b[p + 2] << 8) | b[p + 3];
    };
    // When the interlude cell was nonzero, a length and that many picture bytes follow the header
    // and are skipped. A length that reaches past the end makes the next check return early.
    if (interlude)
        pos += 4 + count(pos);
    if (pos + 4 > b.size())
        return b;
    // A record count follows, then fixed-size records. The loop also stops at the first record
    // that would run past the end, so a short stream is never read beyond its bytes.
    uint32_t n = count(pos);
    pos += 4;
    for (uint32_t i = 0; i < n && pos + sizeof(ObjectRecord) <= b.size(); ++i, pos += sizeof(ObjectRecord)) {
        // Text and link cells count for the reader only through their lengths.
        int32_t textLength, linkLength;
        // The lengths are copied out with memcpy because records sit at arbitrary byte offsets in
        // the buffer.
        std::memcpy(&textLength, &b[pos + offsetof(ObjectRecord, textLength)], 4);
        std::memcpy(&linkLength, &b[pos + offsetof(ObjectRecord, linkLength)], 4);
        FlagCell(b, pos + offsetof(ObjectRecord, link));
        FlagCell(b, pos + offsetof(ObjectRecord, text));
        // The flag survives only with a nonzero length: a cell flagged 1 whose length is 0 ends as
        // 0.
        b[pos + offsetof(ObjectRecord, link)] &= linkLength != 0;
        b[pos + offsetof(ObjectRecord, text)] &= textLength != 0;
        FlagCell(b, pos + offsetof(ObjectRecord, picture));
    }
    return b;
}

int ReadStreamBytes(const DocumentModel& model, const std::vector<unsigned char>& bytes,
                    const std::string& folder)
{
    // Returns -1 without reading when the bytes cannot be written; otherwise it returns the
    // reader's own result and removes the file.
    std::string path = folder + "\\input.bin";
    if (!WriteFileBytes(path, bytes))
        return -1;
    FILE* f = std::fopen(path.c_str(), "rb");
    int r = ReadDocumentStream(model, f);
    std::fclose(f);
    DeleteFileA(path.c_str());
    return r;
}

char* MakeText(const std::string& text)
{
    // Allocated with NewTextBuffer like the document's own texts, and the copy includes the
    // terminator, so "abc" takes 4 bytes.
    char* p = NewTextBuffer(text.size() + 1);
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

char* MakeBytes(const std::vector<unsigned char>& bytes)
{
    // Unlike MakeText, this copies by size, so embedded zero bytes survive, and one zero is added
    // after them; empty input gives a single zero byte.
    char* p = NewTextBuffer(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    p[bytes.size()] = 0;
    return p;
}

// Computes the bit-at-a-time reflected CRC-32 used by PNG. It starts with all bits set, shifts one
// bit per step, XORs in the polynomial when the dropped bit is 1, and inverts the result at the
// end.
uint32_t PngCrc(const unsigned char* p, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::vector<unsigned char> PngWithChunk(const std::vector<unsigned char>& png, const char* name,
                                        const std::vector<unsigned char>& data)
{
    // The header chunk ends 8 + 25 bytes in.
    if (png.size() < 33)
        return png;
    // The 33 bytes are the 8-byte signature plus the IHDR chunk: length, name, 13 data bytes and
    // checksum. The new chunk goes right after them.
    std::vector<unsigned char> out(png.begin(), png.begin() + 33);
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back((unsigned char)(v >> s));
    };
    // The length field counts only the data, while the checksum covers name and data, and name
    // must have four characters. For example, 3 data bytes insert 4 + 4 + 3 + 4 = 15 bytes.
    be32((uint32_t)data.size());
    std::vector<unsigned char> chunk(name, name + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    out.insert(out.end(), chunk.begin(), chunk.end());
    be32(PngCrc(chunk.data(), chunk.size()));
    // The rest of the original file follows unchanged.
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

std::vector<unsigned char> SavedImageBytes(Gdiplus::Image& image, const wchar_t* mime)
{
    std::vector<unsigned char> out;
    CLSID clsid;
    IStream* stream = nullptr;
    // The memory stream frees its HGLOBAL on Release. If there is no encoder for the MIME type or
    // no stream can be made, the result is empty.
    if (!GetEncoderClsid(mime, &clsid) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return out;
    if (image.Save(stream, &clsid, nullptr) == Gdiplus::Ok) {
        HGLOBAL h = nullptr;
        GetHGlobalFromStream(stream, &h);
        STATSTG st = {};
        // The size comes from Stat rather than from the HGLOBAL, whose block may be larger than
        // the bytes written.
        stream->Stat(&st, STATFLAG_NONAME);
        const unsigned char* p = (const unsigned char*)GlobalLock(h);
        out.assign(p, p + (size_t)st.cbSize.QuadPart);
        GlobalUnlock(h);
    }
    stream->Release();
    return out;
}

std::vector<unsigned char> EncodeTestImage(const wchar_t* mime, int width, int height, bool alpha)
{
    std::vector<unsigned char> out;
    if (std::wcscmp(mime, L"image/gif") == 0) {
        // Wine's GIF encoder writes no image from true-colour bitmaps: use ours.
        std::vector<uint32_t> px((size_t)width * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px[(size_t)y * width + x] = ((uint32_t)(x * 255 / width) << 16) | ((uint32_t)(y * 255 / height) << 8) | 0x80;
        // With alpha, the transparent colour is that of pixel (0,0), which is 0x000080 (red 0,
        // green 0), so unlike the GDI+ image no half goes transparent; without alpha, -1 is
        // passed.
        EncodeGif(px.data(), width, height, alpha ? (int)(px[0] & 0xFFFFFF) : -1, out);
        return out;
    }
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // GDI+ is started and shut down around each encode.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return out;
    {
        Gdiplus::Bitmap bmp(width, height, alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // With alpha, columns 0 to width/2 − 1 get alpha 0, so width 40 makes columns 0–19
                // transparent.
                BYTE a = (alpha && x < width / 2) ? 0 : 255;
                bmp.SetPixel(x, y, Gdiplus::Color(a, (BYTE)(x * 255 / width), (BYTE)(y * 255 / height), 0x80));
            }
        out = SavedImageBytes(bmp, mime);
    }
    Gdiplus::GdiplusShutdown(token);
    return out;
}

std::vector<unsigned char> TinyGif()
{
    // GIF89a, 1x1, global table of 2 colours, a graphic control extension
    // marking colour 0 transparent, one image (LZW minimum code size 2).
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
        0, 0, 0, 0xFF, 0xFF, 0xFF,
        0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00,
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
        0x02, 0x02, 0x44, 0x01, 0x00,
        0x3B};
    // Returns a fresh copy on each call, so callers may alter or splice it.
    return std::vector<unsigned char>(gif, gif + sizeof gif);
}

IPicture* MakeTestBitmapPicture(int width, int height, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // The bitmap is compatible with the screen, so its pixel format follows the display.
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r = {0, 0, width, height};
    FillRect(dc, &r, brush);
    // The top-left pixel gets a colour of its own, which differs from the fill unless the fill is
    // that same colour.
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    DeleteObject(brush);
    // The old object is selected back before the DC is deleted, so the bitmap is in no DC when it
    // is handed on.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return MakeBitmapPicture(bmp, true);
}

std::vector<RefusedPicture> RefusedPictures()
{
    std::vector<unsigned char> jpeg = EncodeTestImage(L"image/jpeg", 40, 30, false);
    // Walks the JPEG segments from just past the 2-byte start marker. Each segment begins FF xx
    // followed by a big-endian length that counts its own two bytes, so the next segment is at at
    // + 2 + length; a length of 16 at offset 2 moves to 20. A byte other than FF ends the walk and
    // leaves the file whole.
    for (size_t at = 2; at + 4 < jpeg.size(); at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3])) {
        if (jpeg[at] != 0xFF)
            break;
        // At the start-of-scan marker the file is cut there, keeping every header segment but no
        // image data.
        if (jpeg[at + 1] == 0xDA) {
            jpeg.resize(at);
            break;
        }
    }
    std::vector<unsigned char> png = EncodeTestImage(L"image/png", 40, 30, false);
    if (png.size() > 40)
        png[png.size() - 13] ^= 0x5A;   // the checksum of the last data chunk
    const std::string words = "この文字はイメージではありません。";
    std::vector<unsigned char> text;
    // The phrase repeats until the buffer holds at least 300 bytes.
    while (text.size() < 300)
        text.insert(text.end(), words.begin(), words.end());
    return {
        {"a WMF of a record the walk does not know", testsupport::RefusedWmf(), 96, 48},
        {"an EMF counting a record more than it holds", testsupport::RefusedEmf(), 96, 48},
        {"a JPEG cut before its scan", jpeg, 40, 30},
        {"a PNG whose checksum is damaged", png, 40, 30},
        {"bytes that are no picture", text, 0, 0},
    };
}

std::vector<KeptPicture> KeptPictures()
{
    // Only the PNG entry is marked overBudget; the other two are kept because their check refuses
    // them.
    return {
        {"a metafile its check refuses, claiming 300 x 200",
         testsupport::WmfClaiming(testsupport::RefusedWmf(), 96, 300, 200), false},
        {"a JPEG its check refuses, claiming 640 x 480", testsupport::RefusedJpegClaiming(640, 480), false},
        {"a PNG read while the budget was taken", EncodeTestImage(L"image/png", 40, 30, false), true},
    };
}

IPicture* LoadKeptPicture(const KeptPicture& kept)
{
    IPicture* picture = nullptr;
    {
        // The budget is filled only for overBudget cases, and the block ends before the check
        // below, so the pixels are given back whatever the load did.
        std::unique_ptr<FullPictureBudget> full(kept.overBudget ? new FullPictureBudget : nullptr);
        picture = LoadPictureFromBytes(kept.bytes.data(), kept.bytes.size(), DocumentPictureHold());
    }
    // A picture that decoded normally is released and null is returned, so the caller gets only
    // placeholders; a failed load also gives null.
    if (picture && !IsPlaceholderPicture(picture)) {
        picture->Release();
        picture = nullptr;
    }
    return picture;
}

std::vector<PictureWithOrWithoutPixels> PicturesWithAndWithoutPixels()
{
    // The bitmap entry comes first and is marked not kept. Every kept case follows, even when its
    // load gave null.
    std::vector<PictureWithOrWithoutPixels> pictures = {
        {"a picture with pixels", MakeTestBitmapPicture(8, 6, RGB(0, 90, 200)), false}};
    for (const KeptPicture& c : KeptPictures())
        pictures.push_back({c.what, LoadKeptPicture(c), true});
    return pictures;
}

IPicture* PictureHoldingBytes(const std::vector<unsigned char>& bytes, int width, int height)
{
    IPicture* inner = MakeTestBitmapPicture(width, height, RGB(0x20, 0x60, 0xA0));
    if (!inner)
        return nullptr;
    // Converts pixels at 96 per inch to hundredths of a millimetre (2540 per inch). With integer
    // division, 40 pixels give 40 * 2540 / 96 = 1058.
    return new KeptBytesPicture(inner, std::vector<unsigned char>(bytes), width * 2540 / 96, height * 2540 / 96);
}

std::vector<uint32_t> PicturePixels(IPicture* p, int& w, int& h)
{
    std::vector<uint32_t> px;
    OLE_HANDLE handle = 0;
    w = h = 0;
    // No picture, a failed handle call or a zero handle gives empty pixels with w = h = 0.
    if (!p || FAILED(p->get_Handle(&handle)) || !handle)
        return px;
    BITMAP bm = {};
    GetObjectA((HBITMAP)(UINT_PTR)handle, sizeof bm, &bm);
    w = bm.bmWidth;
    h = bm.bmHeight;
    BITMAPINFO bi = {};
    // A negative height asks for rows top-down, at 32 bits per pixel and uncompressed.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    px.resize((size_t)w * h);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, (HBITMAP)(UINT_PTR)handle, 0, h, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // The top byte is cleared so pixels compare as plain colours.
    for (uint32_t& c : px)
        c &= 0xFFFFFF;
    return px;
}

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    // Lists every entry in the folder; directories, including . and .., are skipped.
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // Sorted by byte value, so the result does not depend on the order the system finds files in.
    std::sort(names.begin(), names.end());
    return names;
}

}
