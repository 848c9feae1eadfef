/*
 * Reads a whole CSV file into rows of fields, walking the decoded text once, character by
 * character. One flag tells whether the walk is inside quotes, another whether the current line
 * has any content. Rows keep their own lengths; nothing pads or compares them.
 */
#include "dateien/csvdatei.h"

#include "grundwerte/fehlertext.h"
#include "dateien/satzdatei.h"

#include <QFile>

QList<QStringList> CsvDatei::zerlegen(const QString& text, QChar trenner)
{
    QList<QStringList> zeilen;
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    // It tells an empty line, which gives a row without fields, from "a;" with separator ';',
    // which gives "a" and an empty field.
    bool zeileBegonnen = false; // the current line holds at least one character
    const int n = int(text.size());
    auto zeileAbschliessen = [&] {
        if (zeileBegonnen)
            felder << feld;
        zeilen << felder;
        felder.clear();
        feld.clear();
        zeileBegonnen = false;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Inside quotes, separators and line breaks are plain text. A doubled quote stands for
        // one: "a""b" in quotes becomes a"b.
        if (inAnfuehrung) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    feld += c;
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                feld += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one line end, else each pair would add an empty row.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            zeileAbschliessen();
            continue;
        }
        zeileBegonnen = true;
        if (c == trenner) {
            felder << feld;
            feld.clear();
        } else if (c == QLatin1Char('"') && feld.trimmed().isEmpty()) {
            feld.clear(); // blanks before an opening quote belong to no field
            inAnfuehrung = true;
        } else {
            feld += c;
        }
    }
    // Text that ends with a line break adds no further row; a quote still open at the end yields
    // what was gathered.
    if (zeileBegonnen || inAnfuehrung)
        zeileAbschliessen();
    return zeilen;
}

bool CsvDatei::lesen(const QString& pfad, QList<QStringList>* zeilen, QString* fehler, QChar trenner)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, Fehlertext::datei(f));
        return false;
    }
    QByteArray bytes = f.readAll();
    // readAll can return part of the data on an error, so the state is checked before *zeilen is
    // touched.
    if (f.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, Fehlertext::datei(f));
        return false;
    }
    // The UTF-8 byte order mark goes before decoding, to keep it out of the first field.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (zeilen)
        *zeilen = zerlegen(SatzDatei::dekodieren(bytes), trenner);
    return true;
}
