/*
 * Turns provider callbacks into fixed-layout notify records and brings them to the notify window
 * by three routes. Direct notices are written to the ring and announced at once with a window
 * message that carries only the type and the ring index, which the receiver passes to GetNotify.
 * Quote changes, ticks and tick-list changes go through the merge stage, and directory, exchange
 * and group changes wait in a FIFO that PostQueued empties one record at a time. Message data
 * bypasses the window: a worker takes it from its own queue and runs the registered callbacks.
 * Init must succeed before notices flow, and teardown stops the worker before its queue goes.
 */
#include "server/MVProxy2/NotifyLayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/ProxyLog.h"
#include "server/common/DailyLog.h"
#include "win/Error.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"

namespace mvnotify {

// The whole record is cleared first, so fields a notice does not set, gaps between fields and the
// bytes behind unterminated texts read as zero. The layouts below rely on this. nTime holds the
// time of creation in seconds, not the time of posting, which can be later for queued and merged
// notices.
NotifyRecord MakeRecord(int nType, int nLength) {
  NotifyRecord r;
  std::memset(&r, 0, sizeof(r));
  r.nType = nType;
  r.nLength = nLength;
  r.nTime = static_cast<int32_t>(std::time(nullptr));
  return r;
}

// Clears the field, then copies at most nSize - 1 bytes, so a terminator always remains: a 5-byte
// field keeps 4 characters of a longer text. A null text leaves the field empty. The source is
// read no further than nSize - 1 bytes.
void CopyText(char* pDest, size_t nSize, const char* pszText) {
  std::memset(pDest, 0, nSize);
  if (!pszText || nSize == 0) return;
  const size_t n = strnlen(pszText, nSize - 1);
  std::memcpy(pDest, pszText, n);
}

// A piece that is no number counts as 0 and keeps its place, so "12,x,7" gives 12, 0, 7 and later
// values still line up with their field ids.
std::vector<int> SplitInts(const char* pszText) {
  std::vector<int> out;
  for (const std::string& piece : win::Split(pszText, ','))
    out.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
  return out;
}

// Symbol ids may come padded with blanks, or fill their field without a terminator; both forms
// must give the same merge key, so "ABC  " and "ABC" meet in one entry. The result points into
// pszID and lives only as long as that text; pszID must not be null.
std::string_view KeyOf(const char* pszID) {
  return win::TrimRightView({pszID, strnlen(pszID, MV_SYMBOL_ID_SIZE)}, " ");
}

}  // namespace mvnotify

using namespace mvnotify;

namespace {

// Copied bytewise because r.data is a plain byte array. The caller keeps nOffset + sizeof(T)
// inside it; nothing is checked here. Callers name T explicitly, as the width written is part of
// the record's layout.
template <class T>
void Put(NotifyRecord& r, int nOffset, T value) {
  std::memcpy(r.data + nOffset, &value, sizeof(T));
}

// Copies at most n bytes of a text as they are (no terminator of its own).
void PutBytes(NotifyRecord& r, int nOffset, const char* pszText, size_t n) {
  if (pszText) std::memcpy(r.data + nOffset, pszText, strnlen(pszText, n));
}

// Like PutBytes, but the last of the nSize bytes stays zero, so a text here holds at most nSize -
// 1 characters.
void PutText(NotifyRecord& r, int nOffset, size_t nSize, const char* pszText) {
  CopyText(reinterpret_cast<char*>(r.data + nOffset), nSize, pszText);
}

// A view of the record's own bytes, not a copy: what is written through it changes r, and it is
// valid only while r exists.
NotifySymbolQuote& QuoteOf(NotifyRecord& r) {
  return *reinterpret_cast<NotifySymbolQuote*>(r.data);
}

// Type 4, 5 or 25 from field-id and value texts: the pairs only when both lists have exactly
// nCount entries.
NotifyRecord QuoteFromTexts(int nType, int nLength, const char* pszID, SHORT nCount,
                            const char* pszFieldIDs, const char* pszValues) {
  // The id is stored before the lists are judged, so a mismatch still makes a valid record for the
  // symbol, with no pairs. With nCount 3, ids "1,2,3" and values "10,20", nCount stays 0.
  NotifyRecord r = MakeRecord(nType, nLength);
  NotifySymbolQuote& q = QuoteOf(r);
  CopyText(q.szID, sizeof(q.szID), pszID);
  const std::vector<int> ids = SplitInts(pszFieldIDs);
  const std::vector<int> values = SplitInts(pszValues);
  if (nCount >= 0 && ids.size() == static_cast<size_t>(nCount) &&
      values.size() == static_cast<size_t>(nCount)) {
    // The lists are compared with the full nCount first and cut to the record's capacity only
    // afterwards, so a list that is too long loses its last pairs rather than all of them.
    const int n = std::min<int>(nCount, MV_NOTIFY_MAX_FIELDS);
    q.nCount = n;
    for (int i = 0; i < n; ++i) {
      q.anFieldID[i] = static_cast<int16_t>(ids[static_cast<size_t>(i)]);
      q.anValue[i] = values[static_cast<size_t>(i)];
    }
  }
  return r;
}

NotifyRecord QuoteFromArrays(int nType, int nLength, const char* pszID, SHORT nCount,
                             const SHORT* pFieldIDs, const int* pValues) {
  NotifyRecord r = MakeRecord(nType, nLength);
  NotifySymbolQuote& q = QuoteOf(r);
  CopyText(q.szID, sizeof(q.szID), pszID);
  // Either array being null, or a negative count, gives a record with the id and no pairs; a count
  // above the capacity keeps the first pairs. The arrays must hold at least n elements.
  const int n = pFieldIDs && pValues ? std::clamp<int>(nCount, 0, MV_NOTIFY_MAX_FIELDS) : 0;
  q.nCount = n;
  for (int i = 0; i < n; ++i) {
    q.anFieldID[i] = pFieldIDs[i];
    q.anValue[i] = pValues[i];
  }
  return r;
}

// The block lies behind the quote part of the same record. A longer block is cut to
// MV_TICK_BLOCK_SIZE, a shorter one leaves zeros behind it, and a null or empty one leaves the
// area as MakeRecord cleared it.
void PutTickBlock(NotifyRecord& r, const void* pBlock, int nBlockLen) {
  if (pBlock && nBlockLen > 0) {
    std::memcpy(r.data + MV_TICK_BLOCK_OFFSET, pBlock,
                static_cast<size_t>(std::min(nBlockLen, MV_TICK_BLOCK_SIZE)));
  }
}

}  // namespace

CNotifyLayer::CNotifyLayer() = default;

// Reset by hand, while the ring, the FIFO and the callbacks still exist, because the threads of
// these parts use them until they have ended. The worker goes before the message queue, since it
// works on the raw pointer GetQueue gave it.
CNotifyLayer::~CNotifyLayer() {
  m_pWorker.reset();
  m_pMsgQueue.reset();
  m_pMerge.reset();
}

BOOL CNotifyLayer::Init(HWND hNotifyWnd, CMVClient* pClient) {
  m_hNotifyWnd = hNotifyWnd;
  m_pClient = pClient;
  // The ring comes first: the merge stage's sampling thread may post a warning at once.
  if (!m_ring.Allocate()) return FALSE;
  try {
    auto merge = std::make_unique<CMergeNotify>();
    if (!merge->Init(this)) {
      merge.reset();  // its sampling thread may still write to the ring
      m_ring.Free();
      return FALSE;
    }
    m_pMerge = std::move(merge);
    // The queue is made before the worker that asks for it through GetQueue.
    m_pMsgQueue = std::make_unique<CMsgDataQueue>();
    m_pWorker = std::make_unique<CQueueWorkerPool>(this, 1);
    m_pWorker->SetLog(&MVProxyLog());
    if (m_pWorker->Start() && m_pClient) {
      DailyLogWrite(NotifyLog(), "[CNotifyLayer::Init] Start succes");
    }
  } catch (...) {
    // The same order as in the destructor, with the ring last: the merge stage's threads may write
    // to it until the stage is gone.
    m_pWorker.reset();
    m_pMsgQueue.reset();
    m_pMerge.reset();
    m_ring.Free();
    return FALSE;
  }
  return TRUE;
}

CDailyLog* CNotifyLayer::NotifyLog() const {
  return m_pClient ? m_pClient->GetNotifyLog() : nullptr;
}

// The record is copied out to pData and its type returned by the ring; pnType may be null when the
// caller knows the type from the message.
void CNotifyLayer::GetNotify(int nIndex, void* pData, int* pnType) {
  const int type = m_ring.Read(nIndex, pData);
  if (pnType) *pnType = type;
}

// Takes over responsibility for the ring slot nIndex: once the message is posted, the receiver
// reads the slot, and when posting fails the slot is given back here. A negative index means that
// the write got no slot, so there is nothing to release and the notice is dropped with a log line.
void CNotifyLayer::Post(int nType, int nIndex) {
  if (nIndex < 0) {
    MVProxyLog().Write(QOLOG_ERROR, "PostMessage Error, DataIdx=%d, NotifyType=%d", nIndex, nType);
    return;
  }
  if (!::PostMessage(m_hNotifyWnd, WM_MV_NOTIFY, static_cast<WPARAM>(nType),
                     static_cast<LPARAM>(nIndex))) {
    MVProxyLog().Write(QOLOG_ERROR, "PostMessage Error, LastErrorID=%d, NotifyType=%d",
                       static_cast<int>(GetLastError()), nType);
    // Without a message nobody would ever read this slot, and it would stay occupied.
    m_ring.Release(nIndex);
  }
}

void CNotifyLayer::WriteAndPost(const NotifyRecord& record) {
  Post(record.nType, m_ring.Write(record));
}

// Posts under nType, whatever type the record carries. The record is copied only when the two
// differ, so the usual case costs no extra copy and the caller's record is never changed.
void CNotifyLayer::PostRecord(int nType, const NotifyRecord& record) {
  if (record.nType == nType) {
    WriteAndPost(record);
    return;
  }
  NotifyRecord copy = record;
  copy.nType = nType;
  WriteAndPost(copy);
}

// Expects one of the three merged types; whatever is neither a quote change nor a tick is read as
// a tick-list change. In all three the symbol id stands at the start of the data, which is why one
// pointer serves as key. bFront matters for ticks only.
void CNotifyLayer::Merge(const NotifyRecord& record, bool bFront) {
  if (m_pMerge) {
    try {
      const char* id = reinterpret_cast<const char*>(record.data);
      bool taken = false;
      if (record.nType == MVS_SymbolChange) {
        taken = m_pMerge->AddQueue_SymbolChange(id, record);
      } else if (record.nType == MVS_SymbolTick) {
        taken = m_pMerge->AddQueue_SymbolTick(id, record, bFront);
      } else {
        taken = m_pMerge->AddTickListChange(
            id, *reinterpret_cast<const NotifyTickListChange*>(record.data));
      }
      // The stage declines a record when it cannot hold it; it then goes out at once, unmerged,
      // instead of being lost.
      if (!taken) WriteAndPost(record);
    } catch (...) {
      // The notice is lost; the next ones go on.
    }
  }
  Merged();
}

void CNotifyLayer::Merged() {
  // A yield now and then lets the threads that post the merged notices in on a busy processor;
  // one for every notice would cost the provider's thread a system call each. Counted per
  // thread: nothing shared is written for it.
  thread_local unsigned t_merged = 0;
  // The mask works as a remainder only while kMergedPerYield is a power of two. With 8, for
  // example, the mask is 7 and a thread yields on its 1st, 9th and 17th notice. The unsigned
  // counter may wrap without disturbing the rhythm.
  if ((t_merged++ & (kMergedPerYield - 1)) == 0) std::this_thread::yield();
  Touch();
}

void CNotifyLayer::Queue(const NotifyRecord& record) {
  std::lock_guard lk(m_csQueue);
  m_fifo.push_back(record);
}

size_t CNotifyLayer::GetQueuedCount() {
  std::lock_guard lk(m_csQueue);
  return m_fifo.size();
}

// Sends the oldest queued notice and leaves the rest for later calls, so a burst reaches the
// window spread out and in order. The record is copied out and the lock released before posting,
// so callbacks that queue notices do not wait for the ring or the window message.
void CNotifyLayer::PostQueued() {
  NotifyRecord record;
  {
    std::lock_guard lk(m_csQueue);
    if (m_fifo.empty()) return;
    record = m_fifo.front();
    m_fifo.pop_front();
  }
  WriteAndPost(record);
}

// The callbacks form a set: registering a function twice has it called once per item, and one
// removal is enough.
BOOL CNotifyLayer::AddMsgEvent(MVMsgEventProc pfn) {
  std::lock_guard lk(m_csCallback);
  m_callbacks.insert(pfn);
  return TRUE;
}

// Process holds this lock while it runs the callbacks, so a removal from another thread waits for
// the item in progress, and the function is not called again afterwards.
BOOL CNotifyLayer::RemoveMsgEvent(MVMsgEventProc pfn) {
  std::lock_guard lk(m_csCallback);
  m_callbacks.erase(pfn);
  return TRUE;
}

// Replaces the one timer function; null turns it off. PollTimer calls it under the same lock, so
// when this returns on another thread the previous function is no longer running.
BOOL CNotifyLayer::SetTimerEvent(MVTimerEventProc pfn) {
  std::lock_guard lk(m_csTimer);
  m_pfnTimer = pfn;
  return TRUE;
}

// Both values are copied out before the other layer is touched, so locks of two layers are never
// held together and two copies in opposite directions cannot block each other. Message callbacks
// are added to those the other layer has, while its timer function is replaced, even by null.
void CNotifyLayer::CopyCallbacksTo(CNotifyLayer& other) {
  std::set<MVMsgEventProc> callbacks;
  MVTimerEventProc timer = nullptr;
  {
    std::lock_guard lk(m_csCallback);
    callbacks = m_callbacks;
  }
  {
    std::lock_guard lk(m_csTimer);
    timer = m_pfnTimer;
  }
  for (MVMsgEventProc pfn : callbacks) other.AddMsgEvent(pfn);
  other.SetTimerEvent(timer);
}

// FALSE also when there is no merge stage, which tells the caller that no notice is pending.
BOOL CNotifyLayer::AddMsgDataNotify(int nKind) {
  return m_pMerge && m_pMerge->AddMsgDataNotify(nKind) ? TRUE : FALSE;
}

void CNotifyLayer::StopTimer() {
  if (m_pMerge) m_pMerge->StopTick();
}

void CNotifyLayer::PollTimer() {
  if (!m_pClient || !m_pClient->m_pApp) return;
  // -1 marks a value the engine did not fill in. The timer function runs only when both were set,
  // so a call that leaves either untouched brings no tick.
  int first = -1, second = -1;
  const HRESULT hr = m_pClient->m_pApp->GetServerClock(&first, &second);
  if (FAILED(hr))
    MVProxyLog().Write(QOLOG_TRACE, "CallBackTimer Error:%x", static_cast<unsigned>(hr));
  if (first != -1 && second != -1) {
    std::lock_guard lk(m_csTimer);
    if (const MVTimerEventProc pfn = m_pfnTimer) pfn(first, second);
  }
}

// ---- Direct notices ----

HRESULT CNotifyLayer::OnSystemStatus(int nStatus) {
  NotifyRecord r = MakeRecord(MVS_SystemStatus, 4);
  Put<int32_t>(r, 0, nStatus);
  WriteAndPost(r);
  DailyLogWrite(NotifyLog(), "OnSystemStatus(Status=%d)", nStatus);
  Touch();
  return S_OK;
}

// The exchange is not part of this record, as in most notices here: the 22 bytes are the 20-byte
// id and the 16-bit type.
HRESULT CNotifyLayer::OnDBDataChange(const char* pszID, int nExch, SHORT nType) {
  NotifyRecord r = MakeRecord(MVS_DBDataChange, 22);
  PutText(r, 0, 20, pszID);
  Put<int16_t>(r, 20, nType);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnInfoDataChange(SHORT nType) {
  NotifyRecord r = MakeRecord(MVS_InfoDataChange, 2);
  Put<int16_t>(r, 0, nType);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnTADataChange(const char* pszID, int nExch, SHORT n1, SHORT n2, int n3,
                                     int n4, const char* pszText) {
  NotifyRecord r = MakeRecord(MVS_TADataChange, 56);
  PutText(r, 0, 20, pszID);
  Put<int16_t>(r, 20, n1);
  Put<int16_t>(r, 22, n2);
  Put<int32_t>(r, 24, n3);
  Put<int32_t>(r, 28, n4);
  // At most 20 bytes without a terminator of their own; the record's length of 56 leaves bytes 52
  // to 55 zero, which end even a full text.
  PutBytes(r, 32, pszText, 20);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnHistDataChange(const char* pszID, SHORT nExch, SHORT nFieldType, int nDate,
                                       int nValue) {
  NotifyRecord r = MakeRecord(MVS_HistDataChange, 32);
  PutText(r, 0, 20, pszID);
  Put<int16_t>(r, 20, nFieldType);
  // Offset 24 rather than 22 keeps the 32-bit values on a 4-byte boundary; bytes 22 and 23 stay
  // zero.
  Put<int32_t>(r, 24, nDate);
  Put<int32_t>(r, 28, nValue);
  WriteAndPost(r);
  if (nFieldType == 8 || nFieldType == 17) {
    MVProxyLog().Write(QOLOG_INFO,
                       "*****CNotifyLayer::OnHistDataChange(...)\n ID:%s,%d, FT:%d Date:%d \n",
                       pszID ? pszID : "", nExch, nFieldType, nDate);
  }
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnSunrise(const char* pszID, int nExch) {
  NotifyRecord r = MakeRecord(MVS_Sunrise, 20);
  PutText(r, 0, 20, pszID);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnSpreadTableChange() {
  WriteAndPost(MakeRecord(MVS_SpreadTableChange, 0));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnNewsProviderChange(const char* pszProvider) {
  NotifyRecord r = MakeRecord(MVS_NewsProviderChange, 5);
  PutText(r, 0, 5, pszProvider);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnNewsSunrise(const char* pszProvider, const char* pszText) {
  NotifyRecord r = MakeRecord(MVS_NewsSunrise, 14);
  PutText(r, 0, 5, pszProvider);
  PutText(r, 5, 9, pszText);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

// The two texts take 5 and 11 bytes, terminators included, and together fill 16, so the value
// follows on a 4-byte boundary. The other news notices with a 5 and 11 byte pair share this start.
HRESULT CNotifyLayer::OnNewsTick(const char* pszProvider, const char* pszText, int nValue) {
  NotifyRecord r = MakeRecord(MVS_NewsTick, 20);
  PutText(r, 0, 5, pszProvider);
  PutText(r, 5, 11, pszText);
  Put<int32_t>(r, 16, nValue);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnNewsTickList(const char* pszProvider, const char* pszText, int n1, int n2) {
  NotifyRecord r = MakeRecord(MVS_NewsTickList, 24);
  PutText(r, 0, 5, pszProvider);
  PutText(r, 5, 11, pszText);
  Put<int32_t>(r, 16, n1);
  Put<int32_t>(r, 20, n2);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnNewsDetail(const char* pszProvider, const char* pszText, int nValue) {
  NotifyRecord r = MakeRecord(MVS_NewsDetail, 20);
  PutText(r, 0, 5, pszProvider);
  PutText(r, 5, 11, pszText);
  Put<int32_t>(r, 16, nValue);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

// 20 and 12 bytes of text, then three 32-bit values at 32, 36 and 40, make the 44 bytes of the
// length.
HRESULT CNotifyLayer::OnStockNewsHeadline(const char* psz1, const char* psz2, int n1, int n2,
                                          int n3) {
  NotifyRecord r = MakeRecord(MVS_StockNewsHeadline, 44);
  PutText(r, 0, 20, psz1);
  PutText(r, 20, 12, psz2);
  Put<int32_t>(r, 32, n1);
  Put<int32_t>(r, 36, n2);
  Put<int32_t>(r, 40, n3);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnStockNewsDetail(const char* psz1, const char* psz2, int n1,
                                        const char* psz3, int n2) {
  NotifyRecord r = MakeRecord(MVS_StockNewsDetail, 52);
  PutText(r, 0, 20, psz1);
  PutText(r, 20, 12, psz2);
  Put<int32_t>(r, 32, n1);
  PutText(r, 36, 12, psz3);
  Put<int32_t>(r, 48, n2);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnNewsCategoryChange() {
  WriteAndPost(MakeRecord(MVS_NewsCategoryChange, 0));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolFixPageChange(const char* pszID, int nExch, SHORT nValue,
                                            const char* pszPage) {
  // The length is the 20-byte id, the 16-bit value and 128 bytes of page text, which holds at most
  // 127 characters.
  NotifyRecord r = MakeRecord(MVS_SymbolFixPageChange, 150);
  PutText(r, 0, 20, pszID);
  Put<int16_t>(r, 20, nValue);
  // A page text that does not fit is left out rather than cut.
  if (pszPage && strnlen(pszPage, 128) < 128) PutText(r, 22, 128, pszPage);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnReserved25() {
  Touch();
  return S_OK;
}

// Has the shape of a tick but is posted at once, so it is neither folded with other ticks nor
// delayed by the merge stage.
HRESULT CNotifyLayer::OnSymbolTickArrayText(const char* pszID, int nExch, SHORT nCount,
                                            const char* pszFieldIDs, const char* pszValues) {
  WriteAndPost(QuoteFromTexts(MVS_SymbolTickArray, MV_SYMBOL_TICK_LENGTH, pszID, nCount,
                              pszFieldIDs, pszValues));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolTickArray(const char* pszID, int nExch, SHORT nCount,
                                        const SHORT* pFieldIDs, const int* pValues) {
  WriteAndPost(QuoteFromArrays(MVS_SymbolTickArray, MV_SYMBOL_TICK_LENGTH, pszID, nCount, pFieldIDs,
                               pValues));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnBackProcStatus(int n1, int n2, int n3, int n4) {
  NotifyRecord r = MakeRecord(MVS_BackProcStatus, 16);
  Put<int32_t>(r, 0, n1);
  Put<int32_t>(r, 4, n2);
  Put<int32_t>(r, 8, n3);
  Put<int32_t>(r, 12, n4);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnBackProcTAData(int n1, int n2, int n3, int n4, const char* pszText) {
  NotifyRecord r = MakeRecord(MVS_BackProcTAData, 40);
  Put<int32_t>(r, 0, n1);
  Put<int32_t>(r, 4, n2);
  Put<int32_t>(r, 8, n3);
  Put<int32_t>(r, 12, n4);
  PutBytes(r, 16, pszText, 20);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

// Old and new ids are paired by position. The number of pairs is the smallest of nCount, both list
// lengths and 5, and never below 0: a count of 3 with four old and two new ids stores two pairs.
HRESULT CNotifyLayer::OnIDChange(int nCount, const char* pszOldIDs, const char* pszNewIDs) {
  NotifyRecord r = MakeRecord(MVS_IDChange, 204);
  auto& p = *reinterpret_cast<NotifyIDChange*>(r.data);
  const auto olds = win::Split(pszOldIDs, ',', win::SplitEmpty::Drop);
  const auto news = win::Split(pszNewIDs, ',', win::SplitEmpty::Drop);
  const int n = std::max(
      0, std::min({nCount, static_cast<int>(olds.size()), static_cast<int>(news.size()), 5}));
  for (int i = 0; i < n; ++i) {
    CopyText(p.szOldID[i], MV_SYMBOL_ID_SIZE, olds[static_cast<size_t>(i)].c_str());
    CopyText(p.szNewID[i], MV_SYMBOL_ID_SIZE, news[static_cast<size_t>(i)].c_str());
  }
  p.nCount = n;
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnRelogin(const char* psz1, const char* psz2) {
  NotifyRecord r = MakeRecord(MVS_Relogin, 16);
  // The two texts take at most 8 and 6 bytes. Bytes 8 and 15 are never written and stay zero, so
  // they terminate the texts.
  PutBytes(r, 0, psz1, 8);
  PutBytes(r, 9, psz2, 6);
  WriteAndPost(r);
  return S_OK;
}

namespace {

// The record shared by the notices that carry a single 16-bit value, at offset 0.
NotifyRecord Int16Record(int nType, SHORT nValue) {
  NotifyRecord r = MakeRecord(nType, 2);
  std::memcpy(r.data, &nValue, 2);
  return r;
}

}  // namespace

HRESULT CNotifyLayer::OnTradeInfoChange(SHORT nValue) {
  WriteAndPost(Int16Record(MVS_TradeInfoChange, nValue));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnExtendDataChange(SHORT nValue) {
  WriteAndPost(Int16Record(MVS_ExtendDataChange, nValue));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnTradeListChange(SHORT nValue) {
  WriteAndPost(Int16Record(MVS_TradeListChange, nValue));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnServerTime(int n1, int n2) {
  NotifyRecord r = MakeRecord(MVS_ServerTime, 8);
  Put<int32_t>(r, 0, n1);
  Put<int32_t>(r, 4, n2);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnHtmlDataChange(const char* psz1, const char* psz2, const char* psz3,
                                       int nValue) {
  NotifyRecord r = MakeRecord(MVS_HtmlDataChange, 300);
  PutText(r, 0, 20, psz1);
  PutText(r, 20, 17, psz2);
  // The three texts end at 20, 37 and 296, so the closing value is on a 4-byte boundary and fills
  // the record to 300. The last text keeps at most 258 characters.
  PutText(r, 37, 259, psz3);
  Put<int32_t>(r, 296, nValue);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnSessionDual() {
  // The length announces 4 bytes, which are all zero.
  WriteAndPost(MakeRecord(MVS_DiffSession, 4));
  DailyLogWrite(NotifyLog(), "OnSessionDual");
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnDBSymbolNotice(const char* pszID, SHORT n1, int n2, int n3) {
  NotifyRecord r = MakeRecord(MVS_DBSymbolNotice, 32);
  PutText(r, 0, 20, pszID);
  Put<int16_t>(r, 20, n1);
  Put<int32_t>(r, 24, n2);
  Put<int32_t>(r, 28, n3);
  WriteAndPost(r);
  Touch();
  return S_OK;
}

// Goes straight to the ring rather than through the merge stage, whose own sampling thread raises
// load warnings. Exceptions end here in a log line, so they do not reach the thread that warns.
HRESULT CNotifyLayer::OnWarningMsg(SHORT nType, int nParam, BYTE nFlag) {
  try {
    NotifyRecord r = MakeRecord(MVS_WarningMsg, 12);
    auto& w = *reinterpret_cast<NotifyWarning*>(r.data);
    w.nType = nType;
    w.nParam = nParam;
    w.nFlag = nFlag;
    MVProxyLog().Write(QOLOG_INFO, "[OnWarningMsg]Type=%d, Warning=%d, Param=%d", nType, nFlag,
                       nParam);
    PostRecord(MVS_WarningMsg, r);
  } catch (...) {
    MVProxyLog().Write(QOLOG_ERROR, "[OnWarningMsg exception]Type=%d, Warning=%d", nType, nFlag);
  }
  return S_OK;
}

// ---- Merged notices ----

HRESULT CNotifyLayer::OnSymbolChangeText(const char* pszID, int nExch, SHORT nCount,
                                         const char* pszFieldIDs, const char* pszValues,
                                         int nExtra) {
  // Texts have to be parsed first, so this form builds its record on the caller's thread and adds
  // it to the stage directly instead of using the hand-off ring.
  NotifyRecord r = QuoteFromTexts(MVS_SymbolChange, MV_SYMBOL_CHANGE_LENGTH, pszID, nCount,
                                  pszFieldIDs, pszValues);
  QuoteOf(r).nExtra = nExtra;
  Merge(r, false);
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolChange(const char* pszID, int nExch, SHORT nCount,
                                     const SHORT* pFieldIDs, const int* pValues, int nExtra) {
  // Handed over as the provider passed it: the merge stage's thread builds the record.
  if (m_pMerge &&
      m_pMerge->HandSymbolChange({pszID, nCount, pFieldIDs, pValues, nExtra, nullptr, 0})) {
    Merged();
    return S_OK;
  }
  // Reached when there is no merge stage or it has no posting thread; the record is then built and
  // added on the provider's thread.
  NotifyRecord r =
      QuoteFromArrays(MVS_SymbolChange, MV_SYMBOL_CHANGE_LENGTH, pszID, nCount, pFieldIDs, pValues);
  QuoteOf(r).nExtra = nExtra;
  Merge(r, false);
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolTickText(const char* pszID, int nExch, SHORT nCount,
                                       const char* pszFieldIDs, const char* pszValues,
                                       const void* pBlock, int nBlockLen) {
  NotifyRecord r =
      QuoteFromTexts(MVS_SymbolTick, MV_SYMBOL_TICK_LENGTH, pszID, nCount, pszFieldIDs, pszValues);
  PutTickBlock(r, pBlock, nBlockLen);
  const NotifySymbolQuote& q = QuoteOf(r);
  // A tick whose first field id is 1 goes in front of those held for the symbol, the others behind
  // them. Fields 1,4 go in front; fields 4,1 go behind, as only the first one counts. A tick
  // without pairs goes behind too.
  Merge(r, q.nCount > 0 && q.anFieldID[0] == 1);
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolTick(const char* pszID, int nExch, SHORT nCount,
                                   const SHORT* pFieldIDs, const int* pValues, const void* pBlock,
                                   int nBlockLen) {
  if (m_pMerge &&
      m_pMerge->HandSymbolTick({pszID, nCount, pFieldIDs, pValues, 0, pBlock, nBlockLen})) {
    Merged();
    return S_OK;
  }
  // The same fallback as for quote changes. The tick block must be in the record before Merge,
  // which stores the record as it stands.
  NotifyRecord r =
      QuoteFromArrays(MVS_SymbolTick, MV_SYMBOL_TICK_LENGTH, pszID, nCount, pFieldIDs, pValues);
  PutTickBlock(r, pBlock, nBlockLen);
  const NotifySymbolQuote& q = QuoteOf(r);
  Merge(r, q.nCount > 0 && q.anFieldID[0] == 1);
  return S_OK;
}

HRESULT CNotifyLayer::OnSymbolTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex,
                                             int nStart, int nCount) {
  // Handed over, its Notify log part is the merge stage's thread's as it takes the notice over
  // (LogTickListChange): a list told whole comes for every symbol and round (the price-volume
  // list), and its line took the feed thread more than the hand-off itself.
  if (m_pMerge && m_pMerge->HandTickListChange(pszID, nExch, nTickIndex, nStart, nCount)) {
    Merged();
    return S_OK;
  }
  NotifyRecord r = MakeRecord(MVS_SymbolTickListChange, 32);
  auto& t = *reinterpret_cast<NotifyTickListChange*>(r.data);
  CopyText(t.szID, sizeof(t.szID), pszID);
  t.nTickIndex = nTickIndex;
  t.nStart = nStart;
  t.nCount = nCount;
  Merge(r, false);
  // Logged with the record's own creation time, so the digest counts the change in the period in
  // which it arrived. A null id becomes an empty text here, as the log functions take it as it is.
  LogTickListChange(pszID ? pszID : "", nExch, t, r.nTime);
  return S_OK;
}

// A start above 0 means records added to a list, which only count towards the digest; any other
// start gets its own line. Start 50 with 3 records adds 3 to the digest, while start 0 with 53
// records is written out.
void CNotifyLayer::LogTickListChange(const char* pszID, SHORT nExch,
                                     const NotifyTickListChange& change, time_t now) {
  if (change.nStart > 0) {
    NoteGrownList(pszID, change.nCount, now);
  } else if (CDailyLog* pLog = NotifyLog()) {
    // Put together without printf: a line for every symbol and round.
    CDailyLogText text;
    text << "OnSymbolTickListChange(ID=" << pszID << ",ExchID=" << nExch
         << ",TickID=" << change.nTickIndex << ",StartIdx=" << change.nStart
         << ",TotalRec=" << change.nCount << ")";
    pLog->WriteText(text.View());
  }
}

void CNotifyLayer::NoteGrownList(const char* pszID, int nCount, time_t now) {
  // New records of a list: counted, and told once a period.
  const std::string digest = m_logDigest.Add(pszID, nCount, now);
  // The digest contains ids from the provider, so it is passed as an argument; as the format
  // itself, a percent sign in it would be interpreted.
  if (!digest.empty()) DailyLogWrite(NotifyLog(), "%s", digest.c_str());
}

void CNotifyLayer::FlushLogDigest() {
  if (m_pMerge) m_pMerge->TakeHandedOff();  // the grown lists handed over are counted first
  const std::string digest = m_logDigest.Take(std::time(nullptr));
  if (!digest.empty()) DailyLogWrite(NotifyLog(), "%s", digest.c_str());
}

// ---- Queued notices ----

HRESULT CNotifyLayer::OnDirectoryChange() {
  // The client is told before the notice is queued, so it has handled the change by the time the
  // window can hear of it. OnExchangeChange keeps the same order.
  if (m_pClient) m_pClient->OnDirectoryChange();
  Queue(MakeRecord(MVS_DirectoryChange, 0));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnExchangeChange(SHORT nExch) {
  if (m_pClient) m_pClient->OnExchangeChange(nExch);
  Queue(Int16Record(MVS_ExchChange, nExch));
  DailyLogWrite(NotifyLog(), "OnExchangeChange(ExchID=%d)", nExch);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnGroupTypeChange(SHORT nType) {
  Queue(Int16Record(MVS_GropTypeChange, nType));
  DailyLogWrite(NotifyLog(), "OnGroupTypeChange(GroupType=%d)", nType);
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnGroupChange(SHORT nType, const char* pszID) {
  NotifyRecord r = MakeRecord(MVS_GroupChange, 20);
  Put<int16_t>(r, 0, nType);
  // The id has 18 bytes here, not the usual 20, because the type comes first and the record ends
  // at 20; at most 17 characters are kept.
  PutText(r, 2, 18, pszID);
  Queue(r);
  DailyLogWrite(NotifyLog(), "OnGroupChange(GroupType=%d,ID=%s)", nType, pszID ? pszID : "");
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnExchChangeStart(SHORT nExch) {
  Queue(Int16Record(MVS_ExchChangeStart, nExch));
  Touch();
  return S_OK;
}

HRESULT CNotifyLayer::OnExchChangeEnd(SHORT nExch) {
  Queue(Int16Record(MVS_ExchChangeEnd, nExch));
  Touch();
  return S_OK;
}

// Sorts the listed symbols into those in use and idle ones, each group with its own record.
// Additions all count as used. Idle symbols are dropped on a removal and otherwise told as unused
// updates. For an update of "A.1,B.2,C*" with only A in use, one record holds A.1 and C*, the
// other B.2; a removal of the same list queues only the first.
HRESULT CNotifyLayer::OnExchSymbolChage(const char* pszList, SHORT nExch, SHORT nKind) {
  auto items = win::Split(pszList, ',', win::SplitEmpty::Drop);
  // Items beyond the tenth are dropped, which also bounds both counters below, since an item goes
  // into one record at most.
  if (items.size() > 10) items.resize(10);
  NotifyRecord used = MakeRecord(MVS_ExchSymbolChage, 204);
  NotifyRecord idle = used;
  auto& u = *reinterpret_cast<NotifyExchSymbolChange*>(used.data);
  auto& d = *reinterpret_cast<NotifyExchSymbolChange*>(idle.data);
  // The id fields are padded with blanks instead of zeros, and unused ones are blank throughout;
  // readers go by nCount.
  std::memset(u.ids, ' ', sizeof(u.ids));
  std::memset(d.ids, ' ', sizeof(d.ids));
  int nUsed = 0, nIdle = 0;
  auto store = [](NotifyExchSymbolChange& rec, int& n, const std::string& item) {
    // At most 19 bytes are laid over the blanks, with no terminator added.
    std::memcpy(rec.ids[n++], item.data(), std::min<size_t>(item.size(), 19));
  };
  for (const std::string& item : items) {
    bool inUse = item.find('*') != std::string::npos;
    if (!inUse) {
      // The part behind the last dot is not part of the id the client is asked about: "AB.C.1"
      // asks for "AB.C". An item without a dot, or with nothing behind it, cannot be split this
      // way and counts as in use, so it is reported rather than dropped.
      const size_t dot = item.rfind('.');
      if (dot == std::string::npos || dot + 1 == item.size()) {
        inUse = true;
      } else if (m_pClient) {
        inUse = m_pClient->IsSymbolInUse(item.substr(0, dot).c_str(), nExch) != 0;
      }
    }
    if (inUse || nKind == MV_EXCH_SYMBOL_ADD) {
      store(u, nUsed, item);
    } else if (nKind != MV_EXCH_SYMBOL_REMOVE) {
      store(d, nIdle, item);
    }
  }
  // The ids of a record as the log shows them: blanks cut at the right.
  auto idsText = [](const NotifyExchSymbolChange& rec) {
    // Reads the whole array as one text, so the padding between ids shows as gaps; the log gets at
    // most 256 characters of it.
    std::string text = win::TrimRight({&rec.ids[0][0], sizeof(rec.ids)}, " ");
    if (text.size() > 256) text.resize(256);
    return text;
  };
  if (nUsed > 0) {
    u.nCount = nUsed;
    u.nExchID = nExch;
    u.nKind = nKind;
    Queue(used);
    const char* format =
        nKind == MV_EXCH_SYMBOL_ADD      ? "OnExchSymbolChage(Add Count=%d, sID=%s, ExchID=%d)"
        : nKind == MV_EXCH_SYMBOL_REMOVE ? "OnExchSymbolChage(Remove Count=%d, sID=%s, ExchID=%d)"
                                         : "OnExchSymbolChage(Update Count=%d, sID=%s, ExchID=%d)";
    DailyLogWrite(NotifyLog(), format, nUsed, idsText(u).c_str(), nExch);
  }
  if (nIdle > 0) {
    d.nCount = nIdle;
    d.nExchID = nExch;
    // The kind tells the receiver that nobody uses these symbols; it replaces the kind the
    // provider passed.
    d.nKind = MV_EXCH_SYMBOL_UPDATE_UNUSED;
    Queue(idle);
    DailyLogWrite(NotifyLog(), "OnExchSymbolChage(NoRef Update Count=%d, sID=%s, ExchID=%d)", nIdle,
                  idsText(d).c_str(), nExch);
  }
  Touch();
  return S_OK;
}

// ---- Message data ----

void CNotifyLayer::AddMsgData(int nKind, const void* pData, int nSize, const char* pszName) {
  CDailyLog* log = NotifyLog();
  try {
    // The item is held by a smart pointer until the queue takes it with release(), so it is freed
    // when there is no queue. No item or no queue gives the error line with size 0.
    std::unique_ptr<CMsgDataItem> item(CMsgDataItem::Copy(nKind, pData, nSize));
    if (item && m_pMsgQueue) {
      m_pMsgQueue->Add(item.release());
      DailyLogWrite(log, "%s size=%d", pszName, nSize);
    } else {
      DailyLogWrite(log, "%s - Error size=%d", pszName, 0);
    }
  } catch (...) {
  }
  Touch();
}

HRESULT CNotifyLayer::OnMsgData(const void* pData, int nSize) {
  AddMsgData(CMsgDataItem::kMsgData, pData, nSize, "OnMsgData");
  return S_OK;
}

HRESULT CNotifyLayer::OnPushMsgData(const void* pData, int nSize) {
  AddMsgData(CMsgDataItem::kPushMsgData, pData, nSize, "OnPushMsgData");
  return S_OK;
}

HRESULT CNotifyLayer::OnKVFrame(const void* pData, int nSize) {
  AddMsgData(CMsgDataItem::kKVFrame, pData, nSize, "OnKVFrame");
  return S_OK;
}

// There is one queue whatever the slot. The caller gets a pointer it does not own, valid until the
// layer resets the queue.
int CNotifyLayer::GetQueue(CMsgDataQueue** ppQueue, int nSlot) {
  *ppQueue = m_pMsgQueue.get();
  return 0;
}

// Runs on the worker for one item, which stays the caller's to free; callbacks may use its data
// only during the call. They run in the order of the set, not of registration, and the lock is
// held throughout, so a slow callback holds up registration and removal on other threads.
int CNotifyLayer::Process(CMsgDataItem* pItem, int nSlot) {
  if (!pItem) return 0;
  std::lock_guard lk(m_csCallback);
  // The next callback is looked up after each call: one may remove itself (or another) from
  // the set while it runs.
  for (auto it = m_callbacks.begin(); it != m_callbacks.end();) {
    const MVMsgEventProc pfn = *it;
    try {
      pfn(pItem->m_nKind, pItem->m_pData, pItem->m_nSize);
    } catch (...) {
      // One failing callback does not keep the item from the others.
    }
    // Searches by value, because the iterator may point to an erased element by now. With A, B and
    // C in set order, A removing itself still leads to B, and A removing B leads to C.
    it = m_callbacks.upper_bound(pfn);
  }
  return 0;
}
