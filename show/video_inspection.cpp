// The two sides of a video inspection. The editor (or the player) starts its
// own program as
//   <program> /inspect-video frame|cue <video file> <report file>
// and waits for it; that start first leaves a mark beside the report (the
// report's name with ".began"), then inspects the file with the video player
// and writes its report, one "name value" line each, ending with "end". A
// report without its end, or none, means the inspection crashed, if the mark
// is there; without the mark the start never came to the file.
#include "show/video_inspection.h"
#include <shellapi.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include "core/work_folder.h"
#include "fw/helper_process.h"
#include "fw/message_box.h"
#include "fw/system_text.h"
#include "res/tessaly_ids.h"
#include "show/video_player.h"

namespace {

const wchar_t kInspectSwitch[] = L"/inspect-video";
const wchar_t kGrabMode[] = L"frame";
const wchar_t kCueMode[] = L"cue";

const char kBeganMark[] = ".began";

// Exit codes of the inspecting start.
const int kInspectionDone = 0;
const int kInspectionCrashed = 3;
const int kInspectionNotBegun = 4;

// Rendering a file under a busy system takes seconds; a hang takes forever.
const DWORD kDefaultLimitMs = 60000;

std::wstring g_program;
DWORD g_limitMs = 0;   // the usual bound

// The number the environment variable gives, or 0.
unsigned long EnvironmentNumber(const char* name)
{
    char text[16] = "";
    const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
    return n > 0 && n < sizeof text ? std::strtoul(text, nullptr, 10) : 0;
}

// The usual bound: a minute, unless the environment gives another.
DWORD UsualLimitMs()
{
    const unsigned long ms = EnvironmentNumber("TESSALY_VIDEO_LOOK_MS");
    return ms > 0 && ms <= kDefaultLimitMs ? static_cast<DWORD>(ms) : kDefaultLimitMs;
}

// The starts still to fail (FailVideoLookStarts); -1 until set or read from
// the environment. Looks start from several threads.
std::mutex g_failedStartsLock;
long g_failedStartsLeft = -1;

bool StartMadeToFail()
{
    std::lock_guard<std::mutex> hold(g_failedStartsLock);
    if (g_failedStartsLeft < 0) {
        const unsigned long count = EnvironmentNumber("TESSALY_VIDEO_LOOK_FAILED_STARTS");
        g_failedStartsLeft = count < 1000 ? static_cast<long>(count) : 1000;
    }
    if (g_failedStartsLeft == 0)
        return false;
    --g_failedStartsLeft;
    return true;
}

const char* ResultName(VideoInspection::Result result)
{
    switch (result) {
    case VideoInspection::Frame:
        return "frame";
    case VideoInspection::GrabFailed:
        return "grab-failed";
    default:
        return "cannot-play";
    }
}

// The report of the inspecting start, written whole or not at all: into a
// file of its own, then put in place.
bool WriteReport(const std::string& path, const VideoInspection& found)
{
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "result %s\nmessage %u\nwidth %d\nheight %d\nlength %d\nframes %d\nframe %s\nend\n",
                 ResultName(found.result), found.message, found.width, found.height, found.lengthMs,
                 found.frameCount, found.framePath.c_str());
    const bool written = std::fclose(f) == 0;
    return written && MoveFileExA(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The mark that the inspecting start has begun its work on the file.
bool MarkBegun(const std::string& report)
{
    FILE* f = std::fopen((report + kBeganMark).c_str(), "wb");
    return f && std::fclose(f) == 0;
}

// Reads the report; false when it is missing or was not finished.
bool ReadReport(const std::string& path, VideoInspection& found)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char line[MAX_PATH + 64];
    bool ended = false, hasResult = false;
    while (!ended && std::fgets(line, sizeof line, f)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        const char* value = std::strchr(line, ' ');
        const std::string name(line, value ? static_cast<size_t>(value - line) : std::strlen(line));
        value = value ? value + 1 : "";
        if (name == "end") {
            ended = true;
        } else if (name == "result") {
            hasResult = true;
            found.result = std::strcmp(value, "frame") == 0         ? VideoInspection::Frame
                           : std::strcmp(value, "grab-failed") == 0 ? VideoInspection::GrabFailed
                                                                    : VideoInspection::CannotPlay;
        } else if (name == "message") {
            found.message = static_cast<UINT>(std::strtoul(value, nullptr, 10));
        } else if (name == "frame") {
            found.framePath = value;
        } else {
            const int number = static_cast<int>(std::strtol(value, nullptr, 10));
            if (name == "width")
                found.width = number;
            else if (name == "height")
                found.height = number;
            else if (name == "length")
                found.lengthMs = number;
            else if (name == "frames")
                found.frameCount = number;
        }
    }
    std::fclose(f);
    return ended && hasResult;
}

// The only messages a grab gives; anything else read from a report is taken
// as the frame that could not be had.
UINT GrabMessage(UINT id)
{
    switch (id) {
    case kMsgNoSaveFolder:
    case kMsgNoFrameImage:
    case kMsgNoImageData:
    case kMsgTempCreateFailed:
    case kMsgTempWriteFailed:
        return id;
    default:
        return kMsgNoFrameImage;
    }
}

LONG WINAPI EndQuietly(EXCEPTION_POINTERS*)
{
    TerminateProcess(GetCurrentProcess(), kInspectionCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

// No window of the inspecting start may ask the user anything.
int NoBox(HWND, const std::string&, const std::string&, UINT)
{
    return IDOK;
}

VideoInspection Inspect(const std::string& path, bool grabFrame)
{
    VideoInspection found;
    CVideo video;
    if (!video.Init(nullptr))
        return found;
    if (grabFrame) {
        std::string frame = path, extension;
        UINT failure = 0;
        const int inspected = video.Inspect(frame, extension, &found.width, &found.height, &found.lengthMs,
                                            &found.frameCount, &failure);
        if (inspected > 0) {
            found.result = VideoInspection::Frame;
            found.framePath = frame;
        } else if (inspected == 0) {
            found.result = VideoInspection::GrabFailed;
            found.message = failure ? failure : kMsgNoFrameImage;
        }
    } else if (video.CueFile(path) >= 0) {
        found.result = VideoInspection::Frame;
    }
    if (video.control)
        video.control->Stop();
    return found;
}

}  // namespace

void SetVideoInspector(const std::wstring& program, DWORD limitMs)
{
    g_program = program;
    g_limitMs = limitMs;
}

void FailVideoLookStarts(int count)
{
    std::lock_guard<std::mutex> hold(g_failedStartsLock);
    g_failedStartsLeft = count > 0 ? count : 0;
}

int RunVideoInspectionIfAsked()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return -1;
    if (count != 5 || std::wcscmp(arguments[1], kInspectSwitch) != 0 ||
        (std::wcscmp(arguments[2], kGrabMode) != 0 && std::wcscmp(arguments[2], kCueMode) != 0)) {
        LocalFree(arguments);
        return -1;
    }
    const bool grabFrame = std::wcscmp(arguments[2], kGrabMode) == 0;
    const std::string video = FwNarrowText(arguments[3]), report = FwNarrowText(arguments[4]);
    LocalFree(arguments);
    // A decoder's fault ends this start at once, without the system's
    // report window: the editor reads the missing report as the crash.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndQuietly);
    FwSetMessageBoxHook(NoBox);
    // Nothing is done with the file before the mark is there: without it the
    // caller takes this start for one that never came to the file.
    if (!MarkBegun(report))
        return kInspectionNotBegun;
    const VideoInspection found = Inspect(video, grabFrame);
    return WriteReport(report, found) ? kInspectionDone : kInspectionCrashed;
}

namespace {

// One start of the inspecting program looking into the file, its report in
// the folder: on a window's thread its first frame grabbed, aside only cued.
// `began` tells whether that start began its work on the file.
VideoInspection LookOnce(const std::string& path, const std::string& folder, HANDLE callOff, bool aside,
                         bool& began)
{
    const bool grabFrame = !aside;
    // Each start has a report of its own: a show looks into its videos on a
    // thread of its own while the editor may look into another, and a start
    // ended at its bound may yet leave files behind.
    static std::atomic<unsigned> looks{0};
    char name[64];
    std::snprintf(name, sizeof name, "\\inspect%lu_%u.txt", static_cast<unsigned long>(GetCurrentProcessId()),
                  looks.fetch_add(1));
    const std::string report = folder + name, mark = report + kBeganMark;
    DeleteFileA(report.c_str());
    DeleteFileA(mark.c_str());
    HelperOutcome outcome = HelperOutcome::NotStarted;
    if (!StartMadeToFail()) {
        const std::wstring program = g_program.empty() ? OwnProgramPath() : g_program;
        const std::wstring arguments[] = {kInspectSwitch, grabFrame ? kGrabMode : kCueMode, FwWideText(path),
                                          FwWideText(report)};
        DWORD code = 0;
        const DWORD limitMs = g_limitMs ? g_limitMs : UsualLimitMs();
        outcome = aside ? RunHelperProgramAside(program, arguments, 4, limitMs, callOff, &code)
                        : RunHelperProgram(program, arguments, 4, limitMs, &code);
    }
    began = GetFileAttributesA(mark.c_str()) != INVALID_FILE_ATTRIBUTES;
    VideoInspection found;
    if (outcome == HelperOutcome::TimedOut) {
        found.result = VideoInspection::TimedOut;
    } else if (outcome == HelperOutcome::CalledOff) {
        found.result = VideoInspection::CalledOff;
    } else if (outcome == HelperOutcome::NotStarted || !ReadReport(report, found)) {
        found = VideoInspection();
        found.result = VideoInspection::Crashed;
    } else {
        began = true;   // its report comes after its mark
        if (found.result == VideoInspection::GrabFailed) {
            found.message = GrabMessage(found.message);
        } else if (found.result == VideoInspection::Frame && grabFrame &&
                   GetFileAttributesA(found.framePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            found.result = VideoInspection::GrabFailed;
            found.message = kMsgNoFrameImage;
        }
    }
    DeleteFileA(report.c_str());
    DeleteFileA((report + ".part").c_str());
    DeleteFileA(mark.c_str());
    return found;
}

// Looks into the file, starting the inspecting program again while a start
// never begins its work on it.
VideoInspection Look(const std::string& path, const std::string& folder, HANDLE callOff, bool aside)
{
    VideoInspection found;
    if (folder.empty())
        return found;
    for (int tries = 0; tries < kVideoLookTries; ++tries) {
        bool began = false;
        found = LookOnce(path, folder, callOff, aside, began);
        if (began || found.result == VideoInspection::CalledOff)
            return found;
    }
    found = VideoInspection();
    found.result = VideoInspection::NeverBegan;
    return found;
}

}  // namespace

VideoInspection InspectVideoApart(const std::string& path)
{
    return Look(path, GetWorkFolder(), nullptr, false);
}

VideoInspection InspectVideoAside(const std::string& path, const std::string& folder, HANDLE callOff)
{
    return Look(path, folder, callOff, true);
}
