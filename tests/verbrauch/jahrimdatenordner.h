#pragma once
// A consumption database in Riduruzid's scratch data folder, with the run's folders set as
// the start window leaves them before it hands the database to the main window.
#include "mainwindow/frmverbrauch.h"
#include "mainwindow/startwechsel.h"
#include "offenesjahr.h"
#include "verbrauchumgebung.h"

#include <QDir>
#include <QSqlQuery>

namespace verbrauch {

// The scratch data folder of Riduruzid.
inline QString datenOrdner(const VerbrauchUmgebung& u)
{
    QDir().mkpath(u.datenPfad());
    return u.datenPfad();
}

// A consumption database in the scratch data folder, opened as the start window opens it.
struct JahrImDatenordner {
    VerbrauchUmgebung u;
    OffenesJahr datei;
    std::shared_ptr<Datenbank>& db = datei.db;
    explicit JahrImDatenordner(const QString& name = QStringLiteral("Test.zkv")) : datei(name, datenOrdner(u))
    {
        Module1::gDatenPfad = u.datenPfad();
        Module1::gProgPfad = u.prog;
        // A start reading, so that the first activation asks nothing.
        sql(QStringLiteral("update ZStaende set AnfStandTagS = 1000"));
    }
    void sql(const QString& s, const QVariantList& w = {}) { datei.sql(s, w); }
    QVariant wert(const QString& s) { return datei.abfrage(s); }
    QList<double> spalte(const QString& tabelle, const QString& feld)
    {
        QSqlQuery q(db->verbindung());
        GELINGT(q.exec(QStringLiteral("select %1 from %2 order by lfdnr").arg(feld, tabelle)));
        QList<double> l;
        while (q.next())
            l << q.value(0).toDouble();
        return l;
    }
    // The main window as the start window opens it alone: going back makes a start window.
    frmVerbrauch* fenster()
    {
        auto* f = new frmVerbrauch(db);
        ZurueckZumStartVerbinden(*f);
        return f;
    }
};

} // namespace verbrauch
