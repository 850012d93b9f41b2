/*
 * Parses a flat list of integers into a price, a run of volumes and a short series of commands,
 * and copies and compares the result. Load reads the list from a symbol's key and hands it to
 * LoadEntries through a reader function, so parsing itself needs no key. LoadEntries takes the
 * volumes and then lets ParseCommands call Parse repeatedly, each call returning where the next
 * command starts. Counts inside the list are not relied on: they are capped by the list's length
 * before anything is allocated.
 */
#include "qo/tick/OrderQueueData.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kOqCmdAdd = 1;
constexpr int kOqCmdNoData = 2;
constexpr int kOqCmdChange = 3;
constexpr int kOqCmdRemove = 4;
constexpr int kOqCmdTotal = 5;

std::string OqIntText(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

}  // namespace

// ---- COrderQueueUpdateCmd ----

void COrderQueueUpdateCmd::Reset() {
  Type = 0;
  Cnt = 0;
  Data.clear();
}

void COrderQueueUpdateCmd::Assign(const COrderQueueUpdateCmd& other) {
  if (&other != this) *this = other;
}

bool COrderQueueUpdateCmd::IsSame(const COrderQueueUpdateCmd& other) const {
  // Cnt is compared as well as Data because a command cut off by the list's end can announce more
  // entries than it holds.
  return Type == other.Type && Cnt == other.Cnt && Data == other.Data;
}

std::string COrderQueueUpdateCmd::GetData(int i) const {
  return i >= 0 && i < static_cast<int>(Data.size()) ? Data[static_cast<size_t>(i)] : std::string();
}

// For entries 3, 2, 0, 15, 4, 7 at p this makes a change command with data "0,15" and "4,7" and
// returns p + 6. The result and *pAppend are separate because a command can be worth keeping even
// though nothing after it can be read.
int COrderQueueUpdateCmd::Parse(const EntryReader& entry, int n, int p, bool* pAppend) {
  Reset();
  *pAppend = false;
  Type = entry(p);
  if (Type <= 0) return -1;
  *pAppend = true;
  // This type is a single entry without a count, so the next command follows directly.
  if (Type == kOqCmdNoData) return p + 1;
  if (p + 1 >= n) {
    Cnt = 0;
    // A total whose number is missing is kept as "0", so readers of its first data entry find a
    // number.
    if (Type == kOqCmdTotal) Data.push_back("0");
    return -1;
  }
  const int v = entry(p + 1);
  int start = p + 2;
  if (Type == kOqCmdTotal) {
    Cnt = 1;
    // A total has no count entry: the value after the type is the datum itself, so the start moves
    // back by one.
    start = p + 1;
  } else {
    if (v < 0) {
      *pAppend = false;
      return -1;
    }
    Cnt = v;
  }
  if (start >= n) return -1;  // the data would start past the list: kept without data
  const auto at = [&](int i) { return i < n ? entry(i) : -1; };
  // A count larger than the whole list is malformed: no more entries are made than the list
  // has, or one bad count would fill memory, and nothing can follow it.
  const int made = std::min(Cnt, n);
  // The multiplication is done only for a count within the list, which keeps a huge count from
  // overflowing it; otherwise n ends the parsing.
  const auto after = [&](int width) { return Cnt <= n ? start + width * Cnt : n; };
  switch (Type) {
    case kOqCmdTotal:
      Data.push_back(OqIntText(at(start)));
      return start + 1;
    case kOqCmdAdd:
    case kOqCmdRemove:
      for (int i = 0; i < made; ++i) Data.push_back(OqIntText(at(start + i)));
      return after(1);
    case kOqCmdChange:
      for (int i = 0; i < made; ++i)
        Data.push_back(OqIntText(at(start + 2 * i)) + "," + OqIntText(at(start + 2 * i + 1)));
      return after(2);
    default:
      // An unknown type gets blank entries, and reading resumes right after its count, not after
      // the data it announced.
      Data.assign(static_cast<size_t>(made), std::string());
      return p + 2;
  }
}

// ---- COrderQueueData ----

COrderQueueData::COrderQueueData(const COrderQueueData& other) { Assign(other); }

COrderQueueData& COrderQueueData::operator=(const COrderQueueData& other) {
  Assign(other);
  return *this;
}

COrderQueueData::~COrderQueueData() = default;

void COrderQueueData::Clear() {
  UpdateCmds.clear();
  TotalVolCnt = 0;
  Price.clear();
  Vols.clear();
}

int COrderQueueData::Load(CStockKey* pKey, int nList) {
  if (!pKey) return FALSE;
  Clear();
  // The list is refreshed before its size is read, so n and the entries belong to the same state.
  pKey->UpdateNotsequenceTick(nList);
  const int n = pKey->GetTickCurrentIndex(nList);
  std::string price;
  if (n > 0) pKey->GetTickFieldString(nList, 0, FIELD_LAST_PRICE, price, 0);
  return LoadEntries(price, n, [&](int i) {
    return i >= 0 && i < n ? static_cast<int>(pKey->GetTickField(nList, i, FIELD_LAST_PRICE)) : -1;
  });
}

int COrderQueueData::LoadEntries(const std::string& price, int n,
                                 const COrderQueueUpdateCmd::EntryReader& entry) {
  Clear();
  if (n > 0) Price = price;
  if (n > 1) TotalVolCnt = entry(1);
  // On this FALSE the price and the count just read stay in the object; only volumes and commands
  // are empty.
  if (n < 3 || TotalVolCnt <= 0) return FALSE;
  // A count larger than the list is malformed: the volumes made up past its end stop there.
  const int made = std::min(TotalVolCnt, n);
  Vols.resize(static_cast<size_t>(made));
  for (int i = 0; i < made; ++i)
    Vols[static_cast<size_t>(i)] = static_cast<unsigned>(i + 2 < n ? entry(i + 2) : -1);
  // With a count of 3 the volumes are entries 2 to 4 and the commands start at 5. The test also
  // keeps the addition from overflowing on a huge count.
  if (TotalVolCnt < n) ParseCommands(entry, n, TotalVolCnt + 2);
  return TRUE;
}

void COrderQueueData::ParseCommands(const COrderQueueUpdateCmd::EntryReader& entry, int n, int p) {
  while (static_cast<int>(UpdateCmds.size()) < kMaxCommands && p < n) {
    std::unique_ptr<COrderQueueUpdateCmd> cmd(new (std::nothrow) COrderQueueUpdateCmd);
    if (!cmd) return;
    bool append = false;
    const int next = cmd->Parse(entry, n, p, &append);
    // Appending comes before the stop test so that a last command cut short is still kept. A next
    // position that is not negative lies beyond p, so the loop advances.
    if (append) UpdateCmds.push_back(std::move(cmd));
    if (next < 0) return;
    p = next;
  }
}

bool COrderQueueData::IsSame(const COrderQueueData& other) const {
  if (&other == this) return true;
  if (Price != other.Price || TotalVolCnt != other.TotalVolCnt || Vols != other.Vols ||
      UpdateCmds.size() != other.UpdateCmds.size())
    return false;
  for (size_t i = 0; i < UpdateCmds.size(); ++i) {
    const auto& a = UpdateCmds[i];
    const auto& b = other.UpdateCmds[i];
    if (!a && !b) continue;
    // Commands are compared in order, and an empty slot matches only another empty slot.
    if (!a || !b || !a->IsSame(*b)) return false;
  }
  return true;
}

void COrderQueueData::Assign(const COrderQueueData& other) {
  // Without this test, assigning an object to itself would clear the source before it was copied.
  if (&other == this) return;
  Clear();
  Price = other.Price;
  TotalVolCnt = other.TotalVolCnt;
  Vols = other.Vols;
  // Each command is cloned because the pointers own their objects; the two snapshots then share
  // nothing.
  for (const auto& cmd : other.UpdateCmds)
    UpdateCmds.push_back(cmd ? std::make_unique<COrderQueueUpdateCmd>(*cmd) : nullptr);
}

unsigned COrderQueueData::GetVolume(int i) const {
  // Both limits are needed: TotalVolCnt keeps the announced count, which can exceed the volumes
  // stored.
  return i >= 0 && i < TotalVolCnt && i < static_cast<int>(Vols.size()) ? Vols[static_cast<size_t>(i)]
                                                                         : 0;
}

void COrderQueueData::SetVolume(int i, unsigned v) {
  if (i >= 0 && i < static_cast<int>(Vols.size())) Vols[static_cast<size_t>(i)] = v;
}

// Returns 0 for a bad index or an empty slot, which no parsed command has as its type, since Parse
// rejects types of 0 and below.
int COrderQueueData::GetCmdType(int idx) const {
  return idx >= 0 && idx < GetCmdCount() && UpdateCmds[static_cast<size_t>(idx)]
             ? UpdateCmds[static_cast<size_t>(idx)]->Type
             : 0;
}

int COrderQueueData::GetCmdCnt(int idx) const {
  return idx >= 0 && idx < GetCmdCount() && UpdateCmds[static_cast<size_t>(idx)]
             ? UpdateCmds[static_cast<size_t>(idx)]->Cnt
             : 0;
}

int COrderQueueData::GetCmdDataCount(int idx) const {
  return idx >= 0 && idx < GetCmdCount() && UpdateCmds[static_cast<size_t>(idx)]
             ? static_cast<int>(UpdateCmds[static_cast<size_t>(idx)]->Data.size())
             : 0;
}

std::string COrderQueueData::GetCmdData(int idx, int i) const {
  return idx >= 0 && idx < GetCmdCount() && UpdateCmds[static_cast<size_t>(idx)]
             ? UpdateCmds[static_cast<size_t>(idx)]->GetData(i)
             : std::string();
}
