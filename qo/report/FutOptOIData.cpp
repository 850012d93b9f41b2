#include "qo/report/FutOptOIData.h"

#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/AccountPageDlg.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"

namespace {

// The profit cell of a row.
constexpr int kProfitItem = 4;
// The stock library's table of products (code, ..., multiplier).
constexpr int kProductTable = 12;
// What a user query asks of the trade service and of the other pages.
constexpr int kSignalFutOpt = 2;
constexpr LPARAM kRequeryFutOpt = 2;

bool IsOIDataTwoLegType(int t) { return t == 8 || t == 10; }
bool IsOIDataTwoLegDeal(int d) { return d == 3 || d == 6; }
bool UsesFirstRequest(int t) { return t >= 5 && t <= 7; }

CStockTradeRec* TradeRecOf(CXTPReportRecord* pRecord) {
  return dynamic_cast<CStockTradeRec*>(pRecord);
}

std::string IdOf(const CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

}  // namespace

CFutOptOIData::CFutOptOIData(CAccountPageDlg* pOwnerDlg) : m_pOwnerDlg(pOwnerDlg) {}

CFutOptOIData::~CFutOptOIData() {
  RemoveQuoteList();
  m_source.clear();
  if (m_pResult) m_pResult->Release();
}

void CFutOptOIData::InitPool() { m_pool.Init(""); }

void CFutOptOIData::RemoveQuoteList() {
  if (m_nQuoteList > 0) m_pool.RemoveQuoteListWithData(m_nQuoteList);
  m_nQuoteList = 0;
}

// ---- The query ----

NXP_TFX_QUERYOI_INFO CFutOptOIData::MakeQueryInfo() const {
  NXP_TFX_QUERYOI_INFO info{};
  const std::string tsid = DealMgr()->GetActServiceTSID();
  QOV_TDATE tdate{};
  std::time_t when = std::time(nullptr);
  if (QOVGetTDate(tsid.c_str(), CDealMgr::ConvertTT2TDateType(m_nTradeType), &tdate))
    when = static_cast<std::time_t>(tdate.tLast);
  std::tm local{};
  localtime_r(&when, &local);
  info.nTDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  info.nKind = COrderUtil::Transform(m_nTradeType);
  info.nFlag1 = 1;
  info.nFlag2 = m_nRefresh;
  if (m_nRefresh == 1) {
    TradeDefaultSetting setting;
    setting.Prepare();
    if (DealMgr()->GetTradeDefaultSetting(tsid, &setting)) info.nDefault = setting.nQueryOIWord;
  }
  return info;
}

BOOL CFutOptOIData::Query() {
  RemoveQuoteList();
  if (m_pOwnerDlg) m_pOwnerDlg->ReleasePendingRequest();
  ITSObject* pObject = DealMgr()->GetTSObject(DealMgr()->GetActServiceTSID());
  if (!pObject || !m_pOwnerDlg) {
    if (pObject) pObject->Release();
    return FALSE;
  }
  const NXP_TFX_QUERYOI_INFO info = MakeQueryInfo();
  ITSRequest* pRequest = nullptr;
  const int built = UsesFirstRequest(m_nTradeType)
                        ? NXPRequest_TFXQueryOI(pObject, &pRequest, &info)
                        : NXPRequest_TFXQueryOI2(pObject, &pRequest, &info);
  BOOL ok = FALSE;
  if (built && pRequest) {
    ok = m_pOwnerDlg->SendPageRequest(pObject, pRequest, m_pAccount);
  } else if (pRequest) {
    pRequest->Release();
  }
  pObject->Release();
  return ok;
}

BOOL CFutOptOIData::HandleResult() {
  if (!m_pOwnerDlg || !m_pOwnerDlg->GetPendingRequest()) return FALSE;
  ITSResult* pResult = m_pOwnerDlg->GetPendingResult();
  if (!pResult) return FALSE;
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
  const int parsed = UsesFirstRequest(m_nTradeType)
                         ? NXPResult_TFXQueryOI(pResult, &m_pResult, nullptr)
                         : NXPResult_TFXQueryOI2(pResult, &m_pResult, nullptr);
  BOOL rows = FALSE;
  if (parsed && m_pResult) {
    if (m_nRefresh == 0) {
      // A user query: the other pages refresh too.
      if (CMgrNX2* pMgr = GetMgrNX())
        pMgr->SignalTradeService(DealMgr()->GetActServiceTSID(), kSignalFutOpt);
      CStockMgr2* pStockMgr = StockMgr();
      if (pStockMgr && pStockMgr->GetSafeHwnd())
        pStockMgr->PostMessage(
            QOT_REQUERY,
            reinterpret_cast<WPARAM>(m_pOwnerPage ? m_pOwnerPage->GetSafeHwnd() : nullptr),
            kRequeryFutOpt);
    }
    rows = ImportResult();
  }
  pResult->Release();
  return rows;
}

// ---- The import ----

BOOL CFutOptOIData::ImportResult() {
  if (!m_pResult || !m_pAccount) return FALSE;
  m_source.clear();
  std::string symbols;
  std::vector<COrder> kept;
  const std::string tsid = DealMgr()->GetActServiceTSID();
  COrder blank;
  blank.m_strAccountID.assign(m_pAccount->szAccount,
                              strnlen(m_pAccount->szAccount, sizeof m_pAccount->szAccount));
  blank.m_strAccountText = GetAccountDisplayText(m_pAccount);
  blank.m_strAccountID2.assign(m_pAccount->szAccount2,
                               strnlen(m_pAccount->szAccount2, sizeof m_pAccount->szAccount2));
  blank.m_strServiceID = tsid;
  const int count = m_pResult->GetCount();
  const int size = m_pResult->GetRecordSize();
  for (int i = 0; i < count; ++i) {
    // A short or unreadable record of the broker's answer is logged and gives no position.
    std::unique_ptr<COrder> read = ImportQueryOrder<NXP_TFX_QUERYOI_REC>(
        m_pResult->GetRecord(i), size > 0 ? static_cast<size_t>(size) : 0,
        &COrder::ImportFutOptQueryOIData, "CFutOptOIData", &blank);
    if (!read) continue;
    COrder& order = *read;
    if (const CTradeSvcSetting* pSetting = GetTradeSvcSetting(order.m_strServiceID))
      // The service's settings name currencies, not exchanges: the row shows its currency's name.
      pSetting->SetOrderCurrencyName(&order);
    if (!symbols.empty()) symbols += ",";
    symbols += order.m_strSymbol;
    if (IsOIDataTwoLegType(order.m_nTradeType)) symbols += "," + order.m_strLeg2Symbol;
    kept.push_back(order);
  }
  const int group = GetOIViewGroup(m_nTradeType);
  for (const COrder& order : kept)
    if (AcceptOIView(m_nTradeType, order.m_nTradeType)) AddSource(m_source, order, group);
  for (const COrder& merged : MergeOIPositions(m_source))
    AddRow(merged, std::make_shared<COrder>(merged));

  RemoveQuoteList();
  if (!symbols.empty())
    m_nQuoteList = m_pool.AddQuoteListWithData(symbols + ",", true, false, true);
  size_t start = 0;
  while (start <= symbols.size() && !symbols.empty()) {
    const size_t comma = symbols.find(',', start);
    const std::string one =
        symbols.substr(start, comma == std::string::npos ? comma : comma - start);
    if (!one.empty()) UpdateSymbol(one);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  RecalcRows(std::string());

  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return FALSE;
  m_pGrid->Populate();
  for (int i = 0; m_pGrid->GetRecords() && i < m_pGrid->GetRecords()->GetCount(); ++i)
    m_pGrid->GetRecords()->GetAt(i)->SetExpanded(TRUE);
  m_pGrid->FitColumns(TRUE, -1, 10);
  return TRUE;
}

// ---- Quotes and profit ----

void CFutOptOIData::GetQuoteLegs(const COrder& order, OIQuoteLeg& leg1, OIQuoteLeg& leg2) {
  auto fill = [this](const std::string& symbol, OIQuoteLeg& leg) {
    leg = OIQuoteLeg{};
    CStockKey* pKey = symbol.empty() ? nullptr : m_pool.GetPoolStockKey(symbol);
    if (!pKey) return;
    pKey->UpdateQuote();
    leg.bInPool = true;
    leg.nLast = pKey->GetField(FIELD_LAST_PRICE);
    leg.dDecimalBase = CStockMgr2::GetDecimalBase(pKey, 0);
    leg.nDecimals = pKey->GetDecimalPt();
    pKey->GetFieldString(FIELD_PROD_CODE, leg.strProdCode);
  };
  fill(order.m_strSymbol, leg1);
  fill(IsOIDataTwoLegType(order.m_nTradeType) ? order.m_strLeg2Symbol : std::string(), leg2);
}

bool CFutOptOIData::SumGroupProfit(const COrder& row, double& sum) {
  sum = 0;
  bool bPrice = false;
  for (const COrder& source : m_source) {
    if (!IsSameOIGroup(source, row)) continue;
    OIQuoteLeg leg1, leg2;
    GetQuoteLegs(source, leg1, leg2);
    const double m = GetOIMultiplier(source, leg1, leg2, CStockKey::GetInfoArray(kProductTable));
    double profit = 0;
    bPrice = CalcOIProfit(source, leg1, leg2, m, profit);
    sum += profit;
  }
  return bPrice;
}

bool CFutOptOIData::RecalcRow(CStockTradeRec* pRec) {
  const COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
  auto* pItem =
      pOrder ? dynamic_cast<CReportRecordItemNumber*>(pRec->GetItem(kProfitItem)) : nullptr;
  if (!pItem) return false;
  double sum = 0;
  if (SumGroupProfit(*pOrder, sum)) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld",
                  static_cast<long long>(COrderUtil::Double2Long(sum, 1)));
    pItem->SetCaption(COrderUtil::ConvertNumber(std::string(text), -1));
    pItem->SetValue(sum);
  } else {
    pItem->SetCaption(OI_NO_PROFIT_TEXT);
    pItem->SetValue(-2147483648.0);
  }
  return true;
}

bool CFutOptOIData::BlankChildRow(CStockTradeRec* pRec) {
  if (!pRec || !pRec->HasChildren() || pRec->GetChilds()->GetCount() == 0) return false;
  auto* pItem =
      dynamic_cast<CXTPReportRecordItemNumber*>(pRec->GetChilds()->GetAt(0)->GetItem(kProfitItem));
  if (!pItem) return false;
  pItem->SetValue(0);
  pItem->SetCaption(" ");
  return true;
}

bool CFutOptOIData::RecalcRows(const std::string& symbol) {
  if (!m_pGrid || !m_pGrid->GetRecords()) return false;
  bool changed = false;
  CXTPReportRecords* pRecords = m_pGrid->GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CStockTradeRec* pRec = TradeRecOf(pRecords->GetAt(i));
    const COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
    if (!pOrder) continue;
    const bool twoLeg = IsOIDataTwoLegDeal(pOrder->m_nDealType);
    if (symbol.empty()) {
      changed |= RecalcRow(pRec);
      if (twoLeg) changed |= BlankChildRow(pRec);
      continue;
    }
    if (twoLeg) {
      if (pOrder->m_strSymbol == symbol) changed |= RecalcRow(pRec);
      if (pOrder->m_strLeg2Symbol == symbol) changed |= BlankChildRow(pRec);
    } else if (CStockKey* pKey = m_pool.GetPoolStockKey(pOrder->m_strSymbol);
               pKey ? pKey->IsMyID(symbol) : pOrder->m_strSymbol == symbol) {
      changed |= RecalcRow(pRec);
    }
  }
  return changed;
}

void CFutOptOIData::UpdateSymbol(const std::string& symbol) {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd() || symbol.empty() || !m_pGrid->GetRecords() ||
      m_pGrid->GetRecords()->GetCount() == 0)
    return;
  CStockKey* pKey = m_pool.GetPoolStockKey(symbol);
  if (!pKey) return;
  pKey->UpdateQuote();
  const double now = CStockMgr2::GetPriceNow(pKey, 0, symbol);
  bool changed = false;
  CXTPReportRecords* pRecords = m_pGrid->GetRecords();
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    CStockTradeRec* pRec = TradeRecOf(pRecords->GetAt(i));
    COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
    if (!pOrder) continue;
    if (IsOIDataTwoLegDeal(pOrder->m_nDealType)) {
      // The rows' profit comes from the source list; their own leg prices only mark a change.
      if (pOrder->m_strSymbol == symbol || pOrder->m_strLeg2Symbol == symbol) {
        pOrder->m_dCurPrice = pOrder->m_dLeg2CurPrice = 0;
        changed = true;
      }
    } else if (pKey->IsMyID(pOrder->m_strSymbol)) {
      pOrder->m_dCurPrice = now;
      changed = true;
    }
  }
  const std::string id = IdOf(pKey);
  for (COrder& source : m_source) {
    if (source.m_strSymbol == id) source.m_dCurPrice = now;
    if (IsOIDataTwoLegType(source.m_nTradeType) && source.m_strLeg2Symbol == id)
      source.m_dLeg2CurPrice = now;
  }
  changed |= RecalcRows(symbol);
  if (changed) m_pGrid->RedrawControl();
}

// ---- Orders ----

void CFutOptOIData::OpenOrder(int nItemIndex, const COrder* pOrder) {
  if (!pOrder) return;
  COrder copy(*pOrder);
  CXTPDockingPaneManager* pManager = GetOwnerDockPaneManager(m_pOwnerPage);
  if (!pManager) return;
  CStockKey* pKey1 = m_pool.GetPoolStockKey(pOrder->m_strSymbol);
  CStockKey* pKey2 =
      pOrder->m_strLeg2Symbol.empty() ? nullptr : m_pool.GetPoolStockKey(pOrder->m_strLeg2Symbol);
  OIFitPrices prices;
  prices.bKey1 = pKey1 != nullptr;
  prices.bKey2 = pKey2 != nullptr;
  prices.nDecimals1 = pKey1 ? pKey1->GetDecimalPt() : 0;
  prices.nDecimals2 = pKey2 ? pKey2->GetDecimalPt() : 0;
  prices.fitPrice = [pKey1, pKey2](int leg, int side) {
    return COrderUtil::GetFitPrice(leg == 1 ? pKey1 : pKey2, side);
  };
  prices.fitPriceLong = [pKey1, pKey2](int leg, int side) {
    return COrderUtil::GetFitPriceLong(leg == 1 ? pKey1 : pKey2, side);
  };
  AdjustOIOrder(copy, *pOrder, nItemIndex, prices);
  OpenTradePaneWithOrder(pManager, QOM_TRADE_PANE_ORDER_COMMAND, &copy, 1, -1);
}

// ---- The page's rows ----

bool CFutOptOIReportData::AddSource(std::vector<COrder>& list, const COrder& order, int) {
  list.push_back(order);
  return true;
}

bool CFutOptOIReportData::AddRow(const COrder& order, std::shared_ptr<COrder> holder) {
  if (order.m_nVolume < 1 || !m_pGrid || !holder) return true;
  m_pGrid->AddRecord(new CModeViewFutOptOIRec(*holder));
  return true;
}

int CFutOptOIReportData::ShowProfitColumn(int bShow) {
  if (!m_pGrid || !m_pGrid->GetColumns()) return 0;
  CXTPReportColumns* pColumns = m_pGrid->GetColumns();
  const int last = bShow ? 4 : 3;
  for (int i = 0; i <= 4 && i < pColumns->GetCount(); ++i)
    pColumns->GetAt(i)->SetVisible(i <= last);
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, -1, 10);
  return 1;
}
