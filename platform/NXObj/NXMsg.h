#pragma once
// The trading library's message functions: the connections of the message servers and the
// message symbols (a message id and key with their records) that the program subscribes. The
// notices go out on the trading proxy's message channel (NXMInit of NXProxy2).
//
// The message service is local: nothing goes over the network. A connection is up as soon as it
// is made (status 100 on the channel); the records of a message symbol are what a publisher in
// this process pushed (the NXMsgPublish functions below: tests and tools). int results: non-zero
// is success. Any thread.

#include <cstdint>

#include "win/Types.h"

#pragma pack(push, 1)
// The header of a message symbol (28 bytes).
struct MsgHeader {
  int32_t nRecordLength;  // 0: bytes of every record; 0 before the first publish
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
// mode 0 push, 1 HTTP, 2 HTTP asynchronous). The local service takes any host: the connection
// is up at once and a status notice 100 names it. 0 for an empty name.
int NXMsgConnect(int number, LPCSTR name, LPCSTR host, int port, int mode, LPCSTR serverText,
                 LPCSTR text1, LPCSTR text2, LPCSTR serviceId, int flag);
// Ends the named connection: status notice 200. 0 when it was not connected.
int NXMsgDisconnect(LPCSTR name, int flag);
// 1 while the named connection is up.
int NXMsgIsConnected(LPCSTR name);

// ---- Message symbols ----
// Subscribes (id, key): from now on its changes are announced on the channel. Each call adds a
// subscription, NXRemoveMsg takes one away. 0 for an empty id.
int NXAddMsg(LPCSTR id, LPCSTR key, int addFlag);
int NXRemoveMsg(LPCSTR id, LPCSTR key);
// The handle of a subscribed symbol (one more holder); null when (id, key) is not subscribed.
HMSGSYMBOL NXGetMsgSymbol(LPCSTR id, LPCSTR key);
void NXReleaseMsgSymbol(HMSGSYMBOL handle);
// Records held; 0 for a bad handle.
int NXGetMsgSymbolCount(HMSGSYMBOL handle);
int NXGetMsgSymbolHeader(HMSGSYMBOL handle, MsgHeader* header);
// Records firstIndex (1-based) on, at most count of them, as one block of *recordLength bytes
// per record that the caller frees with NXFreeMsgData. The number read; 0 (no block) for a bad
// handle, a range outside the records or a symbol without records.
int NXGetMsgSymbolData(HMSGSYMBOL handle, char** data, int* recordLength, int firstIndex,
                       int count);
void NXFreeMsgData(char* data);
// The library's part of a notice the program received (service id, server number, kind, the
// notice record, the subscription's extra text). The local service has nothing to do with it:
// 1, *forward untouched.
int NXOnMsgNotify(LPCSTR serviceId, int number, int kind, const void* record, LPCSTR extraText,
                  int* forward);

// ---- The local message service: what a publisher pushes ----
// Records firstIndex (1-based) to firstIndex + count - 1 of (id, key), recordLength bytes each
// (the symbol is created when new; a different record length resets it first). Announced while
// subscribed: kind 2 for one record, 3 for several. 0 for an empty id, a length outside 1 to
// 4096, a first index below 1 or a count below 1.
int NXMsgPublishRecords(LPCSTR id, LPCSTR key, int recordLength, int firstIndex,
                        const char* records, int count);
// Empties the records (kind 1).
int NXMsgPublishReset(LPCSTR id, LPCSTR key);
// The symbol's instance data (kind 5); at most 377 bytes reach the notice.
int NXMsgPublishInstData(LPCSTR id, LPCSTR key, LPCSTR text);
// Dynamic data (kind 9), for whichever symbol its fields name.
int NXMsgPublishDynamic(const char* data, int size);
// Forgets every symbol and connection (tests, and the end of the message service).
void NXMsgResetService();
