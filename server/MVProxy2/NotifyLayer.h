#pragma once
// The notify layer: the listener the engine's callback hub calls on the providers' threads. Each
// notification becomes a NotifyRecord that is written to the notice ring and posted to the
// notify window as WM_MV_NOTIFY (type, slot), at once, after merging per symbol (quotes, ticks,
// tick lists), or through a FIFO drained by the merge stage's sampling thread (exchange, group
// and directory changes). Message data goes to a delivery thread that calls the message-event
// callbacks.

#include <atomic>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/MVObj2/NotifyListener.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/NotifyLogDigest.h"
#include "server/MVProxy2/ReqRingBuffer.h"
#include "server/common/QueueWorkerPool.h"

class CDailyLog;
class CMergeNotify;
class CMVClient;

class CNotifyLayer : public INotifyListener, public IQueueWorkerTask {
 public:
  CNotifyLayer();
  // Stops the producers before the storage they write: the delivery thread, the message-data
  // queue, the merge stage (its sampling thread and timers); then the ring and the FIFO.
  ~CNotifyLayer() override;

  // Merge stage, delivery thread, then the ring. FALSE when one of them cannot be had; the
  // layer then reads MVS_Invalid and drops what it would write.
  BOOL Init(HWND hNotifyWnd, CMVClient* pClient);

  // The body of MVGetNotify.
  void GetNotify(int nIndex, void* pData, int* pnType);
  // Posts the oldest queued notice, if any (the merge stage's sampling thread).
  void PostQueued();
  // Posts WM_MV_NOTIFY (type, index); a failed post frees the slot.
  void Post(int nType, int nIndex);
  // Writes a finished record to the ring and posts it.
  void PostRecord(int nType, const NotifyRecord& record);

  BOOL AddMsgEvent(MVMsgEventProc pfn);
  BOOL RemoveMsgEvent(MVMsgEventProc pfn);
  BOOL SetTimerEvent(MVTimerEventProc pfn);
  BOOL AddMsgDataNotify(int nKind);
  // Registers this layer's message-event and timer-event callbacks with another (the layer that
  // takes this one's place), so the callers keep hearing from the engine.
  void CopyCallbacksTo(CNotifyLayer& other);
  // The 200 ms tick: hands the engine's server clock to the timer-event callback.
  void PollTimer();
  // Ends the tick (it asks the application object, which is about to go).
  void StopTimer();
  // Writes the Notify log's line of the grown tick lists counted since its last one.
  void FlushLogDigest();
  // Counts a grown tick list (a change with a start past 0) for that line; writes the line when
  // its period has passed.
  void NoteGrownList(const char* pszID, int nCount, time_t now);
  // The Notify log's part of a tick-list change made at the second `now`: a grown list counted
  // (NoteGrownList), a list told whole written as a line of its own (stamped as it is written).
  void LogTickListChange(const char* pszID, SHORT nExch, const NotifyTickListChange& change,
                         time_t now);

  // Notices in the ring, written and not read yet.
  LONG GetQueueLength() const { return m_ring.GetInUse(); }
  size_t GetQueuedCount();
  CMergeNotify* GetMergeNotify() const { return m_pMerge.get(); }
  CMVClient* GetClient() const { return m_pClient; }

  // 1 at construction, set by every notification except OnRelogin and OnWarningMsg; read and
  // cleared by the binding's watchdog.
  // On a cache line of its own: the providers' threads write it with every notification.
  alignas(64) std::atomic<int> m_nActive{1};

  // ---- INotifyListener ----
  HRESULT OnSystemStatus(int nStatus) override;
  HRESULT OnDBDataChange(const char* pszID, int nExch, SHORT nType) override;
  HRESULT OnInfoDataChange(SHORT nType) override;
  HRESULT OnTADataChange(const char* pszID, int nExch, SHORT n1, SHORT n2, int n3, int n4,
                         const char* pszText) override;
  HRESULT OnHistDataChange(const char* pszID, SHORT nExch, SHORT nFieldType, int nDate,
                           int nValue) override;
  HRESULT OnSunrise(const char* pszID, int nExch) override;
  HRESULT OnSymbolChangeText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                             const char* pszValues, int nExtra) override;
  HRESULT OnSymbolTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex, int nStart,
                                 int nCount) override;
  HRESULT OnDirectoryChange() override;
  HRESULT OnExchangeChange(SHORT nExch) override;
  HRESULT OnGroupTypeChange(SHORT nType) override;
  HRESULT OnGroupChange(SHORT nType, const char* pszID) override;
  HRESULT OnSpreadTableChange() override;
  HRESULT OnNewsProviderChange(const char* pszProvider) override;
  HRESULT OnNewsSunrise(const char* pszProvider, const char* pszText) override;
  HRESULT OnNewsTick(const char* pszProvider, const char* pszText, int nValue) override;
  HRESULT OnNewsTickList(const char* pszProvider, const char* pszText, int n1, int n2) override;
  HRESULT OnNewsDetail(const char* pszProvider, const char* pszText, int nValue) override;
  HRESULT OnStockNewsHeadline(const char* psz1, const char* psz2, int n1, int n2, int n3) override;
  HRESULT OnStockNewsDetail(const char* psz1, const char* psz2, int n1, const char* psz3,
                            int n2) override;
  HRESULT OnSymbolTickText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                           const char* pszValues, const void* pBlock, int nBlockLen) override;
  HRESULT OnNewsCategoryChange() override;
  HRESULT OnSymbolFixPageChange(const char* pszID, int nExch, SHORT nValue,
                                const char* pszPage) override;
  HRESULT OnExchSymbolChage(const char* pszList, SHORT nExch, SHORT nKind) override;
  HRESULT OnReserved25() override;
  HRESULT OnSymbolTickArrayText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                                const char* pszValues) override;
  HRESULT OnBackProcStatus(int n1, int n2, int n3, int n4) override;
  HRESULT OnBackProcTAData(int n1, int n2, int n3, int n4, const char* pszText) override;
  HRESULT OnIDChange(int nCount, const char* pszOldIDs, const char* pszNewIDs) override;
  HRESULT OnRelogin(const char* psz1, const char* psz2) override;
  HRESULT OnTradeInfoChange(SHORT nValue) override;
  HRESULT OnExtendDataChange(SHORT nValue) override;
  HRESULT OnExchChangeStart(SHORT nExch) override;
  HRESULT OnExchChangeEnd(SHORT nExch) override;
  HRESULT OnTradeListChange(SHORT nValue) override;
  HRESULT OnServerTime(int n1, int n2) override;
  HRESULT OnHtmlDataChange(const char* psz1, const char* psz2, const char* psz3,
                           int nValue) override;
  HRESULT OnPushMsgData(const void* pData, int nSize) override;
  HRESULT OnSymbolChange(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                         const int* pValues, int nExtra) override;
  HRESULT OnSymbolTick(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                       const int* pValues, const void* pBlock, int nBlockLen) override;
  HRESULT OnSymbolTickArray(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                            const int* pValues) override;
  HRESULT OnSessionDual() override;
  HRESULT OnMsgData(const void* pData, int nSize) override;
  HRESULT OnDBSymbolNotice(const char* pszID, SHORT n1, int n2, int n3) override;
  HRESULT OnKVFrame(const void* pData, int nSize) override;
  HRESULT OnWarningMsg(SHORT nType, int nParam, BYTE nFlag) override;

  // ---- IQueueWorkerTask (the delivery thread) ----
  int GetQueue(CMsgDataQueue** ppQueue, int nSlot) override;
  int OnStart(int nSlot) override { return 0; }
  int Process(CMsgDataItem* pItem, int nSlot) override;
  int OnEnd(int nSlot) override { return 0; }

 private:
  CDailyLog* NotifyLog() const;
  void WriteAndPost(const NotifyRecord& record);
  // Hands a quote, tick or tick-list record to the merge stage; posts it when it is declined.
  void Merge(const NotifyRecord& record, bool bFront);
  // After a notice went to the merge stage: the yield now and then, the activity mark.
  void Merged();
  void Queue(const NotifyRecord& record);
  void AddMsgData(int nKind, const void* pData, int nSize, const char* pszName);
  void Touch() {
    if (m_nActive.load(std::memory_order_relaxed) != 1)
      m_nActive.store(1, std::memory_order_relaxed);
  }

  HWND m_hNotifyWnd = nullptr;
  CMVClient* m_pClient = nullptr;  // not owned
  // Apart from what the providers' threads write: the posting threads and the reader share it.
  alignas(64) CReqRingBuffer m_ring;
  std::unique_ptr<CQueueWorkerPool> m_pWorker;
  std::unique_ptr<CMsgDataQueue> m_pMsgQueue;
  // Re-entrant, as a callback may add or remove callbacks (itself too) while it runs.
  std::recursive_mutex m_csCallback;
  std::set<MVMsgEventProc> m_callbacks;
  std::unique_ptr<CMergeNotify> m_pMerge;
  std::recursive_mutex m_csTimer;
  MVTimerEventProc m_pfnTimer = nullptr;
  std::mutex m_csQueue;
  std::deque<NotifyRecord> m_fifo;
  CNotifyLogDigest m_logDigest;
  // A provider's thread yields once every kMergedPerYield merged notices it made.
  static constexpr unsigned kMergedPerYield = 256;
};

// Record builders shared with the merge stage and the tests.
namespace mvnotify {

// A zeroed record of the type, stamped with the current time.
NotifyRecord MakeRecord(int nType, int nLength);
// Copies at most size - 1 characters of text (null reads as empty) and zero-fills the rest.
void CopyText(char* pDest, size_t nSize, const char* pszText);
// Splits a comma-separated integer text: every piece gives one integer, an empty piece 0.
std::vector<int> SplitInts(const char* pszText);
// The symbol id of a record with trailing blanks removed (the merge key), a view of pszID.
std::string_view KeyOf(const char* pszID);

}  // namespace mvnotify
