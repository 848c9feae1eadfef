/*
 * Turns a selection into clipboard data and clipboard data back into a document, and measures how
 * long paragraphs would get through a paste. Copying first extracts the selection into a small
 * document of its own, from which all formats are written. Reading tries the formats in falling
 * order of richness and hands over the first that succeeds. The length functions change nothing:
 * one of the two lists feeds laengsterNachEinfuegen(), so a caller can check the result before it
 * pastes.
 */
#include "textsteuerung/zwischenablage.h"

#include "textformate/rtf.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Zwischenablage {

namespace {
const QString kEigenes = QStringLiteral("application/x-textdokument+xml");
const QString kRtf = QStringLiteral("text/rtf");
const QString kRtfAlt = QStringLiteral("application/rtf");
} // namespace

QMimeData* ausAuswahl(const Textdokument& dok, const QTextCursor& auswahl)
{
    auto* daten = new QMimeData;
    Textdokument teil;
    Textformate::auswahlKopieren(dok, auswahl, teil);
    daten->setText(TextInhalt::klartext(teil.koerper()));
    daten->setHtml(QString::fromUtf8(Textformate::htmlSchreiben(teil)));
    const QByteArray rtf = Rtf::schreiben(teil);
    daten->setData(kRtf, rtf);
    // RTF goes out under both of its MIME names, since programs differ in the one they look for.
    daten->setData(kRtfAlt, rtf);
    daten->setData(kEigenes, Textformate::xmlSchreiben(teil));
    return daten;
}

bool lesbar(const QMimeData* q)
{
    return q->hasFormat(kEigenes) || q->hasFormat(kRtf) || q->hasFormat(kRtfAlt) || q->hasHtml() || q->hasText();
}

bool lesen(const QMimeData* q, Textdokument& quelle, const std::function<bool(const Textdokument&)>& passt)
{
    // A format that does not read (or does not fit) falls back to the next, each into a
    // document of its own.
    QString meldung;
    // quelle is touched only after a format has been read and accepted, so a failed attempt leaves
    // nothing behind in it.
    const auto nehmen = [&](const std::function<bool(Textdokument&)>& lies) {
        Textdokument gelesen;
        if (!lies(gelesen) || (passt && !passt(gelesen)))
            return false;
        quelle.uebernehmen(gelesen);
        return true;
    };
    if (q->hasFormat(kEigenes) &&
        nehmen([&](Textdokument& d) { return Textformate::xmlLesen(q->data(kEigenes), d, &meldung); }))
        return true;
    for (const QString& art : {kRtf, kRtfAlt})
        if (q->hasFormat(art) && nehmen([&](Textdokument& d) { return Rtf::lesen(q->data(art), d, &meldung); }))
            return true;
    // Plain text is not tried: with nothing else on offer the result is false, although lesbar()
    // said true.
    return q->hasHtml() &&
           nehmen([&](Textdokument& d) { return Textformate::htmlLesen(q->html().toUtf8(), d, &meldung); });
}

QList<qsizetype> zeilenLaengen(const QString& text)
{
    static const QRegularExpression umbruch(QStringLiteral("[\\r\\n\\x{2029}\\f]"));
    QList<qsizetype> laengen;
    // Empty pieces are kept, so an empty text yields one length of 0.
    for (const QStringView zeile : QStringView(text).split(umbruch))
        laengen << zeile.size();
    return laengen;
}

QList<qsizetype> absatzLaengen(const QTextDocument* koerper)
{
    QList<qsizetype> laengen;
    for (QTextBlock b = koerper->begin(); b.isValid(); b = b.next())
        laengen << b.length() - 1;
    return laengen;
}

qsizetype laengsterNachEinfuegen(const QTextCursor& ziel, const QList<qsizetype>& eingefuegt)
{
    const QTextDocument* d = ziel.document();
    const QTextBlock anfang = d->findBlock(ziel.selectionStart());
    const QTextBlock ende = d->findBlock(ziel.selectionEnd());
    const qsizetype vor = ziel.selectionStart() - anfang.position();
    const qsizetype nach = qMax(0, ende.position() + ende.length() - 1 - ziel.selectionEnd());
    // A single paragraph joins the text on both sides: 3 before, 5 pasted and 4 after make 12. An
    // empty list counts as length 0, which is a plain deletion.
    if (eingefuegt.size() <= 1)
        return vor + eingefuegt.value(0) + nach;
    // With 3 before, 4 after and lengths 5, 20, 2, the joined ends are 8 and 6, and the middle
    // paragraph makes the result 20.
    qsizetype laengster = qMax(vor + eingefuegt.first(), eingefuegt.last() + nach);
    for (qsizetype i = 1; i + 1 < eingefuegt.size(); ++i)
        laengster = qMax(laengster, eingefuegt.at(i));
    return laengster;
}

} // namespace Zwischenablage
