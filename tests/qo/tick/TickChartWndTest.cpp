// The intraday tick chart window: creation by class name as the tick pane does it.
#include "qo/tick/TickChartWnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "TickTestPane.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

class TickChartWndTest : public TickWindowTest {};

TEST_F(TickChartWndTest, CreatedByClassNameAsPaneChild) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickChartWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  std::unique_ptr<CObject> obj(rc->CreateObject());
  auto* chart = dynamic_cast<CTickChartWnd*>(obj.get());
  ASSERT_NE(chart, nullptr);
  chart->SetParentPane(&m_pane);
  ASSERT_TRUE(chart->CreateChild(&m_pane, 0));
  EXPECT_TRUE(chart->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_EQ(chart->GetStockKey(), m_pane.m_pKey.get());
  chart->DestroyWindow();
}

}  // namespace
