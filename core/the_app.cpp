// The one application object of the editor.
#include "core/app.h"

CM30715App theApp;
