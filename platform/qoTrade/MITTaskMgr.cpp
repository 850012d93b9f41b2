/*
 * Moves each held order one way through its states: AddTask stores it as Waiting, OnQuotePrice
 * turns it to Fired and queues its key, and SendFiredOrders ends it as Sent or Failed; CancelTask
 * can end it only while it waits. A touch may come on any thread, so it merely posts a message to
 * a hidden window, whose handler drains the queue. Tasks change under the task lock, copies are
 * taken there, and the sinks are told after it is released. Ended tasks stay listed until Clear.
 */
#include "qoTrade/MITTaskMgr.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "win/Messages.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

// The hidden window's one message: fired orders are due.
constexpr UINT kSendDue = WM_APP + 0x4D1;
constexpr char kTaskKind[] = "觸價單";
constexpr char kCancellable[] = "Y";
constexpr char kNotCancellable[] = "N";
// The roles of the texts (MITTaskSink.h).
constexpr int kTextKind = 0, kTextId = 1, kTextCancel = 2, kTextFired = 4, kTextState = 6,
              kTextAnswer = 7;

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, so threads asking for the time at once do not share
  // a buffer.
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, format, &local);
  return text;
}

bool Touched(const COrder& order, double price) {
  // A zero price would otherwise satisfy every waiting buy. With a touch price of 100, a buy fires
  // at 100 or 99.5 but not at 100.5; a sell fires at 100 or 100.5 but not at 99.5.
  if (price <= 0) return false;
  // A buy waits for the market to come down to its price, a sell for it to come up.
  return order.m_nSide == NX_SIDE_BUY ? price <= order.m_dPrice2 : price >= order.m_dPrice2;
}

}  // namespace

// Serves both as the manager's record and, copied, as the task the sinks read.
struct CMITTaskMgr::Task final : IMITTask {
  std::string key;
  std::string quoteSymbol;  // the symbol as quotes name it ("FITX00.TF")
  bool pooled = false;      // its symbol was added to the pool for it
  COrder order;
  MIT_TASK_TEXTS texts;
  MITTaskState state = MITTaskState::Waiting;

  void GetKey(std::string& strKey) const override { strKey = key; }
  const COrder* GetOrder() const override { return &order; }
  void GetTexts(MIT_TASK_TEXTS& out) const override { out = texts; }
  // Change the state only through here, so that the state text and the cancel mark follow it. The
  // mark is "Y" only for Waiting, the one state CancelTask accepts.
  void SetState(MITTaskState s) {
    state = s;
    texts.text[kTextState] = StateText(s);
    texts.text[kTextCancel] = s == MITTaskState::Waiting ? kCancellable : kNotCancellable;
  }
};

// Carries the sending over to the UI thread: a posted message is handled on the thread that
// created the window, whichever thread posted it.
class CMITTaskMgr::CSendWnd : public CWnd {
 public:
  explicit CSendWnd(CMITTaskMgr* pMgr) : m_pMgr(pMgr) {}

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != kSendDue) return CWnd::OnMessage(message, wParam, lParam, pResult);
    m_pMgr->SendFiredOrders();
    *pResult = 0;
    return TRUE;
  }

 private:
  CMITTaskMgr* m_pMgr;
};

CMITTaskMgr::CMITTaskMgr() = default;

CMITTaskMgr::~CMITTaskMgr() {
  // The handle is cleared before the window goes, so a PostSend that reads it from here on posts
  // nothing.
  m_hSendWnd = nullptr;
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->DestroyWindow();
}

const char* CMITTaskMgr::StateText(MITTaskState state) {
  switch (state) {
    case MITTaskState::Waiting:
      return "等待觸價";
    case MITTaskState::Fired:
      return "已觸價";
    case MITTaskState::Sent:
      return "已送出";
    case MITTaskState::Failed:
      return "送單失敗";
    case MITTaskState::Cancelled:
      return "已刪除";
  }
  return "";
}

std::string CMITTaskMgr::GetTaskTime() const { return LocalTimeText("%Y%m%d %H%M%S"); }

void CMITTaskMgr::SetAccountAuthorized(const std::string& account) {
  std::lock_guard<std::mutex> lock(m_taskLock);
  if (!account.empty()) m_authorized.insert(account);
}

void CMITTaskMgr::RegisterAccount(const std::string&, const std::string& account,
                                  const std::string&, int, int) {
  SetAccountAuthorized(account);
}

BOOL CMITTaskMgr::IsAccountAuthorized(const std::string& account) const {
  std::lock_guard<std::mutex> lock(m_taskLock);
  return m_authorized.count(account) ? TRUE : FALSE;
}

std::string CMITTaskMgr::AddTask(const COrder& order) {
  if (order.m_strAccountID.empty() || order.m_strSymbol.empty() || order.m_nVolume <= 0 ||
      order.m_dPrice2 <= 0 || (order.m_nSide != NX_SIDE_BUY && order.m_nSide != NX_SIDE_SELL))
    return std::string();
  // The window must belong to the UI thread, so a call from another thread does not make it. If
  // creation fails, m_pWnd stays null and the next AddTask on the UI thread tries again.
  if (!m_pWnd && win::IsUiThread()) {
    auto wnd = std::make_unique<CSendWnd>(this);
    if (wnd->CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0)) {
      // The handle is kept apart in an atomic because quote threads read it in PostSend without a
      // lock.
      m_hSendWnd = wnd->GetSafeHwnd();
      m_pWnd = std::move(wnd);
    }
  }
  std::vector<std::unique_ptr<Task>> told;
  std::string key;
  {
    std::lock_guard<std::mutex> lock(m_taskLock);
    auto task = std::make_unique<Task>();
    char id[16];
    // The number is padded to six digits, so the first key is "M000001"; a larger number just
    // makes the key longer and still fits the buffer.
    std::snprintf(id, sizeof id, "M%06u", m_nNextId++);
    task->key = id;
    task->order = order;
    // OnQuotePrice compares this string exactly, so it must have the form in which quotes name the
    // symbol.
    task->quoteSymbol = COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
    // The pool's quotes of the symbol are what touch the task (UI thread only).
    if (win::IsUiThread() && StockMgr()->GetSafeHwnd())
      task->pooled = StockMgr()->AddPoolStockKey(task->quoteSymbol, 1) != FALSE;
    if (task->order.m_nOrderTime == 0)
      task->order.m_nOrderTime = static_cast<int32_t>(std::time(nullptr));
    task->texts.text[kTextKind] = kTaskKind;
    task->texts.text[kTextId] = id;
    task->SetState(MITTaskState::Waiting);
    key = task->key;
    // The copy must come before the move below, which leaves the local pointer null.
    told.push_back(CopyOf(*task));
    m_tasks.push_back(std::move(task));
  }
  Tell(MIT_LIST_ADDED, told, order.m_strAccountID);
  return key;
}

int CMITTaskMgr::CancelTask(const std::string& account, const std::string& key) {
  std::vector<std::unique_ptr<Task>> told;
  {
    std::lock_guard<std::mutex> lock(m_taskLock);
    for (auto& task : m_tasks) {
      // Key and account must both match; a key given with another account finds nothing and the
      // call returns 0.
      if (task->key != key || task->order.m_strAccountID != account) continue;
      if (task->state != MITTaskState::Waiting) return 0;
      task->SetState(MITTaskState::Cancelled);
      ReleaseSymbol(*task);
      told.push_back(CopyOf(*task));
      break;
    }
  }
  if (told.empty()) return 0;
  Tell(MIT_LIST_CHANGED, told, account);
  return 1;
}

int CMITTaskMgr::OnQuotePrice(const std::string& symbol, double price) {
  std::vector<std::unique_ptr<Task>> told;
  {
    std::lock_guard<std::mutex> lock(m_taskLock);
    for (auto& task : m_tasks) {
      // Only a waiting task fires: the touch that takes it is the only one that queues it.
      if (task->state != MITTaskState::Waiting || task->quoteSymbol != symbol ||
          !Touched(task->order, price))
        continue;
      task->SetState(MITTaskState::Fired);
      task->order.m_dCurPrice = price;
      task->texts.text[kTextFired] = LocalTimeText("%H:%M:%S");
      // The key is queued, not a pointer, since Clear may destroy the task before its order is
      // sent.
      m_fired.push_back(task->key);
      told.push_back(CopyOf(*task));
    }
  }
  if (told.empty()) return 0;
  // One message is enough for all tasks fired here, because the handler empties the whole queue.
  PostSend();
  // Tell takes a single account, and the fired tasks may belong to different ones, so each is told
  // by itself.
  for (const auto& task : told) {
    std::vector<std::unique_ptr<Task>> one;
    one.push_back(CopyOf(*task));
    Tell(MIT_LIST_CHANGED, one, task->order.m_strAccountID);
  }
  return static_cast<int>(told.size());
}

void CMITTaskMgr::PostSend() {
  // With no window nothing is posted; the keys then wait in the queue until SendFiredOrders runs.
  if (HWND hWnd = m_hSendWnd.load()) ::PostMessage(hWnd, kSendDue, 0, 0);
}

// Each round locks to take one key and copy its order, sends with the lock released, then locks
// again to record the outcome. Quotes and queries are therefore not held up while the broker call
// runs.
int CMITTaskMgr::SendFiredOrders() {
  int sent = 0;
  for (;;) {
    COrder order;
    std::string key;
    {
      std::lock_guard<std::mutex> lock(m_taskLock);
      if (m_fired.empty()) break;
      key = m_fired.front();
      // The key leaves the queue before the send, so a nested or later call cannot take the same
      // order again.
      m_fired.pop_front();
      auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                             [&](const auto& t) { return t->key == key; });
      if (it == m_tasks.end() || (*it)->state != MITTaskState::Fired) continue;
      order = (*it)->order;
    }
    // The market order the touch releases: the task's touch price is not the broker's.
    order.m_dPrice2 = 0;
    std::string answer;
    int ok = 0;
    if (m_pSender) {
      ok = m_pSender->SendMITOrder(order, answer);
    } else {
      int accepted = 0;
      // Both a nonzero result and an accepted order are needed: a call that succeeds with accepted
      // at 0 makes the task Failed, with the send message as its answer.
      ok = DealMgr()->SendOrder(&order, SEND_NEW, &accepted) && accepted > 0;
      answer = ok ? order.m_strOrderNo : order.m_strSendMsg;
    }
    // Counts attempts, refused orders included: two orders sent with one refused give 2.
    ++sent;
    std::vector<std::unique_ptr<Task>> told;
    std::string account;
    {
      // The task is looked up again by key, because the list may have changed while the lock was
      // free. If it is gone, no sink is told.
      std::lock_guard<std::mutex> lock(m_taskLock);
      for (auto& task : m_tasks) {
        if (task->key != key) continue;
        task->SetState(ok ? MITTaskState::Sent : MITTaskState::Failed);
        ReleaseSymbol(*task);
        task->texts.text[kTextAnswer] = answer;
        account = task->order.m_strAccountID;
        told.push_back(CopyOf(*task));
        break;
      }
    }
    if (!told.empty()) Tell(MIT_LIST_CHANGED, told, account);
  }
  return sent;
}

int CMITTaskMgr::QueryTasks(const std::string&, const std::string& account, const std::string&,
                            int, int) {
  if (account.empty()) return 0;
  std::vector<std::unique_ptr<Task>> told;
  {
    std::lock_guard<std::mutex> lock(m_taskLock);
    // The whole list goes newest first, as the task pages list it.
    for (auto it = m_tasks.rbegin(); it != m_tasks.rend(); ++it)
      if ((*it)->order.m_strAccountID == account) told.push_back(CopyOf(**it));
  }
  // An account without tasks is reported too, with an empty list, so a sink learns that there is
  // nothing to show.
  Tell(MIT_LIST_WHOLE, told, account);
  return 1;
}

std::vector<std::string> CMITTaskMgr::GetWaitingSymbols() const {
  std::vector<std::string> symbols;
  std::lock_guard<std::mutex> lock(m_taskLock);
  for (const auto& task : m_tasks)
    if (task->state == MITTaskState::Waiting &&
        std::find(symbols.begin(), symbols.end(), task->quoteSymbol) == symbols.end())
      symbols.push_back(task->quoteSymbol);
  return symbols;
}

int CMITTaskMgr::GetTaskCount() const {
  std::lock_guard<std::mutex> lock(m_taskLock);
  return static_cast<int>(m_tasks.size());
}

void CMITTaskMgr::Clear() {
  std::lock_guard<std::mutex> lock(m_taskLock);
  m_tasks.clear();
  m_fired.clear();
  m_authorized.clear();
  // Numbering starts over, so keys are unique only between two calls of Clear. The sinks stay
  // registered and are not told.
  m_nNextId = 1;
}

void CMITTaskMgr::AddTaskSink(IMITTaskSink* pSink) {
  std::lock_guard<std::mutex> lock(m_sinkLock);
  if (pSink && std::find(m_sinks.begin(), m_sinks.end(), pSink) == m_sinks.end())
    m_sinks.push_back(pSink);
}

void CMITTaskMgr::RemoveTaskSink(IMITTaskSink* pSink) {
  std::lock_guard<std::mutex> lock(m_sinkLock);
  auto it = std::find(m_sinks.rbegin(), m_sinks.rend(), pSink);
  // A reverse iterator's base() is one element further on, hence the step. In A, B, C with B
  // found, it.base() is C and std::next(it).base() is B, the one to erase.
  if (it != m_sinks.rend()) m_sinks.erase(std::next(it).base());
}

void CMITTaskMgr::ReleaseSymbol(Task& task) {
  if (!task.pooled || !win::IsUiThread()) return;
  // The mark is cleared so that one AddPoolStockKey is answered by at most one DelPoolStockKey.
  task.pooled = false;
  StockMgr()->DelPoolStockKey(task.quoteSymbol);
}

std::unique_ptr<CMITTaskMgr::Task> CMITTaskMgr::CopyOf(const Task& task) const {
  return std::make_unique<Task>(task);
}

void CMITTaskMgr::Tell(int nKind, const std::vector<std::unique_ptr<Task>>& tasks,
                       const std::string& account) {
  // The pointers lead into the caller's copies and are good only during the call; a sink that
  // needs a task later must copy what it wants.
  std::vector<const IMITTask*> list;
  list.reserve(tasks.size());
  for (const auto& task : tasks) list.push_back(task.get());
  // The lock is held through all the calls, so once RemoveTaskSink returns, its sink is no longer
  // being called. The mutex is not recursive: a sink must not add or remove sinks, or cause
  // another Tell, from inside OnTaskListChanged.
  std::lock_guard<std::mutex> lock(m_sinkLock);
  for (IMITTaskSink* sink : m_sinks) sink->OnTaskListChanged(nKind, list, account);
}
