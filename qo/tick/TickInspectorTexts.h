#pragma once
// The captions of the rows the intraday charts give the inspect window and their tips, and the
// colour slots those rows are drawn in: one name for each, whichever chart asks.

#include <string>
#include <vector>

#include "win/Module.h"
#include "win/Types.h"

namespace tick_texts {

enum : UINT {
  kName = 39016,
  kTime = 39122,
  kPrice = 39001,
  kChange = 40001,
  kRatio = 40002,
  kVolume = 39005,
  kTotal = 39006,
  kMinuteTime = 39125,
  kMinuteVolume = 39126,
  kValue = 39018,
  kNoData = 39119,
  kBarTip = 43756,
};

constexpr int kSlotFlat = 27;
constexpr int kSlotRise = 28;
constexpr int kSlotFall = 29;
constexpr int kSlotBenchFirst = 79;
constexpr int kSlotBenchLast = 88;

// Writes the inspect window's rows (caption, value, colour slot, an empty fourth cell) from row
// `start` on, none past `capacity`.
class CInspectorRows {
 public:
  CInspectorRows(std::string (*pRows)[4], int nStart, int nCapacity)
      : m_rows(pRows), m_count(nStart), m_capacity(nCapacity) {}
  void Add(UINT caption, const std::string& value, int slot) {
    if (!m_rows || m_count < 0 || m_count >= m_capacity) return;
    std::string* row = m_rows[m_count++];
    row[0] = win::LoadStringText(caption);
    row[1] = value;
    row[2] = std::to_string(slot);
    row[3].clear();
  }
  int Count() const { return m_count; }

 private:
  std::string (*m_rows)[4];
  int m_count;
  int m_capacity;
};

// A template of the resource library filled in order: each %s takes the next text. It never
// acts as a format, so a template that does not match the texts cannot read beyond them.
inline std::string FillTemplate(const std::string& tmpl, const std::vector<std::string>& texts) {
  std::string out;
  size_t next = 0;
  for (size_t at = 0; at < tmpl.size();) {
    if (tmpl.compare(at, 2, "%s") == 0) {
      if (next < texts.size()) out += texts[next];
      ++next;
      at += 2;
    } else {
      out += tmpl[at++];
    }
  }
  return out;
}

}  // namespace tick_texts
