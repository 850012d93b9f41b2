// The registry accessor: keys opened with the caller's access mask under the application's
// key, reads that never create keys, and the section listing of the login-service manager.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qo/base/RegistryManager.h"

namespace {

class RegistryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A company and profile of this test only.
    m_strCompany = "QoTest\\" + std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    RegDeleteKey(HKEY_CURRENT_USER, ("Software\\" + m_strCompany).c_str());
  }
  void Names(CRegistryManager& manager) { manager.SetApplicationNames(m_strCompany, "App"); }
  bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, ("Software\\" + m_strCompany + path).c_str(), 0, KEY_READ,
                     &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }
  std::string m_strCompany;
};

}  // namespace

TEST_F(RegistryManagerTest, AWriterKeepsValuesThatAReaderReadsBack) {
  CRegistryManager writer(HKEY_CURRENT_USER, KEY_WRITE);
  Names(writer);
  EXPECT_TRUE(writer.WriteProfileString("Settings", "LastServer", "qov.example"));
  EXPECT_TRUE(writer.WriteProfileInt("Settings", "Width", -5));
  EXPECT_TRUE(writer.WriteProfileDword("Settings", "Flags", 0x80000001u));

  CRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  Names(reader);
  EXPECT_EQ(reader.GetProfileString("Settings", "LastServer", "none"), "qov.example");
  EXPECT_EQ(static_cast<int>(reader.GetProfileInt("Settings", "Width", 0)), -5);
  DWORD flags = 0;
  EXPECT_TRUE(reader.GetProfileDword("Settings", "Flags", &flags));
  EXPECT_EQ(flags, 0x80000001u);
  // Kinds do not mix: a number read as text gives the default, text read as a number too.
  EXPECT_EQ(reader.GetProfileString("Settings", "Width", "dflt"), "dflt");
  EXPECT_EQ(reader.GetProfileInt("Settings", "LastServer", 7), 7u);
  // A reader cannot write.
  EXPECT_FALSE(reader.WriteProfileString("Settings", "LastServer", "changed"));
  EXPECT_EQ(reader.GetProfileString("Settings", "LastServer"), "qov.example");
}

TEST_F(RegistryManagerTest, AReadOfMissingKeysGivesDefaultsAndCreatesNothing) {
  CRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  Names(reader);
  EXPECT_EQ(reader.GetSectionKey("Settings"), nullptr);
  EXPECT_EQ(reader.GetProfileString("Settings", "Missing", "dflt"), "dflt");
  EXPECT_EQ(reader.GetProfileInt("Settings", "Missing", 42), 42u);
  EXPECT_EQ(reader.EnumValues("Settings", nullptr, nullptr), -1);
  EXPECT_FALSE(KeyExists(""));
}

TEST_F(RegistryManagerTest, WithoutNamesOrAnApplicationThereIsNoKey) {
  CRegistryManager manager(HKEY_CURRENT_USER, KEY_WRITE);
  // No application object in this program: no names, no key.
  EXPECT_EQ(manager.GetAppRegistryKey(), nullptr);
  EXPECT_FALSE(manager.WriteProfileString("Settings", "A", "1"));
  manager.SetApplicationNames(m_strCompany, "");
  EXPECT_EQ(manager.GetAppRegistryKey(), nullptr);
}

TEST_F(RegistryManagerTest, NothingIsWrittenOutsideTheUsersHive) {
  CRegistryManager machine(HKEY_LOCAL_MACHINE, KEY_WRITE);
  EXPECT_EQ(machine.GetAccess(), KEY_READ);
  Names(machine);
  EXPECT_FALSE(machine.WriteProfileString("Settings", "A", "1"));
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, ("Software\\" + m_strCompany).c_str(), 0, KEY_READ,
                         &key),
            ERROR_SUCCESS);
}

TEST_F(RegistryManagerTest, SectionValuesAreListedAsTextsInTheirOrder) {
  CRegistryManager writer(HKEY_CURRENT_USER, KEY_WRITE);
  Names(writer);
  writer.WriteProfileString("Qov", "Server", "a.example");
  writer.WriteProfileDword("Qov", "Port", 443);
  writer.WriteProfileString("Qov", "Path", "qovsvr");

  CRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
  Names(reader);
  std::vector<std::string> names;
  std::map<std::string, DWORD> kinds;
  EXPECT_EQ(reader.EnumValues("Qov", &kinds, &names), 3);
  EXPECT_EQ(names, (std::vector<std::string>{"Server", "Port", "Path"}));
  EXPECT_EQ(kinds["Port"], REG_DWORD);

  std::map<std::string, std::string> values;
  EXPECT_EQ(ReadSectionValues(reader, "Qov", &values), 3);
  EXPECT_EQ(values, (std::map<std::string, std::string>{
                        {"Server", "a.example"}, {"Port", ""}, {"Path", "qovsvr"}}));
  // Without a map the count still comes back.
  EXPECT_EQ(ReadSectionValues(reader, "Qov", nullptr), 3);
  EXPECT_LE(ReadSectionValues(reader, "Missing", nullptr), 0);
}
