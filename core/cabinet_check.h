// A cabinet file is walked before the system's decoder sees it: the header,
// the folder, the file entry and every data block must lie inside the file,
// a data block's checksum, where one is stored, must match its bytes, and
// the compressed data of every MSZIP block must be well-formed deflate that
// unpacks to exactly the size the block states (mszip_check.h). A checksum
// only shows damage; the deflate walk also stops a hostile cabinet whose
// checksums were made to fit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The checksum of the cabinet format over n bytes, from the seed.
uint32_t CabinetChecksum(const unsigned char* bytes, size_t n, uint32_t seed);

// True when the cabinet at the path is a whole cabinet of one folder (stored
// or MSZIP) and one member whose data blocks agree with their checksums.
bool CheckCabinetFile(const std::string& path);

// Our own cabinets: checks the file like CheckCabinetFile and stores the
// checksum of every data block that has none, so that damage to the file is
// caught later. True when the file is whole and every block has its checksum.
bool StampCabinetChecksums(const std::string& path);
