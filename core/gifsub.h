// GIF helpers engine.
#pragma once

class CGIFSub {
public:
};
