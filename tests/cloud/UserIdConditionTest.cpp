// The user-id condition of the cloud statements and the local driver view.
#include "cloud/SqlCondition.h"

#include <gtest/gtest.h>

using namespace voxtrel;

TEST(UserIdConditionTest, TeamEntriesStandForTheirIdWithoutKeyPartOrRepeats) {
  const SqlCondition condition =
      BuildSQLUserIDString(QStringLiteral("anna"), {QStringLiteral("bert|team-key"), QString(), QStringLiteral("bert"),
                                                    QStringLiteral("|only-key"), QStringLiteral("carl'); --")});
  EXPECT_EQ(condition.text, QStringLiteral(" WHERE userid IN (?,?,?,?)"));
  EXPECT_EQ(condition.values, (QVariantList{"0", "anna", "bert", "carl'); --"}));
}
