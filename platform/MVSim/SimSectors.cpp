/*
 * Defines the sector indices and works out their volume figures from the quotes of their member
 * stocks. A stock is first placed in a market part by exchange, type and sub type, then in a
 * sector by its first entry in that part's industry group; the CSimSectors constructor does this
 * once for the whole master and keeps pointers to its symbols, which must therefore outlive the
 * object. When an index is quoted, AddSectorFields looks it up and Figures sums the members of
 * every sector of its part, kept per part under a mutex. A sector's position in SectorDefs() is
 * its key in both the member lists and the cache.
 */
#include "MVSim/SimSectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimGroups.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTypes.h"
#include "feed/Fields.h"
#include "win/TextCase.h"

namespace mvsim {

namespace {

struct SectorPartDef {
  const char* marketName;
  const char* marketId;
  const char* groupName;
  const char* groupIndex;
  const char* industryGroup;  // the SimGroups group the part's industries come from
  const char* driver;
};

// Indexed by SimSectorDef::part, so the rows must keep the order of SectorPart: kPartHK (2) reads
// the HSI.HK row. Both Taiwan parts draw on group G04510, which is why an industry code alone does
// not identify a sector.
constexpr SectorPartDef kParts[] = {
    {"台股", "1", "上市類股", "1", "G04510", "TSE.TW"},
    {"台股", "1", "上櫃類股", "2", "G04510", "OTC.TW"},
    {"港股", "3", "港股行業", "1", "G03020", "HSI.HK"},
};

}  // namespace

const std::vector<SimSectorDef>& SectorDefs() {
  // Built once and never changed, so pointers to its elements stay valid and their distance from
  // data() is the sector's position. The industry codes repeat across parts: G14510063 is IX063.TW
  // when listed and OX063.TW when OTC.
  static const std::vector<SimSectorDef> defs = {
      {"IX063.TW", "半導體類", "G14510063", kPartListed, 620},
      {"IX064.TW", "電子零組件類", "G14510064", kPartListed, 245},
      {"IX031.TW", "其他電子類", "G14510031", kPartListed, 180},
      {"IX028.TW", "光電類", "G14510028", kPartListed, 42},
      {"IX024.TW", "通信網路類", "G14510024", kPartListed, 160},
      {"IX065.TW", "金融保險類", "G14510065", kPartListed, 2050},
      {"IX067.TW", "航運類", "G14510067", kPartListed, 185},
      {"IX001.TW", "水泥類", "G14510001", kPartListed, 150},
      {"IX010.TW", "鋼鐵類", "G14510010", kPartListed, 130},
      {"OX063.TW", "櫃半導體類", "G14510063", kPartOtc, 310},
      {"OX031.TW", "櫃其他電子類", "G14510031", kPartOtc, 95},
      {"OX028.TW", "櫃光電類", "G14510028", kPartOtc, 66},
      {"OX065.TW", "櫃金融類", "G14510065", kPartOtc, 120},
      {"OX001.TW", "櫃水泥類", "G14510001", kPartOtc, 75},
      {"OX010.TW", "櫃鋼鐵類", "G14510010", kPartOtc, 88},
      {"HX010.HK", "資訊科技業指數", "G13020010", kPartHK, 9800},
      {"HX020.HK", "金融業指數", "G13020020", kPartHK, 4300},
      {"HX030.HK", "電訊業指數", "G13020030", kPartHK, 1600},
  };
  return defs;
}

const SimSectorDef* FindSectorDef(const std::string& id) {
  const std::string key = win::UpperAscii(id);
  for (const SimSectorDef& d : SectorDefs())
    if (key == d.id) return &d;
  return nullptr;
}

std::vector<SimSymbol> SectorIndexSymbols() {
  std::vector<SimSymbol> list;
  for (const SimSectorDef& d : SectorDefs()) {
    SimSymbol s = NamedSymbol(d.id, d.name);
    s.type = kTypeIndex;
    // Only the OTC part is marked apart; the Hong Kong indices take kSubListed like the listed
    // Taiwan ones.
    s.subType = d.part == kPartOtc ? kSubOtc : kSubListed;
    s.decimals = 2;
    s.rule = TickRule::Index;
    s.lotSize = 1;
    s.ticksPerMinute = 12;
    s.limits = false;
    s.volatility = 0.009;
    s.base = d.base;
    s.dailyVolume = 200;
    // The driver comes from the part, so IX063.TW follows TSE.TW and OX063.TW follows OTC.TW.
    s.driver = kParts[d.part].driver;
    s.beta = 1;
    // Hong Kong trades in two sessions with a midday break, Taiwan in one.
    s.sessions = d.part == kPartHK
                     ? std::vector<Session>{MakeSession(930, 1200), MakeSession(1300, 1600)}
                     : std::vector<Session>{MakeSession(900, 1330)};
    list.push_back(std::move(s));
  }
  return list;
}

std::string SectorInfoRows() {
  std::string rows;
  for (const SimSectorDef& d : SectorDefs()) {
    const SectorPartDef& p = kParts[d.part];
    rows += std::string(p.marketName) + "\t" + p.marketId + "\t1\t" + p.groupName + "\t" +
            p.groupIndex + "\t" + d.id + "\t" + d.name + "\n";
  }
  return rows;
}

const std::vector<SimSectorGroupList>& SectorGroupLists() {
  static const std::vector<SimSectorGroupList> lists = [] {
    SimSectorGroupList taiwan{"G00010", "類股指數", "G10010050", "台股產業指數", {}};
    // One pass per part puts the listed ids before the OTC ones whatever the order of the table,
    // and leaves Hong Kong out.
    for (int part : {kPartListed, kPartOtc})
      for (const SimSectorDef& d : SectorDefs())
        if (d.part == part) taiwan.ids.push_back(d.id);
    return std::vector<SimSectorGroupList>{taiwan};
  }();
  return lists;
}

int SectorPartOf(const SimSymbol& s) {
  // The sector indices are of type kTypeIndex, so they fall through to -1 and can't become members
  // of a sector themselves.
  if (s.exchange == kExchTW && s.type == kTypeStock && s.subType != kSubWarrant)
    return s.subType == kSubOtc ? kPartOtc : kPartListed;
  if (s.exchange == kExchHK && s.type == kTypeOverseas) return kPartHK;
  return -1;
}

const SimSectorDef* SectorOfSymbol(const SimSymbol& symbol) {
  const int part = SectorPartOf(symbol);
  // Must come before kParts is indexed, as -1 is no row of it.
  if (part < 0) return nullptr;
  for (const SymbolGroupEntry& e : SymbolGroupsOf(symbol)) {
    // Entries of other groups are passed over. The first entry of the right group settles the
    // result, even when it matches no sector and a later entry would.
    if (e.groupCode != kParts[part].industryGroup) continue;
    for (const SimSectorDef& d : SectorDefs())
      if (d.part == part && e.code == d.industry) return &d;
    return nullptr;  // the first industry decides
  }
  return nullptr;
}

CSimSectors::CSimSectors(const CSymbolMaster& master) : m_members(SectorDefs().size()) {
  // The distance from the first definition gives the slot in m_members. Members are appended in
  // the master's order, which Members and MemberText then show.
  const SimSectorDef* first = SectorDefs().data();
  for (const SimSymbol& s : master.Symbols())
    if (const SimSectorDef* d = SectorOfSymbol(s))
      m_members[static_cast<size_t>(d - first)].push_back(&s);
}

const std::vector<const SimSymbol*>& CSimSectors::Members(const std::string& sectorId) const {
  // Gives an unknown id a lasting empty list to refer to, since the method returns a reference.
  static const std::vector<const SimSymbol*> none;
  const SimSectorDef* d = FindSectorDef(sectorId);
  return d ? m_members[static_cast<size_t>(d - SectorDefs().data())] : none;
}

std::string CSimSectors::MemberText(const std::string& sectorId) const {
  std::string text;
  for (const SimSymbol* s : Members(sectorId)) {
    if (!text.empty()) text += ",";
    text += s->id;
  }
  return text;
}

CSimSectors::MemberVolumes CSimSectors::VolumesOf(const CSimMarket& market, size_t sector, int day,
                                                  int seconds) const {
  MemberVolumes v;
  for (const SimSymbol* s : m_members[sector]) {
    const SimQuote q = market.Quote(*s, day, seconds);
    const int32_t volume = q.Get(FIELD_TOTAL_VOLUME);
    const int32_t prev = q.Get(FIELD_PREV_VOLUME);
    // Absent and non-positive volumes are left out, so the marker FIELD_NO_VALUE never enters a
    // sum. The two sums are independent: a member without a trade today still counts in
    // prevVolume.
    if (volume != FIELD_NO_VALUE && volume > 0) v.volume += volume;
    if (prev != FIELD_NO_VALUE && prev > 0) v.prevVolume += prev;
  }
  return v;
}

SectorFigures CSimSectors::Figures(const CSimMarket& market, const SimSectorDef& sector, int day,
                                   int seconds) const {
  const std::vector<SimSectorDef>& defs = SectorDefs();
  // The position comes from the address, so the caller must pass an element of SectorDefs() and
  // not a copy of one.
  const size_t index = static_cast<size_t>(&sector - defs.data());
  SectorFigures f;
  if (index >= defs.size()) return f;
  // Held while the members are quoted, and the mutex is not recursive. Members are stocks or
  // overseas symbols, so AddSectorFields called for one of them returns at its type check and does
  // not come back here.
  std::lock_guard<std::mutex> guard(m_lock);
  GroupCache& cache = m_cache[sector.part];
  // A part keeps one moment only: the sectors of one round share a single fill, while callers
  // alternating between two moments refill it each time. The size test also forces the first fill.
  if (cache.day != day || cache.seconds != seconds || cache.sectors.size() != defs.size()) {
    // Sectors of other parts stay at zero, which lets the loop below add up the whole vector and
    // still get the totals of this part alone.
    cache.sectors.assign(defs.size(), MemberVolumes{});
    for (size_t i = 0; i < defs.size(); ++i)
      if (defs[i].part == sector.part) cache.sectors[i] = VolumesOf(market, i, day, seconds);
    cache.day = day;
    cache.seconds = seconds;
  }
  f.volume = cache.sectors[index].volume;
  f.prevVolume = cache.sectors[index].prevVolume;
  for (const MemberVolumes& v : cache.sectors) {
    f.groupVolume += v.volume;
    f.groupPrevVolume += v.prevVolume;
  }
  return f;
}

namespace {

// part / whole in units of 1/10000, rounded; FIELD_NO_VALUE without a whole.
int32_t ShareOf(int64_t part, int64_t whole) {
  if (whole <= 0) return FIELD_NO_VALUE;
  // One third gives 3333. Each share is rounded by itself, so the shares of a group need not add
  // up to exactly 10000.
  return static_cast<int32_t>(
      std::llround(static_cast<double>(part) * 10000.0 / static_cast<double>(whole)));
}

}  // namespace

void CSimSectors::AddSectorFields(const CSimMarket& market, const SimSymbol& symbol, int day,
                                  int seconds, SimQuote& quote) const {
  if (symbol.type != kTypeIndex) return;
  const SimSectorDef* d = FindSectorDef(symbol.id);
  if (!d) return;
  const SectorFigures f = Figures(market, *d, day, seconds);
  // Before its first value of the day an index shows no volume; after it, its members'.
  if (quote.Get(FIELD_TOTAL_VOLUME) != FIELD_NO_VALUE)
    quote.fields[FIELD_TOTAL_VOLUME] = static_cast<int32_t>(std::min<int64_t>(f.volume, INT32_MAX));
  // The shares are set even while the volume field is left absent. Before any member has volume
  // the group total is 0 and the share reads FIELD_NO_VALUE.
  quote.fields[FIELD_VOLUME_SHARE] = ShareOf(f.volume, f.groupVolume);
  quote.fields[FIELD_REF_SHARE] = ShareOf(f.prevVolume, f.groupPrevVolume);
}

}  // namespace mvsim
