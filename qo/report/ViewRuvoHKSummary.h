#pragma once
// The Hong Kong stock account's summary of the day's matched trades (當日成交匯總 of the Hong
// Kong group's match tab): the broker's named page "eHKMatch" in its summary form ("02"), one
// row per summarised trade with its date, market, side, symbol, quantity, average price, amount
// and fee. The market combo filters the kept answer locally (the codes of the view's setting
// text under the names of the service's market entries). A trade notice of the trading model
// either asks again or shows the hint label, which the next shown answer hides. Rows show only
// while the asked account is selected; a header click sorts through the view's index; the page
// keeps its last answer.
//
// UI thread only. The view owns its rows (each with the order it shows), the answer text and its
// market entries.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorLabel.h"
#include "qo/report/HKVirtualRec.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKAccountPage.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "qoTrade/TradeViewParser.h"
#include "win/Controls.h"

// One summarised trade of the answer and the order the grid shows it through.
struct CRuvoHKSummaryRow {
  int nTradeDate = 0;  // yyyymmdd, 0 when absent
  int nSide = 0;
  std::string strStockId;
  std::string strStockName;
  int nQty = 0;
  double dFee = 0;
  double dAmount = 0;
  std::string strMarket;
  std::shared_ptr<COrder> order;
};

constexpr int kHKSummaryColumnCount = 8;

// The answer's 28 fields, closed by the empty entry.
const ViewFieldDef* GetHKSummaryFieldTable();
// A parsed row as a summarised trade (its order filled: deal type 4, side, symbol, quantity, the
// trade date as a time, fee, amount, average price, market code); FALSE when the date or the
// quantity is no whole number or an amount no number (the row is left out).
BOOL ReadHKSummaryRow(const CTradeViewRow& row, CRuvoHKSummaryRow* pOut);
// A cell's text (the market name is the order's); the average price of no quantity is 0.
std::string GetHKSummaryCellText(const CRuvoHKSummaryRow& row, int nColumn);
HKFundsSortKey GetHKSummarySortKey(const CRuvoHKSummaryRow& row, int nColumn);

// The grid's template record: 16 cells, texts from the view; the side cell in the side colour.
class CRuvoHKSummaryRec : public CHKVirtualRec {
  DECLARE_DYNAMIC(CRuvoHKSummaryRec)

 public:
  CRuvoHKSummaryRec();

 protected:
  // The side cell in the side colour.
  void ColourCell(CViewTitleReport* pView, int nRow, int nColumn, CXTPReportRecordItem* pItem,
                  XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
};

class CViewRuvoHKSummary : public CViewRuvoHKAccountPage {
  DECLARE_DYNCREATE(CViewRuvoHKSummary)

 public:
  static constexpr UINT kTemplate = 900;
  static constexpr UINT kTitle = 67705;
  static constexpr UINT kHintLabel = 669;
  static constexpr UINT kMarketCombo = 672;
  static constexpr UINT kAllMarkets = 67706;
  static constexpr UINT kHintText = 67713;
  static constexpr int kFitColumn = 1;
  static constexpr int kNoticeMask = 4;

  CViewRuvoHKSummary();
  ~CViewRuvoHKSummary() override;

  void OnInitialUpdate() override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return nColumn >= 0 && nColumn < kHKSummaryColumnCount; }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's summary form: every market (the page filters locally).
  std::vector<HKPageParam> MakePageParams() const override;
  BOOL ShowAnswer() override;
  // The first entry takes every row, another only its market's.
  BOOL IsSelectedMarket(const CRuvoHKSummaryRow& row) const;
  // 0 asks again (1379 posted, answer 1); another classification shows the hint label (0).
  int OnTradeNotice(int nKind, const TRADE_NOTIFY_RECORD* pRecord);
  int ClassifyNotice(int nKind, const TRADE_NOTIFY_RECORD* pRecord, int nMask);
  const CRuvoHKSummaryRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;

  CComboBox* GetMarketCombo() { return &m_comboPage; }
  CColorLabel* GetHintLabel() { return &m_labelHint; }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  // The hint label follows the query button; the tooltip stands once the grid does.
  BOOL CreateBesideCombo(const CRect& button) override;
  BOOL CreateAfterHeader(const CRect& button) override;
  void ResetGrid() override;
  void ClearRows() override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void InitMarketCombo();
  void FreeMarkets();
  void SetMarketName(COrder* pOrder) const;

  CColorLabel m_labelHint;
  std::vector<CMarketInfo> m_markets;  // the service's extra, then supported markets
  std::vector<CMarketInfo> m_offered;  // the combo's entries after the first
  std::vector<CRuvoHKSummaryRow> m_rows;
  std::vector<const CRuvoHKSummaryRow*> m_shown;
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  bool m_bRegistered = false;
};
