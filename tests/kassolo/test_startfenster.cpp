/*
 * Takes the program from its first start to an open book: choice of the data folder, creation and
 * preselection of books, login and the password dialog. Building frmSplash sets
 * Global::gDatenPfad, which the password functions are then given, so it comes before any access
 * to the password file. BuchOeffnen() asks for the password if the file demands it, and shows the
 * main window only after a successful login and opening. Requests to end the program are merely
 * counted in u.beendet, so a test can go on after a cancelled login and try again with the same
 * start window.
 */
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/jahresbuch.h"
#include "buch/passwort.h"
#include "mainwindow/frmmain.h"
#include "dateien/satzdatei.h"
#include "startwindow/frmlogin.h"
#include "startwindow/frmpasswort.h"
#include "startwindow/frmsplash.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QLabel>

using namespace kassolo;

namespace {
// Works out the name at each call, so the expected file follows the calendar and no year is fixed
// in the tests.
QString diesesJahr() { return Jahresbuch::dateiname(QDate::currentDate().year()); }

// Types a new password twice, ticks "use password" and presses OK.
void neuesPasswortBestaetigen(frmPasswort* d, const QString& text)
{
    d->Text1->setText(text);
    // setText() sends no key press, so the second field is enabled by hand here and not through
    // typing.
    d->Text2->setEnabled(true);
    d->Text2->setText(text);
    // click() toggles: the box must be unticked before, otherwise this would switch the question
    // off.
    d->chkPW->click();
    d->cmdOK->click();
}
} // namespace

class StartfensterTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, also when a check ended it early, so the windows made with new do not
    // reach into the next one.
    void cleanup() { fensterAufraeumen(); }

    // With an empty data folder the start window itself creates the book of the current year and
    // selects it, without any message.
    void ersterStartLegtBuchAnUndOeffnetEs()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        QCOMPARE(Global::gDatenPfad, u.datenPfad());
        QCOMPARE(Global::gProgPfad, u.prog);
        QCOMPARE(start->filFiles->count(), 1);
        QCOMPARE(start->ausgewaehltesBuch(), diesesJahr());
        QVERIFY(QFile::exists(u.datenPfad() + diesesJahr()));
        QVERIFY(start->lblVersion->text().startsWith(QStringLiteral("Version ")));
        // The installed program offers the copy to a stick and hides mnuVerkn; the portable test
        // below expects the opposite.
        QVERIFY(start->mnuCopyToUsb->isVisible() && !start->mnuVerkn->isVisible() && !start->mnuSetupSys->isVisible());
        QVERIFY(!start->mnuVerbrauch->isEnabled() && !start->Picture2->isVisible()); // no other programs here
        QVERIFY(start->lblUsb->text().isEmpty());
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        // QFAIL leaves the test at once, so the first widget without an accessible name is the one
        // reported.
        for (QWidget* w : Barrierefrei::ohneNamen(start))
            QFAIL(qPrintable(QStringLiteral("ohne Namen: ") + w->objectName() + QLatin1Char(' ') +
                             QLatin1String(w->metaObject()->className())));

        start->show();
        QVERIFY(start->BuchOeffnen()); // no "ksl.psw": no question
        QVERIFY(laufendesHauptfenster()->isVisible());
        QCOMPARE(laufendesHauptfenster()->windowTitle(), diesesJahr() + QStringLiteral("   ") + u.datenPfad());
        QCOMPARE(laufendesHauptfenster()->offenesBuch().jahr(), QDate::currentDate().year());
        QCOMPARE(laufendesHauptfenster()->offenesBuch().summen()->recordCount(), 12);
        QCOMPARE(u.beendet, 0);
    }

    // Uses three books to pin down the preselection. In 2025 they would be 2024, 2022 and "2025
    // Zweit"; the 2024 book is chosen, so the name with an addition is passed over although its
    // year is the latest.
    void vorauswahlUndPortabel()
    {
        KassoloUmgebung u(true);
        const QString daten = u.prog + QStringLiteral("Daten/");
        // The folder must exist and hold the books before the start window is built, because that
        // is when the list is filled.
        QDir().mkpath(daten);
        const int jahr = QDate::currentDate().year();
        for (const QString& n :
             {QStringLiteral("%1 Kassolo.zkh").arg(jahr - 1), QStringLiteral("%1 Kassolo.zkh").arg(jahr - 3),
              QStringLiteral("%1 Zweit Kassolo.zkh").arg(jahr)})
            QFile::copy(u.prog + QStringLiteral("ksl80.zkx"), daten + n);
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(start->Portabel);
        QCOMPARE(Global::gDatenPfad, daten);
        QVERIFY(Global::gBriefPfad.isEmpty());
        QCOMPARE(start->ausgewaehltesBuch(), QStringLiteral("%1 Kassolo.zkh").arg(jahr - 1));
        QVERIFY(!start->mnuCopyToUsb->isVisible() && start->mnuVerkn->isVisible());
        QCOMPARE(start->lblUsb->text(), u.prog + QStringLiteral("  Muster   Stick  1.0"));
        // Row 0 is the oldest book, as the names sort by their leading year. It differs from the
        // preselected one, so this shows that the user's choice decides what is opened.
        start->filFiles->setCurrentRow(0);
        QVERIFY(start->BuchOeffnen());
        QCOMPARE(laufendesHauptfenster()->offenesBuch().jahr(), jahr - 3);
    }

    // Three wrong passwords and then the right one in a single login. The program is not ended by
    // the failures; after the third a hint about a forgotten password follows.
    void anmeldungMitDreiFehlversuchen()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(Passwort::schreiben(Global::gDatenPfad, Passwort::hashForm(QStringLiteral("Geheim")), 1));
        int versuche = 0;
        // A std::function, because the handler registers itself again for the next attempt. It
        // captures itself and the counter by reference, which holds since BuchOeffnen() returns
        // only when the login is over.
        std::function<void(QWidget*)> schritt = [&](QWidget* w) {
            auto* login = qobject_cast<frmLogin*>(w);
            QVERIFY(login);
            QCOMPARE(login->windowTitle(), QStringLiteral("  Anmeldung"));
            // The counter is raised first: attempts 1, 2 and 3 type the wrong text, attempt 4 goes
            // to the other branch.
            if (++versuche <= 3) {
                tippen(login, "txtPassword", QStringLiteral("falsch"));
                login->cmdOK->click();
                QVERIFY(login->isVisible());
                imNaechstenDialog(schritt);
            } else {
                // Stored was "Geheim"; upper and lower case do not matter.
                tippen(login, "txtPassword", QStringLiteral("gEHEIM"));
                login->cmdOK->click();
            }
        };
        imNaechstenDialog(schritt);
        QVERIFY(start->BuchOeffnen());
        QCOMPARE(u.beendet, 0);
        const auto& p = Dialoge::skript().protokoll;
        // Entries 0 to 2 are the refusals and entry 3 is the hint, so the hint appears once and
        // not after each failure.
        QCOMPARE(p.size(), 4); // three refusals, the third followed by the hint
        QCOMPARE(p.at(0).text, QStringLiteral("Ungültiges Passwort, versuchen Sie es erneut!"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Anmelden"));
        QVERIFY(p.at(3).text.startsWith(
            QStringLiteral("Wenn Sie Ihr Passwort vergessen haben, \r\nwenden Sie sich an unseren Kundendienst ")));
        QVERIFY(laufendesHauptfenster()->isVisible());
    }

    // Three logins one after the other on the same start window: cancelled, closed with a wrong
    // text, and successful. Only the last opens the main window and replaces the plain password by
    // its hash.
    void abbrechenBeendetUndAltesPasswortWirdGehasht()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        // An older version kept the password in plain text.
        QVERIFY(SatzDatei::schreiben(Passwort::dateiPfad(Global::gDatenPfad), {{QStringLiteral("Urlaub"), 1}}));
        imNaechstenDialog([](QWidget* w) { static_cast<frmLogin*>(w)->cmdCancel->click(); });
        QVERIFY(!start->BuchOeffnen());
        // A cancelled login asks for the end of the program and does not fall back to the start
        // window.
        QCOMPARE(u.beendet, 1);
        QVERIFY(!laufendesHauptfenster()->isVisible());

        // Closing the window with a wrong text ends the program as well.
        imNaechstenDialog([](QWidget* w) {
            tippen(w, "txtPassword", QStringLiteral("falsch"));
            w->close();
        });
        QVERIFY(!start->BuchOeffnen());
        QCOMPARE(u.beendet, 2);

        imNaechstenDialog([](QWidget* w) {
            tippen(w, "txtPassword", QStringLiteral("URLAUB"));
            static_cast<frmLogin*>(w)->cmdOK->click();
        });
        // The plain "Urlaub" is accepted in capitals too. Only after this login is the file
        // rewritten, and the checks below read it afresh from disk.
        QVERIFY(start->BuchOeffnen());
        const Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
        QVERIFY(Passwort::istHashForm(d.passwort));
        QVERIFY(Passwort::passt(QStringLiteral("urlaub"), d.passwort));
        // The second field, which says whether to ask at all, must survive the rewriting.
        QCOMPARE(d.frage, 1);
    }

    // A password is stored, but its flag is 0: the book opens without a login and without a
    // message.
    void keineFrageWennAbgeschaltet()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(Passwort::schreiben(Global::gDatenPfad, Passwort::hashForm(QStringLiteral("x")), 0));
        QVERIFY(start->BuchOeffnen());
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // A book that cannot be read is reported and not repaired or replaced: its bytes stay the
    // same, and no journal is left beside it.
    void beschaedigtesBuchBleibtUnberuehrt()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString pfad = u.datenPfad() + QStringLiteral("2020 Kassolo.zkh");
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        // The length 16 keeps the closing zero byte, which belongs to the SQLite header. The file
        // thus begins like a database, and the 3000 bytes after it are no valid content.
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(3000, 'q'));
        f.close();
        // Hashes the same 3016 bytes from memory, so the expected value does not depend on reading
        // the file.
        const QByteArray vorher = QCryptographicHash::hash(QByteArray("SQLite format 3\0", 16) + QByteArray(3000, 'q'),
                                                           QCryptographicHash::Sha256);
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(start->waehleBuch(QStringLiteral("2020 Kassolo.zkh")));
        QVERIFY(!start->BuchOeffnen());
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QVERIFY(Dialoge::skript().protokoll.at(0).text.contains(QStringLiteral("beschädigt")));
        QVERIFY(!laufendesHauptfenster()->isVisible());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), vorher);
        // SQLite names its rollback journal this way; one left behind would mean that a write had
        // been started on the damaged file.
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-journal")));

        // Nothing selected: refused with a message, the start window stays.
        start->filFiles->setCurrentRow(-1);
        QVERIFY(!start->BuchOeffnen());
        QCOMPARE(Dialoge::skript().protokoll.size(), 2);
    }

    // Goes through setting a password, switching the question off, and a failing write. The rounds
    // share one password file, so their order matters.
    void passwortDialog()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        // The variable is not used again, but the start window has to exist, because building it
        // sets the data folder the dialog writes to.
        Q_UNUSED(start);
        {
            frmPasswort dlg;
            imNaechstenDialog([](QWidget* w) {
                auto* d = static_cast<frmPasswort*>(w);
                // The zero timer lets the handler return before the dialog is worked on. With d as
                // context the call is dropped if the dialog is already gone.
                QTimer::singleShot(0, d, [d] {
                    QCOMPARE(d->Frame1->title(), QStringLiteral("Passwort einrichten ? "));
                    QVERIFY(!d->txtAltPw->isVisible());
                    neuesPasswortBestaetigen(d, QStringLiteral("Neu1"));
                });
            });
            QCOMPARE(dlg.exec(), int(QDialog::Accepted));
            QVERIFY(Barrierefrei::ohneNamen(&dlg).isEmpty());
        }
        Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
        // "Neu1" was typed and "neu1" is tested: the stored form is a hash and still ignores case.
        QVERIFY(Passwort::istHashForm(d.passwort) && Passwort::passt(QStringLiteral("neu1"), d.passwort));
        QCOMPARE(d.frage, 1);
        QCOMPARE(Dialoge::skript().protokoll.last().text, QStringLiteral("Passwort ist aktiviert!"));

        // With a stored password: switching the question off without the old password
        // writes the stored password back unchanged.
        {
            frmPasswort dlg;
            imNaechstenDialog([](QWidget* w) {
                auto* d = static_cast<frmPasswort*>(w);
                QTimer::singleShot(0, d, [d] {
                    QVERIFY(d->txtAltPw->isVisible());
                    QVERIFY(!d->Text1->isEnabled());
                    // The locked field shows some text for the stored password, but that text must
                    // not be the stored hash itself.
                    QVERIFY(d->Text1->text() != Passwort::lesen(Global::gDatenPfad).passwort);
                    QVERIFY(d->chkPW->isChecked());
                    // The box starts ticked, because the question is on, so one click switches it
                    // off.
                    d->chkPW->click();
                    d->cmdOK->click();
                });
            });
            dlg.exec();
        }
        const Passwort::Datei danach = Passwort::lesen(Global::gDatenPfad);
        // OK must not hash the text shown in the locked field and store that, or the old password
        // would no longer fit.
        QCOMPARE(danach.passwort, d.passwort);
        QCOMPARE(danach.frage, 0);
        QCOMPARE(Dialoge::skript().protokoll.last().text, QStringLiteral("Passwort ist deaktiviert!"));

        // A file that cannot be written is reported, never shown as done.
        Global::gDatenPfad = u.home + QStringLiteral("fehlt/");
        {
            frmPasswort dlg;
            imNaechstenDialog([](QWidget* w) {
                auto* d = static_cast<frmPasswort*>(w);
                QTimer::singleShot(0, d, [d] {
                    neuesPasswortBestaetigen(d, QStringLiteral("abc"));
                    // The dialog stays open after the failure; reject() then closes it, as exec()
                    // would not return otherwise.
                    QVERIFY(d->isVisible());
                    d->reject();
                });
            });
            dlg.exec();
        }
        QVERIFY(Dialoge::skript().protokoll.last().text.startsWith(
            QStringLiteral("Das Passwort konnte nicht gespeichert werden.")));
        int aktiviert = 0;
        // Adds 1 for each matching entry, as the comparison counts as 0 or 1. The whole log is
        // searched, so a false success message from the third round would make it 2.
        for (const auto& frage : Dialoge::skript().protokoll)
            aktiviert += frage.text == QStringLiteral("Passwort ist aktiviert!");
        QCOMPARE(aktiviert, 1); // only the first, successful write said so
    }

    // Ticking the box without typing a password gives one message, takes the tick back and keeps
    // the dialog open.
    void leereEingabeMitHaekchenWirdAbgelehnt()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        Q_UNUSED(start);
        frmPasswort dlg;
        imNaechstenDialog([](QWidget* w) {
            auto* d = static_cast<frmPasswort*>(w);
            QTimer::singleShot(0, d, [d] {
                d->chkPW->click();
                d->cmdOK->click();
                QVERIFY(!d->chkPW->isChecked());
                QVERIFY(d->isVisible());
                d->reject();
            });
        });
        dlg.exec();
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.at(0).text,
                 QStringLiteral("Sie Haben  'Passwort benutzen'  aktiviert aber kein Passwort eingegeben !"));
        // Nothing may be written on this path: a file with an empty password and the question on
        // would make the next start ask for it.
        QVERIFY(!QFile::exists(Passwort::dateiPfad(Global::gDatenPfad)));
    }
};

TESTKLASSE(StartfensterTest)
#include "test_startfenster.moc"
