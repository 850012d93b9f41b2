// The program's logs and crash reports go to the user's own log folder, private, never to the
// installation's folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "AppTestSupport.h"
#include "QOLog/QOLog.h"
#include "qo/app/ExceptionLogger.h"
#include "qo/base/AppLog.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

using AppLogFolder = AppTest;

TEST_F(AppLogFolder, LogsAndCrashReportsAreTheUsersAndPrivate) {
  const mode_t oldMask = ::umask(022);
  CTraceApp app;
  app.InitCrashLog();
  app.InitLogs();
  QoLog().Write(QOLOG_INFO, "main line");
  QoTradeLog().Write(QOLOG_INFO, "trade line");
  QoWebTradeLog().Write(QOLOG_INFO, "web line");
  const std::string mainLog = QoLog().GetFilePath();
  const std::string tradeLog = QoTradeLog().GetFilePath();
  const std::string webLog = QoWebTradeLog().GetFilePath();
  QOLogFlush();
  ::umask(oldMask);

  const fs::path folder = LogFolder();
  EXPECT_EQ(fs::path(mainLog).parent_path(), folder);
  EXPECT_EQ(fs::path(tradeLog).parent_path(), folder);
  EXPECT_EQ(fs::path(webLog).parent_path(), folder);
  EXPECT_EQ(win::NativePath(CExceptionLogger::GetLogFolder()), folder.string() + "/");
  EXPECT_FALSE(fs::exists(m_install / "Log"));
  EXPECT_FALSE(fs::exists(m_install / "LOG"));
  // The folder and the parents made for it (the user's state folder) are private, each log too.
  for (const fs::path& made : {folder.parent_path(), folder})
    EXPECT_EQ(ModeOf(made), 0700u) << made;
  for (const std::string& log : {mainLog, tradeLog, webLog}) EXPECT_EQ(ModeOf(log), 0600u) << log;
  EXPECT_NE(ReadLogs().find("main line"), std::string::npos);
}

}  // namespace
