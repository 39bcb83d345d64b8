// The portable slideshow player. It plays the show data appended to its own file;
// built here so that the editor can copy it into portable slideshows.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
