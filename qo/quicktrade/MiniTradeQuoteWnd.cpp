#include "qo/quicktrade/MiniTradeQuoteWnd.h"

#include <new>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/base/FontSizes.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "qo/quicktrade/MKTabContainerWnd.h"
#include "qo/quicktrade/MiniQuoteLayout.h"
#include "qo/quicktrade/MiniQuoteSymbols.h"
#include "qo/quote/BenchmarkList.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CMiniTradeQuoteWnd, CMiniTradeBaseWnd)

namespace {

constexpr int kSlotBackground = 20;

CMemDCBuffer& StripBuffer() {
  // One buffer for every strip of the program, freed at exit.
  static CMemDCBuffer buffer;
  return buffer;
}

}  // namespace

CMiniTradeQuoteWnd::CMiniTradeQuoteWnd() {
  m_settings.SetShowInd(0);
  m_settings.SetFontSize(StepFontSize(GetDefaultFontSize(), -1));
  m_settings.SetShowTab(1);
  m_settings.SetTabAlignType(2);
  m_settings.SetLayout(1);
  m_settings.SetSymbolID(std::string(), FALSE, FALSE);
}

CMiniTradeQuoteWnd::~CMiniTradeQuoteWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

CDC* CMiniTradeQuoteWnd::GetBufferDC(int nWidth, int nHeight, int nFlag) {
  return StripBuffer().GetDC(nWidth, nHeight, nFlag ? TRUE : FALSE);
}

void CMiniTradeQuoteWnd::Relayout() {
  LayOutChildren();
  if (m_pTabContainer && m_pTabContainer->GetSafeHwnd()) m_pTabContainer->OnFontChanged();
}

// ---- Children ----

BOOL CMiniTradeQuoteWnd::CreateTabContainer(CRuntimeClass* const classes[4], const int titles[4],
                                            int nShowTabs, DWORD dwStyle) {
  try {
    m_pTabContainer = std::make_unique<CMKTabContainerWnd>();
  } catch (const std::bad_alloc&) {
    m_pTabContainer.reset();
    return FALSE;
  }
  m_pTabContainer->SetChildClasses(classes);
  m_pTabContainer->SetTabTitles(titles);
  m_pTabContainer->SetShowTabs(nShowTabs);
  if (!m_pTabContainer->Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), this, kContainerId)) {
    m_pTabContainer.reset();
    return FALSE;
  }
  return TRUE;
}

int CMiniTradeQuoteWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniTradeBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRuntimeClass* const classes[4] = {};
  const int titles[4] = {-1, -1, -1, -1};
  if (!CreateTabContainer(classes, titles, 1, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) return -1;
  if (!m_searchWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          CRect(0, 0, 0, 0), this, kSearchId))
    return -1;
  m_toolTip.Create(this, 0);
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CMiniTradeQuoteWnd::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  if (m_pTabContainer) {
    if (m_pTabContainer->GetSafeHwnd()) m_pTabContainer->DestroyWindow();
    m_pTabContainer.reset();
  }
  if (m_searchWnd.GetSafeHwnd()) m_searchWnd.DestroyWindow();
  HoldPoolSymbol(std::string());
  CMiniTradeBaseWnd::OnDestroy();
}

void CMiniTradeQuoteWnd::OnSize(UINT nType, int cx, int cy) {
  CMiniTradeBaseWnd::OnSize(nType, cx, cy);
  if (cx && cy) LayOutChildren();
}

void CMiniTradeQuoteWnd::LayOutChildren() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const bool hasBox = m_searchWnd.GetSafeHwnd() != nullptr;
  int height = 0;
  {
    CClientDC dc(this);
    CFontRef* text = m_settings.GetFont(0);
    CFontRef* digit = m_settings.GetFont(1);
    CSize textSize, digitSize;
    if (text) text->GetTextExtent(textSize, &dc, "國");
    if (digit) digit->GetTextExtent(digitSize, &dc, "國");
    height = MiniQuoteBoxHeight(textSize.cy, digitSize.cy, true);
  }
  const MiniQuoteStripRects rects = LayOutMiniQuoteStrip(client, height, hasBox);
  if (hasBox)
    m_searchWnd.MoveWindow(rects.box.left, rects.box.top, rects.box.Width(), rects.box.Height(),
                           TRUE);
  if (m_pTabContainer && m_pTabContainer->GetSafeHwnd())
    m_pTabContainer->MoveWindow(rects.container.left, rects.container.top, rects.container.Width(),
                                rects.container.Height(), TRUE);
}

// ---- Painting ----

void CMiniTradeQuoteWnd::PaintBackground(CDC* pDC, const CRect& clip, const CRect& /*client*/,
                                         CColorScheme* pColors) {
  pDC->FillSolidRect(&clip, pColors->GetColor(kSlotBackground));
}

void CMiniTradeQuoteWnd::OnPaint() {
  CPaintDC paint(this);
  CColorScheme* colors = GetColorTable();
  if (!colors) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  paint.GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  CDC* buffer = GetBufferDC(client.Width(), client.Height(), 0);
  PaintBackground(buffer ? buffer : &paint, clip, client, colors);
  if (buffer)
    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                 SRCCOPY);
}

// ---- Symbols ----

void CMiniTradeQuoteWnd::HoldPoolSymbol(const std::string& id) {
  if (TakesEngineRecords() || id == m_strPoolSymbol) return;
  CStockMgr2* pool = StockMgr();
  if (pool && !m_strPoolSymbol.empty()) {
    pool->DelPoolStockKey(m_strPoolSymbol);
    pool->ReclaimPoolStockKey();
  }
  m_strPoolSymbol.clear();
  if (pool && !id.empty() && pool->AddPoolStockKey(id, 0)) m_strPoolSymbol = id;
}

void CMiniTradeQuoteWnd::ShowCurrentKey(const std::string& id) {
  m_settings.SetSymbolID(id, TRUE, TRUE);
  HoldPoolSymbol(id);
  m_searchWnd.SetSymbolText(id);
  if (m_pTabContainer && m_pTabContainer->GetSafeHwnd()) {
    m_pTabContainer->OnSymbolChanged();
    m_pTabContainer->Invalidate();
    m_pTabContainer->RefreshNow();
  }
}

int CMiniTradeQuoteWnd::SetSymbol(const std::string& id) {
  if (m_pStockKey && m_pStockKey->IsMyID(id)) return 1;
  CStockMgr2* pool = StockMgr();
  CStockKey* made = pool ? pool->GetNewStockKey(id, nullptr, 1, false) : nullptr;
  // A symbol that gives no key leaves the previous one shown.
  if (!made) return 1;
  m_pStockKey.reset(made);
  m_pStockKey->UpdateQuote();
  ShowCurrentKey(id);
  return 1;
}

int CMiniTradeQuoteWnd::SetOptionUnderlying(std::string& id) {
  std::unique_ptr<CStockKey> found = FindOptionUnderlying(id);
  if (!found) return 0;
  std::string foundId;
  found->GetID(foundId);
  if (m_pStockKey && m_pStockKey->IsMyID(foundId)) return 1;
  m_pStockKey = std::move(found);
  id = foundId;
  m_pStockKey->UpdateQuote();
  ShowCurrentKey(id);
  return 1;
}

// ---- Messages ----

LRESULT CMiniTradeQuoteWnd::OnDataNotify(int nType, const void* pRecord) {
  if (!m_pStockKey) return 0;
  BOOL current = FALSE;
  if (TakesEngineRecords()) {
    current = m_pStockKey->OnMVSDataNotify(nType, pRecord) != 0;
  } else if (pRecord) {
    // The pool names the symbol whose key it refreshed; the text is no engine record.
    std::string id;
    m_pStockKey->GetID(id);
    current = win::EqualNoCase(static_cast<const char*>(pRecord), id);
  }
  if (nType == kMiniQuoteSymbolNotice && pRecord) {
    std::string symbol;
    m_settings.GetSymbolID(symbol);
    if (symbol.empty()) return 0;
    const std::string text = NoticeSymbolText(pRecord);
    if (m_settings.GetShowBenchmark())
      if (auto list = m_settings.GetBenchmarkList(m_settings.GetBenchmarkIndex()))
        for (int i = 0; i < list->GetCount(); ++i)
          if (win::EqualNoCase(text, list->GetSymbol(i))) current = TRUE;
    if (win::EqualNoCase(text, symbol)) current = TRUE;
  }
  if (current && nType == kMiniQuoteQuoteNotice) m_pStockKey->UpdateQuote();
  // A pool notice's text is no record: the children only learn whether their symbol changed.
  const void* record = TakesEngineRecords() ? pRecord : nullptr;
  if (m_pTabContainer && m_pTabContainer->GetSafeHwnd())
    m_pTabContainer->OnMVDataNotify(nType, record, current);
  if (m_searchWnd.GetSafeHwnd()) m_searchWnd.OnDataNotify(nType, pRecord, current);
  return 1;
}

LRESULT CMiniTradeQuoteWnd::OnFollowOrder(const COrder* pOrder) {
  if (!pOrder) return 0;
  std::string symbol = pOrder->m_strSymbol;
  if (pOrder->m_nDealType == DEAL_FUT_SPREAD) {
    std::string combined;
    if (COrderUtil::MakeFutureMProdID(pOrder->m_strSymbol, pOrder->m_strLeg2Symbol, combined))
      symbol = combined;
  }
  std::string id;
  if (!ResolveMiniQuoteSymbol(symbol, id)) return 0;
  if (pOrder->m_nDealType == kMiniQuoteOptionDealType)
    SetOptionUnderlying(id);
  else
    SetSymbol(id);
  return 1;
}

BOOL CMiniTradeQuoteWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    case QOT_QUOTE_FOLLOW:
      *pResult = OnFollowOrder(reinterpret_cast<const COrder*>(lParam));
      return TRUE;
    default:
      return CMiniTradeBaseWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
