// A household's new books and bank accounts are its owner's alone, whatever the umask
// and the template's permissions; a bank account on a stick, which keeps no permissions,
// still gets its balance file.
#include "gemeinsam/dateien.h"
#include "gemeinsam/fatregeln.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "accounts/konten.h"
#include "buch/buchdateien.h"
#include "buch/global.h"
#include "startwindow/startbefehle.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <sys/stat.h>

using namespace kassolo;

namespace {
const QString kKontoVorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Konto.zkx");

mode_t rechte(const QString& pfad)
{
    struct stat st {
    };
    GELINGT(::stat(QFile::encodeName(pfad).constData(), &st) == 0);
    return st.st_mode & 07777;
}

Konten::Stammdaten giro()
{
    Konten::Stammdaten s;
    s.kontoName = QStringLiteral("Giro");
    s.bank = QStringLiteral("Sparkasse");
    s.stand = Geld::ausCent(10000);
    return s;
}
} // namespace

class NeueDateiRechteTest : public QObject
{
    Q_OBJECT
private slots:
    void nurFuerDenBesitzer_data()
    {
        QTest::addColumn<int>("umaske");
        QTest::newRow("umask 077") << 077;
        QTest::newRow("umask 022") << 022;
    }
    // The first start's book, a book made in the window "Kassolo anlegen", a bank account
    // and its balance file: 0600 from a template anyone may read.
    void nurFuerDenBesitzer()
    {
        QFETCH(int, umaske);
        KassoloUmgebung u;
        const QString vorlage = u.prog + QStringLiteral("ksl80.zkx");
        GELINGT(QFile::setPermissions(vorlage, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const mode_t vorher = ::umask(mode_t(umaske));
        const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.home;
        const QString buch = BuchNeuAnlegen(2025);
        QCOMPARE(buch, QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(rechte(u.home + buch), mode_t(0600));

        Buchdateien::Auftrag a;
        a.vorlage = vorlage;
        a.ziel = u.home + QStringLiteral("2026 Kassolo.zkh");
        QVERIFY(Buchdateien::anlegen(a).ok());
        QCOMPARE(rechte(a.ziel), mode_t(0600));

        const QString ordner = Konten::ordner(u.home);
        GELINGT(QDir().mkpath(ordner));
        const QString konto = ordner + QLatin1Char('/') + Konten::dateiName(QStringLiteral("Giro"));
        QCOMPARE(Konten::anlegen(kKontoVorlage, konto, giro(), QDate(2021, 3, 15)), 0);
        QCOMPARE(rechte(konto), mode_t(0600));
        const QString saldo = Konten::saldoDatei(konto);
        QVERIFY(Konten::saldoSchreiben(saldo, Geld::ausCent(12345)));
        QCOMPARE(rechte(saldo), mode_t(0600));
        // A balance file the user opened to others keeps what the user gave it.
        GELINGT(
            QFile::setPermissions(saldo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(Konten::saldoSchreiben(saldo, Geld::ausCent(100)));
        QCOMPARE(rechte(saldo), mode_t(0640));
    }

    // On a stick, which refuses every change of permissions, a new account arrives with
    // its balance file.
    void kontoAufDemStick()
    {
        const QString stick = Testrahmen::neuerOrdner() + QStringLiteral("/Stick/");
        const QString ordner = Konten::ordner(stick);
        GELINGT(QDir().mkpath(ordner));
        const FatRegeln regeln(stick);
        const QString konto = ordner + QLatin1Char('/') + Konten::dateiName(QStringLiteral("Giro"));
        QCOMPARE(Konten::anlegen(kKontoVorlage, konto, giro(), QDate(2021, 3, 15)), 0);
        const QString saldo = Konten::saldoDatei(konto);
        QVERIFY(Konten::saldoSchreiben(saldo, Geld::ausCent(12345)));
        QVERIFY(dateiInhalt(saldo).startsWith('"'));
    }
};

TESTKLASSE(NeueDateiRechteTest)
#include "test_neuedateirechte.moc"
