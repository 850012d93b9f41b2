#pragma once
// A quick-trade window as its quick bar host sees it: every call of IQuickTradeHost3 is written
// down as text ("ChangeSymbol FITX00.TF 1"), with the settings and trade-bar state it lends.

#include <string>
#include <vector>

#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"

class CQuickBarHost3Double : public IQuickTradeHost3 {
 public:
  std::vector<std::string> calls;
  CQTSetting3 settings;
  CQTBarState state;

  int CancelSide(int nSide) override { return Note("CancelSide " + std::to_string(nSide)); }
  int CancelAtPrice(double, int nSide) override {
    return Note("CancelAtPrice " + std::to_string(nSide));
  }
  int SendAtPrices(int nSide, int, const std::vector<double>& prices) override {
    return Note("SendAtPrices " + std::to_string(nSide) + " " + std::to_string(prices.size()));
  }
  int SendAtPrice(int nSide, int, double) override {
    return Note("SendAtPrice " + std::to_string(nSide));
  }
  int Requery() override { return Note("Requery"); }
  CQTSetting3* GetSettings() override { return &settings; }
  int ApplySettings(const CQTSetting3*, int) override { return Note("ApplySettings"); }
  CQTBarState* GetBarState() override { return &state; }
  int ApplyBarState(const CQTBarState*) override { return Note("ApplyBarState"); }
  int ChangeSymbol(const std::string& symbolId, int nMarketKind) override {
    return Note("ChangeSymbol " + symbolId + " " + std::to_string(nMarketKind));
  }
  int RequestTrim() override { return Note("RequestTrim"); }
  int ResetQuery() override { return Note("ResetQuery"); }
  int ToggleProductList() override { return Note("ToggleProductList"); }
  int NotifyQuickBar(int nValue) override {
    return Note("NotifyQuickBar " + std::to_string(nValue));
  }
  // As the window does: the ladder takes the focus only with keyboard trading on.
  int FocusLadderIfKeyboard() override {
    Note("FocusLadderIfKeyboard");
    return settings.GetKeyboardTrading() ? SetLadderFocus(1) : 0;
  }
  int SetLadderFocus(int bFlag) override { return Note("SetLadderFocus " + std::to_string(bFlag)); }
  int HandleKey(UINT nKey) override { return Note("HandleKey " + std::to_string(nKey)); }

 private:
  int Note(const std::string& call) {
    calls.push_back(call);
    return 1;
  }
};
