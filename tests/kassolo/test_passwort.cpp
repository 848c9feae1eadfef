/*
 * Tests the password's digest, the comparison with it and the file that keeps it. Comparison
 * ignores case and accepts both the hashed form and plain text. The file holds the password
 * together with a number saying whether to ask for it, and the tests write, damage and reread it
 * in a fresh folder. The last slot checks the file's permission bits.
 */
#include "buch/global.h"
#include "buch/passwort.h"
#include "dateien/satzdatei.h"
#include "testrahmen.h"

#include <QFile>
#include <QScopeGuard>
#include <sys/stat.h>

using namespace kassolo;

class PasswortTest : public QObject
{
    Q_OBJECT
private slots:
    // SHA-256 yields 32 bytes a block, so the 64 bytes asked for first need two blocks joined in
    // order; the second vector needs one block but 4096 rounds.
    void pbkdf2Testvektoren()
    {
        // Published PBKDF2-HMAC-SHA-256 vectors.
        QCOMPARE(Passwort::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        QCOMPARE(Passwort::pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
                 QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    }

    void vergleich()
    {
        const QString h = Passwort::hashForm(QStringLiteral("Geheim"));
        QVERIFY(Passwort::istHashForm(h));
        QVERIFY(!h.contains(QStringLiteral("geheim"), Qt::CaseInsensitive));
        // Two digests of the same password differ, so stored forms cannot be compared as text;
        // passt() has to do it.
        QVERIFY(h != Passwort::hashForm(QStringLiteral("Geheim"))); // a new salt each time
        QVERIFY(Passwort::passt(QStringLiteral("GEHEIM"), h));
        QVERIFY(Passwort::passt(QStringLiteral("geheim"), h));
        QVERIFY(!Passwort::passt(QStringLiteral("geheim1"), h));
        QVERIFY(!Passwort::passt(QString(), h));
        // Plain text of an older version: still accepted, case ignored.
        QVERIFY(Passwort::passt(QStringLiteral("Urlaub"), QStringLiteral("URLAUB")));
        QVERIFY(!Passwort::istHashForm(QStringLiteral("URLAUB")));
        // With no password stored, only an empty entry matches.
        QVERIFY(Passwort::passt(QString(), QString()));
        QVERIFY(!Passwort::passt(QStringLiteral("x"), QString()));
        QCOMPARE(Passwort::speicherForm(QString()), QString());
        // An existing digest is returned unchanged; hashing it again would lock out the real
        // password.
        QCOMPARE(Passwort::speicherForm(h), h);
        QVERIFY(Passwort::passt(QStringLiteral("urlaub"), Passwort::speicherForm(QStringLiteral("Urlaub"))));
    }

    void datei()
    {
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        Passwort::Datei leer = Passwort::lesen(d);
        // A missing file is no error: nothing counts as read and the number is 0.
        QVERIFY(!leer.passwortGelesen);
        QCOMPARE(leer.frage, 0);
        QVERIFY(Passwort::schreiben(d, QStringLiteral("abc"), 1));
        // Made read-only on purpose, since lesen() has to give the write permission back.
        QFile::setPermissions(Passwort::dateiPfad(d), QFileDevice::ReadOwner);
        Passwort::Datei p = Passwort::lesen(d);
        QCOMPARE(p.passwort, QStringLiteral("abc"));
        QCOMPARE(p.frage, 1);
        QVERIFY(QFile::permissions(Passwort::dateiPfad(d)) & QFileDevice::WriteOwner); // read-only cleared
        // A second field that cannot be read counts as "do not ask".
        QVERIFY(SatzDatei::schreiben(Passwort::dateiPfad(d), {{QStringLiteral("abc"), QStringLiteral("ja")}}));
        QCOMPARE(Passwort::lesen(d).frage, 0);
        // The folder does not exist, and schreiben() must report that by returning false.
        QVERIFY(!Passwort::schreiben(d + QStringLiteral("fehlt/"), QStringLiteral("abc"), 1));
    }

    // The digest is its owner's alone, like the books beside it: under umask 022 a new
    // "ksl.psw" is 0600, and so is one rewritten over a file an older version left 0644.
    void nurFuerDenBesitzer()
    {
        // The umask belongs to the whole process; the guard restores it even when a check returns
        // early.
        const mode_t vorher = ::umask(022);
        const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = Passwort::dateiPfad(d);
        const auto rechte = [&pfad] {
            struct stat st {
            };
            GELINGT(::stat(QFile::encodeName(pfad).constData(), &st) == 0);
            // Drops the file type from the mode and keeps only the permission bits.
            return st.st_mode & 07777;
        };
        QVERIFY(Passwort::schreiben(d, Passwort::hashForm(QStringLiteral("abc")), 1));
        QCOMPARE(rechte(), mode_t(0600));
        // Explicit permissions are not cut by the umask, so the file really is 0644 before it is
        // rewritten.
        GELINGT(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
        QVERIFY(Passwort::schreiben(d, Passwort::hashForm(QStringLiteral("abc")), 0));
        QCOMPARE(rechte(), mode_t(0600));
        // The number changed from 1 to 0, which shows that the second write replaced the content
        // too.
        QCOMPARE(Passwort::lesen(d).frage, 0);
    }
};

TESTKLASSE(PasswortTest)
#include "test_passwort.moc"
