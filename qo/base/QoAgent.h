#pragma once
// Agents: small objects that stand for one pending piece of work of a trading window (a trade,
// an order, a symbol change). Other code looks them up by id, notifies them and marks them
// finished; a finished agent in a manager is removed and deleted the next time anybody looks
// its id up, so code that finishes an agent never deletes it itself.
//
// UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "win/RuntimeClass.h"
#include "win/Types.h"

class CQoAgent : public CObject {
  DECLARE_DYNCREATE(CQoAgent)

 public:
  CQoAgent() = default;
  ~CQoAgent() override = default;

  // The key the agent is kept under; the base has 0.
  virtual int GetID() { return 0; }
  // Called for every agent of a manager by NotifyAll; the base does nothing.
  virtual int Notify() { return 0; }
  // Marks the agent finished; derived agents may do more with the context.
  virtual BOOL Finish(void* pContext);

  BOOL IsFinished() const { return m_nFinished != 0; }

 protected:
  int m_nFinished = 0;
};

// Agents by id. The manager owns the agents it holds and deletes them when they leave.
class CAgentMgr {
 public:
  CAgentMgr() = default;
  ~CAgentMgr();
  CAgentMgr(const CAgentMgr&) = delete;
  CAgentMgr& operator=(const CAgentMgr&) = delete;

  // Takes the agent under its id. FALSE for null and while an unfinished agent holds that id
  // (the caller then keeps the agent); a finished one there is deleted first.
  BOOL Add(CQoAgent* pAgent);
  // The agent of the id; null when none, and a finished one is deleted and answers null.
  CQoAgent* Find(uint32_t nId);
  // Deletes the agent of the id (when there is one); TRUE.
  BOOL Remove(uint32_t nId);
  // Notify of every agent, in id order.
  void NotifyAll();
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_agents.size()); }

 private:
  std::map<uint32_t, std::unique_ptr<CQoAgent>> m_agents;
};

// Agents of one window in the order they were added; the list does not own them.
class CQoAgentList {
 public:
  CQoAgentList() = default;
  ~CQoAgentList() { Clear(); }
  CQoAgentList(const CQoAgentList&) = delete;
  CQoAgentList& operator=(const CQoAgentList&) = delete;

  // FALSE for null; an agent may be listed more than once.
  BOOL Add(CQoAgent* pAgent);
  // Takes out the first entry of the agent (when listed); FALSE for null.
  BOOL Remove(CQoAgent* pAgent);
  // Finish with the context on every entry in order, then empties the list.
  void FinishAll(void* pContext);
  void Clear() { m_agents.clear(); }
  int GetCount() const { return static_cast<int>(m_agents.size()); }

 private:
  std::vector<CQoAgent*> m_agents;  // not owned
};
