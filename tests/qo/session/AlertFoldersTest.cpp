// The alert manager's folders as the owners set them again after a login or a settings change:
// the user's data folder, and the sounds in the user's own folder only when the settings are
// kept per account.

#include <gtest/gtest.h>

#include <string>

#include "qo/app/QocMgr.h"
#include "qo/document/UserFolders.h"
#include "qo/services/SysParam.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/SessionManagers.h"

namespace {

class AlertFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    m_strRoot = GetUserFolders()->GetRootFolder();
    ASSERT_FALSE(m_strRoot.empty());
  }
  void TearDown() override {
    GetUserFolders()->SetUserID("");
    GetSysParam()->SetSaveSettingByAcc(0);
    GetSysParam()->SetDataFolder("");
  }
  std::string m_strRoot;
};

TEST_F(AlertFoldersTest, DataFolderAndSoundFolderFollowTheUserAndThePerAccountFlag) {
  const struct {
    const char* user;
    int perAccount;
    const char* data;   // below the root
    const char* sound;  // below the root
  } cases[] = {
      {"amy", 1, "\\User\\amy\\Data\\", "\\User\\amy\\Sound\\"},
      {"amy", 0, "\\User\\amy\\Data\\", "\\User\\Sound\\"},
      {"", 1, "\\User\\Data\\", "\\User\\Sound\\"},
      {"", 0, "\\User\\Data\\", "\\User\\Sound\\"},
  };
  // Where the parameters file lies has nothing to do with the sounds.
  GetSysParam()->SetDataFolder(m_strRoot + "\\Elsewhere");
  CQocMgr owner;
  CMgrAlert& alerts = owner.MgrAlert();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + std::to_string(c.perAccount));
    GetUserFolders()->SetUserID(c.user);
    GetSysParam()->SetSaveSettingByAcc(c.perAccount);
    alerts.SetDataFolder("stale");
    alerts.SetSoundFolder("stale");
    owner.ResetAlertSoundFolder();
    EXPECT_EQ(alerts.GetDataFolder(), m_strRoot + c.data);
    EXPECT_EQ(alerts.GetSoundFolder(), m_strRoot + c.sound);
  }
}

}  // namespace
