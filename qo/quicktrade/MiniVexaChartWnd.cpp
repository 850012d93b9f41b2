#include "qo/quicktrade/MiniVexaChartWnd.h"

#include <vector>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/CellDraw.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/MKTabContainerWnd.h"
#include "qo/quicktrade/MiniQuoteFields.h"
#include "win/Dc.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CMiniVexaChartWnd, CMiniTradeQuoteWnd)

namespace {

// The pages' classes live in the mini quote windows' own files: they are found by name.
CRuntimeClass* PageClass(const char* name) {
  CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (!cls) QoLog().Write(QOLOG_ERROR, "CMiniVexaChartWnd::OnCreate() %s not available", name);
  return cls;
}

}  // namespace

CMiniVexaChartWnd::CMiniVexaChartWnd() {
  m_settings.SetLayout(2);
  m_settings.SetVolume(3);
}

CMiniVexaChartWnd::~CMiniVexaChartWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CMiniVexaChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniTradeBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(GetSafeHwnd());
  CRuntimeClass* const classes[4] = {PageClass("CMiniVexaTickChartWnd"),
                                     PageClass("CMiniVexaQuoteWnd"), nullptr, nullptr};
  const int titles[4] = {static_cast<int>(kChartPageTitle), -1, -1, -1};
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (!CreateTabContainer(classes, titles, 0, style)) return -1;
  m_pTabContainer->SelectTab(0);
  if (!m_searchWnd.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kSearchId)) return -1;
  m_searchWnd.SetHiddenFields({static_cast<unsigned>(CMiniQuoteSearchWnd::kNameField)});
  return 0;
}

void CMiniVexaChartWnd::OnDestroy() {
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  CMiniTradeQuoteWnd::OnDestroy();
}

void CMiniVexaChartWnd::PaintBackground(CDC* pDC, const CRect& /*clip*/, const CRect& client,
                                        CColorScheme* pColors) {
  GradientFillRect(pDC, client, pColors->GetColor(MQS_GRADIENT_FROM),
                   pColors->GetColor(MQS_GRADIENT_TO), GRADIENT_FILL_RECT_H);
}
