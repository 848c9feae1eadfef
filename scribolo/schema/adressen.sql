-- The fallback address database "address50.adr" in the program folder. A first start of
-- the word processor (and Kassolo's letter mode) copies it into the letter folder, so
-- that a new user finds a database to type addresses into. The word processor never
-- creates or drops a table or field here: it relies on the three tables below.

-- One row per address. Nr is the record number that a hand-over may name.
CREATE TABLE Addressen (
  Nr INTEGER PRIMARY KEY AUTOINCREMENT,
  Anrede TEXT,
  Vorname TEXT,
  Nachname TEXT,
  AnredezHd TEXT,
  NamezHd TEXT,
  Adresse TEXT,
  Postleitzahl TEXT,
  Ort TEXT,
  Land TEXT,
  LaenderKZ TEXT,
  MitgliedsNr TEXT,
  Gruppe TEXT
);

-- The user's own letterhead and sender data: one row.
CREATE TABLE Briefkopf (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  BriefKName TEXT,
  "BriefKStraße" TEXT,
  BriefKOrt TEXT,
  BriefKTel TEXT,
  Fax TEXT,
  eMail TEXT,
  Internet TEXT,
  Postfach TEXT,
  AbsFenster TEXT,
  Schrift TEXT,
  SchriftSize TEXT
);
-- The letter form shows these until the user types his own letterhead.
INSERT INTO Briefkopf (BriefKName, Schrift, SchriftSize) VALUES ('Vorname Nachname', 'Arial', '10');

-- The letter form's layout options: one row. Freizjn: address window on the left;
-- Freiytxt: the address's distance from the left edge, Freiztxt: the letterhead's from
-- the top edge, both in millimetres.
CREATE TABLE Optionen (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Freizjn INTEGER DEFAULT 1,
  Freiytxt TEXT DEFAULT '90',
  Freiztxt TEXT DEFAULT '17'
);
INSERT INTO Optionen (Freizjn, Freiytxt, Freiztxt) VALUES (1, '90', '17');
