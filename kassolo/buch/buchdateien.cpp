#include "buch/buchdateien.h"

#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int FehlerDateiFehlt = 53;
constexpr int FehlerDateiVorhanden = 58;
constexpr int FehlerZugriff = 75;

Buchdateien::Ergebnis fehler(Buchdateien::Ergebnis::Status status, int nummer, const QString& text)
{
    Buchdateien::Ergebnis e;
    e.status = status;
    e.nummer = nummer;
    e.beschreibung = text;
    return e;
}

QString name(const QString& pfad) { return QFileInfo(pfad).fileName(); }

// rename(2) replaces an existing target at one stroke: either the old or the new file
// is found under the name afterwards, never neither.
bool ersetzendUmbenennen(const QString& von, const QString& nach, QString* grund)
{
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    if (grund)
        *grund = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A journal left by a crash belongs to the file that stood under this name before; a new
// file under the name must not inherit it.
void altesJournalEntfernen(const QString& buch) { QFile::remove(buch + QStringLiteral("-journal")); }

// An advisory lock on a file for as long as the object lives; the system drops it when
// the process ends, however it ends.
class DateiSperre
{
public:
    explicit DateiSperre(const QString& pfad, bool warten)
    {
        m_fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | (warten ? 0 : LOCK_NB)) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~DateiSperre()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DateiSperre(const DateiSperre&) = delete;
    DateiSperre& operator=(const DateiSperre&) = delete;
    bool gesperrt() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool einzelnachweiseLeeren(Datenbank& db, QString* text)
{
    Datenbank::Transaktion t(db);
    if (!t.aktiv()) {
        *text = db.verbindung().lastError().text();
        return false;
    }
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        for (int monat = 1; monat <= 12; ++monat) {
            const QString tabelle = Jahresbuch::einzelTabelle(art, monat);
            if (!db.ausfuehren(QStringLiteral("delete from ") + tabelle)) {
                *text = tabelle + QStringLiteral(": ") + db.letzterFehler();
                return false;
            }
        }
    }
    if (!t.commit()) {
        *text = db.letzterFehler();
        return false;
    }
    return true;
}

bool namenUebernehmen(Datenbank& neu, const std::shared_ptr<Datenbank>& alt, const Buchdateien::Auftrag& a,
                      QString* text)
{
    Datenbank::Transaktion t(neu);
    if (!t.aktiv()) {
        *text = neu.verbindung().lastError().text();
        return false;
    }
    const struct {
        bool gewaehlt;
        QString tabelle;
    } tabellen[] = {{a.einnahmen, Jahresbuch::Einnahmen},
                    {a.fixeKosten, Jahresbuch::FixeKosten},
                    {a.sonstigeKosten, Jahresbuch::SonstigeKosten}};
    for (const auto& k : tabellen) {
        if (!k.gewaehlt)
            continue;
        RecordSet quelle(alt);
        if (!quelle.setRecordSource(QStringLiteral("select * from ") + k.tabelle)) {
            *text = quelle.letzterFehler();
            return false;
        }
        // The new rows take only name and position; every other field gets the template's
        // default and nr is numbered by the new book itself.
        const QString sql = QStringLiteral("insert into %1 (Kname, lfdnr) values (?, ?)").arg(k.tabelle);
        for (quelle.moveFirst(); !quelle.eof(); quelle.moveNext()) {
            if (!neu.ausfuehren(sql, {quelle.value(QStringLiteral("Kname")), quelle.value(QStringLiteral("lfdnr"))})) {
                *text = neu.letzterFehler();
                return false;
            }
        }
    }
    RecordSet optionen(alt);
    if (!optionen.setRecordSource(QStringLiteral("select * from ") + Jahresbuch::Optionen)) {
        *text = optionen.letzterFehler();
        return false;
    }
    optionen.moveFirst();
    // A book without its options row keeps the template's options.
    if (!optionen.eof()) {
        const QVariantList werte = {optionen.value(QStringLiteral("fName")), optionen.flag(QStringLiteral("fBold")),
                                    optionen.value(QStringLiteral("fSize")), optionen.flag(QStringLiteral("Musik"))};
        if (!neu.ausfuehren(QStringLiteral("update Optionen set fName = ?, fBold = ?, fSize = ?, Musik = ?"), werte)) {
            *text = neu.letzterFehler();
            return false;
        }
    }
    if (!t.commit()) {
        *text = neu.letzterFehler();
        return false;
    }
    return true;
}
} // namespace

bool Buchdateien::zeichenErlaubt(QChar c) { return !verboteneZeichen.contains(c); }

bool Buchdateien::nameGueltig(const QString& name)
{
    if (name.isEmpty() || name.size() > 25)
        return false;
    for (const QChar c : name)
        if (!zeichenErlaubt(c))
            return false;
    return true;
}

int Buchdateien::jahrWert(const QString& text)
{
    if (text.isEmpty() || text.size() > 4)
        return 0;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return text.toInt();
}

bool Buchdateien::jahrGueltig(const QString& text)
{
    const int j = jahrWert(text);
    return j >= 1000 && j <= 3000;
}

QString Buchdateien::neuerBuchname(const QString& jahr, const QString& name, bool mitName)
{
    const QString stamm = mitName ? jahr + QLatin1Char(' ') + name : jahr;
    return stamm + QStringLiteral(" Kassolo") + Jahresbuch::Erweiterung;
}

QString Buchdateien::umbenannterName(const QString& jahr, const QString& name)
{
    return jahr + QLatin1Char(' ') + name + Jahresbuch::Erweiterung;
}

Buchdateien::NamensTeile Buchdateien::teilen(const QString& dateiname)
{
    NamensTeile t;
    t.jahr = dateiname.left(4);
    if (dateiname.size() >= 9) {
        t.name = dateiname.mid(5, dateiname.size() - 9);
        t.hatName = true;
    }
    return t;
}

bool Buchdateien::gleicheDatei(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int Buchdateien::verwaisteEntfernen(const QString& ordner)
{
    if (ordner.isEmpty())
        return 0;
    static const QRegularExpression muster(QStringLiteral("^") + QRegularExpression::escape(TempPraefix) +
                                           QStringLiteral("[A-Za-z0-9]{6}$"));
    int entfernt = 0;
    const QDir d(ordner);
    for (const QString& name :
         d.entryList({TempPraefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!muster.match(name).hasMatch())
            continue;
        const QString pfad = d.filePath(name);
        // The lock is free only when no writer works on the file any more.
        const DateiSperre sperre(pfad, false);
        if (sperre.gesperrt() && QFile::remove(pfad))
            ++entfernt;
    }
    return entfernt;
}

Buchdateien::Ergebnis Buchdateien::anlegen(const Auftrag& a)
{
    const bool zielDa = QFileInfo::exists(a.ziel);
    const bool mitQuelle = a.art != Uebernahme::Leer;
    if (zielDa && mitQuelle && gleicheDatei(a.quelle, a.ziel))
        return fehler(Ergebnis::QuelleIstZiel, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));
    if (zielDa && !a.ersetzen)
        return fehler(Ergebnis::ZielVorhanden, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));

    // The whole file comes from the chosen book when everything but the itemized entries
    // is taken over, else from the template.
    const QString kopierquelle = a.art == Uebernahme::OhneEinzelnachweise ? a.quelle : a.vorlage;
    QFile von(kopierquelle);
    if (!von.open(QIODevice::ReadOnly))
        return fehler(
            Ergebnis::KopieFehlt, von.exists() ? FehlerZugriff : FehlerDateiFehlt,
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(kopierquelle, von.errorString()));

    verwaisteEntfernen(QFileInfo(a.ziel).absolutePath());
    QTemporaryFile neu(QFileInfo(a.ziel).absolutePath() + QLatin1Char('/') + TempPraefix + QStringLiteral("XXXXXX"));
    if (!neu.open())
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1 (%2)").arg(a.ziel, neu.errorString()));
    // Held until the book is in place, so no other start takes the temporary for a stale one.
    const DateiSperre sperre(neu.fileName(), true);
    while (!von.atEnd()) {
        const QByteArray block = von.read(1 << 16);
        if (block.isEmpty() && von.error() != QFileDevice::NoError)
            break;
        if (neu.write(block) != block.size())
            return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                          QStringLiteral("Fehler beim Schreiben von %1: %2").arg(a.ziel, neu.errorString()));
    }
    if (von.error() != QFileDevice::NoError || !neu.flush())
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Kopieren von %1: %2").arg(kopierquelle, von.errorString()));
    neu.close();
    von.close();
    const QString tempPfad = neu.fileName();
    QFile::setPermissions(tempPfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    {
        QString text;
        auto buch = Jahresbuch::oeffnen(tempPfad, &text);
        if (!buch)
            return fehler(Ergebnis::Fehler, FehlerZugriff, text.replace(name(tempPfad), name(kopierquelle)));
        if (a.art == Uebernahme::OhneEinzelnachweise) {
            if (!einzelnachweiseLeeren(*buch, &text))
                return fehler(Ergebnis::Fehler, FehlerZugriff,
                              QStringLiteral("Die Einzelnachweise konnten nicht gelöscht werden: %1").arg(text));
        } else if (a.art == Uebernahme::NurNamen) {
            auto alt = Datenbank::oeffnen(a.quelle, Jahresbuch::pflichtTabellen(), &text, nullptr, true);
            if (!alt)
                return fehler(Ergebnis::Fehler, FehlerZugriff, text);
            if (!namenUebernehmen(*buch, alt, a, &text))
                return fehler(Ergebnis::Fehler, FehlerZugriff,
                              QStringLiteral("Die Kontonamen konnten nicht übernommen werden: %1").arg(text));
        }
    } // both books are closed before the new one takes its name

    if (!a.ersetzen && QFileInfo::exists(a.ziel))
        return fehler(Ergebnis::ZielVorhanden, FehlerDateiVorhanden,
                      QStringLiteral("Die Datei existiert bereits: %1").arg(a.ziel));
    altesJournalEntfernen(a.ziel);
    QString grund;
    if (!ersetzendUmbenennen(tempPfad, a.ziel, &grund))
        return fehler(Ergebnis::KopieFehlt, FehlerZugriff,
                      QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1 (%2)").arg(a.ziel, grund));
    neu.setAutoRemove(false);
    Ergebnis e;
    e.status = Ergebnis::Angelegt;
    return e;
}

Buchdateien::DateiErgebnis Buchdateien::umbenennen(const QString& quelle, const QString& ziel, bool ersetzen)
{
    DateiErgebnis e;
    auto scheitern = [&](const QString& grund) {
        e.meldung =
            QStringLiteral("Die Datei  %1  konnte nicht in  %2  umbenannt werden.").arg(name(quelle), name(ziel));
        if (!grund.isEmpty())
            e.meldung += QStringLiteral("\r") + grund;
        return e;
    };
    if (!QFileInfo(quelle).isFile())
        return scheitern(QStringLiteral("Die Datei wurde nicht gefunden."));
    Global::SchreibschutzEntfernen(quelle);
    if (quelle == ziel) {
        e.ok = true;
        return e;
    }
    QString grund;
    if (gleicheDatei(quelle, ziel)) {
        // Only the case of the name changes, on a file system that does not tell the
        // cases apart: by way of a temporary name, so the book never meets itself.
        const QString zwischen = ziel + QStringLiteral(".umbenennen");
        if (!ersetzendUmbenennen(quelle, zwischen, &grund))
            return scheitern(grund);
        if (!ersetzendUmbenennen(zwischen, ziel, &grund)) {
            ersetzendUmbenennen(zwischen, quelle, nullptr);
            return scheitern(grund);
        }
        e.ok = true;
        return e;
    }
    if (QFileInfo::exists(ziel) && !ersetzen)
        return scheitern(QStringLiteral("Die Datei existiert bereits."));
    if (!ersetzendUmbenennen(quelle, ziel, &grund))
        return scheitern(grund);
    e.ok = true;
    return e;
}

Buchdateien::DateiErgebnis Buchdateien::loeschen(const QString& pfad)
{
    DateiErgebnis e;
    QFile f(pfad);
    if (!f.remove()) {
        e.meldung = QStringLiteral("Die Datei  %1  konnte nicht gelöscht werden.\r%2").arg(pfad, f.errorString());
        return e;
    }
    altesJournalEntfernen(pfad);
    e.ok = true;
    return e;
}
