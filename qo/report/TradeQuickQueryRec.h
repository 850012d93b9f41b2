#pragma once
// The one record of the order and match panes' grids in virtual mode (quick-trade windows and the
// main frame's trade pane): its cells fix the columns and their sorting, and every row's texts and
// colours are made when the row is drawn, from the entry of the pane's result list at the row's
// index (TradeRecordHost.h). host 0 serves a CQuickReportPane, 1 a CTradeReportPane.
//
// Six kinds: stock, futures and options, and overseas orders; and the same markets' matches.

#include <string>

#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordHost.h"

class CQuickQueryRecBase : public CStockTradeRec {
 public:
  // Takes the order over (an empty one; it takes no part in the texts).
  CQuickQueryRecBase(COrder* pOrder, HWND hLinkWnd, int nHost);
  ~CQuickQueryRecBase() override;

  void GetTradePaneItemText(std::string& strText, CWnd* pPane, CXTPReportRow* pRow,
                            int nItemIndex) override;
  void GetQuickPaneItemText(std::string& strText, CWnd* pPane, CXTPReportRow* pRow,
                            int nItemIndex) override;
  int GetHost() const { return m_nHost; }

 protected:
  // The match kinds read the match list, the order kinds the order list.
  virtual bool IsMatchKind() const = 0;
  // The text of a column for an entry (cells' colours may be set on the way).
  virtual std::string ColumnText(const QuickQueryEntry& entry, int nColumn) = 0;
  // The entry of a row in a host's list; false when there is none of this kind's type.
  bool EntryOf(ITradeRecordHost* pHost, CXTPReportRow* pRow, QuickQueryEntry* pEntry) const;
  // The common frame of the texts: no entry "", the trade pane's black cells, the kind's rule.
  std::string TextFor(CWnd* pPane, int nKind, CXTPReportRow* pRow, int nItemIndex);
  // The colour set on the cell of a column (none outside the cells).
  void SetCellColor(int nColumn, COLORREF clr);
  // The metrics text colour follows the drawn cell's (set while its text was made).
  static void TakeCellColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                            XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // The order kinds' metrics; nLegSide: the side that colours a row (the futures rows' rule).
  void OrderMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  void MatchMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  virtual int ColouringSide(const COrder& order) const { return order.m_nSide; }

  int m_nHost;
  HWND m_hLinkWnd;
};

class CQuickStockAuthQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickStockAuthQuery)

 public:
  CQuickStockAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  bool IsMatchKind() const override { return false; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
};

class CQuickFutOptAuthQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickFutOptAuthQuery)

 public:
  CQuickFutOptAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  // Two-leg orders by their second leg's side.
  COLORREF GetSideColor() override;

 protected:
  bool IsMatchKind() const override { return false; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
  int ColouringSide(const COrder& order) const override;
};

class CQuickOverseasAuthQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickOverseasAuthQuery)

 public:
  CQuickOverseasAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  bool IsMatchKind() const override { return false; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
};

class CQuickStockMatchQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickStockMatchQuery)

 public:
  CQuickStockMatchQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  bool IsMatchKind() const override { return true; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
};

class CQuickFutOptMatchQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickFutOptMatchQuery)

 public:
  CQuickFutOptMatchQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  bool IsMatchKind() const override { return true; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
};

class CQuickOverseasMatchQuery : public CQuickQueryRecBase {
  DECLARE_DYNAMIC(CQuickOverseasMatchQuery)

 public:
  CQuickOverseasMatchQuery(COrder* pOrder, HWND hLinkWnd, int nHost);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  bool IsMatchKind() const override { return true; }
  std::string ColumnText(const QuickQueryEntry& entry, int nColumn) override;
};
