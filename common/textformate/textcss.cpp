// The style sheet of a document (declared in textformate.h): the page as @page and every
// named style as a class, names and strings escaped and read back. The HTML reader and
// writer share a text inside a CSS string and the page rule read (textcss.h).
#include "textformate/textcss.h"
#include "textformate/textformate.h"

#include "dateien/satzdatei.h"
#include "textmodell/textinhalt.h"

#include <QRegularExpression>
#include <algorithm>

namespace TextCss {

// The inside of a CSS string: quotes, backslashes, line breaks and every other control
// character, "<" and ">" (so no "</style>" can end a style element), and the ";", "{" and
// "}" a simple reader splits rules at, as escapes. A font name from a document can then
// neither end its string nor its declaration. CSS ends a shorter escape with a blank;
// Qt's own reader takes that blank as text, so for it (fuerQt) an escape has all six
// digits, which end it without one.
QString textInnen(const QString& text, bool fuerQt)
{
    static const QString besondere = QStringLiteral("\"'\\<>;{}");
    QString aus;
    for (const QChar z : text) {
        const char16_t u = z.unicode();
        if (u < 0x20 || u == 0x7f || besondere.contains(z))
            aus += fuerQt ? QStringLiteral("\\%1").arg(u, 6, 16, QLatin1Char('0'))
                          : QLatin1Char('\\') + QString::number(u, 16) + QLatin1Char(' ');
        else
            aus += z;
    }
    return aus;
}

} // namespace TextCss

namespace {

int T(qreal einheiten) { return Textdokument::twips(einheiten); }
qreal E(double twips) { return Textdokument::einheiten(twips); }
QString zahl(double z) { return QString::number(z, 'g', 10); }

// A name as a CSS identifier: what is no ASCII letter, digit, "_" or "-" (or a digit in
// front) escaped by its code point; a half of a pair without the other as U+FFFD.
QString cssName(const QString& name)
{
    QString aus;
    const QList<uint> zeichen = name.toUcs4();
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        const uint z = zeichen.at(i);
        const bool erlaubt =
            ((z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '_' || z == '-') &&
            !(i == 0 && z >= '0' && z <= '9');
        if (erlaubt)
            aus += QChar(char16_t(z));
        else
            aus += QLatin1Char('\\') + QString::number(z, 16) + QLatin1Char(' ');
    }
    return aus;
}

QString cssNameLesen(const QString& css)
{
    QString aus;
    for (int i = 0; i < css.size(); ++i) {
        if (css.at(i) != QLatin1Char('\\')) {
            aus += css.at(i);
            continue;
        }
        int j = i + 1;
        QString hex;
        while (j < css.size() && hex.size() < 6 && css.at(j).isLetterOrNumber() &&
               QStringLiteral("0123456789abcdefABCDEF").contains(css.at(j)))
            hex += css.at(j++);
        if (hex.isEmpty()) {
            if (j < css.size())
                aus += css.at(j);
            i = j;
            continue;
        }
        // As CSS reads it: no character of its own for 0, a surrogate or a number past
        // U+10FFFF, but U+FFFD.
        const char32_t z = hex.toUInt(nullptr, 16);
        if (z == 0 || z > 0x10FFFF || QChar::isSurrogate(z))
            aus += QChar(QChar::ReplacementCharacter);
        else
            aus += QString::fromUcs4(&z, 1);
        if (j < css.size() && css.at(j) == QLatin1Char(' '))
            ++j;
        i = j - 1;
    }
    return aus;
}

// A font family as a CSS value read back: the first of a list, its quotes and escapes
// undone.
QString cssFamilieLesen(const QString& wert)
{
    const QString w = wert.trimmed();
    if (w.isEmpty() || (w.at(0) != QLatin1Char('"') && w.at(0) != QLatin1Char('\'')))
        return cssNameLesen(w.section(QLatin1Char(','), 0, 0).trimmed());
    const QChar zeichen = w.at(0);
    int ende = 1;
    while (ende < w.size() && w.at(ende) != zeichen)
        ende += w.at(ende) == QLatin1Char('\\') ? 2 : 1;
    return cssNameLesen(w.mid(1, qMin(ende, int(w.size())) - 1));
}

// Lengths go out in points: a twip is a twentieth of one, so nothing is lost.
QString pt(int twips) { return QString::number(twips / 20.0) + QStringLiteral("pt"); }

// A CSS length in twips, bounded as the page's measures are; -1 for none.
int cssLaenge(QString t)
{
    t = t.trimmed();
    static const QRegularExpression re(QStringLiteral("^(-?[0-9]*\\.?[0-9]+)\\s*(cm|mm|in|pt|px)?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return -1;
    const double wert = m.captured(1).toDouble();
    const QString einheit = m.captured(2);
    double twips = wert * 15;
    if (einheit == QLatin1String("cm"))
        twips = wert * 567;
    else if (einheit == QLatin1String("mm"))
        twips = wert * 56.7;
    else if (einheit == QLatin1String("in"))
        twips = wert * 1440;
    else if (einheit == QLatin1String("pt"))
        twips = wert * 20;
    // Bounded before it is rounded into an int: a length of many digits is no number one.
    const double grenze = Textdokument::MassHoechstens;
    return qRound(qBound(-grenze, twips, grenze));
}

QString stilDeklarationen(const Textdokument::Stil& s)
{
    QStringList d;
    const QTextCharFormat& z = s.zeichen;
    const QString fam = TextInhalt::schriftFamilie(z);
    if (!fam.isEmpty())
        d << QStringLiteral("font-family: \"%1\"").arg(TextCss::textInnen(fam));
    if (z.hasProperty(QTextFormat::FontPointSize))
        d << QStringLiteral("font-size: %1pt").arg(zahl(z.fontPointSize()));
    if (z.hasProperty(QTextFormat::FontWeight))
        d << QStringLiteral("font-weight: %1").arg(qBound(100, z.fontWeight(), 900));
    if (z.hasProperty(QTextFormat::FontItalic))
        d << QStringLiteral("font-style: %1").arg(z.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    QStringList deko;
    if (z.fontUnderline())
        deko << QStringLiteral("underline");
    if (z.fontStrikeOut())
        deko << QStringLiteral("line-through");
    if (!deko.isEmpty())
        d << QStringLiteral("text-decoration: ") + deko.join(QLatin1Char(' '));
    if (z.hasProperty(QTextFormat::ForegroundBrush))
        d << QStringLiteral("color: ") + z.foreground().color().name();
    if (z.hasProperty(QTextFormat::BackgroundBrush))
        d << QStringLiteral("background-color: ") + z.background().color().name();
    const QTextBlockFormat& a = s.absatz;
    if (a.hasProperty(QTextFormat::BlockAlignment)) {
        static const char* const ausr[4] = {"left", "right", "center", "justify"};
        d << QStringLiteral("text-align: ") + QLatin1String(ausr[TextInhalt::ausrichtung(a)]);
    }
    auto laenge = [&](const char* css, int eigenschaft) {
        if (a.hasProperty(eigenschaft))
            d << QLatin1String(css) + QStringLiteral(": ") + pt(T(a.doubleProperty(eigenschaft)));
    };
    laenge("margin-left", QTextFormat::BlockLeftMargin);
    laenge("margin-right", QTextFormat::BlockRightMargin);
    laenge("margin-top", QTextFormat::BlockTopMargin);
    laenge("margin-bottom", QTextFormat::BlockBottomMargin);
    laenge("text-indent", QTextFormat::TextIndent);
    return d.join(QStringLiteral("; "));
}

void stilDeklarationLesen(Textdokument::Stil& s, const QString& name, const QString& wert)
{
    QString w = wert.trimmed();
    if (name == QLatin1String("font-family")) {
        s.zeichen.setFontFamilies({cssFamilieLesen(w)});
    } else if (name == QLatin1String("font-size")) {
        const int t = cssLaenge(w);
        if (t > 0)
            s.zeichen.setFontPointSize(t / 20.0);
    } else if (name == QLatin1String("font-weight")) {
        s.zeichen.setFontWeight(w == QLatin1String("bold")     ? QFont::Bold
                                : w == QLatin1String("normal") ? QFont::Normal
                                                               : w.toInt());
    } else if (name == QLatin1String("font-style")) {
        s.zeichen.setFontItalic(w == QLatin1String("italic"));
    } else if (name == QLatin1String("text-decoration")) {
        s.zeichen.setFontUnderline(w.contains(QLatin1String("underline")));
        s.zeichen.setFontStrikeOut(w.contains(QLatin1String("line-through")));
    } else if (name == QLatin1String("color")) {
        s.zeichen.setForeground(QColor(w));
    } else if (name == QLatin1String("background-color")) {
        s.zeichen.setBackground(QColor(w));
    } else if (name == QLatin1String("text-align")) {
        static const QPair<const char*, Qt::Alignment> arten[] = {{"left", Qt::AlignLeft | Qt::AlignAbsolute},
                                                                  {"right", Qt::AlignRight | Qt::AlignAbsolute},
                                                                  {"center", Qt::AlignHCenter},
                                                                  {"justify", Qt::AlignJustify}};
        for (const auto& a : arten)
            if (w == QLatin1String(a.first))
                s.absatz.setAlignment(a.second);
    } else {
        static const QPair<const char*, int> laengen[] = {{"margin-left", QTextFormat::BlockLeftMargin},
                                                          {"margin-right", QTextFormat::BlockRightMargin},
                                                          {"margin-top", QTextFormat::BlockTopMargin},
                                                          {"margin-bottom", QTextFormat::BlockBottomMargin},
                                                          {"text-indent", QTextFormat::TextIndent}};
        for (const auto& l : laengen)
            if (name == QLatin1String(l.first)) {
                const int t = cssLaenge(w);
                if (t >= 0 || l.second == QTextFormat::TextIndent)
                    s.absatz.setProperty(l.second, E(t));
            }
    }
}

QString seitenRegel(const Textdokument::Seite& s)
{
    return QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }")
        .arg(pt(s.breite), pt(s.hoehe), pt(s.oben), pt(s.rechts), pt(s.unten), pt(s.links));
}

} // namespace

namespace TextCss {

// Reads @page out of a style text into the document's page, the rule of that name when
// one is given. A declaration whose value is not lengths alone is none (as CSS has it):
// "size: 595pt text-decoration: 10pt" of a damaged style is no page 10 points high.
bool seitenRegelLesen(const QString& css, Textdokument::Seite* s, const QString& name)
{
    static const QRegularExpression unbenannt(QStringLiteral("@page\\s*\\{([^}]*)\\}"));
    const QRegularExpression re =
        name.isEmpty()
            ? unbenannt
            : QRegularExpression(QStringLiteral("@page\\s+%1\\s*\\{([^}]*)\\}").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = re.match(css);
    if (!m.hasMatch())
        return false;
    const QStringList decls = m.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& d : decls) {
        const QString name = d.section(QLatin1Char(':'), 0, 0).trimmed();
        const QStringList werte = d.section(QLatin1Char(':'), 1).simplified().split(QLatin1Char(' '));
        QList<int> tw;
        for (const QString& w : werte)
            tw << cssLaenge(w);
        if (std::any_of(tw.cbegin(), tw.cend(), [](int l) { return l < 0; }))
            continue;
        if (name == QLatin1String("size") && tw.size() == 2) {
            s->breite = tw.at(0);
            s->hoehe = tw.at(1);
        } else if (name == QLatin1String("margin") && !tw.isEmpty()) {
            s->oben = tw.value(0);
            s->rechts = tw.value(1, s->oben);
            s->unten = tw.value(2, s->oben);
            s->links = tw.value(3, s->rechts);
        }
    }
    return true;
}

} // namespace TextCss

namespace Textformate {

QByteArray cssSchreiben(const Textdokument& dok)
{
    QString css = seitenRegel(dok.seite()) + QLatin1Char('\n');
    for (const Textdokument::Stil& s : dok.stile())
        css +=
            QLatin1Char('.') + cssName(s.name) + QStringLiteral(" { ") + stilDeklarationen(s) + QStringLiteral(" }\n");
    return css.toUtf8();
}

bool cssLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung)
{
    QString css = SatzDatei::dekodieren(daten);
    static const QRegularExpression kommentar(QStringLiteral("/\\*.*?\\*/"),
                                              QRegularExpression::DotMatchesEverythingOption);
    css.remove(kommentar);
    Textdokument::Seite s = ziel.seite();
    const bool seite = TextCss::seitenRegelLesen(css, &s);
    if (seite)
        ziel.setzeSeite(s);
    static const QRegularExpression regel(
        QStringLiteral("\\.((?:[A-Za-z0-9_-]|\\\\[0-9a-fA-F]{1,6} ?|\\\\.)+)\\s*\\{([^}]*)\\}"));
    int gelesen = 0;
    for (auto it = regel.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Textdokument::Stil st;
        st.name = cssNameLesen(m.captured(1));
        const QStringList decls = m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& d : decls)
            stilDeklarationLesen(st, d.section(QLatin1Char(':'), 0, 0).trimmed().toLower(),
                                 d.section(QLatin1Char(':'), 1));
        ziel.setzeStil(st);
        ++gelesen;
    }
    if (!seite && gelesen == 0 && !css.trimmed().isEmpty()) {
        if (meldung)
            *meldung = QObject::tr("Die Datei enthält keine lesbaren Formatvorlagen.");
        return false;
    }
    return true;
}

} // namespace Textformate
