// CSS and HTML of the text formats (declared in textformate.h). CSS: the style sheet with
// the page as @page and every named style as a class, names and strings escaped and read
// back. HTML: the part an HTML file is read into, which takes pictures only from data:
// URLs and from files beside it; reading HTML into a document, its page rule and tables
// held to the bounds; writing it with the page style as the document's HTML option says;
// and where the style sheet of a saved HTML file goes. Nothing here writes a file: the
// writes are textformate.cpp's.
#include "textformate/textformate.h"

#include "dateien/ganzedatei.h"
#include "textformate/htmltabellen.h"
#include "dateien/satzdatei.h"
#include "textmodell/rasterbild.h"
#include "textmodell/textinhalt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>

using namespace TextEigenschaft;

namespace {

int T(qreal einheiten) { return Textdokument::twips(einheiten); }
qreal E(double twips) { return Textdokument::einheiten(twips); }
QString zahl(double z) { return QString::number(z, 'g', 10); }

// ---- CSS ----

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

// The inside of a CSS string: quotes, backslashes, line breaks and every other control
// character, "<" and ">" (so no "</style>" can end a style element), and the ";", "{" and
// "}" a simple reader splits rules at, as escapes. A font name from a document can then
// neither end its string nor its declaration. CSS ends a shorter escape with a blank;
// Qt's own reader takes that blank as text, so for it (fuerQt) an escape has all six
// digits, which end it without one.
QString cssTextInnen(const QString& text, bool fuerQt = false)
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
        d << QStringLiteral("font-family: \"%1\"").arg(cssTextInnen(fam));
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

// Qt writes a format's families into its inline style between quotes, escaped for HTML
// only, so a family holding both kinds of quote, or a line break, would end the CSS
// string. Each family of the copy is set in its CSS-escaped form, which Qt writes as it
// stands.
void familienMaskieren(QTextDocument* doc)
{
    const auto maskiert = [](QTextCharFormat& f) {
        bool geaendert = false;
        for (const int eigenschaft : {int(QTextFormat::FontFamilies), int(QTextFormat::FontFamily)}) {
            if (!f.hasProperty(eigenschaft))
                continue;
            QStringList familien = f.property(eigenschaft).toStringList();
            for (QString& fam : familien)
                fam = cssTextInnen(fam, true);
            if (eigenschaft == QTextFormat::FontFamilies)
                f.setProperty(eigenschaft, familien);
            else
                f.setProperty(eigenschaft, familien.value(0));
            geaendert = true;
        }
        return geaendert;
    };
    QFont standard = doc->defaultFont();
    QStringList standardFamilien = standard.families();
    for (QString& fam : standardFamilien)
        fam = cssTextInnen(fam, true);
    if (standardFamilien != standard.families()) {
        standard.setFamilies(standardFamilien);
        doc->setDefaultFont(standard);
    }
    QList<QPair<QPair<int, int>, QTextCharFormat>> fragmente;
    QList<QPair<int, QTextCharFormat>> bloecke;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextCharFormat bf = b.charFormat();
        if (maskiert(bf))
            bloecke.append({b.position(), bf});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextCharFormat f = it.fragment().charFormat();
            if (maskiert(f))
                fragmente.append({{it.fragment().position(), it.fragment().length()}, f});
        }
    }
    for (const auto& b : bloecke) {
        QTextCursor c(doc);
        c.setPosition(b.first);
        c.setBlockCharFormat(b.second);
    }
    for (const auto& f : fragmente) {
        QTextCursor c(doc);
        c.setPosition(f.first.first);
        c.setPosition(f.first.first + f.first.second, QTextCursor::KeepAnchor);
        c.setCharFormat(f.second);
    }
}

// Qt's reader adds the left and right margins of the list item a nested list stands in
// to the nested list's items, where its writer writes each item's own margins inside that
// item: a nested item would move further in at every save. Where a list item has such a
// margin, the copy is read back as Qt reads it, and what an item gained is taken off its
// own margins before it is written.
void verschachtelteRaender(QTextDocument* doc)
{
    QList<QPair<qreal, qreal>> gewollt; // each block's margins, left and right
    bool raender = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        gewollt.append({b.blockFormat().leftMargin(), b.blockFormat().rightMargin()});
        raender = raender || (b.textList() && (gewollt.last().first != 0 || gewollt.last().second != 0));
    }
    // What an item gains are the margins of the items it stands in as written, which
    // change as theirs are taken off: a pass for each depth of lists.
    for (int durchgang = 0; raender && durchgang < 16; ++durchgang) {
        QTextDocument gelesen;
        gelesen.setHtml(doc->toHtml());
        if (gelesen.blockCount() != doc->blockCount())
            return;
        QList<QPair<int, QTextBlockFormat>> neu;
        int i = 0;
        for (QTextBlock b = doc->begin(), g = gelesen.begin(); b.isValid() && g.isValid();
             b = b.next(), g = g.next(), ++i) {
            QTextBlockFormat f = b.blockFormat();
            const qreal links = gewollt.at(i).first - g.blockFormat().leftMargin();
            const qreal rechts = gewollt.at(i).second - g.blockFormat().rightMargin();
            if (!b.textList() || (qAbs(links) < 0.001 && qAbs(rechts) < 0.001))
                continue;
            f.setLeftMargin(f.leftMargin() + links);
            f.setRightMargin(f.rightMargin() + rechts);
            neu.append({b.position(), f});
        }
        raender = !neu.isEmpty();
        for (const auto& n : neu) {
            QTextCursor c(doc);
            c.setPosition(n.first);
            c.setBlockFormat(n.second);
        }
    }
}

// Qt's reader gives the anchor names before a text to its first character only, where
// its writer writes them once before a run of characters that all carry them: a second
// save would part the run. Names read for a longer run (elements within each other with
// names) stay on its first character, once each, and a character named as the one before
// it is named no more.
void ankerWieGelesen(QTextDocument* doc)
{
    QList<QPair<QPair<int, int>, QTextCharFormat>> neu;
    const auto ohneNamen = [](QTextCharFormat f) {
        f.clearProperty(QTextFormat::AnchorName);
        if (f.anchorHref().isEmpty())
            f.clearProperty(QTextFormat::IsAnchor);
        return f;
    };
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QStringList vorige;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            QStringList namen = f.anchorNames();
            namen.removeDuplicates();
            if (namen.isEmpty() || frag.length() < 1) {
                vorige.clear();
                continue;
            }
            const int pos = frag.position();
            if (namen == vorige) {
                neu.append({{pos, frag.length()}, ohneNamen(f)});
                vorige.clear();
                continue;
            }
            if (namen != f.anchorNames()) {
                QTextCharFormat erster = f;
                erster.setAnchorNames(namen);
                neu.append({{pos, 1}, erster});
            }
            if (frag.length() > 1)
                neu.append({{pos + 1, frag.length() - 1}, ohneNamen(f)});
            vorige = frag.length() > 1 ? QStringList() : namen;
        }
    }
    for (const auto& n : neu) {
        QTextCursor c(doc);
        c.setPosition(n.first.first);
        c.setPosition(n.first.first + n.first.second, QTextCursor::KeepAnchor);
        c.setCharFormat(n.second);
    }
}

QString seitenRegel(const Textdokument::Seite& s)
{
    return QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }")
        .arg(pt(s.breite), pt(s.hoehe), pt(s.oben), pt(s.rechts), pt(s.unten), pt(s.links));
}

// Reads @page out of a style text into the document's page, the rule of that name when
// one is given. A declaration whose value is not lengths alone is none (as CSS has it):
// "size: 595pt text-decoration: 10pt" of a damaged style is no page 10 points high.
bool seitenRegelLesen(const QString& css, Textdokument::Seite* s, const QString& name = QString())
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

// The page of an HTML file: its unnamed @page rule, and over it the named one of the
// section the body begins with, where a rule gives that section's class a page (as word
// processors export theirs: "@page WordSection1 {...}" with "div.WordSection1
// {page:WordSection1}" and the body in <div class=WordSection1>). Qt keeps no class of
// an element, so the section is the first class in the body that a rule gives a page.
bool htmlSeiteLesen(const QString& html, Textdokument::Seite* s)
{
    bool gelesen = seitenRegelLesen(html, s);
    static const QRegularExpression benannt(QStringLiteral("@page\\s+[A-Za-z_-][A-Za-z0-9_-]*\\s*\\{"));
    if (!html.contains(benannt))
        return gelesen;
    static const QRegularExpression regel(
        QStringLiteral("\\.([A-Za-z_-][A-Za-z0-9_-]*)\\s*\\{(?:[^}]*?[;\\s])?page\\s*:\\s*([A-Za-z_-][A-Za-z0-9_-]*)"));
    QHash<QString, QString> seiten; // class -> page name
    for (auto it = regel.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        seiten.insert(m.captured(1), m.captured(2));
    }
    static const QRegularExpression koerper(QStringLiteral("<body[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype anfang = html.indexOf(koerper);
    if (seiten.isEmpty() || anfang < 0)
        return gelesen;
    static const QRegularExpression klasse(QStringLiteral("\\sclass\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto it = klasse.globalMatch(html, anfang); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString klassen = m.captured(1) + m.captured(2) + m.captured(3);
        for (const QString& k : klassen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = seiten.value(k);
            if (!name.isEmpty())
                return seitenRegelLesen(html, s, name) || gelesen;
        }
    }
    return gelesen;
}

// The text of an HTML file in the code page it declares (by a byte order mark or a meta
// element, charset or http-equiv), UTF-8 where it declares none. Where UTF-8 was to be
// read but the bytes are none, and where the declared code page is one this system does
// not know, the file is read as plain text is: UTF-8, else Windows-1252.
QString htmlText(const QByteArray& daten)
{
    QStringDecoder dekoder = QStringDecoder::decoderForHtml(daten);
    if (!dekoder.isValid())
        return SatzDatei::dekodieren(daten);
    const QString html = dekoder.decode(daten);
    if (dekoder.hasError() && qstrcmp(dekoder.name(), "UTF-8") == 0)
        return SatzDatei::dekodieren(daten);
    return html;
}

// ---- what an HTML file names ----

// The largest picture file an HTML file may take in beside it.
constexpr qint64 kBildDateiHoechstens = 64 * 1024 * 1024;

// The part an HTML file is read into. Qt's own loader would take any local file the text
// names: by absolute path, as a file: URL, a device even, and a relative name from the
// folder the program was started in. Here a resource comes from a data: URL, or from a
// regular file beside the HTML file (its name resolved against that folder, never leading
// out of it, of a bounded size); nothing else is read. Read, the part loads nothing more.
class HtmlTeil : public QTextDocument
{
public:
    explicit HtmlTeil(const QString& ordner) : m_ordner(ordner) {}
    void beenden()
    {
        m_beendet = true;
        m_geladen.clear();
    }
    // The bytes read for a resource; null where none were.
    QByteArray gelesen(const QUrl& name) const { return m_geladen.value(name.toString()); }

protected:
    QVariant loadResource(int typ, const QUrl& name) override
    {
        if (m_beendet)
            return QVariant();
        const QString schluessel = name.toString();
        if (!m_geladen.contains(schluessel))
            m_geladen.insert(schluessel, laden(name, typ));
        const QByteArray& daten = m_geladen[schluessel];
        if (daten.isNull())
            return QVariant();
        if (typ != ImageResource)
            return daten;
        // A picture only in a raster format, as its bytes show: an SVG would load the
        // files it names.
        const QImage bild = Rasterbild::bildLesen(daten);
        if (bild.isNull())
            return QVariant();
        return bild;
    }

private:
    QByteArray laden(const QUrl& name, int typ) const
    {
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            const QString url = name.toString(QUrl::FullyEncoded);
            const qsizetype komma = url.indexOf(QLatin1Char(','));
            if (komma < 0)
                return QByteArray();
            const QByteArray inhalt = QByteArray::fromPercentEncoding(url.mid(komma + 1).toLatin1());
            if (url.left(komma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
                return QByteArray::fromBase64(inhalt);
            return inhalt;
        }
        const QString relativ = name.path();
        if (m_ordner.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || relativ.isEmpty() ||
            QDir::isAbsolutePath(relativ) || relativ.startsWith(QLatin1Char('\\')))
            return QByteArray();
        const QString ordner = QFileInfo(m_ordner).canonicalFilePath();
        const QFileInfo datei(QDir(m_ordner).absoluteFilePath(relativ));
        const QString echt = datei.canonicalFilePath();
        if (ordner.isEmpty() || echt.isEmpty() || !echt.startsWith(ordner + QLatin1Char('/')))
            return QByteArray();
        const QFileInfo ziel(echt);
        if (!ziel.isFile() || ziel.size() > kBildDateiHoechstens)
            return QByteArray();
        QFile f(echt);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        // A picture file of no raster format is not read beyond its first bytes, which
        // tell that it does not decode.
        const bool raster = typ != ImageResource || Rasterbild::bildFormat(f.peek(8));
        QByteArray daten = f.read(raster ? kBildDateiHoechstens + 1 : 8);
        if (daten.size() > kBildDateiHoechstens)
            return QByteArray();
        if (daten.isNull())
            daten = QByteArray("");
        return daten;
    }

    QString m_ordner;
    bool m_beendet = false;
    QHash<QString, QByteArray> m_geladen;
};

// ---- tables in HTML ----

// The file as the refusal of its tables names it (htmltabellen.h holds the bounds).
QString htmlWer(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return QObject::tr("Das Dokument");
    const QString aus = QObject::tr("Die Datei \u201E%1\u201C").arg(QFileInfo(dateiname).fileName());
    return aus;
}

// A style file name from a document as a plain name in the HTML's folder: its last part
// after any "/" or "\\"; empty when nothing usable is left.
QString schlichterStilName(const QString& name)
{
    const QString n =
        name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        return QString();
    for (const QChar z : n)
        if (z.unicode() < 0x20 || z.unicode() == 0x7f)
            return QString();
    return n;
}

} // namespace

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
    const bool seite = seitenRegelLesen(css, &s);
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

QByteArray htmlSchreiben(const Textdokument& dok, QByteArray* stilDatei)
{
    return htmlMitStilVerweis(dok, stilDatei, schlichterStilName(dok.stilDatei()));
}

QByteArray htmlMitStilVerweis(const Textdokument& dok, QByteArray* stilDatei, const QString& stilName)
{
    std::unique_ptr<QTextDocument> klon(dok.koerper()->clone());
    // Fields become their text (hyperlinks a link), images carry their data.
    const QList<int> felder = TextInhalt::felder(klon.get());
    for (int i = int(felder.size()) - 1; i >= 0; --i) {
        const int pos = TextInhalt::feldPosition(klon.get(), felder.at(i));
        QTextCursor c(klon.get());
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat();
        QTextCharFormat neu = TextInhalt::ohneObjekt(f);
        if (f.intProperty(FeldTyp) == Textdokument::FeldHyperlink && !f.stringProperty(FeldZiel).isEmpty()) {
            neu.setAnchor(true);
            neu.setAnchorHref(f.stringProperty(FeldZiel));
        }
        c.insertText(f.intProperty(FeldTyp) == Textdokument::FeldSeitenzahl ? QString() : f.stringProperty(FeldText),
                     neu);
    }
    for (QTextBlock b = klon->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            const Textdokument::Bild* bild = dok.bild(f.name());
            // Bytes in a data: URL the store did not take as a picture (an SVG) are not
            // handed on.
            if (!bild && !f.name().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                continue;
            QByteArray png;
            QBuffer puffer(&png);
            puffer.open(QIODevice::WriteOnly);
            if (bild)
                bild->bild.save(&puffer, "PNG");
            f.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
            QTextCursor c(klon.get());
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    familienMaskieren(klon.get());
    // The page stays out of the root frame (the style's @page rule carries it): Qt writes a
    // root frame of its own as a table, and in one its reader puts a second empty paragraph
    // before a first one that is empty, one more at every save and opening.
    QTextFrameFormat wurzel;
    wurzel.setMargin(klon->documentMargin());
    klon->rootFrame()->setFrameFormat(wurzel);
    verschachtelteRaender(klon.get());
    QString html = klon->toHtml();
    QString stil;
    switch (dok.htmlStil()) {
    case 1:
        stil = QStringLiteral("<style type=\"text/css\">\n") + QString::fromUtf8(cssSchreiben(dok)) +
               QStringLiteral("</style>\n");
        break;
    case 2:
    case 3:
        stil = QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\" />\n")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(stilName)));
        if (stilDatei)
            *stilDatei = cssSchreiben(dok);
        break;
    default: break;
    }
    if (!stil.isEmpty()) {
        const int kopfEnde = int(html.indexOf(QLatin1String("</head>")));
        if (kopfEnde >= 0)
            html.insert(kopfEnde, stil);
    }
    return html.toUtf8();
}

bool htmlLesen(const QByteArray& daten, Textdokument& ziel, QString* meldung, const QString& ordner,
               const QString& dateiname, QString* hinweis)
{
    QString html = htmlText(daten);
    Textdokument::Seite s = ziel.seite();
    const bool seite = htmlSeiteLesen(html, &s);
    // Its tables are held to the bounds before Qt builds them, and again in what it built.
    const QString wer = htmlWer(dateiname);
    if (!HtmlTabellen::vorbereiten(html, wer, meldung))
        return false;
    if (seite)
        ziel.setzeSeite(s);
    auto* doc = new HtmlTeil(ordner);
    Textdokument::rohesTeil(doc);
    // Embedded pictures go into the document before Qt reads the text, so it finds them.
    static const QRegularExpression datenBild(QStringLiteral("src=\"(data:image/[^;\"]+;base64,([^\"]+))\""));
    for (auto it = datenBild.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
        const QString name = ziel.bildAufnehmenDaten(bytes, nullptr);
        if (!name.isEmpty())
            doc->addResource(QTextDocument::ImageResource, QUrl(m.captured(1)), ziel.bild(name)->bild);
    }
    doc->setHtml(html);
    if (!HtmlTabellen::begrenzen(doc, wer, meldung)) {
        delete doc;
        return false;
    }
    // Images: into the store under their key, at the size Qt read. A picture whose bytes
    // were read but do not decode (damaged, or of a format such as SVG) is left out and
    // named; one with no bytes to read (not beside the file) stays the reference it was.
    QList<QPair<int, int>> auszulassen;
    int beschaedigt = 0;
    int andere = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat f = frag.charFormat().toImageFormat();
            QString name;
            QByteArray bytes;
            if (f.name().startsWith(QLatin1String("data:"))) {
                bytes = QByteArray::fromBase64(f.name().section(QLatin1Char(','), 1).toLatin1());
                if (bytes.isNull())
                    bytes = QByteArray("");
                name = ziel.bildAufnehmenDaten(bytes, nullptr);
            } else {
                const QImage bild = doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                if (!bild.isNull()) {
                    QByteArray png;
                    QBuffer puffer(&png);
                    puffer.open(QIODevice::WriteOnly);
                    bild.save(&puffer, "PNG");
                    name = ziel.bildAufnehmenDaten(png, nullptr);
                } else {
                    bytes = doc->gelesen(QUrl(f.name()));
                }
            }
            if (name.isEmpty()) {
                if (!bytes.isNull()) {
                    (Rasterbild::bildFormat(bytes) ? beschaedigt : andere) += frag.length();
                    auszulassen.append({frag.position(), frag.length()});
                }
                continue;
            }
            const QImage& bild = ziel.bild(name)->bild;
            f.setName(name);
            if (f.width() <= 0)
                f.setWidth(bild.width());
            if (f.height() <= 0)
                f.setHeight(bild.height() * f.width() / qMax(1, bild.width()));
            QTextCursor c(doc);
            c.setPosition(frag.position());
            c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    for (qsizetype i = auszulassen.size() - 1; i >= 0; --i) {
        QTextCursor c(doc);
        c.setPosition(auszulassen.at(i).first);
        c.setPosition(auszulassen.at(i).first + auszulassen.at(i).second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    ankerWieGelesen(doc);
    if (hinweis) {
        QStringList teile;
        if (beschaedigt > 0)
            teile << (beschaedigt == 1 ? QObject::tr("1 beschädigtes Bild")
                                       : QObject::tr("%1 beschädigte Bilder").arg(beschaedigt));
        if (andere > 0)
            teile << (andere == 1 ? QObject::tr("1 Bild in einem anderen Format")
                                  : QObject::tr("%1 Bilder in anderen Formaten").arg(andere));
        *hinweis = teile.join(QStringLiteral(", "));
    }
    doc->beenden();
    ziel.teilErsetzen(16, doc);
    return true;
}

QString stilDateiPfad(const Textdokument& dok, const QString& htmlPfad)
{
    if (dok.htmlStil() != 2 && dok.htmlStil() != 3)
        return QString();
    const QFileInfo html(htmlPfad);
    const QDir ordner(html.absolutePath());
    QString name = schlichterStilName(dok.stilDatei());
    if (name.isEmpty() || ordner.absoluteFilePath(name) == html.absoluteFilePath())
        name = html.completeBaseName() + QStringLiteral(".css");
    if (ordner.absoluteFilePath(name) == html.absoluteFilePath())
        name = html.fileName() + QStringLiteral(".css");
    return ordner.absoluteFilePath(name);
}

bool stilOrtPruefen(const Textdokument& dok, const QString& htmlPfad, QString* meldung)
{
    QString grund;
    if (GanzeDatei::istVerknuepfung(htmlPfad, &grund)) {
        if (meldung)
            *meldung = QObject::tr("Die Datei %1 kann nicht gespeichert werden: %2").arg(htmlPfad, grund);
        return false;
    }
    // Option 2 writes the style sheet only where there is none yet (a link that points
    // nowhere included); a link to a file the user has is kept like that file.
    const QString pfad = stilDateiPfad(dok, htmlPfad);
    if (pfad.isEmpty() || (dok.htmlStil() == 2 && QFileInfo::exists(pfad)) || !GanzeDatei::istVerknuepfung(pfad))
        return true;
    if (meldung)
        *meldung = QObject::tr("Die Formatvorlagen dieses Dokuments gehören in die Datei \u201E%1\u201C neben der "
                               "HTML-Datei. Dort steht aber eine Verknüpfung auf eine andere Stelle, und durch eine "
                               "Verknüpfung hindurch wird nichts geschrieben.\nDas Dokument wurde nicht gespeichert. "
                               "Entfernen Sie die Verknüpfung, oder speichern Sie es in einem anderen Ordner.")
                       .arg(QFileInfo(pfad).fileName());
    return false;
}

QString stilDateiErsetzt(const Textdokument& dok, const QString& htmlPfad)
{
    const QString pfad = stilDateiPfad(dok, htmlPfad);
    const QFileInfo datei(pfad);
    if (pfad.isEmpty() || dok.htmlStil() == 2 || !datei.exists() || datei.isSymLink())
        return QString();
    const QByteArray stil = cssSchreiben(dok);
    if (datei.isFile() && !datei.isSymLink() && datei.size() == stil.size()) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly) && f.read(stil.size() + 1) == stil)
            return QString();
    }
    return pfad;
}

} // namespace Textformate
