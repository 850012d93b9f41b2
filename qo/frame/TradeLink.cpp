#include "qo/frame/TradeLink.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return fields;
}

int Number(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

int TradeLinkSide(int nFlags) {
  if (nFlags & 2) return 3;
  if (nFlags & 4) return 1;
  if (nFlags & 1) return 0;
  return 2;
}

int GroupKindOfTradeType(int nTradeType) {
  if (nTradeType >= 1 && nTradeType <= 4) return 1;
  if (nTradeType == 5) return 11;
  if (nTradeType == 6) return 9;
  return 0;
}

bool ParseTradeLink(const std::string& text, CTradeLinkRequest& out) {
  out = CTradeLinkRequest();
  if (text.empty()) return false;
  const std::vector<std::string> fields = Split(text, ':');
  if (fields.size() < 3) return false;
  out.strService = fields[1];
  const std::string& kind = fields[0];
  if (kind == "Q" || kind == "q" || kind == "F" || kind == "f") {
    const bool query = kind == "Q" || kind == "q";
    out.nKind = query ? CTradeLinkRequest::kQuery : CTradeLinkRequest::kOrder;
    const int type = Number(fields[2]);
    out.nSubValue = fields.size() > 3 ? Number(fields[3]) : 0;
    switch (type) {
      case 1:
      case 2:
      case 3:
      case 6:
        out.nGroupKind = 1;
        break;
      case 4:
        out.nGroupKind = 9;
        break;
      case 5:
        out.nGroupKind = 11;
        break;
      case 0:
        if (fields.size() >= 4 && (out.nSubValue == 1 || out.nSubValue == 2)) {
          out.nGroupKind = out.nSubValue == 1 ? 5 : 4;
          out.nSecondKind = 0;
        }
        break;
      default:
        break;
    }
    if (fields.size() > 4) out.strAccount = fields[4];
    const int flags = fields.size() > 5 ? Number(fields[5]) : (query ? 1 : 0);
    out.nSide = TradeLinkSide(flags);
    return true;
  }
  if (kind == "M" || kind == "m") {
    out.nKind = CTradeLinkRequest::kGroupMenu;
    const std::vector<std::string> list = Split(fields[2], ',');
    if (list.size() >= 2) {
      out.nCommandId = Number(list[0]);
      out.nViewIndex = Number(list[1]);
    }
    return true;
  }
  out.nKind = CTradeLinkRequest::kOther;
  return true;
}
