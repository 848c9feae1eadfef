// The address frame both letter windows place: how the user makes an address the one the
// window shows. A mouse click on an entry does so in either window; the arrow keys move
// the shown address in the serial-letter window only, the letter form keeps its address
// until the next click or record button.
#include "testrahmen.h"

#include "adressfixture.h"
#include "oberflaeche/dialoge.h"
#include "letters/frmbrief.h"
#include "serial/frmserienposmaro.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

using namespace scribolo;

class AdresswahlTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Dialoge::skriptStarten();
        QApplication::clipboard()->clear();
    }
    void cleanup() { Dialoge::skriptBeenden(); }

    void adresseWaehlen_data()
    {
        QTest::addColumn<bool>("serie");
        QTest::addColumn<bool>("pfeil");      // Down after the click
        QTest::addColumn<int>("zeile");       // the list's current row afterwards
        QTest::addColumn<QString>("gezeigt"); // the last name the bound field shows
        // In name order: Becker, Muster, O'Brien, Öztürk, Zins 5%.
        QTest::newRow("Brief Klick") << false << false << 2 << "O'Brien";
        QTest::newRow("Serie Klick") << true << false << 2 << "O'Brien";
        QTest::newRow("Brief Pfeil") << false << true << 3 << "O'Brien";
        QTest::newRow("Serie Pfeil") << true << true << 3 << "Öztürk";
    }
    void adresseWaehlen()
    {
        QFETCH(bool, serie);
        QFETCH(bool, pfeil);
        QFETCH(int, zeile);
        QFETCH(QString, gezeigt);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString db = Adressfixture::anlegen(Adressfixture::Standard, ordner.chopped(1));
        std::unique_ptr<QWidget> w;
        if (serie)
            w = std::make_unique<frmSerienPosmaro>(frmSerienPosmaro::Ordner{db, ordner, ordner}, nullptr);
        else
            w = std::make_unique<FrmBrief>(FrmBrief::Ordner{db, ordner, ordner, QString()});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* liste = w->findChild<QListWidget*>(QStringLiteral("List1"));
        auto* nachname = w->findChild<QLineEdit*>(QStringLiteral("Text1_2"));
        QVERIFY(liste && nachname);
        QCOMPARE(nachname->text(), QStringLiteral("Becker"));

        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(2)).center());
        QCOMPARE(nachname->text(), QStringLiteral("O'Brien"));
        if (pfeil)
            QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentRow(), zeile);
        QCOMPARE(nachname->text(), gezeigt);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }
};

TESTKLASSE(AdresswahlTest)
#include "test_adresswahl.moc"
