#include "readings/hilfebilder.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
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

namespace verbrauch {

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

// A caption or a field of an example window, placed in pixels of the picture.
struct Teil {
    enum Art { Text, Fett, Feld, Anzeige };
    Art art;
    QString text;
    QRect ort;
};

// Makes the parts under the parent in their order and returns them in that order.
QList<QWidget*> teile(QWidget* eltern, std::initializer_list<Teil> liste)
{
    QList<QWidget*> gemacht;
    for (const Teil& t : liste) {
        if (t.art == Teil::Feld || t.art == Teil::Anzeige) {
            auto* f = Formbau::neu<QLineEdit>(eltern, QString(), {}, t.text);
            f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            f->setGeometry(t.ort);
            f->setReadOnly(t.art == Teil::Anzeige);
            gemacht << f;
            continue;
        }
        auto* l = Formbau::neu<QLabel>(eltern, QString(), {}, t.text);
        l->setGeometry(t.ort);
        if (t.art == Teil::Fett) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        gemacht << l;
    }
    return gemacht;
}

template <class T, class... A> T* gesetzt(QWidget* eltern, const QRect& ort, A&&... argumente)
{
    T* w = Formbau::neu<T>(eltern, QString(), {}, std::forward<A>(argumente)...);
    w->setGeometry(ort);
    return w;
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

namespace {
// The main window on its tab "Strom" with the values of a year under way, and the
// controls its callouts point at.
struct Hauptbeispiel {
    QWidget w;
    QMenuBar* menue = nullptr;
    QAction* optionen = nullptr;
    QToolBar* leiste = nullptr;
    QAction* hochrechnung = nullptr;
    QWidget *startDatum = nullptr, *anfStand = nullptr, *aktStand = nullptr, *preis = nullptr, *eingabeKnopf = nullptr,
            *summe = nullptr, *grund = nullptr, *startMonat = nullptr, *ersterAbschlag = nullptr, *ersterWert = nullptr,
            *letzterWert = nullptr;

    Hauptbeispiel()
    {
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.setFixedSize(700, 500);
        kopf();
        eingaben();
        abschlaege();
        monate();
    }

    void kopf()
    {
        menue = gesetzt<QMenuBar>(&w, QRect(0, 0, 700, 22));
        menue->addMenu(QStringLiteral("&Datei"));
        optionen = menue->addMenu(QStringLiteral("&Optionen"))->menuAction();
        menue->addMenu(QStringLiteral("&Startmonat anpassen"));
        menue->addMenu(QStringLiteral("&Diagramme"));
        menue->addMenu(QStringLiteral(" &?"));

        leiste = gesetzt<QToolBar>(&w, QRect(0, 22, 700, 34));
        leiste->setIconSize(QSize(24, 24));
        leiste->addAction(Symbole::symbol(QStringLiteral("sicherung")), QStringLiteral("Speichern"));
        leiste->addAction(Symbole::symbol(QStringLiteral("drucken")), QStringLiteral("Drucken"));
        hochrechnung = leiste->addAction(Symbole::symbol(QStringLiteral("jahr")), QStringLiteral("Hochrechnung"));
        leiste->addAction(Symbole::symbol(QStringLiteral("loeschen")), QStringLiteral("Werte löschen"));
        leiste->addAction(Symbole::symbol(QStringLiteral("rechner")), QStringLiteral("Rechner"));
        leiste->addAction(Symbole::symbol(QStringLiteral("hilfe")), QStringLiteral("Hilfe"));
        startDatum = teile(&w, {{Teil::Text, QStringLiteral("Start-Datum"), QRect(480, 30, 80, 20)},
                                {Teil::Feld, QStringLiteral("01.01.2025"), QRect(560, 28, 100, 22)}})
                         .at(1);

        auto* reiter = Formbau::neu<QTabBar>(&w, QString(), {});
        for (const char* t : {"Strom", "Wasser", "Gas", "Übersicht", "Drucken", "Diagramm"})
            reiter->addTab(QString::fromUtf8(t));
        reiter->setGeometry(6, 60, 690, 26);
    }

    void eingaben()
    {
        auto* eingabe = gesetzt<QGroupBox>(&w, QRect(6, 90, 250, 290), QStringLiteral("Eingabe Strom"));
        const QList<QWidget*> oben =
            teile(eingabe, {{Teil::Text, QStringLiteral("Anfangszählerstand"), QRect(10, 24, 130, 20)},
                            {Teil::Feld, QStringLiteral("12000"), QRect(145, 22, 95, 22)},
                            {Teil::Text, QStringLiteral("aktueller Zählerstand"), QRect(10, 52, 130, 20)},
                            {Teil::Anzeige, QStringLiteral("13400"), QRect(145, 50, 95, 22)},
                            {Teil::Text, QStringLiteral("Cent je kWh"), QRect(10, 80, 130, 20)},
                            {Teil::Feld, QStringLiteral("28,500"), QRect(145, 78, 95, 22)}});
        anfStand = oben[1];
        aktStand = oben[3];
        preis = oben[5];
        eingabeKnopf =
            gesetzt<QPushButton>(eingabe, QRect(10, 110, 230, 30), QStringLiteral(" Eingabe Zählerstand Strom"));
        summe = teile(eingabe, {{Teil::Text, QStringLiteral("Verbrauch kWh"), QRect(10, 152, 130, 20)},
                                {Teil::Anzeige, QStringLiteral("1400"), QRect(145, 150, 95, 22)},
                                {Teil::Text, QStringLiteral("Betrag netto"), QRect(10, 180, 130, 20)},
                                {Teil::Anzeige, QStringLiteral("399,00"), QRect(145, 178, 95, 22)},
                                {Teil::Text, QStringLiteral("MwSt"), QRect(10, 208, 130, 20)},
                                {Teil::Anzeige, QStringLiteral("93,05"), QRect(145, 206, 95, 22)},
                                {Teil::Fett, QStringLiteral("Summe inkl. MwSt"), QRect(10, 244, 130, 20)},
                                {Teil::Anzeige, QStringLiteral("582,77"), QRect(145, 242, 95, 22)}})
                    .last();

        grund = gesetzt<QGroupBox>(&w, QRect(6, 388, 250, 100), QStringLiteral("Jahresgrundgebühr"));
        teile(grund, {{Teil::Text, QStringLiteral("Grundgebühr netto"), QRect(10, 26, 130, 20)},
                      {Teil::Feld, QStringLiteral("90,75"), QRect(145, 24, 95, 22)},
                      {Teil::Text, QStringLiteral("MwSt %"), QRect(10, 56, 130, 20)},
                      {Teil::Feld, QStringLiteral("19"), QRect(145, 54, 95, 22)}});
    }

    void abschlaege()
    {
        auto* abschlag = gesetzt<QGroupBox>(&w, QRect(264, 90, 230, 398), QStringLiteral("Abschlagzahlungen Strom"));
        startMonat = gesetzt<QPushButton>(abschlag, QRect(10, 22, 210, 26), QStringLiteral("Start-Monat anpassen"));
        for (int i = 0; i < 12; ++i) {
            auto* c = gesetzt<QCheckBox>(abschlag, QRect(10, 56 + 28 * i, 110, 22), Monate::name(i + 1));
            c->setChecked(i % 2 == 0);
            QWidget* f = teile(abschlag, {{Teil::Feld, QStringLiteral("45,00"), QRect(125, 56 + 28 * i, 95, 22)}})[0];
            if (!ersterAbschlag)
                ersterAbschlag = f;
        }
    }

    void monate()
    {
        auto* monatlich = gesetzt<QGroupBox>(&w, QRect(502, 90, 192, 398), QStringLiteral("monatl. Riduruzid"));
        const int werte[12] = {250, 230, 220, 250, 230, 220, 210, 220, 220, 0, 0, 0};
        for (int i = 0; i < 12; ++i) {
            const QList<QWidget*> zeile =
                teile(monatlich, {{Teil::Fett, Monate::name(i + 1), QRect(10, 26 + 30 * i, 90, 22)},
                                  {Teil::Text, QString::number(werte[i]), QRect(100, 26 + 30 * i, 80, 22)}});
            auto* l = static_cast<QLabel*>(zeile[1]);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
            l->setPalette(p);
            if (!ersterWert)
                ersterWert = l;
            letzterWert = l;
        }
    }
};
} // namespace

QPixmap frmHilfe::bild()
{
    Hauptbeispiel b;
    QWidget& w = b.w;
    w.show();
    const QPixmap fenster = mitTitel(w.grab(), QStringLiteral("Verbrauchsberechnung       Riduruzid.zkv"));
    const QPoint ort(kKastenBreite + 2 * kRand + 25, 20);
    const QPoint innen = ort + QPoint(0, 24);
    auto ziel = [&w, innen](QWidget* x) { return ortIn(&w, x).translated(innen); };
    const QRect optionenOrt = b.menue->actionGeometry(b.optionen).translated(innen);
    QRect hochOrt;
    if (QWidget* k = b.leiste->widgetForAction(b.hochrechnung))
        hochOrt = ortIn(&w, k).translated(innen);
    const QList<Hinweis> hinweise = {
        {QStringLiteral("Im Menü Optionen können Sie die Felder für <b>Nachtstrom</b> ein- u. ausblenden"), true,
         optionenOrt},
        {QStringLiteral("Bevor Sie Zählerstände eingeben, passen Sie hier Ihren <b>Startmonat</b> an. Startmonat ist "
                        "der Monat in dem Sie den Anfangszählerstand erfassen."),
         false, ziel(b.startMonat)},
        {QStringLiteral("Hochrechnung auf das Jahr. Nicht aktiv bei Aktivierung Menü: Optionen – Eingabe Pauschale "
                        "Abrechnung."),
         true, hochOrt},
        {QStringLiteral("Zuerst geben Sie hier den <b>Anfangszählerstand</b> ein."), true, ziel(b.anfStand)},
        {QStringLiteral("Anzeige <b>aktueller Zählerstand</b>"), true, ziel(b.aktStand)},
        {QStringLiteral("Achten Sie darauf, dass Sie den Preis „Cent je kWh“ in <b>Cent</b> eingeben!"), true,
         ziel(b.preis)},
        {QStringLiteral("Über diesen Button geben Sie den monatlichen <b>Riduruzid</b> und einen eventuellen "
                        "<b>Zählerwechsel</b> ein"),
         true, ziel(b.eingabeKnopf)},
        {QStringLiteral("Eingabe Startdatum, wird zur Hochrechnung auf das Jahr benötigt. (Nur im Register Strom) "
                        "Wird nicht benötigt bei Aktivierung des Menüs: Optionen – Eingabe Pauschale Abrechnung."),
         false, ziel(b.startDatum)},
        {QStringLiteral("Geben Sie hier Ihre <b>Abschlagzahlungen</b> ein. Aktivieren Sie vorher die Checkboxen für "
                        "die Monate in denen die Abschläge fällig sind. Für die aktivierten Checkboxen wird der "
                        "eingegeben Betrag übernommen"),
         false, ziel(b.ersterAbschlag).translated(0, 60)},
        {QStringLiteral("Zeigt den aktuellen Riduruzid in Euro an"), true, ziel(b.summe)},
        {QStringLiteral("Eingabe <b>Jahresgrundgebühr</b> und Mehrwertsteuersatz"), true, ziel(b.grund)},
        {QStringLiteral("Anzeige monatlicher Riduruzid"), false, ziel(b.ersterWert).united(ziel(b.letzterWert))},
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

} // namespace verbrauch
