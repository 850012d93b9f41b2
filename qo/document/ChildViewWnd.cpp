#include "qo/document/ChildViewWnd.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include <pugixml.hpp>

#include "qo/base/AppWnd.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/PageFramework.h"
#include "qo/services/SysParam.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Clipboard.h"
#include "win/Document.h"

IMPLEMENT_DYNCREATE(CChildViewWnd, CWnd)

namespace {

CMainFrameHost* OwnerMainFrameOf(const CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CWnd*>(pWnd)));
}

// UTF-8 of one code point.
std::string Utf8Of(UINT ch) {
  std::string s;
  if (ch < 0x80) {
    s += static_cast<char>(ch);
  } else if (ch < 0x800) {
    s += static_cast<char>(0xC0 | (ch >> 6));
    s += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    s += static_cast<char>(0xE0 | (ch >> 12));
    s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (ch >> 18));
    s += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return s;
}

}  // namespace

// ---- Framework ----

BOOL CChildViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::PreCreateWindow(cs);
}

int CChildViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CChildViewWnd::PostNcDestroy() { delete this; }

BOOL CChildViewWnd::PreTranslateMessage(MSG* pMsg) {
  CMainFrameHost* frame = OwnerMainFrameOf(this);
  switch (pMsg->message) {
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN: {
      if (pMsg->wParam != VK_F6 && frame) frame->StopRotateTimer();
      CSysParam* param = GetSysParam();
      if (param && param->GetKeyBoardType() == 1 && OnKeyCommand(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
      break;
    }
    case WM_CHAR: {
      if (!frame || (frame->GetActivePageID() >= kFirstTypingPageTab && !AcceptsTyping())) break;
      const UINT ch = static_cast<UINT>(pMsg->wParam);
      if (ch >= 0x20 && ch <= 0x7E) {
        PutSymbolInput(std::string(1, static_cast<char>(ch)));
        return TRUE;
      }
      // The platform delivers a whole character, not its code-page bytes one by one: a
      // double-byte character goes on as one text.
      if (ch >= 0x80 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF)) {
        PutSymbolInput(Utf8Of(ch));
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CChildViewWnd::PutSymbolInput(const std::string& text) {
  if (CMainFrameHost* frame = OwnerMainFrameOf(this))
    frame->PutSymbolText(text.substr(0, kMaxTypedSymbolBytes), 1, 1, -1);
}

// ---- Operations ----

int CChildViewWnd::GetActiveSymbol(std::string& text) {
  text.clear();
  return 0;
}

int CChildViewWnd::GetListText(std::string& text) {
  text.clear();
  return 0;
}

int CChildViewWnd::KeyToCommand(UINT nVirtKey) {
  UINT command = 0;
  switch (nVirtKey) {
    case VK_INSERT:
      command = ID_QO_KEY_INSERT;
      break;
    case VK_ADD:
      command = ID_QO_KEY_ADD;
      break;
    case VK_SUBTRACT:
      command = ID_QO_KEY_SUBTRACT;
      break;
    case VK_F2:
      command = ID_QO_KEY_F2;
      break;
    case VK_F5:
      command = ID_QO_KEY_F5;
      break;
    case VK_F6:
      command = ID_QO_KEY_F6;
      break;
    case VK_F7:
      command = ID_QO_KEY_F7;
      break;
    case VK_F8:
      command = ID_QO_KEY_F8;
      break;
    case VK_F9:
      command = ID_QO_KEY_F9;
      break;
    case VK_F10:
      command = ID_QO_KEY_F10;
      break;
    case VK_F12:
      command = ID_QO_KEY_F12;
      break;
    default:
      return 0;
  }
  switch (command) {
    case ID_QO_KEY_F2:
    case ID_QO_KEY_F5:
    case ID_QO_KEY_F6:
    case ID_QO_KEY_F9:
    case ID_QO_KEY_F12: {
      CWnd* frame = GetMainFrameWnd();
      if (!frame) return 0;
      frame->PostMessage(WM_COMMAND, command, 0);
      return 1;
    }
    default:
      PostCommand(command);
      return 1;
  }
}

void CChildViewWnd::PostCommand(UINT nID) {
  if (m_hWnd) PostMessage(WM_COMMAND, nID, 0);
}

// ---- Helpers ----

CqoDoc* CChildViewWnd::GetDocument() const {
  if (!m_hWnd) return nullptr;
  CView* view = DYNAMIC_DOWNCAST(CView, GetParent());
  return view ? DYNAMIC_DOWNCAST(CqoDoc, view->GetDocument()) : nullptr;
}

CWnd* CChildViewWnd::GetParentWnd() const { return m_hWnd ? GetParent() : nullptr; }

CWnd* CChildViewWnd::GetMainFrameWnd() const {
  return GetOwnerMainFrame(const_cast<CChildViewWnd*>(this));
}

BOOL CChildViewWnd::IsOnActiveTab() const {
  CqoDoc* doc = GetDocument();
  if (!doc) return FALSE;
  CChildFrame* child = doc->GetChildFrame();
  CMainFrameHost* frame = doc->GetMainFrame();
  if (!child || !frame) return FALSE;
  return child->GetPageID() == frame->GetActivePageID();
}

BOOL ShowAndMoveWindow(CWnd* pWnd, int x, int y, int cx, int cy) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return FALSE;
  return pWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

// ---- Clipboard format ----

UINT GetPageClipboardFormat() {
  static const UINT format = ::RegisterClipboardFormat(kPageClipboardFormatName);
  return format;
}

std::string EncodeArchiveString(const std::string& text) {
  std::string out;
  const size_t n = text.size();
  auto put16 = [&out](uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  if (n < 0xFF) {
    out += static_cast<char>(n);
  } else if (n < 0xFFFE) {
    out += static_cast<char>(0xFF);
    put16(static_cast<uint32_t>(n));
  } else {
    out += static_cast<char>(0xFF);
    put16(0xFFFF);
    put16(static_cast<uint32_t>(n & 0xFFFF));
    put16(static_cast<uint32_t>((n >> 16) & 0xFFFF));
  }
  out += text;
  return out;
}

BOOL DecodeArchiveString(const void* pData, size_t nSize, std::string& text) {
  text.clear();
  const auto* p = static_cast<const unsigned char*>(pData);
  if (!p || nSize < 1) return FALSE;
  size_t pos = 0;
  auto get16 = [&](uint32_t& v) {
    if (pos + 2 > nSize) return false;
    v = p[pos] | (p[pos + 1] << 8);
    pos += 2;
    return true;
  };
  uint32_t len = p[pos++];
  if (len == 0xFF) {
    if (!get16(len)) return FALSE;
    // 0xFFFE marks a wide string, which this format never holds.
    if (len == 0xFFFE) return FALSE;
    if (len == 0xFFFF) {
      uint32_t lo = 0, hi = 0;
      if (!get16(lo) || !get16(hi)) return FALSE;
      len = lo | (hi << 16);
    }
  }
  if (len > nSize - pos) return FALSE;
  text.assign(reinterpret_cast<const char*>(p + pos), len);
  return TRUE;
}

BOOL CPageClipboard::IsAvailable() {
  return ::IsClipboardFormatAvailable(GetPageClipboardFormat());
}

BOOL CPageClipboard::CopyArea(const CAreaEntry& entry, CWnd* pWnd) {
  if (!::OpenClipboard(pWnd ? pWnd->GetSafeHwnd() : nullptr)) {
    _qoSetErrCode(kErrClipboard);
    return FALSE;
  }
  ::EmptyClipboard();
  HGLOBAL block = nullptr;
  try {
    CXmlDoc doc;
    if (doc.LoadStringA("<Page/>")) {
      CAttrSetPtr set(CXmlAttrSet::Create(doc, TRUE));
      std::string xml;
      IPageFramework* framework = GetPageFramework();
      if (set && framework && framework->SaveArea(set.get(), entry) && set->GetXml(xml)) {
        const std::string bytes = EncodeArchiveString(xml);
        const size_t size = (bytes.size() / kClipboardGrowBytes + 1) * kClipboardGrowBytes;
        block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
        if (void* p = block ? ::GlobalLock(block) : nullptr) {
          std::memcpy(p, bytes.data(), bytes.size());
          ::GlobalUnlock(block);
        } else if (block) {
          ::GlobalFree(block);
          block = nullptr;
        }
      }
    }
  } catch (const std::exception&) {
    if (block) ::GlobalFree(block);
    block = nullptr;
  }
  BOOL ok = FALSE;
  if (!block) {
    _qoSetErrCode(kErrPageData);
  } else if (!::SetClipboardData(GetPageClipboardFormat(), block)) {
    ::GlobalFree(block);
    _qoSetErrCode(kErrClipboard);
  } else {
    ok = TRUE;
  }
  ::CloseClipboard();
  return ok;
}

BOOL CPageClipboard::PasteArea(CAreaEntry& entry, CWnd* pWnd) {
  const UINT format = GetPageClipboardFormat();
  if (!::IsClipboardFormatAvailable(format) ||
      !::OpenClipboard(pWnd ? pWnd->GetSafeHwnd() : nullptr))
    return FALSE;
  HGLOBAL block = ::GetClipboardData(format);
  if (!block) {
    _qoSetErrCode(kErrClipboard);
    ::CloseClipboard();
    return FALSE;
  }
  std::string text;
  const void* p = ::GlobalLock(block);
  const BOOL read = p && DecodeArchiveString(p, ::GlobalSize(block), text);
  if (p) ::GlobalUnlock(block);

  BOOL loaded = FALSE;
  if (read) {
    try {
      CXmlDoc doc;
      if (doc.LoadStringA(text) && std::strcmp(doc.GetRootElement().name(), "Page") == 0) {
        CAttrSetPtr set(CXmlAttrSet::Create(doc, FALSE));
        IPageFramework* framework = GetPageFramework();
        loaded = set && framework && framework->LoadArea(set.get(), entry);
      }
    } catch (const std::exception&) {
      loaded = FALSE;
    }
  }
  if (!loaded) {
    _qoSetErrCode(kErrPageData);
    ::EmptyClipboard();
  }
  ::CloseClipboard();
  return loaded;
}
