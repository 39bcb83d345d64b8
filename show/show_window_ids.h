// The resource and command numbers of the show window in each program that
// shows one. The editor's and the player's resources are numbered apart, so
// each id is given once here with both its numbers side by side.
#pragma once
#include "show/show_window.h"

enum class ShowProgram { kEditor, kPlayer };

const ShowWindowIds& ShowWindowIdsOf(ShowProgram program);
