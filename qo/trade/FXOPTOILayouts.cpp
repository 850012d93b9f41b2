#include "qo/trade/FXOPTOILayouts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/QotReportCol.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportPriceHelpers.h"
#include "qo/trade/ReportQueryData.h"
#include "qo/trade/ReportViews.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/OrderHelper.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

constexpr double kNoValue = -2147483648.0;
constexpr const char* kCol = "CQotReportCol";

using T = FXOIText;
using C = FXOIColor;

constexpr int32_t kLeft = 0;
constexpr int32_t kRight = 2;

// Every column is a CQotReportCol of width 80 without icon, flags 0 and 0, 1, 1.
FXOIColumnDef Col(int32_t nItem, int32_t nCaption, int32_t nAlignment, FXOIText text,
                  FXOIColor color, int a, int b = 0, int c = 0, bool bLimit = false) {
  return {kCol, nItem, nCaption, 80, -1, 0, nAlignment, 0, 1, 1, text, color, a, b, c, bLimit};
}

const std::vector<FXOIColumnDef> kCollectDefs = {
    Col(0, 58255, kRight, T::Assortment, C::Fixed, 210),
    Col(1, 58256, kLeft, T::Contract, C::Fixed, 211),
    Col(2, 58257, kLeft, T::Side, C::Side, 212, 213),
    Col(3, 58258, kRight, T::MatchPrice, C::Fixed, 214),
    Col(4, 58259, kRight, T::OpenQty, C::Side, 215, 216),
    Col(5, 58260, kRight, T::OpenPL, C::SignInt, 217, 218),
    Col(6, 58261, kRight, T::LivePrice, C::Change, 219, 220, 221, true),
    Col(7, 58262, kRight, T::HeldMargin, C::Fixed, 222),
    Col(8, 58263, kRight, T::OrigMargin, C::Fixed, 223),
    Col(9, 58264, kRight, T::Balance, C::BalanceSign, 224, 225, 226),
};

const std::vector<FXOIColumnDef> kClassificationDefs = {
    Col(0, 58280, kRight, T::Assortment, C::Fixed, 234),
    Col(1, 58281, kLeft, T::Contract, C::Fixed, 235),
    Col(2, 58282, kLeft, T::Side, C::Side, 236, 237),
    Col(3, 58283, kLeft, T::MatchDate, C::Fixed, 238),
    Col(4, 58284, kLeft, T::AuthNo, C::Fixed, 239),
    Col(5, 58285, kLeft, T::MatchNo, C::Fixed, 240),
    Col(6, 58286, kRight, T::MatchPriceAttr, C::Fixed, 241, 0, 0, true),
    Col(7, 58287, kRight, T::OpenQty, C::Side, 242, 243),
    Col(8, 58288, kRight, T::OpenPL, C::SignInt, 244, 245),
    Col(9, 58289, kRight, T::LivePrice, C::Change, 246, 247, 248, true),
    Col(10, 58290, kRight, T::HeldMargin, C::Fixed, 249),
    Col(11, 58291, kRight, T::OrigMargin, C::Fixed, 250),
    Col(12, 58292, kRight, T::Balance, C::BalanceSign, 251, 252, 253),
};

const std::vector<FXOIColumnDef> kOffsetDefs = {
    Col(0, 58300, kLeft, T::Contract, C::Fixed, 261),
    Col(1, 58301, kLeft, T::MatchDate, C::Fixed, 262),
    Col(2, 58302, kLeft, T::AuthNo, C::Fixed, 263),
    Col(3, 58303, kLeft, T::MatchNo, C::Fixed, 264),
    Col(4, 58304, kLeft, T::Side, C::Side, 265, 266),
    Col(5, 58305, kRight, T::OffsetPrice, C::Fixed, 267, 0, 0, true),
    Col(6, 58306, kRight, T::OffsetVol, C::Fixed, 268),
    Col(7, 58307, kRight, T::OffsetPL, C::SignDouble, 269, 270),
};

const std::vector<FXOIColumnDef> kRealTimeDefs = {
    Col(0, 58256, kLeft, T::Contract, C::Fixed, 211),
    Col(1, 58257, kLeft, T::Side, C::Side, 212, 213),
    Col(2, 58258, kRight, T::MatchPrice, C::Fixed, 214),
    Col(3, 58259, kRight, T::OpenQty, C::Side, 215, 216),
    Col(4, 58260, kRight, T::OpenPL, C::SignInt, 217, 218),
    Col(5, 58261, kRight, T::LivePrice, C::Change, 219, 220, 221, true),
    Col(6, 58264, kRight, T::Balance, C::BalanceSign, 224, 225, 226),
};

std::string GroupedReal(const char* pszFormat, double dValue) {
  char text[64];
  std::snprintf(text, sizeof text, pszFormat, dValue);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

std::string GroupedInt(int32_t nValue) {
  return COrderUtil::ConvertNumber(std::to_string(nValue), -1);
}

std::string LiveText(CStockKey* pKey) {
  std::string text;
  if (!pKey || pKey->GetFieldString(FIELD_LAST_PRICE, text) == FIELD_NO_VALUE || text.empty())
    return "--";
  return text;
}

std::string DateText(int32_t nTime) {
  if (nTime < 1) return std::string();
  const std::time_t t = nTime;
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return std::string();
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
  return text;
}

std::string KeyName(CStockKey* pKey, const COrder& order) {
  if (!pKey) return order.m_strSymbol;
  std::string name;
  pKey->GetName(name);
  return name;
}

std::string KeyId(CStockKey* pKey, const COrder& order) {
  if (!pKey) return order.m_strSymbol;
  std::string id;
  pKey->GetID(id, 0);
  return id;
}

int SignIndex(double d, int a, int b) { return d > 0 ? a : (d < 0 ? b : CReportColorTable::kText); }

template <class Data>
const CReportQueryData* DataOf() {
  static const Data data;
  return &data;
}

}  // namespace

CFXOPTOILayoutBase::CFXOPTOILayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                                       Traits traits)
    : CReportLayout(control, fonts), m_traits(std::move(traits)) {}

bool CFXOPTOILayoutBase::IsOwningView(CWnd* pView) const {
  return dynamic_cast<CReportFXOPTOI*>(pView) != nullptr;
}

void CFXOPTOILayoutBase::SaveLayout() { SaveLayoutOf(*m_traits.pData); }

std::string CFXOPTOILayoutBase::GetTitle() { return win::LoadStringText(m_traits.nTitle); }

void CFXOPTOILayoutBase::ApplyColors(ReportColorTablePtr pColors) {
  auto* pPaint = dynamic_cast<CQozReportPaintManager*>(m_control.GetPaintManager());
  if (!pPaint || !pColors) return;
  pPaint->m_clrCaptionText.SetCustomValue(pColors->GetColor(174));
  pPaint->SetHeaderColors(pColors->GetColor(172), pColors->GetColor(173));
  pPaint->SetHeaderSeparatorColor(pColors->GetColor(175));
  pPaint->SetRowBackColors(pColors->GetColor(176), pColors->GetColor(177));
}

COLORREF CFXOPTOILayoutBase::GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int) {
  const bool bSummary = (nCellId >= 50190 && nCellId <= 50195) ||
                        (nCellId >= 50200 && nCellId <= 50205);
  const int nIndex = bSummary ? m_traits.nSummaryColor : CReportColorTable::kText;
  return pColors ? pColors->GetColor(nIndex) : CReportColorTable().GetColor(nIndex);
}

std::vector<std::string> CFXOPTOILayoutBase::GetColumnKeys() {
  return m_traits.pData->m_columnKeys;
}

int CFXOPTOILayoutBase::FindColumn(const char* pszKey) const {
  const auto& keys = m_traits.pData->m_columnKeys;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == pszKey) return static_cast<int>(i);
  return -1;
}

bool CFXOPTOILayoutBase::SetupPaintManager() {
  if (!m_control.m_hWnd) return false;
  auto* pPaint = new CQozReportPaintManager();
  if (CFont* pFont = m_fonts.GetTextFont()) {
    LOGFONT lf{};
    pFont->GetObject(sizeof lf, &lf);
    pPaint->SetCaptionFont(lf);
    pPaint->SetTextFont(lf);
  }
  pPaint->m_nHorizontalGridStyle = xtpReportGridNoLines;
  pPaint->m_nVerticalGridStyle = xtpReportGridNoLines;
  m_control.SetPaintManager(pPaint);
  return true;
}

int CFXOPTOILayoutBase::GetSalesMenuKind() const {
  auto* pFrame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(&m_control));
  return pFrame ? pFrame->GetSalesMenuKind() : -1;
}

bool CFXOPTOILayoutBase::SetupColumns() {
  if (!m_control.m_hWnd) return false;
  ReportVisibility visible = LoadLayoutVisibility(*m_traits.pData);
  visible.resize(GetColumnDefs().size(), true);
  if (m_traits.view != FXOIPairView::Summary || !m_traits.salesHidden.empty()) {
    const int nKind = GetSalesMenuKind();
    if (nKind < 0) return false;
    if (nKind == 1)
      for (int nColumn : m_traits.salesHidden) visible[static_cast<std::size_t>(nColumn)] = false;
  }
  for (std::size_t i = 0; i < GetColumnDefs().size(); ++i) {
    const FXOIColumnDef& def = GetColumnDefs()[i];
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(def.pszClass));
    auto* pColumn = dynamic_cast<CQotReportCol*>(pObject.get());
    if (!pColumn) return false;
    pObject.release();
    pColumn->Setup(def.nItemIndex, win::LoadStringText(static_cast<UINT>(def.nCaption)),
                   def.nWidth, 0, def.nIcon, def.bFlag0, def.nAlignment, def.bFlag1,
                   visible[i] ? TRUE : FALSE, def.bFlag3);
    pColumn->SetSortIncreasing(FALSE);
    m_control.AddColumn(pColumn);
  }
  return true;
}

std::string CFXOPTOILayoutBase::CellText(const FXOIColumnDef& def, const COrder& order,
                                         CStockKey* pKey, bool bSecond, double* pValue) {
  const CReportValues& r = order.m_report;
  *pValue = kNoValue;
  char text[64];
  switch (def.text) {
    case T::Assortment:
      return bSecond ? "2" : (order.m_nDealType == DEAL_OPT_SPREAD ? "1" : "");
    case T::Contract:
      return KeyName(pKey, order);
    case T::Side:
      if (order.m_nSide == 'B') return win::LoadStringText(kBuyText);
      if (order.m_nSide == 'S') return win::LoadStringText(kSellText);
      return std::string();
    case T::MatchPrice:
      return FormatReportPrice(r.dMatchPrice, nullptr, "%.2f");
    case T::MatchPriceAttr:
      *pValue = r.dMatchPrice;
      return FormatReportPrice(r.dMatchPrice, pKey, "%.2f");
    case T::OpenQty:
      return GroupedInt(r.nOpenQty);
    case T::OpenPL:
      return GroupedInt(r.nOpenPL);
    case T::LivePrice: {
      const std::string live = LiveText(pKey);
      if (live != "--") *pValue = std::atof(live.c_str());
      return live;
    }
    case T::HeldMargin:
      return GroupedReal("%.0f", r.dHeldMargin);
    case T::OrigMargin:
      return GroupedReal("%.0f", r.dOrigMargin);
    case T::Balance:
      *pValue = r.dBalance;
      return FormatReportPrice(r.dBalance, pKey, "%.3f");
    case T::MatchDate:
      return DateText(order.m_nOrderTime);
    case T::AuthNo:
      return order.m_strOrderNo;
    case T::MatchNo:
      std::snprintf(text, sizeof text, "%.8d", r.nMatchNo);
      return text;
    case T::OffsetPrice:
      *pValue = r.dOffsetPrice;
      return FormatReportPrice(r.dOffsetPrice, pKey, "%.2f");
    case T::OffsetVol:
      return GroupedInt(r.nOffsetQty);
    case T::OffsetPL:
      *pValue = r.dOffsetPL;
      return GroupedReal("%.0f", r.dOffsetPL);
  }
  return std::string();
}

COLORREF CFXOPTOILayoutBase::GetCellBackColor(const FXOIColumnDef& def, const std::string& symbol,
                                              double dValue, CStockKey* pKey,
                                              const CReportColorTable& colors) const {
  if (!def.bLimit || IsSymbolOfType6(pKey)) return XTP_REPORT_COLOR_DEFAULT;
  if (IsLimitUpPrice(symbol, dValue, pKey)) return colors.GetColor(CReportColorTable::kLimitUp);
  if (IsLimitDownPrice(symbol, dValue, pKey))
    return colors.GetColor(CReportColorTable::kLimitDown);
  return XTP_REPORT_COLOR_DEFAULT;
}

COLORREF CFXOPTOILayoutBase::GetCellTextColor(const FXOIColumnDef& def, const COrder& order,
                                              const std::string& symbol, double dValue,
                                              CStockKey* pKey,
                                              const CReportColorTable& colors) const {
  if (def.bLimit && !IsSymbolOfType6(pKey) &&
      (IsLimitUpPrice(symbol, dValue, pKey) || IsLimitDownPrice(symbol, dValue, pKey)))
    return colors.GetColor(CReportColorTable::kText);
  int nIndex = def.a;
  switch (def.color) {
    case C::Fixed:
      break;
    case C::Side:
      nIndex = order.m_nSide == 'B' ? def.a : (order.m_nSide == 'S' ? def.b : 1);
      break;
    case C::SignInt:
      nIndex = SignIndex(def.text == T::OpenPL ? order.m_report.nOpenPL : dValue, def.a, def.b);
      break;
    case C::SignDouble:
      nIndex = SignIndex(dValue, def.a, def.b);
      break;
    case C::BalanceSign: {
      const double d = std::trunc(dValue);
      nIndex = d > 0 ? def.a : (d < 0 ? def.b : def.c);
      break;
    }
    case C::Change: {
      const int32_t nChange = pKey ? pKey->GetField(FIELD_CHANGE) : FIELD_NO_VALUE;
      if (nChange == FIELD_NO_VALUE)
        nIndex = CReportColorTable::kText;
      else
        nIndex = nChange > 0 ? def.a : (nChange < 0 ? def.b : def.c);
      break;
    }
  }
  return colors.GetColor(nIndex);
}

void CFXOPTOILayoutBase::SetCellTextColors(CAuthMatchReportRecordItemText* pCell,
                                           const FXOIColumnDef& def, const COrder& order,
                                           const std::string& symbol, double dValue,
                                           CStockKey* pKey,
                                           const ReportColorTablePtr& pColors) const {
  if (!pCell || !pColors) return;
  for (int nSet : {CReportColorTable::kStyleDark, CReportColorTable::kStyleLight}) {
    CReportColorTable table(*pColors);
    table.SetStyle(nSet);
    pCell->SetPaletteIndex(nSet);
    pCell->SetPaletteTextColor(GetCellTextColor(def, order, symbol, dValue, pKey, table));
  }
  pCell->SetPaletteIndex(pColors->GetStyle());
}

bool CFXOPTOILayoutBase::AddRow(COrder* pOrder, CStockkeyPoolMgr* pPool,
                                const ReportColorTablePtr& pColors, bool bSecond) {
  if (!m_control.m_hWnd || !pOrder || pOrder->m_strSymbol.empty()) return false;
  if (IsOffsetPage() && GetSalesMenuKind() < 0) return false;
  pOrder->m_strSymbol = ToVexaSymbol(pOrder->m_strSymbol);
  CStockKey* pKey = nullptr;
  if (pPool) {
    pPool->AddPoolStockKey(pOrder->m_strSymbol, 0, 1, 1);
    pKey = pPool->GetPoolStockKey(pOrder->m_strSymbol);
  }
  CXTPReportRecord* pRecord = m_control.AddRecord(new CXTPReportRecord());
  if (!pRecord) return false;
  const CReportColorTable current = pColors ? *pColors : CReportColorTable();
  for (const FXOIColumnDef& def : GetColumnDefs()) {
    double dValue = kNoValue;
    const std::string text = CellText(def, *pOrder, pKey, bSecond, &dValue);
    auto* pCell = new CAuthMatchReportRecordItemText(text, dValue);
    if (!pRecord->AddItem(pCell)) return false;
    pCell->SetBackgroundColor(GetCellBackColor(def, pOrder->m_strSymbol, dValue, pKey, current));
    if (def.text == T::Contract) pCell->SetTooltip(KeyId(pKey, *pOrder));
    SetCellTextColors(pCell, def, *pOrder, pOrder->m_strSymbol, dValue, pKey, pColors);
  }
  return true;
}

bool CFXOPTOILayoutBase::AddOrderRow(CPairOrder* pEntry, CStockkeyPoolMgr* pPool,
                                     const ReportColorTablePtr& pColors) {
  if (!pEntry) return false;
  COrder* pOrder = IsOffsetPage() ? pEntry->m_pSecond.get() : pEntry->m_pFirst.get();
  COrder* pOther = IsOffsetPage() ? pEntry->m_pFirst.get() : pEntry->m_pSecond.get();
  if (!AddRow(pOrder, pPool, pColors, false)) return false;
  if (IsOffsetPage() && GetSalesMenuKind() == 1) return true;
  AddSecondOrderRow(pOther, pPool, pColors);
  return true;
}

bool CFXOPTOILayoutBase::AddSecondOrderRow(COrder* pOrder, CStockkeyPoolMgr* pPool,
                                           const ReportColorTablePtr& pColors) {
  return AddRow(pOrder, pPool, pColors, true);
}

bool CFXOPTOILayoutBase::FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                                  ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !pOrders) return false;
  CPairOrderVector* pList = nullptr;
  switch (m_traits.view) {
    case FXOIPairView::Summary:
      pList = pOrders->ViewLayoutOISummary();
      break;
    case FXOIPairView::Detail:
      pList = pOrders->ViewLayoutOIDetail();
      break;
    case FXOIPairView::Offset:
      pList = pOrders->ViewLayoutOffset();
      break;
  }
  if (!pList) return false;
  for (CPairOrder* pEntry : *pList)
    if (pEntry) AddOrderRow(pEntry, pPool, pColors);
  return true;
}

bool CFXOPTOILayoutBase::GetLookedAtRows(std::vector<CXTPReportRecord*>& records) {
  records.clear();
  CXTPReportRows* pRows = m_control.GetRows();
  if (!pRows) return false;
  int nFrom = 0;
  int nCount = pRows->GetCount();
  if (m_control.IsVScrollShown()) {
    int nPos = 0, nPage = 0, nMax = 0;
    m_control.GetVScrollInfo(nPos, nPage, nMax);
    if (nPage <= 0) return false;
    nFrom = nPos;
    nCount = std::min(pRows->GetCount(), nPos + nPage);
  }
  for (int i = nFrom; i < nCount; ++i)
    if (CXTPReportRow* pRow = pRows->GetAt(i))
      if (pRow->GetRecord()) records.push_back(pRow->GetRecord());
  return true;
}

bool CFXOPTOILayoutBase::GetRowsOfKey(CStockkeyPoolMgr* pPool, CStockKey* pKey,
                                      std::vector<CXTPReportRecord*>& records) {
  records.clear();
  if (!m_control.m_hWnd || !m_control.GetRecords() || m_control.GetRecords()->GetCount() == 0 ||
      !pPool || !pKey)
    return false;
  std::string id, name;
  pKey->GetID(id, 0);
  if (!pPool->GetPoolStockKey(id)) return false;
  pKey->GetName(name);
  const int nContract = FindColumn("CONTRACT");
  std::vector<CXTPReportRecord*> looked;
  if (nContract < 0 || !GetLookedAtRows(looked)) return false;
  for (CXTPReportRecord* pRecord : looked) {
    CXTPReportRecordItem* pItem = pRecord->GetItem(nContract);
    if (pItem && pItem->GetCaption(nullptr) == name) records.push_back(pRecord);
  }
  return true;
}

bool CFXOPTOILayoutBase::HasSymbol(COrderHelper*, CStockkeyPoolMgr* pPool, CStockKey* pKey) {
  std::vector<CXTPReportRecord*> records;
  return GetRowsOfKey(pPool, pKey, records) && !records.empty();
}

void CFXOPTOILayoutBase::RefreshLivePrice(CXTPReportRecord* pRecord, CStockKey* pKey,
                                          const ReportColorTablePtr& pColors) {
  const int nLive = FindColumn("RTPRICE");
  if (nLive < 0 || nLive >= pRecord->GetItemCount()) return;
  auto* pCell = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(nLive));
  if (!pCell) return;
  const FXOIColumnDef& def = GetColumnDefs()[static_cast<std::size_t>(nLive)];
  const COrder order;
  double dValue = kNoValue;
  pCell->SetCaption(CellText(def, order, pKey, false, &dValue));
  pCell->SetDoubleValue(dValue);
  std::string id;
  pKey->GetID(id, 0);
  const CReportColorTable current = pColors ? *pColors : CReportColorTable();
  pCell->SetBackgroundColor(GetCellBackColor(def, id, dValue, pKey, current));
  SetCellTextColors(pCell, def, order, id, dValue, pKey, pColors);
}

bool CFXOPTOILayoutBase::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                                      ReportColorTablePtr pColors) {
  std::vector<CXTPReportRecord*> records;
  if (!GetRowsOfKey(pPool, pKey, records)) return false;
  for (CXTPReportRecord* pRecord : records) RefreshLivePrice(pRecord, pKey, pColors);
  m_control.RedrawControl();
  return true;
}

bool CFXOPTOILayoutBase::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr* pPool,
                                         ReportColorTablePtr pColors) {
  if (!m_control.m_hWnd || !m_control.GetRecords() || m_control.GetRecords()->GetCount() == 0)
    return false;
  const int nContract = FindColumn("CONTRACT");
  for (auto it = CReportRecordIterator::Begin(&m_control); it.IsValid(); it.Next()) {
    CXTPReportRecord* pRecord = it.GetRecord();
    CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(nContract) : nullptr;
    // The tip holds the key's id, which the pool is searched by.
    CStockKey* pKey = pItem && pPool ? pPool->GetPoolStockKey(pItem->GetTooltip()) : nullptr;
    if (!pKey) continue;
    pKey->UpdateQuote();
    if (!IsOffsetPage()) RefreshLivePrice(pRecord, pKey, pColors);
  }
  m_control.RedrawControl();
  return true;
}

// ---- The pages ----

CFXOPTOICollectLayout::CFXOPTOICollectLayout(CAuthMatchReportCtrl& control,
                                             CReportFontSetting& fonts)
    : CFXOPTOILayoutBase(control, fonts,
                         {&kCollectDefs, DataOf<CFXOPTOICollectQueryData>(), 58250, 208,
                          FXOIPairView::Summary, {}}) {}

CFXOPTOIClassificationLayout::CFXOPTOIClassificationLayout(CAuthMatchReportCtrl& control,
                                                           CReportFontSetting& fonts,
                                                           bool bKeepAssortment)
    : CFXOPTOILayoutBase(
          control, fonts,
          {&kClassificationDefs, DataOf<CFXOPTOIClassificationQueryData>(), 58251, 232,
           FXOIPairView::Detail,
           bKeepAssortment ? std::vector<int>{5, 10, 11} : std::vector<int>{0, 5, 10, 11}}) {}

CFXOPTOffsetLayout::CFXOPTOffsetLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts)
    : CFXOPTOILayoutBase(control, fonts,
                         {&kOffsetDefs, DataOf<CFXOPTOffsetQueryData>(), 58252, 259,
                          FXOIPairView::Offset, {3}}) {}

bool CFXOPTOffsetLayout::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey*,
                                      ReportColorTablePtr) {
  if (!m_control.m_hWnd) return false;
  m_control.RedrawControl();
  return true;
}

CFXOPTOIRealTimeLayout::CFXOPTOIRealTimeLayout(CAuthMatchReportCtrl& control,
                                               CReportFontSetting& fonts)
    : CFXOPTOILayoutBase(control, fonts,
                         {&kRealTimeDefs, DataOf<CFXOPTOIRealTimeQueryData>(), 58253, 208,
                          FXOIPairView::Summary, {}}) {}
