#include "qo/base/QoAgent.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CQoAgent, CObject)

BOOL CQoAgent::Finish(void*) {
  m_nFinished = 1;
  return TRUE;
}

CAgentMgr::~CAgentMgr() { RemoveAll(); }

BOOL CAgentMgr::Add(CQoAgent* pAgent) {
  if (!pAgent) return FALSE;
  const auto id = static_cast<uint32_t>(pAgent->GetID());
  if (Find(id)) return FALSE;
  m_agents[id].reset(pAgent);
  return TRUE;
}

CQoAgent* CAgentMgr::Find(uint32_t nId) {
  const auto it = m_agents.find(nId);
  if (it == m_agents.end()) return nullptr;
  if (it->second && it->second->IsFinished()) {
    m_agents.erase(it);
    return nullptr;
  }
  return it->second.get();
}

BOOL CAgentMgr::Remove(uint32_t nId) {
  Find(nId);
  m_agents.erase(nId);
  return TRUE;
}

void CAgentMgr::NotifyAll() {
  // An agent's Notify may add or remove agents: walk a snapshot of the ids.
  std::vector<uint32_t> ids;
  ids.reserve(m_agents.size());
  for (const auto& [id, agent] : m_agents) ids.push_back(id);
  for (uint32_t id : ids) {
    const auto it = m_agents.find(id);
    if (it != m_agents.end() && it->second) it->second->Notify();
  }
}

void CAgentMgr::RemoveAll() {
  // An agent's destructor may call back into the manager: it finds the map already empty.
  auto agents = std::move(m_agents);
  m_agents.clear();
}

BOOL CQoAgentList::Add(CQoAgent* pAgent) {
  if (!pAgent) return FALSE;
  m_agents.push_back(pAgent);
  return TRUE;
}

BOOL CQoAgentList::Remove(CQoAgent* pAgent) {
  if (!pAgent) return FALSE;
  const auto it = std::find(m_agents.begin(), m_agents.end(), pAgent);
  if (it != m_agents.end()) m_agents.erase(it);
  return TRUE;
}

void CQoAgentList::FinishAll(void* pContext) {
  // Finish may touch the list; it is emptied once all were told.
  const std::vector<CQoAgent*> agents = m_agents;
  for (CQoAgent* agent : agents)
    if (agent) agent->Finish(pContext);
  m_agents.clear();
}
