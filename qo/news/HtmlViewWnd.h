#pragma once
// The HTML view base: a child view that drives a browser control and answers its page. It
// keeps the view's address (and the template with three parameters it was built from), the
// page parameters the page reports, the style text and the scheme's second style block, and the
// page's HTML data subscriptions; it answers the page's calls (host values, browser size, page
// information, HTML data) and the browser's document events. Beside it, the user-key request
// headers (and the matching cookies) that tell the maker's HTML server who is logged in, the
// page style text of a colour scheme at a font setting, and the address cut that drops a
// document address's list part; the windows that show one page of their own call these
// directly.
//
// Not here yet: the document view's own use (borrowing the main frame's browser of the page
// tab, symbol pages, the help-pane menu, the quote and tick pools); a document of a web address
// gets no view of this class until then.
//
// UI thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Types.h"

class CColorScheme;

// The login values the user-key headers carry.
struct CUserKeyValues {
  std::string htmlServer;    // the maker's HTML server; empty when the login names none
  std::string mvKey;         // the quote engine's session key: a secret
  std::string userKey;       // the user key: a secret
  std::string userIdFull;    // empty: no "QOZUser2"
  std::string fullVersion;   // the program's full version
  std::string mvInitString;  // empty: none
  std::string dataSet;       // already defaulted (string 10018)
};

// Request headers and the cookies that go with them, in the order they are built.
struct CHeaderCookies {
  std::string headers;  // "Name: value\r\n" lines
  // In the order they are set; a cookie set again keeps its place with the later value.
  std::vector<std::pair<std::string, std::string>> cookies;
  void AddHeader(const std::string& name, const std::string& value);
  void SetCookie(const std::string& name, const std::string& value);
};

// The address is one of the HTML server's (the rule the login's engine key follows): its host
// part begins with the server's text and the server's text ends there (a path, query or
// fragment follows, or nothing); schemes aside, letter case ignored. The server's text found
// elsewhere in a foreign address does not count.
bool IsHtmlServerAddress(const std::string& url, const std::string& server);

struct CUserKeyHeaders : CHeaderCookies {
  std::string cookieUrl;  // the address the cookies belong to
};

// The quote engine's HTML data blocks (the engine client's calls); a view reaches the engine
// through the program's one source unless it is given another.
class IHtmlDataSource {
 public:
  virtual ~IHtmlDataSource() = default;
  // TRUE with the block's text, FALSE when the engine has none.
  virtual BOOL Get(const std::string& i1, const std::string& i2, const std::string& i3,
                   std::string& out) = 0;
  virtual void Add(const std::string& i1, const std::string& i2, const std::string& i3) = 0;
  virtual void Remove(const std::string& i1, const std::string& i2, const std::string& i3) = 0;
  virtual void Clear(const std::string& i1, const std::string& i2, const std::string& i3) = 0;
};
IHtmlDataSource& EngineHtmlDataSource();

// The document title of a page the view was retargeted to, until the page names its own.
inline constexpr UINT kHtmlRetargetTitleText = 40000;

// The engine's notice of a changed HTML data block (type 39): the three item texts.
inline constexpr int kHtmlDataNoticeType = 39;
struct CHtmlDataNoticeLayout {
  static constexpr size_t kItem1 = 0, kItem1Len = 19;
  static constexpr size_t kItem2 = 20, kItem2Len = 16;
  static constexpr size_t kItem3 = 37, kItem3Len = 256;
  static constexpr size_t kSize = kItem3 + kItem3Len;
};

class CHtmlViewWnd : public CChildViewWnd, public CHtmlExternal {
  DECLARE_DYNAMIC(CHtmlViewWnd)

 public:
  // The user-key headers of an address from the login; the cookies go into the browser's
  // session. 1, or 0 with the headers unchanged when the engine key or the user key is missing.
  static int GetUserKey(const std::string& url, std::string& headers);
  // The headers and cookies of an address from given values. The engine key goes only to the
  // addresses of the HTML server: another site never sees it.
  static CUserKeyHeaders BuildUserKeyHeaders(const std::string& url, const CUserKeyValues& values);
  // The address the cookies of an address belong to: up to and including the HTML server's
  // name when the address holds it, else the whole address.
  static std::string CookieUrlOf(const std::string& url, const std::string& htmlServer);

  // The page style text: the scheme's style template with its font-size placeholders put in
  // from the setting's size (the system parameters' default font without a setting); empty
  // without a scheme.
  static std::string BuildCss(const CColorScheme* pScheme, const CFontSizeSetting* pSetting);

  // The address without the text from its first "|" up to its first "&c" (when that comes
  // after the "|"); other addresses unchanged.
  static std::string PrepareUrl(const std::string& url);

  // ---- The view ----
  CHtmlViewWnd();
  ~CHtmlViewWnd() override;

  CQOHtmlCtrl* GetHtmlCtrl() const { return m_pHtml; }
  // The address the view shows (or was last told to show).
  const std::string& GetViewUrl() const { return m_strUrl; }
  // The template the address was built from and its three parameters; empty when the address
  // came another way.
  const std::string& GetUrlTemplate() const { return m_strUrlTemplate; }
  const std::string& GetUrlParam(int i) const { return m_strUrlParam[i < 0 || i > 2 ? 0 : i]; }
  // What the page reported: its address and title, and the area, symbol and mode it shows.
  const std::string& GetPageAddress() const { return m_strPageUrl; }
  const std::string& GetPageTitle() const { return m_strPageTitle; }
  const std::string& GetPageParam(int i) const {
    return m_strPageParam[i < 0 || i > 2 ? 0 : i];
  }
  const std::string& GetStyleText() const { return m_strStyleSheet; }
  const std::string& GetSchemeBlock() const { return m_strSchemeBlock; }
  // The scheme's second style block (the web style sheet) into the view; empty without one.
  void LoadSchemeBlock(const CColorScheme* pScheme);

  // ---- Operations the derived views change ----
  // The symbol tables know the symbol.
  virtual BOOL IsKnownSymbol(const std::string& symbol);
  // The browser over (0, 0, cx, cy), repainted; nothing without a control.
  virtual void ResizeBrowser(int cx, int cy);
  // The page of a symbol (1537). The base keeps the symbol as the page's; the document view's
  // symbol pages come with the HTML views.
  virtual void ShowSymbol(const std::string& symbol);
  // The view's document takes an address the page goes to (before a top-level navigation).
  // 1 when the document was retargeted.
  virtual BOOL RetargetDocument(const std::string& url, BOOL bKeepScheme, BOOL bNewEntry);

  // ---- The page's calls (what OnExternalCall dispatches to) ----
  // The page's address and title after a navigation: the document follows.
  virtual void OnUrlTitleChange(const std::string& url, const std::string& title);
  // The page's three parameters: area, symbol id and mode.
  virtual void SetPageInfo(const std::string& area, const std::string& symbol,
                           const std::string& mode);
  // "%dX%d" of the browser's client size; empty without a control window.
  virtual void GetBrowserSize(std::string& out);
  // A host value by name; empty for a name the view does not know. The login's keys ("MVKEY",
  // "FULLMENUKEY", "MVINITSTRING", "HTMLKEY") go only to a page of the HTML server.
  virtual void GetValue(const std::string& name, const std::string& arg, std::string& out);
  // The address of the page shown (the browser's); empty without a control.
  virtual std::string GetShownPageUrl() const;
  // The page's own values; the base keeps none (FALSE: not answered).
  virtual BOOL SetPageValue(const std::string& name, const std::string& value);
  virtual BOOL GetPageValue(const std::string& name, std::string& out);
  // The page asks for style-sheet support (first 0, second 1); the second number back.
  int SetCssMode(const std::string& first, const std::string& second);
  BOOL IsCssEnabled() const { return m_nCssEnabled; }

  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override;
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  BOOL OnBeforeNavigate(LPCSTR lpszUrl, DWORD dwFlags, LPCSTR lpszFrame) override;

  // ---- The page's HTML data ----
  void SetHtmlDataSource(IHtmlDataSource* pSource) { m_pDataSource = pSource; }
  // The cached block, else the engine's (cached then); FALSE with out unchanged when none.
  BOOL GetHtmlData(const std::string& i1, const std::string& i2, const std::string& i3,
                   std::string& out);
  // Subscribes once per item; a repeated request does nothing.
  void AddHtmlData(const std::string& i1, const std::string& i2, const std::string& i3);
  // Ends the item's subscription and drops its cached block.
  void RemoveHtmlData(const std::string& i1, const std::string& i2, const std::string& i3);
  // Asks the engine to clear the item; the subscription stays.
  void ClearHtmlData(const std::string& i1, const std::string& i2, const std::string& i3);
  // Every subscription ends (and, for Clear, is cleared at the engine); nothing cached stays.
  void RemoveHtmlDataSubscriptions();
  void ClearHtmlDataSubscriptions();
  size_t GetHtmlDataCount() const { return m_items.size(); }
  // A changed block of a subscribed item is read again and the page told ("OnHtmlDataChange").
  // FALSE for an item the view does not hold.
  BOOL OnHtmlDataChanged(const std::string& i1, const std::string& i2, const std::string& i3);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The reload (1541): subscriptions cleared, the page loaded again.
  virtual LRESULT OnReloadPage();
  // The engine's notice (1124); 1 when the view took it.
  LRESULT OnDataNotice(int nType, const void* pRecord);

  // The address becomes the view's: no template, no parameters.
  void SetViewUrl(const std::string& url);
  void SetViewUrl(const std::string& url, const std::string& templ, const std::string& p1,
                  const std::string& p2, const std::string& p3);
  void ForgetUrlTemplate();
  void SetUrlParam(int i, const std::string& text) {
    if (i >= 0 && i <= 2) m_strUrlParam[i] = text;
  }
  void SetPageParams(const std::string& area, const std::string& symbol,
                     const std::string& mode);
  void ClearPageParams();

  CQOHtmlCtrl* m_pHtml = nullptr;  // the view's browser control; not owned by the base
  std::string m_strSymbolId;       // the symbol the view's page is for
  std::string m_strStyleSheet;
  std::string m_strSchemeBlock;
  CFontSizeSetting m_fontSize;
  BOOL m_nCssEnabled = FALSE;

 private:
  struct CHtmlItem {
    std::string i1, i2, i3;
    bool subscribed = false;  // the engine was asked for the item
    bool cached = false;
    std::string data;
  };
  static std::string ItemKey(const std::string& i1, const std::string& i2, const std::string& i3);
  IHtmlDataSource& DataSource() const;

  std::string m_strUrl;
  std::string m_strUrlTemplate;
  std::string m_strUrlParam[3];
  std::string m_strPageUrl;
  std::string m_strPageTitle;
  std::string m_strPageParam[3];  // area, symbol id, mode
  std::map<std::string, CHtmlItem> m_items;
  IHtmlDataSource* m_pDataSource = nullptr;
};
