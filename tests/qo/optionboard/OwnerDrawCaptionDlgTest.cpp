// The owner-drawn caption dialog: its band answers as the caption, hands presses and moves on
// it to the non-client messages a derived dialog handles, draws through its hook, and its caption
// menu's choice comes as a system command.

#include <gtest/gtest.h>

#include <vector>

#include "qo/optionboard/OwnerDrawCaptionDlg.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"

namespace {

constexpr COLORREF kOdcMark = RGB(200, 30, 40);

class CProbeCaptionDlg : public COwnerDrawCaptionDlg {
 public:
  CProbeCaptionDlg() : COwnerDrawCaptionDlg(100, nullptr) {
    SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 150, 100, "Probe");
  }
  std::vector<UINT> nc;          // the non-client messages, in order
  std::vector<WPARAM> hits;      // their hit codes
  std::vector<UINT> commands;    // system commands
  int clientPresses = 0;
  int draws = 0;

 protected:
  void DrawCaptionParts(CDC* pDC, const CRect& caption) override {
    COwnerDrawCaptionDlg::DrawCaptionParts(pDC, caption);
    ++draws;
    pDC->FillSolidRect(caption.right - 10, caption.top, 10, caption.Height(), kOdcMark);
  }
  void OnLButtonDown(UINT nFlags, CPoint point) override {
    ++clientPresses;
    COwnerDrawCaptionDlg::OnLButtonDown(nFlags, point);
  }
  void OnSysCommand(UINT nID, LPARAM lParam) override {
    commands.push_back(nID);
    COwnerDrawCaptionDlg::OnSysCommand(nID, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCMOUSEMOVE || message == WM_NCLBUTTONDOWN) {
      nc.push_back(message);
      hits.push_back(wParam);
    }
    return COwnerDrawCaptionDlg::WindowProc(message, wParam, lParam);
  }
};

class OwnerDrawCaptionDlgTest : public UiTest {};


}  // namespace

TEST_F(OwnerDrawCaptionDlgTest, TheBandIsTheCaptionAndItsMouseGoesNonClient) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  ASSERT_GT(band, 16) << "room for 16-pixel buttons";
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(dlg.GetContentRect(), CRect(0, band, client.right, client.bottom));
  EXPECT_EQ(dlg.GetCaptionRect().Height(), ::GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(dlg.GetCaptionRect().bottom, dlg.GetCaptionRect().top + band - ::GetSystemMetrics(SM_CYFRAME));

  CPoint inBand(40, band / 2), below(40, band + 5);
  dlg.ClientToScreen(&inBand);
  dlg.ClientToScreen(&below);
  EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inBand.x, inBand.y)), HTCAPTION);
  EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(below.x, below.y)), HTCLIENT);

  dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, band / 2));
  dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, band / 2));
  EXPECT_EQ(dlg.nc, (std::vector<UINT>{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN}));
  EXPECT_EQ(dlg.hits, (std::vector<WPARAM>{HTCAPTION, HTCAPTION}));
  EXPECT_EQ(dlg.clientPresses, 0) << "a press on the band is no client press";

  dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, band + 5));
  EXPECT_EQ(dlg.clientPresses, 1);
  EXPECT_EQ(dlg.nc.size(), 2u);

  // While the dialog holds the mouse its moves over the band stay client moves (a drag).
  dlg.SetCapture();
  dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, band / 2));
  ::ReleaseCapture();
  EXPECT_EQ(dlg.nc.size(), 2u);
  dlg.DestroyWindow();
}

TEST_F(OwnerDrawCaptionDlgTest, TheHookDrawsTheBandAndTheMenuChoiceIsASystemCommand) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  dlg.GetCaptionMenu()->AppendMenu(MF_STRING, 16, "Top");
  dlg.GetCaptionMenu()->AppendMenu(MF_STRING, 32, "Help");
  const int before = dlg.draws;
  dlg.SetWindowText("Renamed");
  EXPECT_GT(dlg.draws, before) << "a new text repaints the caption";

  CClientDC dc(&dlg);
  CRect client;
  dlg.GetClientRect(&client);
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  EXPECT_EQ(dc.GetPixel(client.right - 5, band / 2), kOdcMark);
  EXPECT_EQ(dc.GetPixel(2, band / 2), ::GetSysColor(COLOR_ACTIVECAPTION)) << "the background";

  win::CModalScript script([](const win::ModalRequest& r) -> int {
    return r.kind == win::ModalKind::PopupMenu ? 32 : 0;
  });
  dlg.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(40, band / 2));
  EXPECT_EQ(dlg.commands, std::vector<UINT>{32});
  dlg.DestroyWindow();
}
