/*
 * Inflates gzip input piece by piece into a growing string and copies it to a malloc buffer only
 * once the whole input has proved complete, so a failure hands out no partial data.
 */
#include "QoPack2/QoPack2.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

int QoPack2A(int length, const BYTE* packed, BYTE** out, int* outLength) {
  if (!out || !outLength) return 0;
  *out = nullptr;
  *outLength = 0;
  if (!packed || length <= 0) return 0;
  z_stream z{};
  // 16 + window bits: gzip framing only, with its header and CRC checked.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return 0;
  z.next_in = const_cast<Bytef*>(packed);
  z.avail_in = static_cast<uInt>(length);
  std::string result;
  unsigned char piece[16384];
  bool ok = false;
  for (;;) {
    z.next_out = piece;
    z.avail_out = sizeof piece;
    const int rc = inflate(&z, Z_NO_FLUSH);
    result.append(reinterpret_cast<const char*>(piece), sizeof piece - z.avail_out);
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0) {
        ok = true;
        break;
      }
      // The reset keeps next_in and avail_in, so reading goes on right after the finished member;
      // trailing bytes that form no gzip header then fail in the next inflate.
      if (inflateReset(&z) != Z_OK) break;  // another member follows
      continue;
    }
    // Input used up before the stream ended: a cut stream.
    if (rc != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) break;
    if (result.size() > static_cast<size_t>(INT_MAX)) break;
  }
  inflateEnd(&z);
  if (!ok || result.size() > static_cast<size_t>(INT_MAX)) return 0;
  // The extra byte holds a closing zero that outLength does not count, and gives an empty result a
  // real buffer too.
  BYTE* buffer = static_cast<BYTE*>(std::malloc(result.size() + 1));
  if (!buffer) return 0;
  std::memcpy(buffer, result.data(), result.size());
  buffer[result.size()] = 0;
  *out = buffer;
  *outLength = static_cast<int>(result.size());
  return 1;
}

void QoPack2Free(BYTE* buffer) { std::free(buffer); }
