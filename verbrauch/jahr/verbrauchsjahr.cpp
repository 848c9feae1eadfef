/*
 * Ties four record sets to one shared database and writes their rows as a unit. The constructor
 * only creates the sets; oeffnen() must give them their queries before rows can be used.
 * schreiben() runs the caller's function in a transaction, then either announces the change or
 * reloads the sets it was given.
 */
#include "jahr/verbrauchsjahr.h"

#include "datenbank/begleitdateien.h"
#include "jahr/verbrauchsdatenbank.h"

namespace verbrauch {

Verbrauchsjahr::Verbrauchsjahr(std::shared_ptr<Datenbank> db, QString datenPfad, QString datenbankName)
    : m_db(std::move(db)), m_datenPfad(std::move(datenPfad)), m_datenbankName(std::move(datenbankName))
{
    for (auto& s : m_saetze)
        s = std::make_unique<RecordSet>(m_db);
    m_einstellungen = std::make_unique<RecordSet>(m_db);
}

bool Verbrauchsjahr::oeffnen()
{
    for (Medium m : alleMedien) {
        if (!satz(m).setRecordSource(QStringLiteral("select * from %1 order by lfdnr").arg(tabellenName(m)))) {
            m_fehler = satz(m).letzterFehler();
            return false;
        }
    }
    if (!m_einstellungen->setRecordSource(QStringLiteral("select * from ZStaende"))) {
        m_fehler = m_einstellungen->letzterFehler();
        return false;
    }
    return true;
}

bool Verbrauchsjahr::schreiben(const QList<RecordSet*>& saetze, const std::function<bool(QString& grund)>& zeilen,
                               QString* fehler, Begleitdateien* neben)
{
    QString grund;
    bool gut = false;
    {
        // The block ends the transaction before requery() below; inside it the sets would read
        // back the very rows being undone.
        Datenbank::Transaktion t(*m_db);
        // Without a transaction the rows would be written one by one and never rolled back.
        if (!t.aktiv())
            grund = m_db->letzterFehler();
        else if (zeilen(grund))
            gut = neben ? neben->commit(t, &grund) != Begleitdateien::Ergebnis::NichtsGeaendert : t.commit();
        if (!gut && grund.isEmpty())
            grund = m_db->letzterFehler();
    } // a failed change is rolled back here
    // This also runs after success, as the side-file commit can leave a reason although the rows
    // were written.
    if (fehler && !grund.isEmpty())
        *fehler = grund;
    if (!gut) {
        for (RecordSet* s : saetze) {
            s->cancelUpdate();
            if (!s->requery()) {
                qWarning("Zeilen nach dem Zurückrollen nicht neu gelesen: %s", qPrintable(s->letzterFehler()));
                s->moveFirst();
            }
        }
        return false;
    }
    emit geaendert();
    return true;
}

QString Verbrauchsjahr::nebenDatei(const QString& art) const
{
    return m_datenPfad + Verbrauchsdatenbank::basisName(m_datenbankName) + QLatin1Char('_') + art +
           QStringLiteral(".dat");
}

} // namespace verbrauch
