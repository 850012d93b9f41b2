#pragma once
// The set-up the child window tests share: one child window of type Wnd created in the test
// pane (of type Pane), its paint recorded, and the texts it drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "win/DrawRecorder.h"

namespace tick_test {

// Records into `rec` one repaint of the whole window.
template <class Wnd>
void RecordRepaint(Wnd& wnd, win::CDrawRecorder& rec, BOOL bErase = TRUE) {
  rec.Listen(&wnd.GetSurface());
  wnd.Invalidate(bErase);
  wnd.UpdateWindow();
  rec.StopListening();
}

// What one repaint of the window drew on its surface.
template <class Wnd>
std::vector<win::DrawRecord> PaintRecords(Wnd& wnd) {
  win::CDrawRecorder rec;
  RecordRepaint(wnd, rec);
  return rec.Records();
}

// The texts drawn (not the ones only measured), in drawing order.
inline std::vector<std::string> DrawnTexts(const std::vector<win::DrawRecord>& recs) {
  std::vector<std::string> out;
  for (const auto& r : recs)
    if (r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) out.push_back(r.text);
  return out;
}

// The first drawn (not measured) text `text`, or null.
inline const win::DrawRecord* FindDrawnText(const std::vector<win::DrawRecord>& recs,
                                            const std::string& text) {
  for (const auto& r : recs)
    if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
  return nullptr;
}

template <class Wnd, class Pane = CTestTickPane>
class ChildWndFixture : public TickPaneTest<Pane> {
 protected:
  void TearDown() override {
    DestroyChild();
    TickPaneTest<Pane>::TearDown();
  }
  void DestroyChild() {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
  }
  CStockKey* Key() { return this->m_pane.m_pKey.get(); }
  // A new child of cx by cy at the pane's top left, not yet activated.
  BOOL MakeChild(int cx, int cy) {
    m_wnd = std::make_unique<Wnd>();
    m_wnd->SetParentPane(&this->m_pane);
    return m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &this->m_pane, 1);
  }
  std::vector<win::DrawRecord> Paint() { return PaintRecords(*m_wnd); }
  static std::vector<std::string> Texts(const std::vector<win::DrawRecord>& recs) {
    return DrawnTexts(recs);
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    return FindDrawnText(recs, text);
  }

  std::unique_ptr<Wnd> m_wnd;
};

}  // namespace tick_test
