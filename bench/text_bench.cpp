// Measuring and wrapping long Japanese texts: the time of counting wrapped
// lines and of fitting one line, next to one plain pass over the same bytes,
// for 10 KB, 100 KB and 1 MB texts. The time per byte must stay flat.
#include "bench/bench.h"
#include <windows.h>
#include <string>
#include "core/mathsub.h"

namespace {

std::string JapaneseText(size_t bytes)
{
    const std::string piece =
        "スライドショーの文字列を、幅に合わせて折り返します。Tessaly 1.00 で作成した資料。";
    std::string text;
    while (text.size() + piece.size() <= bytes)
        text += piece;
    while (text.size() < bytes)
        text += 'a';
    return text;
}

// One pass over the bytes that steps character by character, the least any
// measuring must do.
volatile long long g_sink;

void PlainPass(const std::string& text)
{
    long long sum = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        sum += c;
        i += (lead && i + 1 < text.size()) ? 2 : 1;
    }
    g_sink = sum;
}

// Wrapping the long way, for comparison: every character taken by its index
// from the start of the text and the whole current line measured again.
int LinesByRemeasuring(HDC dc, int width, const std::string& text)
{
    int lines = 1;
    std::string line;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        std::string c = CMathSub::CharAt(text, i);
        if (c.empty())
            break;
        line += c;
        SIZE size;
        GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        if (size.cx > width) {
            line = c;
            ++lines;
        }
    }
    return lines;
}

}  // namespace

TESSALY_BENCH(text_wrap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS UI Gothic");
    HGDIOBJ old = SelectObject(dc, font);

    for (size_t bytes : {size_t(10000), size_t(100000), size_t(1000000)}) {
        const std::string text = JapaneseText(bytes);
        const std::string size = std::to_string(bytes / 1000) + "KB";
        int lines = 0, fit = 0;
        int iterations = bytes >= 1000000 ? 1 : (bytes >= 100000 ? 3 : 20);
        double wrap = bench::Time([&] { lines = CMathSub::CountWrappedLines(dc, 400, text); }, iterations);
        double fitAll = bench::Time([&] { fit = CMathSub::FitCharacters(dc, 1 << 30, text); }, iterations);
        double pass = bench::Time([&] { PlainPass(text); }, iterations * 10);
        bench::Report("text_wrap " + size + " CountWrappedLines", wrap * 1000.0, "ms",
                      std::to_string(lines) + " lines of 400 px; " +
                          std::to_string(wrap * 1e9 / bytes) + " ns/byte");
        bench::Report("text_wrap " + size + " FitCharacters", fitAll * 1000.0, "ms",
                      std::to_string(fit) + " bytes fit; " + std::to_string(fitAll * 1e9 / bytes) +
                          " ns/byte");
        bench::Report("text_wrap " + size + " single pass", pass * 1000.0, "ms",
                      std::to_string(pass * 1e9 / bytes) + " ns/byte");
    }

    // The cost the one-pass measuring avoids, at 10 KB only (it grows with
    // the square of the length).
    const std::string small = JapaneseText(10000);
    int lines = 0;
    double slow = bench::Time([&] { lines = LinesByRemeasuring(dc, 400, small); }, 1, 1);
    bench::Report("text_wrap 10KB re-measuring every line (for comparison)", slow * 1000.0, "ms",
                  std::to_string(lines) + " lines");

    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}
