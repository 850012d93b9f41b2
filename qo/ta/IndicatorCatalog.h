#pragma once
// The indicator catalogue the settings dialogs list by family. Families are named by their base
// id (0, 100, 200, 1000, 2000, 3500); names come from the resource library's string table.

#include <cstdint>
#include <string>

struct TAIndicatorInfo {
  int32_t id = 0;
  int32_t helpId = 0;
  std::string name;
};

struct TAFamilyInfo {
  int32_t count = 0;
  std::string name;
};

// Entry index of the family (empty entry past its end or for another family value).
TAIndicatorInfo GetTAIndicatorInfo(int family, int index);
// The family's name and entry count.
TAFamilyInfo GetTAFamilyInfo(int family);
// Display order: 1000 -> 0, 2000 -> 1, 0 -> 2, 100 -> 3, 200 -> 4, 3500 -> 5, else 6.
int GetTAFamilyIndex(int family);
// Entries of the family at that display index; 0 for another index.
int GetTAFamilySize(int familyIndex);
