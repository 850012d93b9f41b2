/*
 * Keeps the built-in defaults and input ranges of the indicators and answers lookups that prefer
 * the user's stored values. One constant list, kSpecs, feeds two paths: InitTADefaultParamTable
 * copies its defaults into the public table that GetDefaultIndicatorParams searches, while
 * GetIndicatorParamSpec and ClampIndicatorParam read the ranges straight from the list.
 * CIndicatorParamMap looks in its own map first and falls back to the table. The table is filled
 * once, during static initialisation or by a lookup that comes earlier.
 */
#include "qo/ta/IndicatorDefaults.h"

#include <algorithm>

#include "qoStock/StockKey.h"

namespace {

// A record as declared: the used parameters with their ranges; unused ones stay {0, 0, 0}.
struct TADefaultSpec {
  int32_t id;
  int nParams;
  TAParamSpec spec[4];
  const char* text;
  int32_t flag[4];
};

constexpr TAParamSpec S(int32_t def, int32_t min, int32_t max) { return {def, min, max}; }

// Searched from the front by id, so the order is free (1034 stands after 1008), but an id may
// appear only once: a second row would not be found. The row count must match
// TA_DEFAULT_PARAM_COUNT; a missing row would leave a zeroed record with id 0.
constexpr TADefaultSpec kSpecs[TA_DEFAULT_PARAM_COUNT] = {
    {3001, 1, {S(5, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3002, 1, {S(10, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3003, 1, {S(20, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3004, 1, {S(30, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3005, 1, {S(60, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3006, 1, {S(240, 1, 720)}, nullptr, {1, 1, 0, 0}},
    {3008, 4, {S(10, 1, 360), S(3, 1, 50), S(3, 1, 50), S(1, 1, 5)}, nullptr, {}},
    {3009, 4, {S(20, 1, 360), S(200, 1, 1000), S(200, 1, 1000), S(1, 1, 5)}, nullptr, {}},
    {3010, 3, {S(2, 1, 10), S(2, 1, 10), S(2, 1, 10)}, nullptr, {}},
    {3012, 3, {S(9, 1, 360), S(26, 1, 360), S(52, 1, 360)}, nullptr, {}},
    {3013, 1, {S(10, 1, 99)}, nullptr, {}},
    {3014, 1, {S(5, 1, 99)}, nullptr, {}},
    {3015, 0, {}, nullptr, {}},
    {1001, 2, {S(6, 1, 90), S(12, 1, 90)}, nullptr, {}},
    {1002, 3, {S(9, 2, 720), S(3, 2, 720), S(3, 2, 720)}, nullptr, {}},
    {1003, 2, {S(9, 2, 720), S(3, 2, 720)}, nullptr, {}},
    {1004, 3, {S(12, 1, 360), S(26, 1, 360), S(9, 1, 360)}, nullptr, {}},
    {1005, 1, {S(26, 2, 90)}, nullptr, {}},
    {1006, 1, {S(26, 2, 90)}, nullptr, {}},
    {1007, 3, {S(5, 2, 180), S(10, 2, 180), S(20, 2, 180)}, nullptr, {}},
    {1008, 2, {S(3, 2, 45), S(6, 1, 90)}, nullptr, {}},
    {1034, 2, {S(3, 2, 45), S(6, 1, 90)}, nullptr, {}},
    {1009, 2, {S(5, 2, 45), S(10, 1, 90)}, nullptr, {}},
    {1010, 1, {S(10, 1, 90)}, nullptr, {}},
    {1011, 1, {S(10, 1, 90)}, nullptr, {}},
    {1012, 3, {S(14, 1, 999), S(28, 1, 999), S(42, 1, 999)}, nullptr, {}},
    {1013, 1, {S(14, 2, 90)}, nullptr, {}},
    {1014, 1, {S(14, 2, 90)}, nullptr, {}},
    {1015, 2, {S(12, 2, 90), S(24, 2, 90)}, nullptr, {}},
    {1016, 3, {S(14, 2, 90), S(28, 2, 90), S(42, 2, 90)}, nullptr, {}},
    {1020, 1, {S(3, 1, 10)}, nullptr, {}},
    {1021, 1, {S(14, 1, 360)}, nullptr, {}},
    {1022, 1, {S(10, 1, 360)}, nullptr, {}},
    {1023, 2, {S(9, 1, 360), S(25, 1, 360)}, nullptr, {}},
    {1024, 1, {S(10, 1, 360)}, nullptr, {}},
    {1025, 2, {S(12, 1, 360), S(12, 1, 360)}, nullptr, {}},
    {1026, 2, {S(9, 1, 360), S(15, 1, 360)}, nullptr, {}},
    {1027, 1, {S(42, 1, 360)}, nullptr, {}},
    {1029, 2, {S(10, 1, 360), S(10, 1, 360)}, nullptr, {}},
    {1030, 1, {S(9, 2, 720)}, nullptr, {}},
    {1031, 1, {S(3, 1, 1000)}, nullptr, {}},
    {1032, 1, {S(9, 1, 720)}, nullptr, {}},
    {1033, 4, {S(20, 1, 720), S(200, 1, 1000), S(200, 1, 1000), S(3, 1, 720)}, nullptr, {}},
    {1035, 4, {S(7, 1, 720), S(14, 1, 720), S(28, 1, 720), S(6, 1, 720)}, nullptr, {}},
    {1036, 1, {S(10, 1, 2160)}, nullptr, {}},
    {2001, 4, {S(5, 0, 360), S(10, 0, 360), S(20, 0, 720), S(60, 0, 720)}, nullptr, {}},
    {2005, 1, {S(26, 2, 90)}, nullptr, {}},
    {2010, 1, {S(14, 1, 360)}, nullptr, {}},
    {2011, 1, {S(6, 1, 360)}, nullptr, {}},
    {2016, 1, {S(12, 1, 360)}, nullptr, {}},
    {2017, 1, {S(10, 1, 360)}, nullptr, {}},
    {37, 0, {}, "TSE.TW", {}},
    {38, 0, {}, nullptr, {}},
    {39, 0, {}, nullptr, {}},
    {40, 0, {}, nullptr, {}},
    {46, 0, {}, nullptr, {}},
    {24, 1, {S(10, 1, 90)}, nullptr, {}},
    {25, 1, {S(10, 1, 90)}, nullptr, {}},
    {105, 1, {S(10, 1, 360)}, nullptr, {}},
    {107, 1, {S(10, 1, 360)}, nullptr, {}},
};

// Constant-initialised, so a lookup made by another file's static constructor before g_tableInit
// has run sees false and fills the table itself.
bool g_bTableReady = false;

const TADefaultSpec* FindSpec(int id) {
  for (const TADefaultSpec& s : kSpecs)
    if (s.id == id) return &s;
  return nullptr;
}

// The information list whose first entry names the default series of the id; 0 for others.
int InfoKindOf(int id) {
  switch (id) {
    case 38:
      return 8;
    case 39:
      return 10;
    case 40:
      return 11;
    case 46:
      return 24;
    default:
      return 0;
  }
}

std::string FirstInfoText(int kind) {
  const StockInfoArray* list = CStockKey::GetInfoArray(kind);
  // The third text is wanted, so a first entry with fewer than three texts counts as no name, as
  // does a missing or empty list.
  if (!list || list->empty() || list->front().size() < 3) return std::string();
  return list->front()[2];
}

// Filled from the parameter descriptions before main, so lookups from other files' code see it
// whole.
struct TableInit {
  TableInit() { InitTADefaultParamTable(); }
} g_tableInit;

}  // namespace

// Zero-initialised storage with no constructor of its own: filling it from g_tableInit, which is
// declared above it, is not undone when initialisation reaches this line.
TADefaultParams TADefaultParamTable[TA_DEFAULT_PARAM_COUNT];

void InitTADefaultParamTable() {
  if (g_bTableReady) return;
  for (int i = 0; i < TA_DEFAULT_PARAM_COUNT; ++i) {
    const TADefaultSpec& s = kSpecs[i];
    TADefaultParams& r = TADefaultParamTable[i];
    r.id = s.id;
    for (int j = 0; j < 4; ++j) {
      // The public record carries no count, so unused parameters are set to 0. Id 1003 becomes {9,
      // 3, 0, 0}.
      r.param[j] = j < s.nParams ? s.spec[j].def : 0;
      r.flag[j] = s.flag[j];
    }
    r.text = s.text;
    r.extra = 0;
  }
  g_bTableReady = true;
}

bool GetDefaultIndicatorParams(int id, int& p1, int& p2, int& p3, int& p4, std::string& text,
                               int& extra, std::vector<int>& flags) {
  // These ids do have rows in kSpecs, so their ranges stay available through
  // GetIndicatorParamSpec; only the defaults are refused here.
  if (id == 1002 || id == 1004 || id == 1030 || id == 2001) return false;
  InitTADefaultParamTable();
  const TADefaultParams* rec = nullptr;
  for (const TADefaultParams& r : TADefaultParamTable) {
    if (r.id == id) {
      rec = &r;
      break;
    }
  }
  if (!rec) return false;
  p1 = rec->param[0];
  p2 = rec->param[1];
  p3 = rec->param[2];
  p4 = rec->param[3];
  // For 38, 39, 40 and 46 the text is fetched from the symbol library at each call and not taken
  // from the table.
  const int kind = InfoKindOf(id);
  if (kind)
    text = FirstInfoText(kind);
  else
    text = rec->text ? rec->text : "";
  extra = rec->extra;
  flags.assign(rec->flag, rec->flag + 4);
  return true;
}

bool GetIndicatorParamSpec(int id, int index, TAParamSpec& spec) {
  const TADefaultSpec* s = FindSpec(id);
  // The index is tested against the used parameters: for 3001, index 0 gives {5, 1, 720} and index
  // 1 gives false with spec left as it was.
  if (!s || index < 0 || index >= s->nParams) return false;
  spec = s->spec[index];
  return true;
}

int ClampIndicatorParam(int id, int index, int value) {
  TAParamSpec spec{};
  if (!GetIndicatorParamSpec(id, index, spec)) return value;
  // For 3001 and index 0, 1000 becomes 720 and 0 becomes 1. std::clamp needs min <= max, which
  // each row of kSpecs must keep.
  return std::clamp(value, spec.min, spec.max);
}

int32_t TAUserParams::GetParam(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= params.size()) return 0;
  return params[static_cast<size_t>(i)];
}

void TAUserParams::SetParam(int32_t value, int i) {
  if (i < 0) return;
  // With params {5}, SetParam(9, 3) gives {5, 0, 0, 9}. The negative test has to come first, as
  // the cast would turn -1 into a huge size.
  if (params.size() <= static_cast<size_t>(i)) params.resize(static_cast<size_t>(i) + 1, 0);
  params[static_cast<size_t>(i)] = value;
}

bool TAUserParams::GetFlag(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= flags.size()) return false;
  return flags[static_cast<size_t>(i)] != 0;
}

void TAUserParams::SetFlag(int32_t value, int i) {
  if (i < 0) return;
  if (flags.size() <= static_cast<size_t>(i)) flags.resize(static_cast<size_t>(i) + 1, 0);
  flags[static_cast<size_t>(i)] = value != 0 ? 1 : 0;
}

bool CIndicatorParamMap::GetParams(int id, int& p1, int& p2, int& p3, int& p4, std::string& text,
                                   int& extra, std::vector<int>& flags) const {
  auto it = m_map.find(id);
  // A stored entry wins even for ids whose defaults are refused, such as 1002.
  if (it == m_map.end()) return GetDefaultIndicatorParams(id, p1, p2, p3, p4, text, extra, flags);
  const TAUserParams& e = it->second;
  p1 = e.GetParam(0);
  p2 = e.GetParam(1);
  p3 = e.GetParam(2);
  p4 = e.GetParam(3);
  text = e.GetText();
  extra = e.GetExtra();
  flags.clear();
  // GetFlag answers false past the end, so a stored {1} comes out as {1, 0, 0, 0}.
  for (int i = 0; i < 4; ++i) flags.push_back(e.GetFlag(i) ? 1 : 0);
  return true;
}

void CIndicatorParamMap::SetParams(int id, int p1, int p2, int p3, int p4, const std::string& text,
                                   int extra, const std::vector<int>& flags) {
  // The values are stored as given, not brought into the declared range. The flags keep the
  // caller's length; GetParams evens it out to four.
  m_map[id] = TAUserParams(id, text, extra, {p1, p2, p3, p4},
                           std::vector<int32_t>(flags.begin(), flags.end()));
}
