// What a killed save leaves beside a document, and the start that clears it: the folders
// and kinds of file noted before each write, and the temporaries removed at the next start.
#include "dokument/speicherorte.h"
#include "scriboloumgebung.h"
#include "mainwindow/dateien.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>

using namespace scribolo;

namespace {
// A save killed while it wrote: the old file is untouched, the temporary holds part of
// the new text. Where the file system has no unnamed files, Qt's writer makes that
// temporary under the name "<name>.XXXXXX" beside the file, as here.
int abgebrochenesSpeichern(const QStringList& args)
{
    Speicherorte::merken(args.value(0), args.value(1));
    QTemporaryFile f(args.value(1) + QStringLiteral(".XXXXXX"));
    f.setAutoRemove(false);
    // Asking for its name gives the temporary one in the folder.
    if (!f.open() || f.fileName().isEmpty() || f.write("neu, aber nur zum T") < 0 || !f.flush())
        return 2;
    std::raise(SIGKILL);
    return 3;
}
Testrahmen::HelferAnmeldung abbruchAnmeldung("speicherabbruch", abgebrochenesSpeichern);

// Dates a file back by two minutes, as if the kill were that long ago.
void aelter(const QString& pfad)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
}

QStringList inhalt(const QString& ordner) { return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
} // namespace

class SpeicherorteTest : public QObject
{
    Q_OBJECT
private slots:
    // Each folder with the kinds written into it, the most recent first, once each; names
    // whose extension holds pattern characters stand for themselves.
    void merken()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        Speicherorte::merken(daten, QStringLiteral("/a/Brief.txm"));
        Speicherorte::merken(daten, QStringLiteral("/b/Notiz"));
        Speicherorte::merken(daten, QStringLiteral("/a/Brief 2.rtf"));
        Speicherorte::merken(daten, QStringLiteral("/a/x.r?f"));
        Speicherorte::merken(daten, QStringLiteral("/a/Brief.txm"));
        const QList<QPair<QString, QStringList>> erwartet = {
            {QStringLiteral("/a"), {QStringLiteral("*.txm"), QStringLiteral("*.r[?]f"), QStringLiteral("*.rtf")}},
            {QStringLiteral("/b"), {QStringLiteral("Notiz")}}};
        QCOMPARE(Speicherorte::liste(daten), erwartet);
        for (int i = 0; i < Speicherorte::Hoechstens + 5; ++i)
            Speicherorte::merken(daten, QStringLiteral("/c%1/x.txt").arg(i));
        const auto liste = Speicherorte::liste(daten);
        QCOMPARE(int(liste.size()), Speicherorte::Hoechstens);
        QCOMPARE(liste.first().first, QStringLiteral("/c%1").arg(Speicherorte::Hoechstens + 4));
    }

    // A save notes its folder before it writes: also one that fails is noted.
    void speichernMerktVorDemSchreiben()
    {
        ScriboloUmgebung u;
        frmMDIParent* r = u.starten();
        QVERIFY(r);
        const QString ordner = u.home + QStringLiteral("Briefe");
        // A folder where the file should go: the write fails.
        QVERIFY(QDir().mkpath(ordner + QStringLiteral("/Brief.rtf")));
        QVERIFY(!Dateien::SaveDocument(*r, ordner + QStringLiteral("/Brief.rtf")));
        QCOMPARE(Speicherorte::liste(u.briefOrdner()).first(), qMakePair(ordner, QStringList{"*.rtf"}));
    }

    // Killed while it wrote, a save leaves the old file and Qt's temporary beside it; the
    // next start removes that temporary, and leaves what is not a temporary of a kind
    // Scribolo wrote there, and one written to a moment ago.
    void nachAbbruchAufgeraeumt()
    {
        ScriboloUmgebung u;
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        const QString ordner = u.home + QStringLiteral("Briefe/");
        QVERIFY(QDir().mkpath(ordner));
        dateiSchreiben(ordner + QStringLiteral("Brief.rtf"), "alt");
        dateiSchreiben(ordner + QStringLiteral("Bild.png.Ab12Cd"), "fremd");
        aelter(ordner + QStringLiteral("Bild.png.Ab12Cd"));
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--helfer"), QStringLiteral("speicherabbruch"),
                                                          u.briefOrdner(), ordner + QStringLiteral("Brief.rtf")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const QStringList danach = inhalt(ordner);
        QCOMPARE(danach.size(), 3);
        QString temporaer;
        for (const QString& n : danach)
            if (n.startsWith(QStringLiteral("Brief.rtf.")))
                temporaer = ordner + n;
        QVERIFY(!temporaer.isEmpty());
        // In the letter folder, a text block's temporary from the same run.
        dateiSchreiben(u.briefOrdner() + QStringLiteral("bst3.lbr.Xy34Zw"), "halb");

        // Right after the kill nothing goes: a writer may still be at work.
        QVERIFY(u.starten());
        QCOMPARE(inhalt(ordner), danach);
        delete u.rahmen;

        aelter(temporaer);
        aelter(u.briefOrdner() + QStringLiteral("bst3.lbr.Xy34Zw"));
        QVERIFY(u.starten());
        QCOMPARE(inhalt(ordner), (QStringList{"Bild.png.Ab12Cd", "Brief.rtf"}));
        QCOMPARE(dateiInhalt(ordner + QStringLiteral("Brief.rtf")), QByteArray("alt"));
        QVERIFY(!QFile::exists(u.briefOrdner() + QStringLiteral("bst3.lbr.Xy34Zw")));
    }
};

TESTKLASSE(SpeicherorteTest)
#include "test_speicherorte.moc"
