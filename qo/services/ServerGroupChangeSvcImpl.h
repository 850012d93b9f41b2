#pragma once
// The server-group service: the quote engine's current server group and the other groups the
// login service offers, and the switch to another one. The switch itself belongs to the real-time
// quote connection's manager, which the creator hands in (this layer sits below the managers).
// Held through a shared pointer. UI thread.

#include <functional>
#include <string>
#include <vector>

#include "qo/services/ServerGroupChangeSvc.h"
#include "win/Types.h"

class CServerGroupChangeSvcImpl : public CServerGroupChangeSvc {
 public:
  // Asks the real-time quote connection's manager to switch to a group; false (nothing asked)
  // while there is no such manager.
  using Switcher = std::function<bool(const std::string& groupId)>;

  explicit CServerGroupChangeSvcImpl(Switcher switcher = Switcher());
  ~CServerGroupChangeSvcImpl() override = default;

  // Login information items 29 and 30.
  std::string CurrentServerGroupID() override;
  std::string CurrentServerGroupName() override;
  // Items 31 and 32 split at commas, without the first piece equal to the current id (name);
  // empty pieces dropped.
  std::vector<std::string> OtherServerGroupIDs() override;
  std::vector<std::string> OtherServerGroupNames() override;
  // FALSE without the manager (no switcher, or it answers false); else TRUE once asked.
  BOOL HandleChangeServerGroup(const std::string& id) override;

 private:
  Switcher m_switcher;
};
