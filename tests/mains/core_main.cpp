// Test entry for the core: an event loop for Qt SQL and sockets, no display.
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new voxtrel::test::TestEnvironment);
  return RUN_ALL_TESTS();
}
