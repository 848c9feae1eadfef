#include "testrahmen.h"

class BuchdateiTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(BuchdateiTest)
#include "test_buchdatei.moc"
