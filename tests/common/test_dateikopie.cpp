#include "dateikopie.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <cerrno>

namespace {
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

class DateikopieTest : public QObject
{
    Q_OBJECT
private slots:
    void kopierenErsetzenUndSchuetzen()
    {
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        schreiben(d + QStringLiteral("quelle"), "neu");
        QFile::setPermissions(d + QStringLiteral("quelle"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        schreiben(d + QStringLiteral("ziel"), "alt");

        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ziel"),
                                      Dateikopie::Modus::NichtUeberschreiben),
                 EEXIST);
        QCOMPARE(lesen(d + QStringLiteral("ziel")), QByteArray("alt"));

        QCOMPARE(
            Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ziel"), Dateikopie::Modus::Ersetzen),
            0);
        QCOMPARE(lesen(d + QStringLiteral("ziel")), QByteArray("neu"));
        const auto rechte = QFile::permissions(d + QStringLiteral("ziel"));
        QVERIFY(rechte & QFileDevice::ExeOwner);   // a program stays executable
        QVERIFY(rechte & QFileDevice::WriteOwner); // and the copy is writable

        QString grund;
        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("fehlt"), d + QStringLiteral("ziel"),
                                      Dateikopie::Modus::Ersetzen, &grund),
                 ENOENT);
        QVERIFY(grund.startsWith(QStringLiteral("Datei nicht gefunden")));
        QVERIFY(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("gibt/es/nicht"),
                                     Dateikopie::Modus::Ersetzen) != 0);
        QDir().mkdir(d + QStringLiteral("ordner"));
        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ordner"),
                                      Dateikopie::Modus::Ersetzen),
                 EISDIR);
        // Nothing half-made is left beside the targets.
        QCOMPARE(QDir(d).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

TESTKLASSE(DateikopieTest)
#include "test_dateikopie.moc"
