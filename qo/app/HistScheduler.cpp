/*
 * Builds a tree of exchanges, symbol types and groups, and decides on each tick which groups
 * should download. LoadFrom fills the tree from the document, then lays the user's stored policy,
 * window and last runs over it. A tick passes down to the groups; each compares the time with its
 * window and enters the queue, leaves it or cancels its run. The queue starts its tail group,
 * which stays listed while it runs and so holds back the rest. Locks are taken in one order, the
 * queue's before a group's run lock, and waits for a run happen outside the run lock.
 */
#include "qo/app/HistScheduler.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "qo/base/AppLog.h"
#include "qo/base/RegistryManager.h"
#include "qo/document/ProgramConfig.h"
#include "qo/document/RcDataResource.h"
#include "qo/document/UserFolders.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/Sync.h"
#include "win/Thread.h"
#include "win/Wnd.h"

namespace {

constexpr char kPolicySection[] = "HistPolicy";
constexpr char kTimeSection[] = "HistSchTime";
constexpr char kLastDutySection[] = "HistLastDuty";
constexpr DWORD kTickMs = 5000;
constexpr int kDaySeconds = 86400;
// Where no day of the next year opens a window (every weekday skipped), there is none.
constexpr int kMaxDaysAhead = 400;

// Allocated once and never freed, so a thread that still asks for the time while the program exits
// does not meet a destroyed mutex.
std::mutex& ClockLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
HistClock& Clock() {
  static auto* clock = new HistClock;
  return *clock;
}

// localtime_r fills the caller's own structure; the shared buffer of localtime could be
// overwritten by another thread between call and use.
std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// At most nBytes - 1 bytes (the original's fixed buffers), cut on a character boundary.
std::string CutText(const std::string& text, size_t nBytes) {
  if (text.size() < nBytes) return text;
  // text[end] is the first byte to be dropped. If it continues a UTF-8 character, the cut moves
  // back to that character's lead byte, so the character goes as a whole. With nBytes 128 at most
  // 127 bytes stay; nBytes must be at least 1.
  size_t end = nBytes - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A whole decimal number in [lo, hi]; false for anything else.
bool ParseNumber(const std::string& text, long lo, long hi, long* pValue) {
  // strtol would read an empty text as 0 with nothing left over, which would pass wherever 0 is in
  // range.
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old value would make a
  // good number fail.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < lo || value > hi) return false;
  *pValue = value;
  return true;
}

// A missing attribute fails just like a malformed one, and *pValue is then left as it was, so
// callers must test the result before using it.
bool AttrNumber(const pugi::xml_node& node, const char* name, long lo, long hi, long* pValue) {
  const pugi::xml_attribute attr = node.attribute(name);
  return attr && ParseNumber(attr.value(), lo, hi, pValue);
}

// Empty items are dropped: "1,, 7 ," gives "1" and "7". An empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // After a trailing comma start equals the size. That is still a valid position for find and
  // substr, which then give one last empty item.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Blanks around an item are no part of it.
    const size_t first = item.find_first_not_of(" \t");
    const size_t last = item.find_last_not_of(" \t");
    item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
    if (!item.empty()) items.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// The local date of day at the given minutes after midnight. Minutes may be 1440 or more: for
// 24:00 the hour becomes 24 and mktime carries it to 00:00 of the next day.
std::time_t AtLocal(std::time_t day, int minutes) {
  std::tm tm = LocalTm(day);
  tm.tm_hour = minutes / 60;
  tm.tm_min = minutes % 60;
  tm.tm_sec = 0;
  // Leaves it to mktime to find out whether daylight saving time holds at the new hour; the flag
  // copied from day may be wrong for it and would shift the result.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string FormatHHMM(std::time_t t) {
  const std::tm tm = LocalTm(t);
  char text[8];
  std::strftime(text, sizeof text, "%H:%M", &tm);
  return text;
}

void PostToWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // PostMessage with a null window would post to the calling thread's own queue instead of doing
  // nothing.
  if (hWnd) ::PostMessage(hWnd, message, wParam, lParam);
}

}  // namespace

void SetHistSchedulerClock(HistClock clock) {
  std::lock_guard lock(ClockLock());
  Clock() = std::move(clock);
}

// The clock runs with the lock held, so a clock that is set must not call HistNow or
// SetHistSchedulerClock itself: the mutex is not recursive and the call would deadlock.
std::time_t HistNow() {
  std::lock_guard lock(ClockLock());
  return Clock() ? Clock()() : std::time(nullptr);
}

bool IsSameLocalDay(std::time_t a, std::time_t b) {
  if (a == -1 || b == -1) return false;
  const std::tm ta = LocalTm(a);
  const std::tm tb = LocalTm(b);
  return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

std::time_t ParseHolidayDate(const std::string& text) {
  long value = 0;
  if (text.size() != 8 || !ParseNumber(text, 10000101, 99991231, &value)) return -1;
  std::tm tm{};
  tm.tm_year = static_cast<int>(value / 10000) - 1900;
  // For 20260704, value / 100 is 202607 and the remainder by 100 is 7, which gives tm_mon 6, as
  // months count from 0.
  tm.tm_mon = static_cast<int>(value / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(value % 100);
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31) return -1;
  // mktime rewrites its argument to a normalized date, so it works on a copy and the parsed day
  // and month stay available for the comparison.
  std::tm check = tm;
  const std::time_t t = std::mktime(&check);
  // A date such as 20260231 would roll over into March: not a date.
  if (t == -1 || check.tm_mday != tm.tm_mday || check.tm_mon != tm.tm_mon) return -1;
  return t;
}

// "09:30-16:00" gives 570 and 960. Each side must have exactly five characters, so "9:30-16:00" is
// refused. An end before the start is accepted here; ParseTimeWindow gives it its meaning.
// *pStartMinutes may already be written when the end fails.
bool ParseWindowMinutes(const std::string& text, int* pStartMinutes, int* pEndMinutes) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  auto part = [](const std::string& hhmm, long maxHour, int* pMinutes) {
    long hours = 0, minutes = 0;
    if (hhmm.size() != 5 || hhmm[2] != ':' || !ParseNumber(hhmm.substr(0, 2), 0, maxHour, &hours) ||
        !ParseNumber(hhmm.substr(3, 2), 0, 59, &minutes))
      return false;
    *pMinutes = static_cast<int>(hours * 60 + minutes);
    return true;
  };
  // An end may be written past midnight as hour 24 ("18:00-24:00").
  return part(text.substr(0, dash), 23, pStartMinutes) &&
         part(text.substr(dash + 1), 24, pEndMinutes);
}

// ---- Nodes ----

CHistSchNode::~CHistSchNode() = default;

void CHistSchNode::Clear() { m_children.clear(); }

BOOL CHistSchNode::Tick(BOOL bTimer) {
  for (auto& [key, child] : m_children) child->Tick(bTimer);
  return TRUE;
}

// The pointers stay owned by this node and end with its Clear, so a list must not be kept beyond
// that.
void CHistSchNode::GetChildren(std::vector<CHistSchNode*>& children) const {
  for (const auto& [key, child] : m_children) children.push_back(child.get());
}

CHistSchNode* CHistSchNode::FindChild(WORD key) const {
  auto it = m_children.find(key);
  return it == m_children.end() ? nullptr : it->second.get();
}

// A child already kept under the key is destroyed by the assignment, with its whole subtree.
// LoadFrom therefore looks with FindChild first and adds to the node it finds.
CHistSchNode* CHistSchNode::AddChild(WORD key, std::unique_ptr<CHistSchNode> pChild) {
  pChild->m_pParent = this;
  auto& slot = m_children[key];
  slot = std::move(pChild);
  return slot.get();
}

BOOL CHistSchExch::IsOffDay(std::time_t t) const {
  const std::tm tm = LocalTm(t);
  // tm_wday counts from 0 for Sunday, the configuration from 1: Saturday is 6 here and 7 in the
  // list.
  const BYTE weekday = static_cast<BYTE>(tm.tm_wday + 1);  // 1 Sunday
  if (std::find(m_arrWeekDays.begin(), m_arrWeekDays.end(), weekday) != m_arrWeekDays.end())
    return TRUE;
  for (std::time_t holiday : m_arrHolidays)
    if (IsSameLocalDay(holiday, t)) return TRUE;
  return FALSE;
}

BOOL CHistSchExch::Tick(BOOL bTimer) {
  // On an off day the timer's tick does not reach the groups, so nothing is queued, cancelled or
  // moved to another day. The stop's tick passes on any day, because runs must end then too.
  if (bTimer && IsOffDay(HistNow())) return TRUE;
  return CHistSchNode::Tick(bTimer);
}

void CHistSchExch::AddWeekDays(const std::string& text) {
  for (const std::string& item : SplitList(text)) {
    long day = 0;
    if (!ParseNumber(item, 1, 7, &day)) {
      QoLog().Write(QOLOG_ERROR, "HistData: exchange %d weekday '%s' skipped", m_nId, item.c_str());
      continue;
    }
    m_arrWeekDays.push_back(static_cast<BYTE>(day));
  }
}

void CHistSchExch::AddHolidays(const std::string& text) {
  for (const std::string& item : SplitList(text)) {
    const std::time_t day = ParseHolidayDate(item);
    if (day == -1) {
      QoLog().Write(QOLOG_ERROR, "HistData: exchange %d holiday '%s' skipped", m_nId, item.c_str());
      continue;
    }
    m_arrHolidays.push_back(day);
  }
}

// The registry value name under which the entry's last run is looked up, so its form must stay
// stable. Entry 7 of group "1,2,3" with frequencies 1 and 5 gives "1,2,3,7,15"; changed
// frequencies give another name, and the entry then counts as never run.
std::string CHistSchTA::ValueName() const {
  std::string name = m_pGroup ? m_pGroup->ValueName() : std::string("0,0,0");
  name += "," + std::to_string(m_nId) + ",";
  for (BYTE freq : m_arrFreqs) name += std::to_string(freq);
  return name;
}

// ---- Groups ----

CHistSchGroup::~CHistSchGroup() {
  // A run still going ends before the group it reads goes, also one a cancel still holds.
  std::shared_ptr<CHistDownloadThread> run;
  {
    std::lock_guard lock(m_runLock);
    // Taking the pointer out under the lock lets the wait below happen without it, so a run that
    // still asks this group for its state is not blocked.
    run = std::move(m_pRun);
  }
  if (run) {
    run->Abandon();
    run->Join();
  }
}

void CHistSchGroup::Clear() {
  m_arrEntries.clear();
  CHistSchNode::Clear();
}

CHistSchSymbol* CHistSchGroup::GetSymbolNode() const {
  return dynamic_cast<CHistSchSymbol*>(m_pParent);
}

CHistSchExch* CHistSchGroup::GetExchNode() const {
  CHistSchSymbol* symbol = GetSymbolNode();
  return symbol ? dynamic_cast<CHistSchExch*>(symbol->m_pParent) : nullptr;
}

// Walks up through symbol and exchange. The result is null for a group outside a complete tree,
// and also after CHistScheduler::Clear has cut the exchanges of a tree with active runs from the
// scheduler.
CHistScheduler* CHistSchGroup::GetScheduler() const {
  CHistSchExch* exch = GetExchNode();
  return exch ? dynamic_cast<CHistScheduler*>(exch->m_pParent) : nullptr;
}

std::string CHistSchGroup::ValueName() const {
  const CHistSchExch* exch = GetExchNode();
  const CHistSchSymbol* symbol = GetSymbolNode();
  char name[64];
  std::snprintf(name, sizeof name, "%d,%d,%d", exch ? exch->m_nId : 0, symbol ? symbol->m_nId : 0,
                m_nId);
  return name;
}

void CHistSchGroup::SetNextStart(std::time_t start, int nLength) {
  m_nextStart.Set(start);
  m_length.Set(nLength);
}

// At 19:00 on a usable day "18:00-20:00" gives today 18:00 and 7200, since the window is still
// open; at 21:00 it gives the next usable day. The outputs are written only on success. A group
// without an exchange node gets today's window with no search for a usable day.
BOOL CHistSchGroup::ParseTimeWindow(const std::string& text, std::time_t* pStart,
                                    int* pLength) const {
  int from = 0, to = 0;
  if (text.empty() || !ParseWindowMinutes(text, &from, &to)) return FALSE;
  const std::time_t now = HistNow();
  std::time_t start = AtLocal(now, from);
  std::time_t end = AtLocal(now, to);
  // An end before the start lies on the next day: "22:00-02:00" gets a length of 14400. Equal
  // times give length 0, not a whole day.
  if (end < start) end = AtLocal(now + kDaySeconds, to);
  const int length = static_cast<int>(end - start);
  if (const CHistSchExch* exch = GetExchNode()) {
    int days = 0;
    while (exch->IsOffDay(start) || start + length < now) {
      if (++days > kMaxDaysAhead) return FALSE;
      start += kDaySeconds;
    }
  }
  *pStart = start;
  *pLength = length;
  return TRUE;
}

// Moves at least one day, then past off days. With weekdays 1 and 7 skipped, a start on Friday
// 18:00 passes Saturday and Sunday and lands on Monday 18:00. The length does not change.
void CHistSchGroup::AdvanceToNextDay() {
  std::time_t start = GetNextStart() + kDaySeconds;
  if (const CHistSchExch* exch = GetExchNode()) {
    for (int days = 0; exch->IsOffDay(start) && days < kMaxDaysAhead; ++days) start += kDaySeconds;
  }
  m_nextStart.Set(start);
}

std::time_t CHistSchGroup::GetLastRun() const {
  if (m_arrEntries.empty()) return -1;
  std::time_t latest = -1;
  for (const auto& entry : m_arrEntries) {
    const std::time_t last = static_cast<std::time_t>(entry->m_lastRun.Get());
    // One entry without a finished run makes the whole group count as not run, so an entry newly
    // added to the configuration makes the group due again on the same day.
    if (last == -1) return -1;
    latest = std::max(latest, last);
  }
  return latest;
}

BOOL CHistSchGroup::IsRunActive() const {
  std::lock_guard lock(m_runLock);
  return m_pRun && !m_bRunEnded;
}

BOOL CHistSchGroup::IsUserRunActive() const {
  std::lock_guard lock(m_runLock);
  return m_pRun && !m_bRunEnded && m_pRun->IsUpdateNow();
}

BOOL CHistSchGroup::IsScheduledRunActive() const {
  std::lock_guard lock(m_runLock);
  return m_pRun && !m_bRunEnded && !m_pRun->IsUpdateNow();
}

// The order of the tests matters. A group started by the queue is still listed in it, so running
// is asked before queued. A run of today counts as done only while the next start is also today;
// once AdvanceToNextDay has moved the start, the group waits again. A user's run does not show as
// running.
int CHistSchGroup::GetState() const {
  if (IsScheduledRunActive()) return kRunning;
  if (m_pQueue.load()) return kQueued;
  if (GetPolicy() == 0) return kDisabled;
  const std::time_t last = GetLastRun();
  if (last == -1 || !IsSameLocalDay(last, HistNow())) return kWaiting;
  return IsSameLocalDay(last, GetNextStart()) ? kDone : kWaiting;
}

BOOL CHistSchGroup::StartRun(HWND hTarget, BOOL bUpdateNow) {
  CHistSchSymbol* symbol = GetSymbolNode();
  CHistSchExch* exch = GetExchNode();
  if (!symbol || !exch) return FALSE;
  // Held from the check to the assignment, so the UI and scheduler threads cannot both start a
  // run, and OnRunEnded cannot look for a very short run before m_pRun holds it.
  std::lock_guard lock(m_runLock);
  if (m_pRun) {
    // One run at a time: a finished one makes room, a running one stays.
    if (m_pRun->IsRunning()) return FALSE;
    m_pRun.reset();
  }
  auto run = std::make_shared<CHistDownloadThread>(exch->m_nId, symbol->m_nId, symbol->m_strName,
                                                   this, bUpdateNow);
  // On failure the new object is dropped and the group is left without a run, so a later call can
  // try again.
  if (!run->Start(CWnd::FromHandle(hTarget))) return FALSE;
  m_pRun = std::move(run);
  // The flag may still be set from an earlier run whose thread was leaving when its end was
  // handled; left set, it would make this run look over.
  m_bRunEnded = false;
  QoLog().Write(QOLOG_TRACE, "%s%s",
                bUpdateNow ? "UpdateNow: " : "ScheduleNow: ", m_strName.c_str());
  return TRUE;
}

void CHistSchGroup::CancelRun() {
  // The stop waits for the engine's step (up to 15 s): not under the lock that the state of the
  // group, asked on the UI thread, takes.
  std::shared_ptr<CHistDownloadThread> run;
  {
    std::lock_guard lock(m_runLock);
    // The copy keeps the run object alive during the wait, even if OnRunEnded drops the group's
    // own pointer meanwhile.
    run = m_pRun;
  }
  if (!run) return;
  run->Stop();
  QoLog().Write(QOLOG_TRACE, "UpdateCancel: %s", m_strName.c_str());
}

void CHistSchGroup::AbandonRun() {
  std::lock_guard lock(m_runLock);
  // This may stay under the lock because Abandon does not wait for the thread.
  if (m_pRun) m_pRun->Abandon();
}

void CHistSchGroup::JoinRun() {
  std::shared_ptr<CHistDownloadThread> run;
  {
    std::lock_guard lock(m_runLock);
    run = m_pRun;
  }
  if (run) run->Join();
}

BOOL CHistSchGroup::OnRunEnded() {
  std::lock_guard lock(m_runLock);
  if (!m_pRun) return FALSE;
  // Read first, because the reset below may destroy the run.
  const BOOL user = m_pRun->IsUpdateNow();
  // The thread posts its end as its last step and may not have left yet: the run is over either
  // way, and the object goes once its thread has.
  if (!m_pRun->IsRunning())
    m_pRun.reset();
  else
    m_bRunEnded = true;
  return user;
}

void CHistSchGroup::SetTimeWindow(std::time_t start, int nLength) {
  SetNextStart(start, nLength);
  if (!GetSymbolNode() || !GetExchNode()) return;
  // Only the times of day are stored, not the date. A window 18:00-24:00 is written as
  // "18:00-00:00", which ParseTimeWindow reads back with its end on the next day, so the length
  // stays 21600.
  const std::string text = FormatHHMM(start) + "-" + FormatHHMM(start + nLength);
  CRegistryManager(HKEY_CURRENT_USER, KEY_WRITE)
      .WriteProfileString(kTimeSection, ValueName().c_str(), text.c_str());
}

void CHistSchGroup::SetPolicy(int nPolicy) {
  m_policy.Set(nPolicy);
  // The value takes effect in memory in any case. Without both parents ValueName would put 0 for
  // the missing ids, so nothing is written under such a name.
  if (!GetSymbolNode() || !GetExchNode()) return;
  CRegistryManager(HKEY_CURRENT_USER, KEY_WRITE)
      .WriteProfileDword(kPolicySection, ValueName().c_str(), static_cast<DWORD>(nPolicy));
}

// First moves a window that has passed, then acts on the time as it was read at the start:
// inWindow still refers to the old window after the move.
BOOL CHistSchGroup::Tick(BOOL bTimer) {
  CHistScheduler* scheduler = GetScheduler();
  const HWND hView = scheduler ? scheduler->GetScheduleWnd() : nullptr;
  const std::time_t now = HistNow();
  const std::time_t start = GetNextStart();
  const std::time_t end = start + GetLength();
  const bool inWindow = start <= now && now <= end;
  // A scheduled run that outlasts its window keeps the start where it is; it is cancelled below,
  // and a later tick moves the start. A user's run is independent of the window and does not hold
  // it back.
  if (!inWindow && end < now && (!IsRunActive() || IsUserRunActive())) {
    AdvanceToNextDay();
    PostToWindow(hView, kRefreshRowMessage, reinterpret_cast<WPARAM>(this), 1);
  }
  if (bTimer) {
    if (GetPolicy() == 1 && inWindow) {
      const std::time_t last = GetLastRun();
      // This keeps a group to one run a day: the window stays open after the run, and without this
      // test the next tick would queue the group again.
      if (last != -1 && IsSameLocalDay(last, now)) return TRUE;
      if (IsRunActive() || m_pQueue.load() || !hView || !scheduler) return TRUE;
      // The counters are cleared before Add, which may start the run at once through RunNext;
      // clearing them afterwards could wipe the new run's progress.
      m_progressTotal.Set(0);
      m_progressDone.Set(0);
      scheduler->GetQueue().Add(this);
      PostToWindow(hView, kRefreshRowMessage, reinterpret_cast<WPARAM>(this), 0);
    } else {
      // Reached when the window is closed or the policy is not 1. Only the scheduled run is
      // cancelled, and a user's run goes on. The return leaves the queue alone for now; the next
      // tick that finds no scheduled run can remove the group.
      if (IsScheduledRunActive()) {
        CancelRun();
        return TRUE;
      }
      if (m_pQueue.load() && scheduler) {
        scheduler->GetQueue().Remove(this);
        PostToWindow(hView, kRefreshRowMessage, reinterpret_cast<WPARAM>(this), 0);
      }
    }
  } else if (IsRunActive()) {
    // The stop's tick ends a user's run as well as a scheduled one, and does not touch the queue.
    CancelRun();
  }
  return TRUE;
}

// ---- The queue ----

void CHistSchQueue::Add(CHistSchGroup* pGroup) {
  if (!pGroup) return;
  {
    std::lock_guard lock(m_lock);
    // A group is listed at most once, so a repeated Add neither moves it nor changes its position.
    if (std::find(m_list.begin(), m_list.end(), pGroup) != m_list.end()) return;
    // New groups enter at the front and the back runs first: after A, B and C the list is C, B, A
    // and A runs. The position is the count at the time of adding, so C gets 3.
    m_list.push_front(pGroup);
    pGroup->m_nQueuePos.store(static_cast<int>(m_list.size()));
    pGroup->m_pQueue.store(this);
    QoLog().Write(QOLOG_TRACE, "Schedule ExeQueue Add: %s", pGroup->m_strName.c_str());
  }
  RunNext();
}

void CHistSchQueue::Remove(CHistSchGroup* pGroup) {
  {
    std::lock_guard lock(m_lock);
    auto it = std::find(m_list.begin(), m_list.end(), pGroup);
    // The pointer is only compared until it is found in the list; one that is not listed is not
    // dereferenced.
    if (it == m_list.end()) return;
    m_list.erase(it);
    pGroup->m_pQueue.store(nullptr);
    pGroup->m_nQueuePos.store(0);
    QoLog().Write(QOLOG_TRACE, "Schedule ExeQueue Del: %s", pGroup->m_strName.c_str());
  }
  // Taking out the tail is what lets the next group start: with C, B, A listed and A removed, B
  // becomes the tail.
  RunNext();
}

void CHistSchQueue::RunNext() {
  std::lock_guard lock(m_lock);
  if (m_list.empty()) return;
  CHistSchGroup* tail = m_list.back();
  // Any active run of the tail, the user's included, holds the queue here. The group is not taken
  // off the list when it starts.
  if (tail->IsRunActive()) return;
  const HWND hView = m_pScheduler ? m_pScheduler->GetScheduleWnd() : nullptr;
  // If the start fails the group stays at the tail, and the next Add or Remove tries it again.
  if (!tail->StartRun(hView, FALSE)) return;
  QoLog().Write(QOLOG_TRACE, "Schedule ExeQueue Exe: %s", tail->m_strName.c_str());
  PostToWindow(hView, kRefreshRowMessage, reinterpret_cast<WPARAM>(tail), 0);
}

BOOL CHistSchQueue::Contains(const CHistSchGroup* pGroup) const {
  std::lock_guard lock(m_lock);
  return std::find(m_list.begin(), m_list.end(), pGroup) != m_list.end();
}

void CHistSchQueue::Clear() {
  std::lock_guard lock(m_lock);
  // Writes to the groups, so it must run while they still exist.
  for (CHistSchGroup* group : m_list) group->m_pQueue.store(nullptr);
  m_list.clear();
}

// ---- The scheduler ----

CHistScheduler::~CHistScheduler() {
  // The scheduler thread must have ended before Clear takes away the nodes that its ticks walk
  // through.
  Stop();
  Clear();
  // The engine the runs call may go after this: every cleared tree has gone first.
  for (std::thread& reaper : m_reapers) reaper.join();
}

void CHistScheduler::Clear() {
  // Comes first because the queue holds plain pointers into the tree that is about to go.
  m_queue.Clear();
  // Runs still in an engine step end on their own: the tree goes once they have, not here.
  std::vector<CHistSchGroup*> running;
  for (CHistSchGroup* group : GetGroups()) {
    if (!group->IsRunActive()) continue;
    // Every active run is told to stop before any is waited for, so they wind down side by side.
    group->AbandonRun();
    running.push_back(group);
  }
  if (running.empty()) {
    CHistSchNode::Clear();
    return;
  }
  // Moving the map moves the owning pointers, not the nodes, so the group pointers in running stay
  // valid in the reaper thread.
  auto tree =
      std::make_shared<std::map<WORD, std::unique_ptr<CHistSchNode>>>(std::move(m_children));
  m_children.clear();
  // Cuts the old tree from the scheduler: its groups now get null from GetScheduler and no longer
  // reach the queue or the window.
  for (auto& [key, node] : *tree) node->m_pParent = nullptr;
  m_reapers.emplace_back([tree, running]() mutable {
    // Each run reads its group, so the nodes may be destroyed only after all these threads have
    // ended.
    for (CHistSchGroup* group : running) group->JoinRun();
    tree->clear();
  });
}

std::vector<CHistSchGroup*> CHistScheduler::GetGroups() const {
  std::vector<CHistSchGroup*> groups;
  std::vector<CHistSchNode*> exchanges;
  GetChildren(exchanges);
  for (CHistSchNode* exch : exchanges) {
    std::vector<CHistSchNode*> symbols;
    exch->GetChildren(symbols);
    for (CHistSchNode* symbol : symbols) {
      std::vector<CHistSchNode*> nodes;
      symbol->GetChildren(nodes);
      for (CHistSchNode* node : nodes)
        if (auto* group = dynamic_cast<CHistSchGroup*>(node)) groups.push_back(group);
    }
  }
  return groups;
}

CHistSchGroup* CHistScheduler::FindGroup(const void* pGroup) const {
  for (CHistSchGroup* group : GetGroups())
    if (group == pGroup) return group;
  return nullptr;
}

void CHistScheduler::TickAll(BOOL bTimer) { CHistSchNode::Tick(bTimer); }

BOOL CHistScheduler::Load() {
  CXmlDoc doc;
  if (!LoadProgramConfig(doc)) {
    // The other source, the file of the setup and download item named after the application,
    // needs those items, which the program does not keep yet: no name, nothing to load.
    QoLog().Write(QOLOG_INFO, "HistData: no configuration document; the schedule is unchanged");
    return TRUE;
  }
  // The installation folder's document of that name may be the rights document, which holds
  // no schedule: the resource library's copy of the configuration then gives it.
  if (!doc.GetDocument().select_node("/Configuration/HistData")) {
    CXmlDoc shipped;
    if (LoadXmlResource(shipped, CUserFolders::ProgramXmlName(win::GetModulePath())) &&
        shipped.GetDocument().select_node("/Configuration/HistData")) {
      LoadFrom(shipped.GetDocument());
      return TRUE;
    }
  }
  // A document without HistData still replaces the schedule: LoadFrom then clears the tree and
  // adds nothing, unlike a missing document, which leaves it as it was.
  LoadFrom(doc.GetDocument());
  return TRUE;
}

void CHistScheduler::LoadFrom(const pugi::xml_document& doc) {
  const pugi::xpath_node_set exchanges = doc.select_nodes("/Configuration/HistData/Exch");
  CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  Clear();
  int position = 0;
  for (const pugi::xpath_node& xe : exchanges) {
    const pugi::xml_node e = xe.node();
    // Counts skipped elements too, so m_nOrder is the place in the document: if the second Exch is
    // malformed, the third still gets 3.
    ++position;
    long exchId = 0;
    // The range is that of the WORD key in the parent's map, so the casts below lose nothing.
    if (!AttrNumber(e, "ID", 0, 0xFFFF, &exchId)) {
      QoLog().Write(QOLOG_ERROR, "HistData: an Exch without a usable ID skipped");
      continue;
    }
    // An ID that occurs again adds to the node already there: its weekdays, holidays and symbols
    // are merged, while the order stays that of the first element.
    auto* exch = dynamic_cast<CHistSchExch*>(FindChild(static_cast<WORD>(exchId)));
    if (!exch) {
      auto node = std::make_unique<CHistSchExch>();
      node->m_nId = static_cast<int>(exchId);
      node->m_nOrder = position;
      exch = static_cast<CHistSchExch*>(AddChild(static_cast<WORD>(exchId), std::move(node)));
    }
    exch->AddWeekDays(CutText(e.attribute("WeekDay").value(), 128));
    exch->AddHolidays(CutText(e.attribute("Holiday").value(), 2304));
    for (pugi::xml_node s : e.children("Symbol")) {
      long type = 0;
      if (!AttrNumber(s, "Type", 0, 0xFFFF, &type)) {
        QoLog().Write(QOLOG_ERROR, "HistData: exchange %ld: a Symbol without a usable Type skipped",
                      exchId);
        continue;
      }
      auto* symbol = dynamic_cast<CHistSchSymbol*>(exch->FindChild(static_cast<WORD>(type)));
      if (!symbol) {
        auto node = std::make_unique<CHistSchSymbol>();
        node->m_nId = static_cast<int>(type);
        node->m_nOrder = static_cast<int>(type);
        node->m_strName = CutText(s.attribute("Name").value(), 128);
        node->m_strText2 = CutText(s.attribute("SubType").value(), 128);
        symbol =
            static_cast<CHistSchSymbol*>(exch->AddChild(static_cast<WORD>(type), std::move(node)));
      }
      for (pugi::xml_node g : s.children("SchGroup")) {
        long groupId = 0;
        if (!AttrNumber(g, "ID", 0, 0xFFFF, &groupId)) {
          QoLog().Write(QOLOG_ERROR, "HistData: %ld,%ld: a SchGroup without a usable ID skipped",
                        exchId, type);
          continue;
        }
        auto* group = dynamic_cast<CHistSchGroup*>(symbol->FindChild(static_cast<WORD>(groupId)));
        if (!group) {
          auto node = std::make_unique<CHistSchGroup>();
          node->m_nId = static_cast<int>(groupId);
          node->m_nOrder = static_cast<int>(groupId);
          node->m_strName = CutText(g.attribute("Name").value(), 128);
          group = static_cast<CHistSchGroup*>(
              symbol->AddChild(static_cast<WORD>(groupId), std::move(node)));
        }
        long isDefault = 0;
        group->m_nDefault = AttrNumber(g, "Default", -0x7FFFFFFF, 0x7FFFFFFF, &isDefault)
                                ? static_cast<int>(isDefault)
                                : 0;
        std::time_t start = 0;
        int length = 0;
        const std::string window = CutText(g.attribute("Time").value(), 128);
        // The configured window is set first and the user's stored one replaces it below. If the
        // stored text cannot be read, the configured window therefore stays in force.
        if (group->ParseTimeWindow(window, &start, &length)) {
          group->m_cfgStart = start;
          group->m_nCfgLength = length;
          group->SetNextStart(start, length);
        } else if (!window.empty()) {
          QoLog().Write(QOLOG_ERROR, "HistData: %s: window '%s' not read",
                        group->ValueName().c_str(), window.c_str());
        }
        // Needs the parent links that AddChild has set; before that the exchange and type would
        // read 0 and the settings would not be found.
        const std::string valueName = group->ValueName();
        DWORD policy = 0;
        // Without a stored value a new group keeps policy 0, so it does not run on schedule until
        // it is enabled.
        if (reg.GetProfileDword(kPolicySection, valueName.c_str(), &policy))
          group->SetPolicyValue(static_cast<int>(policy));
        const std::string userWindow = reg.GetProfileString(kTimeSection, valueName.c_str(), "");
        if (!userWindow.empty()) {
          if (group->ParseTimeWindow(userWindow, &start, &length))
            group->SetNextStart(start, length);
          else
            QoLog().Write(QOLOG_ERROR, "HistData: %s: the user's window '%s' not read",
                          valueName.c_str(), userWindow.c_str());
        }
        for (pugi::xml_node t : g.children("TA")) {
          long entryId = 0;
          if (!AttrNumber(t, "ID", -0x7FFFFFFF, 0x7FFFFFFF, &entryId)) {
            QoLog().Write(QOLOG_ERROR, "HistData: %s: a TA without a usable ID skipped",
                          valueName.c_str());
            continue;
          }
          auto entry = std::make_unique<CHistSchTA>();
          entry->m_nId = static_cast<int>(entryId);
          entry->m_pGroup = group;
          for (const std::string& item : SplitList(t.attribute("FreqType").value())) {
            long freq = 0;
            if (!ParseNumber(item, 0, 255, &freq)) {
              QoLog().Write(QOLOG_ERROR, "HistData: %s: frequency '%s' skipped", valueName.c_str(),
                            item.c_str());
              continue;
            }
            entry->m_arrFreqs.push_back(static_cast<BYTE>(freq));
          }
          DWORD last = 0;
          // The group pointer and the frequencies must be in place by now, as both are part of the
          // name. Without a stored value the entry stays at -1, never run.
          if (reg.GetProfileDword(kLastDutySection, entry->ValueName().c_str(), &last))
            entry->m_lastRun.Set(static_cast<int64_t>(last));
          group->m_arrEntries.push_back(std::move(entry));
        }
        // Must follow the entries, whose last runs decide the state. With a run at 18:10 today and
        // a load at 19:00 inside 18:00-20:00, the group is done and its next start moves to the
        // next usable day.
        if (group->GetState() == CHistSchGroup::kDone) group->AdvanceToNextDay();
      }
    }
  }
}

BOOL CHistScheduler::Start() {
  if (m_bRunning.load()) return TRUE;
  // Unnamed: two running programs must not stop each other's scheduler.
  m_hStopEvent = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!m_hStopEvent) return FALSE;
  // Set before the thread starts and taken back if that fails, so IsRunning already holds when the
  // first tick comes.
  m_bRunning.store(true);
  m_hThread = win::StartThread([this] {
    ThreadProc();
    return DWORD(0);
  });
  if (!m_hThread) {
    m_bRunning.store(false);
    ::CloseHandle(m_hStopEvent);
    m_hStopEvent = nullptr;
    return FALSE;
  }
  return TRUE;
}

// The wait on the stop event is also the timer: the first tick comes 5 s after the start, and the
// time a tick takes adds to the interval. A stop during a tick takes effect when that tick has
// ended.
void CHistScheduler::ThreadProc() {
  while (::WaitForSingleObject(m_hStopEvent, kTickMs) == WAIT_TIMEOUT) TickAll(TRUE);
}

// Must not be called on the scheduler thread, which would wait for itself. If the scheduler is not
// running nothing happens, and the user's runs are not cancelled either.
void CHistScheduler::Stop() {
  if (!m_bRunning.load()) return;
  // The thread goes first, so that no tick of its own runs beside the stop's.
  ::SetEvent(m_hStopEvent);
  ::WaitForSingleObject(m_hThread, INFINITE);
  ::CloseHandle(m_hThread);
  ::CloseHandle(m_hStopEvent);
  m_hThread = nullptr;
  m_hStopEvent = nullptr;
  m_bRunning.store(false);
  // Runs on the calling thread and cancels the groups' runs one after another, each wait taking up
  // to 15 s.
  TickAll(FALSE);
}
