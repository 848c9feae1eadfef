/*
 * Drives the calculator window with simulated keys, clicks and menu actions and compares what it
 * then shows, copies, prints and reports to a screen reader. A test builds a fresh Fenster, which
 * sets or clears the clipboard before showing the window, then sends keys through tippen and reads
 * the display, tape and memory label from the window's own members. The clipboard and the print
 * target outlive a single window, so the fixture sets the first anew and the print test resets the
 * second. Modal windows are worked from inside their event loop by imModalen.
 */
#include "mainwindow/calculator.h"
#include "mainwindow/frmhilfe.h"
#include "gemeinsam/suitenumgebung.h"
#include "testrahmen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "textsteuerung/druckvorschau.h"
#include "fensterrundgang.h"
#include "drucken/seitenmaler.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace rechner;

namespace {
// The calculator shown as the program shows it in the suite's scratch world, with the
// clipboard holding a text first.
struct Fenster : SuitenUmgebung {
    // As a member it is built after the SuitenUmgebung base and destroyed before it, so the
    // environment is in place for the window's whole life.
    Calculator c;
    // A null ablage clears the clipboard, while an empty but non-null string would be set as text.
    // The window already exists when this body runs, so it has to pick the text up after its
    // construction.
    explicit Fenster(const QString& ablage = QString()) : SuitenUmgebung(QString(), {})
    {
        if (ablage.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(ablage);
        c.show();
        GELINGT(QTest::qWaitForWindowExposed(&c));
    }

    // Types the keys with the focus where the window left it ("="); "=" stands for Enter.
    void tippen(const QString& tasten)
    {
        // The focus widget is looked up anew for every character, because a key may move the
        // focus.
        for (QChar t : tasten) {
            if (t == u'=')
                QTest::keyClick(c.focusWidget(), Qt::Key_Return);
            else
                QTest::keyClick(c.focusWidget(), t.toLatin1());
        }
    }
    QString anzeige() const { return c.Readout->text(); }
};

// Runs f with the modal window that opens in it, then closes that window.
template <class F> QWidget* imModalen(F oeffnen, std::function<void(QWidget*)> pruefen)
{
    QWidget* gefunden = nullptr;
    // The timer is queued before oeffnen blocks and fires in the modal window's own event loop.
    // The lambda refers to locals of this call, so oeffnen must run an event loop before it
    // returns.
    QTimer::singleShot(0, [&] {
        gefunden = QApplication::activeModalWidget();
        if (gefunden) {
            // A failing QVERIFY in pruefen returns from that lambda alone, so close() still runs
            // and oeffnen is not left blocking the test run.
            pruefen(gefunden);
            gefunden->close();
        }
    });
    oeffnen();
    // Null means that no modal window appeared. Callers use the pointer for this check alone,
    // since the window may be gone by now.
    return gefunden;
}

// A failed check returns from this function alone; the calling test carries on with its next
// statement.
void fensterPruefen(QWidget* w, const QString& titel)
{
    QVERIFY(w->width() >= 200 && w->height() >= 100);
    QCOMPARE(w->windowTitle(), titel);
    QCOMPARE(Barrierefrei::ohneNamen(w), QList<QWidget*>{});
}
} // namespace

class RechnerFensterTest : public QObject
{
    Q_OBJECT
private slots:
    void zwischenablageBeimStart_data()
    {
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("speicher");
        QTest::addColumn<bool>("einfuegbar");
        QTest::addColumn<QString>("anzeige"); // after "v"
        QTest::addColumn<QString>("streifen");
        QTest::newRow("Dezimalzahl") << "12,5"
                                     << "12,5" << true << "12,5"
                                     << "\n12,5";
        // A whole number gets a trailing comma on the display, but not in the memory label or on
        // the tape.
        QTest::newRow("ganze Zahl") << "7"
                                    << "7" << true << "7,"
                                    << "\n7";
        // A text that is no number leaves the memory label empty and Paste disabled, and "v" then
        // changes neither display nor tape.
        QTest::newRow("Text") << "Hallo"
                              << "" << false << "0,"
                              << "";
        // The thousands point is dropped, so 1.234,5 arrives as 1234,5 in label, display and tape.
        QTest::newRow("Tausenderpunkt") << "1.234,5"
                                        << "1234,5" << true << "1234,5"
                                        << "\n1234,5";
    }
    void zwischenablageBeimStart()
    {
        QFETCH(QString, ablage);
        QFETCH(QString, speicher);
        QFETCH(bool, einfuegbar);
        QFETCH(QString, anzeige);
        QFETCH(QString, streifen);
        Fenster f(ablage);
        QCOMPARE(f.c.txtMem1->text(), speicher);
        QCOMPARE(f.c.mnuPaste->isEnabled(), einfuegbar);
        QVERIFY(!f.c.mnuCopy->isEnabled());
        f.tippen("v");
        QCOMPARE(f.anzeige(), anzeige);
        // The text of streifen() and that of the control are checked separately, so that a
        // difference between the two shows up.
        QCOMPARE(f.c.streifen().text(), streifen);
        QCOMPARE(f.c.TXTextControl2->Text(), streifen);
    }

    void kopierenRechnenSchliessen()
    {
        Fenster f;
        f.tippen("12c");
        // The comma that the display puts after a whole number does not go to the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
        QCOMPARE(f.c.txtMem1->text(), QStringLiteral("12"));
        QVERIFY(f.c.mnuCopy->isEnabled());
        // Typed operators and Enter act like the keys; every operator fills the clipboard.
        f.tippen("*3");
        QTest::keyClick(f.c.focusWidget(), Qt::Key_Return);
        // A result is shown without the trailing comma of a typed entry: 12*3 gives "36", not
        // "36,".
        QCOMPARE(f.anzeige(), QStringLiteral("36"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("36"));
        QTest::keyClick(f.c.focusWidget(), Qt::Key_Escape);
        f.tippen("8/0");
        // Key_Enter is the keypad's key and Key_Return the main one; both have to finish a
        // calculation.
        QTest::keyClick(f.c.focusWidget(), Qt::Key_Enter);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll[0].text, QStringLiteral("Division durch Null ist nicht möglich"));
        QCOMPARE(Dialoge::skript().protokoll[0].titel, QStringLiteral("Rechner"));
        // The dividend stays on the display after the message, so 8/0 leaves "8," and not "0,".
        QCOMPARE(f.anzeige(), QStringLiteral("8,"));
        // A lone minus sign goes to the clipboard as 0.
        f.tippen("5+-");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0"));
        // After 5+ the second operator counts as a sign, so the digits typed now continue it to
        // -12.
        f.tippen("12");
        QCOMPARE(f.anzeige(), QStringLiteral("-12,"));
        QTest::mouseClick(f.c.Image1, Qt::LeftButton);
        QVERIFY(!f.c.isVisible());
        // The clipboard was last seen holding 0, so by the time the window has closed it must have
        // taken over the display, again without the comma.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("-12"));
    }

    void tastenUeberall()
    {
        Fenster f;
        f.tippen("12+5");
        // On the tape letters are commands, never text; digits do nothing there.
        f.c.TXTextControl2->setFocus();
        const QString vorher = f.c.streifen().text();
        QTest::keyClicks(f.c.TXTextControl2, "xyz9");
        QCOMPARE(f.c.TXTextControl2->Text(), vorher);
        QCOMPARE(f.anzeige(), QStringLiteral("5,"));
        // "e" removes the entry from the tape's end, Escape empties all.
        QTest::keyClick(f.c.TXTextControl2, 'e');
        // The 5 goes with its line, while 12 and the pending + stay.
        QCOMPARE(f.c.TXTextControl2->Text(), QStringLiteral("12\n+\n"));
        // The key went to the tape, yet the focus has to end on Operator[4], so that the next key
        // sent to focusWidget() is handled there.
        QCOMPARE(f.c.focusWidget(), f.c.Operator[4]);
        QTest::keyClick(f.c.focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.c.TXTextControl2->Text(), QString());
        QCOMPARE(f.anzeige(), QStringLiteral("0,"));
        f.tippen("b");
        QVERIFY(!f.c.isVisible());
    }

    void listeAusblenden()
    {
        Fenster f;
        f.tippen("12+5=");
        const QString text = f.c.TXTextControl2->Text();
        const int breite = f.c.width();
        QVERIFY(f.c.mnuNoList->isChecked());
        // The key has to change the mark as well as the caption and width. A triggered checkable
        // action is flipped by Qt first, so on that route the handler must not flip it again.
        f.tippen("a");
        QCOMPARE(f.c.width(), breite - Twips::px(3510));
        QCOMPARE(f.c.mnuNoList->text(), QStringLiteral("Liste &einblenden"));
        QVERIFY(!f.c.mnuNoList->isChecked());
        f.c.mnuNoList->trigger(); // the menu sets the mark itself
        QCOMPARE(f.c.width(), breite);
        QCOMPARE(f.c.mnuNoList->text(), QStringLiteral("Liste &ausblenden"));
        QCOMPARE(f.c.TXTextControl2->Text(), text);
        // Emptying the tape keeps the pending calculation.
        f.tippen("3+");
        f.c.mnuDel->trigger();
        f.tippen("4=");
        QCOMPARE(f.anzeige(), QStringLiteral("7"));
        // The 3 and the + are gone from the tape but still count: 4 is added to 3, and the tape
        // begins at 4.
        QCOMPARE(f.c.TXTextControl2->Text(), QStringLiteral("4\n----------------\n=  7\n\n"));
    }

    void streifenDrucken()
    {
        Fenster f;
        f.tippen("12+5=");
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/streifen.pdf");
        Seitenmaler::setDruckZiel(pdf);
        // The target is static, so the guard resets it even when a check below returns early;
        // otherwise later prints could land in this file.
        const auto zurueck = qScopeGuard([] { Seitenmaler::setDruckZiel(QString()); });
        QWidget* vorschau = imModalen([&] { f.tippen("d"); },
                                      [](QWidget* w) {
                                          auto* v = qobject_cast<frmPrintPreview*>(w);
                                          QVERIFY(v);
                                          QCOMPARE(v->lblPage->text(), QStringLiteral("Seite 1 von 1"));
                                          // Prints while the preview is still open; imModalen
                                          // closes it afterwards.
                                          v->btnPrint->click();
                                      });
        QVERIFY(vorschau);
        // A missing file has size 0, so the bound also catches a print that wrote nothing.
        QVERIFY(QFileInfo(pdf).size() > 500);
        QCOMPARE(f.c.TXTextControl2->Text(), QStringLiteral("12\n+\n5\n----------------\n=  17\n\n"));
        QCOMPARE(f.c.focusWidget(), f.c.Operator[4]);
    }

    // A screen reader hears the display and the memory label by their values, which it
    // follows, and their captions as their descriptions.
    void werteHoerbar()
    {
        Fenster f(QStringLiteral("12,5"));
        auto zugang = [](QLabel* l) { return QAccessible::queryAccessibleInterface(l); };
        QCOMPARE(zugang(f.c.Readout)->text(QAccessible::Description), QStringLiteral("Anzeige"));
        QCOMPARE(zugang(f.c.txtMem1)->text(QAccessible::Description), QStringLiteral("Zwischenspeicher"));
        QCOMPARE(zugang(f.c.txtMem1)->text(QAccessible::Name), QStringLiteral("12,5"));
        f.tippen("7+8");
        QCOMPARE(f.anzeige(), QStringLiteral("8,"));
        QCOMPARE(zugang(f.c.Readout)->text(QAccessible::Name), QStringLiteral("8,"));
        f.tippen("=c");
        // 7+8 gives 15 and "c" copies it, so both names must follow the new values.
        QCOMPARE(zugang(f.c.Readout)->text(QAccessible::Name), f.anzeige());
        QCOMPARE(zugang(f.c.txtMem1)->text(QAccessible::Name), QStringLiteral("15"));
    }

    // Every window of the program opens at a usable size, with its title, its title-bar
    // buttons and every control named.
    void rundgang()
    {
        Fenster f;
        // The blanks in the titles belong to the expected values: one after "Rechner" here, two
        // before "Hilfe" below.
        fensterPruefen(&f.c, QStringLiteral("Rechner "));
        QCOMPARE(Fensterrundgang::titelleistenKnoepfe(&f.c), (QStringList{"Minimieren", "Schließen"}));
        QVERIFY(imModalen([&] { f.c.mnuHelp->trigger(); },
                          [](QWidget* w) {
                              QVERIFY(qobject_cast<frmHilfe*>(w));
                              fensterPruefen(w, QStringLiteral("  Hilfe"));
                              QCOMPARE(Fensterrundgang::titelleistenKnoepfe(w), QStringList{"Schließen"});
                          }));
        // Nothing has been typed in this test, so the preview has to open for an empty tape too.
        QVERIFY(imModalen([&] { f.c.mnuPrint->trigger(); },
                          [](QWidget* w) { fensterPruefen(w, QStringLiteral("Druck - Vorschau")); }));
        // Back from a window the clipboard is read again.
        QVERIFY(imModalen([&] { f.c.mnuHelp->trigger(); },
                          [](QWidget*) { QGuiApplication::clipboard()->setText(QStringLiteral("3,25")); }));
        QCOMPARE(f.c.txtMem1->text(), QStringLiteral("3,25"));
    }
};

// The moc output is included after the class because Q_OBJECT stands in a .cpp file and the
// generated code needs the full definition.
TESTKLASSE(RechnerFensterTest)
#include "test_rechnerfenster.moc"
