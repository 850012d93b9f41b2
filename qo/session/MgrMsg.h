#pragma once
// The message-service manager: the message channels through which order reports, account
// notices and other broker messages reach the program. It connects the message servers of the
// trading services (the trading library, NXObj) and of the message service (QoNoteObj),
// subscribes message symbols (a message id and key, reference-counted), keeps their records and
// hands every change on to the registered windows (message 1144) and, for dynamic data, to the
// registered sinks on its worker thread.
//
// Threads: the phases InitPos and TermPre, the notices and every operation on the UI thread;
// InitPre and TermPos on the owner's phase thread; TradeMsgNotify on the trading proxy's thread
// (it only queues); the worker runs the dynamic-data jobs. AddSink and RemoveSink from any
// thread.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/session/MgrBase.h"
#include "qo/session/MsgSymbol.h"

struct NXP_ACCOUNT_RECORD;

// A sink of dynamic data (kind 9): called on the manager's worker thread with the subscription
// whose instance data just changed. The subscription stays alive during the call only.
class IMsgSink {
 public:
  virtual void OnMsgNotify(int nKind, CMsgSymbol* pSymbol) = 0;

 protected:
  virtual ~IMsgSink() = default;
};

// One connection of a message channel.
struct CMsgConnection {
  std::string m_strServiceId;  // empty for the message service's servers
  std::string m_strName;
  std::string m_strHost;
  int m_nPort = 0;
  std::string m_strExtra;  // empty for the message service's servers
  int m_nNumber = -1;
  int m_nMode = 0;  // 0 push, 1 HTTP, 2 HTTP asynchronous; 3 the message service
  int m_nConnected = 0;
  int m_nStatus = 0;
};

class CMgrMsg : public CMgrBase, public ITradeMsgEvent {
 public:
  // Kind of message 1144 after every status notice: all connections of a kind changed.
  static constexpr int kKindAllConnections = 7;

  CMgrMsg();
  ~CMgrMsg() override;

  // Starts the worker; FALSE without the application or the texts 10016 and 10017.
  BOOL InitPre(int* pGoOn) override;
  // The window, then the trading proxy's message channel with this window and sink.
  BOOL InitPos(CWnd* pParent) override;
  // Stops the worker and frees every connection record and subscription.
  BOOL TermPre() override;
  // Ends the message service's data and library.
  BOOL TermPos() override;
  // nIndex -1: the message service's servers. nIndex >= 0: the message servers of that trading
  // service, then its subscriptions (off: the other way round), only while "ConnMsg" of [App]
  // in the settings file is not 0 (else 1 at once); 0 for an unknown service. Other indexes: 0.
  BOOL Connect(int nOn, int nIndex) override;
  // Message 1144 of the trading message channel (kind, notice handle).
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;

  // After a re-login of the service: its message servers (without the special reference) and
  // the subscriptions it does not have yet. 0 when no trading service has the id.
  BOOL ConnectTradeService(const std::string& id);
  // Around a change of a trading service's working UID: bOff 1 as Connect (0, index), 0 as
  // Connect (1, index). 0 when no trading service has the id.
  BOOL SwitchTradeService(const std::string& id, int bOff);

  // A direct subscription (or one more holder of it). FALSE when the library refuses it.
  BOOL AddRef(const std::string& msgId, const std::string& msgKey, int nServiceIndex);
  // One holder less; the last one ends the subscription.
  void RemoveRef(const std::string& msgId, const std::string& msgKey);
  // The existing subscription's records go to the notify windows again, all marked changed;
  // nothing when there is none or it has no records yet.
  void RefreshMsg(const std::string& msgId, const std::string& msgKey);
  void ClearSymbol(const std::string& msgId, const std::string& msgKey);
  CMsgConnection* FindConnection(const std::string& name) const;
  // The connections of every message channel by name, which the report services' state shows.
  const std::map<std::string, std::unique_ptr<CMsgConnection>>& GetConnections() const {
    return m_connections;
  }
  CMsgSymbol* FindSymbol(const std::string& msgId, const std::string& msgKey) const;

  // Message 1144: the window joins (once) or leaves the notify windows; message 1164 sets or
  // clears the one window of message 1164.
  void AddNotifyWnd(UINT nMsg, HWND hWnd);
  void RemoveNotifyWnd(UINT nMsg, HWND hWnd);
  // 1144: sent to every notify window that still exists, in registration order; 0. 1164: sent
  // to the 1164 window, or to the frame manager's window when there is none; its answer.
  LRESULT Notify(UINT nMsg, WPARAM wParam, LPARAM lParam);

  // Any thread. AddSink appends; RemoveSink removes the last occurrence and returns only when
  // no delivery to the sink runs any more.
  void AddSink(IMsgSink* pSink);
  void RemoveSink(IMsgSink* pSink);

  // The trading proxy's sink, on its thread: kind 9 is queued for the worker (TRUE); other
  // kinds are not taken.
  bool TradeMsgNotify(int kind, LPARAM handle) override;

  // The worker's state: TRUE while its thread runs.
  BOOL IsWorkerRunning() const;
  // Reports kept for subscriptions not held (yet).
  int GetPendingCount() const;

  struct CWorker;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // A report for the worker: a notice of the channel (its handle), or a report kept for a
  // subscription that came later (its text, names and index).
  struct CDynamicJob {
    LPARAM handle = 0;
    std::string text, msgId, msgKey;
    int index = 0, resets = 0;
  };

  void StartWorker();
  void StopWorker();
  // The worker's job: reads the dynamic data of the notice and delivers it to the sinks; a
  // report of a subscription not held is kept for it.
  void RunDynamicJob(CDynamicJob job);
  // Takes the notice's record and dynamic data into the job (its text stays empty when the data
  // names no subscription).
  static void ReadDynamicJob(CDynamicJob& job);
  void KeepPending(CDynamicJob job);
  // The reports kept for (id, key) go to the worker ahead of anything queued.
  void TakePending(const std::string& msgId, const std::string& msgKey);
  void DropPending();

  BOOL ConnectTradeServers(int nIndex, BOOL bSpecialRef);
  void DisconnectTradeServers(int nIndex);
  BOOL SubscribeTradeService(int nIndex, int nOn, BOOL bOnlyNew);
  BOOL ConnectMsgService(int nOn);
  // The subscription made, or null when the library refused it (it is then released and gone).
  CMsgSymbol* MakeSymbol(int nServiceIndex, int nNumber, const std::string& msgId,
                         const std::string& msgKey, const std::string& extraText, int nAddFlag);
  void DeleteSymbol(const std::string& mapKey);
  void NotifyStatus(const std::string& name, int nStatus);

  std::map<std::string, std::unique_ptr<CMsgConnection>> m_connections;
  // By message id followed directly by message key. The UI thread changes it under the worker's
  // symbols lock; the worker only reads it there.
  std::map<std::string, std::unique_ptr<CMsgSymbol>> m_symbols;
  std::vector<HWND> m_arrNotifyWnds;
  HWND m_h1164Wnd = nullptr;
  int m_nConnectFlag = 1;
  // "<server text>_<connection name>" of the trading message connections made.
  std::map<std::string, std::string> m_connectedKeys;
  // Shared with the worker thread, which may outlive a bounded stop.
  std::shared_ptr<CWorker> m_pWorker;
};
