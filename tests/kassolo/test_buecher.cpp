/*
 * Tests how book files are made from the template or from another book, and how they are replaced,
 * renamed and deleted. BuecherTest fills books by SQL, calls Buchdateien directly and compares
 * file lists, checksums and table contents. BuecherFensterTest does the same through the modal
 * windows; since such a window blocks its caller, the steps for it are handed to imDialog() before
 * the click that opens it. Messages take their answers from Dialoge::skript() and are read back
 * from its protokoll. Expected file names partly depend on the current year and are computed
 * through diesesJahr().
 */
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buchdateien.h"
#include "buch/jahresbuch.h"
#include "datenbank/recordset.h"
#include "startwindow/frmanlegen.h"
#include "startwindow/frmloesche.h"
#include "startwindow/frmneuanlegen.h"
#include "startwindow/frmneubenutzer.h"
#include "startwindow/frmsplash.h"
#include "startwindow/frmumbenennen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QGroupBox>

using namespace kassolo;

// QTest::addColumn and QFETCH carry values in a QVariant, which has to know the enum. The macro
// must stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(kassolo::Buchdateien::Uebernahme)

namespace {
// Opens the book anew for each query, so the result is what is in the file and not what a window
// holds in memory. A book that does not open gives a text that stands out in comparisons of
// strings but reads as 0 when converted to a number.
QVariant wert(const QString& buch, const QString& sql)
{
    auto db = Datenbank::oeffnen(buch, Jahresbuch::pflichtTabellen(), nullptr, nullptr, true);
    if (!db)
        return QStringLiteral("<nicht zu öffnen>");
    // Declared after db, so the query is destroyed before its connection.
    QSqlQuery q(db->verbindung());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

int anzahl(const QString& buch, const QString& tabelle)
{
    return wert(buch, QStringLiteral("select count(*) from ") + tabelle).toInt();
}

// A book in use for a year: categories with gaps in their order, amounts, remarks, done
// marks, itemized entries, month sums and its own options.
QString gefuelltesBuch(const QString& ordner, const QString& name)
{
    // Returns the path of the book, or an empty string if making or filling it failed.
    Buchdateien::Auftrag a;
    a.vorlage = Plattform::programmOrdner() + Jahresbuch::Vorlage;
    a.ziel = ordner + name;
    if (!Buchdateien::anlegen(a).ok())
        return QString();
    auto db = Jahresbuch::oeffnen(a.ziel, nullptr);
    // nr and lfdnr differ on purpose in the data: "Miete Garage" has 9 and 7, "Zinsen" 12 and 2.5,
    // so a mix-up of number and order would show. Itemized entries refer to nr: the 2500 in
    // ezEinJan with nr 4 are the January amount of "Gehalt".
    const QStringList sql = {
        "insert into Einnahmen (nr, lfdnr, Kname, janEuro, janB, janErledigt) values (4, 1, 'Gehalt', 2500, "
        "'Januar', 1)",
        "insert into Einnahmen (nr, lfdnr, Kname, febEuro) values (9, 7, 'Miete Garage', 40)",
        "insert into Einnahmen (nr, lfdnr, Kname) values (12, 2.5, 'Zinsen')",
        "insert into FixeKosten (nr, lfdnr, Kname, janEuro) values (3, 1, 'Strom', 61.5)",
        "insert into SonstigeKosten (nr, lfdnr, Kname, maeEuro) values (2, 1, 'Lebensmittel', 12.3)",
        "insert into ezEinJan (nr, Datum, Beschreibung, Euro) values (4, '2024-01-31', 'Lohn', 2500)",
        "insert into ezSonMae (nr, Datum, Beschreibung, Euro) values (2, '2024-03-02', 'Markt', 12.3)",
        "insert into ezSonDez (nr, Datum, Beschreibung, Euro) values (2, '2024-12-02', 'Markt', 1)",
        "update Summen set EinnahmenGes = 2500 where Monat = 1",
        "update Optionen set fName = 'Arial', fSize = 12, fBold = -1, Musik = 0, farbe1 = 255"};
    for (const QString& s : sql)
        if (!db->ausfuehren(s))
            return QString();
    return a.ziel;
}

// Hidden files are included, so a temporary file or a journal left behind makes the comparisons
// fail. The order is by name.
QStringList dateien(const QString& ordner) { return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

void allesSchliessen()
{
    // The timer belongs to qApp and goes on after this function and the failed test step have
    // returned. The counter lives on the heap for the same reason and is freed when the timer
    // stops.
    auto* t = new QTimer(qApp);
    int* runden = new int(0);
    QObject::connect(t, &QTimer::timeout, [t, runden] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
        // At 10 ms per round this goes on for about a second, long enough to catch windows that
        // open one after the other.
        if (++*runden > 100) {
            t->deleteLater();
            delete runden;
        }
    });
    t->start(10);
}

// Works the next modal window of that kind from inside its own event loop.
template <typename Fenster> void imDialog(std::function<void(Fenster*)> schritt)
{
    // The zero timer fires as soon as an event loop runs, which is that of the window opened next.
    // The call therefore has to come before the click or exec() that opens it.
    QTimer::singleShot(0, [schritt] {
        auto* w = qobject_cast<Fenster*>(QApplication::activeModalWidget());
        // Another window, or none, is in front: the step queues itself again. So steps for two
        // kinds of windows can be queued together, and each waits for its own.
        if (!w || !w->isVisible()) {
            imDialog<Fenster>(schritt);
            return;
        }
        schritt(w);
        // A failed check inside the window must not leave it, or the next one, waiting.
        if (QTest::currentTestFailed())
            allesSchliessen();
    });
}

// Turns the rows into a list of texts in display order, so that content and sorting are checked in
// one comparison.
QStringList listenText(const QListWidget* liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

// The last entry of the record, or an empty string if there has been none. File dialogs are
// recorded there too, not only messages.
QString letzteMeldung()
{
    const auto& p = Dialoge::skript().protokoll;
    return p.isEmpty() ? QString() : p.last().text;
}
QString letzterTitel()
{
    const auto& p = Dialoge::skript().protokoll;
    return p.isEmpty() ? QString() : p.last().titel;
}

int diesesJahr() { return QDate::currentDate().year(); }
} // namespace

// Calls Buchdateien without a window. Tests that write files do so in a new folder of their own,
// so the complete file list can be compared.
class BuecherTest : public QObject
{
    Q_OBJECT
private slots:
    void jahrPruefung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        // Both limits belong to the valid range.
        QTest::newRow("untere Grenze") << "1000" << true;
        QTest::newRow("obere Grenze") << "3000" << true;
        QTest::newRow("999") << "999" << false;
        // Four characters are not enough: the value counts as well, and "0999" is 999. "+200" has
        // four characters and reads as a number, but a sign is refused.
        QTest::newRow("0999") << "0999" << false;
        QTest::newRow("3001") << "3001" << false;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("keine Zahl") << "20a6" << false;
        QTest::newRow("Vorzeichen") << "+200" << false;
    }
    void jahrPruefung()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QCOMPARE(Buchdateien::jahrGueltig(text), gueltig);
    }

    void namenUndDateinamen()
    {
        QVERIFY(!Buchdateien::nameGueltig(QString()));
        // Blanks count as a name and are not trimmed; only the empty string is refused.
        QVERIFY(Buchdateien::nameGueltig(QStringLiteral("   ")));
        QVERIFY(Buchdateien::nameGueltig(QString(25, QLatin1Char('x'))));
        // 25 characters are the longest name allowed, 26 are one too many.
        QVERIFY(!Buchdateien::nameGueltig(QString(26, QLatin1Char('x'))));
        // Each of these characters alone makes a name invalid, here tried after a valid "a".
        for (const QChar c : QStringLiteral("\\/<>*.?:;,|"))
            QVERIFY2(!Buchdateien::nameGueltig(QStringLiteral("a") + c), qPrintable(QString(c)));

        QCOMPARE(Buchdateien::neuerBuchname(QStringLiteral("2026")), QStringLiteral("2026 Kassolo.zkh"));
        // The two blanks stay in the name: one separating blank, two from the name and one before
        // "Kassolo" make four in a row.
        QCOMPARE(Buchdateien::neuerBuchname(QStringLiteral("2026"), QStringLiteral("  "), true),
                 QStringLiteral("2026    Kassolo.zkh"));
        // When renaming, "Kassolo" is not appended: the name is taken as it was typed.
        QCOMPARE(Buchdateien::umbenannterName(QStringLiteral("2008"), QStringLiteral("Urlaub")),
                 QStringLiteral("2008 Urlaub.zkh"));

        // The year is the part before the first blank, the name is all the rest without the
        // ending, so "Haus Kassolo" stays together. Without a blank there is no name, which
        // hatName tells.
        const auto haus = Buchdateien::teilen(QStringLiteral("2007 Haus Kassolo.zkh"));
        QCOMPARE(haus.jahr, QStringLiteral("2007"));
        QCOMPARE(haus.name, QStringLiteral("Haus Kassolo"));
        QCOMPARE(Buchdateien::teilen(QStringLiteral("2007 Kassolo.zkh")).name, QStringLiteral("Kassolo"));
        QVERIFY(!Buchdateien::teilen(QStringLiteral("2007.zkh")).hatName);
    }

    void uebernahme_data()
    {
        QTest::addColumn<Buchdateien::Uebernahme>("art");
        QTest::addColumn<bool>("mitFixKosten");
        QTest::addColumn<QString>("kategorien"); // Kname:lfdnr:janEuro of Einnahmen by lfdnr
        QTest::addColumn<int>("fixeKosten");
        QTest::addColumn<int>("einzelnachweise"); // in all 36 tables
        QTest::addColumn<double>("summeJanuar");
        QTest::addColumn<QString>("optionen"); // fName:fSize:fBold:Musik:farbe1
        // With names only, amounts become 0 and the order numbers 1, 2.5 and 7 stay. Font and
        // Musik follow the chosen book, whereas farbe1 has the same value as in the empty book of
        // the row "nichts" and not the 255 of the source.
        QTest::newRow("nur Namen") << Buchdateien::Uebernahme::NurNamen << false
                                   << "Gehalt:1:0|Zinsen:2.5:0|Miete Garage:7:0" << 0 << 0 << 0.0
                                   << "Arial:12:1:0:12648447";
        QTest::newRow("nur Namen, alle Tabellen")
            << Buchdateien::Uebernahme::NurNamen << true << "Gehalt:1:0|Zinsen:2.5:0|Miete Garage:7:0" << 1 << 0 << 0.0
            << "Arial:12:1:0:12648447";
        QTest::newRow("nichts") << Buchdateien::Uebernahme::Leer << true << "" << 0 << 0 << 0.0
                                << "MS Sans Serif:8:0:1:12648447";
        // Here the options are exactly those of the source, down to fBold -1 and farbe1 255, and
        // the amounts and the January total of 2500 stay; only the itemized entries go.
        QTest::newRow("alles ohne Einzelnachweise")
            << Buchdateien::Uebernahme::OhneEinzelnachweise << true << "Gehalt:1:2500|Zinsen:2.5:0|Miete Garage:7:0"
            << 1 << 0 << 2500.0 << "Arial:12:-1:0:255";
    }
    void uebernahme()
    {
        QFETCH(Buchdateien::Uebernahme, art);
        QFETCH(bool, mitFixKosten);
        KassoloUmgebung u;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString quelle = gefuelltesBuch(ordner, QStringLiteral("2025 Kassolo.zkh"));
        QVERIFY(!quelle.isEmpty());
        // The source is compared afterwards: taking data from it must not change a byte, not even
        // through opening it.
        const QByteArray quelleVorher = pruefsumme(quelle);

        Buchdateien::Auftrag a;
        a.vorlage = u.prog + Jahresbuch::Vorlage;
        a.quelle = quelle;
        a.ziel = ordner + QStringLiteral("2026 Kassolo.zkh");
        a.art = art;
        a.fixeKosten = mitFixKosten;
        a.sonstigeKosten = false;
        const Buchdateien::Ergebnis e = Buchdateien::anlegen(a);
        QVERIFY2(e.ok(), qPrintable(e.beschreibung));
        // Just the two books: no temporary file may remain beside them.
        QCOMPARE(dateien(ordner),
                 QStringList({QStringLiteral("2025 Kassolo.zkh"), QStringLiteral("2026 Kassolo.zkh")}));
        QVERIFY(Jahresbuch::oeffnen(a.ziel, nullptr));
        QCOMPARE(pruefsumme(quelle), quelleVorher);

        QStringList kat;
        {
            // The inner block closes the record set and the connection before the helpers below
            // open the book again.
            auto db = Jahresbuch::oeffnen(a.ziel, nullptr);
            RecordSet r(db);
            QVERIFY(r.setRecordSource(QStringLiteral("select * from Einnahmen order by lfdnr")));
            for (r.moveFirst(); !r.eof(); r.moveNext()) {
                kat << QStringLiteral("%1:%2:%3")
                           .arg(r.text(QStringLiteral("Kname")))
                           .arg(r.zahl(QStringLiteral("lfdnr")))
                           .arg(r.zahl(QStringLiteral("janEuro")));
                // The remark and done mark of January go with the amounts.
                QCOMPARE(r.flag(QStringLiteral("janErledigt")), r.zahl(QStringLiteral("janEuro")) > 0);
            }
        }
        // The texts are ordered by lfdnr, so "Zinsen" with 2.5 stands between 1 and 7 although its
        // nr is the highest.
        QTEST(kat.join(QLatin1Char('|')), "kategorien");
        QTEST(anzahl(a.ziel, QStringLiteral("FixeKosten")), "fixeKosten");
        // sonstigeKosten is false in each row, and NurNamen and Leer leave the table empty.
        // OhneEinzelnachweise still brings the one category, because there the choice of tables
        // has no effect.
        QCOMPARE(anzahl(a.ziel, QStringLiteral("SonstigeKosten")),
                 art == Buchdateien::Uebernahme::OhneEinzelnachweise ? 1 : 0);
        int einzeln = 0;
        // Relies on the order of pflichtTabellen(): the first five entries are tables without
        // itemized entries, and the counting starts after them.
        for (const QString& t : Jahresbuch::pflichtTabellen().mid(5))
            einzeln += anzahl(a.ziel, t);
        QTEST(einzeln, "einzelnachweise");
        QTEST(wert(a.ziel, QStringLiteral("select EinnahmenGes from Summen where Monat = 1")).toDouble(),
              "summeJanuar");
        // The twelve month rows must exist in each kind of book, also in the empty one.
        QCOMPARE(anzahl(a.ziel, QStringLiteral("Summen")), 12);
        QString optionen =
            wert(a.ziel, QStringLiteral("select fName || ':' || fSize || ':' || fBold || ':' || Musik || ':' || farbe1 "
                                        "from Optionen"))
                .toString();
        // fSize comes out of SQLite as "12.0" because it is a floating-point column; dropping ".0"
        // before the colon leaves "12" as in the data rows.
        QTEST(optionen.replace(QStringLiteral(".0:"), QStringLiteral(":")), "optionen");
        QCOMPARE(anzahl(a.ziel, QStringLiteral("Optionen")), 1);
        // Number 9 must survive, since itemized entries find their category through nr.
        if (art == Buchdateien::Uebernahme::OhneEinzelnachweise) // the categories keep their numbers
            QCOMPARE(wert(a.ziel, QStringLiteral("select nr from Einnahmen where Kname = 'Miete Garage'")).toInt(), 9);
    }

    void ersetzenNurMitZustimmungUndNieDieQuelle()
    {
        KassoloUmgebung u;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString quelle = gefuelltesBuch(ordner, QStringLiteral("2026 Kassolo.zkh"));
        const QString anderes = gefuelltesBuch(ordner, QStringLiteral("2025 Kassolo.zkh"));
        const QByteArray vorher = pruefsumme(quelle);

        Buchdateien::Auftrag a;
        a.vorlage = u.prog + Jahresbuch::Vorlage;
        // Source and target are the same file. Even with ersetzen set this is refused, because the
        // book would be replaced while it is being read.
        a.quelle = quelle;
        a.ziel = quelle;
        a.ersetzen = true;
        for (auto art : {Buchdateien::Uebernahme::NurNamen, Buchdateien::Uebernahme::OhneEinzelnachweise}) {
            a.art = art;
            QCOMPARE(Buchdateien::anlegen(a).status, Buchdateien::Ergebnis::QuelleIstZiel);
            QCOMPARE(pruefsumme(quelle), vorher);
        }

        // From here on the source is another book, and the target still is the one in the variable
        // quelle. Without consent the status is ZielVorhanden and the file stays.
        a.quelle = anderes;
        a.ersetzen = false;
        QCOMPARE(Buchdateien::anlegen(a).status, Buchdateien::Ergebnis::ZielVorhanden);
        QCOMPARE(pruefsumme(quelle), vorher);

        // Agreed: the old book gives way to an empty one.
        a.art = Buchdateien::Uebernahme::Leer;
        a.ersetzen = true;
        QVERIFY(Buchdateien::anlegen(a).ok());
        QCOMPARE(anzahl(quelle, QStringLiteral("Einnahmen")), 0);
        // The replaced book and the other one; neither a copy of the former content nor a
        // temporary file remains.
        QCOMPARE(dateien(ordner).size(), 2);
    }

    void fehlschlagHinterlaesstNichts()
    {
        KassoloUmgebung u;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString quelle = gefuelltesBuch(ordner, QStringLiteral("2025 Kassolo.zkh"));
        const QString ersetzt = gefuelltesBuch(ordner, QStringLiteral("2026 Kassolo.zkh"));
        const QByteArray vorher = pruefsumme(ersetzt);

        // The template is missing: nothing is made, and the book to be replaced stays.
        Buchdateien::Auftrag a;
        // The program folder exists, only the template in it does not.
        a.vorlage = u.prog + QStringLiteral("fehlt.zkx");
        a.quelle = quelle;
        a.ziel = ersetzt;
        a.ersetzen = true;
        Buchdateien::Ergebnis e = Buchdateien::anlegen(a);
        QCOMPARE(e.status, Buchdateien::Ergebnis::KopieFehlt);
        QCOMPARE(e.nummer, 53);
        // The same status is expected for a target that does not exist yet, so the check of the
        // template does not depend on a replacement.
        a.ziel = ordner + QStringLiteral("2027 Kassolo.zkh");
        QCOMPARE(Buchdateien::anlegen(a).status, Buchdateien::Ergebnis::KopieFehlt);

        // One itemized table refuses to be emptied: none is emptied and no book is left.
        {
            auto db = Jahresbuch::oeffnen(quelle, nullptr);
            // The trigger fires per deleted row, so it needs the entry that gefuelltesBuch() puts
            // into ezSonDez. It sits in the source and takes effect in the new book because it is
            // copied along with it.
            QVERIFY(db->ausfuehren(QStringLiteral("create trigger sperre before delete on ezSonDez begin "
                                                  "select raise(abort, 'gesperrt'); end")));
        }
        a.vorlage = u.prog + Jahresbuch::Vorlage;
        a.art = Buchdateien::Uebernahme::OhneEinzelnachweise;
        e = Buchdateien::anlegen(a);
        QCOMPARE(e.status, Buchdateien::Ergebnis::Fehler);
        // The text given to raise() must reach the caller, so that the message can tell the real
        // cause.
        QVERIFY2(e.beschreibung.contains(QStringLiteral("gesperrt")), qPrintable(e.beschreibung));

        // A chosen book that is no book.
        QFile kaputt(ordner + QStringLiteral("kaputt.zkh"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("kein Buch");
        kaputt.close();
        a.quelle = kaputt.fileName();
        // NurNamen has to read the categories from the source, so a file that is no book is
        // noticed here.
        a.art = Buchdateien::Uebernahme::NurNamen;
        QCOMPARE(Buchdateien::anlegen(a).status, Buchdateien::Ergebnis::Fehler);

        // No "2027 Kassolo.zkh" and no temporary file, though three attempts were made to create
        // it. "kaputt.zkh" is the test's own file and sorts after the digits.
        QCOMPARE(dateien(ordner), QStringList({QStringLiteral("2025 Kassolo.zkh"), QStringLiteral("2026 Kassolo.zkh"),
                                               QStringLiteral("kaputt.zkh")}));
        QCOMPARE(pruefsumme(ersetzt), vorher);
    }

    void umbenennenUndLoeschen()
    {
        KassoloUmgebung u;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString a = gefuelltesBuch(ordner, QStringLiteral("2007 Kassolo.zkh"));
        const QString b = gefuelltesBuch(ordner, QStringLiteral("2008 Haus.zkh"));
        // The checksum identifies the book by its content, whatever name it bears later on.
        const QByteArray inhaltA = pruefsumme(a);

        // Onto its own name: nothing is lost, nothing asked.
        QVERIFY(Buchdateien::umbenennen(a, a, false).ok);
        QCOMPARE(pruefsumme(a), inhaltA);

        // Onto another book: only when agreed, and then that book is replaced.
        Buchdateien::DateiErgebnis e = Buchdateien::umbenennen(a, b, false);
        QVERIFY(!e.ok);
        // The message names the book that was to be renamed, not the one in its way.
        QVERIFY(e.meldung.contains(QStringLiteral("2007 Kassolo.zkh")));
        QVERIFY(QFile::exists(a) && QFile::exists(b));
        QVERIFY(Buchdateien::umbenennen(a, b, true).ok);
        // The content of the first book now stands under the name of the second, and the former
        // content of the second is gone.
        QCOMPARE(dateien(ordner), QStringList{QStringLiteral("2008 Haus.zkh")});
        QCOMPARE(pruefsumme(b), inhaltA);

        // A different case is a new name here.
        const QString klein = ordner + QStringLiteral("2008 haus.zkh");
        QVERIFY(Buchdateien::umbenennen(b, klein, false).ok);
        QCOMPARE(dateien(ordner), QStringList{QStringLiteral("2008 haus.zkh")});

        // A rename the file system refuses names the book.
        e = Buchdateien::umbenennen(klein, ordner + QStringLiteral("fehlt/2009 x.zkh"), false);
        // The folder "fehlt" does not exist, so the rename fails in the file system and the book
        // keeps its old name.
        QVERIFY(!e.ok);
        QVERIFY(e.meldung.contains(QStringLiteral("2008 haus.zkh")));
        QVERIFY(QFile::exists(klein));

        // Deleting takes a journal of the book along.
        QFile journal(klein + QStringLiteral("-journal"));
        // SQLite looks for a journal by the name of the database, so one left behind could be
        // taken for that of a later book with the same name.
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.close();
        QVERIFY(Buchdateien::loeschen(klein).ok);
        QVERIFY(dateien(ordner).isEmpty());
        // The second attempt finds no file. Unlike the messages about renaming, this one contains
        // the full path.
        e = Buchdateien::loeschen(klein);
        QVERIFY(!e.ok);
        QVERIFY(e.meldung.contains(klein));
    }
};

TESTKLASSE(BuecherTest)

// The windows, driven from the start window as a user drives them.
class BuecherFensterTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed check. The tests do not
    // delete the frmSplash they create with new.
    void cleanup() { fensterAufraeumen(); }

    void auswahlfensterSetztDieFlags()
    {
        KassoloUmgebung u;
        frmNeuAnlegen wahl;
        imDialog<frmNeuAnlegen>([](frmNeuAnlegen* w) {
            // The hidden first button is preselected, so the two visible ones start out unselected
            // and "no choice" is a state of its own.
            QVERIFY(w->Option1[0]->isChecked() && !w->Option1[0]->isVisible());
            w->Option1[2]->click();
            w->Option1[1]->click(); // the last choice counts
            w->close();             // the title bar keeps the choice
        });
        wahl.exec();
        QVERIFY(wahl.wahl() == frmNeuAnlegen::Wahl::NeuesJahr);

        frmNeuAnlegen zweite;
        imDialog<frmNeuAnlegen>([](frmNeuAnlegen* w) {
            w->Option1[2]->click();
            // Escape discards the choice although a button was clicked before, whereas close() in
            // the first window keeps it.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        zweite.exec();
        QVERIFY(zweite.wahl() == frmNeuAnlegen::Wahl::Keine);
    }

    void neuesJahrUeberDasAnlegenBild()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        // No book was put into the data folder, yet this year's is selected: the start window
        // makes it itself when there is none.
        QCOMPARE(start->ausgewaehltesBuch(), Jahresbuch::dateiname(diesesJahr()));
        // Both steps are queued before the click. The one for frmAnlegen keeps waiting while
        // frmNeuAnlegen is still in front.
        imDialog<frmNeuAnlegen>([](frmNeuAnlegen* w) {
            w->Option1[1]->click();
            w->Command2->click();
        });
        imDialog<frmAnlegen>([](frmAnlegen* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral(" Kassolo neues Jahr anlegen"));
            QCOMPARE(w->Label6->text(), QStringLiteral("Kassolo neues Jahr anlegen"));
            QVERIFY(!w->txtBenutzer->isVisible());
            // This year's book is selected: the next year is proposed.
            QCOMPARE(w->Text1->text(), QString::number(diesesJahr() + 1));
            QCOMPARE(w->Command1->text(), QStringLiteral("&Kassolo anlegen"));
            // With an empty book there is nothing to take over, so the box loses its tick and can
            // no longer be set.
            w->optLeer->click();
            QVERIFY(!w->chkEinName->isChecked() && !w->chkEinName->isEnabled());
            w->Command1->click();
        });
        // Returns only when both windows have closed, so the checks below see the finished book.
        start->picAnlegen->click();
        const QString neu = Jahresbuch::dateiname(diesesJahr() + 1);
        QCOMPARE(letzteMeldung(), QStringLiteral("Neues Kassolo  (") + neu + QStringLiteral(")  wurde angelegt"));
        QVERIFY(Jahresbuch::oeffnen(u.datenPfad() + neu, nullptr));
        QCOMPARE(listenText(start->filFiles), QStringList({Jahresbuch::dateiname(diesesJahr()), neu}));
        // The new book is in the list, but the selection stays on the one that was chosen before.
        QCOMPARE(start->ausgewaehltesBuch(), Jahresbuch::dateiname(diesesJahr()));
        QVERIFY(dateien(u.datenPfad()).size() == 2);
    }

    void weiteresBuchPrueftNameJahrUndZiel()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        const QString buch = Jahresbuch::dateiname(diesesJahr());
        // The temporary returned by oeffnen() is gone at the end of the statement, so the book is
        // closed before the window reads it.
        QVERIFY(
            Jahresbuch::oeffnen(u.datenPfad() + buch, nullptr)
                ->ausfuehren(QStringLiteral("insert into FixeKosten (lfdnr, Kname, janEuro) values (3, 'Strom', 60)")));
        const QString haus = QStringLiteral("2025 Haus Kassolo.zkh");
        imDialog<frmAnlegen>([&](frmAnlegen* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral(" Weiteres Kassolo für dieses Jahr anlegen"));
            QVERIFY(w->txtBenutzer->isVisible());
            QCOMPARE(w->Text1->text(), QString::number(diesesJahr()));
            w->Command1->click();
            QCOMPARE(letzteMeldung(), QStringLiteral("Sie müssen zuerst einen Namen für das Kassolo eingeben!"));

            // Forbidden characters never reach the box, blanks do.
            QTest::keyClicks(w->txtBenutzer, QStringLiteral("Ha.u/s"));
            QCOMPARE(w->txtBenutzer->text(), QStringLiteral("Haus"));
            // After each refused year the box is set to next year, even though it began with the
            // current one.
            for (const char* jahr : {"999", "3001", ""}) {
                w->Text1->setText(QLatin1String(jahr));
                w->Command1->click();
                QCOMPARE(letzteMeldung(),
                         QStringLiteral("Ungültige Jahreszahl!\rDie Zahl muß 4-stellig sein z.B.: 2006"));
                QCOMPARE(letzterTitel(), QStringLiteral(" Kassolo (Eingabe Jahreszahl)"));
                QCOMPARE(w->Text1->text(), QString::number(diesesJahr() + 1));
            }
            // Leaving an empty year box gives the message once.
            const int vorher = Dialoge::skript().protokoll.size();
            w->Text1->clear();
            // The event is sent by hand so that just one loss of focus occurs. The count must rise
            // by exactly one, and the box again shows next year.
            QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(w->Text1, &weg);
            QCOMPARE(Dialoge::skript().protokoll.size(), vorher + 1);
            QCOMPARE(w->Text1->text(), QString::number(diesesJahr() + 1));

            // Names only, but no book chosen to take them from.
            w->filFiles->setCurrentItem(nullptr);
            w->Text1->setText(QStringLiteral("2025"));
            w->Command1->click();
            QVERIFY(letzteMeldung().startsWith(QStringLiteral("Sie haben Checkboxen zur Übernahme")));
            QVERIFY(w->isVisible());

            // Row 0 is this year's book, which holds "Strom"; with a book selected the same click
            // goes through.
            w->filFiles->setCurrentRow(0);
            w->chkEinName->click();
            w->Command1->click();
        });
        start->mnuNeuBenutzer->trigger();
        QCOMPARE(letzteMeldung(), QStringLiteral("Neues Kassolo  (") + haus + QStringLiteral(")  wurde angelegt"));
        // The category arrives with its order number 3, but the amount of 60 becomes 0, as only
        // names were taken.
        QCOMPARE(
            wert(u.datenPfad() + haus, QStringLiteral("select Kname || ':' || lfdnr || ':' || janEuro from FixeKosten"))
                .toString(),
            QStringLiteral("Strom:3.0:0.0"));

        // The target exists: No keeps the window open and the file; the chosen book itself
        // is never the one replaced.
        const QByteArray hausVorher = pruefsumme(u.datenPfad() + haus);
        imDialog<frmAnlegen>([&](frmAnlegen* w) {
            // The chosen source is also the target. The message must not offer to overwrite it,
            // and the window stays open.
            w->filFiles->setCurrentRow(listenText(w->filFiles).indexOf(haus));
            w->txtBenutzer->setText(QStringLiteral("Haus"));
            w->Text1->setText(QStringLiteral("2025"));
            w->optOhneEinznw->click();
            w->Command1->click();
            QCOMPARE(letzterTitel(), QStringLiteral("Datei existiert bereits"));
            QVERIFY(!letzteMeldung().contains(QStringLiteral("überschrieben")));
            QVERIFY(w->isVisible());

            // Now the source is another book, so the question about overwriting comes.
            w->filFiles->setCurrentRow(listenText(w->filFiles).indexOf(buch));
            w->Command1->click(); // the preselected answer is No
            QCOMPARE(letzteMeldung(),
                     QStringLiteral("Die Datei  ") + u.datenPfad() + haus +
                         QStringLiteral("  existiert bereits!\rSoll die vorhandene überschrieben werden?"));
            QVERIFY(w->isVisible());
            // One queued answer, consumed by the next question; the file is replaced only now.
            Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
            w->Command1->click();
        });
        start->mnuNeuBenutzer->trigger();
        QCOMPARE(letzteMeldung(), QStringLiteral("Bestehendes Kassolo  wurde kopiert in (") + haus +
                                      QStringLiteral(")  Die Einzelnachweise wurden gelöscht."));
        QVERIFY(pruefsumme(u.datenPfad() + haus) != hausVorher);
        // Copying without the itemized entries keeps the amounts: 60 here, against 0 after taking
        // the names.
        QCOMPARE(wert(u.datenPfad() + haus, QStringLiteral("select janEuro from FixeKosten")).toDouble(), 60.0);
        QCOMPARE(start->ausgewaehltesBuch(), buch);
    }

    void fehlerBeimLeerenWirdGemeldet()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        const QString buch = Jahresbuch::dateiname(diesesJahr());
        auto db = Jahresbuch::oeffnen(u.datenPfad() + buch, nullptr);
        // A delete trigger fires per row, so the table needs an entry for the emptying to fail.
        QVERIFY(db->ausfuehren(QStringLiteral("insert into ezFixApr (nr, Euro) values (1, 5)")));
        QVERIFY(db->ausfuehren(QStringLiteral(
            "create trigger sperre before delete on ezFixApr begin select raise(abort, 'gesperrt'); end")));
        // Closes the connection before the window copies the book.
        db.reset();
        imDialog<frmAnlegen>([](frmAnlegen* w) {
            w->optOhneEinznw->click();
            w->Command1->click();
        });
        start->mnuNeuJahr->trigger();
        QCOMPARE(letzterTitel(), QStringLiteral("Fehler"));
        QVERIFY(letzteMeldung().startsWith(QStringLiteral("Fehler #  75 wurde ausgelöst von Kassolo\r")));
        // The whole record is searched, not only the last entry, so a report of success before the
        // error would be found too.
        for (const auto& f : Dialoge::skript().protokoll)
            QVERIFY(!f.text.contains(QStringLiteral("Einzelnachweise wurden gelöscht")));
        // The half-made copy must be gone again; only this year's book is left.
        QCOMPARE(dateien(u.datenPfad()), QStringList{buch});
    }

    void leererOrdnerBrauchtLeeresBuch()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        // The start window has just made this book. It is removed and the list read again, so that
        // frmAnlegen opens without any book to choose.
        QVERIFY(QFile::remove(u.datenPfad() + Jahresbuch::dateiname(diesesJahr())));
        start->listeNeuLesen();
        imDialog<frmAnlegen>([](frmAnlegen* w) {
            QCOMPARE(w->Command1->text(), QStringLiteral("Leeres &Kassolo anlegen"));
            QVERIFY(!w->Frame1->isEnabled());
            QCOMPARE(w->Text1->text(), QString::number(diesesJahr()));
            // The three tries go through the choices: names only and copying both need a book and
            // are refused with different messages, and the empty book succeeds.
            w->Command1->click();
            QVERIFY(letzteMeldung().contains(QStringLiteral("zuerst ein Kassolo zum Import")));
            w->optOhneEinznw->click();
            w->Command1->click();
            QVERIFY(letzteMeldung().startsWith(QStringLiteral("Um Daten übernehmen zu können")));
            w->optLeer->click();
            w->Command1->click();
        });
        start->mnuNeuJahr->trigger();
        QCOMPARE(listenText(start->filFiles), QStringList{Jahresbuch::dateiname(diesesJahr())});
    }

    void umbenennen()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString jetzt = Jahresbuch::dateiname(diesesJahr());
        // The template serves as a book as it is; this test depends on names and file contents
        // only.
        for (const QString& n : {QStringLiteral("2007 Kassolo.zkh"), QStringLiteral("2007 Haus Kassolo.zkh"), jetzt})
            QVERIFY(QFile::copy(u.prog + Jahresbuch::Vorlage, u.datenPfad() + n));
        auto* start = new frmSplash(frmMain::beiBedarf());
        // The list is sorted by name, so "2007 Haus Kassolo.zkh" is row 0 and "2007 Kassolo.zkh"
        // row 1.
        start->filFiles->setCurrentRow(1);
        QCOMPARE(start->ausgewaehltesBuch(), QStringLiteral("2007 Kassolo.zkh"));
        const QByteArray haus = pruefsumme(u.datenPfad() + QStringLiteral("2007 Haus Kassolo.zkh"));

        imDialog<frmUmbenennen>([&](frmUmbenennen* w) {
            QCOMPARE(w->ordner(), u.datenPfad());
            QCOMPARE(w->lblFileName->text(), QStringLiteral("2007 Kassolo.zkh"));
            QCOMPARE(w->txtBenutzer->text(), QStringLiteral("Kassolo"));
            QCOMPARE(w->Text1->text(), QStringLiteral("2007"));
            QVERIFY(!w->cmdOK->isVisible());
            // The End key changes no text, but any key in the box is enough to bring up the OK
            // button.
            QTest::keyClick(w->txtBenutzer, Qt::Key_End);
            QVERIFY(w->cmdOK->isVisible() && w->cmdOK->isEnabled());

            for (const char* jahr : {"0999", "3001"}) {
                w->Text1->setText(QLatin1String(jahr));
                w->cmdOK->click();
                QCOMPARE(letzterTitel(), QStringLiteral(" Kassolo (Eingabe Jahreszahl)"));
                // After a refused year the box goes back to the year of the selected book, unlike
                // frmAnlegen, which sets next year.
                QCOMPARE(w->Text1->text(), QStringLiteral("2007"));
            }
            w->txtBenutzer->clear();
            w->cmdOK->click();
            QCOMPARE(letzteMeldung(), QStringLiteral("Sie müssen erst eine Datei auswählen!"));

            w->txtBenutzer->setText(QStringLiteral("Kassolo"));
            w->Text1->setText(QStringLiteral("2008"));
            w->cmdOK->click();
            QCOMPARE(listenText(w->filFiles),
                     QStringList({QStringLiteral("2007 Haus Kassolo.zkh"), QStringLiteral("2008 Kassolo.zkh"), jetzt}));
            // After a rename nothing is selected, so a second click on OK cannot hit another book
            // by accident.
            QVERIFY(w->lblFileName->text().isEmpty() && !w->cmdOK->isEnabled());

            // Onto another book: No leaves both.
            w->filFiles->setCurrentRow(0);
            QCOMPARE(w->txtBenutzer->text(), QStringLiteral("Haus Kassolo"));
            w->txtBenutzer->setText(QStringLiteral("Kassolo"));
            w->Text1->setText(QStringLiteral("2008"));
            // Queued expressly, so the test does not depend on which answer is preselected here.
            Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
            w->cmdOK->click();
            QCOMPARE(letzteMeldung(), QStringLiteral("Die Datei  2008 Kassolo.zkh  existiert bereits!\r"
                                                     "Soll die vorhandene überschrieben werden?"));
            QCOMPARE(pruefsumme(u.datenPfad() + QStringLiteral("2007 Haus Kassolo.zkh")), haus);

            // Onto its own name: renamed in place, nothing asked.
            const int fragen = Dialoge::skript().protokoll.size();
            w->filFiles->setCurrentRow(1);
            w->cmdOK->click();
            // The record has not grown: renaming a book to the name it already has raises neither
            // a question nor a message.
            QCOMPARE(Dialoge::skript().protokoll.size(), fragen);
            QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("2008 Kassolo.zkh")));
            w->cmdCancel->click();
        });
        start->picUmbenennen->click();
        // Set by the time the window has closed, as a mark that books were renamed.
        QVERIFY(start->NachUmbenennen);
        QCOMPARE(listenText(start->filFiles),
                 QStringList({QStringLiteral("2007 Haus Kassolo.zkh"), QStringLiteral("2008 Kassolo.zkh"), jetzt}));
        // Row 1 is the book that was selected at the start, now under the name "2008 Kassolo.zkh".
        QCOMPARE(start->filFiles->currentRow(), 1);
    }

    void loeschenBisZumLetztenBuch()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString jetzt = Jahresbuch::dateiname(diesesJahr());
        for (const QString& n : {QStringLiteral("2020 Kassolo.zkh"), jetzt})
            QVERIFY(QFile::copy(u.prog + Jahresbuch::Vorlage, u.datenPfad() + n));
        // One category marks this book, so that it can be told from a new one of the same name
        // later on.
        QVERIFY(Jahresbuch::oeffnen(u.datenPfad() + jetzt, nullptr)
                    ->ausfuehren(QStringLiteral("insert into Einnahmen (lfdnr, Kname) values (1, 'Gehalt')")));
        auto* start = new frmSplash(frmMain::beiBedarf());
        QCOMPARE(start->ausgewaehltesBuch(), jetzt);

        imDialog<frmLoesche>([&](frmLoesche* w) {
            QCOMPARE(w->lblFileName->text(), jetzt); // the start window's selection
            // Only the first question is answered with "Nein"; for the clicks after it the
            // script's own answer lets the deletion go ahead.
            Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
            w->cmdOK->click();
            QCOMPARE(letzteMeldung(),
                     QStringLiteral("Datenbank  ") + u.datenPfad() + jetzt + QStringLiteral(" wirklich löschen?"));
            QCOMPARE(letzterTitel(), QStringLiteral("ACHTUNG DATENBANK WIRD VOM DATENTRÄGER GELÖSCHT!!!"));
            QCOMPARE(w->File1->count(), 2);
            w->cmdOK->click();
            QCOMPARE(listenText(w->File1), QStringList{QStringLiteral("2020 Kassolo.zkh")});
            QVERIFY(w->lblFileName->text().isEmpty());
            // The label is empty after the deletion, yet the click works on the book left in the
            // list.
            w->cmdOK->click();
            QCOMPARE(w->File1->count(), 0);
            w->cmdCancel->click();
        });
        start->picDelete->click();
        QCOMPARE(listenText(start->filFiles), QStringList{jetzt});
        // The folder was empty when the window closed, and the start window made this year's book
        // again. The count of 0 below shows that it is new, since the deleted one had a category.
        QCOMPARE(start->ausgewaehltesBuch(), jetzt);
        QCOMPARE(anzahl(u.datenPfad() + jetzt, QStringLiteral("Einnahmen")), 0); // a new, empty book
    }

    void offenesBuchWirdNichtGeloescht()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        for (const QString& n : {QStringLiteral("2020 Kassolo.zkh"), QStringLiteral("2021 Kassolo.zkh"),
                                 QStringLiteral("2022 Kassolo.zkh")})
            QVERIFY(QFile::copy(u.prog + Jahresbuch::Vorlage, u.datenPfad() + n));
        // No start window runs in this test, so the data path it would work with is set by hand.
        Global::gDatenPfad = u.datenPfad();
        frmLoesche w(frmLoesche::vomHauptfenster(QStringLiteral("2020 Kassolo.zkh")));
        // Called directly, as the window is never shown and so gets no activation of its own.
        w.Form_Activate();
        QCOMPARE(w.lblFileName->text(), QStringLiteral("2020 Kassolo.zkh"));
        const QString offen = QStringLiteral(
            "Die Datei  '2020 Kassolo.zkh'  ist zur Zeit geöffnet und kann daher nicht gelöscht werden.");
        w.cmdOK->click();
        QCOMPARE(letzteMeldung(), offen);
        // The other books can be deleted: only the one whose name was handed over is protected.
        w.File1->setCurrentRow(1);
        w.cmdOK->click();
        QCOMPARE(listenText(w.File1),
                 QStringList({QStringLiteral("2020 Kassolo.zkh"), QStringLiteral("2022 Kassolo.zkh")}));
        w.cmdOK->click(); // the first entry is selected again: the open book
        QCOMPARE(letzteMeldung(), offen);
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("2020 Kassolo.zkh")));

        // A drive that cannot be read keeps the lists where they were.
        Plattform::setzeLaufwerksQuelle([] {
            // Replaces the list of drives by two made-up ones, of which "/media/leer/" cannot be
            // read.
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, QString()},
                                              {QStringLiteral("/media/leer/"), Plattform::Wechselbar, QString()}};
        });
        frmLoesche zweites(frmLoesche::vomHauptfenster(QString()));
        const int leer = zweites.Drive1->findText(QStringLiteral("/media/leer/"));
        QVERIFY(leer >= 0);
        zweites.Drive1->setCurrentIndex(leer);
        // QComboBox emits activated only for a choice by the user, not for setCurrentIndex(), so
        // the signal is sent by hand.
        emit zweites.Drive1->activated(leer);
        QCOMPARE(letzteMeldung(), QStringLiteral("Laufwerksfehler!"));
        QCOMPARE(letzterTitel(), QStringLiteral("Error"));
        // Both the drive box and the folder go back to their former state after the error.
        QCOMPARE(zweites.Drive1->currentText(), QStringLiteral("/"));
        QCOMPARE(zweites.ordner(), u.datenPfad());
    }

    // The delete and rename windows start on the row of the start window's list they are
    // given; none, or one past their own list, starts on the first book.
    void startZeileDerDialoge_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("keine") << -1 << 0;
        QTest::newRow("erste") << 0 << 0;
        QTest::newRow("letzte") << 2 << 2;
        // The list has the rows 0 to 2, so 3 is the first number past its end and falls back to 0,
        // as does -1.
        QTest::newRow("hinter der Liste") << 3 << 0;
    }

    void startZeileDerDialoge()
    {
        QFETCH(int, zeile);
        QFETCH(int, erwartet);
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QStringList namen = {QStringLiteral("2020 Kassolo.zkh"), QStringLiteral("2021 Kassolo.zkh"),
                                   QStringLiteral("2022 Kassolo.zkh")};
        for (const QString& n : namen)
            QVERIFY(QFile::copy(u.prog + Jahresbuch::Vorlage, u.datenPfad() + n));
        Global::gDatenPfad = u.datenPfad();

        frmLoesche loeschen(frmLoesche::vomStartfenster(zeile));
        loeschen.Form_Activate();
        QCOMPARE(loeschen.lblFileName->text(), namen.at(erwartet));
        frmUmbenennen umbenennen(zeile);
        umbenennen.Form_Activate();
        QCOMPARE(umbenennen.lblFileName->text(), namen.at(erwartet));
        // The first four characters of the file name are the year shown in the box.
        QCOMPARE(umbenennen.Text1->text(), namen.at(erwartet).left(4));
        // Opened from the main window, the list starts on the first book.
        frmLoesche ausHaupt(frmLoesche::vomHauptfenster(namen.at(2)));
        // The name handed over is that of the open book, not a starting point: the third book is
        // open, and the list still begins with the first.
        ausHaupt.Form_Activate();
        QCOMPARE(ausHaupt.lblFileName->text(), namen.at(0));
    }

    void hinweisfensterUndBarrierefreiheit()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        Global::gDatenPfad = u.datenPfad();
        // Both modes use the same window and differ in the title and in the third line of the
        // text.
        for (const Anlegemodus modus : {Anlegemodus::NeuesJahr, Anlegemodus::WeiteresBuch}) {
            const bool jahr = modus == Anlegemodus::NeuesJahr;
            frmNeuBenutzer hinweis(modus);
            // Any letter will do: a key press closes the window with Accepted, which ends exec().
            imDialog<frmNeuBenutzer>([](frmNeuBenutzer* w) { QTest::keyClick(w, Qt::Key_A); });
            QCOMPARE(hinweis.exec(), int(QDialog::Accepted));
            const QStringList zeilen = hinweis.Label1->text().split(QLatin1Char('\n'));
            QCOMPARE(zeilen.size(), 5);
            QCOMPARE(zeilen.at(1), QStringLiteral("[Anlegen]"));
            QCOMPARE(hinweis.windowTitle(), jahr ? QStringLiteral("Kassolo für neues Jahr anlegen.")
                                                 : QStringLiteral("Kassolo für neuen Benutzer anlegen."));
            QCOMPARE(zeilen.at(2), jahr ? QStringLiteral("im Startfenster des Kassoloens.")
                                        : QStringLiteral("im Startfenster des Kassoloes."));
        }

        frmNeuAnlegen a;
        frmAnlegen b(Anlegemodus::WeiteresBuch, QString());
        frmNeuBenutzer c(Anlegemodus::WeiteresBuch);
        frmUmbenennen d(-1);
        frmLoesche e(frmLoesche::vomHauptfenster(QString()));
        // The element type has to be written out, because pointers to five different classes do
        // not yield a common type on their own. QFAIL leaves the test at the first unnamed
        // control, and the message names it together with its window.
        for (QWidget* w : std::initializer_list<QWidget*>{&a, &b, &c, &d, &e})
            for (QWidget* ohne : Barrierefrei::ohneNamen(w))
                QFAIL(qPrintable(w->objectName() + QStringLiteral(": ohne Namen: ") + ohne->objectName()));
    }
};

// The second class of this file gets its own registration; the moc output included after it covers
// both.
TESTKLASSE(BuecherFensterTest)
#include "test_buecher.moc"
