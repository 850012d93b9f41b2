#pragma once
// What the pane framework and the pane types built on it share: the main frame, colour and hub
// look-ups, pane menu commands, and the resource numbers and styles of the settings sheets.

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneToolMgr.h"
#include "win/Dialog.h"

class CColorScheme;
class CQOSymbolListMgr;

namespace pane::shared {

// The main frame that owns a window, null outside one.
inline CMainFrameHost* MainFrameOf(const CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CWnd*>(pWnd)));
}

// The colour table of that main frame.
inline CColorScheme* ColorsOf(const CWnd* pWnd) {
  CMainFrameHost* frame = MainFrameOf(pWnd);
  return frame ? frame->GetColorTable() : nullptr;
}

// The drawing-tool manager of that main frame, as the page framework drives it.
inline IPaneToolMgr* ToolsOf(const CWnd* pWnd) {
  CMainFrameHost* frame = MainFrameOf(pWnd);
  return frame ? frame->GetPaneToolMgr() : nullptr;
}

// The hub's service and its symbol lists; null before start-up made the hub.
inline IStockMgrService* Service() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

inline CQOSymbolListMgr* ListMgr() {
  IStockMgrService* service = Service();
  return service ? service->GetSymbolListMgr() : nullptr;
}

// Colour slots.
inline constexpr int kSlotBackground = 20;
inline constexpr int kSlotText = 21;

// Texts.
inline constexpr UINT kFirstPaneTypeText = 36001;
inline constexpr UINT kNameTakenText = 59325;
inline constexpr UINT kAreaTipText = 62660;
inline constexpr UINT kAreaZoomedTipText = 62661;

// The inspector among the drawing tools.
inline constexpr int kInspectorTool = 13;

// Pane menu commands.
inline constexpr UINT kFontLarger = 6105;
inline constexpr UINT kFontSmaller = 6106;
inline constexpr UINT kFontDefault = 6107;
inline constexpr UINT kEditSettings = 6115;

// Dialogs built in code.
inline constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

// The settings sheets of the pane types: page style, controls, the sheet icon and the column
// chooser's controls and texts.
inline constexpr DWORD kPageStyle = WS_CHILD | DS_SETFONT;
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr UINT kIconBitmap = 55;
inline constexpr COLORREF kIconMask = RGB(192, 192, 192);

enum : UINT {
  IDC_AVAILABLE = 1240,
  IDC_CHOSEN = 1241,
  IDC_ADD = 1101,
  IDC_REMOVE = 1102,
  IDC_UP = 1103,
  IDC_DOWN = 1104,
};

enum : UINT {
  IDS_DEFAULT_TEXT_FACE = 36021,
  IDS_DEFAULT_DIGIT_FACE = 36022,
  IDS_SELECT_FIRST = 43500,
  IDS_MOVE_UP = 43615,
  IDS_MOVE_DOWN = 43616,
};

}  // namespace pane::shared
