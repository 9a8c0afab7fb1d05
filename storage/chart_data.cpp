/*
 * Builds the chart queries, lets the server reduce the quotes to buckets, and turns the rows into
 * points. One path ranks quotes with window functions to get the last, highest and lowest of each
 * bucket for a single holding. The other joins each bucket's newest time back to its quote, for a
 * whole portfolio; the sparklines are its day buckets regrouped by holding. Both readers depend on
 * the column aliases and the row order the statements set.
 */
#include "storage/chart_data.h"

#include "portfolio/model.h"
#include "portfolio/sql_text.h"
#include "storage/database.h"
#include "storage/extreme_rows.h"

namespace zintra {

namespace {

std::string BucketSql(ChartBucket bucket) {
  switch (bucket) {
    case ChartBucket::Day: return "to_days(AktKursZeit)";
    // Mode 3 counts ISO weeks and carries the week's own year, so 2024-12-30 gives 202501 and a
    // week across New Year stays one bucket.
    case ChartBucket::Week: return "yearweek(AktKursZeit, 3)";
    case ChartBucket::Month: break;
  }
  return "extract(year_month from AktKursZeit)";
}

// The value of the bucket's row that is first in the given order.
std::string OfFirst(const char* rank, const char* column, const char* as) {
  // Rows of other ranks yield NULL, which max ignores, so the aggregate simply picks the single
  // row ranked 1.
  return std::string("max(case when ") + rank + " = 1 then " + column + " end) as " + as;
}

std::vector<ChartPoint> ReadHoldingPoints(Database& db, const std::string& sql) {
  std::vector<ChartPoint> points;
  db.ExecSql(sql);
  // FetchResult already stands on the first row, so the loop advances only after reading.
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow())
    points.push_back({db.FieldDateTime("Zeit"), db.FieldReal("Kurs"), db.FieldReal("Hoch"),
                      db.FieldDateTime("HochZeit"), db.FieldReal("Tief"), db.FieldDateTime("TiefZeit")});
  return points;
}

// The last quotes only: high and low are the last quote's.
std::vector<HoldingPoint> ReadLastPoints(Database& db, const std::string& sql) {
  std::vector<HoldingPoint> points;
  db.ExecSql(sql);
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    const double zeit = db.FieldDateTime("Zeit"), kurs = db.FieldReal("Kurs");
    points.push_back({static_cast<int32_t>(db.FieldInt("AktieID")), db.FieldInt("b"),
                      {zeit, kurs, kurs, zeit, kurs, zeit}});
  }
  return points;
}

}  // namespace

std::string ChartDataSql(const std::string& holdings, double from, double to, ChartBucket bucket) {
  // Three rankings run over the same partition, and the outer filter keeps at most three rows per
  // bucket before they are folded into one. A quote without day values falls back to its price:
  // AktKurs 50 with TagHoch 0 and TagTief 0 gives Hoch 50 and Tief 50. Equal highs or lows go to
  // the earliest quote.
  const std::string b = BucketSql(bucket);
  // A day's quotes share its bucket, so the bucket's last quote is also
  // its last day's newest one; ties of the same second go by KursID.
  return "select AktieID, b, " + OfFirst("rl", "Zeit", "Zeit") + ", " +
         OfFirst("rl", "AktKurs", "Kurs") + ", " + OfFirst("rh", "Hoch", "Hoch") + ", " +
         OfFirst("rh", "Zeit", "HochZeit") + ", " + OfFirst("rt", "Tief", "Tief") + ", " +
         OfFirst("rt", "Zeit", "TiefZeit") +
         " from (select AktieID, b, Zeit, AktKurs, Hoch, Tief, "
         "row_number() over (partition by AktieID, b order by Zeit desc, KursID desc) as rl, "
         "row_number() over (partition by AktieID, b order by Hoch desc, Zeit, KursID) as rh, "
         "row_number() over (partition by AktieID, b order by Tief, Zeit, KursID) as rt "
         "from (select AktieID, KursID, " + b + " as b, AktKursZeit as Zeit, AktKurs, "
         "greatest(TagHoch, AktKurs) as Hoch, "
         "case when TagTief > 0 then least(TagTief, AktKurs) else AktKurs end as Tief "
         "from kurs where " + holdings + " and " + TimeRangeSql("AktKursZeit", from, to) +
         " and AktKurs > 0) q) w where rl = 1 or rh = 1 or rt = 1 "
         "group by AktieID, b order by AktieID, b";
}

std::string LastInBucketSql(const std::string& holdings, double from, double to, ChartBucket bucket) {
  // The price test stays outside the grouping, so the inner select needs only AktieID and
  // AktKursZeit.
  return "select k.AktieID, g.b, k.AktKursZeit as Zeit, k.AktKurs as Kurs from kurs k join "
         "(select AktieID, " + BucketSql(bucket) + " as b, max(AktKursZeit) as m from kurs where " +
         holdings + " and " + TimeRangeSql("AktKursZeit", from, to) +
         " group by AktieID, b) g on k.AktieID = g.AktieID and k.AktKursZeit = g.m "
         "and k.AktKurs > 0 order by k.AktieID, g.b, k.KursID";
}

std::vector<ChartPoint> LoadHoldingChart(Database& db, int32_t aktieId, double from, double to,
                                         ChartBucket bucket) {
  return ReadHoldingPoints(db, ChartDataSql(AktieIdCondition(std::vector<int32_t>{aktieId}), from, to, bucket));
}

std::vector<HoldingPoint> LoadDepotChart(Database& db, const Portfolio& pf, double from, double to,
                                         ChartBucket bucket) {
  // Without holdings there is nothing to select, so no statement is sent.
  if (pf.AktienAnzahl == 0) return {};
  return ReadLastPoints(db, LastInBucketSql(AktieIdCondition(pf), from, to, bucket));
}

ChartPointsById LoadSparklines(Database& db, const Portfolio& pf, double from, double to) {
  ChartPointsById byId;
  // Rows arrive ordered by holding and bucket, so appending keeps each list in time order; a
  // holding without points gets no entry.
  for (const HoldingPoint& p : LoadDepotChart(db, pf, from, to, ChartBucket::Day))
    byId[p.aktieId].push_back(p.point);
  return byId;
}

}  // namespace zintra
