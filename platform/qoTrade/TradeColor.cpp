#include "qoTrade/TradeColor.h"

#include <pugixml.hpp>

#include <array>
#include <cstdlib>
#include <mutex>

#include "win/Codec.h"
#include "win/Types.h"

namespace tradecolor {

// The colour set the connector ships, then the row and scheme colours of the report grids.
constexpr std::array<COLORREF, QOT_CLR_COUNT> kDefaults = [] {
  std::array<COLORREF, QOT_CLR_COUNT> c{};
  const COLORREF set[] = {
      RGB(0xDA, 0x20, 0x27), RGB(0, 128, 255), RGB(0xF8, 0xAB, 0xAD), RGB(128, 214, 255),
      RGB(224, 224, 224), RGB(32, 32, 32), RGB(164, 164, 164), RGB(0, 0, 0), RGB(191, 191, 191),
      RGB(255, 0, 0), RGB(225, 0, 0), RGB(32, 128, 32), RGB(32, 225, 32), RGB(0, 0, 0),
      RGB(245, 245, 245), RGB(255, 235, 235), RGB(235, 255, 235), RGB(0, 64, 128),
      RGB(0xFF, 0xFC, 0xD5), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0xF6, 0xF5, 0xEE),
      RGB(0xFF, 0xFC, 0xD5), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 32, 32), RGB(8, 196, 8),
      RGB(0, 0, 0), RGB(0, 0, 0), RGB(240, 240, 255), RGB(255, 0, 0), RGB(0xB6, 0xB7, 0xB1),
      RGB(254, 142, 75), RGB(255, 207, 139), RGB(0x6D, 0x6E, 0x6B), RGB(0x9E, 0x9E, 0x9A),
      RGB(255, 255, 225), RGB(225, 255, 255), RGB(255, 225, 255), RGB(0xFD, 0xE8, 0xE5),
      RGB(225, 245, 255), RGB(0, 0, 0xFF), RGB(0xDA, 0x20, 0x27), RGB(225, 0, 0), RGB(32, 196, 32),
      RGB(0xAF, 0xC6, 0xD2),
      // 46, 47: even and odd rows; 48 to 54 further report colours.
      RGB(255, 255, 255), RGB(240, 244, 250), RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255),
      // 51 to 66: the price ladder's texts (its cells are black by default): totals, buy side
      // yellow, prices white, sell side cyan, hover and mark frames, the last price by its
      // trade's side, cursors.
      RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 255, 255), RGB(255, 255, 0),
      RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 255, 255), RGB(0, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 255, 0),
      RGB(255, 64, 64), RGB(255, 128, 0), RGB(0, 160, 255),
      // 67 to 69: unused; 70 to 78: the notice cards (buy, sell, time, marked, other side).
      RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),
      RGB(204, 0, 0), RGB(255, 236, 236), RGB(0, 128, 0), RGB(232, 255, 232), RGB(96, 96, 96),
      RGB(176, 72, 0), RGB(255, 246, 214), RGB(0, 0, 128), RGB(236, 240, 255)};
  for (std::size_t i = 0; i < c.size() && i < sizeof set / sizeof set[0]; ++i) c[i] = set[i];
  return c;
}();

struct Scheme {
  std::mutex lock;
  std::array<COLORREF, QOT_CLR_COUNT> colors = kDefaults;
};
Scheme& TheScheme() {
  static Scheme scheme;
  return scheme;
}

// "r, g, b, 0" with decimal or 0x numbers; FALSE when it is not three numbers of 0 to 255.
bool ParseValue(const std::string& text, COLORREF* out) {
  int parts[3];
  const char* p = text.c_str();
  for (int& part : parts) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    const long v = std::strtol(p, &end, 0);
    if (end == p || v < 0 || v > 255) return false;
    part = static_cast<int>(v);
    p = end;
  }
  *out = RGB(parts[0], parts[1], parts[2]);
  return true;
}

}  // namespace tradecolor

COLORREF GetColor(int index) {
  auto& s = tradecolor::TheScheme();
  std::lock_guard<std::mutex> guard(s.lock);
  return index >= 0 && index < QOT_CLR_COUNT ? s.colors[static_cast<std::size_t>(index)]
                                             : RGB(0, 0, 0);
}

BOOL LoadTradeColorSet(const std::string& xml) {
  std::string text = xml;
  // The connector's texts are Big5 and say so.
  if (text.find("big5") != std::string::npos) text = win::Big5ToUtf8(text);
  const std::size_t root = text.find("<colorset");
  if (root == std::string::npos) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str() + root)) return FALSE;
  auto& s = tradecolor::TheScheme();
  std::lock_guard<std::mutex> guard(s.lock);
  for (pugi::xml_node c : doc.child("colorset").children("color")) {
    const int id = c.attribute("ID").as_int(-1);
    COLORREF value = 0;
    if (id < 0 || id >= QOT_CLR_COUNT ||
        !tradecolor::ParseValue(c.attribute("Value").value(), &value))
      continue;
    s.colors[static_cast<std::size_t>(id)] = value;
  }
  return TRUE;
}

void LoadTradeColorDefaults() {
  auto& s = tradecolor::TheScheme();
  std::lock_guard<std::mutex> guard(s.lock);
  s.colors = tradecolor::kDefaults;
}
