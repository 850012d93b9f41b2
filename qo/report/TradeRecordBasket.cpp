// The editable rows of the order baskets: one row per order, laid out by the order's deal kind so
// that the user can check it, change its side, volume, price, open/close and time in force in
// place, and press its buttons.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/QoLogMgr.h"
#include "qoUtil/StrUtil.h"

namespace {

// Texts of the basket rows.
constexpr UINT kAutoOffsetText = 37369;
constexpr UINT kRodText = 37279;
constexpr UINT kFokText = 37282;
constexpr UINT kIocText = 37283;
constexpr UINT kForeignTradeText = 37199;
constexpr UINT kCashText = 37153;
constexpr UINT kTakePriceText = 6952;
constexpr int kTakePriceCommand = 6952;
// The auto open/close switch of the service's default trade setting (its fifth word).
constexpr int kAutoOffsetWord = 3;  // TradeDefaultSetting::reserved[3]
// Hong Kong basket layouts, and the credit kind whose price is not typed.
constexpr BYTE kHKBasketCredit = 0x02;
constexpr BYTE kHKBasketProduct = 0x04;
constexpr int kNoPriceCredit = 10;
constexpr int kMaxPriceText = 9;

bool IsFutOpt(int dealType) {
  return dealType == DEAL_FUTURE || dealType == DEAL_OPTION || dealType == DEAL_OPT_SPREAD ||
         dealType == DEAL_FUT_SPREAD;
}
bool IsSpread(int dealType) { return dealType == DEAL_OPT_SPREAD || dealType == DEAL_FUT_SPREAD; }
bool IsOddLot(int tradeType) { return tradeType == NX_TT_ODD || tradeType == NX_TT_ODD_INTRADAY; }

int SideIndex(int side) { return side == 'B' ? 0 : (side == 'S' ? 1 : -1); }

// The service's default trade setting asks for the automatic open/close switch.
bool AutoOffsetSwitch(const COrder& order) {
  TradeDefaultSetting setting;
  setting.Prepare();
  // A failed lookup counts as switched off: the reserved word is read only after the call
  // succeeds.
  return DealMgr()->GetTradeDefaultSetting(order.m_strServiceID, &setting) &&
         setting.reserved[kAutoOffsetWord] != 0;
}

// The trading configuration asks for price-type buttons on Hong Kong prices: its baskets'
// market-price switch.
bool OrderOptionSet() {
  ITSConfig* pConfig = DealMgr()->GetConfigObject();
  if (!pConfig) return false;
  // The switches start at zero, so a call that fills nothing in reads as off. The result is a
  // local copy, which is why the configuration can be released before the value is tested.
  NXP_BASKET_SWITCHES switches{};
  pConfig->GetBasketSwitches(&switches);
  pConfig->Release();
  return switches.nMarketPrice != 0;
}

// Own edit options of a list cell: only its listed choices, behind one drop-down button.
CXTPReportRecordItemEditOptions* ListOptions(CXTPReportRecordItem* pItem) {
  CXTPReportRecordItemEditOptions* p = pItem->GetOwnEditOptions();
  p->m_bAllowEdit = FALSE;
  p->m_bConstraintEdit = TRUE;
  p->AddComboButton();
  return p;
}

void LogMissing(const char* what, int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  CQoLogMgr::WriteLog("CViezOvudoMFutOpt", what, text);
}

}  // namespace

// The row owns both lists from the call on, so the caller must not delete or reuse them. A list
// that the chosen layout places in no cell is deleted when the constructor ends, as both are when
// there is no order. The layouts are tried from the top and the first that fits is used.
CStockTradeRec::CStockTradeRec(int nCheck, CQuickButtonArray* pFirstActions, COrder* pOrder,
                               CQuickButtonArray* pLastActions) {
  // The button cells take the lists over; a row without order has no cells to take them.
  std::unique_ptr<CQuickButtonArray> first(pFirstActions), last(pLastActions);
  if (!pOrder) return;
  const COrder& o = *pOrder;
  const int d = o.m_nDealType;
  // Cells get their index in the order they are added, so moving, dropping or inserting an add in
  // a layout shifts every cell after it against the grid's columns.
  auto add = [this](CXTPReportRecordItem* p) { return AddItem(p); };
  auto check = [&](int n) { add(new CQotRecItemCheck(n, std::string())); };
  // release() hands the list to the cell and leaves the holder null, so a layout may call this
  // only once; a second button cell would get no list.
  auto firstButtons = [&] { add(new CQuickRecItemButton(first.release())); };
  auto lastButtons = [&] { add(new CQuickRecItemButton(last.release())); };
  auto text = [&](const std::string& t) { return add(new CXTPReportRecordItemText(t)); };
  auto side = [&](BOOL bDisabled) {
    auto* p = new CQotRecItemRadio(SideIndex(o.m_nSide), 0);
    p->SetDisabled(bDisabled);
    add(p);
  };
  auto product = [&](const std::string& t) { add(new CReportRecordItemProdID(t, std::string())); };
  auto volume = [&](double v) { add(new CQotRecItemComboSpin(v, QOT_SPIN_VOLUME)); };
  auto priceSpin = [&]() {
    auto* p = new CQotRecItemComboSpin(o.m_dPrice, QOT_SPIN_PRICE);
    p->SetMaxTextLength(kMaxPriceText);
    add(p);
    return p;
  };
  auto priceButtons = [&](int nOptions) {
    auto* p = new CQotRecItemComboSpinButton(o.m_dPrice, o.m_nPriceType, nOptions, QOT_SPIN_PRICE);
    p->SetMaxTextLength(kMaxPriceText);
    add(p);
    return p;
  };

  if (IsFutOpt(d) && !(o.m_nOrderFlags & ORDER_FLAG_ALT_BASKET)) {
    check(nCheck);
    firstButtons();
    text(o.m_strAccountText);
    // A spread has a side for each leg, so its single side cell cannot be changed.
    side(IsSpread(d));
    std::string symbol = o.FormatSymbolString(0);
    // With a second leg the text is built from both symbols and sides; a spread without one keeps
    // the plain formatted symbol. The merged value is not used.
    if (IsSpread(d) && !o.m_strLeg2Symbol.empty()) {
      int merged = 0;
      COrder::MergeOptFutID(d, o.m_strSymbol, o.m_nLeg1Side, o.m_strLeg2Symbol, o.m_nLeg2Side,
                            symbol, merged);
    }
    product(symbol);
    add(new CXTPReportRecordItemNumber(0));
    volume(o.m_nVolume);
    CQotRecItemComboSpinButton* pPrice = priceButtons(1);
    if (d == DEAL_OPT_SPREAD) pPrice->SetButtonShown(FALSE);
    // A spread's price is the difference between its legs, so it may be zero or negative, which
    // the price cell must be told to accept.
    if (IsSpread(d)) {
      pPrice->SetAllowNegative(TRUE);
      pPrice->SetSpinShown(TRUE);
      pPrice->SetCanZero(TRUE);
    }
    // With the service's switch on, a futures row gets a tick box here instead of the list, ticked
    // when the offset is 3. Either way one cell is added, so the cells behind it keep their
    // places.
    if (d == DEAL_FUTURE && AutoOffsetSwitch(o)) {
      add(new CQotRecItemCheck(o.m_nOffset == 3, CStrUtil::LoadResourceString(kAutoOffsetText)));
    } else {
      auto* pOffset = new CQotRecItemComboOffset(o.m_nOffset);
      if (!add(pOffset)) {
        LogMissing(d == DEAL_FUTURE ? "CXTPReportRecordItem - 0" : "CXTPReportRecordItem - 1",
                   o.m_nOffset);
      } else {
        CXTPReportRecordItemEditOptions* pOptions = ListOptions(pOffset);
        std::vector<int> values;
        DealMgr()->GetOffSetAry(d, values);
        // Each choice is stored with its number beside its text. The leading :: is needed: inside
        // this class the plain name would find the static member instead.
        for (int v : values)
          pOptions->AddConstraint(::GetTradeTypeText(v), static_cast<DWORD_PTR>(v));
      }
    }
    auto* pTif = new CQotRecItemComboTIF(o.m_nCond);
    add(pTif);
    CXTPReportRecordItemEditOptions* pOptions = ListOptions(pTif);
    // Orders that meet one of these conditions are offered only IOC and FOK. This is decided from
    // the order as it stands when the row is built.
    const bool bNoRod =
        o.m_nTradeType == NX_TT_FUT_SPREAD || o.m_nPriceType == 4 || o.m_nPriceType == 24;
    if (!bNoRod) pOptions->AddConstraint(CStrUtil::LoadResourceString(kRodText), NX_COND_ROD);
    pOptions->AddConstraint(CStrUtil::LoadResourceString(kIocText), NX_COND_IOC);
    pOptions->AddConstraint(CStrUtil::LoadResourceString(kFokText), NX_COND_FOK);
    lastButtons();
  } else if (IsFutOpt(d)) {
    check(nCheck);
    firstButtons();
    side(FALSE);
    product(o.FormatSymbolString(0));
    add(new CQuickRecItemPushButton(CStrUtil::LoadResourceString(kTakePriceText),
                                    kTakePriceCommand));
    // This layout shows the order's current price, where the other layouts start the cell at 0.
    add(new CXTPReportRecordItemNumber(o.m_dCurPrice));
    volume(o.m_nVolume);
    priceButtons(1);
    // A futures order with offset 5 shows no text, but the cell is still added to keep the later
    // ones in place.
    MakeFixed(text(d == DEAL_FUTURE && o.m_nOffset == 5 ? std::string()
                                                        : ::GetTradeTypeText(o.m_nOffset)));
    add(new CQotRecItemComboTIF(o.m_nCond));
  } else if (d == DEAL_HK && (o.m_nHKBasketFlags & kHKBasketCredit)) {
    // The credit bit is tested before the product bit, so flags 0x06 get this layout. A Hong Kong
    // order with neither bit falls through to the last layout.
    check(nCheck);
    firstButtons();
    text(o.m_strAccountText);
    side(FALSE);
    auto* pCredit = new CQotRecItemCombo(o.m_nOrderType);
    pCredit->SetReleaseOutside(TRUE);
    add(pCredit);
    product(o.FormatSymbolString(1));
    add(new CXTPReportRecordItemNumber(0));
    volume(o.m_nVolume);
    CQotRecItemComboSpin* pPrice = priceSpin();
    if (o.m_nOrderType == kNoPriceCredit) pPrice->SetEnabled(FALSE);
    text(o.m_strCodeText);
  } else if (d == DEAL_HK && (o.m_nHKBasketFlags & kHKBasketProduct)) {
    check(nCheck);
    firstButtons();
    text(o.m_strAccountText);
    side(FALSE);
    text(o.m_strMarketName);
    product(o.FormatSymbolString(1));
    add(new CXTPReportRecordItemNumber(0));
    volume(o.m_nVolume);
    if (OrderOptionSet())
      priceButtons(0);
    else
      priceSpin();
    text(o.m_strCodeText);
  } else if (d == DEAL_FOREIGN) {
    check(nCheck);
    firstButtons();
    text(o.m_strAccountText);
    MakeFixed(text(CStrUtil::LoadResourceString(kForeignTradeText)));
    MakeFixed(text(CStrUtil::LoadResourceString(kCashText)));
    side(FALSE);
    product(o.FormatSymbolString(1));
    add(new CXTPReportRecordItemNumber(0));
    volume(o.m_nVolume);
    priceSpin();
    const std::string broker = COrderUtil::ConvertBroker(o.m_strBroker1, o.m_strBroker2);
    std::string prefix;
    const StockInfoArray* pInfo = GetSymbolExchangeInfo(o.m_strSymbol, prefix);
    if (pInfo) {
      auto* pBroker = new CQotRecItemComboBroke(broker);
      add(pBroker);
      CXTPReportRecordItemEditOptions* pOptions = pBroker->GetOwnEditOptions();
      pOptions->m_bAllowEdit = FALSE;
      pOptions->m_bConstraintEdit = TRUE;
      pOptions->AddComboButton();
      for (const StockInfoRecord& record : *pInfo) {
        // The size is tested first because record[4] exists only from five fields up; a record of
        // four is skipped. Longer ones are kept when that field contains the prefix.
        if (record.size() < 5 || record[4].find(prefix) == std::string::npos) continue;
        const CBrokerInfoData info = MakeBrokerInfo(&record);
        pBroker->AddBroker(COrderUtil::ConvertBroker(info.GetText(0), info.GetText(1)), info);
      }
    } else {
      // Without exchange information there is no list to choose from, so the broker is shown as
      // plain text in the same place.
      text(broker);
    }
    lastButtons();
  } else {
    check(nCheck);
    firstButtons();
    text(o.m_strAccountText);
    add(new CQotRecItemComboTT(o.m_nTradeType));
    auto* pCredit = new CQotRecItemComboCredit(o.m_nOrderType);
    if (IsOddLot(o.m_nTradeType)) pCredit->SetEnabled(FALSE);
    add(pCredit);
    side(FALSE);
    text(o.m_strProdName);
    product(o.FormatSymbolString(1));
    add(new CXTPReportRecordItemNumber(0));
    const bool bShares = IsOddLot(o.m_nTradeType) || d == DEAL_HK || d == DEAL_FOREIGN;
    // Odd-lot and Hong Kong volumes are shown in shares, the others in lots of 1000: 5000 shares
    // show as 5.
    volume(bShares ? o.m_nVolume : o.m_nVolume / 1000);
    CQotRecItemComboSpinButton* pPrice = priceButtons(d == DEAL_HK ? 0 : 1);
    if (d == DEAL_HK) pPrice->SetOptionsEnabled(o.m_nProdFlag == 1);
    if (o.m_nTradeType == NX_TT_FIXED) pPrice->SetEnabled(FALSE);
    text(o.m_strCodeText);
    check(0);
    lastButtons();
  }
  // The order is taken last: if building a cell throws, the row's destructor does not run and the
  // order is still the caller's. From here on the row deletes it.
  SetOrder(pOrder);
}
