// What a killed save leaves beside a document, and the start that clears it: the folders
// and kinds of file noted before each write, and the temporaries removed at the next start.
#include "dokument/speicherorte.h"
#include "scriboloumgebung.h"
#include "mainwindow/dateien.h"
#include "textformate/textformate.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>
#include <cstddef>
#include <thread>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// Kills the process when it is about to rename a temporary "<name>.XXXXXX" (its name
// given) into place: the moment a save has its temporary on the disk. The kernel holds
// every rename of the process until a thread of its own has looked at it. False when the
// system offers no such watch.
bool vorDemUmbenennenBeenden(const QByteArray& name)
{
#if defined(__NR_rename) && defined(__NR_renameat) && defined(__NR_renameat2)
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programm{sizeof(filter) / sizeof(filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const int wache = int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &programm));
    if (wache < 0)
        return false;
    std::thread([wache, name] {
        while (true) {
            seccomp_notif anfrage{};
            if (::ioctl(wache, SECCOMP_IOCTL_NOTIF_RECV, &anfrage) != 0)
                continue;
            // The caller waits in the call: its path is still in memory.
            const QByteArray von(reinterpret_cast<const char*>(anfrage.data.nr == __NR_rename ? anfrage.data.args[0]
                                                                                              : anfrage.data.args[1]));
            const QByteArray datei = von.mid(von.lastIndexOf('/') + 1);
            if (datei.size() == name.size() + 7 && datei.startsWith(name + '.'))
                ::kill(::getpid(), SIGKILL);
            seccomp_notif_resp antwort{};
            antwort.id = anfrage.id;
            antwort.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            (void)::ioctl(wache, SECCOMP_IOCTL_NOTIF_SEND, &antwort);
        }
    }).detach();
    return true;
#else
    Q_UNUSED(name);
    return false;
#endif
}

// The program's own save over a document opened in a folder Scribolo never saved into,
// killed with the temporary on the disk: to replace a file, Qt's writer gives its
// temporary the name "<name>.XXXXXX" before it renames it into place. Exit code 4: the
// system cannot stop the process there.
int ersterSpeicherortAbgebrochen(const QStringList& args)
{
    Programm::anmelden({QStringLiteral("Scribolo"), QStringLiteral(SCRIBOLO_VERSION), {}, {}});
    const Startlogik::Ergebnis e = Startlogik::starten(args.value(0), args.value(1));
    if (!e.datenbankGefunden)
        return 2;
    frmMDIParent rahmen(e.ablage, {});
    frmMDIChild* f = Dateien::LoadDocument(rahmen, args.value(2), Textformate::Eigenes);
    if (!f)
        return 3;
    f->TXTextControl1->setText(QStringLiteral("neu"));
    if (!vorDemUmbenennenBeenden(QFileInfo(args.value(2)).fileName().toUtf8()))
        return 4;
    Dateien::FileSave(rahmen);
    return 5;
}
Testrahmen::HelferAnmeldung ersterSpeicherortAnmeldung("ersterspeicherort", ersterSpeicherortAbgebrochen);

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

    // The program's save killed with its temporary on the disk, the first save into that
    // folder: the folder was noted before the temporary was made, so the next start
    // removes the temporary and leaves the document as it was.
    void ersterSpeicherortNachAbbruch()
    {
        ScriboloUmgebung u;
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        const QString ordner = u.home + QStringLiteral("Post");
        const QString pfad = ordner + QStringLiteral("/Brief.txm");
        QVERIFY(QDir().mkpath(ordner));
        {
            Textdokument dok;
            TextSteuerung(&dok).setText(QStringLiteral("alt"));
            QVERIFY(Textformate::speichern(dok, pfad, Textformate::Eigenes, nullptr));
        }
        const QByteArray vorher = dateiInhalt(pfad);
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(umgebung);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--helfer"), QStringLiteral("ersterspeicherort"), u.prog, u.home, pfad});
        QVERIFY(p.waitForFinished(60000));
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 4)
            QSKIP("Das System kann den Vorgang nicht vor dem Umbenennen anhalten.");
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        const QStringList danach = inhalt(ordner);
        QCOMPARE(danach.size(), 2);
        QCOMPARE(danach.first(), QStringLiteral("Brief.txm"));
        QCOMPARE(dateiInhalt(pfad), vorher);
        QVERIFY(Speicherorte::liste(u.briefOrdner()).contains(qMakePair(ordner, QStringList{"*.txm"})));

        aelter(ordner + QLatin1Char('/') + danach.last());
        QVERIFY(u.starten());
        QCOMPARE(inhalt(ordner), QStringList{"Brief.txm"});
        QCOMPARE(dateiInhalt(pfad), vorher);
    }
};

TESTKLASSE(SpeicherorteTest)
#include "test_speicherorte.moc"
