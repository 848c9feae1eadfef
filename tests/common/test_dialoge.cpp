#include "testrahmen.h"

class DialogeTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(DialogeTest)
#include "test_dialoge.moc"
