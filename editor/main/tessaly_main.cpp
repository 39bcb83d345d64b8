// Tessaly.exe: runs the application object.
#include <windows.h>
#include "editor/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
