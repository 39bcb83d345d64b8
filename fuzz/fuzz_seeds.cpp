#include "fuzz/fuzz.h"
#include "core/doc_buffers.h"
#include "core/document_context.h"
#include "core/gif_encoder.h"
#include "core/picture_helpers.h"
#include "show/show_package_writer.h"
#include <shlobj.h>
#include <cstdio>
#include <cstring>

namespace {

// A 24 x 16 picture of gradients as a 32-bit DIB section; pixels out.
HBITMAP GradientBitmap(std::vector<uint32_t>& pixels)
{
    const int w = 24, h = 16;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[(size_t)y * w + x] = ((uint32_t)(x * 10) << 16) | ((uint32_t)(y * 15) << 8) | 0x40;
    if (bitmap)
        std::memcpy(bits, pixels.data(), pixels.size() * 4);
    return bitmap;
}

Bytes Encoded(HBITMAP bitmap, const std::string& folder, const char* type)
{
    std::string path = folder + "\\seed_picture." + type;
    if (!SaveBitmapAsImageFile(24, bitmap, path, 16, type, 90, 0))
        return Bytes();
    return ReadAll(path);
}

// The n-th picture node of a seed at a place and size of its own on a slide
// of 1000 x 1000, drawn each way a picture node is drawn: plain, turned,
// with a sharp or a soft shadow, translucent, keyed, framed. A damage to
// its half sizes then makes the nodes too large for any surface.
void PlacePictureNode(ObjectRecord& r, int n)
{
    r.centreX = 120 + 90 * (n % 9);
    r.centreY = 140 + 110 * (n % 7);
    r.halfWidth = 100 - 6 * (n % 5);
    r.halfHeight = 80 - 5 * (n % 4);
    r.shadowX = r.shadowY = 5;
    r.shadowSize = 100;
    r.lineColour = -1;
    r.shadowColour = -1;
    switch (n % 6) {
    case 1: r.rotation = 0.3; break;
    case 2: r.shadowColour = 0x808080; break;
    case 3:
        r.shadowColour = 0x404040;
        r.params[kParamShadowBlur] = 5;
        break;
    case 4: r.translucency = 40; break;
    case 5:
        r.transparentColour = 0x40A0F0;
        r.lineColour = 0;
        r.lineWidth = 2;
        break;
    default: break;
    }
}

Bytes TinyIcon()
{
    Bytes b(6 + 16 + 40 + 16 + 8, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = (unsigned char)(v >> (8 * i));
    };
    b[2] = b[4] = 1;
    b[6] = b[7] = 2;
    b[10] = 1;
    b[12] = 32;
    put32(14, 40 + 16 + 8);
    put32(18, 22);
    put32(22, 40);
    put32(26, 2);
    put32(30, 4);
    b[34] = 1;
    b[36] = 32;
    for (int i = 0; i < 4; ++i)
        put32(62 + 4 * i, 0xFF2040C0);
    return b;
}

Bytes TinyEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    return ClosedMetafileBytes(dc);
}

// An enhanced metafile drawn with objects, a polyline, a bitmap and a text.
Bytes DrawnEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    POINT points[4] = {{0, 0}, {40, 30}, {0, 30}, {20, 5}};
    Polyline(dc, points, 4);
    Polygon(dc, points, 3);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB};
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    StretchDIBits(dc, 0, 0, 20, 20, 0, 0, 2, 2, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
    ExtTextOutW(dc, 2, 2, 0, nullptr, L"ab", 2, nullptr);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    return ClosedMetafileBytes(dc);
}

// The recorded Windows metafile behind a placeable header of w x h units at
// `perInch` units an inch.
Bytes Placeable(HMETAFILE wmf, uint16_t w, uint16_t h, uint16_t perInch)
{
    UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
    Bytes b(22 + size, 0);
    GetMetaFileBitsEx(wmf, size, b.data() + 22);
    DeleteMetaFile(wmf);
    const uint16_t header[10] = {0xCDD7, 0x9AC6, 0, 0, 0, w, h, perInch, 0, 0};
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) {
        b[2 * i] = (unsigned char)header[i];
        b[2 * i + 1] = (unsigned char)(header[i] >> 8);
        sum ^= header[i];
    }
    b[20] = (unsigned char)sum;
    b[21] = (unsigned char)(sum >> 8);
    return b;
}

// The same drawing as a placeable Windows metafile of 400 x 300 units at
// 1440 units an inch.
Bytes DrawnWmf()
{
    HDC dc = CreateMetaFileA(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    POINT points[3] = {{0, 0}, {400, 300}, {0, 300}};
    Polyline(dc, points, 3);
    Rectangle(dc, 10, 10, 100, 80);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 16};   // the size makes the bits written
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    StretchDIBits(dc, 0, 0, 20, 20, 0, 0, 2, 2, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
    TextOutA(dc, 5, 5, "ab", 2);
    SelectObject(dc, old);
    DeleteObject(pen);
    return Placeable(CloseMetaFile(dc), 400, 300, 1440);
}

// Records of every kind the walk lets through that playback treats with
// care: a region, a font, a palette resized, an 8-bit bitmap stretched from a
// memory device, a path widened, a world transform and an alpha blend (the
// last two only in enhanced metafiles). Drawn into dc.
void DrawManyKinds(HDC dc, bool enhanced)
{
    HRGN region = CreateRectRgn(2, 2, 30, 20);
    HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
    FillRgn(dc, region, brush);
    FrameRgn(dc, region, brush, 1, 1);
    DeleteObject(region);
    HFONT font = CreateFontA(14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    TextOutA(dc, 4, 4, "Ab", 2);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    struct {
        WORD version, count;
        PALETTEENTRY entries[4];
    } palette = {0x300, 4, {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    // Selected only in enhanced metafiles: the Windows metafile's recorder
    // writes the selection in one word, which playback reads as two (the
    // next record's first word taken for the slot), and the walk refuses it.
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
    HPALETTE oldPal = enhanced ? SelectPalette(dc, pal, FALSE) : nullptr;
    ResizePalette(pal, 8);
    RealizePalette(dc);
    if (enhanced)
        SelectPalette(dc, oldPal, FALSE);
    DeleteObject(pal);
    // An 8-bit bitmap stretched, and from a memory device (4-bit ones break
    // the system's metafile recording itself). Its image size is given: the
    // Windows metafile's recorder writes that many bytes of bits, none for 0.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[16];
    } info = {{sizeof(BITMAPINFOHEADER), 8, 4, 1, 8, BI_RGB, 32, 0, 0, 16}, {}};
    for (int i = 0; i < 16; ++i)
        info.colours[i] = {(BYTE)(i * 16), (BYTE)(255 - i * 16), 0x40, 0};
    unsigned char nibbles[32];
    for (int i = 0; i < 32; ++i)
        nibbles[i] = (unsigned char)(i % 16);
    StretchDIBits(dc, 0, 0, 16, 8, 0, 0, 8, 4, nibbles, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP four = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (four && bits && enhanced) {
        std::memcpy(bits, nibbles, sizeof nibbles);
        HGDIOBJ old = SelectObject(memory, four);
        StretchBlt(dc, 20, 0, 16, 8, memory, 0, 0, 8, 4, SRCCOPY);
        SelectObject(memory, old);
    }
    if (four)
        DeleteObject(four);
    if (enhanced) {   // an alpha blend from a 32-bit bitmap
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB};
        void* px = nullptr;
        HBITMAP argb = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &px, nullptr, 0);
        if (argb && px) {
            std::memset(px, 0x80, 64);
            HGDIOBJ old = SelectObject(memory, argb);
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
            GdiAlphaBlend(dc, 0, 10, 16, 8, memory, 0, 0, 4, 4, blend);
            SelectObject(memory, old);
        }
        if (argb)
            DeleteObject(argb);
    }
    DeleteDC(memory);
    if (enhanced) {
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        BeginPath(dc);
        MoveToEx(dc, 2, 2, nullptr);
        LineTo(dc, 30, 25);
        Arc(dc, 0, 0, 30, 20, 0, 0, 30, 0);
        EndPath(dc);
        WidenPath(dc);
        StrokeAndFillPath(dc);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        SetGraphicsMode(dc, GM_ADVANCED);
        XFORM turn = {0.8f, 0.6f, -0.6f, 0.8f, 5.0f, 5.0f};
        SetWorldTransform(dc, &turn);
        Ellipse(dc, 0, 0, 10, 8);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    }
    DeleteObject(brush);
}

Bytes ManyKindsEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    DrawManyKinds(dc, true);
    return ClosedMetafileBytes(dc);
}

// The same kinds in a placeable Windows metafile of 40 x 30 units at 96 an inch.
Bytes ManyKindsWmf()
{
    HDC dc = CreateMetaFileA(nullptr);
    DrawManyKinds(dc, false);
    return Placeable(CloseMetaFile(dc), 40, 30, 96);
}

// A 24 x 16 RGB TIFF of one uncompressed strip, in either byte order.
Bytes HandMadeTiff(bool big, const std::vector<uint32_t>& pixels)
{
    Bytes b;
    auto put16 = [&](uint32_t v) {
        b.push_back((unsigned char)(big ? v >> 8 : v));
        b.push_back((unsigned char)(big ? v : v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(big ? v >> 16 : v & 0xFFFF);
        put16(big ? v & 0xFFFF : v >> 16);
    };
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    const uint32_t entries = 10, ifdEnd = 8 + 2 + 12 * entries + 4, bitsAt = ifdEnd, pixelsAt = ifdEnd + 8;
    const Entry list[entries] = {{256, 3, 1, 24}, {257, 3, 1, 16}, {258, 3, 3, bitsAt}, {259, 3, 1, 1},
                                 {262, 3, 1, 2},  {273, 4, 1, pixelsAt}, {277, 3, 1, 3}, {278, 3, 1, 16},
                                 {279, 4, 1, 24 * 16 * 3}, {284, 3, 1, 1}};
    b.push_back(big ? 'M' : 'I');
    b.push_back(big ? 'M' : 'I');
    put16(42);
    put32(8);
    put16(entries);
    for (const Entry& e : list) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        if (e.type == 3 && e.count == 1) {
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(0);
    for (int i = 0; i < 3; ++i)
        put16(8);
    put16(0);
    for (uint32_t p : pixels) {
        b.push_back((unsigned char)(p >> 16));
        b.push_back((unsigned char)(p >> 8));
        b.push_back((unsigned char)p);
    }
    return b;
}

char* Text(const std::string& s)
{
    char* p = NewTextBuffer(s.size() + 1);
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

bool WriteDocument(FuzzModel& m, const std::string& folder, const std::string& name)
{
    std::string stream = folder + "\\" + name + ".stream";
    FILE* f = std::fopen(stream.c_str(), "wb");
    if (!f)
        return false;
    bool ok = WriteDocumentStream(m.model, f) == 1;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && PackFile(stream, folder, name);
    DeleteFileA(stream.c_str());
    return ok;
}

} // namespace

Bytes ClosedMetafileBytes(HDC dc)
{
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(emf);
    return b;
}

// A slide clipboard file: a picture node with a text and a link, a video
// node, a connector between them and a table.
static Bytes SlideClipboardSeed(const Bytes& picture)
{
    auto count = [](Bytes& b, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back((unsigned char)(v >> shift));
    };
    auto append = [](Bytes& b, const void* p, size_t n) {
        b.insert(b.end(), (const unsigned char*)p, (const unsigned char*)p + n);
    };
    ObjectRecord records[3] = {};
    const char text[] = "slide text", link[] = "http://example.invalid/", media[] = "RIFF\0\0\0\0AVI ";
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = records[i];
        r.kind = i == 2 ? kObjectKindConnector : kObjectKindNode;
        r.nodeType = i == 0 ? kNodeTypePicture : kNodeTypeRectangle;
        r.objectNumber = i + 1;
        r.fromObject = r.toObject = kNoObject;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        std::strcpy(r.faceName, "Meiryo UI");
    }
    records[0].picture.setRaw(1);
    PlacePictureNode(records[0], 0);
    records[0].textLength = (int32_t)std::strlen(text);
    records[0].linkLength = (int32_t)std::strlen(link);
    records[1].nodeType = kNodeTypePicture;
    records[1].params[kParamMediaKind] = kMediaVideo;
    records[1].textLength = (int32_t)sizeof media;
    records[2].fromObject = 1;
    records[2].toObject = 2;
    records[2].fromPoint = records[2].toPoint = kConnectCentre;
    static TableRecord table;
    table.columnCount = 2;
    table.rowCount = 2;
    std::strcpy(table.cells[0][1].text, "cell");
    Bytes b;
    count(b, 3);
    count(b, 1);
    append(b, records, sizeof records);
    count(b, (uint32_t)picture.size());
    append(b, picture.data(), picture.size());
    append(b, text, std::strlen(text));
    append(b, media, sizeof media);
    append(b, link, std::strlen(link));
    append(b, &table, sizeof table);
    return b;
}

int WriteSeeds(const std::string& folder)
{
    std::vector<uint32_t> pixels;
    HBITMAP bitmap = GradientBitmap(pixels);
    if (!bitmap)
        return 0;
    Bytes gif;
    EncodeGif(pixels.data(), 24, 16, -1, gif);
    struct Picture {
        const char* file;
        Bytes bytes;
    };
    Bytes bmp;
    BitmapToBmpBytes(bitmap, bmp);
    const Picture pictures[] = {{"seed.bmp", bmp},
                                {"seed.jpg", Encoded(bitmap, folder, "jpeg")},
                                {"seed.png", Encoded(bitmap, folder, "png")},
                                {"seed.tif", Encoded(bitmap, folder, "tiff")},
                                {"seed.gif", gif},
                                {"seed.ico", TinyIcon()},
                                {"seed.emf", TinyEmf()},
                                {"seed_drawn.emf", DrawnEmf()},
                                {"seed.wmf", DrawnWmf()},
                                {"seed_kinds.emf", ManyKindsEmf()},
                                {"seed_kinds.wmf", ManyKindsWmf()},
                                {"seed_ii.tif", HandMadeTiff(false, pixels)},
                                {"seed_mm.tif", HandMadeTiff(true, pixels)}};
    DeleteObject(bitmap);
    for (const char* type : {"jpeg", "png", "tiff"})
        DeleteFileA((folder + "\\seed_picture." + type).c_str());
    int written = 0;
    for (const Picture& p : pictures)
        written += !p.bytes.empty() && WriteAll(folder + "\\" + p.file, p.bytes);

    FuzzModel m;
    written += WriteDocument(m, folder, "empty.tly");
    // Every kind of content: pictures of each kind the loader keeps, texts,
    // links, a media node, an interlude picture, tables and plus objects.
    DocumentHeader& h = *m.model.header;
    h.slideCount = 3;
    int count = 0;
    for (const Picture& p : pictures) {
        ObjectRecord& r = m.model.objects[count];
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.slideIndex = count % 3;
        r.objectNumber = count + 1;
        r.pointCount = 4;
        r.fromPoint = r.toPoint = kConnectFree;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.transparentColour = -1;
        std::strcpy(r.faceName, "Meiryo UI");
        PlacePictureNode(r, count);
        r.picture = LoadPictureFromBytes(p.bytes.data(), p.bytes.size());
        r.text = Text(std::string("picture ") + p.file);
        if (count % 2)
            r.link = Text("http://example.invalid/" + std::to_string(count));
        ++count;
    }
    ObjectRecord& media = m.model.objects[count++];
    media = m.model.objects[0];
    media.picture = LoadPictureFromBytes(gif.data(), gif.size());
    media.params[kParamMediaKind] = kMediaAnimatedGif;
    media.text = NewTextBuffer(gif.size() + 1);
    std::memcpy(media.text, gif.data(), gif.size());
    media.textLength = (int32_t)gif.size();
    media.link = nullptr;
    h.interludePicture = LoadPictureFromBytes(pictures[1].bytes.data(), pictures[1].bytes.size());
    h.objectCount = count;
    h.tableCount = 2;
    for (int t = 0; t < 2; ++t) {
        m.model.tables[t].columnCount = 3;
        m.model.tables[t].rowCount = 2;
        std::strcpy(m.model.tables[t].cells[1][1].text, "cell");
    }
    h.plusObjectCount = 2;
    for (int p = 0; p < 2; ++p) {
        std::strcpy(m.model.plusObjects[p].name, "plus");
        m.model.plusObjects[p].pointCount = 3;
    }
    written += WriteDocument(m, folder, "full.tly");
    written += WriteAll(folder + "\\seed.clip", SlideClipboardSeed(bmp));
    written += WritePlusSeeds(folder);
    // A dropped bitmap: the BMP file without its 14-byte file header.
    if (bmp.size() > 14)
        written += WriteAll(folder + "\\seed.dib", Bytes(bmp.begin() + 14, bmp.end()));
    written += WritePackageSeed(folder);
    written += WriteDropSeeds(folder);
    return written;
}

int WritePackageSeed(const std::string& folder)
{
    // The full document in the program's own pools, written as a portable
    // show whose player is a few bytes standing in for the program.
    std::string scratch = folder + "\\package";
    CreateDirectoryA(scratch.c_str(), nullptr);
    std::string member = UnpackFile(folder + "\\full.tly", scratch);
    FuzzModel m(&FuzzDocument());
    bool ok = false;
    if (!member.empty()) {
        FILE* f = std::fopen(member.c_str(), "rb");
        ok = f && ReadDocumentStream(m.model, f) == 1;
        if (f)
            std::fclose(f);
        DeleteFileA(member.c_str());
    }
    // Slides as small as a document's may be: every slide of every damaged
    // package is decoded, and a slide's decoding costs what its pixels do.
    DocumentHeader& h = FuzzDocument().header;
    h.slideWidth = h.slideHeight = kMinSlideSize;
    const std::string package = scratch + "\\show.package", player = scratch + "\\player.bin";
    const std::string out = folder + "\\seed.show";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    ok = ok && WriteAll(player, Bytes(16, 'P')) &&
         WriteShowPackage(Doc(), package, screen, [](int) {}, error);
    ReleaseDC(nullptr, screen);
    std::wstring wide(player.begin(), player.end());
    ok = ok && WritePortableShowFile(out, wide, package, 0, [](int) {}, error);
    DeleteFileA(package.c_str());
    DeleteFileA(player.c_str());
    RemoveDirectoryA(scratch.c_str());
    if (!ok)
        std::fprintf(stderr, "tessaly_fuzz: no show package seed (%u)\n", error.message);
    return ok ? 1 : 0;
}

int WriteDropSeeds(const std::string& folder)
{
    int written = 0;
    // A file list of two names, narrow and wide.
    for (bool wide : {false, true}) {
        Bytes b(sizeof(DROPFILES), 0);
        DROPFILES* df = reinterpret_cast<DROPFILES*>(b.data());
        df->pFiles = sizeof(DROPFILES);
        df->fWide = wide;
        for (const char* name : {"C:\\pictures\\a.jpg", "C:\\b c\\d.png"}) {
            for (const char* c = name; *c; ++c) {
                b.push_back((unsigned char)*c);
                if (wide)
                    b.push_back(0);
            }
            b.insert(b.end(), wide ? 2 : 1, 0);
        }
        b.insert(b.end(), wide ? 2 : 1, 0);
        written += WriteAll(folder + (wide ? "\\seed_wide.drop" : "\\seed.drop"), b);
    }
    // A search link carrying a picture's address percent-encoded twice, and
    // an HTML block with its source.
    const std::string url = "https://search.invalid/url?u=http%253A%252F%252Fp.invalid%252Fcat.gif&x=1";
    written += WriteAll(folder + "\\seed.url", Bytes(url.begin(), url.end()));
    const std::string html = "Version:0.9\r\nStartHTML:1\r\nSourceURL:http://x.invalid/%E3%81%82.png\r\n<html>x</html>";
    written += WriteAll(folder + "\\seed.html", Bytes(html.begin(), html.end()));
    return written;
}
