// A long result is read a page at a time: the rows, their order and the
// moves to a driver are those of reading it all at once.
#include "DriverStoreFixture.h"
#include "drivers/ExampleDrivers.h"

namespace voxtrel::test {
namespace {

class DriverPagingTest : public DriverStoreTest {
protected:
  void SetUp() override {
    DriverStoreTest::SetUp();
    // 1200 more drivers, in an order unlike their names', a third of them the maker's.
    QSqlDatabase sql = db.store().database();
    ASSERT_TRUE(sql.transaction());
    const std::vector<DriverColumns> examples = exampleDrivers();
    for (int i = 0; i < 1200; ++i) {
      DriverColumns driver = examples[static_cast<size_t>(i) % examples.size()];
      driver.insert(QStringLiteral("bez"), QStringLiteral("Paged %1").arg((i * 7919) % 1200, 4, 10, QLatin1Char('0')));
      driver.insert(QStringLiteral("userid"), i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("42"));
      driver.insert(QStringLiteral("fms"), 10 + i % 60);
      ASSERT_TRUE(db.store().insert(driver));
    }
    ASSERT_TRUE(sql.commit());
  }
  // Every row of the result, as one query without pages reads them.
  std::vector<qint64> allAtOnce(const QString &orderBy) {
    DriverStore &store = db.store();
    const std::optional<std::vector<DriverListEntry>> rows = store.select(conditionOfResult, orderBy);
    EXPECT_TRUE(rows.has_value());
    std::vector<qint64> ids;
    for (const DriverListEntry &e : rows.value_or(std::vector<DriverListEntry>{}))
      ids.push_back(e.id);
    return ids;
  }
  std::vector<qint64> resultIds() const {
    std::vector<qint64> ids;
    for (const DriverListEntry &e : db.result())
      ids.push_back(e.id);
    return ids;
  }
  SqlCondition conditionOfResult;
};

TEST_F(DriverPagingTest, PagesGiveTheRowsAndOrderOfOneQuery) {
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
  conditionOfResult = BuildSQLUserIDString(QStringLiteral("42"), {});
  conditionOfResult.text += QStringLiteral(" and ((MEMSICKE<>'DEL') or (MEMSICKE is NULL)) ");
  const std::vector<qint64> expected = allAtOnce(QStringLiteral("BEZ"));
  EXPECT_EQ(db.resultCount(), static_cast<qint64>(expected.size()));
  EXPECT_LT(db.result().size(), expected.size()) << "a first page only";
  EXPECT_TRUE(db.canFetchMore());
  while (db.fetchMore()) {}
  EXPECT_FALSE(db.canFetchMore());
  EXPECT_EQ(resultIds(), expected);

  // A filter pages the same way, and its statement stays the one shown.
  DriverFilter filter;
  filter.parameterActive = true;
  filter.column = QStringLiteral("fms");
  filter.condition = FilterCondition::Range;
  filter.value1 = QStringLiteral("20");
  filter.value2 = QStringLiteral("50");
  ASSERT_TRUE(db.runFilter(filter));
  EXPECT_FALSE(db.filterStatement().contains(QStringLiteral("LIMIT")));
  conditionOfResult = SqlCondition{QStringLiteral("WHERE ((MEMSICKE<>'DEL') or (MEMSICKE is NULL)) and (fms > ?) and "
                                                  "(fms < ?)"),
                                   {QStringLiteral("20"), QStringLiteral("50")}};
  const std::vector<qint64> filtered = allAtOnce(QStringLiteral("bez"));
  ASSERT_GT(filtered.size(), 500u); // more than a page
  EXPECT_EQ(db.resultCount(), static_cast<qint64>(filtered.size()));
  ASSERT_TRUE(db.fetchAll());
  EXPECT_EQ(resultIds(), filtered);
}

TEST_F(DriverPagingTest, MovesToDriversBeyondTheFirstPage) {
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
  const size_t firstPage = db.result().size();
  const QString deep = QStringLiteral("Paged 1199");
  select(deep);
  EXPECT_EQ(db.sheet().value(DriverSheet::Name), deep);
  EXPECT_EQ(db.result().size(), firstPage) << "found without reading the pages before it";

  // Show all again keeps the driver on show; the list reads up to it.
  ASSERT_TRUE(db.ZeigeAlleundPapierkorb(false));
  EXPECT_EQ(db.sheet().value(DriverSheet::Name), deep);
  ASSERT_TRUE(db.fetchUntil(deep));
  EXPECT_EQ(names().last(), deep);
  EXPECT_FALSE(db.fetchUntil(QStringLiteral("No such driver")));

  // A driver outside the result is not found.
  recorder().clear();
  EXPECT_FALSE(db.GeheZumDatensatz(QStringLiteral("bez"), QStringLiteral("No such driver"), true, true));
  EXPECT_EQ(recorder().errors.size(), 1);
}

} // namespace
} // namespace voxtrel::test
