#pragma once
// The texts a PDF written by Qt shows, one per text run (Qt writes each line it draws as
// one run), in the order they are drawn: the page contents are inflated and each glyph is
// turned back into its character through its font's ToUnicode map. Made for Qt's own PDF
// writer, which names a font "/F<n>" after its object n and maps glyphs in ranges.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace PdfText {

inline QStringList zeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    const QString alles = QString::fromLatin1(pdf);

    // Each object's stream, inflated where it is compressed.
    QMap<int, QString> stroeme;
    static const QRegularExpression objekt(QStringLiteral("(\\d+) 0 obj\\s*<<((?:(?!endobj).)*?)>>\\s*stream\\r?\\n"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto it = objekt.globalMatch(alles); it.hasNext();) {
        const auto m = it.next();
        const qsizetype anfang = m.capturedEnd(0);
        QByteArray inhalt = pdf.mid(anfang, pdf.indexOf("endstream", anfang) - anfang);
        if (m.captured(2).contains(QStringLiteral("FlateDecode"))) {
            // qUncompress wants the expected size in front; it grows its buffer as needed.
            const QByteArray groesse("\x00\x00\x10\x00", 4);
            inhalt = qUncompress(groesse + inhalt);
        }
        stroeme.insert(m.captured(1).toInt(), QString::fromLatin1(inhalt));
    }

    // The ToUnicode map of every font: glyph code -> character.
    static const QRegularExpression schrift(QStringLiteral("(\\d+) 0 obj\\s*<<[^>]*/Type0[^>]*/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression reihe(QStringLiteral("<([0-9A-Fa-f]{4})> <[0-9A-Fa-f]{4}> \\[([^\\]]*)\\]"));
    static const QRegularExpression folge(QStringLiteral("^<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})>$"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    QHash<int, QHash<uint, QChar>> zeichen;
    for (auto it = schrift.globalMatch(alles); it.hasNext();) {
        const auto m = it.next();
        QHash<uint, QChar>& karte = zeichen[m.captured(1).toInt()];
        const QString cmap = stroeme.value(m.captured(2).toInt());
        for (auto r = reihe.globalMatch(cmap); r.hasNext();) {
            const auto e = r.next();
            uint code = e.captured(1).toUInt(nullptr, 16);
            for (auto z = hex.globalMatch(e.captured(2)); z.hasNext();)
                karte.insert(code++, QChar(z.next().captured(1).toUShort(nullptr, 16)));
        }
        for (auto r = folge.globalMatch(cmap); r.hasNext();) {
            const auto e = r.next();
            const uint von = e.captured(1).toUInt(nullptr, 16), bis = e.captured(2).toUInt(nullptr, 16);
            const uint ziel = e.captured(3).toUInt(nullptr, 16);
            for (uint code = von; code <= bis; ++code)
                karte.insert(code, QChar(char16_t(ziel + code - von)));
        }
    }

    // The runs of the page contents.
    static const QRegularExpression block(QStringLiteral("\\bBT\\b(.*?)\\bET\\b"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression font(QStringLiteral("/F(\\d+) "));
    static const QRegularExpression glyphen(QStringLiteral("<([0-9A-Fa-f]+)> Tj"));
    QStringList laeufe;
    for (const QString& strom : std::as_const(stroeme)) {
        for (auto it = block.globalMatch(strom); it.hasNext();) {
            const QString b = it.next().captured(1);
            const QHash<uint, QChar> karte = zeichen.value(font.match(b).captured(1).toInt());
            QString lauf;
            for (auto g = glyphen.globalMatch(b); g.hasNext();) {
                const QString h = g.next().captured(1);
                for (int i = 0; i + 4 <= h.size(); i += 4)
                    lauf += karte.value(h.mid(i, 4).toUInt(nullptr, 16));
            }
            // A blank may come as another white-space glyph.
            for (QChar& c : lauf)
                if (c.isSpace() || c.isNull())
                    c = QLatin1Char(' ');
            laeufe << lauf.simplified();
        }
    }
    return laeufe;
}

} // namespace PdfText
