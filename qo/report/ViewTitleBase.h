#pragma once
// The view with a title: over the view's main window (grid or list) stand the title labels, the
// account combo of the active trade service, the query button and, in the query views, two date
// pickers. It fills the combo with the accounts of the trade service that the derived view
// accepts, remembers and restores the last account per account family, follows account changes
// made in other views, and shows the account and the time of the last answer in its labels.
//
// Its query cycle (ViewTitleBaseQuery.cpp): a derived view builds a request through the trading
// proxy; the base sends it with the view as the notification target, keeps it pending, waits at
// most the query time-out (60 s, timer 1), matches the proxy's completion (1337) to the pending
// request, reads the result in its own 1424, reports failures to the user and the log, hands
// success to the derived view and re-queries when asked to while busy. Trade notices (1174)
// decide whether a view re-queries. Everything runs on the UI thread.
//
// Its dates and lists (ViewTitleBaseDates.cpp): the date pickers with the limits the trade
// service sets per view, the owner-drawn rows of list views and the fitting of list columns.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/base/AccountText.h"
#include "qo/pane/ListCellColor.h"
#include "qo/report/ResultCache.h"
#include "qo/report/TitleLabel.h"
#include "qo/report/ViewBase.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Controls.h"
#include "win/ListCtrl.h"
#include "win/Time.h"

class COrder;

// Strings of the title views.
constexpr UINT IDS_VIEW_NOT_CONNECTED = 37449;
constexpr UINT IDS_VIEW_NO_ACCOUNTS = 37450;
constexpr UINT IDS_VIEW_NO_ACCOUNT = 37451;
constexpr UINT IDS_VIEW_ANSWER_TIME = 37459;
constexpr UINT IDS_VIEW_ALL_ACCOUNTS = 47265;
constexpr UINT IDS_VIEW_NO_RESULT = 37490;
constexpr UINT IDS_VIEW_RESULT_CODE = 62922;
constexpr UINT IDS_VIEW_RESULT_MSG = 62923;
constexpr UINT IDS_VIEW_DATE_ORDER = 37458;
constexpr UINT IDS_VIEW_FROM_LIMIT = 37489;
constexpr UINT IDS_VIEW_SPAN_LIMIT = 38967;

// The title controls a derived view asks the base to make (CreateTitleControls).
constexpr DWORD VIEW_TITLE_LABELS = 0x01;
constexpr DWORD VIEW_TITLE_ACCOUNT = 0x02;
constexpr DWORD VIEW_TITLE_DATES = 0x04;
constexpr DWORD VIEW_TITLE_QUERY = 0x08;

// Ids of the title labels.
constexpr UINT IDC_VIEW_TITLE1 = 666;
constexpr UINT IDC_VIEW_TITLE2 = 667;
constexpr UINT IDC_VIEW_TITLE3 = 668;
constexpr UINT IDC_VIEW_TITLE4 = 669;

// The completion context of a sent request. Its serial, not its address, travels as lParam of
// 1337: a dropped context's memory may hold the next one, and its late completion must not pass
// for the new request's.
struct VIEW_QUERY_CONTEXT {
  class CViewTitleBase* pView;
  int nId1;
  int nId2;
  UINT_PTR nSerial = 0;  // never 0 for a context that was sent
};

class CViewTitleBase : public CViewBase {
  DECLARE_DYNCREATE(CViewTitleBase)

 public:
  static constexpr UINT_PTR kQueryTimer = 1;
  static constexpr UINT kQueryTimeoutMs = 60000;
  static constexpr WORD kQueryButtonStyle = 0x1010;
  // Procedure and keys of the query log.
  static constexpr const char* kQueryProc = "Query";

  CViewTitleBase();
  explicit CViewTitleBase(UINT nIDTemplate);
  ~CViewTitleBase() override;

  // ---- Virtual operations of the title views ----
  // Selects the account (no label update); with bRunQuery and a query button, posts the button's
  // command to the view. 1.
  virtual int SelectAccountByText(const std::string& strAccount, BOOL bRunQuery);
  virtual void SelectAccountFromRecord(const COrder* pOrder);
  // The entry with the account id (without regard to case) becomes the selection; the result of
  // OnAccountSelected, 0 when there is no combo, no id, no entry or none matches.
  virtual BOOL SelectAccountInCombo(const std::string& strAccount, BOOL bUpdateLabels);
  // Whether the entry is a valid choice (a record, or the all-accounts entry when allowed); with
  // bUpdateLabels label 2 shows the account and label 3 empties.
  virtual BOOL OnAccountSelected(int nIndex, BOOL bUpdateLabels);
  // Whether the combo offers an all-accounts entry (when it holds more than one account).
  virtual BOOL AllowNoAccount() { return FALSE; }
  virtual BOOL CanRestoreViewAccount() { return TRUE; }
  // One row of an owner-drawn list (ViewTitleBaseDates.cpp); 0 without a list.
  virtual int DrawListItem(LPDRAWITEMSTRUCT lpDIS, CListCtrl* pList,
                           const std::vector<CListCellColor>& colors, BOOL bPerCell);
  virtual void SetQueryUiState(BOOL bEnable) {}
  // Derived views build and send the request: 1 when it went out.
  virtual BOOL MakeRequest() { return FALSE; }
  // Derived views read the typed result and fill their rows.
  virtual BOOL OnRequestResult(ITSResult* pResult) { return FALSE; }
  // Cancels every pending request.
  virtual void CancelQuery();
  virtual BOOL AfterResult() { return FALSE; }
  virtual BOOL CacheResult(ITSResult* pResult) { return TRUE; }
  virtual BOOL RestoreCachedResult() { return TRUE; }
  // Posts the requery (1379) to the view; 1.
  virtual BOOL PostRequery();
  virtual BOOL PostRequeryIf(int nFlag);
  virtual BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord);
  // The selected account into the order (account id, text, second id); false without one.
  virtual bool FillOrderAccount(COrder* pOrder);
  virtual void LayoutTitleArea(int nFlag) {}
  // A requery that waited for a query of a view without auto query.
  virtual void OnRequeryDeferred() {}
  // The pickers' ranges from the service's limits for the view (ViewTitleBaseDates.cpp).
  virtual void SetDateRange();
  // After every completion: the result's error code, 0 when no result was read.
  virtual void OnResultCode(int nCode) {}
  virtual void OnResultError() {}
  // Whether the view follows the account other views choose.
  virtual BOOL IsAccountSyncView() { return FALSE; }
  // Whether a page shown again takes the account of the last order (while views follow it).
  virtual BOOL FollowLastTradeAccount() { return FALSE; }
  virtual bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) { return pAccount != nullptr; }
  // The DrawText alignment of a row's first column (DT_CENTER).
  virtual int GetRowTextFormat(int nRow);

  // ---- Accounts ----
  const NXP_ACCOUNT_RECORD* GetSelectedAccount() const;
  const NXP_ACCOUNT_RECORD* FindAccountById(const std::string& strAccount) const;
  BOOL IsAccountShown(const std::string& strAccount, int nAccKind) const;
  static std::string GetAccountTextById(const CComboBox* pCombo, const std::string& strAccount);
  // The trading model's price setting: whether views follow the account of the last order.
  static BOOL IsViewSyncOn();
  void SaveViewAccount();
  void SaveViewAccountFutOpt();
  void SaveViewAccountHK();
  static std::string GetLastViewAccount(int nAccKind);
  static std::string GetLastOrderAccount(int nAccKind);
  BOOL BuildSelectedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) const;
  BOOL BuildAccountInfoById(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                            const std::string& strAccount) const;
  BOOL BuildAccountInfos(ITSObject* pObject, std::vector<NXP_ACCOUNT_INFO>& infos) const;
  // Adds the selected account's block to the request and sends it, kept pending; the block,
  // which carries the trade password, is wiped after. The account text goes to pAccount when
  // asked. Neither the request nor the object is released here.
  BOOL SendSelectedAccountRequest(ITSObject* pObject, ITSRequest* pRequest,
                                  std::string* pAccount = nullptr);
  // Makes a request on pObject (null: none) with make and sends it for the selected account;
  // the account text goes to pAccount only when the request went out. The request and the
  // object are released here.
  BOOL SendAccountQuery(ITSObject* pObject,
                        const std::function<int(ITSObject*, ITSRequest**)>& make,
                        std::string* pAccount);
  void ShowNoAccountMessage();
  // True when the view was initialised before and does not query by itself: its initial update
  // (sent again each time its tab shows) has nothing more to do.
  BOOL SkipInitialUpdate() const { return m_bInitialized && !m_bAutoQuery; }
  // Label 3 shows the answer time ("yyyymmdd hhmmss", empty: now) after the prefix.
  void ShowAnswerTime(const std::string& strTime);
  void ShowTitleLabels(BOOL bShow);
  CComboBox* GetAccountCombo() { return m_comboAccount.m_hWnd ? &m_comboAccount : nullptr; }
  CXTButton* GetQueryButton() { return m_btnQuery.m_hWnd ? &m_btnQuery : nullptr; }
  CTitleLabelKind* GetTitleLabel(int n);
  const std::string& GetTitle() const { return m_strTitle; }
  // The view's title from a string id, shown on label 1 once the label is there.
  void SetTitleText(UINT nTitleId);
  int GetTitleShift() const { return m_nTitleShift; }
  // Moves the query button and the title label right of it by dx, so that a control can stand
  // where the button was; the button's former place in client coordinates.
  CRect ShiftQueryButtonRight(int dx);
  // A drop-down combo of nWidth made where the query button was, the button moved right of it
  // by nWidth + nGap; pButton (when given) gets the button's former place. FALSE when the combo
  // cannot be made.
  BOOL CreateComboAtQueryButton(CComboBox& combo, UINT nComboId, int nWidth, int nGap,
                                CRect* pButton = nullptr);

  // ---- Query cycle ----
  // The query command of the query views: while the query button is disabled the requery waits
  // (requery pending); otherwise the selected account is checked (labels updated) and the query
  // starts. Whether a request went out.
  BOOL RunQueryCommand();
  // The query button is there and enabled (a user query waits while it is not).
  BOOL IsQueryButtonEnabled() {
    const CXTButton* button = GetQueryButton();
    return button && button->IsWindowEnabled();
  }
  // The query button's query: marked as the user's, the selected account checked (labels
  // updated), the query started. Whether a request went out.
  BOOL StartUserQuery();
  // Starts a query: the controls are disabled, the pending requests cleared, the derived view's
  // request made and the time-out set; whether a request went out.
  BOOL StartQuery();
  // Cancels the query, clears the user-query mark, stops the time-out and enables the controls.
  void StopQuery();
  void AddPendingRequest(ITSRequest* pRequest);
  void RemovePendingRequest(ITSRequest* pRequest);
  void ClearPendingRequests();
  BOOL IsRequestPending(int nId1, int nId2) const;
  int GetPendingCount() const { return static_cast<int>(m_pending.size()); }
  BOOL HandleResult(ITSResult* pResult);
  void SetQueryLog(int nValue) { m_nUserQuery = nValue; }
  BOOL IsQueryLog() const { return m_nUserQuery != 0; }
  void SetRequeryPending(BOOL bValue) { m_bRequeryPending = bValue != FALSE; }
  BOOL IsRequeryPending() const { return m_bRequeryPending; }
  // Tells the symbol pool's window of the view's finished query (1379 with the window and the
  // account family); 1.
  static BOOL PostToStockMgr(CWnd* pWnd, int nFamily);
  // A trade notice (1174) of the model: whether it asks this view to re-query (a 1379 posted);
  // 0.
  int OnTradeNotify(int nType, const TRADE_NOTIFY_RECORD* pRecord, int nMarketMask);
  // The result caches of the key held by the view's page; none when no page keeps them.
  std::vector<CResultCache*> FindCachedResults(const std::string& key);
  CResultCache* GetCachedResult(const std::string& key, BOOL bReadOnly);
  CResultCache* GetCachedResultById(const std::string& key, int nId1, int nId2, BOOL bReadOnly);
  // A broker answer kept in a cache entry (the request kind it answers and its text) and made
  // again from it: null when the entry's text makes no answer. The caller releases it.
  static void KeepAnswer(CResultCache* pEntry, ITSResult* pResult);
  static ITSResult* RemakeAnswer(const CResultCache& entry);
  // The time-out of a query (60000 ms; shorter for tests).
  void SetQueryTimeout(UINT nMilliseconds) { m_nQueryTimeoutMs = nMilliseconds; }
  UINT GetQueryTimeout() const { return m_nQueryTimeoutMs; }

  // ---- Dates (ViewTitleBaseDates.cpp) ----
  CDateTimeCtrl* GetPicker(BOOL bFrom) const;
  int GetPickerDate(BOOL bFrom) const;
  BOOL SetPickerTime(BOOL bFrom, const CTime& time);
  BOOL SetPickerDate(BOOL bFrom, const SYSTEMTIME* pTime);
  // Both pickers to today (a lost trade service).
  void SetPickersToToday();
  BOOL GetPickerSystemTime(SYSTEMTIME* pTime, BOOL bFrom) const;
  DWORD GetPickerTime(BOOL bFrom, SYSTEMTIME* pTime) const;
  BOOL CheckDateOrder();
  // The pickers' dates in order and within the setting's limits; bLimitSpan FALSE lifts the
  // period's limit (pages whose period is free).
  BOOL CheckDateRange(BOOL bLimitSpan = TRUE);
  BOOL CheckFromDateLimit(const SYSTEMTIME& from);
  BOOL CheckSpanLimit(const SYSTEMTIME& from, const SYSTEMTIME& to);
  int GetViewInfoInt3() const;
  std::string GetViewInfoText2() const;
  std::string GetViewInfoText4() const;
  // The earliest from-date the service allows the view (months back at 00:00); FALSE without a
  // limit.
  BOOL GetEarliestFromDate(SYSTEMTIME& earliest) const;

  // ---- Lists (ViewTitleBaseDates.cpp) ----
  int AutoSizeListColumns(CListCtrl* pList, int nIndex);
  int GetListContentWidth(int nIndex) const;

  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;

 protected:
  // Makes the title controls of the parts (labels, account combo, date pickers, query button
  // with its id) in the view's standard places along the top; the main window goes under
  // GetTitleBottom.
  BOOL CreateTitleControls(DWORD dwParts, UINT nQueryButtonId);
  int GetTitleBottom() const { return m_nTitleBottom; }
  // A page of HTML as the view's main window, from the title's bottom to the client's; FALSE
  // when it cannot be made.
  BOOL CreateHtmlBelowTitle(CHtmlMessageWnd& html, UINT nId);
  // The main window moved to fill the client below the title; nothing for an empty client.
  void PlaceBelowTitle(CWnd& wnd);
  // Two grids one above the other from nTop (the title's bottom when negative) down to the
  // bottom bars: the upper takes a third of the height, the lower the rest. Nothing for an
  // empty client.
  void LayoutGridsByThirds(CWnd& upper, CWnd& lower, int nTop);
  // Shows again the view class's one kept answer (none or several: nothing): its account is
  // selected, prepare sets the view up from the entry, and the answer is handled without the
  // query log. FALSE when nothing was shown.
  BOOL ReplayOnlyCachedResult(const std::function<void(const CResultCache&)>& prepare);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The combo's own selection change: the choice is checked and stored as the last order
  // account of the stock family.
  void OnAccountComboChange();
  LRESULT OnAccountSync(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequestDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryResult(WPARAM wParam, LPARAM lParam);
  // Whether this view is the visible view of its page.
  BOOL IsVisibleViewOfPage();
  // The shown message box, only while the view's top-level frame is enabled.
  void ShowQueryMessage(const std::string& text, UINT nFlags);
  void PostQueryCommand();
  // The host window of the page's result caches.
  IResultCacheHost* FindResultCacheHost();

  int m_nListWidth[2] = {0, 0};
  std::string m_strTitle;
  std::string m_strAnswerPrefix;
  int m_nTitleShift = 0;
  CTitleCaptionLabel m_label1;
  CTitleAccountLabel m_label2;
  CTitleDetailLabel m_label3;
  CTitleDetailLabel m_label4;
  CComboBox m_comboAccount;
  CXTButton m_btnQuery;
  int m_nUserQuery = 0;
  std::vector<double> m_columnWidths;
  std::vector<CCurrencyInfo*> m_currencies;
  // The pending requests by their two ids; one reference held on each.
  std::map<std::pair<int, int>, ITSRequest*> m_pending;
  bool m_bRequeryPending = false;

  UINT m_nQueryTimeoutMs = kQueryTimeoutMs;
  int m_nTitleBottom = 0;
  // The pickers the view made itself (CreateTitleControls); derived forms may make their own
  // under the same ids.
  CDateTimeCtrl m_pickerFrom;
  CDateTimeCtrl m_pickerTo;
  // The completion contexts of the requests this view sent, by the requests' ids; a completion
  // whose context is not here any more (cancelled, cleared) is dropped.
  std::map<std::pair<int, int>, std::unique_ptr<VIEW_QUERY_CONTEXT>> m_contexts;

  friend bool SendRequestAsync(CViewTitleBase* pView, ITSRequest* pRequest);
};

// Sends the request with the view as its target (1337 with a completion context the view
// keeps); true when it started. The caller keeps its reference (the pending requests hold their
// own): a reference given up here could leave the pending map a request the proxy's worker
// already let go.
bool SendRequestAsync(CViewTitleBase* pView, ITSRequest* pRequest);
// The order's service id becomes the active trade service's when it has none; false for no
// order or a service id already set.
bool FillServiceTSID(COrder* pOrder);
// The order's price decimals where they are not given (-1): 2 for Taiwan and emerging stocks
// (kinds 0, 5), 4 for futures and options (1 to 3, 6), 3 for the others. False for no order.
bool FillOrderMarketInfo(COrder* pOrder);
