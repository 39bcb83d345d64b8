// String-table ids of the messages the application core shows, the document
// template's resource id and the About box: all defined in res/tessaly_ids.h,
// which the resource script reads too.
#pragma once
#include "res/tessaly_ids.h"
