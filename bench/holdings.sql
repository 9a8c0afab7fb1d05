-- Depots and holdings of the benchmark database: nine depots, 500 holdings
-- in all, each a German share quoted at Frankfurt (key WKN.F), spread over
-- the first @depots depots (9: depot 1 holds 56; 1: it holds all 500).
INSERT INTO depot SELECT 0, seq, CONCAT('Depot ', seq) FROM seq_1_to_9;
INSERT INTO aktie
  SELECT 0, (seq - 1) % @depots + 1, CONCAT(100000 + seq), CONCAT('S', LPAD(seq, 3, '0')), 'F',
         CONCAT('Aktie ', seq), 10 + seq % 90, 'EUR', 1, 10 + seq % 50,
         CURDATE() - INTERVAL seq * 5 DAY, 4.9, 0.25, 0, 0, seq % 17 = 0
  FROM seq_1_to_500;
