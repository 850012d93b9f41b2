// The child view base: the page-data clipboard format (archive string, round trip, foreign data,
// a busy clipboard), function keys and typed characters turned into commands and symbol input.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../pane/PageWindowFixture.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "win/Clipboard.h"

namespace {

using namespace pagewnd_test;

// ---- Archive strings ----

TEST(ArchiveStringTest, LengthPrefixByLength) {
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string bytes = EncodeArchiveString(text);
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    std::string back;
    // Trailing room (the block grows in steps) is ignored.
    const std::string padded = bytes + std::string(16, '\0');
    ASSERT_TRUE(DecodeArchiveString(padded.data(), padded.size(), back)) << c.length;
    EXPECT_EQ(back, text);
    // Cut short: no text.
    EXPECT_FALSE(DecodeArchiveString(bytes.data(), bytes.size() - 1, back)) << c.length;
    EXPECT_TRUE(back.empty());
  }
  // A wide-string marker is not this format.
  const std::string wide("\xFF\xFE\xFF\x02\x41\x00\x42\x00", 8);
  std::string back;
  EXPECT_FALSE(DecodeArchiveString(wide.data(), wide.size(), back));
}

// ---- The clipboard format ----

class PageClipboardTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  static CAreaEntry MakeEntry() {
    CAreaEntry entry;
    for (int mode : {4, 11}) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetMode(mode);
      record->SetSyncID(3);
      record->SetRect(CRect(1, 2, 300, 200));
      record->SetPaneName("n" + std::to_string(mode));
      entry.m_records.push_back(std::move(record));
    }
    entry.m_nActive = 1;
    entry.m_nMultiSync = 1;
    entry.m_nRotate = 1;
    entry.m_nRotateTime = 7;
    return entry;
  }
  // Puts raw bytes into the page-data format.
  static void PutRaw(const std::string& bytes) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ASSERT_NE(::SetClipboardData(GetPageClipboardFormat(), block), nullptr);
    ::CloseClipboard();
  }
};

TEST_F(PageClipboardTest, AreaRoundTripThroughTheRegisteredFormat) {
  EXPECT_EQ(GetPageClipboardFormat(), ::RegisterClipboardFormat("QOZ 1.0 Clip board Data"));
  EXPECT_GE(GetPageClipboardFormat(), 0xC000u);
  EXPECT_FALSE(CPageClipboard::IsAvailable());

  const CAreaEntry entry = MakeEntry();
  ASSERT_TRUE(CPageClipboard::CopyArea(entry, m_pFrame));
  EXPECT_TRUE(CPageClipboard::IsAvailable());
  EXPECT_EQ(::GetClipboardOwner(), m_pFrame->GetSafeHwnd());
  EXPECT_EQ(::GetOpenClipboardWindow(), nullptr) << "closed after copying";

  // The block: a whole number of 4096-byte steps holding one archive string of XML.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HGLOBAL block = ::GetClipboardData(GetPageClipboardFormat());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(::GlobalSize(block) % 4096, 0u);
  std::string xml;
  ASSERT_TRUE(DecodeArchiveString(::GlobalLock(block), ::GlobalSize(block), xml));
  ::GlobalUnlock(block);
  ::CloseClipboard();
  EXPECT_EQ(xml.rfind("<Page", 0), 0u) << xml;

  // Another main window of the process pastes the same area.
  CAreaEntry pasted;
  ASSERT_TRUE(CPageClipboard::PasteArea(pasted, nullptr));
  ASSERT_EQ(pasted.GetRecordCount(), 2);
  EXPECT_EQ(pasted.m_nActive, 1);
  EXPECT_EQ(pasted.m_nMultiSync, 1);
  EXPECT_EQ(pasted.m_nRotate, 1);
  EXPECT_EQ(pasted.m_nRotateTime, 7);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pasted.m_records[i]->GetMode(), entry.m_records[i]->GetMode());
    EXPECT_EQ(pasted.m_records[i]->GetSyncID(), 3);
    EXPECT_EQ(pasted.m_records[i]->GetRect(), CRect(1, 2, 300, 200));
    EXPECT_EQ(pasted.m_records[i]->GetPaneName(), entry.m_records[i]->GetPaneName());
  }
  // Pasting leaves the data on the clipboard.
  EXPECT_TRUE(CPageClipboard::IsAvailable());
}

TEST_F(PageClipboardTest, ForeignDataFailsAndEmptiesTheClipboard) {
  for (const std::string& text : {std::string("<Other ModeNo=\"1\" Active=\"0\"/>"),
                                  std::string("<Page/>"), std::string("not xml")}) {
    PutRaw(EncodeArchiveString(text));
    qoResetErrCode();
    CAreaEntry entry;
    EXPECT_FALSE(CPageClipboard::PasteArea(entry, nullptr)) << text;
    EXPECT_EQ(qoGetErrCode(), CPageClipboard::kErrPageData) << text;
    EXPECT_FALSE(CPageClipboard::IsAvailable()) << text;
  }
  // A length running past the block is no text either.
  PutRaw(std::string("\x40<Page", 6));
  CAreaEntry entry;
  EXPECT_FALSE(CPageClipboard::PasteArea(entry, nullptr));
  EXPECT_EQ(qoGetErrCode(), CPageClipboard::kErrPageData);
}

TEST_F(PageClipboardTest, BusyClipboardFailsWithTheClipboardError) {
  ASSERT_TRUE(::OpenClipboard(m_pFrame->GetSafeHwnd()));
  qoResetErrCode();
  EXPECT_FALSE(CPageClipboard::CopyArea(MakeEntry(), nullptr));
  EXPECT_EQ(qoGetErrCode(), CPageClipboard::kErrClipboard);
  ::CloseClipboard();
  ASSERT_TRUE(CPageClipboard::CopyArea(MakeEntry(), nullptr));
  ASSERT_TRUE(::OpenClipboard(m_pFrame->GetSafeHwnd()));
  CAreaEntry entry;
  EXPECT_FALSE(CPageClipboard::PasteArea(entry, nullptr)) << "cannot be opened";
  ::CloseClipboard();
}

// ---- Keys and typing ----

// A child view that keeps typed characters to itself on the later page tabs.
class CNoTypingView : public CChildViewWnd {
 public:
  BOOL AcceptsTyping() override { return FALSE; }
};

class ChildViewKeysTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    m_pView = new CChildViewWnd;
    ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                m_pFrame, 77));
  }
  BOOL Translate(CChildViewWnd* view, UINT message, WPARAM wParam) {
    MSG msg{view->GetSafeHwnd(), message, wParam, 0, 0, {}};
    return view->PreTranslateMessage(&msg);
  }
  CChildViewWnd* m_pView = nullptr;
};

TEST_F(ChildViewKeysTest, FunctionKeysRunTheirCommands) {
  struct Case {
    UINT key;
    UINT command;
    bool toFrame;
  } cases[] = {
      {VK_INSERT, 6118, false}, {VK_ADD, 6205, false}, {VK_SUBTRACT, 6204, false},
      {VK_F2, 6201, true},      {VK_F5, 6203, true},   {VK_F6, 6251, true},
      {VK_F7, 6477, false},     {VK_F8, 6478, false},  {VK_F9, 6479, true},
      {VK_F10, 6206, false},    {VK_F12, 6480, true},
  };
  for (const Case& c : cases) {
    m_pFrame->commands.clear();
    EXPECT_EQ(m_pView->KeyToCommand(c.key), 1) << c.key;
    PumpPosted();
    const bool atFrame = std::find(m_pFrame->commands.begin(), m_pFrame->commands.end(),
                                   c.command) != m_pFrame->commands.end();
    EXPECT_EQ(atFrame, c.toFrame) << c.key;
  }
  EXPECT_EQ(m_pView->KeyToCommand('A'), 0);
  EXPECT_EQ(m_pView->KeyToCommand(VK_F1), 0);

  // Only keyboard mode 1 turns a key-down into its command and eats it.
  EXPECT_FALSE(Translate(m_pView, WM_KEYDOWN, VK_F2));
  GetSysParam()->SetKeyBoardType(1);
  m_pFrame->commands.clear();
  EXPECT_TRUE(Translate(m_pView, WM_KEYDOWN, VK_F2));
  PumpPosted();
  EXPECT_EQ(std::count(m_pFrame->commands.begin(), m_pFrame->commands.end(), 6201u), 1);
  EXPECT_FALSE(Translate(m_pView, WM_KEYDOWN, 'A'));
}

TEST_F(ChildViewKeysTest, TypedCharactersBecomeSymbolInput) {
  m_pFrame->SetActivePageID(0);
  EXPECT_TRUE(Translate(m_pView, WM_CHAR, 'A'));
  EXPECT_TRUE(Translate(m_pView, WM_CHAR, '9'));
  // A double-byte character arrives whole and goes on as one text.
  EXPECT_TRUE(Translate(m_pView, WM_CHAR, 0x570B));
  // Control characters stay with the window.
  EXPECT_FALSE(Translate(m_pView, WM_CHAR, '\r'));
  EXPECT_EQ(m_pFrame->symbols, (std::vector<std::string>{"A", "9", "\xE5\x9C\x8B"}));

  // From page tab 3 on only a view that accepts typing passes characters on.
  m_pFrame->symbols.clear();
  m_pFrame->SetActivePageID(3);
  auto* quiet = new CNoTypingView;
  ASSERT_TRUE(quiet->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 78));
  EXPECT_FALSE(Translate(quiet, WM_CHAR, 'A'));
  EXPECT_TRUE(Translate(m_pView, WM_CHAR, 'B'));
  EXPECT_EQ(m_pFrame->symbols, (std::vector<std::string>{"B"}));
  quiet->DestroyWindow();
}

}  // namespace
