#include "labels/kuvert.h"

#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace scribolo {

namespace Kuvert {

std::array<QString, 3> absenderZeilen(const Absender& a)
{
    QString zweite = a.strasse;
    if (a.strasse.isEmpty())
        zweite = a.postfach;
    else if (!a.postfach.isEmpty())
        zweite = a.strasse + QLatin1Char(' ') + a.postfach;
    return {a.name, zweite, a.ort};
}

std::array<QString, 6> empfaengerZeilen(const Empfaenger& e)
{
    const QString name = e.vorname + QLatin1Char(' ') + e.nachname;
    const QString ort = e.plz + QLatin1Char(' ') + e.ort;
    if (e.nameZHd.isEmpty())
        return {e.anrede, name, e.adresse, QString(), ort, QString()};
    return {e.anrede,  name,      QStringLiteral("zHd. ") + e.anredeZHd + QLatin1Char(' ') + e.nameZHd,
            e.adresse, QString(), ort};
}

// The cells of a new table take the font the control had when it was inserted (size and,
// with "Schrift Fett", bold), as the text typed there would, and lie close together like
// lines of text, so that sender and address fit the envelope.
static void zellenWieEingefuegt(TextSteuerung& tx, int id, double punkte, bool fett)
{
    QTextTable* t = TextInhalt::tabelle(tx.document(), id);
    if (!t)
        return;
    QTextTableFormat tf = t->format();
    tf.setCellPadding(0);
    t->setFormat(tf);
    QTextCursor c = t->firstCursorPosition();
    c.setPosition(t->lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontPointSize(punkte);
    if (fett)
        f.setFontWeight(QFont::Bold);
    c.mergeCharFormat(f);
    for (int z = 0; z < t->rows(); ++z)
        for (int s = 0; s < t->columns(); ++s) {
            QTextCursor zelle = t->cellAt(z, s).firstCursorPosition();
            QTextCharFormat b = zelle.blockCharFormat();
            b.merge(f);
            zelle.setBlockCharFormat(b);
        }
}

// Every line of the envelope is 115 % of its font size high, as with the fonts the layout
// was made for: with the wider line spacing of some fonts sender, blank lines and address
// would run onto a second page of the envelope.
static void zeilenhoehenFestlegen(TextSteuerung& tx)
{
    QTextCursor c(tx.document());
    c.beginEditBlock();
    for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next()) {
        double punkte = b.charFormat().fontPointSize();
        if (b.begin() != b.end())
            punkte = b.begin().fragment().charFormat().fontPointSize();
        if (punkte <= 0)
            punkte = tx.document()->defaultFont().pointSizeF();
        QTextBlockFormat f = b.blockFormat();
        f.setLineHeight(Textdokument::einheiten(punkte * 20 * 1.15), QTextBlockFormat::FixedHeight);
        QTextCursor z(b);
        z.setBlockFormat(f);
    }
    c.endEditBlock();
}

void bauen(TextSteuerung& tx, int format, bool fett, const Absender& a, const Empfaenger& e)
{
    if (format < 0 || format >= int(Formate.size()))
        return;
    const Format& f = Formate.at(format);
    if (fett)
        tx.schrift().setFontBold(true);
    tx.setPageWidth(f.breite);
    tx.setPageHeight(f.hoehe);
    tx.setPageMarginB(f.unten);
    tx.setPageMarginL(f.links);
    tx.setPageMarginR(f.rechts);
    tx.setPageMarginT(f.oben);
    tx.setZoomFactor(100);
    tx.schrift().setFontSize(7);
    tx.tabellen().TableInsert(3, 1, -1, AbsenderTabelle);
    tx.schrift().setFontSize(12);
    tx.setSelText(QStringLiteral("\r\n").repeated(f.leerzeilen));
    tx.tabellen().TableInsert(6, 2, -1, EmpfaengerTabelle);
    const auto absender = absenderZeilen(a);
    for (int z = 0; z < int(absender.size()); ++z)
        tx.tabellen().setTableCellText(AbsenderTabelle, z + 1, 1, absender.at(z));
    const auto empfaenger = empfaengerZeilen(e);
    for (int z = 0; z < int(empfaenger.size()); ++z)
        tx.tabellen().setTableCellText(EmpfaengerTabelle, z + 1, 2, empfaenger.at(z));
    zellenWieEingefuegt(tx, AbsenderTabelle, 7, fett);
    zellenWieEingefuegt(tx, EmpfaengerTabelle, 12, fett);
    zeilenhoehenFestlegen(tx);
    if (f.schlussGroesse > 0)
        tx.schrift().setFontSize(f.schlussGroesse);
}

} // namespace Kuvert

} // namespace scribolo
