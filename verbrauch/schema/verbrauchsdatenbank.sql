-- A consumption database ("<name>.zkv", one billing year) and its empty template
-- "Vorlverbr8.zkx". Every database is a byte copy of the template: the program never
-- creates or drops a table, column or row, it only reads fields and updates the rows
-- made here. Numbers are REAL (prices keep three decimals, the gas factor four), the
-- month names and remarks TEXT. The month rows are read in the order of lfdnr.
-- The spare fields (FreiS, FreiW, FreiG, FreiZ2, Heizung, Wwasser, the ...ww and ...hz
-- fields) are not used by the program; the importer of older years fills them.

PRAGMA application_id = 1514886722;
PRAGMA user_version = 8;

-- Electricity, day and night tariff: one row per month of the billing year.
CREATE TABLE Strom (
  lfdnr INTEGER PRIMARY KEY,
  Monat TEXT,
  ZTagStrom REAL DEFAULT 0,
  ZNachtStrom REAL DEFAULT 0,
  VTagStrom REAL DEFAULT 0,
  VNachtStrom REAL DEFAULT 0,
  JeEinheitTagStrom REAL DEFAULT 0,
  PTagStrom REAL DEFAULT 0,
  JeEinheitNachtStrom REAL DEFAULT 0,
  PNachtStrom REAL DEFAULT 0,
  PGesammt REAL DEFAULT 0,
  AbschlagZahling REAL DEFAULT 0,
  AbschlagZahlings REAL DEFAULT 0,
  Anmerkungen TEXT,
  FreiS REAL
);

-- Water and waste water: one row per month.
CREATE TABLE Wasser (
  lfdnr INTEGER PRIMARY KEY,
  Monat TEXT,
  ZWasser REAL DEFAULT 0,
  ZAbwasser REAL DEFAULT 0,
  VWasser REAL DEFAULT 0,
  VAbwasser REAL DEFAULT 0,
  JeEinheitWasser REAL DEFAULT 0,
  JeEinheitAbwasser REAL DEFAULT 0,
  PWasser REAL DEFAULT 0,
  PAbWasser REAL DEFAULT 0,
  PGesammtW REAL DEFAULT 0,
  AbschlagZahlingW REAL DEFAULT 0,
  AnmerkungenW TEXT,
  FreiW REAL
);

-- Gas: one row per month.
CREATE TABLE Gas (
  lfdnr INTEGER PRIMARY KEY,
  Monat TEXT,
  ZGas REAL DEFAULT 0,
  VGas REAL DEFAULT 0,
  JeEinheitGas REAL DEFAULT 0,
  PGas REAL DEFAULT 0,
  PGesammt REAL DEFAULT 0,
  AbschlagZahlingG REAL DEFAULT 0,
  AnmerkungenG TEXT,
  FreiG REAL
);

-- The monthly consumption of all media side by side, for the charts.
CREATE TABLE VerbrMonat (
  lfdnr INTEGER PRIMARY KEY,
  Monat TEXT,
  VTagStrom REAL DEFAULT 0,
  VNachtStrom REAL DEFAULT 0,
  VWasser REAL DEFAULT 0,
  VAbwasser REAL DEFAULT 0,
  VGas REAL DEFAULT 0,
  Heizung REAL,
  Wwasser REAL
);

INSERT INTO Strom (lfdnr, Monat) VALUES
  (1, 'Januar'),
  (2, 'Februar'),
  (3, 'März'),
  (4, 'April'),
  (5, 'Mai'),
  (6, 'Juni'),
  (7, 'Juli'),
  (8, 'August'),
  (9, 'September'),
  (10, 'Oktober'),
  (11, 'November'),
  (12, 'Dezember');

INSERT INTO Wasser (lfdnr, Monat) VALUES
  (1, 'Januar'),
  (2, 'Februar'),
  (3, 'März'),
  (4, 'April'),
  (5, 'Mai'),
  (6, 'Juni'),
  (7, 'Juli'),
  (8, 'August'),
  (9, 'September'),
  (10, 'Oktober'),
  (11, 'November'),
  (12, 'Dezember');

INSERT INTO Gas (lfdnr, Monat) VALUES
  (1, 'Januar'),
  (2, 'Februar'),
  (3, 'März'),
  (4, 'April'),
  (5, 'Mai'),
  (6, 'Juni'),
  (7, 'Juli'),
  (8, 'August'),
  (9, 'September'),
  (10, 'Oktober'),
  (11, 'November'),
  (12, 'Dezember');

INSERT INTO VerbrMonat (lfdnr, Monat) VALUES
  (1, 'Januar'),
  (2, 'Februar'),
  (3, 'März'),
  (4, 'April'),
  (5, 'Mai'),
  (6, 'Juni'),
  (7, 'Juli'),
  (8, 'August'),
  (9, 'September'),
  (10, 'Oktober'),
  (11, 'November'),
  (12, 'Dezember');

-- The settings of the billing year: exactly one row. Empty start readings make the main
-- window ask for them; an empty FreiZ3 shows the night tariff.
CREATE TABLE ZStaende (
  AnfStandTagS REAL,
  AnfStandNachtS REAL,
  AnfStandWasser REAL,
  AnfStandAbwasser REAL,
  AnfStandGas REAL,
  Faktor REAL,
  GrundGebS REAL,
  GrundgebW REAL,
  GrundgebAbW REAL,
  GrundgebG REAL,
  MwstStrom REAL,
  MwStWasser REAL,
  MwStAbwasser REAL,
  MwStGas REAL,
  FreiZ1 REAL,
  FreiZ2 REAL,
  FreiZ3 TEXT,
  FreiZ4 TEXT,
  AnfStandww REAL,
  AnfStandhz REAL,
  GasKubikmtr REAL,
  Grundgebww REAL,
  Grundgebhz REAL,
  MwStww REAL,
  MwSthz REAL,
  Freiww REAL,
  Freihz REAL
);

INSERT INTO ZStaende (AnfStandTagS) VALUES (NULL);
