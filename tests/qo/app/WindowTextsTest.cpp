// The program's dialogs speak its language: no title, button or label of a dialog the program
// opens reads in English ("OK", "Cancel", "Retry", ...), whichever folder the dialog comes from,
// nor do the buttons a property sheet makes itself.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qoTrade/AutoCalcMsgBox.h"
#include "qo/app/CommLogDlg.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/CommentTextDlg.h"
#include "qo/pane/PasteOptionsDlg.h"
#include "qo/pane/TabNameDlg.h"
#include "qo/quote/BenchmarkListDlg.h"
#include "qo/services/RotateIntervalDlg.h"
#include "qo/session/MsgHistoryDlg.h"
#include "qo/tick/TickLayoutDlg.h"
#include "qo/trade/ActReportSettingDlg.h"
#include "qo/trade/TradeSafeProdDlg.h"
#include "support/ResourceLibrary.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/PropertySheet.h"

namespace {

// Text of Latin letters only (spaces, dots and an '&' aside): English where the program's
// language belongs.
bool IsLatinWords(const std::string& text) {
  bool letter = false;
  for (unsigned char c : text) {
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
      letter = true;
      continue;
    }
    if (c != ' ' && c != '.' && c != '&') return false;
  }
  return letter;
}

// The visible buttons' and labels' texts of a dialog (and of its pages' controls, a sheet's
// page being a child dialog).
void CollectTexts(CWnd& parent, std::vector<std::string>& texts) {
  for (CWnd* child = parent.GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    if (!child->IsWindowVisible()) continue;
    if (dynamic_cast<CButton*>(child) || dynamic_cast<CStatic*>(child)) {
      std::string text;
      child->GetWindowText(text);
      if (!text.empty()) texts.push_back(text);
    }
    CollectTexts(*child, texts);
  }
}

// The texts a dialog shows when it opens; the dialog is closed with Cancel.
std::vector<std::string> TextsOf(CDialog& dialog, std::string* title) {
  std::vector<std::string> texts;
  bool shown = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) return IDOK;
    if (CWnd* window = CWnd::FromHandle(r.window); window && !shown) {
      shown = true;
      window->GetWindowText(*title);
      CollectTexts(*window, texts);
    }
    return IDCANCEL;
  });
  dialog.DoModal();
  EXPECT_TRUE(shown) << "the dialog did not open";
  return texts;
}

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> make;
};

class CNoPage : public CPropertyPage {
 public:
  CNoPage() { SetTemplate(WS_CHILD, 120, 80, "頁"); }
};

class CSheetOfOnePage : public CPropertySheet {
 public:
  CSheetOfOnePage() : CPropertySheet("設定") {
    m_psh.dwFlags |= PSH_HASHELP;
    AddPage(&m_page);
  }

 private:
  CNoPage m_page;
};

TEST(WindowTextsTest, NoDialogReadsInEnglish) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  static const CBenchmarkList kNoList(0);
  const std::vector<DialogCase> cases = {
      {"page rotation", [] { return std::make_unique<CRotateIntervalDlg>(nullptr, 1, 10); }},
      {"tick layout", [] { return std::make_unique<CTickLayoutDlg>(1, 1, 0, 0); }},
      {"connection log", [] { return std::make_unique<CCommLogDlg>(0); }},
      {"comment text", [] { return std::make_unique<CCommentTextDlg>(); }},
      {"bookmark name",
       [] { return std::make_unique<CBMNameDlg>(nullptr, "名稱", CBMNameDlg::kRenameCategory); }},
      {"bookmark order", [] { return std::make_unique<CBMCategoryOrderDlg>(nullptr); }},
      {"message history", [] { return std::make_unique<CMsgHistoryDlg>(); }},
      {"paste options", [] { return std::make_unique<CPasteOptionsDlg>(); }},
      {"tab name", [] { return std::make_unique<CTabNameDlg>("頁籤", nullptr); }},
      {"benchmark list",
       [] { return std::make_unique<CBenchmarkListDlg>(TRUE, 0, &kNoList, &kNoList, nullptr); }},
      {"report notices", [] { return std::make_unique<CActReportSettingDlg>(); }},
      {"safe products",
       [] {
         return std::make_unique<CTradeSafeProdDlg>(nullptr, std::vector<std::string>{"期貨"},
                                                    std::vector<std::string>{"股票"});
       }},
      {"calculation notice", [] { return std::make_unique<CAutoCalcMsgBox>("試算", 200); }},
      {"property sheet", [] { return std::make_unique<CSheetOfOnePage>(); }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDialog> dialog = c.make();
    std::string title;
    const std::vector<std::string> texts = TextsOf(*dialog, &title);
    EXPECT_FALSE(IsLatinWords(title)) << "title: " << title;
    EXPECT_FALSE(texts.empty()) << "no text to read";
    for (const std::string& text : texts) EXPECT_FALSE(IsLatinWords(text)) << "reads: " << text;
  }
  resources.Unload();
}

}  // namespace
