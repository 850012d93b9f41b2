#pragma once
// The market-if-touched tasks as the task manager hands them to the windows that follow them:
// a task object (its key, its order, its texts) and the sink the manager tells of a changed
// task list. The manager calls its sinks on whichever thread changed the list (a quote thread
// when a task fires), so a sink only copies what it needs and posts it to its window.

#include <string>
#include <vector>

class COrder;

// Event kinds of IMITTaskSink::OnTaskListChanged.
constexpr int MIT_LIST_WHOLE = 0;    // the whole list of an account (the answer to QueryTasks)
constexpr int MIT_LIST_ADDED = 2;    // one task added
constexpr int MIT_LIST_CHANGED = 5;  // one task changed (fired, sent, cancelled)

// The ten texts of a task and its flag. The manager's roles of the texts:
//   0 the task's kind ("觸價單"), 1 the task id, 2 "Y" while it can be cancelled, else "N",
//   4 when it fired (hh:mm:ss), 6 its state, 7 what the broker answered the fired order.
struct MIT_TASK_TEXTS {
  std::string text[10];
  int nFlag = 0;
};

// One task as a notification carries it; valid only during the call.
class IMITTask {
 public:
  virtual void GetKey(std::string& strKey) const = 0;
  // The task's order (its second price the touch price); null when it has none.
  virtual const COrder* GetOrder() const = 0;
  virtual void GetTexts(MIT_TASK_TEXTS& texts) const = 0;

 protected:
  ~IMITTask() = default;
};

// The trading model's notification sink of the market-if-touched tasks. The first ten
// operations belong to the model's other notices; a task-list follower answers them trivially.
class IMITTaskSink {
 public:
  virtual void OnSinkReserved1() = 0;
  virtual void OnSinkReserved2(int a, int b, int c) = 0;
  virtual int OnSinkReserved3() = 0;
  virtual int OnSinkReserved4(int a) = 0;
  virtual std::string OnSinkReserved5() = 0;
  virtual int OnSinkReserved6(int a, int b, int c) = 0;
  virtual int OnSinkReserved7(int a, int b) = 0;
  virtual int OnSinkReserved8(int a, int b, int c) = 0;
  virtual int OnSinkReserved9() = 0;
  virtual int OnSinkReserved10(int a, int b) = 0;
  // The task list of an account changed (MIT_LIST_*): the whole list, or the one task that was
  // added or changed. Called on any thread.
  virtual int OnTaskListChanged(int nKind, const std::vector<const IMITTask*>& tasks,
                                const std::string& strAccount) = 0;

 protected:
  ~IMITTaskSink() = default;
};
