#pragma once
// The grid of the market-if-touched order page (CRuvoViewFutOptTFXQueryMIT): the view's copy
// of one task (MITTaskRecord), the row order a task becomes for the grid, the 17 columns, the
// texts of the cells and their sort values, and the virtual row record that asks the view for
// them as the grid draws.
//
// The row order carries the task in the order's own fields (FillMITRowOrder):
//   task key m_strExtraText, side m_nSide, condition m_nCond, open/close m_nOffset,
//   price type m_nPriceType, price m_dPrice, touch price m_dPrice2, current price m_dCurPrice,
//   quantity m_nVolume, second quantity m_nMatchVol, create time m_nOrderTime, account
//   m_strAccountID, note m_strStatusDetail (the order's note, else text 0), cancellable bit 0 of
//   m_nActions, text 6 m_strStatusText, text 7 m_strCodeText, order text 3 m_strExchange,
//   text 4 m_strTimeText, text 0 m_strReportText, task id m_strOrderNo, order code m_nInfoCode.

#include <string>
#include <variant>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/Order.h"

// One task as the view keeps it.
struct MITTaskRecord {
  std::string account;
  std::string text0;
  std::string taskId;
  std::string symbolId;
  std::string orderNote;
  std::string text6;
  std::string orderText3;
  std::string text4;
  std::string cancelFlag;
  std::string taskKey;
  int side = 'N';
  int condition = ' ';
  int openClose = 5;
  int priceType = 0;
  double price = 0.0;
  double currentPrice = 0.0;
  double touchPrice = 0.0;
  int orderCode = 0;
  int createTime = 0;
  std::string text7;
  int quantity2 = 0;
  int quantity = 0;
};

// Columns of the grid.
constexpr int MIT_COL_CANCEL = 0;
constexpr int MIT_COL_TIME = 2;
constexpr int MIT_COL_SYMBOL = 4;
constexpr int MIT_COL_SIDE = 6;
constexpr int MIT_COL_PRICE_NOW = 13;
constexpr int MIT_COLUMN_COUNT = 17;
// The command of the cancel button and its image.
constexpr int MIT_CANCEL_COMMAND = 6901;
constexpr int MIT_CANCEL_IMAGE = 14;

// The 17 column definitions.
const ReportColumnDef* GetMITColumnDefs();
// Whether a column sorts when its header is clicked.
bool IsMITColumnSortable(int nColumn);

// Fills the row order from the task (the table above); its deal type stays the order's. TRUE.
BOOL FillMITRowOrder(const MITTaskRecord& task, COrder& order);

// The text of a column of a row order; the price formats follow the order's decimals.
std::string GetMITCellText(const COrder& order, int nColumn);

// A sort value of a column of a row order (none for the columns that do not sort).
using MITSortValue = std::variant<std::monostate, int, double, std::string>;
MITSortValue GetMITSortValue(const COrder& order, int nColumn);

// The virtual row of the grid: 17 cells (the cancel button first) and an order of its own.
// Each drawn cell asks the view that owns the grid for its text.
class CRuvoTFXQueryMITRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoTFXQueryMITRec)

 public:
  CRuvoTFXQueryMITRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};
