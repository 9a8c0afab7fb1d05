-- Tables of MyZintra. Column order matters: every insert of the programs
-- names no columns. Load with:  mariadb --default-character-set=utf8mb4 DBNAME < portfolio/schema.sql

CREATE TABLE IF NOT EXISTS depot (
  ID     INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nummer INT NOT NULL DEFAULT 0,
  Name   VARCHAR(80) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS aktie (
  AktieID    INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DepotID    INT NOT NULL DEFAULT 0,
  WKN        VARCHAR(40) NOT NULL DEFAULT '',
  Symbol     VARCHAR(40) NOT NULL DEFAULT '',
  Boerse     VARCHAR(20) NOT NULL DEFAULT '',
  Name       VARCHAR(120) NOT NULL DEFAULT '',
  KaufKurs   DOUBLE NOT NULL DEFAULT 0,
  Waehrung   VARCHAR(20) NOT NULL DEFAULT '',
  Faktor     DOUBLE NOT NULL DEFAULT 1,
  Stueck     DOUBLE NOT NULL DEFAULT 0,
  KaufDatum  DATE NOT NULL DEFAULT '1899-12-30',
  Gebuehr1   DOUBLE NOT NULL DEFAULT 0,
  Gebuehr2   DOUBLE NOT NULL DEFAULT 0,
  Gebuehr3   DOUBLE NOT NULL DEFAULT 0,
  Dividende  DOUBLE NOT NULL DEFAULT 0,
  Beobachten INT NOT NULL DEFAULT 0,
  KEY aktie_depot (DepotID, Symbol, Boerse),
  KEY aktie_symbol (Symbol, Boerse)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS kurs (
  KursID         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AktieID        INT NOT NULL DEFAULT 0,
  TagHoch        DOUBLE NOT NULL DEFAULT 0,
  TagTief        DOUBLE NOT NULL DEFAULT 0,
  AktKursZeit    DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  AktKurs        DOUBLE NOT NULL DEFAULT 0,
  HandelsVolumen INT NOT NULL DEFAULT 0,
  Vortag         DOUBLE NOT NULL DEFAULT 0,
  Faktor         DOUBLE NOT NULL DEFAULT 1,
  -- one holding's quotes by time (day's quote, newest quote, months, weeks)
  KEY kurs_zeit (AktieID, AktKursZeit),
  -- one holding's highest and lowest quote
  KEY kurs_hoch (AktieID, TagHoch),
  KEY kurs_tief (AktieID, TagTief),
  -- the future-quote delete
  KEY kurs_allezeit (AktKursZeit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS verkauft (
  VerkaufID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Name      VARCHAR(120) NOT NULL DEFAULT '',
  Stueck    DOUBLE NOT NULL DEFAULT 0,
  Erloes    DOUBLE NOT NULL DEFAULT 0,
  Datum     DATE NOT NULL DEFAULT '1899-12-30'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- where each downloaded quote came from and when it was fetched
CREATE TABLE IF NOT EXISTS kursquelle (
  KursID INT NOT NULL PRIMARY KEY,
  Quelle VARCHAR(40) NOT NULL DEFAULT '',
  Abruf  DATETIME NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- transactions that add rows mark themselves applied here, so that a commit
-- whose answer was lost is not repeated after a reconnect
CREATE TABLE IF NOT EXISTS erledigt (
  Lauf   CHAR(32) NOT NULL PRIMARY KEY,
  Nummer BIGINT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=ascii;
