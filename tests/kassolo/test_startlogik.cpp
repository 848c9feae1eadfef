#include "testrahmen.h"

class StartlogikTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(StartlogikTest)
#include "test_startlogik.moc"
