// Pictures of Kassolo's windows on the small filled book, for looking at their layout:
// "kassolo_tests --helfer <name> <ordner or file.png>" (see each helper).
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "accounts/frmbankkneu.h"
#include "accounts/frmcsv.h"
#include "accounts/frmkonten.h"
#include "accounts/konten.h"
#include "categories/frmbearbeiten.h"
#include "categories/frmktoedit.h"
#include "categories/frmloeschkonto.h"
#include "categories/frmmemo.h"
#include "categories/frmneu.h"
#include "itemized/anmeldung.h"
#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/frmwaehrungsrechn.h"
#include "startwindow/programmangaben.h"
#include "startwindow/frmanlegen.h"
#include "startwindow/frmauswahlusb.h"
#include "startwindow/frmloesche.h"
#include "startwindow/frmlogin.h"
#include "startwindow/frmneuanlegen.h"
#include "startwindow/frmoeffnen.h"
#include "startwindow/frmpasswort.h"
#include "startwindow/frmpfaddatenbank.h"
#include "startwindow/frmsplash.h"
#include "startwindow/frmumbenennen.h"
#include "startwindow/frmwarlplus.h"
#include "yearview/frmjahrbetraege.h"
#include "yearview/frmjahrtabelle.h"
#include "yearview/frmsteuer.h"
#include "yearview/anmeldung.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <optional>

using namespace kassolo;

namespace {
using Art = Jahresbuch::Art;

// Entries of "Gehalt" in March and tax flags on a few categories, so that the itemized and
// the tax window have something to show.
const QStringList kEinzelnachweise = {
    QStringLiteral("INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                   "SELECT nr, '2025-03-20', 'Lohn', 1, 1500, 1500 FROM Einnahmen WHERE Kname = 'Gehalt'"),
};
// The names must match categories written by Buchfixture::anlegen; an UPDATE that finds no row
// raises no error, and the tax window would just lack the entry.
const QStringList kSteuer = {
    QStringLiteral("UPDATE Einnahmen SET Steuer = 1 WHERE Kname = 'Zinsen'"),
    QStringLiteral("UPDATE FixeKosten SET Steuer = 1 WHERE Kname = 'Miete'"),
};

// Shows a window, waits until it is drawn and saves its picture; 0 when it was written.
int aufnehmen(QWidget& w, const QString& datei, int warten = 50)
{
    // The wait runs the event loop, so layout and paint events are handled before grab. The window
    // stays open afterwards, which lets a caller change its state and take another picture. The
    // return value doubles as the helper's exit code.
    w.show();
    QTest::qWait(warten);
    return w.grab().save(datei) ? 0 : 1;
}

// The same for a window that goes again afterwards.
void bildSichern(QWidget* w, const QString& datei)
{
    // Hides instead of deleting, because the callers pass dialogs on their stack or menus that
    // belong to the menu bar.
    aufnehmen(*w, datei);
    w->hide();
}

// "kassolo_tests --helfer hauptfensterbild <datei.png> [ansicht]": a picture of the main
// window on a small filled book, for looking at the layout.
int hauptfensterbild(const QStringList& args)
{
    KassoloUmgebung u;
    frmMain* f = hauptfensterMitBuch(u, 2, BuchVorgaben::bestehend());
    f->show();
    // Replaces the 1100 x 700 that hauptfensterLaden sets.
    f->resize(1200, 760);
    QTest::qWait(100);
    // The argument counts from 1 and the tab bar from 0: "3" selects index 2, and a missing
    // argument selects the first tab.
    Haupt::TabStrip(f)->setCurrentIndex(args.value(1, QStringLiteral("1")).toInt() - 1);
    f->TabStrip_Click();
    return aufnehmen(*f, args.value(0), 100);
}
// A namespace-level object whose constructor runs before main, so the name is known by the time
// the command line is read.
Testrahmen::HelferAnmeldung bild("hauptfensterbild", hauptfensterbild);

// "kassolo_tests --helfer fensterbilder <ordner>": pictures of the dialogs, for looking at them.
int fensterbilder(const QStringList& args)
{
    KassoloUmgebung u;
    // Passed to all the start dialogs below and made on the heap, so that it outlives them; the
    // options window gets the main window instead.
    auto* start = new frmSplash(frmMain::beiBedarf());
    hauptfensterMitBuch(u, 2, BuchVorgaben::bestehend());
    // The folder has to exist already, as saving a picture does not create directories. The name
    // "about" becomes <ordner>/about.png.
    const QString ordner = args.value(0) + QLatin1Char('/');
    auto bild = [&](QWidget* w, const char* name) {
        bildSichern(w, ordner + QLatin1String(name) + QStringLiteral(".png"));
    };
    // Each dialog is a local that lives until the function returns. They are then destroyed in
    // reverse order while the start window still exists, so no parent tries to delete an object on
    // the stack.
    frmAbout about(Programmangaben::info(), start);
    bild(&about, "about");
    frmAnlegen anlegen(Anlegemodus::WeiteresBuch, QString(), start);
    bild(&anlegen, "anlegen");
    frmAuswahlUSB usb(start);
    bild(&usb, "usb");
    frmLoesche loesche(frmLoesche::vomHauptfenster(QString()), start);
    bild(&loesche, "loesche");
    frmLogin login(start);
    bild(&login, "login");
    frmNeuAnlegen neu(start);
    bild(&neu, "neuanlegen");
    frmOeffnen oeffnenFenster(*laufendesHauptfenster(), start);
    bild(&oeffnenFenster, "oeffnen");
    frmPasswort pw(start);
    bild(&pw, "passwort");
    frmPfadDatenbank pfad(false, start);
    bild(&pfad, "pfad");
    frmUmbenennen umb(-1, start);
    bild(&umb, "umbenennen");
    frmWarlPlus wlo(start);
    bild(&wlo, "warlplus");
    // This is the window hauptfensterMitBuch has just loaded, so its book is open and its three
    // grids can be handed to the options.
    frmMain* haupt = laufendesHauptfenster();
    frmOptions opt(haupt->offenesBuch(),
                   {Haupt::grid(haupt, Art::Ein), Haupt::grid(haupt, Art::Fix), Haupt::grid(haupt, Art::Sonst)}, haupt);
    bild(&opt, "optionen");
    return 0;
}
Testrahmen::HelferAnmeldung bilder("fensterbilder", fensterbilder);

// "kassolo_tests --helfer menuebilder <ordner>": the main window's menus and the currency converter.
int menuebilder(const QStringList& args)
{
    KassoloUmgebung u;
    frmMain* f = hauptfensterMitBuch(u, 2, BuchVorgaben::bestehend());
    f->resize(1200, 760);
    const QString ordner = args.value(0) + QLatin1Char('/');
    aufnehmen(*f, ordner + QStringLiteral("haupt.png"), 100);
    // Counts only the menus that are photographed, so entries without a menu leave no gap:
    // menue00.png, menue01.png and so on.
    int n = 0;
    for (QAction* a : f->menuBar()->actions()) {
        QMenu* m = a->menu();
        if (!m)
            continue;
        // popup returns at once, where exec would block until somebody closed the menu.
        // bildSichern hides it again before the next one opens.
        m->popup(QPoint(0, 0));
        bildSichern(m, ordner + QStringLiteral("menue%1.png").arg(n++, 2, 10, QLatin1Char('0')));
    }
    frmWaehrungsRechn w(f);
    return aufnehmen(w, ordner + QStringLiteral("waehrung.png"));
}
Testrahmen::HelferAnmeldung menues("menuebilder", menuebilder);

// "kassolo_tests --helfer kontobilder <ordner>": the category dialogs, for looking at them.
int kontobilder(const QStringList& args)
{
    KassoloUmgebung u;
    frmMain* f = hauptfensterMitBuch(u, 2, BuchVorgaben::bestehend());
    const QString ordner = args.value(0) + QLatin1Char('/');
    auto bild = [&](QWidget* w, const char* name) {
        bildSichern(w, ordner + QLatin1String(name) + QStringLiteral(".png"));
    };
    // The dialogs are only shown and hidden, and none of their buttons is pressed. That suits a
    // book which bestehend() keeps from an earlier step if there is one.
    frmNeu neu(f->offenesBuch(), Jahresbuch::Art::Fix, f->monat(), f);
    bild(&neu, "neu");
    frmBearbeiten bearb(f->offenesBuch(), Jahresbuch::Art::Ein, f->monat(), QStringLiteral("1"), 0, f);
    bild(&bearb, "bearbeiten");
    frmMemo memo(f->offenesBuch(), Jahresbuch::Art::Ein, f->monat(), f);
    bild(&memo, "memo");
    frmLoeschKonto loesch(f->offenesBuch(), Jahresbuch::Art::Ein, QStringLiteral("1"), 0, f);
    bild(&loesch, "loeschen");
    frmKtoEdit edit(f->offenesBuch(), Jahresbuch::Art::Ein, 0, f);
    bild(&edit, "umbenennen");
    return 0;
}
Testrahmen::HelferAnmeldung kontobilderAnmeldung("kontobilder", kontobilder);

// "kassolo_tests --helfer jahresbilder <ordner>": pictures of the four year windows on the
// fixture book (all kinds also with the Budget column), for looking at their layout.
int jahresbilder(const QStringList& args)
{
    KassoloUmgebung u;
    // Without further settings the book is made anew, so changes left by an earlier step cannot
    // show in the pictures.
    frmMain* f = hauptfensterMitBuch(u, 2);
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    // The fixture writes single month amounts by SQL and no totals, so these have to be computed
    // before the year windows are opened.
    f->summenNeuBerechnen();
    const QString ordner = args.value(0) + QLatin1Char('/');
    // An empty art stands for the table over all kinds. Each call makes its own window, so the
    // Budget choice of one picture does not carry over to the next.
    auto bild = [&](std::optional<Art> art, bool budget, const QString& name) {
        frmJahrTabelle d(f->offenesBuch(), art, f);
        d.show();
        QTest::qWait(50);
        if (budget)
            d.Check1->click();
        aufnehmen(d, ordner + name + QStringLiteral(".png"));
        // Prints the window's frame beside the usable screen area, to tell whether the window fits
        // on the screen.
        qInfo() << name << d.frameGeometry() << d.screen()->availableGeometry();
    };
    bild(std::nullopt, false, QStringLiteral("jahr"));
    bild(std::nullopt, true, QStringLiteral("jahr-budget"));
    bild(Art::Ein, false, QStringLiteral("jahr-ein"));
    bild(Art::Fix, true, QStringLiteral("jahr-fix-budget"));
    bild(Art::Sonst, false, QStringLiteral("jahr-sonst"));
    frmJahrTabelle klein(f->offenesBuch(), Art::Sonst, f);
    klein.show();
    // Picks the entry by its text, not its index; the handler is then called directly so that the
    // table follows the choice before the picture.
    klein.Combo1->setCurrentText(QStringLiteral("6"));
    klein.Combo1_Click();
    return aufnehmen(klein, ordner + QStringLiteral("jahr-sonst-6.png"));
}
Testrahmen::HelferAnmeldung jahresBilder("jahresbilder", jahresbilder);

// "kassolo_tests --helfer einznwbilder <ordner>": the window, its year view and its
// all-entries view, for looking at them.
int einznwbilder(const QStringList& args)
{
    KassoloUmgebung u;
    // The month has to be 3, because the added entry goes into the March table ezEinMae. The
    // statements run before the main window opens the book.
    frmMain* f = hauptfensterMitBuch(u, 3, BuchVorgaben::mit(zusatzZeilen(kEinzelnachweise)));
    EinzelnachweiseAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    const QString ordner = args.value(0) + QLatin1Char('/');
    // The added entry belongs to Gehalt, the first income category the fixture inserts, so the
    // window is given the nr of the first record.
    RecordSet* rs = f->offenesBuch().kategorien(Art::Ein);
    rs->moveFirst();
    frmEinznw d(f->offenesBuch(), Art::Ein, Einzelnachweise::nrAusText(rs->value(QStringLiteral("nr")).toString()), 0,
                f->monat(), f);
    aufnehmen(d, ordner + QStringLiteral("einznw.png"), 100);
    // One window goes through three states, so the order of the calls matters: this opens the year
    // view, the second call leaves it again, and only then are all entries shown.
    d.Command1_Click();
    aufnehmen(d, ordner + QStringLiteral("einznw_jahr.png"));
    d.Command1_Click();
    d.cmdAlle_Click();
    return aufnehmen(d, ordner + QStringLiteral("einznw_alle.png"));
}
Testrahmen::HelferAnmeldung einznwBilder("einznwbilder", einznwbilder);

// "kassolo_tests --helfer steuerbild <datei.png>": the tax window on the fixture book.
int steuerbild(const QStringList& args)
{
    KassoloUmgebung u;
    frmMain* f = hauptfensterMitBuch(u, 2, BuchVorgaben::mit(zusatzZeilen(kSteuer)));
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    frmSteuer d(f->offenesBuch(), f);
    return aufnehmen(d, args.value(0), 100);
}
Testrahmen::HelferAnmeldung steuerbildAnmeldung("steuerbild", steuerbild);

// "kassolo_tests --helfer jahresbetragbild <datei.png>": the editor on Bonus, for looking at it.
int jahresbetragbild(const QStringList& args)
{
    KassoloUmgebung u;
    frmMain* f = hauptfensterMitBuch(u, 3);
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    // For this category the fixture sets only two months, 0 in January and 500.5 in February.
    frmJahrBetraege d(f->offenesBuch(), Art::Ein, QStringLiteral("2"), f);
    return aufnehmen(d, args.value(0), 100);
}
Testrahmen::HelferAnmeldung jahresbetragbildAnmeldung("jahresbetragbild", jahresbetragbild);

// The master data of the cash account of the account pictures.
Konten::Stammdaten kassenStammdaten()
{
    Konten::Stammdaten s;
    s.kontoName = QStringLiteral("Haushaltskasse");
    // Given in cents, so 245.50 euros. kontenAnsicht writes the same amount into the account's
    // text file, and the two should be changed together.
    s.stand = Geld::ausCent(24550);
    return s;
}

// For looking at the windows: "kassolo_tests --helfer kontenAnsicht waehler|konto|csv" shows
// the chooser, the account window or the CSV window on a scratch account with bookings.
int kontenAnsicht(const QStringList& args)
{
    // The slash is needed because paths are built by plain concatenation. A new folder keeps the
    // bookings apart from any other accounts.
    const QString wurzel = Testrahmen::neuerOrdner() + QLatin1Char('/');
    // Both paths are set by hand here, since this helper does not go through hauptfensterLaden.
    Global::gDatenPfad = wurzel;
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    const QString ordner = Konten::ordner(wurzel);
    // Must come before the accounts are created, as their files go into this folder.
    QDir().mkpath(ordner);
    const QString giro = ordner + QStringLiteral("/Konto Giro Sparkasse.zkk");
    Konten::Stammdaten s;
    s.kontoName = QStringLiteral("Giro Sparkasse");
    s.bank = QStringLiteral("Sparkasse Musterstadt");
    s.kontNr = QStringLiteral("1234567");
    s.blz = QStringLiteral("10050000");
    s.inhaber = QStringLiteral("Erika Beispiel");
    s.stand = Geld::ausCent(123456);
    Konten::anlegen(Global::gProgPfad + QStringLiteral("Konto.zkx"), giro, s, QDate(2025, 1, 2));
    Konten::anlegen(Global::gProgPfad + QStringLiteral("Konto.zkx"),
                    ordner + QStringLiteral("/Konto Haushaltskasse.zkk"), kassenStammdaten(), QDate(2025, 1, 2));
    GELINGT(Konten::saldoSchreiben(ordner + QStringLiteral("/Konto Haushaltskasse.txt"), Geld::ausCent(24550)));
    {
        // The block limits this handle to the filling, before a window opens the same account
        // file.
        auto db = Konten::oeffnen(giro, nullptr);
        // Values follow the placeholders: number, date, purpose, income, expense. Together they
        // make 4900.00 of income and 2635.50 of expenses.
        const QList<QVariantList> buchungen = {
            {2, "2025-01-03", "Miete", 0, 750},          {3, "2025-01-15", "Gehalt", 2450, 0},
            {4, "2025-01-20", "Strom", 0, 62.5},         {5, "2025-02-01", "Miete", 0, 750},
            {6, "2025-02-03", "Bäckerei", 0, 12.8},      {7, "2025-02-15", "Gehalt", 2450, 0},
            {8, "2025-02-18", "Versicherung", 0, 310.2}, {9, "2025-03-01", "Miete", 0, 750}};
        // The update after the loop marks numbers below 5 as done, so the January bookings 2 to 4
        // appear settled and those from February on stay open.
        for (const auto& b : buchungen)
            (void)db->ausfuehren(
                QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben) "
                               "VALUES (?, ?, ?, ?, ?)"),
                b);
        (void)db->ausfuehren(QStringLiteral("UPDATE Buchungen SET Erledigt = 1, Anmerkung = 'bezahlt' WHERE Nr < 5"));
    }
    // Anything other than "waehler" or "konto", a missing argument included, ends in the CSV
    // window.
    const QString art = args.value(0);
    QWidget* fenster = nullptr;
    if (art == QLatin1String("waehler")) {
        fenster = new frmBankkNeu(laufendesHauptfenster()->offenesBuch(), 5);
    } else if (art == QLatin1String("konto")) {
        fenster = new frmKonten(giro, nullptr, nullptr, 5, Darstellung());
    } else {
        const QString csv = wurzel + QStringLiteral("auszug.csv");
        QFile d(csv);
        // The sample has a line ahead of the headings, a quoted purpose containing the separator,
        // and an amount with its minus sign at the end. The literal is split before "ckerei"
        // because a hex escape would otherwise swallow the c as another digit.
        if (d.open(QIODevice::WriteOnly))
            d.write(
                "#Umsatzanzeige Giro;;\r\nBuchungstag;Verwendungszweck;Betrag;Info\r\n"
                "01.03.2025;Miete M\xC3\xA4rz;-750,00;Dauerauftrag\r\n02.03.2025;\"Gehalt; M\xC3\xA4rz\";2450,00;\r\n"
                "05.03.2025;B\xC3\xA4"
                "ckerei;12,80-;Karte\r\n");
        // Closing writes out the buffered bytes before laden reads the file.
        d.close();
        auto* c = new frmCSV(Konten::oeffnen(giro, nullptr));
        c->laden(csv);
        // The headings Buchungstag, Verwendungszweck, Betrag and Info are chosen as entries 1 to
        // 4, so entry 0 is none of the file's columns. The file is loaded first, then the columns
        // are assigned.
        c->Combo2[frmCSV::SlotDatum]->setCurrentIndex(1);
        c->Combo2[frmCSV::SlotZweck]->setCurrentIndex(2);
        c->Combo2[frmCSV::SlotBetrag]->setCurrentIndex(3);
        c->Combo2[frmCSV::SlotAnmerkung]->setCurrentIndex(4);
        c->Command1->setEnabled(true);
        fenster = c;
    }
    fenster->show();
    // Unlike the picture helpers, this one saves nothing and keeps running until the windows are
    // closed, so that they can be tried by hand.
    return QApplication::exec();
}
Testrahmen::HelferAnmeldung kontenAnsichtAnmeldung("kontenAnsicht", kontenAnsicht);
} // namespace
