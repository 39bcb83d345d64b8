// The portable slideshow player. It plays the show data appended to its own file;
// built here so that the editor can copy it into portable slideshows. Started by
// itself to look into one of its show's videos, it does only that.
#include <windows.h>
#include "player/player_app.h"
#include "show/video_inspection.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    const int inspected = RunVideoInspectionIfAsked();
    if (inspected >= 0)
        return inspected;
    // The show runs inside start-up, which then ends the program (as a
    // dialog-based program does): the exit code is the player's own.
    thePlayer.Main(instance, showCommand);
    return thePlayer.exitStatus;
}
