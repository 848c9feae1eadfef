// The serial letters: the letter of one address in its three variants, the pause after
// a printed letter, the address choice of the window, and the runs on a small database.
#include "scriboloumgebung.h"

#include "adressfixture.h"
#include "gemeinsam/pdftext.h"
#include "letters/adressdatenbank.h"
#include "letters/adresswahl.h"
#include "letters/briefbau.h"
#include "letters/briefvorgaben.h"
#include "letters/gruppenliste.h"
#include "letters/textbaustein.h"
#include "datenbank/recordset.h"
#include "serial/frmserienposmaro.h"
#include "serial/serienbrief.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

using namespace scribolo;

namespace {
using Art = Serienbrief::Art;

// Base data for the letter tests: address on the left, and letterhead, salutation and closing
// formula switched on. Each test takes a fresh copy and changes the fields it is about, so a
// changed value here shifts expected lines in many tests at once.
Briefdaten vorgaben()
{
    Briefdaten b;
    b.absName = QStringLiteral("Erika Absender");
    b.absStrasse = QStringLiteral("Weg 2");
    b.absOrt = QStringLiteral("54321 Hier");
    b.kopfSchrift = b.textSchrift = QStringLiteral("Arial");
    b.kopfGroesse = b.groesseLinks = b.groesseRechts = b.textGroesse = 10;
    b.kopfFarbe = 0;
    // The expected measures in briefkopfUndAdressfenster follow from these two millimetre values
    // at 56.7 units a millimetre: 17 * 56.7 = 963.9, rounded to 964, and 90 * 56.7 = 5103. The
    // finer 1440 / 25.4 would give 5102 for the second one.
    b.abstandObenMm = 17;
    b.abstandLinksMm = 90;
    b.absenderZeile = QStringLiteral("E. Absender, Weg 2");
    b.grussformel = QStringLiteral("Mit freundlichen Grüßen");
    b.vorname = QStringLiteral("Max");
    b.nachname = QStringLiteral("Muster");
    b.anrede = QStringLiteral("Herrn");
    b.strasse = QStringLiteral("Hauptstraße 1");
    b.plz = QStringLiteral("12345");
    b.ort = QStringLiteral("Köln");
    b.laenderKz = QStringLiteral("D");
    b.briefkopf = b.adresseLinks = b.anredeSchreiben = b.grussSchreiben = true;
    return b;
}

// The common text as the window hands it over: a formatted piece of its own.
struct Gemeinsam {
    Textdokument dok;
    // The text is typed into a control that lives just for this constructor, the whole document is
    // selected, and the selection is copied with its formats into dok. The piece therefore
    // outlasts its source.
    explicit Gemeinsam(const QString& text)
    {
        TextSteuerung quelle;
        quelle.setText(text);
        QTextCursor alles(quelle.document());
        alles.select(QTextCursor::Document);
        Textformate::auswahlKopieren(quelle.dokument(), alles, dok);
    }
};

// A fixed day instead of today's, so that the date line can be compared as a literal: "05. März
// 2026".
const QDate Tag(2026, 3, 5);

// Empty lines stay in the list as empty strings, so an index is also the number of the text block.
// Joining the list with a line feed gives the text back character for character; tests rely on
// that when they turn a find in the joined text into a cursor position.
QStringList zeilen(TextSteuerung& tx) { return tx.Text().split(QLatin1Char('\n')); }

// Builds one letter and returns its lines. A caller passes its own control when it wants to look
// at formats, margins or tabs afterwards, or when the control must already hold the template text.
// Without one, a local control is used and just the lines survive.
QStringList brief(const Briefdaten& b, Art art = Art::Druck, TextSteuerung* aussen = nullptr)
{
    // The variant gets a pointer to g.dok, so this object has to live until the letter is built.
    Gemeinsam g(QStringLiteral("Gemeinsamer Text"));
    TextSteuerung eigen;
    TextSteuerung& tx = aussen ? *aussen : eigen;
    const auto v = Briefbau::Variante::serienbrief(art, &g.dok);
    if (art == Art::Vorlage)
        Briefbau::mitVorlage(tx, b, Tag, v);
    else
        Briefbau::erstellen(tx, b, Tag, v);
    return zeilen(tx);
}

// Finds the first line that contains the text, or gives -1. Unlike QStringList::indexOf, which
// wants the whole line, it also finds a town line that starts with the tabs of the right-hand
// address window.
int zeileMit(const QStringList& z, const QString& text)
{
    for (int i = 0; i < z.size(); ++i)
        if (z.at(i).contains(text))
            return i;
    return -1;
}

// A database of the serial letters' tests: three addresses with groups and postcodes.
QString datenbank()
{
    // The order matters: it gives Carl Claasen Nr 1, Anna Albers Nr 2 and Bernd Brandt Nr 3.
    // Sorted by name the numbers read 2, 3, 1, so a list left in the order of the file is noticed.
    static const Adressfixture::Adresse adressen[] = {{"Herrn", "Carl", "Claasen", "Celle"},
                                                      {"Frau", "Anna", "Albers", "Aachen"},
                                                      {"Herrn", "Bernd", "Brandt", "Bonn"}};
    const QString pfad = Adressfixture::anlegen(adressen);
    // The inner block ends the lives of the query and the database handle before removeDatabase
    // runs. Qt warns that the connection is still in use if a copy of the handle is left at that
    // point.
    const QString name = QStringLiteral("serien");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        // The groups cover a longer name, another case, and an apostrophe with an asterisk; the
        // doubled quote is SQL for a single one, so the stored name is O'Neill *. The postcodes
        // sort the addresses as 3, 1, 2, which differs both from the name order and from the order
        // of the numbers.
        for (const char* s : {"UPDATE Addressen SET Gruppe = 'Privatkunden', Postleitzahl = '30000' WHERE Nr = 1",
                              "UPDATE Addressen SET Gruppe = 'privat', Postleitzahl = '50000' WHERE Nr = 2",
                              "UPDATE Addressen SET Gruppe = 'O''Neill *', Postleitzahl = '10000' WHERE Nr = 3"})
            GELINGT(q.exec(QString::fromUtf8(s)));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return pfad;
}

QStringList eintraege(const QListWidget* l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus << l->item(i)->text();
    return aus;
}

// Chooses an address as a user does: make it the current line of List1, then call waehlen, which
// works on the current line. The text must match the whole entry. If it is missing, QVERIFY marks
// the test as failed and leaves just this helper.
void waehle(frmSerienPosmaro& w, const QString& eintrag)
{
    Adresswahl& a = w.adresswahl();
    const QList<QListWidgetItem*> treffer = a.List1->findItems(eintrag, Qt::MatchExactly);
    QVERIFY(!treffer.isEmpty());
    a.List1->setCurrentItem(treffer.first());
    a.waehlen();
}

// The texts of the dialogs logged so far, plain messages and Yes/No questions alike, in the order
// they came. The log grows during a test, so a test that counts from a certain point clears the
// protocol first.
QStringList meldungen()
{
    QStringList aus;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        aus << f.text;
    return aus;
}
} // namespace

// The tests climb from the letter text to the whole program: first the builder with plain data,
// then the window alone on a small database, last the runs inside a started main frame. Dialogs
// are answered from a script, and the printed letters are caught by an observer.
class Serienbriefe : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row, not just once per test function, so messages, prepared answers
    // and clipboard content of one row cannot reach the next.
    void init()
    {
        Dialoge::skriptStarten();
        QApplication::clipboard()->clear();
    }
    void cleanup()
    {
        Dialoge::skriptBeenden();
        // The observer is static and the tests give it lambdas that hold references to their local
        // variables. It has to be dropped here, also after a failed test, or a later run would
        // call into variables that are gone.
        frmSerienPosmaro::druckBeobachter = nullptr;
    }

    void anreden_data()
    {
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("anredeZhd");
        QTest::addColumn<QString>("nameZhd");
        QTest::addColumn<QString>("vorDemNamen"); // the line above "Max Muster"
        QTest::addColumn<QString>("gruss");       // the salutation, empty for none
        // The blank at the end belongs to the expected text, as does the one in "Firma " below:
        // the lines are compared whole.
        const QString allgemein = QStringLiteral("Sehr geehrte Damen und Herren, ");
        QTest::newRow("leer") << ""
                              << ""
                              << ""
                              << "" << allgemein;
        QTest::newRow("Firma") << "Firma"
                               << ""
                               << ""
                               << "Firma " << allgemein;
        QTest::newRow("Herrn") << "Herrn"
                               << ""
                               << ""
                               << "Herrn"
                               << "Sehr geehrter Herr Muster,";
        QTest::newRow("Frau") << "Frau"
                              << ""
                              << ""
                              << "Frau"
                              << "Sehr geehrte Frau Muster,";
        QTest::newRow("Frl.") << "Frl."
                              << ""
                              << ""
                              << "Frl."
                              << "Sehr geehrtes Fräulein Muster,";
        QTest::newRow("Frau Dr.") << "Frau Dr."
                                  << ""
                                  << ""
                                  << "Frau Dr."
                                  << "Sehr geehrte Frau Dr. Muster,";
        // The two places use different cases of the same title: "Herrn Dr." above the name in the
        // address, but "geehrter Herr Dr." in the salutation.
        QTest::newRow("Herr Dr.") << "Herr Dr."
                                  << ""
                                  << ""
                                  << "Herrn Dr."
                                  << "Sehr geehrter Herr Dr. Muster,";
        // An informal greeting goes with the first name. "Hallo" leaves the line above the name
        // empty, whereas "Liebe" and "Lieber" below become "Frau" and "Herrn" there.
        QTest::newRow("Hallo") << "Hallo"
                               << ""
                               << ""
                               << ""
                               << "Hallo Max,";
        QTest::newRow("Liebe") << "Liebe"
                               << ""
                               << ""
                               << "Frau"
                               << "Liebe Max,";
        QTest::newRow("Lieber") << "Lieber"
                                << ""
                                << ""
                                << "Herrn"
                                << "Lieber Max,";
        // The greeting already names the person, so no first name follows; the blank before the
        // comma stays and is part of the expected line.
        QTest::newRow("Liebe Schwester") << "Liebe Schwester"
                                         << ""
                                         << ""
                                         << "Frau"
                                         << "Liebe Schwester ,";
        QTest::newRow("Lieber Bruder") << "Lieber Bruder"
                                       << ""
                                       << ""
                                       << "Herrn"
                                       << "Lieber Bruder ,";
        QTest::newRow("Familie") << "Familie"
                                 << ""
                                 << ""
                                 << "Familie"
                                 << "Sehr geehrte Familie Muster,";
        QTest::newRow("An die") << "An die"
                                << ""
                                << ""
                                << "An die" << allgemein;
        QTest::newRow("An das") << "An das"
                                << ""
                                << ""
                                << "An das" << allgemein;
        // The form of address is compared with its case: "herrn" is not "Herrn", so the letter
        // gets no line above the name and the general salutation.
        QTest::newRow("klein geschrieben") << "herrn"
                                           << ""
                                           << ""
                                           << "" << allgemein;
        // A contact person takes over the salutation from the company: the address keeps "Firma "
        // above the name, while the greeting goes to Frau Schmidt. A contact without a form of
        // address, as in the last row, leaves the salutation line empty instead of falling back to
        // the general one.
        QTest::newRow("zHd Frau") << "Firma"
                                  << "Frau"
                                  << "Schmidt"
                                  << "Firma "
                                  << "Sehr geehrte Frau Schmidt,";
        QTest::newRow("zHd Herrn") << "Firma"
                                   << "Herrn"
                                   << "Weber"
                                   << "Firma "
                                   << "Sehr geehrter Herr Weber,";
        QTest::newRow("zHd Frl.") << "Firma"
                                  << "Frl."
                                  << "Weber"
                                  << "Firma "
                                  << "Sehr geehrtes Fräulein Weber,";
        QTest::newRow("zHd ohne Anrede") << "Firma"
                                         << ""
                                         << "Schmidt"
                                         << "Firma "
                                         << "";
    }
    void anreden()
    {
        QFETCH(QString, anrede);
        QFETCH(QString, anredeZhd);
        QFETCH(QString, nameZhd);
        QFETCH(QString, vorDemNamen);
        QFETCH(QString, gruss);
        Briefdaten b = vorgaben();
        b.anrede = anrede;
        b.anredeZHd = anredeZhd;
        b.nameZHd = nameZhd;
        const QStringList z = brief(b);
        const int name = z.indexOf(QStringLiteral("Max Muster"));
        // Greater than zero, not just found, because the next check reads the line above.
        QVERIFY2(name > 0, qPrintable(z.join(QLatin1Char('|'))));
        QCOMPARE(z.at(name - 1), vorDemNamen);
        // The contact line stands right below the name. Both blanks are written even when the form
        // of address is empty, so the last row expects "z.Hd." and "Schmidt" with two blanks
        // between them.
        if (!nameZhd.isEmpty())
            QCOMPARE(z.at(name + 1), QStringLiteral("z.Hd. ") + anredeZhd + QLatin1Char(' ') + nameZhd);
        const int text = z.indexOf(QStringLiteral("Gemeinsamer Text"));
        QVERIFY(text > 2);
        QCOMPARE(z.at(text - 1), QString());
        // The salutation is found by counting back from the common text: one empty line, then the
        // salutation. Where none is expected, this line is empty too.
        QCOMPARE(z.at(text - 2), gruss);
    }

    void briefkopfUndAdressfenster()
    {
        TextSteuerung tx;
        Briefdaten b = vorgaben();
        QStringList z = brief(b, Art::Druck, &tx);
        // Without post box, phone and the rest: name, street, town and one empty line.
        QCOMPARE(z.mid(0, 5), (QStringList{"Erika Absender", "Weg 2", "54321 Hier", "", ""}));
        QCOMPARE(z.at(5), QStringLiteral("Herrn"));
        QCOMPARE(tx.PageMarginT(), 964); // 17 mm
        QTextBlock kopf = tx.document()->firstBlock();
        QVERIFY(kopf.blockFormat().alignment() & Qt::AlignRight);
        // Block 6 is the line "Max Muster". It shows that the right alignment of the letterhead
        // ends before the address and does not run on into it.
        QVERIFY(!(tx.document()->findBlockByNumber(6).blockFormat().alignment() & Qt::AlignRight));
        // After building, the cursor is back at the start with nothing selected, although the text
        // was written through the same control.
        QCOMPARE(tx.SelStart(), 0);
        QCOMPARE(tx.SelLength(), 0);

        // Address window on the right: the letterhead left, the address at the tab stop,
        // every street line in the column.
        b.adresseLinks = false;
        b.telefon = QStringLiteral("0221 1");
        // A street of two lines must give two address lines, each with its own tabs; otherwise the
        // second one would start at the left margin.
        b.strasse = QStringLiteral("Hof 3\r\nHaus B");
        z = brief(b, Art::Druck, &tx);
        QCOMPARE(z.mid(0, 6), (QStringList{"Erika Absender", "Weg 2", "54321 Hier", "", "Tel.: 0221 1", ""}));
        QVERIFY(!(tx.document()->firstBlock().blockFormat().alignment() & Qt::AlignRight));
        for (const char* zeile :
             {"\t\t\t\tHerrn", "\t\t\t\tMax Muster", "\t\t\t\tHof 3", "\t\t\t\tHaus B", "\t\t\t\t12345 Köln"})
            QVERIFY2(z.contains(QString::fromUtf8(zeile)), zeile);
        // The tab stops are read from the paragraph that holds the cursor, so it is first moved
        // into the line with the name. That line starts with four tabs, which makes stop 4 the one
        // that sets the column.
        tx.setSelStart(z.join(QLatin1Char('\n')).indexOf(QStringLiteral("Max")));
        tx.absatz().setTabCurrent(4);
        QCOMPARE(tx.absatz().TabPos(), 5103); // 90 mm
    }

    // The cases show when a country line is written: not for the code "D", not without a country
    // name and not for "Deutschland", whatever the code says. The code is compared with its case,
    // so "d" with "Polen" does get a line. The name is put in capitals, umlauts included.
    void land_data()
    {
        QTest::addColumn<bool>("links");
        QTest::addColumn<QString>("kennzeichen");
        QTest::addColumn<QString>("land");
        QTest::addColumn<QString>("zeile"); // empty: no country line
        for (bool links : {true, false}) {
            // With the address on the right, the country needs the same four tabs as the other
            // address lines. Rows without a country expect a quite empty line, without tabs, on
            // both sides.
            const QString einzug = links ? QString() : QStringLiteral("\t\t\t\t");
            const char* seite = links ? "links" : "rechts";
            QTest::addRow("%s D mit Ausland", seite) << links << "D"
                                                     << "Frankreich"
                                                     << "";
            QTest::addRow("%s A ohne Land", seite) << links << "A"
                                                   << ""
                                                   << "";
            QTest::addRow("%s A Österreich", seite) << links << "A"
                                                    << "Österreich" << einzug + "ÖSTERREICH";
            QTest::addRow("%s A Deutschland", seite) << links << "A"
                                                     << "Deutschland"
                                                     << "";
            QTest::addRow("%s d klein", seite) << links << "d"
                                               << "Polen" << einzug + "POLEN";
        }
    }
    void land()
    {
        QFETCH(bool, links);
        QFETCH(QString, kennzeichen);
        QFETCH(QString, land);
        QFETCH(QString, zeile);
        Briefdaten b = vorgaben();
        b.adresseLinks = links;
        b.laenderKz = kennzeichen;
        b.land = land;
        const QStringList z = brief(b);
        const int ort = zeileMit(z, QStringLiteral("12345 Köln"));
        QVERIFY(ort > 0);
        // The line after the town exists in each case, either as the country or as the empty line
        // below the address, so one comparison serves both.
        QCOMPARE(z.at(ort + 1), zeile);
    }

    void zeichenUndDatum()
    {
        Briefdaten b = vorgaben();
        QStringList z = brief(b);
        // Without a reference sign the date is a line of its own. It is searched as a whole line
        // and with the leading zero of the day.
        int datum = z.indexOf(QStringLiteral("05. März 2026"));
        QVERIFY(datum > 0);
        b.unserZeichen = QStringLiteral("AB");
        // A date text typed by the user replaces the date of the day. With a sign set, it also
        // moves to the end of the line of labels, and the signs stand in the line below.
        b.datumText = QStringLiteral("1. Mai");
        b.betreff = QStringLiteral("Einladung");
        b.bezug = QStringLiteral("Ihr Brief");
        TextSteuerung tx;
        z = brief(b, Art::Druck, &tx);
        datum = z.indexOf(QStringLiteral("Unser Zeichen:\t\tIhr Zeichen:\t\t1. Mai"));
        QVERIFY2(datum > 0, qPrintable(z.join(QLatin1Char('|'))));
        QCOMPARE(z.at(datum + 1), QStringLiteral("AB\t\t\t"));
        QVERIFY(tx.document()->findBlockByNumber(datum).blockFormat().alignment() & Qt::AlignRight);
        QVERIFY(tx.document()->findBlockByNumber(datum + 1).blockFormat().alignment() & Qt::AlignRight);
        // The subject without a label, then the reference.
        QCOMPARE(z.mid(datum + 2, 4), (QStringList{"", "Einladung", "", "Bezug: Ihr Brief"}));
        // Three lines after the labels is the subject. Both lines of the reference block are
        // aligned to the right, and this must not carry over to what follows.
        QVERIFY(!(tx.document()->findBlockByNumber(datum + 3).blockFormat().alignment() & Qt::AlignRight));
    }

    void dreiVarianten()
    {
        Briefdaten b = vorgaben();
        b.absenderZeigen = true;
        b.betreff = QStringLiteral("Einladung");
        // Printed: one line break after the sender line, the address bold.
        TextSteuerung tx;
        QStringList z = brief(b, Art::Druck, &tx);
        int abs = z.indexOf(QStringLiteral("E. Absender, Weg 2"));
        QCOMPARE(z.at(abs + 1), QStringLiteral("Herrn"));
        // One character past the "M": the format at a cursor is that of the character before it.
        // Directly in front of the name it would be that of the line break, not of the name.
        tx.setSelStart(z.join(QLatin1Char('\n')).indexOf(QStringLiteral("Max")) + 1);
        QVERIFY(tx.schrift().FontBold());
        QVERIFY(z.contains(QStringLiteral("Einladung")));
        // Opened as documents: an empty line follows the sender line.
        z = brief(b, Art::Offen);
        abs = z.indexOf(QStringLiteral("E. Absender, Weg 2"));
        QCOMPARE(z.mid(abs + 1, 2), (QStringList{"", "Herrn"}));
        // On the own template: after its last character, no letterhead, not bold, the
        // subject with its label.
        TextSteuerung vorlage;
        vorlage.setText(QStringLiteral("MEIN KOPF\n"));
        z = brief(b, Art::Vorlage, &vorlage);
        QCOMPARE(z.mid(0, 4), (QStringList{"MEIN KOPF", "E. Absender, Weg 2", "", "Herrn"}));
        QVERIFY(!z.contains(QStringLiteral("Erika Absender")));
        QVERIFY(z.contains(QStringLiteral("Betreff: Einladung")));
        vorlage.setSelStart(z.join(QLatin1Char('\n')).indexOf(QStringLiteral("Max")) + 1);
        QVERIFY(!vorlage.schrift().FontBold());
        // Every variant ends with the closing formula and the room for the signature.
        QCOMPARE(z.mid(z.size() - 5), (QStringList{"Mit freundlichen Grüßen", "", "", "", ""}));
    }

    // The pause is the number at the start of the text, rounded: 2.6 gives 3, while 2.5 gives 2.
    // What follows the number is ignored, so "3 s" is 3 and "1,5" ends at the comma and is 1. No
    // number, a negative one, or one too large for an int, such as 99999999999, means no pause.
    void pause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("2.6") << "2.6" << 3;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3 s") << "3 s" << 3;
        QTest::newRow("1,5") << "1,5" << 1;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("leer") << "" << 0;
        QTest::newRow("-2") << "-2" << 0;
        QTest::newRow("zu groß") << "99999999999" << 0;
    }
    void pause()
    {
        QFETCH(QString, text);
        QFETCH(int, sekunden);
        QCOMPARE(Serienbrief::pauseSekunden(text), sekunden);
    }

    // The letter takes the address of the row it names, wherever the record set's current
    // row stands, and leaves that row where it is.
    void briefAusZeile()
    {
        auto db = Adressdatenbank::oeffnen(datenbank());
        QVERIFY(db);
        // The file holds a bare line feed between the street lines, written with char(10). The
        // letter must get a carriage return and line feed, which the street comparison below
        // checks.
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Addressen SET Adresse = 'Hof 3' || char(10) || 'Haus B', "
                                              "MitgliedsNr = '7' WHERE Nr = 3")));
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(Adressdatenbank::alleNachNameVorname()));
        rs.moveFirst();
        Briefdaten vor = vorgaben();
        vor.mitgliedsNrZeile = true;
        // Sorted by name, row 0 is Albers, row 1 Brandt and row 2 Claasen. The record set stands
        // on row 0 while row 1 is read, so taking the current row by mistake would give Albers.
        const Briefdaten b = Serienbrief::fuerAdresse(vor, Adressdatenbank::ausZeile(rs, 1), Art::Druck);
        QCOMPARE(b.nachname, QStringLiteral("Brandt"));
        QCOMPARE(b.strasse, QStringLiteral("Hof 3\r\nHaus B"));
        QCOMPARE(b.mitgliedsNr, QStringLiteral("7"));
        QCOMPARE(b.land, QStringLiteral("")); // NULL in the file
        // Needed beside the comparison above, because Qt holds a null string and an empty one to
        // be equal. A NULL field becomes an empty string; a null string is kept for the case where
        // there is no row at all.
        QVERIFY(!b.land.isNull());
        QCOMPARE(b.absName, vor.absName);
        QCOMPARE(rs.absolutePosition(), 0);
        // Past the rows: no address at all.
        const Briefdaten leer = Serienbrief::fuerAdresse(vor, Adressdatenbank::ausZeile(rs, 3), Art::Druck);
        // The three rows are 0 to 2, so row 3 does not exist. Here the fields are null, not just
        // empty, which tells a missing row from a row with empty fields.
        QVERIFY(leer.nachname.isNull() && leer.ort.isNull());
    }

    void adressauswahl()
    {
        const QString db = datenbank();
        const QString ordner = QFileInfo(db).absolutePath() + QLatin1Char('/');
        frmSerienPosmaro w({db, ordner, ordner}, nullptr);
        Adresswahl& a = w.adresswahl();
        QCOMPARE(eintraege(a.List1), (QStringList{"Albers Anna", "Brandt Bernd", "Claasen Carl"}));
        QCOMPARE(a.cboGruppe->count(), 2); // the default groups, written as the file was missing
        QVERIFY(QFile::exists(ordner + Gruppenliste::Datei));

        // Chosen twice: one line, one letter.
        waehle(w, QStringLiteral("Claasen Carl"));
        waehle(w, QStringLiteral("Claasen Carl"));
        waehle(w, QStringLiteral("Albers Anna"));
        // The second list is sorted by name as well: Albers stands first although she was chosen
        // last.
        QCOMPARE(eintraege(a.List2), (QStringList{"Albers Anna", "Claasen Carl"}));
        // Back: nothing selected asks, then the selected one goes.
        a.List2->setCurrentRow(-1);
        a.List2->clearSelection();
        a.zurueck();
        QCOMPARE(meldungen(), QStringList{"Es ist kein Eintrag ausgewält."});
        a.List2->setCurrentRow(1);
        a.zurueck();
        QCOMPARE(eintraege(a.List2), QStringList{"Albers Anna"});
        // The address taken back becomes the current line of the first list, so the same one can
        // be chosen again at once.
        QCOMPARE(a.List1->currentItem()->text(), QStringLiteral("Claasen Carl"));
        QCOMPARE(a.gewaehlt(), QList<qint64>{2});

        // "Alle" twice is still every address once.
        a.alle();
        a.alle();
        QCOMPARE(eintraege(a.List2), eintraege(a.List1));
        // These are the database numbers in the order of the list, not row indexes: Albers is 2,
        // Brandt 3, Claasen 1.
        QCOMPARE(a.gewaehlt(), (QList<qint64>{2, 3, 1}));

        // A group is a prefix, case ignored, taken literally; it empties the choice.
        a.gruppeWaehlen(QStringLiteral("Privat"));
        // "Privat" finds both "privat" of Albers and "Privatkunden" of Claasen.
        QCOMPARE(eintraege(a.List1), (QStringList{"Albers Anna", "Claasen Carl"}));
        QCOMPARE(a.List2->count(), 0);
        QVERIFY(a.gewaehlt().isEmpty());
        a.gruppeWaehlen(QStringLiteral("O'Neill *"));
        QCOMPARE(eintraege(a.List1), QStringList{"Brandt Bernd"});
        a.gruppeWaehlen(QStringLiteral("O%"));
        // As an SQL pattern, "O%" would find O'Neill *. The empty list shows that the percent sign
        // is searched as a character.
        QVERIFY(eintraege(a.List1).isEmpty());

        // By postcode: all addresses in postcode order, the choice empty again.
        a.alle();
        a.gruppeWaehlen(QStringLiteral("Privat"));
        // Puts two addresses into the choice first, so that the empty second list after sorting
        // means something. Sorting also lifts the group: Brandt is not in "Privat" but is back in
        // the list.
        a.alle();
        a.sortierenNachPlz(true);
        QCOMPARE(eintraege(a.List1), (QStringList{"10000\tBrandt Bernd", "30000\tClaasen Carl", "50000\tAlbers Anna"}));
        QCOMPARE(a.List2->count(), 0);
        a.List1->setCurrentRow(1);
        // The address fields of the window follow the current line of the list, also in postcode
        // order: row 1 is now Claasen.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->text(), QStringLiteral("Claasen"));
        a.sortierenNachPlz(false);
        QCOMPARE(eintraege(a.List1).first(), QStringLiteral("Albers Anna"));
    }

    void schreibenVerweigert_data()
    {
        QTest::addColumn<QString>("hindernis");
        QTest::addColumn<QString>("weg");        // "Schließen", Esc, the close box
        QTest::addColumn<bool>("ohneSpeichern"); // the answer to the second attempt's question
        for (const char* weg : {"Knopf", "Esc", "Kreuz"})
            QTest::addRow("Sperre, %s", weg) << "Sperre" << weg << false;
        QTest::newRow("Sperre, ohne Speichern") << "Sperre"
                                                << "Knopf" << true;
        QTest::newRow("Ordner") << "Ordner"
                                << "Knopf" << false;
    }
    // The address and the distance cannot be written as the window would close: it stays
    // with what was typed and says so; the next close stores them once the database takes
    // them again, or asks, and Yes closes without them.
    void schreibenVerweigert()
    {
        QFETCH(QString, hindernis);
        QFETCH(QString, weg);
        QFETCH(bool, ohneSpeichern);
        const QString db = datenbank();
        const QString ordner = QFileInfo(db).absolutePath() + QLatin1Char('/');
        // The window is deleted once it has closed. The guarded pointer then turns null, and the
        // checks below use that to tell a closed window from one that stayed.
        QPointer<frmSerienPosmaro> w = new frmSerienPosmaro({db, ordner, ordner}, nullptr);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Number and first name are taken before the field is changed: the number finds the same
        // row in the file later, and the name is the expected value when the user closes without
        // saving.
        const QString nr = w->adresswahl().adressen()->text(QStringLiteral("Nr"));
        const QString vorname = w->adresswahl().adressen()->text(QStringLiteral("Vorname"));
        QVERIFY(!nr.isEmpty());
        auto* feldVorname = w->findChild<QLineEdit*>(QStringLiteral("Text1_1"));
        QLineEdit* abstand = w->briefvorgaben().Text6;
        feldVorname->setText(QStringLiteral("Neuer Vorname"));
        abstand->setText(QStringLiteral("25"));
        const auto versuchen = [&] {
            if (weg == QLatin1String("Knopf"))
                w->Command6->click();
            else if (weg == QLatin1String("Esc"))
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        };
        // Reads both values through the database path and not through the window's fields, so what
        // counts is what was stored, not what is shown.
        const auto gespeichert = [&] {
            return qMakePair(Adressfixture::wert(db, QStringLiteral("SELECT Vorname FROM Addressen WHERE Nr = ") + nr),
                             Adressfixture::wert(db, QStringLiteral("SELECT Freiztxt FROM Optionen")));
        };
        // The obstacle is put up after the window has loaded and been filled in, so it is the
        // writing at closing that meets it. Clearing the log next lets the message counts below
        // start from zero.
        Adressfixture::Hindernis h(db, hindernis);
        Dialoge::skript().protokoll.clear();
        versuchen();
        QVERIFY(w && w->isVisible());
        QCOMPARE(feldVorname->text(), QStringLiteral("Neuer Vorname"));
        QCOMPARE(abstand->text(), QStringLiteral("25"));
        // The first refusal is a plain message. The question whether to close without saving comes
        // with the second attempt.
        QCOMPARE(meldungen().size(), 1);
        const QString erste = meldungen().constFirst();
        QVERIFY2(Adressfixture::nichtGespeichert(erste, hindernis), qPrintable(erste));

        // The answer has to be queued before the attempt, since the question is answered from the
        // script while versuchen is still running.
        Dialoge::skript().antworten << (ohneSpeichern ? Dialoge::Antwort::Ja : Dialoge::Antwort::Nein);
        versuchen();
        QCOMPARE(meldungen().size(), 2);
        QVERIFY2(meldungen().constLast().endsWith(
                     QStringLiteral("Wollen Sie das Fenster schließen, ohne sie zu speichern?")),
                 qPrintable(meldungen().constLast()));
        // After a No the window stays with what was typed. With the obstacle gone, the third
        // attempt stores the values and closes without another message, so the count below is
        // still two.
        if (!ohneSpeichern) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(feldVorname->text(), QStringLiteral("Neuer Vorname"));
            h.weg();
            versuchen();
        }
        // The window goes away through the event loop, not inside the call, so the check has to
        // wait for it.
        QTRY_VERIFY(!w);
        QCOMPARE(meldungen().size(), 2);
        // After a Yes the obstacle still stands and has to go before the file is read. After a No
        // it was already taken away above, so weg must bear a second call.
        h.weg();
        QCOMPARE(gespeichert(), ohneSpeichern ? qMakePair(vorname, QStringLiteral("17"))
                                              : qMakePair(QStringLiteral("Neuer Vorname"), QStringLiteral("25")));
    }

    void druckInListenfolge()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const int vorher = r->dokumente().size();
        const QString db = datenbank();
        QPointer<frmSerienPosmaro> w = new frmSerienPosmaro({db, u.briefOrdner(), u.prog}, r, r);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Chosen in another order than the list shows, so the expected order of the letters proves
        // that the run follows the list and not the clicks.
        for (const char* name : {"Claasen Carl", "Albers Anna", "Brandt Bernd"})
            waehle(*w, QString::fromUtf8(name));
        // A common text of more than one page.
        w->txtSerienbrief->setText(QStringLiteral("Zeile\n").repeated(80));
        QStringList namen;
        QList<int> seiten;
        // Taken before the run starts, because the run opens a window of its own, which is the
        // active one at the end.
        TextSteuerung* anderes = r->ActiveForm()->TXTextControl1;
        anderes->setText(QStringLiteral("Ein anderer Brief"));
        // Called for each letter of the run while the print job is open, which makes it the place
        // to try a second print job.
        frmSerienPosmaro::druckBeobachter = [&](TextSteuerung& tx) {
            namen << zeilen(tx).value(6);
            seiten << tx.CurrentPages();
            // Another document printed while the run's job is open waits for it.
            if (namen.size() == 1)
                r->drucken(*anderes);
        };
        w->drucken();
        // First name before last name in the letter, but the order is that of the last names, as
        // in the list.
        QCOMPARE(namen, (QStringList{"Anna Albers", "Bernd Brandt", "Carl Claasen"}));
        QCOMPARE(seiten, (QList<int>{2, 2, 2}));
        QCOMPARE(meldungen().size(), 1);
        QVERIFY2(meldungen().first().startsWith(QStringLiteral("Der Drucker druckt noch einen anderen Auftrag.")),
                 qPrintable(meldungen().first()));
        // One print job: the file holds every page of each letter, the letters in the
        // order of the list, each from a sheet of its own.
        QTRY_VERIFY(!w);
        // Three letters of two pages each. The letter that was refused adds no page.
        QCOMPARE(pdfSeiten(u.druckPdf), 6);
        const QStringList gedruckt = PdfText::zeilen(u.druckPdf);
        QList<qsizetype> stellen;
        for (const QString& name : namen)
            stellen << gedruckt.indexOf(name);
        // indexOf gives -1 for a name that is not found. The first place needs its own check,
        // because -1 would still be less than the second; the other two are covered by being
        // greater than a valid place.
        QVERIFY2(stellen.at(0) >= 0 && stellen.at(0) < stellen.at(1) && stellen.at(1) < stellen.at(2),
                 qPrintable(gedruckt.join(QLatin1Char('|'))));
        QVERIFY(!gedruckt.contains(QStringLiteral("Ein anderer Brief")));
        // One window for the run, holding the last letter.
        QCOMPARE(r->dokumente().size(), vorher + 1);
        QVERIFY(r->ActiveForm()->TXTextControl1->Text().contains(QStringLiteral("Carl Claasen")));
    }

    void abgebrochenerDruck()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        // Stands in for the print dialog and answers as if the user had cancelled it.
        frmMDIParent::druckDialogHook = [](QPrinter&) { return false; };
        QPointer<frmSerienPosmaro> w = new frmSerienPosmaro({datenbank(), u.briefOrdner(), u.prog}, r, r);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->txtSerienbrief->setText(QStringLiteral("Text"));
        int gedruckt = 0;
        frmSerienPosmaro::druckBeobachter = [&](TextSteuerung&) { ++gedruckt; };
        // Nothing chosen: the first check.
        w->drucken();
        QCOMPARE(meldungen().last(), Serienbrief::keineAdressenText());
        w->adresswahl().alle();
        w->drucken();
        QCOMPARE(meldungen().last(), QStringLiteral("Druck abgebrochen."));
        // The cancelled dialog stops the run before the first letter reaches the observer.
        QCOMPARE(gedruckt, 0);
        QVERIFY(w && w->isVisible());
        // Cancelling costs the user nothing: the window stays open, keeps its three chosen
        // addresses, and the button works for another try.
        QCOMPARE(w->adresswahl().List2->count(), 3);
        QVERIFY(w->Command5->isEnabled());
        // No common text and no block: the second check.
        w->txtSerienbrief->setText(QString());
        w->drucken();
        // The three addresses are still chosen, so the run passes the first check and reaches the
        // one for the text.
        QCOMPARE(meldungen().last(), Serienbrief::keinTextText());
        w->close();
    }

    void jederBriefEinDokument()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QStringList vorher = u.titel();
        QPointer<frmSerienPosmaro> w = new frmSerienPosmaro({datenbank(), u.briefOrdner(), u.prog}, r, r);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        waehle(*w, QStringLiteral("Brandt Bernd"));
        waehle(*w, QStringLiteral("Albers Anna"));
        // Block 4 has no file: its message comes for each letter, each letter is finished.
        w->bausteinWaehlen(4);
        w->oeffnen();
        // Two addresses, so the same message twice. A missing block does not end the run after the
        // first letter.
        QCOMPARE(meldungen(), QStringList(2, Serienbrief::bausteinFehltText(4)));
        QTRY_VERIFY(!w);
        QCOMPARE(u.titel(), vorher + QStringList({"Unbenannt", "Unbenannt"}));
        // The active window is the last one opened. Brandt was chosen first but comes second in
        // the list, so his letter is the last.
        const QString letzter = r->ActiveForm()->TXTextControl1->Text();
        QVERIFY(letzter.contains(QStringLiteral("Bernd Brandt")));
        // The closing formula comes after the place of the common text, so finding it shows that
        // the letter was built to its end without the block.
        QVERIFY(letzter.contains(QStringLiteral("Mit freundlichen Grüßen")));
    }

    void aufDerEigenenVorlage()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString vorlage = u.prog + Briefbau::VorlageName;
        // A template in the letter folder could stand in for the one in the program folder. It is
        // removed so that the steps below depend on the program folder alone.
        QFile::remove(u.briefOrdner() + Briefbau::VorlageName);
        QPointer<frmSerienPosmaro> w = new frmSerienPosmaro({datenbank(), u.briefOrdner(), u.prog}, r, r);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->adresswahl().alle();
        w->txtSerienbrief->setText(QStringLiteral("Gemeinsam"));
        w->briefvorgaben().chkEigeneVorl->setChecked(true);
        // No template anywhere: the message names the letter folder.
        QFile::remove(vorlage);
        w->drucken();
        QCOMPARE(meldungen().last(), Briefbau::vorlageFehltText(u.briefOrdner()));
        QVERIFY(w);
        // A template that does not load ends the run with the loader's message.
        dateiSchreiben(vorlage, "kein Dokument");
        // Counted before the run with the broken template. One message for three addresses and no
        // new window mean that the run ended at the first letter and left nothing open.
        const int fenster = r->dokumente().size();
        Dialoge::skript().protokoll.clear();
        w->drucken();
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(r->dokumente().size(), fenster);
        QVERIFY(w && w->isVisible());
        // The program folder's template: one window per address, the template first.
        QFile::remove(vorlage);
        // QFile::copy does not overwrite, so the broken template had to be removed before the real
        // one can take its place.
        GELINGT(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + Briefbau::VorlageName, vorlage));
        // The template is loaded a second time by itself, so that each letter can be compared with
        // the text it must start with.
        TextSteuerung kopf;
        QVERIFY(kopf.datei().Load(vorlage, Textformate::Eigenes));
        w->drucken();
        QTRY_VERIFY(!w);
        QCOMPARE(r->dokumente().size(), fenster + 3);
        const QList<frmMDIChild*> neu = r->dokumente().mid(fenster);
        for (frmMDIChild* f : neu) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Unbenannt"));
            QVERIFY(f->TXTextControl1->Text().startsWith(kopf.Text()));
            QVERIFY(f->TXTextControl1->Text().contains(QStringLiteral("Gemeinsam")));
        }
        // Using the program folder's template must not leave a copy of it in the letter folder.
        QVERIFY(!QFile::exists(u.briefOrdner() + Briefbau::VorlageName));
    }
};

TESTKLASSE(Serienbriefe)
#include "test_serienbriefe.moc"
