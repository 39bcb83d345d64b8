#include "tests/show/output_support.h"
#include <cstring>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/picture_helpers.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"

namespace outtest {

COLORREF SlideColour(int k)
{
    static const COLORREF kColours[] = {RGB(220, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 220),  RGB(220, 160, 0),
                                        RGB(160, 0, 160), RGB(0, 160, 160), RGB(240, 90, 0), RGB(90, 90, 90)};
    return kColours[k % 8];
}

Deck::Deck(int slides, int width, int height)
{
    Doc().AllocatePools();
    DocumentHeader& h = Doc().header;
    SetNewDocumentHeader(h);
    h.slideWidth = width;
    h.slideHeight = height;
    h.slideCount = slides;
    h.zoom = 1.0f;
    h.backgroundColour = RGB(255, 255, 255);
    h.backgroundFillKind = 1;
    h.borderColour = -1;
    h.backgroundGradient = -1;
    h.gridKind = -1;
    h.mainSelection = -1;
    h.objectCount = 0;
    for (int k = 0; k < slides; ++k)
        AddBox(k, SlideColour(k), width / 2, height / 2, width / 4, height / 4);
}

Deck::~Deck()
{
    Doc().FreePools();
    std::memset(&Doc().header, 0, sizeof(Doc().header));
}

void Deck::AddBox(int slide, COLORREF colour, int cx, int cy, int halfW, int halfH)
{
    ObjectRecord& r = Doc().objects[Doc().header.objectCount++];
    std::memset(&r, 0, sizeof r);
    r.kind = kObjectKindNode;
    r.nodeType = 2;
    r.slideIndex = slide;
    r.centreX = cx;
    r.centreY = cy;
    r.halfWidth = halfW;
    r.halfHeight = halfH;
    r.fill.fillKind = 1;
    r.fill.fillColour = (int)colour;
    r.lineColour = kNoColour;
    r.shadowColour = kNoColour;
    r.transparentColour = -1;
    r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
}

namespace {
std::deque<int> g_answers;
std::vector<std::string> g_texts;
FwMessageBoxHook g_previous = nullptr;

int Answer(HWND, const std::string& text, const std::string&, UINT)
{
    g_texts.push_back(text);
    if (g_answers.empty())
        return IDNO;
    const int a = g_answers.front();
    g_answers.pop_front();
    return a;
}
}  // namespace

Answers::Answers(std::deque<int> answers)
{
    g_answers = std::move(answers);
    g_texts.clear();
    g_previous = FwSetMessageBoxHook(&Answer);
}

Answers::~Answers() { FwSetMessageBoxHook(g_previous); }

std::vector<std::string>& Answers::Texts() { return g_texts; }

std::string Answers::Text(UINT id, const std::string& prefix) { return prefix + FwLoadString(id); }

HBITMAP MakeBitmap(int width, int height, const std::vector<uint32_t>& pixels)
{
    BITMAPINFO bi = TopDownBitmapInfo(width, height, 32);
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (b && bits)
        std::memcpy(bits, pixels.data(), pixels.size() * 4);
    return b;
}

bool ScriptedFileIO::AskSavePath(const std::string& defaultName, const char* defaultExtension, int firstRow,
                                 std::string* p, int* r)
{
    askedName = defaultName;
    askedExtension = defaultExtension;
    askedRow = firstRow;
    if (cancel)
        return false;
    *p = path;
    *r = row;
    return true;
}

bool ScriptedFileIO::AskQuality(int* q)
{
    ++qualityAsked;
    *q = quality;
    return true;
}

uint32_t Le32(const std::vector<unsigned char>& b, size_t at)
{
    return at + 4 <= b.size() ? (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
                                    (uint32_t)b[at + 3] << 24
                              : 0xFFFFFFFFu;
}

uint16_t Le16(const std::vector<unsigned char>& b, size_t at)
{
    return at + 2 <= b.size() ? (uint16_t)(b[at] | b[at + 1] << 8) : 0xFFFF;
}

}  // namespace outtest
