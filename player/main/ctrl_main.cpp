// The portable slideshow player. It plays the show data appended to its own file;
// built here so that the editor can copy it into portable slideshows.
#include <windows.h>
#include "player/player_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return thePlayer.Main(instance, showCommand);
}
