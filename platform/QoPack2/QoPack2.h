#pragma once
// The maker's packing library: unpacks a gzip stream (RFC 1952) into a new buffer. Here on
// zlib. Members that follow one another are unpacked one after the other.

#include "win/Types.h"

// Unpacks length bytes of packed into a new buffer (*out, *outLength), which the caller releases
// with QoPack2Free. Non-zero when the whole input was one or more complete gzip members;
// otherwise 0 with *out null and *outLength 0.
int QoPack2A(int length, const BYTE* packed, BYTE** out, int* outLength);
void QoPack2Free(BYTE* buffer);
