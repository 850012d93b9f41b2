#pragma once
// CTradeReportListAdapter: what the six grid adapters of the trade report pane share. It keeps
// the proxy's answer records (never one grid record per order): the row list {tick flag,
// record}, the sort order, the sort column(s) and, for two-leg orders, the display rows; it
// fills the grid's one shared row object's order for the row asked about. The market adapters
// give the proxy calls, the record import and their row class.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/trade/TradeReportAdapterRules.h"
#include "qo/trade/TradeReportGridAdapter.h"
#include "qoTrade/TradeTypes.h"

class CXTPReportRecord;
class CWnd;

class CTradeReportListAdapter : public CTradeReportGridAdapter {
 public:
  // nMarket: kAdapterStock, kAdapterFutOpt or kAdapterHK; bMatch: the match grid's adapter.
  CTradeReportListAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl, int nMarket,
                          BOOL bMatch);
  ~CTradeReportListAdapter() override;

  BOOL StartQuery(BYTE bFlag) override;
  BOOL TakeQueryResult() override;
  int OnSortColumn(WPARAM wParam, LPARAM) override;
  void Resort(void* pNotify, LPARAM) override;
  CTradeReportRowOrder GetRowOrder(int nRow) override;
  int GetRowNumber(int nRow) override;
  BOOL IsRowChecked(int nRow) override;
  void SetChecks(BYTE bBuy, BYTE bAll) override;
  void PrepareItem(void* pNotify, LPARAM) override;
  int GetItemCommand(void* pNotify, LPARAM) override;
  int GetButtonCommand(int nColumn, int nButton, QuickButtonAction* pButton,
                       const CTradeReportRowOrder& row) override;
  BOOL IsItemLinked(int nColumn, int nRow) override;
  void OnRowDoubleClick(void* pNotify, LPARAM) override;

  // Takes the answer's records over (one reference) and builds the rows from them.
  BOOL SetResult(ITSResultRecords* pResult);
  // The rows from the result object (the grid cleared first, then in virtual mode).
  BOOL BuildRows();
  // The grid's row count (the display rows of two-leg orders).
  int GetRowCount() const;
  int GetMarket() const { return m_nMarket; }
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSecondSortColumn() const { return m_nSortColumn2; }

 protected:
  // A row: its tick and its record's index in the result object (indexes stay valid when a
  // merge appends to the result's records; pointers would not).
  struct Entry {
    int32_t nCheck = 0;
    int nRecord = -1;
  };

  // ---- What a market gives ----
  // The selected account is one of the adapter's market.
  virtual BOOL AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const;
  // A new request of the market's query into *ppRequest.
  virtual int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) = 0;
  virtual int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) = 0;
  virtual BOOL ImportRecord(COrder& order, const void* pRecord) const = 0;
  virtual CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const = 0;
  // Two display rows (legs 0 and 1) for a two-leg record.
  virtual bool IsTwoLeg(const void* pRecord) const {
    (void)pRecord;
    return false;
  }
  // The record's order may still be cancelled; its side (1 buy, 2 sell).
  virtual bool IsCancellable(const void* pRecord) const {
    (void)pRecord;
    return false;
  }
  virtual int SideCodeOf(const void* pRecord) const {
    (void)pRecord;
    return 0;
  }

  // Where a new record of the answer goes in the row list (Hong Kong orders: by their rule).
  virtual std::size_t InsertPlaceOf(int nRecord) const;

  // ---- Shared steps ----
  const void* RecordOf(const Entry& entry) const;
  // PrepareItem (bClick false) and GetItemCommand (true).
  int CellStep(void* pNotify, bool bClick);
  // A known record that can no longer be cancelled loses its tick.
  void UntickIfDone(int nRecord);
  // A new row object after a merge, shown from the top.
  void ShowMergedRows();
  // The trading-date number of the query (yyyymmdd) from the login service's date of the trade
  // kind, else today.
  static int32_t QueryDate(int nTradeKind);
  // The order of a record imported and completed as GetRowOrder does.
  BOOL ImportAndComplete(COrder& order, const void* pRecord);
  // A new row object with the row count, in virtual mode.
  void InstallRows();
  void RebuildDisplayRows();
  // The row-list index of a grid row; -1 outside the rows.
  int ListIndexOf(int nRow) const;
  int LegOf(int nRow) const;
  // Merges a record of the single-order answers into the result: a new one goes on top.
  // pIsNew tells which; FALSE without a record or result object.
  BOOL MergeIntoRows(const void* pRecord, BOOL* pIsNew, int* pIndex);
  // The notice's service object and account block (the notice's account key); FALSE when
  // either is missing. *ppObject is a new reference.
  BOOL NoticeObjectAndAccount(const TRADE_NOTIFY_RECORD& notice, ITSObject** ppObject,
                              NXP_ACCOUNT_INFO& info) const;

  // ---- Pushed notices (the proxy's single-order queries of the stock and futures markets) ----
  template <class Info, class Answer>
  using NoticeGet = int (*)(ITSObject*, const NXP_ACCOUNT_INFO*, const Info*, Answer**);
  // The single-order query of an order number (nKind 1 the order, 2 its matches).
  template <class Info>
  static Info NoticeQuery(const char* pszOrderNo, std::size_t nSize, int nKind) {
    Info info{};
    std::memcpy(info.szOrderNo, pszOrderNo, std::min(nSize, sizeof info.szOrderNo - 1));
    info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
    info.nFlag = nKind;
    return info;
  }
  // The answer (a new reference) of the notice's one order; null without one.
  template <class Info, class Answer>
  Answer* QueryNoticeOrder(const TRADE_NOTIFY_RECORD& notice, NoticeGet<Info, Answer> get,
                           int nKind) {
    ITSObject* pObject = nullptr;
    NXP_ACCOUNT_INFO account{};
    if (!NoticeObjectAndAccount(notice, &pObject, account)) return nullptr;
    const Info info = NoticeQuery<Info>(notice.one.szOrderNo, sizeof notice.one.szOrderNo, nKind);
    Answer* pAnswer = nullptr;
    get(pObject, &account, &info, &pAnswer);
    std::memset(&account, 0, sizeof account);
    pObject->Release();
    return pAnswer;
  }
  // fn(answer) for each order of a list notice the proxy answers; FALSE without the notice's
  // service object or account. The record has room for six orders; a larger count reads no
  // further than they.
  template <class Info, class Answer, class Fn>
  BOOL ForEachNoticeOrder(const TRADE_NOTIFY_RECORD& notice, NoticeGet<Info, Answer> get, int nKind,
                          Fn fn) {
    ITSObject* pObject = nullptr;
    NXP_ACCOUNT_INFO account{};
    if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
    const int count = std::min<int>(notice.list.nCount, 6);
    for (int i = 0; i < count; ++i) {
      const Info info = NoticeQuery<Info>(notice.list.szIDs[i], sizeof notice.list.szIDs[i], nKind);
      Answer* pAnswer = nullptr;
      if (!get(pObject, &account, &info, &pAnswer) || !pAnswer) continue;
      fn(pAnswer);
      pAnswer->Release();
    }
    std::memset(&account, 0, sizeof account);
    pObject->Release();
    return TRUE;
  }
  template <class Answer>
  void MergeMatches(Answer* pAnswer) {
    for (int i = 0; i < pAnswer->GetMatchCount(); ++i)
      MergeIntoRows(pAnswer->GetMatch(i), nullptr, nullptr);
  }
  // A notice of one order: its matches merged (none when the notice holds no match).
  template <class Info, class Answer>
  BOOL ApplyMatchNotice(const void* pNotice, NoticeGet<Info, Answer> get) {
    if (!pNotice) return FALSE;
    const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
    if (notice.one.nMatchQty == 0) return FALSE;  // no match in this notice
    Answer* pAnswer = QueryNoticeOrder(notice, get, 2);
    if (!pAnswer) return FALSE;
    MergeMatches(pAnswer);
    pAnswer->Release();
    ShowMergedRows();
    return TRUE;
  }
  // A notice of several orders: the matches of each merged.
  template <class Info, class Answer>
  BOOL ApplyMatchListNotice(const void* pNotice, NoticeGet<Info, Answer> get) {
    if (!pNotice) return FALSE;
    const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
    if (!ForEachNoticeOrder(notice, get, 2, [this](Answer* p) { MergeMatches(p); })) return FALSE;
    InstallRows();
    return TRUE;
  }
  // Merges a single-order answer's order; a known one loses its tick once it can no longer be
  // cancelled. FALSE when nothing was merged.
  BOOL MergeNoticeOrder(const void* pRecord);
  // A notice of one order: the order merged.
  template <class Info, class Answer>
  BOOL ApplyOrderNoticeOf(const void* pNotice, NoticeGet<Info, Answer> get) {
    if (!pNotice) return FALSE;
    const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
    Answer* pAnswer = QueryNoticeOrder(notice, get, 1);
    if (!pAnswer) return FALSE;
    const BOOL merged = MergeNoticeOrder(pAnswer->GetOrder());
    pAnswer->Release();
    if (!merged) return FALSE;
    ShowMergedRows();
    return TRUE;
  }
  // A notice of several orders: each order merged. bShowEach: the rows shown again after each
  // merged order, else once after the list.
  template <class Info, class Answer>
  BOOL ApplyOrderListNotice(const void* pNotice, NoticeGet<Info, Answer> get, bool bShowEach) {
    if (!pNotice) return FALSE;
    const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
    const BOOL ok = ForEachNoticeOrder(notice, get, 1, [this, bShowEach](Answer* p) {
      if (MergeNoticeOrder(p->GetOrder()) && bShowEach) ShowMergedRows();
    });
    if (ok && !bShowEach) ShowMergedRows();
    return ok;
  }

  // The sort key of a column for the order (pairs where the market has them).
  virtual TradeReportSortKey SortKeyOf(const COrder& order) const;
  bool HasLegs() const { return m_nMarket == kAdapterFutOpt; }
  int MarketCode() const { return m_nMarket + 1; }

  int m_nMarket;
  BOOL m_bMatch;
  ITSResultRecords* m_pResult = nullptr;
  std::vector<Entry> m_rows;
  std::vector<std::pair<TradeReportSortKey, int>> m_sort;
  std::vector<int> m_sortIndex;                // the row-list indexes of m_sort
  std::vector<std::pair<int, int>> m_display;  // (leg, row-list index)
  int m_nSortColumn = -1;
  int m_nSortColumn2 = -1;
  // The flag of the request in the grid's slot (0: the user's query).
  BYTE m_bQueryFlag = 0;
  // The last row answered: a row's cells ask for it one after the other, and one import per
  // drawn row is enough. Forgotten whenever the rows, their order or the result change.
  int m_nCachedRow = -1;
  CTradeReportRowOrder m_cached;
};
