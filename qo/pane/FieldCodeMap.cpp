/*
 * Keeps the typed codes of one window kind at a time in a hash map and answers lookups in it. Fill
 * picks constant tables by type and, for types 3 and 4, by variant; the codes of the fill before
 * are dropped. Both lookups read what the last Fill left, so until then they find nothing. Lookup
 * gives the number behind a code and holds one code back behind a feature check, while
 * LookupCodeText turns the number into a short text.
 */
#include "qo/pane/FieldCodeMap.h"

#include <iterator>

#include "qo/session/Entitlements.h"

namespace {

// The page view's code that only an entitled user may type.
constexpr const char* kEntitledCode = "*34";
constexpr int kEntitledCodeFeature = 14;

struct CodeEntry {
  const char* code;
  int number;
};

constexpr CodeEntry kTable1[] = {{"*21", 0},  {"*22", 1},  {"*23", 2},  {"*24", 3},  {"*25", 4},
                                 {"*26", 5},  {"*27", 6},  {"*28", 7},  {"*29", 8},  {"*30", 9},
                                 {"*31", 10}, {"*32", 11}, {"*33", 12}, {"*34", 13}, {"*36", 15}};
constexpr CodeEntry kTable2[] = {{"*1", 0}, {"*2", 1}, {"*3", 2}, {"*4", 3}};
constexpr CodeEntry kTable3Star[] = {
    {"*00", 0},  {"*01", 1},  {"*02", 2},  {"*03", 3},  {"*04", 4},  {"*05", 5},
    {"*09", 6},  {"*07", 7},  {"*08", 8},  {"*84", 9},  {"*83", 10}, {"*85", 11},
    {"*82", 12}, {"*81", 13}, {"*80", 14}, {"*79", 15}, {"*78", 16}, {"*77", 17},
    {"*76", 18}, {"*75", 19}, {"*74", 20}, {"*73", 21}, {"*71", 22}, {"*72", 23},
    {"*86", 24}, {"*87", 25}, {"*88", 26}, {"*89", 27}, {"*90", 28}};
constexpr CodeEntry kTable3Slash[] = {
    {"/00", 0},  {"/01", 1},  {"/28", 2},  {"/32", 3},  {"/27", 4},  {"/05", 5},  {"/09", 6},
    {"/07", 7},  {"/08", 8},  {"/84", 9},  {"/83", 10}, {"/85", 11}, {"/82", 12}, {"/81", 13},
    {"/80", 14}, {"/79", 15}, {"/78", 16}, {"/77", 17}, {"/76", 18}, {"/75", 19}, {"/74", 20},
    {"/73", 21}, {"/71", 22}, {"/72", 23}, {"/86", 24}, {"/87", 25}, {"/88", 26}, {"/89", 27},
    {"/90", 28}, {"/23", 29}, {"/26", 30}};
// The tick pane's codes after the run "41".."70" (two digits minus 40).
constexpr CodeEntry kTable4Tail[] = {{"72", 31}, {"73", 32}, {"74", 33}, {"75", 34},
                                     {"76", 35}, {"86", 45}, {"98", 43}, {"79", 79},
                                     {"71", 71}, {"99", 99}};
constexpr CodeEntry kTable5[] = {{"*71", 0}, {"*79", 1}};
constexpr CodeEntry kTable6[] = {{"98", 0}, {"89", 1}};

// Puts lead before every code of the table, so one table can serve two prefixes: "72" with lead
// "/" is stored as "/72". A code that is already in the map gets the new number.
template <size_t N>
void Enter(std::unordered_map<std::string, int>& map, const CodeEntry (&table)[N],
           const std::string& lead = {}) {
  for (const CodeEntry& e : table) map[lead + e.code] = e.number;
}

}  // namespace

void CFieldCodeMap::Fill(int nType, int nVariant) {
  if (!m_map.empty()) m_map.clear();
  m_nType = nType;
  switch (nType) {
    case 1:
      Enter(m_map, kTable1);
      break;
    case 2:
      Enter(m_map, kTable2);
      break;
    case 3:
      if (nVariant == 0)
        Enter(m_map, kTable3Star);
      else if (nVariant == 1)
        Enter(m_map, kTable3Slash);
      break;
    case 4: {
      // Every variant but 0 takes "/" here, while type 3 has tables for 0 and 1 alone. The loop
      // gives "*41" the number 1 and "*70" the number 30; the tail holds the codes that break the
      // minus-40 rule, such as "72" with 31.
      const std::string lead = nVariant == 0 ? "*" : "/";
      for (int n = 41; n <= 70; ++n) m_map[lead + std::to_string(n)] = n - 40;
      Enter(m_map, kTable4Tail, lead);
      break;
    }
    case 5:
      Enter(m_map, kTable5);
      break;
    case 6:
      Enter(m_map, kTable6);
      break;
    default:
      break;
  }
}

BOOL CFieldCodeMap::Lookup(const std::string& code, int* pIndex) const {
  // The feature is asked at each lookup and not in Fill, so a changed entitlement counts without a
  // refill. Whenever the result is FALSE, *pIndex keeps its old value.
  if (code == kEntitledCode && !IsFeatureAllowed(kEntitledCodeFeature)) return FALSE;
  auto it = m_map.find(code);
  if (it == m_map.end()) return FALSE;
  if (pIndex) *pIndex = it->second;
  return TRUE;
}

BOOL CFieldCodeMap::LookupCodeText(const std::string& code, std::string* pText) const {
  if (pText) pText->clear();
  auto it = m_map.find(code);
  if (it == m_map.end()) return FALSE;
  if (pText) *pText = GetCodeText(it->second);
  return TRUE;
}

// Works from the number alone, whichever table is loaded. With table 6, "98" has number 0 and
// gives "981", and "89" has number 1 and gives "891".
std::string CFieldCodeMap::GetCodeText(int nIndex) const {
  if (nIndex == 0) return "981";
  if (nIndex == 1) return "891";
  return {};
}
