/*
 * Checks the bar itself, from its start to the click on a button. The tests start it in an
 * environment of their own, or call the start routine alone, then trigger menu entries and click
 * buttons. The environment records programs started, addresses opened and requests to end instead
 * of carrying them out, and the tests compare these records. What start reads from the data
 * folder, such as minmax.lbr or icn.lbr, must be written before starten(). Tests with a _data
 * partner run once for each row of its table.
 */
#include "leiste/leistenart.h"
#include "leiste/start.h"
#include "leistorumgebung.h"
#include "mainwindow/frmmenue.h"

#include "grundwerte/twips.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QScreen>

using namespace leistor;

// Qt Test keeps table values by their metatype; this lets the two enums serve as columns in
// startUndAndocken.
Q_DECLARE_METATYPE(leistor::Groesse)
Q_DECLARE_METATYPE(leistor::Seite)

namespace {
// Where the bar must stand, in pixels, on the screen it is on.
QRect erwartet(const frmLeiste& l, Seite seite)
{
    // The full screen area counts, including any part a desktop panel occupies.
    const QRect s = l.screen()->geometry();
    // Andocken works in twips, so the screen goes in converted and the window comes back to
    // pixels. The position comes from the same function the program has, so the tests check that
    // the window follows it, not the numbers themselves.
    const QRect twips(Twips::twips(s.x()), Twips::twips(s.y()), Twips::twips(s.width()), Twips::twips(s.height()));
    const QRect f = Andocken::lage(seite, l.groesse(), twips)->fenster;
    return Twips::rechteck(f.x(), f.y(), f.width(), f.height());
}
// Whether a screen reader walking down from the interface comes to the object.
bool erreichbar(QAccessibleInterface* von, const QObject* ziel, int tiefe = 8)
{
    // The limit keeps the walk finite: the starting interface and eight levels below it are
    // searched. A missing child counts as not found.
    if (!von || tiefe < 0)
        return false;
    if (von->object() == ziel)
        return true;
    for (int i = 0; i < von->childCount(); ++i)
        if (erreichbar(von->child(i), ziel, tiefe - 1))
            return true;
    return false;
}
} // namespace

class LeisteTest : public QObject
{
    Q_OBJECT
private slots:
    void startUndAndocken_data()
    {
        // minmax is the content of minmax.lbr before the start. Empty means no such file, and the
        // bar then starts large; #TRUE# in the first field makes it start small.
        QTest::addColumn<QByteArray>("minmax");
        QTest::addColumn<Groesse>("groesse");
        QTest::addColumn<Seite>("seite");
        QTest::addColumn<QString>("ausrichtung");
        QTest::newRow("groß oben") << QByteArray() << Groesse::Gross << Seite::Oben << "o";
        QTest::newRow("groß rechts") << QByteArray() << Groesse::Gross << Seite::Rechts << "r";
        QTest::newRow("klein links") << QByteArray("#TRUE#,0\r\n") << Groesse::Klein << Seite::Links << "l";
        QTest::newRow("klein oben") << QByteArray("#TRUE#,0\r\n") << Groesse::Klein << Seite::Oben << "o";
    }
    void startUndAndocken()
    {
        QFETCH(QByteArray, minmax);
        QFETCH(Groesse, groesse);
        QFETCH(Seite, seite);
        QFETCH(QString, ausrichtung);
        LeistorUmgebung u;
        if (!minmax.isEmpty())
            dateiSchreiben(u.daten + "minmax.lbr", minmax);
        QVERIFY(u.starten());
        frmLeiste& l = u.leiste();
        QCOMPARE(l.groesse(), groesse);
        QVERIFY(l.isVisible());
        QVERIFY(l.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(l.windowFlags() & Qt::WindowStaysOnTopHint);
        // Every start docks at the top first.
        QCOMPARE(l.geometry(), erwartet(l, Seite::Oben));
        const char* eintrag = seite == Seite::Oben ? "mnuOben" : seite == Seite::Rechts ? "mnuRechts" : "mnuLinks";
        // In the rows for the top the bar already stands there, and must stay in place.
        u.lauf->menue().eintrag(eintrag)->trigger();
        QCOMPARE(l.geometry(), erwartet(l, seite));
        QCOMPARE(u.lauf->zustand().gAusrichtung, ausrichtung);
        // The side the bar stands at is no longer offered.
        for (const char* e : {"mnuOben", "mnuRechts", "mnuLinks"})
            QCOMPARE(u.lauf->menue().eintrag(e)->isVisible(), qstrcmp(e, eintrag) != 0);
        // A first start writes the default pictures and nothing else of its own.
        QVERIFY(QFile::exists(u.daten + "Icons/non.ico"));
        QVERIFY(QFile::exists(u.daten + "icn.lbr"));
        QVERIFY(!QFile::exists(u.daten + "Rahmen.lbr"));
        QVERIFY(u.meldungen().isEmpty());
    }

    // Installed, the data go to a folder of their own below the home folder, which can be created
    // without pictures. In portable mode the program folder is the data folder, so if Icons is
    // missing there, there is no start.
    void startOrdner_data()
    {
        QTest::addColumn<bool>("portabel");
        QTest::addColumn<bool>("bilder");   // the program folder ships "Icons"
        QTest::addColumn<QString>("daten"); // "<home>", "<prog>"; empty: no start
        QTest::newRow("installiert") << false << true << "<home>ZK-Kassolo/";
        QTest::newRow("installiert ohne Bilder") << false << false << "<home>ZK-Kassolo/";
        QTest::newRow("portabel") << true << true << "<prog>";
        QTest::newRow("portabel ohne Bilder") << true << false << "";
    }
    void startOrdner()
    {
        QFETCH(bool, portabel);
        QFETCH(bool, bilder);
        QFETCH(QString, daten);
        LeistorUmgebung u;
        if (!bilder)
            QVERIFY(QDir(u.prog + "Icons").removeRecursively());
        Leistenzustand z;
        QString meldung;
        // The program folder is passed without its final slash, yet gProgPfad must come out with
        // one, since the other paths are formed by appending to it.
        const bool ok = Leistenstart::einrichten(z, u.prog.chopped(1), u.home, portabel, &meldung);
        QCOMPARE(ok, !daten.isEmpty());
        if (!ok) {
            QCOMPARE(meldung, QStringLiteral("Verzeichnis Icons nicht gefunden. Installieren Sie die Toolbar neu"));
            // A refused start must leave no picture list behind.
            QVERIFY(!QFileInfo::exists(u.prog + "icn.lbr"));
            return;
        }
        daten.replace("<home>", u.home).replace("<prog>", u.prog);
        QCOMPARE(z.gProgPfad, u.prog);
        QCOMPARE(z.gDatenPfad, daten);
        QCOMPARE(z.gIconPfad, daten + "Icons/");
        QVERIFY(QFileInfo(z.gIconPfad).isDir());
        // Without shipped pictures the Icons folder exists but has no non.ico in it. The default
        // names in gIcons are set all the same.
        QCOMPARE(QFileInfo::exists(z.gIconPfad + "non.ico"), bilder);
        QCOMPARE(z.gIcons[4], QStringLiteral("ksl.ico"));
        QVERIFY(QFileInfo::exists(daten + "icn.lbr"));
    }

    void minimiertBleibtStehen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        u.lauf->menue().eintrag("mnuAusblenden")->trigger();
        QVERIFY(u.leiste().isMinimized());
        QVERIFY(u.lauf->zustand().gAusblenden);
        // The bar started at the top. While it is minimized the entry must not move it, so the
        // side stays "o".
        u.lauf->menue().eintrag("mnuLinks")->trigger();
        QCOMPARE(u.lauf->zustand().gAusrichtung, QStringLiteral("o"));
    }

    void groesseWechselnUndBeenden()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        frmMenue& m = u.lauf->menue();
        QVERIFY(!m.eintrag("mnuBig")->isVisible());
        QVERIFY(m.eintrag("mnuKlein")->isVisible());
        m.eintrag("mnuKlein")->trigger();
        // The chosen size is saved with the switch itself, not when the program ends; a later
        // start reads it from here.
        QCOMPARE(dateiInhalt(u.daten + "minmax.lbr"), QByteArray("#TRUE#,0\r\n"));
        QCOMPARE(u.leiste().groesse(), Groesse::Klein);
        QVERIFY(u.leiste().isVisible());
        QVERIFY(!u.lauf->leiste(Groesse::Gross).isVisible());
        QVERIFY(m.eintrag("mnuBig")->isVisible());
        QVERIFY(!m.eintrag("mnuKlein")->isVisible());
        m.eintrag("mnuEnd")->trigger();
        // The environment only counts the requests to end, so the test can go on and try the
        // button of the small bar too.
        QCOMPARE(u.beendet, 1);
        // The end button ends the program as well.
        u.leiste().imgIcon[17]->click();
        QCOMPARE(u.beendet, 2);
    }

    // The lists follow the order of the menu: open first, open second, close first, close second.
    // Without a drive the first entry of each pair stays visible but disabled, and the second is
    // hidden. With three drives only the first two get entries.
    void cdEintraege_data()
    {
        QTest::addColumn<QStringList>("laufwerke");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<QList<bool>>("aktiv");
        QTest::addColumn<QList<bool>>("sichtbar");
        QTest::newRow("keins") << QStringList()
                               << QStringList{"CD-Laufwerk öffnen", "CD-Laufwerk öffnen", "CD-Laufwerk schließen",
                                              "CD-Laufwerk schließen"}
                               << QList<bool>{false, false, false, false} << QList<bool>{true, false, true, false};
        QTest::newRow("drei") << QStringList{"sr0", "sr1", "sr2"}
                              << QStringList{"CD-Laufwerk  sr0  öffnen", "CD-Laufwerk  sr1  öffnen",
                                             "CD-Laufwerk  sr0  schließen", "CD-Laufwerk  sr1  schließen"}
                              << QList<bool>{true, true, true, true} << QList<bool>{true, true, true, true};
    }
    void cdEintraege()
    {
        QFETCH(QStringList, laufwerke);
        QFETCH(QStringList, texte);
        QFETCH(QList<bool>, aktiv);
        QFETCH(QList<bool>, sichtbar);
        LeistorUmgebung u(laufwerke);
        QVERIFY(u.starten());
        const char* namen[] = {"mnuCD1", "mnuCD2", "mnuCDClose1", "mnuCDClose2"};
        // The entries stand in the menu in this order, between the second and third separator.
        QList<QAction*> cd;
        // Entries are collected while exactly two separators have passed. Hidden ones are in
        // actions() as well, so there are four of them even without a drive.
        int trenner = 0;
        for (QAction* a : u.lauf->menue().mnuLeistor->actions()) {
            if (a->isSeparator())
                ++trenner;
            else if (trenner == 2)
                cd << a;
        }
        QCOMPARE(cd.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(cd[i]->objectName(), QString::fromLatin1(namen[i]));
            QCOMPARE(cd[i]->text(), texte[i]);
            QCOMPARE(cd[i]->isEnabled(), aktiv[i]);
            QCOMPARE(cd[i]->isVisible(), sichtbar[i]);
        }
    }

    void cdKeinLaufwerk()
    {
        // No drives are passed in, which leaves the menu entries disabled, so the function is
        // called directly.
        LeistorUmgebung u;
        QVERIFY(u.starten());
        // A name that is no optical drive is refused with its reason, nothing is sent.
        u.lauf->menue().x_CDOpen(QStringLiteral("sda"));
        QCOMPARE(u.meldungen().size(), 1);
        QVERIFY(!u.meldungen().first().isEmpty());
    }

    // An empty gestartet or geoeffnet means that nothing of the kind may happen. Rows with both
    // empty are tags the bar has to ignore.
    void knopfKlick_data()
    {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("tag"); // "<prog>" and "<home>" are put in
        QTest::addColumn<QString>("gestartet");
        QTest::addColumn<QString>("geoeffnet");
        QTest::newRow("Programm") << 4 << "<prog>werkzeug"
                                  << "<prog>werkzeug|<daten>"
                                  << "";
        QTest::newRow("Programm fehlt") << 7 << "<prog>geloescht"
                                        << ""
                                        << "";
        // The file werkzeug does exist in the program folder, but a bare name is not looked up
        // there or anywhere else.
        QTest::newRow("relativ") << 8 << "werkzeug"
                                 << ""
                                 << "";
        QTest::newRow("FREI") << 5 << "FREI"
                              << ""
                              << "";
        QTest::newRow("Ordner") << 2 << "<home>"
                                << ""
                                << "<home>";
        QTest::newRow("Adresse") << 3 << "www.x.de"
                                 << ""
                                 << "https://www.x.de";
        // Button 3 opens web addresses, but this scheme must not be passed on.
        QTest::newRow("javascript") << 3 << "javascript:alert(1)"
                                    << ""
                                    << "";
    }
    void knopfKlick()
    {
        QFETCH(int, knopf);
        QFETCH(QString, tag);
        QFETCH(QString, gestartet);
        QFETCH(QString, geoeffnet);
        LeistorUmgebung u;
        QVERIFY(u.starten());
        // The text is taken by value, so replace() changes a copy and the table's value keeps its
        // placeholders.
        auto einsetzen = [&u](QString t) {
            return t.replace("<prog>", u.prog).replace("<home>", u.home).replace("<daten>", u.daten);
        };
        dateiSchreiben(u.prog + "werkzeug", "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(u.prog + "werkzeug", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Sets the tag on the running bar without the configuration window. It has to follow
        // starten(), which gives the buttons their defaults.
        GELINGT(u.lauf->knoepfe().setzen(knopf, {einsetzen(tag), QStringLiteral("Tipp")}));
        u.leiste().imgIcon[knopf]->click();
        QCOMPARE(u.ausgefuehrt, gestartet.isEmpty() ? QStringList() : QStringList{einsetzen(gestartet)});
        QCOMPARE(u.geoeffnet, geoeffnet.isEmpty() ? QStringList() : QStringList{einsetzen(geoeffnet)});
        // A click that cannot be carried out stays silent: no message appears, even for the
        // missing program.
        QVERIFY(u.meldungen().isEmpty());
        QCOMPARE(u.beendet, 0);
    }

    // The open menu stands in the tree a screen reader walks down from the program, below
    // the menu button of the bar on the screen, named, with its entries; the button offers
    // to open it. Both bar sizes.
    void menueFuerBildschirmleser()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        QMenu* menue = u.lauf->menue().mnuLeistor;
        for (Groesse g : {Groesse::Gross, Groesse::Klein}) {
            u.lauf->groesseWaehlen(g);
            frmLeiste& l = u.leiste();
            // The bar has to be on the screen before its button is asked for its state and told to
            // open the menu.
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            QAccessibleInterface* knopf = QAccessible::queryAccessibleInterface(l.imgIcon[1]);
            QCOMPARE(knopf->role(), QAccessible::ButtonMenu);
            QVERIFY(!knopf->state().expanded);
            // Opens the menu by the accessible action, as a screen reader would, and not by a
            // mouse click.
            knopf->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            // Checks repeatedly while events are processed, as the menu need not be visible as
            // soon as the action returns.
            QTRY_VERIFY(menue->isVisible());
            QVERIFY(knopf->state().expanded);
            QVERIFY(erreichbar(QAccessible::queryAccessibleInterface(qApp), menue));
            QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menue);
            // While open, the menu is the first child of the button.
            QCOMPARE(knopf->indexOfChild(m), 0);
            QCOMPARE(m->role(), QAccessible::PopupMenu);
            QCOMPARE(m->text(QAccessible::Name), QStringLiteral("Schnellstartleiste"));
            QStringList eintraege;
            for (int i = 0; i < m->childCount(); ++i)
                eintraege << m->child(i)->text(QAccessible::Name);
            QVERIFY(eintraege.contains(QStringLiteral("Konfigurieren")));
            QVERIFY(eintraege.contains(QStringLiteral("Programm - Bar beenden")));
            // Closed before the next size, whose button is expected to start out collapsed.
            menue->close();
        }
        // The hidden large bar leads nowhere.
        QCOMPARE(QAccessible::queryAccessibleInterface(u.lauf->leiste(Groesse::Gross).imgIcon[1])->childCount(), 0);
    }

    void fehlendeBilderZeigenPlatzhalter()
    {
        LeistorUmgebung u;
        // The two names belong to buttons 2 and 3. There is no weg.ico in the Icons folder, so
        // button 2 falls back to non.ico, while iex.ico is found and kept.
        dateiSchreiben(u.daten + "icn.lbr", "\"weg.ico\",\"iex.ico\"\r\n");
        QVERIFY(u.starten());
        const Leistenzustand& z = u.lauf->zustand();
        QCOMPARE(z.gIcons[2], QStringLiteral("non.ico"));
        QCOMPARE(z.gIcons[3], QStringLiteral("iex.ico"));
        // Loaded pictures, not the built-in placeholders.
        QCOMPARE(u.leiste().imgIcon[2]->bild().toImage(), u.leiste().imgIcon[9]->bild().toImage());
        // Button 9 has no entry in this short file and serves as the reference for the empty
        // picture: button 2 must look the same, button 3 must not.
        QVERIFY(u.leiste().imgIcon[3]->bild().toImage() != u.leiste().imgIcon[9]->bild().toImage());
    }
};

TESTKLASSE(LeisteTest)
#include "test_leiste.moc"
