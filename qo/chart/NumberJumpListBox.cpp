/*
 * Collects typed digits into a running number and selects the entry at that number less one, then
 * posts a message to the parent.
 */
#include "qo/chart/NumberJumpListBox.h"

#include <cstdlib>

#include "win/Time.h"

int CNumberJumpListBox::NextNumber(std::string& typed, char digit, bool bJoin, int nCount) {
  if (!bJoin) typed.clear();
  // With 12 entries, 1 then 5 makes 15, so the 1 falls away and entry 5 is selected.
  typed += digit;
  while (!typed.empty() && std::atoll(typed.c_str()) > nCount) typed.erase(0, 1);
  return typed.empty() ? 0 : std::atoi(typed.c_str());
}

void CNumberJumpListBox::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar < '0' || nChar > '9') return;
  const unsigned long long now = GetTickCount64();
  const bool join = m_bTyped && now - m_nLastTick <= kJoinMillis;
  const int number = NextNumber(m_strTyped, static_cast<char>(nChar), join, GetCount());
  SetCurSel(number - 1);
  m_nLastTick = now;
  m_bTyped = true;
  if (CWnd* parent = GetParent()) parent->PostMessage(kJumpMessage, 0, 0);
}
