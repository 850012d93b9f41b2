#include "qo/tick/TickChartWnd.h"

#include "qoStock/StockKey.h"

IMPLEMENT_DYNCREATE(CTickChartWnd, CTickChildWnd)

CTickChartWnd::CTickChartWnd() = default;

CTickChartWnd::~CTickChartWnd() = default;

BOOL CTickChartWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}
