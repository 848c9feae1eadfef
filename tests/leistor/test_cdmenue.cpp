/*
 * Checks the captions, tags and states of the four drive entries in the menu for no, one and three
 * optical drives. An injected list of names stands in for the real drives, CdLaufwerk::liste()
 * hands it on to CdMenue::eintraege(), and the resulting entries are flattened to texts and
 * compared in one step.
 */
#include "dateien/cdlaufwerk.h"
#include "leiste/cdmenue.h"
#include "testrahmen.h"

#include <QScopeGuard>

using namespace leistor;

class CdMenueTest : public QObject
{
    Q_OBJECT
private slots:
    void eintraege_data()
    {
        QTest::addColumn<QStringList>("laufwerke");
        // Per entry (mnuCD1, mnuCD2, mnuCDClose1, mnuCDClose2): caption|tag|enabled|visible
        QTest::addColumn<QStringList>("erwartet");
        // Without a drive the first open and close entries stay visible but disabled, so the menu
        // still shows them; the second pair is hidden.
        QTest::newRow("keins") << QStringList()
                               << QStringList{"CD-Laufwerk öffnen||0|1", "CD-Laufwerk öffnen||0|0",
                                              "CD-Laufwerk schließen||0|1", "CD-Laufwerk schließen||0|0"};
        QTest::newRow("eins") << QStringList{"sr0"}
                              << QStringList{"CD-Laufwerk  sr0  öffnen|sr0|1|1", "CD-Laufwerk öffnen||0|0",
                                             "CD-Laufwerk  sr0  schließen|sr0|1|1", "CD-Laufwerk schließen||0|0"};
        // The menu has places for two drives, so sr2 gets no entry and the list stays four long.
        QTest::newRow("drei") << QStringList{"sr0", "sr1", "sr2"}
                              << QStringList{"CD-Laufwerk  sr0  öffnen|sr0|1|1", "CD-Laufwerk  sr1  öffnen|sr1|1|1",
                                             "CD-Laufwerk  sr0  schließen|sr0|1|1",
                                             "CD-Laufwerk  sr1  schließen|sr1|1|1"};
    }

    void eintraege()
    {
        QFETCH(QStringList, laufwerke);
        QFETCH(QStringList, erwartet);
        CdLaufwerk::setzeListenQuelle([laufwerke] { return laufwerke; });
        // The list source is static; the guard takes the injected one away even when the
        // comparison fails, so later tests do not see these drives.
        const auto zurueck = qScopeGuard([] { CdLaufwerk::setzeListenQuelle(nullptr); });
        QStringList ist;
        for (const CdEintrag& e : CdMenue::eintraege(CdLaufwerk::liste()))
            ist << QStringLiteral("%1|%2|%3|%4").arg(e.text, e.tag).arg(int(e.aktiv)).arg(int(e.sichtbar));
        QCOMPARE(ist, erwartet);
    }
};

TESTKLASSE(CdMenueTest)
#include "test_cdmenue.moc"
