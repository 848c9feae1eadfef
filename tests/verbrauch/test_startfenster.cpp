/*
 * Drives the start window through its own buttons, menus and lists: first start, opening, changing
 * the data path, creating, deleting, backing up, restoring and importing. Each test sets up a
 * VerbrauchUmgebung first and then the window, because the data path and the default database are
 * settled while the window is made. Dialoge::skript() supplies the answers and folders for message
 * and folder dialogs and logs in protokoll what was shown. The program's own modal windows are
 * served by a callback that has to be registered with imNaechstenDialog before the call that opens
 * them. Results are read from the widgets, the Module1 paths and the files on disk.
 */
#include "oberflaeche/barrierefrei.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsordner.h"
#include "mainwindow/frmverbrauch.h"
#include "mainwindow/startwechsel.h"
#include "dateien/satzdatei.h"
#include "startwindow/frmneuverbrauch.h"
#include "startwindow/frmruecksichern.h"
#include "startwindow/frmsichern.h"
#include "startwindow/frmverbrstart.h"
#include "testrahmen.h"
#include "ungueltigedatei.h"
#include "verbrauchumgebung.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace verbrauch;

using Dialoge::Antwort;

namespace {
// The start window as the program makes it, with its way into the main window.
frmVerbrStart* startfenster()
{
    // The caller gets a bare pointer without a parent. A VerbrauchUmgebung must already exist,
    // since the tests find the paths, the list and any error message in place as soon as this
    // returns.
    auto* s = new frmVerbrStart;
    StartfensterVerbinden(*s);
    return s;
}

// Opening hands the tests no pointer to the main window, so it is looked up among the top-level
// widgets. Hidden windows are found too, which is why a caller checks isVisible() as well; nullptr
// shows that nothing was opened.
frmVerbrauch* hauptfenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmVerbrauch*>(w))
            return f;
    return nullptr;
}

// Keeps the order of the widget, so a comparison also checks the sorting, and index i here is the
// row to pass to setCurrentRow(i).
QStringList liste(const frmVerbrStart* s)
{
    QStringList l;
    for (int i = 0; i < s->filFiles->count(); ++i)
        l << s->filFiles->item(i)->text();
    return l;
}

// QFAIL leaves only this helper: the first widget without a name marks the test as failed, while
// the calling test runs on.
void keineNamenlosen(QWidget* w)
{
    for (QWidget* o : Barrierefrei::ohneNamen(w))
        QFAIL(qPrintable(QStringLiteral("ohne Namen: ") + o->objectName()));
}

// Types a name into the dialog for a further database and presses "Datenbank anlegen".
void neuerName(const QString& name)
{
    // Only registers the callback, so it has to be called before the click that opens the dialog.
    // The name is captured by value because the callback runs after this function has returned.
    imNaechstenDialog([name](QWidget* w) {
        auto* d = qobject_cast<frmNeuVerbrauch*>(w);
        QVERIFY(d);
        d->txtBenutzer->setText(name);
        d->Command1->click();
        if (d->isVisible())
            d->reject();
    });
}
} // namespace

// The tests share no members; what they have in common is process-wide, such as the Module1 paths,
// the dialog script and the umask. That is why each one builds its own environment and window.
class VerbrauchStartTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed one, when the function's
    // locals, its environment among them, are already destroyed. A main window left over from one
    // test would be found by hauptfenster() in the next.
    void cleanup() { fensterAufraeumen(); }

    // With the template present, making the window is enough to create the default database and
    // select it, without any message.
    void ersterStartUndOeffnen()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        QCOMPARE(Module1::gProgPfad, u.prog);
        QCOMPARE(Module1::gDatenPfad, u.datenPfad());
        QCOMPARE(liste(start), QStringList{"Riduruzid.zkv"});
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid.zkv"));
        QVERIFY(start->windowTitle().startsWith(QStringLiteral("Riduruzid Strom Gas Wasser    Version 8.")));
        QCOMPARE(Barrierefrei::name(start), start->windowTitle()); // the title, not the design caption
        QVERIFY(!start->Portabel);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        keineNamenlosen(start);

        // The button closes and destroys the start window. The QPointer turns null when that
        // happens, so the wait never touches a dead object; start itself must not be used from
        // here on.
        QPointer<frmVerbrStart> s(start);
        start->show();
        start->cmdRumbelo->click();
        QVERIFY(QTest::qWaitFor([&] { return s.isNull(); })); // the start window unloads
        frmVerbrauch* haupt = hauptfenster();
        QVERIFY(haupt && haupt->isVisible());
        QCOMPARE(haupt->windowTitle(),
                 QStringLiteral("Verbrauchsberechnung       ") + u.datenPfad() + QStringLiteral("Riduruzid.zkv"));
        QCOMPARE(haupt->jahr().datenPfad(), u.datenPfad());
        QCOMPARE(haupt->jahr().datenbankName(), QStringLiteral("Riduruzid.zkv"));
        QVERIFY(haupt->datenbank());
    }

    void portabelUndDoppelklick()
    {
        // The portable data folder lies below the program folder. It is filled before the window
        // is made, because the window settles on its data path and its selection at that moment.
        VerbrauchUmgebung u(true);
        const QString daten = u.prog + QStringLiteral("Vorazidurazurezezud/");
        QDir().mkpath(daten);
        for (const char* n : {"2023.zkv", "Riduruzid.zkv"})
            QVERIFY(QFile::copy(u.prog + Verbrauchsdatenbank::Vorlage, daten + QLatin1String(n)));
        auto* start = startfenster();
        QVERIFY(start->Portabel);
        QCOMPARE(Module1::gDatenPfad, daten);
        // The default database is preselected although 2023.zkv sorts before it. Row 0 below is
        // therefore a real change of selection, and the label has to follow it without a click.
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid.zkv"));
        start->show();
        start->filFiles->setCurrentRow(0);
        QCOMPARE(start->lblFilename->text(), QStringLiteral("2023.zkv"));
        // A double click opens the main window over the start window; closing it ends the program.
        imNaechstenDialog([&](QWidget* w) {
            // Here the main window arrives as a modal dialog, unlike after cmdRumbelo, where the
            // start window goes away. filFiles_DblClick() returns only once f is closed, so
            // close() is what lets the test continue.
            auto* f = qobject_cast<frmVerbrauch*>(w);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(),
                     QStringLiteral("Verbrauchsberechnung       ") + daten + QStringLiteral("2023.zkv"));
            QVERIFY(start->isVisible());
            f->close();
        });
        start->filFiles_DblClick();
        QCOMPARE(u.beendet, 1);
    }

    void leereListeUndUngueltigeDateien()
    {
        // Without a template the default database cannot be made: the list stays empty and one
        // error message carrying the system's ENOENT appears.
        VerbrauchUmgebung u(false, false); // no template
        auto* start = startfenster();
        QVERIFY(liste(start).isEmpty());
        auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("Fehler"));
        QVERIFY(p.at(0).text.startsWith(QStringLiteral("Fehler #  %1 wurde ausgelöst von Riduruzid").arg(ENOENT)));
        // The null entry stands for the button, the other one for the menu item. Both ways of
        // opening must answer an empty list with the same single message.
        for (QAction* weg : {static_cast<QAction*>(nullptr), start->mnuOpen}) {
            p.clear();
            if (weg)
                weg->trigger();
            else
                start->cmdRumbelo->click();
            QCOMPARE(p.size(), 1);
            QCOMPARE(p.at(0).text,
                     QStringLiteral("Sie müssen erst über die Schaltfläche Anlegen eine neue Datei erstellen"));
            QCOMPARE(p.at(0).titel, QStringLiteral("Riduruzid"));
        }

        // Files that are no consumption database are refused unchanged; the start window stays.
        for (const char* art : {"jet", "kurz", "elf"}) {
            const QString pfad = u.datenPfad() + QLatin1String(art) + QStringLiteral(".zkv");
            ungueltigeDatei(pfad, QLatin1String(art));
        }
        // The three files were written behind the window's back; activating it reads the folder
        // again. They are listed by name, not in the order they were made.
        start->Form_Activate();
        QCOMPARE(liste(start), (QStringList{"elf.zkv", "jet.zkv", "kurz.zkv"}));
        for (int i = 0; i < 3; ++i) {
            const QString pfad = u.datenPfad() + liste(start).at(i);
            // Taken before the attempt, so that the comparison below shows that the refused file
            // was not altered by a single byte.
            const QByteArray vorher = dateiInhalt(pfad);
            start->filFiles->setCurrentRow(i);
            p.clear();
            QVERIFY(!start->DatenbankOeffnen(false));
            QCOMPARE(p.size(), 1);
            QVERIFY(p.at(0).text.contains(liste(start).at(i)));
            QCOMPARE(dateiInhalt(pfad), vorher);
        }
        QVERIFY(!hauptfenster());
    }

    void pfadAendernUndZuruecksetzen()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        auto& p = Dialoge::skript().protokoll;
        // Cancelled: nothing changes.
        start->mnuPfadKSL->trigger();
        QCOMPARE(Module1::gDatenPfad, u.datenPfad());
        const QString basis = Testrahmen::neuerOrdner();
        // Queues the answer for the next folder dialog. The attempt before had nothing queued and
        // therefore counted as cancelled.
        Dialoge::skript().ordner << basis;
        p.clear();
        start->mnuPfadKSL->trigger();
        // The chosen folder is only the base; the program adds a folder of its own below it.
        // Choosing /x gives gBasisPfad "/x/" and gDatenPfad "/x/Vorazidurazurezezud/".
        const QString neu = basis + QStringLiteral("/Vorazidurazurezezud/");
        QCOMPARE(Module1::gDatenPfad, neu);
        QCOMPARE(Module1::gBasisPfad, basis + QStringLiteral("/"));
        QCOMPARE(liste(start), QStringList{"Riduruzid.zkv"}); // the new folder starts with its own default
        QVERIFY(QFile::exists(neu + QStringLiteral("Riduruzid.zkv")));
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).art, QStringLiteral("ordner"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Wählen Sie einen Ordner aus"));
        QCOMPARE(p.at(1).text, QStringLiteral("Der Pfad zur Datenbank wurde geändert auf:  ") + neu);
        QCOMPARE(p.at(1).titel, QStringLiteral("Pfadeinstellungen ändern"));
        // The setting holds the base, not the data folder, and lies in the default data folder,
        // not in the new one. There the next start can find it without knowing the new path.
        QCOMPARE(SatzDatei::ersterSatz(u.datenPfad() + Verbrauchsordner::PfadDatei).text(0),
                 basis + QStringLiteral("/"));

        // The next start follows the setting.
        auto* zweiter = startfenster();
        QCOMPARE(Module1::gDatenPfad, neu);
        // A file chosen in place of a folder changes nothing.
        Dialoge::skript().ordner << neu + QStringLiteral("Riduruzid.zkv");
        p.clear();
        zweiter->mnuPfadKSL->trigger();
        QCOMPARE(Module1::gDatenPfad, neu);
        QCOMPARE(p.size(), 2);
        QVERIFY(p.at(1).text.contains(QStringLiteral("kein vorhandener Ordner")));

        // The reset deletes the setting and ends the program.
        p.clear();
        zweiter->mnuPfadDel->trigger();
        QVERIFY(!QFile::exists(u.datenPfad() + Verbrauchsordner::PfadDatei));
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Die Datei Pfad_von_KSL.txt wurde gelöscht!\nSie müssen jetzt die "
                                              "Vorazidurazurezezud neu starten!"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Pfadeinstellungen löschen"));
        // The environment only counts the request to end the program. The window therefore lives
        // on, and the second reset below can be tried on it; the count must then stay at 1.
        QCOMPARE(u.beendet, 1);
        // Without a setting the reset shows nothing and the program goes on.
        p.clear();
        zweiter->mnuPfadDel->trigger();
        QVERIFY(p.isEmpty());
        QCOMPARE(u.beendet, 1);
        QCOMPARE(Module1::gDatenPfad, u.datenPfad());

        // A setting naming a folder that is gone: the default folder, and the user is told.
        QVERIFY(SatzDatei::schreiben(u.datenPfad() + Verbrauchsordner::PfadDatei, {{QStringLiteral("/weg/da")}}));
        p.clear();
        auto* dritter = startfenster();
        QCOMPARE(Module1::gDatenPfad, u.datenPfad());
        QCOMPARE(p.size(), 1);
        QVERIFY(p.at(0).text.contains(QStringLiteral("/weg/da")));
        delete dritter;
    }

    void weitereDatenbankUndVorhandenerName()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        auto& s = Dialoge::skript();
        // A refused name loses nothing and asks nothing more.
        s.protokoll.clear();
        // setText() gets the dot into the field although typing would swallow it, as
        // importerUndFenster() shows. This way the check behind the button is tested too.
        neuerName(QStringLiteral("2024.zkv"));
        start->Option1[0]->click();
        // One entry means that the refusal came before the question whether to create the
        // database.
        QCOMPARE(s.protokoll.size(), 1);
        QCOMPARE(s.protokoll.at(0).text, Verbrauchsdatenbank::NamensRegel);

        // Answers are used in the order of the dialogs: "Ja" to the question about the name, "OK"
        // to the report of success.
        s.antworten = {Antwort::Ja, Antwort::OK};
        neuerName(QStringLiteral("Riduruzid 2024"));
        start->mnuAnlegen->trigger();
        // A blank sorts before a dot, so "Riduruzid 2024.zkv" comes ahead of "Riduruzid.zkv".
        QCOMPARE(liste(start), (QStringList{"Riduruzid 2024.zkv", "Riduruzid.zkv"}));
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid.zkv")); // still the default
        QCOMPARE(s.protokoll.last().text, QStringLiteral("Neue Datenbank wurde angelegt unter  \n") + u.datenPfad() +
                                              QStringLiteral("Riduruzid 2024.zkv"));
        // Entry 0 is still the refusal of "2024.zkv", as the log was not cleared in between; the
        // question about the name is therefore entry 1.
        QCOMPARE(s.protokoll.at(1).text,
                 QStringLiteral("Sie haben  Riduruzid 2024  eingegeben\nSoll die Datenbank mit dem "
                                "Namen   Riduruzid 2024  angelegt werden?"));

        // The existing name: "Nein" (the preselected answer) keeps the database.
        const QString db = u.datenPfad() + QStringLiteral("Riduruzid 2024.zkv");
        const QString wechsel = u.datenPfad() + QStringLiteral("Riduruzid 2024_WechselStrom.dat");
        // Belongs to the database "Riduruzid", whose name is the beginning of "Riduruzid 2024". It
        // must survive when the side files of the longer name are removed.
        const QString fremd = u.datenPfad() + QStringLiteral("Riduruzid_WechselStrom.dat");
        // Content that no template has, so the bytes alone tell whether the file was kept or
        // replaced.
        dateiSchreiben(db, "alte Daten");
        dateiSchreiben(wechsel, "3,0\r\n");
        dateiSchreiben(fremd, "5,0\r\n");
        s.protokoll.clear();
        // Answers only the question about the name. The one about replacing finds no scripted
        // answer and takes the preselected "Nein"; two log entries mean that no report of success
        // followed.
        s.antworten = {Antwort::Ja};
        neuerName(QStringLiteral("Riduruzid 2024"));
        start->NeuAnlegen();
        QCOMPARE(s.protokoll.size(), 2);
        QCOMPARE(s.protokoll.at(1).text, QStringLiteral("Die Datei  %1  existiert bereits! Soll sie durch eine leere "
                                                        "Datenbank ersetzt werden?")
                                             .arg(db));
        QCOMPARE(dateiInhalt(db), QByteArray("alte Daten"));
        QVERIFY(QFile::exists(wechsel));
        // "Ja" replaces it by an empty copy and removes its side files only.
        s.antworten = {Antwort::Ja, Antwort::Ja, Antwort::OK};
        neuerName(QStringLiteral("Riduruzid 2024"));
        start->NeuAnlegen();
        QCOMPARE(dateiInhalt(db), dateiInhalt(u.prog + Verbrauchsdatenbank::Vorlage));
        QVERIFY(!QFile::exists(wechsel));
        QVERIFY(QFile::exists(fremd));
    }

    void loeschenSchontAndereDatenbanken()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        // The contents do not matter here, because deleting and listing go by file names. The
        // names cover the selected database's side files, another database that begins with the
        // same name, and pauschale.dat, which carries no database name.
        for (const char* n : {"Riduruzid 2024.zkv", "Riduruzid 2024_WechselStrom.dat", "Riduruzid_WechselStrom.dat",
                              "Riduruzid_GrdGebStrMon.dat", "pauschale.dat"})
            dateiSchreiben(u.datenPfad() + QLatin1String(n), "x");
        start->Form_Activate();
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid.zkv"));
        auto& s = Dialoge::skript();
        // Cancel is preselected: nothing is deleted.
        start->Option1[1]->click();
        QCOMPARE(s.protokoll.last().text, QStringLiteral("Die Datei  Riduruzid.zkv  wird gelöscht !!!"));
        QCOMPARE(s.protokoll.last().titel, QStringLiteral(" Achtung !!!"));
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("Riduruzid.zkv")));
        s.antworten = {Antwort::OK};
        start->mnuDatDel->trigger();
        // Riduruzid.zkv went together with its two side files. Those of "Riduruzid 2024" and the
        // shared pauschale.dat are still there.
        QCOMPARE(dateienIn(u.datenPfad()),
                 (QStringList{"Riduruzid 2024.zkv", "Riduruzid 2024_WechselStrom.dat", "pauschale.dat"}));
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid 2024.zkv"));

        // Deleting the last database offers a new one; closed without one, the default comes back.
        s.antworten = {Antwort::OK};
        // Has to be registered before the deletion, which opens this dialog itself and waits for
        // it to close.
        imNaechstenDialog([](QWidget* w) {
            QVERIFY(qobject_cast<frmNeuVerbrauch*>(w));
            static_cast<QDialog*>(w)->reject();
        });
        start->mnuDatDel->trigger();
        QCOMPARE(liste(start), QStringList{"Riduruzid.zkv"});
        QCOMPARE(start->lblFilename->text(), QStringLiteral("Riduruzid.zkv"));
    }

    void sicherungMeldetFehlendeDateien()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        dateiSchreiben(u.datenPfad() + QStringLiteral("pauschale.dat"), "#TRUE#\r\n");
        const QString ziel = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // A folder with the name of the file blocks the copy, so exactly this file fails.
        QDir().mkdir(ziel + QStringLiteral("pauschale.dat")); // this file cannot arrive
        auto& s = Dialoge::skript();
        // Set inside the callback. It stays false if the dialog never appeared or a check in the
        // callback ended it early, so the test cannot pass unnoticed in that case.
        bool offen = false;
        imNaechstenDialog([&](QWidget* w) {
            auto* f = qobject_cast<frmSichern*>(w);
            QVERIFY(f);
            keineNamenlosen(f);
            QVERIFY(!f->Command1->isEnabled());
            QCOMPARE(f->FileVerbrauch->count(), 1);
            // The data folder itself is refused as target.
            QVERIFY(f->ordnerOeffnen(u.datenPfad()));
            f->Dir1_Click();
            QVERIFY(f->Command1->isEnabled());
            f->Command1->click();
            QVERIFY(s.protokoll.last().text.startsWith(QStringLiteral("Das ist der Ordner der Verbrauchsdaten")));
            QVERIFY(f->ordnerOeffnen(ziel));
            f->Command1->click();
            // A partly failed backup has to name the missing file and must not report success as
            // well.
            QVERIFY(s.protokoll.last().text.contains(QStringLiteral("pauschale.dat")));
            QVERIFY(!s.protokoll.last().text.contains(QStringLiteral("kopiert.")));
            offen = f->isVisible();
            // With the obstacle gone, the same dialog succeeds with the same target. The message
            // shows the folder without its trailing slash, hence cleanPath().
            QDir(ziel + QStringLiteral("pauschale.dat")).removeRecursively();
            f->Command1->click();
            QCOMPARE(s.protokoll.last().text,
                     QStringLiteral("Die Daten wurden nach ") + QDir::cleanPath(ziel) + QStringLiteral(" kopiert."));
        });
        start->Option1[2]->click();
        QVERIFY(offen);
        QCOMPARE(dateienIn(ziel), (QStringList{"Riduruzid.zkv", "pauschale.dat"}));
    }

    // Meter readings are the household's own, as its books are: under umask 022 and from a
    // template anyone may read, the first start's database, one made with "Anlegen" and one
    // restored from a backup with its side file are for their owner alone.
    void datenbankenNurFuerDenBesitzer()
    {
        VerbrauchUmgebung u;
        // The template is made readable for everyone on purpose: a copy that simply took over its
        // permissions would end up as 0644 and fail the checks for 0600.
        GELINGT(::chmod(QFile::encodeName(u.prog + Verbrauchsdatenbank::Vorlage).constData(), 0644) == 0);
        // Set before the window is made, since that already creates the first database. With 022 a
        // new file asked for as 0666 comes out as 0644, so the umask does not hide missing
        // restrictions.
        const mode_t maske = ::umask(022);
        // The umask belongs to the whole process. The guard puts it back on every way out, also
        // when a failed check returns early.
        const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
        auto* start = startfenster();
        QCOMPARE(dateiRechte(u.datenPfad() + QStringLiteral("Riduruzid.zkv")), 0600);
        auto& s = Dialoge::skript();
        s.antworten = {Antwort::Ja, Antwort::OK};
        neuerName(QStringLiteral("Riduruzid 2024"));
        start->mnuAnlegen->trigger();
        QCOMPARE(dateiRechte(u.datenPfad() + QStringLiteral("Riduruzid 2024.zkv")), 0600);

        const QString sicherung = Testrahmen::neuerOrdner() + QLatin1Char('/');
        GELINGT(QFile::copy(u.prog + Verbrauchsdatenbank::Vorlage, sicherung + QStringLiteral("Haus.zkv")));
        dateiSchreiben(sicherung + QStringLiteral("Haus_WechselGas.dat"), "3,0\r\n");
        // Makes sure the backup really starts out wide; otherwise 0600 after restoring would prove
        // nothing.
        GELINGT(dateiRechte(sicherung + QStringLiteral("Haus.zkv")) == 0644 &&
                dateiRechte(sicherung + QStringLiteral("Haus_WechselGas.dat")) == 0644);
        imNaechstenDialog([&](QWidget* w) {
            auto* f = qobject_cast<frmRuecksichern*>(w);
            QVERIFY(f && f->ordnerOeffnen(sicherung));
            f->File3->setCurrentRow(0);
            f->File3_Click();
            // For the warning that comes before the restore; ruecksicherungNachOrdnerwechsel()
            // shows that cancelling it copies nothing.
            s.antworten = {Antwort::OK};
            f->Command1->click();
            QCOMPARE(s.protokoll.last().text,
                     QStringLiteral("Die oben ausgewählten, markierten Daten wurden wiederhergestellt."));
            // The dialog stays open after a restore, so it has to be closed here for the menu call
            // to return.
            f->reject();
        });
        start->mnuWiederherstellen->trigger();
        QCOMPARE(dateiRechte(u.datenPfad() + QStringLiteral("Haus.zkv")), 0600);
        QCOMPARE(dateiRechte(u.datenPfad() + QStringLiteral("Haus_WechselGas.dat")), 0600);
    }

    void ruecksicherungNachOrdnerwechsel()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        const QString sicherung = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString anderer = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QVERIFY(QFile::copy(u.prog + Verbrauchsdatenbank::Vorlage, sicherung + QStringLiteral("Riduruzid 2024.zkv")));
        // Only the first of these belongs to the database restored below. The second belongs to a
        // shorter name and the third to none, so neither may be copied along.
        for (const char* n : {"Riduruzid 2024_WechselGas.dat", "Riduruzid_WechselGas.dat", "pauschale.dat"})
            dateiSchreiben(sicherung + QLatin1String(n), "x");
        ungueltigeDatei(sicherung + QStringLiteral("Alt87.zkv"), QStringLiteral("jet"));
        auto& s = Dialoge::skript();
        imNaechstenDialog([&](QWidget* w) {
            auto* f = qobject_cast<frmRuecksichern*>(w);
            QVERIFY(f);
            keineNamenlosen(f);
            QVERIFY(f->ordnerOeffnen(sicherung));
            QCOMPARE(f->File3->count(), 2);
            // Side files are listed whether or not a database is chosen, so all three .dat files
            // count.
            QCOMPARE(f->FilesWechsel->count(), 3);
            // Row 0 is Alt87.zkv, which sorts first.
            f->File3->setCurrentRow(1);
            f->File3_Click();
            QCOMPARE(f->lblFilename->text(), QStringLiteral("Riduruzid 2024.zkv"));
            QVERIFY(f->Command1->isEnabled());
            // Another folder: the choice is gone.
            QVERIFY(f->ordnerOeffnen(anderer));
            QVERIFY(f->lblFilename->text().isEmpty());
            QVERIFY(!f->Command1->isEnabled());
            QVERIFY(f->ordnerOeffnen(sicherung));
            // An older Access file is refused, nothing copied.
            f->File3->setCurrentRow(0);
            f->File3_Click();
            s.antworten = {Antwort::OK};
            f->Command1->click();
            QVERIFY(s.protokoll.last().text.contains(QStringLiteral("Version 8.7")));
            QVERIFY(!QFile::exists(u.datenPfad() + QStringLiteral("Alt87.zkv")));
            // Cancel at the warning copies nothing.
            f->File3->setCurrentRow(1);
            f->File3_Click();
            s.antworten = {Antwort::Abbrechen};
            f->Command1->click();
            QVERIFY(!QFile::exists(u.datenPfad() + QStringLiteral("Riduruzid 2024.zkv")));
            s.antworten = {Antwort::OK};
            f->Command1->click();
            QCOMPARE(s.protokoll.last().text,
                     QStringLiteral("Die oben ausgewählten, markierten Daten wurden wiederhergestellt."));
            QVERIFY(f->isVisible());
            f->reject();
        });
        start->mnuWiederherstellen->trigger();
        // Of the three side files only the one of the chosen database has arrived, and the default
        // database is still there.
        QCOMPARE(dateienIn(u.datenPfad()),
                 (QStringList{"Riduruzid 2024.zkv", "Riduruzid 2024_WechselGas.dat", "Riduruzid.zkv"}));
        // The list is up to date without a call of Form_Activate(): the start window reads the
        // folder again after the dialog.
        QCOMPARE(liste(start), (QStringList{"Riduruzid 2024.zkv", "Riduruzid.zkv"}));
    }

    void importerUndFenster()
    {
        VerbrauchUmgebung u;
        auto* start = startfenster();
        QStringList ausgefuehrt;
        // Takes the place of starting a real program. It notes the path and the working folder,
        // and its false reports that the start was refused.
        Plattform::setzeAusfuehrenHook([&](const QString& pfad, const QString& ordner) {
            ausgefuehrt << pfad + QLatin1Char('|') + ordner;
            return false;
        });
        start->mnuImport->trigger(); // refused: silent
        QCOMPARE(ausgefuehrt, QStringList{u.prog + QStringLiteral("Zuvanto|") + u.prog});
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        // The importer writes while the start window waits: its database shows up in the list.
        QVERIFY(QFile::copy(u.datenPfad() + QStringLiteral("Riduruzid.zkv"),
                            u.datenPfad() + QStringLiteral("Riduruzid 2008.zkv")));
        // Nothing here asks for a refresh. QTRY_VERIFY keeps the event loop running until the
        // window has noticed the new file by itself or the time is up.
        QTRY_VERIFY(liste(start).contains(QStringLiteral("Riduruzid 2008.zkv")));
        // Made directly and never shown, so its button can be pressed without a modal loop and a
        // callback.
        frmNeuVerbrauch neu(u.datenPfad(), u.prog, start);
        keineNamenlosen(&neu);
        QCOMPARE(neu.txtBenutzer->maxLength(), 20);
        // Real key events, unlike setText(), pass the filter for single characters: the dot and
        // the slash are dropped, the rest arrives in order.
        QTest::keyClicks(neu.txtBenutzer, QStringLiteral("2024.zkv/x"));
        QCOMPARE(neu.txtBenutzer->text(), QStringLiteral("2024zkvx")); // refused keys are swallowed
        neu.txtBenutzer->clear();
        neu.Command1->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Sie müssen erst einen neuen Datei-Namen eingeben!"));
    }
};

TESTKLASSE(VerbrauchStartTest)
#include "test_startfenster.moc"
