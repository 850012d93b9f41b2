// Agents of the trading windows: looked up by id, finished by their users and deleted by the
// manager at the next look-up; lists that only point at them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qo/base/QoAgent.h"

namespace {

// Counts what happens to it, in a log that outlives it.
struct CAgentLog {
  int notified = 0;
  int finished = 0;
  int deleted = 0;
  void* lastContext = nullptr;
};

class CTestAgent : public CQoAgent {
 public:
  CTestAgent(int id, CAgentLog* log) : m_id(id), m_log(log) {}
  ~CTestAgent() override { ++m_log->deleted; }
  int GetID() override { return m_id; }
  int Notify() override { return ++m_log->notified; }
  BOOL Finish(void* pContext) override {
    ++m_log->finished;
    m_log->lastContext = pContext;
    return CQoAgent::Finish(pContext);
  }

 private:
  int m_id;
  CAgentLog* m_log;
};

}  // namespace

TEST(QoAgent, TheBaseAgentIsMadeByNameAndFinishes) {
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CQoAgent"));
  auto* agent = dynamic_cast<CQoAgent*>(made.get());
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->GetID(), 0);
  EXPECT_EQ(agent->Notify(), 0);
  EXPECT_FALSE(agent->IsFinished());
  EXPECT_TRUE(agent->Finish(nullptr));
  EXPECT_TRUE(agent->IsFinished());
}

TEST(QoAgent, AFinishedAgentLeavesAtTheNextLookUp) {
  CAgentLog log;
  CAgentMgr mgr;
  auto* agent = new CTestAgent(5, &log);
  ASSERT_TRUE(mgr.Add(agent));
  EXPECT_EQ(mgr.Find(5), agent);
  agent->Finish(nullptr);
  EXPECT_EQ(log.deleted, 0);  // finishing never deletes
  EXPECT_EQ(mgr.Find(5), nullptr);
  EXPECT_EQ(log.deleted, 1);
  EXPECT_EQ(mgr.GetCount(), 0);
}

TEST(QoAgent, AnIdTakenByAnUnfinishedAgentRefusesASecond) {
  CAgentLog first, second;
  CAgentMgr mgr;
  auto* a = new CTestAgent(5, &first);
  ASSERT_TRUE(mgr.Add(a));
  auto b = std::make_unique<CTestAgent>(5, &second);
  EXPECT_FALSE(mgr.Add(b.get()));  // the caller keeps b
  EXPECT_EQ(mgr.Find(5), a);
  EXPECT_FALSE(mgr.Add(nullptr));
  // Once the first is finished, the id is free again: the look-up inside Add deletes it.
  a->Finish(nullptr);
  EXPECT_TRUE(mgr.Add(b.release()));
  EXPECT_EQ(first.deleted, 1);
  EXPECT_EQ(mgr.GetCount(), 1);
}

TEST(QoAgent, LookUpsRemovalAndNotices) {
  CAgentLog log;
  {
    CAgentMgr mgr;
    for (int id : {3, 1, 2}) ASSERT_TRUE(mgr.Add(new CTestAgent(id, &log)));
    EXPECT_EQ(mgr.Find(9), nullptr);  // never added: nothing changes
    EXPECT_EQ(mgr.GetCount(), 3);
    mgr.NotifyAll();
    EXPECT_EQ(log.notified, 3);
    EXPECT_TRUE(mgr.Remove(2));
    EXPECT_EQ(log.deleted, 1);
    EXPECT_TRUE(mgr.Remove(9));  // nothing there
    EXPECT_EQ(mgr.GetCount(), 2);
  }
  EXPECT_EQ(log.deleted, 3);  // the manager deleted the rest
}

TEST(QoAgent, AListFinishesItsAgentsInOrderWithoutDeletingThem) {
  CAgentLog log;
  CTestAgent a(1, &log), b(2, &log);
  CQoAgentList list;
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_TRUE(list.Add(&a));
  EXPECT_TRUE(list.Add(&b));
  EXPECT_TRUE(list.Add(&a));  // twice
  EXPECT_TRUE(list.Remove(&b));
  EXPECT_TRUE(list.Remove(&b));  // not listed any more: still TRUE
  EXPECT_FALSE(list.Remove(nullptr));
  int context = 0;
  list.FinishAll(&context);
  EXPECT_EQ(log.finished, 2);  // a, twice
  EXPECT_EQ(log.lastContext, &context);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(log.deleted, 0);
  EXPECT_TRUE(a.IsFinished());
  EXPECT_FALSE(b.IsFinished());
}
