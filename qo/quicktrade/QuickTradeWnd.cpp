#include "qo/quicktrade/QuickTradeWnd.h"

#include "qo/base/AppLog.h"

namespace {
int QuickTradeNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CQuickTradeWnd::%s: the quick-trade window is not available", what);
  return 0;
}
}  // namespace

int CQuickTradeWnd::CancelSide(int) { return QuickTradeNotAvailable("CancelSide"); }
int CQuickTradeWnd::CancelAtPrice(double, int) { return QuickTradeNotAvailable("CancelAtPrice"); }
int CQuickTradeWnd::SendAtPrices(int, int, const std::vector<double>&) {
  return QuickTradeNotAvailable("SendAtPrices");
}
int CQuickTradeWnd::SendAtPrice(int, int, double) { return QuickTradeNotAvailable("SendAtPrice"); }
int CQuickTradeWnd::StartQueries() { return QuickTradeNotAvailable("StartQueries"); }
int CQuickTradeWnd::RequestTrim() { return QuickTradeNotAvailable("RequestTrim"); }
int CQuickTradeWnd::ResetQuery() { return QuickTradeNotAvailable("ResetQuery"); }
void* CQuickTradeWnd::GetSettings() {
  QuickTradeNotAvailable("GetSettings");
  return nullptr;
}
int CQuickTradeWnd::ApplySettings(void*) { return QuickTradeNotAvailable("ApplySettings"); }
int CQuickTradeWnd::ChangeSymbol(const std::string&, int) {
  return QuickTradeNotAvailable("ChangeSymbol");
}
int CQuickTradeWnd::ToggleProductList(int) { return QuickTradeNotAvailable("ToggleProductList"); }
int CQuickTradeWnd::RemoveAgent(void*) { return 0; }
