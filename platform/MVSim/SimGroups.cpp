/*
 * Finds a symbol's groups by scanning two constant tables: kEntries lists the members of each
 * entry, and kGroups supplies the group names and the order of the result. A Taiwan stock found in
 * no entry gets one of kDrawnIndustries instead, picked by a hash of its code. The tables are
 * linked by code strings alone, so an entry whose group is absent from kGroups would never be
 * listed.
 */
#include "MVSim/SimGroups.h"

#include <cstring>
#include <iterator>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

struct GroupDef {
  const char* code;
  const char* name;
};
constexpr GroupDef kGroups[] = {
    {"G04510", "產業類別"}, {"G04010", "概念股"},   {"G00020", "集團股"},
    {"G00030", "指數成分"}, {"G03020", "港股行業"}, {"G02030", "滬深行業"},
};

// The same id may stand in several entries, even of one group: 2317.TW is in two industries and
// gets both.
struct EntryDef {
  const char* group;
  const char* code;
  const char* name;
  // The members' ids, blank-separated.
  const char* members;
};
constexpr EntryDef kEntries[] = {
    {"G04510", "G14510063", "半導體業", "2330.TW 2454.TW 6488.TW 5347.TW 3105.TW"},
    {"G04510", "G14510064", "電子零組件業", "2317.TW"},
    {"G04510", "G14510031", "其他電子業", "2317.TW"},
    {"G04510", "G14510028", "光電業", "8069.TW"},
    {"G04510", "G14510024", "通信網路業", "2412.TW"},
    {"G04510", "G14510065", "金融保險業", "2882.TW"},
    {"G04510", "G14510067", "航運業", "2603.TW"},
    {"G04510", "G14510001", "水泥工業", "1101.TW"},
    {"G04510", "G14510010", "鋼鐵工業", "2002.TW"},
    {"G04510", "G14510090", "指數股票型基金", "0050.TW 0056.TW"},
    {"G04010", "G14010050", "AI伺服器", "2330.TW 2317.TW 2454.TW"},
    {"G04010", "G14010070", "蘋果概念", "2330.TW 2317.TW 3105.TW"},
    {"G04010", "G14010060", "電動車", "2317.TW 6488.TW"},
    {"G04010", "G14010020", "5G通訊", "2454.TW 2412.TW 3105.TW"},
    {"G04010", "G14010045", "高殖利率", "2412.TW 2882.TW 1101.TW 2002.TW 0056.TW"},
    {"G04010", "G14010081", "晶圓代工", "2330.TW 5347.TW"},
    {"G04010", "G14010083", "電子紙", "8069.TW"},
    {"G04010", "G14010085", "貨櫃航運", "2603.TW"},
    {"G04010", "G14010087", "網路平台", "0700.HK"},
    {"G04010", "G14010089", "中資金融", "0941.HK 601318.SH"},
    {"G00020", "G10020001", "台積電集團", "2330.TW 5347.TW"},
    {"G00020", "G10020002", "鴻海集團", "2317.TW"},
    {"G00020", "G10020003", "國泰集團", "2882.TW"},
    {"G00020", "G10020004", "長榮集團", "2603.TW"},
    {"G00020", "G10020005", "台泥集團", "1101.TW"},
    {"G00030", "G10030050", "臺灣50成分股",
     "2330.TW 2317.TW 2454.TW 2412.TW 2882.TW 2603.TW 1101.TW 2002.TW"},
    {"G00030", "G10030100", "櫃買50成分股", "6488.TW 5347.TW 8069.TW 3105.TW"},
    {"G03020", "G13020010", "資訊科技業", "0700.HK"},
    {"G03020", "G13020020", "金融業", "0005.HK"},
    {"G03020", "G13020030", "電訊業", "0941.HK"},
    {"G03020", "G13020090", "交易所買賣基金", "2800.HK"},
    {"G02030", "G12030040", "保險", "601318.SH"},
};

// The industries a Taiwan stock without an entry of its own is drawn from.
constexpr const char* kDrawnIndustries[] = {"G14510063", "G14510031", "G14510028", "G14510065",
                                            "G14510001", "G14510010"};

// Compares whole words, length first, so "2330" does not match "2330.TW" (4 characters against 7).
bool IsGroupMember(const char* members, const std::string& id) {
  const char* p = members;
  while (*p) {
    while (*p == ' ') ++p;
    const char* end = std::strchr(p, ' ');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n == id.size() && id.compare(0, n, p, n) == 0) return true;
    // Stops on the blank or the terminating zero, never past it, so the loop test still sees the
    // end.
    p += n;
  }
  return false;
}

const GroupDef* GroupOf(const char* code) {
  for (const GroupDef& g : kGroups)
    if (std::strcmp(g.code, code) == 0) return &g;
  return nullptr;
}

const EntryDef* EntryOf(const char* code) {
  for (const EntryDef& e : kEntries)
    if (std::strcmp(e.code, code) == 0) return &e;
  return nullptr;
}

SymbolGroupEntry Membership(const EntryDef& e) {
  const GroupDef* g = GroupOf(e.group);
  return {e.group, g ? g->name : "", e.code, e.name};
}

// The subtype test is needed because the exchange and type tests alone would let a warrant of
// stock type through.
bool IsTaiwanStock(const SimSymbol& s) {
  return s.exchange == kExchTW && s.type == kTypeStock && s.subType != kSubWarrant;
}

}  // namespace

std::vector<SymbolGroupEntry> SymbolGroupsOf(const SimSymbol& symbol) {
  std::vector<SymbolGroupEntry> out;
  // Groups are the outer loop, so the result follows kGroups even if kEntries were mixed. 2330.TW
  // gets six memberships: one industry, three concepts, one business group, one index.
  for (const GroupDef& g : kGroups)
    for (const EntryDef& e : kEntries)
      if (std::strcmp(e.group, g.code) == 0 && IsGroupMember(e.members, symbol.id))
        out.push_back(Membership(e));
  // Any entry at all, even a concept alone, suppresses the drawn industry.
  if (out.empty() && IsTaiwanStock(symbol)) {
    // A hash of 20 gives 20 % 6 = 2, thus G14510028. Adding to or reordering kDrawnIndustries
    // moves stocks to other industries.
    const size_t pick = HashText(symbol.code) % std::size(kDrawnIndustries);
    if (const EntryDef* e = EntryOf(kDrawnIndustries[pick])) out.push_back(Membership(*e));
  }
  return out;
}

}  // namespace mvsim
