/*
 * Stores the gradient dialog's presets as a pair of files per slot. SlotPath names the files;
 * GradePresetText and ParseGradePresetText write and read the ini text. SaveGradePreset draws the
 * gradient into an off-screen bitmap, writes the JPEG, then the ini, and on any failure removes
 * both, so a slot is either whole or empty.
 */
#include "props/grade_presets.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <vector>
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "render/nodesub.h"

namespace {

std::string SlotPath(const std::string& folder, int slot, const char* extension)
{
    // Slot 3 in "C:\\w\\" gives "C:\\w\\Grade03.ini"; the two-digit number keeps the ten slots in
    // order.
    return folder + sjis::Format("Grade%02d.%s", slot, extension);
}

// The lines of a text, without their CR LF (or LF) ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // A CR is taken off only at the line's end, so CR LF and bare LF files read the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // A text ending in a newline yields no empty last line: "a\r\nb\r\n" gives two lines.
        start = end + 1;
    }
    return lines;
}

bool WholeNumber(const std::string& text, long long* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Every character must be used, so "12x" fails; strtoll skips leading white space and accepts
    // a sign, and errno catches overflow.
    if (errno || end != text.c_str() + text.size())
        return false;
    *value = v;
    return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even when the write fell short, and a failing close also counts as a
    // failure.
    return std::fclose(f) == 0 && written;
}

} // namespace

std::string GradePresetIniPath(const std::string& folder, int slot)
{
    return SlotPath(folder, slot, "ini");
}

std::string GradePresetPicturePath(const std::string& folder, int slot)
{
    return SlotPath(folder, slot, "JPEG");
}

std::string GradePresetText(const GradePreset& preset)
{
    // The pattern as two digits: pattern 7 gives "[PAT07]".
    std::string text = sjis::Format("[PAT%02d]\r\n", preset.pattern);
    for (int c : preset.colours)
        text += sjis::Format("%ld\r\n", (long)c);
    return text;
}

bool ParseGradePresetText(const std::string& text, GradePreset* out)
{
    const std::vector<std::string> lines = Lines(text);
    // Fewer than eighteen lines, or a first line not starting "[PAT", rejects the text; lines past
    // the eighteenth are ignored.
    if (lines.size() < 1 + kGradeColourCount || lines[0].compare(0, 4, "[PAT") != 0)
        return false;
    // The two characters after "[PAT", read as a number as far as they go.
    const std::string digits = lines[0].substr(4, 2);
    // atoi stops at the first non-digit: "07" gives 7, "1]" gives 1, and "-1" passes the digit
    // test but fails the 0..16 range.
    const int pattern = std::atoi(digits.c_str());
    if (digits.empty() || !(std::isdigit((unsigned char)digits[0]) || digits[0] == '-') || pattern < 0 ||
        pattern > 16)
        return false;
    // Colours go to a local copy and *out is written only once all seventeen pass.
    GradePreset read;
    read.pattern = pattern;
    for (int i = 0; i < kGradeColourCount; ++i) {
        long long value = 0;
        if (!WholeNumber(lines[1 + i], &value) || value < 0 || value > 0xFFFFFF)
            return false;
        read.colours[i] = (int)value;
    }
    *out = read;
    return true;
}

bool ReadGradePresetFile(const std::string& path, GradePreset* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Eighteen short lines; anything longer is not ours.
    std::string text(4096, '\0');
    const size_t n = std::fread(&text[0], 1, text.size(), f);
    // A file of exactly 4096 bytes reads as whole because the next fgetc returns EOF; a longer one
    // returns a byte and is rejected.
    const bool whole = std::feof(f) || std::fgetc(f) == EOF;
    std::fclose(f);
    if (!whole)
        return false;
    text.resize(n);
    return ParseGradePresetText(text, out);
}

int SaveGradePreset(const std::string& folder, int slot, const GradePreset& preset, int width, int height)
{
    // A zero or negative size, such as a cell measured without a window, is reported as no memory.
    if (width <= 0 || height <= 0)
        return kGradePresetNoMemory;
    FwBitmap bitmap;
    int drawn = 0;
    {
        // The DCs and the selection live only in this block, so they are gone before the bitmap is
        // saved.
        FwClientDC screen(nullptr);
        FwMemoryDC dc(screen);
        if (screen)
            bitmap.Reset(CreateCompatibleBitmap(screen, width, height));
        if (!dc || !bitmap)
            return kGradePresetNoMemory;
        FwSelect into(dc, bitmap);
        // GradientFill's result is kept; zero marks the drawing as failed.
        drawn = CNodeSub::GradientFill(preset.colours, dc, preset.pattern, 0, 0, width, height);
    }
    const std::string picture = GradePresetPicturePath(folder, slot);
    const std::string ini = GradePresetIniPath(folder, slot);
    int result = kGradePresetSaved;
    // The picture is written before the ini; a failure at either step leads to both files being
    // removed below.
    if (!drawn || !SaveBitmapAsImageFile(width, bitmap, picture, height, "jpeg", 100, 0))
        result = kGradePresetWriteFailed;
    else if (!WriteWhole(ini, GradePresetText(preset)))
        result = kGradePresetWriteFailed;
    if (result != kGradePresetSaved)
        DeleteGradePresetFiles(folder, slot);
    return result;
}

void DeleteGradePresetFiles(const std::string& folder, int slot)
{
    DeleteFileA(GradePresetPicturePath(folder, slot).c_str());
    DeleteFileA(GradePresetIniPath(folder, slot).c_str());
}
