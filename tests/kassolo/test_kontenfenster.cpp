/*
 * Runs the account chooser, the account window, the note window and the CSV import against real
 * files in a scratch folder. A test sets up a KontenWelt, makes accounts through the chooser,
 * drives a window by calling its handlers directly, and then checks what it shows against what the
 * reopened file and the balance text file hold. Dialogs do not wait for a user: answers are queued
 * beforehand in Dialoge::skript(), and the messages are read back from its log. That script, the
 * window hooks and the global paths are shared by the whole process, so answers and hooks must be
 * set before the click that needs them.
 */
#include "absturz.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "datenbank/datenbank.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "tabellen/flexgridhtml.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"

#include "accounts/frmbankkneu.h"
#include "accounts/frmcsv.h"
#include "accounts/frmkonten.h"
#include "accounts/frmmemokto.h"
#include "accounts/konten.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QtTest>

using namespace kassolo;

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike. The comparisons below expect content, so they fail in both cases.
QByteArray bytes(const QString& pfad)
{
    QFile d(pfad);
    return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
}

// Replaces the whole content; the bytes are on disk once the local QFile closes at the end. A
// failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile d(pfad);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write(inhalt);
}

// A scratch data folder with the account template in the program folder; the chooser's
// hand-over to the account window is recorded instead of shown.
struct KontenWelt {
    // Declared first and so destroyed last of the members, after the destructor body has cleaned
    // up the windows.
    KassoloUmgebung u;
    // Account paths handed over by the chooser, oldest first. Making an account adds one, and so
    // does opening one from the list.
    QStringList gezeigt;
    KontenWelt()
    {
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Konto.zkx"), u.prog + QStringLiteral("Konto.zkx"));
        Global::gDatenPfad = u.datenPfad();
        Global::gProgPfad = u.prog;
        QDir().mkpath(ordner());
        // The lambda keeps the address of this object, so a KontenWelt must stay where it was
        // built, and the hook has to be cleared before the object dies.
        frmBankkNeu::kontoFensterHook = [this](QWidget*, const QString& pfad) { gezeigt << pfad; };
    }
    // The hooks are static and would otherwise survive into the next test, pointing at dead
    // locals. The CSV and note hooks are set by single tests but cleared here, so that a test
    // which stops at a failed check leaves none behind.
    ~KontenWelt()
    {
        frmBankkNeu::kontoFensterHook = nullptr;
        frmKonten::csvFensterHook = nullptr;
        frmKonten::memoFensterHook = nullptr;
        fensterAufraeumen();
    }
    QString ordner() const { return Konten::ordner(u.datenPfad()); }
    // Works from the name alone and does not look at the disk. Konten::dateiName adds the prefix
    // and the ending: "Giro" becomes "Konto Giro.zkk".
    QString pfad(const QString& name) const { return ordner() + QLatin1Char('/') + Konten::dateiName(name); }
    // A new account as the chooser creates it.
    QString anlegen(const QString& name, const QString& stand = QStringLiteral("100"))
    {
        // Goes through the real chooser, so all its checks apply and its messages land in the log.
        // The path returned is worked out from the name even when the chooser refused; a caller
        // that expects a refusal must look at gezeigt and fragen().
        frmBankkNeu f(laufendesHauptfenster()->offenesBuch(), 5);
        f.show();
        tippen(&f, "txtKtoName", name);
        f.txtKtoStand->setText(stand);
        f.Command1_Click();
        return pfad(name);
    }
    // The texts of the dialogs logged so far, in the order they appeared. The log keeps growing
    // until it is cleared or restarted, so tests that count messages start it afresh first.
    QStringList fragen() const
    {
        QStringList l;
        for (const auto& q : Dialoge::skript().protokoll)
            l << q.text;
        return l;
    }
};

// The master data of an account typed in the chooser.
Konten::Stammdaten stammdaten(const QString& name, Geld stand)
{
    // Only name and balance are filled in; the other fields keep their defaults.
    Konten::Stammdaten s;
    s.kontoName = name;
    s.stand = stand;
    return s;
}

// The caller owns the window. Tests create it after their KontenWelt, so it is destroyed first,
// while the folder and the hooks are still there.
std::unique_ptr<frmKonten> kontoFenster(const QString& pfad)
{
    auto f = std::make_unique<frmKonten>(pfad, nullptr);
    f->show();
    f->activateWindow();
    (void)QTest::qWaitForWindowActive(f.get()); // offscreen may never report it; the test goes on
    return f;
}
} // namespace

// Each test builds its own KontenWelt, so no account made in one of them is needed by another.
class KontenFensterTest : public QObject
{
    Q_OBJECT
private slots:
    void waehlerLeererOrdner()
    {
        KontenWelt w;
        // The KontenWelt constructor has already made the folder; it is removed again so that the
        // chooser has to make it.
        QDir(w.ordner()).removeRecursively();
        frmBankkNeu f(laufendesHauptfenster()->offenesBuch(), 5);
        f.show();
        QVERIFY(QFileInfo(w.ordner()).isDir()); // made at load
        QCOMPARE(f.filFiles->count(), 0);
        QCOMPARE(f.txtKtoStand->text(), QStringLiteral("0,00"));
        // With no account in the list, both buttons may only report. The two texts differ: opening
        // adds the advice to create an account first, deleting does not.
        f.cmdOK_Click();
        f.cmdDelete_Click();
        QCOMPARE(w.fragen(), (QStringList{"Es wurde keine Datei ausgewählt!\rLegen Sie zuerst ein Bankkonto an.",
                                          "Es wurde keine Datei ausgewählt!"}));
        QVERIFY(w.gezeigt.isEmpty());
    }

    void waehlerLegtAnUndOeffnet()
    {
        KontenWelt w;
        // Blanks around the name and a negative balance in one go: the blanks are dropped from the
        // file name but kept in the stored account name, and "-150" has to arrive as -15000 cents.
        const QString pfad = w.anlegen(QStringLiteral("  Giro  "), QStringLiteral("-150"));
        // Creating an account hands it over at once, without a second click on the open button.
        QCOMPARE(w.gezeigt, QStringList{pfad});
        QVERIFY(QFileInfo(pfad).isFile());
        QCOMPARE(QFileInfo(pfad).fileName(), QStringLiteral("Konto Giro.zkk"));
        {
            // The file arrives with the typed master data and opening balance.
            auto db = Konten::oeffnen(pfad, nullptr);
            // The inner block closes this connection before the next chooser lists and opens the
            // same file.
            QVERIFY(db);
            RecordSet stamm(db);
            QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
            QCOMPARE(stamm.text(QStringLiteral("KontoName")), QStringLiteral("  Giro  "));
            QCOMPARE(stamm.geld(QStringLiteral("KontoStand")), Geld::ausCent(-15000));
            // The account window has not run yet, since the hook only recorded the path. Even so,
            // the computed balance must already agree with the stored field.
            QCOMPARE(Konten::kontoStand(*db), Geld::ausCent(-15000));
        }

        // The list shows it; opening hands it over.
        frmBankkNeu f(laufendesHauptfenster()->offenesBuch(), 5);
        f.show();
        QCOMPARE(f.lblFileName->text(), QStringLiteral("Konto Giro.zkk")); // the first entry chosen at activation
        QCOMPARE(Barrierefrei::name(f.lblFileName), QStringLiteral("Konto Giro.zkk"));
        f.cmdOK_Click();
        // Entry 0 came from creating the account, entry 1 comes from this click. value(1) gives an
        // empty string when there is no such entry, so a missing hand-over fails the comparison
        // instead of crashing.
        QCOMPARE(w.gezeigt.value(1), pfad);
    }

    // Each row is the list of answers given to the message that the file exists. Its length is
    // also the number of messages expected: "Wiederholen" tries again, finds the file still there
    // and asks a second time, so that row has two.
    void waehlerVorhandeneDatei_data()
    {
        QTest::addColumn<QList<Dialoge::Antwort>>("antworten");
        QTest::newRow("Abbrechen") << QList<Dialoge::Antwort>{Dialoge::Antwort::Abbrechen};
        QTest::newRow("Wiederholen, dann Abbrechen")
            << QList<Dialoge::Antwort>{Dialoge::Antwort::Wiederholen, Dialoge::Antwort::Abbrechen};
        QTest::newRow("Ignorieren") << QList<Dialoge::Antwort>{Dialoge::Antwort::Ignorieren};
    }
    // Whatever the answer, an existing account file must keep its bytes and must not be handed
    // over. Its content is plain text, so any attempt to rebuild it as an account would show.
    void waehlerVorhandeneDatei()
    {
        QFETCH(QList<Dialoge::Antwort>, antworten);
        KontenWelt w;
        const QString pfad = w.pfad(QStringLiteral("Giro"));
        schreiben(pfad, "alte Buchungen");
        // Queued before anlegen, because the message comes up inside its Command1_Click and takes
        // its answer there.
        Dialoge::skript().antworten = antworten;
        w.anlegen(QStringLiteral("Giro"));
        QCOMPARE(bytes(pfad), QByteArray("alte Buchungen"));
        QVERIFY(w.gezeigt.isEmpty());
        // Also guards the constLast below, which needs a list that is not empty: a failed
        // comparison ends the test here.
        QCOMPARE(w.fragen().size(), antworten.size());
        QVERIFY(w.fragen().constLast().endsWith(QStringLiteral("Die Datei  ") + pfad +
                                                QStringLiteral("  existiert bereits!")));
    }

    void waehlerNamenUndLoeschen()
    {
        KontenWelt w;
        // Has the right ending but lacks the "Konto " prefix, and it sorts before "Konto
        // Giro.zkk", so it becomes the entry chosen first.
        schreiben(w.ordner() + QStringLiteral("/Alt.zkk"), "x");
        w.anlegen(QStringLiteral("a..b")); // pasted: the key rules did not see it
        QVERIFY(w.gezeigt.isEmpty());
        QVERIFY(w.fragen().constLast().contains(QStringLiteral("zwei Punkte")));

        const QString pfad = w.anlegen(QStringLiteral("Giro"));
        // Written by hand so that the test can tell below whether deleting the account touches it.
        schreiben(Konten::saldoDatei(pfad), "\"100.00\"\r\n");
        // Starts the dialog log afresh: the refusal of "a..b" is still in it, and the next check
        // expects exactly one message.
        Dialoge::skriptStarten();
        frmBankkNeu f(laufendesHauptfenster()->offenesBuch(), 5);
        f.show(); // "Alt.zkk" is the first entry: refused at once
        QCOMPARE(w.fragen(), QStringList{"Dies ist kein gültiger Dateiname ! "});
        QVERIFY(f.lblFileName->text().isEmpty());
        // Row 0 is "Alt.zkk", row 1 the real account. The click handler is called by hand after
        // the row has been set.
        f.filFiles->setCurrentRow(1);
        f.filFiles_Click();
        QCOMPARE(f.lblFileName->text(), QStringLiteral("Konto Giro.zkk"));
        // First the refusal, then the consent: after "Abbrechen" the file must still be there, and
        // only "OK" removes it. The one entry left in the list afterwards is "Alt.zkk".
        Dialoge::skript().antworten = {Dialoge::Antwort::Abbrechen};
        f.cmdDelete_Click();
        QVERIFY(QFileInfo::exists(pfad));
        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        f.cmdDelete_Click();
        QVERIFY(!QFileInfo::exists(pfad));
        QVERIFY(QFileInfo::exists(Konten::saldoDatei(pfad))); // the balance file stays
        QCOMPARE(f.filFiles->count(), 1);
        QVERIFY(f.lblFileName->text().isEmpty());
    }

    // An account deleted after a crash and made anew under its name: the journal the old
    // file left goes with it and never lands on the new one.
    void loeschenNachAbsturzUndNeu()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        // Leaves the account as a crashed program would, so that the deletion below has more than
        // the account file to deal with.
        Absturz::hinterlassen(pfad);
        {
            // The block ends the chooser's life before the account is made again under the same
            // name.
            frmBankkNeu f(laufendesHauptfenster()->offenesBuch(), 5);
            f.show(); // the first entry is chosen
            QCOMPARE(f.lblFileName->text(), QStringLiteral("Konto Giro.zkk"));
            Dialoge::skript().antworten = {Dialoge::Antwort::OK};
            f.cmdDelete_Click();
        }
        QVERIFY(!QFileInfo::exists(pfad));
        // A different opening balance from the first time: if anything of the old file came
        // through, the balance read below would not be the 2500 cents of the new one.
        w.anlegen(QStringLiteral("Giro"), QStringLiteral("25"));
        QCOMPARE(Absturz::pruefen(pfad, true), QString());
        // Opened anew, so the balance is read from the file and not from anything the chooser
        // still holds.
        auto db = Konten::oeffnen(pfad, nullptr);
        QVERIFY(db);
        QCOMPARE(Konten::kontoStand(*db), Geld::ausCent(2500));
    }

    void kontoFensterErsteOeffnungUndSaldo()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        // Not a database at all. It only has to exist before the window opens: the window then
        // writes the missing balance file for it, with 0.00, as checked below.
        schreiben(w.ordner() + QStringLiteral("/Konto Spar.zkk"), "x");
        auto f = kontoFenster(pfad);
        // The first opening turns the opening balance of 100 into one booking; that is why the
        // list is not empty and the balance comes out at 100,00.
        QCOMPARE(f->adoBuchungen->recordCount(), 1);
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("100,00"));
        QCOMPARE(bytes(Konten::saldoDatei(pfad)), QByteArray("\"100.00\"\r\n"));
        QCOMPARE(bytes(w.ordner() + QStringLiteral("/Konto Spar.txt")), QByteArray("\"0.00\"\r\n"));
        // Sum over the balance files of the folder: 100.00 for Giro plus 0.00 for Spar.
        QCOMPARE(f->lblSummeKonten->text(), QStringLiteral("100,00"));

        // F8 in the grid adds exactly one booking; an amount typed in Ausgaben follows.
        f->grdKo->ansicht()->setFocus();
        QTest::keyClick(f->grdKo->ansicht(), Qt::Key_F8);
        QCOMPARE(f->adoBuchungen->recordCount(), 2);
        // Rows count from 0: row 0 is the opening booking, row 1 the one just added. 100 - 30 = 70
        // has to show up in the label and in the balance file without any further save.
        f->wertSpeichern(1, Konten::SpAusgaben, QStringLiteral("30"));
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("70,00"));
        // Green for a balance above zero; the overdrawn balance further down must turn the same
        // label red.
        QCOMPARE(f->txtKtoStand->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QCOMPARE(bytes(Konten::saldoDatei(pfad)), QByteArray("\"70.00\"\r\n"));
        // A booking carries either income or spending: with 30 in Ausgaben, the income cell of
        // that row is locked.
        QVERIFY(f->grdKo->betragGesperrt(1, Konten::SpEinnahmen));

        // A wrong amount: message, the cell holds 0, the balance follows the file.
        f->wertSpeichern(1, Konten::SpAusgaben, QStringLiteral("3x"));
        QCOMPARE(w.fragen().constLast(), Konten::zahlenMeldung());
        QCOMPARE(f->adoBuchungen->value(1, QStringLiteral("Ausgaben")).toDouble(), 0.0);
        // The previous amount counts as 0 after the wrong entry, so the balance is 100 - 230 =
        // -130, and the colour changes with the sign.
        f->wertSpeichern(1, Konten::SpAusgaben, QStringLiteral("230"));
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("-130,00"));
        QCOMPARE(f->txtKtoStand->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // 31 February does not exist. The entry is refused with a message, and the cell then holds
        // today's date in ISO form.
        f->wertSpeichern(1, Konten::SpDatum, QStringLiteral("31.02.2024"));
        QCOMPARE(w.fragen().constLast(), Konten::datumMeldung());
        QCOMPARE(f->adoBuchungen->value(1, QStringLiteral("Datum")).toString(),
                 QDate::currentDate().toString(Qt::ISODate));

        // Closing stores the balance in the master data.
        f->cmdSchliessen_Click();
        // A fresh connection reads what really reached the file after closing, not what the window
        // still has in memory.
        auto db = Konten::oeffnen(pfad, nullptr);
        RecordSet stamm(db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        QCOMPARE(stamm.zahl(QStringLiteral("KontoStand")), -130.0);
    }

    void kontoFensterFilterUndLoeschen()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("0"));
        {
            auto db = Konten::oeffnen(pfad, nullptr);
            // Done here instead of leaving it to the window, so that the opening booking has a
            // fixed date in January and stays out of the March, April and July filters below.
            QVERIFY(Konten::ersteOeffnung(*db, stammdaten(QStringLiteral("Giro"), Geld()), QDate(2021, 1, 2)));
            // Together with the opening balance of 0 these give 0 - 500 - 50 + 2000 = 1450.
            // "Miete" and "miete Garage" differ in case and length so that the purpose filter has
            // something to prove.
            for (const auto& b : QList<QVariantList>{{2, "2021-03-01", "Miete", 0, 500},
                                                     {3, "2021-04-01", "miete Garage", 0, 50},
                                                     {4, "2021-04-02", "Gehalt", 2000, 0}})
                QVERIFY(db->ausfuehren(QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, "
                                                      "Ausgaben) VALUES (?, ?, ?, ?, ?)"),
                                       b));
        }
        auto f = kontoFenster(pfad);
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("1.450,00"));
        QCOMPARE(f->Combo2->count(), 4);

        // Purpose filter: the shown balance is that of the rows; the stored one stays.
        const int miete = f->Combo2->findText(QStringLiteral("Miete"));
        f->Combo2_Click(miete);
        // The filter takes both rent bookings, so it ignores case and does not ask for the whole
        // text to be equal. The shown balance is -500 - 50 = -550.
        QCOMPARE(f->adoBuchungen->recordCount(), 2);
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("-550,00"));
        // The balance file belongs to the whole account. If the filtered figure went in there, the
        // sum over all accounts would be wrong.
        QCOMPARE(bytes(Konten::saldoDatei(pfad)), QByteArray("\"1450.00\"\r\n"));
        QVERIFY(f->cmdClearFilter->isEnabled());
        f->cmdClearFilter_Click();
        QCOMPARE(f->adoBuchungen->recordCount(), 4);
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("1.450,00"));

        // Month filter on April; an amount edit there keeps the stored total of all.
        f->Combo1_Click(4);
        QCOMPARE(f->adoBuchungen->recordCount(), 2);
        QVERIFY(f->Command1->isEnabled());
        // Raises the spending from 50 to 60, so the total of all bookings falls from 1450 to 1440,
        // or 144000 cents, although only two rows are in view.
        f->wertSpeichern(0, Konten::SpAusgaben, QStringLiteral("60"));
        QCOMPARE(f->gespeicherterStand(), Geld::ausCent(144000));
        QCOMPARE(bytes(Konten::saldoDatei(pfad)), QByteArray("\"1450.00\"\r\n")); // no file while filtered
        // A month without bookings empties the view and keeps the month chosen.
        f->Combo1_Click(7);
        QCOMPARE(f->adoBuchungen->recordCount(), 0);
        f->cmdDelete_Click(); // nothing to delete
        f->Command1_Click();
        QCOMPARE(f->adoBuchungen->recordCount(), 4);
        QVERIFY(!f->Command1->isEnabled());

        // Delete under a month filter; all bookings are renumbered in order.
        f->Combo1_Click(3);
        f->grdKo->setAktuelleZelle(0, Konten::SpZweck);
        f->cmdDelete_Click(); // the only row: emptied, kept
        QCOMPARE(f->adoBuchungen->recordCount(), 1);
        QCOMPARE(f->adoBuchungen->value(0, QStringLiteral("Verwendungszweck")).toString(), QString());
        f->Command1_Click();
        f->KontoStandBerechnen();
        // With the 500 gone, 1440 + 500 = 1940. The balance has to come from all four rows, since
        // the filter was lifted just before.
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("1.940,00"));
        // The numbers were 2, 3 and 4 for the added bookings; after the deletion they run from 0
        // without a gap, in the order shown.
        QStringList nummern;
        for (int z = 0; z < f->adoBuchungen->recordCount(); ++z)
            nummern << f->adoBuchungen->value(z, QStringLiteral("Nr")).toString();
        QCOMPARE(nummern, (QStringList{"0", "1", "2", "3"}));
    }

    void kontoWechselUndSumme()
    {
        KontenWelt w;
        const QString giro = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        const QString spar = w.anlegen(QStringLiteral("Spar"), QStringLiteral("1.234,50"));
        // Gives both accounts their opening booking beforehand, so that switching between them
        // below does not also test a first opening.
        for (int i = 0; i < 2; ++i) {
            auto db = Konten::oeffnen(i ? spar : giro, nullptr);
            QVERIFY(Konten::ersteOeffnung(*db,
                                          i ? stammdaten(QStringLiteral("Spar"), Geld::ausCent(123450))
                                            : stammdaten(QStringLiteral("Giro"), Geld::ausCent(10000)),
                                          QDate(2021, 1, 2)));
        }
        // Only the opened account's own balance is worked out; the others count with what their
        // balance file says. Hence 100,00 + 1.234,50 = 1.334,50.
        GELINGT(Konten::saldoSchreiben(Konten::saldoDatei(spar), Geld::ausCent(123450)));
        schreiben(w.ordner() + QStringLiteral("/konto alt.zkk"), "x");
        schreiben(w.ordner() + QStringLiteral("/konto alt.txt"), "\"unlesbar\"\r\n");
        auto f = kontoFenster(giro);
        QCOMPARE(f->lblSummeKonten->text(), QStringLiteral("1.334,50")); // the unreadable file counts 0
        // An unreadable balance file does not stop the sum, but the tooltip must tell the user
        // that it is not complete.
        QCOMPARE(f->lblSummeKonten->toolTip(), QStringLiteral("Summe unvollständig"));

        // findItems gives an empty list when the entry is missing, and value(0) then a null
        // pointer instead of a read past the end. The entry counts in the sum, yet its lower-case
        // prefix makes it no valid account to open.
        f->filFiles->setCurrentItem(f->filFiles->findItems(QStringLiteral("konto alt.zkk"), Qt::MatchExactly).value(0));
        f->filFiles_Click();
        QCOMPARE(w.fragen().constLast(), QStringLiteral("Dies ist kein gültiger Dateiname ! "));

        // Typed but not saved by hand: the switch to the other account must store it in the file
        // being left, not in the one being opened.
        f->txtBank->setText(QStringLiteral("Volksbank"));
        f->filFiles->setCurrentItem(
            f->filFiles->findItems(QStringLiteral("Konto Spar.zkk"), Qt::MatchExactly).value(0));
        f->filFiles_Click();
        // The same window object now works on the other file; title and balance must both have
        // moved along.
        QCOMPARE(f->windowTitle(), spar);
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("1.234,50"));
        auto db = Konten::oeffnen(giro, nullptr);
        RecordSet stamm(db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        QCOMPARE(stamm.text(QStringLiteral("Bank")), QStringLiteral("Volksbank")); // stored on leaving
    }

    // A write that fails is reported, and what the window shows is what the file holds:
    // the amount and the stored balance go together or not at all.
    void betragSchreibfehler_data()
    {
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<double>("ausgaben"); // the booking's spending in the file afterwards
        QTest::newRow("Betrag") << "CREATE TRIGGER sperre BEFORE UPDATE OF Ausgaben ON Buchungen "
                                   "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                                << 3027 << 30.0;
        QTest::newRow("Kontostand") << "CREATE TRIGGER sperre BEFORE UPDATE OF KontoStand ON StammDaten "
                                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"
                                    << 3027 << 30.0;
        QTest::newRow("Saldodatei") << "" << 75 << 45.0;
    }
    void betragSchreibfehler()
    {
        QFETCH(QString, sperre);
        QFETCH(int, nummer);
        QFETCH(double, ausgaben);
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        auto f = kontoFenster(pfad);
        // Makes row 1 and gives it a valid amount first, so that there is an earlier state (100 -
        // 30 = 70) to fall back to.
        f->cmdNeueZeile_Click();
        f->wertSpeichern(1, Konten::SpAusgaben, QStringLiteral("30"));
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("70,00"));
        if (sperre.isEmpty()) {
            // The balance file cannot be replaced: a folder stands in its place.
            QVERIFY(QFile::remove(Konten::saldoDatei(pfad)));
            QVERIFY(QDir().mkpath(Konten::saldoDatei(pfad)));
        } else {
            // A trigger is part of the database file, so it also applies to the window's own
            // connection, although it is created through this one.
            auto db = Konten::oeffnen(pfad, nullptr);
            GELINGT(db->ausfuehren(sperre));
        }
        // Clears earlier messages, so that the failed save can be held to exactly one.
        Dialoge::skriptStarten();
        f->wertSpeichern(1, Konten::SpAusgaben, QStringLiteral("45"));

        QCOMPARE(w.fragen().size(), 1);
        QVERIFY2(w.fragen().constFirst().startsWith(QStringLiteral("Fehler #  %1 wurde ausgelöst von ").arg(nummer)),
                 qPrintable(w.fragen().constFirst()));
        // Compares three views of the same state: the file read anew, the window's record set and
        // the labels. After a trigger failure all stand at 70, after the balance file failure at
        // 100 - 45 = 55.
        auto db = Konten::oeffnen(pfad, nullptr);
        RecordSet stamm(db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        RecordSet buchungen(db);
        QVERIFY(buchungen.setRecordSource(Konten::buchungenQuelle()));
        QCOMPARE(buchungen.value(1, QStringLiteral("Ausgaben")).toDouble(), ausgaben);
        // The heart of the test: the stored balance must equal the one worked out from the
        // bookings, whichever write failed.
        QCOMPARE(stamm.geld(QStringLiteral("KontoStand")), Konten::kontoStand(*db));
        QCOMPARE(f->adoBuchungen->value(1, QStringLiteral("Ausgaben")).toDouble(), ausgaben);
        QCOMPARE(f->txtKtoStand->text(), Konten::kontoStand(*db).text());
        QCOMPARE(f->gespeicherterStand(), Konten::kontoStand(*db));
    }

    // A window destroyed while still shown stores what is typed in a cell or a master-data
    // field before it goes; nothing reaches the window once its destruction has begun.
    void schliessenMitOffenerEingabe_data()
    {
        QTest::addColumn<bool>("zelle");
        QTest::newRow("Betrag in der Zelle") << true;
        QTest::newRow("Bank im Feld") << false;
    }
    void schliessenMitOffenerEingabe()
    {
        QFETCH(bool, zelle);
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        auto f = kontoFenster(pfad);
        f->cmdNeueZeile_Click();
        if (zelle) {
            QTableView* v = f->grdKo->ansicht();
            const QModelIndex i = v->model()->index(1, Konten::SpAusgaben);
            v->setCurrentIndex(i);
            // Opens the cell editor, which takes the focus. The check below makes sure the focused
            // line edit really belongs to the grid and is not a field elsewhere in the window.
            v->edit(i);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && v->isAncestorOf(editor));
            editor->setText(QStringLiteral("12,5"));
        } else {
            f->txtBank->setFocus();
            // setText does not emit editingFinished; the text is still unsaved when the window
            // goes, which is the case wanted here.
            f->txtBank->setText(QStringLiteral("Volksbank"));
        }
        // Once its destruction has begun the window is no frmKonten any more: an edit that
        // still reaches it then calls into a half-destroyed object.
        QStringList spaet;
        // Held as a plain QObject because its real type is asked for during destruction: once the
        // frmKonten part is gone, qobject_cast gives null.
        QObject* fenster = f.get();
        // A late signal alone does no harm. disconnect returns true only if the field was still
        // connected to the window, so only a signal that could still reach it is noted.
        QObject::connect(f->txtBank, &QLineEdit::editingFinished, [&spaet, fenster, feld = f->txtBank] {
            if (!qobject_cast<frmKonten*>(fenster) && QObject::disconnect(feld, nullptr, fenster, nullptr))
                spaet << QStringLiteral("Feld");
        });
        QObject::connect(f->grdKo->ansicht()->itemDelegate(), &QAbstractItemDelegate::commitData, [&spaet, fenster] {
            if (!qobject_cast<frmKonten*>(fenster))
                spaet << QStringLiteral("Zelle");
        });
        // Destroys the window at a known point, while spaet is still alive for the lambdas that
        // write into it.
        f.reset();
        QCOMPARE(spaet, QStringList());
        QVERIFY(w.fragen().isEmpty());
        // The window is gone, so only the file can tell. Each row checks both places: the one
        // typed into holds the new value, the other is untouched (12,5 is read as 12.5).
        auto db = Konten::oeffnen(pfad, nullptr);
        RecordSet stamm(db);
        QVERIFY(stamm.setRecordSource(Konten::stammQuelle()));
        RecordSet buchungen(db);
        QVERIFY(buchungen.setRecordSource(Konten::buchungenQuelle()));
        QCOMPARE(buchungen.value(1, QStringLiteral("Ausgaben")).toDouble(), zelle ? 12.5 : 0.0);
        QCOMPARE(stamm.text(QStringLiteral("Bank")), zelle ? QString() : QStringLiteral("Volksbank"));
    }

    // The buttons' captions and the grid's headings are shown whole in today's fonts.
    void texteHabenPlatz()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        auto f = kontoFenster(pfad);
        QCOMPARE(abgeschnitteneBeschriftungen(f.get()), QStringList());
        QTableView* v = f->grdKo->ansicht();
        const QFontMetrics fm(f->grdKo->ueberschriftSchrift());
        // The header margin is needed on both sides of the text. With a margin of 4, for example,
        // a column 80 wide has room for a heading of 72.
        const int rand = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->horizontalHeader());
        for (int s : {Konten::SpDatum, Konten::SpZweck, Konten::SpEinnahmen, Konten::SpAusgaben, Konten::SpAnmerkung}) {
            const QString titel = v->model()->headerData(s, Qt::Horizontal).toString();
            QVERIFY2(fm.horizontalAdvance(titel) + rand <= v->columnWidth(s), qPrintable(titel));
        }
    }

    // A screen reader hears the window's title as it is now, the values of the balance
    // labels with their captions as labels, and the names of the two filter boxes.
    void namenFuerBildschirmleser()
    {
        KontenWelt w;
        const QString giro = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        const QString spar = w.anlegen(QStringLiteral("Spar"), QStringLiteral("20"));
        auto f = kontoFenster(giro);
        // Lists the parts of the window without a name for a screen reader; it must be empty
        // before single names are looked at.
        QVERIFY(Barrierefrei::ohneNamen(f.get()).isEmpty());
        QCOMPARE(Barrierefrei::name(f.get()), f->windowTitle());
        // For these labels the name must be the value itself; the caption comes separately. If the
        // caption took the place of the name, the amount would never be read out.
        const struct {
            QLabel* wert;
            QString titel;
        } werte[] = {{f->txtKtoStand, QStringLiteral("Kontostand - Saldo")},
                     {f->lblSummeKonten, QStringLiteral("Summe alle Konten")},
                     {f->txtKtoName, QStringLiteral("Konto - Name")}};
        for (const auto& z : werte) {
            QCOMPARE(Barrierefrei::name(z.wert), z.wert->text());
            QCOMPARE(Barrierefrei::beschriftung(z.wert).trimmed(), z.titel);
        }
        QCOMPARE(Barrierefrei::name(f->txtKtoStand), QStringLiteral("100,00"));
        // The running balance needs a current row. In row 0 only the opening booking counts, so it
        // is 100,00.
        f->grdKo->setAktuelleZelle(0, Konten::SpZweck);
        f->SaldoZeileBerechnen();
        QCOMPARE(Barrierefrei::name(f->txtSz), QStringLiteral("100,00"));
        // The focus in an editable box sits in its line edit, so that is where the name has to be,
        // not just on the box around it.
        QCOMPARE(Barrierefrei::name(f->Combo1->lineEdit()), QStringLiteral("Filter Monat"));
        QCOMPARE(Barrierefrei::name(f->Combo2->lineEdit()), QStringLiteral("Filter Verwendung"));

        // Names must not be fixed when the window is built: after the switch they have to follow
        // the new account.
        f->filFiles->setCurrentItem(
            f->filFiles->findItems(QStringLiteral("Konto Spar.zkk"), Qt::MatchExactly).value(0));
        f->filFiles_Click();
        QCOMPARE(Barrierefrei::name(f.get()), spar);
        QCOMPARE(Barrierefrei::name(f->txtKtoStand), QStringLiteral("20,00"));
        QCOMPARE(Barrierefrei::name(f->txtKtoName), QStringLiteral("Spar"));
    }

    void notizUndAuswahlDruck()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("100"));
        auto f = kontoFenster(pfad);
        // Stands in for the note window: it receives a text for the booking, writes the new note
        // through the pointer and returns true for "take it over". The result checked below starts
        // with the purpose of the opening booking.
        frmKonten::memoFensterHook = [](frmKonten*, const QString& zweck, QString* neu) {
            *neu = zweck + QStringLiteral(" <b>&</b>");
            return true;
        };
        f->grdKo->setAktuelleZelle(0, Konten::SpAnmerkung);
        f->anmerkungBearbeiten();
        QCOMPARE(f->adoBuchungen->value(0, QStringLiteral("Anmerkung")).toString(),
                 QStringLiteral("Übernahme Kontostand <b>&</b>"));
        QVERIFY(f->mOhneAktivierung);

        const QString ziel = Testrahmen::neuerOrdner();
        // Sends the output to a PDF file instead of a printer. The setting is static, so it is
        // emptied again right after both prints.
        TabellenDruck::setDruckZiel(ziel + QStringLiteral("/tabelle.pdf"));
        f->cmdDrucken_Click();
        f->cmdPrintAuswahl_Click();
        TabellenDruck::setDruckZiel(QString());
        // QFileInfo gives a size of 0 for a missing file too, so this covers both a file that was
        // never written and an empty one.
        QVERIFY(QFileInfo(ziel + QStringLiteral("/tabelle.pdf")).size() > 0);
        QVERIFY(f->grdKo->sichtbar(Konten::SpAnmerkung)); // columns back after the previews
        QVERIFY(f->grdKo->sichtbar(Konten::SpErledigt));

        // Characters with a meaning in HTML. In the export "<b>&" has to read "&lt;b&gt;&amp;";
        // otherwise a booking text could change the look of the page.
        GELINGT(f->adoBuchungen->schreibeFeld(0, QStringLiteral("Verwendungszweck"), QStringLiteral("<b>&")));
        QVERIFY(FlexGridHTML::HtmlSchreiben(DatenGridHtml(*f->grdKo), ziel + QStringLiteral("/k.html")));
        const QString html = QString::fromUtf8(bytes(ziel + QStringLiteral("/k.html")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;&amp;")));
        // The note set above holds the same characters, so this would also catch a note written
        // out raw.
        QVERIFY(!html.contains(QStringLiteral("<b>&")));
    }

    void notizFenster()
    {
        frmMemoKto m(QStringLiteral("Miete"), QStringLiteral("alt"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Anmerkung zur Buchung Miete"));
        // Confirming without having typed must not count as a change, or the unchanged note would
        // be written back.
        m.Command1_Click();
        QVERIFY(!m.geaendert()); // nothing typed, nothing carried back
        frmMemoKto n(QStringLiteral("Miete"), QString());
        n.txtMemo->insertPlainText(QString(301, QLatin1Char('x'))); // pasted: cut at 300
        QCOMPARE(n.text().size(), 300);
        n.Command1_Click();
        QVERIFY(n.geaendert());
    }

    void csvFenster()
    {
        KontenWelt w;
        const QString pfad = w.anlegen(QStringLiteral("Giro"), QStringLiteral("0"));
        auto f = kontoFenster(pfad);
        const QString csv = Testrahmen::neuerOrdner() + QStringLiteral("/auszug.csv");
        // A line before the heading, the heading itself, two good rows and one whose date cannot
        // be read.
        schreiben(csv, "#Kontoauszug;x\r\nBuchungstag;Text;Betrag\r\n01.03.2021;Miete;-500,00\r\n"
                       "02.03.2021;Gehalt;2000,00\r\nfalsch;x;1\r\n");
        // Runs inside Command3_Click, so the locals it refers to are alive. A failed check leaves
        // only the lambda; the row count and balance checked afterwards still notice a missing
        // import.
        frmKonten::csvFensterHook = [&](frmKonten* k) {
            frmCSV c(k->konto(), k);
            QVERIFY(c.laden(csv));
            // Counted from 0: the "#Kontoauszug" line is skipped and the second line is taken as
            // the heading.
            QCOMPARE(c.kopfZeile(), 1);
            QCOMPARE(c.Combo2[frmCSV::SlotDatum]->count(), 4); // none + Buchungstag, Text, Betrag
            QVERIFY(!c.Command1->isEnabled());
            c.Combo2[frmCSV::SlotDatum]->setCurrentIndex(2); // "Text" is no date: warned, kept
            c.Combo2_Click(frmCSV::SlotDatum);
            QCOMPARE(Dialoge::skript().protokoll.constLast().titel, QStringLiteral("Fehler, Format Datum"));
            QVERIFY(c.Command1->isEnabled());
            // Index 0 means no column, so the file's columns start at 1: date 1, text 2, amount 3.
            c.Combo2[frmCSV::SlotDatum]->setCurrentIndex(1);
            c.Combo2[frmCSV::SlotZweck]->setCurrentIndex(2);
            c.Combo2[frmCSV::SlotBetrag]->setCurrentIndex(3);
            c.Combo2_Click(frmCSV::SlotBetrag);
            c.Command1_Click();
            QCOMPARE(Dialoge::skript().protokoll.constLast().text,
                     QStringLiteral("2 Buchungen importiert, 1 Zeilen mit Fehlern"));
            // Locked after the import, so that a second click cannot book the same rows again.
            QVERIFY(!c.Command1->isEnabled());
            // The opening booking plus the two imported ones; the faulty row leaves nothing
            // behind.
            QCOMPARE(c.Data2->recordCount(), 3);
        };
        f->Command3_Click();
        QCOMPARE(f->adoBuchungen->recordCount(), 3);
        // 0 - 500 + 2000 = 1500. The account window has to reread its bookings after the import
        // and also renew the balance file.
        QCOMPARE(f->txtKtoStand->text(), QStringLiteral("1.500,00"));
        QCOMPARE(bytes(Konten::saldoDatei(pfad)), QByteArray("\"1500.00\"\r\n"));
    }

    void hauptfensterOeffnetWaehler()
    {
        KontenWelt w;
        QDir().mkpath(w.u.datenPfad());
        laufendesHauptfenster(); // registers the windows of the subsystems
        bool gesehen = false;
        // Must be set up before the window is asked for, because the call below only returns once
        // the dialog is closed. The dialog is closed even if it is the wrong one, so that the test
        // fails instead of hanging.
        imNaechstenDialog([&](QWidget* d) {
            gesehen = qobject_cast<frmBankkNeu*>(d) != nullptr;
            d->close();
        });
        QVERIFY(frmMain::fensterZeigen(QStringLiteral("frmBankkNeu")));
        QVERIFY(gesehen);
    }
};

TESTKLASSE(KontenFensterTest)

#include "test_kontenfenster.moc"
