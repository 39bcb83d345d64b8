// The one application object of the editor.
#include "editor/app.h"

CM30715App theApp;
