/*
 * Answers which indicators each family lists, in what order, and with which name and help texts.
 * The entries hold only numeric ids, computed from the indicator id by per-family offsets and kept
 * in lists built once. A request maps the family to its list, checks the index against both the
 * fixed size and the list, and only then loads the name. The fixed sizes and the lists are kept
 * separately and have to agree.
 */
#include "qo/ta/IndicatorCatalog.h"

#include <vector>

#include "win/Module.h"

namespace {

// BuildFamily fills this by position, so the field order matters: text id, indicator id, help id.
struct CatalogEntry {
  int nameId;
  int id;
  int helpId;
};

// Both ends are included.
void AddRange(std::vector<int>& ids, int from, int to) {
  for (int id = from; id <= to; ++id) ids.push_back(id);
}

// Id 1034 takes text 44109, between 1008 with 44108 and 1009 with 44110, which is also its place
// in the list. The range tests rely on running upwards. The default answers any other id, so only
// listed ids may be passed.
int NameOf1000(int id) {
  if (id <= 1008) return 43100 + id;
  if (id == 1034) return 44109;
  if (id <= 1020) return 43101 + id;
  if (id <= 1025) return 43175 + id;
  if (id <= 1029) return 43176 + id;
  switch (id) {
    case 1030:
      return 44232;
    case 1031:
      return 44233;
    case 1032:
      return 44258;
    case 1033:
      return 44239;
    case 1035:
      return 44260;
    default:
      return 44261;  // 1036
  }
}

// 2001 gives 44123 and 2011 gives 44210; the ids between the two ranges have texts that follow no
// common offset.
int NameOf2000(int id) {
  if (id <= 2006) return 42122 + id;
  switch (id) {
    case 2007:
      return 44193;
    case 2008:
      return 44206;
    case 2009:
      return 44207;
    case 2010:
      return 44208;
    default:
      return 42199 + id;  // 2011 to 2017
  }
}

// Id 1 gives 44130, id 40 gives 44169 and id 48 gives 44226. These repeat the name ids in the
// data-series and flow tables, so a change there has to be made here too.
int NameOf0(int id) {
  if (id <= 40) return 44129 + id;
  switch (id) {
    case 41:
      return 44218;
    case 42:
      return 44219;
    case 43:
      return 44220;
    case 44:
      return 44222;
    case 47:
      return 44223;
    case 45:
      return 44224;
    case 46:
      return 44225;
    default:
      return 44178 + id;  // 48 to 53
  }
}

// The order of the pushes is the index order callers see, which is why 1034 and 47 stand out of
// numeric sequence. An unknown family gives an empty list.
std::vector<CatalogEntry> BuildFamily(int family) {
  std::vector<int> ids;
  std::vector<CatalogEntry> out;
  switch (family) {
    case 1000:
      AddRange(ids, 1001, 1008);
      ids.push_back(1034);
      AddRange(ids, 1009, 1033);
      ids.push_back(1035);
      ids.push_back(1036);
      for (int id : ids) out.push_back({NameOf1000(id), id, 7800 + id});
      break;
    case 2000:
      AddRange(ids, 2001, 2017);
      for (int id : ids) out.push_back({NameOf2000(id), id, 6850 + id});
      break;
    case 0:
      AddRange(ids, 1, 9);
      AddRange(ids, 12, 21);
      AddRange(ids, 27, 30);
      AddRange(ids, 36, 44);
      ids.push_back(47);
      ids.push_back(45);
      ids.push_back(46);
      AddRange(ids, 48, 53);
      for (int id : ids) out.push_back({NameOf0(id), id, 8650 + id});
      break;
    case 100:
      ids = {10, 11, 22, 23, 24, 25, 26, 34, 35, 101, 103, 105, 106, 107};
      for (int id : ids) {
        // The family mixes two id ranges with separate offsets: 10 gives text 44139 and help 8660,
        // while 101 gives 44184 and 8721.
        if (id <= 35)
          out.push_back({44129 + id, id, 8650 + id});
        else
          out.push_back({44083 + id, id, 8620 + id});
      }
      break;
    case 200:
      AddRange(ids, 31, 33);
      AddRange(ids, 201, 218);
      for (int id : ids) {
        if (id <= 33)
          out.push_back({44129 + id, id, 8650 + id});
        else
          out.push_back({id <= 213 ? 43969 + id : 44020 + id, id, 8550 + id});
      }
      break;
    case 3500:
      AddRange(ids, 3501, 3513);
      for (int id : ids) out.push_back({40900 + id, id, 5370 + id});
      break;
    default:
      break;
  }
  return out;
}

// The first call builds all six lists, whichever family is asked for. They are static, so the
// returned pointers stay valid; an unknown family gives null.
const std::vector<CatalogEntry>* FamilyList(int family) {
  static const std::vector<CatalogEntry> k1000 = BuildFamily(1000);
  static const std::vector<CatalogEntry> k2000 = BuildFamily(2000);
  static const std::vector<CatalogEntry> k0 = BuildFamily(0);
  static const std::vector<CatalogEntry> k100 = BuildFamily(100);
  static const std::vector<CatalogEntry> k200 = BuildFamily(200);
  static const std::vector<CatalogEntry> k3500 = BuildFamily(3500);
  switch (family) {
    case 1000:
      return &k1000;
    case 2000:
      return &k2000;
    case 0:
      return &k0;
    case 100:
      return &k100;
    case 200:
      return &k200;
    case 3500:
      return &k3500;
    default:
      return nullptr;
  }
}

}  // namespace

// The result 6 lies just outside the size table, so GetTAFamilySize turns an unknown family into
// 0.
int GetTAFamilyIndex(int family) {
  switch (family) {
    case 1000:
      return 0;
    case 2000:
      return 1;
    case 0:
      return 2;
    case 100:
      return 3;
    case 200:
      return 4;
    case 3500:
      return 5;
    default:
      return 6;
  }
}

// Sizes stand in the order of GetTAFamilyIndex and must match the lists of BuildFamily. If a list
// grows alone, GetTAIndicatorInfo refuses the entries past the old size.
int GetTAFamilySize(int familyIndex) {
  static const int kSizes[6] = {36, 17, 41, 14, 21, 13};
  return familyIndex >= 0 && familyIndex < 6 ? kSizes[familyIndex] : 0;
}

TAFamilyInfo GetTAFamilyInfo(int family) {
  TAFamilyInfo info;
  int nameId = 0;
  switch (family) {
    case 0:
      nameId = 44129;
      break;
    case 100:
      nameId = 44191;
      break;
    case 200:
      nameId = 44192;
      break;
    case 1000:
      nameId = 44100;
      break;
    case 2000:
      nameId = 44122;
      break;
    case 3500:
      nameId = 44400;
      break;
    default:
      break;
  }
  // An unknown family loads no text and gets a count of 0.
  if (nameId) info.name = win::LoadStringText(static_cast<UINT>(nameId));
  info.count = GetTAFamilySize(GetTAFamilyIndex(family));
  return info;
}

// An unknown family or an index out of range gives back the default-constructed info, with no text
// loaded.
TAIndicatorInfo GetTAIndicatorInfo(int family, int index) {
  TAIndicatorInfo info;
  const std::vector<CatalogEntry>* list = FamilyList(family);
  if (!list || index < 0 || index >= GetTAFamilySize(GetTAFamilyIndex(family)) ||
      static_cast<size_t>(index) >= list->size())
    return info;
  const CatalogEntry& e = (*list)[static_cast<size_t>(index)];
  info.id = e.id;
  info.helpId = e.helpId;
  info.name = win::LoadStringText(static_cast<UINT>(e.nameId));
  return info;
}
