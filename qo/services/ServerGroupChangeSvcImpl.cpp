#include "qo/services/ServerGroupChangeSvcImpl.h"

#include <algorithm>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "qo/base/AppLog.h"
#include "win/TextUtil.h"

namespace {

constexpr int kGroupIdItem = QOV_INFO_GROUP_ID;
constexpr int kGroupNameItem = QOV_INFO_GROUP_NAME;
constexpr int kGroupIdsItem = QOV_INFO_GROUP_IDS;
constexpr int kGroupNamesItem = QOV_INFO_GROUP_NAMES;

// The single items fit 127 characters, the lists 1023.
constexpr int kItemBuffer = 128;
constexpr int kListBuffer = 1024;

std::string GroupItem(int item, int size) {
  std::vector<char> buffer(static_cast<size_t>(size), '\0');
  QOVGetLoginInfo(item, buffer.data(), size);
  return buffer.data();
}

std::vector<std::string> OtherGroups(int listItem, const std::string& current) {
  std::vector<std::string> pieces =
      win::Split(GroupItem(listItem, kListBuffer), ',', win::SplitEmpty::Drop);
  // Only the first piece equal to the current one goes.
  const auto it = std::find(pieces.begin(), pieces.end(), current);
  if (it != pieces.end()) pieces.erase(it);
  return pieces;
}

}  // namespace

CServerGroupChangeSvcImpl::CServerGroupChangeSvcImpl(Switcher switcher)
    : m_switcher(std::move(switcher)) {}

std::string CServerGroupChangeSvcImpl::CurrentServerGroupID() {
  const std::string id = GroupItem(kGroupIdItem, kItemBuffer);
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::CurrentServerGroupID(): %s", id.c_str());
  return id;
}

std::string CServerGroupChangeSvcImpl::CurrentServerGroupName() {
  const std::string name = GroupItem(kGroupNameItem, kItemBuffer);
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::CurrentServerGroupName(): %s",
                name.c_str());
  return name;
}

std::vector<std::string> CServerGroupChangeSvcImpl::OtherServerGroupIDs() {
  return OtherGroups(kGroupIdsItem, GroupItem(kGroupIdItem, kItemBuffer));
}

std::vector<std::string> CServerGroupChangeSvcImpl::OtherServerGroupNames() {
  return OtherGroups(kGroupNamesItem, GroupItem(kGroupNameItem, kItemBuffer));
}

BOOL CServerGroupChangeSvcImpl::HandleChangeServerGroup(const std::string& id) {
  if (!m_switcher) return FALSE;
  QoLog().Write(QOLOG_INFO, "CServerGroupChangeSvcImpl::HandleChangeServerGroup()");
  return m_switcher(id) ? TRUE : FALSE;
}
