#pragma once
// The content window of a document view: the page view, the HTML views, the module views. The
// view (CqoView) creates one by run-time class, talks to it through the operations below, and
// the child view turns typed characters into symbol input of its main frame and function keys
// into commands.
//
// Beside it: the clipboard format in which an area of a page is copied and pasted.

#include <string>

#include "win/Wnd.h"

class CAreaEntry;
class CPrintInfo;
class CqoDoc;

// Commands the function keys run (owned by the main frame and the page view).
constexpr UINT ID_QO_KEY_INSERT = 6118;
constexpr UINT ID_QO_KEY_ADD = 6205;
constexpr UINT ID_QO_KEY_SUBTRACT = 6204;
constexpr UINT ID_QO_KEY_F2 = 6201;
constexpr UINT ID_QO_KEY_F5 = 6203;
constexpr UINT ID_QO_KEY_F6 = 6251;
constexpr UINT ID_QO_KEY_F7 = 6477;
constexpr UINT ID_QO_KEY_F8 = 6478;
constexpr UINT ID_QO_KEY_F9 = 6479;
constexpr UINT ID_QO_KEY_F10 = 6206;
constexpr UINT ID_QO_KEY_F12 = 6480;

// Page tabs from this id on keep typed characters to the view unless it accepts typing.
constexpr int kFirstTypingPageTab = 3;
// Longest symbol text a typed character sequence makes, in bytes.
constexpr int kMaxTypedSymbolBytes = 32;

class CChildViewWnd : public CWnd {
  DECLARE_DYNCREATE(CChildViewWnd)

 public:
  CChildViewWnd() = default;

  // ---- Framework ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Operations of every child view (the base does nothing) ----
  // Right after the view created the window.
  virtual void InitView() {}
  // Draws the content for printing, print preview and picture capture.
  virtual void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) {}
  virtual void BeginPrint(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void EndPrint() {}
  // A view inside another program window: its image at a given scale from the DC's current
  // origin (the host's print) and a font change of the host's settings.
  virtual void PrintInto(CDC* pDC, int nScale) {}
  virtual void RefreshFont() {}
  // A pane of the view fills it alone (zoomed); printing then leaves out the page background.
  virtual BOOL IsPaneZoomed() const { return FALSE; }
  // Forwarded to the active pane by the page view.
  virtual int QueryActivePane(int nValue) { return 0; }
  // Forwarded to every pane by the page view.
  virtual void NotifyPanes(int nValue) {}
  // The view showed (TRUE) or hid the child view.
  virtual int ActivateView(BOOL bActivate) { return 0; }
  // A typed code mapped to a target (the page view's field code map).
  virtual int TranslateCode(const std::string& code) { return 0; }
  virtual int GetActiveSymbol(std::string& text);
  virtual int GetListText(std::string& text);
  // Typed characters become symbol input even on page tabs from kFirstTypingPageTab on.
  virtual BOOL AcceptsTyping() { return TRUE; }
  // Before the document deletes its contents.
  virtual int SuspendPanes() { return 1; }
  // Forwarded to the active pane by the page view.
  virtual int ForwardInt(int nValue) { return 0; }
  // Key handling while the keyboard mode is 1.
  virtual int OnKeyCommand(UINT nVirtKey) { return KeyToCommand(nVirtKey); }
  // The frame's Escape, offered before it goes back a page: TRUE when the view used it.
  virtual BOOL TakeEscape() { return FALSE; }
  // Runs the command of a function key; 0 for keys without one.
  virtual int KeyToCommand(UINT nVirtKey);
  // Runs a command in this window (posted to itself).
  virtual void PostCommand(UINT nID);
  // A help path of the HTML server or a command word ("ExecTick", "ExecK", "ExecWarrant") from
  // the frame's help contents. Only a view that shows web pages takes it (TRUE).
  virtual BOOL RunHtmlCommand(const std::string& text) {
    (void)text;
    return FALSE;
  }

  // ---- Helpers ----
  // The document of the view that is the parent; null without a window.
  CqoDoc* GetDocument() const;
  CWnd* GetParentWnd() const;
  // The document's child frame belongs to the page tab active in its main frame.
  BOOL IsOnActiveTab() const;
  // The main frame of this window (GetOwnerMainFrame), null when none.
  CWnd* GetMainFrameWnd() const;

  // A value the derived classes use.
  int m_nChildValue = 0;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // A child view owns itself once its window exists.
  void PostNcDestroy() override;

  // The main frame's symbol input gets the text.
  void PutSymbolInput(const std::string& text);
};

// Shows the window and moves it without activation or z-order change; 0 without a window.
BOOL ShowAndMoveWindow(CWnd* pWnd, int x, int y, int cx, int cy);

// ---- The page-data clipboard format ----

constexpr char kPageClipboardFormatName[] = "QOZ 1.0 Clip board Data";
// The clipboard block grows in steps of this many bytes.
constexpr size_t kClipboardGrowBytes = 4096;

// The format's number (registered on first use, kept for the life of the process).
UINT GetPageClipboardFormat();

// A string in the framework's archive form: a length prefix (one byte below 255; else 0xFF and a
// 16-bit length below 65534; else 0xFF, 0xFFFF and a 32-bit length; little-endian), then the
// bytes without a terminator.
std::string EncodeArchiveString(const std::string& text);
// FALSE when the bytes end before the text does or hold a wide-string marker.
BOOL DecodeArchiveString(const void* pData, size_t nSize, std::string& text);

// Copies an area of a page to the clipboard and back. Failures leave the common library's error
// code: 20001 when the clipboard cannot be opened or written or holds no data, 20003 when the
// page data cannot be built or read.
class CPageClipboard {
 public:
  static constexpr int kErrClipboard = 20001;
  static constexpr int kErrPageData = 20003;

  static BOOL IsAvailable();
  static BOOL CopyArea(const CAreaEntry& entry, CWnd* pWnd);
  static BOOL PasteArea(CAreaEntry& entry, CWnd* pWnd);
};
