// The option board's notices: the hub's data notices (1124), the page's symbol (1537), the colour
// scheme (1540) and the reload (1541), and what each redraws.

#include <algorithm>
#include <strings.h>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "win/TextUtil.h"

namespace {

std::string JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

}  // namespace

BOOL COptionPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kRowLinkMessage) {
    *pResult = OnRowLink(static_cast<UINT>(wParam));
    return TRUE;
  }
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = IsUpdatePending() && wParam != MVS_SystemStatus
                     ? OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam))
                     : 0;
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = OnSetSymbolText(reinterpret_cast<const char*>(wParam));
      return TRUE;
    case QOM_COLOR_CHANGED:
      if (IsUpdatePending()) OnSchemeChanged();
      *pResult = 0;
      return TRUE;
    case COptionPaneWnd::kRowMenuMessage:
      *pResult = OnRowMenu(wParam, lParam);
      return TRUE;
    case QOM_RELOAD_DATA:
      if (IsUpdatePending()) OnReloadData();
      *pResult = 0;
      return TRUE;
    case QOV_NOTIFY_MESSAGE:
      if (IsUpdatePending() && wParam == QOV_NOTIFY_COMMAND && lParam)
        OnPaneSettingNotice(reinterpret_cast<const void*>(lParam));
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
    default:
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void COptionPaneWnd::RedrawAll() {
  if (m_InMenu) {
    m_ChangedDuringMenu = true;
    return;
  }
  Invalidate(FALSE);
  m_CallGrid.Invalidate(FALSE);
  m_PutGrid.Invalidate(FALSE);
  if (m_SeriesCombo.GetSafeHwnd()) m_SeriesCombo.Invalidate(FALSE);
}

void COptionPaneWnd::ReloadWhenShown() {
  if (!IsWindowVisible()) {
    m_HiddenDirty = true;
    return;
  }
  ReloadSeries(TRUE, TRUE, TRUE, FALSE, FALSE);
  m_AtmCentred = false;
  RedrawAll();
}

void COptionPaneWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CPaneWnd::OnShowWindow(bShow, nStatus);
  if (bShow && m_HiddenDirty && m_Ready) {
    m_HiddenDirty = false;
    SetNeedUpdate();
  }
}

LRESULT COptionPaneWnd::OnDataNotify(int nType, const void* pRecord) {
  if (!m_Ready || !pRecord) return 0;
  // The types the board reads; the others may carry a number in place of a record.
  const bool symbolNotice = nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange;
  if (!symbolNotice && nType != MVS_ExchChange && nType != MVS_ExchSymbolChage &&
      nType != MVS_InfoDataChange && nType != MVS_GropTypeChange && nType != MVS_GroupChange)
    return 0;
  // The product's keys first: the strips and the money are current before the rows.
  BOOL handled = symbolNotice && m_ProductPool->DoMVSDataNotify(nType, pRecord) != 0;
  if (!GetOptionModeData()) return 0;
  const CDataNotice notice(nType, pRecord);
  switch (nType) {
    case MVS_ExchChange:
      ReloadWhenShown();
      handled = TRUE;
      break;
    case MVS_ExchSymbolChage: {
      const std::string text = notice.Text();
      for (const auto& [id, same] : m_ContractSet)
        if (!text.empty() && text.find(id) != std::string::npos) {
          ReloadWhenShown();
          handled = TRUE;
          break;
        }
      break;
    }
    case MVS_InfoDataChange:
      if (notice.Kind() == optionlook::kOptionInfoKind) {
        LoadUnderlyingRelations();
        ReloadWhenShown();
        handled = TRUE;
      } else if (OnCalcInfoNotify(notice.Kind())) {
        handled = TRUE;
      }
      break;
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      OnGroupNotice(pRecord);
      break;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {
      const std::string id = notice.Symbol();
      if (id.empty()) return handled;
      if (m_ProductPool->GetPoolStockKey(id) || m_CalcPool->GetPoolStockKey(id)) {
        handled = TRUE;
        if (!m_InMenu && m_ProductPool->GetPoolStockKey(id)) InvalidateRect(&m_HeaderRect, FALSE);
        OnArbitrageFutureNotice(id);
      } else if (OnContractNotice(nType, pRecord, id)) {
        handled = TRUE;
      }
      break;
    }
    default:
      break;
  }
  if (!m_AtmCentred) CentreAtTheMoney();
  return handled;
}

BOOL COptionPaneWnd::OnContractNotice(int nType, const void* pRecord, const std::string& id) {
  if (!m_Series || m_Series->firstRow < 0) return FALSE;
  CStockKey* key = m_ContractPool->GetPoolStockKey(id);
  if (!key) return FALSE;
  const BOOL changed =
      nType == MVS_Sunrise ? key->UpdateQuote() : key->OnMVSDataNotify(nType, pRecord) != 0;
  if (m_ShowType == 4) {
    if (changed) OnSpreadSymbolNotify(id);
    return changed;
  }
  std::string side;
  const bool call = key->GetExtAttrField(optionlook::kExtAttrOption, "V4", side) && strcasecmp(side.c_str(), "C") == 0;
  std::vector<OptionContract*>& rows = call ? m_Series->calls : m_Series->puts;
  const int first = m_Series->firstRow;
  const int end = std::min(first + m_VisibleRows, static_cast<int>(rows.size()));
  for (int r = first; r < end; ++r) {
    const OptionContract* c = rows[static_cast<size_t>(r)];
    if (c->IsPlaceholder() || strcasecmp(c->symbolId, id.c_str()) != 0) continue;
    if (!changed) return TRUE;
    UpdateCalcRow(*c, key, call, nType, pRecord);
    UpdateArbitrageCells(r, key);
    if (m_InMenu || m_GridBusy) {
      m_ChangedDuringMenu = true;
      return TRUE;
    }
    // A visible row's cells are drawn at once: a notice costs one row, not a repaint.
    COptionGridWnd& grid = call ? m_CallGrid : m_PutGrid;
    if (grid.IsWindowVisible()) grid.RedrawRow(r - first);
    if (call && m_ShowArbitrage) m_PutGrid.RedrawRow(r - first);
    return TRUE;
  }
  return changed;
}

BOOL COptionPaneWnd::FindProductOfSymbol(std::string& symbol) const {
  for (const auto& [product, text] : m_UnderlyingRelations)
    if (!symbol.empty() && text.find(symbol) != std::string::npos) {
      symbol = product;
      return TRUE;
    }
  return FALSE;
}

LRESULT COptionPaneWnd::OnSetSymbolText(const char* pszText) {
  COptionModeData* settings = GetOptionModeData();
  if (!pszText || !settings || strcasecmp(pszText, m_SymbolID.c_str()) == 0) return 0;
  std::string symbol = pszText;
  std::string product;
  // A product itself, or the underlying of one.
  if (!COptionModeData::IsOptionUnderlying(symbol, product) && !FindProductOfSymbol(symbol))
    return 0;
  if (!settings->SetSymbolID(symbol, FALSE, FALSE)) return 0;
  settings->SetActiveItem("");
  m_MonthIndex = m_StrikeIndex = -1;
  ReloadWhenShown();
  return 0;
}

void COptionPaneWnd::OnSchemeChanged() {
  m_Colors = GetFrameColorTable(this);
  if (m_Colors && m_ScrollBar.GetSafeHwnd()) m_ScrollBar.ColorSetChange(m_Colors->GetStyle() % 3);
  m_CallGrid.SetColorScheme(m_Colors);
  m_PutGrid.SetColorScheme(m_Colors);
  for (COptionArrowButton& b : m_ArrowButtons)
    if (b.GetSafeHwnd()) b.Invalidate(FALSE);
  RedrawAll();
}

void COptionPaneWnd::OnReloadData() {
  ClearSpreadCells();
  if (!m_ProductSymbols.empty()) m_ProductPool->UpdateStocksData(1, JoinIds(m_ProductSymbols));
  if (!m_VisibleSymbols.empty()) m_ContractPool->UpdateStocksData(1, JoinIds(m_VisibleSymbols));
  ReloadQuotePanes();
  RefreshSpreadRows(TRUE);
  RedrawAll();
}
