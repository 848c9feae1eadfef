#include "readings/hilfebilder.h"

#include "barrierefrei.h"
#include "bildknopf.h"
#include "monate.h"
#include "readings/frmeingabeverbrauch.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

// A callout: its text (bold words in <b>), the side it stands on and the place it
// points at, in the coordinates of the whole picture.
struct Hinweis {
    QString html;
    bool links = true;
    QRect ziel;
};

constexpr int kKastenBreite = 215;
constexpr int kRand = 12;

QTextDocument* textDokument(const QString& html, QObject* eltern)
{
    auto* d = new QTextDocument(eltern);
    QFont f;
    f.setPixelSize(12);
    d->setDefaultFont(f);
    d->setDocumentMargin(6);
    d->setHtml(html);
    d->setTextWidth(kKastenBreite);
    return d;
}

void pfeilMalen(QPainter& p, QPointF von, QPointF nach)
{
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(von, nach);
    const QLineF l(nach, von);
    for (int winkel : {25, -25}) {
        QLineF spitze = l;
        spitze.setLength(11);
        spitze.setAngle(l.angle() + winkel);
        p.drawLine(spitze);
    }
}

// Paints the window's picture at its place and the callouts on its two sides, each
// side's boxes stacked in the order of the places they point at.
QPixmap mitHinweisen(const QPixmap& fenster, QPoint ort, QSize gesamt, QList<Hinweis> hinweise)
{
    QPixmap bild(gesamt);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(ort, fenster);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(ort, fenster.size()).adjusted(-1, -1, 0, 0));

    QObject besitzer;
    std::stable_sort(hinweise.begin(), hinweise.end(),
                     [](const Hinweis& a, const Hinweis& b) { return a.ziel.center().y() < b.ziel.center().y(); });
    for (bool links : {true, false}) {
        int frei = kRand;
        QList<std::pair<const Hinweis*, QTextDocument*>> seite;
        for (const Hinweis& h : hinweise)
            if (h.links == links)
                seite.append({&h, textDokument(h.html, &besitzer)});
        // Boxes as near to their place as the boxes above and the picture's end allow.
        int gesamtHoehe = 0;
        for (const auto& s : seite)
            gesamtHoehe += int(s.second->size().height()) + 10;
        const int x = links ? kRand : gesamt.width() - kKastenBreite - kRand;
        int rest = gesamtHoehe;
        for (const auto& [h, dok] : seite) {
            const int hoehe = int(dok->size().height());
            rest -= hoehe + 10;
            int y = std::max(frei, h->ziel.center().y() - hoehe / 2);
            y = std::min(y, gesamt.height() - kRand - rest - hoehe - 10);
            y = std::max(y, frei);
            const QRect kasten(x, y, kKastenBreite, hoehe);
            frei = kasten.bottom() + 10;
            p.setPen(QPen(QColor(0, 0, 128), 1.5));
            p.setBrush(QColor(255, 255, 225));
            p.drawRoundedRect(kasten, 4, 4);
            p.save();
            p.translate(kasten.topLeft());
            dok->drawContents(&p);
            p.restore();
            const QPointF von(links ? kasten.right() : kasten.left(), kasten.center().y());
            const QPointF nach(links ? h->ziel.left() + 4 : h->ziel.right() - 4, h->ziel.center().y());
            pfeilMalen(p, von, nach);
        }
    }
    return bild;
}

// A caption bar as the window manager draws it, over a window picture.
QPixmap mitTitel(const QPixmap& innen, const QString& titel)
{
    constexpr int hoehe = 24;
    QPixmap bild(innen.width(), innen.height() + hoehe);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.fillRect(QRect(0, 0, bild.width(), hoehe), QColor(0, 0, 128));
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(8, 0, bild.width() - 40, hoehe), Qt::AlignVCenter, titel);
    p.drawText(QRect(bild.width() - 24, 0, 20, hoehe), Qt::AlignCenter, QStringLiteral("×"));
    p.drawPixmap(0, hoehe, innen);
    return bild;
}

QLineEdit* feld(const QString& text, QWidget* eltern, const QRect& ort, bool nurLesen = false)
{
    auto* f = new QLineEdit(text, eltern);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setGeometry(ort);
    f->setReadOnly(nurLesen);
    return f;
}

QLabel* text(const QString& t, QWidget* eltern, const QRect& ort, bool fett = false)
{
    auto* l = new QLabel(t, eltern);
    l->setGeometry(ort);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QRect ortIn(QWidget* fenster, QWidget* w) { return QRect(w->mapTo(fenster, QPoint(0, 0)), w->size()); }

} // namespace

frmHilfe::frmHilfe(QWidget* parent)
    : HilfeBildFenster(bild(), QStringLiteral("frmHilfe"), QStringLiteral("Hilfe zum Hauptfenster"), parent)
{
}

frmHilfeZaehlerWechs::frmHilfeZaehlerWechs(QWidget* parent)
    : HilfeBildFenster(bild(), QStringLiteral("frmHilfeZaehlerWechs"), QStringLiteral("Hilfe zum Zählerwechsel"),
                       parent)
{
}

QPixmap frmHilfeZaehlerWechs::bild()
{
    QRect anfStand, option, altLetzter, neuErster, uebernehmen, verbrauch;
    const QPixmap fenster = mitTitel(
        frmEingabeVerbrauch::beispielBild(&anfStand, &option, &altLetzter, &neuErster, &uebernehmen, &verbrauch),
        QStringLiteral("Eingabe Zählerstand Strom"));
    const QPoint ort(kKastenBreite + 2 * kRand + 25, 20);
    const QPoint innen = ort + QPoint(0, 24);
    const QList<Hinweis> hinweise = {
        {QStringLiteral("Anzeige <b>Anfangszählerstand</b> alter Zähler"), true, anfStand.translated(innen)},
        {QStringLiteral("Über die Schaltfläche „Zählerstand eingeben“ erreichen Sie dieses Fenster."), true,
         QRect(ort + QPoint(40, 2), QSize(120, 20))},
        {QStringLiteral("Wählen Sie den <b>Monat</b> in dem der <b>„Neue Zähler“</b> eingebaut wurde. Sie werden "
                        "anschließend nach dem Anfangszählerstand des neuen Zählers gefragt. (meist 0,00)"),
         false, option.translated(innen)},
        {QStringLiteral("Ab dem Folgemonat nach einem Zählerwechsel geben Sie hier Ihre monatlichen Ablesungen ein."),
         false, neuErster.translated(innen)},
        {QStringLiteral("Eingabe <b>letzter Zählerstand</b> des alten Zählers."), true, altLetzter.translated(innen)},
        {QStringLiteral("Wichtig! Nach Änderungen die Schaltfläche „Eingaben übernehmen“ klicken!"), true,
         uebernehmen.translated(innen).adjusted(0, 0, -uebernehmen.width() + 60, 0)},
        {QStringLiteral("Zeigt den monatlichen Riduruzid an."), false, verbrauch.translated(innen)},
    };
    const QSize gesamt(ort.x() + fenster.width() + 25 + kKastenBreite + 2 * kRand, fenster.height() + 40);
    return mitHinweisen(fenster, ort, gesamt, hinweise);
}

QPixmap frmHilfe::bild()
{
    // The main window on its tab "Strom" with the values of a year under way.
    QWidget w;
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.setFixedSize(700, 500);
    auto* menue = new QMenuBar(&w);
    menue->setGeometry(0, 0, 700, 22);
    menue->addMenu(QStringLiteral("&Datei"));
    QAction* optionen = menue->addMenu(QStringLiteral("&Optionen"))->menuAction();
    menue->addMenu(QStringLiteral("&Startmonat anpassen"));
    menue->addMenu(QStringLiteral("&Diagramme"));
    menue->addMenu(QStringLiteral(" &?"));

    auto* leiste = new QToolBar(&w);
    leiste->setGeometry(0, 22, 700, 34);
    leiste->setIconSize(QSize(24, 24));
    leiste->addAction(Symbole::symbol(QStringLiteral("sicherung")), QStringLiteral("Speichern"));
    leiste->addAction(Symbole::symbol(QStringLiteral("drucken")), QStringLiteral("Drucken"));
    QAction* hochrechnung = leiste->addAction(Symbole::symbol(QStringLiteral("jahr")), QStringLiteral("Hochrechnung"));
    leiste->addAction(Symbole::symbol(QStringLiteral("loeschen")), QStringLiteral("Werte löschen"));
    leiste->addAction(Symbole::symbol(QStringLiteral("rechner")), QStringLiteral("Rechner"));
    leiste->addAction(Symbole::symbol(QStringLiteral("hilfe")), QStringLiteral("Hilfe"));
    text(QStringLiteral("Start-Datum"), &w, QRect(480, 30, 80, 20));
    QLineEdit* startDatum = feld(QStringLiteral("01.01.2025"), &w, QRect(560, 28, 100, 22));

    auto* reiter = new QTabBar(&w);
    for (const char* t : {"Strom", "Wasser", "Gas", "Übersicht", "Drucken", "Diagramm"})
        reiter->addTab(QString::fromUtf8(t));
    reiter->setGeometry(6, 60, 690, 26);

    auto* eingabe = new QGroupBox(QStringLiteral("Eingabe Strom"), &w);
    eingabe->setGeometry(6, 90, 250, 290);
    text(QStringLiteral("Anfangszählerstand"), eingabe, QRect(10, 24, 130, 20));
    QLineEdit* anfStand = feld(QStringLiteral("12000"), eingabe, QRect(145, 22, 95, 22));
    text(QStringLiteral("aktueller Zählerstand"), eingabe, QRect(10, 52, 130, 20));
    QLineEdit* aktStand = feld(QStringLiteral("13400"), eingabe, QRect(145, 50, 95, 22), true);
    text(QStringLiteral("Cent je kWh"), eingabe, QRect(10, 80, 130, 20));
    QLineEdit* preis = feld(QStringLiteral("28,500"), eingabe, QRect(145, 78, 95, 22));
    auto* eingabeKnopf = new QPushButton(QStringLiteral(" Eingabe Zählerstand Strom"), eingabe);
    eingabeKnopf->setGeometry(10, 110, 230, 30);
    text(QStringLiteral("Verbrauch kWh"), eingabe, QRect(10, 152, 130, 20));
    feld(QStringLiteral("1400"), eingabe, QRect(145, 150, 95, 22), true);
    text(QStringLiteral("Betrag netto"), eingabe, QRect(10, 180, 130, 20));
    feld(QStringLiteral("399,00"), eingabe, QRect(145, 178, 95, 22), true);
    text(QStringLiteral("MwSt"), eingabe, QRect(10, 208, 130, 20));
    feld(QStringLiteral("93,05"), eingabe, QRect(145, 206, 95, 22), true);
    text(QStringLiteral("Summe inkl. MwSt"), eingabe, QRect(10, 244, 130, 20), true);
    QLineEdit* summe = feld(QStringLiteral("582,77"), eingabe, QRect(145, 242, 95, 22), true);

    auto* grund = new QGroupBox(QStringLiteral("Jahresgrundgebühr"), &w);
    grund->setGeometry(6, 388, 250, 100);
    text(QStringLiteral("Grundgebühr netto"), grund, QRect(10, 26, 130, 20));
    feld(QStringLiteral("90,75"), grund, QRect(145, 24, 95, 22));
    text(QStringLiteral("MwSt %"), grund, QRect(10, 56, 130, 20));
    feld(QStringLiteral("19"), grund, QRect(145, 54, 95, 22));

    auto* abschlag = new QGroupBox(QStringLiteral("Abschlagzahlungen Strom"), &w);
    abschlag->setGeometry(264, 90, 230, 398);
    auto* startMonat = new QPushButton(QStringLiteral("Start-Monat anpassen"), abschlag);
    startMonat->setGeometry(10, 22, 210, 26);
    QLineEdit* ersterAbschlag = nullptr;
    for (int i = 0; i < 12; ++i) {
        auto* c = new QCheckBox(Monate::name(i + 1), abschlag);
        c->setGeometry(10, 56 + 28 * i, 110, 22);
        c->setChecked(i % 2 == 0);
        QLineEdit* f = feld(QStringLiteral("45,00"), abschlag, QRect(125, 56 + 28 * i, 95, 22));
        if (!ersterAbschlag)
            ersterAbschlag = f;
    }

    auto* monatlich = new QGroupBox(QStringLiteral("monatl. Riduruzid"), &w);
    monatlich->setGeometry(502, 90, 192, 398);
    const int werte[12] = {250, 230, 220, 250, 230, 220, 210, 220, 220, 0, 0, 0};
    QLabel* ersterWert = nullptr;
    QLabel* letzterWert = nullptr;
    for (int i = 0; i < 12; ++i) {
        text(Monate::name(i + 1), monatlich, QRect(10, 26 + 30 * i, 90, 22), true);
        QLabel* l = text(QString::number(werte[i]), monatlich, QRect(100, 26 + 30 * i, 80, 22));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        l->setPalette(p);
        if (!ersterWert)
            ersterWert = l;
        letzterWert = l;
    }
    w.show();
    const QPixmap fenster = mitTitel(w.grab(), QStringLiteral("Verbrauchsberechnung       Riduruzid.zkv"));
    const QPoint ort(kKastenBreite + 2 * kRand + 25, 20);
    const QPoint innen = ort + QPoint(0, 24);
    auto ziel = [&w, innen](QWidget* x) { return ortIn(&w, x).translated(innen); };
    const QRect optionenOrt = menue->actionGeometry(optionen).translated(innen);
    QRect hochOrt;
    if (QWidget* k = leiste->widgetForAction(hochrechnung))
        hochOrt = ortIn(&w, k).translated(innen);
    const QList<Hinweis> hinweise = {
        {QStringLiteral("Im Menü Optionen können Sie die Felder für <b>Nachtstrom</b> ein- u. ausblenden"), true,
         optionenOrt},
        {QStringLiteral("Bevor Sie Zählerstände eingeben, passen Sie hier Ihren <b>Startmonat</b> an. Startmonat ist "
                        "der Monat in dem Sie den Anfangszählerstand erfassen."),
         false, ziel(startMonat)},
        {QStringLiteral("Hochrechnung auf das Jahr. Nicht aktiv bei Aktivierung Menü: Optionen – Eingabe Pauschale "
                        "Abrechnung."),
         true, hochOrt},
        {QStringLiteral("Zuerst geben Sie hier den <b>Anfangszählerstand</b> ein."), true, ziel(anfStand)},
        {QStringLiteral("Anzeige <b>aktueller Zählerstand</b>"), true, ziel(aktStand)},
        {QStringLiteral("Achten Sie darauf, dass Sie den Preis „Cent je kWh“ in <b>Cent</b> eingeben!"), true,
         ziel(preis)},
        {QStringLiteral("Über diesen Button geben Sie den monatlichen <b>Riduruzid</b> und einen eventuellen "
                        "<b>Zählerwechsel</b> ein"),
         true, ziel(eingabeKnopf)},
        {QStringLiteral("Eingabe Startdatum, wird zur Hochrechnung auf das Jahr benötigt. (Nur im Register Strom) "
                        "Wird nicht benötigt bei Aktivierung des Menüs: Optionen – Eingabe Pauschale Abrechnung."),
         false, ziel(startDatum)},
        {QStringLiteral("Geben Sie hier Ihre <b>Abschlagzahlungen</b> ein. Aktivieren Sie vorher die Checkboxen für "
                        "die Monate in denen die Abschläge fällig sind. Für die aktivierten Checkboxen wird der "
                        "eingegeben Betrag übernommen"),
         false, ziel(ersterAbschlag).translated(0, 60)},
        {QStringLiteral("Zeigt den aktuellen Riduruzid in Euro an"), true, ziel(summe)},
        {QStringLiteral("Eingabe <b>Jahresgrundgebühr</b> und Mehrwertsteuersatz"), true, ziel(grund)},
        {QStringLiteral("Anzeige monatlicher Riduruzid"), false, ziel(ersterWert).united(ziel(letzterWert))},
    };
    w.hide();
    const QSize gesamt(ort.x() + fenster.width() + 25 + kKastenBreite + 2 * kRand, fenster.height() + 40);
    // This picture window has a single fixed border: it is drawn along the picture's edge.
    QPixmap bild = mitHinweisen(fenster, ort, gesamt, hinweise);
    QPainter rahmen(&bild);
    rahmen.setPen(QPen(QColor(90, 90, 90), 1));
    rahmen.drawRect(bild.rect().adjusted(0, 0, -1, -1));
    return bild;
}
