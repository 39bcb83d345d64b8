// The portable slideshow player. It plays the show data appended to its own file;
// built here so that the editor can copy it into portable slideshows.
#include <windows.h>
#include "player/player_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // The show runs inside start-up, which then ends the program (as a
    // dialog-based program does): the exit code is the player's own.
    thePlayer.Main(instance, showCommand);
    return thePlayer.exitStatus;
}
