#pragma once
// The program's market-data hub over a scratch data folder, installed as g_pStockMgr while a test
// runs (header only: the test programs that include it link the hub's library themselves).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qo/marketdata/StockMgr.h"
#include "support/UiTest.h"

class CScratchHub {
 public:
  // A test that ends early (a failed assertion) leaves no hub installed.
  ~CScratchHub() { Stop(); }
  // The folder is named after the prefix, the process and the running test; false when a step
  // fails.
  bool Start(const std::string& prefix) {
    m_folder = std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    if (!m_parent.CreateTop(0, 0, 10, 10, WS_POPUP)) return false;
    m_hub = std::make_unique<CStockMgr>();
    if (!m_hub->Create(&m_parent, 1001) || !m_hub->InitData(m_folder.string())) return false;
    g_pStockMgr = m_hub.get();
    return true;
  }
  void Stop() {
    g_pStockMgr = nullptr;
    m_hub.reset();
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
  }

  CStockMgr* operator->() const { return m_hub.get(); }
  CStockMgr* get() const { return m_hub.get(); }

 private:
  std::filesystem::path m_folder;
  CRecordingWnd m_parent{"hub parent"};
  std::unique_ptr<CStockMgr> m_hub;
};
