#pragma once
// A trading grid in a parent window that notes every notification of the grid (code, cell and
// point), with plain editable columns, and the row colouring of a trading service.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "support/UiTest.h"
#include "win/Module.h"

// One notification the grid sent.
struct GridNote {
  UINT code;
  CXTPReportRecordItem* item;
  CPoint pt;
};

class GridFixture : public UiTest {
 protected:
  static constexpr UINT kGridId = 6947;
  static constexpr int kHeader = 24;  // the shared 16-pixel fonts: header 24, rows 26
  static constexpr int kRow = 26;
  static constexpr const char* kService = "TS1";

  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    LoadTradeColorDefaults();
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != WM_NOTIFY) return false;
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->idFrom != kGridId) return false;
      if (hdr->code == XTP_NM_REPORT_INPLACEBUTTONDOWN) {
        // An in-place button's notice carries the button and the cell.
        notes.push_back(
            {hdr->code, reinterpret_cast<XTP_NM_REPORTINPLACEBUTTON*>(lParam)->pItem, CPoint()});
      } else {
        auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
        notes.push_back({nm->hdr.code, nm->pItem, CPoint(nm->pt)});
      }
      if (answer) {
        *result = answer;
        return true;
      }
      return false;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 700, 400));
    grid = std::make_unique<CQotReportCtrl>();
    ASSERT_EQ(grid->CreateReport(&parent, kGridId, CRect(0, 0, 600, 300), 32, 16, 74,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP),
              1);
  }
  void TearDown() override {
    grid.reset();
    parent.DestroyWindow();
    settings.reset();
    DealMgr()->SetActService("none");
    resources.Unload();
  }

  // Columns of that class at item indexes 0, 1, ..., each 100 wide (or as given).
  void Columns(int n, BYTE editable = 1, CRuntimeClass* cls = RUNTIME_CLASS(CQotReportCol),
               int width = 100) {
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < n; ++i) defs.push_back({cls, i, 0, width, -1, 1, 0, editable, 1, 0});
    ASSERT_TRUE(BuildReportColumns(grid.get(), defs.data(), n));
  }
  // The service whose rows colour by that mode becomes the active one.
  void ColourMode(int mode) {
    if (!settings) settings = std::make_unique<CScopedTradeSvcSettings>();
    settings->Get(kService)->SetReportColorStyle(mode);
    DealMgr()->SetActService(kService);
  }
  // The centre of cell (row, column) of 100-wide columns.
  CPoint Cell(int row, int column, int dx = 50) const {
    return CPoint(column * 100 + dx, kHeader + row * kRow + kRow / 2);
  }
  void Click(CPoint pt) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  void Key(UINT vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
  void Type(const std::string& text) {
    for (char c : text) Key(c == '-' ? VK_OEM_MINUS : c == '.' ? VK_OEM_PERIOD : c);
  }
  int Count(UINT code) const {
    return static_cast<int>(std::count_if(notes.begin(), notes.end(),
                                          [code](const GridNote& n) { return n.code == code; }));
  }
  const GridNote* Last(UINT code) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  // Paints the grid now (the cells lay out their buttons as they draw).
  void Paint() {
    grid->Invalidate(FALSE);
    grid->UpdateWindow();
  }
  static std::string Text(UINT id) { return win::LoadStringText(id); }

  CResourceLibrary resources;
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CQotReportCtrl> grid;
  std::unique_ptr<CScopedTradeSvcSettings> settings;  // installed by ColourMode
  std::vector<GridNote> notes;
  LRESULT answer = 0;  // what the parent answers every notification
};
