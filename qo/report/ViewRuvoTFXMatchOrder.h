#pragma once
// The edition's page of the day's futures and options matches (成交回報 of the futures group):
// for the chosen account, or for every account of the view, it asks the broker for the matches
// of the day and lists them one row per match (detail) or merged into groups with the
// quantity-weighted average price (merged), a spread in two rows; each row shows its symbol's
// market price, and a summary line the bought and sold quantities. Order and match notices add
// their matches in place.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/RuvoTFXQueryGridView.h"
#include "toolkit/ListCtrl.h"

struct TRADE_NOTIFY_RECORD;

enum RuvoTFXMatchColumn : int {
  TFX_MATCH_COL_ACCOUNT = 0,
  TFX_MATCH_COL_TIME = 1,
  TFX_MATCH_COL_SIDE = 2,
  TFX_MATCH_COL_SYMBOL = 3,
  TFX_MATCH_COL_QTY = 4,
  TFX_MATCH_COL_PRICE = 5,
  TFX_MATCH_COL_KIND = 6,
  TFX_MATCH_COL_CURPRICE = 7,
  TFX_MATCH_COL_DATE = 8,
  TFX_MATCH_COL_ORDERNO = 9,
  TFX_MATCH_COLUMNS = 10,
};

// The text of a column of a match's order on a leg; bMerged adds a decimal to the price.
std::string GetTFXMatchCellText(const COrder& order, int nColumn, int nLeg, bool bMerged,
                                COLORREF* pTextColor);
RuvoOrderSortKey BuildTFXMatchSortKey(const COrder& order, int nColumn);

// The match page's rows and what it keeps with them: the answer, the groups of merged mode, the
// records shown and the totals.
class CRuvoTFXMatchRows {
 public:
  void SetAnswer(std::vector<NXP_TFX_QUERYMATCH_RECORD> records);
  bool HasAnswer() const { return m_bAnswer; }
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }
  // Forgets the rows, the groups and the totals (ClearAll the answer too).
  void ClearRows();
  void ClearAll();
  // The rows of the kept answer that pass the product kind: each match, or each group where its
  // first match shows (bMerged).
  void Fill(int nProductKind, bool bMerged);
  // A match of a notice into the answer (in place when known) and the rows; whether a row came
  // (a new match, or a new group in merged mode).
  bool MergeNotice(const NXP_TFX_QUERYMATCH_RECORD& record, int nProductKind, bool bMerged);
  // The totals over the records shown.
  void RecomputeTotals();
  const TFXMatchTotals& GetTotals() const { return m_totals; }
  CRuvoTFXRows<NXP_TFX_QUERYMATCH_RECORD>& Rows() { return m_rows; }
  const CRuvoTFXRows<NXP_TFX_QUERYMATCH_RECORD>& Rows() const { return m_rows; }

 private:
  // The group of a match (made from it when new); the group when it was made, else null.
  const NXP_TFX_QUERYMATCH_RECORD* MergeIntoGroup(const NXP_TFX_QUERYMATCH_RECORD& match);

  bool m_bAnswer = false;
  std::deque<NXP_TFX_QUERYMATCH_RECORD> m_answer;
  std::map<std::string, std::unique_ptr<NXP_TFX_QUERYMATCH_RECORD>> m_groups;
  CRuvoTFXRows<NXP_TFX_QUERYMATCH_RECORD> m_rows;
  TFXMatchTotals m_totals;
};

class CRuvoTFXQueryMatchRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoTFXQueryMatchRec)

 public:
  CRuvoTFXQueryMatchRec();
};

class CViewRuvoTFXMatchOrder : public CViewRuvoTFXQueryGrid {
  DECLARE_DYNCREATE(CViewRuvoTFXMatchOrder)

 public:
  static constexpr UINT kTemplate = 886;
  static constexpr UINT kSummaryList = 1241;
  // Mode combo 672: item data 1 detail, 0 merged.
  static constexpr int kModeDetail = 1;
  static constexpr int kModeMerged = 0;
  // The market price column.
  static constexpr int kPriceColumn = TFX_MATCH_COL_CURPRICE;

  CViewRuvoTFXMatchOrder();
  ~CViewRuvoTFXMatchOrder() override;

  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;

  const CRuvoTFXRowIndex& GetTFXRows() const override { return m_data.Rows(); }
  const CRuvoTFXMatchRows& GetData() const { return m_data; }
  bool IsMergedMode();
  BOOL RefillRows() override;
  void DropRows() override;
  void DropResult() override;
  std::string GetTFXCellText(const COrder& order, int nColumn, int nRow, int nLeg,
                             COLORREF* pTextColor) override;
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;
  // A quote of a row's symbol (leg 1 by the second leg's) becomes the row's market price.
  BOOL OnVirtualRowQuote(CStockKey* pKey, int nRow) override;
  CXTListCtrl* GetSummaryList() { return &m_listSummary; }
  // The summary line from the totals (empty without rows).
  void ShowTotals();
  // The summary line and the layout over it after an answer.
  BOOL AfterResult() override;
  // A notice of one order (its matches) and of listed orders: asked for at the broker and merged
  // in place; whether the rows changed.
  BOOL OnMatchNotice(const TRADE_NOTIFY_RECORD& notice) override;
  BOOL OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSecondComboChange() override;

  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override;
  CRuvoVirtualQueryRec* MakeTemplateRecord() override { return new CRuvoTFXQueryMatchRec; }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildTFXMatchSortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return TFX_MATCH_COLUMNS; }
  int GetFitColumn() const override { return TFX_MATCH_COL_ACCOUNT; }
  // The account column with two accounts or more; time, market price, date and order number in
  // detail mode; the price's caption by the mode.
  void ApplyColumnVisibility() override;

 private:
  void FillModeCombo();
  void SetupSummaryList();
  // The market prices of the rows from the pool, and the rows' symbols subscribed.
  void PriceRows();
  std::string RowSymbols(int nFirstRecord, int nLastRecord) const;
  // Merges the matches of a notice's answer; whether a row came.
  bool MergeNoticeAnswer(ITSResultTFXQueryOrderMatch* pAnswer);
  void ShowNoticeChange();

  CRuvoTFXMatchRows m_data;
  CXTListCtrl m_listSummary;
};
