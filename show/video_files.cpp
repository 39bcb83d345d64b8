// Video player: the files it writes (the temporary video, the grabbed
// frame) and the inspection of a video file.
#include "show/video_player.h"
#include "res/tessaly_ids.h"
#include <cstdio>
#include <vector>
#include "core/show_message.h"
#include "core/work_folder.h"
#include "fw/system_text.h"
#include "show/video_frame_grab.h"
#include "show/video_frame_pixels.h"

namespace {


// Creates (or replaces) the file and writes the blocks; on a failed write
// the partial file is removed. 1 written, 0 not created, -1 write failed.
int WriteNewFile(const std::string& path, const void* const* blocks, const size_t* sizes, int count)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    bool ok = true;
    for (int k = 0; k < count && ok; ++k) {
        const unsigned char* p = static_cast<const unsigned char*>(blocks[k]);
        size_t left = sizes[k];
        while (ok && left > 0) {
            const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
            DWORD written = 0;
            ok = WriteFile(file, p, chunk, &written, nullptr) && written == chunk;
            p += chunk;
            left -= chunk;
        }
    }
    ok = CloseHandle(file) && ok;
    if (!ok) {
        DeleteFileA(path.c_str());
        return -1;
    }
    return 1;
}

// Shows the failure's message; the empty path.
std::string GrabFailed(UINT id, HWND owner)
{
    ShowMessage(id, owner, std::string(), MB_OK | MB_ICONERROR);
    return std::string();
}

}  // namespace

int SavePackedDibAsBmp(const std::string& path, const std::vector<unsigned char>& dib)
{
    // The file header: "BM", the file's size, two reserved words, and where
    // the pixels start.
    const DWORD fileSize = static_cast<DWORD>(14 + dib.size());
    const DWORD pixelOffset = static_cast<DWORD>(14 + PackedDibPixelOffset(dib));
    unsigned char header[14] = {'B', 'M'};
    memcpy(header + 2, &fileSize, 4);
    memcpy(header + 10, &pixelOffset, 4);
    const void* blocks[] = {header, dib.data()};
    const size_t sizes[] = {sizeof header, dib.size()};
    return WriteNewFile(path, blocks, sizes, 2);
}

const char* MediaTypeExtension(int mediaType)
{
    static const char* const extensions[] = {"avi", "mpeg", "wmv", "wmx", "asf"};
    return mediaType >= 0 && mediaType < 5 ? extensions[mediaType] : nullptr;
}

std::string CVideo::WriteTempVideo(const void* bytes, size_t length, int mediaType, int index)
{
    const char* extension = MediaTypeExtension(mediaType);
    if (!extension || (!bytes && length > 0))
        return std::string();
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return std::string();
    char name[40];
    std::snprintf(name, sizeof name, "\\temp%06d.%s", index, extension);
    const std::string path = folder + name;
    const void* blocks[] = {bytes};
    const size_t sizes[] = {length};
    return WriteNewFile(path, blocks, sizes, 1) == 1 ? path : std::string();
}

int CVideo::RenderPath(const std::string& path)
{
    const std::wstring wide = FwWideText(path);
    BSTR name = wide.empty() ? nullptr : SysAllocString(wide.c_str());
    if (!name)
        return 0;
    // The plain video renderer draws its frames with the window's own
    // device context, where the mixing renderers the graph would pick
    // otherwise may show nothing at all (as under Wine). Put in the graph
    // first, it is the one the video is rendered to.
    IBaseFilter* renderer = nullptr;
    if (graph && SUCCEEDED(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   reinterpret_cast<void**>(&renderer))) &&
        renderer) {
        graph->AddFilter(renderer, L"Video Renderer");
        renderer->Release();
    }
    const HRESULT hr = control->RenderFile(name);
    SysFreeString(name);
    if (FAILED(hr))
        return 0;
    // The window shows only where it is placed. Left to itself, the renderer
    // shows it again at each start of the stream (a video that has ended,
    // paused as the show leaves its slide): over slides it does not belong
    // to, or, off its owner, as a window of its own that takes the keyboard.
    if (videoWindow)
        videoWindow->put_AutoShow(OAFALSE);
    renderedPath = path;
    return 1;
}

void TellVideoCannotPlay(HWND owner)
{
    ShowMessage(kMsgVideoCannotPlay, owner, std::string(), MB_OK | MB_ICONEXCLAMATION);
}

int CVideo::Inspect(std::string& path, std::string& extension, int* width, int* height, int* durationMs,
                    int* frameCount, UINT* grabFailure)
{
    if (!control || !basicVideo || !position || !videoWindow)
        return 0;
    if (!RenderPath(path)) {
        path.clear();
        return -1;
    }
    // Cued, the graph has read what the file says of its length.
    CueOutOfSight();   // the first frame is the one grabbed
    REFTIME duration = 0;
    const bool haveDuration = SUCCEEDED(position->get_Duration(&duration));
    if (haveDuration && durationMs)
        *durationMs = static_cast<int>(static_cast<float>(duration) * 1000);
    long w = 0, h = 0;
    if (SUCCEEDED(basicVideo->GetVideoSize(&w, &h))) {
        if (width) *width = static_cast<int>(w);
        if (height) *height = static_cast<int>(h);
    }
    REFTIME perFrame = 0;
    if (haveDuration && frameCount && SUCCEEDED(basicVideo->get_AvgTimePerFrame(&perFrame)) && perFrame > 0)
        *frameCount = static_cast<int>(duration / perFrame);
    extension = "bmp";
    if (grabFailure) {
        *grabFailure = TakeFrame(path);
        if (*grabFailure)
            path.clear();
    } else {
        path = GrabFrame();
    }
    return path.empty() ? 0 : 1;
}

int CVideo::CueOutOfSight()
{
    // Paused from the start, the renderer cues the first frame; its window
    // stays hidden where nothing shows.
    videoWindow->SetWindowPosition(-100, -100, 10, 10);
    OAFilterState state = State_Stopped;
    return SUCCEEDED(control->Pause()) && control->GetState(kCueWaitMs, &state) == S_OK && state == State_Paused
               ? 1
               : 0;
}

int CVideo::CueFile(const std::string& path)
{
    if (!control || !videoWindow)
        return 0;
    if (!RenderPath(path))
        return -1;
    return CueOutOfSight();
}

UINT CVideo::CurrentImage(std::vector<unsigned char>& dib)
{
    long size = 0;
    if (!basicVideo || FAILED(basicVideo->GetCurrentImage(&size, nullptr)))
        return kMsgNoFrameImage;
    if (size < 1)
        return kMsgNoImageData;
    try {
        dib.resize(static_cast<size_t>(size));
    } catch (...) {
        return kMsgNoImageData;
    }
    if (FAILED(basicVideo->GetCurrentImage(&size, reinterpret_cast<long*>(dib.data()))) || size < 1 ||
        static_cast<size_t>(size) > dib.size())
        return kMsgNoFrameImage;
    dib.resize(static_cast<size_t>(size));
    return 0;
}

UINT CVideo::TakeFrame(std::string& path)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return kMsgNoSaveFolder;
    std::vector<unsigned char> dib;
    UINT failure = CurrentImage(dib);
    if (failure == kMsgNoFrameImage && !renderedPath.empty()) {
        // The renderer will not say how large its image is (some systems'
        // renderers never do): the same frame is taken from the file
        // through a grabber of its own.
        double seconds = 0;
        if (position) {
            REFTIME now = 0;
            if (SUCCEEDED(position->get_CurrentPosition(&now)) && now > 0)
                seconds = now;
        }
        dib.clear();
        if (GrabFileFrame(renderedPath, seconds, dib))
            failure = 0;
    }
    if (failure)
        return failure;
    // A frame in a YUV form is made a 24-bit bitmap; one in a form no
    // picture reader takes is no frame.
    if (!MakeFrameRgb(dib))
        return kMsgNoFrameImage;
    const std::string target = folder + "\\temp.bmp";
    const int written = SavePackedDibAsBmp(target, dib);
    if (written == 0)
        return kMsgTempCreateFailed;
    if (written < 0)
        return kMsgTempWriteFailed;
    path = target;
    return 0;
}

std::string CVideo::GrabFrame()
{
    std::string path;
    const UINT failure = TakeFrame(path);
    if (failure)
        return GrabFailed(failure, owner);
    return path;
}
