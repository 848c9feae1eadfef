-- The shopping list "Warlino.zke" of both editions and its empty template "Warlino.zkx".
-- A new list is always a byte copy of the template: the programs never create or drop a
-- table or field, and never add or delete the option row made here. The importer of older
-- lists writes into the same two tables.
-- Storage: yes/no as 0/1 (any non-zero value reads as yes), money and quantities as REAL,
-- the register icons as picture files (PNG when written by the program) in BLOBs.

PRAGMA application_id = 1514886988;
PRAGMA user_version = 8;

-- The articles of all eight registers, one row each. ID is the row's own key, never shown;
-- Nr is the article's place in the hand order of its register.
CREATE TABLE Warlino (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Nr INTEGER DEFAULT 0,
  RegisterNr INTEGER DEFAULT 1,
  RegisterName TEXT,
  Artikel TEXT DEFAULT '',
  Stck REAL DEFAULT 1,
  Einheit TEXT DEFAULT 'Stck',
  EinzPreis REAL DEFAULT 0,
  GesPreis REAL DEFAULT 0,
  Auswaehlen INTEGER DEFAULT 0,
  Frei TEXT
);
-- Every view reads one register in the order of Nr (the key ID comes last in the index).
CREATE INDEX WarlinoRegister ON Warlino (RegisterNr, Nr);

-- The one option row: captions and icons of the nine tabs (9 is the help page), the last
-- computed sum of each register and the sort switch Frei4 (yes = alphabetical order).
-- TabSum9, Frei1 to Frei3, Ico10 and Ico11 are kept only for the importer; Frei1 to Frei3
-- take any value an older list holds.
CREATE TABLE Optionen (
  ID INTEGER PRIMARY KEY,
  TabName1 TEXT,
  TabName2 TEXT,
  TabName3 TEXT,
  TabName4 TEXT,
  TabName5 TEXT,
  TabName6 TEXT,
  TabName7 TEXT,
  TabName8 TEXT,
  TabName9 TEXT,
  TabSum1 REAL DEFAULT 0,
  TabSum2 REAL DEFAULT 0,
  TabSum3 REAL DEFAULT 0,
  TabSum4 REAL DEFAULT 0,
  TabSum5 REAL DEFAULT 0,
  TabSum6 REAL DEFAULT 0,
  TabSum7 REAL DEFAULT 0,
  TabSum8 REAL DEFAULT 0,
  TabSum9 REAL DEFAULT 0,
  Frei1,
  Frei2,
  Frei3,
  Frei4 INTEGER DEFAULT 0,
  Ico1 BLOB,
  Ico2 BLOB,
  Ico3 BLOB,
  Ico4 BLOB,
  Ico5 BLOB,
  Ico6 BLOB,
  Ico7 BLOB,
  Ico8 BLOB,
  Ico9 BLOB,
  Ico10 BLOB,
  Ico11 BLOB
);
INSERT INTO Optionen (ID) VALUES (1);
