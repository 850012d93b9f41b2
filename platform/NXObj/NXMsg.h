#pragma once
// The trading library's message functions: the connections to the broker's message servers and
// the message symbols (a message id and key with their records) that the program subscribes.
// The notices go out on the trading proxy's message channel (NXMInit of NXProxy2).
//
// A connection is a TCP connection (TLS when its address says "tls://") that a thread of its
// own keeps up: it presents the account block of its account, subscribes every subscribed
// symbol and asks for the records after the last index it holds, and after a loss reconnects
// with a growing pause. A symbol's records are an append-only list numbered from 1: a record is
// applied once, in index order; a reset of the server's list is told as a reset (kind 1), never
// as new records. The frames are described in README.md. int results: non-zero is success. Any
// thread.

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/Types.h"

#pragma pack(push, 1)
// The header of a message symbol (28 bytes).
struct MsgHeader {
  int32_t nRecordLength;  // 0: bytes of every record; 0 until the server named it
  int32_t nRecordCount;   // 4
  int32_t nResetCount;    // 8: raised at every reset
  int32_t nDate;          // 12: yyyymmdd of the last change, 0 before any
  int32_t nTime;          // 16: hhmmss
  int32_t nReserved[2];   // 20
};
#pragma pack(pop)
static_assert(sizeof(MsgHeader) == 28);

// A message symbol as the library hands it out; stale handles are refused, never read.
using HMSGSYMBOL = void*;

// ---- Connections of the message servers ----
// Connects the named server (the number and texts of the service's server record, the data
// mode 0 push, 1 HTTP, 2 HTTP asynchronous). The name is the account the connection proves
// with the connector's account block (NXPGetAccountBlock); host is "tcp://host", "tls://host"
// or a host (plain TCP), and may carry its ":port". The connection comes up in the background:
// status notice 100 when it is up, 101 when it is up again after a loss, 200 when it is lost
// (it then tries again), -1 when the server refused the account block. 0 for an empty name or
// an address that names another scheme; 1 when the name is connected already.
int NXMsgConnect(int number, LPCSTR name, LPCSTR host, int port, int mode, LPCSTR serverText,
                 LPCSTR text1, LPCSTR text2, LPCSTR serviceId, int flag);
// Ends the named connection (it no longer tries again): status notice 200. 0 when there was
// none.
int NXMsgDisconnect(LPCSTR name, int flag);
// 1 while the named connection is up (the server took its account block).
int NXMsgIsConnected(LPCSTR name);

// ---- Message symbols ----
// Subscribes (id, key) on every connection: the server sends its records after those held.
// Each call adds a subscription, NXRemoveMsg takes one away (the last one unsubscribes; the
// records held stay). 0 for an empty id, an id over 8 bytes or a key over 16.
int NXAddMsg(LPCSTR id, LPCSTR key, int addFlag);
int NXRemoveMsg(LPCSTR id, LPCSTR key);
// The handle of a subscribed symbol (one more holder); null when (id, key) is not subscribed.
HMSGSYMBOL NXGetMsgSymbol(LPCSTR id, LPCSTR key);
void NXReleaseMsgSymbol(HMSGSYMBOL handle);
// Records held; 0 for a bad handle.
int NXGetMsgSymbolCount(HMSGSYMBOL handle);
int NXGetMsgSymbolHeader(HMSGSYMBOL handle, MsgHeader* header);
// Records firstIndex (1-based) on, at most count of them, as one block of *recordLength bytes
// per record (zero-filled after a record's bytes) that the caller frees with NXFreeMsgData. The
// number read; 0 (no block) for a bad handle, a range outside the records or a symbol without
// records.
int NXGetMsgSymbolData(HMSGSYMBOL handle, char** data, int* recordLength, int firstIndex,
                       int count);
void NXFreeMsgData(char* data);
// The library's part of a notice the program received (service id, server number, kind, the
// notice record, the subscription's extra text). Nothing to add: 1, *forward untouched.
int NXOnMsgNotify(LPCSTR serviceId, int number, int kind, const void* record, LPCSTR extraText,
                  int* forward);

// ---- What the library announces ----
// For each run of records applied: kind 2 (one record, at the first index) or 3 (first index,
// count), with the symbol's reset count at NXM_REC_RESETS. Then, for each of those records that
// is new to the program (not one the server already held when the symbol was first
// subscribed), kind 9 with the record's bytes (up to its first zero byte) as the dynamic data
// and its index at NXM_REC_FIRST_INDEX. A reset: kind 1. Instance data: kind 5.

// Ends every connection and forgets every symbol (tests, and the end of the program).
void NXMsgResetService();

// How the library fared, for tests and the log: records applied, records refused because their
// index went back (duplicates), frames refused whole, gaps asked to be sent again, sessions
// that came up.
struct CNXMsgCounters {
  int64_t applied = 0;
  int64_t backwards = 0;
  int64_t refusedFrames = 0;
  int64_t resumes = 0;
  int64_t sessions = 0;
};
void NXMsgGetCounters(CNXMsgCounters* counters);

// Why the named connection is not up: its last failure to connect or to be taken (the
// server's refusal, a certificate refused, no answer); empty while it is up or before it tried.
std::string NXMsgGetConnectError(LPCSTR name);

// The bounds a flooding server is held to: records applied a second per connection (the socket
// is read no faster), records held per symbol and bytes held in all (beyond them a symbol takes
// no more records, with a log line). Null restores the defaults (20,000 a second, 200,000
// records, 64 MB).
struct CNXMsgLimits {
  double recordsPerSecond = 20000;
  std::size_t recordsPerSymbol = 200000;
  std::size_t bytesHeld = 64u << 20;
};
void NXMsgSetLimits(const CNXMsgLimits* limits);

// Where a connection takes its account block from (u0, t0, t1 for the account); the default is
// the trading proxy's NXPGetAccountBlock. Null restores it.
using NXMsgAccountBlockFn = int (*)(const char* account, std::string* u0, std::string* t0,
                                    std::string* t1);
void NXMsgSetAccountBlockSource(NXMsgAccountBlockFn source);
