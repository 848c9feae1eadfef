/*
 * Builds a sample document and turns documents into lines of text, so that a document saved and
 * loaded again can be held against the one it came from. einsVonJedem writes into the caller's
 * Textdokument through the TextInhalt functions and plain Qt cursors, and leaves two PNG files in
 * the folder it is given. beschreibung reads settings, styles and fixed images, then hands the
 * root frame of each part to bloeckeBeschreiben, which words paragraphs, runs and colours with
 * absatz, zeichen and farbe. Lengths set through einheiten are read back through twips. pdfSeiten
 * stands apart and looks only at the bytes of a PDF.
 */
#pragma once
// A small word-processing document with one of each thing the text layer keeps, and a
// plain description of a document that two documents can be compared by.
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace TextFixture {

// Encodes into memory: the buffer writes straight into png, so the bytes are complete once save
// returns.
inline QByteArray pngBild(int breite, int hoehe, const QColor& farbe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    // PNG stores its resolution in dots per metre. At 3780 a picture 40 pixels wide is 40/96 inch,
    // or 600 twips.
    bild.setDotsPerMeterX(3780); // 96 dpi
    bild.setDotsPerMeterY(3780);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

// The folder must exist, since QFile creates the file but no folders above it. A file of the same
// name is emptied first.
inline QString bildDatei(const QString& ordner, const QString& name, const QColor& farbe)
{
    const QString pfad = ordner + QLatin1Char('/') + name;
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(pngBild(40, 20, farbe));
    return pfad;
}

// Fills an empty document: page and header/footer settings, a style, formatted text,
// alignment, indents, tab stops, a paragraph frame, a page break, named and hyperlink
// fields, a page number, an inline and a fixed image, a bullet and a numbered list and a
// table with an id and a merged cell.
inline void einsVonJedem(Textdokument& dok, const QString& ordner)
{
    using namespace TextInhalt;
    dok.setzeSeite({11906, 16837, 1417, 1134, 1134, 1000});
    // 15 is 1 + 2 + 4 + 8, the codes of the loop below, which puts a cursor on each of these parts
    // without a null test; all four must exist by then.
    dok.setzeKopfFussMenge(15);
    // Header and footer get different distances, so swapping the two changes the kopffuss line of
    // beschreibung.
    dok.setzeKopfFussAbstand(Textdokument::Kopf, 700);
    dok.setzeKopfFussAbstand(Textdokument::Fuss, 800);
    dok.setzeHtmlStil(3);
    dok.setzeStilDatei(QStringLiteral("brief.css"));
    Textdokument::Stil stil;
    stil.name = QStringLiteral("Überschrift 1");
    stil.zeichen.setFontWeight(QFont::Bold);
    stil.zeichen.setFontPointSize(14);
    stil.absatz.setAlignment(Qt::AlignHCenter);
    stil.absatz.setBottomMargin(Textdokument::einheiten(240));
    // stilAnwenden further down is given only the style's name, so the style has to be in the
    // document before the body is written.
    dok.setzeStil(stil);

    // Part 1 gets "Kopf Seite " and part 4 "Teil 4 ", each followed by a page number field; parts
    // 2 and 8 get their text alone.
    for (int code : {1, 2, 4, 8}) {
        QTextCursor k(dok.teil(code));
        einfuegen(k, code == 1 ? QStringLiteral("Kopf Seite ") : QStringLiteral("Teil %1 ").arg(code));
        if (code == 1 || code == 4)
            feldEinfuegen(dok, k, QString(), Textdokument::FeldSeitenzahl);
    }

    QTextCursor c(dok.koerper());
    einfuegen(c, QStringLiteral("Titel"));
    stilAnwenden(dok, c, stil.name);
    einfuegen(c, QStringLiteral("\r\n"));
    // A paragraph begun after the title would carry on its look. setCharFormat and setBlockFormat
    // replace the whole format instead of merging, so bold, 14 points, centring and the style name
    // do not reach the text that follows.
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    normal.setFontPointSize(10);
    c.setCharFormat(normal);
    QTextBlockFormat links;
    // AlignAbsolute keeps left meaning left even in a right-to-left paragraph.
    links.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    links.setBottomMargin(0);
    links.clearProperty(TextEigenschaft::StilName);
    c.setBlockFormat(links);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontPointSize(12);
    f.setFontWeight(QFont::Bold);
    // Each run with a format of its own becomes one line of the description; this one ends in
    // {Courier New 12b -/-}. The next run changes the same format object, so it keeps the font and
    // size and ends in {Courier New 12iu -/-}.
    c.insertText(QStringLiteral("fett "), f);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(true);
    f.setFontUnderline(true);
    c.insertText(QStringLiteral("kursiv "), f);
    // Starting again from normal drops the font family, italics and underline of the run before.
    f = normal;
    f.setFontStrikeOut(true);
    f.setForeground(QColor(200, 0, 0));
    f.setBackground(QColor(255, 255, 0));
    // The euro sign and the curly quotes lie outside Latin-1, and backslash and braces are control
    // characters in RTF, so a writer has to encode or escape them.
    c.insertText(QStringLiteral("bunt äöüß €“”\\{}"), f);
    c.setCharFormat(normal);
    // A line separator breaks the line within the paragraph: both lines stay in one QTextBlock and
    // share its block format.
    c.insertText(QString(QChar::LineSeparator) + QStringLiteral("zweite Zeile"));

    einfuegen(c, QStringLiteral("\r\nrechts"));
    setzeAusrichtung(c, 1);
    einfuegen(c,
              QStringLiteral("\r\nBlocksatz mit Einzügen und genug Worten, damit er umbricht und sich sehen lässt."));
    setzeAusrichtung(c, 3);
    // Merging touches only the three properties set here, so the alignment just given stays. The
    // negative indent makes a hanging paragraph: the first line starts at 567 - 283 = 284 twips,
    // the others at 567.
    QTextBlockFormat einzug;
    einzug.setLeftMargin(Textdokument::einheiten(567));
    einzug.setRightMargin(Textdokument::einheiten(283));
    einzug.setTextIndent(Textdokument::einheiten(-283));
    c.mergeBlockFormat(einzug);

    einfuegen(c, QStringLiteral("\r\nName\tBetrag\t12,50"));
    setzeAusrichtung(c, 0);
    // The indents carry over into the new paragraph. They have to be set to 0 explicitly, since
    // merging a format without these properties would change nothing.
    QTextBlockFormat ohne;
    ohne.setLeftMargin(0);
    ohne.setRightMargin(0);
    ohne.setTextIndent(0);
    c.mergeBlockFormat(ohne);
    // Two stops for the two tab characters of this line; absatz lists each stop as position:type.
    setzeTabstopp(c, 1, 2, 5103);
    setzeTabstopp(c, 2, 4, 7000);

    einfuegen(c, QStringLiteral("\r\nIm Rahmen"));
    setzeTabstopp(c, 1, 1, 1440);
    setzeRahmen(c, 1 | 2 | 4 | 8 | 64 | 128);
    setzeRahmenBreite(c, 30);
    setzeRahmenAbstand(c, 100);

    einfuegen(c, QStringLiteral("\fNeue Seite: "));
    setzeRahmen(c, 0x0F00 | 32);
    feldEinfuegen(dok, c, QStringLiteral("Erika"), Textdokument::FeldNormal, QStringLiteral("Vorname"));
    einfuegen(c, QStringLiteral(" und "));
    feldEinfuegen(dok, c, QStringLiteral("Seite"), Textdokument::FeldHyperlink, QString(),
                  QStringLiteral("https://example.org/"));
    einfuegen(c, QStringLiteral(" Bild: "));
    bildEinfuegen(dok, c, bildDatei(ordner, QStringLiteral("rot.png"), Qt::red), nullptr);

    einfuegen(c, QStringLiteral("\r\nPunkt eins"));
    setzeListenTyp(c, 2);
    // Two paragraphs go in at once and the cursor ends in the second, so the list calls below work
    // on "Römisch eins" while "Punkt zwei" keeps what it took over from "Punkt eins".
    einfuegen(c, QStringLiteral("\r\nPunkt zwei\r\nRömisch eins"));
    setzeListenTyp(c, 0);
    setzeListenTyp(c, 4);
    setzeListenAttribut(c, 4, 1, 6);
    setzeListenAttribut(c, 4, 3, 1);
    einfuegen(c, QStringLiteral("\r\nRömisch zwei\r\nvor der Tabelle"));
    setzeListenTyp(c, 0);

    QTextTable* t = tabelleEinfuegen(c, 3, 2, 7);
    setzeZellText(t, 1, 1, QStringLiteral("Größe"));
    setzeZellText(t, 1, 2, QStringLiteral("Wert"));
    setzeZellText(t, 2, 1, QStringLiteral("a"));
    setzeZellText(t, 2, 2, QStringLiteral("b\r\nzweiter Absatz"));
    setzeZellText(t, 3, 1, QStringLiteral("über beide"));
    // mergeCells counts from 0 and setzeZellText from 1: row 2, column 0 here is the cell 3, 1
    // filled just above. It comes to span one row and two columns.
    t->mergeCells(2, 0, 1, 2);
    // setFormat replaces the whole table format, so the change starts from a copy of the current
    // one; a fresh format would lose what the table already carries.
    QTextTableFormat tf = t->format();
    tf.setBorder(Textdokument::einheiten(15));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 30), QTextLength(QTextLength::PercentageLength, 70)});
    t->setFormat(tf);
    einfuegen(c, QStringLiteral("Ende"));

    Textdokument::FestesBild fest;
    // The name bildAufnehmen returns is the link to the stored picture: beschreibung looks the
    // picture up by it with dok.bild.
    fest.name = dok.bildAufnehmen(bildDatei(ordner, QStringLiteral("blau.png"), Qt::blue), nullptr);
    fest.seite = 1;
    fest.x = 2000;
    fest.y = 3000;
    fest.breite = 600;
    fest.hoehe = 300;
    fest.abstand[0] = 10;
    fest.abstand[3] = 40;
    fest.speicherart = 1;
    fest.format = 2;
    dok.festesBildHinzufuegen(fest);
}

// A missing property and a brush without a style both give "-", so the two count as equal.
// Otherwise the colour comes out as #rrggbb, without its alpha value.
inline QString farbe(const QTextFormat& f, int eigenschaft)
{
    if (!f.hasProperty(eigenschaft))
        return QStringLiteral("-");
    const QBrush b = f.brushProperty(eigenschaft);
    return b.style() == Qt::NoBrush ? QStringLiteral("-") : b.color().name();
}

// What the format leaves open is filled from the document's default font, so a run that names the
// default family and one that names none read the same. Weights from DemiBold up count as bold.
// doc must not be null.
inline QString zeichen(const QTextCharFormat& f, const QTextDocument* doc)
{
    const QFont s = f.font().resolve(doc->defaultFont());
    return QStringLiteral("{%1 %2%3%4%5%6 %7/%8}")
        .arg(s.family())
        .arg(s.pointSizeF())
        .arg(s.weight() >= QFont::DemiBold ? "b" : "")
        .arg(s.italic() ? "i" : "")
        .arg(s.underline() ? "u" : "")
        .arg(s.strikeOut() ? "s" : "")
        .arg(farbe(f, QTextFormat::ForegroundBrush), farbe(f, QTextFormat::BackgroundBrush));
}

inline QString absatz(const QTextBlock& b)
{
    using namespace TextEigenschaft;
    const QTextBlockFormat f = b.blockFormat();
    QStringList tabs;
    for (const TextInhalt::Tabstopp& t : TextInhalt::tabstopps(b))
        tabs << QStringLiteral("%1:%2").arg(t.pos).arg(t.typ);
    // Stays empty outside a list, and otherwise brings its own leading space because it is set
    // right behind the style name. itemNumber counts from 0 within one QTextList, so a list that
    // fell apart into two shows as a number starting over.
    QString liste;
    if (const QTextList* l = b.textList())
        liste = QStringLiteral(" liste=%1/%2/%3 nr=%4")
                    .arg(int(l->format().style()))
                    .arg(l->format().intProperty(ListenEbene))
                    .arg(l->format().intProperty(ListenEinzug))
                    .arg(l->itemNumber(b));
    QTextCursor c(b);
    // Border width and distance give -1 when they are not set, which keeps an explicit 0 apart.
    // The mark at the end is the block's own character format, the one an empty paragraph passes
    // on to text typed into it.
    return QStringLiteral("p[a%1 l%2 r%3 e%4 o%5 u%6 tabs=%7 rahmen=%8/%9/%10 umbruch=%11 stil=%12%13 marke=%14]")
        .arg(TextInhalt::ausrichtung(c))
        .arg(Textdokument::twips(f.leftMargin()))
        .arg(Textdokument::twips(f.rightMargin()))
        .arg(Textdokument::twips(f.textIndent()))
        .arg(Textdokument::twips(f.topMargin()))
        .arg(Textdokument::twips(f.bottomMargin()))
        .arg(tabs.join(QLatin1Char(',')))
        .arg(f.intProperty(Rahmen))
        .arg(f.hasProperty(RahmenBreite) ? f.intProperty(RahmenBreite) : -1)
        .arg(f.hasProperty(RahmenAbstand) ? f.intProperty(RahmenAbstand) : -1)
        .arg(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? 1 : 0)
        .arg(f.stringProperty(StilName), liste, zeichen(b.charFormat(), b.document()));
}

// Appends to aus in document order. Each step of a frame iterator stands either on a child frame
// or on a block, never on both.
inline void bloeckeBeschreiben(QTextFrame* rahmen, QStringList& aus)
{
    using namespace TextEigenschaft;
    for (QTextFrame::iterator it = rahmen->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            QStringList breiten;
            for (const QTextLength& l : t->format().columnWidthConstraints())
                breiten << QString::number(l.rawValue(), 'f', 1);
            aus << QStringLiteral("tabelle id=%1 %2x%3 rand=%4 polster=%5 breiten=%6")
                       .arg(TextInhalt::tabellenId(t))
                       .arg(t->rows())
                       .arg(t->columns())
                       .arg(Textdokument::twips(t->format().border()))
                       .arg(Textdokument::twips(t->format().cellPadding()))
                       .arg(breiten.join(QLatin1Char(',')));
            for (int z = 0; z < t->rows(); ++z)
                for (int s = 0; s < t->columns(); ++s) {
                    const QTextTableCell zelle = t->cellAt(z, s);
                    // cellAt returns a merged cell for every grid position it covers, with the row
                    // and column of its top left corner. In the sample table position 2,1 yields
                    // the cell at 2,0 and is skipped, so its six positions give five cells.
                    if (zelle.row() != z || zelle.column() != s)
                        continue;
                    aus << QStringLiteral(" zelle %1,%2 spanne %3x%4")
                               .arg(z)
                               .arg(s)
                               .arg(zelle.rowSpan())
                               .arg(zelle.columnSpan());
                    // A block's length counts its paragraph separator, hence the - 1: "Wert" has
                    // length 5 and a range of 4 characters. Cell paragraphs give one line each,
                    // without lines for their runs.
                    for (QTextFrame::iterator zi = zelle.begin(); !zi.atEnd(); ++zi)
                        if (!zi.currentFrame())
                            aus << QStringLiteral("  ") + absatz(zi.currentBlock()) + QStringLiteral(" ") +
                                       TextInhalt::klartext(t->document(), zi.currentBlock().position(),
                                                            zi.currentBlock().position() + zi.currentBlock().length() -
                                                                1);
                }
            continue;
        }
        // Frames other than tables are passed over; the iterator has no valid block while it
        // stands on one.
        if (it.currentFrame())
            continue;
        const QTextBlock b = it.currentBlock();
        aus << absatz(b);
        for (auto fi = b.begin(); !fi.atEnd(); ++fi) {
            const QTextFragment fr = fi.fragment();
            const QTextCharFormat f = fr.charFormat();
            // Fields and images are inline objects whose fragment text is just a placeholder
            // character, so their content is read from the format's properties.
            if (f.objectType() == FeldObjekt)
                aus << QStringLiteral("  feld id=%1 typ=%2 daten=%3 ziel=%4 text=%5 %6")
                           .arg(f.intProperty(FeldId))
                           .arg(f.intProperty(FeldTyp))
                           .arg(f.stringProperty(FeldDaten), f.stringProperty(FeldZiel), f.stringProperty(FeldText),
                                zeichen(f, b.document()));
            else if (f.isImageFormat())
                aus << QStringLiteral("  bild %1 %2x%3 id=%4 art=%5 format=%6")
                           .arg(f.toImageFormat().name())
                           .arg(Textdokument::twips(f.toImageFormat().width()))
                           .arg(Textdokument::twips(f.toImageFormat().height()))
                           .arg(f.intProperty(BildId))
                           .arg(f.intProperty(BildSpeicherart))
                           .arg(f.intProperty(BildFormat));
            else
                aus << QStringLiteral("  \"%1\" %2").arg(fr.text(), zeichen(f, b.document()));
        }
    }
}

// Everything the layer keeps, one line each.
inline QString beschreibung(const Textdokument& dok)
{
    QStringList aus;
    const Textdokument::Seite s = dok.seite();
    aus << QStringLiteral("seite %1x%2 %3/%4/%5/%6")
               .arg(s.breite)
               .arg(s.hoehe)
               .arg(s.links)
               .arg(s.oben)
               .arg(s.rechts)
               .arg(s.unten);
    aus << QStringLiteral("kopffuss %1 %2 %3")
               .arg(dok.kopfFussMenge())
               .arg(dok.kopfFussAbstand(Textdokument::Kopf))
               .arg(dok.kopfFussAbstand(Textdokument::Fuss));
    aus << QStringLiteral("html %1 %2").arg(dok.htmlStil()).arg(dok.stilDatei());
    // Styles belong to no document, so the body's default font fills what they leave open. The
    // mask drops vertical alignment; the centred sample style gives a4 and u240.
    for (const Textdokument::Stil& st : dok.stile())
        aus << QStringLiteral("stil %1 %2 a%3 u%4")
                   .arg(st.name, zeichen(st.zeichen, dok.koerper()))
                   .arg(int(st.absatz.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(Textdokument::twips(st.absatz.bottomMargin()));
    // The last value is the stored picture's width in pixels, or -1 when no picture is kept under
    // the name, so a lost picture shows.
    for (const Textdokument::FestesBild& b : dok.festeBilder())
        aus << QStringLiteral("festes bild %1 s%2 %3,%4 %5x%6 abstand %7 %8 %9 %10 art %11 format %12 daten %13")
                   .arg(b.id)
                   .arg(b.seite)
                   .arg(b.x)
                   .arg(b.y)
                   .arg(b.breite)
                   .arg(b.hoehe)
                   .arg(b.abstand[0])
                   .arg(b.abstand[1])
                   .arg(b.abstand[2])
                   .arg(b.abstand[3])
                   .arg(b.speicherart)
                   .arg(b.format)
                   .arg(dok.bild(b.name) ? dok.bild(b.name)->bild.size().width() : -1);
    // A part that does not exist writes no line at all, so two documents with different sets of
    // parts differ here.
    for (int code : {16, 1, 2, 4, 8})
        if (const QTextDocument* t = dok.teil(code)) {
            aus << QStringLiteral("teil %1").arg(code);
            bloeckeBeschreiben(t->rootFrame(), aus);
        }
    return aus.join(QLatin1Char('\n'));
}

// The page count of a PDF written by Qt, from its page tree.
inline int pdfSeiten(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary data does no harm to the search. The
    // two alternatives allow /Count after or before /Type, and [^>] keeps a match from running
    // past the end of the dictionary. The page tree must stand in the file uncompressed.
    const QRegularExpressionMatch m =
        QRegularExpression(
            QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count (\\d+)|/Count (\\d+)[^>]*?/Type\\s*/Pages\\b"))
            .match(QString::fromLatin1(f.readAll()));
    if (!m.hasMatch())
        return -1;
    // Only the group of the alternative that matched is filled: "/Type /Pages /Count 3" sets the
    // first, "/Count 3 /Type /Pages" the second.
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
}

} // namespace TextFixture
