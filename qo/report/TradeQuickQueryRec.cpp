// The virtual-mode records of the order and match panes.

#include "qo/report/TradeQuickQueryRec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/base/TradeSvcSetting.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"

// Draws one cell at a time from a pane's result list instead of from data held in the record. A
// kind's GetItemMetrics goes to OrderMetrics or MatchMetrics, which ask for the text through
// TextFor; that fetches the row's entry with EntryOf and hands it to the kind's ColumnText.
// ColumnText may also leave a colour on the column's cell, and TakeCellColor then copies it into
// the metrics. The cells are shared by the rows drawn, so the text must be made before the colour
// is read. The cells added in a constructor and the case numbers in ColumnText are the same column
// indexes and must change together.
IMPLEMENT_DYNAMIC(CQuickStockAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickFutOptAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickOverseasAuthQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickStockMatchQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickFutOptMatchQuery, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickOverseasMatchQuery, CStockTradeRec)

namespace {

// String resource ids, looked up when a text is made; the values have to match the resource table.
enum : UINT {
  IDS_QQ_MARKET = 37229,
  IDS_QQ_RANGE = 37232,
  IDS_QQ_NONE = 39118,
  IDS_QQ_AUCTION = 51035,
  IDS_QQ_REGULAR = 61219,
  IDS_QQ_SPECIAL = 61220,
  IDS_QQ_AFTER_HOURS = 61431,
};

// The host value of the records of a trade pane.
constexpr int kTradePaneHost = 1;
// The info table of the order's info codes.
constexpr int kInfoKind = 2;
// A COLORREF keeps red in its lowest byte, so 255 is pure red.
constexpr COLORREF kQQBlack = 0;
constexpr COLORREF kQQRed = 255;
constexpr COLORREF kQQWhite = 0xFFFFFF;

// The format must take exactly one double. Output beyond 95 characters is cut off, not overrun.
std::string Fmt(const char* format, double value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

std::string Ints(int value, const std::string& suffix = std::string()) {
  return std::to_string(value) + suffix;
}

// Zero stands for "no time" and gives an empty text instead of the 1970 epoch. Other values are
// formatted in local time.
std::string TimeText(int32_t t, const char* format) {
  return t == 0 ? std::string() : CTime(static_cast<std::time_t>(t)).Format(format);
}

// The format string is built at run time from the number of decimals, so each order can show its
// own price precision.
std::string WithDecimals(double value, int decimals) {
  return Fmt(MakeDecimalsFormat(decimals).c_str(), value);
}

std::string OrderNumber(const COrder& o) {
  return o.m_strOrderNo.empty() ? o.m_strOrderNoFallback : o.m_strOrderNo;
}

// Never below 1, because the volume columns divide by it. The divisions are on integers: 1500 with
// a unit of 1000 shows 1.
int Unit(const COrder& o) { return std::max(1, o.GetVolUnit()); }

std::string Converted(const std::string& text) { return COrderUtil::ConvertNumber(text, -1); }

// The side text of the overseas rows: the side, and the auction mark for price type 5.
std::string OverseasSide(const COrder& o) {
  std::string text = GetSideText(o.m_nSide);
  if (o.m_nPriceType == 5) text += "(" + CStrUtil::LoadResourceString(IDS_QQ_AUCTION) + ")";
  return text;
}

// A price of 0 means no price was given and shows the "none" word; that word goes through the
// number conversion as well.
std::string OverseasPrice(const COrder& o) {
  return Converted(o.m_dPrice != 0 ? WithDecimals(o.m_dPrice, o.m_nPriceDecimals)
                                   : CStrUtil::LoadResourceString(IDS_QQ_NONE));
}

// A second-leg row shows the leg's own symbol. The order carries only the raw symbol for it, so id
// and name are first resolved with the order's deal type.
std::string FutOptSymbol(const QuickQueryEntry& e) {
  const COrder& o = e.order;
  if (!e.nLeg2) return o.FormatSymbolString(0);
  std::string id, name;
  COrderUtil::ConvertSymbol(o.m_strLeg2Symbol, o.m_nDealType, id, name);
  return COrderUtil::FormatSymbolString(id, name, 0);
}

// Builds the button list of an icon cell from pairs of button id and image, in the order given. It
// is allocated here and passed on to the cell's constructor.
CQuickButtonArray* Actions(std::initializer_list<std::pair<int, int>> actions) {
  auto* p = new CQuickButtonArray;
  for (const auto& [id, image] : actions) p->Add(id, image, 1);
  return p;
}

// Short makers for the cell types used below. The cells start with zero or empty values because
// the visible text is supplied at drawing time.
CQuickRecordItemNumber* QN() { return new CQuickRecordItemNumber(0, TRUE); }
CXTPReportRecordItemText* QT() { return new CXTPReportRecordItemText(std::string()); }
CXTPReportRecordItemDateTime* QD() { return new CXTPReportRecordItemDateTime(CTime(0)); }
CReportRecordItemNumber* RN() {
  return new CReportRecordItemNumber(0.0, -1, std::string(), std::string(), 0);
}

}  // namespace

// ---- The frame ----

CQuickQueryRecBase::CQuickQueryRecBase(COrder* pOrder, HWND hLinkWnd, int nHost)
    : m_nHost(nHost), m_hLinkWnd(hLinkWnd) {
  SetOrder(pOrder);
}

// The pointer is cleared after the delete so that the base class, destroyed next, is not left with
// a dangling order.
CQuickQueryRecBase::~CQuickQueryRecBase() {
  delete m_pOrder;
  SetOrder(nullptr);
}

// Asks the host for the row's value from the list of this kind, then checks that the value really
// holds that type. On false *pEntry is left untouched, so callers must not read it.
bool CQuickQueryRecBase::EntryOf(ITradeRecordHost* pHost, CXTPReportRow* pRow,
                                 QuickQueryEntry* pEntry) const {
  if (!pHost || !pRow) return false;
  QuickQueryValue value;
  if (!pHost->GetTradeRecordEntry(pRow, IsMatchKind() ? TRUE : FALSE, &value)) return false;
  if (IsMatchKind()) {
    // get_if gives null when the variant holds the other type, so a host answering with an order
    // for a match record counts as no entry.
    const auto* p = std::get_if<QuickMatchEntry>(&value);
    if (p) *pEntry = *p;
    return p != nullptr;
  }
  const auto* p = std::get_if<QuickOrderEntry>(&value);
  if (p) *pEntry = *p;
  return p != nullptr;
}

void CQuickQueryRecBase::SetCellColor(int nColumn, COLORREF clr) {
  if (CXTPReportRecordItem* p = GetItem(nColumn)) p->SetTextColor(clr);
}

std::string CQuickQueryRecBase::TextFor(CWnd* pPane, int nKind, CXTPReportRow* pRow,
                                        int nItemIndex) {
  // The pane is a CWnd that may also implement the host interface, hence the cross cast. A pane of
  // another host kind gives an empty text, which lets each of the two public getters answer only
  // for its own kind.
  auto* pHost = pPane ? dynamic_cast<ITradeRecordHost*>(pPane) : nullptr;
  if (!pHost || pHost->GetTradeRecordHostKind() != nKind) return {};
  QuickQueryEntry entry;
  if (!EntryOf(pHost, pRow, &entry)) return {};
  // Has to come before ColumnText: it wipes the colour left by the row drawn before, and
  // ColumnText may then set this row's own.
  if (m_nHost == kTradePaneHost) SetCellColor(nItemIndex, kQQBlack);
  return ColumnText(entry, nItemIndex);
}

void CQuickQueryRecBase::GetTradePaneItemText(std::string& strText, CWnd* pPane,
                                              CXTPReportRow* pRow, int nItemIndex) {
  strText = TextFor(pPane, TRADE_HOST_TRADE_PANE, pRow, nItemIndex);
}

void CQuickQueryRecBase::GetQuickPaneItemText(std::string& strText, CWnd* pPane,
                                              CXTPReportRow* pRow, int nItemIndex) {
  strText = TextFor(pPane, TRADE_HOST_QUICK_PANE, pRow, nItemIndex);
}

void CQuickQueryRecBase::TakeCellColor(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // A cell still at the default colour leaves the foreground already in the metrics alone.
  if (pDrawArgs->pItem && pDrawArgs->pItem->GetTextColor() != XTP_REPORT_COLOR_DEFAULT)
    pItemMetrics->clrForeground = pDrawArgs->pItem->GetTextColor();
}

// Fills text, text colour and background. The background is white unless the entry says otherwise:
// an order with actions takes its side's colour, one without actions and without a match takes the
// null colour, and one without actions that has matched stays white.
void CQuickQueryRecBase::OrderMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* pGrid = pDrawArgs->pControl;
  CWnd* pParent = pGrid ? pGrid->GetParent() : nullptr;
  // Without a column the index is -1, which no ColumnText case handles, so the text comes out
  // empty.
  const int nItem = pDrawArgs->pColumn ? pDrawArgs->pColumn->GetItemIndex() : -1;
  std::string caption;
  if (FindTradeRecordHost(pGrid, TRADE_HOST_TRADE_PANE))
    GetTradePaneItemText(caption, pParent, pDrawArgs->pRow, nItem);
  else if (FindTradeRecordHost(pGrid, TRADE_HOST_QUICK_PANE))
    GetQuickPaneItemText(caption, pParent, pDrawArgs->pRow, nItem);
  pItemMetrics->strText = caption;
  // Only valid after the text was made, since the colour is set on the way.
  TakeCellColor(pDrawArgs, pItemMetrics);
  pItemMetrics->clrBackground = kQQWhite;
  // The entry is fetched again for the background, this time from the host that m_nHost names. If
  // there is none, the cell keeps the white set above.
  ITradeRecordHost* pHost = FindTradeRecordHost(
      pGrid, m_nHost == kTradePaneHost ? TRADE_HOST_TRADE_PANE : TRADE_HOST_QUICK_PANE);
  QuickQueryEntry entry;
  if (!EntryOf(pHost, pDrawArgs->pRow, &entry)) return;
  const COrder& o = entry.order;
  // Example: an order with actions and side 'S' gets the sell colour, whether or not part of it
  // has matched.
  if (o.m_nActions != 0) {
    const int side = ColouringSide(o);
    pItemMetrics->clrBackground = GetColor(side == 'B'   ? QOT_CLR_BUY_BASE
                                           : side == 'S' ? QOT_CLR_SELL_BASE
                                                         : QOT_CLR_NULL_BASE);
  } else if (o.m_nMatchVol == 0) {
    pItemMetrics->clrBackground = GetColor(QOT_CLR_NULL_BASE);
  }
}

void CQuickQueryRecBase::MatchMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* pGrid = pDrawArgs->pControl;
  // The row's selection is rebuilt from the record's own flag at each draw, so what the grid had
  // set on the row does not survive.
  if (CXTPReportRow* pRow = pDrawArgs->pRow) {
    pRow->SetSelected(FALSE);
    if (GetSelectedFlag()) pRow->SetSelected(TRUE);
  }
  CWnd* pParent = pGrid ? pGrid->GetParent() : nullptr;
  const int nItem = pDrawArgs->pColumn ? pDrawArgs->pColumn->GetItemIndex() : -1;
  std::string caption;
  // The two hosts differ in who supplies the row's look: the trade pane uses the base class's
  // metrics, the quick pane the scheme's.
  if (m_nHost == kTradePaneHost) {
    if (FindTradeRecordHost(pGrid, TRADE_HOST_TRADE_PANE)) {
      GetTradePaneItemText(caption, pParent, pDrawArgs->pRow, nItem);
      pItemMetrics->strText = caption;
    }
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  } else {
    GetQuickPaneItemText(caption, pParent, pDrawArgs->pRow, nItem);
    pItemMetrics->strText = caption;
    GetRowMetricsFromScheme(pDrawArgs, pItemMetrics);
  }
  // Comes last so that a colour set by ColumnText wins over the foreground chosen by the base
  // class or the scheme.
  TakeCellColor(pDrawArgs, pItemMetrics);
}

// ---- Stock orders ----

CQuickStockAuthQuery::CQuickStockAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost)
    : CQuickQueryRecBase(pOrder, hLinkWnd, nHost) {
  AddItem(QT());
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CQuickRecItemCheck(0, std::string()));
  AddItem(new CQuickRecItemIconButton(Actions({{6901, 4}, {6902, 9}, {6903, 10}}), 19, TRUE));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(new CQuickRecordItemType(std::string()));
  // Six number cells, columns 6 to 11; the loop bounds are the column indexes.
  for (int i = 6; i <= 11; ++i) AddItem(QN());
  AddItem(new CRecordItemVirtualText(std::string(), hLinkWnd));
  AddItem(QD());
  AddItem(QN());
  AddItem(QD());
  AddItem(QD());
  AddItem(QT());
  AddItem(QT());
  AddItem(new CQuickRecItemIconButton2(Actions({{6914, 12}}), 74, 32, 16, 38));
}

void CQuickStockAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  OrderMetrics(pDrawArgs, pItemMetrics);
}

// Columns without a case, such as the check box and the buttons, get an empty text.
std::string CQuickStockAuthQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  const int unit = Unit(o);
  const std::string unitText = GetQueryUnitText(&o);
  int shown = o.m_nVolume, shownCancel = o.m_nCancelVol;
  // A negative cancelled volume on an odd-lot order is added to the order volume and no longer
  // shown as cancelled. With volume 100 and cancelled -30, columns 8 and 9 both start from 130 and
  // column 14 from 0.
  if (o.m_nTradeType == NX_TT_ODD && o.m_nCancelVol < 0) {
    shown = o.m_nVolume - o.m_nCancelVol;
    shownCancel = 0;
  }
  switch (nColumn) {
    case 0:
      return OrderNumber(o);
    case 1:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case 4:
      return o.FormatSymbolString(1);
    case 5:
      SetCellColor(5, SideTextColor(o.m_nSide));
      return BuildTradeTitle(&o, 7);
    case 6:
      return GetPriceConditionText(o.m_nCond);
    case 7:
      // Without a price the column names the price type instead.
      return o.m_dPrice != 0 ? WithDecimals(o.m_dPrice, o.m_nPriceDecimals) : GetPriceTypeText(&o);
    case 8:
      return Ints(shown / unit, unitText);
    case 9:
      // What is left of the order after cancelling. Volume 5000, cancelled 2000 and unit 1000 show
      // 5 in column 8, 3 here and 2 in column 14.
      return Ints((shown - shownCancel) / unit, unitText);
    case 10:
      return Ints(o.m_nMatchVol / unit, unitText);
    case 11:
      return o.m_dAvgPrice > 0 ? WithDecimals(o.m_dAvgPrice, o.m_nAvgPriceDecimals) : "--";
    case 12:
      // Status kind 1 is black, any other red. The colour is set in both cases, so it does not
      // depend on the row drawn before.
      SetCellColor(12, o.m_nStatusKind == 1 ? kQQBlack : kQQRed);
      return o.m_strStatusText;
    case 13:
      return TimeText(o.m_nOrderTime, "%H:%M:%S");
    case 14:
      return Ints(shownCancel / unit, unitText);
    case 15:
      return TimeText(o.m_nTime2, "%Y/%m/%d %H:%M:%S");
    case 16:
      return TimeText(o.m_nDate1, "%Y/%m/%d");
    case 17:
      return o.m_strStatusDetail;
    default:
      return {};
  }
}

// ---- Futures and options orders ----

CQuickFutOptAuthQuery::CQuickFutOptAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost)
    : CQuickQueryRecBase(pOrder, hLinkWnd, nHost) {
  AddItem(QT());
  AddItem(new CQuickRecItemCheck(0, std::string()));
  AddItem(new CQuickRecItemIconButton(Actions({{6901, 4}, {6902, 5}}), 19, TRUE));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(QT());
  // Five number cells, columns 5 to 9. This kind has no trade type column, so its indexes run one
  // behind the stock orders' from the check box on.
  for (int i = 5; i <= 9; ++i) AddItem(QN());
  AddItem(new CRecordItemVirtualText(std::string(), hLinkWnd));
  AddItem(QD());
  AddItem(QN());
  AddItem(QD());
  AddItem(QT());
  AddItem(QD());
  AddItem(QT());
  AddItem(new CQuickRecItemIconButton2(Actions({{6914, 12}}), 74, 32, 16, 38));
}

void CQuickFutOptAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  OrderMetrics(pDrawArgs, pItemMetrics);
}

// Two-leg orders are coloured by their second leg: first leg 'B' and second leg 'S' gives the sell
// background. OrderMetrics calls this with the row's entry.
int CQuickFutOptAuthQuery::ColouringSide(const COrder& o) const {
  return o.m_nDealType == DEAL_OPT_SPREAD || o.m_nDealType == DEAL_FUT_SPREAD ? o.m_nLeg2Side
                                                                              : o.m_nSide;
}

// Works on the record's own order and its trade type, unlike ColouringSide, which is given the
// row's entry and tests the deal type.
COLORREF CQuickFutOptAuthQuery::GetSideColor() {
  const COrder* o = GetOrder();
  if (!o || (o->m_nTradeType != NX_TT_FUT_SPREAD && o->m_nTradeType != NX_TT_OPT_SPREAD))
    return CStockTradeRec::GetSideColor();
  const int s = o->m_nLeg2Side;
  return GetColor(s == 'B' ? QOT_CLR_BUY_BASE : s == 'S' ? QOT_CLR_SELL_BASE : QOT_CLR_NULL_BASE);
}

std::string CQuickFutOptAuthQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  const int unit = Unit(o);
  // A second-leg row repeats nothing of the order: only its symbol and its side text are filled
  // in.
  if (e.nLeg2 && nColumn != 3 && nColumn != 4) return {};
  const int side = e.nLeg2 ? o.m_nLeg2Side : o.m_nSide;
  switch (nColumn) {
    case 0:
      return OrderNumber(o);
    case 3:
      return FutOptSymbol(e);
    case 4:
      SetCellColor(4, SideTextColor(side));
      return BuildOrderStatusText(&o, side, 7);
    case 5: {
      // Price types 4 and 24 show a word when the price is 0. With a price, type 24 shows its word
      // and the price, while type 4 shows the price alone. Other types show the price even when it
      // is 0.
      const bool bMarket = o.m_nPriceType == 4 || o.m_nPriceType == 24;
      if (!bMarket || o.m_dPrice != 0) {
        const std::string price = WithDecimals(o.m_dPrice, o.m_nPriceDecimals);
        return o.m_nPriceType == 24 ? CStrUtil::LoadResourceString(IDS_QQ_RANGE) + " " + price
                                    : price;
      }
      return CStrUtil::LoadResourceString(o.m_nPriceType == 4 ? IDS_QQ_MARKET : IDS_QQ_RANGE);
    }
    case 6:
    case 7:
      // The contracts still working: the model's remaining volume is already net of what
      // matched, so taking the matched off again showed -1 once an order filled.
      return Ints(std::max(0, o.m_nRemainVol) / unit);
    case 8:
      return Ints(o.m_nMatchVol / unit);
    case 9:
      return o.m_dAvgPrice > 0 ? WithDecimals(o.m_dAvgPrice, o.m_nAvgPriceDecimals) : "--";
    case 10:
      SetCellColor(10, o.m_nStatusKind == 1 ? kQQBlack : kQQRed);
      return o.m_strStatusText;
    // Shows the later of the order time and m_nTime2: 09:00:00 and 09:05:10 give 09:05:10. Without
    // an order time the column stays empty even if m_nTime2 is set.
    case 11: {
      if (o.m_nOrderTime == 0) return {};
      const int32_t latest =
          o.m_nTime2 != 0 && o.m_nTime2 >= o.m_nOrderTime ? o.m_nTime2 : o.m_nOrderTime;
      return TimeText(latest, "%H:%M:%S");
    }
    case 12:
      return Ints(o.m_nCancelVol / unit);
    case 13:
      return TimeText(o.m_nTime2, "%H:%M:%S");
    // The format ends in a space to part the date from the session word. A session other than 0 or
    // 1 adds no word.
    case 14: {
      if (o.m_nDate1 == 0) return {};
      std::string text = TimeText(o.m_nDate1, "%Y/%m/%d ");
      if (o.m_nSession == 0) text += CStrUtil::LoadResourceString(IDS_QQ_REGULAR);
      if (o.m_nSession == 1) text += CStrUtil::LoadResourceString(IDS_QQ_AFTER_HOURS);
      return text;
    }
    case 15:
      return TimeText(o.m_nDate1, "%Y/%m/%d");
    // The info code, taken as a one-character key, is looked up in the settings of the order's
    // service. Without settings, code or a match, the order's own status detail is shown.
    case 16: {
      std::string text;
      const CTradeSvcSetting* pSetting = GetTradeSvcSetting(o.m_strServiceID);
      if (pSetting && o.m_nInfoCode &&
          pSetting->GetSourceName(kInfoKind, std::string(1, static_cast<char>(o.m_nInfoCode)),
                                  text))
        return text;
      return o.m_strStatusDetail;
    }
    default:
      return {};
  }
}

// ---- Overseas orders ----

CQuickOverseasAuthQuery::CQuickOverseasAuthQuery(COrder* pOrder, HWND hLinkWnd, int nHost)
    : CQuickQueryRecBase(pOrder, hLinkWnd, nHost) {
  AddItem(new CQuickRecItemCheck(0, std::string()));
  AddItem(new CQuickRecItemIconButton(Actions({{6901, 4}}), 38, TRUE));
  AddItem(QD());
  AddItem(QD());
  AddItem(QT());
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(QT());
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(RN());
  AddItem(RN());
  AddItem(QT());
  AddItem(QT());
  AddItem(RN());
  AddItem(RN());
  AddItem(RN());
  AddItem(QT());
  AddItem(new CRecordItemVirtualText(std::string(), hLinkWnd));
  AddItem(new CXTPReportRecordItemNumber(0));
}

void CQuickOverseasAuthQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  OrderMetrics(pDrawArgs, pItemMetrics);
}

// Volumes and prices here pass through the number conversion, which the stock and futures orders
// do without.
std::string CQuickOverseasAuthQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  const int unit = Unit(o);
  switch (nColumn) {
    case 2:
      return TimeText(o.m_nOrderTime, "%H:%M:%S");
    case 3:
      return TimeText(o.m_nOrderTime, "%Y/%m/%d");
    case 4:
      return OrderNumber(o);
    case 5:
      SetCellColor(5, SideTextColor(o.m_nSide));
      return OverseasSide(o);
    case 6:
      return o.m_strProdName;
    case 7:
      return o.FormatSymbolString(1);
    case 8:
      // The remaining volume, not the volume first ordered.
      return Converted(Ints(o.m_nRemainVol / unit));
    case 9:
      return OverseasPrice(o);
    case 10:
      return o.m_strCode;
    case 11:
      return CStrUtil::LoadResourceString(o.m_nPriceType == 6 ? IDS_QQ_SPECIAL : IDS_QQ_REGULAR);
    case 12:
      return Converted(Ints(o.m_nMatchVol / unit));
    case 13:
      return Converted(Ints(o.m_nCancelVol / unit));
    case 14:
      // The average price uses the order price's decimals here, where the stock and futures orders
      // use the average price's own.
      return Converted(o.m_dAvgPrice > 0 ? WithDecimals(o.m_dAvgPrice, o.m_nPriceDecimals)
                                         : CStrUtil::LoadResourceString(IDS_QQ_NONE));
    case 15:
      return o.m_strStatusDetail;
    case 16:
      SetCellColor(16, o.m_nStatusKind == 1 ? kQQBlack : kQQRed);
      return o.m_strStatusText;
    case 17:
      return Ints(o.m_nPriceType);
    default:
      return {};
  }
}

// ---- Stock matches ----

CQuickStockMatchQuery::CQuickStockMatchQuery(COrder* pOrder, HWND, int nHost)
    : CQuickQueryRecBase(pOrder, nullptr, nHost) {
  AddItem(QT());
  AddItem(QT());
  AddItem(QT());
  AddItem(QT());
  AddItem(QN());
  for (int i = 5; i <= 8; ++i) AddItem(QT());
}

void CQuickStockMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  MatchMetrics(pDrawArgs, pItemMetrics);
}

std::string CQuickStockMatchQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  switch (nColumn) {
    case 0:
      return OrderNumber(o);
    case 1:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case 2:
      // An entry without a symbol stays empty; otherwise the other display form is used.
      return o.FormatSymbolString(0).empty() ? std::string() : o.FormatSymbolString(1);
    case 3:
      SetCellColor(3, SideTextColor(o.m_nSide));
      return BuildTradeTitle(&o, 7);
    case 4:
      return GetPriceConditionText(o.m_nCond);
    case 5:
      // The price is first written with six decimals, and the order's decimals are passed on to
      // the conversion.
      return COrderUtil::ConvertNumber(Fmt("%f", o.m_dPrice), o.m_nPriceDecimals);
    case 6:
      return Ints(o.m_nVolume / Unit(o), GetQueryUnitText(&o));
    case 7:
      return o.m_nOrderTime > 0 ? TimeText(o.m_nOrderTime, "%H:%M:%S") : std::string();
    case 8:
      // Rounded to a whole number: 1234.6 shows 1235.
      return Fmt("%.0f", o.m_dMatchValues[0]);
    default:
      return {};
  }
}

// ---- Futures and options matches ----

CQuickFutOptMatchQuery::CQuickFutOptMatchQuery(COrder* pOrder, HWND hLinkWnd, int nHost)
    : CQuickQueryRecBase(pOrder, hLinkWnd, nHost) {
  AddItem(QT());
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(QT());
  AddItem(QT());
  AddItem(QN());
  AddItem(QN());
  AddItem(QD());
  AddItem(QT());
}

void CQuickFutOptMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                            XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  MatchMetrics(pDrawArgs, pItemMetrics);
}

std::string CQuickFutOptMatchQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  // A second-leg row leaves out the order number, the offset text and the time, which its first
  // leg already shows; the other columns are filled from the leg or the order.
  if (e.nLeg2 && (nColumn == 0 || nColumn == 2 || nColumn == 6)) return {};
  const int side = e.nLeg2 ? o.m_nLeg2Side : o.m_nSide;
  switch (nColumn) {
    case 0:
      return OrderNumber(o);
    case 1:
      return FutOptSymbol(e);
    case 2:
      // The leading :: is needed: the base class has a member of the same name that would be
      // picked otherwise.
      return ::GetTradeTypeText(o.m_nOffset);
    case 3:
      SetCellColor(3, SideTextColor(side));
      return BuildOrderStatusText(&o, side, 7);
    case 4:
      // The second leg has its own average price, always with four decimals (12.5 shows 12.5000),
      // while the first uses the order's decimals.
      return e.nLeg2 ? Fmt("%.4f", o.m_dLeg2AvgPrice)
                     : WithDecimals(o.m_dPrice, o.m_nPriceDecimals);
    case 5:
      return Ints(e.nLeg2 ? o.m_nLeg2MatchVol : o.m_nMatchVol);
    case 6:
      // The cell shows only the time, so the full date and time go into its tooltip. Both are
      // empty when the time is 0.
      if (CXTPReportRecordItem* p = GetItem(6))
        p->SetTooltip(TimeText(o.m_nOrderTime, "%Y/%m/%d %H:%M:%S"));
      return TimeText(o.m_nOrderTime, "%H:%M:%S");
    case 7:
      return o.m_strCodeText;
    default:
      return {};
  }
}

// ---- Overseas matches ----

CQuickOverseasMatchQuery::CQuickOverseasMatchQuery(COrder* pOrder, HWND hLinkWnd, int nHost)
    : CQuickQueryRecBase(pOrder, hLinkWnd, nHost) {
  AddItem(QT());
  AddItem(QN());
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  AddItem(QT());
  AddItem(QN());
  AddItem(RN());
  AddItem(QD());
  AddItem(QD());
  AddItem(RN());
  AddItem(RN());
  AddItem(QT());
  AddItem(QT());
  AddItem(QT());
}

void CQuickOverseasMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                              XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  MatchMetrics(pDrawArgs, pItemMetrics);
}

std::string CQuickOverseasMatchQuery::ColumnText(const QuickQueryEntry& e, int nColumn) {
  const COrder& o = e.order;
  switch (nColumn) {
    case 0:
      return OrderNumber(o);
    case 1:
      // The three match values are not in column order: index 2 is shown here, 0 in column 8 and 1
      // in column 9, the last without decimals.
      return Converted(Fmt("%.2f", o.m_dMatchValues[2]));
    case 2:
      return o.FormatSymbolString(1);
    case 3:
      SetCellColor(3, SideTextColor(o.m_nSide));
      return OverseasSide(o);
    case 4:
      return OverseasPrice(o);
    case 5:
      // Taken as it is, not divided by the volume unit as in the overseas orders.
      return Converted(Ints(o.m_nVolume));
    case 6:
      return TimeText(o.m_nOrderTime, "%H:%M");
    case 7:
      return TimeText(o.m_nDate1, "%Y/%m/%d");
    case 8:
      return Converted(Fmt("%.2f", o.m_dMatchValues[0]));
    case 9:
      return Converted(Fmt("%.0f", o.m_dMatchValues[1]));
    case 10:
      return o.m_strProdName;
    case 11:
      return o.m_strCodeText;
    case 12:
      return o.m_strStatusDetail;
    default:
      return {};
  }
}
