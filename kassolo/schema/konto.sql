-- One bank account or cash book ("Bankkonten/Konto <Name>.zkk") and its empty template
-- "Konto.zkx". A new account file is always a byte copy of the template; its first opening
-- turns the one master-data row and the one empty booking into the account's data.
-- Storage: yes/no as 0/1, dates as ISO text "yyyy-MM-dd", money as REAL.

PRAGMA application_id = 1263750219;
PRAGMA user_version = 1;

-- Master data: exactly one row, the account's.
CREATE TABLE StammDaten (
  KontoName TEXT DEFAULT '',
  Bank TEXT DEFAULT '',
  KontNR TEXT DEFAULT '',
  BLZ TEXT DEFAULT '',
  Inhaber TEXT DEFAULT '',
  KontoStand REAL DEFAULT 0
);

-- Bookings, shown in the order of Datum, then Nr.
CREATE TABLE Buchungen (
  Nr INTEGER DEFAULT 0,
  Datum TEXT,
  Verwendungszweck TEXT DEFAULT '',
  Einnahmen REAL DEFAULT 0,
  Ausgaben REAL DEFAULT 0,
  Saldo REAL DEFAULT 0,
  Erledigt INTEGER NOT NULL DEFAULT 0,
  Anmerkung TEXT DEFAULT ''
);
CREATE INDEX BuchungenDatumNr ON Buchungen (Datum, Nr);
-- The balance is summed from this index alone, without reading the texts of the bookings.
CREATE INDEX BuchungenBetraege ON Buchungen (Einnahmen, Ausgaben);

INSERT INTO StammDaten (KontoName, Bank, KontNR, BLZ, Inhaber, KontoStand) VALUES ('', '', '', '', '', 0);
INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben, Saldo, Erledigt, Anmerkung)
  VALUES (0, NULL, '', 0, 0, 0, 0, '');
