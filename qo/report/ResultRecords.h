#pragma once

// Reading the records of a broker's answer list.

#include <cstddef>
#include <cstring>

#include "NXProxy2/TSQuery.h"

// Hands take each record of records copied out whole (the answer's buffer need not be aligned
// for Rec). False, and nothing handed, when the answer's records are shorter than Rec.
template <class Rec, class Take>
bool ReadResultRecords(ITSResultRecords& records, Take take) {
  if (static_cast<std::size_t>(records.GetRecordSize()) < sizeof(Rec)) return false;
  for (int i = 0; i < records.GetCount(); ++i) {
    const void* data = records.GetRecord(i);
    if (!data) continue;
    Rec record;
    std::memcpy(&record, data, sizeof record);
    take(record);
  }
  return true;
}
