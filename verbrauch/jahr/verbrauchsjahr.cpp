#include "jahr/verbrauchsjahr.h"

#include "jahr/verbrauchsdatenbank.h"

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

QString Verbrauchsjahr::nebenDatei(const QString& art) const
{
    return m_datenPfad + Verbrauchsdatenbank::basisName(m_datenbankName) + QLatin1Char('_') + art +
           QStringLiteral(".dat");
}
