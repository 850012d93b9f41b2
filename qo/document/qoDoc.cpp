/*
 * Loads, names and saves the document behind a child frame: a page, a web address or a numbered
 * module, as its address says. Opening prepares or checks the new content first and only then
 * drops the old with DeleteContents, so a refused address leaves the document as it was. Edits
 * raise a level through SetPageModified; the save paths write to a file, the page store or the
 * system resources and set it back to 0. History and recent list are updated after content and
 * address are in place, since both are handed the document itself.
 */
#include "qo/document/qoDoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/AppHost.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/DocumentDetail.h"
#include "qo/document/MenuRights.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/RecentPageList.h"
#include "qo/services/SysParam.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Monitor.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CqoDoc, CDocument)

namespace {

using document::detail::CWaitCursorScope;

constexpr int kHistoryCapacity = 100;
constexpr int kHistoryMenuCount = 10;
// SaveLinkFile writes this number and ReadLinkUrl accepts no other, so changing it makes existing
// link files unreadable.
constexpr int kLinkVersion = 100;
constexpr int kNewPageSize = 1000;
constexpr int kLastUntitled = 9999;
constexpr size_t kMaxFileTitle = 256;
constexpr size_t kMaxErrorText = 255;

constexpr UINT kUntitledFormatId = 61443;
constexpr UINT kSavePromptId = 61699;
constexpr UINT kWebTitleId = 40000;
constexpr UINT kPageExtensionId = 36031;
constexpr UINT kLinkExtensionId = 36032;
constexpr UINT kLayoutExtensionId = 36033;

// Toolbar buttons whose tooltips follow the page view's state.
constexpr UINT kLinkButton = 5062;
constexpr UINT kZoomButton = 5063;
constexpr UINT kLockButton = 5064;
constexpr UINT kPlainTipButton = 5073;

// Null when there is no page framework; callers have to check, as LoadPageSetFrom does.
std::unique_ptr<IPageSetModel> NewPageSet() {
  IPageFramework* framework = GetPageFramework();
  return framework ? framework->NewPageSet() : nullptr;
}

std::unique_ptr<IPageLayout> NewLayout() {
  IPageFramework* framework = GetPageFramework();
  return framework ? framework->NewLayout() : nullptr;
}

// Looked for in the query of a page address, not in its path.
constexpr char kFitMonitor[] = "FitMonitor";
// An address with this text anywhere in it is kept out of the history and the recent list by
// PushHistoryAndRecent and AddToRecentList.
constexpr char kNoHistoryMark[] = "VOSKWeb";
// Written into the system copy as the page's plain zoom.
constexpr char kPlainZoom[] = " Zoom=\"1\"";

// The untitled names count up across documents.
int g_nUntitled = 1;

// A file that could not be opened, read or written: the common library keeps it as its error.
class CDocFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CDocFileError FileError(const std::string& path, int err) {
  // An error number of 0 would read as success in the message, so it is reported as a general
  // input/output error.
  return CDocFileError(path + ": " + std::strerror(err ? err : EIO));
}

std::string LoadText(UINT id) { return win::LoadStringText(id); }

// The first "%d" of the format takes the number.
std::string FormatNumber(const std::string& format, int n) {
  // The format is searched, not passed to printf, so other percent signs in the resource text do
  // no harm. With 7, "Page%d" becomes "Page7", and "Page" without a place for the number becomes
  // "Page7" too.
  std::string out = format;
  if (const size_t at = out.find("%d"); at != std::string::npos)
    out.replace(at, 2, std::to_string(n));
  else
    out += std::to_string(n);
  return out;
}

std::string NextUntitledName() {
  const std::string name = FormatNumber(LoadText(kUntitledFormatId), g_nUntitled);
  // The name uses the current number and the counter moves on afterwards. After 9999 it starts
  // again at 1, so a name can come back in a long session.
  g_nUntitled = g_nUntitled >= kLastUntitled ? 1 : g_nUntitled + 1;
  return name;
}

// The header of every page, link and layout file.
std::string FileHeader() {
  if (CAppHost* app = GetAppHost()) return app->GetRegionCaption();
  // Without an application object the caption is built from the region that the resource library
  // reports, so the header does not depend on program start-up.
  return CAppHost::FormatRegionCaption(qoRCFileGetRegion());
}

std::string AppText(int nIndex, UINT id) {
  // A text held by the application wins over the string resource; an empty one counts as not set.
  if (CAppHost* app = GetAppHost(); app && !app->GetResourceText(nIndex).empty())
    return app->GetResourceText(nIndex);
  return LoadText(id);
}

// Writes the file in one step: a failed save leaves the old file as it was.
bool WriteDocFile(const std::string& path, const std::string& bytes) {
  // Cleared first so that a number left by an earlier call is not reported as the cause of this
  // failure.
  errno = 0;
  if (win::WriteFileAtomic(path, bytes)) return true;
  _qoSetErrException(FileError(path, errno));
  return false;
}

// The file's bytes; a failure is left as the error and logged.
bool ReadDocFile(const std::string& path, std::string& bytes) {
  errno = 0;
  if (win::ReadFileBytes(path, bytes)) return true;
  // A failure that sets no error number is taken as "file not found" here, while a failed write
  // falls back to EIO in FileError.
  const CDocFileError error = FileError(path, errno ? errno : ENOENT);
  // The cut is for the log line; the error object keeps the full message.
  const std::string message = std::string(error.what()).substr(0, kMaxErrorText);
  QoLog().Write(QOLOG_INFO, "file open error: %s errorcode:%s", path.c_str(), message.c_str());
  _qoSetErrException(error);
  return false;
}

// A file image: the header, the root element as files keep it, one line feed.
bool BuildFileImage(IAttrSet* pRoot, std::string& bytes) {
  std::string xml;
  if (!pRoot || !pRoot->GetSaveXml(xml)) return false;
  // Assigned only once the XML has been made, so a failure leaves the caller's buffer as it was.
  bytes = FileHeader() + xml + "\n";
  return true;
}

// The document system's URL check: a host of plain characters and an optional numeric port.
BOOL IsValidInternetUrl(const std::string& url) {
  if (url.empty() || url.size() >= 2048) return FALSE;
  const size_t sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return FALSE;
  // Refuses spaces, control characters and DEL anywhere in the address, the query included. Bytes
  // from 0x80 up pass, hence the cast to unsigned.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F) return FALSE;
  const std::string rest = url.substr(sep + 3);
  std::string host = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  // An IPv6 address in brackets has colons of its own, so no port is split off; "[::1]:80" goes as
  // a whole to the character check below, which admits brackets and colons.
  if (const size_t colon = host.rfind(':');
      colon != std::string::npos && host.find(']') == std::string::npos) {
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(c); }))
      return FALSE;
    host.erase(colon);
  }
  if (host.empty()) return FALSE;
  for (char c : host) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '[' || c == ']' || c == ':' ||
          u >= 0x80))
      return FALSE;
  }
  return TRUE;
}

// Module views 8 to 14 open only for these edition values.
BOOL IsEditionAllowed(int nValue) {
  // Without an application object there is no edition to ask for. OpenModule passes 0 in that
  // case, which the test below would refuse.
  if (!GetAppHost()) return TRUE;
  return nValue == 1 || nValue == 2 || nValue == 4;
}

BOOL IsAutoSavePage() { return GetSysParam() && GetSysParam()->GetAutoSavePage(); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // cannot loop for ever. The searched text must not be empty, because an empty one is found at
  // every position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The file title of a path without its last extension; empty when there is none.
std::string FileTitleOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "C:\a\b.c.qop" gives "b.c". A name such as ".qop" gives an empty title, for which UpdateTitle
  // takes an untitled name instead.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  if (name.size() > kMaxFileTitle) name = win::CutToBytes(name, kMaxFileTitle, win::CP_UTF8);
  return name;
}

// The string resource of a built-in view's title; 0 for numbers without one.
UINT FixedViewTitleId(int nNumber) {
  switch (nNumber) {
    case 0:
      return 47291;
    case 7:
      return 42067;
    case 8:
      return 42160;
    case 9:
      return 42161;
    case 10:
      return 42162;
    case 11:
      return 42165;
    case 12:
      return 42166;
    case 13:
      return 42167;
    case 14:
      return 42163;
    case 15:
      return 42164;
    case 16:
      return 37001;
    case 18:
      return 42180;
    case 19:
      return 42190;
    case 20:
      return 42181;
    case 21:
      return 42182;
    default:
      // Some numbers have a view class but no title here, for example 2 to 6 and 22; UpdateTitle
      // gives those an empty title.
      return 0;
  }
}

// The monitor's width decides which variant of a "FitMonitor" page is loaded.
std::string MonitorSuffixFor(CMainFrameHost* pFrame) {
  if (!pFrame || !pFrame->GetSafeHwnd()) return {};
  // The nearest monitor is taken, so a window dragged off the desktop still gets an answer. Where
  // no window or monitor is found the suffix stays empty and the plain page is loaded.
  HMONITOR monitor = MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfo(monitor, &info)) return {};
  // The difference is the width even where the monitor lies left of the main one: from -1024 to 0
  // gives 1024 and so "_1024".
  return CqoDoc::MonitorSuffixForWidth(info.rcMonitor.right - info.rcMonitor.left);
}

}  // namespace

// ---- Construction ----

CqoDoc::CqoDoc() {
  m_history.Init(this, kHistoryCapacity, kHistoryMenuCount);
  // The handlers keep this document's address, so the object must not be moved while commands can
  // still arrive.
  InstallCommands();
}

CqoDoc::~CqoDoc() {
  // The history's records go first: they may still ask the document nothing, but their
  // snapshots leave the page store with them.
  m_history.RemoveAll();
  m_pPrevPageSet.reset();
  m_pPageSet.reset();
}

// ---- Framework operations ----

void CqoDoc::SetPathName(LPCSTR, BOOL bAddToMRU) {
  // The path argument is ignored: title and recent entry come from m_url, which therefore has to
  // hold the new address already. OnSaveDocument sets it before DoSave gets here.
  if (!bAddToMRU) return;
  UpdateTitle();
  AddToMainRecentList();
}

void CqoDoc::DeleteContents() {
  // The address goes with the contents, so whoever calls this to switch content has to set m_url
  // again afterwards. OnOpenDocument can do so because it works on a local CDocUrl and not on
  // m_url.
  m_url.Clear();
  UpdateAllViews(nullptr, kSuspendPanesHint);
  // Panes may still look at the old set while the views switch: it lives until the next switch.
  m_pPrevPageSet = std::move(m_pPageSet);
  m_strWebUrl.clear();
  m_nFixedView = 0;
}

BOOL CqoDoc::OnNewDocument() {
  try {
    IPageFramework* framework = GetPageFramework();
    // Made before the old contents are dropped: if no blank set can be had, the document stays
    // untouched.
    std::unique_ptr<IPageSetModel> set =
        framework ? framework->NewBlankPageSet(kNewPageSize) : nullptr;
    if (!set) return FALSE;

    DeleteContents();
    SetUntitledTitle();
    m_pPageSet = std::move(set);
    m_nModifiedLevel = 0;
    UpdateFrameCounts();
    m_pPageSet->SetFlag(IPageSetModel::kShowTab,
                        GetSysParam() ? GetSysParam()->GetSingleBigTab() : 0);
    // The blank address has an empty path, which is what makes IsUntitledPage answer TRUE. It is
    // set before the history takes its record of the document.
    m_url.Parse(MakeBlankPageUrl());
    m_bHelp = false;
    m_history.AddCurrent(this);
    return TRUE;
  } catch (const std::exception&) {
    // Reported as a plain FALSE so that no exception travels on into the framework that called.
    return FALSE;
  }
}

BOOL CqoDoc::OnOpenDocument(LPCSTR lpszPathName) {
  CWaitCursorScope wait;
  std::string text;
  // The help marker is not part of the address and has to come off before parsing; it is
  // remembered in m_bHelp once the open has succeeded.
  const bool bHelp = StripHelpMarker(lpszPathName ? lpszPathName : "", false, text);
  CDocUrl url;
  if (!url.Parse(text)) {
    _qoSetErrCode(QOERR_URL_PARSE);
    return FALSE;
  }
  switch (url.GetType()) {
    case URL_PAGE: {
      // An address without a path is an untitled page: it gets a new, empty set and nothing is
      // read from disk or store.
      std::unique_ptr<IPageSetModel> set =
          url.GetPath().empty() ? NewPageSet() : LoadPageSetFrom(url);
      if (!set) return FALSE;
      DeleteContents();
      m_pPageSet = std::move(set);
      break;
    }
    case URL_HTTP:
    case URL_HTTP_F10:
    case URL_HTTP2:
      if (!OpenWebUrl(url)) return FALSE;
      break;
    case URL_MODULE:
      if (!OpenModule(url)) return FALSE;
      break;
    default:
      // Plain web addresses open outside the program: nothing to load.
      break;
  }
  m_url = url;
  // Set and cleared with each open that succeeds: a later plain address must not get the help
  // marker back from the history.
  m_bHelp = bHelp;
  // Freshly loaded content counts as unchanged. This has to follow the switch of the page set,
  // because SetPageModified works on the current set and does nothing without an active page.
  SetPageModified(0, FALSE);
  // Module 0 is the empty view and leaves no trace in the history. UpdateTitle and SetTitleText
  // make the same exception.
  if (!(url.GetType() == URL_MODULE && m_nFixedView == 0)) m_history.AddCurrent(this);
  return TRUE;
}

std::unique_ptr<IPageSetModel> CqoDoc::LoadPageSetFrom(const CDocUrl& url) {
  // A path with the resource placeholder is read from the program's resources; any other is looked
  // up in the page store and then on disk. The document itself is not changed here, so the caller
  // can still give up on a null result.
  const std::string path = url.GetPath();
  std::string resourcePath = CAppHost::StripRcFilePlaceholder(path);
  CXmlDoc xml;
  BOOL bFromSystem = FALSE;
  if (!resourcePath.empty()) {
    // With this mark in the query, a resource path "x" becomes "x_1024" on a monitor 1024 wide and
    // stays "x" on a wider one.
    if (url.GetQuery().find(kFitMonitor) != std::string::npos)
      resourcePath += MonitorSuffixFor(GetMainFrame());
    std::string bytes;
    if (!qoRcLoadFile(resourcePath.c_str(), bytes)) {
      _qoSetErrCode(QOERR_RC_MISSING);
      return nullptr;
    }
    if (!xml.LoadStringA(bytes)) {
      // A user copy that does not parse is dropped, so the installation's page comes back.
      qoRcDoResetSysFileByName(resourcePath.c_str());
      _qoSetErrCode(QOERR_XML_PARSE);
      return nullptr;
    }
    bFromSystem = TRUE;
  } else {
    std::string bytes;
    std::string message;
    // A page kept in the page store wins over a file of the same path.
    if (GetPageDbStore()->Load(path, bytes, message) && !bytes.empty()) {
      if (!xml.LoadStringA(bytes)) {
        // A stored page that does not parse ends the load; the file of the same path is not tried
        // in its place.
        _qoSetErrCode(QOERR_XML_PARSE);
        QoLog().Write(QOLOG_ERROR, "CqoDoc::OnOpenDocument xmlDoc parser fail : %s", path.c_str());
        return nullptr;
      }
    } else {
      if (!ReadDocFile(path, bytes)) return nullptr;
      if (!xml.LoadStringA(bytes)) {
        _qoSetErrCode(QOERR_XML_PARSE);
        return nullptr;
      }
    }
  }
  std::unique_ptr<IPageSetModel> set = NewPageSet();
  if (!set) return nullptr;
  // The flag tells the set whether it came from the resources or from the user's own store or
  // file.
  if (!LoadPageSetXml(xml.GetRootElement(), *set, bFromSystem)) {
    _qoSetErrCode(QOERR_PAGE_LOAD);
    return nullptr;
  }
  return set;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
BOOL CqoDoc::OpenWebUrl(const CDocUrl& url) {
  if (!IsValidInternetUrl("http://" + url.GetPath())) {
    _qoSetErrCode(QOERR_WEB_URL);
    return FALSE;
  }
  if (!QOVIsLogin()) {
    _qoSetErrCode(QOERR_WEB_LOGIN);
    return FALSE;
  }
  // All refusals lie above this line, so an address that is not allowed leaves the shown contents
  // in place.
  DeleteContents();
  // The address is put together again from its parts: scheme name, path and, if there is one, the
  // query behind a question mark.
  m_strWebUrl = GetUrlSchemeName(url.GetType()) + "://" + url.GetPath();
  if (!url.GetQuery().empty()) m_strWebUrl += "?" + url.GetQuery();
  return TRUE;
}
#pragma GCC diagnostic pop

BOOL CqoDoc::OpenModule(const CDocUrl& url) {
  const std::string path = url.GetPath();
  // Nine digits at most keep std::stoi within an int: 999999999 fits, while ten digits might not
  // and would throw. Anything else becomes -1 and is refused below.
  const bool digits = !path.empty() && path.size() <= 9 &&
                      std::all_of(path.begin(), path.end(), [](char c) { return std::isdigit(c); });
  const int number = digits ? std::stoi(path) : -1;
  // Numbers without a view class, such as 1, 17 or 23, are refused here, before the contents are
  // touched.
  if (number < 0 || !GetFixedViewClassName(number)) {
    _qoSetErrCode(QOERR_MODULE_NUMBER);
    return FALSE;
  }
  if (number >= 8 && number <= 14) {
    CAppHost* app = GetAppHost();
    // These views need a login as well as a permitted edition value; either one missing gives the
    // same error code.
    if (!QOVIsLogin() || !IsEditionAllowed(app ? app->GetEditionValue() : 0)) {
      _qoSetErrCode(QOERR_MODULE_DENIED);
      return FALSE;
    }
  }
  DeleteContents();
  m_nFixedView = number;
  return TRUE;
}

BOOL CqoDoc::OnSaveDocument(LPCSTR lpszPathName) {
  if (GetDocKind() != URL_PAGE || !m_pPageSet) return FALSE;
  const std::string path = lpszPathName ? lpszPathName : "";
  CWaitCursorScope wait;
  std::string bytes;
  // The whole image is built in memory before the file is touched, so a page that cannot be saved
  // does not cost the user the old file.
  if (!BuildPageFile(*m_pPageSet, bytes)) {
    _qoSetErrCode(QOERR_PAGE_WRITE);
    return FALSE;
  }
  if (!WriteDocFile(path, bytes)) return FALSE;
  SetPageModified(0, FALSE);
  // The address changes only after the write has succeeded. After a failure the document still
  // stands for its old path and keeps its modified level.
  m_url.SetFromParts(URL_PAGE, path, "");
  return TRUE;
}

// TRUE lets the window close, FALSE keeps it open. For a page with a path, level 0 closes at once,
// level 1 is saved without a question, and level 2 or more is saved automatically or asked about,
// depending on the user's setting.
BOOL CqoDoc::SaveModified() {
  // Web and module documents keep nothing to save; neither does a page document without an
  // active page (an empty page set), which must not hold the window open.
  if (GetDocKind() != URL_PAGE || !m_pPageSet || !m_pPageSet->GetActivePage()) return TRUE;
  if (!GetUrlPath().empty()) {
    // The result of AutoSave is not looked at: a system page does not hold the window open.
    if (IsSystemPage()) {
      AutoSave();
      return TRUE;
    }
    if (m_nModifiedLevel == 0) return TRUE;
    if (m_nModifiedLevel >= 2) {
      if (IsAutoSavePage()) {
        AutoSave();
        return TRUE;
      }
      return AskSaveOnClose();
    }
    ActivateOwnPage();
    // A failed or cancelled save returns FALSE and so stops the closing.
    return DoFileSave();
  }
  // An untitled page has no path to save to, so its modified level plays no part: if it is blank
  // it may go, otherwise the user is asked.
  if (m_pPageSet->IsBlank() || IsSystemPage()) return TRUE;
  return AskSaveOnClose();
}

namespace {

// The mini-mode window while the frame manager shows it instead of the main frames: the close
// question belongs to it then, and the page behind it is made current without redrawing.
CWnd* MiniModeCloseOwner() {
  CFrameMgrHost* manager = GetFrameMgrHost();
  const HWND mini = manager ? manager->GetMiniModeWindow() : nullptr;
  return mini ? CWnd::FromHandle(mini) : nullptr;
}

}  // namespace

void CqoDoc::ActivateOwnPage() {
  CMainFrameHost* frame = GetMainFrame();
  CChildFrame* child = GetChildFrame();
  const BOOL bShown = MiniModeCloseOwner() ? FALSE : TRUE;
  if (frame && child) frame->ActivatePage(child->GetPageID(), bShown, bShown);
}

BOOL CqoDoc::AskSaveOnClose() {
  ActivateOwnPage();
  std::string name = GetUrlPath();
  if (name.empty()) name = GetTitle();
  // Takes the next untitled number for good, unlike PeekUntitledName.
  if (name.empty()) name = NextUntitledName();
  const std::string prompt = FormatResourceText(kSavePromptId, name);
  CWnd* mini = MiniModeCloseOwner();
  CWnd* owner = mini ? mini : static_cast<CWnd*>(GetMainFrame());
  switch (ShowMessageBox(owner, prompt.c_str(), MB_YESNOCANCEL)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      // Yes closes the window only if the save succeeds.
      return DoFileSave();
    default:
      // With No the changes are given up and closing goes on.
      return TRUE;
  }
}

// An empty path brings up the save dialog; a given path is written without asking. With bReplace
// the title, the history entry and the recent list follow the new address.
BOOL CqoDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  if (GetDocKind() != URL_PAGE || !m_pPageSet) return FALSE;
  std::string path = lpszPathName ? lpszPathName : "";
  // Kept because the dialog's answer changes the flag before it is known whether the write
  // succeeds.
  const int nOldSystem = m_pPageSet->GetFlag(IPageSetModel::kSystem);
  bool bAsked = false;
  if (path.empty()) {
    CMainFrameHost* frame = GetMainFrame();
    path = GetUrlPath();
    BOOL bSystem = FALSE;
    if (!frame || !frame->RunSavePageDialog(path, bSystem)) return FALSE;
    bAsked = true;
    // The flags are set before OnSaveDocument builds the image, so the set is written in the state
    // the user has just chosen.
    m_pPageSet->SetFlag(IPageSetModel::kSaveAsSystem, bSystem ? 1 : 0);
    if (bSystem) {
      m_pPageSet->SetFlag(IPageSetModel::kSystem, 1);
    } else {
      m_pPageSet->SetFlag(IPageSetModel::kLock, 0);
      m_pPageSet->SetFlag(IPageSetModel::kSystem, 0);
    }
  }
  CWaitCursorScope wait;
  // Clears what an earlier operation left, so that a code found after the save belongs to this
  // save.
  qoResetErrCode();
  if (OnSaveDocument(path.c_str())) {
    if (bReplace) SetPathName(path.c_str(), TRUE);
    return TRUE;
  }
  if (CMainFrameHost* frame = GetMainFrame()) frame->ShowErrorMessage(QOERR_PAGE_SAVE, path);
  // Without this a page whose save failed would count as a system page, or stop counting as one,
  // merely because the dialog was answered.
  if (bAsked) m_pPageSet->SetFlag(IPageSetModel::kSystem, nOldSystem);
  return FALSE;
}

BOOL CqoDoc::DoFileSave() {
  if (GetDocKind() != URL_PAGE) return FALSE;
  // An untitled page has an empty path here and so ends up in the save dialog; cancelling it gives
  // FALSE.
  return DoSave(GetUrlPath().c_str(), TRUE) ? TRUE : FALSE;
}

int CqoDoc::SaveToStore(const std::string& name) {
  if (GetDocKind() != URL_PAGE) return 0;
  CWaitCursorScope wait;
  const int result = SavePageDocumentToSQLite(name);
  SetPageModified(0, FALSE);
  // The store key becomes the page's address. Opening that address later finds the image in the
  // store, which LoadPageSetFrom asks before the disk.
  m_url.SetFromParts(URL_PAGE, name, "");
  return result;
}

int CqoDoc::SaveLeavingPage() {
  if (!m_history.IsCurrent(this)) return 0;
  // Saved first, so that the snapshot for the history is taken of the page as it stands after
  // saving.
  AutoSave();
  return m_history.SnapshotCurrent(this);
}

int CqoDoc::SaveToStoreWithCursor(const std::string& name, BOOL) {
  if (GetDocKind() != URL_PAGE || !m_pPageSet) return 0;
  CWaitCursorScope wait;
  return SaveToStore(name);
}

// ---- Contents ----

CPageSet* CqoDoc::GetPageSet() const {
  IPageSetModel* model = GetPageSetModel();
  return model ? model->AsPageSet() : nullptr;
}

IPageSetModel* CqoDoc::GetPageSetModel() const {
  return GetDocKind() == URL_PAGE ? m_pPageSet.get() : nullptr;
}

CPageItem* CqoDoc::GetActivePage() const {
  IPageSetModel* model = GetPageSetModel();
  return model ? model->GetActivePage() : nullptr;
}

BOOL CqoDoc::IsSystemPage() const {
  return GetDocKind() == URL_PAGE && m_pPageSet && m_pPageSet->GetFlag(IPageSetModel::kSystem)
             ? TRUE
             : FALSE;
}

BOOL CqoDoc::IsUntitledPage() const {
  return GetDocKind() == URL_PAGE && m_url.GetPath().empty() ? TRUE : FALSE;
}

const char* CqoDoc::GetFixedViewClassName(int nNumber) {
  // The position in this table is the module number used in addresses, so a new name belongs at
  // the end; one put in the middle would give existing addresses another view. A null entry marks
  // a number without a view.
  static const char* const kClasses[] = {
      "CNullViewWnd",
      nullptr,
      "CFixViewWnd",
      "CTeleViewWnd",
      "CLinkViewWnd",
      "CNavigationViewWnd",
      "CFXTableViewWnd",
      "CBaseAttrViewWnd",
      "CReportView",
      "CReportStoreQueryView",
      "CReportFinanceQueryView",
      "CReportMatchViewFX",
      "CReportFXOPTOI",
      "CReportTransQuery",
      "CLoginChDataView",
      "CNavigationWnd",
      "CHKModuleViewWnd",
      nullptr,
      "CTickChartChequeRateBaseModuleWnd",
      "CTickTSBaseModuleWnd",
      "CTickChartChequeSymbolRateBaseModuleWnd",
      "CTickChartChequeAccRateBaseModuleWnd",
      "CFixViewExWnd",
  };
  constexpr int kCount = sizeof(kClasses) / sizeof(kClasses[0]);
  return nNumber >= 0 && nNumber < kCount ? kClasses[nNumber] : nullptr;
}

CRuntimeClass* CqoDoc::GetFixedViewClass(int nNumber) {
  const char* name = GetFixedViewClassName(nNumber);
  return name ? CRuntimeClass::FromName(name) : nullptr;
}

CWnd* CqoDoc::GetChildView() const {
  if (m_viewList.empty()) return nullptr;
  CView* view = m_viewList.front();
  // The view may be listed before its window exists or after it has gone, hence the test of the
  // handle.
  return view->GetSafeHwnd() ? view->GetWindow(GW_CHILD) : nullptr;
}

CChildFrame* CqoDoc::GetChildFrame() const {
  if (m_viewList.empty()) return nullptr;
  return DYNAMIC_DOWNCAST(CChildFrame, m_viewList.front()->GetParentFrame());
}

CMainFrameHost* CqoDoc::GetMainFrame() const {
  // The way leads from the first view to its child frame and on to the main frame. A document
  // without a view has neither, so callers must expect null.
  CChildFrame* child = GetChildFrame();
  return child ? DYNAMIC_DOWNCAST(CMainFrameHost, child->GetMDIFrame()) : nullptr;
}

// ---- Titles ----

void CqoDoc::UpdateTitle() {
  std::string description;
  CMenuRights* rights = GetMenuRights();
  const int kind = GetDocKind();
  if (kind == URL_PAGE) {
    // A page's name is looked for in this order: a description of the full address, the untitled
    // name for an empty path, a description of the path alone, and last the file title.
    if (rights->GetAddressDescription(m_url.GetText(), description)) {
      SetTitle(description.c_str());
    } else if (m_url.GetPath().empty()) {
      SetUntitledTitle();
    } else if (rights->GetAddressDescription(m_url.GetPath(), description)) {
      SetTitle(description.c_str());
    } else {
      const std::string title = FileTitleOf(m_url.GetPath());
      if (title.empty())
        SetUntitledTitle();
      else
        SetTitle(title.c_str());
    }
  } else if (kind == URL_HTTP || kind == URL_HTTP_F10 || kind == URL_HTTP2) {
    SetTitle(LoadText(kWebTitleId).c_str());
  } else if (kind == URL_MODULE) {
    if (rights->GetAddressDescription(m_url.GetText(), description)) {
      SetTitle(description.c_str());
    } else {
      const UINT id = FixedViewTitleId(m_nFixedView);
      SetTitle(id ? LoadText(id).c_str() : "");
    }
  }
  // The history entry is refreshed after the title has been set, so that it can take the new one.
  if (!(kind == URL_MODULE && m_nFixedView == 0)) m_history.UpdateCurrent(this);
}

void CqoDoc::SetTitleText(const std::string& text) {
  SetTitle(text.c_str());
  if (!(GetDocKind() == URL_MODULE && m_nFixedView == 0)) m_history.UpdateCurrent(this);
}

void CqoDoc::SetUntitledTitle() { SetTitle(NextUntitledName().c_str()); }

std::string CqoDoc::PeekUntitledName() {
  // Shows the coming name without using up its number, so two calls in a row give the same text.
  return FormatNumber(LoadText(kUntitledFormatId), g_nUntitled);
}

void CqoDoc::SetUntitledCounter(int nNext) {
  // Numbers outside 1 to 9999 start the count again: both 0 and 10000 give 1.
  g_nUntitled = nNext >= 1 && nNext <= kLastUntitled ? nNext : 1;
}

// ---- Changes and saving ----

int CqoDoc::SetPageModified(int nLevel, BOOL bRefresh, BOOL bForce) {
  // Without an active page there is nothing that could be modified, and the level is left alone.
  if (!m_pPageSet || !m_pPageSet->GetActivePage()) return 0;
  // A system page edited as loose files is the developer's: it is never offered for saving.
  if (nLevel == 0 || (m_pPageSet->GetFlag(IPageSetModel::kSystem) && !qoRcIsLoadFromRC()))
    m_nModifiedLevel = 0;
  else if (bForce)
    m_nModifiedLevel = nLevel;
  else
    m_nModifiedLevel = std::max(m_nModifiedLevel, nLevel);
  if (bRefresh) UpdateFrameCounts();
  return 1;
}

int CqoDoc::AutoSave() {
  // Does nothing unless the user has turned automatic saving on, and an untitled page is skipped
  // because saving it would open the dialog.
  if (!IsAutoSavePage() || IsUntitledPage()) return 0;
  if (IsSystemPage()) {
    SaveSystemPage();
    // The result for a system page is 0 even when it was saved; only pages of the user's own
    // report success here.
    return 0;
  }
  if (GetDocKind() == URL_PAGE) return DoFileSave();
  return 0;
}

// An edited system page goes to the page store under the configuration folder, is read back from
// there, loses its plain zoom mark and is then written as the user's copy of the resource. An
// unmodified page is left alone, so no needless copy arises.
BOOL CqoDoc::SaveSystemPage() {
  if (m_nModifiedLevel == 0 || GetDocKind() != URL_PAGE || !m_pPageSet) return FALSE;
  const std::string resourcePath = CAppHost::StripRcFilePlaceholder(GetUrlPath());
  // For a resource path "x" the key is the configuration folder followed by "x.qop".
  const std::string key = GetUserFolders()->GetConfigFolder() + resourcePath + ".qop";
  CWaitCursorScope wait;
  SavePageDocumentToSQLite(key);
  std::string stored;
  std::string message;
  if (!GetPageDbStore()->Load(key, stored, message)) {
    QoLog().Write(QOLOG_INFO, "CqoDoc::SaveSystemPage() --> LoadFile File!!, ErrMsg = %s",
                  message.c_str());
    // Without the stored image the page is written from the set itself.
    if (!BuildPageFile(*m_pPageSet, stored)) stored.clear();
  }
  // The leading space and closing quote belong to the searched text: <Page Zoom="1" A="2"/>
  // becomes <Page A="2"/>, while Zoom="1.5" is kept.
  const std::string copy = ReplaceAll(stored, kPlainZoom, "");
  SetPageModified(0, FALSE);
  qoRCSetPath(GetUserFolders()->GetDataFolder().c_str());
  // The text of an earlier store error must not appear in the log as the cause of a failed
  // resource save.
  message.clear();
  if (!copy.empty() && qoRcSaveSysFile(resourcePath.c_str(), copy, message)) return TRUE;
  QoLog().Write(QOLOG_INFO, "%s", message.c_str());
  return FALSE;
}

// Writes one page image under the key, as a new entry or over the old one. The result 0 means that
// there was no page or no image; trouble in the store itself goes to the log.
int CqoDoc::SavePageDocumentToSQLite(const std::string& key) {
  if (GetDocKind() != URL_PAGE || !m_pPageSet) return 0;
  std::string image;
  if (!BuildPageFile(*m_pPageSet, image)) {
    _qoSetErrCode(QOERR_PAGE_WRITE);
    return 0;
  }
  CPageDbStore* store = GetPageDbStore();
  std::string existing;
  std::string message;
  // Loading serves only to choose between Update and Insert. A key with an empty image is treated
  // like a missing one.
  if (store->Load(key, existing, message) && !existing.empty()) {
    if (!store->Update(key, image, message))
      QoLog().Write(QOLOG_INFO,
                    "CqoDoc::SavePageDocumentToSQLite() --> UpdateFile Fail!!, ErrMsg = %s",
                    message.c_str());
  } else if (!store->Insert(key, image, message)) {
    QoLog().Write(QOLOG_INFO,
                  "CqoDoc::SavePageDocumentToSQLite() --> InsertFile Fail!!, ErrMsg = %s",
                  message.c_str());
  }
  return 1;
}

int CqoDoc::LoadFromPageSet(const IPageSetModel& pageSet) {
  std::unique_ptr<IPageSetModel> copy;
  try {
    copy = pageSet.Clone();
  } catch (const std::bad_alloc&) {
    copy.reset();
  }
  // A copy with fewer pages than the source is refused as well as no copy at all; the current
  // contents have not been touched at this point.
  if (!copy || copy->GetPageCount() != pageSet.GetPageCount()) {
    _qoSetErrCode(QOERR_ALLOC_COPY);
    return 0;
  }
  DeleteContents();
  m_pPageSet = std::move(copy);
  m_nModifiedLevel = 0;
  UpdateFrameCounts();
  // The copy starts as an untitled page: it has no path, so the first save asks where to put it.
  m_url.SetFromParts(URL_PAGE, "", "");
  m_history.AddCurrent(this);
  return 1;
}

BOOL CqoDoc::CanSave() const {
  if (GetDocKind() != URL_PAGE || IsSystemPage()) return FALSE;
  if (!GetActivePage()) return FALSE;
  // A page that carries a rule can be saved only when the application allows system pages to be
  // edited; without an application object the answer is FALSE.
  if (m_pPageSet->GetActivePageRule().empty()) return TRUE;
  CAppHost* app = GetAppHost();
  return app && app->IsEditSystemPage();
}

BOOL CqoDoc::BuildPageFile(IPageSetModel& pageSet, std::string& bytes) {
  // Declared ahead of the attribute set that works on it, so it is destroyed after it. The same
  // order is kept in the link and layout functions.
  CXmlDoc xml;
  if (!xml.LoadStringA("<Page/>")) return FALSE;
  CAttrSetPtr root(CXmlAttrSet::Create(xml, TRUE));
  if (!root || !pageSet.Save(root.get())) return FALSE;
  return BuildFileImage(root.get(), bytes) ? TRUE : FALSE;
}

int CqoDoc::LoadPageSetXml(const pugi::xml_node& root, IPageSetModel& pageSet, BOOL bFromSystem) {
  // The set reads from the caller's XML tree, so the document that owns the node has to live until
  // this returns.
  CAttrSetPtr set(CXmlAttrSet::Create(root, FALSE));
  return set && pageSet.Load(set.get(), bFromSystem) ? 1 : 0;
}

// ---- Link and layout files ----

int CqoDoc::SaveLinkFile(const std::string& path) {
  // A link needs an address that leads somewhere, which an untitled page does not have.
  if (GetDocKind() == URL_NONE || IsUntitledPage() || path.empty()) return 0;
  CWaitCursorScope wait;
  CXmlDoc xml;
  std::string bytes;
  bool built = xml.LoadStringA("<Link/>");
  if (built) {
    CAttrSetPtr root(CXmlAttrSet::Create(xml, TRUE));
    CAttrSetPtr param(root ? root->GetChild("Param") : nullptr);
    CAppHost* app = GetAppHost();
    const std::string url = app ? app->CollapsePlaceholders(m_url.GetText()) : m_url.GetText();
    // The chain stops at the first step that fails, so either a complete image exists or nothing
    // is written and the link error is set.
    built = param && root->SetAttrInt("Version", kLinkVersion) && param->SetAttrText("Url", url) &&
            BuildFileImage(root.get(), bytes);
  }
  if (!built) {
    _qoSetErrCode(QOERR_LINK_WRITE);
    return 0;
  }
  return WriteDocFile(path, bytes) ? 1 : 0;
}

int CqoDoc::ReadLinkUrl(const pugi::xml_node& root, std::string& url) {
  CAttrSetPtr set(CXmlAttrSet::Create(root, FALSE));
  int version = 0;
  // The version must be present and equal; a file without one is refused like one with another
  // number.
  if (!set || !set->GetAttrInt("Version", version) || version != kLinkVersion) return 0;
  CAttrSetPtr param(set->GetChild("Param"));
  std::string text;
  CDocUrl parsed;
  if (!param || !param->GetAttrText("Url", text) || !parsed.Parse(text)) return 0;
  // The caller gets the address as the parser gives it back, not the raw text of the file, and its
  // string is changed only on success.
  url = parsed.GetText();
  return 1;
}

int CqoDoc::SaveLayoutFile(const std::string& path) {
  const CPageItem* page = GetActivePage();
  if (GetDocKind() != URL_PAGE || path.empty() || !page) return 0;
  CWaitCursorScope wait;
  std::unique_ptr<IPageLayout> area = NewLayout();
  CXmlDoc xml;
  std::string bytes;
  bool built = area && xml.LoadStringA("<Layout/>");
  if (built) {
    // Takes the arrangement of the active page; the other pages of the set do not enter the file.
    area->LoadFromPage(*page);
    CAttrSetPtr root(CXmlAttrSet::Create(xml, TRUE));
    built = root && area->Save(root.get()) && BuildFileImage(root.get(), bytes);
  }
  if (!built) {
    _qoSetErrCode(QOERR_LAYOUT_WRITE);
    return 0;
  }
  return WriteDocFile(path, bytes) ? 1 : 0;
}

namespace {

// The layout of a file's or resource's bytes; the error set when it gives no valid area.
int LoadLayoutBytes(const std::string& bytes, IPageLayout& area, int nParseError) {
  // The caller names the code for unreadable XML: a file reports a parse error, a resource the
  // general layout error. After a result of 0 the area may be partly filled and should not be
  // used.
  CXmlDoc xml;
  if (!xml.LoadStringA(bytes)) {
    _qoSetErrCode(nParseError);
    return 0;
  }
  CAttrSetPtr root(CXmlAttrSet::Create(xml, FALSE));
  if (!root || !area.Load(root.get()) || !area.IsValid()) {
    _qoSetErrCode(QOERR_LAYOUT_LOAD);
    return 0;
  }
  return 1;
}

}  // namespace

int CqoDoc::LoadLayoutFile(const std::string& path, IPageLayout& area) {
  if (path.empty()) return 0;
  std::string bytes;
  if (!ReadDocFile(path, bytes)) return 0;
  return LoadLayoutBytes(bytes, area, QOERR_XML_PARSE);
}

int CqoDoc::LoadLayoutResource(const std::string& resourcePath, IPageLayout& area) {
  std::string bytes;
  if (!qoRcLoadFile(resourcePath.c_str(), bytes)) {
    _qoSetErrCode(QOERR_LAYOUT_LOAD);
    return 0;
  }
  return LoadLayoutBytes(bytes, area, QOERR_LAYOUT_LOAD);
}

int CqoDoc::DrawLayoutFile(const std::string& path, HDC hDC, int left, int top, int right,
                           int bottom) {
  std::unique_ptr<IPageLayout> area = NewLayout();
  if (!area || !LoadLayoutFile(path, *area)) return 0;
  if (CDC* dc = CDC::FromHandle(hDC)) area->Draw(dc, CRect(left, top, right, bottom));
  // The result says that the layout was loaded; it is 1 even when the handle yields no device
  // context to draw on.
  return 1;
}

int CqoDoc::DrawLayoutResource(const std::string& resourcePath, HDC hDC, int left, int top,
                               int right, int bottom) {
  std::unique_ptr<IPageLayout> area = NewLayout();
  if (!area || !LoadLayoutResource(resourcePath, *area)) return 0;
  if (CDC* dc = CDC::FromHandle(hDC)) area->Draw(dc, CRect(left, top, right, bottom));
  return 1;
}

std::string CqoDoc::GetPageFileExtension() { return AppText(0, kPageExtensionId); }
std::string CqoDoc::GetLinkFileExtension() { return AppText(1, kLinkExtensionId); }
std::string CqoDoc::GetLayoutFileExtension() { return AppText(2, kLayoutExtensionId); }

// ---- Addresses ----

bool CqoDoc::StripHelpMarker(const std::string& text, bool bAdd, std::string& out) {
  // The result tells whether the marker was in the text before the call, whichever way bAdd
  // points. That is how OnOpenDocument learns about help pages while it strips the marker.
  out = text;
  if (out.empty()) return false;
  const size_t at = out.find(kHelpMarker);
  const bool present = at != std::string::npos;
  if (bAdd && !present) out += kHelpMarker;
  // The size of the array counts the closing null character, which is not in the text, so one is
  // taken off.
  if (!bAdd && present) out.erase(at, sizeof(kHelpMarker) - 1);
  return present;
}

std::string CqoDoc::TakeParam(std::string& text, const std::string& key) {
  // Takes one parameter out of a list separated by semicolons. For "a;Tab=2;b" and the key "Tab="
  // the piece is "Tab=2", the value "2", and the text left behind "a;b". When no piece contains
  // the key, the text stays as it was and the result is empty.
  for (const std::string& piece : win::Split(text, ';', win::SplitEmpty::Drop)) {
    const size_t at = piece.find(key);
    if (at == std::string::npos) continue;
    std::string value = piece.substr(at + key.size());
    value = value.substr(0, value.find(';'));
    text = ReplaceAll(text, ";" + piece, "");
    return value;
  }
  return {};
}

std::string CqoDoc::MakeBlankPageUrl() { return "page://"; }

std::string CqoDoc::MakeNullModuleUrl() { return GetUrlSchemeName(URL_MODULE) + "://0"; }

std::string CqoDoc::MonitorSuffixForWidth(int nWidth) {
  // The limits include their own value: 800 gives "_800", 801 and 1024 give "_1024", and 1280
  // gives no suffix.
  if (nWidth <= 800) return "_800";
  if (nWidth <= 1024) return "_1024";
  return {};
}

// ---- Navigation ----

void CqoDoc::RecordBlankPage() {
  if (IsUntitledPage() && !m_history.IsCurrent(this)) m_history.AddCurrent(this);
}

void CqoDoc::AddToMainRecentList() {
  CMainFrameHost* frame = GetMainFrame();
  if (frame && frame->GetRecentPageList()) frame->GetRecentPageList()->AddDocument(this);
}

int CqoDoc::PushHistoryAndRecent() {
  if (m_url.GetText().find(kNoHistoryMark) != std::string::npos) return 0;
  // The recent list follows only when the history has taken the document. AddToRecentList differs
  // in that it refreshes the current record instead of adding one.
  if (!m_history.AddCurrent(this)) return 0;
  AddToMainRecentList();
  return 1;
}

int CqoDoc::AddToRecentList() {
  if (m_url.GetText().find(kNoHistoryMark) != std::string::npos) return 0;
  if (!m_history.UpdateCurrent(this)) return 0;
  AddToMainRecentList();
  return 1;
}

void CqoDoc::GoHome(BOOL bClearHistory) {
  // Comes before anything else because the link opened at the end may replace this page.
  AutoSave();
  if (bClearHistory) m_history.RemoveAll();
  CMainFrameHost* frame = GetMainFrame();
  if (!frame) return;
  const int tab = frame->GetActivePageID();
  if (tab == 4) return;
  // Tab 3 builds its address and passes it on even when empty; the other tabs fall back to a blank
  // page. Tab 4 has been sent back above.
  std::string address = tab == 3 ? frame->BuildTab3Address() : frame->GetTabHomeAddress(tab);
  if (tab != 3 && address.empty()) address = MakeBlankPageUrl();
  frame->OpenLink(address, 0);
}

// ---- Toolbar tooltips ----

BOOL CqoDoc::GetToolTipText(UINT nID, std::string& text) const {
  const bool page = GetDocKind() == URL_PAGE;
  // For documents other than pages the set is null, so the three state buttons show the text of
  // their "off" state.
  const IPageSetModel* set = page ? m_pPageSet.get() : nullptr;
  UINT id = 0;
  switch (nID) {
    case kLinkButton:
      id = set && set->GetActivePaneSyncID() >= 0 ? 43771 : 43772;
      break;
    case kZoomButton:
      id = set && set->IsActivePageZoomed() ? 43773 : 43774;
      break;
    case kLockButton:
      id = set && set->GetFlag(IPageSetModel::kLock) ? 43775 : 43776;
      break;
    case kPlainTipButton:
      // This button's number is also the number of its text.
      id = kPlainTipButton;
      break;
    default:
      return FALSE;
  }
  // Characters, not bytes: a double-byte character is never cut in half.
  const std::string all = LoadText(id);
  // The first byte of each UTF-8 character gives its length: below 0x80 one byte, below 0xE0 two,
  // below 0xF0 three, else four. "a", "é" and "€" make 1 + 2 + 3, so three characters take 6
  // bytes. A sequence broken off at the end could run past the text, which the min below prevents.
  size_t bytes = 0;
  for (int n = 0; n < kToolTipMax && bytes < all.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(all[bytes]);
    bytes += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  text = all.substr(0, std::min(bytes, all.size()));
  return TRUE;
}

BOOL CqoDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const DWORD code = static_cast<DWORD>(nCode);
  // The high word holds the message and the low word the notification code. Tooltip codes are
  // negative numbers wider than a word, so only their low words can be compared. With pHandlerInfo
  // set, the call is passed on to the base class.
  if (HIWORD(code) == WM_NOTIFY && !pHandlerInfo &&
      (LOWORD(code) == LOWORD(TTN_NEEDTEXTA) || LOWORD(code) == LOWORD(TTN_NEEDTEXTW))) {
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    if (notify && OnToolTipNeedText(notify->pNMHDR, notify->pResult)) return TRUE;
  }
  return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CqoDoc::OnToolTipNeedText(NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  const bool wide = pNMHDR->code == TTN_NEEDTEXTW;
  auto* a = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
  auto* w = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  // The command number is read through a helper because the notification may name the tool in more
  // than one way.
  const UINT_PTR id = win::GetToolTipRequestId(pNMHDR);
  std::string text;
  if (!GetToolTipText(static_cast<UINT>(id), text)) return FALSE;
  if (wide) {
    // The tooltip is handed a pointer into this member and reads it after the function has
    // returned, so a local string would be gone by then. The text holds until the next request of
    // the same kind.
    m_strToolTipW = win::Utf8ToUtf16(text);
    w->lpszText = m_strToolTipW.data();
  } else {
    m_strToolTipA = text;
    a->lpszText = m_strToolTipA.data();
  }
  // The tooltip window is then raised above the others without being moved, resized or activated.
  if (pResult) *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

// ---- Commands ----

void CqoDoc::InstallCommands() {
  auto canSave = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanSave()); };
  m_commands.OnCommand(ID_QO_SAVE_PAGE, [this] {
    if (GetDocKind() != URL_PAGE) return;
    // A page of the user's own is saved in place. A system page goes to the user's copy when
    // automatic saving is on; otherwise the null path makes DoSave ask for a place.
    if (!IsSystemPage()) {
      DoFileSave();
    } else if (IsAutoSavePage()) {
      AutoSave();
    } else {
      DoSave(nullptr, TRUE);
    }
  });
  m_commands.OnUpdate(ID_QO_SAVE_PAGE, canSave);
  m_commands.OnCommand(ID_QO_SAVE_PAGE_AS, [this] {
    if (GetDocKind() == URL_PAGE) DoSave(nullptr, TRUE);
  });
  m_commands.OnUpdate(ID_QO_SAVE_PAGE_AS, canSave);
  m_commands.OnCommand(ID_QO_SAVE_LAYOUT, [this] {
    CMainFrameHost* frame = GetMainFrame();
    std::string path;
    if (GetDocKind() != URL_PAGE || !frame || !frame->RunLayoutFileDialog(path)) return;
    // Reset after the dialog, so that an error shown below stems from writing the layout.
    qoResetErrCode();
    if (!SaveLayoutFile(path)) frame->ShowErrorMessage(QOERR_LAYOUT_SAVE, path);
  });
  m_commands.OnUpdate(ID_QO_SAVE_LAYOUT,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocKind() == URL_PAGE); });

  // Back and forward wait while the page prints and do nothing on the trade tab.
  auto go = [this](int n) {
    // The restrictions come from the main frame; without one the move goes straight to the
    // history.
    if (CMainFrameHost* frame = GetMainFrame()) {
      const CqoView* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd());
      if ((view && view->GetPrintFlag()) || frame->GetActivePageID() == 3) return;
    }
    m_history.Go(n);
  };
  m_commands.OnCommand(ID_QO_GO_BACK, [go] { go(-1); });
  m_commands.OnCommand(ID_QO_GO_FORWARD, [go] { go(1); });
  m_commands.OnUpdate(ID_QO_GO_BACK,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_history.CanGo(-1)); });
  m_commands.OnUpdate(ID_QO_GO_FORWARD,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_history.CanGo(1)); });

  m_commands.OnCommandRange(ID_QO_HISTORY_BACK_FIRST, ID_QO_HISTORY_BACK_LAST, [this](UINT nID) {
    // The first entry gives -1 and the third -3. The casts matter: the identifiers are unsigned,
    // and the difference would wrap instead of going below zero.
    const int n = static_cast<int>(ID_QO_HISTORY_BACK_FIRST) - 1 - static_cast<int>(nID);
    if (m_history.CanGo(n)) m_history.Go(n);
  });
  m_commands.OnCommandRange(ID_QO_HISTORY_FWD_FIRST, ID_QO_HISTORY_FWD_LAST, [this](UINT nID) {
    // Counts the other way: the first entry gives 1, the third 3.
    const int n = static_cast<int>(nID) - (static_cast<int>(ID_QO_HISTORY_FWD_FIRST) - 1);
    // The menu entries are always enabled, so whether the history reaches that far is checked
    // here.
    if (m_history.CanGo(n)) m_history.Go(n);
  });
  auto always = [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); };
  // One range covers both menus, from the first back entry to the last forward entry, so the back
  // identifiers have to lie below the forward ones.
  m_commands.OnUpdateRange(ID_QO_HISTORY_BACK_FIRST, ID_QO_HISTORY_FWD_LAST, always);
  m_commands.OnCommand(ID_QO_HOME, [this] { GoHome(FALSE); });
  m_commands.OnUpdate(ID_QO_HOME, always);
}
