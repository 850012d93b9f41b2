#pragma once
// Page documents shown in real windows: a main frame of the program (colour table, tool manager,
// page template, MDI client) and documents opened in its child frames from page sets made in
// the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/PageDocTemplate.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/services/SysParam.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/XmlDoc.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/Module.h"

namespace pagewnd_test {

// One page of cx x cy in one area (inside the one-pixel border).
inline CPageItem* MakePage(const std::string& name, int cx = 600, int cy = 400) {
  CPageArea area;
  area.SetClientSize(cx, cy);
  auto* page = new CPageItem;
  page->InitFromArea(area);
  page->SetName(name);
  return page;
}

inline std::unique_ptr<CPageSet> MakeSet(int nPages, BOOL bShowTab = FALSE) {
  auto set = std::make_unique<CPageSet>();
  for (int i = 0; i < nPages; ++i) {
    CPageItem* page = MakePage("P" + std::to_string(i));
    if (!set->InsertPage(-1, page)) delete page;
  }
  set->m_nShowTab = bShowTab;
  return set;
}

// The program's main frame, recording the commands posted to it, the symbol input it gets and
// the page tabs made current.
class CRecordingMainFrame : public CMainFrame {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CMainFrame::OnCommand(wParam, lParam);
  }
  void PutSymbolText(const std::string& text, int nFocus, int nFlag, int nPos) override {
    symbols.push_back(text);
  }
  BOOL OpenPageCommand(const std::string& symbol, int nKind) override {
    pages.emplace_back(symbol, nKind);
    return TRUE;
  }
  BOOL ActivatePage(int nTabId, BOOL bRedraw, BOOL bHold) override {
    activations.push_back({nTabId, bRedraw, bHold});
    return CMainFrame::ActivatePage(nTabId, bRedraw, bHold);
  }
  struct Activation {
    int tab;
    BOOL redraw, hold;
  };
  std::vector<Activation> activations;  // the page tabs made current, with their flags
  std::vector<UINT> commands;
  std::vector<std::string> symbols;
  std::vector<std::pair<std::string, int>> pages;  // symbol link texts and kinds opened
};

// The state the update handlers give a command.
struct CStateUI : CCmdUI {
  int enabled = -1;
  int checked = -1;
  void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
  void SetCheck(int nCheck) override { checked = nCheck; }
};
inline CStateUI State(CCmdTarget* target, UINT id) {
  CStateUI ui;
  ui.m_nID = id;
  ui.DoUpdate(target, FALSE);
  return ui;
}

class PageWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    SetXmlCodePage(win::CP_BIG5);
    GetSysParam()->SetKeyBoardType(0);
    qoResetErrCode();
    // The user of these windows is logged in: the main frame runs their commands.
    GetMgrQov()->SetState(CMgrQov::kLoggedIn);
    m_pFrame = new CRecordingMainFrame;
    m_pFrame->SetFrameIndex(1);
    ASSERT_TRUE(m_pFrame->LoadFrame(2, 0x00CF8000, nullptr, nullptr));
    m_hFrame = m_pFrame->GetSafeHwnd();
    m_pFrame->MoveWindow(0, 0, 1000, 800);
    m_pFrame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
    PumpPosted();
    GetMgrQov()->SetState(CMgrQov::kNotConnected);
    GetSysParam()->SetKeyBoardType(0);
    SetXmlCodePage(0);
    m_resources.Unload();
  }

  // A new document of the frame's page template holding a copy of the set, in a new child
  // frame, after its initial update.
  CqoDoc* OpenPage(const CPageSet& set) {
    CPageDocTemplate* pageTemplate = m_pFrame->GetPageTemplate();
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, pageTemplate->CreateNewDocument());
    if (!doc) return nullptr;
    if (!doc->LoadFromPageSet(set)) return nullptr;
    return ShowDoc(doc) ? doc : nullptr;
  }
  // A document whose address is of the kind (and fixed view number), in a new child frame.
  CqoDoc* OpenKind(int nKind) {
    CPageDocTemplate* pageTemplate = m_pFrame->GetPageTemplate();
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, pageTemplate->CreateNewDocument());
    if (!doc) return nullptr;
    CDocUrl url;
    url.SetFromParts(nKind, "", "");
    doc->SetUrl(url);
    return ShowDoc(doc) ? doc : nullptr;
  }
  CFrameWnd* ShowDoc(CqoDoc* doc) {
    CPageDocTemplate* pageTemplate = m_pFrame->GetPageTemplate();
    CFrameWnd* child = pageTemplate->CreateNewFrame(doc, nullptr);
    if (!child) return nullptr;
    pageTemplate->InitialUpdateFrame(child, doc, TRUE);
    return child;
  }

  static CqoView* ViewOf(CqoDoc* doc) {
    return doc && !doc->GetViews().empty() ? DYNAMIC_DOWNCAST(CqoView, doc->GetViews().front())
                                           : nullptr;
  }
  static CPageViewWnd* PageViewOf(CqoDoc* doc) {
    CqoView* view = ViewOf(doc);
    return view ? DYNAMIC_DOWNCAST(CPageViewWnd, view->GetChildView()) : nullptr;
  }
  COLORREF Slot(int nSlot) const { return m_pFrame->GetColorTable()->GetColor(nSlot); }

  CRecordingMainFrame* m_pFrame = nullptr;
  HWND m_hFrame = nullptr;
  CResourceLibrary m_resources;
};

}  // namespace pagewnd_test
