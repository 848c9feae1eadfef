/*
 * Drives the print preview through its buttons and through clicks on its pages, and checks the
 * page label, the enabled buttons, the zoom stage and the printed PDF. Every test builds its own
 * Vorschau around a document of known length. Zoom stage 0 is the fitted view, 1 shows the page at
 * 75 % and 2 at 100 %. The print target is static and outlives a test, so the printing test resets
 * it when it ends.
 */
#include "textsteuerung/druckvorschau.h"
#include "testrahmen.h"
#include "textfixture.h"

#include "drucken/seitenmaler.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

namespace {
// A control holding a document of the given number of pages.
void fuellen(TextSteuerung& tx, int seiten)
{
    tx.setText(QStringLiteral("Seite 1"));
    for (int i = 2; i <= seiten; ++i) {
        // The cursor goes to the end on each pass, so that the break and the new text follow the
        // page written last. With one page the loop does not run.
        tx.moveCursor(QTextCursor::End);
        tx.absatz().PageBreakInsert();
        tx.insertPlainText(QStringLiteral("Seite %1").arg(i));
    }
}

// The document is filled before the preview is prepared from it. tx is declared before v, so it is
// built first and destroyed last.
struct Vorschau {
    TextSteuerung tx;
    frmPrintPreview v;
    explicit Vorschau(int seiten)
    {
        fuellen(tx, seiten);
        v.vorbereiten(tx);
        v.show();
        GELINGT(QTest::qWaitForWindowExposed(&v));
    }
    // Which buttons are enabled: next, previous, pages, zoom in, zoom out.
    QString frei() const
    {
        // One digit per button in the order above: "10110" means next, pages and zoom in are
        // enabled, previous and zoom out are not.
        QString s;
        for (const QPushButton* k : {v.btnNext, v.btnPrevious, v.btnPages, v.btnZoomIn, v.btnZoomOut})
            s += k->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};
} // namespace

class DruckvorschauTest : public QObject
{
    Q_OBJECT
private slots:
    void eineSeite()
    {
        Vorschau d(1);
        QCOMPARE(d.tx.CurrentPages(), 1);
        QCOMPARE(d.frei(), QStringLiteral("00010"));
        QCOMPARE(d.v.lblPage->text(), QStringLiteral("Seite 1 von 1"));
        QCOMPARE(d.v.windowTitle(), QStringLiteral("Druck - Vorschau"));
        // The fitted percentage is not fixed here, so only a lower bound is checked.
        QVERIFY(d.v.seitenZoom() >= 10);
        QVERIFY(!d.v.scrollH->isVisible());
    }

    void zoomen()
    {
        Vorschau d(1);
        const QPoint mitte(d.v.picPage1->width() / 2, d.v.picPage1->height() / 2);
        // A click with a key held at the fitted view changes nothing.
        d.v.seiteGeklickt(0, mitte, Qt::ShiftModifier);
        QCOMPARE(d.v.zoomStufe(), 0);
        d.v.btnZoomIn->click();
        QCOMPARE(d.v.zoomStufe(), 1);
        // At 75 % a page 12000 twips wide, for example, is drawn as 9000 twips converted to
        // pixels.
        QCOMPARE(d.v.picPage1->width(), Twips::pxGerundet(d.tx.PageWidth() * 3 / 4));
        QVERIFY(d.v.scrollV->isVisible());
        d.v.btnZoomIn->click();
        QCOMPARE(d.v.zoomStufe(), 2);
        QCOMPARE(d.v.seitenZoom(), 100);
        QCOMPARE(d.frei(), QStringLiteral("00001"));
        // A plain click at 100 % does nothing; with a key it steps back to 75 %.
        d.v.seiteGeklickt(0, mitte, Qt::NoModifier);
        QCOMPARE(d.v.zoomStufe(), 2);
        d.v.seiteGeklickt(0, mitte, Qt::ControlModifier);
        QCOMPARE(d.v.zoomStufe(), 1);
        d.v.btnZoomOut->click();
        QCOMPARE(d.v.zoomStufe(), 0);
        QVERIFY(!d.v.scrollV->isVisible());
        // A click on the fitted page zooms in and scrolls to the spot clicked.
        d.v.seiteGeklickt(0, QPoint(d.v.picPage1->width() - 1, d.v.picPage1->height() - 1), Qt::NoModifier);
        QCOMPARE(d.v.zoomStufe(), 1);
        // The click hit the bottom right pixel, so the bar has to land in the last tenth of its
        // range; the exact value is left open.
        QVERIFY(d.v.scrollV->value() > d.v.scrollV->maximum() * 9 / 10);
    }

    void zweiSeiten()
    {
        Vorschau d(3);
        QCOMPARE(d.tx.CurrentPages(), 3);
        QCOMPARE(d.frei(), QStringLiteral("10110"));
        d.v.btnPages->click();
        QVERIFY(d.v.zweiSeiten());
        QVERIFY(d.v.picPage2->isVisible());
        QCOMPARE(d.v.btnPages->text(), QStringLiteral("Eine Seite"));
        QCOMPARE(d.v.picPage1->size(), d.v.picPage2->size());
        // Strictly greater, so there must be a gap between the two pages.
        QVERIFY(d.v.picPage2->x() > d.v.picPage1->x() + d.v.picPage1->width());
        d.v.btnNext->click();
        // The two-page view also advances by one page per click: two clicks lead from page 1 to
        // page 3.
        d.v.btnNext->click();
        QCOMPARE(d.v.lblPage->text(), QStringLiteral("Seite 3 von 3"));
        QVERIFY(!d.v.btnNext->isEnabled());
        // Right of the last page there is nothing to click.
        d.v.seiteGeklickt(1, QPoint(5, 5), Qt::NoModifier);
        QCOMPARE(d.v.seite(), 3);
        QCOMPARE(d.v.zoomStufe(), 0);
        d.v.btnPrevious->click();
        // Page 2 is now on the left and page 3 on the right, so this click makes page 3 current
        // and zooms in on it alone.
        d.v.seiteGeklickt(1, QPoint(5, 5), Qt::NoModifier);
        QCOMPARE(d.v.seite(), 3);
        QCOMPARE(d.v.zoomStufe(), 1);
        QVERIFY(!d.v.picPage2->isVisible());
        QVERIFY(!d.v.btnPages->isEnabled());
        // Back to the fitted view, the two pages return.
        d.v.btnZoomOut->click();
        QVERIFY(d.v.picPage2->isVisible());
        // Every opening starts anew.
        d.v.vorbereiten(d.tx);
        QCOMPARE(d.v.seite(), 1);
        QVERIFY(!d.v.zweiSeiten());
        QVERIFY(!d.v.picPage2->isVisible());
    }

    void drucken_data()
    {
        QTest::addColumn<bool>("einrichtung"); // with a print set-up asked first
        QTest::addColumn<bool>("bestaetigt");
        QTest::addColumn<int>("kopien");
        QTest::addColumn<int>("blaetter"); // -1: nothing printed
        QTest::newRow("alle Seiten einmal") << false << true << 1 << 2;
        // Two pages in two copies give four sheets.
        QTest::newRow("zwei Kopien") << true << true << 2 << 4;
        QTest::newRow("abgebrochen") << true << false << 1 << -1;
    }
    void drucken()
    {
        QFETCH(bool, einrichtung);
        QFETCH(bool, bestaetigt);
        QFETCH(int, kopien);
        QFETCH(int, blaetter);
        Vorschau d(2);
        QCOMPARE(d.tx.CurrentPages(), 2);
        const QString text = d.tx.Text();
        const double zoom = d.tx.ZoomFactor();
        // Stays empty if the set-up is never asked; a second question would add two more numbers
        // and fail the comparison below.
        QList<int> gefragt; // the pages preset in the set-up
        if (einrichtung)
            d.v.druckEinrichtung = [&](int& von, int& bis, int& k) {
                gefragt << von << bis;
                k = kopien;
                return bestaetigt;
            };
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/druck.pdf");
        Seitenmaler::setDruckZiel(pdf);
        // A failed check leaves the method at once, so the guard resets the target on every way
        // out.
        const auto zurueck = qScopeGuard([] { Seitenmaler::setDruckZiel(QString()); });
        d.v.btnPrint->click();
        QCOMPARE(TextFixture::pdfSeiten(pdf), blaetter);
        QCOMPARE(gefragt, einrichtung ? QList<int>({1, 2}) : QList<int>());
        QVERIFY(d.v.isVisible());
        d.v.btnClose->click();
        QVERIFY(!d.v.isVisible());
        QCOMPARE(d.tx.Text(), text);
        QCOMPARE(d.tx.ZoomFactor(), zoom);
    }
};

TESTKLASSE(DruckvorschauTest)
#include "test_druckvorschau.moc"
