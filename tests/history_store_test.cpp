#include "storage/history_store.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "quotes/history_answers.h"
#include "storage/database.h"
#include "support/fake_clock.h"
#include "support/history_fixture.h"
#include "support/test_env.h"

namespace zintra {
namespace {

double Day(const char* iso) { return test::DateTimeOf(iso); }

std::vector<HistoryBar> Bars(const HistoryShape& shape, const std::string& fixture) {
  std::vector<HistoryBar> bars;
  std::string err;
  EXPECT_TRUE(ReadHistory(shape, test::HistoryFixture(fixture), 200, &bars, &err)) << err;
  return bars;
}

// Today is a Monday; the bars reach into today and tomorrow.
struct StoreHistoryTest : ::testing::Test {
  test::TestDatabase tdb{"history_store"};
  Database db;
  test::FakeClock clock{"2027-01-04 10:00:00"};
  int id = 0;

  void SetUp() override {
    tdb.Connect(db);
    tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values (1,'716460','DE','EUR')");
    id = std::stoi(tdb.Scalar("select max(AktieID) as v from aktie"));
  }
  // One line per row: time, close, Vortag, high, low, volume, factor in millionths.
  std::string Rows() {
    return tdb.Scalar(
        "select group_concat(concat_ws(' ', AktKursZeit, AktKurs, Vortag, TagHoch, TagTief, HandelsVolumen, "
        "round(Faktor * 1000000)) order by AktKursZeit separator '\\n') as v from kurs where AktieID = " +
        std::to_string(id));
  }
  int Store(const std::vector<HistoryBar>& bars, const std::vector<HistoryBar>& factors, const char* from) {
    return StoreHistory(db, id, HistoryDays(bars, factors, Day(from), Today()));
  }
};

// Null bar, the Christmas and New Year gaps, a weekend, two bars on the 29th
// (the later counts), a halving from one day to the next (stored as it
// came), a day already stored (kept), bars of today and tomorrow (left
// out), the bar before the first day (only its Vortag).
TEST_F(StoreHistoryTest, FillsTheDaysWithoutRowsBeforeToday) {
  tdb.Exec("insert into kurs values (0," + std::to_string(id) +
           ",103,101,'2026-12-22 17:35:00',101.5,900,100,1)");
  EXPECT_EQ(Store(Bars(test::ChartShape(), "chart_sap_de.json"), {}, "2026-12-22"), 3);
  EXPECT_EQ(Rows(),
            "2026-12-22 17:35:00 101.5 100 103 101 900 1000000\n"
            "2026-12-28 17:30:00 51 102 51.5 50.5 5000 1000000\n"
            "2026-12-29 17:30:00 52.5 51 52.8 51 2600 1000000\n"
            "2026-12-30 17:30:00 53 52.5 53.4 52.1 1800 1000000");
  // A second run adds nothing.
  EXPECT_EQ(Store(Bars(test::ChartShape(), "chart_sap_de.json"), {}, "2026-12-22"), 0);
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "4");
}

// Each day's factor from the ECB's rates; a day without a rate (the 30th)
// takes the one before.
TEST_F(StoreHistoryTest, HoldingInDollarsGetsEachDaysEcbFactor) {
  EXPECT_EQ(Store(Bars(test::ChartShape(), "chart_aapl.json"), Bars(test::EcbShape(), "ecb_usd.csv"),
                  "2026-12-01"),
            3);
  EXPECT_EQ(Rows(),
            "2026-12-28 17:30:00 200 200 201 198 40000000 952381\n"
            "2026-12-29 17:30:00 201 200 202 199.5 35000000 975610\n"
            "2026-12-30 17:30:00 202 201 203 200 30000000 975610");
}

// The first day of a batch starts a new insert; every day arrives.
TEST_F(StoreHistoryTest, ManyDaysInBatches) {
  std::vector<HistoryBar> bars;
  const double first = Today() - kHistoryBatchRows - 10;
  for (double d = first; d < Today(); ++d) bars.push_back({d, 10 + (d - first) / 100, 0, 0, 0});
  EXPECT_EQ(StoreHistory(db, id, HistoryDays(bars, {}, first, Today())), kHistoryBatchRows + 10);
  EXPECT_EQ(tdb.Scalar("select count(distinct date(AktKursZeit)) as v from kurs"),
            std::to_string(kHistoryBatchRows + 10));
  EXPECT_EQ(tdb.Scalar("select max(AktKursZeit) as v from kurs"), DateIso(Today() - 1) + " 17:30:00");
}

// A failed statement in the middle leaves the history as it was.
TEST_F(StoreHistoryTest, AFailedInsertStoresNothing) {
  std::vector<HistoryDay> days = HistoryDays(Bars(test::ChartShape(), "chart_sap_de.json"), {},
                                             Day("2026-12-01"), Today());
  ASSERT_GE(days.size(), 2u);
  tdb.Exec("create trigger no_53 before insert on kurs for each row "
           "if new.AktKurs = 53 then signal sqlstate '45000' set message_text = 'refused'; end if");
  EXPECT_THROW(StoreHistory(db, id, days), DbError);
  tdb.Exec("drop trigger no_53");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "0");
}

}  // namespace
}  // namespace zintra
