/*
 * Opens Leistor's windows by name, one per table row, and checks title, size, title bar buttons
 * and accessible names. A modal window blocks the call that opens it, so a look is queued
 * beforehand that notes the window and closes it from inside its event loop. A window that is not
 * modal is searched for after the call, and the queued look is then used up on a throwaway dialog.
 * The test compares the noted values after the window has been closed.
 */
#include "mainwindow/frmmenue.h"
#include "leistorumgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "fensterrundgang.h"
#include "grundwerte/twips.h"

#include <QMenu>
#include <QDialog>

using namespace leistor;

namespace {
// Holds copies, not a pointer to the window, because the window is closed and may be gone when the
// test compares. If no window showed, da stays false.
struct Gesehen {
    QString titel;
    QSize groesse;
    bool da = false;
    QStringList ohneNamen; // controls a screen reader could not name
    QStringList knoepfe;   // of its title bar
};

// Opens the window by its name and notes the first new window that shows, modal or not;
// then closes it again.
Gesehen oeffnen(LeistorUmgebung& u, const QString& name)
{
    Gesehen g;
    auto notieren = [&g](QWidget* w) {
        g.da = true;
        g.titel = w->windowTitle();
        g.groesse = w->size();
        g.knoepfe = Fensterrundgang::titelleistenKnoepfe(w);
        for (const QWidget* c : Barrierefrei::ohneNamen(w))
            g.ohneNamen << c->objectName();
    };
    bool modal = false;
    // This must be queued before zeigen(): with a modal window that call returns after the window
    // has closed, which happens in here.
    imNaechstenDialog([&](QWidget* w) {
        // The throwaway dialog from below can land here too; it is closed without being noted, or
        // it would overwrite what was seen of the real window.
        if (w->objectName() == QLatin1String("stopp")) {
            w->close();
            return;
        }
        modal = true;
        notieren(w);
        w->close();
    });
    u.lauf->fensterliste().zeigen(name);
    if (!modal) {
        // Not modal: the window or the bar stands now; the queued look finds nothing.
        QMenu* menue = u.lauf->menue().mnuLeistor;
        // The menu is reached through the run; the other windows are found by object name among
        // the top-level widgets.
        QWidget* w = name == QLatin1String("frmMenue") ? menue : nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!w && t->objectName() == name)
                w = t;
        if (w && w->isVisible()) {
            notieren(w);
            // A menu carries its caption in title(), so this replaces the window title that
            // notieren() stored.
            if (w == menue)
                g.titel = menue->title();
        }
        if (w && (name == QLatin1String("frmEdit") || w == menue))
            w->close();
        // Stop the queued look from waiting for a modal window that will not come.
        auto* stopp = new QDialog;
        stopp->setObjectName(QStringLiteral("stopp"));
        stopp->setAttribute(Qt::WA_DeleteOnClose);
        // The timer fires inside the dialog's own event loop and closes it if the queued look has
        // not done so, so exec() can return. With the dialog as its context it does not fire once
        // the dialog is deleted.
        QTimer::singleShot(0, stopp, [stopp] { stopp->close(); });
        stopp->exec();
    }
    return g;
}
} // namespace

class FensterrundgangTest : public QObject
{
    Q_OBJECT
private slots:
    void jedesFenster_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("knoepfe"); // of the title bar
        const QStringList schliessen{"Schließen"};
        // The bars are strips: a button thick and seventeen buttons long, not 200 x 100.
        QTest::newRow("frmMini") << "frmMini"
                                 << "Programm-Bar" << QStringList();
        QTest::newRow("frmMaxi") << "frmMaxi"
                                 << "Programm - Bar" << QStringList();
        QTest::newRow("frmMenue") << "frmMenue"
                                  << "&Schnellstartleiste" << QStringList();
        QTest::newRow("frmEdit") << "frmEdit"
                                 << " Programm-Bar konfigurieren" << schliessen;
        QTest::newRow("frmPruefen") << "frmPruefen"
                                    << " Einstellungen prüfen" << schliessen;
        QTest::newRow("frmIcon") << "frmIcon"
                                 << " Icon aquswählen" << schliessen;
        QTest::newRow("frmHilfe") << "frmHilfe"
                                  << "Hilfe" << QStringList();
    }
    void jedesFenster()
    {
        QFETCH(QString, name);
        QFETCH(QString, titel);
        QFETCH(QStringList, knoepfe);
        LeistorUmgebung u;
        QVERIFY(u.starten());
        // Asked before opening, so that a name missing from the window list fails here and not as
        // a window that did not show.
        QVERIFY(u.lauf->fensterliste().angemeldet(name));
        const Gesehen g = oeffnen(u, name);
        QVERIFY2(g.da, qPrintable(name));
        QCOMPARE(g.titel, titel);
        QCOMPARE(g.ohneNamen, QStringList());
        QCOMPARE(g.knoepfe, knoepfe);
        // The prefix frmM also fits frmMenue, which is no bar and has to be excluded by name.
        if (name.startsWith("frmM") && name != QLatin1String("frmMenue")) {
            // The button size is kept in twips and converted to pixels before it is compared with
            // the widget. The bar lies horizontally here: one button high and at least seventeen
            // wide.
            const int dicke = Twips::px(leistenart(name == "frmMaxi" ? Groesse::Gross : Groesse::Klein).knopf);
            QCOMPARE(g.groesse.height(), dicke);
            QVERIFY(g.groesse.width() >= 17 * dicke);
        } else if (name == QLatin1String("frmMenue")) {
            QVERIFY(g.groesse.width() >= 100 && g.groesse.height() >= 100);
        } else {
            QVERIFY2(g.groesse.width() >= 200 && g.groesse.height() >= 100, qPrintable(name));
        }
    }
};

TESTKLASSE(FensterrundgangTest)
#include "test_fensterrundgang.moc"
