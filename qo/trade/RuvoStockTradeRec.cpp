/*
 * Builds the cells of one basket row from an order, in one of four layouts chosen by its deal
 * kind. The constructor picks the layout, hands the button arrays to the matching builder and sets
 * the order on the row once the cells exist. Cells are found by position, so each builder appends
 * a fixed sequence that must agree with RuvoRowCellCount; where a value has no choices, a plain or
 * disabled cell still fills the place. The builders also settle which cells can be changed, and
 * BuildStock may change the order itself.
 */
#include "qo/trade/RuvoStockTradeRec.h"

#include <cstdio>
#include <memory>
#include <string>

#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/trade/RuvoBasketSupport.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/QoLogMgr.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CRuvoStockTradeRec, CStockTradeRec)

namespace {

// Texts of the cells.
constexpr UINT kRrCashText = 37153;
constexpr UINT kRrTradeTypeText = 37199;
constexpr UINT kRrSpecialOrderText = 37230;
constexpr UINT kRrRodText = 37279;
constexpr UINT kRrFokText = 37282;
constexpr UINT kRrIocText = 37283;
constexpr UINT kRrAutoOffsetText = 37369;
constexpr UINT kRrUSLimitText = 63121;
constexpr UINT kRrUSOddText = 63122;
constexpr UINT kRrHKMarkFirst = 63564;
constexpr UINT kRrHKMarkSecond = 63565;
// Account kinds of the stock and the futures and options rows.
constexpr int kRrStockAccountKind = 1;
constexpr int kRrFutOptAccountKind = 2;
// Open/close values a futures and options row may offer (mask bit 1 << value); the mask while
// the trading model gives no trade bar setting of its own.
constexpr int kRrOffsetValues[] = {0, 1, 2, 3};
// 7 sets bits 0, 1 and 2, so value 3, whose bit is 8, is not offered.
constexpr int kRrDefaultOffsetMask = 7;
// The special order type of the Hong Kong rows and the two price types of its US market.
constexpr int kRrSpecialPriceType = 5;
constexpr int kRrUSOddPriceType = 6;

bool RuvoIsOddLot(int tradeType) { return tradeType == NX_TT_ODD || tradeType == NX_TT_ODD_INTRADAY; }
// Index 0 is buy and 1 is sell; -1 leaves the radio cell without a selection.
int RuvoSideIndex(int side) { return side == NX_SIDE_BUY ? 0 : (side == NX_SIDE_SELL ? 1 : -1); }

// A choose-only list: its own choices behind one drop-down button.
CXTPReportRecordItemEditOptions* RuvoChooseOnly(CXTPReportRecordItem* pItem) {
  CXTPReportRecordItemEditOptions* p = pItem->GetOwnEditOptions();
  // Callers must expect null here and then go without a list.
  if (!p) return nullptr;
  p->m_bAllowEdit = FALSE;
  p->m_bConstraintEdit = TRUE;
  p->AddComboButton();
  return p;
}

// The account list of the active trade service, one choice per account of the kind (its index in
// the service's list), the order's own selected.
CQotRecItemCombo* RuvoMakeAccountCell(const COrder& order, int nKind) {
  // The cell starts at -1 and stays there when no account matches the order's text.
  auto* cell = new CQotRecItemCombo(-1);
  CXTPReportRecordItemEditOptions* options = RuvoChooseOnly(cell);
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService(deals->GetActServiceTSID()) : nullptr;
  // Without a service the cell is still returned, empty, so that the cells after it keep their
  // positions.
  if (!service || !options) return cell;
  const auto& accounts = service->GetAccounts();
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (accounts[i].nAccType != nKind) continue;
    const std::string text = GetAccountDisplayText(&accounts[i]);
    // The choice carries the index in the full account list, not a count of the accounts shown:
    // with kinds 1, 2, 1 a stock row offers the values 0 and 2.
    options->AddConstraint(text, static_cast<DWORD_PTR>(i));
    // The match is on the display text, so the order's account text must be written the way
    // GetAccountDisplayText writes it. If two accounts share a text, the later one is selected.
    if (text == order.m_strAccountText) {
      cell->SetValue(static_cast<int>(i));
      cell->SetCaption(text);
    }
  }
  return cell;
}

// The tag tells which step failed, the edit options or the cell itself, and its suffix tells a
// future (0) from the other kinds (1). The logged text is the open/close value of the order.
void RuvoLogOffsetMissing(int dealKind, bool bNoOptions, int offset) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", offset);
  const char* tag = dealKind == DEAL_FUTURE
                        ? (bNoOptions ? "CXTPReportRecordItemEditOptions - 0" : "CXTPReportRecordItem - 0")
                        : (bNoOptions ? "CXTPReportRecordItemEditOptions - 1" : "CXTPReportRecordItem - 1");
  CQoLogMgr::WriteLog("CViezOvudoMFutOpt", tag, text);
}

bool RuvoIsUSMarket(const std::string& code) {
  // The length is tested first, so a shorter code is never indexed and a longer one that merely
  // begins with these letters does not match.
  return code.size() == 2 && (code[0] == 'U' || code[0] == 'u') && (code[1] == 'S' || code[1] == 's');
}

}  // namespace

RuvoRowLayout RuvoRowLayoutOf(int nDealKind) {
  switch (nDealKind) {
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return RUVO_ROW_FUTOPT;
    case DEAL_FOREIGN:
      return RUVO_ROW_EMERGE;
    case DEAL_HK:
      return RUVO_ROW_HK;
  }
  // A kind that is not listed gets the stock layout, so a new deal kind needs a case of its own
  // above.
  return RUVO_ROW_STOCK;
}

int RuvoRowCellCount(RuvoRowLayout layout) {
  // These counts equal the AddItem calls on one pass through each builder. A cell added to or
  // taken from a builder must be matched here.
  return layout == RUVO_ROW_STOCK || layout == RUVO_ROW_HK ? 15 : 11;
}

CRuvoStockTradeRec::CRuvoStockTradeRec() = default;

CRuvoStockTradeRec::CRuvoStockTradeRec(int nCheck, CQuickButtonArray* pFirstActions,
                                       COrder* pOrder, CQuickButtonArray* pSecondActions) {
  // The row owns both button arrays from the start. Each is released only when passed to a
  // builder, so a null order frees both and leaves the row without cells.
  std::unique_ptr<CQuickButtonArray> first(pFirstActions), second(pSecondActions);
  if (!pOrder) return;
  switch (RuvoRowLayoutOf(pOrder->m_nDealType)) {
    case RUVO_ROW_FUTOPT:
      BuildFutOpt(nCheck, first.release(), *pOrder, second.release());
      break;
    case RUVO_ROW_EMERGE:
      // Emerging rows have one button cell; the second array stays with its unique_ptr and is
      // freed when the constructor ends.
      BuildEmerge(nCheck, first.release(), *pOrder);
      break;
    case RUVO_ROW_HK:
      BuildHK(nCheck, first.release(), *pOrder, second.release());
      break;
    default:
      BuildStock(nCheck, first.release(), *pOrder, second.release());
      break;
  }
  // The order is set last, so the builders work from their argument and not from the row's own
  // order.
  SetOrder(pOrder);
}

void CRuvoStockTradeRec::BuildStock(int nCheck, CQuickButtonArray* pFirst, COrder& o,
                                    CQuickButtonArray* pSecond) {
  // An odd lot locks three things below: the credit choice, the time in force and the market price
  // option.
  const bool odd = RuvoIsOddLot(o.m_nTradeType);
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(pFirst));
  AddItem(new CQuickRecItemButton(pSecond));
  AddItem(RuvoMakeAccountCell(o, kRrStockAccountKind));
  AddItem(new CXTPReportRecordItemText(COrderUtil::FormatTTString(o.m_nTradeType)));
  auto* credit = new CQotRecItemComboCredit(o.m_nOrderType);
  credit->SetEnabled(!odd);
  AddItem(credit);
  auto* tif = new CQotRecItemComboTIF(o.m_nCond);
  if (odd) {
    tif->SetEnabled(FALSE);
    tif->SetButtonShown(FALSE);
  }
  AddItem(tif);
  auto* side = new CQotRecItemRadio(RuvoSideIndex(o.m_nSide), 0);
  // Only the intraday odd lot has its side locked; the other odd-lot type keeps it open.
  if (o.m_nTradeType == NX_TT_ODD_INTRADAY) side->SetDisabled(TRUE);
  AddItem(side);
  AddItem(new CXTPReportRecordItemText(o.m_strMarketName));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  // The cell shows units, not shares: a volume of 3000 with a unit of 1000 shows as 3, while an
  // odd lot of 300 shows as 300.
  const int unit = odd || o.m_nDealType == DEAL_HK ? 1 : o.GetVolUnit();
  AddItem(new CQotRecItemComboSpin(static_cast<double>(o.m_nVolume / unit), QOT_SPIN_VOLUME));
  // A market order cannot be simulated: it becomes a limit order there.
  CDealMgr* deals = DealMgr();
  // This changes the caller's order and not just the cell, and it must come before the price cell,
  // which takes its type from the order.
  if (o.m_nPriceType == NX_PT_MARKET && deals && deals->IsTradeSimType(0))
    o.m_nPriceType = NX_PT_LIMIT;
  auto* price = new CQotRecItemComboSpinButton2(o.m_dPrice, o.m_nPriceType, 1, QOT_SPIN_PRICE);
  // A fixed-price row shows its price but does not let it be changed.
  if (o.m_nTradeType == NX_TT_FIXED) price->SetEnabled(FALSE);
  if (odd) price->SetOptionEnabled(0, NX_PT_MARKET);
  AddItem(price);
  AddItem(new CXTPReportRecordItemText(o.m_strCodeText));
  AddItem(new CQotRecItemCheck(0, std::string()));
}

void CRuvoStockTradeRec::BuildFutOpt(int nCheck, CQuickButtonArray* pFirst, COrder& o,
                                     CQuickButtonArray* pSecond) {
  const int d = o.m_nDealType;
  const bool twoLegs = d == DEAL_OPT_SPREAD || d == DEAL_FUT_SPREAD;
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(pFirst));
  AddItem(new CQuickRecItemButton(pSecond));
  AddItem(RuvoMakeAccountCell(o, kRrFutOptAccountKind));
  auto* side = new CQotRecItemRadio(RuvoSideIndex(o.m_nSide), 0);
  // A two-leg order carries a side for each leg, so the single side of the row is only shown.
  side->SetDisabled(twoLegs);
  AddItem(side);
  std::string symbol = o.FormatSymbolString(0);
  // Both legs are merged into one text; without a second leg the text of the first symbol stays.
  if (twoLegs && !o.m_strLeg2Symbol.empty()) {
    int merged = 0;
    COrder::MergeOptFutID(d, o.m_strSymbol, o.m_nLeg1Side, o.m_strLeg2Symbol, o.m_nLeg2Side,
                          symbol, merged);
  }
  AddItem(new CReportRecordItemProdID(symbol, std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  // The volume goes in as it stands, with no division by a unit as in the stock rows.
  AddItem(new CQotRecItemComboSpin(o.m_nVolume, QOT_SPIN_VOLUME));
  auto* price = new CQotRecItemComboSpinButton(o.m_dPrice, o.m_nPriceType, 1, QOT_SPIN_PRICE);
  if (d == DEAL_OPT_SPREAD) {
    price->SetButtonShown(FALSE);
    price->SetOptionEnabled(0, NX_PT_MARKET_RANGE);
  }
  // The price of a two-leg order is the net of its legs, so zero and negative values have to be
  // accepted.
  if (twoLegs) {
    price->SetAllowNegative(TRUE);
    price->SetSpinShown(TRUE);
    price->SetCanZero(TRUE);
  }
  AddItem(price);
  // With the automatic switch on, a future gets a check box in place of the open/close list,
  // ticked when the order's value is 3. Either way the place is filled by one cell, and the time
  // in force follows it.
  if (d == DEAL_FUTURE && RuvoAutoOffsetOn(o)) {
    AddItem(new CQotRecItemCheck(o.m_nOffset == 3, CStrUtil::LoadResourceString(kRrAutoOffsetText)));
  } else {
    auto* offset = new CQotRecItemComboOffset(o.m_nOffset);
    if (!AddItem(offset)) {
      RuvoLogOffsetMissing(d, false, o.m_nOffset);
    } else if (CXTPReportRecordItemEditOptions* options = RuvoChooseOnly(offset)) {
      for (int v : kRrOffsetValues) {
        if (!(kRrDefaultOffsetMask & (1 << v))) continue;
        // The default mask already leaves out value 3; this line keeps it from futures spreads if
        // the mask is widened.
        if (d == DEAL_FUT_SPREAD && v == 3) continue;
        options->AddConstraint(::GetTradeTypeText(v), static_cast<DWORD_PTR>(v));
      }
    } else {
      RuvoLogOffsetMissing(d, true, o.m_nOffset);
    }
  }
  auto* tif = new CQotRecItemComboTIF(o.m_nCond);
  AddItem(tif);
  if (CXTPReportRecordItemEditOptions* options = RuvoChooseOnly(tif)) {
    // ROD is withheld from both market price types, in line with RuvoFutOptTimesInForce, and from
    // the two-leg trade type.
    const bool noRod = o.m_nTradeType == NX_TT_FUT_SPREAD || o.m_nPriceType == NX_PT_MARKET ||
                       o.m_nPriceType == NX_PT_MARKET_RANGE;
    if (!noRod) options->AddConstraint(CStrUtil::LoadResourceString(kRrRodText), NX_COND_ROD);
    options->AddConstraint(CStrUtil::LoadResourceString(kRrIocText), NX_COND_IOC);
    options->AddConstraint(CStrUtil::LoadResourceString(kRrFokText), NX_COND_FOK);
  }
}

void CRuvoStockTradeRec::BuildEmerge(int nCheck, CQuickButtonArray* pFirst, const COrder& o) {
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(pFirst));
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  CXTPReportRecordItem* tradeType =
      AddItem(new CXTPReportRecordItemText(CStrUtil::LoadResourceString(kRrTradeTypeText)));
  // Trade type and credit show fixed texts, not values of the order, so neither can be edited.
  tradeType->SetEditable(FALSE);
  CXTPReportRecordItem* credit =
      AddItem(new CXTPReportRecordItemText(CStrUtil::LoadResourceString(kRrCashText)));
  credit->SetEditable(FALSE);
  AddItem(new CQotRecItemRadio(RuvoSideIndex(o.m_nSide), 0));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(new CQotRecItemComboSpin(o.m_nVolume, QOT_SPIN_VOLUME));
  AddItem(new CQotRecItemComboSpin(o.m_dPrice, QOT_SPIN_PRICE));
  const std::string dealer = COrderUtil::ConvertBroker(o.m_strBroker1, o.m_strBroker2);
  // The dealers of the symbol are those whose symbol text holds its bare id.
  std::string bare;
  const StockInfoArray* list = GetSymbolExchangeInfo(o.m_strSymbol, bare);
  // Without dealer data the order's own dealer is shown as plain text, which keeps the row at its
  // full cell count.
  if (!list) {
    AddItem(new CXTPReportRecordItemText(dealer));
    return;
  }
  // The bare id is the text before the first dot: "1234.X" gives "1234", and an id without a dot
  // is taken whole.
  bare = o.m_strSymbol.substr(0, o.m_strSymbol.find('.'));
  auto* cell = new CQotRecItemComboBroke(dealer);
  AddItem(cell);
  RuvoChooseOnly(cell);
  for (const StockInfoRecord& record : *list) {
    // Field 4 holds the symbol text, so a record with fewer than five fields is passed over before
    // it is read.
    if (record.size() < 5 || record[4].find(bare) == std::string::npos) continue;
    const CBrokerInfoData info = MakeBrokerInfo(&record);
    cell->AddBroker(COrderUtil::ConvertBroker(info.GetText(0), info.GetText(1)), info);
  }
}

void CRuvoStockTradeRec::BuildHK(int nCheck, CQuickButtonArray* pFirst, const COrder& o,
                                 CQuickButtonArray* pSecond) {
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(pFirst));
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  AddItem(new CQotRecItemCombo(o.m_nOrderType));
  AddItem(new CQotRecItemRadio(RuvoSideIndex(o.m_nSide), 0));
  AddItem(new CXTPReportRecordItemText(o.m_strMarketName));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(new CQotRecItemComboSpin(o.m_nVolume, QOT_SPIN_VOLUME));
  AddItem(new CQotRecItemComboSpin(o.m_dPrice, QOT_SPIN_PRICE));
  // Only codes 1 and 2 have a mark; any other code leaves an empty text cell in its place.
  const UINT mark = o.m_nOrderFlagCode == 1 ? kRrHKMarkFirst : (o.m_nOrderFlagCode == 2 ? kRrHKMarkSecond : 0);
  AddItem(new CXTPReportRecordItemText(mark ? CStrUtil::LoadResourceString(mark) : std::string()));
  AddItem(new CXTPReportRecordItemText(o.m_strProdName));
  const bool special = o.m_nProdFlag == 1;
  // The tick follows the price type alone, while the product flag decides whether the box has a
  // text and can be changed.
  auto* check = new CQotRecItemCheck(o.m_nPriceType == kRrSpecialPriceType,
                                     special ? CStrUtil::LoadResourceString(kRrSpecialOrderText)
                                             : std::string());
  check->SetEditable(special);
  AddItem(check);
  const bool us = RuvoIsUSMarket(o.m_strExchange);
  // Only a US order of price type 6 starts on that choice; any other shows 0. The order is const
  // here, so its own price type is not touched.
  auto* priceType = new CQotRecItemCombo(us && o.m_nPriceType == kRrUSOddPriceType ? kRrUSOddPriceType : 0);
  AddItem(priceType);
  if (us) {
    if (CXTPReportRecordItemEditOptions* options = RuvoChooseOnly(priceType)) {
      options->AddConstraint(CStrUtil::LoadResourceString(kRrUSLimitText), 0);
      options->AddConstraint(CStrUtil::LoadResourceString(kRrUSOddText), kRrUSOddPriceType);
    }
    // The caption is set by hand from the cell's value so that the row shows the matching text
    // before a choice is made.
    priceType->SetCaption(CStrUtil::LoadResourceString(
        priceType->GetValue() == kRrUSOddPriceType ? kRrUSOddText : kRrUSLimitText));
  } else {
    // Other markets keep the cell disabled and not left out, so the button after it stays at the
    // same position.
    priceType->SetEnabled(FALSE);
  }
  // The second button closes this layout, while in the stock and futures rows it is the third
  // cell; code that looks for it must go by the layout.
  AddItem(new CQuickRecItemButton(pSecond));
}
