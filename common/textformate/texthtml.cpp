// HTML written through Qt's writer (declared in textformate.h), with the page style as the
// document's HTML option says, and where the style sheet of a saved HTML file goes.
// Nothing here writes a file: the writes are textformate.cpp's; the reading is
// htmllesen.cpp's, the style sheet textcss.cpp's.
#include "textformate/textformate.h"

#include "dateien/ganzedatei.h"
#include "textformate/textcss.h"
#include "textmodell/textinhalt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <memory>

using namespace TextEigenschaft;

namespace {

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
                fam = TextCss::textInnen(fam, true);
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
        fam = TextCss::textInnen(fam, true);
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

// Qt's writer leaves a list open across a table that stands between its items or holds
// some of them in its cells, and its reader, like a browser, indents a table inside a
// list by the list's indent: the table would move right at every save. Where a list so
// spans a table, the copy is read back as Qt reads it, and what each table gained is
// taken off its own left margin before it is written.
void tabellenInListen(QTextDocument* doc)
{
    QHash<QTextList*, QPair<int, int>> spannen; // the first and the last item's place
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (QTextList* l = b.textList()) {
            auto it = spannen.find(l);
            if (it == spannen.end())
                spannen.insert(l, {b.position(), b.position()});
            else
                it->second = b.position();
        }
    const QList<QTextTable*> tabellen = TextInhalt::tabellen(doc);
    const bool umspannt = std::any_of(tabellen.cbegin(), tabellen.cend(), [&](const QTextTable* t) {
        return std::any_of(spannen.cbegin(), spannen.cend(), [&](const QPair<int, int>& s) {
            return s.first < t->firstPosition() && s.second > t->firstPosition();
        });
    });
    if (!umspannt)
        return;
    QList<qreal> gewollt;
    for (const QTextTable* t : tabellen)
        gewollt.append(t->format().leftMargin());
    // A table in a table in a list gains what the outer one is given too: a pass for
    // each depth.
    for (int durchgang = 0; durchgang < 16; ++durchgang) {
        QTextDocument gelesen;
        gelesen.setHtml(doc->toHtml());
        const QList<QTextTable*> wieGelesen = TextInhalt::tabellen(&gelesen);
        if (wieGelesen.size() != tabellen.size())
            return;
        bool geaendert = false;
        for (qsizetype i = 0; i < tabellen.size(); ++i) {
            const qreal mehr = wieGelesen.at(i)->format().leftMargin() - gewollt.at(i);
            if (qAbs(mehr) < 0.001)
                continue;
            QTextTableFormat f = tabellen.at(i)->format();
            f.setLeftMargin(f.leftMargin() - mehr);
            tabellen.at(i)->setFormat(f);
            geaendert = true;
        }
        if (!geaendert)
            return;
    }
}

// Qt's writer writes a block that draws a rule as the rule alone, and drops what else it
// holds: text after a rule that a reader, a paste or an older save left in the rule's
// block (Qt's reader does so after "<hr><img>"). In the copy that text goes into a block
// of its own after the rule, with the rule's paragraph format otherwise, so every word is
// written.
void regelnOhneText(QTextDocument* doc)
{
    QList<int> regeln;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.length() > 1 && b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            regeln.append(b.position());
    // From the back, so that the blocks made do not move the places still to come.
    for (qsizetype i = regeln.size() - 1; i >= 0; --i) {
        QTextCursor c(doc);
        c.setPosition(regeln.at(i));
        QTextBlockFormat text = c.blockFormat();
        text.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        c.insertBlock(text, c.blockCharFormat());
    }
}

// Qt's reader gives every table it reads its four margins, where its writer writes them
// only for a table that has them: a table made here or read from RTF would gain them at
// its first opening, and the second save would differ from the first. The copy's tables
// carry them, as they are, before they are written.
void tabellenRaender(QTextDocument* doc)
{
    for (QTextTable* t : TextInhalt::tabellen(doc)) {
        QTextTableFormat f = t->format();
        f.setTopMargin(f.topMargin());
        f.setBottomMargin(f.bottomMargin());
        f.setLeftMargin(f.leftMargin());
        f.setRightMargin(f.rightMargin());
        t->setFormat(f);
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

// Qt's writer gives a list item whose paragraph has a font two style attributes, the
// font's and the paragraph's, and a reader, like a browser, takes the first: the item's
// margins would be lost at the next opening. In one pass over what Qt wrote, the style
// values of a tag go into its first style attribute, in the order written (a later
// declaration still wins over an earlier one); of any other attribute named twice the
// first stays, as a browser reads it. Text, comments and end tags pass as they stand.
QString einAttributJe(const QString& html)
{
    const auto leer = [](QChar z) {
        return z == QLatin1Char(' ') || z == QLatin1Char('\t') || z == QLatin1Char('\n') || z == QLatin1Char('\r') ||
               z == QLatin1Char('\f');
    };
    struct Attribut {
        qsizetype anfang, ende; // the whole attribute
        QString name;
        QString wert; // as written between its quotes, for a double-quoted value
    };
    const qsizetype n = html.size();
    QString aus;
    aus.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype auf = html.indexOf(QLatin1Char('<'), i);
        if (auf < 0 || auf + 1 >= n) {
            aus += QStringView(html).mid(i);
            break;
        }
        aus += QStringView(html).mid(i, auf - i);
        if (QStringView(html).mid(auf, 4) == QLatin1String("<!--")) {
            const qsizetype ende = html.indexOf(QLatin1String("-->"), auf + 4);
            i = ende < 0 ? n : ende + 3;
            aus += QStringView(html).mid(auf, i - auf);
            continue;
        }
        if (!html.at(auf + 1).isLetter()) {
            aus += html.at(auf);
            i = auf + 1;
            continue;
        }
        // A start tag: its name, then its attributes up to the ">" outside any quotes.
        qsizetype p = auf + 1;
        while (p < n && !leer(html.at(p)) && html.at(p) != QLatin1Char('>') && html.at(p) != QLatin1Char('/'))
            ++p;
        const qsizetype nameEnde = p;
        QList<Attribut> attribute;
        bool doppelt = false;
        for (;;) {
            while (p < n && (leer(html.at(p)) ||
                             (html.at(p) == QLatin1Char('/') && p + 1 < n && html.at(p + 1) != QLatin1Char('>'))))
                ++p;
            if (p >= n || html.at(p) == QLatin1Char('>') || html.at(p) == QLatin1Char('/'))
                break;
            Attribut a;
            a.anfang = p;
            while (p < n && !leer(html.at(p)) && html.at(p) != QLatin1Char('=') && html.at(p) != QLatin1Char('>') &&
                   html.at(p) != QLatin1Char('/'))
                ++p;
            a.name = html.mid(a.anfang, p - a.anfang).toLower();
            qsizetype q = p;
            while (q < n && leer(html.at(q)))
                ++q;
            if (q < n && html.at(q) == QLatin1Char('=')) {
                for (++q; q < n && leer(html.at(q));)
                    ++q;
                const QChar zeichen = q < n ? html.at(q) : QChar();
                if (zeichen == QLatin1Char('"') || zeichen == QLatin1Char('\'')) {
                    const qsizetype zu = html.indexOf(zeichen, q + 1);
                    p = zu < 0 ? n : zu + 1;
                    a.wert = html.mid(q + 1, (zu < 0 ? n : zu) - q - 1);
                    if (zeichen == QLatin1Char('\''))
                        a.wert.replace(QLatin1Char('"'), QLatin1String("&quot;"));
                } else {
                    for (p = q; p < n && !leer(html.at(p)) && html.at(p) != QLatin1Char('>');)
                        ++p;
                    a.wert = html.mid(q, p - q).replace(QLatin1Char('"'), QLatin1String("&quot;"));
                }
            }
            a.ende = p;
            for (const Attribut& vorher : attribute)
                doppelt = doppelt || vorher.name == a.name;
            attribute.append(a);
        }
        const qsizetype zu = p < n ? html.indexOf(QLatin1Char('>'), p) : -1;
        i = zu < 0 ? n : zu + 1;
        if (!doppelt || zu < 0) {
            aus += QStringView(html).mid(auf, i - auf);
            continue;
        }
        static const QRegularExpression endetMitZeichen(QStringLiteral("&#?[A-Za-z0-9]+;$"));
        QString stil;
        for (const Attribut& a : attribute) {
            if (a.name != QLatin1String("style") || a.wert.trimmed().isEmpty())
                continue;
            const QString bisher = stil.trimmed();
            if (!bisher.isEmpty() && (!bisher.endsWith(QLatin1Char(';')) || bisher.contains(endetMitZeichen)))
                stil += QLatin1Char(';');
            stil += a.wert;
        }
        aus += QStringView(html).mid(auf, nameEnde - auf);
        QStringList geschrieben;
        for (const Attribut& a : attribute) {
            if (geschrieben.contains(a.name))
                continue;
            geschrieben.append(a.name);
            aus += QLatin1Char(' ');
            if (a.name == QLatin1String("style"))
                aus += QStringLiteral("style=\"") + stil + QLatin1Char('"');
            else
                aus += QStringView(html).mid(a.anfang, a.ende - a.anfang);
        }
        aus += QStringView(html).mid(attribute.last().ende, i - attribute.last().ende);
    }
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
    regelnOhneText(klon.get());
    tabellenRaender(klon.get());
    verschachtelteRaender(klon.get());
    tabellenInListen(klon.get());
    QString html = einAttributJe(klon->toHtml());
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
