/*
 * Mirrors one message subscription of the library as strings, from subscribing to release.
 * Subscribe has to succeed before UpdateData can read, because the read needs the handle.
 * UpdateData compares each record it gets with the stored one and leaves the changed indexes and
 * the range of the read for IsChanged and other readers. Reset and Clear empty that state, and
 * MarkAllChanged widens it to the whole list. The instance text and the dynamic index share one
 * mutex, while the records, the changed indexes and the header are used without a lock.
 */
#include "qo/session/MsgSymbol.h"

#include <algorithm>

#include "qo/base/AppLog.h"

CMsgSymbol::CMsgSymbol(int nServiceIndex, int nNumber, const std::string& msgId,
                       const std::string& msgKey, const std::string& extraText, int nAddFlag)
    : m_nServiceIndex(nServiceIndex),
      m_nNumber(nNumber),
      m_strMsgID(msgId),
      m_strMsgKey(msgKey),
      m_strExtra(extraText),
      m_nAddFlag(nAddFlag) {}

CMsgSymbol::~CMsgSymbol() = default;

BOOL CMsgSymbol::Subscribe() {
  if (!NXAddMsg(m_strMsgID.c_str(), m_strMsgKey.c_str(), m_nAddFlag)) return FALSE;
  m_hSymbol = NXGetMsgSymbol(m_strMsgID.c_str(), m_strMsgKey.c_str());
  return m_hSymbol != nullptr;
}

void CMsgSymbol::Release() {
  if (m_hSymbol) NXReleaseMsgSymbol(m_hSymbol);
  m_hSymbol = nullptr;
  if (!m_strMsgID.empty() && !m_strMsgKey.empty())
    NXRemoveMsg(m_strMsgID.c_str(), m_strMsgKey.c_str());
}

BOOL CMsgSymbol::UpdateData(int nFirst, int nCount) {
  if (!m_hSymbol) return FALSE;
  // With nFirst 5 and nCount 3 the last record wanted is number 7, so the library must hold at
  // least 7.
  if (NXGetMsgSymbolCount(m_hSymbol) < nFirst - 1 + nCount) return FALSE;
  NXGetMsgSymbolHeader(m_hSymbol, &m_header);
  char* data = nullptr;
  int length = 0;
  const int read = NXGetMsgSymbolData(m_hSymbol, &data, &length, nFirst, nCount);
  if (!data || length <= 0) {
    NXFreeMsgData(data);
    return FALSE;
  }
  // Sized by what was read, not by what was asked for: nFirst 5 with 3 records read gives 7 slots.
  // Slots below the range that were never read stay empty, and the list does not shrink here.
  const size_t end = static_cast<size_t>(nFirst - 1 + read);
  if (m_arrRecords.size() < end) m_arrRecords.resize(end);
  m_arrChanged.clear();
  BOOL stored = FALSE;
  for (int i = 0; i < read; ++i) {
    // Records lie back to back, each length bytes wide. The text keeps that full width, zero bytes
    // included, so the comparison below covers the whole record.
    std::string text(data + static_cast<size_t>(i) * static_cast<size_t>(length),
                     static_cast<size_t>(length));
    std::string& slot = m_arrRecords[static_cast<size_t>(nFirst - 1 + i)];
    // An empty slot has not been filled yet: filling it counts as stored but not as changed. An
    // equal text counts as neither.
    if (!slot.empty() && slot == text) continue;
    if (!slot.empty()) m_arrChanged.push_back(static_cast<unsigned>(nFirst - 1 + i));
    slot = std::move(text);
    stored = TRUE;
  }
  NXFreeMsgData(data);
  m_nFirstIndex = nFirst - 1;
  m_nCount = read;
  QoLog().Write(QOLOG_TRACE, "CMsgSymbol::UpdateData(Index, Count)%d %d\n", nFirst, nCount);
  return stored;
}

void CMsgSymbol::Reset() {
  if (m_hSymbol) NXGetMsgSymbolHeader(m_hSymbol, &m_header);
  Clear();
}

void CMsgSymbol::Clear() {
  m_arrRecords.clear();
  m_arrChanged.clear();
  m_nFirstIndex = 0;
  m_nCount = 0;
}

void CMsgSymbol::MarkAllChanged() {
  m_arrChanged.clear();
  for (size_t i = 0; i < m_arrRecords.size(); ++i) m_arrChanged.push_back(static_cast<unsigned>(i));
  m_nFirstIndex = 0;
  m_nCount = static_cast<int>(m_arrRecords.size());
}

BOOL CMsgSymbol::IsChanged(int nIndex) const {
  // The stored indexes are unsigned, so a negative index is refused before the cast could turn it
  // into a large valid-looking one.
  return nIndex >= 0 && std::find(m_arrChanged.begin(), m_arrChanged.end(),
                                  static_cast<unsigned>(nIndex)) != m_arrChanged.end();
}

std::string CMsgSymbol::GetInstData() const {
  std::lock_guard lock(m_instLock);
  return m_strInstData;
}

BOOL CMsgSymbol::SetInstData(const std::string& text) {
  {
    // The lock ends with the inner block, so readers of the text do not wait for the log.
    std::lock_guard lock(m_instLock);
    m_strInstData = text;
  }
  QoLog().Write(QOLOG_TRACE, "CMsgSymbol::SetInstData(sData) %s\n", text.c_str());
  return TRUE;
}

BOOL CMsgSymbol::SetDynamicInstData(const std::string& text) {
  {
    std::lock_guard lock(m_instLock);
    m_strInstData = text;
  }
  QoLog().Write(QOLOG_TRACE, "CMsgSymbol::SetDynamicInstData(strData) %s\n", text.c_str());
  return TRUE;
}

void CMsgSymbol::SetDynamicIndex(int nResets, int nIndex) {
  // Both numbers change under one lock, so a reader cannot pair the reset count of one notice with
  // the index of another.
  std::lock_guard lock(m_instLock);
  m_nDynamicResets = nResets;
  m_nDynamicIndex = nIndex;
}

int CMsgSymbol::GetDynamicIndex(int* pResets) const {
  std::lock_guard lock(m_instLock);
  if (pResets) *pResets = m_nDynamicResets;
  return m_nDynamicIndex;
}
