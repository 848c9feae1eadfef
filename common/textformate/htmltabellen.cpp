#include "textformate/htmltabellen.h"

#include "textformate/htmlbaum.h"
#include "textformate/htmlschreiber.h"
#include "textformate/htmlvorlauf.h"
#include "textmodell/tabellengrenzen.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

using Tabellengrenzen::Spalten;
using Tabellengrenzen::Tiefe;
using Tabellengrenzen::Zellen;

// Qt reads only what stands between these marks of a fragment copied from elsewhere;
// *istTeil tells whether the text is one.
QString fragment(const QString& html, bool* istTeil)
{
    const qsizetype anfang = html.indexOf(QLatin1String("<!--StartFragment-->"));
    *istTeil = anfang >= 0;
    if (anfang < 0)
        return html;
    const QLatin1String kopf("<meta name=\"qrichtext\" content=\"1\" />");
    const qsizetype ende = html.indexOf(QLatin1String("<!--EndFragment-->"));
    QString teil = anfang < ende ? html.mid(anfang, ende - anfang) : html.mid(anfang);
    if (html.contains(kopf))
        teil.prepend(kopf);
    return teil;
}

// Whether the text is a file of the suite's own, which Qt's writer made: it begins as
// that writer begins its files (a fragment copied from one is given that head above). The
// mark elsewhere, in a body or after text, makes no file one of ours.
bool eigene(const QString& text)
{
    static const QRegularExpression kopf(
        QStringLiteral(R"(\A\s*(<!DOCTYPE[^<>]*>\s*)?(<html><head>)?<meta name="qrichtext" content="1" />)"),
        QRegularExpression::CaseInsensitiveOption);
    return kopf.match(text).hasMatch();
}

// Qt reads a file marked as its own without the line feeds in its text, for its writer
// writes a line break as "<br />" and a line feed only before a block or a block's end.
// Any other, in a file someone else gave that mark, a browser shows as a space: in what
// is handed to Qt (whose every "<" begins a tag and whose tags hold no ">") it is one.
void zeilenwechselAlsLeerraum(QString& html)
{
    static const QRegularExpression block(
        QStringLiteral(
            R"(\A</?(p|div|h[1-6]|ul|ol|li|dl|dt|dd|blockquote|pre|center|table|tr|td|th|hr|body|html)[\s/>])"),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype i = 0;
    while (i < html.size()) {
        if (html.at(i) == QLatin1Char('<')) {
            const qsizetype ende = html.indexOf(QLatin1Char('>'), i);
            i = ende < 0 ? html.size() : ende + 1;
            continue;
        }
        qsizetype naechstes = html.indexOf(QLatin1Char('<'), i);
        if (naechstes < 0)
            naechstes = html.size();
        qsizetype leer = naechstes; // where the white space before the next tag begins
        while (leer > i && html.at(leer - 1).isSpace())
            --leer;
        const bool vorBlock = naechstes == html.size() || block.match(QStringView(html).mid(naechstes, 13)).hasMatch();
        for (qsizetype p = i; p < naechstes; ++p) {
            if (html.at(p) == QLatin1Char('\n') && (p < leer || !vorBlock))
                html[p] = QLatin1Char(' ');
        }
        i = naechstes;
    }
}

// ---- the part Qt built ----

// A paragraph of a frame made flat: its formats and its pieces of text.
struct Absatz {
    QTextBlockFormat format;
    QTextCharFormat marke;
    QList<std::pair<QString, QTextCharFormat>> stuecke;
};

// The mark of a cell's first paragraph is where Qt keeps the cell's format.
QTextCharFormat ohneZelle(QTextCharFormat f)
{
    f.setObjectIndex(-1);
    f.clearProperty(QTextFormat::ObjectType);
    for (int p = QTextFormat::TableCellRowSpan; p <= QTextFormat::TableCellRightBorderBrush; ++p)
        f.clearProperty(p);
    return f;
}

// The frame's paragraphs, those of the frames inside it too, in its place one after another.
void ebnen(QTextFrame* rahmen)
{
    QTextDocument* doc = rahmen->document();
    const int anfang = rahmen->firstPosition();
    const int ende = rahmen->lastPosition();
    QList<Absatz> absaetze;
    for (QTextBlock b = doc->findBlock(anfang); b.isValid() && b.position() <= ende; b = b.next()) {
        Absatz a{b.blockFormat(), ohneZelle(b.charFormat()), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            a.stuecke.append({it.fragment().text(), it.fragment().charFormat()});
        absaetze.append(a);
    }
    // Removed, the frame leaves the paragraphs before and after it as one.
    const QTextBlock danach = doc->findBlock(ende + 1);
    const QTextBlockFormat danachFormat = danach.blockFormat();
    const QTextCharFormat danachMarke = danach.charFormat();
    QTextCursor c(doc);
    c.setPosition(anfang - 1);
    c.setPosition(ende + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    for (const Absatz& a : std::as_const(absaetze)) {
        c.insertBlock(a.format, a.marke);
        for (const auto& [text, format] : a.stuecke)
            c.insertText(text, format);
    }
    c.insertBlock(danachFormat, danachMarke);
}

} // namespace

namespace HtmlTabellen {

bool vorbereiten(QString& html, const QString& wer, QString* meldung, Umfang* umfang)
{
    bool teil = false;
    QString text = fragment(html, &teil);
    // A NUL is U+FFFD as browsers read it, and a line ends in a line feed alone, as the
    // standard's reading of the input makes it (Qt drops a carriage return).
    text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool eigen = eigene(text);
    text = HtmlVorlauf::vorlaufen(text, eigen, teil);
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > INT_MAX) {
        if (meldung)
            *meldung = Tabellengrenzen::zuVieleZellen(wer);
        return false;
    }
    HtmlBaum::Baum baum = HtmlBaum::lesen(bytes, teil, eigen);
    HtmlBaum::Geschrieben g = HtmlBaum::schreiben(baum, wer);
    if (umfang)
        *umfang = g.umfang;
    if (!g.ablehnung.isEmpty()) {
        if (meldung)
            *meldung = g.ablehnung;
        return false;
    }
    html = std::move(g.html);
    if (eigen)
        zeilenwechselAlsLeerraum(html);
    return true;
}

bool begrenzen(QTextDocument* doc, const QString& wer, QString* meldung)
{
    qint64 zellen = 0;
    QList<QTextFrame*> zuTief;
    std::vector<std::pair<QTextFrame*, int>> offen{{doc->rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, tiefe] = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            const auto* t = qobject_cast<QTextTable*>(kind);
            if (!t) {
                offen.push_back({kind, tiefe});
                continue;
            }
            if (t->columns() > Spalten) {
                if (meldung)
                    *meldung = Tabellengrenzen::zuVieleSpalten(wer, t->columns());
                return false;
            }
            zellen += qint64(t->rows()) * t->columns();
            if (tiefe + 1 > Tiefe)
                zuTief.append(kind);
            else
                offen.push_back({kind, tiefe + 1});
        }
    }
    if (zellen > Zellen) {
        if (meldung)
            *meldung = Tabellengrenzen::zuVieleZellen(wer);
        return false;
    }
    // From the last one on, so that the places of those before stay as they are.
    std::sort(zuTief.begin(), zuTief.end(),
              [](const QTextFrame* a, const QTextFrame* b) { return a->firstPosition() > b->firstPosition(); });
    for (QTextFrame* rahmen : std::as_const(zuTief))
        ebnen(rahmen);
    return true;
}

} // namespace HtmlTabellen
