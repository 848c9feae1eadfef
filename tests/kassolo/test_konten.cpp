/*
 * Checks the account functions of Konten against files and databases made in scratch folders. A
 * Konto fixture copies the template into a new account and opens it; the tests then add bookings
 * by SQL or CSV import and compare what Konten computes with what a RecordSet reads back. Crash
 * tests run in two halves: a helper function registered by name does one write and is killed after
 * a given step, and the test inspects the folder left behind. Amounts are exact cents in Geld but
 * plain euro doubles in the database columns, so both forms appear in the comparisons.
 */
#include "absturz.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include "dateien/csvdatei.h"
#include "grundwerte/datum.h"
#include "oberflaeche/dialoge.h"
#include "anwendung/programm.h"
#include "datenbank/datenbank.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"

#include "accounts/konten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kassolo;

namespace {
// The folder macro has to expand to a string literal, since it is joined with the file name at
// compile time.
const QString kVorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Konto.zkx");

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing with
// non-empty expected content therefore also fails when the file was never written.
QByteArray bytes(const QString& pfad)
{
    QFile d(pfad);
    return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
}

// QVERIFY returns only from this helper, not from the calling test: a failed open is recorded, but
// the caller runs on.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    // WriteOnly truncates, so earlier content is replaced. The destructor closes the file, so the
    // bytes are written out when the helper returns.
    QFile d(pfad);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write(inhalt);
}

// A fresh account "Giro" in a scratch "Bankkonten" folder, opened and initialised.
struct Konto {
    QString ordner;
    QString pfad;
    // Stays null when creating or opening the account failed. Tests reset it when they need the
    // file without the fixture's own connection.
    std::shared_ptr<Datenbank> db;
    // The opening booking is always dated 15.03.2021. Tests choose their booking dates around that
    // day, so changing it shifts row orders and month filters further down.
    explicit Konto(Geld stand = Geld::ausCent(10000), const QString& name = QStringLiteral("Giro"))
    {
        ordner = Konten::ordner(Testrahmen::neuerOrdner() + QLatin1Char('/'));
        // The folder must exist first: creating an account does not make it and answers 76 for a
        // target folder that is not there, as anlegenUeberschreibtNie checks.
        QDir().mkpath(ordner);
        pfad = ordner + QLatin1Char('/') + Konten::dateiName(name);
        Konten::Stammdaten s;
        s.kontoName = name;
        s.bank = QStringLiteral("Sparkasse");
        s.stand = stand;
        // Zero means success. Any other code leaves db null, which the test sees when it checks or
        // uses the fixture.
        if (Konten::anlegen(kVorlage, pfad, s, QDate(2021, 3, 15)) != 0)
            return;
        QString meldung;
        db = Konten::oeffnen(pfad, &meldung);
    }
    // Inserts the row directly, without going through Konten. Amounts are euros, not cents, and an
    // expense is passed as a positive number in aus: 0 and 30 lower the balance by 30,00. The
    // opening booking has Nr 1, so the default 5 sorts after it on the same day.
    void buchen(const QString& datum, const QString& zweck, double ein, double aus, qint64 nr = 5)
    {
        QVERIFY(
            db->ausfuehren(QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {nr, datum, zweck, ein, aus}));
    }
};
// Makes the account "Giro" with an opening balance of 250, killed after the step given.
int kontoanleger(const QStringList& args)
{
    Programm::anmelden({QStringLiteral("Kassolo"), {}, {}, {}});
    // The first argument is the step to be killed after; the rest is the list returned by the
    // test's preparing lambda, here template and target path. The kill is armed before the account
    // is made so that its first step already counts.
    Absturz::nachSchrittToeten(args.value(0).toInt());
    Konten::Stammdaten s;
    s.kontoName = QStringLiteral("Giro");
    s.stand = Geld::ausCent(25000);
    // A run that is not killed ends with 0, or with 3 when the account could not be made.
    return Konten::anlegen(args.value(1), args.value(2), s, QDate(2021, 3, 15)) == 0 ? 0 : 3;
}
// A namespace-scope object registers the helper during static initialisation, before main runs.
// The string must match the one given to Absturz::jederSchritt.
Testrahmen::HelferAnmeldung kontoanlegerAnmeldung("kontoanleger", kontoanleger);

// Writes the balance 250,00 into the balance file, killed after the step given.
int saldoschreiber(const QStringList& args)
{
    Programm::anmelden({QStringLiteral("Kassolo"), {}, {}, {}});
    // Armed before the write, as in kontoanleger. The only further argument is the balance file,
    // which the test has already filled with 100,00, so old and new content can be told apart.
    Absturz::nachSchrittToeten(args.value(0).toInt());
    return Konten::saldoSchreiben(args.value(1), Geld::ausCent(25000)) ? 0 : 3;
}
Testrahmen::HelferAnmeldung saldoschreiberAnmeldung("saldoschreiber", saldoschreiber);
} // namespace

// Tests that touch files begin in a folder of their own from Testrahmen::neuerOrdner, so leftovers
// of one cannot change the listing another compares. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class KontenTest : public QObject
{
    Q_OBJECT
private slots:
    void neuesKontoMitAnfangsstand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("standText");
        QTest::addColumn<double>("einnahmen");
        QTest::addColumn<double>("ausgaben");
        // The blanks around the name are deliberate: they must vanish from the file name but
        // survive in the master data.
        QTest::newRow("0") << QStringLiteral("  Giro  ") << QStringLiteral("0,00") << 0.0 << 0.0;
        // A negative opening balance becomes an expense with a positive amount: -150 is stored as
        // Einnahmen 0 and Ausgaben 150, never as a negative income.
        QTest::newRow("-150") << QStringLiteral("Giro") << QStringLiteral("-150") << 0.0 << 150.0;
        QTest::newRow("1.234,50") << QStringLiteral("Giro") << QStringLiteral("1.234,50") << 1234.5 << 0.0;
    }
    void neuesKontoMitAnfangsstand()
    {
        QFETCH(QString, name);
        QFETCH(QString, standText);
        QFETCH(double, einnahmen);
        QFETCH(double, ausgaben);
        const QString ordner = Konten::ordner(Testrahmen::neuerOrdner() + QLatin1Char('/'));
        QVERIFY(QDir().mkpath(ordner));
        const QString pfad = ordner + QLatin1Char('/') + Konten::dateiName(name);
        // Holds for each row, so "  Giro  " and "Giro" lead to the same file.
        QCOMPARE(QFileInfo(pfad).fileName(), QStringLiteral("Konto Giro.zkk"));
        Konten::Stammdaten s;
        s.kontoName = name;
        s.bank = QStringLiteral("Sparkasse");
        s.kontNr = QStringLiteral("4711");
        QVERIFY(Konten::standLesen(standText, &s.stand));
        QCOMPARE(Konten::anlegen(kVorlage, pfad, s, QDate(2021, 3, 15)), 0);
        // The account arrives complete, with nothing beside it.
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Konto Giro.zkk")});
        QString meldung;
        auto db = Konten::oeffnen(pfad, &meldung);
        QVERIFY2(db, qPrintable(meldung));

        RecordSet stamm(db), buchungen(db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        QVERIFY(buchungen.setRecordSource(Konten::buchungenQuelle()));
        QCOMPARE(stamm.recordCount(), 1);
        QCOMPARE(stamm.text(QStringLiteral("KontoName")), name); // blanks kept in the master data
        // The stored balance carries the sign that the two booking columns do not: for the row
        // "-150" it is 0 - 150 = -150.
        QCOMPARE(stamm.zahl(QStringLiteral("KontoStand")), einnahmen - ausgaben);
        QCOMPARE(buchungen.recordCount(), 1);
        QCOMPARE(buchungen.ganzzahl(QStringLiteral("Nr")), qint64(1));
        QCOMPARE(buchungen.datum(QStringLiteral("Datum")), QDate(2021, 3, 15));
        QCOMPARE(buchungen.text(QStringLiteral("Verwendungszweck")), QStringLiteral("Übernahme Kontostand"));
        QCOMPARE(buchungen.zahl(QStringLiteral("Einnahmen")), einnahmen);
        QCOMPARE(buchungen.zahl(QStringLiteral("Ausgaben")), ausgaben);
        // This value is summed from the bookings, while KontoStand above is a stored field. In a
        // new account the two must agree.
        QCOMPARE(Konten::kontoStand(*db), Geld::ausDouble(einnahmen - ausgaben));
    }

    void anlegenUeberschreibtNie()
    {
        Konto k;
        QVERIFY(k.db);
        k.buchen(QStringLiteral("2021-03-16"), QStringLiteral("Miete"), 0, 500);
        // The connection is dropped before the bytes are taken, so both readings see the file
        // without the fixture holding it open.
        k.db.reset();
        const QByteArray vorher = bytes(k.pfad);
        const Konten::Stammdaten s;
        // 32001 is the answer when the target already exists. The booking added above makes the
        // account differ from a new one, so the byte comparison would notice a replaced file.
        QCOMPARE(Konten::anlegen(kVorlage, k.pfad, s, QDate(2021, 3, 15)), 32001);
        QCOMPARE(bytes(k.pfad), vorher);
        QVERIFY(Konten::kopierFehlerText(k.pfad, 32001)
                    .endsWith(QStringLiteral("kopiert werden! Die Datei  ") + k.pfad +
                              QStringLiteral("  existiert bereits!")));
        // 53 stands for a template that does not exist. The target must not appear even as an
        // empty file, which the check after it covers.
        QCOMPARE(Konten::anlegen(kVorlage + QStringLiteral(".fehlt"), k.ordner + QStringLiteral("/Konto Neu.zkk"), s,
                                 QDate(2021, 3, 15)),
                 53);
        QVERIFY(!QFileInfo::exists(k.ordner + QStringLiteral("/Konto Neu.zkk")));
        // 76 stands for a target folder that does not exist; the folder is not created on the way.
        QCOMPARE(Konten::anlegen(kVorlage, k.ordner + QStringLiteral("/fehlt/Konto Neu.zkk"), s, QDate(2021, 3, 15)),
                 76);
        // A template that cannot take the data leaves nothing behind.
        const QString falsch = k.ordner + QStringLiteral("/falsch.zkx");
        // Plain text can be copied like any template but not opened as a database, so this attempt
        // gets past the copy and fails at the first opening, with its own code.
        schreiben(falsch, "keine Datenbank");
        QString grund;
        QCOMPARE(Konten::anlegen(falsch, k.ordner + QStringLiteral("/Konto Neu.zkk"), s, QDate(2021, 3, 15), &grund),
                 Konten::ErsteOeffnungFehlgeschlagen);
        // The reason has to name the account the user asked for, whatever file the work was done
        // on.
        QVERIFY2(grund.contains(QStringLiteral("Konto Neu.zkk")), qPrintable(grund));
        // The two entries are the fixture's account and falsch.zkx itself; a half-made "Konto
        // Neu.zkk" or a hidden working file would make it three.
        QCOMPARE(QDir(k.ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
        QVERIFY(Konten::kopierFehlerText(QStringLiteral("/x/Konto A.zkk"), 76)
                    .endsWith(QStringLiteral("existiert nicht!")));
        QVERIFY(Konten::kopierFehlerText(QStringLiteral("/x/Konto A.zkk"), 53)
                    .endsWith(QStringLiteral("kopiert werden! ")));
    }

    // Killed right after any durable step, a new account is not there at all or there
    // complete (master data and opening balance), never a bare template under its name.
    void anlegenNachAbbruch()
    {
        Programm::anmelden({QStringLiteral("Kassolo"), {}, {}, {}});
        QString ordner;
        QSet<QString> gesehen;
        // The first lambda prepares a folder and returns the helper's arguments; the second
        // examines what the kill left. Both share ordner by reference, so the check looks at the
        // folder prepared last. The result is the number of steps, and gesehen collects the
        // outcomes over all runs.
        const int schritte = Absturz::jederSchritt(
            "kontoanleger",
            [&] {
                ordner = Konten::ordner(Testrahmen::neuerOrdner() + QLatin1Char('/'));
                // QVERIFY leaves with a plain return, which does not compile in a lambda that
                // returns a list; hence GELINGT here.
                GELINGT(QDir().mkpath(ordner));
                return QStringList{kVorlage, ordner + QStringLiteral("/Konto Giro.zkk")};
            },
            [&](int schritt) {
                // Has to come before the listing. A kill may leave a working file behind, and only
                // what remains after the clearing is judged.
                Dateikopie::verwaisteEntfernen(ordner); // as the next start does
                const QStringList da = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                // An empty folder is a valid outcome: the kill came before the account got its
                // name.
                if (da.isEmpty()) {
                    gesehen << QStringLiteral("nichts");
                    return;
                }
                QCOMPARE(da, QStringList{QStringLiteral("Konto Giro.zkk")});
                const QString pfad = ordner + QStringLiteral("/Konto Giro.zkk");
                // Runs before this test opens the database, so it judges the file before that
                // opening can touch it. The step number is the failure message, which tells where
                // to look.
                QVERIFY2(Absturz::pruefen(pfad).isEmpty(), qPrintable(QString::number(schritt)));
                auto db = Konten::oeffnen(pfad, nullptr);
                QVERIFY(db);
                RecordSet stamm(db), buchungen(db);
                QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
                QVERIFY(buchungen.setRecordSource(Konten::buchungenQuelle()));
                QVERIFY2(stamm.text(QStringLiteral("KontoName")) == QLatin1String("Giro"),
                         qPrintable(QStringLiteral("Schritt %1: leere Vorlage unter dem Namen").arg(schritt)));
                QCOMPARE(buchungen.text(QStringLiteral("Verwendungszweck")), QStringLiteral("Übernahme Kontostand"));
                QCOMPARE(buchungen.zahl(QStringLiteral("Einnahmen")), 250.0);
                gesehen << QStringLiteral("ganz");
            });
        // Guards the test itself: with too few steps the kills would hardly have reached the
        // inside of the operation.
        QVERIFY(schritte > 3);
        // Both outcomes must have occurred. If only one did, the kills all fell on the same side
        // of the moment the account appears, and the checks above would have proved little.
        QCOMPARE(gesehen, (QSet<QString>{"nichts", "ganz"}));
    }

    // Killed while a balance file is written (after a booking, a CSV import taken over, an
    // account made or deleted), the account folder holds the old or the new balance and,
    // once the next start has cleared it, nothing beside them, at once after the kill.
    void saldoNachAbbruch()
    {
        Programm::anmelden({QStringLiteral("Kassolo"), {}, {}, {}});
        QString datei;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "saldoschreiber",
            [&] {
                const QString ordner = Konten::ordner(Testrahmen::neuerOrdner() + QLatin1Char('/'));
                GELINGT(QDir().mkpath(ordner));
                datei = ordner + QStringLiteral("/Konto Giro.txt");
                // Each run starts from a balance of 100,00 written without a kill; the helper then
                // replaces it with 250,00.
                GELINGT(Konten::saldoSchreiben(datei, Geld::ausCent(10000)));
                return QStringList{datei};
            },
            [&](int schritt) {
                const QString ordner = QFileInfo(datei).path();
                // Here the pattern for balance files is passed as well, because the interrupted
                // write concerns a .txt file and not an account.
                Dateikopie::verwaisteEntfernen(ordner, {QStringLiteral("*.txt")}); // as the next start does
                QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                         QStringList{QStringLiteral("Konto Giro.txt")});
                Geld stand;
                QVERIFY2(Konten::saldoLesen(datei, &stand), qPrintable(QString::number(schritt)));
                QVERIFY2(stand == Geld::ausCent(10000) || stand == Geld::ausCent(25000),
                         qPrintable(QString::number(schritt)));
                gesehen << (stand == Geld::ausCent(10000) ? QStringLiteral("alt") : QStringLiteral("neu"));
            });
        QVERIFY(schritte > 1);
        QCOMPARE(gesehen, (QSet<QString>{"alt", "neu"}));
        // datei still names the file of the last run, which must hold the new balance: 25000 cents
        // are written as 250.00.
        QCOMPARE(dateiInhalt(datei), QByteArray("\"250.00\"\r\n"));
    }

    void schreibgeschuetztWirdBeschreibbar()
    {
        Konto k;
        // The connection goes first, because on common systems a handle opened earlier keeps its
        // write access after the permissions change.
        k.db.reset();
        // setPermissions replaces the whole set, so naming only read rights takes the write right
        // away.
        QFile::setPermissions(k.pfad, QFile::ReadOwner | QFile::ReadUser);
        // Starts as true so that the later check for false proves that oeffnen has set it.
        bool nurLesen = true;
        QString meldung;
        auto db = Konten::oeffnen(k.pfad, &meldung, &nurLesen);
        QVERIFY(db);
        QVERIFY(!nurLesen);
        QVERIFY(QFileInfo(k.pfad).isWritable());
        QVERIFY(Konten::kontoStandSpeichern(*db, Geld::ausCent(1)));
    }

    void namen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("leer") << QString() << false;
        // A name of blanks only counts as empty, since blanks at the edges are not part of the
        // file name.
        QTest::newRow("nur Leerzeichen") << QStringLiteral("   ") << false;
        QTest::newRow("Schrägstrich") << QStringLiteral("a/b") << false;
        QTest::newRow("Rückstrich") << QStringLiteral("a\\b") << false;
        // Two dots are refused, while a single dot inside a name, as in "St. Jürgen" below, is
        // accepted.
        QTest::newRow("zwei Punkte") << QStringLiteral("..") << false;
        QTest::newRow("Tabulator eingefügt") << QStringLiteral("Gi\tro") << false;
        QTest::newRow("Zeilenumbruch eingefügt") << QStringLiteral("Giro\nNeu") << false;
        QTest::newRow("Anführung") << QStringLiteral("\"Giro\"") << false;
        QTest::newRow("Stern") << QStringLiteral("Giro*") << false;
        // Blanks at the edges are no error, as dateiName drops them.
        QTest::newRow("normal mit Leerzeichen") << QStringLiteral("  Giro Sparkasse ") << true;
        QTest::newRow("Umlaute und ein Punkt") << QStringLiteral("Bäckerei St. Jürgen") << true;
    }
    void namen()
    {
        QFETCH(QString, name);
        QFETCH(bool, gueltig);
        // nameFehler returns the message for the user; an empty text means that the name can be
        // used.
        QCOMPARE(Konten::nameFehler(name).isEmpty(), gueltig);
    }

    void dateiListe()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        // The content does not matter, as the list is made from names alone. The .txt file is
        // there to be left out.
        for (const char* n : {"Konto b.zkk", "Alt.zkk", "konto alt.zkk", "Konto A.zkk", "Konto C.txt"})
            schreiben(ordner + QLatin1Char('/') + QLatin1String(n), "x");
        // Sorted without regard to case: "konto alt" stands between "Konto A" and "Konto b", where
        // a plain comparison of characters would put it last.
        QCOMPARE(Konten::kontoDateien(ordner), (QStringList{"Alt.zkk", "Konto A.zkk", "konto alt.zkk", "Konto b.zkk"}));
        // Stricter than the list above: kontoDateien returns every .zkk file here, but
        // istKontoDatei also wants the prefix "Konto " with its capital letter.
        QVERIFY(!Konten::istKontoDatei(QStringLiteral("Alt.zkk")));
        QVERIFY(!Konten::istKontoDatei(QStringLiteral("konto alt.zkk")));
        QVERIFY(Konten::istKontoDatei(QStringLiteral("Konto A.zkk")));
        QCOMPARE(Konten::saldoDatei(ordner + QStringLiteral("/Konto A.zkk")), ordner + QStringLiteral("/Konto A.txt"));
    }

    void kontoStandUndSaldoDatei()
    {
        Konto k(Geld::ausCent(10000));
        k.buchen(QStringLiteral("2021-04-02"), QStringLiteral("Miete"), 0, 30);
        // 100,00 opening balance less 30,00 gives 70,00.
        QCOMPARE(Konten::kontoStand(*k.db), Geld::ausCent(7000));
        QCOMPARE(Konten::standText(Konten::kontoStand(*k.db)), QStringLiteral("70,00"));
        const QString saldo = Konten::saldoDatei(k.pfad);
        QVERIFY(Konten::saldoSchreiben(saldo, Geld::ausCent(7000)));
        // The balance file always has a decimal point, quotes and a CRLF, unlike standText, which
        // gives "70,00" for the same amount.
        QCOMPARE(bytes(saldo), QByteArray("\"70.00\"\r\n"));
        Geld g;
        QVERIFY(Konten::saldoLesen(saldo, &g));
        QCOMPARE(g, Geld::ausCent(7000));
        QVERIFY(Konten::saldoSchreiben(saldo, Geld::ausCent(-50)));
        // Below one euro the whole part is zero and cannot carry the sign, so it has to be written
        // separately: -50 cents become -0.50.
        QCOMPARE(bytes(saldo), QByteArray("\"-0.50\"\r\n"));

        // A month filter shows a part; the stored total stays the sum over all bookings.
        RecordSet rs(k.db);
        QVERIFY(rs.setRecordSource(Konten::monatsQuelle(4)));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(Konten::summe(rs), Geld::ausCent(-3000));
        QCOMPARE(Konten::kontoStand(*k.db), Geld::ausCent(7000));
        // kontoStand only computes; the field in the master data changes through this call.
        QVERIFY(Konten::kontoStandSpeichern(*k.db, Konten::kontoStand(*k.db)));
        RecordSet stamm(k.db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        QCOMPARE(stamm.zahl(QStringLiteral("KontoStand")), 70.0);

        // Replacing an amount (a pick from the category list) counts only the new amount.
        QVERIFY(rs.schreibeFelder(0, {{QStringLiteral("Einnahmen"), 0.0}, {QStringLiteral("Ausgaben"), 45.5}}));
        // Row 0 of the April filter is the rent. Its 30,00 is replaced by 45,50, so the balance is
        // 100,00 - 45,50 = 54,50 and not 24,50, which it would be if both amounts counted.
        QCOMPARE(Konten::kontoStand(*k.db), Geld::ausCent(5450));

        // Running balance follows the list order.
        QVERIFY(rs.setRecordSource(Konten::buchungenQuelle()));
        // Row 0 is the opening booking of 15 March, row 1 the rent of 2 April. The value for a row
        // includes that row.
        QCOMPARE(Konten::laufenderSaldo(rs, 0), Geld::ausCent(10000));
        QCOMPARE(Konten::laufenderSaldo(rs, 1), Geld::ausCent(5450));
    }

    void summeAllerKonten()
    {
        // The account files made here hold only "x", so no total can come from opening them: what
        // counts is the balance files and the balance passed in for the open account.
        const QString ordner = Testrahmen::neuerOrdner();
        for (const char* n : {"Konto A.zkk", "Konto B.zkk", "Konto C.zkk", "Konto D.zkk"})
            schreiben(ordner + QLatin1Char('/') + QLatin1String(n), "x");
        schreiben(ordner + QStringLiteral("/Konto A.txt"), "\"1.234,56\"\r\n"); // older German file
        schreiben(ordner + QStringLiteral("/Konto B.txt"), "\"kein Betrag\"\r\n");
        schreiben(ordner + QStringLiteral("/Konto D.txt"), "\"10.00\"\r\n");
        // C is the open account and has no balance file yet.
        const auto s = Konten::summeAllerKonten(ordner, QStringLiteral("Konto C.zkk"), Geld::ausCent(7000));
        // 1.234,56 from A, 70,00 passed in for C and 10,00 from D make 1.314,56. The unreadable
        // file of B adds nothing and clears vollstaendig, so the caller can tell that the total is
        // partial.
        QCOMPARE(s.betrag, Geld::ausCent(123456 + 7000 + 1000));
        QVERIFY(!s.vollstaendig);
        // The balance of the open account is also written to its file during the summing.
        QCOMPARE(bytes(ordner + QStringLiteral("/Konto C.txt")), QByteArray("\"70.00\"\r\n"));
        // No file and an unreadable file are different cases: without one, B counts as zero, a
        // file with 0.00 is made, and the total is complete again.
        QFile::remove(ordner + QStringLiteral("/Konto B.txt"));
        const auto t = Konten::summeAllerKonten(ordner, QStringLiteral("Konto C.zkk"), Geld::ausCent(7000));
        QVERIFY(t.vollstaendig);
        QCOMPARE(bytes(ordner + QStringLiteral("/Konto B.txt")), QByteArray("\"0.00\"\r\n"));
    }

    void nummerierenUndLoeschen()
    {
        Konto k;
        // The numbers 9, 7 and 3 run against the dates on purpose, so that numbering by date
        // differs from the order of entry.
        k.buchen(QStringLiteral("2021-03-10"), QStringLiteral("früh"), 0, 1, 9);
        k.buchen(QStringLiteral("2021-04-01"), QStringLiteral("April b"), 0, 1, 7);
        k.buchen(QStringLiteral("2021-04-01"), QStringLiteral("April a"), 0, 1, 3);
        // Under a month filter all bookings are numbered, in the order of Datum and Nr.
        RecordSet rs(k.db);
        QVERIFY(rs.setRecordSource(Konten::monatsQuelle(4)));
        QVERIFY(Konten::buchungenNummerieren(*k.db));
        QVERIFY(rs.setRecordSource(Konten::buchungenQuelle()));
        QStringList reihe;
        for (int z = 0; z < rs.recordCount(); ++z)
            reihe << rs.value(z, QStringLiteral("Verwendungszweck")).toString() + QLatin1Char('=') +
                         rs.value(z, QStringLiteral("Nr")).toString();
        // Numbering starts at 0. 10 March comes first despite its old Nr 9; the two bookings of 1
        // April share a date, so their old numbers decide, 3 before 7.
        QCOMPARE(reihe, (QStringList{"früh=0", "Übernahme Kontostand=1", "April a=2", "April b=3"}));

        // Deleting: the last row becomes current; a single row is emptied, not deleted.
        rs.setAbsolutePosition(1);
        // Row 1 is the opening booking. Of the three rows left, index 2 is the last.
        QVERIFY(Konten::buchungLoeschen(rs));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.absolutePosition(), 2);
        QVERIFY(rs.setRecordSource(Konten::monatsQuelle(3)));
        QCOMPARE(rs.recordCount(), 1);
        // What counts is the list shown, not the table: March has one row left while the April
        // bookings still exist, and that row is emptied. Its date stays, so it remains under the
        // March filter.
        QVERIFY(Konten::buchungLoeschen(rs));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("Verwendungszweck")), QString());
        QCOMPARE(rs.zahl(QStringLiteral("Ausgaben")), 0.0);
        QCOMPARE(rs.datum(QStringLiteral("Datum")), QDate(2021, 3, 10));
        QVERIFY(rs.setRecordSource(Konten::monatsQuelle(7)));
        QVERIFY(!Konten::buchungLoeschen(rs)); // an empty list changes nothing

        QVERIFY(rs.setRecordSource(Konten::buchungenQuelle()));
        // The new row becomes the current one at the end of the list, so the form can go straight
        // on with it.
        QVERIFY(Konten::neueBuchung(rs, QDate(2021, 5, 1), 12));
        QCOMPARE(rs.absolutePosition(), rs.recordCount() - 1);
        QCOMPARE(rs.datum(QStringLiteral("Datum")), QDate(2021, 5, 1));
        QCOMPARE(rs.ganzzahl(QStringLiteral("Nr")), qint64(12));
    }

    void monatsTage_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("Februar 2024") << 2 << 2024 << 29;
        // Divisible by 100 but not by 400, hence no leap year; 2000 below is divisible by 400 and
        // is one.
        QTest::newRow("Februar 2100") << 2 << 2100 << 28;
        QTest::newRow("Februar 2000") << 2 << 2000 << 29;
        QTest::newRow("April 2025") << 4 << 2025 << 30;
        // A month outside 1 to 12 is answered with 31 instead of an error.
        QTest::newRow("Monat 13") << 13 << 2024 << 31;
        QTest::newRow("Monat 0") << 0 << 2024 << 31;
    }
    void monatsTage()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, tage);
        QCOMPARE(Konten::DayOfMonthCount(monat, jahr), tage);
    }

    void datumsListe()
    {
        // The list has 31 entries whatever the month. February 2024 fills indices 0 to 28 and
        // leaves the last two empty, so an index always means the same day.
        const QStringList l = Konten::datumsListe(2, 2024);
        QCOMPARE(l.size(), 31);
        QCOMPARE(l.at(0), QStringLiteral("01.2.2024"));
        QCOMPARE(l.at(9), QStringLiteral("10.2.2024"));
        QCOMPARE(l.at(28), QStringLiteral("29.2.2024"));
        QCOMPARE(l.at(29), QString());
        QCOMPARE(l.at(30), QString());
        // Ties the list to the reader: its mixed form, with a padded day and an unpadded month,
        // must be readable as a booking date, while the empty entries must not be taken for one.
        QCOMPARE(Datum::lesen(l.at(0), Datum::Buchung), std::optional<QDate>(QDate(2024, 2, 1)));
        QVERIFY(!Datum::lesen(QString(), Datum::Buchung));
        QVERIFY(!Datum::lesen(QStringLiteral("30.2.2024"), Datum::Buchung));
    }

    void betraege_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("landCode");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("Komma") << QStringLiteral("12,5") << 49 << true << qint64(1250);
        QTest::newRow("gruppiert") << QStringLiteral("1.234,50") << 49 << true << qint64(123450);
        // With 49 the comma is the decimal sign and the point only groups thousands, so "1.234,50"
        // is read and "1.5" is refused rather than taken as 15 or 1,50. With 41 the point is the
        // decimal sign.
        QTest::newRow("Punkt bei 49") << QStringLiteral("1.5") << 49 << false << qint64(0);
        QTest::newRow("Punkt bei 41") << QStringLiteral("1.5") << 41 << true << qint64(150);
        QTest::newRow("Komma bei 41") << QStringLiteral("1,5") << 41 << false << qint64(0);
        QTest::newRow("Trenner am Ende") << QStringLiteral("7,") << 49 << true << qint64(700);
        QTest::newRow("Trenner am Anfang") << QStringLiteral(".25") << 41 << true << qint64(25);
        // An empty field is the amount zero, not an error.
        QTest::newRow("leer") << QString() << 49 << true << qint64(0);
        QTest::newRow("Buchstaben") << QStringLiteral("12a") << 49 << false << qint64(0);
    }
    void betraege()
    {
        QFETCH(QString, text);
        QFETCH(int, landCode);
        QFETCH(bool, lesbar);
        QFETCH(qint64, cent);
        // Starts at -1 cent, which no row expects, so a readable text must really have set the
        // value, even where it is zero.
        Geld g = Geld::ausCent(-1);
        QCOMPARE(Konten::betragLesen(text, landCode, &g), lesbar);
        if (lesbar)
            QCOMPARE(g, Geld::ausCent(cent));
        // Every text the key filter lets through is readable.
        bool tippbar = true;
        // Works in one direction only. "1.5" with 49 is unreadable, so the filter must refuse at
        // least one of its characters; a readable text may still contain characters that cannot be
        // typed. The empty text passes the loop and therefore has to be readable.
        for (const QChar c : text)
            tippbar = tippbar && Konten::betragTasteErlaubt(c, landCode);
        if (tippbar)
            QVERIFY(lesbar);
    }

    void filter()
    {
        Konto k;
        k.buchen(QStringLiteral("2021-03-01"), QStringLiteral("Miete"), 0, 500);
        k.buchen(QStringLiteral("2020-03-05"), QStringLiteral("Mieterhöhung"), 0, 20);
        k.buchen(QStringLiteral("2021-04-01"), QStringLiteral("miete Garage"), 0, 50);
        k.buchen(QStringLiteral("2021-04-02"), QStringLiteral("ÄRZTIN"), 0, 10);
        k.buchen(QStringLiteral("2021-04-03"), QStringLiteral("Lohn 100%_x"), 2000, 0);
        RecordSet rs(k.db);
        // The search finds the text anywhere and ignores case: "Miete", "Mieterhöhung" and "miete
        // Garage" match, together 500 + 20 + 50 = 570,00 of expenses.
        QVERIFY(Konten::zweckFilter(rs, QStringLiteral("Miete")));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.value(0, QStringLiteral("Verwendungszweck")).toString(), QStringLiteral("Mieterhöhung")); // by date
        QCOMPARE(Konten::summe(rs), Geld::ausCent(-57000));
        // Ignoring case must include umlauts: "ärzt" has to find "ÄRZTIN", which a comparison that
        // folds only ASCII letters would miss.
        QVERIFY(Konten::zweckFilter(rs, QStringLiteral("ärzt")));
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(Konten::zweckFilter(rs, QStringLiteral("0%_")));
        QCOMPARE(rs.recordCount(), 1); // pattern characters count literally
        // Quotes and SQL words in the search text are searched for like any other text. If they
        // reached the statement as SQL, every booking would be listed.
        QVERIFY(Konten::zweckFilter(rs, QStringLiteral("' OR 1=1 --")));
        QCOMPARE(rs.recordCount(), 0);

        QVERIFY(rs.setRecordSource(Konten::monatsQuelle(3)));
        QCOMPARE(rs.recordCount(), 3); // March of every year, the opening booking included
        // Answered from the rows of the set passed in: the table has bookings in April, but under
        // the March filter the answer for 4 is no.
        QVERIFY(Konten::monatHatBuchungen(rs, 3));
        QVERIFY(!Konten::monatHatBuchungen(rs, 4));
        // The purposes follow the rows, thus by date: 5 March 2020, 1 March 2021, 15 March 2021.
        QCOMPARE(Konten::verwendungsListe(rs),
                 (QStringList{"Mieterhöhung", "Miete", QStringLiteral("Übernahme Kontostand")}));
    }

    void druckFusszeilen()
    {
        // The balance arrives here as finished text, whereas auswahlFusszeile works it out from
        // its two amounts: 150,00 - 30,00 = 120,00.
        QCOMPARE(Konten::druckFusszeile(QDate(2021, 3, 15), QStringLiteral("1.234,56")),
                 QStringLiteral("Ausdruck vom  15.03.2021   Saldo  1.234,56"));
        QCOMPARE(Konten::auswahlFusszeile(Geld::ausCent(15000), Geld::ausCent(3000)),
                 QStringLiteral("[Werte nur für ausgewählte Konten]   Einnahmen: 150,00       Ausgaben: 30,00        "
                                "Saldo: 120,00"));
        // More expenses than income give a negative balance with a leading minus.
        QVERIFY(Konten::auswahlFusszeile(Geld::ausCent(1000), Geld::ausCent(3000))
                    .endsWith(QStringLiteral("Saldo: -20,00")));
    }

    void csvLTrim()
    {
        // Leading characters are removed as long as they match, not just once, so both minus signs
        // go.
        QCOMPARE(Konten::LTrim(QStringLiteral("--12,50"), QStringLiteral("-")), QStringLiteral("12,50"));
        QCOMPARE(Konten::LTrim(QStringLiteral("12,50"), QStringLiteral("-")), QStringLiteral("12,50"));
        QCOMPARE(Konten::LTrim(QStringLiteral("-"), QStringLiteral("-")), QString());
        // Only what is named is removed: the blank after "abab" ends the trimming and stays.
        QCOMPARE(Konten::LTrim(QStringLiteral("abab c"), QStringLiteral("ab")), QStringLiteral(" c"));
    }

    void csvWerte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("negativ") << QStringLiteral("-500,00") << true << qint64(-50000);
        // Bank files may put the minus behind the amount; it counts the same as one in front. With
        // both, as in "-5-" below, the text is refused instead of the signs cancelling out.
        QTest::newRow("Minus hinten") << QStringLiteral("12,50-") << true << qint64(-1250);
        QTest::newRow("Plus") << QStringLiteral("+3,00") << true << qint64(300);
        QTest::newRow("gruppiert") << QStringLiteral("-1.234,56") << true << qint64(-123456);
        QTest::newRow("Euro") << QStringLiteral("7,00 €") << true << qint64(700);
        QTest::newRow("zwei Minus") << QStringLiteral("-5-") << false << qint64(0);
        QTest::newRow("Wort") << QStringLiteral("Betrag") << false << qint64(0);
        // An amount beyond the range of Geld counts as unreadable, so no wrapped or cut value can
        // reach a booking.
        QTest::newRow("mehr als der Typ fasst") << QStringLiteral("934999999999999,99") << false << qint64(0);
    }
    void csvWerte()
    {
        QFETCH(QString, text);
        QFETCH(bool, lesbar);
        QFETCH(qint64, cent);
        Geld g;
        QCOMPARE(Konten::csvBetragLesen(text, &g), lesbar);
        if (lesbar)
            QCOMPARE(g, Geld::ausCent(cent));
        // These date checks do not depend on the row. The reader for bank files takes the German
        // and the ISO form but refuses a day that does not exist.
        QCOMPARE(Datum::lesen(QStringLiteral("01.03.2021"), Datum::Bankdatei), std::optional<QDate>(QDate(2021, 3, 1)));
        QVERIFY(Datum::lesen(QStringLiteral("2021-03-02"), Datum::Bankdatei));
        QVERIFY(!Datum::lesen(QStringLiteral("31.02.2021"), Datum::Bankdatei));
    }

    void csvImport()
    {
        // The braces are needed: with parentheses, Konto k(Geld()) would declare a function. The
        // zero opening balance leaves the final balance to the imported rows alone.
        Konto k{Geld()};
        // The sample mixes the cases: a comment line before the header, blank lines, a separator
        // and doubled quotes inside a quoted field, a minus at the end, a row without its last
        // field, and rows whose date or amount cannot be used.
        const QList<QStringList> zeilen =
            CsvDatei::zerlegen(QStringLiteral("#Kontoauszug;x\r\n"
                                              "Buchungstag;Text;Betrag;Info\r\n"
                                              "01.03.2021;Miete;-500,00;\r\n"
                                              "\r\n"
                                              "02.03.2021;\"Gehalt; März\";2000,00;\"Firma \"\"A\"\"\"\r\n"
                                              "03.03.2021;Bäcker;12,50-\r\n"
                                              "kein Datum;Fehler;1,00\r\n"
                                              "04.03.2021;Fehler;zwölf\r\n"
                                              "01.12.2026;Miete;934999999999999,99\r\n"
                                              "#05.03.2021;Kommentar ist Daten;0,00\r\n"
                                              "\r\n"));
        // The comment line stays in the parsed list at index 0 and is only passed over in the
        // search for the header, which is why the header is at 1.
        const int kopf = Konten::kopfZeile(zeilen);
        QCOMPARE(kopf, 1);
        QCOMPARE(zeilen.at(kopf), (QStringList{"Buchungstag", "Text", "Betrag", "Info"}));
        Konten::CsvZuordnung z;
        // The values are column indices counted from 0, in the order of the header above.
        z.datum = 0;
        z.zweck = 1;
        z.betrag = 2;
        z.anmerkung = 3;
        // The '#' line is a data line; its date cannot be read.
        const Konten::CsvErgebnis e = Konten::csvImportieren(*k.db, zeilen, kopf, z);
        QVERIFY2(e.ok, qPrintable(e.fehler));
        // Bad rows do not stop the import, and ok stays true. Rent, salary and baker go in; "kein
        // Datum", "zwölf", the oversized amount and the '#' row are counted as faulty, the blank
        // lines not at all.
        QCOMPARE(e.importiert, 3);
        QCOMPARE(e.fehlerhaft, 4);
        QCOMPARE(Konten::csvBericht(e), QStringLiteral("3 Buchungen importiert, 4 Zeilen mit Fehlern"));
        RecordSet rs(k.db);
        QVERIFY(rs.setRecordSource(Konten::buchungenQuelle()));
        QCOMPARE(rs.recordCount(), 4);
        // The opening booking of 15.03.2021 comes after the imported days.
        rs.setAbsolutePosition(0);
        QCOMPARE(rs.text(QStringLiteral("Verwendungszweck")), QStringLiteral("Miete"));
        // The sign of the bank amount chooses the column: -500,00 becomes an expense of 500 with
        // an income of 0.
        QCOMPARE(rs.zahl(QStringLiteral("Ausgaben")), 500.0);
        QCOMPARE(rs.zahl(QStringLiteral("Einnahmen")), 0.0);
        rs.setAbsolutePosition(1);
        QCOMPARE(rs.text(QStringLiteral("Verwendungszweck")), QStringLiteral("Gehalt; März"));
        QCOMPARE(rs.zahl(QStringLiteral("Einnahmen")), 2000.0);
        QCOMPARE(rs.text(QStringLiteral("Anmerkung")), QStringLiteral("Firma \"A\""));
        rs.setAbsolutePosition(2);
        QCOMPARE(rs.zahl(QStringLiteral("Ausgaben")), 12.5);
        // Imported rows get rising numbers in the order of the file, so the third has a higher Nr
        // than the first.
        QVERIFY(rs.ganzzahl(QStringLiteral("Nr")) > rs.value(0, QStringLiteral("Nr")).toLongLong());
        QCOMPARE(rs.value(3, QStringLiteral("Verwendungszweck")).toString(), QStringLiteral("Übernahme Kontostand"));
        // 2000,00 - 500,00 - 12,50 = 1.487,50. The second import below must leave this amount as
        // it is.
        QCOMPARE(Konten::kontoStand(*k.db), Geld::ausCent(200000 - 50000 - 1250));

        // Only comment lines: no header, nothing imported.
        const auto nurKommentar =
            Konten::csvImportieren(*k.db, CsvDatei::zerlegen(QStringLiteral("#a\r\n#b\r\n")),
                                   Konten::kopfZeile(CsvDatei::zerlegen(QStringLiteral("#a\r\n#b"))), z);
        QVERIFY(!nurKommentar.ok);
        QCOMPARE(Konten::kontoStand(*k.db), Geld::ausCent(148750));
    }
};

// The include after this line is needed because a class with Q_OBJECT is defined in a .cpp file:
// the code moc generates for it must be compiled here, where the class is visible.
TESTKLASSE(KontenTest)
#include "test_konten.moc"
