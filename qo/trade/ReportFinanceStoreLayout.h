#pragma once
// CAccountQuoteLayout: what the position and financing report kinds share on top of
// CReportLayout: a grid of one row per position whose live-price cells follow the quotes of the
// window's symbol pool, the striped paint manager in the window's text font, and the header,
// row and summary colours of a kind's colour table.

#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/trade/ReportLayout.h"

class CAuthMatchReportRec;
class COrder;
class CXTPReportRecordItem;

// Colour indexes of a kind: the header caption text, its gradient start and end, its divider,
// the even and odd row backs; then the summary cells 50011-50014, 50015 set and unset, 50016 set
// and unset.
struct AccountLayoutColors {
  int nCaption, nGradStart, nGradEnd, nDivider, nEvenRow, nOddRow;
  int summary[8];
};

class CAccountQuoteLayout : public CReportLayout {
 public:
  using CReportLayout::CReportLayout;

  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
  bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                       ReportColorTablePtr pColors) override;
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;
  void ApplyColors(ReportColorTablePtr pColors) override;
  COLORREF GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) override;
  bool SetupPaintManager() override;

  // A quote field's text of a key; "--" without a value.
  static std::string QuoteFieldText(CStockKey* pKey, int nField);
  // Rows of a combination (market type 3 or 6) follow no symbol.
  static bool IsQuoteRow(const CAuthMatchReportRec* pRec);
  // A number cell of the row takes the value and, when given, the caption.
  static bool SetNumberCell(CXTPReportRecordItem* pItem, double dValue,
                            const std::string* pCaption);

 protected:
  virtual const AccountLayoutColors& GetLayoutColors() const = 0;
  // The row takes the key's quote (the key is current).
  virtual void ApplyQuote(CAuthMatchReportRec& rec, CStockKey* pKey) = 0;
  // The column definitions with the stored visibility; the sort direction of each new column
  // is cleared. bClearFirst: the grid's columns and records go first.
  bool AddColumns(const std::vector<ReportColumnDef>& defs, const ReportVisibility& visible,
                  bool bClearFirst);
  // A row of the order: its symbol joins the pool and the row takes the pool's key.
  void AddOrderRow(const COrder& order, CStockkeyPoolMgr* pPool, ReportColorTablePtr pColors);
  virtual CAuthMatchReportRec* MakeRow(const COrder& order, CStockKey* pKey,
                                       ReportColorTablePtr pColors) = 0;
};
