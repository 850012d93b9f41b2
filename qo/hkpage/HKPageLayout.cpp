/*
 * Works out where the page's ten modules go and converts between compact texts and their parts:
 * the tab state kept with the history, and the symbol and list id inside an address. The functions
 * share no state. The tab writer and reader must keep one format, and the address readers all drop
 * the symbol option through WithoutSymbolOption.
 */
#include "qo/hkpage/HKPageLayout.h"

#include <algorithm>
#include <cstdlib>

namespace hkpage {

// Each column above the news strip ends at D itself, so its last module takes up what integer
// division drops. W=1000, Hc=700, H=15 give Q=250 and D=640: the second column breaks at 160, 224
// and 416, the credit strip is 21 high and r[7] ends at 21+315=336.
std::array<CRect, kModuleCount> CalcModuleRects(int W, int Hc, int H) {
  std::array<CRect, kModuleCount> r;
  const int Q = W / 4;
  const int D = Hc - 3 * H - 15;  // above the news strip
  r[0] = CRect(0, 0, Q, D * 7 / 8);
  r[1] = CRect(0, D * 7 / 8, Q, D);
  r[2] = CRect(Q, 0, 2 * Q, D / 4);
  r[3] = CRect(Q, r[2].bottom, 2 * Q, r[2].bottom + D / 10);
  r[4] = CRect(Q, r[3].bottom, 2 * Q, r[3].bottom + D * 6 / 20);
  r[5] = CRect(Q, r[4].bottom, 2 * Q, D);
  // The credit-rate strip needs its line; a page too low gives it no room.
  r[6] = CRect(2 * Q, 0, W, Hc < 4 * H + 21 ? 0 : H + 6);
  r[7] = CRect(2 * Q, r[6].bottom, W, r[6].bottom + (Hc - 4 * H - 9) / 2);
  r[8] = CRect(2 * Q, r[7].bottom, W, D);
  r[9] = CRect(0, std::max(0, D), W, Hc);
  return r;
}

std::string FormatTabState(const std::map<int, int>& tabs) {
  std::string text = std::to_string(tabs.size()) + ";";
  for (const auto& [slot, tab] : tabs)
    text += std::to_string(slot) + "," + std::to_string(tab) + "#";
  return text;
}

// A failure midway leaves the entries read so far in tabs, and text after the n-th entry is
// ignored. "2;5,1#8,3#" gives slot 5 tab 1 and slot 8 tab 3.
bool ParseTabState(const std::string& text, std::map<int, int>* tabs) {
  if (!tabs) return false;
  tabs->clear();
  const size_t semi = text.find(';');
  if (text.empty() || semi == std::string::npos) return false;
  const int n = std::atoi(text.substr(0, semi).c_str());
  if (n <= 0) return true;
  size_t at = semi + 1;
  for (int i = 0; i < n; ++i) {
    const size_t hash = text.find('#', at);
    if (hash == std::string::npos) return false;
    const std::string entry = text.substr(at, hash - at);
    const size_t comma = entry.find(',');
    if (comma == std::string::npos) return false;
    (*tabs)[std::atoi(entry.substr(0, comma).c_str())] = std::atoi(entry.substr(comma + 1).c_str());
    at = hash + 1;
  }
  return true;
}

namespace {
constexpr char kPG[] = ";PG,";
constexpr size_t kPGLength = sizeof(kPG) - 1;
}  // namespace

std::string WithoutSymbolOption(const std::string& text) {
  return ReplaceAll(text, kSetSymbolToDoc, "");
}

std::string QuerySymbol(const std::string& query) {
  // The option goes first; left in front of ";PG," it would count as the address's own symbol.
  std::string plain = WithoutSymbolOption(query);
  // The frame appends the opening page's symbol after ";PG,": it is the symbol only when the
  // address names none before it.
  const size_t pg = plain.find(kPG);
  if (pg != std::string::npos) {
    const std::string own = plain.substr(0, pg);
    plain = own.empty() ? plain.substr(pg + kPGLength) : own;
  }
  return plain.substr(0, plain.find('|'));
}

std::string QuerySymbolAfterPG(const std::string& query) {
  const size_t pg = query.find(kPG);
  return QuerySymbol(pg == std::string::npos ? query : query.substr(pg + kPGLength));
}

std::string AddressListID(const std::string& text) {
  const std::string address = WithoutSymbolOption(text);
  const size_t pg = address.find(kPG);
  // A bar ahead of ";PG," belongs to the part skipped here: "a|1;PG,b|2" gives "2".
  const std::string from = pg == std::string::npos ? address : address.substr(pg);
  const size_t bar = from.find('|');
  if (bar == std::string::npos || bar + 1 >= from.size()) return std::string();
  return from.substr(bar + 1);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains from is not
  // replaced again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool IsHKModuleSymbol(int nType, int nSubType) {
  return nType == 16 && (nSubType == 2 || nSubType == 201 || nSubType == 203 || nSubType == 204);
}

}  // namespace hkpage
