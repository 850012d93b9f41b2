#pragma once
// Private: the local-socket transport behind cross-process windows. Plain POSIX, no toolkit.
//
// One Unix-domain stream socket per published window class, in the per-user runtime folder.
// A connection carries one request and its reply:
//   request: IpcRequestHeader, then titleLen bytes (window-name filter of a probe), then cbData
//            bytes (WM_COPYDATA payload)
//   reply:   IpcReplyHeader
// Both sides run as the same user (folder mode 0700, peer credentials checked).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win::detail {

constexpr uint32_t kIpcMagic = 0x4D57514Fu;  // "OQWM"
constexpr uint16_t kIpcVersion = 1;
// Larger payloads are refused: a peer must not make us allocate without bound.
constexpr uint32_t kIpcMaxData = 16u * 1024u * 1024u;
constexpr uint32_t kIpcMaxTitle = 4096u;
// Buffers grow by this much as bytes arrive, so a header alone does not reserve its payload.
constexpr uint32_t kIpcReadChunk = 64u * 1024u;
// Connections a listening process serves at once, each on its own thread. When all are taken
// and another connection waits, the one that has waited longest for its request is dropped.
constexpr int kIpcMaxServing = 8;
// Connections of one process at once, waiting or served: one alone never takes every slot.
constexpr int kIpcMaxPerPeer = kIpcMaxServing / 2;
// Connections being served right now (for tests).
int IpcServingCount();
// The request names a window text to match (an empty text is a text too).
constexpr uint32_t kIpcHasTitle = 1u;

enum class IpcOp : uint16_t { Probe = 1, Send = 2, Post = 3 };
enum class IpcStatus : uint32_t { Ok = 0, NoWindow = 1, Refused = 2, Failed = 3 };

#pragma pack(push, 1)
struct IpcRequestHeader {
  uint32_t magic;
  uint16_t version;
  uint16_t op;
  uint32_t msg;
  uint32_t cbData;
  uint64_t wParam;
  int64_t lParam;
  uint64_t dwData;
  uint32_t titleLen;
  uint32_t flags;  // kIpcHasTitle
};
struct IpcReplyHeader {
  uint32_t magic;
  uint32_t status;
  int64_t result;
};
#pragma pack(pop)
static_assert(sizeof(IpcRequestHeader) == 48);
static_assert(sizeof(IpcReplyHeader) == 16);

struct IpcRequest {
  IpcOp op = IpcOp::Probe;
  uint32_t msg = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint64_t dwData = 0;
  bool hasTitle = false;
  std::string title;
  std::vector<unsigned char> data;
};

// The per-user folder of the sockets: $QO_RUNTIME_DIR, else $XDG_RUNTIME_DIR/qozRuvo, else
// /tmp/qozRuvo-<uid>; created with mode 0700. Empty when it cannot be made safe (owned by
// another user, a symbolic link, open to others).
std::string IpcRuntimeFolder();

// The socket path of a window class: names compare case-insensitively, so the name is lowered;
// characters outside [a-z0-9._-] and over-long names are replaced, with a hash of the name
// appended so different names never share a socket. When the runtime folder leaves no room for
// that, the hash alone names the socket; empty when there is no runtime folder or even that does
// not fit a socket address (said once on stderr).
std::string IpcSocketPath(const std::string& className);

// Binds and listens on path. A socket file that nobody answers on (its process died) is
// replaced; a live one is left alone and the call fails. Returns the listening descriptor or -1.
int IpcListen(const std::string& path);
// Closes the descriptor and removes the socket file.
void IpcCloseListener(int fd, const std::string& path);

// Client side: one request, one reply, within timeoutMs (the whole exchange). False when
// nobody listens there, the peer is another user (or, with otherProcessOnly, this process), or
// the time runs out.
bool IpcCall(const std::string& path, const IpcRequest& request, int timeoutMs, IpcStatus* status,
             int64_t* result, bool otherProcessOnly = false);

// Server side, on an accepted descriptor: reads one request (false on a malformed or
// oversized one, a foreign user, or time-out) and writes one reply.
bool IpcReadRequest(int fd, int timeoutMs, IpcRequest* request);
bool IpcWriteReply(int fd, IpcStatus status, int64_t result, int timeoutMs);

// One read from a peer: at most size bytes into data. The count, 0 when the peer has closed, -1
// on an error or when the time is up.
using IpcReadSome = std::function<long(void* data, size_t size)>;
// The frame reader behind IpcReadRequest on any byte source, so the framing can be checked
// without a socket: reads the header, refuses a garbled or oversized one, then the title and the
// payload, each buffer's size grown at most one kIpcReadChunk ahead of what has arrived.
bool IpcReadRequestFrom(const IpcReadSome& read, IpcRequest* request);
// The request frame as IpcCall sends it.
std::string IpcEncodeRequest(const IpcRequest& request);

}  // namespace win::detail
