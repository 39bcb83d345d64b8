// The length of a NUL-terminated text, sixteen bytes at a time. The system's
// strlen goes byte by byte, and writing a document measures every text in it.
#pragma once
#include <cstddef>

size_t TextLength(const char* text);
