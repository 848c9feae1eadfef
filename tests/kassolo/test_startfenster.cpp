#include "testrahmen.h"

class StartfensterTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(StartfensterTest)
#include "test_startfenster.moc"
