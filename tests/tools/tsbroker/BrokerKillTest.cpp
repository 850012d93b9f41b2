// The broker program killed (SIGKILL) while orders stream in and started again on its folder:
// every order and match it answered as done is there, numbers go on without a repeat, and the
// message records hold one report for each change, no more and no fewer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <thread>

#include "BrokerReports.h"
#include "BrokerStore.h"
#include "BrokerTestSupport.h"
#include "support/TestEnv.h"

extern char** environ;

namespace {

// The broker program on the folder, its port read from its first line.
class CBrokerProcess {
 public:
  CBrokerProcess(const std::filesystem::path& data, const std::filesystem::path& market) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string dataArg = data.string(), marketArg = market.string();
    const char* argv[] = {
        QO_TSBROKER_PROGRAM, "--config", QO_SHIPPED_TS_CONFIG, "--port", "0", "--data",
        dataArg.c_str(),     "--market", marketArg.c_str(),    nullptr};
    const int rc = posix_spawn(&m_pid, QO_TSBROKER_PROGRAM, &actions, nullptr,
                               const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    m_out = out[0];
    if (rc != 0) {
      m_pid = -1;
      return;
    }
    const std::string line = ReadLine();
    const std::string head = "tsbroker: listening on 127.0.0.1:";
    if (line.rfind(head, 0) == 0) m_port = std::atoi(line.c_str() + head.size());
  }
  ~CBrokerProcess() {
    if (m_pid > 0) Signal(SIGKILL);
    if (m_out >= 0) ::close(m_out);
  }
  int Port() const { return m_port; }
  // Sends the signal and waits for the end; the wait status.
  int Signal(int signal) {
    int status = -1;
    if (m_pid <= 0) return status;
    ::kill(m_pid, signal);
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
  }

 private:
  std::string ReadLine() {
    std::string line;
    char c = 0;
    pollfd p{m_out, POLLIN, 0};
    // A busy machine may take long to start a sanitised program.
    while (::poll(&p, 1, 120000) == 1 && ::read(m_out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  pid_t m_pid = -1;
  int m_out = -1;
  int m_port = 0;
};

std::vector<std::pair<std::string, std::string>> OrderPairs() {
  return {{"p0", ""},  {"p1", "0"}, {"p2", "0"},  {"p3", "B"},  {"p4", "2330"},
          {"p5", "2"}, {"p6", "0"}, {"p7", "1"},  {"p8", ""},   {"p9", "C1"},
          {"p10", ""}, {"p11", ""}, {"p12", "0"}, {"p13", "R"}, {"p14", ""}};
}

// The order number of an accepted order's answer; "" for anything else.
std::string AcceptedNumber(const brokertest::CPostAnswer& answer) {
  pugi::xml_document doc;
  if (answer.status != 200 || !doc.load_string(answer.body.c_str())) return "";
  return doc.child("Result").child("Data").child("Row").attribute("OrderNo").value();
}

long NumberOf(const std::string& orderNo) { return std::stol(orderNo.substr(1)); }

}  // namespace

TEST(BrokerKillTest, AKilledBrokerKeepsWhatItAnsweredAndNumbersGoOn) {
  const auto data = QoTestScratch() / "book-kill";
  const auto market = QoTestScratch() / "kill-market";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(market);
  // Orders at 1 never fill: only the matches asked for below are in the book.
  std::ofstream(market / "MVSim.ini") << "[Market]\nSeed=1\nDate=20260105\nStartTime=100000\n";

  std::set<std::string> accepted;
  std::map<std::string, int> matched;  // order number: matches answered as done
  {
    CBrokerProcess broker(data, market);
    ASSERT_GT(broker.Port(), 0);
    brokertest::CBrokerFixture client(broker.Port());
    std::mutex lock;
    std::atomic<int> done{0};
    std::thread stream([&] {
      for (int i = 0;; ++i) {
        const std::string number =
            AcceptedNumber(client.PostPage("eOrder.aspx", "A1", "pw", OrderPairs()));
        if (number.empty()) return;  // the broker is gone
        {
          std::lock_guard guard(lock);
          accepted.insert(number);
        }
        if (i % 2 == 0) {
          const auto answer =
              client.PostForm("/control/match", "account=A1&order=" + number + "&qty=1");
          if (answer.status != 200) return;
          std::lock_guard guard(lock);
          ++matched[number];
        }
        ++done;
      }
    });
    while (done < 40) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int status = broker.Signal(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status));
    stream.join();
  }
  ASSERT_GE(accepted.size(), 40u);

  CBrokerProcess broker(data, market);
  ASSERT_GT(broker.Port(), 0);
  brokertest::CBrokerFixture client(broker.Port());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(client.PostPage("eQueryAll.aspx", "A1", "pw", {}).body.c_str()));
  std::set<std::string> kept;
  long highest = 0;
  size_t keptMatches = 0;
  for (pugi::xml_node row : doc.child("Result").child("Data").children("Row")) {
    const std::string number = row.attribute("OrderNo").value();
    kept.insert(number);
    highest = std::max(highest, NumberOf(number));
    const auto subrows = row.child("Detail").children("Subrow");
    const int matches = static_cast<int>(std::distance(subrows.begin(), subrows.end()));
    keptMatches += static_cast<size_t>(matches);
    // An answered match is there; one in flight at the kill may be too.
    if (matched.count(number)) {
      EXPECT_EQ(matches, matched[number]) << number;
    }
  }
  for (const std::string& number : accepted) EXPECT_TRUE(kept.count(number)) << number;
  // At most the order in flight at the kill is there without its answer.
  EXPECT_LE(kept.size(), accepted.size() + 1);

  const std::string next = AcceptedNumber(client.PostPage("eOrder.aspx", "A1", "pw", OrderPairs()));
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(NumberOf(next), highest + 1);
  EXPECT_FALSE(kept.count(next));
  const int status = broker.Signal(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stops cleanly: " << status;

  // One report per order and per match, in the same transactions as the book's changes.
  tsbroker::CBrokerStore store;
  std::string error;
  ASSERT_TRUE(store.Open(data.string(), &error)) << error;
  const tsbroker::CBrokerMsgSymbolState state = store.State(tsbroker::kReportMsgId, "A1");
  EXPECT_EQ(state.count, static_cast<int64_t>(kept.size() + 1 + keptMatches));
  const auto records = store.Read(tsbroker::kReportMsgId, "A1", 0, 100000);
  ASSERT_EQ(records.size(), static_cast<size_t>(state.count));
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(records[i].index, static_cast<int64_t>(i + 1));
}
