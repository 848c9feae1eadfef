// dokumentwerkzeug briefkopf <ziel>   writes the plain default letterhead "Briefkopf.txm"
// dokumentwerkzeug etiketten<pt> <ziel>   writes the label sheet of that font size (10, 11,
//                                         12, 14): "Etiketten_Vorlage_F<pt>.ttx"
// The document is typed through the text control as a user would, so the file is exactly
// what the word processor itself writes and reads. Runs without a screen (offscreen).
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <cstdio>

namespace {
int fehler(const QString& text)
{
    std::fprintf(stderr, "dokumentwerkzeug: %s\n", qPrintable(text));
    return 1;
}

// Sender name, street and town, right-aligned above a thin rule; the letter goes on left-
// aligned in the body font in the empty paragraph below it.
bool briefkopf(const QString& ziel, QString* meldung)
{
    TextSteuerung tx;
    tx.setPageMarginT(850);
    tx.schrift().setFontName(QStringLiteral("Arial"));
    tx.absatz().setAlignment(1);
    tx.schrift().setFontSize(14);
    tx.schrift().setFontBold(true);
    tx.setSelText(QStringLiteral("Vorname Nachname\r\n"));
    tx.schrift().setFontSize(9);
    tx.schrift().setFontBold(false);
    tx.setSelText(QStringLiteral("Straße Hausnummer · PLZ Ort · Telefon"));
    tx.absatz().setFrameStyle(Textdokument::RahmenUnten | 32);
    tx.setSelText(QStringLiteral("\r\n"));
    tx.absatz().setFrameStyle((Textdokument::RahmenUnten) << 8);
    tx.absatz().setAlignment(0);
    tx.schrift().setFontSize(10);
    return tx.datei().Save(ziel, Textformate::Eigenes, false, meldung);
}
// An A4 sheet of 3 x 8 labels of 63.5 x 33.9 mm without gaps, centred on the page. Each
// label holds five lines of fixed height: salutation; first and last name; street; country
// code, postcode and town; country. The fields are empty and named by kind and position,
// counted row by row from the top left. The line height fits the label's height, so the
// rows stay on the labels whatever the fields hold.
bool etiketten(int punkte, const QString& ziel, QString* meldung)
{
    constexpr int Breite = 3600, Hoehe = 1922, Spalten = 3, Zeilen = 8;
    constexpr int Polster = 113, Einzug = 113, ZeilenProEtikett = 5;
    Textdokument dok;
    Textdokument::Seite seite;
    seite.links = seite.rechts = (seite.breite - Spalten * Breite) / 2;
    seite.oben = (seite.hoehe - Zeilen * Hoehe) / 2;
    // Less below than above, so that rounding in the layout never pushes the last row onto
    // a second page.
    seite.unten = seite.oben - 200;
    dok.setzeSeite(seite);
    QTextDocument* doc = dok.koerper();

    QTextCharFormat schrift;
    schrift.setFontFamilies({QStringLiteral("Arial")});
    schrift.setFontPointSize(punkte);
    // The paragraphs Qt keeps before and after a table take no room.
    QTextBlockFormat leer;
    leer.setLineHeight(Textdokument::einheiten(1), QTextBlockFormat::FixedHeight);
    QTextCharFormat winzig = schrift;
    winzig.setFontPointSize(1);
    QTextCursor c(doc);
    c.setBlockFormat(leer);
    c.setBlockCharFormat(winzig);
    c.setCharFormat(winzig);
    QTextTable* t = TextInhalt::tabelleEinfuegen(c, Zeilen, Spalten, 1);
    if (!t) {
        *meldung = QStringLiteral("Die Etiketten-Tabelle konnte nicht angelegt werden.");
        return false;
    }
    QTextTableFormat tf = t->format();
    tf.setCellPadding(Textdokument::einheiten(Polster));
    t->setFormat(tf);
    c.setBlockFormat(leer);
    c.setBlockCharFormat(winzig);

    QTextBlockFormat zeile;
    zeile.setLineHeight(Textdokument::einheiten(double(Hoehe - 2 * Polster) / ZeilenProEtikett),
                        QTextBlockFormat::FixedHeight);
    zeile.setLeftMargin(Textdokument::einheiten(Einzug));
    zeile.setTopMargin(0);
    zeile.setBottomMargin(0);
    const QStringList arten[ZeilenProEtikett] = {{QStringLiteral("Anrede")},
                                                 {QStringLiteral("Vorname"), QStringLiteral("Nachname")},
                                                 {QStringLiteral("Strasse")},
                                                 {QStringLiteral("LKZ"), QStringLiteral("PLZ"), QStringLiteral("Ort")},
                                                 {QStringLiteral("Land")}};
    for (int r = 0; r < Zeilen; ++r)
        for (int s = 0; s < Spalten; ++s) {
            const int position = r * Spalten + s + 1;
            QTextCursor z = t->cellAt(r, s).firstCursorPosition();
            for (int i = 0; i < ZeilenProEtikett; ++i) {
                if (i > 0)
                    z.insertBlock(zeile, schrift);
                z.setBlockFormat(zeile);
                z.setBlockCharFormat(schrift);
                z.setCharFormat(schrift);
                for (int j = 0; j < arten[i].size(); ++j) {
                    // A blank between last name and first name and before the town; the
                    // country code carries its own "-".
                    if (j > 0 && arten[i].at(j) != QLatin1String("PLZ"))
                        z.insertText(QStringLiteral(" "), schrift);
                    TextInhalt::feldEinfuegen(dok, z, QString(), 0, arten[i].at(j) + QString::number(position));
                    z.setCharFormat(schrift);
                }
            }
        }
    // The paragraph before the table and the table's own distance push it down a little:
    // the top margin gives that back, so the first row starts where the sheet's labels do.
    const int versatz = Textdokument::twips(doc->documentLayout()->frameBoundingRect(t).top()) - seite.oben;
    seite.oben -= versatz;
    seite.unten += versatz;
    dok.setzeSeite(seite);
    return TextSteuerung(&dok).datei().Save(ziel, Textformate::Eigenes, false, meldung);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString art = args.value(1);
    const int punkte = art.startsWith(QLatin1String("etiketten")) ? art.mid(9).toInt() : 0;
    if (args.size() != 3 || (art != QLatin1String("briefkopf") && punkte <= 0))
        return fehler(QStringLiteral("Aufruf: dokumentwerkzeug briefkopf|etiketten<pt> <ziel>"));
    QString meldung;
    if (!(punkte > 0 ? etiketten(punkte, args.at(2), &meldung) : briefkopf(args.at(2), &meldung)))
        return fehler(meldung);
    return 0;
}
