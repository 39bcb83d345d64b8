// Walks the compressed data of an MSZIP block (deflate) without keeping its
// output, so that only well-formed data reaches the system's decoder: every
// code table complete, every symbol and distance valid, the output exactly
// the size the block states.
#pragma once
#include <cstddef>
#include <cstdint>

// data/size: the block's bytes after "CK"; unpacked: the size the block
// states (at most 32768); history: bytes the blocks before it unpacked to.
bool CheckDeflateBlock(const unsigned char* data, size_t size, uint32_t unpacked, uint64_t history);
