/*
 * Turns records into comma-separated lines and back, and reads and replaces whole files of them.
 * Reading runs from lesen() through dekodieren(), which settles the encoding for the whole file,
 * to zerlegen(), which keeps each field as text along with whether it was quoted. Numbers are
 * converted when a Satz is asked for them, and ganzzahl() and flag() both build on zahl(). Writing
 * goes through satzZeile(), where the type of each QVariant picks the notation.
 */
#include "dateien/satzdatei.h"

#include "dateien/ganzedatei.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>

namespace {
// The characters 0x80..0x9F of Windows-1252; 0 marks the five unassigned codes.
const char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString zahlText(double d)
{
    // Fifteen significant digits keep 0.1 as "0.1"; seventeen would show the binary remainder,
    // 0.10000000000000001.
    QString s = QString::number(d, 'g', 15);
    return s;
}
} // namespace

QString Satz::text(int i, bool* ok) const
{
    if (ok)
        *ok = i >= 0 && i < m_felder.size();
    return (i >= 0 && i < m_felder.size()) ? m_felder.at(i).text : QString();
}

double Satz::zahl(int i, bool* ok) const
{
    bool gut = false;
    double d = 0;
    if (i >= 0 && i < m_felder.size()) {
        const SatzFeld& f = m_felder.at(i);
        const QString t = f.text.trimmed();
        if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
            // True counts as -1, so flag() sees a nonzero value and ganzzahl() returns -1.
            d = -1;
            gut = true;
        } else if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) {
            d = 0;
            gut = true;
        } else if (t.isEmpty() && !f.inAnfuehrung) {
            d = 0; // an empty unquoted field reads as 0, as it always did
            gut = true;
        } else {
            d = t.toDouble(&gut);
            // Qt reads "nan" and "inf" as numbers; no writer of ours writes them.
            if (!std::isfinite(d))
                gut = false;
        }
    }
    if (ok)
        *ok = gut;
    return gut ? d : 0;
}

qint64 Satz::ganzzahl(int i, bool* ok) const
{
    bool gut = false;
    const double d = zahl(i, &gut);
    // The limit lies a little below 2^63 (about 9.22e18), so the cast to qint64 below cannot
    // overflow. Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    if (gut && (d > 9.2e18 || d < -9.2e18))
        gut = false;
    if (ok)
        *ok = gut;
    // Whole-number fields round like the reading of an integer always did.
    return gut ? qint64(d < 0 ? d - 0.5 : d + 0.5) : 0;
}

bool Satz::flag(int i, bool* ok) const
{
    bool gut = false;
    const double d = zahl(i, &gut);
    if (ok)
        *ok = gut;
    return gut && d != 0;
}

QByteArray SatzDatei::satzZeile(const QVariantList& felder)
{
    QString zeile;
    for (int i = 0; i < felder.size(); ++i) {
        if (i > 0)
            zeile += QLatin1Char(',');
        const QVariant& v = felder.at(i);
        switch (v.typeId()) {
        case QMetaType::Bool: zeile += v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong: zeile += QString::number(v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: zeile += zahlText(v.toDouble()); break;
        default: {
            QString t = v.toString();
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            zeile += QLatin1Char('"') + t + QLatin1Char('"');
        }
        }
    }
    zeile += QStringLiteral("\r\n");
    return zeile.toUtf8();
}

QList<Satz> SatzDatei::zerlegen(const QString& inhalt)
{
    QList<Satz> saetze;
    const QStringList zeilen = inhalt.split(QLatin1Char('\n'));
    for (QString zeile : zeilen) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty())
            continue;
        QList<SatzFeld> felder;
        int i = 0;
        const int n = zeile.size();
        // Each pass reads one field and stops at its comma or at the end of the line. A comma at
        // the very end still yields an empty last field: "1,2," gives three fields.
        while (true) {
            while (i < n && zeile.at(i) == QLatin1Char(' '))
                ++i;
            SatzFeld f;
            if (i < n && zeile.at(i) == QLatin1Char('"')) {
                f.inAnfuehrung = true;
                ++i;
                // A doubled quote adds one quote and reading goes on; a single one ends the text.
                // A text without a closing quote takes the rest of the line.
                while (i < n) {
                    if (zeile.at(i) == QLatin1Char('"')) {
                        if (i + 1 < n && zeile.at(i + 1) == QLatin1Char('"')) {
                            f.text += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    f.text += zeile.at(i++);
                }
                // Whatever stands between the closing quote and the next comma is dropped.
                while (i < n && zeile.at(i) != QLatin1Char(','))
                    ++i;
            } else {
                const int anfang = i;
                while (i < n && zeile.at(i) != QLatin1Char(','))
                    ++i;
                f.text = zeile.mid(anfang, i - anfang).trimmed();
            }
            felder.append(f);
            if (i >= n)
                break;
            ++i; // the comma
        }
        saetze.append(Satz(felder));
    }
    return saetze;
}

QString SatzDatei::dekodieren(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error too, instead of
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        // A byte-order mark left in place would stand before the first quote, and the first field
        // would be read as unquoted.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // A single invalid sequence sends the whole file down this path; each byte becomes exactly one
    // character.
    QString aus;
    aus.reserve(bytes.size());
    for (char c : bytes)
        aus += ausCp1252(uchar(c));
    return aus;
}

QChar SatzDatei::ausCp1252(uchar b)
{
    // Outside 0x80..0x9F the code page agrees with Latin-1, so 0xE4 becomes U+00E4 unchanged.
    // Unassigned codes also keep their own number, so no byte is lost.
    if (b >= 0x80 && b <= 0x9F && kCp1252[b - 0x80])
        return QChar(kCp1252[b - 0x80]);
    return QChar(b);
}

bool SatzDatei::lesen(const QString& pfad, QList<Satz>* saetze)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (saetze)
        *saetze = zerlegen(dekodieren(bytes));
    return true;
}

Satz SatzDatei::ersterSatz(const QString& pfad, bool* ok)
{
    QList<Satz> saetze;
    const bool gelesen = lesen(pfad, &saetze);
    // A readable file without any record also reports false here, unlike in lesen().
    if (ok)
        *ok = gelesen && !saetze.isEmpty();
    return saetze.isEmpty() ? Satz() : saetze.first();
}

bool SatzDatei::schreiben(const QString& pfad, const QList<QVariantList>& saetze, QString* fehler)
{
    // The whole content is put together before the file is touched; an empty list leaves an empty
    // file.
    QByteArray inhalt;
    for (const QVariantList& s : saetze)
        inhalt += satzZeile(s);
    return GanzeDatei::schreiben(pfad, inhalt, fehler);
}
