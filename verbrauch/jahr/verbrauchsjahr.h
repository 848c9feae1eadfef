#pragma once
// One open billing year of Riduruzid without any window: the database, the main
// window's data connections over the three month tables and the settings row, and the
// program-wide values of the open year (start months, the current month's name, the
// meter changes). The main window owns it for as long as the database is open; every
// window opened from the main window takes it in its constructor and reaches the data
// only through it. Every write of several rows goes through schreiben().
#include "datenbank/datenbank.h"
#include "grundwerte/geld.h"
#include "jahr/medien.h"
#include "datenbank/recordset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class Begleitdateien;

namespace verbrauch {

class Verbrauchsjahr : public QObject
{
    Q_OBJECT
public:
    // datenPfad: the folder of the database, ending with "/"; datenbankName: its file
    // name with ".zkv". The record sets are opened by oeffnen().
    Verbrauchsjahr(std::shared_ptr<Datenbank> db, QString datenPfad, QString datenbankName);

    // Opens the record sets over Strom, Wasser, Gas (lfdnr order) and ZStaende; false
    // with the reason in letzterFehler() when one cannot be read.
    [[nodiscard]] bool oeffnen();

    Datenbank& db() { return *m_db; }
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }
    // adoStrom, adoWasser, adoGas: the twelve month rows in billing-year order, row 0 the
    // start month; they stay where their last user left them.
    RecordSet& satz(Medium m) { return *m_saetze[std::size_t(m)]; }
    // The one settings row of ZStaende.
    RecordSet& einstellungen() { return *m_einstellungen; }

    QString datenPfad() const { return m_datenPfad; }
    QString datenbankName() const { return m_datenbankName; }
    // A side file of the open database: datenPfad + the name less ".zkv" + "_" + art + ".dat".
    QString nebenDatei(const QString& art) const;

    // Writes rows of the open year in one transaction: `zeilen` writes them and answers
    // false with the reason in its argument when one fails. Side files named in `neben`
    // are put in place together with the rows. On failure everything is rolled back, an
    // edit still open is dropped and each record set of `saetze` is read again from the
    // file, so that it holds what the file holds; the reason (or a side file's that was
    // only put off) is in *fehler. A write that went through emits geaendert(). Inside
    // an outer transaction the outer one decides. The record sets' positions are the
    // caller's to set afterwards.
    [[nodiscard]] bool schreiben(const QList<RecordSet*>& saetze, const std::function<bool(QString& grund)>& zeilen,
                                 QString* fehler, Begleitdateien* neben = nullptr);

    // Start month of each medium's billing year, 1 = January ... 12; 0 until known.
    std::array<int, 3> startMonat{0, 0, 0};
    // The German name of the current month ("Januar" ... "Dezember").
    QString aktMonatName;
    // Per meter: the row 0..11 of its change, 12 = none, and the new meter's start reading.
    struct Wechsel {
        int monat = 0;
        double stand = 0;
    };
    std::array<Wechsel, 5> wechsel{};
    // Today's year and month (1..12) when the year was loaded.
    int aktJahr = 0;
    int aktMonat = 0;
    // Per medium: the row 0..11 of the current month, where every record set is put back
    // after a walk over the twelve rows; 0 when no row names the current month.
    std::array<int, 3> zeile{0, 0, 0};

    int& startMonatVon(Medium m) { return startMonat[std::size_t(m)]; }
    Wechsel& wechselVon(Zaehler z) { return wechsel[std::size_t(z)]; }
    int& zeileVon(Medium m) { return zeile[std::size_t(m)]; }
    // Puts the medium's record set back on its current month's row.
    void aufZeile(Medium m) { satz(m).setAbsolutePosition(zeileVon(m)); }

    QString letzterFehler() const { return m_fehler; }

signals:
    // Rows were written; the main window shows them again where it must.
    void geaendert();

private:
    std::shared_ptr<Datenbank> m_db;
    QString m_datenPfad;
    QString m_datenbankName;
    std::array<std::unique_ptr<RecordSet>, 3> m_saetze;
    std::unique_ptr<RecordSet> m_einstellungen;
    QString m_fehler;
};

} // namespace verbrauch
