#pragma once
// CStrategyKChart: the K-line chart pane of the strategy store, the content of the strategy
// order view's third pane (id 346). The store's chart is not available yet: the pane says so.
// It takes the data notices (1124) the order view forwards and redraws for the notice types of
// a chart's data (1, 2, 3, 4 and 8) when they name its own symbol; a clicked grid row's symbol
// changes nothing.

#include <string>

#include "qo/chart/ToolPaneBase.h"

class CStrategyKChart : public CToolPaneBase {
  DECLARE_DYNCREATE(CStrategyKChart)

 public:
  static constexpr UINT kNotAvailableText = 43695;

  CStrategyKChart() = default;

  // The data notice of a symbol; whether the chart took it (redrawn).
  BOOL OnDataNotify(int nType, const char* pSymbol, const char* pText);
  void SetSymbolFromRow(const std::string& symbol) {}

  const std::string& GetSymbol() const { return m_strSymbol; }
  // Whether a notice type is one the chart's data follows.
  static BOOL IsChartNotice(int nType);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }

 private:
  std::string m_strSymbol;
};
