// Plus-object files and block files in the fuzzer: their seeds, damaged
// digit texts, and the readers with a preview paint of what they accept.
#include "fuzz/fuzz.h"
#include "core/document_context.h"
#include "core/document_pools.h"
#include "core/plus_record.h"
#include "fw/message_box.h"
#include "plus/block_file.h"
#include "plus/clip_art.h"
#include "plus/plus_objects.h"
#include "render/nodesub.h"
#include "core/mathsub.h"
#include <cstring>
#include <random>

namespace {

// Stands in for the message box while fuzzing so no dialog waits for a user: a yes/no prompt gets
// yes, any other gets OK.
int Quiet(HWND, const std::string&, const std::string&, UINT flags)
{
    // The low four bits of the flags pick the button set; MB_YESNO|MB_ICONWARNING masks to
    // MB_YESNO and answers IDYES.
    return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}

} // namespace

// The fuzzer's document in the program's own pools, which the plus-object
// reader adds to and the renderer draws.
DocumentPools& FuzzDocument()
{
    // Built once, on the first call: the pools are allocated and set as the document context
    // before any reader or renderer uses them, and they are never freed.
    static DocumentPools* pools = [] {
        DocumentPools* p = new DocumentPools;
        p->AllocatePools();
        DocumentContext context;
        context.document = p;
        SetDocumentContext(context);
        return p;
    }();
    return *pools;
}

namespace {

// Paints a plus object or block path into a 64 x 48 offscreen bitmap and then throws the bitmap
// away, so the paint code runs on what a reader accepted.
void Preview(int plusNumber, const POINT* points, int count)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 48);
    ReleaseDC(nullptr, screen);
    if (dc && bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        const POINT quad[4] = {{2, 2}, {60, 2}, {60, 44}, {2, 44}};
        POINT mapped[kPlusMaxPoints];
        // The points are mapped into a quad inset 2 pixels from the bitmap's edges.
        CMathSub::MapPathToQuad(count, quad, points, mapped);
        CNodeSub::PaintPlusObject(SlideContext(Doc(), kRenderModeOutput, dc), plusNumber, -1, &NodeEngine(),
                                  dc, 0, 0, 0, -1, 0, 1, count, mapped);
        SelectObject(dc, old);
    }
    // Each handle is released on its own, since either creation may fail while the other succeeds.
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
}

}  // namespace

int WritePlusSeeds(const std::string& folder)
{
    int written = 0;
    ClipArtEntry e;
    for (int family : {0, 5})
        if (SplitClipArtEntry(BuiltInPlusObjects[family][0], &e)) {
            // A plus seed is "PLUS" followed by everything after the first comma of the built-in
            // entry; an entry that SplitClipArtEntry rejects writes nothing.
            const std::string text = "PLUS" + std::string(BuiltInPlusObjects[family][0]).substr(
                                                  std::string(BuiltInPlusObjects[family][0]).find(',') + 1);
            written += WriteAll(folder + "\\seed" + std::to_string(family) + ".plus", Bytes(text.begin(), text.end()));
        }
    // Six points, a multiple of three as TryDigitFile requires of a block.
    const POINT block[] = {{500, 500}, {600, 600}, {400, 600}, {500, 500}, {500, 500}, {500, 500}};
    const std::string text = BlockFileText(block, 6);
    written += WriteAll(folder + "\\seed.block", Bytes(text.begin(), text.end()));
    return written;
}

Bytes DamageDigits(const Bytes& seed, uint32_t seedValue)
{
    std::mt19937 rng(seedValue);
    // below(n) gives a value in 0..n-1, or 0 when n is 0.
    auto below = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    Bytes b = seed;
    static const char* const kFields[] = {"999", "-01", "abc", "   ", "241", "000", "008", "+99", "1000"};
    // A leading "PLUS" tag is kept out of field replacement so the bytes still reach the plus
    // reader, though the other kinds of damage may change it.
    const size_t first = (b.size() >= 4 && std::memcmp(b.data(), "PLUS", 4) == 0) ? 4 : 0;
    for (int damages = 1 + (int)below(3); damages > 0; --damages) {
        switch (below(5)) {
        case 0: {   // a three-character field replaced
            if (b.size() <= first)
                break;
            // Replacement starts at a multiple of three past first; 10 bytes after the tag give 4,
            // 7, 10 or 13, and writing stops at the end, so the size never grows.
            const size_t at = first + 3 * below((b.size() - first) / 3 + 1);
            const char* f = kFields[below(sizeof kFields / sizeof kFields[0])];
            for (size_t k = 0; f[k] && at + k < b.size(); ++k)
                b[at + k] = (unsigned char)f[k];
            break;
        }
        case 1: b.resize(below(b.size() + 1)); break;                       // cut anywhere
        case 2: if (!b.empty()) b[below(b.size())] = (unsigned char)('0' + below(10)); break;
        case 3: b.insert(b.begin() + (long)below(b.size() + 1), (unsigned char)('0' + below(10))); break;
        default: if (!b.empty()) b.erase(b.begin() + (long)below(b.size())); break;
        }
    }
    return b;
}

// Returns the number of inconsistencies found: tagged bytes go to the plus reader, and every input
// also goes to the block parser.
int TryDigitFile(const std::string& path, const Bytes& bytes)
{
    static bool hooked = (FwSetMessageBoxHook(&Quiet), true);
    (void)hooked;
    int failures = 0;
    DocumentPools& doc = FuzzDocument();
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "PLUS", 4) == 0) {
        // Resetting the count means an accepted plus file must have added exactly the record at
        // index 0.
        doc.header.plusObjectCount = 0;
        if (CPlusDlg::ReadPlusFile(nullptr, path, "fuzz")) {
            const PlusObjectRecord& p = doc.plusObjects[0];
            if (doc.header.plusObjectCount != 1 || CheckPlusObjectRecord(p) != kPlusRecordSound)
                ++failures;
            else
                Preview(0, p.points, p.pointCount);
        } else if (doc.header.plusObjectCount != 0) {
            ++failures;   // refused, yet something was added
        }
    }
    std::vector<POINT> block;
    const std::string text(bytes.begin(), bytes.end());
    if (ParseBlockFile(text, block) == kBlockFileSound) {
        PlusObjectRecord p = {};
        p.pointCount = (int)block.size();
        for (size_t i = 0; i < block.size(); ++i)
            p.points[i] = block[i];
        // An accepted block must have a multiple of three points, fit in kPlusMaxPoints and pass
        // the record check before it is previewed.
        if (block.size() % 3 != 0 || block.size() > (size_t)kPlusMaxPoints ||
            CheckPlusObjectRecord(p) != kPlusRecordSound)
            ++failures;
        else
            Preview(-1, p.points, p.pointCount);
    } else if (!block.empty()) {
        ++failures;   // refused, yet entries were handed back
    }
    return failures;
}
