-- The household book of one year ("<YYYY> Kassolo.zkh") and its empty template
-- "ksl80.zkx". A new book is always a byte copy of the template, so every table, field and
-- pre-filled row the program relies on is made here.
-- Storage: yes/no as 0/1, dates as ISO text "yyyy-MM-dd", money as REAL.

PRAGMA application_id = 1263750220;
PRAGMA user_version = 80;

-- Categories (Einnahmen): one row per category, shown in the order of lfdnr.
CREATE TABLE Einnahmen (
  nr INTEGER PRIMARY KEY AUTOINCREMENT,
  lfdnr REAL,
  Kname TEXT,
  janEuro REAL DEFAULT 0,
  febEuro REAL DEFAULT 0,
  maeEuro REAL DEFAULT 0,
  aprEuro REAL DEFAULT 0,
  maiEuro REAL DEFAULT 0,
  junEuro REAL DEFAULT 0,
  julEuro REAL DEFAULT 0,
  augEuro REAL DEFAULT 0,
  sepEuro REAL DEFAULT 0,
  oktEuro REAL DEFAULT 0,
  novEuro REAL DEFAULT 0,
  dezEuro REAL DEFAULT 0,
  janB TEXT,
  febB TEXT,
  maeB TEXT,
  aprB TEXT,
  maiB TEXT,
  junB TEXT,
  julB TEXT,
  augB TEXT,
  sepB TEXT,
  oktB TEXT,
  novB TEXT,
  dezB TEXT,
  janErledigt INTEGER NOT NULL DEFAULT 0,
  febErledigt INTEGER NOT NULL DEFAULT 0,
  maeErledigt INTEGER NOT NULL DEFAULT 0,
  aprErledigt INTEGER NOT NULL DEFAULT 0,
  maiErledigt INTEGER NOT NULL DEFAULT 0,
  junErledigt INTEGER NOT NULL DEFAULT 0,
  julErledigt INTEGER NOT NULL DEFAULT 0,
  augErledigt INTEGER NOT NULL DEFAULT 0,
  sepErledigt INTEGER NOT NULL DEFAULT 0,
  oktErledigt INTEGER NOT NULL DEFAULT 0,
  novErledigt INTEGER NOT NULL DEFAULT 0,
  dezErledigt INTEGER NOT NULL DEFAULT 0,
  Steuer INTEGER NOT NULL DEFAULT 0,
  Termin TEXT,
  Durchschnitt REAL DEFAULT 0,
  SummeJahr REAL DEFAULT 0,
  Budget REAL DEFAULT 0
);
CREATE INDEX Einnahmen_lfdnr ON Einnahmen (lfdnr);

-- Categories (FixeKosten): one row per category, shown in the order of lfdnr.
CREATE TABLE FixeKosten (
  nr INTEGER PRIMARY KEY AUTOINCREMENT,
  lfdnr REAL,
  Kname TEXT,
  janEuro REAL DEFAULT 0,
  febEuro REAL DEFAULT 0,
  maeEuro REAL DEFAULT 0,
  aprEuro REAL DEFAULT 0,
  maiEuro REAL DEFAULT 0,
  junEuro REAL DEFAULT 0,
  julEuro REAL DEFAULT 0,
  augEuro REAL DEFAULT 0,
  sepEuro REAL DEFAULT 0,
  oktEuro REAL DEFAULT 0,
  novEuro REAL DEFAULT 0,
  dezEuro REAL DEFAULT 0,
  janB TEXT,
  febB TEXT,
  maeB TEXT,
  aprB TEXT,
  maiB TEXT,
  junB TEXT,
  julB TEXT,
  augB TEXT,
  sepB TEXT,
  oktB TEXT,
  novB TEXT,
  dezB TEXT,
  janErledigt INTEGER NOT NULL DEFAULT 0,
  febErledigt INTEGER NOT NULL DEFAULT 0,
  maeErledigt INTEGER NOT NULL DEFAULT 0,
  aprErledigt INTEGER NOT NULL DEFAULT 0,
  maiErledigt INTEGER NOT NULL DEFAULT 0,
  junErledigt INTEGER NOT NULL DEFAULT 0,
  julErledigt INTEGER NOT NULL DEFAULT 0,
  augErledigt INTEGER NOT NULL DEFAULT 0,
  sepErledigt INTEGER NOT NULL DEFAULT 0,
  oktErledigt INTEGER NOT NULL DEFAULT 0,
  novErledigt INTEGER NOT NULL DEFAULT 0,
  dezErledigt INTEGER NOT NULL DEFAULT 0,
  Steuer INTEGER NOT NULL DEFAULT 0,
  Termin TEXT,
  Durchschnitt REAL DEFAULT 0,
  SummeJahr REAL DEFAULT 0,
  Budget REAL DEFAULT 0
);
CREATE INDEX FixeKosten_lfdnr ON FixeKosten (lfdnr);

-- Categories (SonstigeKosten): one row per category, shown in the order of lfdnr.
CREATE TABLE SonstigeKosten (
  nr INTEGER PRIMARY KEY AUTOINCREMENT,
  lfdnr REAL,
  Kname TEXT,
  janEuro REAL DEFAULT 0,
  febEuro REAL DEFAULT 0,
  maeEuro REAL DEFAULT 0,
  aprEuro REAL DEFAULT 0,
  maiEuro REAL DEFAULT 0,
  junEuro REAL DEFAULT 0,
  julEuro REAL DEFAULT 0,
  augEuro REAL DEFAULT 0,
  sepEuro REAL DEFAULT 0,
  oktEuro REAL DEFAULT 0,
  novEuro REAL DEFAULT 0,
  dezEuro REAL DEFAULT 0,
  janB TEXT,
  febB TEXT,
  maeB TEXT,
  aprB TEXT,
  maiB TEXT,
  junB TEXT,
  julB TEXT,
  augB TEXT,
  sepB TEXT,
  oktB TEXT,
  novB TEXT,
  dezB TEXT,
  janErledigt INTEGER NOT NULL DEFAULT 0,
  febErledigt INTEGER NOT NULL DEFAULT 0,
  maeErledigt INTEGER NOT NULL DEFAULT 0,
  aprErledigt INTEGER NOT NULL DEFAULT 0,
  maiErledigt INTEGER NOT NULL DEFAULT 0,
  junErledigt INTEGER NOT NULL DEFAULT 0,
  julErledigt INTEGER NOT NULL DEFAULT 0,
  augErledigt INTEGER NOT NULL DEFAULT 0,
  sepErledigt INTEGER NOT NULL DEFAULT 0,
  oktErledigt INTEGER NOT NULL DEFAULT 0,
  novErledigt INTEGER NOT NULL DEFAULT 0,
  dezErledigt INTEGER NOT NULL DEFAULT 0,
  Steuer INTEGER NOT NULL DEFAULT 0,
  Termin TEXT,
  Durchschnitt REAL DEFAULT 0,
  SummeJahr REAL DEFAULT 0,
  Budget REAL DEFAULT 0
);
CREATE INDEX SonstigeKosten_lfdnr ON SonstigeKosten (lfdnr);

-- Itemized entries: "ez" + kind + month; nr is the category of the same kind.
CREATE TABLE ezEinJan (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinJan_nr ON ezEinJan (nr, Datum, lfdnr);
CREATE TABLE ezEinFeb (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinFeb_nr ON ezEinFeb (nr, Datum, lfdnr);
CREATE TABLE ezEinMae (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinMae_nr ON ezEinMae (nr, Datum, lfdnr);
CREATE TABLE ezEinApr (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinApr_nr ON ezEinApr (nr, Datum, lfdnr);
CREATE TABLE ezEinMai (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinMai_nr ON ezEinMai (nr, Datum, lfdnr);
CREATE TABLE ezEinJun (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinJun_nr ON ezEinJun (nr, Datum, lfdnr);
CREATE TABLE ezEinJul (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinJul_nr ON ezEinJul (nr, Datum, lfdnr);
CREATE TABLE ezEinAug (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinAug_nr ON ezEinAug (nr, Datum, lfdnr);
CREATE TABLE ezEinSep (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinSep_nr ON ezEinSep (nr, Datum, lfdnr);
CREATE TABLE ezEinOkt (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinOkt_nr ON ezEinOkt (nr, Datum, lfdnr);
CREATE TABLE ezEinNov (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinNov_nr ON ezEinNov (nr, Datum, lfdnr);
CREATE TABLE ezEinDez (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezEinDez_nr ON ezEinDez (nr, Datum, lfdnr);
CREATE TABLE ezFixJan (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixJan_nr ON ezFixJan (nr, Datum, lfdnr);
CREATE TABLE ezFixFeb (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixFeb_nr ON ezFixFeb (nr, Datum, lfdnr);
CREATE TABLE ezFixMae (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixMae_nr ON ezFixMae (nr, Datum, lfdnr);
CREATE TABLE ezFixApr (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixApr_nr ON ezFixApr (nr, Datum, lfdnr);
CREATE TABLE ezFixMai (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixMai_nr ON ezFixMai (nr, Datum, lfdnr);
CREATE TABLE ezFixJun (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixJun_nr ON ezFixJun (nr, Datum, lfdnr);
CREATE TABLE ezFixJul (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixJul_nr ON ezFixJul (nr, Datum, lfdnr);
CREATE TABLE ezFixAug (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixAug_nr ON ezFixAug (nr, Datum, lfdnr);
CREATE TABLE ezFixSep (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixSep_nr ON ezFixSep (nr, Datum, lfdnr);
CREATE TABLE ezFixOkt (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixOkt_nr ON ezFixOkt (nr, Datum, lfdnr);
CREATE TABLE ezFixNov (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixNov_nr ON ezFixNov (nr, Datum, lfdnr);
CREATE TABLE ezFixDez (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezFixDez_nr ON ezFixDez (nr, Datum, lfdnr);
CREATE TABLE ezSonJan (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonJan_nr ON ezSonJan (nr, Datum, lfdnr);
CREATE TABLE ezSonFeb (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonFeb_nr ON ezSonFeb (nr, Datum, lfdnr);
CREATE TABLE ezSonMae (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonMae_nr ON ezSonMae (nr, Datum, lfdnr);
CREATE TABLE ezSonApr (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonApr_nr ON ezSonApr (nr, Datum, lfdnr);
CREATE TABLE ezSonMai (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonMai_nr ON ezSonMai (nr, Datum, lfdnr);
CREATE TABLE ezSonJun (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonJun_nr ON ezSonJun (nr, Datum, lfdnr);
CREATE TABLE ezSonJul (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonJul_nr ON ezSonJul (nr, Datum, lfdnr);
CREATE TABLE ezSonAug (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonAug_nr ON ezSonAug (nr, Datum, lfdnr);
CREATE TABLE ezSonSep (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonSep_nr ON ezSonSep (nr, Datum, lfdnr);
CREATE TABLE ezSonOkt (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonOkt_nr ON ezSonOkt (nr, Datum, lfdnr);
CREATE TABLE ezSonNov (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonNov_nr ON ezSonNov (nr, Datum, lfdnr);
CREATE TABLE ezSonDez (nr INTEGER, lfdnr INTEGER PRIMARY KEY AUTOINCREMENT, Datum TEXT, Beschreibung TEXT, Stck REAL DEFAULT 1, Einzelpreis REAL DEFAULT 0, Euro REAL DEFAULT 0);
CREATE INDEX ezSonDez_nr ON ezSonDez (nr, Datum, lfdnr);

-- Month totals: exactly twelve rows, Monat 1 to 12.
CREATE TABLE Summen (
  Monat INTEGER PRIMARY KEY,
  EinnahmenGes REAL DEFAULT 0,
  FixeKostGes REAL DEFAULT 0,
  SonstKostGes REAL DEFAULT 0,
  AusgabenGes REAL DEFAULT 0,
  Saldo REAL DEFAULT 0
);
INSERT INTO Summen (Monat) VALUES (1);
INSERT INTO Summen (Monat) VALUES (2);
INSERT INTO Summen (Monat) VALUES (3);
INSERT INTO Summen (Monat) VALUES (4);
INSERT INTO Summen (Monat) VALUES (5);
INSERT INTO Summen (Monat) VALUES (6);
INSERT INTO Summen (Monat) VALUES (7);
INSERT INTO Summen (Monat) VALUES (8);
INSERT INTO Summen (Monat) VALUES (9);
INSERT INTO Summen (Monat) VALUES (10);
INSERT INTO Summen (Monat) VALUES (11);
INSERT INTO Summen (Monat) VALUES (12);

-- The book's options: exactly one row.
CREATE TABLE Optionen (
  fName TEXT,
  fSize REAL,
  fBold INTEGER NOT NULL DEFAULT 0,
  farbe1 INTEGER,
  farbe2 INTEGER,
  Musik INTEGER NOT NULL DEFAULT 0,
  Freixjn INTEGER NOT NULL DEFAULT 0,
  Freiyjn INTEGER NOT NULL DEFAULT 0,
  Freizjn INTEGER NOT NULL DEFAULT 0,
  Freixtxt TEXT,
  Freiytxt TEXT
);
-- MS Sans Serif 8, not bold; cells light yellow (&HC0FFFF) and white (&HFFFFFF); sounds on.
INSERT INTO Optionen (fName, fSize, fBold, farbe1, farbe2, Musik, Freixjn, Freiyjn, Freizjn, Freixtxt, Freiytxt)
  VALUES ('MS Sans Serif', 8, 0, 12648447, 16777215, 1, 0, 0, 0, '', '');
