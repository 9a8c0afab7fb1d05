-- Brings the quote history up to the benchmark day (the last weekday up to
-- @today): removes what earlier runs stored for that day or later, adds every
-- missing weekday of the last @history days at 17:35, and the day itself at
-- midnight, so that the quotes a run imports for the day are newer. On an
-- empty table this is the whole fill.
SET @day = @today - INTERVAL GREATEST(WEEKDAY(@today) - 4, 0) DAY;
DELETE FROM kurs WHERE AktKursZeit >= @day;
SET @after = GREATEST(COALESCE((SELECT DATE(MAX(AktKursZeit)) FROM kurs), '1900-01-01'),
                      @day - INTERVAL @history DAY);
INSERT INTO kurs
  SELECT 0, AktieID, p + 1, p - 1, TIMESTAMP(tag, IF(tag = @day, '00:00:00', '17:35:00')),
         p, 1000 + AktieID, p - 0.5, 1
  FROM (SELECT a.AktieID, d.tag, 20 + a.AktieID % 40 + (TO_DAYS(d.tag) * 7 + a.AktieID * 13) % 101 * 0.1 AS p
        FROM (SELECT @after + INTERVAL seq DAY AS tag FROM seq_1_to_3653
              WHERE seq <= @history AND @after + INTERVAL seq DAY <= @day
                AND WEEKDAY(@after + INTERVAL seq DAY) < 5) d
        CROSS JOIN aktie a) q
  ORDER BY tag, AktieID;
