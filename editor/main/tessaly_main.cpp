// Tessaly.exe: runs the application object, or, started by the editor to
// look into a video file, only that.
#include <windows.h>
#include "editor/app.h"
#include "show/video_inspection.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    const int inspected = RunVideoInspectionIfAsked();
    if (inspected >= 0)
        return inspected;
    return theApp.Main(instance, showCommand);
}
