#include "tsRuvo/TradeSrvResources.h"

#include "win/Module.h"

HINSTANCE TradeSrvResourceModule() {
  // Loaded once; never freed, as the library keeps its resources while it is loaded.
  static HINSTANCE module = LoadLibrary("tsRuvo.res");
  return module;
}

std::string TradeSrvLoadString(UINT id) {
  HINSTANCE module = TradeSrvResourceModule();
  return module ? win::LoadStringText(module, id) : std::string();
}
