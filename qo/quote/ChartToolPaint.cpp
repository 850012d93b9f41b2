#include "qo/quote/ChartToolPaint.h"

// No tool object can draw yet (the manager offers no tools), so nothing is painted and the
// pane's tool records stay as they are.

void DrawChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                    const RECT* pClip) {}

void DrawSharedChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                          const RECT* pClip) {}

void DrawTimeChartTools(CToolPaneBase* pChart, CDC* pDC, int nValue, std::string symbol,
                        const RECT* pClip) {}
