/*
 * Turns address rows into label texts and writes them into a template by field name. A row goes
 * through ausSatz to werte, which shapes street, town and country for the chosen template. The two
 * fills, alleGleich and auswahl, gather names and values in a Fuellung and write them in one step.
 * Nothing is kept between calls; template, home country and start position come from the caller.
 */
#include "labels/etiketten.h"

#include "datenbank/recordset.h"
#include "textsteuerung/textsteuerung.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace scribolo {

namespace Etiketten {

QString feldName(const QString& art, int position) { return art + QString::number(position); }

const Vorlage& vorlage(int schriftWahl)
{
    // Index 1 is the 11 pt template, so a font option of -1 or 4 gives 29 characters of street and
    // 23 of town.
    return Vorlagen.at(schriftWahl >= 0 && schriftWahl < int(Vorlagen.size()) ? schriftWahl : 1);
}

Adresse ausSatz(const RecordSet& rs)
{
    Adresse a;
    // Without a current row no field is read and nr stays 0.
    if (rs.bof() || rs.eof())
        return a;
    a.nr = rs.ganzzahl(QStringLiteral("Nr"));
    a.anrede = rs.text(QStringLiteral("Anrede"));
    a.vorname = rs.text(QStringLiteral("Vorname"));
    a.nachname = rs.text(QStringLiteral("Nachname"));
    a.strasse = rs.text(QStringLiteral("Adresse"));
    a.plz = rs.text(QStringLiteral("Postleitzahl"));
    a.ort = rs.text(QStringLiteral("Ort"));
    a.land = rs.text(QStringLiteral("Land"));
    a.lkz = rs.text(QStringLiteral("LaenderKZ"));
    return a;
}

// A line break as the address program stores it (CR LF), and as other tools may (LF, CR).
static const QRegularExpression Umbruch(QStringLiteral("\r\n|\r|\n"));

QString textErsteZeile(const QString& text, int laenge)
{
    // CR LF stands first in Umbruch and so counts as one break; taken as two it would put an empty
    // line in between. value() gives an empty string for a missing line.
    const QStringList zeilen = text.split(Umbruch);
    const QString erste = zeilen.value(0);
    QString zweite = zeilen.value(1);
    // With length 29 and a first line of 20 characters, 9 are left and the second line is cut to
    // those; with nothing left it is dropped.
    const int platz = laenge - int(erste.size());
    if (zweite.size() > platz)
        zweite = platz > 0 ? zweite.left(platz) : QString();
    return erste + QLatin1Char(' ') + zweite;
}

QString strasse(const QString& text, int laenge)
{
    if (text.contains(Umbruch))
        return textErsteZeile(text, laenge);
    return text.left(laenge);
}

QString land(int landCode, const QString& lkz, const QString& land)
{
    QString heimat;
    switch (landCode) {
    case 49: heimat = QStringLiteral("D"); break;
    case 43: heimat = QStringLiteral("A"); break;
    case 41: heimat = QStringLiteral("CH"); break;
    default: return QString();
    }
    // With home code 49, an address with "D" gets no country line and one with "A" gets its
    // country in capitals.
    if (lkz.isEmpty() || lkz == heimat)
        return QString();
    return land.toUpper();
}

int landCode(QLocale::Territory territorium)
{
    switch (territorium) {
    case QLocale::Germany: return 49;
    case QLocale::Austria: return 43;
    case QLocale::Switzerland: return 41;
    default: return 0;
    }
}

std::array<bool, Anzahl> startzellen(int start, int anzahl)
{
    std::array<bool, Anzahl> gruen{};
    // Positions count from 1, the array from 0: start 23 with 5 addresses marks positions 23 and
    // 24, which are gruen[22] and gruen[23].
    for (int k = 1; k <= Anzahl; ++k)
        gruen[k - 1] = start <= k && k < start + anzahl;
    return gruen;
}

int letztePosition(int start, int anzahl) { return qMin(Anzahl, start + qMax(0, anzahl) - 1); }

Werte werte(const Adresse& a, const Vorlage& v, int landCode, bool mitLkz)
{
    Werte w;
    // The order must match Feldarten, because the fills pair names and values by index.
    w.feld = {a.anrede,
              a.vorname,
              a.nachname,
              strasse(a.strasse, v.strasse),
              mitLkz ? a.lkz + QLatin1Char('-') : QString(),
              a.plz,
              a.ort.left(v.ort),
              land(landCode, a.lkz, a.land)};
    return w;
}

bool schreiben(TextSteuerung& tx, const QString& name, const QString& wert)
{
    // The name index finds the later of two fields with the same name, as a walk over all
    // fields did.
    const int id = tx.felder().FieldByName(name);
    if (id == 0)
        return false;
    tx.felder().setFieldCurrent(id);
    tx.felder().setFieldText(wert);
    return true;
}

namespace {
// Writes many fields in one step: every field is found in the name index before the first
// write (a write changes the document, and the index would be built anew for the next
// name), and the document is laid out once at the end; one undo takes the whole fill back.
class Fuellung
{
public:
    explicit Fuellung(TextSteuerung& tx) : m_tx(tx) {}
    void setzen(const QString& name, const QString& wert) { m_werte.append({name, wert}); }
    void schreiben()
    {
        // The ids run in step with m_werte, with 0 for a name the template lacks; that value is
        // skipped and the rest are still written.
        QList<int> ids;
        ids.reserve(m_werte.size());
        for (const auto& [name, wert] : m_werte)
            ids << m_tx.felder().FieldByName(name);
        QTextCursor block(m_tx.document());
        block.beginEditBlock();
        for (int i = 0; i < m_werte.size(); ++i) {
            if (ids.at(i) == 0)
                continue;
            m_tx.felder().setFieldCurrent(ids.at(i));
            m_tx.felder().setFieldText(m_werte.at(i).second);
        }
        block.endEditBlock();
    }

private:
    TextSteuerung& m_tx;
    QList<QPair<QString, QString>> m_werte;
};
} // namespace

void alleGleich(TextSteuerung& tx, const Adresse& a, const Vorlage& v, int landCode, bool ohneAnrede)
{
    const Werte w = werte(a, v, landCode, true);
    Fuellung f(tx);
    // Starting at 1 leaves the salutation out, so its 24 fields keep the template's text; auswahl
    // writes them empty instead.
    for (int art = ohneAnrede ? 1 : 0; art < int(Feldarten.size()); ++art)
        for (int k = 1; k <= Anzahl; ++k)
            f.setzen(feldName(Feldarten[art], k), w.feld[art]);
    f.schreiben();
}

int auswahl(TextSteuerung& tx, const QList<Adresse>& adressen, int start, const Vorlage& v, int landCode,
            bool ohneAnrede)
{
    start = qBound(1, start, Anzahl);
    const int ende = letztePosition(start, int(adressen.size()));
    Fuellung f(tx);
    for (int k = 1; k <= Anzahl; ++k) {
        // A position outside start to ende keeps this empty set, which wipes what its fields held.
        Werte w;
        if (k >= start && k <= ende) {
            // With start 20 and three addresses, positions 20, 21 and 22 take entries 0, 1 and 2.
            w = werte(adressen.at(k - start), v, landCode, false);
            if (ohneAnrede)
                w.feld[0].clear();
        }
        for (int art = 0; art < int(Feldarten.size()); ++art)
            f.setzen(feldName(Feldarten[art], k), w.feld[art]);
    }
    f.schreiben();
    return qMax(0, ende - start + 1);
}

} // namespace Etiketten

} // namespace scribolo
