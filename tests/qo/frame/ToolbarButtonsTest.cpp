// The toolbars' small buttons as they draw: the window buttons' Marlett glyph at 8 points, and
// the popup button whose face is a bitmap of the resource library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qo/frame/ToolbarControls.h"
#include "support/BmpFile.h"
#include "support/UiTest.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

using ToolbarButtonsTest = UiTest;

TEST_F(ToolbarButtonsTest, TheWindowButtonDrawsItsGlyphInMarlettOfEightPoints) {
  CMarlettButton button;
  // Only the bits of this mask are checked; other flags may be set without failing the test.
  EXPECT_EQ(button.GetFlags() & 0x1Bu, 0x1Bu);
  button.SetBeginGroup(TRUE);
  EXPECT_FALSE(button.GetBeginGroup());
  // The size comes without a paint manager, and the rectangle set below, 4 to 20 by 2 to 17, is
  // exactly this 16 by 15.
  EXPECT_EQ(button.GetSize(nullptr, TRUE), CSize(16, 15));
  button.SetParameter("r");
  button.SetRect(CRect(4, 2, 20, 17));
  // Declared before the DC, so it is destroyed after the DC that records into it.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 40, 20));
  button.Draw(&dc);
  const auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].text, "r");
  EXPECT_EQ(texts[0].face, "Marlett");
  // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for character height, not cell
  // height.
  EXPECT_EQ(texts[0].fontHeight, -11) << "8 points on a 96-pixel inch";
  EXPECT_EQ(texts[0].rc, CRect(4, 2, 20, 17));
  EXPECT_EQ(texts[0].flags, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
}

TEST_F(ToolbarButtonsTest, ThePicturePopupSizesAndDrawsItsLibraryBitmap) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string name = "qoFrameBmpTest" + std::to_string(::getpid());
  const fs::path folder = fs::path(win::GetModuleFolder()) / name;
  fs::create_directories(folder / "bitmap");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadLibrary.
  std::ofstream(folder / "strings.txt") << "1\tone\n";
  // 6 by 4: red with a light grey (the mask) first column.
  std::vector<COLORREF> px(24, RGB(255, 0, 0));
  for (int y = 0; y < 4; ++y) px[static_cast<size_t>(y * 6)] = CImagePopupControl::kMaskColour;
  std::ofstream(folder / "bitmap" / "10054.bitmap", std::ios::binary) << BmpFile(6, 4, px);
  HMODULE lib = LoadLibrary((name + ".dll").c_str());
  ASSERT_NE(lib, nullptr);
  // The resource handle is shared by the whole process, so the old one is kept to be put back at
  // the end.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(lib);

  {
    CImagePopupControl popup(10054);
    ASSERT_TRUE(popup.HasImage());
    CXTPPaintManager pm;
    // The 6 by 4 bitmap plus 4 in each direction.
    EXPECT_EQ(popup.GetSize(&pm, TRUE), CSize(10, 8));
    popup.SetRect(CRect(10, 10, 30, 30));
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 40, 40));
    // Blue occurs nowhere in the bitmap, so a pixel left undrawn can be told from a drawn one.
    dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 255));
    popup.Draw(&dc);
    // Left + 2, centred: rows 18 to 21 of columns 12 to 17; the mask column stays as it was.
    const win::CSurface& s = rec.Surface();
    // Vertically (20 - 4) / 2 = 8 below the top at 10 gives row 18. Column 12 is the masked one;
    // the last three checks probe just right of, above and below the picture.
    EXPECT_EQ(s.GetPixel(12, 18), RGB(0, 0, 255));
    EXPECT_EQ(s.GetPixel(13, 18), RGB(255, 0, 0));
    EXPECT_EQ(s.GetPixel(17, 21), RGB(255, 0, 0));
    EXPECT_EQ(s.GetPixel(18, 21), RGB(0, 0, 255));
    EXPECT_EQ(s.GetPixel(13, 17), RGB(0, 0, 255));
    EXPECT_EQ(s.GetPixel(13, 22), RGB(0, 0, 255));
  }
  {
    CImagePopupControl none(10055);  // no such bitmap: the toolkit's size
    EXPECT_FALSE(none.HasImage());
    CXTPControlPopup plain;
    CXTPPaintManager pm;
    EXPECT_EQ(none.GetSize(&pm, TRUE), plain.GetSize(&pm, TRUE));
  }

  // Put back before the library is freed, so the current handle does not name an unloaded module.
  AfxSetResourceHandle(previous);
  FreeLibrary(lib);
  std::error_code ec;
  // With the error code, a failed removal neither throws nor fails the test.
  fs::remove_all(folder, ec);
}

}  // namespace
