// The shop's record on a real PostgreSQL server of the tests' own: its schema, benches writing
// at once, and the server stopped, paused, or losing a reply, while the benches go on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <thread>

#include "pg/CommitDropProxy.h"
#include "pg/PgTestServer.h"
#include "record/PgReader.h"
#include "record/PgSchema.h"
#include "record/RecordOptions.h"
#include "record/ServiceRecord.h"
#include "support/RunProgram.h"
#include "support/RunUntil.h"
#include "support/TempDir.h"

using namespace qxt;
using qxt::test::PgTestServer;

namespace {

#define NEED_SERVER(server)                                                 \
  if (!PgTestServer::Installed())                                           \
    GTEST_SKIP() << "PostgreSQL's server programs (postgresql-15) are not " \
                    "installed: the shop's record is not tested";           \
  ASSERT_TRUE((server).started()) << "the test server did not start"

// Waits for a condition with a generous bound: a fault fails the test instead of hanging it.
bool Eventually(const std::function<bool()>& done) {
  return test::RunUntil(
      done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, test::TimeLimit(180000));
}

int64_t Server(const std::string& conninfo, const std::string& sql) {
  record::PgConnection c;
  std::string why;
  if (!c.Open(conninfo, why)) return -1;
  const auto r = c.Exec(sql);
  return r.ok && !r.rows.empty() && r.rows[0][0] ? std::stoll(*r.rows[0][0]) : -1;
}

int64_t Local(record::ServiceRecord& r, const std::string& sql) { return r.database()->execAndGet(sql).getInt64(); }

const std::string kIdentity = "0A1B2C3D";

// A bench of the shop: its own record file, shipped to the server.
struct Bench {
  Bench(const std::string& conninfo, const std::string& name) : record(dir.file("service.sqlite")) {
    record.UseServer({conninfo, name});
  }
  void Session(int values) {
    record.BeginSession(1, "/dev/ttyUSB0", "ann");
    record.SessionRadio({"2927", "0100", kIdentity, "", Bytes(32112, 0x5A)});
    for (int i = 0; i < values; ++i) record.ValueSent("BAL", 16, i, i + 1, record::SendReason::kKey);
    record.EndSession("closed");
  }
  bool Sent() { return Local(record, "SELECT COUNT(*) FROM outbox") == 0; }
  test::TempDir dir;
  record::ServiceRecord record;
};

// Each event's kind, item and value in the order of its id, locally and on the server.
std::string LocalEvents(record::ServiceRecord& r) {
  std::string out;
  SQLite::Statement q(*r.database(), "SELECT kind || ':' || COALESCE(after, '') FROM events ORDER BY id");
  while (q.executeStep()) out += q.getColumn(0).getString() + " ";
  return out;
}
std::string ServerEvents(const std::string& conninfo) {
  record::PgConnection c;
  std::string why, out;
  if (!c.Open(conninfo, why)) return why;
  for (const auto& row : c.Exec("SELECT kind || ':' || COALESCE(\"after\"::text, '') FROM events ORDER BY id").rows)
    out += *row[0] + " ";
  return out;
}

}  // namespace

TEST(ShopSchema, MigratesFromEveryEarlierVersionAndRefusesANewerOne) {
  PgTestServer server(false);
  NEED_SERVER(server);
  for (int from = 0; from <= record::PgSchema::kVersion + 1; ++from) {
    const std::string db = server.NewDatabase();
    record::PgConnection c;
    std::string why;
    ASSERT_TRUE(c.Open(db, why)) << why;
    const bool newer = from > record::PgSchema::kVersion;
    if (newer) {
      ASSERT_TRUE(c.Exec("CREATE TABLE schema_version (version integer NOT NULL, reached timestamptz);"
                         " INSERT INTO schema_version VALUES (99, now())")
                      .ok);
    } else {
      ASSERT_TRUE(record::PgSchema::CreateAt(c, from, why)) << why;
    }
    int found = -1;
    const auto outcome = record::PgSchema::Migrate(c, found, why);
    EXPECT_EQ(outcome, newer ? record::PgSchema::Outcome::kNewer : record::PgSchema::Outcome::kReady) << from << why;
    EXPECT_EQ(found, newer ? 99 : from);
    EXPECT_EQ(Server(db, "SELECT MAX(version) FROM schema_version"), newer ? 99 : record::PgSchema::kVersion);
    EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'events_by_session'"), newer ? 0 : 1);
  }
}

// A bench older than the server's tables writes nothing it does not understand: it says so and
// keeps its events.
TEST(ShopSchema, AnOlderBenchKeepsItsEventsForANewerServer) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  ASSERT_EQ(Server(db,
                   "CREATE TABLE schema_version (version integer NOT NULL, reached timestamptz);"
                   " INSERT INTO schema_version VALUES (99, now()); SELECT 1"),
            1);
  Bench bench(db, "bench-o");
  bench.Session(5);
  ASSERT_TRUE(Eventually([&] { return bench.record.Describe().find("newer than this program") != std::string::npos; }))
      << bench.record.Describe();
  EXPECT_GT(Local(bench.record, "SELECT COUNT(*) FROM outbox"), 0);
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM pg_tables WHERE tablename = 'events'"), 0);
  try {  // nor does it read them: its reader says why
    record::PgReader(db).Sessions();
    ADD_FAILURE() << "a server of a newer version was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this program knows"), std::string::npos) << e.what();
  }
}

TEST(ShopSchema, BenchesStartingANewVersionAtOnceMigrateOnce) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  std::vector<std::thread> benches;
  std::atomic<int> ready{0};
  for (int i = 0; i < 4; ++i) {
    benches.emplace_back([&] {
      record::PgConnection c;
      std::string why;
      int found = 0;
      if (c.Open(db, why) && record::PgSchema::Migrate(c, found, why) == record::PgSchema::Outcome::kReady) ++ready;
    });
  }
  for (auto& b : benches) b.join();
  EXPECT_EQ(ready, 4);
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM schema_version"), record::PgSchema::kVersion);
}

TEST(ShopRecord, TwoBenchesWritingAtOnceShareOneHistory) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  Bench a(db, "bench-a"), b(db, "bench-b");
  std::thread other([&] {
    for (int i = 0; i < 20; ++i) b.Session(40);
  });
  for (int i = 0; i < 20; ++i) a.Session(40);
  other.join();
  ASSERT_TRUE(Eventually([&] { return a.Sent() && b.Sent(); }));
  for (Bench* bench : {&a, &b}) {
    const std::string name = bench->record.bench();
    EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM sessions WHERE bench = '" + name + "' AND outcome = 'closed'"), 20);
    EXPECT_EQ(Server(db,
                     "SELECT COUNT(*) FROM events e JOIN sessions s USING (origin) WHERE s.id = e.session_id"
                     " AND s.bench = '" +
                         name + "'"),
              Local(bench->record, "SELECT COUNT(*) FROM events"));
  }
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM images"), 1);         // the same image once
  EXPECT_EQ(Server(db, "SELECT MAX(shop_id) FROM sessions"), 40);  // numbered without gaps
  // The shop's history read by either bench: both benches, one radio across them.
  ASSERT_TRUE(Eventually([&] { return a.record.reader().Where() != a.record.localReader().Where(); }));
  const record::RecordReader& shop = a.record.reader();
  EXPECT_EQ(shop.Sessions().size(), 40u);
  EXPECT_EQ(shop.Sessions({"", "", "", "bench-b"}).size(), 20u);
  const auto radio = shop.RadioSessions(kIdentity);
  ASSERT_EQ(radio.size(), 40u);
  EXPECT_EQ(shop.Events(radio.back().id).size(), b.record.localReader().Events(1).size());
  EXPECT_EQ(shop.ImageBefore(radio.front().id), Bytes(32112, 0x5A));
}

TEST(ShopRecord, AServerStoppedMidwayGetsEveryEventOnceAndInOrder) {
  PgTestServer server(true);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  Bench bench(db, "bench-s");
  std::vector<std::string> said;
  bench.record.OnTrouble([&](const std::string& text) { said.push_back(text); });
  auto Told = [&](const std::string& words) {
    bench.record.Poll();  // the heartbeat, which puts the sentence in the status bar
    return !said.empty() && said.back().find(words) != std::string::npos;
  };
  bench.record.BeginSession(1, "/dev/ttyUSB0", "ann");
  for (int i = 0; i < 300; ++i) {
    if (i == 100) server.Stop();
    bench.record.ValueSent("BAL", 16, i, i + 1, record::SendReason::kKey);
  }
  bench.record.EndSession("closed");
  EXPECT_EQ(Local(bench.record, "SELECT COUNT(*) FROM events"), 300);  // the bench went on
  ASSERT_TRUE(Eventually([&] { return Told(" events waiting for the server since "); })) << said.size();
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(Eventually([&] { return bench.Sent(); }));
  EXPECT_TRUE(Eventually([&] { return Told("The events waiting for the server arrived at "); }));
  EXPECT_EQ(ServerEvents(db), LocalEvents(bench.record));
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM sessions WHERE outcome = 'closed'"), 1);
}

TEST(ShopRecord, APausedServerNeverHoldsTheBenchNorItsEnd) {
  PgTestServer server(true);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  test::TempDir dir;
  const std::string path = dir.file("service.sqlite");
  std::string expected;
  {
    record::ServiceRecord r(path);
    r.UseServer({db, "bench-p"});
    r.BeginSession(1, "/dev/ttyUSB0", "ann");
    ASSERT_TRUE(Eventually([&] { return Local(r, "SELECT COUNT(*) FROM outbox") == 0; }));
    server.Pause(true);
    for (int i = 0; i < 1000; ++i) r.ValueSent("BAL", 16, i, i + 1, record::SendReason::kKey);
    r.EndSession("closed");
    EXPECT_GT(Local(r, "SELECT COUNT(*) FROM outbox"), 0);
    expected = LocalEvents(r);
  }  // the program ends while the server is still paused
  server.Pause(false);
  record::ServiceRecord next(path);
  next.UseServer({db, "bench-p"});
  ASSERT_TRUE(Eventually([&] { return Local(next, "SELECT COUNT(*) FROM outbox") == 0; }));
  EXPECT_EQ(ServerEvents(db), expected);
}

TEST(ShopRecord, AProgramKilledWithAQueueSendsItAtTheNextStartAndItsSessionIsLost) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  test::TempDir dir;
  const std::string path = dir.file("service.sqlite");
  const pid_t child = fork();
  if (child == 0) {
    record::ServiceRecord r(path);
    r.UseServer({"host=" + dir.path() + " port=1 user=nobody dbname=none", "bench-k"});  // out of reach
    r.BeginSession(1, "/dev/ttyUSB0", "ann");
    for (int i = 0; i < 50; ++i) r.ValueSent("BAL", 16, i, i + 1, record::SendReason::kKey);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  record::ServiceRecord next(path);
  next.UseServer({db, "bench-k"});
  ASSERT_TRUE(Eventually([&] { return Local(next, "SELECT COUNT(*) FROM outbox") == 0; }));
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM events"), 50);
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM sessions WHERE outcome = 'lost' AND ended IS NOT NULL"), 1);
}

TEST(ShopRecord, AReplyLostAfterCommitAddsNothingTwice) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  test::CommitDropProxy proxy(server.socketPath());
  const std::string viaProxy = "host=127.0.0.1 port=" + std::to_string(proxy.port()) +
                               " sslmode=disable user=postgres " + db.substr(db.find("dbname="));
  Bench bench(viaProxy, "bench-r");
  bench.record.BeginSession(1, "/dev/ttyUSB0", "ann");
  ASSERT_TRUE(Eventually([&] { return bench.Sent(); }));
  proxy.Arm();
  for (int i = 0; i < 200; ++i) bench.record.ValueSent("BAL", 16, i, i + 1, record::SendReason::kKey);
  bench.record.EndSession("closed");
  ASSERT_TRUE(Eventually([&] { return bench.Sent(); }));
  EXPECT_EQ(proxy.drops(), 1);
  EXPECT_EQ(ServerEvents(db), LocalEvents(bench.record));
  EXPECT_EQ(Server(db, "SELECT COUNT(*) FROM sessions"), 1);
  EXPECT_EQ(Server(db, "SELECT MAX(shop_id) FROM sessions"), 1);
}

#ifdef QXT_APP_PATH
// The program itself, from a shell: the shop's sessions of both benches, and one radio's.
TEST(ShopRecord, TwoBenchesShareOneHistoryFromTheCommandLine) {
  PgTestServer server(false);
  NEED_SERVER(server);
  const std::string db = server.NewDatabase();
  {
    Bench a(db, "bench-a"), b(db, "bench-b");
    a.Session(3);
    b.Session(3);
    ASSERT_TRUE(Eventually([&] { return a.Sent() && b.Sent(); }));
  }
  test::TempDir home;
  const std::map<std::string, std::string> env{
      {"DISPLAY", ""}, {"XDG_DATA_HOME", home.file("data")}, {"XDG_CONFIG_HOME", home.file("config")}};
  const test::ProgramRun history = test::RunProgram(QXT_APP_PATH, {"--history", "--record-server", db}, env);
  EXPECT_EQ(history.exitStatus, 0) << history.err;
  EXPECT_NE(history.out.find("bench-a"), std::string::npos) << history.out;
  EXPECT_NE(history.out.find("bench-b"), std::string::npos) << history.out;
}
#endif

TEST(RecordOptions, APasswordInTheServerOptionIsNeverUsed) {
  struct Case {
    const char *given, *kept;
    bool had;
  } cases[] = {
      {"postgresql://bench3@records.shop.lan/service", "postgresql://bench3@records.shop.lan/service", false},
      {"postgresql://bench3:s3cret@records.shop.lan/service", "postgresql://bench3@records.shop.lan/service", true},
      {"postgres://h/db?sslmode=verify-full&password=x", "postgres://h/db?sslmode=verify-full", true},
      {"service=shop", "service=shop", false},
      {"host=h password='a b\\'c' user=u", "host=h user=u", true},
      {"host=h password = x dbname=d", "host=h dbname=d", true},
  };
  for (const Case& c : cases) {
    bool had = false;
    EXPECT_EQ(record::RecordOptions::WithoutPassword(c.given, had), c.kept) << c.given;
    EXPECT_EQ(had, c.had) << c.given;
  }
}
