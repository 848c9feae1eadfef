// The label window on a small address database: opening, searches taken as plain text,
// the group filter, chosen addresses that keep their record, the fills into a template,
// a missing template, more addresses than a sheet holds, and the group file.
#include "testrahmen.h"

#include "adressfixture.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "gemeinsam/suitenumgebung.h"
#include "labels/etiketten.h"
#include "labels/frmadressenauswaehlen.h"
#include "letters/gruppenliste.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

using namespace scribolo;

namespace {
// One test's surroundings: a new folder that holds database and templates, scripted dialogs and a
// fixed territory. The window gets a loader that calls back into this object, so the object must
// outlive the window; the tests therefore declare it first.
struct Umgebung {
    QString ordner; // the letter folder, with "/"
    QString db;
    std::unique_ptr<TextSteuerung> bogen; // the sheet a fill loaded
    // Counts calls of the loader, including those whose load fails, so 0 proves that the window
    // never got that far.
    int geladen = 0;

    explicit Umgebung(bool mitVorlagen = true)
    {
        ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The fixture gets the folder without the trailing "/", while the window and the file
        // names below need it.
        db = Adressfixture::anlegen(Adressfixture::Standard, ordner.chopped(1));
        if (mitVorlagen)
            for (const Etiketten::Vorlage& v : Etiketten::Vorlagen)
                QFile::copy(SuitenUmgebung::ausDemBuild(QString(), v.datei), ordner + v.datei);
        Dialoge::skriptStarten();
        // The territory is a replaceable function, fixed here so that the results do not depend on
        // the machine. It has to be set before a window is made, since the window takes its
        // country code from it.
        Etiketten::territorium = [] { return QLocale::Germany; };
    }
    ~Umgebung()
    {
        // Script and territory are global, so both are put back; otherwise a later test would
        // inherit, say, the United States from landAusGebiet.
        Dialoge::skriptBeenden();
        Etiketten::territorium = [] { return QLocale::system().territory(); };
    }
    // Changes the database over a connection of its own with a unique name, so it cannot replace
    // one that is already open under another name. Call it before fenster() if the window is to
    // see the change from the start.
    void sql(const QString& befehl)
    {
        const QString name = QUuid::createUuid().toString();
        {
            // The inner block ends the lives of query and connection before removeDatabase; Qt
            // requires that no object still uses a connection when it is removed.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(db);
            GELINGT(d.open());
            QSqlQuery q(d);
            GELINGT(q.exec(befehl));
        }
        QSqlDatabase::removeDatabase(name);
    }
    std::unique_ptr<AdressenAuswaehlen> fenster()
    {
        // The loader hands out a bare pointer while bogen keeps ownership, so the filled sheet can
        // be read after the window has closed. A further load destroys the previous sheet. A
        // failed load gives null.
        auto w = std::make_unique<AdressenAuswaehlen>(AdressenAuswaehlen::Ordner{db, ordner}, [this](const QString& p) {
            ++geladen;
            bogen = std::make_unique<TextSteuerung>();
            return bogen->datei().Load(p, Textformate::Eigenes) ? bogen.get() : nullptr;
        });
        w->show();
        // Called directly after show(), so that the tests find the window set up without waiting
        // for an activation event.
        w->Form_Activate();
        return w;
    }
    // Only valid after a fill has loaded a sheet, because bogen is null until then.
    QString feld(const QString& art, int k)
    {
        bogen->felder().setFieldCurrent(bogen->felder().FieldByName(Etiketten::feldName(art, k)));
        return bogen->felder().FieldText();
    }
};

QStringList eintraege(const QListWidget* l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

// Texts of the logged dialogs in the order they came up, so first() is the oldest and last() the
// newest.
QStringList meldungen()
{
    QStringList aus;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        aus << f.text;
    return aus;
}

// Reads the marking from the exact background colour of the position labels. The labels are
// indexed from 0, the positions returned count from 1.
QList<int> gruen(const AdressenAuswaehlen& w)
{
    QList<int> aus;
    for (int i = 0; i < Etiketten::Anzahl; ++i)
        if (w.lblPos[i]->palette().color(QPalette::Window) == QColor(192, 255, 192))
            aus << i + 1;
    return aus;
}

// Chooses the address of List3 with that last name.
void waehlen(AdressenAuswaehlen& w, const QString& nachname)
{
    // The first entry that contains the name wins, so numbered entries such as "2  Muster Max" are
    // found too. Setting the row alone is no click, so the click handler is called as well before
    // the address is taken over.
    for (int i = 0; i < w.List3->count(); ++i)
        if (w.List3->item(i)->text().contains(nachname)) {
            w.List3->setCurrentRow(i);
            w.list3Klick(i);
            w.einfuegen();
            return;
        }
    // Reached only when no entry matches. QFAIL marks the test as failed and leaves this helper.
    QFAIL(qPrintable(nachname));
}
} // namespace

// Each test builds its own Umgebung, and with it a new folder and database, so the changes made by
// one test do not reach the next. The tests mostly call the window's handlers directly instead of
// sending mouse events.
class TestEtikettenfenster : public QObject
{
    Q_OBJECT
private slots:
    void oeffnen()
    {
        Umgebung u;
        auto w = u.fenster();
        // With nothing chosen yet the whole sheet is marked on opening. This differs from the
        // state after the last chosen address is removed, when no position is green.
        QCOMPARE(gruen(*w).size(), Etiketten::Anzahl);
        QCOMPARE(w->lblPosition->text(), QStringLiteral("1"));
        QVERIFY(w->Option1[1]->isChecked());
        QCOMPARE(w->mSchriftWahl, 1);
        QVERIFY(!w->Command1->isEnabled());
        QCOMPARE(w->cboGruppe->currentText(), QStringLiteral("Gruppe auswählen"));
        // The list comes sorted by last name and shows the last name first; other tests count on
        // "Becker" being row 0.
        QCOMPARE(eintraege(w->List3).first(), QStringLiteral("Becker Jörg"));
        QCOMPARE(w->List3->count(), 5);
        QCOMPARE(w->mLandCode, 49);
    }

    // A screen reader hears the window as a window, the start position by its caption with
    // its value, and each arrow button by what it does.
    void barrierefrei()
    {
        Umgebung u;
        auto w = u.fenster();
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w.get());
        QCOMPARE(i->role(), QAccessible::Window);
        QCOMPARE(i->text(QAccessible::Name), w->windowTitle());
        QCOMPARE(Barrierefrei::beschriftung(w->lblPosition), QStringLiteral("Etiketten Startposition"));
        QCOMPARE(Barrierefrei::name(w->lblPosition), QStringLiteral("1"));
        // lblPos[4] is position 5, and the spoken value has to follow the click rather than keep
        // the "1" from opening.
        QTest::mouseClick(w->lblPos[4], Qt::LeftButton);
        QCOMPARE(Barrierefrei::name(w->lblPosition), QStringLiteral("5"));
        QCOMPARE(Barrierefrei::name(w->cmdInsert), QStringLiteral("Adresse in die Auswahl übernehmen"));
        QCOMPARE(Barrierefrei::name(w->cmdLoeschen), QStringLiteral("Adresse aus der Auswahl entfernen"));
        QStringList ohne;
        for (QWidget* k : Barrierefrei::ohneNamen(w.get()))
            ohne << k->objectName() + QLatin1Char(' ') + QLatin1String(k->metaObject()->className());
        QVERIFY2(ohne.isEmpty(), qPrintable(ohne.join(QLatin1Char(','))));
    }

    // Wildcards and quotes are searched as the characters they are; case does not matter.
    void suchen_data()
    {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QStringList>("treffer");
        // Taken as wildcards, "*" and "?" would match addresses, so an empty result shows that
        // they are searched literally.
        QTest::newRow("Stern") << "*" << QStringList{};
        QTest::newRow("Fragezeichen") << "?" << QStringList{};
        // An apostrophe would end a quoted SQL text, so this row also shows that the word reaches
        // the query intact.
        QTest::newRow("Apostroph") << "'" << QStringList{QStringLiteral("O'Brien Bäckerei")};
        QTest::newRow("Prozent") << "5%" << QStringList{QStringLiteral("Zins 5% Anna")};
        // Capitals with an umlaut: SQLite's own LIKE ignores case for ASCII letters only, so "Ö"
        // needs more than that.
        QTest::newRow("nur im Ort") << "KÖLN" << QStringList{QStringLiteral("Muster Max")};
    }
    void suchen()
    {
        QFETCH(QString, wort);
        QFETCH(QStringList, treffer);
        Umgebung u;
        auto w = u.fenster();
        w->txtFind->setText(wort);
        w->suchen();
        if (treffer.isEmpty()) {
            // No hits: the message, then all addresses by last name, listed as held.
            QVERIFY(meldungen().contains(QStringLiteral("Unter dem eingegebenen Suchwort   (") + wort +
                                         QStringLiteral(")  wurden keine Daten gefunden.")));
            QCOMPARE(w->adressen()->recordCount(), 5);
            QCOMPARE(w->List3->count(), 5);
        } else {
            QCOMPARE(eintraege(w->List3), treffer);
            // The button turns green when the search has hits, in the same green that marks the
            // label positions.
            QCOMPARE(w->Command4->palette().color(QPalette::Button), QColor(192, 255, 192));
        }
    }

    void leeresSuchwort()
    {
        Umgebung u;
        auto w = u.fenster();
        w->suchen();
        QCOMPARE(meldungen(),
                 QStringList{QStringLiteral(
                     "Sie müssen im Textfeld 'Suchen nach Adresse' (links) erst ein Suchwort einbgeben!")});
    }

    // A group matches every group that begins with its name; the list is numbered. A chosen
    // address keeps its record whatever the list shows when the sheet is filled.
    void gruppeUndGewaehlteAdresse()
    {
        Umgebung u;
        // The groups are written before the window opens. "Privat" and "Privatkunden" share their
        // beginning, and "Geschäftlich" matches neither.
        u.sql(QStringLiteral("UPDATE Addressen SET Gruppe = 'Privat' WHERE Nachname = 'Muster'"));
        u.sql(QStringLiteral("UPDATE Addressen SET Gruppe = 'Privatkunden' WHERE Nachname = 'Becker'"));
        u.sql(QStringLiteral("UPDATE Addressen SET Gruppe = 'Geschäftlich' WHERE Nachname = 'Öztürk'"));
        auto w = u.fenster();
        // The small initial shows that case does not matter for groups. The list is renumbered
        // from 1 for each filter, so the numbers say nothing about the record.
        w->gruppeWaehlen(QStringLiteral("privat"));
        QCOMPARE(eintraege(w->List3), (QStringList{QStringLiteral("1  Becker Jörg"), QStringLiteral("2  Muster Max")}));
        waehlen(*w, QStringLiteral("Muster"));
        QVERIFY(w->Command1->isEnabled());
        w->gruppeWaehlen(QStringLiteral("Geschäftlich"));
        QCOMPARE(eintraege(w->List3), QStringList{QStringLiteral("1  Öztürk Erika")});
        waehlen(*w, QStringLiteral("Öztürk"));
        // The list now shows all addresses again, so row numbers no longer fit the two choices.
        // The fill must still find Muster and Öztürk through the records kept with them.
        w->alleAdressen();
        // The argument counts from 0, so 4 is position 5, and two chosen addresses mark 5 and 6.
        w->startpositionWaehlen(4);
        QCOMPARE(gruen(*w), (QList<int>{5, 6}));
        w->Command1_Click();
        QCOMPARE(u.geladen, 1);
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 5), QStringLiteral("Muster"));
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 6), QStringLiteral("Öztürk"));
        QCOMPARE(u.feld(QStringLiteral("Ort"), 6), QStringLiteral("Bonn"));
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 1), QString());
        // Both addresses fitted on the sheet, so the window closes; with addresses left over it
        // stays open.
        QVERIFY(!w->isVisible());
    }

    void klickInAuswahlZeigtDieAdresse()
    {
        Umgebung u;
        auto w = u.fenster();
        waehlen(*w, QStringLiteral("O'Brien"));
        // Row 0 is Becker in the full list but O'Brien in the choice, so the same row number must
        // lead to different records depending on the list clicked.
        w->list3Klick(0);
        QCOMPARE(w->lblNachname->text(), QStringLiteral("Becker"));
        w->list1Klick(0);
        QCOMPARE(w->lblNachname->text(), QStringLiteral("O'Brien"));
    }

    void entfernen()
    {
        Umgebung u;
        auto w = u.fenster();
        // Without a selected entry there is only the message and nothing is removed.
        w->loeschen();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Es ist kein Eintrag ausgewält.")});
        waehlen(*w, QStringLiteral("Muster"));
        w->List1->setCurrentRow(0);
        w->loeschen();
        QCOMPARE(w->List1->count(), 0);
        // List1 and List2 are kept in step: an entry removed from one must leave the other too, or
        // the remaining rows would no longer belong together.
        QCOMPARE(w->List2->count(), 0);
        // Emptying the choice does not disable the button again, although it was disabled when the
        // window opened.
        QVERIFY(w->Command1->isEnabled());
        QVERIFY(gruen(*w).isEmpty());
    }

    // Without the template nothing is loaded or written, and the choice stays.
    void fehlendeVorlage()
    {
        Umgebung u(false);
        auto w = u.fenster();
        waehlen(*w, QStringLiteral("Muster"));
        w->Command1_Click();
        w->cmdMerge_Click();
        // The template is looked for before the loader is called, for both buttons, and each of
        // them gives one message.
        QCOMPARE(u.geladen, 0);
        QCOMPARE(meldungen().size(), 2);
        QVERIFY(meldungen().first().startsWith(QStringLiteral("Vorlage  Etiketten.ttx nicht gefunden!")));
        QCOMPARE(Dialoge::skript().protokoll.first().titel, QStringLiteral("Fehler beim öffnen"));
        QCOMPARE(w->List1->count(), 1);
        QVERIFY(w->isVisible());
    }

    // What does not fit from the start position waits for the next sheet, from position 1.
    void restFuerNaechstenBogen()
    {
        Umgebung u;
        auto w = u.fenster();
        w->uebernehmen(0);
        QCOMPARE(w->List1->count(), 5);
        // Index 21 is position 22, so the sheet has room for 22, 23 and 24. Of the five addresses
        // Becker, Muster and O'Brien go there, and Öztürk and Zins remain in the choice.
        w->startpositionWaehlen(21);
        w->Command1_Click();
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 22), QStringLiteral("Becker"));
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 24), QStringLiteral("O'Brien"));
        QCOMPARE(eintraege(w->List1), (QStringList{QStringLiteral("Erika Öztürk"), QStringLiteral("Anna Zins 5%")}));
        // The start goes back to 1 because the remaining addresses belong on a new, full sheet.
        QCOMPARE(w->lblPosition->text(), QStringLiteral("1"));
        QVERIFY(meldungen().last().contains(QStringLiteral("2 Adressen")));
        QVERIFY(w->isVisible());
    }

    void uebernehmenAbDrittletzter()
    {
        Umgebung u;
        auto w = u.fenster();
        // Record positions count from 0, so 2 is the third of five; the button takes the records
        // 2, 3 and 4.
        w->adressen()->setAbsolutePosition(2);
        w->cmdUebern->click();
        QCOMPARE(w->List1->count(), 3);
        QCOMPARE(gruen(*w), (QList<int>{1, 2, 3}));
        // The record set ends on the last record, not behind it, so there is still a current
        // address to show.
        QCOMPARE(w->adressen()->absolutePosition(), 4);
    }

    // One address on all labels, with the country code and "-", then the window closes.
    void eineAdresseAufAlle()
    {
        Umgebung u;
        auto w = u.fenster();
        w->Option1[3]->click();
        w->chkAnrede->setChecked(true);
        // Nothing was put into the choice: this button uses the address currently shown, which is
        // Becker after opening.
        w->cmdMerge_Click();
        QVERIFY(u.bogen);
        QCOMPARE(w->mSchriftWahl, 3);
        QCOMPARE(u.feld(QStringLiteral("Nachname"), 17), QStringLiteral("Becker"));
        QCOMPARE(u.feld(QStringLiteral("LKZ"), 24), QStringLiteral("D-"));
        // Leaving out the salutation keeps the template's own field text here, and that is empty.
        QCOMPARE(u.feld(QStringLiteral("Anrede"), 1), QString());
        QVERIFY(!w->isVisible());
    }

    void gruppenDateiFehlt()
    {
        Umgebung u;
        auto w = u.fenster();
        QCOMPARE(eintraege(w->List3).size(), 5);
        QStringList gruppen;
        for (int i = 0; i < w->cboGruppe->count(); ++i)
            gruppen << w->cboGruppe->itemText(i);
        // No group file was put into the folder, so the window offers the standard list, and
        // opening it also creates the file.
        QCOMPARE(gruppen, Gruppenliste::standard());
        QVERIFY(QFile::exists(u.ordner + Gruppenliste::Datei));
    }

    void landAusGebiet()
    {
        Umgebung u;
        // Overrides the territory set by Umgebung before the window is made. The temporary window
        // is gone at the end of the next statement, so the second one reads the new value. The
        // United States have no code of their own here and give 0.
        Etiketten::territorium = [] { return QLocale::Austria; };
        QCOMPARE(u.fenster()->mLandCode, 43);
        Etiketten::territorium = [] { return QLocale::UnitedStates; };
        QCOMPARE(u.fenster()->mLandCode, 0);
    }
};

TESTKLASSE(TestEtikettenfenster)
#include "test_etikettenfenster.moc"
