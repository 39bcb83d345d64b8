// PNG helpers engine.
#pragma once

class CPNGSub {
public:
};
