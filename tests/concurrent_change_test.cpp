// What another client changed since the load survives an edit and a sale,
// and so does a name with a character outside CP850.
#include <gtest/gtest.h>

#include "base/dates.h"
#include "storage/load.h"
#include "support/main_screen_env.h"
#include "ui/holding_forms.h"

namespace zintra {
namespace {

const Key kTab = CharKey(keys::kTab), kAltS = ExtKey(keys::kAltS);

class ConcurrentChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    id = env.StoreHolding({.wkn = "555750", .boerse = "F", .name = "Telekom", .kaufKurs = 12.5, .stueck = 100});
    // The euro sign cannot pass the CP850 connection: the program loads "?".
    env.tdb.Exec("update aktie set Name = concat('Telekom ', _utf8mb4 X'E282AC') where AktieID = " + Id());
    LoadAktien(env.app.db, env.app.pf, 1);
    ASSERT_EQ(env.app.pf.Aktien[1].Name, "Telekom ?");
    // Another client, after the load.
    env.tdb.Exec("update aktie set Dividende = 7.5, Stueck = Stueck + 20 where AktieID = " + Id());
  }
  std::string Id() const { return std::to_string(id); }
  std::string Stored(const std::string& columns) {
    return env.tdb.Scalar("select concat_ws('|', " + columns + ") as v from aktie where AktieID = " + Id());
  }

  test::ScreenEnv env{"concurrent"};
  int id = 0;
};

TEST_F(ConcurrentChangeTest, AnEditWritesOnlyTheFieldsTheUserChanged) {
  env.Keys({kTab, kTab, kTab, kTab});
  env.Text("13");  // the price
  env.Keys({kTab, kAltS});
  EditAktie(env.app, 1);
  EXPECT_EQ(Stored("KaufKurs, Dividende, Stueck, hex(Name)"), "13|7.5|120|54656C656B6F6D20E282AC");

  // Saved again without a change: nothing is written.
  env.tdb.Exec("update aktie set KaufKurs = 14 where AktieID = " + Id());
  env.Keys({kAltS});
  EditAktie(env.app, 1);
  EXPECT_EQ(Stored("KaufKurs, hex(Name)"), "14|54656C656B6F6D20E282AC");
}

TEST_F(ConcurrentChangeTest, ASaleLowersTheStoredCountAndJournalsTheStoredName) {
  env.Text("40");
  env.Keys({kTab});
  env.Text("500");
  env.Keys({kAltS});
  ASSERT_TRUE(SellAktie(env.app, 1));
  EXPECT_EQ(Stored("Stueck, Dividende, Beobachten, hex(Name)"), "80|7.5|0|54656C656B6F6D20E282AC");
  EXPECT_EQ(env.tdb.Scalar("select concat_ws('|', hex(Name), Stueck, Erloes) as v from verkauft"),
            "54656C656B6F6D20E282AC|40|500");
}

}  // namespace
}  // namespace zintra
