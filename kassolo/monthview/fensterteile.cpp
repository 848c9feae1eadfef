#include "monthview/fensterteile.h"

#include "buch/buch.h"
#include "buch/global.h"
#include "grundwerte/monate.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace kassolo {

namespace MonatsFenster {

void platz(QWidget* w, int links, int oben, int breite, int hoehe, int menuHoehe)
{
    w->setGeometry(px(links), menuHoehe + px(oben), px(breite), px(hoehe));
}

QComboBox* monatsListe(QWidget* eltern)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QStringLiteral("cboMonat"));
    c->addItems(Monate::namen());
    QFont f = c->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    c->setFont(f);
    c->setStyleSheet(QStringLiteral("QComboBox { background: white; color: black; }"));
    return c;
}

void groesseUndMitte(QDialog* fenster, int breite, int hoehe)
{
    QScreen* s = fenster->parentWidget() ? fenster->parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the frame and the title bar, which are known only once the window is shown.
    const int b = std::min(breite, frei.width() - 16);
    const int h = std::min(hoehe, frei.height() - 40);
    fenster->setFixedSize(b, h);
    fenster->move(frei.left() + (frei.width() - b) / 2, frei.top() + std::max(0, (frei.height() - h - 32) / 2));
}

void rechteSpalteSetzen(QWidget* fenster)
{
    // The designed column starts 9960 twips from the left of an 11880 + 750 twips wide window.
    const int links = fenster->width() - px(11880 + 750 - 9960);
    for (QWidget* w : fenster->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant versatz = w->property("rechts");
        if (versatz.isValid())
            w->move(links + versatz.toInt(), w->y());
    }
}

MonatsUebersicht::Quellen quellen(Buch& buch, const Vorgaben& v, RecordSet& summen, const QString& monatsName)
{
    MonatsUebersicht::Quellen q;
    q.buchDatei = buch.datei();
    q.jahr = buch.jahr();
    q.monatsName = monatsName;
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst})
        q.kategorien[size_t(art)] = buch.kategorien(art);
    if (buch.datenbank()) {
        summen.setDatenbank(buch.datenbank());
        // A book that cannot be read leaves the sums empty, as a failing step of the fill.
        if (summen.setRecordSource(QStringLiteral("select * from Summen Order by Monat")))
            q.summen = &summen;
    }
    q.erweitert = v.erweitert;
    if (v.statusText)
        q.statusText = v.statusText();
    return q;
}

QString druckTitel() { return QStringLiteral("Monatsübersicht vom  ") + Monate::langesDatum(QDate::currentDate()); }

} // namespace MonatsFenster

} // namespace kassolo
