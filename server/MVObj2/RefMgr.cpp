/*
 * Turns subscription change texts into per-exchange symbol records and reduces their trading spans
 * to the single pull window handed to the real-time provider. Changes pass from UpdateReference
 * through ApplyChanges and ApplyItem, which asks MakeSpans for the spans of a new symbol.
 * ComputeWindow then merges the spans open at this minute, and OnTick repeats that step because
 * spans open and close without any change. The records and the stored window are shared with the
 * worker under m_cs, which is entered again by nested calls on one thread.
 */
#include "server/MVObj2/RefMgr.h"

#include <cstdlib>

#include "server/MVObj2/MVObjModule.h"
#include "win/TextUtil.h"
#include "win/Time.h"

namespace {

// hhmm of a span cell: -1 none, else start * 10000 + end.
void SplitSpan(int32_t nCell, int& nStart, int& nEnd) {
  if (nCell == -1) {
    nStart = nEnd = -1;
  } else {
    // 9001330 gives 900 and 1330.
    nStart = nCell / 10000;
    nEnd = nCell % 10000;
  }
}

// Both ends belong to the span: 1330 is still inside 900 to 1330, 1331 is not.
bool Contains(int nStart, int nEnd, int nNow) {
  return nStart != -1 && nEnd != -1 && nStart <= nNow && nNow <= nEnd;
}

}  // namespace

CRefMgr::CRefMgr() { InitializeCriticalSection(&m_cs); }

CRefMgr::~CRefMgr() {
  // The worker's tick takes the lock and reads the pointer: stop it first, then clear it.
  if (m_pWorker) m_pWorker->Stop();
  {
    CCriticalSectionGuard lock(&m_cs);
    m_pWorker.reset();
  }
  m_exchanges.clear();
  DeleteCriticalSection(&m_cs);
}

BOOL CRefMgr::Start() {
  m_pWorker = std::make_unique<CPeriodicWorker>(this);
  m_pWorker->SetLog(&MVObjLog());
  // Holds for the first tick only; OnTick then sets kTickPeriodMs.
  m_pWorker->SetPeriod(1);
  if (!m_pWorker->Start()) {
    m_pWorker.reset();
    return FALSE;
  }
  return TRUE;
}

// Needs m_cs held. The key is the low 16 bits of the id, so 65537 finds the record of 1; a caller
// that cares must compare nExchID.
CRefExchange* CRefMgr::FindOrCreate(int nExch) {
  uint16_t key = static_cast<uint16_t>(nExch);
  auto it = m_exchanges.find(key);
  if (it != m_exchanges.end()) return it->second.get();
  auto pExch = std::make_unique<CRefExchange>(nExch);
  CRefExchange* p = pExch.get();
  m_exchanges.emplace(key, std::move(pExch));
  return p;
}

void CRefMgr::ApplyChanges(const ReferenceChangeList& changes) {
  CCriticalSectionGuard lock(&m_cs);
  for (const std::string& strText : changes) {
    const std::vector<std::string> halves = win::Split(strText, '|');
    if (halves.size() != 2) continue;
    std::vector<std::string> items =
        win::Split(win::TrimView(halves[0]), ',', win::SplitEmpty::Drop);
    for (const std::string& strItem :
         win::Split(win::TrimView(halves[1]), ',', win::SplitEmpty::Drop)) {
      // The right half counts only for symbols: "-3,2330.1|5,2317.1" yields -3, 2330.1 and 2317.1,
      // while the bare exchange 5 is dropped.
      if (strItem.find('.') != std::string::npos) items.push_back(strItem);
    }
    for (const std::string& strItem : items) ApplyItem(strItem);
  }
}

// A leading '-' removes, and a dot marks a symbol: "2330.1" adds code 2330 to exchange 1,
// "-2330.1" takes it out, "1" flags the whole exchange, "-1" clears that flag and all its symbols.
void CRefMgr::ApplyItem(const std::string& strItem) {
  std::string item = strItem;
  bool bRemove = !item.empty() && item[0] == '-';
  if (bRemove) item.erase(0, 1);
  size_t dot = item.find('.');
  std::string strCode;
  int nExch;
  if (dot != std::string::npos) {
    strCode = win::Trim(item.substr(0, dot));
    nExch = std::atoi(item.c_str() + dot + 1);
  } else {
    nExch = std::atoi(item.c_str());
  }
  CRefExchange* pExch = FindOrCreate(nExch);
  // Two ids sharing the 16-bit key: the record belongs to the first.
  if (pExch->nExchID != nExch) return;
  if (dot == std::string::npos) {
    if (bRemove) {
      pExch->bWholeExch = 0;
      pExch->symbols.clear();
    } else {
      pExch->bWholeExch = 1;
    }
    return;
  }
  auto it = pExch->symbols.find(strCode);
  if (bRemove) {
    if (it != pExch->symbols.end()) pExch->symbols.erase(it);
  } else if (it == pExch->symbols.end()) {
    CRefTradeSpans spans;
    // A symbol whose spans cannot be read is not recorded and so has no part in the window. One
    // already recorded keeps its spans.
    if (MakeSpans(strCode, nExch, spans)) pExch->symbols.emplace(strCode, spans);
  }
}

bool CRefMgr::MakeSpans(const std::string& strCode, int nExch, CRefTradeSpans& spans) {
  CMVObjModule& module = CMVObjModule::Instance();
  IDBProxy* pDB = module.GetDBProxy();
  IRTProxy* pRT = module.GetRTProxy();
  if (!pDB || !pRT) return false;
  IDBSymbol* pSymbol = pDB->GetSymbolByCode(strCode.c_str(), nExch);
  if (!pSymbol) return false;
  ProviderSymbolRecord record{};
  pSymbol->GetBaseAttr(&record);
  // Runs after GetBaseAttr on the same record, so whatever it writes replaces the database values.
  pRT->FillBaseAttr(pSymbol->GetSymNo1(), pSymbol->GetSymNo2(), &record);
  SplitSpan(record.nSpan1, spans.nStart1, spans.nEnd1);
  SplitSpan(record.nSpan2, spans.nStart2, spans.nEnd2);
  return true;
}

PullWindow CRefMgr::ComputeWindow() {
  PullWindow all;
  CCriticalSectionGuard lock(&m_cs);
  for (const auto& [key, pExch] : m_exchanges) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int nNow = now.wHour * 100 + now.wMinute;
    PullWindow own;
    for (const auto& [code, spans] : pExch->symbols) {
      int nStart, nEnd;
      if (Contains(spans.nStart1, spans.nEnd1, nNow)) {
        nStart = spans.nStart1;
        nEnd = spans.nEnd1;
      } else if (Contains(spans.nStart2, spans.nEnd2, nNow)) {
        nStart = spans.nStart2;
        nEnd = spans.nEnd2;
      } else {
        continue;
      }
      // The window grows to cover every open span: at 1000, 900-1330 and 845-1345 give 845-1345.
      if (own.nStart == -1 || own.nStart > nStart) own.nStart = nStart;
      if (own.nEnd == -1 || own.nEnd < nEnd) own.nEnd = nEnd;
      if (own.nFreq == 0 || own.nFreq > pExch->nPullFreq) own.nFreq = pExch->nPullFreq;
    }
    // An exchange with nothing open must be skipped: its frequency is still 0 and would win the
    // minimum below.
    if (own.nStart == -1 && own.nEnd == -1) continue;
    if (all.nStart == -1 || (own.nStart != -1 && own.nStart < all.nStart)) all.nStart = own.nStart;
    if (all.nEnd == -1 || own.nEnd > all.nEnd) all.nEnd = own.nEnd;
    if (all.nFreq == 0 || all.nFreq > own.nFreq) all.nFreq = own.nFreq;
  }
  return all;
}

void CRefMgr::PushWindow(const PullWindow& window) {
  IRTProxy* pRT = CMVObjModule::Instance().GetRTProxy();
  if (pRT) pRT->SetPullWindow(window.nStart, window.nEnd, window.nFreq);
}

void CRefMgr::UpdateReference(const ReferenceChangeList& changes) {
  if (!CMVObjModule::Instance().GetRTProxy()) return;
  PullWindow window;
  {
    CCriticalSectionGuard lock(&m_cs);
    ApplyChanges(changes);
    window = ComputeWindow();
    m_window = window;
  }
  PushWindow(window);
}

BOOL CRefMgr::SetPullFreq(int nExch, int nFreq) {
  CCriticalSectionGuard lock(&m_cs);
  // Takes effect at the next ComputeWindow; nothing is pushed here.
  FindOrCreate(nExch)->nPullFreq = nFreq;
  return TRUE;
}

PullWindow CRefMgr::GetPullWindow() {
  CCriticalSectionGuard lock(&m_cs);
  return m_window;
}

bool CRefMgr::GetExchange(int nExch, CRefExchange& out) {
  CCriticalSectionGuard lock(&m_cs);
  auto it = m_exchanges.find(static_cast<uint16_t>(nExch));
  if (it == m_exchanges.end()) return false;
  out = *it->second;
  return true;
}

int CRefMgr::OnTick() {
  CCriticalSectionGuard lock(&m_cs);
  if (m_pWorker) m_pWorker->SetPeriod(kTickPeriodMs);
  // With no span open this is -1, -1, 0, and it is pushed all the same.
  PullWindow window = ComputeWindow();
  PushWindow(window);
  m_window = window;
  return 0;
}
