/*
 * Checks an icon button that shows one cell of a bitmap strip, and the loading of such strips from
 * bytes and from a resource library. Drawing is tested by printing the button into a recorded
 * surface and reading single pixels, clicks by counting the WM_COMMAND messages logged by the
 * parent window. Tests that load a library switch the process-wide resource handle and must put it
 * back before the library is freed. The last test reads the installed icon strip itself.
 */
#include "qoUI/QOIconButton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qoUI/ResourceBitmap.h"
#include "support/BmpFile.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// Pixels of this colour are left out when a cell is drawn, so the button face shows through.
constexpr COLORREF kMask = RGB(192, 192, 192);

// Two 4 x 4 cells: red, then green with a see-through top-left pixel.
std::vector<COLORREF> TwoCells() {
  // Eight pixels by four, stored row by row: pixel (x, y) is at y * 8 + x.
  std::vector<COLORREF> px(32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      px[static_cast<size_t>(y * 8 + x)] = x < 4 ? RGB(255, 0, 0) : RGB(0, 255, 0);
  // Index 4 is x = 4, y = 0, the top-left corner of the second cell.
  px[4] = kMask;
  return px;
}

class QOIconButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 200, 100));
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 1102));
  }
  // Counts over the whole parent log, so results add up within a test until the log is cleared.
  // Id, notification code and window handle must all match.
  int Clicks() const {
    int n = 0;
    for (const RecordedMsg& m : parent.m_log)
      if (m.msg == WM_COMMAND && LOWORD(m.wParam) == 1102 && HIWORD(m.wParam) == BN_CLICKED &&
          reinterpret_cast<HWND>(m.lParam) == button.m_hWnd)
        ++n;
    return n;
  }
  // The button printed into a fresh 20 x 20 surface.
  COLORREF PrintedPixel(int x, int y) {
    // A new surface for each call, so nothing from an earlier print can show up in the pixel read.
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 20, 20));
    button.Printing(&dc);
    return rec.Surface().GetPixel(x, y);
  }

  CRecordingWnd parent{"parent"};
  CQOIconButton button;
};

TEST(ResourceBitmapTest, ReadsBitmapFilesAndRefusesOthers) {
  CBitmap bmp;
  ASSERT_TRUE(QOLoadBitmapFromBytes(BmpFile(8, 4, TwoCells()), bmp));
  BITMAP bm{};
  ASSERT_TRUE(bmp.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 4);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // Pixels can only be read while the bitmap is selected into a DC; the old one is put back before
  // bmp is destroyed.
  CBitmap* old = dc.SelectObject(&bmp);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(4, 0), kMask);
  EXPECT_EQ(dc.GetPixel(5, 3), RGB(0, 255, 0));
  dc.SelectObject(old);
  std::string cut = BmpFile(8, 4, TwoCells());
  // The start is still that of a real bitmap, so a check of the signature alone would not refuse
  // it.
  cut.resize(60);
  CBitmap bad;
  EXPECT_FALSE(QOLoadBitmapFromBytes(cut, bad));
  // Longer than the cut file above, so it is the content that has to be refused here.
  EXPECT_FALSE(
      QOLoadBitmapFromBytes("not a bitmap at all, not even close to one........"
                            "...................",
                            bad));
}

TEST_F(QOIconButtonTest, ShowsItsCellWithTheMaskSeeThroughAndGreysWhenDisabled) {
  CBitmap strip;
  ASSERT_TRUE(QOLoadBitmapFromBytes(BmpFile(8, 4, TwoCells()), strip));
  // Cell 1 is the green one with the see-through corner. Centred, it starts at (20 - 4) / 2 = 8
  // both ways.
  ASSERT_TRUE(button.SetBitmap(&strip, 4, 4, 1, kMask));
  // The 4 x 4 cell sits in the middle of 20 x 20: at (8, 8).
  EXPECT_EQ(PrintedPixel(9, 9), RGB(0, 255, 0));
  EXPECT_EQ(PrintedPixel(8, 8), GetSysColor(COLOR_BTNFACE));  // the mask pixel
  button.EnableWindow(FALSE);
  const COLORREF grey = PrintedPixel(9, 9);
  // Equal red, green and blue mean grey, whatever its shade.
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetGValue(grey), GetBValue(grey));
  // A cell beyond the strip draws no image.
  button.EnableWindow(TRUE);
  // Cell 2 would start at x = 8, where the strip ends. SetBitmap still succeeds; only the drawing
  // leaves the image out.
  ASSERT_TRUE(button.SetBitmap(&strip, 4, 4, 2, kMask));
  EXPECT_EQ(PrintedPixel(9, 9), GetSysColor(COLOR_BTNFACE));
}

TEST_F(QOIconButtonTest, ClicksKeysAndCheckState) {
  // Drops what the parent logged while the windows were created.
  parent.Clear();
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(button.IsPressed());
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Clicks(), 1);
  // Released outside: no click.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // x = 50 lies beyond the 20 pixel wide button.
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 5));
  EXPECT_EQ(Clicks(), 1);
  button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  button.SendMessage(WM_KEYUP, VK_SPACE, 0);
  button.SendMessage(BM_CLICK);
  // One click from the mouse, one from the space bar, one from BM_CLICK.
  EXPECT_EQ(Clicks(), 3);
  button.EnableWindow(FALSE);
  button.SendMessage(BM_CLICK);
  // Sent messages reach a disabled window too, unlike real mouse input, so the button itself has
  // to ignore them.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Clicks(), 3);

  EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
  button.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(button.GetCheck(), BST_CHECKED);
  EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(QOIconButtonTest, TakesTheFocusOnlyWhenAllowed) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(30, 0, 100, 20), &parent, 7));
  parent.SetActiveWindow();
  edit.SetFocus();
  // Checks the starting point: the later comparisons mean nothing unless the edit field has the
  // focus.
  ASSERT_EQ(CWnd::GetFocus(), &edit);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  button.SetFocus();  // even when asked directly, it hands the focus back
  EXPECT_EQ(CWnd::GetFocus(), &edit);
  // Refusing the focus is the default; from here on a click may take it.
  button.SetNoFocus(FALSE);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(CWnd::GetFocus(), &button);
}

TEST_F(QOIconButtonTest, BitmapsComeFromTheResourceLibrary) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::string name = "qoUIBmpTest" + std::to_string(::getpid());
  const fs::path folder = fs::path(win::GetModuleFolder()) / name;
  fs::create_directories(folder / "bitmap");
  std::ofstream(folder / "strings.txt") << "1\tone\n";
  // The file name is the resource id used below; binary mode keeps the bytes unchanged.
  std::ofstream(folder / "bitmap" / "55.bitmap", std::ios::binary) << BmpFile(8, 4, TwoCells());
  HMODULE lib = LoadLibrary((name + ".dll").c_str());
  ASSERT_NE(lib, nullptr);
  // The resource handle is shared by the whole process, so the previous one is kept for the end of
  // the test.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(lib);

  CQOTwoStateBtn twoState;
  ASSERT_TRUE(twoState.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 30, 20, 50), &parent, 8987));
  EXPECT_TRUE(twoState.InitBitmap(55, CSize(4, 4), 0));
  EXPECT_TRUE(twoState.HasImage());
  EXPECT_FALSE(button.SetBitmap(56, 4, 4, 0, kMask));  // no such bitmap
  EXPECT_FALSE(button.HasImage());
  ASSERT_TRUE(button.SetBitmap(55, 4, 4, 0, kMask));
  EXPECT_EQ(PrintedPixel(9, 9), RGB(255, 0, 0));
  // Printing another image of a library bitmap.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 20, 20));
  // The arguments decide the image: cell 1 is drawn although the button itself is set to cell 0.
  button.Printing(&dc, 55, 4, 4, 1);
  EXPECT_EQ(rec.Surface().GetPixel(9, 9), RGB(0, 255, 0));

  // Restored before FreeLibrary, or later lookups would go to a library that is gone.
  AfxSetResourceHandle(previous);
  FreeLibrary(lib);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

// The installation's icon strip of the settings' buttons holds every cell the program shows
// (restore and save defaults, up, down, new, edit, delete, assign and remove a page): a cell
// past the strip's end, or one left in the mask colour, is a blank square on the button.
TEST(ResourceBitmapTest, TheSettingsIconStripHoldsEveryCellUsed) {
  HMODULE lib = LoadLibrary("qoVersion.dll");
  ASSERT_NE(lib, nullptr);
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(lib);
  CBitmap strip;
  // The result is only stored here. A failing ASSERT leaves the test at once and would skip
  // restoring the handle and freeing the library.
  const BOOL loaded = QOLoadResourceBitmap(55, strip);
  AfxSetResourceHandle(previous);
  FreeLibrary(lib);
  ASSERT_TRUE(loaded);
  BITMAP bm{};
  ASSERT_TRUE(strip.GetBitmap(&bm));
  EXPECT_EQ(bm.bmHeight, 16);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(&strip);
  for (int image : {0, 1, 3, 4, 5, 6, 7, 11, 12}) {
    SCOPED_TRACE(image);
    // The cell's right edge must lie within the strip: image 12 needs 13 * 16 = 208 pixels.
    ASSERT_LE((image + 1) * 16, bm.bmWidth) << "past the strip's end";
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += dc.GetPixel(image * 16 + x, y) != kMask;
    // More than 16 of the 256 pixels must differ from the mask colour, so a few stray dots do not
    // pass for an icon.
    EXPECT_GT(drawn, 16) << "a blank cell";
  }
  dc.SelectObject(old);
}
