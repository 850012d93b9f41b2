/*
 * Fills the pane with a web window and keeps that window at the address of the settings. Creation
 * chooses the window's class by the active page, gives it the settings and opens the address;
 * applying settings opens it again through the same method. The pane owns the window through
 * m_pSink, which stays null when creation fails, so the other methods test it first.
 */
#include "qo/dockpane/UserPaneWnd.h"

#include "qo/base/AppLog.h"
#include "qo/dockpane/UserHtmlSink.h"
#include "qo/dockpane/UserHtmlSinkEx.h"
#include "qo/dockpane/UserPaneModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"

IMPLEMENT_DYNCREATE(CUserPaneWnd, CPaneWnd)

namespace {
constexpr const char kMainPageToken[] = "[WEB.MAINPAGE]";
}  // namespace

CUserPaneWnd::CUserPaneWnd() = default;

CUserPaneWnd::~CUserPaneWnd() {
  // Done here, while the object is still a CUserPaneWnd: from a base destructor the virtual
  // OnDestroy of this class would no longer be reached.
  if (m_hWnd) DestroyWindow();
}

int CUserPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Warrant pages get the window with the user's symbol lists.
  CPageSet* pages = GetPageSet();
  CPageItem* page = pages ? pages->GetActivePage() : nullptr;
  std::unique_ptr<CUserHtmlSink> sink;
  if (page && page->IsWarrantPage())
    sink = std::make_unique<CUserHtmlSinkEx>();
  else
    sink = std::make_unique<CUserHtmlSink>();
  // Set before Create, so the settings are there while the web window is being made.
  sink->SetModeData(DYNAMIC_DOWNCAST(CUserPaneModeData, GetModeData(CUserPaneModeData::kModeId)));
  CRect client;
  GetClientRect(&client);
  // A pane whose web window cannot be made shows nothing.
  if (!sink->Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, this, kSinkId)) return 0;
  m_pSink = std::move(sink);
  NavigateToSettings();
  return 0;
}

void CUserPaneWnd::NavigateToSettings() {
  auto* data = DYNAMIC_DOWNCAST(CUserPaneModeData, GetModeData(CUserPaneModeData::kModeId));
  if (!m_pSink || !data) return;
  std::string address = data->GetLinkAddr();
  // The token counts anywhere in the text, and the whole address is then replaced.
  if (address.find(kMainPageToken) != std::string::npos) {
    // The service's main page of the user comes with the HTML views.
    QoLog().Write(QOLOG_INFO, "CUserPaneWnd: the main page address is not available");
    address = "about:blank";
  }
  // LoadAttrs leaves the token in place when it finds no address for it; a blank page is opened
  // instead.
  if (address == CUserPaneModeData::kBrokerAdToken) address = "about:blank";
  m_pSink->SetModeData(data);
  m_pSink->Navigate(address);
}

void CUserPaneWnd::ApplyModeData(CModeData* pSettings) {
  auto* given = DYNAMIC_DOWNCAST(CUserPaneModeData, pSettings);
  auto* own = DYNAMIC_DOWNCAST(CUserPaneModeData, GetModeData(CUserPaneModeData::kModeId));
  // The address is opened again even when nothing was copied.
  if (given && own && given != own) own->CopyFrom(*given);
  NavigateToSettings();
}

void CUserPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->MoveWindow(0, 0, cx, cy);
}

void CUserPaneWnd::OnDestroy() {
  // The child window goes before its object is freed and before the base handles the destruction.
  if (m_pSink && m_pSink->GetSafeHwnd()) m_pSink->DestroyWindow();
  m_pSink.reset();
  CPaneWnd::OnDestroy();
}
