#pragma once
// The host of the trading model's market-if-touched tasks (CDealMgr::GetMITTaskMgr): orders the
// client holds until the market touches their price, then sends once to the broker. It also
// keeps the accounts whose MIT agreement is in force and the working UID's accounts the tasks
// may run for. CMITTaskMgr (MITTaskMgr.h) is the model's host.

#include <string>

class COrder;
class IMITTaskSink;

class IMITHost2 {
 public:
  // The manager's time, "yyyymmdd hhmmss".
  virtual std::string GetTaskTime() const = 0;
  virtual void SetAccountAuthorized(const std::string& account) = 0;
  virtual void RegisterAccount(const std::string& uid, const std::string& account,
                               const std::string& text, int flag, int value) = 0;
  // Holds the order (its second price the touch price) as a new task; the task's key, empty
  // when the order cannot be a task (no account, symbol, side, quantity or touch price).
  virtual std::string AddTask(const COrder& order) = 0;
  // Cancels a waiting task of the account; nonzero when it was waiting.
  virtual int CancelTask(const std::string& account, const std::string& key) = 0;
  // A traded price of a quote symbol ("FITX00.TF"): every waiting task it touches fires (its
  // order sent once). Any thread. The number of tasks that fired.
  virtual int OnQuotePrice(const std::string& symbol, double price) = 0;
  // Reports the account's task list, newest first, to the sinks (MIT_LIST_WHOLE); nonzero when
  // it did.
  virtual int QueryTasks(const std::string& uid, const std::string& account,
                         const std::string& text, int bReport, int flag) = 0;
  virtual void AddTaskSink(IMITTaskSink* pSink) = 0;
  virtual void RemoveTaskSink(IMITTaskSink* pSink) = 0;

 protected:
  ~IMITHost2() = default;
};
