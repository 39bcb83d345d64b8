/*
 * Builds the shared fixtures of the output tests. Deck and AddBox write straight into the document
 * that Doc() returns, and the destructor frees its pools and zeroes its header. Answers routes
 * message boxes to a hook that replies from a global queue, records every text and puts the
 * previous hook back when destroyed. ScriptedFileIO answers the save and quality dialogs from
 * fields the test sets beforehand. SlideOutputs hands back one lambda per way of putting out slide
 * 0, and the lambdas that write files share a counter so each call gets a file name of its own.
 */
#include "tests/show/output_support.h"
#include <cstring>
#include <memory>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/picture_helpers.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"
#include "show/print_sheet.h"
#include "show/show_from_document.h"
#include "show/show_package_writer.h"

namespace outtest {

COLORREF SlideColour(int k)
{
    static const COLORREF kColours[] = {RGB(220, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 220),  RGB(220, 160, 0),
                                        RGB(160, 0, 160), RGB(0, 160, 160), RGB(240, 90, 0), RGB(90, 90, 90)};
    // The colours repeat every eight slides, so slide 9 gets the green of slide 1.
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
    // Each box is centred with half sizes of a quarter of the slide, so it covers the middle half
    // on each axis: on 400 x 300 that is 100..300 by 75..225.
    for (int k = 0; k < slides; ++k)
        AddBox(k, SlideColour(k), width / 2, height / 2, width / 4, height / 4);
}

Deck::~Deck()
{
    Doc().FreePools();
    // The header is zeroed after the pools are freed, so its object count no longer refers to the
    // freed records.
    std::memset(&Doc().header, 0, sizeof(Doc().header));
}

void Deck::AddBox(int slide, COLORREF colour, int cx, int cy, int halfW, int halfH)
{
    // Takes the next free record and counts it; zeroing the record means any field not set below
    // starts at 0.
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
    // Once the queue is empty, every further box is answered IDNO, and its text is still recorded.
    if (g_answers.empty())
        return IDNO;
    const int a = g_answers.front();
    g_answers.pop_front();
    return a;
}
}  // namespace

Answers::Answers(std::deque<int> answers)
{
    // The queue and the texts are globals, so a second live Answers replaces the first one's queue
    // and clears its texts.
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
    // Copies only when the section exists, taking four bytes per pixel from the vector, which must
    // hold width * height values.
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
    // The asked* fields are filled in even when the test cancels, so the defaults offered can be
    // checked either way.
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
    // Little-endian read: bytes 36 00 00 00 give 54, and a field running past the end gives
    // 0xFFFFFFFF.
    return at + 4 <= b.size() ? (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
                                    (uint32_t)b[at + 3] << 24
                              : 0xFFFFFFFFu;
}

uint16_t Le16(const std::vector<unsigned char>& b, size_t at)
{
    return at + 2 <= b.size() ? (uint16_t)(b[at] | b[at + 1] << 8) : 0xFFFF;
}

Canvas::Canvas(int width, int height)
    : bitmap(MakeBitmap(width, height, std::vector<uint32_t>((size_t)width * height, 0xFFFFFF)))
{
    dc = CreateCompatibleDC(nullptr);
    // first keeps the DC's own bitmap so the destructor can select it back, which frees our bitmap
    // from the DC before it is deleted.
    first = SelectObject(dc, bitmap);
}

Canvas::~Canvas()
{
    SelectObject(dc, first);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

std::vector<SlideOutput> SlideOutputs(const std::string& folder)
{
    // A shared counter, since each lambda captures by copy; the saves then name slide1.png,
    // show2.package and so on.
    auto saves = std::make_shared<int>(0);   // each save to a file of its own
    auto none = [](COLORREF* middle) {
        if (middle)
            *middle = CLR_INVALID;
    };
    return {
        {"printing's preview of a sheet", 1.5f,
         [=](COLORREF* middle) {
             none(middle);
             const DocumentHeader& h = Doc().header;
             // The sheet is one and a half times the slide: 400 x 300 gives a 600 x 450 canvas.
             const int w = h.slideWidth * 3 / 2, ht = h.slideHeight * 3 / 2;
             Canvas sheet(w, ht);
             return DrawSheet(Doc(), sheet.dc, 0, 0, 0, w, ht, SheetStyle(), nullptr) == 1;
         }},
        {"a slide as printing renders it for a printer", 1.0f,
         [=](COLORREF* middle) {
             const DocumentHeader& h = Doc().header;
             Canvas slide(h.slideWidth, h.slideHeight);
             RenderSheetSlide(Doc(), slide.dc, 0, 1.0f);
             if (middle)
                 *middle = slide.At(h.slideWidth / 2, h.slideHeight / 2);
             return true;
         }},
        {"the slide saved as a picture", 1.0f,
         [=](COLORREF* middle) {
             none(middle);
             ScriptedFileIO io;
             io.path = folder + "\\slide" + std::to_string(++*saves) + ".png";
             io.row = kRowPng;
             Answers answers({IDNO});
             return io.SaveSlideImage(Doc(), "deck") == 1;
         }},
        {"the portable show writer", 1.0f,
         [=](COLORREF* middle) {
             none(middle);
             ShowWriteError error;
             HDC screen = GetDC(nullptr);
             const bool written =
                 WriteShowPackage(Doc(), folder + "\\show" + std::to_string(++*saves) + ".package", screen,
                                  [](int) {}, error);
             ReleaseDC(nullptr, screen);
             return written;
         }},
        {"the editor's show at one and a half times", 1.5f,
         [=](COLORREF* middle) {
             const DocumentHeader& h = Doc().header;
             const int w = h.slideWidth * 3 / 2, ht = h.slideHeight * 3 / 2;
             Canvas display(w, ht);
             RenderShowSlide(Doc(), 0, display.dc, 1.5f);
             if (middle)
                 *middle = display.At(w / 2, ht / 2);
             return true;
         }},
    };
}

}  // namespace outtest
