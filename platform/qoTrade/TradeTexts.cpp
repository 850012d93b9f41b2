#include "qoTrade/TradeTexts.h"

#include "qoTrade/TradeRcPatch.h"
#include "win/Module.h"

namespace {

HINSTANCE OwnTexts() {
  // Loaded once; kept for the life of the process, as the model keeps its texts.
  static HINSTANCE module = LoadLibrary("qoTrade.res");
  return module;
}

}  // namespace

std::string TradeLoadString(UINT id) {
  if (HINSTANCE patch = TradeGetRcPatchInstance()) {
    std::string text = win::LoadStringText(patch, id);
    if (!text.empty()) return text;
  }
  HINSTANCE own = OwnTexts();
  return own ? win::LoadStringText(own, id) : std::string();
}
