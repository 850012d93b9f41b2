#pragma once
// One snapshot of the order queue at the best price of one side of the book, as the data service
// delivers it in a tick list of the symbol's key (TICK_ORDER_QUEUE_BID or TICK_ORDER_QUEUE_ASK):
// the price text, the volumes of the waiting orders head first, and at most five update commands
// (orders added, changed, removed, the total count). It parses, compares and copies; it never
// draws.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CStockKey;

class COrderQueueUpdateCmd {
 public:
  COrderQueueUpdateCmd() = default;
  COrderQueueUpdateCmd(const COrderQueueUpdateCmd& other) = default;
  COrderQueueUpdateCmd& operator=(const COrderQueueUpdateCmd& other) = default;

  void Reset();
  void Assign(const COrderQueueUpdateCmd& other);
  bool IsSame(const COrderQueueUpdateCmd& other) const;
  std::string GetData(int i) const;

  // The entry of the list at an index (values past the list's end are -1) and the list's size.
  using EntryReader = std::function<int(int)>;
  // Reads the command at entry p into *this; returns the entry after it, or -1 to stop after
  // appending (bAppend) or without appending it.
  int Parse(const EntryReader& entry, int n, int p, bool* pAppend);

  int Type = 0;
  int Cnt = 0;
  std::vector<std::string> Data;
};

class COrderQueueData {
 public:
  static constexpr int kMaxCommands = 5;

  COrderQueueData() = default;
  COrderQueueData(const COrderQueueData& other);
  COrderQueueData& operator=(const COrderQueueData& other);
  ~COrderQueueData();

  void Clear();
  // Reads the list of the key; TRUE only when volumes were read.
  int Load(CStockKey* pKey, int nList);
  // The same from n entries read one by one (entry 0 is the price text).
  int LoadEntries(const std::string& price, int n, const COrderQueueUpdateCmd::EntryReader& entry);
  bool IsSame(const COrderQueueData& other) const;
  bool Differs(const COrderQueueData& other) const { return !IsSame(other); }
  void Assign(const COrderQueueData& other);

  std::string GetPrice() const { return Price; }
  unsigned GetVolume(int i) const;
  void SetVolume(int i, unsigned v);
  int GetCmdCount() const { return static_cast<int>(UpdateCmds.size()); }
  int GetCmdType(int idx) const;
  int GetCmdCnt(int idx) const;
  // The data entries command idx holds: fewer than its count when the list ended first.
  int GetCmdDataCount(int idx) const;
  std::string GetCmdData(int idx, int i) const;

  std::string Price;
  int TotalVolCnt = 0;
  std::vector<unsigned> Vols;
  std::vector<std::unique_ptr<COrderQueueUpdateCmd>> UpdateCmds;

 private:
  void ParseCommands(const COrderQueueUpdateCmd::EntryReader& entry, int n, int p);
};
