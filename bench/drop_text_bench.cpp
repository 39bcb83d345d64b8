// Dropped texts searched for a picture's address: a long text (a page's
// worth of HTML) is put in capitals once for each picture kind.
#include "bench/bench.h"
#include "editor/drop_decoding.h"
#include <cstdio>
#include <string>

TESSALY_BENCH(drop_text)
{
    // 200 KB of text with an address that names no picture.
    std::string text = "https://search.invalid/r?q=";
    while (text.size() < 200000)
        text += "some words of a dropped page, abc%20def ";
    double seconds = bench::Time([&] {
        std::string url = text;
        drop::DetectUrlPictureType(url);
    }, 1, 5);
    char note[64];
    std::snprintf(note, sizeof note, "%zu bytes", text.size());
    bench::Report("drop_text picture type of a long text", seconds * 1000.0, "ms", note);
}
