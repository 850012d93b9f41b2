#pragma once
// The sector indices of the simulated market and what they aggregate.
//
// Each sector index stands for one industry (SimGroups.h, groups G04510 and G03020) of one
// market part: the listed Taiwan stocks (IXnnn.TW), the OTC stocks (OXnnn.TW) and the Hong Kong
// stocks (HXnnn.HK), nnn the industry entry's last three digits. A stock's sector is its first
// industry entry within its part; an industry without a sector (the ETFs') has no index.
//
// The indices are symbols of the master (after all the others, so no serial moved): they trade
// as indices following their market's index. Their quote's volume (field 52) is the sum of their
// members' volumes at that moment, field 159 (FIELD_VOLUME_SHARE) the share of that in the
// volume of every sector of the same group, in hundredths of a percent, and field 177
// (FIELD_REF_SHARE) the same share of the day before (the members' previous volumes, field 13)
// as a fraction in ten-thousandths.
//
// Information kind 26 (INFO_SECTOR_GROUPS) lists them: one record per index, "market name,
// market id, group flag, group name, group index, index id, index name", markets "1" (Taiwan,
// groups 1 listed and 2 OTC) and "3" (Hong Kong, group 1). Database item 37 of an index
// (DB_SECTOR_MEMBERS) is its members' ids joined with commas.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

class CSimMarket;
struct SimQuote;

struct SimSectorDef {
  const char* id;        // "IX063.TW"
  const char* name;      // "半導體類"
  const char* industry;  // the industry entry, "G14510063"
  int part;              // SectorPart
  double base;           // level of the index
};

enum SectorPart { kPartListed = 0, kPartOtc = 1, kPartHK = 2 };

// Every sector index, group by group in the order of information kind 26.
const std::vector<SimSectorDef>& SectorDefs();
const SimSectorDef* FindSectorDef(const std::string& id);  // case-insensitive

// The sector indices as symbols of the master.
std::vector<SimSymbol> SectorIndexSymbols();

// Information kind 26, one "field<TAB>field..." line per index.
std::string SectorInfoRows();

// A symbol group list of the market (kind 1: a group and one entry of it) that holds sector
// indices. The Taiwan one ("G00010,G10010050") holds every Taiwan industry index, the listed
// ones then the OTC ones, in their order; the sector pane's dynamic chart reads it as the
// market's group list.
struct SimSectorGroupList {
  const char* groupKey;  // "G00010"
  const char* groupName;
  const char* key;  // "G10010050"
  const char* name;
  std::vector<std::string> ids;
};
const std::vector<SimSectorGroupList>& SectorGroupLists();

// The part of the market a symbol's sector is drawn from; -1 for a symbol in none (indices,
// warrants, futures, the other markets).
int SectorPartOf(const SimSymbol& symbol);
// The sector index of a symbol; null for one without a sector.
const SimSectorDef* SectorOfSymbol(const SimSymbol& symbol);

// A sector's figures at one moment.
struct SectorFigures {
  int64_t volume = 0;           // the members' day volume
  int64_t prevVolume = 0;       // the members' volume of the day before
  int64_t groupVolume = 0;      // every sector of the group
  int64_t groupPrevVolume = 0;  // the same for the day before
};

// The members of every sector in the master's order, worked out once from the master.
class CSimSectors {
 public:
  explicit CSimSectors(const CSymbolMaster& master);

  // The members of a sector index; empty for another symbol.
  const std::vector<const SimSymbol*>& Members(const std::string& sectorId) const;
  // Database item 37: the members' ids joined with "," (no trailing comma).
  std::string MemberText(const std::string& sectorId) const;

  // The figures of a sector at (day, seconds), from the members' quotes; the group's totals
  // are kept for the last moment asked so that the sectors of one round share them.
  SectorFigures Figures(const CSimMarket& market, const SimSectorDef& sector, int day,
                        int seconds) const;
  // Sets fields 52, 159 and 177 of a sector index's quote (nothing for another symbol).
  void AddSectorFields(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds,
                       SimQuote& quote) const;

 private:
  struct MemberVolumes {
    int64_t volume = 0, prevVolume = 0;
  };
  MemberVolumes VolumesOf(const CSimMarket& market, size_t sector, int day, int seconds) const;

  std::vector<std::vector<const SimSymbol*>> m_members;  // parallel to SectorDefs()
  // The group totals of the last moment asked, per part.
  struct GroupCache {
    int day = -1, seconds = -1;
    std::vector<MemberVolumes> sectors;  // parallel to SectorDefs(); other parts stay 0
  };
  mutable std::mutex m_lock;
  mutable GroupCache m_cache[3];
};

}  // namespace mvsim
