#pragma once
// CQuickBarSlots: the bars a quick bar host can show, one at a time, each made on first use by
// its run-time class and kept until the host goes. Slot i answers command nFirstCommand + i; an
// empty slot (no class) hides the bar shown and shows none. The earlier hosts (CQuickBarWnd,
// CQuickBarWnd2) hold one each.

#include <vector>

#include "win/Types.h"

class CQuickBarBase3;
class CWnd;
struct CRuntimeClass;

struct QuickBarSlotDef {
  UINT nControlID;
  CRuntimeClass* pClass;  // null: an empty slot
};

class CQuickBarSlots {
 public:
  CQuickBarSlots(UINT nFirstCommand, UINT nLastCommand);
  ~CQuickBarSlots();
  CQuickBarSlots(const CQuickBarSlots&) = delete;
  CQuickBarSlots& operator=(const CQuickBarSlots&) = delete;

  void Fill(const std::vector<QuickBarSlotDef>& defs);
  // Destroys and deletes every bar made and empties the table.
  void Free();
  // Shows the bar of the command inside the host; FALSE when nothing new was shown (a command
  // outside the range, no slots, an empty slot or a bar that could not be made).
  BOOL Select(UINT nID, CWnd* pHost);
  CQuickBarBase3* Current() const;
  int CurrentIndex() const { return m_nCurrent; }
  UINT CurrentCommand() const { return m_nFirst + static_cast<UINT>(m_nCurrent); }
  bool InRange(UINT nID) const { return nID >= m_nFirst && nID <= m_nLast; }
  // Every bar made so far.
  std::vector<CQuickBarBase3*> Bars() const;
  void SizeBars(int cx, int cy);
  // A command of the range (select when not current) and its update (enabled, checked when
  // current); FALSE for other ids.
  BOOL OnCmdMsg(UINT id, int code, void* extra, CWnd* pHost);

 private:
  struct Slot {
    UINT nControlID = 0;
    CRuntimeClass* pClass = nullptr;
    CQuickBarBase3* pBar = nullptr;  // owned
  };
  std::vector<Slot> m_slots;
  UINT m_nFirst;
  UINT m_nLast;
  int m_nCurrent = 0;
};
