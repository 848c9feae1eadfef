#include "testrahmen.h"

class PasswortTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(PasswortTest)
#include "test_passwort.moc"
