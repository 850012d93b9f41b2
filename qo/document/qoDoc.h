#pragma once
// The page document: the document of every document window of a main frame. Its address
// (CDocUrl) names what it shows: a page set (kind 1, from the installation's system pages, the
// page store or a file), a web address (kinds 2, 6, 7) or one of the program's built-in views
// (kind 3). It saves pages, link files and layout files, keeps the window's navigation history
// and title, and records how much a page was changed (level 0 clean, 1 saved without asking, 2
// asks before closing).
//
// Failures are left in the common library's error code (35043 to 35092, 20003) for the caller
// to show.

#include <memory>
#include <string>

#include "qo/document/DocUrl.h"
#include "qo/document/NavHistory.h"
#include "qo/document/PageFramework.h"
#include "win/Document.h"

class CChildFrame;
class CDC;
class CMainFrameHost;
class CPageItem;
class CPageSet;
class CWnd;
struct CRuntimeClass;
namespace pugi {
class xml_node;
}

// Error codes of page documents (the common library shows their resource texts).
constexpr int QOERR_ALLOC_COPY = 20003;
constexpr int QOERR_PAGE_SAVE = 35043;
constexpr int QOERR_LAYOUT_SAVE = 35045;
constexpr int QOERR_URL_PARSE = 35051;
constexpr int QOERR_XML_PARSE = 35052;
constexpr int QOERR_PAGE_LOAD = 35054;
constexpr int QOERR_LAYOUT_LOAD = 35055;
constexpr int QOERR_MODULE_NUMBER = 35057;
constexpr int QOERR_WEB_URL = 35058;
constexpr int QOERR_RC_MISSING = 35059;
constexpr int QOERR_WEB_LOGIN = 35060;
constexpr int QOERR_PAGE_WRITE = 35061;
constexpr int QOERR_LINK_WRITE = 35062;
constexpr int QOERR_LAYOUT_WRITE = 35063;
constexpr int QOERR_MODULE_DENIED = 35081;

// Commands the document answers.
constexpr UINT ID_QO_SAVE_PAGE = 6003;
constexpr UINT ID_QO_SAVE_PAGE_AS = 6004;
constexpr UINT ID_QO_SAVE_LAYOUT = 6005;
constexpr UINT ID_QO_GO_BACK = 6201;
constexpr UINT ID_QO_GO_FORWARD = 6202;
constexpr UINT ID_QO_HISTORY_BACK_FIRST = 6301;  // to 6350: back 1 to 50
constexpr UINT ID_QO_HISTORY_BACK_LAST = 6350;
constexpr UINT ID_QO_HISTORY_FWD_FIRST = 6351;  // to 6399: forward 1 to 49
constexpr UINT ID_QO_HISTORY_FWD_LAST = 6399;
constexpr UINT ID_QO_HOME = 6480;

// The hint with which DeleteContents tells the document's views (UpdateAllViews) to suspend the
// panes of their child views before the page set goes.
constexpr LPARAM kSuspendPanesHint = 0x5101;

class CqoDoc : public CDocument {
  DECLARE_DYNCREATE(CqoDoc)

 public:
  static constexpr char kHelpMarker[] = ";VexaHELP";
  static constexpr char kRcFilePlaceholder[] = "[QOZ.RCFILE]";
  // Longest tooltip text, in characters.
  static constexpr int kToolTipMax = 80;

  CqoDoc();
  // Frees the retired page set; the current one must have gone through DeleteContents.
  ~CqoDoc() override;

  // ---- Framework operations ----
  // Stores no path. With bAddToMRU: UpdateTitle, then the main frame's recent list adds the
  // document.
  void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
  BOOL IsModified() override { return m_bModified; }
  // The framework flag is never set: the modification level governs closing.
  void SetModifiedFlag(BOOL bModified = TRUE) override {}
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCSTR lpszPathName) override;
  BOOL SaveModified() override;
  // Kind 1 with a page set: an empty path asks the main frame's save-page dialog.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  // DoSave with the address path.
  virtual BOOL DoFileSave();
  // Kind 1: the page set into the page store under the name; the address becomes "page://"
  // + name. The store's result.
  virtual int SaveToStore(const std::string& name);
  // When the history's current record is this document: AutoSave, then a snapshot of the
  // leaving page; else 0.
  virtual int SaveLeavingPage();
  virtual int SaveToStoreWithCursor(const std::string& name, BOOL bFlag);

  // ---- Contents ----
  // The page set of a page document; null for other kinds.
  CPageSet* GetPageSet() const;
  // The same set as the document layer sees it.
  IPageSetModel* GetPageSetModel() const;
  CPageItem* GetActivePage() const;
  BOOL IsSystemPage() const;
  int GetDocKind() const { return m_url.GetType(); }
  CDocUrl GetUrl() const { return m_url; }
  std::string GetUrlPath() const { return m_url.GetPath(); }
  // Replaces the address as it stands (the navigation history's snapshots).
  void SetUrl(const CDocUrl& url) { m_url = url; }
  const std::string& GetWebUrl() const { return m_strWebUrl; }
  int GetFixedViewNo() const { return m_nFixedView; }
  int GetModifiedLevel() const { return m_nModifiedLevel; }
  BOOL IsUntitledPage() const;
  void SetHelpFlag(bool bHelp) { m_bHelp = bHelp; }
  bool GetHelpFlag() const { return m_bHelp; }
  CNavHistory& GetNavHistory() { return m_history; }

  // The run-time class of a built-in view number; null for numbers without one (and for
  // classes not built into this program).
  static CRuntimeClass* GetFixedViewClass(int nNumber);
  // The class name of a built-in view number; null for 1, 17 and numbers above 22.
  static const char* GetFixedViewClassName(int nNumber);
  // The first view's child view window, its frame, and that frame's main frame; null when
  // missing. GetMainFrame is virtual so that a document can be hosted without one.
  CWnd* GetChildView() const;
  CChildFrame* GetChildFrame() const;
  virtual CMainFrameHost* GetMainFrame() const;

  // ---- Titles ----
  void UpdateTitle();
  void SetTitleText(const std::string& text);
  void SetUntitledTitle();
  // The untitled name the next SetUntitledTitle gives, without using it up.
  static std::string PeekUntitledName();
  // Test seam and restart: the counter's next value (1 to 9999).
  static void SetUntitledCounter(int nNext);

  // ---- Changes and saving ----
  // Records a change of the level (0 to 2); see the modification levels above. 0 without an
  // active page.
  int SetPageModified(int nLevel, BOOL bRefresh = TRUE, BOOL bForce = FALSE);
  int AutoSave();
  BOOL SaveSystemPage();
  int SavePageDocumentToSQLite(const std::string& key);
  // Replaces the contents by a copy of the page set, address "page://". 0 when it cannot be
  // copied.
  int LoadFromPageSet(const IPageSetModel& pageSet);
  // A kind-1 document that is not a system page, with an active page whose page rule is empty
  // (or any rule while system pages may be edited).
  BOOL CanSave() const;

  // ---- Link and layout files ----
  int SaveLinkFile(const std::string& path);
  // The address of a link file's root element; 0 when it is not a link of version 100 with a
  // parsable address.
  static int ReadLinkUrl(const pugi::xml_node& root, std::string& url);
  int SaveLayoutFile(const std::string& path);
  static int LoadLayoutFile(const std::string& path, IPageLayout& area);
  static int LoadLayoutResource(const std::string& resourcePath, IPageLayout& area);
  // Previews of a layout in the rectangle (left, top, right, bottom); whether it loaded.
  static int DrawLayoutFile(const std::string& path, HDC hDC, int left, int top, int right,
                            int bottom);
  static int DrawLayoutResource(const std::string& resourcePath, HDC hDC, int left, int top,
                                int right, int bottom);
  // The extensions of page, link and layout files ("qop", "qol", "qoa"), without the dot.
  static std::string GetPageFileExtension();
  static std::string GetLinkFileExtension();
  static std::string GetLayoutFileExtension();

  // ---- Addresses ----
  // Adds (bAdd) or removes the first help marker; whether it was there before.
  static bool StripHelpMarker(const std::string& text, bool bAdd, std::string& out);
  // The value of the first ';'-piece holding the key (the text after the key, up to ';'); the
  // text loses ";" + that piece. Empty (text unchanged) when no piece holds it.
  static std::string TakeParam(std::string& text, const std::string& key);
  static std::string MakeBlankPageUrl();
  static std::string MakeNullModuleUrl();
  // The monitor suffix of a "FitMonitor" page for a monitor this wide ("_800", "_1024", "").
  static std::string MonitorSuffixForWidth(int nWidth);

  // ---- Navigation ----
  void RecordBlankPage();
  int PushHistoryAndRecent();
  int AddToRecentList();
  void GoHome(BOOL bClearHistory);

  // ---- Toolbar tooltips ----
  // The text of a toolbar tooltip (at most 80 characters); FALSE for ids the document does not
  // answer.
  BOOL GetToolTipText(UINT nID, std::string& text) const;
  // The toolbar tooltips' text requests (TTN_NEEDTEXT, narrow and wide) of those ids.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnToolTipNeedText(NMHDR* pNMHDR, LRESULT* pResult);

 private:
  std::string m_strToolTipA;  // the answered text, alive until the tip has read it
  std::u16string m_strToolTipW;

 public:
  // Loads the page set from a page file's root element; 1 on success.
  static int LoadPageSetXml(const pugi::xml_node& root, IPageSetModel& pageSet, BOOL bFromSystem);
  // The bytes of a page file of the set (header, XML, line feed); FALSE when the set does not
  // save.
  static BOOL BuildPageFile(IPageSetModel& pageSet, std::string& bytes);

 protected:
  // Loads kind 1: the page set from the resource files, the page store or a file; null (with
  // the error set) on failure.
  std::unique_ptr<IPageSetModel> LoadPageSetFrom(const CDocUrl& url);
  void InstallCommands();
  // The page tab of this document is brought forward before asking or saving on close.
  void ActivateOwnPage();
  BOOL AskSaveOnClose();
  // The main frame's recent list adds the document.
  void AddToMainRecentList();
  // The web address and module checks of OnOpenDocument; FALSE with the error set.
  BOOL OpenWebUrl(const CDocUrl& url);
  BOOL OpenModule(const CDocUrl& url);

  CNavHistory m_history;
  CDocUrl m_url;
  int m_nModifiedLevel = 0;
  std::unique_ptr<IPageSetModel> m_pPageSet;
  std::unique_ptr<IPageSetModel> m_pPrevPageSet;  // retired by the last DeleteContents
  std::string m_strWebUrl;
  int m_nFixedView = 0;
  bool m_bHelp = false;
};
