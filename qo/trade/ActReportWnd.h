#pragma once
// CActReportWnd: the frame manager's hidden child window (id 336) that takes the broker's
// pushed order and deal reports from the message service and fans each out on the UI thread:
// the tray balloon, the notice (popup or the account-notice dialog), the trading model's report
// notice, a holding refresh of the account's service, the follow-up of market-if-touched tasks
// and the report sound.
//
// A report that names its record of the message library (its reset count and index) is shown
// once: the same record again shows no balloon, notice or sound. After the message channel comes
// back from a loss (status 101) the trade views re-query once (message 1379 through the trading
// model's symbol pool), as a broker client does; several connections back at once are one
// re-query.
//
// Two roads bring reports: the message service's sink (dynamic data, on its worker thread),
// whose numbered messages are queued under a CSyncQueue and drained on message 1635; and the
// message service's notice 1144 (wParam 9 a numbered message, 5 a fixed-width record), handled
// at once. The worker only checks the header and copies the text: every reader of the trading
// model, the symbol pool and the settings runs on the UI thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "qo/base/SyncQueue.h"
#include "qo/session/MgrMsg.h"
#include "win/Wnd.h"

class COrder;
class CMsgSymbol;
class CTradeSvcSetting;
struct CActReportSource;

// What the window asks of the frame manager, which owns the tray, the notices and their filter.
class IActReportHost {
 public:
  virtual ~IActReportHost() = default;
  // The tray balloon of a report (the host shows only deal reports that pass its filter).
  virtual void ShowActBalloon(const COrder& order) = 0;
  // The notice of a report when the act-report settings want one; the host keeps its own copy.
  // TRUE when a notice was shown.
  virtual BOOL NotifyActReport(const COrder& order) = 0;
};

class CActReportWnd : public CWnd, public IMsgSink {
 public:
  static constexpr UINT kWindowId = 336;
  static constexpr UINT kQueuedMsg = 1635;  // WM_USER + 611: queued reports wait
  static constexpr int kNoticeNumbered = 9;
  static constexpr int kNoticeFixed = 5;
  static constexpr UINT kSoundId = 825;
  static constexpr DWORD kSoundGapMs = 1000;
  static constexpr int kNoticeDelaySeconds = 5;
  // A reconnect waits this long for the others of its moment before the views re-query.
  static constexpr UINT_PTR kRequeryTimer = 1;
  static constexpr UINT kRequeryDelayMs = 300;
  // The connector brings no trade notices of the broker's own: after order reports the views of
  // their market re-query, a burst of reports within this wait making one re-query.
  static constexpr UINT_PTR kReportRequeryTimer = 2;

  CActReportWnd();
  ~CActReportWnd() override;

  // A hidden child of the parent; then its sink joins the message service (and its notice
  // windows) and the active service's settings are taken.
  BOOL CreateHidden(CWnd* pParent);
  void SetHost(std::unique_ptr<IActReportHost> pHost) { m_pHost = std::move(pHost); }

  // The sink (the message service's worker thread): dynamic data (9) queues its report.
  void OnMsgNotify(int nKind, CMsgSymbol* pSymbol) override;
  // A numbered message of the subscription is queued when its header names a report; TRUE
  // when queued (message 1635 posted).
  BOOL QueueReport(CMsgSymbol* pSymbol);
  // Notice 1144's two forms, handled at once; 0 when the text was refused outright.
  LRESULT HandleNumberedNotice(CMsgSymbol* pSymbol);
  LRESULT HandleFixedNotice(CMsgSymbol* pSymbol);

  // The key the frame manager opens a report's notice with in a main frame (NoticeKey.h), with
  // the service this window finds at the order's service index.
  std::string BuildNoticeKey(const COrder* pOrder);
  // The holding type of a market type (1 stocks, 2 futures and options, 3 Hong Kong; -1 none).
  static int HoldingTypeOfMarket(int nDealType);
  // The market-if-touched follow-up of a futures or options report; TRUE when the host served
  // the account.
  BOOL RunMitFollowUp(const COrder& order);

  // Reports waiting for message 1635 (any thread).
  int GetQueuedCount();
  // Reports left out because their record had been shown; re-queries asked after reconnects.
  int GetRepeatCount() const { return m_nRepeats; }
  int GetRequeryCount() const { return m_nRequeries; }
  // Re-queries of one market's views asked after order reports.
  int GetReportRequeryCount() const { return m_nReportRequeries; }
  // The tick source of the sound's gap (tests replace it).
  void SetTickSource(std::function<DWORD()> source) { m_tickSource = std::move(source); }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;

  // The seams of the services around the window (the trading manager, the login record).
  virtual std::string GetServiceIdAt(int nIndex);
  virtual void SignalHoldings(int nServiceIndex, int nHoldingType);
  virtual BOOL IsBalloonWanted();
  virtual BOOL IsSoundWanted();

 private:
  struct CQueued {
    std::string text;
    int nServiceIndex = 0;
    std::string account, account2;
    std::string subscription;  // message id and key
    int nResets = 0, nIndex = 0;
  };

  LRESULT OnQueuedReports();
  CActReportSource MakeSource(int nServiceIndex, const std::string& account,
                              const std::string& account2);
  // Steps 1 to 7 of one report: balloon, notice, model, holdings, follow-up.
  void Deliver(COrder& order, int nServiceIndex, int nHoldingType, BOOL bModelNotice);
  void PlayReportSound(DWORD& dwLastTick, bool& bPlayed);
  void Detach();
  // TRUE when the report's record (index above 0) was shown already; otherwise it is noted.
  BOOL IsRepeat(const std::string& subscription, int nResets, int nIndex);
  // Notice 1144 of kind 0: a connection came back.
  void OnChannelStatus(int nStatus);
  // An order report: its market's views re-query after the wait (kReportRequeryTimer).
  void ScheduleMarketRequery(const COrder& order);

  CSyncQueue m_queueGuard;
  std::vector<std::unique_ptr<CQueued>> m_queue;  // under m_queueGuard
  CTradeSvcSetting* m_pSetting = nullptr;         // the active service's, when it had one
  std::unique_ptr<IActReportHost> m_pHost;
  CMgrMsg* m_pMsgMgr = nullptr;  // the sink's and the notice window's registration
  std::function<DWORD()> m_tickSource;
  DWORD m_dwQueuedSound = 0, m_dwNoticeSound = 0;
  bool m_bQueuedSoundPlayed = false, m_bNoticeSoundPlayed = false;
  bool m_bSoundUnavailableLogged = false;
  // The last record shown per subscription: its reset count and index.
  std::map<std::string, std::pair<int, int>> m_lastShown;
  int m_nRepeats = 0;
  int m_nRequeries = 0;
  bool m_bRequeryDue = false;
  std::vector<int> m_marketsDue;  // the markets (REQUERY_STOCK ...) whose views re-query next
  int m_nReportRequeries = 0;
};
