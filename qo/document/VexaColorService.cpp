/*
 * Answers colour requests from the colour scheme of one frame and passes colour changes on to
 * listeners. Each request asks the frame for its scheme afresh, so no scheme pointer is kept here,
 * and a frame without one gives 0. Symbol and field colours go on to two lookup functions that
 * have to be set from outside first.
 */
#include "qo/document/VexaColorService.h"

#include <algorithm>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"

namespace {

CColorScheme* SchemeOf(CMainFrameHost* frame) { return frame ? frame->GetColorTable() : nullptr; }

}  // namespace

int IVexaColorService::GetStyle() {
  CColorScheme* scheme = SchemeOf(m_pFrame);
  return scheme ? scheme->GetStyle() : 0;
}

COLORREF IVexaColorService::GetColor(int nSlot) {
  CColorScheme* scheme = SchemeOf(m_pFrame);
  return scheme ? scheme->GetColor(nSlot) : 0;
}

int IVexaColorService::GetColorAlpha(int) { return SchemeOf(m_pFrame) ? 255 : 0; }

COLORREF IVexaColorService::GetSymbolColor(const std::string& symbol) {
  CColorScheme* scheme = SchemeOf(m_pFrame);
  if (symbol.empty() || !scheme) return 0;
  // Until a lookup is set the answer is 0 with a line in the log; an empty symbol or a missing
  // scheme gives 0 silently.
  if (!m_symbolColor) {
    QoLog().Write(QOLOG_INFO, "IVexaColorService::GetSymbolColor: not available");
    return 0;
  }
  return m_symbolColor(symbol, scheme);
}

COLORREF IVexaColorService::GetColorChecked(int nSlot, int nUnused) {
  CColorScheme* scheme = SchemeOf(m_pFrame);
  return scheme ? scheme->GetColorChecked(nSlot, nUnused) : 0;
}

int IVexaColorService::GetColorAlphaEx(int nSlot, int) { return GetColorAlpha(nSlot); }

COLORREF IVexaColorService::GetSymbolFieldColor(const std::string& symbol, int nField) {
  // Field -1 depends on the symbol lookup, not on the field lookup.
  if (nField == -1) return GetSymbolColor(symbol);
  CColorScheme* scheme = SchemeOf(m_pFrame);
  if (symbol.empty() || !scheme) return 0;
  if (!m_fieldColor) {
    QoLog().Write(QOLOG_INFO, "IVexaColorService::GetSymbolFieldColor %d: not available", nField);
    return 0;
  }
  return m_fieldColor(m_pFrame, symbol, nField, scheme);
}

BOOL IVexaColorService::AddListener(void* pListener) {
  if (!pListener ||
      std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end())
    return FALSE;
  m_listeners.push_back(pListener);
  return TRUE;
}

BOOL IVexaColorService::RemoveListener(void* pListener) {
  if (!pListener) return FALSE;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it != m_listeners.end()) m_listeners.erase(it);
  return TRUE;
}

void IVexaColorService::NotifyColorListeners() {
  // The loop runs over a copy, so a listener may add or remove entries while it is being told.
  // Pointers must have entered the list as IVexaColorListener*, because a cast from void* adjusts
  // nothing.
  const std::vector<void*> listeners = m_listeners;
  for (void* listener : listeners) static_cast<IVexaColorListener*>(listener)->OnColorChanged();
}
