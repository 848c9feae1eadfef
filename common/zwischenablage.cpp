#include "zwischenablage.h"

#include "rtf.h"
#include "textdokument.h"
#include "textformate.h"
#include "textinhalt.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>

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
    daten->setData(kRtfAlt, rtf);
    daten->setData(kEigenes, Textformate::xmlSchreiben(teil));
    return daten;
}

bool lesbar(const QMimeData* q)
{
    return q->hasFormat(kEigenes) || q->hasFormat(kRtf) || q->hasFormat(kRtfAlt) || q->hasHtml() || q->hasText();
}

bool lesen(const QMimeData* q, Textdokument& quelle)
{
    // A format that does not read falls back to the next.
    QString meldung;
    if (q->hasFormat(kEigenes) && Textformate::xmlLesen(q->data(kEigenes), quelle, &meldung))
        return true;
    for (const QString& art : {kRtf, kRtfAlt})
        if (q->hasFormat(art) && Rtf::lesen(q->data(art), quelle, &meldung))
            return true;
    return q->hasHtml() && Textformate::htmlLesen(q->html().toUtf8(), quelle, &meldung);
}

qsizetype laengsteZeile(const QString& text)
{
    static const QRegularExpression umbruch(QStringLiteral("[\\r\\n\\x{2029}\\f]"));
    qsizetype laengste = 0;
    for (const QStringView zeile : QStringView(text).split(umbruch))
        laengste = qMax(laengste, zeile.size());
    return laengste;
}

} // namespace Zwischenablage
