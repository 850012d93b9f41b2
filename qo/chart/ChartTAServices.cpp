/*
 * Adapts the program's global symbol, display-mode and colour lookups to the interface the chart
 * model calls, and reports the performance counter's rate for timing. The adapter object has no
 * fields of its own.
 */
#include "qo/chart/ChartTAServices.h"

#include <algorithm>
#include <string>

#include "qo/base/AppHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAServices.h"

namespace {

class CChartTAServices : public ITAServices {
 public:
  BOOL LookUpSymbolGetInt(int nField, const std::string& id, const std::string& key2,
                          int& out) override {
    return g_pStockMgr && g_pStockMgr->GetService()->LookUpSymbolGetInt(nField, id, key2, out);
  }
  // The :: is needed: inside the class the bare name would find this member, which takes other
  // arguments.
  void GetSymbolDisplayName(std::string& out, const std::string& symbolId, bool bWithId) override {
    ::GetSymbolDisplayName(out, symbolId, std::string(), bWithId ? TRUE : FALSE);
  }
  bool IsShowTSEKData() override {
    const CSysParam* param = GetSysParam();
    return param && param->GetShowTSEKData() != 0;
  }
  bool IsFrameDispModeTwo() override { return ::IsFrameDispModeTwo(nullptr) != FALSE; }
  BOOL GetSymbolColor(const std::string& symbolId, const IColorScheme* pScheme,
                      COLORREF& out) override {
    // The cast gives null both for a null scheme and for another scheme type; out is then left
    // unchanged.
    const auto* scheme = dynamic_cast<const CColorScheme*>(pScheme);
    if (!scheme) return FALSE;
    out = ::GetSymbolColor(symbolId, scheme);
    return TRUE;
  }
};

}  // namespace

ITAServices* GetChartTAServices() {
  static CChartTAServices services;
  return &services;
}

LONGLONG GetChartPerfTicksPerMs() {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsLogPerformance()) return 0;
  // A negative rate becomes 0, which callers already read as logging off.
  return std::max<LONGLONG>(app->GetCounterTicksPerMs(), 0);
}
