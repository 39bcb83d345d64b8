// Pixel filter library.
#pragma once

class CFilter {
public:
};
