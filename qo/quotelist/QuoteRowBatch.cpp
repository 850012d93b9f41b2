/*
 * Moves each list row from kNone through kDrawn to kWaiting as its notices arrive, until Take
 * hands over the waiting rows and resets the states.
 */
#include "qo/quotelist/QuoteRowBatch.h"

bool CQuoteRowBatch::Defer(int listRow, bool carriesRatio) {
  if (listRow < 0) return false;
  const auto at = static_cast<size_t>(listRow);
  if (at >= m_state.size()) {
    m_state.resize(at + 1, kNone);
    m_waitingAt.resize(at + 1, -1);
  }
  m_open = true;
  switch (m_state[at]) {
    case kNone:
      m_state[at] = kDrawn;
      m_touched.push_back(listRow);
      return false;
    case kDrawn:
      m_state[at] = kWaiting;
      m_waitingAt[at] = static_cast<int>(m_waiting.size());
      m_waiting.push_back({listRow, carriesRatio});
      return true;
    default:
      m_waiting[static_cast<size_t>(m_waitingAt[at])].carriesRatio &= carriesRatio;
      return true;
  }
}

std::vector<CQuoteRowBatch::Row> CQuoteRowBatch::Take() {
  // Waiting rows are in m_touched since their first notice, so this resets them too. Old
  // m_waitingAt entries can stay, as they are read only in state kWaiting, which sets them anew.
  for (int row : m_touched) m_state[static_cast<size_t>(row)] = kNone;
  m_touched.clear();
  m_open = false;
  std::vector<Row> rows;
  rows.swap(m_waiting);
  return rows;
}

void CQuoteRowBatch::Clear() { Take(); }
