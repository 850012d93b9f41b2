#pragma once
// The message service's client library: the query of a message symbol's data (MsgID, the server
// text, and MsgKey, the account), its answer announced as message 1164 (0, handle) to the window
// of MVMInit, and the buffer of kept data. The calls go to the message service connected with
// MVMSetService (QoNoteObj installs it); without one they answer 0 ("not available").

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

// The message service's answer notice to the window of MVMInit (wParam 0: ready, lParam the
// handle).
constexpr UINT MVM_NOTIFY_MESSAGE = 1164;

#pragma pack(push, 1)
// A query (40 bytes): MsgID, MsgKey, two bytes, then the three counters of the kept message
// status (the reset count and the last record number of the data held, and its record count).
// Counters of 0 ask for the full set.
struct MSGParamQuery {
  char szMsgID[9];
  char szMsgKey[17];
  char cReserved[2];
  int32_t nResetCount;
  int32_t nLastIndex;
  int32_t nCount;
};
#pragma pack(pop)
static_assert(sizeof(MSGParamQuery) == 40);
static_assert(offsetof(MSGParamQuery, nResetCount) == 28);

struct MSG_STATUS_REC;

// The answer of a finished query, valid until its handle is released.
class IMSGData {
 public:
  // 0: the data came; otherwise a failure code.
  virtual int GetStatus() = 0;
  // The status record (ReportRecords.h: counters at byte 12 and 16); null when none.
  virtual const MSG_STATUS_REC* GetStatusRecord() = 0;
  // '1': the records are the full set (the holder clears its old data first); '0': the records
  // after those the query said it held.
  virtual char GetFullSetFlag() = 0;
  virtual int GetCount() = 0;
  // A record (MSG_MATCH_REC of ReportRecords.h) and its size; null for a bad index.
  virtual const void* GetRecord(int index, int* pSize) = 0;

 protected:
  ~IMSGData() = default;
};

// Keeps the window that hears the answers; null forgets it.
int MVMInit(HWND hWnd);
int MVMFini();
// Sends a query; 0 (no handle) while no message service is connected or without MsgID.
int MVMQuery(const MSGParamQuery* pParam, DWORD* pHandle);
// The answer of a finished query; 0 (and null) while there is none.
int MVMGetInterfaceQuery(DWORD handle, IMSGData** ppData);
// Frees a handle and its answer (0: nothing done, answer 1).
int MVMRelease(DWORD handle);
// Cancels an open query: its answer is not announced.
int MVMCancel(DWORD handle);
// Drops what the service keeps of a message symbol, so the next query fetches it whole.
int MVMsgClearBuffer(LPCSTR msgId, LPCSTR msgKey);

// The message service's side; none by default (borrowed, null removes it). Handles never 0.
class IMSGService {
 public:
  virtual DWORD Query(const MSGParamQuery& param) = 0;
  virtual IMSGData* GetInterfaceQuery(DWORD handle) = 0;
  virtual void Cancel(DWORD handle) = 0;
  virtual void Release(DWORD handle) = 0;
  virtual BOOL ClearBuffer(const char* msgId, const char* msgKey) = 0;

 protected:
  ~IMSGService() = default;
};
void MVMSetService(IMSGService* pService);
// Posts the answer notice to the window of MVMInit; FALSE without one. For the service's threads.
BOOL MVMPostNotify(int kind, DWORD handle);
