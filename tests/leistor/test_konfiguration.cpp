/*
 * Drives the configuration window the way a user does and checks what reaches the disk, the shared
 * state and the bar. A test builds its own environment, starts the bar, opens the window through
 * konfigurieren and clicks its buttons. Results are then read back from buttons.lbr, icn.lbr and
 * the other files in the data folder, from zustand(), and from the buttons of the bar. Where a
 * click opens a dialog, the answer has to be registered beforehand, because the click returns only
 * after the dialog has been dealt with.
 */
#include "konfig/frmedit.h"
#include "konfig/frmicon.h"
#include "konfig/frmpruefen.h"
#include "leiste/autostart.h"
#include "leistorumgebung.h"

#include "dateien/satzdatei.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace leistor;

namespace {
// The call that opens the window hands nothing back here, so the window is looked up among the
// application's top-level widgets. The result is null if none of them is a frmEdit.
frmEdit* konfigurieren(LeistorUmgebung& u)
{
    u.lauf->konfigurieren();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmEdit*>(w))
            return e;
    return nullptr;
}

// An executable file in its own folder, as a user's program.
QString programm(const QString& ordner, const QString& name)
{
    // The parts are joined without a separator, so ordner must end in a slash.
    const QString pfad = ordner + name;
    dateiSchreiben(pfad, "#!/bin/sh\n");
    // setPermissions replaces the whole set of rights, so reading and writing are named again next
    // to the execute right.
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// Chooses the button and the program in the lists, as a user clicks them.
void programmWaehlen(frmEdit* e, int knopf, const QString& pfad)
{
    // The button comes first, then the folder, then the file. A check that fails in this helper
    // returns from the helper only: the test counts as failed, but its caller goes on with the
    // next line.
    e->Option1[knopf]->click();
    QVERIFY(e->setzeOrdner(QFileInfo(pfad).path()));
    const auto treffer = e->File1->findItems(QFileInfo(pfad).fileName(), Qt::MatchExactly);
    QCOMPARE(treffer.size(), 1);
    e->File1->setCurrentItem(treffer.first());
    // Selecting the entry is enough to fill the text field with the full path, folder and file
    // name joined again.
    QCOMPARE(e->Text1->text(), pfad);
}

// Answers the check window with its OK or its cancel button and notes what it showed.
void pruefenBeantworten(bool ok, QString* gezeigt)
{
    // Only registers the answer; it runs when the next dialog opens, so gezeigt must still be
    // alive then.
    imNaechstenDialog([ok, gezeigt](QWidget* w) {
        auto* p = qobject_cast<frmPruefen*>(w);
        // A different window is closed so that the waiting call can return. gezeigt then stays as
        // it was, and the caller's comparison with the path shows the mistake.
        if (!p) {
            w->close();
            return;
        }
        *gezeigt = p->Label5->text();
        (ok ? p->Command1 : p->Command2)->click();
    });
}

// Records in buttons.lbr start with button 2, so button 5 is the record at index 3. If the file
// has too few records, value() returns a default Satz, and the comparisons fail without an access
// past the end.
Satz knopfSatz(const LeistorUmgebung& u, int knopf)
{
    QList<Satz> saetze;
    SatzDatei::lesen(u.daten + "buttons.lbr", &saetze);
    return saetze.value(knopf - 2);
}
} // namespace

class KonfigurationTest : public QObject
{
    Q_OBJECT
private slots:
    // With no button chosen the OK button is disabled, so uebernehmen() is called directly to
    // reach the message behind it. No file may come of it.
    void uebernehmenOhneSchalter()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        frmEdit* e = konfigurieren(u);
        QVERIFY(e);
        QVERIFY(!e->Command1->isEnabled());
        // Button 1 opens the menu and button 17 ends the program, so neither can be given a
        // program of the user's.
        QVERIFY(!e->Option1[1]->isEnabled());
        QVERIFY(!e->Option1[17]->isEnabled());
        e->uebernehmen();
        QCOMPARE(u.meldungen().size(), 1);
        QVERIFY(u.meldungen().first().startsWith("Wählen Sie einen Button für die Programm-Bar aus,\r"));
        QVERIFY(!QFile::exists(u.daten + "buttons.lbr"));
    }

    void uebernehmen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        const QString pfad = programm(u.home + "werkzeuge/", "rechnen");
        // The shared library beside it is no program a button could start.
        GELINGT(QFile::copy(LeistorUmgebung::ausDemBuild(QString(), "libzkton.so"), u.home + "werkzeuge/libzkton.so"));
        frmEdit* e = konfigurieren(u);
        programmWaehlen(e, 5, pfad);
        QCOMPARE(e->File1->count(), 1);
        QVERIFY(e->Command1->isEnabled());
        QString gezeigt;
        pruefenBeantworten(true, &gezeigt);
        e->Command1->click();
        QCOMPARE(gezeigt, pfad);
        // Field 1 of the record is the path and field 2 the label. The label is the file name in
        // capitals, which the tooltip shows too, while the window itself keeps the spelling of the
        // file.
        const Satz s = knopfSatz(u, 5);
        QCOMPARE(s.text(1), pfad);
        QCOMPARE(s.text(2), QStringLiteral("RECHNEN"));
        QCOMPARE(u.leiste().imgIcon[5]->toolTip(), QStringLiteral("RECHNEN"));
        QCOMPARE(e->Option1[5]->text(), QStringLiteral("rechnen"));
        // Once the choice has been applied, the window waits for a new one.
        QVERIFY(!e->Command1->isEnabled());
        // The bar starts it at once.
        u.leiste().imgIcon[5]->click();
        QCOMPARE(u.ausgefuehrt, QStringList{pfad + "|" + u.daten});
    }

    // Both bars show one set of buttons: a change made while the large bar is in use
    // reaches the small one made earlier.
    void andereLeisteFolgt()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        u.lauf->groesseWaehlen(Groesse::Klein);
        u.lauf->groesseWaehlen(Groesse::Gross);
        const QString pfad = programm(u.home + "werkzeuge/", "rechnen");
        frmEdit* e = konfigurieren(u);
        programmWaehlen(e, 8, pfad);
        QString gezeigt;
        pruefenBeantworten(true, &gezeigt);
        e->uebernehmen();
        // leiste(Groesse) reaches a bar by its size even while the other is in use; u.leiste()
        // would give the large one here.
        const Leistenknopf* klein = u.lauf->leiste(Groesse::Klein).imgIcon[8];
        QCOMPARE(klein->tag, pfad);
        QCOMPARE(klein->toolTip(), QStringLiteral("RECHNEN"));
        QVERIFY(u.meldungen().isEmpty());
    }

    // A write that fails changes nothing: the bar keeps its button and the button its
    // picture, and the user is told.
    void schreibenScheitert()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        // A folder where buttons.lbr belongs cannot be replaced by the file.
        QVERIFY(QDir().mkpath(u.daten + "buttons.lbr"));
        // Taken before the deletion, to prove that the picture list is left alone when buttons.lbr
        // cannot be written.
        const QByteArray icons = dateiInhalt(u.daten + "icn.lbr");
        frmEdit* e = konfigurieren(u);
        e->Option1[4]->click();
        Dialoge::skript().protokoll.clear();
        e->Command9->click();
        QCOMPARE(u.meldungen().size(), 1);
        QVERIFY(u.meldungen().first().startsWith("Die Einstellungen konnten nicht gespeichert werden"));
        QCOMPARE(u.leiste().imgIcon[4]->tag, QStringLiteral("%1Kassolo").arg(u.prog));
        QCOMPARE(u.lauf->zustand().gIcons[4], QStringLiteral("ksl.ico"));
        QCOMPARE(dateiInhalt(u.daten + "icn.lbr"), icons);
        QCOMPARE(e->Option1[4]->text(), QStringLiteral("Kassolo"));
    }

    // Saving the picture from a program puts the file into the Icons folder at once, but the
    // button takes its name only when the check window is confirmed. The test cancels first and
    // confirms afterwards.
    void abbrechenBehaeltBildnamen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        const QString pfad = programm(u.home + "werkzeuge/", "rechnen");
        const QByteArray vorher = dateiInhalt(u.daten + "icn.lbr");
        frmEdit* e = konfigurieren(u);
        programmWaehlen(e, 6, pfad);
        QVERIFY(e->Command6->isVisible());
        e->ExeIconSpeichern();
        QVERIFY(QFile::exists(u.daten + "Icons/rechnen.ico"));
        QString gezeigt;
        pruefenBeantworten(false, &gezeigt);
        e->uebernehmen();
        QCOMPARE(gezeigt, pfad);
        QCOMPARE(dateiInhalt(u.daten + "icn.lbr"), vorher);
        QVERIFY(!QFile::exists(u.daten + "buttons.lbr"));
        QCOMPARE(u.leiste().imgIcon[6]->tag, QStringLiteral("%1Vernado").arg(u.prog));
        // Confirmed, the picture from the program is the button's.
        pruefenBeantworten(true, &gezeigt);
        // Nothing is chosen again in between: the selection and the saved picture outlast the
        // cancelled check.
        e->uebernehmen();
        QCOMPARE(u.lauf->zustand().gIcons[6], QStringLiteral("rechnen.ico"));
        // icn.lbr is one record with a field per picture, counted from 0 and starting with button
        // 2, so button 6 is field 4.
        QCOMPARE(SatzDatei::ersterSatz(u.daten + "icn.lbr").text(4), QStringLiteral("rechnen.ico"));
    }

    void loeschen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        frmEdit* e = konfigurieren(u);
        e->Option1[4]->click();
        QVERIFY(e->Command9->isEnabled());
        QCOMPARE(e->Command9->text(), QStringLiteral("Einstellungen Button Kassolo löschen"));
        e->Command9->click();
        // The window shows an empty button as LEER, while the record in buttons.lbr says FREI in
        // both fields.
        QCOMPARE(e->Option1[4]->text(), QStringLiteral("LEER"));
        QCOMPARE(u.lauf->zustand().gIcons[4], QStringLiteral("non.ico"));
        QCOMPARE(SatzDatei::ersterSatz(u.daten + "icn.lbr").text(2), QStringLiteral("non.ico"));
        const Satz s = knopfSatz(u, 4);
        QCOMPARE(s.text(1), QStringLiteral("FREI"));
        QCOMPARE(s.text(2), QStringLiteral("FREI"));
        QVERIFY(!e->Command9->isEnabled());
        // Button 3 loses its address but keeps its picture.
        Dialoge::skript().protokoll.clear();
        e->Option1[3]->click();
        e->Command9->click();
        QCOMPARE(knopfSatz(u, 3).text(1), QStringLiteral("FREI"));
        QCOMPARE(u.lauf->zustand().gIcons[3], QStringLiteral("iex.ico"));
        QCOMPARE(e->Option1[3]->text(), QStringLiteral("Internet"));
    }

    void autostart()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        frmEdit* e = konfigurieren(u);
        const QString eintrag = u.home + ".config/autostart/Schnellstartleiste.desktop";
        e->cmdAutostart->click();
        // The expected value goes through execWert as well, so the check holds whatever characters
        // the path of the program folder contains.
        QVERIFY(dateiInhalt(eintrag).contains(("Exec=" + Autostart::execWert(u.prog + "Leistor")).toUtf8()));
        e->Command4->click();
        QVERIFY(!QFile::exists(eintrag));
        QCOMPARE(u.meldungen(), QStringList({"Eintrag war erfolgreich.", "Autostart deaktiviert."}));
    }

    void rahmen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        const int hoehe = u.leiste().height();
        frmEdit* e = konfigurieren(u);
        // The caption names what the next click will do, not the present state: it offers the
        // frame while there is none.
        QCOMPARE(e->Command5->text(), QStringLiteral("Butons mit Rahmen"));
        e->Command5->click();
        QCOMPARE(e->Command5->text(), QStringLiteral("Butons ohne Rahmen"));
        QCOMPARE(dateiInhalt(u.daten + "Rahmen.lbr"), QByteArray("#TRUE#\r\n"));
        // The frame makes the bar one pixel higher, and the second click has to take that pixel
        // back.
        QCOMPARE(u.leiste().height(), hoehe + 1);
        QVERIFY(u.leiste().imgIcon[1]->rahmen());
        e->Command5->click();
        QCOMPARE(dateiInhalt(u.daten + "Rahmen.lbr"), QByteArray("#FALSE#\r\n"));
        QCOMPARE(u.leiste().height(), hoehe);
    }

    void iconWaehlen()
    {
        LeistorUmgebung u;
        QVERIFY(u.starten());
        const QByteArray bild = dateiInhalt(u.daten + "Icons/ksl.ico");
        dateiSchreiben(u.home + "a/uhr.ico", bild);
        dateiSchreiben(u.home + "b/uhr.ico", bild);
        dateiSchreiben(u.home + "c/uhr.ico", bild);
        frmEdit* e = konfigurieren(u);
        e->Option1[5]->click();
        const QDate heute = QDate::currentDate();
        // Day and month carry no leading zero: on 5 March the name is uhr5-3.ico.
        const QString datiert = QStringLiteral("uhr%1-%2.ico").arg(heute.day()).arg(heute.month());
        const struct {
            const char* ordner;
            QString name; // empty: refused, the chooser stays open
        } faelle[] = {{"a/", "uhr.ico"}, {"b/", datiert}, {"c/", QString()}};
        // The order of the cases matters, since each finds the files the earlier ones copied. The
        // first takes uhr.ico, the second has to switch to the dated name, and the third finds
        // both taken and is refused.
        for (const auto& fall : faelle) {
            Dialoge::skript().protokoll.clear();
            const QString vorher = u.lauf->zustand().gIcons[5];
            bool vorAuswahlGesperrt = false;
            imNaechstenDialog([&](QWidget* w) {
                auto* d = qobject_cast<frmIcon*>(w);
                if (!d) {
                    w->close();
                    return;
                }
                QVERIFY(d->setzeOrdner(u.home + fall.ordner));
                vorAuswahlGesperrt = !d->Command1->isEnabled();
                d->File1->setCurrentRow(0);
                d->Command1->click();
                // A refused picture leaves the chooser open; cancelling it lets the click on
                // Command3 return.
                if (d->isVisible())
                    d->Command2->click();
            });
            e->Command3->click();
            // The flag starts as false, so this also fails if the chooser never appeared.
            QVERIFY(vorAuswahlGesperrt);
            if (fall.name.isEmpty()) {
                QCOMPARE(u.lauf->zustand().gIcons[5], vorher);
                QVERIFY(u.meldungen().first().startsWith("Eine Datei mit dem Namen " + datiert));
                continue;
            }
            QCOMPARE(u.lauf->zustand().gIcons[5], fall.name);
            QCOMPARE(dateiInhalt(u.daten + "Icons/" + fall.name), bild);
            QCOMPARE(SatzDatei::ersterSatz(u.daten + "icn.lbr").text(3), fall.name);
            // The picture is already stored at this point, yet the user is still reminded to
            // apply.
            QVERIFY(u.meldungen().first().startsWith("Sie müssen noch die Schaltfläche [Übernehmen]"));
        }
    }
};

TESTKLASSE(KonfigurationTest)
#include "test_konfiguration.moc"
