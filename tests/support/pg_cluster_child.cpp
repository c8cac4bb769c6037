// A test process of its own for pg_cluster_test: it uses the shared PostgreSQL cluster (a database with a row in
// it), prints where that cluster is, and then, as VARNOBC_PG_CHILD says: "fail" (the default) fails its test,
// "pass" passes it, "wait" waits to be killed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/pg_cluster.h"

TEST(PgClusterChild, UsesTheSharedCluster) {
  using testing_support::runSql;
  testing_support::PgCluster& cluster = testing_support::PgCluster::shared();
  const std::string uri = cluster.createDatabase();
  runSql(uri, "CREATE TABLE t (x integer); INSERT INTO t VALUES (7)");
  std::printf("FOLDER %s\nPID %d\nGUARDIAN %d\nSERVER %d\nURI %s\nROWS %s", cluster.folder().c_str(),
              static_cast<int>(getpid()), static_cast<int>(cluster.guardianPid()),
              static_cast<int>(cluster.serverPid()), uri.c_str(), runSql(uri, "SELECT x FROM t").c_str());
  std::fflush(stdout);
  const char* variable = std::getenv("VARNOBC_PG_CHILD");
  const std::string mode = variable ? variable : "fail";
  if (mode == "wait") {
    alarm(120);  // the test kills it long before, unless that test went wrong
    for (;;) pause();
  }
  if (mode != "pass") ADD_FAILURE() << "failing on purpose: the cluster must be stopped and removed all the same";
}
