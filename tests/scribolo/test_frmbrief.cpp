// The letter form on a small address database: what "Brief &erstellen" gathers, the
// searches, browsing, saving, adding and deleting addresses, the distances, the hand-over
// and another database.
#include "testrahmen.h"

#include "adressfixture.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "letters/fonttext.h"
#include "letters/frmbrief.h"
#include "letters/textbaustein.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <cerrno>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace scribolo;

namespace {

// Declare it first in a test: locals are destroyed in reverse order, so a form made after it is
// gone before the destructor ends the dialog script. The constructor's order matters too, since
// the database is created inside the new folder.
struct Umgebung {
    QString ordner; // the letter folder, with "/"
    QString db;
    Umgebung()
    {
        ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The fixture takes the folder without the slash that was appended one line above, hence
        // chopped(1).
        db = Adressfixture::anlegen(Adressfixture::Standard, ordner.chopped(1));
        Dialoge::skriptStarten();
    }
    ~Umgebung() { Dialoge::skriptBeenden(); }
    // Aggregate initialisation, so the order counts: database first, then the letter folder. Tests
    // that need another database build the same four values by hand.
    FrmBrief::Ordner ordnerFuerForm() const { return {db, ordner, ordner + QStringLiteral("prog/"), QString()}; }
};

// Searches the whole widget tree by object name. A missing control ends the run through qFatal, so
// callers use the result without a null check.
template <class T> T* kind(QWidget* w, const char* name)
{
    T* k = w->findChild<T*>(QString::fromLatin1(name));
    if (!k)
        qFatal("Steuerelement %s fehlt", name);
    return k;
}

// Returns the rows in display order, so a comparison checks the sorting as well as the content.
// Tests write ::liste because a local variable of the same name would hide it.
QStringList liste(FrmBrief& f)
{
    QStringList aus;
    auto* l = kind<QListWidget>(&f, "List1");
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

// Asks the recordset, not the input field, so it tells which row is current even if the display
// were out of step with it.
QString aktuellerNachname(FrmBrief& f) { return f.adresswahl().adressen()->text(QStringLiteral("Nachname")); }

// Types as a person does, key by key (umlauts included): each key is pressed and released.
void tippen(QWidget* w, const QString& text)
{
    // The character travels in the event's text, the key code stays unknown. sendEvent delivers at
    // once and to this widget directly, so no focus is needed and the handlers have run when the
    // function returns.
    for (const QChar z : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(z));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(z));
        QApplication::sendEvent(w, &druck);
        QApplication::sendEvent(w, &los);
    }
}

// Keeps just the "meldung" entries of the log, both notices and questions. The log grows over a
// whole test, so sizes are running totals: 1 after the first message, 2 after the second. Tests
// that want to count afresh clear protokoll first.
QStringList fragen()
{
    QStringList aus;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        if (f.art == QLatin1String("meldung"))
            aus << f.text;
    return aus;
}
} // namespace

// Each slot builds its own folder, database and form, so the slots can run alone or in any order.
// A slot ending in _data supplies the rows for the slot of the same name without that ending.
class FrmBriefTest : public QObject
{
    Q_OBJECT
private slots:
    void erstellenFuelltSatz_data()
    {
        QTest::addColumn<QByteArray>("baustein"); // bst3.lbr; empty: none
        QTest::addColumn<QString>("text");        // D31
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlt") << QByteArray() << ""
                               << "";
        // The fields are matched by the checks below: text "Danke", font, size 12, the one true
        // flag as bold, colour 255, and last the caption "Dank" for the option button.
        QTest::newRow("gelesen") << QByteArray("\"Danke\",\"Courier\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255,\"Dank\"")
                                 << "Danke"
                                 << "";
        // The record stops after two fields. The form then treats the text as empty, as with a
        // missing file, but also reports it, which it does not do for "fehlt".
        QTest::newRow("unlesbar") << QByteArray("\"Danke\",\"Courier\"") << ""
                                  << "Der Textbaustein 3 existiert nicht! Sie müssen ihn erst anlegen.";
    }
    void erstellenFuelltSatz()
    {
        QFETCH(QByteArray, baustein);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        Umgebung u;
        if (!baustein.isEmpty()) {
            // Written before the form is built, because the option button's caption comes from it.
            // The file object ends with this block, which closes and flushes it in time.
            QFile f(Textbaustein::pfad(u.ordner, 3));
            GELINGT(f.open(QIODevice::WriteOnly) && f.write(baustein) == baustein.size());
        }
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        // The closing quote makes the test precise: it matches the caption "Dank" but not the text
        // "Danke", so just the "gelesen" row expects a caption from the file. The other two fall
        // back to "Textbaustein 3".
        QCOMPARE(kind<QRadioButton>(&form, "Option1_3")->text(),
                 baustein.contains("Dank\"") ? QStringLiteral("Dank") : QStringLiteral("Textbaustein 3"));
        kind<QLineEdit>(&form, "Text2")->setText(QStringLiteral("ab-1"));
        kind<QLineEdit>(&form, "Text4")->setText(QStringLiteral("Betreff"));
        // Filled in on purpose while chkMitglNr stays unticked: the number must not reach the
        // letter, which is checked further down.
        kind<QLineEdit>(&form, "txtMitglNr")->setText(QStringLiteral("4711"));
        // Text1_0 is the country of the current address. The edit has to be stored before the
        // letter is gathered, or b.land would still show the old value.
        kind<QLineEdit>(&form, "Text1_0")->setText(QStringLiteral("Österreich"));
        kind<QCheckBox>(&form, "chkAnlage")->setChecked(true);
        kind<QLineEdit>(&form, "txtAnlage")->setText(QStringLiteral("Rechnung"));
        kind<QComboBox>(&form, "Combo3")->setCurrentText(QStringLiteral("Viele Grüße"));
        // click() rather than setChecked(), so that the clicked signal is sent as it would be for
        // a user.
        kind<QRadioButton>(&form, "Option1_3")->click();
        kind<QPushButton>(&form, "Command1")->click();

        QVERIFY(form.erstellt());
        QVERIFY(!form.isVisible());
        QVERIFY(!form.eigeneVorlage());
        // A reference into the form, which stays alive after hiding because it is a local of the
        // test.
        const Briefdaten& b = form.briefdaten();
        // The first address by name: Becker Jörg.
        QCOMPARE(b.nachname, QStringLiteral("Becker"));
        QCOMPARE(b.vorname, QStringLiteral("Jörg"));
        QCOMPARE(b.anrede, QStringLiteral("Herrn"));
        QCOMPARE(b.strasse, QStringLiteral("Weg 1"));
        QCOMPARE(b.land, QStringLiteral("Österreich")); // from the stored row
        QCOMPARE(b.laenderKz, QStringLiteral("D"));
        // Both distances lie within the limits that abstaende() checks: 5 to 30 at the top, 80 to
        // 120 at the left.
        QCOMPARE(b.abstandObenMm, 17.0);
        QCOMPARE(b.abstandLinksMm, 90.0);
        QCOMPARE(b.kopfSchrift, QStringLiteral("Arial"));
        QCOMPARE(b.kopfGroesse, 10.0);
        QCOMPARE(b.kopfFarbe, 0);
        QCOMPARE(b.absName, QStringLiteral("Erika Absender"));
        QCOMPARE(b.unserZeichen, QStringLiteral("ab-1"));
        QCOMPARE(b.betreff, QStringLiteral("Betreff"));
        QCOMPARE(b.mitgliedsNr, QString()); // not ticked
        // The number records the choice, not the success: it is 3 even when the text could not be
        // read, while text, size, colour and bold then fall back to empty, 0, 0 and false.
        QCOMPARE(b.bausteinNr, 3);
        QCOMPARE(b.bausteinText, text);
        QCOMPARE(b.bausteinGroesse, text.isEmpty() ? 0.0 : 12.0);
        QCOMPARE(b.bausteinFarbe, text.isEmpty() ? 0 : 255);
        QCOMPARE(b.bausteinFett, !text.isEmpty());
        // Closing formula and attachments come from the form on every path.
        QCOMPARE(b.grussformel, QStringLiteral("Viele Grüße"));
        QCOMPARE(b.anlagen, QStringLiteral("Rechnung"));
        QVERIFY(b.grussSchreiben && b.anlagenSchreiben);
        QVERIFY(b.briefkopf && b.adresseLinks && b.anredeSchreiben);
        QVERIFY(!b.absenderZeigen && !b.kopfFett);
        // An exact comparison, so "fehlt" and "gelesen" also prove that no message at all
        // appeared.
        QCOMPARE(fragen(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // The body font is kept for the next letter.
        QString schrift, groesse;
        QVERIFY(FontText::lesen(u.ordner, &schrift, &groesse));
        QCOMPARE(schrift, QStringLiteral("Arial"));
    }

    // The counterpart to erstellenFuelltSatz(): no option is chosen, so the number is 0 and the
    // text and font stay empty, and the ticked box now lets the member number through. It calls
    // briefErstellen() directly instead of pressing the button.
    void ohneBausteinUndMitgliedsNr()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        kind<QCheckBox>(&form, "chkMitglNr")->setChecked(true);
        kind<QLineEdit>(&form, "txtMitglNr")->setText(QStringLiteral("99"));
        kind<QCheckBox>(&form, "chkEigeneVorl")->setChecked(true);
        kind<QCheckBox>(&form, "chkMfg")->setChecked(false);
        form.briefErstellen();
        const Briefdaten& b = form.briefdaten();
        QCOMPARE(b.bausteinNr, 0);
        QCOMPARE(b.bausteinText, QString());
        QCOMPARE(b.bausteinSchrift, QString());
        QCOMPARE(b.mitgliedsNr, QStringLiteral("99"));
        QVERIFY(!b.grussSchreiben);
        QVERIFY(form.eigeneVorlage());
    }

    // "&Schließen", Esc and the close box all close without a letter.
    void schliessenOhneBrief()
    {
        Umgebung u;
        // A fresh form for each way of closing, since the one before is already hidden. The folder
        // is shared by the three rounds.
        for (int weg = 0; weg < 3; ++weg) {
            FrmBrief form(u.ordnerFuerForm());
            form.show();
            if (weg == 0)
                kind<QPushButton>(&form, "Command6")->click();
            else if (weg == 1)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                form.close();
            QVERIFY(!form.isVisible());
            QVERIFY(!form.erstellt());
        }
        // Leaving without a letter also writes the body font file.
        QVERIFY(QFile::exists(u.ordner + FontText::Datei));
    }

    void schreibenVerweigert_data()
    {
        QTest::addColumn<QString>("hindernis");
        QTest::addColumn<QString>("weg");        // "&Schließen", Esc, the close box, "Brief &erstellen"
        QTest::addColumn<bool>("ohneSpeichern"); // the answer to the second attempt's question
        // addRow() takes a format string, so each way gets its own row name. The four rows here
        // answer No to the second question; the rows after them add Yes and the other obstacle.
        for (const char* weg : {"Knopf", "Esc", "Kreuz", "Brief"})
            QTest::addRow("Sperre, %s", weg) << "Sperre" << weg << false;
        QTest::newRow("Sperre, Knopf, ohne Speichern") << "Sperre"
                                                       << "Knopf" << true;
        QTest::newRow("Sperre, Brief, ohne Speichern") << "Sperre"
                                                       << "Brief" << true;
        QTest::newRow("Ordner, Knopf") << "Ordner"
                                       << "Knopf" << false;
        QTest::newRow("Ordner, Brief, ohne Speichern") << "Ordner"
                                                       << "Brief" << true;
    }
    // The address and the letterhead cannot be written as the form would go: it stays
    // with what was typed and says so; the next attempt stores them once the database
    // takes them again, or asks, and Yes goes without them.
    void schreibenVerweigert()
    {
        QFETCH(QString, hindernis);
        QFETCH(QString, weg);
        QFETCH(bool, ohneSpeichern);
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Both are read before anything is typed: the number finds the row again later, and the
        // first name is the value expected when the user goes without saving.
        const QString nr = form.adresswahl().adressen()->text(QStringLiteral("Nr"));
        const QString vorname = form.adresswahl().adressen()->text(QStringLiteral("Vorname"));
        auto* feldVorname = kind<QLineEdit>(&form, "Text1_1");
        auto* feldAbsender = kind<QLineEdit>(&form, "txtName1");
        feldVorname->setText(QStringLiteral("Neuer Vorname"));
        feldAbsender->setText(QStringLiteral("Neuer Absender"));
        // One attempt to leave by the row's way. It runs twice when the answer is Yes and three
        // times when it is No.
        const auto versuchen = [&] {
            if (weg == QLatin1String("Knopf"))
                kind<QPushButton>(&form, "Command6")->click();
            else if (weg == QLatin1String("Esc"))
                QTest::keyClick(&form, Qt::Key_Escape);
            else if (weg == QLatin1String("Kreuz"))
                form.close();
            else
                kind<QPushButton>(&form, "Command1")->click();
        };
        // Reads address and letterhead from the database itself, past the form. It is called just
        // once, after the obstacle has been removed.
        const auto gespeichert = [&] {
            return qMakePair(
                Adressfixture::wert(u.db, QStringLiteral("SELECT Vorname FROM Addressen WHERE Nr = ") + nr),
                Adressfixture::wert(u.db, QStringLiteral("SELECT BriefKName FROM Briefkopf")));
        };
        // Set up after the form has loaded and the fields are edited, so that opening works and it
        // is the storing that fails.
        Adressfixture::Hindernis h(u.db, hindernis);
        // No answer is queued for this attempt, because the first refusal is a plain message and
        // not yet a question.
        versuchen();
        QVERIFY(form.isVisible());
        QCOMPARE(feldVorname->text(), QStringLiteral("Neuer Vorname"));
        QCOMPARE(feldAbsender->text(), QStringLiteral("Neuer Absender"));
        QCOMPARE(fragen().size(), 1);
        const QString erste = fragen().constFirst();
        // The message must name the reason that fits the obstacle, without the raw "Data error"
        // wording.
        QVERIFY2(Adressfixture::nichtGespeichert(erste, hindernis) && !erste.contains(QStringLiteral("Data error")),
                 qPrintable(erste));

        // Asked the second time; No keeps everything as it is.
        Dialoge::skript().antworten << (ohneSpeichern ? Dialoge::Antwort::Ja : Dialoge::Antwort::Nein);
        versuchen();
        QCOMPARE(fragen().size(), 2);
        // The three ways of closing share one wording; "Brief" asks about creating the letter
        // instead.
        const QString frage = weg == QLatin1String("Brief") ? QStringLiteral("den Brief erstellen")
                                                            : QStringLiteral("das Fenster schließen");
        QVERIFY2(fragen().constLast().endsWith(QStringLiteral("Wollen Sie %1, ohne sie zu speichern?").arg(frage)),
                 qPrintable(fragen().constLast()));
        // After No the form stays open with the typed values. With the obstacle gone, the third
        // attempt stores them and leaves without a further message, so the count below is still 2.
        if (!ohneSpeichern) {
            QVERIFY(form.isVisible());
            QCOMPARE(feldVorname->text(), QStringLiteral("Neuer Vorname"));
            h.weg();
            versuchen();
        }
        QVERIFY(!form.isVisible());
        QCOMPARE(fragen().size(), 2);
        QCOMPARE(form.erstellt(), weg == QLatin1String("Brief"));
        // This holds with and without saving. After Yes the letter carries the typed first name
        // although the database keeps the old one.
        if (form.erstellt())
            QCOMPARE(form.briefdaten().vorname, QStringLiteral("Neuer Vorname"));
        // For the rows answered No this is the second call, so weg() must bear being called twice.
        h.weg();
        // Both values are new or both are old; a mix, with the address stored and the letterhead
        // not, fails the test.
        QCOMPARE(gespeichert(), ohneSpeichern
                                    ? qMakePair(vorname, QStringLiteral("Erika Absender"))
                                    : qMakePair(QStringLiteral("Neuer Vorname"), QStringLiteral("Neuer Absender")));
    }

    void suchen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("liste");
        // The apostrophe would end an SQL string literal if the search text went into the query
        // unescaped.
        QTest::newRow("Apostroph") << "O'" << QStringList{"O'Brien Bäckerei"};
        QTest::newRow("Prozent") << "5%" << QStringList{"Zins 5% Anna"};
        // A small "ö" must find "Jörg" in the first name and the capital in "Öztürk", so the
        // search covers both names and ignores case beyond ASCII.
        QTest::newRow("Umlaut") << "ö" << QStringList{"Becker Jörg", "Öztürk Erika"};
    }
    void suchen()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, liste);
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        auto* alle = kind<QPushButton>(&form, "cmdAlle");
        QVERIFY(!alle->isEnabled());
        // Typing alone starts the search; no button is pressed.
        tippen(kind<QLineEdit>(&form, "txtFind"), text);
        QCOMPARE(::liste(form), liste);
        QVERIFY(alle->isEnabled());
        // The first match becomes the current address, so the position counts within the result
        // and not within the whole table.
        QCOMPARE(form.adresswahl().adressen()->absolutePosition(), 0);
        alle->click();
        QVERIFY(!alle->isEnabled());
        QCOMPARE(::liste(form).size(), 5);
        QVERIFY(fragen().isEmpty());
    }

    void sucheOhneTreffer()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        auto* find = kind<QLineEdit>(&form, "txtFind");
        // setText() sends no key events, so the search is started by hand in the next line.
        find->setText(QStringLiteral("xyz"));
        form.adresswahl().suchen();
        QCOMPARE(fragen(), QStringList{"Unter dem eingegebenen Suchwort   (xyz)  wurden keine Daten gefunden."});
        // Without a match the list shows the five addresses again, and the button for showing them
        // stays enabled. The order also fixes the sorting: "Öztürk" stands among the O names and
        // not behind "Zins", where its character code would put it.
        QCOMPARE(::liste(form),
                 (QStringList{"Becker Jörg", "Muster Max", "O'Brien Bäckerei", "Öztürk Erika", "Zins 5% Anna"}));
        QVERIFY(kind<QPushButton>(&form, "cmdAlle")->isEnabled());
    }

    void blaetternRundum()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        QCOMPARE(aktuellerNachname(form), QStringLiteral("Becker"));
        // Stepping back from the first address wraps round to the last, and the step forward below
        // wraps back again.
        form.adresswahl().blaettern(-1);
        QCOMPARE(aktuellerNachname(form), QStringLiteral("Zins 5%"));
        QCOMPARE(kind<QLineEdit>(&form, "Text1_2")->text(), QStringLiteral("Zins 5%"));
        form.adresswahl().blaettern(1);
        QCOMPARE(aktuellerNachname(form), QStringLiteral("Becker"));
        // The 2 means the last address, not two steps. From Becker it goes to Zins 5%, and one
        // back is Öztürk; two steps forward would have reached O'Brien, and one back Muster.
        form.adresswahl().blaettern(2);
        form.adresswahl().blaettern(-1);
        QCOMPARE(aktuellerNachname(form), QStringLiteral("Öztürk"));
    }

    // An edited address keeps its place as the current one, by its number.
    void speichernUndUmsortieren()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        form.adresswahl().blaettern(2); // Zins 5%, Nr 4
        auto* nachname = kind<QLineEdit>(&form, "Text1_2");
        nachname->selectAll();
        QTest::keyClicks(nachname, QStringLiteral("Adler"));
        // The text field uses a bare line feed, but the database gets CR LF, as the check of
        // "Adresse" below shows.
        kind<QPlainTextEdit>(&form, "Text1_4")->setPlainText(QStringLiteral("Gasse 3\nHinterhaus"));
        form.adresswahl().adresseSpeichern();
        // Renaming Zins 5% to Adler moves the row from last place to first. The current record has
        // to follow the number 4, not the old position.
        QCOMPARE(form.adresswahl().adressen()->ganzzahl(QStringLiteral("Nr")), 4);
        QCOMPARE(::liste(form).first(), QStringLiteral("Adler Anna"));
        QCOMPARE(form.adresswahl().adressen()->text(QStringLiteral("Adresse")),
                 QStringLiteral("Gasse 3\r\nHinterhaus"));

        // Typing a last name and moving on re-sorts; the address moved to stays current.
        nachname->selectAll();
        QTest::keyClicks(nachname, QStringLiteral("Zander"));
        // Moving on stores the open edit without a separate save: Zander goes from first place to
        // last, while the record and the fields change to Becker.
        form.adresswahl().blaettern(1); // to Becker, Nr 5
        QCOMPARE(form.adresswahl().adressen()->ganzzahl(QStringLiteral("Nr")), 5);
        QCOMPARE(::liste(form).last(), QStringLiteral("Zander Anna"));
        QCOMPARE(nachname->text(), QStringLiteral("Becker"));
    }

    void neueAdresse()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        // The two queued inputs answer the prompts for first name and last name. With both empty
        // nothing is added; one of them is enough, as the next call shows.
        Dialoge::skript().eingaben = QStringList{QString(), QString()};
        form.adresswahl().neueAdresse();
        QCOMPARE(form.adresswahl().adressen()->recordCount(), 5);
        Dialoge::skript().eingaben = QStringList{QStringLiteral("Nur Vorname"), QString()};
        form.adresswahl().neueAdresse();
        QCOMPARE(form.adresswahl().adressen()->recordCount(), 6);
        QCOMPARE(form.adresswahl().adressen()->ganzzahl(QStringLiteral("Nr")), 6);
        // An empty last name sorts before the others, and the list shows the first name without a
        // leading blank.
        QCOMPARE(::liste(form).first(), QStringLiteral("Nur Vorname"));
        QCOMPARE(kind<QListWidget>(&form, "List1")->currentRow(), 0);
        QCOMPARE(kind<QLineEdit>(&form, "Text1_1")->text(), QStringLiteral("Nur Vorname"));

        // Without a database the answers are not lost silently.
        FrmBrief ohne({u.ordner + QStringLiteral("fehlt.adr"), u.ordner, u.ordner, QString()});
        ohne.show();
        // Cleared after show(), so that the count below covers just what neueAdresse() reports,
        // whatever opening without a database logged.
        Dialoge::skript().protokoll.clear();
        Dialoge::skript().eingaben = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        ohne.adresswahl().neueAdresse();
        QCOMPARE(fragen().size(), 1);
        QVERIFY(fragen().last().contains(QStringLiteral("keine Adressendatenbank")));
    }

    void loeschen()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        // Assigning replaces the queue, so no unused answer is left over for the next question.
        Dialoge::skript().antworten = {Dialoge::Antwort::Abbrechen};
        form.adresswahl().adresseLoeschen();
        QCOMPARE(form.adresswahl().adressen()->recordCount(), 5);
        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        form.adresswahl().adresseLoeschen(); // Becker
        QCOMPARE(form.adresswahl().adressen()->recordCount(), 4);
        QVERIFY(!::liste(form).contains(QStringLiteral("Becker Jörg")));
        // After deleting the first address the last one becomes current, not the one that followed
        // (Muster).
        QCOMPARE(aktuellerNachname(form), QStringLiteral("Zins 5%"));

        const Adressfixture::Adresse eine[] = {{"Herrn", "Max", "Muster", "Köln"}};
        const QString db = Adressfixture::anlegen(eine);
        FrmBrief einzeln({db, u.ordner, u.ordner, QString()});
        einzeln.show();
        Dialoge::skript().protokoll.clear();
        // OK is queued, yet the record stays: the last remaining address cannot be deleted, and a
        // message says to add another one first.
        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        einzeln.adresswahl().adresseLoeschen();
        QCOMPARE(einzeln.adresswahl().adressen()->recordCount(), 1);
        QCOMPARE(fragen().last(), QStringLiteral("Dies ist der letzte Datensatz! \rLegen Sie zuerst eine neue Adresse "
                                                 "an!\rLöschen Sie anschließend diesen Datensatz."));
    }

    void abstaende_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("ergebnis");
        // Limits and their cases: an empty field takes the lower limit (5 or 80), a value above
        // the range the upper one (45 becomes 30, 200 becomes 120), and 12 stays as typed.
        QTest::newRow("oben leer") << "Text6"
                                   << ""
                                   << "5";
        QTest::newRow("oben 45") << "Text6"
                                 << "45"
                                 << "30";
        QTest::newRow("oben 12") << "Text6"
                                 << "12"
                                 << "12";
        QTest::newRow("links leer") << "txtAdrRechts"
                                    << ""
                                    << "80";
        QTest::newRow("links 200") << "txtAdrRechts"
                                   << "200"
                                   << "120";
        // The letter is dropped and the digits stay, so "9x5" gives 95, which is within 80 to 120.
        QTest::newRow("links Buchstaben") << "txtAdrRechts"
                                          << "9x5"
                                          << "95";
    }
    void abstaende()
    {
        QFETCH(QString, feld);
        QFETCH(QString, getippt);
        QFETCH(QString, ergebnis);
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        kind<QCheckBox>(&form, "chkAdrRechts")->click(); // shows the left distance
        QVERIFY(kind<QLineEdit>(&form, "txtAdrRechts")->isVisible());
        auto* e = form.findChild<QLineEdit*>(feld);
        // Focus changes arrive only in the active window. The value is corrected when the field
        // loses the focus, so without this the last step would have no effect.
        QApplication::setActiveWindow(&form);
        e->setFocus();
        e->clear();
        // Typed key by key, not set, so that the field can reject single characters.
        QTest::keyClicks(e, getippt);
        kind<QLineEdit>(&form, "Text4")->setFocus();
        QCOMPARE(e->text(), ergebnis);
    }

    void uebergabe_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("nachname");
        QTest::newRow("Brief") << "Brief"
                               << "Becker";
        QTest::newRow("Nr 2") << "2"
                              << "Öztürk";
        // Above the range of a signed 16-bit integer, so a number kept in such a type would not
        // find this row.
        QTest::newRow("über 32767") << "40000"
                                    << "Groß";
        // No address has the number 77, so the form stays on the first one, just as with "Brief",
        // which is not a number.
        QTest::newRow("unbekannt") << "77"
                                   << "Becker";
    }
    void uebergabe()
    {
        QFETCH(QString, inhalt);
        QFETCH(QString, nachname);
        Umgebung u;
        {
            // The inner block limits the life of this database handle, so the insert is finished
            // before the form opens the same file.
            auto db = Adressdatenbank::oeffnen(u.db);
            GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO Addressen (Nr, Nachname) VALUES (40000, 'Groß')")));
        }
        // Must exist before the form is built, which takes the address to show from it.
        GELINGT(SatzDatei::schreiben(u.ordner + QStringLiteral("Posmaro.txt"), {{inhalt}}));
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        QCOMPARE(aktuellerNachname(form), nachname);
        // The marked row in the list and the record must agree, also when the hand-over moved the
        // record.
        QCOMPARE(kind<QListWidget>(&form, "List1")->currentRow(), form.adresswahl().adressen()->absolutePosition());
    }

    void andereDatenbank()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        const QString fremd = u.ordner + QStringLiteral("fremd.adr");
        {
            QFile f(fremd);
            GELINGT(f.open(QIODevice::WriteOnly) && f.write("keine Datenbank") > 0);
        }
        const Adressfixture::Adresse eine[] = {{"Frau", "Eva", "Neu", "Ulm"}};
        const QString zweite = Adressfixture::anlegen(eine);
        // Choices for two file dialogs, used in turn: first the file that is no database, then the
        // good one.
        Dialoge::skript().dateien = QStringList{fremd, zweite};
        form.datenbankOeffnen();
        QCOMPARE(fragen().size(), 1);
        // A failed opening changes nothing: path and list are still those of the first database.
        QCOMPARE(form.adressDatenbank(), u.db);
        QCOMPARE(::liste(form).size(), 5);
        form.datenbankOeffnen();
        QCOMPARE(form.adressDatenbank(), zweite);
        QCOMPARE(form.windowTitle(), zweite);
        QCOMPARE(::liste(form), QStringList{"Neu Eva"});
    }

    // Another database is opened only once the edits of this one are stored, or the user
    // chose to go without them.
    void andereDatenbankNachVerweigertemSchreiben()
    {
        Umgebung u;
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        const QString nr = form.adresswahl().adressen()->text(QStringLiteral("Nr"));
        const QString vorname = form.adresswahl().adressen()->text(QStringLiteral("Vorname"));
        auto* feldVorname = kind<QLineEdit>(&form, "Text1_1");
        feldVorname->setText(QStringLiteral("Neuer Vorname"));
        const Adressfixture::Adresse eine[] = {{"Frau", "Eva", "Neu", "Ulm"}};
        const QString zweite = Adressfixture::anlegen(eine);
        // The obstacle lies on the database being left, not on the one to be opened.
        Adressfixture::Hindernis h(u.db, QStringLiteral("Sperre"));
        Dialoge::skript().dateien = QStringList{zweite};
        form.datenbankOeffnen();
        QCOMPARE(fragen().size(), 1);
        QVERIFY2(Adressfixture::nichtGespeichert(fragen().constFirst(), QStringLiteral("Sperre")),
                 qPrintable(fragen().constFirst()));
        QCOMPARE(form.adressDatenbank(), u.db);
        QCOMPARE(feldVorname->text(), QStringLiteral("Neuer Vorname"));

        // Sets the queue anew, so the second attempt has its file whether or not the first one
        // used the earlier entry.
        Dialoge::skript().dateien = QStringList{zweite};
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        form.datenbankOeffnen();
        QCOMPARE(fragen().size(), 2);
        QVERIFY2(fragen().constLast().endsWith(
                     QStringLiteral("Wollen Sie die andere Adressendatenbank öffnen, ohne sie zu speichern?")),
                 qPrintable(fragen().constLast()));
        QCOMPARE(form.adressDatenbank(), zweite);
        QCOMPARE(::liste(form), QStringList{"Neu Eva"});
        h.weg();
        // Yes discards the edit for good: once the obstacle is gone the old row still holds its
        // former first name.
        QCOMPARE(Adressfixture::wert(u.db, QStringLiteral("SELECT Vorname FROM Addressen WHERE Nr = ") + nr), vorname);
    }

    void koerperschriftAusFontText()
    {
        Umgebung u;
        GELINGT(FontText::schreiben(u.ordner, QStringLiteral("Times New Roman"), QStringLiteral("12")));
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        QCOMPARE(kind<QLineEdit>(&form, "txtFont2")->text(), QStringLiteral("Times New Roman"));
        QCOMPARE(kind<QLineEdit>(&form, "txtSize2")->text(), QStringLiteral("12"));
        auto* groesse = kind<QComboBox>(&form, "cboSize2");
        // Setting the index in code does not send textActivated, which Qt keeps for choices made
        // by the user. The test therefore emits it itself.
        groesse->setCurrentIndex(groesse->findText(QStringLiteral("14")));
        emit groesse->textActivated(QStringLiteral("14"));
        form.schliessenKlick();
        QString schrift, punkte;
        QVERIFY(FontText::lesen(u.ordner, &schrift, &punkte));
        // Only the size was chosen anew, so the font name read at the start has to be written back
        // unchanged.
        QCOMPARE(schrift, QStringLiteral("Times New Roman"));
        QCOMPARE(punkte, QStringLiteral("14"));
    }

    void schriftNichtSpeicherbar_data()
    {
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("neue Größe") << true;
        QTest::newRow("wie gespeichert") << false;
    }
    // The disk takes no byte as the form closes: a new body font that cannot be kept is
    // told with the reason, the old file stays; the font the file holds already is not
    // written again and tells nothing.
    void schriftNichtSpeicherbar()
    {
        QFETCH(bool, geaendert);
        Umgebung u;
        GELINGT(FontText::schreiben(u.ordner, QStringLiteral("Times New Roman"), QStringLiteral("12")));
        // Taken before the form exists, to compare the file byte by byte afterwards.
        const QByteArray vorher = dateiInhalt(u.ordner + FontText::Datei);
        FrmBrief form(u.ordnerFuerForm());
        form.show();
        if (geaendert) {
            auto* groesse = kind<QComboBox>(&form, "cboSize2");
            groesse->setCurrentIndex(groesse->findText(QStringLiteral("14")));
            emit groesse->textActivated(QStringLiteral("14"));
        }
        {
            // The limit holds just for this block, so closing meets it and the checks that follow
            // do not.
            const Schreibgrenze grenze(0);
            form.schliessenKlick();
        }
        // Unlike a refused address or letterhead, a font that cannot be stored does not keep the
        // form open.
        QVERIFY(!form.isVisible());
        QCOMPARE(dateiInhalt(u.ordner + FontText::Datei), vorher);
        if (!geaendert) {
            QCOMPARE(fragen(), QStringList());
            return;
        }
        QCOMPARE(fragen().size(), 1);
        // The message has to carry the system's own text for EFBIG, the error a write past the
        // file size limit gives.
        QVERIFY2(fragen().constFirst().startsWith(QStringLiteral("Die Schrift der Briefe konnte nicht gespeichert")) &&
                     fragen().constFirst().contains(Fehlertext::system(EFBIG)),
                 qPrintable(fragen().constFirst()));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// below, after the full definition.
TESTKLASSE(FrmBriefTest)
#include "test_frmbrief.moc"
