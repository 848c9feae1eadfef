#include "testrahmen.h"

class DatenbankTest : public QObject
{
    Q_OBJECT
private slots:
    void platzhalter() {}
};

TESTKLASSE(DatenbankTest)
#include "test_datenbank.moc"
