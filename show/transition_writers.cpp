// The three writers of the transition outputs: the engine draws every frame
// into the work picture at the preview's size; each writer scales it to its
// output and writes it out.
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/work_folder.h"
#include "fw/gdi.h"
#include "res/tessaly_ids.h"
#include "show/avi_writer.h"
#include "show/gif_encoder.h"
#include "show/transition_output.h"

namespace {

// COLORREF keeps red in the low byte and blue in the third, so this value has full red and full
// green.
const COLORREF kStripYellow = 0x0000FFFF;

// A DIB section of width x height selected into its own memory DC; 24 bits
// bottom-up (a video frame's layout) or 32 bits top-down (0x00RRGGBB). Or,
// for frames read back pixel by pixel, a device bitmap whose pixels come out
// through GetDIBits (reading a DIB section's memory after drawing on it is
// slow under some platforms).
class DibSurface {
public:
    // When either size is zero or negative the constructor returns at once with no bitmap, so Ok()
    // is false.
    DibSurface(int width, int height, bool videoLayout, bool device = false) : width_(width), height_(height)
    {
        if (width <= 0 || height <= 0)
            return;
        // The device bitmap is made compatible with the screen DC, whose scope ends before the
        // bitmap is selected into the memory DC.
        if (device) {
            {
                FwClientDC screen(nullptr);
                bitmap.Reset(CreateCompatibleBitmap(screen, width, height));
            }
            // Checked after the creation call, so a failed memory DC leaves the surface with no
            // bitmap and Ok() false.
            if (!dc || !bitmap) {
                bitmap.Reset();
                return;
            }
            selection_.Select(bitmap);
            device_ = true;
            return;
        }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A positive height makes the DIB bottom-up and a negative one makes it top-down.
        info.bmiHeader.biHeight = videoLayout ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = videoLayout ? 24 : 32;
        info.bmiHeader.biCompression = BI_RGB;
        // On success CreateDIBSection points bits at the pixel memory, which Ok() then tests.
        bitmap.Reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc || !bitmap) {
            bitmap.Reset();
            bits = nullptr;
            return;
        }
        selection_.Select(bitmap);
        // HALFTONE stretching needs the brush origin reset after the mode is set.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    // A DIB surface is usable once its pixel pointer exists; a device surface has no pointer and
    // needs only its bitmap.
    bool Ok() const { return bits != nullptr || (device_ && bitmap != nullptr); }
    // The pixels (0x00RRGGBB, top row first) of a device surface.
    bool ReadPixels(std::vector<uint32_t>& pixels)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width_;
        // The negative height makes GetDIBits return the top row first, matching the order
        // ReadPixels promises.
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The vector is resized to exactly one value per pixel before GetDIBits fills it.
        pixels.resize((size_t)width_ * (size_t)height_);
        // The bitmap must not be selected while it is read.
        selection_.Restore();
        // GetDIBits returns the number of rows it copied, which is checked against the full height
        // below.
        const int rows = GetDIBits(dc, bitmap, 0, (UINT)height_, pixels.data(), &info, DIB_RGB_COLORS);
        selection_.Select(bitmap);
        // The high byte is cleared so every value has the form 0x00RRGGBB, whatever GetDIBits
        // leaves in it.
        for (uint32_t& p : pixels)
            p &= 0x00FFFFFF;
        return rows == height_;
    }
    // The work picture stretched onto the rectangle.
    void StretchFrom(HDC source, int sourceWidth, int sourceHeight, int x, int y, int w, int h)
    {
        // At equal sizes a plain copy is made, with no halftone filtering of the frame.
        if (w == sourceWidth && h == sourceHeight) {
            BitBlt(dc, x, y, w, h, source, 0, 0, SRCCOPY);   // the output's own size: a copy
        } else {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, x, y, w, h, source, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
        }
        // Flushing completes GDI's batched drawing before anyone reads bits or the writer takes
        // the frame.
        GdiFlush();
    }
    void Fill(COLORREF colour)
    {
        FwBrush brush(CreateSolidBrush(colour));
        RECT r = {0, 0, width_, height_};
        FillRect(dc, &r, brush);
        GdiFlush();
    }
    // Screen-compatible; the bitmap is put back out of it before either is deleted.
    FwMemoryDC dc;
    FwBitmap bitmap;
    void* bits = nullptr;

private:
    // Declared after dc and bitmap, the selection is destroyed before them, so it puts the bitmap
    // back before either is deleted.
    FwSelection selection_{dc};
    int width_, height_;
    bool device_ = false;
};

// The engine's side of every writer: the old and new pictures of the slide
// being written, drawn into the job's work picture.
class EngineFrames : public TransitionFrameSink {
public:
    explicit EngineFrames(const TransitionOutputJob& job) : job_(job) {}
    void SetSlide(int slide)
    {
        slide_ = slide;
        // A slide index outside the job gives pattern 0.
        pattern_ = slide >= 0 && slide < (int)job_.slides.size() ? job_.slides[slide].pattern : 0;
        TransitionCentresOf(job_, slide, &previous_, &current_);
    }
    int Pattern() const { return pattern_; }
    void ShowOld() override
    {
        // The first slide has no earlier picture, so its old frame is black.
        if (slide_ > 0)
            BitBlt(job_.work.dc, 0, 0, job_.width, job_.height, job_.previews[slide_ - 1].dc, 0, 0, SRCCOPY);
        else
            PatBlt(job_.work.dc, 0, 0, job_.width, job_.height, BLACKNESS);
    }
    void ShowNew() override
    {
        BitBlt(job_.work.dc, 0, 0, job_.width, job_.height, job_.previews[slide_].dc, 0, 0, SRCCOPY);
    }
    // engine_ and counter persist between calls, so each call advances the same transition by one
    // step.
    int EngineStep(int& counter) override
    {
        // A null old picture tells the engine there is no earlier slide.
        const TransitionPicture* old = slide_ > 0 ? &job_.previews[slide_ - 1] : nullptr;
        return ChangeSlide::Step(engine_, 0, old, job_.previews[slide_], job_.work, job_.width, job_.height,
                                 pattern_, slide_, counter, previous_, current_);
    }
    void Progress(int position) override
    {
        // Each progress message is skipped when the job has no progress control.
        if (job_.progress)
            SendMessageA(job_.progress, PBM_SETPOS, (WPARAM)position, 0);
    }
    // Sets the progress bar to run from 0 to top and moves it back to 0.
    void ProgressRange(int top)
    {
        if (job_.progress) {
            SendMessageA(job_.progress, PBM_SETRANGE32, 0, (LPARAM)top);
            SendMessageA(job_.progress, PBM_SETPOS, 0, 0);
        }
    }

protected:
    // A reference: the job must outlive every writer built on it.
    const TransitionOutputJob& job_;
    ChangeSlide engine_;
    int slide_ = 0;
    int pattern_ = 0;
    POINT previous_ = {0, 0}, current_ = {0, 0};
};

// The path functions and writers index previews and slides by testSlide, so they require a preview
// per slide and testSlide in range.
bool JobUsable(const TransitionOutputJob& job)
{
    const int n = (int)job.previews.size();
    return n > 0 && n == (int)job.slides.size() && job.width > 0 && job.height > 0 && job.work.Present() &&
           job.testSlide >= 0 && job.testSlide < n;
}

// Each frame is stretched into a 24-bit bottom-up surface at the video's size and its bits are
// handed to the AVI writer.
class AviFrames : public EngineFrames {
public:
    AviFrames(const TransitionOutputJob& job, AviWriter& writer, int w, int h)
        : EngineFrames(job), writer_(writer), frame_(w, h, true), w_(w), h_(h)
    {
    }
    bool Ok() const { return frame_.Ok(); }
    bool PutFrame() override
    {
        frame_.StretchFrom(job_.work.dc, job_.width, job_.height, 0, 0, w_, h_);
        return writer_.WriteFrame((const unsigned char*)frame_.bits);
    }
    // The frame last written, again.
    bool Repeat() { return writer_.WriteFrame((const unsigned char*)frame_.bits); }

private:
    AviWriter& writer_;
    DibSurface frame_;
    int w_, h_;
};

// The frame is drawn on a device bitmap, read back as 0x00RRGGBB pixels, encoded into the shared
// byte buffer and written to the file at once.
class GifFrames : public EngineFrames {
public:
    GifFrames(const TransitionOutputJob& job, GifEncoder& encoder, std::vector<unsigned char>& bytes, FILE* file,
              int delay)
        : EngineFrames(job), encoder_(encoder), bytes_(bytes), file_(file), delay_(delay),
          frame_(encoder.gifWidth, encoder.gifHeight, false, true)
    {
    }
    bool Ok() const { return frame_.Ok(); }
    bool PutFrame() override
    {
        const int w = encoder_.gifWidth, h = encoder_.gifHeight;
        frame_.StretchFrom(job_.work.dc, job_.width, job_.height, 0, 0, w, h);
        if (!frame_.ReadPixels(pixels_))
            return false;
        encoder_.WriteGifFrame(delay_, pixels_);
        // Flushing after every frame keeps the buffer to one frame's bytes.
        return Flush();
    }
    bool Flush()
    {
        // An empty buffer writes nothing and counts as success.
        const bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), file_) == bytes_.size();
        bytes_.clear();
        return ok;
    }

private:
    GifEncoder& encoder_;
    std::vector<unsigned char>& bytes_;
    FILE* file_;
    int delay_;
    DibSurface frame_;
    std::vector<uint32_t> pixels_;
};

// Frames are drawn side by side into one strip, each cell inset one pixel on every side so the
// yellow fill shows between them.
class StripFrames : public EngineFrames {
public:
    StripFrames(const TransitionOutputJob& job, DibSurface& strip, int fw, int fh)
        : EngineFrames(job), strip_(strip), fw_(fw), fh_(fh)
    {
    }
    bool PutFrame() override
    {
        // With fw_ 160, cell 2 covers x 321 to 478, 158 pixels wide, leaving pixels 479 and 480
        // yellow before cell 3.
        strip_.StretchFrom(job_.work.dc, job_.width, job_.height, cell_ * fw_ + 1, 1, fw_ - 2, fh_ - 2);
        ++cell_;
        return true;
    }

private:
    DibSurface& strip_;
    int fw_, fh_;
    int cell_ = 0;
};

// A backslash is added only when the folder is non-empty and lacks one; an empty folder gives the
// bare name.
std::string FolderPath(const TransitionOutputJob& job, const std::string& name)
{
    std::string folder = job.folder;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + name;
}

// ok turns true once the file opens, even when it is empty or a read fails partway.
std::vector<unsigned char> ReadWholeFile(const std::string& path, bool* ok)
{
    std::vector<unsigned char> bytes;
    *ok = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    unsigned char buffer[4096];
    size_t n;
    // A colour table lies within the first 781 bytes.
    while (bytes.size() < 4096 && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    *ok = true;
    return bytes;
}

}  // namespace

std::string TransitionAviPath(const TransitionOutputJob& job)
{
    // An unusable job falls back to pattern 0 rather than indexing slides.
    const int pattern = JobUsable(job) ? job.slides[job.testSlide].pattern : 0;
    // With timing above 0 the whole deck goes into one video named from the title; otherwise the
    // file is named for the test slide's pattern.
    return FolderPath(job, job.timing > 0 ? DeckVideoFileName(job.title)
                                          : TransitionPatternFileName(pattern, ".avi"));
}

std::string TransitionGifPath(const TransitionOutputJob& job)
{
    const int pattern = JobUsable(job) ? job.slides[job.testSlide].pattern : 0;
    return FolderPath(job, TransitionPatternFileName(pattern, ".gif"));
}

std::string TransitionStripPath(const TransitionOutputJob& job)
{
    const int pattern = JobUsable(job) ? job.slides[job.testSlide].pattern : 0;
    return FolderPath(job, TransitionPatternFileName(pattern, ".jpeg"));
}

std::string WriteTransitionAvi(const TransitionOutputJob& job)
{
    if (!JobUsable(job))
        return std::string();
    const std::string path = TransitionAviPath(job);
    const SIZE out = TransitionOutputSize(job.width, job.height, job.sizeIndex);
    const int w = RoundUpTo40(out.cx), h = RoundUpTo40(out.cy);
    // The rate is the speed of the slide the video starts with.
    const int first = job.timing > 0 ? 0 : job.testSlide;
    const int rate = TransitionVideoRate(job.slides[first].speed);
    DeleteFileA(path.c_str());
    AviWriter writer;
    if (!writer.Open(path, w, h, rate)) {
        ShowMessage(kMsgOpenFailed, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    AviFrames frames(job, writer, w, h);
    if (!frames.Ok()) {
        writer.Discard();
        ShowMessage(kMsgNoMemory, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    const int n = (int)job.slides.size();
    bool failed = false;
    // With timing 0 only the test slide is written; otherwise every slide in order, stopping at
    // the first failure.
    for (int j = 0; j < n && !failed; ++j) {
        if (job.timing == 0 && j != job.testSlide)
            continue;
        frames.SetSlide(j);
        frames.ProgressRange(15);
        int counter = TransitionFrameCount;
        // Only the first slide written sees an empty video, which is what writer.Frames() == 0
        // reports to the engine.
        PutSlideTransitionFrames(frames, frames.Pattern(), writer.Frames() == 0, job.timing > 0, counter,
                                 &failed);
        frames.Progress(0);
        // Every slide of a deck stays on show for the chosen seconds, the
        // last one too.
        if (job.timing > 0)
            for (int k = 0; k < job.timing * rate && !failed; ++k)
                failed = !frames.Repeat();
    }
    // A failed close is handled like a failed frame: the video is discarded and the path is not
    // returned.
    if (failed || !writer.Close()) {
        writer.Discard();
        ShowMessage(kMsgStreamWriteFailed, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    return path;
}

std::string WriteTransitionGif(const TransitionOutputJob& job)
{
    if (!JobUsable(job))
        return std::string();
    const std::string path = TransitionGifPath(job);
    const SIZE out = TransitionOutputSize(job.width, job.height, job.sizeIndex);
    // A zero-sized output returns an empty path without a message.
    if (out.cx <= 0 || out.cy <= 0)
        return std::string();
    const std::string work = GetWorkFolder();
    if (work.empty()) {
        ShowMessage(kMsgNoSaveFolder, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    // The platform's encoder may give a colour table to copy. A file left
    // from an earlier output must not be read in place of a failed new one.
    const std::string temp = work + "\\temp.gif";
    DeleteFileA(temp.c_str());
    // The sample is the picture before the test slide, or slide 0 when the test slide is the
    // first.
    const TransitionPicture& sample = job.previews[job.testSlide > 0 ? job.testSlide - 1 : 0];
    // The save's result is not checked; whether it worked is judged by reading the temporary file
    // back.
    SaveBitmapAsImageFile(out.cx, sample.bitmap, temp, out.cy, "gif", 100, 0);
    bool read = false;
    const std::vector<unsigned char> tempBytes = ReadWholeFile(temp, &read);
    std::vector<unsigned char> table;
    // A negative result, or a file that could not be read, ends the output before anything is
    // written.
    const int found = read ? ReadGifColourTable(tempBytes, &table) : -1;
    if (found < 0) {
        ShowMessage(kMsgOpenFailed, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    std::vector<unsigned char> bytes;
    GifEncoder encoder(bytes);
    encoder.gifWidth = out.cx;
    encoder.gifHeight = out.cy;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ShowMessage(kMsgOpenFailed, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    GifFrames frames(job, encoder, bytes, file, TransitionGifDelay(job.slides[job.testSlide].speed));
    bool failed = !frames.Ok();
    // The message is chosen once: no memory when the surface failed, a stream-write failure for
    // any failure after that.
    const UINT failure = failed ? kMsgNoMemory : kMsgStreamWriteFailed;
    if (!failed) {
        // The copied table is used only when it was found and the encoder accepts it; otherwise
        // the header is written with true and no screen table.
        if (found == 1 && encoder.UsePalette(table)) {
            encoder.WriteGifHeader(false);
            encoder.WriteScreenTable();
        } else {
            encoder.WriteGifHeader(true);
        }
        encoder.WriteNetscapeLoop();
        // Header and loop bytes reach the file before the first frame's.
        failed = !frames.Flush();
    }
    if (!failed) {
        frames.SetSlide(job.testSlide);
        frames.ProgressRange(15);
        int counter = TransitionFrameCount;
        // One transition only: always the first part of its file, never part of a deck.
        PutSlideTransitionFrames(frames, frames.Pattern(), true, false, counter, &failed);
        frames.Progress(0);
    }
    if (!failed) {
        encoder.WriteTrailer();
        failed = !frames.Flush();
    }
    // The file is always closed, and a failed close fails the output too.
    failed = std::fclose(file) != 0 || failed;
    if (failed) {
        // A failed output leaves no partial file behind.
        DeleteFileA(path.c_str());
        ShowMessage(failure, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    return path;
}

std::string WriteTransitionStrip(const TransitionOutputJob& job)
{
    if (!JobUsable(job))
        return std::string();
    const std::string path = TransitionStripPath(job);
    const SIZE out = TransitionOutputSize(job.width, job.height, job.sizeIndex);
    const int n = StripFrameCount(job.frameCountIndex);
    // Each cell is inset a pixel on every side, so a side of 2 or less would leave it no pixels.
    if (out.cx <= 2 || out.cy <= 2)
        return std::string();
    // One 32-bit top-down surface holds all n cells side by side.
    DibSurface strip(out.cx * n, out.cy, false);
    if (!strip.Ok()) {
        ShowMessage(kMsgNoMemory, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    // The yellow left around each inset cell forms the borders between frames.
    strip.Fill(kStripYellow);
    StripFrames frames(job, strip, out.cx, out.cy);
    frames.SetSlide(job.testSlide);
    // The progress bar counts the strip's n frames.
    frames.ProgressRange(n);
    int counter = TransitionFrameCount;
    bool failed = false;
    PutStripFrames(frames, frames.Pattern(), n, counter, &failed);
    frames.Progress(0);
    DeleteFileA(path.c_str());
    // Success needs both a true result and the file really being there afterwards.
    if (!SaveBitmapAsImageFile(out.cx * n, strip.bitmap, path, out.cy, "jpeg", 100, 0) ||
        GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        DeleteFileA(path.c_str());
        ShowMessage(kMsgBitmapSaveFailed, job.owner, std::string(), MB_OK | MB_ICONERROR);
        return std::string();
    }
    return path;
}
