#include "artikel/einkaufsliste.h"
#include "oberflaeche/dialoge.h"
#include "gemeinsam/suitenumgebung.h"
#include "import/importuebergabe.h"
#include "listenfixture.h"
#include "testrahmen.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

using namespace warlino;

class ImportuebergabeTest : public QObject
{
    Q_OBJECT
private slots:
    void uebergabe_data();
    void uebergabe();
    void meldungVorBelvano();
};

void ImportuebergabeTest::uebergabe_data()
{
    QTest::addColumn<bool>("startet");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Belvano startet") << true << "Starten Sie das Programm jetzt neu!";
    QTest::newRow("Belvano fehlt") << false << "Das Importprogramm Belvano konnte nicht gestartet werden.";
}

// Belvano is started by its full path from the program folder, in that folder, while the
// list holds its file no longer. Started, the program is to end; otherwise the list is
// open again and nothing of it is lost.
void ImportuebergabeTest::uebergabe()
{
    QFETCH(bool, startet);
    QFETCH(QString, meldung);
    SuitenUmgebung u(QString(), {});
    QStringList aufrufe;
    bool listeOffenBeimStart = true;
    Einkaufsliste liste;
    const QString pfad = probeListe({{1, 1, "Brot", 2.0, true}});
    QString fehler;
    QVERIFY(liste.oeffnen(pfad, &fehler));
    Plattform::setzeAusfuehrenHook([&](const QString& programm, const QString& ordner) {
        aufrufe << programm << ordner;
        listeOffenBeimStart = liste.offen();
        return startet;
    });

    QCOMPARE(Importuebergabe::uebergeben(nullptr, liste, u.prog), startet);
    QCOMPARE(aufrufe, (QStringList{u.prog + "Belvano", u.prog}));
    QVERIFY(!listeOffenBeimStart);
    QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    QCOMPARE(Dialoge::skript().protokoll.at(0).text, meldung);
    QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Import Warlino"));
    QCOMPARE(liste.offen(), !startet);
    if (!startet)
        QCOMPARE(liste.artikel()->recordCount(), 1);
}

// Belvano's window comes up while the message waits: the message stays in front of every
// other window until it is answered, and the windows after it are ordinary again.
void ImportuebergabeTest::meldungVorBelvano()
{
    SuitenUmgebung u(QString(), {});
    Einkaufsliste liste;
    QString fehler;
    QVERIFY(liste.oeffnen(probeListe({{1, 1, "Brot", 2.0, true}}), &fehler));
    Plattform::setzeAusfuehrenHook([](const QString&, const QString&) { return true; });
    Dialoge::skriptBeenden(); // the message box itself, answered below
    auto vorne = [] {
        const QWidget* w = QApplication::activeModalWidget();
        return w && w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    QString text;
    bool meldungVorne = false;
    QTimer antwort;
    QObject::connect(&antwort, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            meldungVorne = vorne();
            box->accept();
        }
    });
    antwort.start(10);
    QVERIFY(Importuebergabe::uebergeben(nullptr, liste, u.prog));
    QCOMPARE(text, QStringLiteral("Starten Sie das Programm jetzt neu!"));
    QVERIFY(meldungVorne);

    QDialog danach;
    QTimer::singleShot(0, &danach, [&] {
        meldungVorne = vorne();
        danach.accept();
    });
    danach.exec();
    QVERIFY(!meldungVorne);
}

TESTKLASSE(ImportuebergabeTest)
#include "test_importuebergabe.moc"
