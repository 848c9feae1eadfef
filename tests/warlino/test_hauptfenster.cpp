#include "tabellen/datengrid.h"
#include "grundwerte/twips.h"
#include "warlinoumgebung.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

using namespace warlino;

namespace A = Artikeldatenbank;
using Edition = A::Edition;

namespace {
// Register 1: A to E with ticks and markets; register 3 holds two thirds of a cent each.
QList<Probeartikel> artikel()
{
    return {{1, 1, "A", 1.0, true, "Nord"},      {1, 2, "B", 2.0, false, "Süd"},     {1, 3, "C", 4.0, true, "nordost"},
            {1, 4, "D", 8.0, false, QVariant()}, {1, 5, "E", 16.0, true, "Süd"},     {2, 1, "X", 32.0, false, "Bio"},
            {3, 1, "Drittel", 0.333, true, "M"}, {3, 2, "Drittel", 0.333, true, "M"}};
}

// A register in hand order as the file holds it: "A1 B2 C3".
QString handordnung(Einkaufsliste& liste, int registerNr)
{
    RecordSet rs(liste.datenbank());
    GELINGT(
        rs.setRecordSource(QStringLiteral("select * from Warlino where RegisterNr = ? order by Nr, ID"), {registerNr}));
    QStringList z;
    for (int i = 0; i < rs.recordCount(); ++i)
        z << rs.value(i, A::Artikel).toString() + rs.value(i, A::Nr).toString();
    return z.join(QLatin1Char(' '));
}

QStringList eintraege(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList ueberschriften(const DatenGrid* g)
{
    QStringList l;
    for (int s = 0; s < g->spaltenAnzahl(); ++s)
        l << g->ansicht()
                 ->model()
                 ->headerData(s, Qt::Horizontal)
                 .toString()
                 .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return l;
}
} // namespace

class HauptfensterTest : public QObject
{
    Q_OBJECT
private slots:
    // After the first show register 1 stands in hand order, its sum is shown and stored,
    // the market list holds its markets and the prompt.
    void startZustand()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        QCOMPARE(h.zeilen(), QStringLiteral("A B C D E"));
        QCOMPARE(h.txtSum()->text(), QStringLiteral("21,00"));
        QCOMPARE(h.liste.gespeicherteSumme(1), Geld::ausCent(2100));
        QCOMPARE(eintraege(h.cboMarkt()), (QStringList{"Nord", "Süd", "nordost", "Alle anzeigen"}));
        QCOMPARE(h.cboMarkt()->currentText(), QStringLiteral("Auswahl Markt"));
        QVERIFY(!h.cmdAlphaSort1()->isChecked());
        QVERIFY(!h.f->ziehenGesperrt());
        QVERIFY(h.TDBGrid1()->isVisible());
        QVERIFY(!h.knopf("Command6")->isEnabled());
        QCOMPARE(h.TDBGrid1()->aktuelleSpalte(), h.TDBGrid1()->spaltenIndex(A::Einheit));
    }

    void registerWechsel()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.TabStrip()->setCurrentIndex(2);
        QCOMPARE(h.txtSum()->text(), QStringLiteral("0,67"));
        QCOMPARE(h.liste.gespeicherteSumme(3), Geld::ausRoh(6660));
        QCOMPARE(eintraege(h.cboMarkt()), (QStringList{"M", "Alle anzeigen"}));
        QCOMPARE(h.cboMarkt()->currentText(), QString());
        // The help page covers the register and leaves its rows loaded.
        h.TabStrip()->setCurrentIndex(8);
        QVERIFY(h.fraTab1()->isVisible());
        QVERIFY(!h.fraTab2()->isVisible());
        QCOMPARE(h.zeilen(), QStringLiteral("Drittel Drittel"));
        h.TabStrip()->setCurrentIndex(1);
        QVERIFY(h.fraTab2()->isVisible());
        QCOMPARE(h.zeilen(), QStringLiteral("X"));
        QCOMPARE(h.txtSum()->text(), QStringLiteral("0,00"));
    }

    // The ticked view holds across register switches until all are shown again.
    void auswahlAnsicht()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.knopf("Command5")->click();
        QCOMPARE(h.zeilen(), QStringLiteral("A C E"));
        QVERIFY(!h.knopf("Command5")->isEnabled());
        QVERIFY(h.knopf("Command6")->isEnabled());
        QVERIFY(h.f->ziehenGesperrt());
        h.TabStrip()->setCurrentIndex(1);
        QCOMPARE(h.zeilen(), QString());
        h.TabStrip()->setCurrentIndex(0);
        QCOMPARE(h.zeilen(), QStringLiteral("A C E"));
        h.knopf("Command6")->click();
        QCOMPARE(h.zeilen(), QStringLiteral("A B C D E"));
        QVERIFY(!h.f->ziehenGesperrt());
    }

    // A market is a prefix in any case; the sum label stays as it was.
    void marktfilter()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.f->cboMarkt_Click(QStringLiteral("nord"));
        QCOMPARE(h.zeilen(), QStringLiteral("A C"));
        QVERIFY(h.f->ziehenGesperrt());
        QCOMPARE(h.txtSum()->text(), QStringLiteral("21,00"));
        h.f->cboMarkt_Click(QStringLiteral("Alle anzeigen"));
        QCOMPARE(h.zeilen(), QStringLiteral("A B C D E"));
        QVERIFY(!h.f->ziehenGesperrt());
    }

    // Added at the end of the register whatever the view; a delete renumbers the whole
    // register in hand order, rows the view hides included.
    void hinzufuegenUndLoeschen_data()
    {
        QTest::addColumn<QString>("ansicht");
        QTest::addColumn<QString>("geloescht");
        QTest::addColumn<QString>("danach");
        QTest::newRow("alle") << "alle"
                              << "B"
                              << "A1 C2 D3 E4 5";
        QTest::newRow("ausgewaehlt") << "ausgewaehlt"
                                     << "C"
                                     << "A1 B2 D3 E4 5";
        QTest::newRow("markt") << "Süd"
                               << "E"
                               << "A1 B2 C3 D4 5";
    }
    void hinzufuegenUndLoeschen()
    {
        QFETCH(QString, ansicht);
        QFETCH(QString, geloescht);
        QFETCH(QString, danach);
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        if (ansicht == QLatin1String("ausgewaehlt"))
            h.knopf("Command5")->click();
        else if (ansicht != QLatin1String("alle"))
            h.f->cboMarkt_Click(ansicht);
        h.knopf("Command3")->click();
        QCOMPARE(handordnung(h.liste, 1).split(QLatin1Char(' ')).last(), QStringLiteral("6"));
        h.TDBGrid1()->setAktuelleZelle(h.zeileVon(geloescht), 0);
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
        h.knopf("Command7")->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Soll der Artikel  ' %1 '  gelöscht werden? ").arg(geloescht));
        QCOMPARE(handordnung(h.liste, 1), danach);
    }

    // An empty view asks nothing; "No" changes nothing; deleting all recomputes the sum.
    void loeschenFragen()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.TabStrip()->setCurrentIndex(1);
        h.knopf("Command5")->click();
        h.knopf("Command7")->click();
        h.knopf("Command9")->click();
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        h.knopf("Command6")->click();
        Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
        h.knopf("Command7")->click();
        QCOMPARE(h.zeilen(), QStringLiteral("X"));
        h.TabStrip()->setCurrentIndex(0);
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
        h.knopf("Command9")->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Sollen alle Artikel des Registers  ' Lebensmittel '  gelöscht werden? "));
        QCOMPARE(h.zeilen(), QString());
        QCOMPARE(h.txtSum()->text(), QStringLiteral("0,00"));
        QCOMPARE(h.liste.gespeicherteSumme(1), Geld());
    }

    // "Auswahl reset" unticks the view and stores the register's new sum.
    void auswahlReset()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
        h.knopf("Command12")->click();
        QCOMPARE(h.txtSum()->text(), QStringLiteral("21,00"));
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
        h.knopf("Command12")->click();
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Checkboxen (Auswahl) deaktivieren"));
        QCOMPARE(h.txtSum()->text(), QStringLiteral("0,00"));
        QCOMPARE(h.liste.gespeicherteSumme(1), Geld());
    }

    // A typed quantity or price is checked for the row that was edited; a tick counts at once.
    void eingaben_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summe");
        QTest::addColumn<bool>("gemeldet");
        QTest::newRow("Menge") << "Stck"
                               << "3"
                               << "23,00" << false;
        QTest::newRow("Preis deutsch") << "EinzPreis"
                                       << "1.234,50"
                                       << "1.254,50" << false;
        QTest::newRow("Buchstabe") << "Stck"
                                   << "x"
                                   << "21,00" << true;
        QTest::newRow("geleert") << "EinzPreis"
                                 << ""
                                 << "20,00" << true;
        QTest::newRow("nur Komma") << "Stck"
                                   << ","
                                   << "21,00" << true;
    }
    void eingaben()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, summe);
        QFETCH(bool, gemeldet);
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        // The cursor has moved on to another row; the check still belongs to A.
        h.TDBGrid1()->setAktuelleZelle(4, 0);
        QVERIFY(h.f->eingabe(h.zeileVon("A"), feld, text));
        QTRY_COMPARE(Dialoge::skript().protokoll.size(), gemeldet ? 1 : 0);
        if (gemeldet)
            QVERIFY(
                Dialoge::skript().protokoll.first().text.startsWith(QStringLiteral("Eingabe falsches Zahlenformat!")));
        QCOMPARE(h.txtSum()->text(), summe);
        QCOMPARE(h.liste.gespeicherteSumme(1).text(), summe);
        // Other fields the grid writes itself.
        QVERIFY(!h.f->eingabe(0, A::Artikel, QStringLiteral("Brot")));
    }

    // With the list locked by another program, a typed quantity is told once, by the
    // window; a typed article name, which the grid writes itself, once, by the grid; both
    // cells show what the file holds.
    void gesperrteListeMeldetEinmal()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        const int z = h.zeileVon(QStringLiteral("A"));
        const QVariant stckVorher = h.liste.artikel()->value(z, A::Stck);
        QAbstractItemModel* m = h.TDBGrid1()->ansicht()->model();
        const QModelIndex stck = m->index(z, h.TDBGrid1()->spaltenIndex(A::Stck));
        const QModelIndex name = m->index(z, h.TDBGrid1()->spaltenIndex(A::Artikel));
        {
            QSqlDatabase sperrer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperrer"));
            sperrer.setDatabaseName(h.liste.datenbank()->pfad());
            QVERIFY(sperrer.open());
            QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("BEGIN IMMEDIATE")));
            m->setData(stck, QStringLiteral("3"), Qt::EditRole);
            QTRY_COMPARE(Dialoge::skript().protokoll.size(), 1);
            QVERIFY(!m->setData(name, QStringLiteral("Brot"), Qt::EditRole));
            QTRY_COMPARE(Dialoge::skript().protokoll.size(), 2);
            QTest::qWait(50);
            QCOMPARE(Dialoge::skript().protokoll.size(), 2);
            QVERIFY(Dialoge::skript().protokoll.at(1).text.contains(h.liste.artikel()->letzterFehler()));
            QCOMPARE(h.liste.artikel()->value(z, A::Stck), stckVorher);
            QCOMPARE(name.data().toString(), QStringLiteral("A"));
            QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("ROLLBACK")));
            sperrer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sperrer"));
    }

    // A typed article name (the grid writes it) or quantity (the window does) refused while
    // another program holds the list's write lock, or while a folder stands where its journal
    // goes, stays in its editor after the message: the window does not close over it, Return
    // once the list is free stores it, Escape gives the cell back what the file holds.
    void abgelehnterWertBleibt_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("abschluss");
        QTest::addColumn<QString>("danach");
        QTest::newRow("Artikel, Sperre, Return") << false << "Artikel" << int(Qt::Key_Return) << "Brot";
        QTest::newRow("Artikel, Ordner, Escape") << true << "Artikel" << int(Qt::Key_Escape) << "A";
        QTest::newRow("Menge, Sperre, Escape") << false << "Stck" << int(Qt::Key_Escape) << "1";
        QTest::newRow("Menge, Ordner, Return") << true << "Stck" << int(Qt::Key_Return) << "3";
    }
    void abgelehnterWertBleibt()
    {
        QFETCH(bool, ordner);
        QFETCH(QString, feld);
        QFETCH(int, abschluss);
        QFETCH(QString, danach);
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        const QString text = feld == A::Artikel ? QStringLiteral("Brot") : QStringLiteral("3");
        const QString pfad = h.liste.datenbank()->pfad();
        const QString journal = pfad + QStringLiteral("-journal");
        QTableView* v = h.TDBGrid1()->ansicht();
        const QModelIndex zelle = v->model()->index(h.zeileVon(QStringLiteral("A")), h.TDBGrid1()->spaltenIndex(feld));
        {
            QSqlDatabase sperrer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperrer"));
            sperrer.setDatabaseName(pfad);
            QVERIFY(sperrer.open());
            if (ordner)
                QVERIFY(QDir().mkdir(journal));
            else
                QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("BEGIN IMMEDIATE")));
            v->setCurrentIndex(zelle);
            v->edit(zelle);
            QWidget* editor = v->indexWidget(zelle);
            QVERIFY(editor);
            DatenGrid::editorFeld(editor)->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(Dialoge::skript().protokoll.size(), 1);
            QCOMPARE(DatenGrid::editorText(v->indexWidget(zelle)), text);
            QVERIFY(!h.f->close());
            QVERIFY(h.f->isVisible());
            QCOMPARE(DatenGrid::editorText(v->indexWidget(zelle)), text);
            QCOMPARE(Dialoge::skript().protokoll.size(), 2); // the close tried it again
            if (ordner)
                QVERIFY(QDir().rmdir(journal));
            else
                QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("ROLLBACK")));
            sperrer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sperrer"));
        QTest::keyClick(v->indexWidget(zelle), Qt::Key(abschluss));
        QCoreApplication::processEvents();
        QCOMPARE(Dialoge::skript().protokoll.size(), 2);
        QVERIFY(!v->indexWidget(zelle));
        const int z = h.zeileVon(danach == "Brot" ? QStringLiteral("Brot") : QStringLiteral("A"));
        QVERIFY(z >= 0);
        QCOMPARE(h.liste.artikel()->value(z, feld).toString(), danach);
        RecordSet datei(h.liste.datenbank());
        GELINGT(datei.setRecordSource(QStringLiteral("select * from Warlino where RegisterNr = 1 order by Nr")));
        QCOMPARE(datei.value(0, feld).toString(), danach);
        QVERIFY(h.f->close());
    }

    void hakenZaehltSofort()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        QVERIFY(h.f->eingabe(h.zeileVon("B"), A::Auswaehlen, true));
        QCOMPARE(h.txtSum()->text(), QStringLiteral("23,00"));
        QCOMPARE(h.liste.gespeicherteSumme(1), Geld::ausCent(2300));
    }

    // A screen reader finds the sum by its caption and hears the sum as it stands.
    void summeFuerBildschirmleser()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        QAccessibleInterface* summe = QAccessible::queryAccessibleInterface(h.txtSum());
        QVERIFY(summe);
        QCOMPARE(summe->text(QAccessible::Description), QStringLiteral("Summe der ausgewählten Artikel"));
        QCOMPARE(summe->text(QAccessible::Name), QStringLiteral("21,00"));
        QVERIFY(h.f->eingabe(h.zeileVon("B"), A::Auswaehlen, true));
        QCOMPARE(summe->text(QAccessible::Name), QStringLiteral("23,00"));
    }

    // At the size the window opens with, the register page shows whole: every control on
    // it lies inside the page, the page inside the window, and none is a sliver.
    void registerseiteGanz_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("Warlino-Plus") << int(Edition::Plus);
        QTest::newRow("Warlino") << int(Edition::Standard);
    }
    void registerseiteGanz()
    {
        QFETCH(int, edition);
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel(), Edition(edition));
        const QWidget* seite = h.fraTab2();
        QVERIFY(h.f->rect().contains(seite->geometry()));
        for (const QWidget* w : seite->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(seite))
                continue;
            const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                                 w->objectName() + QLatin1String(" in ") + w->parentWidget()->objectName();
            QVERIFY2(seite->rect().contains(QRect(w->mapTo(seite, QPoint()), w->size())), qPrintable(name));
            QVERIFY2(w->height() >= 4, qPrintable(name));
        }
    }

    // The unit and tick columns are as wide as their widest cell or heading, in whatever
    // row it stands: as wide as the view's own fitting to the contents makes them.
    void spaltenNachInhalt()
    {
        QList<Probeartikel> viele;
        for (int n = 1; n <= 120; ++n)
            viele << Probeartikel{1, n, QStringLiteral("A%1").arg(n), 1.0, n % 3 == 0};
        WarlinoUmgebung u;
        Hauptfenster h(u, viele, Edition::Plus,
                       {QStringLiteral("UPDATE Warlino SET Einheit = 'Kg' WHERE Nr % 4 = 1"),
                        QStringLiteral("UPDATE Warlino SET Einheit = 'Schachtel' WHERE Nr = 97")});
        QTableView* v = h.TDBGrid1()->ansicht();
        h.TDBGrid1()->hide(); // as the activation measures them
        for (const QString& feld : {A::Einheit, A::Auswaehlen}) {
            const int spalte = h.TDBGrid1()->spaltenIndex(feld);
            const int breite = v->columnWidth(spalte);
            v->resizeColumnToContents(spalte);
            QCOMPARE(breite, v->columnWidth(spalte));
        }
    }

    // Quantity and unit price take the characters of a number only, wherever the
    // edition puts their columns.
    void tastenFilter()
    {
        for (Edition e : {Edition::Plus, Edition::Standard}) {
            WarlinoUmgebung u;
            Hauptfenster h(u, artikel(), e);
            const DatenGrid* g = h.TDBGrid1();
            for (const QString& feld : {A::Stck, A::EinzPreis}) {
                QVERIFY(g->textErlaubt(g->spaltenIndex(feld), QStringLiteral("-12.345,50")));
                QVERIFY(!g->textErlaubt(g->spaltenIndex(feld), QStringLiteral("a")));
                QVERIFY(!g->textErlaubt(g->spaltenIndex(feld), QStringLiteral(" ")));
            }
            QVERIFY(g->textErlaubt(g->spaltenIndex(A::Artikel), QStringLiteral("Äpfel 2x")));
        }
    }

    // Tab in the selection column goes on to the quantity of the next article, and stays
    // on the last one.
    void tabInDerAuswahl()
    {
        for (Edition e : {Edition::Plus, Edition::Standard}) {
            WarlinoUmgebung u;
            Hauptfenster h(u, artikel(), e);
            DatenGrid* g = h.TDBGrid1();
            const int auswahl = g->spaltenIndex(A::Auswaehlen);
            g->setAktuelleZelle(1, auswahl);
            QTest::keyClick(g->ansicht(), Qt::Key_Tab);
            QCOMPARE(g->aktuelleZeile(), 2);
            QCOMPARE(g->aktuelleSpalte(), 0);
            g->setAktuelleZelle(4, auswahl);
            QTest::keyClick(g->ansicht(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(g->aktuelleZeile(), 4);
            QCOMPARE(g->aktuelleSpalte(), 0);
        }
    }

    // A row dropped on another takes its place; equal names do not confuse the move.
    void handsortierung_data()
    {
        QTest::addColumn<QStringList>("zuege"); // "B>D": B dropped on D
        QTest::addColumn<QString>("danach");
        QTest::newRow("B auf D, E auf C") << QStringList{"B>D", "E>C"} << "A1 E2 C3 D4 B5";
        QTest::newRow("auf sich selbst") << QStringList{"C>C"} << "A1 B2 C3 D4 E5";
        QTest::newRow("auf die letzte") << QStringList{"A>E"} << "B1 C2 D3 E4 A5";
    }
    void handsortierung()
    {
        QFETCH(QStringList, zuege);
        QFETCH(QString, danach);
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        for (const QString& z : zuege) {
            const QStringList teile = z.split(QLatin1Char('>'));
            h.f->ablegen(h.liste.schluessel(h.zeileVon(teile.at(0))), h.zeileVon(teile.at(1)));
        }
        QCOMPARE(handordnung(h.liste, 1), danach);
    }

    void ziehenGesperrt()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.cmdAlphaSort1()->click();
        QCOMPARE(h.liste.alphabetischGespeichert(), true);
        QVERIFY(h.f->ziehenGesperrt());
        h.f->ablegen(h.liste.schluessel(h.zeileVon("B")), h.zeileVon("D"));
        QCOMPARE(handordnung(h.liste, 1), QStringLiteral("A1 B2 C3 D4 E5"));
        // Unticked under a market filter: the filtered view still moves nothing.
        h.f->cboMarkt_Click(QStringLiteral("Süd"));
        h.cmdAlphaSort1()->click();
        h.f->ablegen(h.liste.schluessel(h.zeileVon("E")), h.zeileVon("B"));
        QCOMPARE(handordnung(h.liste, 1), QStringLiteral("A1 B2 C3 D4 E5"));
        QCOMPARE(h.cmdAlphaSort1()->toolTip(),
                 QStringLiteral("Umschalten auf alphabetische Sortierung, kein Drag and Drop möglich"));
    }

    // The stored order decides at the first show; the box's own click writes nothing then.
    void sortierungBeimStart_data()
    {
        QTest::addColumn<QString>("frei4");
        QTest::addColumn<QString>("zeilen");
        QTest::addColumn<bool>("alphabetisch");
        QTest::newRow("alphabetisch") << "1"
                                      << "Apfel banane Zitrone" << true;
        QTest::newRow("Hand") << "0"
                              << "Zitrone Apfel banane" << false;
        QTest::newRow("ohne Wert") << "NULL"
                                   << "Zitrone Apfel banane" << false;
        QTest::newRow("ohne Optionszeile") << "keine"
                                           << "Zitrone Apfel banane" << false;
    }
    void sortierungBeimStart()
    {
        QFETCH(QString, frei4);
        QFETCH(QString, zeilen);
        QFETCH(bool, alphabetisch);
        WarlinoUmgebung u;
        const QString sql = frei4 == QLatin1String("keine")
                                ? QStringLiteral("DELETE FROM Optionen")
                                : QStringLiteral("UPDATE Optionen SET Frei4 = %1").arg(frei4);
        Hauptfenster h(u, {{1, 1, "Zitrone", 1.0, true}, {1, 2, "Apfel", 1.0, true}, {1, 3, "banane", 1.0, true}},
                       Edition::Plus, {sql});
        QCOMPARE(h.zeilen(), zeilen);
        QCOMPARE(h.cmdAlphaSort1()->isChecked(), alphabetisch);
        QCOMPARE(h.f->ziehenGesperrt(), alphabetisch);
        QCOMPARE(h.cmdAlphaSort1()->toolTip(),
                 alphabetisch ? QStringLiteral("Umschalten auf Handsortierung, Drag and Drop einschalten")
                              : QStringLiteral("Umschalten auf alphabetische Sortierung, kein Drag and Drop möglich"));
        // Alphabetical order survives a register switch.
        h.f->TabStrip_Click(1);
        QCOMPARE(h.zeilen(), zeilen);
    }

    // After "Register anpassen" confirmed, coming back to the window sets nothing up again;
    // before it, the set-up sums the register whose rows are loaded.
    void aktivierung()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel(), Edition::Standard);
        h.TabStrip()->setCurrentIndex(2);
        h.f->aktivieren();
        QCOMPARE(h.liste.gespeicherteSumme(1), Geld::ausCent(2100));
        QCOMPARE(h.liste.gespeicherteSumme(3), Geld::ausRoh(6660));
        QCOMPARE(h.txtSum()->text(), QStringLiteral("0,67"));

        bool gezeigt = false;
        h.f->fenster().anmelden(QStringLiteral("frmEdit"), [&] {
            gezeigt = true;
            h.f->Tag = QStringLiteral("OK");
        });
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
        h.knopf("Command13")->click();
        QVERIFY(gezeigt);
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Soll die Registerüberschrift  ' Metzger '  angepasst werden? "));
        h.TDBGrid1()->setBreite(A::Artikel, 3000);
        h.cmdAlphaSort1()->setChecked(true);
        h.f->aktivieren();
        QCOMPARE(h.TDBGrid1()->breite(A::Artikel), 3000);
        QVERIFY(h.cmdAlphaSort1()->isChecked());
    }

    // Both editions on one list: the plain one shows no market, its article column takes
    // the room, and an article edited there keeps its market.
    void editionen()
    {
        WarlinoUmgebung u;
        int artikelPlus = 0;
        {
            Hauptfenster h(u, artikel(), Edition::Plus);
            QCOMPARE(ueberschriften(h.TDBGrid1()), (QStringList{"Stck", "Einheit", "Artikel", "Markt",
                                                                "Preis je Einheit", "Gesamt Preis", "Auswahl"}));
            QVERIFY(h.cboMarkt() && h.Command14());
            artikelPlus = h.TDBGrid1()->breite(A::Artikel);
            QCOMPARE(h.TDBGrid1()->breite(A::Frei), artikelPlus);
        }
        Hauptfenster h(u, artikel(), Edition::Standard);
        const DatenGrid* g = h.TDBGrid1();
        QCOMPARE(ueberschriften(g),
                 (QStringList{"Stck", "Einheit", "Artikel", "Preis je Einheit", "Gesamt Preis", "Auswahl"}));
        QVERIFY(!h.cboMarkt() && !h.Command14());
        QVERIFY(!h.f->findChild<QComboBox*>(QStringLiteral("cboMarkt")));
        QCOMPARE(h.knopf("Command10")->geometry().top(), Twips::px(180));
        QVERIFY(g->breite(A::Artikel) > artikelPlus + 1000);
        QVERIFY(h.f->eingabe(h.zeileVon("A"), A::EinzPreis, QStringLiteral("2,5")));
        QVERIFY(h.f->eingabe(h.zeileVon("A"), A::Auswaehlen, false));
        RecordSet rs(h.liste.datenbank());
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Warlino where Artikel = 'A'")));
        QCOMPARE(rs.text(A::Frei), QStringLiteral("Nord"));
        QCOMPARE(rs.geld(A::GesPreis), Geld::ausCent(250));
    }

    // The help page holds no articles: the article commands do nothing while it is in front.
    void hilfeSeiteOhneArtikel()
    {
        WarlinoUmgebung u;
        Hauptfenster h(u, artikel());
        h.TabStrip()->setCurrentIndex(8);
        h.f->Command3_Click();
        h.f->Command7_Click();
        h.f->Command9_Click();
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        QCOMPARE(handordnung(h.liste, 1), QStringLiteral("A1 B2 C3 D4 E5"));
    }

    // The window's place comes back at the next start; too narrow is widened.
    void fensterplatzBleibt()
    {
        WarlinoUmgebung u;
        {
            Hauptfenster h(u, artikel());
            h.f->setGeometry(Twips::rechteck(1500, 1200, 9000, 3000));
            h.f->close();
        }
        const auto e = Programm::einstellungen();
        e->beginGroup(QStringLiteral("Settings"));
        QCOMPARE(e->value(QStringLiteral("MainWidth")).toString(), QStringLiteral("9000"));
        e->endGroup();
        Hauptfenster h(u, artikel());
        QCOMPARE(h.f->width(), Twips::px(12000));
        QCOMPARE(h.f->height(), Twips::px(3000));
    }
};

TESTKLASSE(HauptfensterTest)
#include "test_hauptfenster.moc"
