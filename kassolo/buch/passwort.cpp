/*
 * Hashes and compares the book password and keeps it with its question flag in one record on disk.
 * hashForm makes a new stored form from a random salt and the digest; passt takes the salt out of
 * the stored form, computes the digest of the input with it and compares. Both go through digest,
 * so they share case folding, iteration count and length. lesen and schreiben only move the stored
 * form to and from the file.
 */
#include "buch/passwort.h"

#include "buch/global.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

namespace kassolo {

namespace {
// Must stay the same as the start of the pattern in zerlegen, or newly written passwords are no
// longer recognised as hashed.
const QString kPraefix = QStringLiteral("pbkdf2-sha256$");

// HMAC-SHA-256 with the key pads prepared once, as PBKDF2 runs it many thousand times.
class Hmac
{
public:
    explicit Hmac(QByteArray schluessel) : m_innen(64, '\0'), m_aussen(64, '\0')
    {
        // 64 bytes is the block size of SHA-256. A longer key is replaced by its 32-byte hash, and
        // what is shorter is filled up with zero bytes.
        if (schluessel.size() > 64)
            schluessel = QCryptographicHash::hash(schluessel, QCryptographicHash::Sha256);
        schluessel = schluessel.leftJustified(64, '\0');
        for (int i = 0; i < 64; ++i) {
            m_innen[i] = char(schluessel.at(i) ^ 0x36);
            m_aussen[i] = char(schluessel.at(i) ^ 0x5c);
        }
    }
    QByteArray operator()(const QByteArray& nachricht) const
    {
        QCryptographicHash innen(QCryptographicHash::Sha256);
        innen.addData(m_innen);
        innen.addData(nachricht);
        QCryptographicHash aussen(QCryptographicHash::Sha256);
        aussen.addData(m_aussen);
        aussen.addData(innen.resultView());
        return aussen.result();
    }

private:
    QByteArray m_innen, m_aussen;
};

QByteArray digest(const QString& klartext, const QByteArray& salz)
{
    // The iteration count is not part of the stored form, so changing Iterationen makes existing
    // digests fail to match.
    return Passwort::pbkdf2Sha256(klartext.toLower().toUtf8(), salz, Passwort::Iterationen, 32);
}

bool zerlegen(const QString& gespeichert, QByteArray* salz, QByteArray* wert)
{
    // 32 hex digits are the 16 bytes of salt and 64 are the 32 bytes of digest. Only lower case is
    // accepted, which is what toHex writes.
    static const QRegularExpression muster(QStringLiteral("^pbkdf2-sha256\\$([0-9a-f]{32})\\$([0-9a-f]{64})$"));
    const auto m = muster.match(gespeichert);
    if (!m.hasMatch())
        return false;
    *salz = QByteArray::fromHex(m.captured(1).toLatin1());
    *wert = QByteArray::fromHex(m.captured(2).toLatin1());
    return true;
}
} // namespace

QByteArray Passwort::pbkdf2Sha256(const QByteArray& passwort, const QByteArray& salz, int iterationen, int laenge)
{
    const Hmac hmac(passwort);
    QByteArray ergebnis;
    // Each block adds 32 bytes and blocks count from 1. A laenge of 40 takes two blocks, 64 bytes,
    // cut to 40 at the end; the digest needs just one.
    for (quint32 block = 1; ergebnis.size() < laenge; ++block) {
        QByteArray zaehler(4, '\0');
        qToBigEndian(block, zaehler.data());
        QByteArray u = hmac(salz + zaehler);
        QByteArray t = u;
        for (int i = 1; i < iterationen; ++i) {
            u = hmac(u);
            for (int k = 0; k < t.size(); ++k)
                t[k] = char(t.at(k) ^ u.at(k));
        }
        ergebnis += t;
    }
    return ergebnis.left(laenge);
}

bool Passwort::istHashForm(const QString& gespeichert)
{
    QByteArray s, w;
    return zerlegen(gespeichert, &s, &w);
}

QString Passwort::hashForm(const QString& klartext)
{
    QByteArray salz(16, '\0');
    // Four 32-bit numbers fill the 16 bytes exactly.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salz.data()), 4);
    return kPraefix + QString::fromLatin1(salz.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(digest(klartext, salz).toHex());
}

bool Passwort::passt(const QString& eingabe, const QString& gespeichert)
{
    QByteArray salz, wert;
    if (zerlegen(gespeichert, &salz, &wert)) {
        // Compare without an early exit, so timing tells nothing about the digest.
        const QByteArray neu = digest(eingabe, salz);
        // A difference in length already makes this non-zero, so comparing only the common part
        // cannot pass as a match.
        int unterschied = neu.size() ^ wert.size();
        for (int i = 0; i < qMin(neu.size(), wert.size()); ++i)
            unterschied |= neu.at(i) ^ wert.at(i);
        return unterschied == 0;
    }
    // Reached when the stored text is not in the hashed form: plain text or empty.
    return eingabe.toLower() == gespeichert.toLower();
}

QString Passwort::speicherForm(const QString& gespeichert)
{
    if (gespeichert.isEmpty() || istHashForm(gespeichert))
        return gespeichert;
    return hashForm(gespeichert);
}

QString Passwort::dateiPfad(const QString& datenPfad) { return datenPfad + QStringLiteral("ksl.psw"); }

Passwort::Datei Passwort::lesen(const QString& datenPfad)
{
    Datei d;
    const QString pfad = dateiPfad(datenPfad);
    Global::SchreibschutzEntfernen(pfad);
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(pfad, &ok);
    if (!ok)
        return d;
    d.passwort = s.text(0, &d.passwortGelesen);
    d.frage = int(s.ganzzahl(1, &d.frageGelesen));
    if (!d.frageGelesen)
        d.frage = 0;
    return d;
}

bool Passwort::schreiben(const QString& datenPfad, const QString& passwort, int frage, QString* fehler)
{
    const QString pfad = dateiPfad(datenPfad);
    Global::SchreibschutzEntfernen(pfad);
    // The digest is for the owner's eyes alone, like the books beside it: others could try
    // passwords against it at leisure.
    GanzeDatei datei(pfad);
    // Set before the content is written, so the digest does not stand in a file with wider rights.
    datei.nurFuerBesitzer();
    // Stores passwort as handed in; the caller brings it into shape with speicherForm first.
    datei.schreiben(SatzDatei::satzZeile({passwort, frage}));
    return datei.abschliessen(fehler);
}

QString Passwort::kundendienstAdresse()
{
    const auto e = Programm::einstellungen();
    return e->value(QStringLiteral("Kundendienst/EMail"), QStringLiteral("kundendienst@kassolo.example")).toString();
}

} // namespace kassolo
