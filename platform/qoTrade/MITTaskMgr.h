#pragma once
// CMITTaskMgr: the trading model's market-if-touched tasks. A task holds an order of a futures
// or options account with its touch price (the order's second price) until a price of its
// symbol touches it: a buy fires at or below the touch price, a sell at or above. A task fires
// once, however many quotes on however many threads touch it at the same moment: the first
// touch takes it from waiting to fired under the manager's lock, and only the one that took it
// queues its order. The queued orders go to the broker from the UI thread (the manager's hidden
// window, or SendFiredOrders), through the order sender (the deal manager's SendOrder unless a
// sender was set). Every change of a task is told to the sinks with the task's copy, on the
// thread that made it.
//
// Locks: the task lock guards the tasks and the queue; the sink lock guards the sinks and is
// held while they are told (sinks only post, never wait on the UI thread); never both at once.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "qoTrade/MITHost.h"
#include "qoTrade/MITTaskSink.h"
#include "qoTrade/Order.h"
#include "win/Types.h"

// Sends the order of a fired task to the broker (UI thread); nonzero when the broker took it,
// with its order number or its refusal in strAnswer.
class IMITOrderSender {
 public:
  virtual int SendMITOrder(COrder& order, std::string& strAnswer) = 0;

 protected:
  ~IMITOrderSender() = default;
};

// States of a task (its text 6 shows them).
enum class MITTaskState { Waiting, Fired, Sent, Failed, Cancelled };

class CMITTaskMgr final : public IMITHost2 {
 public:
  CMITTaskMgr();
  ~CMITTaskMgr();
  CMITTaskMgr(const CMITTaskMgr&) = delete;
  CMITTaskMgr& operator=(const CMITTaskMgr&) = delete;

  // ---- IMITHost2 ----
  std::string GetTaskTime() const override;
  void SetAccountAuthorized(const std::string& account) override;
  void RegisterAccount(const std::string& uid, const std::string& account,
                       const std::string& text, int flag, int value) override;
  std::string AddTask(const COrder& order) override;
  int CancelTask(const std::string& account, const std::string& key) override;
  int OnQuotePrice(const std::string& symbol, double price) override;
  int QueryTasks(const std::string& uid, const std::string& account, const std::string& text,
                 int bReport, int flag) override;
  void AddTaskSink(IMITTaskSink* pSink) override;
  void RemoveTaskSink(IMITTaskSink* pSink) override;

  // ---- The road to the broker ----
  // Null: the deal manager's SendOrder. Kept, not owned.
  void SetOrderSender(IMITOrderSender* pSender) { m_pSender = pSender; }
  // Sends every queued order of a fired task, each once (UI thread); the number sent.
  int SendFiredOrders();
  // The quote symbols of the waiting tasks, each once (the quote pool follows them).
  std::vector<std::string> GetWaitingSymbols() const;

  // ---- State ----
  int GetTaskCount() const;
  BOOL IsAccountAuthorized(const std::string& account) const;
  // Forgets every task, queued or not (the model's end).
  void Clear();

  // A task's texts by its state (kept in one place for the grid and the tests).
  static const char* StateText(MITTaskState state);

 private:
  struct Task;
  class CSendWnd;
  // Tells the sinks of the tasks (copies made under the task lock by the caller).
  void Tell(int nKind, const std::vector<std::unique_ptr<Task>>& tasks,
            const std::string& account);
  std::unique_ptr<Task> CopyOf(const Task& task) const;
  void PostSend();
  // Lets the pool go of a task's symbol once it waits no more (UI thread).
  void ReleaseSymbol(Task& task);

  mutable std::mutex m_taskLock;
  std::vector<std::unique_ptr<Task>> m_tasks;  // oldest first
  std::deque<std::string> m_fired;             // keys of fired tasks whose order is due
  std::set<std::string> m_authorized;
  unsigned m_nNextId = 1;

  std::mutex m_sinkLock;
  std::vector<IMITTaskSink*> m_sinks;  // not owned

  IMITOrderSender* m_pSender = nullptr;
  std::unique_ptr<CSendWnd> m_pWnd;  // made on the UI thread by the first AddTask
  std::atomic<HWND> m_hSendWnd{nullptr};
};
