// The window socket's request frames, read as the bytes arrive from a peer: a frame the reader
// takes encodes back to exactly the bytes it consumed (no more were read); a header that is
// garbled or announces more than the limits is refused; whatever the header announces, the
// buffers hold no more than about what arrived and one read chunk.
// The first input byte gives how many read sizes follow (up to 15); the peer's reads cycle through
// them (none: every read gets all it asks for). The rest is the stream.
// Libraries: platform_win
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "win/detail/IpcSocket.h"

namespace {

using win::detail::IpcRequestHeader;

// A peer whose stream ends with the input (then it reads as closed).
struct IpcFramePeer {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t consumed = 0;
  std::vector<std::size_t> reads;
  std::size_t nextRead = 0;

  long Read(void* data, std::size_t want) {
    if (consumed == size) return 0;
    std::size_t n = std::min(want, size - consumed);
    if (!reads.empty()) n = std::min(n, reads[nextRead++ % reads.size()]);
    std::memcpy(data, bytes + consumed, n);
    consumed += n;
    return static_cast<long>(n);
  }
};

}  // namespace

QO_FUZZ_TARGET(ipcframe) {
  if (size == 0) return;
  const std::size_t readCount = std::min<std::size_t>(data[0] & 15, size - 1);
  IpcFramePeer peer;
  peer.bytes = data + 1 + readCount;
  peer.size = size - 1 - readCount;
  // Small reads, and now and then a large one (the reader asks for up to a whole chunk).
  for (std::size_t i = 0; i < readCount; ++i) {
    const unsigned v = data[1 + i];
    peer.reads.push_back(v < 0xF0 ? v + 1 : (v - 0xEF) * 4099u);
  }

  win::detail::IpcRequest request;
  const bool ok = win::detail::IpcReadRequestFrom(
      [&](void* d, std::size_t n) { return peer.Read(d, n); }, &request);

  // The buffers: what arrived for them, plus one chunk of the growth that is under way (a
  // buffer's storage grows geometrically, so up to twice what it holds).
  const std::size_t payloadArrived =
      peer.consumed > sizeof(IpcRequestHeader) + request.title.size()
          ? peer.consumed - sizeof(IpcRequestHeader) - request.title.size()
          : 0;
  QO_FUZZ_CHECK_MSG(request.title.capacity() <= win::detail::kIpcMaxTitle + 64,
                    std::to_string(request.title.capacity()));
  QO_FUZZ_CHECK_MSG(request.data.capacity() <= 2 * payloadArrived + win::detail::kIpcReadChunk,
                    std::to_string(request.data.capacity()) + " held, " +
                        std::to_string(payloadArrived) + " arrived");
  if (!ok) return;

  // Only the known operations pass (magic and version are in the re-encoding below).
  QO_FUZZ_CHECK(request.op == win::detail::IpcOp::Probe || request.op == win::detail::IpcOp::Send ||
                request.op == win::detail::IpcOp::Post);
  QO_FUZZ_CHECK(request.title.size() <= win::detail::kIpcMaxTitle);
  QO_FUZZ_CHECK(request.data.size() <= win::detail::kIpcMaxData);
  const std::string frame = win::detail::IpcEncodeRequest(request);
  QO_FUZZ_CHECK_MSG(frame.size() == peer.consumed,
                    std::to_string(frame.size()) + " vs " + std::to_string(peer.consumed));
  // The flag bits the reader does not know are ignored, not kept: compare with them cleared.
  std::string consumed(reinterpret_cast<const char*>(peer.bytes), peer.consumed);
  if (consumed.size() >= sizeof(IpcRequestHeader)) {
    IpcRequestHeader h;
    std::memcpy(&h, consumed.data(), sizeof(h));
    h.flags &= win::detail::kIpcHasTitle;
    std::memcpy(consumed.data(), &h, sizeof(h));
  }
  QO_FUZZ_CHECK(frame == consumed);
}
