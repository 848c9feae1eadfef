#include "absturz.h"
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/datengrid.h"
#include "tabellen/flexgrid.h"
#include "itemized/anmeldung.h"
#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "mainwindow/frmmain.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <csignal>
#include <sqlite3.h>

using namespace kassolo;

using Art = Jahresbuch::Art;
using namespace Einzelnachweise;

namespace {
QVariant feld(frmMain* f, const QString& sql, const QVariantList& werte = {})
{
    QSqlQuery q(f->buch()->verbindung());
    q.prepare(sql);
    for (const QVariant& w : werte)
        q.addBindValue(w);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// The entries of "Gehalt" in March (two, 500 and 1500, the month amount 2000) and May.
void gehaltEintraege(Datenbank& db)
{
    GELINGT(db.ausfuehren(
        QStringLiteral("INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                       "SELECT nr, '2025-03-20', 'Lohn', 1, 1500, 1500 FROM Einnahmen WHERE Kname = 'Gehalt'")));
    GELINGT(db.ausfuehren(
        QStringLiteral("INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                       "SELECT nr, '2025-03-05', 'Vorschuss', 1, 500, 500 FROM Einnahmen WHERE Kname = 'Gehalt'")));
    GELINGT(db.ausfuehren(
        QStringLiteral("INSERT INTO ezEinMai (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                       "SELECT nr, '2025-05-02', 'Lohn', 1, 2000, 2000 FROM Einnahmen WHERE Kname = 'Gehalt'")));
}

// The small book, with entries of "Gehalt" in March (two) and May, the main window on `monat`.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QStringList& zusatz = {})
{
    const auto vorbereiten = [zusatz](Datenbank& db) {
        gehaltEintraege(db);
        zusatzZeilen(zusatz)(db);
    };
    frmMain* f = hauptfensterMitBuch(u, monat, BuchVorgaben::mit(vorbereiten));
    EinzelnachweiseAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    return f;
}

// The main window's cell button of the category `kname`, with the window worked by `schritt`.
void imFenster(frmMain* f, Art art, const QString& kname, std::function<void(frmEinznw*)> schritt)
{
    RecordSet* rs = f->offenesBuch().kategorien(art);
    for (int i = 0; i < rs->recordCount(); ++i)
        if (rs->value(i, QStringLiteral("Kname")).toString() == kname)
            rs->setAbsolutePosition(i);
    bool gelaufen = false;
    imNaechstenDialog([&](QWidget* w) {
        auto* d = qobject_cast<frmEinznw*>(w);
        if (d) {
            schritt(d);
            gelaufen = true;
        }
        w->close();
    });
    Haupt::rahmen(f, art)->knopfGeklickt(0);
    QVERIFY(gelaufen);
}

// Types into a cell as a user would and leaves it with Return (or the key given).
void tippen(frmEinznw* d, int zeile, int spalte, const QString& text, Qt::Key ende = Qt::Key_Return)
{
    QTableView* v = d->grdDetail->ansicht();
    const QModelIndex i = v->model()->index(zeile, spalte);
    v->setCurrentIndex(i);
    QCoreApplication::processEvents(); // the cell change is handled after the view's own move
    v->edit(i);
    QWidget* editor = v->indexWidget(i);
    QVERIFY(editor);
    auto* l = qobject_cast<QLineEdit*>(editor);
    if (auto* c = qobject_cast<QComboBox*>(editor))
        l = c->lineEdit();
    QVERIFY(l);
    l->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, ende);
    QCoreApplication::processEvents();
}

// The book's commits the helper below counts; the one it is killed before.
int g_commits = 0;
int g_totBeiCommit = 0;

// Opens Gehalt's March entries in the itemized window of the book below args[1] and types
// the unit price 1600 into the first entry, as a user does; killed right before the
// book's args[0]-th commit from then on, with what was committed before in the file.
int preisschreiber(const QStringList& args)
{
    KassoloUmgebung u(false, args.value(1));
    frmMain* f = hauptfensterLaden(u, 3);
    EinzelnachweiseAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    g_totBeiCommit = args.value(0).toInt();
    bool getippt = false;
    imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
        const QVariant h = f->buch()->verbindung().driver()->handle();
        if (qstrcmp(h.typeName(), "sqlite3*") != 0)
            return;
        sqlite3_commit_hook(
            *static_cast<sqlite3* const*>(h.constData()),
            [](void*) {
                if (++g_commits == g_totBeiCommit)
                    std::raise(SIGKILL);
                return 0;
            },
            nullptr);
        tippen(d, 0, SpEinzelpreis, QStringLiteral("1600"));
        getippt = true;
    });
    return getippt ? 0 : 3;
}
Testrahmen::HelferAnmeldung preisschreiberAnmeldung("preisschreiber", preisschreiber);

QStringList meldungsTexte()
{
    QStringList l;
    for (const Dialoge::Frage& fr : Dialoge::skript().protokoll)
        l << fr.titel + QStringLiteral("|") + fr.text;
    return l;
}
} // namespace

class EinznwFensterTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    // A typed unit price, killed before any commit of the book: the entry's amount agrees
    // with its quantity and price, and the category's month amount with its entries.
    void preisNachAbbruch()
    {
        QString pfad;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "preisschreiber",
            [&] {
                const QString basis = Testrahmen::neuerOrdner();
                KassoloUmgebung u(false, basis);
                QDir().mkpath(u.datenPfad());
                Buchfixture::anlegen(u.datenPfad());
                pfad = u.datenPfad() + QStringLiteral("2025 Kassolo.zkh");
                auto db = Datenbank::oeffnen(pfad, {});
                GELINGT(db);
                gehaltEintraege(*db);
                return QStringList{basis};
            },
            [&](int schritt) {
                auto db = Datenbank::oeffnen(pfad, {});
                QVERIFY(db);
                QSqlQuery q(db->verbindung());
                QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM ezEinMae WHERE ABS(COALESCE(Euro, 0) - "
                                              "COALESCE(Stck, 0) * COALESCE(Einzelpreis, 0)) > 0.005")) &&
                        q.next());
                QVERIFY2(q.value(0).toInt() == 0,
                         qPrintable(QStringLiteral("Schritt %1: Betrag ≠ Stück × Preis").arg(schritt)));
                QVERIFY(q.exec(QStringLiteral("SELECT maeEuro, (SELECT TOTAL(Euro) FROM ezEinMae e WHERE e.nr = "
                                              "k.nr) FROM Einnahmen k WHERE Kname = 'Gehalt'")) &&
                        q.next());
                QVERIFY2(qAbs(q.value(0).toDouble() - q.value(1).toDouble()) < 0.005,
                         qPrintable(QStringLiteral("Schritt %1: Monatsbetrag %2, Einzelnachweise %3")
                                        .arg(schritt)
                                        .arg(q.value(0).toDouble())
                                        .arg(q.value(1).toDouble())));
                gesehen << QString::number(q.value(0).toDouble());
            });
        QVERIFY(schritte >= 1);
        QCOMPARE(gesehen, (QSet<QString>{"2000", "3100"}));
    }

    // The cell button of a category of each kind opens its window on that category and month.
    void zellknopfJederArt()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        const struct {
            Art art;
            const char* kname;
            const char* titel;
            bool fett; // unit prices, amounts and footer
        } faelle[] = {{Art::Ein, "Bonus", "Einzelnachweise Einnahmen", true},
                      {Art::Fix, "Erstattung", "Einzelnachweise fixe Kosten", false},
                      {Art::Sonst, "Tanken", "Einzelnachweise sonstige Kosten", true}};
        for (const auto& fall : faelle) {
            imFenster(f, fall.art, QLatin1String(fall.kname), [&](frmEinznw* d) {
                QCOMPARE(d->objectName(), fensterName(fall.art));
                QCOMPARE(d->windowTitle(), QLatin1String(fall.titel));
                QCOMPARE(d->txtKname->text(), QLatin1String(fall.kname));
                QCOMPARE(d->List1->currentItem()->text(), QLatin1String(fall.kname));
                QCOMPARE(d->mMonat, 3);
                QCOMPARE(d->cmdMonat[3]->styleSheet(), QStringLiteral("background-color: #C0FFC0;"));
                QVERIFY(d->grdDetail->zeilenAnzahl() >= 1); // an empty month gets its first entry
                QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
                QCOMPARE(d->grdDetail->fett(QStringLiteral("Einzelpreis")), fall.fett);
                QCOMPARE(d->grdDetail->fett(QStringLiteral("Euro")), fall.fett);
                QVERIFY(!d->grdDetail->fett(QStringLiteral("Beschreibung")));
                QCOMPARE(d->grdDetail->fussSchrift().bold(), fall.fett);
            });
        }
        // Gehalt in March: its two entries by date, the sum in the footer, nothing added.
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            QCOMPARE(d->adoEinznw->recordCount(), 2);
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Beschreibung")).toString(), QStringLiteral("Vorschuss"));
            QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("2.000,00"));
        });
        QCOMPARE(f->offenesBuch().aenderungOffen(), false);
    }

    // Adding, editing and deleting keep the category's month amount equal to the entries'
    // sum, in the book, in the main window's connection and in its sums after closing.
    void zeilenHaltenMonatssumme()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja}; // take the 800,00 over
        imFenster(f, Art::Fix, QStringLiteral("Miete"), [&](frmEinznw* d) {
            QCOMPARE(d->adoEinznw->recordCount(), 1);
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Einzelpreis")).toDouble(), 800.0);
            QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("800,00"));
            QCOMPARE(f->offenesBuch().aenderungOffen(), false);
            QTest::keyClick(d, Qt::Key_F8);
            QCOMPARE(d->adoEinznw->recordCount(), 2);
            QCOMPARE(d->adoEinznw->value(1, QStringLiteral("Beschreibung")).toString(), QStringLiteral("Miete"));
            QCOMPARE(f->offenesBuch().aenderungOffen(), false);
            tippen(d, 1, SpStck, QStringLiteral("2"));
            tippen(d, 1, SpEinzelpreis, QStringLiteral("12,5"));
            QCOMPARE(d->adoEinznw->value(1, QStringLiteral("Euro")).toDouble(), 25.0);
            QCOMPARE(d->txtBetrag->text(), QStringLiteral("825,00"));
            QCOMPARE(feld(f, QStringLiteral("SELECT janEuro FROM FixeKosten WHERE Kname = 'Miete'")).toDouble(), 825.0);
            QCOMPARE(f->offenesBuch().fixekosten()->value(0, QStringLiteral("janEuro")).toDouble(),
                     825.0); // main connection re-read
            QVERIFY(f->offenesBuch().aenderungOffen());
            d->grdDetail->setAktuelleZelle(0, SpBeschreibung);
            d->cmdDelete_Click();
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Euro")).toDouble(), 25.0);
            QCOMPARE(d->adoEinznw->recordCount(), 1);
            QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("25,00"));
            QCOMPARE(feld(f, QStringLiteral("SELECT janEuro FROM FixeKosten WHERE Kname = 'Miete'")).toDouble(), 25.0);
        });
        // Closed: the main window has recomputed (Miete 25 + Erstattung -50).
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("-25,00"));
        QCOMPARE(f->offenesBuch().aenderungOffen(), false);
        QCOMPARE(feld(f, QStringLiteral("SELECT COUNT(*) FROM ezFixJan")).toInt(), 1);
    }

    // Typed values: the product, the number check and the date checks with their messages.
    void eingabenPruefen_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("feldName");
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Preis") << int(SpEinzelpreis) << "1,25"
                               << "Euro" << QVariant(2.5) << "";
        QTest::newRow("negativer Preis") << int(SpEinzelpreis) << "-3"
                                         << "Euro" << QVariant(-6.0) << "";
        QTest::newRow("Buchstaben fallen weg") << int(SpEinzelpreis) << "4x,a5"
                                               << "Einzelpreis" << QVariant(4.5) << "";
        QTest::newRow("nur Minus") << int(SpEinzelpreis) << "-"
                                   << "Einzelpreis" << QVariant(0.0) << "Fehlerhfte Eingabe|Ungültige Zahleneingabe";
        // A typed value carries its amount with it, also where the factors give none to keep.
        QTest::newRow("Preis 0") << int(SpEinzelpreis) << "0"
                                 << "Euro" << QVariant(0.0) << "";
        QTest::newRow("Stück leer") << int(SpStck) << ""
                                    << "Euro" << QVariant(0.0) << "";
        QTest::newRow("Datum") << int(SpDatum) << "12.4.2025"
                               << "Datum" << QVariant("2025-04-12") << "";
        QTest::newRow("31. Mai im April")
            << int(SpDatum) << "31.5.2025"
            << "Datum" << QVariant("2025-04-30") << "Kassolo|Der aktuelle Monat April hat nur  30  Tage";
        QTest::newRow("anderer Monat") << int(SpDatum) << "15.5.2025"
                                       << "Datum" << QVariant("2025-04-15")
                                       << "Kassolo|Sie befinden sich in den Einzelnachweisen für Monat April\r\n"
                                          " Es ist keine Änderung des Monats möglich.";
    }
    void eingabenPruefen()
    {
        QFETCH(int, spalte);
        QFETCH(QString, text);
        QFETCH(QString, feldName);
        QFETCH(QVariant, gespeichert);
        QFETCH(QString, meldung);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 4,
                             {QStringLiteral("INSERT INTO ezSonApr (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                                             "SELECT nr, '2025-04-03', 'Super', 2, 1, 2 FROM SonstigeKosten")});
        imFenster(f, Art::Sonst, QStringLiteral("Tanken"), [&](frmEinznw* d) {
            const int vorher = int(Dialoge::skript().protokoll.size());
            tippen(d, 0, spalte, text);
            const QStringList neu = meldungsTexte().mid(vorher);
            QCOMPARE(neu.join(QLatin1Char('#')), meldung);
            QCOMPARE(d->adoEinznw->value(0, feldName), gespeichert);
        });
    }

    // A value the file refuses is reported, and the row keeps what the file holds.
    void schreibfehler()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 4,
                             {QStringLiteral("INSERT INTO ezSonApr (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                                             "SELECT nr, '2025-04-03', 'Super', 2, 1, 2 FROM SonstigeKosten"),
                              QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE OF Einzelpreis ON ezSonApr "
                                             "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")});
        imFenster(f, Art::Sonst, QStringLiteral("Tanken"), [&](frmEinznw* d) {
            const int vorher = int(Dialoge::skript().protokoll.size());
            tippen(d, 0, SpEinzelpreis, QStringLiteral("1,25"));
            const QStringList neu = meldungsTexte().mid(vorher);
            QCOMPARE(neu.size(), 1);
            QVERIFY2(neu.constFirst().startsWith(QStringLiteral("Fehler|Fehler #  3027 wurde ausgelöst von ")),
                     qPrintable(neu.constFirst()));
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Einzelpreis")).toDouble(), 1.0);
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Euro")).toDouble(), 2.0);
            // The typed text waits in its editor; Escape gives the cell back what the file holds.
            QTableView* v = d->grdDetail->ansicht();
            const QModelIndex preis = v->model()->index(0, SpEinzelpreis);
            QCOMPARE(DatenGrid::editorText(v->indexWidget(preis)), QStringLiteral("1,25"));
            QTest::keyClick(v->indexWidget(preis), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY(!v->indexWidget(preis));
            QCOMPARE(preis.data().toString(), QStringLiteral("1,00"));
        });
    }

    // A typed value refused while another program holds the file's write lock, or while a
    // folder stands where the file's journal goes, stays in its editor after the message:
    // the window does not close over it, Return once the file is free stores it, Escape
    // gives the cell back what the file holds.
    void abgelehnterWertBleibt_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("abschluss");
        QTest::addColumn<QString>("danach"); // the cell's value at the end
        QTest::newRow("Preis, Sperre, Return")
            << false << int(SpEinzelpreis) << "12,5" << int(Qt::Key_Return) << "12,50";
        QTest::newRow("Preis, Sperre, Escape")
            << false << int(SpEinzelpreis) << "12,5" << int(Qt::Key_Escape) << "1.500,00";
        QTest::newRow("Preis, Ordner, Return")
            << true << int(SpEinzelpreis) << "12,5" << int(Qt::Key_Return) << "12,50";
        QTest::newRow("Beschreibung, Sperre, Return")
            << false << int(SpBeschreibung) << "Bonus" << int(Qt::Key_Return) << "Bonus";
        QTest::newRow("Beschreibung, Ordner, Escape")
            << true << int(SpBeschreibung) << "Bonus" << int(Qt::Key_Escape) << "Lohn";
    }
    void abgelehnterWertBleibt()
    {
        QFETCH(bool, ordner);
        QFETCH(int, spalte);
        QFETCH(QString, text);
        QFETCH(int, abschluss);
        QFETCH(QString, danach);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            const QString pfad = f->buch()->pfad();
            const QString journal = pfad + QStringLiteral("-journal");
            sqlite3* andere = nullptr;
            if (ordner) {
                QVERIFY(QDir().mkdir(journal));
            } else {
                QCOMPARE(sqlite3_open(QFile::encodeName(pfad).constData(), &andere), SQLITE_OK);
                QCOMPARE(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            const int meldungen = int(Dialoge::skript().protokoll.size());
            QTableView* v = d->grdDetail->ansicht();
            const QModelIndex zelle = v->model()->index(1, spalte);
            const QString vorher = zelle.data().toString();
            tippen(d, 1, spalte, text);
            QCOMPARE(meldungsTexte().mid(meldungen).size(), 1);
            QVERIFY(v->indexWidget(zelle));
            QCOMPARE(DatenGrid::editorText(v->indexWidget(zelle)), text);
            QCOMPARE(zelle.data().toString(), vorher);
            // Tab tries again and stays; the window stays open over the value.
            QTest::keyClick(v->indexWidget(zelle), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(DatenGrid::editorText(v->indexWidget(zelle)), text);
            QVERIFY(!d->close());
            QVERIFY(d->isVisible());
            QCOMPARE(DatenGrid::editorText(v->indexWidget(zelle)), text);
            const int gemeldet = int(Dialoge::skript().protokoll.size());
            if (andere) {
                sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(andere);
            } else {
                QVERIFY(QDir().rmdir(journal));
            }
            QTest::keyClick(v->indexWidget(zelle), Qt::Key(abschluss));
            QCoreApplication::processEvents();
            QCOMPARE(int(Dialoge::skript().protokoll.size()), gemeldet);
            QVERIFY(!v->indexWidget(zelle));
            QCOMPARE(zelle.data().toString(), danach);
            const QString feldName =
                spalte == SpEinzelpreis ? QStringLiteral("Einzelpreis") : QStringLiteral("Beschreibung");
            QCOMPARE(feld(f, QStringLiteral("SELECT %1 FROM ezEinMae WHERE Datum = '2025-03-20'").arg(feldName)),
                     spalte == SpEinzelpreis ? QVariant(danach == "12,50" ? 12.5 : 1500.0) : QVariant(danach));
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     danach == "12,50" ? 512.5 : 2000.0);
        });
    }

    // A price refused under another program's write lock keeps the window on its category
    // and month: another category chosen with the mouse or the keys, or another month, is
    // answered by one message, the list goes back, the typed text stays in its editor.
    // Once the lock is gone, the same choice stores the price and switches.
    void wechselUeberAbgelehntemWert_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Liste, Maus") << "maus";
        QTest::newRow("Liste, Tasten") << "tasten";
        QTest::newRow("Monat") << "monat";
    }
    void wechselUeberAbgelehntemWert()
    {
        QFETCH(QString, weg);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            QListWidget* l = d->List1;
            const int gehalt = l->currentRow();
            QCOMPARE(l->currentItem()->text(), QStringLiteral("Gehalt"));
            const int ziel = gehalt + 1;
            QVERIFY(ziel < l->count());
            const QString anderes = l->item(ziel)->text();
            const auto waehlen = [&] {
                if (weg == "maus")
                    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(ziel)).center());
                else if (weg == "tasten")
                    QTest::keyClick(l, Qt::Key_Down);
                else
                    QTest::mouseClick(d->cmdMonat[4], Qt::LeftButton);
                QCoreApplication::processEvents();
            };
            sqlite3* andere = nullptr;
            // Released also when a check fails, so that the window can close.
            const auto freigeben = [&] {
                if (!andere)
                    return;
                sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(andere);
                andere = nullptr;
            };
            const auto sperre = qScopeGuard(freigeben);
            QCOMPARE(sqlite3_open(QFile::encodeName(f->buch()->pfad()).constData(), &andere), SQLITE_OK);
            QCOMPARE(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            QTableView* v = d->grdDetail->ansicht();
            const QModelIndex preis = v->model()->index(1, SpEinzelpreis);
            tippen(d, 1, SpEinzelpreis, QStringLiteral("12,5"));
            const int meldungen = int(Dialoge::skript().protokoll.size());
            waehlen();
            const QStringList neu = meldungsTexte().mid(meldungen);
            QVERIFY2(neu.size() == 1 && neu.constFirst().startsWith(QStringLiteral("Fehler|Fehler #  3027")),
                     qPrintable(neu.join(QLatin1Char('#'))));
            QCOMPARE(d->txtKname->text(), QStringLiteral("Gehalt"));
            QCOMPARE(d->mMonat, 3);
            QCOMPARE(l->currentRow(), gehalt);
            QCOMPARE(l->selectedItems(), QList<QListWidgetItem*>{l->item(gehalt)});
            QVERIFY(v->indexWidget(preis));
            QCOMPARE(DatenGrid::editorText(v->indexWidget(preis)), QStringLiteral("12,5"));

            freigeben();
            const int frei = int(Dialoge::skript().protokoll.size());
            waehlen();
            for (const QString& m : meldungsTexte().mid(frei))
                QVERIFY2(!m.startsWith(QStringLiteral("Fehler|")), qPrintable(m));
            QCOMPARE(feld(f, QStringLiteral("SELECT Einzelpreis FROM ezEinMae WHERE Datum = '2025-03-20'")).toDouble(),
                     12.5);
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(), 512.5);
            if (weg == "monat") {
                QCOMPARE(d->mMonat, 4);
            } else {
                QCOMPARE(d->txtKname->text(), anderes);
                QCOMPARE(l->currentRow(), ziel);
            }
        });
    }

    // Another program has given the month an entry since the window read it: a typed price
    // makes the month amount the sum of all the month's entries, and the window shows them.
    void eintragEinesAnderenProgramms()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            {
                auto anderes = Datenbank::oeffnen(f->buch()->pfad(), {});
                QVERIFY(anderes);
                GELINGT(anderes->ausfuehren(QStringLiteral(
                    "INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) SELECT nr, '2025-03-25', "
                    "'Nachzahlung', 1, 7, 7 FROM Einnahmen WHERE Kname = 'Gehalt'")));
                GELINGT(
                    anderes->ausfuehren(QStringLiteral("UPDATE Einnahmen SET maeEuro = 2007 WHERE Kname = 'Gehalt'")));
            }
            tippen(d, 0, SpEinzelpreis, QStringLiteral("600"));
            QCoreApplication::processEvents(); // the rows are read again once the editor has closed
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     2107.0);
            QCOMPARE(feld(f, QStringLiteral("SELECT TOTAL(Euro) FROM ezEinMae")).toDouble(), 2107.0);
            QCOMPARE(d->adoEinznw->recordCount(), 3);
            QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("2.107,00"));
            QCOMPARE(d->txtBetrag->text(), QStringLiteral("2.107,00"));
            QCOMPARE(d->grdDetail->aktuelleZeile(), 0); // the cursor stays on the typed entry
            QCOMPARE(d->grdDetail->aktuelleSpalte(), int(SpEinzelpreis));
        });
    }

    // Entering a cell writes nothing, also after a price typed into another one and ended
    // there: Escape dropped it, and the next click lands where it was made, with another
    // program writing no message comes. Return stored it and keeps it until the cell is left:
    // the click leaves the price, which writes neither value nor amount again and asks for
    // the next row as Tab does (refused while another program writes, the only message).
    void zelleBetretenSchreibtNichts_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("gesperrt");
        QTest::addColumn<int>("neueZeilen");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("nach Return") << int(Qt::Key_Return) << false << 1 << "";
        QTest::newRow("nach Return, Buch gesperrt")
            << int(Qt::Key_Return) << true << 0 << "Kassolo|Die Zeile konnte nicht hinzugefügt werden:";
        QTest::newRow("nach Escape") << int(Qt::Key_Escape) << false << 0 << "";
        QTest::newRow("nach Escape, Buch gesperrt") << int(Qt::Key_Escape) << true << 0 << "";
    }
    void zelleBetretenSchreibtNichts()
    {
        QFETCH(int, taste);
        QFETCH(bool, gesperrt);
        QFETCH(int, neueZeilen);
        QFETCH(QString, meldung);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            QTableView* v = d->grdDetail->ansicht();
            const QModelIndex preis = v->model()->index(0, SpEinzelpreis);
            v->setCurrentIndex(preis);
            QCoreApplication::processEvents();
            v->edit(preis);
            auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(preis));
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("1600"));
            QTest::keyClick(editor, Qt::Key(taste));
            QCoreApplication::processEvents();
            const double betrag = taste == Qt::Key_Return ? 3100 : 2000;
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     betrag);

            sqlite3* andere = nullptr;
            if (gesperrt) {
                QCOMPARE(sqlite3_open(QFile::encodeName(f->buch()->pfad()).constData(), &andere), SQLITE_OK);
                QCOMPARE(sqlite3_exec(andere, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            sqlite3* buch = f->buch()->sqliteVerbindung();
            const int aenderungen = sqlite3_total_changes(buch);
            const int meldungen = int(Dialoge::skript().protokoll.size());
            const QPoint ziel = v->visualRect(v->model()->index(1, SpEinzelpreis)).center();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ziel);
            QCoreApplication::processEvents();
            const QStringList neu = meldungsTexte().mid(meldungen);
            if (meldung.isEmpty())
                QCOMPARE(neu, QStringList());
            else
                QVERIFY2(neu.size() == 1 && neu.constFirst().startsWith(meldung), qPrintable(neu.join('#')));
            QCOMPARE(sqlite3_total_changes(buch), aenderungen + neueZeilen); // only the new row's insert
            QCOMPARE(d->adoEinznw->recordCount(), 2 + neueZeilen);
            if (taste == Qt::Key_Escape) {
                QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, ziel);
                QCoreApplication::processEvents();
                QCOMPARE(meldungsTexte().mid(meldungen), QStringList());
                QCOMPARE(sqlite3_total_changes(buch), aenderungen);
                QVERIFY(v->indexWidget(v->model()->index(1, SpEinzelpreis))); // editing where double-clicked
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                                  v->visualRect(v->model()->index(0, SpBeschreibung)).center());
                QCoreApplication::processEvents();
                QCOMPARE(meldungsTexte().mid(meldungen), QStringList());
                QCOMPARE(sqlite3_total_changes(buch), aenderungen);
                QCOMPARE(d->adoEinznw->recordCount(), 2);
                QCOMPARE(d->grdDetail->aktuelleZeile(), 0);
                QCOMPARE(d->grdDetail->aktuelleSpalte(), int(SpBeschreibung));
            }
            if (andere) {
                sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(andere);
            }
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     betrag);
            QCOMPARE(feld(f, QStringLiteral("SELECT TOTAL(Euro) FROM ezEinMae")).toDouble(), betrag);
        });
    }

    // A row added into a month whose entries are dated later than the new one stays where
    // it was added while it is typed into: the next value lands in it. Another program's
    // committed entry is read all the same, and the rows are then in the file's order.
    void neueZeileBleibtStehen_data()
    {
        QTest::addColumn<bool>("anderes");
        QTest::newRow("eigene Zeile") << false;
        QTest::newRow("Eintrag eines anderen Programms") << true;
    }
    void neueZeileBleibtStehen()
    {
        QFETCH(bool, anderes);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            QTest::keyClick(d, Qt::Key_F8); // "Zeile hinzufügen": dated the 1st, the others later
            QCOMPARE(d->adoEinznw->recordCount(), 3);
            const qint64 neu = d->adoEinznw->zeilenSchluessel(2);
            QCOMPARE(d->adoEinznw->value(2, QStringLiteral("Datum")).toString(), QStringLiteral("2025-03-01"));
            if (anderes) {
                auto db = Datenbank::oeffnen(f->buch()->pfad(), {});
                QVERIFY(db);
                GELINGT(db->ausfuehren(QStringLiteral(
                    "INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) SELECT nr, '2025-03-25', "
                    "'Nachzahlung', 1, 7, 7 FROM Einnahmen WHERE Kname = 'Gehalt'")));
            }
            tippen(d, 2, SpStck, QStringLiteral("2"), Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (anderes) {
                QCOMPARE(d->adoEinznw->recordCount(), 4);
                QCOMPARE(d->adoEinznw->zeilenSchluessel(0), neu); // the file's order: by date
                QCOMPARE(d->adoEinznw->value(3, QStringLiteral("Beschreibung")).toString(),
                         QStringLiteral("Nachzahlung"));
                return;
            }
            QCOMPARE(d->adoEinznw->recordCount(), 3);
            QCOMPARE(d->adoEinznw->zeilenSchluessel(2), neu);
            tippen(d, 2, SpEinzelpreis, QStringLiteral("1,5"), Qt::Key_Tab);
            QCOMPARE(feld(f, QStringLiteral("SELECT Einzelpreis FROM ezEinMae WHERE rowid = ?"), {neu}).toDouble(),
                     1.5);
            QCOMPARE(feld(f, QStringLiteral("SELECT Euro FROM ezEinMae WHERE rowid = ?"), {neu}).toDouble(), 3.0);
            QCOMPARE(
                feld(f, QStringLiteral("SELECT Einzelpreis FROM ezEinMae WHERE Beschreibung = 'Vorschuss'")).toDouble(),
                500.0);
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     2003.0);
            QCOMPARE(d->txtBetrag->text(), QStringLiteral("2.003,00"));
        });
    }

    // A price ended with Return and then left with Tab adds the next row, as Tab alone does;
    // the stored price is not written again.
    void preisReturnDannTab()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            tippen(d, 1, SpEinzelpreis, QStringLiteral("1600"));
            QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(),
                     2100.0);
            sqlite3* buch = f->buch()->sqliteVerbindung();
            const int aenderungen = sqlite3_total_changes(buch);
            QTest::keyClick(d->grdDetail->ansicht(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(d->adoEinznw->recordCount(), 3);
            QCOMPARE(sqlite3_total_changes(buch), aenderungen + 1); // the new row alone
            QCOMPARE(d->grdDetail->aktuelleZeile(), 2);
            QCOMPARE(d->grdDetail->aktuelleSpalte(), int(SpBeschreibung));
        });
    }

    // Month switching: an empty month gets a first entry, and a question only when the
    // category has an amount there; the main window follows the month.
    void monatWechsel()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
        imFenster(f, Art::Sonst, QStringLiteral("Tanken"), [&](frmEinznw* d) {
            QCOMPARE(meldungsTexte().last(),
                     QStringLiteral("Betrag übernehmen|Soll der vorhandene Betrag von 60,13 übernommen werden"));
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Euro")).toDouble(), 0.0);
            QCOMPARE(d->txtBetrag->text(), QStringLiteral("60,13")); // not carried: no edit yet
            const int fragen = int(Dialoge::skript().protokoll.size());
            d->cmdMonat_Click(2);
            QCOMPARE(int(Dialoge::skript().protokoll.size()), fragen); // no amount in February: no question
            QCOMPARE(d->adoEinznw->recordCount(), 1);
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Datum")).toString().left(7), QStringLiteral("2025-02"));
            QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 1);
            QCOMPARE(f->monat(), 2);
            QCOMPARE(d->windowTitle(), QStringLiteral("Einzelnachweise sonstige Kosten"));
            QCOMPARE(d->cmdMonat[2]->styleSheet(), QStringLiteral("background-color: #C0FFC0;"));
            QVERIFY(d->cmdMonat[1]->styleSheet().isEmpty());
            QCOMPARE(d->grdDetail->werteListe(QStringLiteral("Datum")).size(), 28);
            d->cmdMonat_Click(1); // entries there now: nothing added, nothing asked
            QCOMPARE(d->adoEinznw->recordCount(), 1);
            QCOMPARE(int(Dialoge::skript().protokoll.size()), fragen);
        });
        QVERIFY(meldungsTexte().last().startsWith(QStringLiteral("Achtung Hinweis|")) == false);
        QCOMPARE(feld(f, QStringLiteral("SELECT janEuro FROM SonstigeKosten")).toDouble(), 60.125);
        // Yes takes the stored amount itself over, not its display.
        Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
        feld(f, QStringLiteral("DELETE FROM ezSonMae"));
        feld(f, QStringLiteral("UPDATE SonstigeKosten SET maeEuro = 12.5"));
        Haupt::cboMonat(f)->setCurrentIndex(2);
        f->cboMonat_Click();
        imFenster(f, Art::Sonst, QStringLiteral("Tanken"), [&](frmEinznw* d) {
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Einzelpreis")).toDouble(), 12.5);
            QCOMPARE(d->summe(), Geld::ausCent(1250));
        });
    }

    // A category chosen in the list shows its own entries; the year view shows E's table
    // and disables the month and category choice; the all-entries view is read-only.
    void ansichten()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            d->Command1_Click();
            QVERIFY(d->jahresAnsicht());
            QVERIFY(d->grdDetail->isHidden());
            FlexTabelle* t = d->grdJahr->tabelle();
            QCOMPARE(t->zeilen(), 5); // heading, three entries, sum
            QCOMPARE(t->text(0, 3), QStringLiteral("Betrag"));
            QCOMPARE(t->text(4, 0), QStringLiteral("Summe"));
            QCOMPARE(t->zahl(4, 3), 4000.0);
            QCOMPARE(d->grdJahr->gewaehlteZeilen(), QList<int>{4});
            QVERIFY(!d->List1->isEnabled());
            QVERIFY(!d->cmdMonat[5]->isEnabled());
            QVERIFY(!d->cmdDelete->isEnabled());
            QVERIFY(d->Command2->isEnabled());
            QCOMPARE(d->Command1->text(), QStringLiteral("Tabelle &Jahresübersicht  schließen"));
            d->Command1_Click();
            QVERIFY(!d->jahresAnsicht());
            QVERIFY(d->List1->isEnabled() && d->cmdMonat[5]->isEnabled() && d->cmdDelete->isEnabled());

            d->cmdAlle_Click();
            QVERIFY(d->alleAnsicht());
            QCOMPARE(d->adoEinznw->recordCount(), 2);
            QVERIFY(d->grdDetail->gesperrt(QStringLiteral("Einzelpreis")));
            QVERIFY(!d->Command2->isEnabled() && !d->cmdRechnen->isEnabled() && !d->cmdDelete->isEnabled());
            QVERIFY(d->Timer1->isActive());
            d->Timer1_Timer();
            QCOMPARE(d->windowTitle(), QStringLiteral("   Achtung  Hinweis!"));
            QTest::keyClick(d, Qt::Key_F8);
            QCOMPARE(d->adoEinznw->recordCount(), 2);
            QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("2.000,00"));
            d->Command1_Click(); // the year view over the all-entries view and back
            d->Command1_Click();
            QVERIFY(!d->cmdDelete->isEnabled() && !d->Command2->isEnabled());
            d->cmdMonat_Click(3);
            QVERIFY(!d->alleAnsicht());
            QVERIFY(!d->grdDetail->gesperrt(QStringLiteral("Einzelpreis")));
            QVERIFY(d->Command2->isEnabled() && d->cmdDelete->isEnabled() && !d->Timer1->isActive());
            QCOMPARE(d->windowTitle(), QStringLiteral("Einzelnachweise Einnahmen"));

            // Another category: its entries of the month; the main window's hand-over keeps the
            // opened one.
            const int pos = f->gewaehlteZeile();
            d->List1->setCurrentRow(
                d->List1->row(d->List1->findItems(QStringLiteral("Bonus"), Qt::MatchExactly).first()));
            QCOMPARE(d->txtKname->text(), QStringLiteral("Bonus"));
            QCOMPARE(d->adoEinznw->recordCount(), 1); // a first entry in the empty month
            QCOMPARE(f->gewaehlteZeile(), pos);
        });
        QCOMPARE(feld(f, QStringLiteral("SELECT COUNT(*) FROM ezEinMae")).toInt(), 3);
    }

    // Remark and done mark reach the book and the main window, also when the window is
    // closed by its title bar with the remark still being typed; no write is left to recompute.
    void bemerkungUndErledigt()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            d->chkErledigt->click();
            QCOMPARE(f->offenesBuch().einnahmen()->flag(0, QStringLiteral("maeErledigt")), true);
            d->txtBemerkung->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
        });
        QCOMPARE(feld(f, QStringLiteral("SELECT maeB FROM Einnahmen WHERE Kname = 'Gehalt'")).toString(),
                 QStringLiteral("Zeile 1\r\nZeile 2"));
        QCOMPARE(f->offenesBuch().aenderungOffen(), false);
    }

    // Descriptions: read from the category's list, completed case-sensitively, a new one
    // taken into the list and written at closing; a name with "/" gets no file at all.
    void beschreibungsliste()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3, {QStringLiteral("UPDATE Einnahmen SET Kname = '../Zinsen' WHERE Kname = 'Zinsen'")});
        QFile datei(u.datenPfad() + QStringLiteral("GehaltEingabeEin.dat"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("Miete\r\nMobilfunk\r\n");
        datei.close();
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            QCOMPARE(d->lstBeschreibung->count(), 2);
            QTableView* v = d->grdDetail->ansicht();
            const QModelIndex i = v->model()->index(0, SpBeschreibung);
            v->setCurrentIndex(i);
            v->edit(i);
            auto* c = qobject_cast<QComboBox*>(v->indexWidget(i));
            QVERIFY(c);
            c->lineEdit()->clear();
            QTest::keyClicks(c, QStringLiteral("M"));
            QCOMPARE(c->lineEdit()->text(), QStringLiteral("Miete"));
            QCOMPARE(c->lineEdit()->selectedText(), QStringLiteral("iete"));
            c->lineEdit()->setText(QStringLiteral("mi"));
            QTest::keyClick(c, Qt::Key_I, Qt::NoModifier);
            QCOMPARE(c->lineEdit()->text(), QStringLiteral("mii")); // case counts
            c->lineEdit()->setText(QStringLiteral("Abfindung"));
            QTest::keyClick(c, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(d->adoEinznw->value(0, QStringLiteral("Beschreibung")).toString(), QStringLiteral("Abfindung"));
            QCOMPARE(d->lstBeschreibung->item(0)->text(), QStringLiteral("Abfindung"));
            d->List1->setCurrentRow(2); // "../Zinsen": no file for it
            QVERIFY(d->mListenDatei.isEmpty());
        });
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("Abfindung\r\nMiete\r\nMobilfunk\r\n"));
        QVERIFY(!QFile::exists(u.home + QStringLiteral("ZinsenEingabeEin.dat")));
        QCOMPARE(QDir(u.datenPfad()).entryList({QStringLiteral("*.dat")}),
                 QStringList{QStringLiteral("GehaltEingabeEin.dat")});
    }

    // Keys and clicks at window level: Enter presses no button, Esc does not close, Enter
    // and Tab on a description that is not being edited take its stored text into the
    // list, a click on the category already shown reads it again, a row merely moved to
    // is no selection; centred date and quantity, bold headings of a fixed size.
    void tastenUndKlicks()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            const int meldungen = int(Dialoge::skript().protokoll.size());
            QTableView* v = d->grdDetail->ansicht();
            d->grdDetail->setAktuelleZelle(0, SpBeschreibung);
            QCoreApplication::processEvents();
            QTest::keyClick(v, Qt::Key_Return);
            d->grdDetail->setAktuelleZelle(1, SpBeschreibung);
            QCoreApplication::processEvents();
            QTest::keyClick(v, Qt::Key_Tab);
            QCOMPARE(d->grdDetail->werteListe(QStringLiteral("Beschreibung")),
                     (QStringList{QStringLiteral("Vorschuss"), QStringLiteral("Lohn")}));
            QCOMPARE(d->lstBeschreibung->count(), 2);
            for (QWidget* w : {static_cast<QWidget*>(d->List1), static_cast<QWidget*>(d->Combo1),
                               static_cast<QWidget*>(d->chkErledigt), static_cast<QWidget*>(v)})
                QTest::keyClick(w, Qt::Key_Return);
            QVERIFY(d->lstBeschreibung->isHidden()); // btnListeBeschr was not pressed
            QCOMPARE(int(Dialoge::skript().protokoll.size()), meldungen);
            QTest::keyClick(v, Qt::Key_Escape);
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Rejected)); // not closed

            feld(f, QStringLiteral(
                        "INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                        "SELECT nr, '2025-03-25', 'Nachzahlung', 1, 7, 7 FROM Einnahmen WHERE Kname = 'Gehalt'"));
            QListWidget* l = d->List1;
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->currentItem()).center());
            QCOMPARE(d->adoEinznw->recordCount(), 3);

            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(1, SpBeschreibung)).center());
            QTest::keyClick(v, Qt::Key_Down);
            QVERIFY(d->grdDetail->gewaehlteZeilen().isEmpty()); // "Drucken Auswahl" prints every row

            for (int spalte : {int(SpDatum), int(SpStck)})
                QCOMPARE(Qt::Alignment(v->model()->index(0, spalte).data(Qt::TextAlignmentRole).toInt()) &
                             Qt::AlignHorizontal_Mask,
                         Qt::AlignHCenter);
            const QFont kopf = d->grdDetail->ueberschriftSchrift();
            QVERIFY(kopf.bold());
            d->Combo1->setCurrentText(QStringLiteral("12"));
            d->Combo1_Click();
            QCOMPARE(d->grdDetail->schrift().pointSize(), 12);
            QCOMPARE(d->grdDetail->ueberschriftSchrift(), kopf);
        });
    }

    // Export of the month and of the year view from the window, print of the month to PDF.
    void exportUndDruck()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        QStringList geoeffnet;
        Plattform::setzeOeffnenHook([&](const QString& p) {
            geoeffnet << p;
            return true;
        });
        const QString monat = u.datenPfad() + QStringLiteral("monat.html");
        const QString jahr = u.datenPfad() + QStringLiteral("jahr.html");
        Dialoge::skript().dateien = {monat, jahr};
        TabellenDruck::setDruckZiel(u.datenPfad() + QStringLiteral("druck.pdf"));
        imFenster(f, Art::Ein, QStringLiteral("Gehalt"), [&](frmEinznw* d) {
            d->cmdExport_Click();
            QVERIFY(!d->mDruckAktiv);
            d->cmdDruckSeite_Click();
            d->Command1_Click();
            d->cmdExport_Click();
        });
        TabellenDruck::setDruckZiel(QString());
        Plattform::setzeOeffnenHook(nullptr);
        QFile m(monat);
        QVERIFY(m.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(m.readAll());
        QVERIFY(html.contains(QStringLiteral("Vorschuss")) && html.contains(QStringLiteral("1.500,00")));
        QFile j(jahr);
        QVERIFY(j.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(j.readAll()).contains(QStringLiteral("Summe")));
        QCOMPARE(geoeffnet, QStringList({monat, jahr}));
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("druck.pdf")));
    }
};

TESTKLASSE(EinznwFensterTest)
#include "test_einznwfenster.moc"
