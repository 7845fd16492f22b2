#pragma once
// Every test program runs with its own settings and documents folders (a
// temporary folder), the program folder pointing at the built data files, and
// a prompter that records messages instead of showing them.
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxtrel::test {

class TestEnvironment : public testing::Environment {
public:
  void SetUp() override;
  void TearDown() override;

private:
  QTemporaryDir home_;
};

} // namespace voxtrel::test
