// The comment text dialog: style and alignment rules, the edit font, the hint text, previews to
// the tool, the colour swatch and the empty-text check.

#include "qo/document/CommentTextDlg.h"

#include <gtest/gtest.h>

#include <map>

#include "support/TestStringLibrary.h"
#include "qoUI/MyXTColorPopup.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Snapshot.h"

namespace {

struct CPreviewCall {
  std::string text;
  int size, align;
  COLORREF clr;
  int style, index;
};

class CPreviewRecorder : public ICommentPreview {
 public:
  void PreviewComment(CWnd*, const std::string& text, int nSize, int nAlign, COLORREF clr,
                      int nStyle, int nIndex) override {
    calls.push_back({text, nSize, nAlign, clr, nStyle, nIndex});
  }
  std::vector<CPreviewCall> calls;
};

TEST(CommentTextRules, StyleAlignmentAndFont) {
  struct {
    std::vector<UINT> commands;
    int flags;
  } styles[] = {
      {{CCommentTextDlg::kBold, CCommentTextDlg::kBold}, 0},
      {{CCommentTextDlg::kItalic, CCommentTextDlg::kUnderline}, 6},
      {{CCommentTextDlg::kBold, CCommentTextDlg::kUnderline, CCommentTextDlg::kItalic}, 7},
      {{CCommentTextDlg::kAlignFirst}, 0},
  };
  for (const auto& c : styles) {
    int flags = 0;
    for (UINT command : c.commands) flags = ToggleCommentStyle(flags, command);
    EXPECT_EQ(flags, c.flags);
  }
  struct {
    std::vector<UINT> commands;
    int align;
  } aligns[] = {
      {{25011}, 1}, {{25011, 25011}, 0}, {{25012, 25010}, 0}, {{25010, 25012}, 2}, {{25006}, 0}};
  for (const auto& c : aligns) {
    int align = 0;
    for (UINT command : c.commands) align = ChooseCommentAlignment(align, command);
    EXPECT_EQ(align, c.align);
  }
  const LOGFONT big = MakeCommentLogFont(24, kCommentBold | kCommentUnderline, 96);
  EXPECT_EQ(big.lfHeight, -32);
  EXPECT_EQ(big.lfWeight, FW_BOLD);
  EXPECT_EQ(big.lfItalic, 0);
  EXPECT_EQ(big.lfUnderline, 1);
  const LOGFONT small = MakeCommentLogFont(12, kCommentItalic, 96);
  EXPECT_EQ(small.lfHeight, -16);
  EXPECT_EQ(small.lfWeight, FW_NORMAL);
  EXPECT_EQ(small.lfItalic, 1);
}

TEST(CommentTextRules, ToolTipIsTheTextAfterTheFirstLineFeed) {
  const std::string longTip(100, 'x');
  std::string wideTip;  // 27 characters of 3 bytes: 81 bytes, cut before the 27th
  for (int i = 0; i < 27; ++i) wideTip += "\u5de6";
  CTestStringLibrary strings{{{25006, "Bold\\nBold type"},
                              {25007, "Italic"},
                              {25008, "Tip\\n" + longTip},
                              {25010, "Left\\n\u5de6\u5de6"},
                              {25012, "Right\\n" + wideTip}}};
  EXPECT_EQ(CommentToolTipText(25006), "Bold type");
  EXPECT_EQ(CommentToolTipText(25007), "Italic");
  EXPECT_EQ(CommentToolTipText(25008), std::string(80, 'x'));
  EXPECT_EQ(CommentToolTipText(25010), "\u5de6\u5de6");
  EXPECT_EQ(CommentToolTipText(25011), "");
  EXPECT_EQ(CommentToolTipText(25012), wideTip.substr(0, 78));
}

class CommentTextDlgTest : public UiTest {
 protected:
  // Runs the dialog; the script acts on the open window, then the dialog ends with `answer`
  // unless the script ended it.
  int Run(CCommentTextDlg& dlg, std::function<void(HWND)> act, int answer = IDOK) {
    win::CModalScript script([&](const win::ModalRequest& request) {
      if (request.kind == win::ModalKind::MessageBox) {
        boxes.push_back(request.text);
        return IDOK;
      }
      PumpPosted();
      act(request.window);
      return answer;
    });
    return static_cast<int>(dlg.DoModal());
  }
  static void Command(HWND dialog, int id, UINT code = BN_CLICKED) {
    CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                                          reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  }
  static void Type(HWND dialog, const char* text) {
    ::SetWindowText(::GetDlgItem(dialog, CCommentTextDlg::kEditId), text);
    Command(dialog, CCommentTextDlg::kEditId, EN_CHANGE);
  }
  static std::string EditText(HWND dialog) {
    std::string text;
    CWnd::FromHandle(::GetDlgItem(dialog, CCommentTextDlg::kEditId))->GetWindowText(text);
    return text;
  }

  CTestStringLibrary strings{{{CCommentTextDlg::kHintText, "Type a comment"},
                              {CCommentTextDlg::kEmptyTextMessage, "The comment is empty"}}};
  CRecordingWnd chart{"chart"};
  CPreviewRecorder tool;
  std::vector<std::string> boxes;
};

TEST_F(CommentTextDlgTest, ANewCommentShowsTheHintUntilFocusAndPreviewsEdits) {
  CCommentTextDlg dlg;
  dlg.SetOwner(&chart);
  dlg.SetPreviewTarget(&tool);
  std::string hintShown;
  const int result = Run(dlg, [&](HWND dialog) {
    hintShown = EditText(dialog);
    Command(dialog, CCommentTextDlg::kBold);  // no preview while the hint shows
    EXPECT_TRUE(tool.calls.empty());
    Command(dialog, CCommentTextDlg::kEditId, EN_SETFOCUS);
    EXPECT_EQ(EditText(dialog), "");
    Type(dialog, "Breakout");
    Command(dialog, CCommentTextDlg::kItalic);
    Command(dialog, 25011);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(hintShown, "Type a comment");
  ASSERT_FALSE(tool.calls.empty());
  const CPreviewCall& last = tool.calls.back();
  EXPECT_EQ(last.text, "Breakout");
  EXPECT_EQ(last.style, kCommentBold | kCommentItalic);
  EXPECT_EQ(last.align, 1);
  EXPECT_EQ(last.size, 12);
  EXPECT_EQ(last.clr, 255u);  // a new comment is red
  EXPECT_EQ(last.index, -1);
  EXPECT_EQ(dlg.GetText(), "Breakout");
  EXPECT_EQ(dlg.GetStyle(), 3);
  EXPECT_EQ(dlg.GetAlign(), 1);
  EXPECT_EQ(dlg.GetHintFlag(), 0);
}

TEST_F(CommentTextDlgTest, ConfirmingTheHintAloneIsRefused) {
  CCommentTextDlg dlg;
  bool stayedOpen = false;
  const int result = Run(
      dlg,
      [&](HWND dialog) {
        Command(dialog, IDOK);
        stayedOpen = ::IsWindow(dialog) && !dlg.IsEnded();
      },
      IDCANCEL);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(boxes, std::vector<std::string>{"The comment is empty"});
}

TEST_F(CommentTextDlgTest, AnExistingCommentKeepsItsSettingsAndTakesAPickedColour) {
  CCommentTextDlg dlg;
  dlg.SetOwner(&chart);
  dlg.SetPreviewTarget(&tool);
  dlg.SetText("Support");
  dlg.SetSizeValue(24);
  dlg.SetColor(RGB(0, 128, 0));
  dlg.SetStyle(kCommentUnderline);
  dlg.SetAlign(2);
  dlg.SetIndex(3);
  dlg.SetHintFlag(0);
  LOGFONT shown{};
  COLORREF swatchAtStart = 0;
  int inPicked = 0;
  const int result = Run(dlg, [&](HWND dialog) {
    dlg.GetEditFont().GetLogFont(&shown);
    swatchAtStart = dlg.GetSwatch().GetColor();
    // A colour picked in the palette reaches the swatch, then the dialog.
    dlg.GetSwatch().SendMessage(WM_QO_COLOR_SELENDOK, RGB(0, 0, 200), 0);
    PumpPosted();
    EXPECT_EQ(EditText(dialog), "Support");
    // The edit box shows the text in that colour at once.
    CWnd* edit = CWnd::FromHandle(::GetDlgItem(dialog, CCommentTextDlg::kEditId));
    CRect rc;
    edit->GetWindowRect(&rc);
    CWnd::FromHandle(dialog)->ScreenToClient(&rc);
    const win::CSurface picture = win::SnapshotWindow(CWnd::FromHandle(dialog));
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) inPicked += picture.GetPixel(x, y) == RGB(0, 0, 200);
  });
  EXPECT_GT(inPicked, 0);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(swatchAtStart, 255u);  // the swatch starts red whatever the comment's colour
  EXPECT_EQ(shown.lfUnderline, 1);
  EXPECT_LT(shown.lfHeight, 0);
  EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 200));
  ASSERT_FALSE(tool.calls.empty());
  EXPECT_EQ(tool.calls.back().clr, RGB(0, 0, 200));
  EXPECT_EQ(tool.calls.back().index, 3);
  EXPECT_EQ(tool.calls.back().size, 24);
  EXPECT_EQ(dlg.GetSizeValue(), 24);
  EXPECT_EQ(dlg.GetStyle(), kCommentUnderline);
  EXPECT_EQ(dlg.GetAlign(), 2);
}

TEST_F(CommentTextDlgTest, WithoutPickingTheCommentKeepsItsColour) {
  CCommentTextDlg dlg;
  dlg.SetText("Note");
  dlg.SetHintFlag(0);
  dlg.SetColor(RGB(10, 20, 30));
  EXPECT_EQ(Run(dlg, [](HWND) {}), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
  EXPECT_EQ(dlg.GetText(), "Note");
}

// The style row 5 pixels right of the size list and 93 wide, the alignment row 98 further and
// 98 wide, the swatch 103 after that and 50 wide, all on the size list's line.
TEST_F(CommentTextDlgTest, ToolRowsStandOnTheSizeListsLine) {
  CCommentTextDlg dlg;
  std::map<int, CRect> rects;
  Run(
      dlg,
      [&](HWND dialog) {
        for (int id :
             {CCommentTextDlg::kSizeId, 25006, 25008, 25010, 25012, CColorSwatchWnd::kId}) {
          CRect rc;
          ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
          CWnd::FromHandle(dialog)->ScreenToClient(&rc);
          rects[id] = rc;
        }
      },
      IDCANCEL);
  const CRect combo = rects[CCommentTextDlg::kSizeId];
  const int styleLeft = combo.right + 5;
  struct Row {
    int first, last, left, right;
  } rows[] = {{25006, 25008, styleLeft, styleLeft + 93},
              {25010, 25012, styleLeft + 98, styleLeft + 98 + 98},
              {CColorSwatchWnd::kId, CColorSwatchWnd::kId, styleLeft + 201, styleLeft + 251}};
  for (const Row& row : rows) {
    EXPECT_EQ(rects[row.first].left, row.left) << row.first;
    EXPECT_EQ(rects[row.last].right, row.right) << row.last;
    EXPECT_EQ(rects[row.first].top, combo.top) << row.first;
    EXPECT_EQ(rects[row.first].bottom, combo.bottom) << row.first;
  }
}

}  // namespace
