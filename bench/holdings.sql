-- Depots and holdings of a benchmark database: @holdings holdings over nine
-- depots, each a German share quoted at Frankfurt (key WKN.F, WKN 100001 on).
-- Depot 1 gets every @stride-th holding (1, 1 + @stride, ...), up to
-- @depot1 of them; the others go round the remaining @depots - 1 depots, so
-- the IDs of depot 1 lie between theirs as after years of buying into
-- several depots (@depots 1: all in depot 1, consecutive IDs).
INSERT INTO depot SELECT 0, seq, CONCAT('Depot ', seq) FROM seq_1_to_9;
INSERT INTO aktie
  SELECT 0,
         IF(@depots = 1 OR ((seq - 1) % @stride = 0 AND (seq - 1) DIV @stride < @depot1), 1,
            2 + seq % (@depots - 1)),
         CONCAT(100000 + seq), CONCAT('S', LPAD(seq, 5, '0')), 'F',
         CONCAT('Aktie ', seq), 10 + seq % 90, 'EUR', 1, 10 + seq % 50,
         @today - INTERVAL seq % 3000 * 5 DAY, 4.9, 0.25, 0, 0, seq % 17 = 0
  FROM seq_1_to_10000 WHERE seq <= @holdings;
