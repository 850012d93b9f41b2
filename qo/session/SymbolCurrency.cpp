/*
 * Finds a currency code in up to three steps: a symbol without a dot is exchanged for an engine
 * id, the static table is asked for that id, and a stock key is set up only when the table lacks
 * it. The service id is merely required to be non-empty.
 */
#include "qo/session/SymbolCurrency.h"

#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"

std::string& GetSymbolCurrency(std::string& out, const std::string& serviceId, int nKind,
                               const std::string& symbol) {
  out.clear();
  if (serviceId.empty() || symbol.empty()) return out;
  std::string id = symbol;
  if (symbol.find('.') == std::string::npos) {
    char engineId[20] = {};
    if (nKind == 1) {
      if (!MVGetVexaID(1, symbol.c_str(), engineId)) MVGetVexaID(2, symbol.c_str(), engineId);
    } else {
      MVGetVexaID(-1, symbol.c_str(), engineId);
    }
    engineId[sizeof engineId - 1] = '\0';
    // The buffer starts zeroed, so an empty one means that no look-up wrote an id.
    if (!engineId[0]) return out;
    id = engineId;
  }
  // The program-wide symbol table first, else the engine's record of the symbol.
  CStaticKey known;
  std::string loaded;
  if (known.GetFieldString(id, STATIC_FIELD_ID, loaded) == 0) {
    known.GetCurrency(out);
    return out;
  }
  CStockKey key;
  if (key.Setup(id, 0, nullptr, std::string(), 0, false)) key.GetCurrency(out);
  return out;
}
