// The page view's page commands: adding, importing, arranging, deleting and renaming pages, the
// page tabs and symbol synchronisation switches, the next page and the timed rotation, the tab
// bar's choice, and the services other windows use (linked pages, sorted lists, the
// quick-report pane).

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/ModeCommandContext.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageArrangeDlg.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneWnd.h"
#include "qo/pane/TabNameDlg.h"
#include "qo/services/RotateIntervalDlg.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "qoSymbol/ListID.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

using pane::shared::MainFrameOf;

constexpr UINT kNextPageCommand = 6147;
constexpr UINT kNewPageNameText = 61443;
constexpr UINT kTooManyPagesAskText = 35089;
constexpr UINT kPageSyncOnCaption = 59006;
constexpr UINT kPageSyncOnText = 59007;
constexpr UINT kPageSyncOffCaption = 59008;
constexpr UINT kPageSyncOffText = 59009;
constexpr UINT kDeletePageText = 59010;
constexpr UINT kDeletePageCaption = 59011;
constexpr UINT kImportFailedText = 35042;
constexpr int kImportListOption = 1;
constexpr int kNewPageSide = 1000;
constexpr int kLastPageNameNumber = 9999;
constexpr int kQuickReportLayout = 8;
constexpr int kSortedListType = 5;
constexpr char kRcFileMark[] = "[QOZ.RCFILE]";
constexpr char kRcPagePrefix[] = "page://[QOZ.RCFILE]";
constexpr char kPageScheme[] = "page://";
constexpr char kLinkFileMark[] = ".rud";
constexpr char kSortColumnMark[] = "SortColumn";
constexpr char kIdsMark[] = "IDs:";

int g_nPageNameNumber = 1;

// A message of the resource library with its one "%d" filled in (the text is not a format).
std::string TextWithNumber(UINT nId, int nValue) {
  std::string text = win::LoadStringText(nId);
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(nValue));
  return text;
}

void EraseAll(std::string& text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

// The current panes of a page's split window hear that they are shown or hidden (only live
// ones, as for the shown page).
void TellPanesShown(CPageSplitWnd* pSplit, int bShown) {
  if (!pSplit) return;
  for (int i = 0; i < pSplit->GetPaneCount(); ++i) {
    auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, pSplit->GetPaneWnd(i));
    if (!frame) continue;
    if (bShown) frame->RestartRotation(1);
    CPaneWnd* pane = frame->GetPane();
    if (!pane || !pane->IsUpdatePending()) continue;
    pane->SetShown(bShown ? 1 : 0);
    pane->OnShowStateChanged(bShown ? 0 : 1);
  }
}

BOOL LoadXmlText(const std::string& bytes, CXmlDoc& doc) {
  if (doc.LoadStringA(bytes)) return TRUE;
  _qoSetErrCode(QOERR_XML_PARSE);
  return FALSE;
}

// The "Layout" of a settings object, whatever its class, as it would save it.
int LayoutOf(const CModeData* pData) {
  CXmlDoc xml;
  if (!pData || !xml.LoadStringA("<Mode/>")) return 0;
  CAttrSetPtr set(CXmlAttrSet::Create(xml, TRUE));
  int layout = 0;
  if (!set || !pData->SaveAttrs(set.get(), 0) || !set->GetAttrInt("Layout", layout)) return 0;
  return layout;
}

}  // namespace

// ---- Shared steps ----

int CPageViewWnd::TakePageNameNumber() {
  const int number = g_nPageNameNumber;
  if (++g_nPageNameNumber > kLastPageNameNumber) g_nPageNameNumber = 1;
  return number;
}

BOOL CPageViewWnd::IsPageSetFree() const {
  CPageSet* set = GetPageSet();
  return set && !set->m_nSystem && !set->m_nLock && !set->m_nRotate;
}

void CPageViewWnd::MarkPagesModified() {
  if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2, TRUE, FALSE);
}

void CPageViewWnd::RelayoutFromParent() {
  CWnd* parent = GetParent();
  if (!parent || !parent->GetSafeHwnd()) return;
  CRect rc;
  parent->GetClientRect(&rc);
  parent->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void CPageViewWnd::RestartFrameRotation(int nFlag) {
  for (int i = 0; i < GetPaneCount(); ++i)
    if (CPaneFrame* frame = GetPaneFrame(i)) frame->RestartRotation(nFlag);
}

CPageSplitWnd* CPageViewWnd::InsertPageWindow(int nIndex, UINT nId) {
  std::unique_ptr<CPageSplitWnd> split(
      static_cast<CPageSplitWnd*>(RUNTIME_CLASS(CPageSplitWnd)->CreateObject()));
  if (!split || !split->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, nId)) {
    QoLog().Write(QOLOG_ERROR, "CPageViewWnd: page window %d could not be made", nIndex);
    return nullptr;
  }
  const size_t at = static_cast<size_t>(std::clamp(nIndex, 0, GetSplitWndCount()));
  CPageSplitWnd* made = split.get();
  m_arrSplitWnds.insert(m_arrSplitWnds.begin() + static_cast<std::ptrdiff_t>(at), std::move(split));
  return made;
}

int CPageViewWnd::SwitchPage(int nFrom, int nTo) {
  if (nTo < 0 || nTo >= GetSplitWndCount()) return 0;
  CPageSet* set = GetPageSet();
  if (nFrom >= 0 && nFrom < GetSplitWndCount()) {
    CPageSplitWnd* old = GetSplitWnd(nFrom);
    // The shown page without its window: nothing is switched.
    if (!old || !old->GetSafeHwnd()) return 0;
    old->ShowWindow(SW_HIDE);
    TellPanesShown(old, 0);
  }
  if (set) {
    if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->Activate(FALSE);
    set->m_nActive = nTo;
  }
  m_nActivePage = nTo;
  m_pActiveFrame = nullptr;
  CPageItem* page = set ? set->GetPage(nTo) : nullptr;
  CPageSplitWnd* split = GetSplitWnd(nTo);
  if (!page || !split) return 0;
  // A page shown for the first time makes its panes now; then it is shown as any other page.
  if (!split->HoldsPanes() && !BuildPagePanes(nTo, FALSE)) return 0;

  split->ShowWindow(SW_SHOW);
  std::vector<CPaneWnd*> waking;
  for (int i = 0; i < split->GetPaneCount(); ++i) {
    auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(i));
    if (!frame) continue;
    if (CAreaEntry* entry = page->GetAreaEntry(i)) entry->m_pPaneFrame = frame;
    const int current = frame->GetPaneIndex();
    for (int k = 0; k < frame->GetPaneCount(); ++k)
      if (CPaneWnd* pane = frame->GetPaneAt(k)) pane->ShowWindow(k == current ? SW_SHOW : SW_HIDE);
    frame->SelectTab(current);
    frame->RefreshTabColors();
    CPaneWnd* pane = frame->GetPane();
    if (pane && !pane->IsUpdatePending()) waking.push_back(pane);
  }
  m_pActiveFrame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(page->GetActive()));
  if (!m_pActiveFrame) m_pActiveFrame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(0));
  if (m_pActiveFrame) m_pActiveFrame->SetFocus();
  const CRect rc = GetPageArea();
  split->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  for (CPaneWnd* pane : waking) pane->SetNeedUpdate();
  SetPanesShown(1);
  if (m_pActiveFrame) m_pActiveFrame->Activate(TRUE);
  if (page->GetZoom() && CanZoom()) ZoomActivePane(TRUE);
  return 1;
}

// ---- The next page and the rotation ----

void CPageViewWnd::ShowNextPage() {
  if (CMainFrameHost* frame = MainFrameOf(this)) {
    auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd());
    if (view && view->GetPrintFlag()) return;
  }
  CPageSet* set = GetPageSet();
  if (!set || set->m_nPageNo == 1 || !GetActivePage()) return;
  const int count = GetSplitWndCount();
  if (count <= 1) return;
  RestartFrameRotation(0);
  const int from = m_nActivePage;
  if (CPageSplitWnd* split = GetSplitWnd(from)) {
    split->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    split->ShowWindow(SW_HIDE);
  }
  const int next = from + 1 >= count ? 0 : from + 1;
  if (!GetSplitWnd(next)) return;
  SwitchPage(from, next);
  if (CPageSplitWnd* split = GetSplitWnd(next)) split->ShowWindow(SW_SHOW);
  if (m_pTabBar) {
    m_pTabBar->SetActiveTab(next, FALSE);
    m_pTabBar->Invalidate();
  }
  MarkPagesModified();
}

void CPageViewWnd::ApplyPageRotation() {
  CPageSet* set = GetPageSet();
  if (!m_hWnd) return;
  if (set && set->m_nRotate && set->m_nRotateTimer > 0)
    SetTimer(kRotateTimer, static_cast<UINT>(set->m_nRotateTimer) * 1000, nullptr);
  else
    KillTimer(kRotateTimer);
}

void CPageViewWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRotateTimer) {
    ShowNextPage();
    return;
  }
  CChildViewWnd::OnTimer(nIDEvent);
}

LRESULT CPageViewWnd::OnPageTabPicked() {
  if (!m_pTabBar) return 0;
  const int chosen = m_pTabBar->GetActiveTab();
  if (chosen == m_nActivePage) return 0;
  RestartFrameRotation(0);
  SwitchPage(m_nActivePage, chosen);
  m_pTabBar->Invalidate();
  MarkPagesModified();
  return 1;
}

LRESULT CPageViewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QOM_PAGE_TAB_PICKED) return OnPageTabPicked();
  return CChildViewWnd::WindowProc(message, wParam, lParam);
}

// ---- Page files and names ----

BOOL CPageViewWnd::LoadPageFile(const std::string& path, CXmlDoc& doc) {
  if (path.empty()) return FALSE;
  std::string bytes;
  if (path.find(kLinkFileMark) == std::string::npos) {
    if (!doc.LoadFile(path)) {
      _qoSetErrCode(QOERR_XML_PARSE);
      return FALSE;
    }
    return TRUE;
  }
  // A page link file: its Param's Url names the page.
  CXmlDoc link;
  if (!link.LoadFile(path)) {
    _qoSetErrCode(QOERR_XML_PARSE);
    return FALSE;
  }
  std::string url;
  CAttrSetPtr root(CXmlAttrSet::Create(link, FALSE));
  CAttrSetPtr param(root ? root->GetChild("Param") : nullptr);
  if (!param || !param->GetAttrText("Url", url)) return FALSE;
  if (url.find(kRcPagePrefix) == std::string::npos) {
    CAppHost* app = GetAppHost();
    const std::string none;
    std::string file = app ? app->ExpandPlaceholders(url, &none) : url;
    if (file.rfind(kPageScheme, 0) == 0) file.erase(0, std::string(kPageScheme).size());
    if (!win::ReadFileBytes(file, bytes)) {
      _qoSetErrException(std::runtime_error("The file " + file + " cannot be opened."));
      return FALSE;
    }
    return LoadXmlText(bytes, doc);
  }
  CDocUrl parsed;
  if (!parsed.Parse(url)) {
    _qoSetErrCode(QOERR_URL_PARSE);
    return FALSE;
  }
  const std::string name = CAppHost::StripRcFilePlaceholder(parsed.GetPath());
  BOOL loaded = FALSE;
  try {
    loaded = !name.empty() && qoRcLoadFile(name.c_str(), bytes);
  } catch (const std::bad_alloc&) {
    // The content found does not fit into memory as one text: it could not be read.
    _qoSetErrCode(QOERR_ALLOC_COPY);
    return FALSE;
  }
  if (!loaded) {
    _qoSetErrCode(QOERR_RC_MISSING);
    return FALSE;
  }
  return LoadXmlText(bytes, doc);
}

std::string CPageViewWnd::MakeUniquePageName(const std::string& name, const CPageSet& set,
                                             BOOL bFullWidth) {
  std::set<std::string> names;
  for (int i = 0; i < set.GetPageCount(); ++i)
    if (const CPageItem* page = set.GetPage(i)) names.insert(page->GetName());
  std::string candidate = name;
  for (int n = 1; names.count(candidate); ++n)
    candidate =
        name + (bFullWidth ? "︵" + std::to_string(n) + "︶" : "(" + std::to_string(n) + ")");
  return candidate;
}

// ---- Adding and importing pages ----

BOOL CPageViewWnd::AddPage() {
  CPageSet* set = GetPageSet();
  if (!set || set->CheckWindowLimit(1)) return FALSE;
  const int i = m_nActivePage;
  if (i < 0 || i >= GetSplitWndCount() || set->GetPageCount() >= CPageSet::kMaxPages) return FALSE;
  const int before = set->GetPageCount();

  CPageArea area;
  area.SetClientSize(kNewPageSide, kNewPageSide);
  auto page = std::make_unique<CPageItem>();
  page->InitFromArea(area);
  RestartFrameRotation(0);
  SetPanesShown(0);
  std::string name = TextWithNumber(kNewPageNameText, TakePageNameNumber());
  if (set->HasPageName(name)) name = TextWithNumber(kNewPageNameText, TakePageNameNumber());
  page->SetName(name);
  CPageItem* added = page.get();
  if (!set->InsertPage(i, page.get())) return FALSE;
  page.release();
  AddPageRules(added);

  CPageSplitWnd* split = InsertPageWindow(i + 1, static_cast<UINT>(i + 1));
  if (!split) {
    set->RemovePage(i + 1);
    set->m_nPageNo = set->GetPageCount();
    SetPanesShown(1);
    return FALSE;
  }
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->Activate(FALSE);
  m_pActiveFrame = nullptr;
  set->m_nActive = m_nActivePage = i + 1;
  if (CPageSplitWnd* old = GetSplitWnd(i)) old->ShowWindow(SW_HIDE);
  BuildPagePanes(i + 1);
  if (before == 1 && set->GetPageCount() > 1) {
    set->m_nShowTab = 1;
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  }
  if (m_pTabBar) {
    m_pTabBar->InsertTab(i + 1, name);
    m_pTabBar->RecalcLayout();
    m_pTabBar->SetActiveTab(i + 1, FALSE);
    m_pTabBar->Invalidate();
  }
  RelayoutFromParent();
  MarkPagesModified();
  return TRUE;
}

BOOL CPageViewWnd::ImportPages() {
  CPageSet* set = GetPageSet();
  if (!set || set->m_nPageNo >= CPageSet::kMaxPages) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return FALSE;
  COpenPageDlg dlg(this, FALSE);
  dlg.SetListOption(kImportListOption);
  if (dlg.DoModal() != IDOK) return FALSE;
  const std::string path = dlg.GetPath();

  qoResetErrCode();
  std::string bytes;
  if (!win::ReadFileBytes(path, bytes)) {
    _qoSetErrCode(QOERR_XML_PARSE);
    return FALSE;
  }
  CMainFrameHost* frame = MainFrameOf(this);
  CXmlDoc xml;
  if (!LoadPageFile(path, xml)) {
    if (frame) frame->ShowErrorMessage(kImportFailedText, path);
    return FALSE;
  }
  BOOL fromRcFile = FALSE;
  if (!IsUrlText(path)) {
    const std::string resolved = frame ? frame->ResolvePagePath(path) : path;
    CAppHost* app = GetAppHost();
    std::string source;
    if (resolved.empty() || !app || !app->GetDocOriUrlFromFile(resolved, source)) return FALSE;
    fromRcFile = source.find(kRcFileMark) != std::string::npos;
  }
  CPageSet imported;
  CAttrSetPtr root(CXmlAttrSet::Create(xml, FALSE));
  if (!root || !imported.Load(root.get(), fromRcFile)) {
    _qoSetErrCode(QOERR_PAGE_LOAD);
    if (frame) frame->ShowErrorMessage(kImportFailedText, path);
    return FALSE;
  }
  if (set->CheckWindowLimit(imported.CountWindows())) return FALSE;
  if (set->GetPageCount() + imported.GetPageCount() > CPageSet::kMaxPages &&
      ShowMessageBox(this, TextWithNumber(kTooManyPagesAskText, CPageSet::kMaxPages).c_str(),
                     MB_YESNO) == IDNO)
    return FALSE;

  const int before = set->GetPageCount();
  const int i = m_nActivePage;
  if (CPageSplitWnd* old = GetSplitWnd(i)) old->ShowWindow(SW_HIDE);
  RestartFrameRotation(0);
  SetPanesShown(0);
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->Activate(FALSE);
  m_pActiveFrame = nullptr;
  set->m_nActive = m_nActivePage = i + 1;
  int at = i + 1;
  for (int k = 0; k < imported.GetPageCount() && set->GetPageCount() < CPageSet::kMaxPages; ++k) {
    const CPageItem* source = imported.GetPage(k);
    if (!source) continue;
    auto page = std::make_unique<CPageItem>(*source);
    const std::string name = MakeUniquePageName(page->GetName(), *set, FALSE);
    page->SetName(name);
    CPageItem* added = page.get();
    if (!set->InsertPage(at - 1, page.get())) break;
    page.release();
    CPageSplitWnd* split = InsertPageWindow(at, static_cast<UINT>(k));
    if (!split) {
      // The pages imported so far stay; this one goes with its missing window.
      set->RemovePage(at);
      set->m_nPageNo = set->GetPageCount();
      break;
    }
    AddPageRules(added);
    if (m_pTabBar) m_pTabBar->InsertTab(at, name);
    // Only the first imported page is shown; the others wait for their tabs.
    if (k == 0)
      BuildPagePanes(at);
    else
      split->ShowWindow(SW_HIDE);
    ++at;
  }
  if (at == i + 1) {
    // Not one page came in: the page that was shown comes back instead of an empty view.
    set->m_nActive = m_nActivePage = i;
    SwitchPage(-1, i);
    return FALSE;
  }
  if (before == 1 && set->GetPageCount() > 1) {
    set->m_nShowTab = 1;
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  }
  if (m_pTabBar) {
    m_pTabBar->RecalcLayout();
    m_pTabBar->SetActiveTab(i + 1, FALSE);
    m_pTabBar->Invalidate();
  }
  RelayoutFromParent();
  if (CWnd* parent = GetParent()) parent->Invalidate();
  MarkPagesModified();
  return TRUE;
}

// ---- Arranging, deleting and renaming ----

BOOL CPageViewWnd::ReorderPages(const std::vector<int>& order, int nActive) {
  CPageSet* set = GetPageSet();
  const int count = GetSplitWndCount();
  if (!set || static_cast<int>(order.size()) != count || set->GetPageCount() != count) return FALSE;
  std::vector<bool> seen(static_cast<size_t>(count), false);
  for (int k : order) {
    if (k < 0 || k >= count || seen[static_cast<size_t>(k)]) return FALSE;
    seen[static_cast<size_t>(k)] = true;
  }
  if (m_pTabBar) m_pTabBar->SetActiveTab(nActive, FALSE);
  std::vector<CPageItem*> pages;
  for (int k = 0; k < count; ++k) pages.push_back(set->GetPage(k));
  std::vector<std::unique_ptr<CPageSplitWnd>> windows;
  windows.swap(m_arrSplitWnds);
  set->RemoveAll(FALSE);
  for (int j = 0; j < count; ++j) {
    const size_t k = static_cast<size_t>(order[static_cast<size_t>(j)]);
    m_arrSplitWnds.push_back(std::move(windows[k]));
    set->InsertPageAt(j, pages[k]);
  }
  set->m_nPageNo = count;
  m_nActivePage = set->m_nActive = nActive;
  return TRUE;
}

BOOL CPageViewWnd::ArrangePages() {
  CPageSet* set = GetPageSet();
  if (!set) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return FALSE;
  std::vector<std::string> names;
  std::vector<int> order;
  for (int k = 0; k < GetSplitWndCount(); ++k) {
    CPageItem* page = set->GetPage(k);
    names.push_back(page ? page->GetName() : std::string());
    order.push_back(k);
  }
  CPageArrangeDlg dlg(names, order, this);
  dlg.SetShownIndex(m_nActivePage);
  if (dlg.DoModal() == IDCANCEL) return FALSE;
  const std::vector<int>& newOrder = dlg.GetOrder();
  const std::vector<std::string>& newNames = dlg.GetNames();
  int shown = m_nActivePage;
  for (size_t j = 0; j < newOrder.size() && j < newNames.size(); ++j) {
    const int k = newOrder[j];
    CPageItem* page = set->GetPage(k);
    if (!page) continue;
    if (newNames[j] != page->GetName()) page->SetName(newNames[j]);
    if (k == m_nActivePage) shown = static_cast<int>(j);
    if (m_pTabBar) m_pTabBar->SetTabName(newNames[j], static_cast<int>(j));
  }
  ReorderPages(newOrder, shown);
  if (m_pTabBar) m_pTabBar->Invalidate();
  // New names and a new order are a change of the page like any other: unmarked, closing the
  // document would drop them without asking.
  MarkPagesModified();
  return TRUE;
}

BOOL CPageViewWnd::DeleteActivePage() {
  const std::string text = win::LoadStringText(kDeletePageText);
  const std::string caption = win::LoadStringText(kDeletePageCaption);
  if (::MessageBox(GetSafeHwnd(), text.c_str(), caption.c_str(), MB_OKCANCEL) == IDCANCEL)
    return FALSE;
  CPageSet* set = GetPageSet();
  const int a = m_nActivePage;
  if (!set || set->m_nPageNo == 1 || a < 0 || a >= GetSplitWndCount() || !GetActivePage())
    return FALSE;
  if (CPageSplitWnd* split = GetSplitWnd(a)) {
    split->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    split->ShowWindow(SW_HIDE);
    TellPanesShown(split, 0);
  }
  std::unique_ptr<CPageSplitWnd> gone = std::move(m_arrSplitWnds[static_cast<size_t>(a)]);
  if (gone && gone->GetSafeHwnd()) gone->DestroyWindow();
  gone.reset();
  m_arrSplitWnds.erase(m_arrSplitWnds.begin() + a);
  m_pActiveFrame = nullptr;

  const int shown = a >= 2 ? a - 1 : 0;
  set->RemovePage(a);
  set->m_nActive = shown;
  set->m_nPageNo = GetSplitWndCount();
  if (!GetSplitWnd(shown)) return TRUE;
  SwitchPage(-1, shown);
  if (CPageSplitWnd* split = GetSplitWnd(shown)) split->ShowWindow(SW_SHOW);
  if (m_pTabBar) {
    m_pTabBar->RemoveTab(a);
    m_pTabBar->RecalcLayout();
    m_pTabBar->SetActiveTab(shown, FALSE);
    m_pTabBar->Invalidate();
  }
  if (set->GetPageCount() == 1) SendMessage(WM_COMMAND, ID_PAGE_SHOW_TABS, 0);
  MarkPagesModified();
  return TRUE;
}

BOOL CPageViewWnd::RenameActivePage() {
  CPageSet* set = GetPageSet();
  CPageItem* page = GetActivePage();
  if (!set || !page) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return FALSE;
  CTabNameDlg dlg(page->GetName(), this);
  if (dlg.DoModal() != IDOK) return FALSE;
  page->SetName(dlg.GetName());
  if (m_pTabBar) {
    m_pTabBar->SetTabName(dlg.GetName(), m_nActivePage);
    m_pTabBar->Invalidate();
  }
  MarkPagesModified();
  return TRUE;
}

// ---- Switches and rotation settings ----

void CPageViewWnd::ToggleShowTab() {
  CPageSet* set = GetPageSet();
  if (!set) return;
  set->m_nShowTab = set->m_nShowTab ? 0 : 1;
  RelayoutFromParent();
}

void CPageViewWnd::ToggleSyncSymbol() {
  CPageSet* set = GetPageSet();
  if (!set) return;
  const BOOL on = !set->m_nSyncSymbol;
  const std::string text = win::LoadStringText(on ? kPageSyncOnText : kPageSyncOffText);
  const std::string caption = win::LoadStringText(on ? kPageSyncOnCaption : kPageSyncOffCaption);
  if (::MessageBox(GetSafeHwnd(), text.c_str(), caption.c_str(), MB_OKCANCEL) != IDOK) return;
  set->m_nSyncSymbol = on ? 1 : 0;
  if (!on) return;
  CPaneWnd* pane = GetActivePaneWnd();
  if (!pane) return;
  std::string symbol;
  pane->GetSymbolText(&symbol);
  if (!symbol.empty()) SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
}

void CPageViewWnd::RunRotationDialog() {
  CPageSet* set = GetPageSet();
  if (!set) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CRotateIntervalDlg dlg(this, set->m_nRotate, set->m_nRotateTimer);
  if (dlg.DoModal() != IDOK) return;
  set->m_nRotate = dlg.GetOn() ? 1 : 0;
  set->m_nRotateTimer = dlg.GetSeconds();
  ApplyPageRotation();
}

// ---- Services to other windows ----

BOOL CPageViewWnd::OpenLinkedPage(const std::string& symbol, const std::string& listText) {
  CMainFrameHost* frame = MainFrameOf(this);
  CqoDoc* doc = GetDocument();
  if (symbol.empty() || !frame || !doc) return FALSE;
  const std::string path = doc->GetUrl().GetPath();
  // Only pages of the resource files link their symbols to other pages.
  if (path.empty() || path.rfind(kRcFileMark, 0) != 0 ||
      CAppHost::StripRcFilePlaceholder(path).empty())
    return FALSE;
  const std::string text = listText.empty() ? symbol : symbol + "|" + listText;
  std::string link;
  if (!frame->ResolveSymbolLink(text, link)) {
    IStockMgrService* service = pane::shared::Service();
    CMenuRights* rights = GetMenuRights();
    int kind = 0;
    if (!service || !rights || !service->LookUpSymbolGetInt(SYMQ_KIND, symbol, "", kind) ||
        !rights->LookupUrlItem(kind, link) || link.empty())
      return FALSE;
    // Address items of other uses share the numbers of the kinds (item 7, the tick pane's
    // information pages, is the index kind's number): only a page of the resource files is a
    // symbol's linked page.
    if (link.find(kRcFileMark) == std::string::npos) return FALSE;
  }
  CAppHost* app = GetAppHost();
  const std::string expanded = app ? app->ExpandPlaceholders(link, &text) : link;
  frame->OpenLink(expanded, 0);
  return TRUE;
}

BOOL CPageViewWnd::SendSortedList(const std::string& text) {
  if (text.find(kSortColumnMark) == std::string::npos) return FALSE;
  const size_t at = text.find(kIdsMark);
  if (at == std::string::npos) return FALSE;
  std::string ids = text.substr(at);
  EraseAll(ids, kIdsMark);
  CListID list;
  list.SetData(kSortedListType, ids, 1);
  std::string sort = text.substr(0, at);
  while (!sort.empty() && sort.back() == '-') sort.pop_back();
  EraseAll(sort, kSortColumnMark);
  while (!sort.empty() && sort.front() == ':') sort.erase(0, 1);
  SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list),
              reinterpret_cast<LPARAM>(sort.c_str()));
  return TRUE;
}

CPaneWnd* CPageViewWnd::FindQuickReportPane(BOOL bSelect) {
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    for (int k = 0; k < frame->GetPaneCount(); ++k) {
      CPaneRecord* record = frame->GetRecordAt(k);
      CModeData* data = record ? record->GetCurrentModeData() : nullptr;
      if (!data || data->GetModeId() != pane_modes::kQuickReportMode || LayoutOf(data) != kQuickReportLayout)
        continue;
      if (bSelect) frame->SendMessage(QOM_MODE_TAB_PICKED, static_cast<WPARAM>(k), 0);
      return frame->GetPaneAt(k);
    }
  }
  return nullptr;
}

// ---- Commands ----

void CPageViewWnd::InstallPageCommands() {
  auto flagsClear = [this] {
    CPageSet* set = GetPageSet();
    return set && !set->m_nSystem && !set->m_nLock && !set->m_nRotate;
  };
  auto canGrow = [this] {
    CPageSet* set = GetPageSet();
    return IsPageSetFree() && set->m_nPageNo <= CPageSet::kMaxPages - 1;
  };
  m_commands.OnCommand(ID_PAGE_ADD, [this] { AddPage(); });
  m_commands.OnUpdate(ID_PAGE_ADD, [canGrow](CCmdUI* pCmdUI) { pCmdUI->Enable(canGrow()); });
  m_commands.OnCommand(ID_PAGE_IMPORT, [this] { ImportPages(); });
  m_commands.OnUpdate(ID_PAGE_IMPORT, [canGrow](CCmdUI* pCmdUI) { pCmdUI->Enable(canGrow()); });
  m_commands.OnCommand(ID_PAGE_ARRANGE, [this] { ArrangePages(); });
  m_commands.OnUpdate(ID_PAGE_ARRANGE, [this, flagsClear](CCmdUI* pCmdUI) {
    pCmdUI->Enable(flagsClear() && GetSplitWndCount() != 1);
  });
  m_commands.OnCommand(ID_PAGE_DELETE, [this] { DeleteActivePage(); });
  m_commands.OnUpdate(ID_PAGE_DELETE, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsPageSetFree() && GetSplitWndCount() != 1);
  });
  m_commands.OnCommand(ID_PAGE_RENAME, [this] { RenameActivePage(); });
  m_commands.OnUpdate(ID_PAGE_RENAME, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(IsPageSetFree()); });
  m_commands.OnCommand(ID_PAGE_SHOW_TABS, [this] { ToggleShowTab(); });
  m_commands.OnUpdate(ID_PAGE_SHOW_TABS, [this, flagsClear](CCmdUI* pCmdUI) {
    CPageSet* set = GetPageSet();
    pCmdUI->Enable(flagsClear() && GetSplitWndCount() == 1);
    pCmdUI->SetCheck(set && set->m_nShowTab ? 1 : 0);
  });
  m_commands.OnCommand(ID_PAGE_SYNC_SYMBOL, [this] { ToggleSyncSymbol(); });
  m_commands.OnUpdate(ID_PAGE_SYNC_SYMBOL, [this, flagsClear](CCmdUI* pCmdUI) {
    CPageSet* set = GetPageSet();
    pCmdUI->Enable(flagsClear());
    pCmdUI->SetCheck(set && set->m_nSyncSymbol ? 1 : 0);
  });
  m_commands.OnCommand(kNextPageCommand, [this] { ShowNextPage(); });
  m_commands.OnCommand(ID_PAGE_ROTATION, [this] { RunRotationDialog(); });
  m_commands.OnUpdate(ID_PAGE_ROTATION, [this](CCmdUI* pCmdUI) {
    CPageSet* set = GetPageSet();
    pCmdUI->Enable(set && !set->m_nSystem && !set->m_nLock && set->m_nPageNo != 1);
  });
}
