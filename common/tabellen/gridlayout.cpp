/*
 * Keeps grid layouts as named sections of a text file. Saving reads all sections, exchanges the
 * lines of one name and writes the whole text again; loading finds the section and hands the grid
 * a layout built from its lines. alsZeilen and ausZeilen are counterparts, so a key or the order
 * of the parts in a line has to change in both.
 */
#include "tabellen/gridlayout.h"

#include "tabellen/datengrid.h"
#include "dateien/ganzedatei.h"

#include <QFile>
#include <QStringList>

namespace GridLayout {

namespace {
// The sections of a file in their order: name and lines.
using Abschnitte = QList<QPair<QString, QStringList>>;

Abschnitte lesen(const QString& pfad, bool* ok)
{
    Abschnitte a;
    QFile f(pfad);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return a;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString z : zeilen) {
        // Trimming also removes the carriage return of files with Windows line ends, without which
        // "]" would not be the last character.
        z = z.trimmed();
        if (z.startsWith(QLatin1Char('[')) && z.endsWith(QLatin1Char(']')))
            a.append({z.mid(1, z.size() - 2), {}});
        else if (!z.isEmpty() && !a.isEmpty())
            a.last().second.append(z);
    }
    return a;
}

// An invalid colour stands for "none set" and is written as nothing, which ausZeilen reads back as
// an invalid colour.
QString farbe(const QColor& c) { return c.isValid() ? c.name() : QString(); }

QStringList alsZeilen(const DatenGrid::Layout& l)
{
    QStringList z;
    z << QStringLiteral("Schrift=%1").arg(l.schriftGroesse);
    z << QStringLiteral("Ueberschrift=%1").arg(l.ueberschriftGroesse);
    z << QStringLiteral("Kopf=%1 %2").arg(farbe(l.kopfHintergrund), farbe(l.kopfSchrift));
    for (const auto& s : l.spalten)
        z << QStringLiteral("Spalte=%1;%2;%3;%4")
                 .arg(s.feld)
                 .arg(s.breite)
                 .arg(s.sichtbar ? 1 : 0)
                 .arg(farbe(s.hintergrund));
    return z;
}

DatenGrid::Layout ausZeilen(const QStringList& zeilen)
{
    DatenGrid::Layout l;
    for (const QString& z : zeilen) {
        // Only the first "=" separates key and value, so a field name may contain another one.
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        if (gleich < 0)
            continue;
        const QString schluessel = z.left(gleich);
        const QString wert = z.mid(gleich + 1);
        if (schluessel == QLatin1String("Schrift")) {
            l.schriftGroesse = wert.toDouble();
        } else if (schluessel == QLatin1String("Ueberschrift")) {
            l.ueberschriftGroesse = wert.toDouble();
        } else if (schluessel == QLatin1String("Kopf")) {
            // With neither colour set, the line is trimmed to "Kopf=" on reading and has one part
            // only; value(1) then gives an empty text where at(1) would be out of range.
            const QStringList f = wert.split(QLatin1Char(' '));
            l.kopfHintergrund = QColor::fromString(f.value(0));
            l.kopfSchrift = QColor::fromString(f.value(1));
        } else if (schluessel == QLatin1String("Spalte")) {
            const QStringList t = wert.split(QLatin1Char(';'));
            // "Spalte=Preis;1200;1;" still has four parts, the last one empty. A line with fewer
            // parts, or with a width that is no number or negative, is left out and the other
            // columns are kept.
            if (t.size() < 4)
                continue;
            bool ok = false;
            const int breite = t.at(1).toInt(&ok);
            if (!ok || breite < 0)
                continue;
            l.spalten.append({t.at(0), breite, t.at(2) != QLatin1String("0"), QColor::fromString(t.at(3))});
        }
    }
    return l;
}
} // namespace

bool speichern(const DatenGrid& grid, const QString& pfad, const QString& name, QString* meldung)
{
    bool gelesen = false;
    Abschnitte a = QFile::exists(pfad) ? lesen(pfad, &gelesen) : Abschnitte();
    bool ersetzt = false;
    // The loop goes on after a match, so every section of that name gets the new lines. laden
    // takes the first one it meets.
    for (auto& abschnitt : a)
        if (abschnitt.first == name) {
            abschnitt.second = alsZeilen(grid.layout());
            ersetzt = true;
        }
    if (!ersetzt)
        a.append({name, alsZeilen(grid.layout())});
    QString text;
    for (const auto& abschnitt : a)
        text += QLatin1Char('[') + abschnitt.first + QStringLiteral("]\n") + abschnitt.second.join(QLatin1Char('\n')) +
                QLatin1Char('\n');
    QString grund;
    if (GanzeDatei::schreiben(pfad, text.toUtf8(), &grund))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Das Layout der Tabelle konnte nicht in %1 gespeichert werden: %2").arg(pfad, grund);
    return false;
}

bool laden(DatenGrid& grid, const QString& pfad, const QString& name)
{
    bool ok = false;
    const Abschnitte a = lesen(pfad, &ok);
    if (!ok)
        return false;
    for (const auto& abschnitt : a)
        if (abschnitt.first == name) {
            // Keys missing in the section leave the layout's initial values standing. The grid is
            // touched only here, after file and name were found.
            grid.setLayout(ausZeilen(abschnitt.second));
            return true;
        }
    return false;
}

} // namespace GridLayout
