/*
 * Checks which device names count as optical drives and that door requests to names outside the
 * list supplied here are refused.
 */
#include "dateien/cdlaufwerk.h"
#include "testrahmen.h"

#include <QScopeGuard>

class CdLaufwerkTest : public QObject
{
    Q_OBJECT
private slots:
    void optischeGeraete()
    {
        // Ordered by number, as text order would put sr10 before sr2; sr and srx lack a number and
        // drop out.
        QCOMPARE(CdLaufwerk::intern::optischeGeraete({"sda", "sr10", "sr2", "sda1", "sr0", "srx", "nvme0n1", "sr"}),
                 QStringList({"sr0", "sr2", "sr10"}));
    }

    void nurOptischeLaufwerke()
    {
        CdLaufwerk::setzeListenQuelle([] { return QStringList{"sr0"}; });
        // A failed check returns early, so the guard resets the source for later tests.
        const auto zurueck = qScopeGuard([] { CdLaufwerk::setzeListenQuelle(nullptr); });
        // The door requests go only to drives of the list: nothing is sent to a disk.
        for (const char* geraet : {"sda", "sr1"}) {
            QString meldung;
            QVERIFY(!CdLaufwerk::tuerOeffnen(geraet, &meldung));
            QCOMPARE(meldung, QStringLiteral("Laufwerk %1 ist kein CD-Laufwerk").arg(QLatin1String(geraet)));
            QVERIFY(!CdLaufwerk::tuerSchliessen(geraet, &meldung));
        }
    }
};

TESTKLASSE(CdLaufwerkTest)
#include "test_cdlaufwerk.moc"
