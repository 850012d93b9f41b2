#include "qo/services/ServerGroupChangeSvcImpl.h"

#include <algorithm>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "win/TextUtil.h"

namespace {

constexpr int kGroupIdItem = 29;
constexpr int kGroupNameItem = 30;
constexpr int kGroupIdsItem = 31;
constexpr int kGroupNamesItem = 32;

std::string GroupItem(int item) {
  char buffer[1024] = {};
  QOVGetUserInfo(item, buffer, "");
  return buffer;
}

std::vector<std::string> OtherGroups(int listItem, const std::string& current) {
  std::vector<std::string> pieces = win::Split(GroupItem(listItem), ',', win::SplitEmpty::Drop);
  pieces.erase(std::remove(pieces.begin(), pieces.end(), current), pieces.end());
  return pieces;
}

}  // namespace

CServerGroupChangeSvcImpl::CServerGroupChangeSvcImpl(Switcher switcher)
    : m_switcher(std::move(switcher)) {}

std::string CServerGroupChangeSvcImpl::CurrentServerGroupID() {
  const std::string id = GroupItem(kGroupIdItem);
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::CurrentServerGroupID(): %s", id.c_str());
  return id;
}

std::string CServerGroupChangeSvcImpl::CurrentServerGroupName() {
  const std::string name = GroupItem(kGroupNameItem);
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::CurrentServerGroupName(): %s",
                name.c_str());
  return name;
}

std::vector<std::string> CServerGroupChangeSvcImpl::OtherServerGroupIDs() {
  return OtherGroups(kGroupIdsItem, GroupItem(kGroupIdItem));
}

std::vector<std::string> CServerGroupChangeSvcImpl::OtherServerGroupNames() {
  return OtherGroups(kGroupNamesItem, GroupItem(kGroupNameItem));
}

BOOL CServerGroupChangeSvcImpl::HandleChangeServerGroup(const std::string& id) {
  if (!m_switcher) return FALSE;
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::HandleChangeServerGroup()");
  return m_switcher(id) ? TRUE : FALSE;
}
