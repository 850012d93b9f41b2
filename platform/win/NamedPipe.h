#pragma once
// Named pipes of one message per connection, as two programs of the same user talk: a Unix
// stream socket per pipe name in the per-user runtime folder (mode 0700). The server takes only
// peers of its own user; the client sends only to a listener of its own user. A message is the
// bytes written up to the end of the connection, at most kPipeMaxMessage.

#include <memory>
#include <string>

#include "win/Types.h"

namespace win {

// A longer message is refused: a peer must not make us allocate without bound.
constexpr size_t kPipeMaxMessage = 4u * 1024u * 1024u;

// The socket path of a pipe name ("\\.\pipe\Name" and "Name" are the same pipe); empty without
// a safe runtime folder.
std::string PipeSocketPath(const std::string& pipeName);

enum class PipeReadResult { Ok, Closed, Refused, Failed };

// The listening side. Create binds the name; ReadMessage waits for the next client and reads its
// one message (any thread). Close wakes a waiting ReadMessage, which answers Closed.
class CNamedPipeServer {
 public:
  CNamedPipeServer();
  ~CNamedPipeServer();
  CNamedPipeServer(const CNamedPipeServer&) = delete;
  CNamedPipeServer& operator=(const CNamedPipeServer&) = delete;

  BOOL Create(const std::string& pipeName);
  BOOL IsOpen() const;
  // Refused: a peer of another user, or an oversized message (dropped; the pipe stays open).
  // Connections that carry nothing are skipped.
  PipeReadResult ReadMessage(std::string& message);
  void Close();

 private:
  PipeReadResult ReadOne(std::string& message);
  struct Impl;
  std::unique_ptr<Impl> m_p;
};

enum class PipeSendResult { Ok, NoPipe, Busy, Failed };

// The client side: connects to the pipe, writes the whole message and closes. NoPipe: nobody
// listens there; Busy: the listener's queue is full; Failed: another user, or the write failed.
PipeSendResult SendPipeMessage(const std::string& pipeName, const std::string& message,
                               DWORD timeoutMs);

// Waits at most timeoutMs until the pipe takes a connection (WaitNamedPipe); false when the time
// ran out or nobody listens.
BOOL WaitPipe(const std::string& pipeName, DWORD timeoutMs);

}  // namespace win
