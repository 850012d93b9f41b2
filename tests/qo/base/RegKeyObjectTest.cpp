// The registry key object over the registry layer, and the paint routines' scope objects.

#include "qo/base/RegKeyObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qo/base/GdiScope.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

const char* const kTree = "Software\\RegKeyObjectTest";

// Any failure to open counts as absent, not just a missing key. The handle is closed at once, so
// the check holds nothing open on the tree under test.
bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

class RegKeyObjectTest : public ::testing::Test {
 protected:
  // Cleared before as well as after, since a run that was cut short can leave the key behind, and
  // the tests for a missing and a newly created key need it absent. The result is ignored because
  // finding nothing to delete is the normal case.
  void SetUp() override { RegDeleteKey(HKEY_CURRENT_USER, kTree); }
  void TearDown() override { RegDeleteKey(HKEY_CURRENT_USER, kTree); }
};

TEST_F(RegKeyObjectTest, AMissingKeyStaysClosedAndEveryCallFails) {
  // Without the create argument the constructor only opens, so a missing key leaves the object
  // closed with the error of that attempt.
  CRegKeyObject key(HKEY_CURRENT_USER, kTree, KEY_ALL_ACCESS);
  EXPECT_FALSE(key.IsOpen());
  EXPECT_EQ(key.GetKey(), nullptr);
  EXPECT_EQ(key.GetLastError(), ERROR_FILE_NOT_FOUND);
  char name[32];
  DWORD length = sizeof name;
  BYTE data[8];
  DWORD size = sizeof data;
  DWORD type = 0;
  const DWORD value = 5;
  EXPECT_EQ(key.SetValue("v", reinterpret_cast<const BYTE*>(&value), sizeof value, REG_DWORD), 0);
  EXPECT_EQ(key.QueryValue("v", data, &size, &type), 0);
  EXPECT_EQ(key.EnumKey(0, name, &length), 0);
  EXPECT_EQ(key.EnumValue(0, name, &length, &type, data, &size), 0);
  EXPECT_EQ(key.QueryInfo(), 0);
  EXPECT_EQ(key.GetSubKeyCount(), 0);
  // On a closed object the value count is -1 but the subkey count is 0, so a subkey count of 0
  // does not tell an empty key from a closed one.
  EXPECT_EQ(key.GetValueCount(), -1);
  EXPECT_EQ(key.DeleteTree(TRUE), 0);
  // No registry call was made: the error of the failed open stands.
  EXPECT_EQ(key.GetLastError(), ERROR_FILE_NOT_FOUND);
  // None of the failed calls, SetValue included, may have created the key on the way.
  EXPECT_FALSE(KeyExists(kTree));
}

TEST_F(RegKeyObjectTest, DispositionTellsCreatedFromOpened) {
  DWORD disposition = 0;
  CRegKeyObject created(HKEY_CURRENT_USER, kTree, KEY_ALL_ACCESS, TRUE, REG_OPTION_NON_VOLATILE,
                        nullptr, &disposition);
  ASSERT_TRUE(created.IsOpen());
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(created.GetLastError(), ERROR_SUCCESS);

  const char text[] = "abc";
  const DWORD number = 42;
  // For the array, sizeof counts the terminating null, so four bytes are stored for "abc" and the
  // text reads back terminated.
  EXPECT_EQ(created.SetValue("Text", reinterpret_cast<const BYTE*>(text), sizeof text, REG_SZ), 1);
  EXPECT_EQ(
      created.SetValue("Number", reinterpret_cast<const BYTE*>(&number), sizeof number, REG_DWORD),
      1);
  EXPECT_EQ(created.GetValueCount(), 2);

  CRegKeyObject opened;
  // Reset so that the value left by the creation above cannot be mistaken for this call's answer.
  disposition = 0;
  // Asking to create a key that exists opens it and keeps its values, which is why "Text" can be
  // read below. KEY_READ is enough for the queries that follow.
  EXPECT_EQ(opened.Open(HKEY_CURRENT_USER, kTree, KEY_READ, TRUE, REG_OPTION_NON_VOLATILE, nullptr,
                        &disposition),
            1);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  char data[16] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  EXPECT_EQ(opened.QueryValue("Text", reinterpret_cast<BYTE*>(data), &size, &type), 1);
  EXPECT_STREQ(data, "abc");
  EXPECT_EQ(type, REG_SZ);
  char name[32] = {};
  DWORD length = sizeof name;
  // The size goes in as the buffer's capacity and comes back as the bytes used, so it is set again
  // before each call.
  size = sizeof data;
  // Indexes start at 0, so 1 is the second value, here the one written after "Text".
  EXPECT_EQ(opened.EnumValue(1, name, &length, &type, reinterpret_cast<BYTE*>(data), &size), 1);
  EXPECT_STREQ(name, "Number");
  EXPECT_EQ(type, REG_DWORD);
  size = sizeof data;
  // The type argument may be left out. A missing value sets the error but does not close the
  // object.
  EXPECT_EQ(opened.QueryValue("Missing", reinterpret_cast<BYTE*>(data), &size), 0);
  EXPECT_EQ(opened.GetLastError(), ERROR_FILE_NOT_FOUND);
  opened.Close();
  EXPECT_FALSE(opened.IsOpen());
  EXPECT_EQ(opened.GetKey(), nullptr);
}

TEST_F(RegKeyObjectTest, DeleteTreeRemovesNestedKeysAndCloses) {
  const std::string root = kTree;
  // Missing parents are created along the way, so these four paths make seven keys: A, A1, A11,
  // A2, B, C and C1.
  for (const char* path : {"\\A\\A1\\A11", "\\A\\A2", "\\B", "\\C\\C1"}) {
    CRegKeyObject make(HKEY_CURRENT_USER, (root + path).c_str(), KEY_ALL_ACCESS, TRUE);
    ASSERT_TRUE(make.IsOpen()) << path;
  }
  CRegKeyObject tree(HKEY_CURRENT_USER, kTree, KEY_ALL_ACCESS);
  ASSERT_TRUE(tree.IsOpen());
  // Only direct children count: A, B and C, not the keys nested below them.
  EXPECT_EQ(tree.GetSubKeyCount(), 3);
  char name[32] = {};
  DWORD length = sizeof name;
  EXPECT_EQ(tree.EnumKey(2, name, &length), 1);
  EXPECT_STREQ(name, "C");
  // Success closes the object, since its key is gone. The parent "Software" must survive, as
  // checked last.
  EXPECT_EQ(tree.DeleteTree(TRUE), 1);
  EXPECT_FALSE(tree.IsOpen());
  EXPECT_FALSE(KeyExists(kTree));
  EXPECT_TRUE(KeyExists("Software"));
}

TEST_F(RegKeyObjectTest, AKeyThatCannotBeDeletedIsNoSuccess) {
  // A hive's root stays whatever is asked: the object stays open and reports the failure.
  CRegKeyObject hive(HKEY_CURRENT_USER, "", KEY_ALL_ACCESS);
  ASSERT_TRUE(hive.IsOpen());
  EXPECT_EQ(hive.DeleteTree(FALSE), 0);
  EXPECT_NE(hive.GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(hive.IsOpen());
}

TEST(GdiScopeTest, SelectsAndPutsThePreviousObjectBack) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  // Kept for the last line of the test. The pens are destroyed before the DC, and GDI does not
  // delete a pen properly while it is still selected.
  CPen* original = dc.SelectObject(&red);
  {
    CSelectGdiObject select(&dc, &blue);
    // Handles are compared, not CPen pointers, because one GDI object can be reached through
    // different wrapper objects.
    EXPECT_EQ(select.GetPrevious()->m_hObject, red.m_hObject);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, blue.m_hObject);
  }
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
  {
    CSelectGdiObject select(&dc, &blue);
    select.Restore();
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
    dc.SelectObject(&blue);
  }  // inert after Restore: the destructor leaves the later choice alone
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, blue.m_hObject);
  {
    // With the DC or the object missing nothing is selected, so there is no previous object and
    // the end of the scope changes nothing: blue stays.
    CSelectGdiObject none(nullptr, &red);
    CSelectGdiObject noObject(&dc, nullptr);
    EXPECT_EQ(none.GetPrevious(), nullptr);
    EXPECT_EQ(noObject.GetPrevious(), nullptr);
  }
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, blue.m_hObject);
  dc.SelectObject(original);
}

TEST(GdiScopeTest, ALaterBrushPutsTheFirstReplacedOneBackFirst) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBrush white(RGB(255, 255, 255)), red(RGB(255, 0, 0)), blue(RGB(0, 0, 255));
  CBrush* original = dc.SelectObject(&white);
  {
    // A null object with a valid DC makes an empty holder that Select can fill later.
    CSelectGdiObject select(&dc, nullptr);
    select.Select(&red);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, red.m_hObject);
    // The second Select puts white back before choosing blue, so the remembered brush is white
    // again. Remembering red instead would leave red in the DC after the block.
    select.Select(&blue);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, blue.m_hObject);
    EXPECT_EQ(select.GetPrevious()->m_hObject, white.m_hObject) << "not the red one";
  }
  EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, white.m_hObject);
  {
    CSelectGdiObject select(&dc, &red);
    select.Select(nullptr);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, white.m_hObject) << "a null brush only puts back";
    // Chosen by hand after the holder has let go. If the destructor still put something back,
    // white would show after the block instead of blue.
    dc.SelectObject(&blue);
  }
  EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, blue.m_hObject);
  CSelectGdiObject noContext(nullptr, nullptr);
  // Without a DC even a later Select does nothing, and no previous object is recorded.
  noContext.Select(&red);
  EXPECT_EQ(noContext.GetPrevious(), nullptr);
  dc.SelectObject(original);
}

TEST(GdiScopeTest, OwnedRecordsDeleteOnlyWhatTheRoutineMade) {
  // The first member is the ownership flag: with 1 the object is deleted and the pointer cleared,
  // with 0 both are left alone.
  COwnedPtr<CGdiObject> owned{1, new CPen(PS_SOLID, 1, RGB(1, 2, 3))};
  DeleteOwnedGdiObject(owned);  // freed (the leak checker holds us to it) and cleared
  EXPECT_EQ(owned.pObject, nullptr);
  CPen kept(PS_SOLID, 1, RGB(1, 2, 3));
  // This pen lives on the stack, so deleting it through the record would be invalid. Pointer and
  // handle must both come through unchanged.
  COwnedPtr<CGdiObject> borrowed{0, &kept};
  DeleteOwnedGdiObject(borrowed);
  EXPECT_EQ(borrowed.pObject, &kept);
  EXPECT_NE(kept.m_hObject, nullptr);

  auto* dc = new CDC;
  ASSERT_TRUE(dc->CreateCompatibleDC(nullptr));
  // From here the record is responsible for the DC, which is why the test has no delete of its
  // own.
  COwnedPtr<CDC> ownedDC{1, dc};
  DeleteOwnedDC(ownedDC);
  EXPECT_EQ(ownedDC.pObject, nullptr);
  // An owned record may hold null, as when a routine never got to make its DC.
  COwnedPtr<CDC> empty{1, nullptr};
  DeleteOwnedDC(empty);
  EXPECT_EQ(empty.pObject, nullptr);
}

}  // namespace
