/*
 * Turns a market-if-touched task into what the grid shows. FillMITRowOrder copies a task into a
 * COrder, and GetMITCellText and GetMITSortValue read that order back by column number, so the
 * three must agree on which field holds what. The column table, both switches and the cells added
 * in the row's constructor share one numbering, 0 to 16. CRuvoTFXQueryMITRec stands for the grid's
 * rows in virtual mode: when a cell is drawn it hands row and column to the owning view, which
 * builds the order and comes back here for the text.
 */
#include "qo/report/RuvoTFXQueryMITRec.h"

#include <cstdio>
#include <ctime>
#include <iterator>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/RuvoViewFutOptTFXQueryMIT.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoTFXQueryMITRec, CStockTradeRec)

namespace {

constexpr int kMitCentre = 1;
constexpr int kMitRight = 2;
constexpr int kMitCancelWidth = 38;

// Columns 0, 2 and 8 have captions of their own: the ids other grids share name other
// columns there.
#define MIT_COLUMN(index, caption, width, sortable, align, fit) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, fit }
// A definition's place in the table must equal its index argument, because IsMITColumnSortable
// looks up kMITColumns[nColumn] directly. Column 0, the button, has its sortable and fit flags at
// 0.
const ReportColumnDef kMITColumns[MIT_COLUMN_COUNT] = {
    MIT_COLUMN(0, 61442, kMitCancelWidth, 0, kMitCentre, 0),
    MIT_COLUMN(1, 61409, 70, 1, kMitCentre, 1),
    MIT_COLUMN(2, 61444, 70, 1, kMitCentre, 1),
    MIT_COLUMN(3, 61014, 70, 1, kMitCentre, 1),
    MIT_COLUMN(4, 61095, 70, 1, kMitCentre, 1),
    MIT_COLUMN(5, 61410, 70, 1, kMitRight, 1),
    MIT_COLUMN(6, 61021, 70, 1, kMitCentre, 1),
    MIT_COLUMN(7, 61020, 70, 1, kMitCentre, 1),
    MIT_COLUMN(8, 61445, 70, 1, kMitRight, 1),
    MIT_COLUMN(9, 61413, 70, 1, kMitRight, 1),
    MIT_COLUMN(10, 61411, 70, 1, kMitCentre, 1),
    MIT_COLUMN(11, 61013, 70, 1, kMitCentre, 1),
    MIT_COLUMN(12, 61093, 70, 1, kMitRight, 1),
    MIT_COLUMN(13, 61023, 70, 1, kMitRight, 1),
    MIT_COLUMN(14, 61412, 70, 1, kMitCentre, 1),
    MIT_COLUMN(15, 61324, 70, 1, kMitCentre, 1),
    MIT_COLUMN(16, 61441, 70, 1, kMitCentre, 1),
};
#undef MIT_COLUMN

// Texts of the open/close kinds (0 to 3) and the times in force.
constexpr UINT kMitOpenCloseTexts[] = {37276, 37277, 37278, 37369};
struct MitCondText {
  int cond;
  UINT text;
};
constexpr MitCondText kMitCondTexts[] = {{'F', 37282}, {'I', 37283}, {'R', 37279}};
constexpr UINT kMitMarketText = 37229;
constexpr UINT kMitRangeMarketText = 37232;

// Builds a printf format from the order's decimals, then prints with it: with 2 decimals the
// format is "%.2f" and 101.5 becomes "101.50". Negative decimals fall back to "%f", which gives
// "101.500000". Text beyond 63 characters is cut.
std::string MitPriceText(const COrder& order, double value) {
  char format[16];
  if (order.m_nPriceDecimals < 0)
    std::snprintf(format, sizeof format, "%%f");
  else
    std::snprintf(format, sizeof format, "%%.%df", order.m_nPriceDecimals);
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string MitInt(int value) { return std::to_string(value); }

// Joins the open/close text and the condition text without a separator: offset 1 with condition
// 'I' gives text 37277 followed by 37283. An offset outside 0 to 3 (a fresh record has 5) or a
// condition not in the table adds nothing, so the result can be empty.
std::string MitOpenCloseConditionText(const COrder& order) {
  std::string text;
  if (order.m_nOffset >= 0 && order.m_nOffset < static_cast<int>(std::size(kMitOpenCloseTexts)))
    text = win::LoadStringText(kMitOpenCloseTexts[order.m_nOffset]);
  for (const MitCondText& c : kMitCondTexts)
    if (c.cond == order.m_nCond) text += win::LoadStringText(c.text);
  return text;
}

// Takes seconds since 1970 and prints them in the machine's local time zone. 0 stands for a task
// without a time and leaves the cell blank instead of showing 1970.
std::string MitTimeText(int32_t seconds) {
  if (seconds == 0) return std::string();
  const std::time_t t = seconds;
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

}  // namespace

const ReportColumnDef* GetMITColumnDefs() { return kMITColumns; }

// Numbers outside 0 to 16 answer false before the table is read, so a caller may pass -1.
bool IsMITColumnSortable(int nColumn) {
  return nColumn >= 0 && nColumn < MIT_COLUMN_COUNT && kMITColumns[nColumn].bSortable;
}

// The caller must set the order's deal type first, since both symbol conversions read it. When the
// symbol cannot be converted, the task's own symbol is shown with an empty name, so the row is
// still listed.
BOOL FillMITRowOrder(const MITTaskRecord& task, COrder& order) {
  order.m_strExtraText = task.taskKey;
  order.m_nSide = task.side;
  order.m_nCond = task.condition;
  order.m_nOffset = task.openClose;
  order.m_nPriceType = task.priceType;
  order.m_dPrice = task.price;
  order.m_dPrice2 = task.touchPrice;
  order.m_dCurPrice = task.currentPrice;
  order.m_nVolume = task.quantity;
  order.m_nMatchVol = task.quantity2;
  order.m_nOrderTime = task.createTime;
  std::string id, name;
  // A task's symbol is the broker's product id already; the name comes with its quote form.
  if (COrderUtil::ConvertSymbol(COrderUtil::ToQuoteSymbol(task.symbolId, order.m_nDealType),
                                order.m_nDealType, id, name)) {
    order.m_strSymbol = id;
    order.m_strSymbolName = name;
  } else {
    order.m_strSymbol = task.symbolId;
    order.m_strSymbolName.clear();
  }
  order.m_strStatusDetail = task.orderNote.empty() ? task.text0 : task.orderNote;
  order.m_strAccountID = task.account;
  // The exact text "Y" sets bit 0, which the view's GetButtonStateVirtual tests before it offers
  // the cancel button. An empty flag or "y" gives 0.
  order.m_nActions = task.cancelFlag == "Y" ? 1 : 0;
  order.m_strStatusText = task.text6;
  order.m_strCodeText = task.text7;
  order.m_strExchange = task.orderText3;
  order.m_strTimeText = task.text4;
  order.m_strReportText = task.text0;
  order.m_strOrderNo = task.taskId;
  order.m_nInfoCode = task.orderCode;
  return TRUE;
}

// The order must have passed through FillMITRowOrder and the view's FillOrderAccount, because the
// account text of column 3 comes from the latter. Column 0 and unknown numbers give an empty text.
std::string GetMITCellText(const COrder& order, int nColumn) {
  switch (nColumn) {
    case 1:
      return order.m_strStatusText;
    case 2:
      return MitTimeText(order.m_nOrderTime);
    case 3:
      return order.m_strAccountText;
    case 4:
      return order.FormatSymbolString(1);
    case 5:
      return order.m_dPrice2 != 0.0 ? MitPriceText(order, order.m_dPrice2) : std::string();
    case 6:
      return BuildTradeCaption(&order, 2, FALSE);
    case 7:
      return MitOpenCloseConditionText(order);
    // With 2 decimals and a price of 5, a limit order and a plain market order both show "5.00",
    // while a range-market order shows its label, a space and "5.00". A market kind without a
    // price shows the label alone.
    case 8: {
      const bool market =
          order.m_nPriceType == NX_PT_MARKET || order.m_nPriceType == NX_PT_MARKET_RANGE;
      if (!market) return MitPriceText(order, order.m_dPrice);
      if (order.m_dPrice == 0.0)
        return win::LoadStringText(order.m_nPriceType == NX_PT_MARKET ? kMitMarketText
                                                                      : kMitRangeMarketText);
      const std::string price = MitPriceText(order, order.m_dPrice);
      if (order.m_nPriceType == NX_PT_MARKET) return price;
      return win::LoadStringText(kMitRangeMarketText) + " " + price;
    }
    case 9:
      return MitInt(order.m_nVolume);
    case 10:
      return order.m_strCodeText;
    case 11:
      return order.m_strExchange;
    case 12:
      // Zero and negative quantities show as "--". Sorting still uses the stored number, so these
      // rows gather at the low end.
      return order.m_nMatchVol <= 0 ? "--" : MitInt(order.m_nMatchVol);
    case 13:
      return order.m_dCurPrice > 0.0 ? MitPriceText(order, order.m_dCurPrice) : "--";
    case 14:
      return order.m_strStatusDetail;
    case 15:
      return order.m_strTimeText;
    case 16:
      return order.m_strOrderNo;
    default:
      return std::string();
  }
}

// Prices, quantities and the creation time are returned as numbers, so that 9 sorts before 10,
// which as texts would come the other way round. A given column yields one type for all rows,
// since the variant compares the type before the value. Column 0 and -1 yield the empty
// alternative, which compares equal to itself; the view relies on this when there is no second
// sort column.
MITSortValue GetMITSortValue(const COrder& order, int nColumn) {
  switch (nColumn) {
    case 1:
      return order.m_strStatusText;
    case 3:
      return order.m_strAccountText;
    case 4:
      return order.m_strSymbol;
    case 7:
      return MitOpenCloseConditionText(order);
    case 10:
      return order.m_strCodeText;
    case 11:
      return order.m_strExchange;
    case 14:
      return order.m_strStatusDetail;
    case 15:
      return order.m_strTimeText;
    case 16:
      return order.m_strOrderNo;
    case 2:
      return static_cast<int>(order.m_nOrderTime);
    case 5:
      return order.m_dPrice2;
    case 8:
      // The stored price decides, also for market orders, whose cell may show a label.
      return order.m_dPrice;
    case 13:
      return order.m_dCurPrice;
    case 6:
      return order.m_nSide;
    case 9:
      return order.m_nVolume;
    case 12:
      return order.m_nMatchVol;
    default:
      return std::monostate{};
  }
}

// ---- The virtual row ----

CRuvoTFXQueryMITRec::CRuvoTFXQueryMITRec() {
  // The order of the AddItem calls fixes the cell numbers: the cell added first is column 0. A
  // cell inserted or removed here shifts the later ones away from their column definitions.
  auto* buttons = new CQuickButtonArray;
  buttons->Add(MIT_CANCEL_COMMAND, MIT_CANCEL_IMAGE, 1);
  AddItem(new CQuickRecItemIconButton(buttons, kMitCancelWidth));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  for (int i = 0; i < 3; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  SetOrder(new COrder);
}

void CRuvoTFXQueryMITRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                          int nItemIndex) {
  auto* view = dynamic_cast<CRuvoViewFutOptTFXQueryMIT*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex, nullptr) : std::string();
}

void CRuvoTFXQueryMITRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CRuvoViewFutOptTFXQueryMIT*>(grid->GetParent()) : nullptr;
  // Without a view as the grid's parent, or without a row or column to ask for, the metrics stay
  // as they came.
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  COLORREF text = RGB(0, 0, 0);
  pItemMetrics->strText =
      view->GetCellText(pDrawArgs->pRow->GetIndex(), pDrawArgs->pColumn->GetItemIndex(), &text);
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(text);
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  // Set after the base call, so that the view's colour stands whatever the base put there.
  pItemMetrics->clrForeground = text;
}
