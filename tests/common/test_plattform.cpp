/*
 * Checks how Plattform turns the system's mount table into drives, finds the drive a path lies on,
 * reads a disk's identity from sysfs, starts programs and forms paths, addresses and settings
 * files. The hardware tests run against a fake sysfs tree that is built once for the whole class.
 * Before each test and data row Plattform is pointed at that tree, and afterwards its overrides
 * are taken back, so a row can replace the drive list or the program folder without touching the
 * next. Tests that change the process itself, such as HOME or the current folder, restore it with
 * a scope guard.
 */
#include "grundwerte/plattform.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <fcntl.h>
#include <unistd.h>

using Plattform::Laufwerk;

// The member sysfs holds the root of the fake tree. initTestCase() sets it before any other slot
// runs, and it stays the same until the end.
class PlattformTest : public QObject
{
    Q_OBJECT
    QString sysfs;

    // A disk in the fake sysfs, laid out like the kernel's: the disk's folder below its
    // bus path, partitions inside it, "device" a link to the SCSI device with the
    // identity files, and class/block holding links to disks and partitions.
    void platte(const QString& busPfad, const QString& name, const QByteArray& removable,
                const QList<QPair<QString, QByteArray>>& identitaet, const QStringList& partitionen)
    {
        // The SCSI device's folder holds the identity files, and the disk lies two levels below
        // it, for sdy in .../6:0:0:0/block/sdy.
        const QString scsi = sysfs + "/devices/" + busPfad;
        const QString ordner = scsi + "/block/" + name;
        // This also brings the disk's folder into being, which the link below needs. Partitions
        // get no such file, so their flag can only come from the disk around them.
        dateiSchreiben(ordner + "/removable", removable);
        for (const auto& [datei, inhalt] : identitaet)
            dateiSchreiben(scsi + "/" + datei, inhalt);
        // The target is relative to the folder the link lies in: from block/sdy, two steps up lead
        // to the SCSI device with vendor, model and rev.
        QVERIFY(QFile::link("../..", ordner + "/device"));
        QVERIFY(QDir().mkpath(sysfs + "/class/block"));
        // The bus shows only in the path this link leads to: for sdy it contains usb2, while no
        // file in the tree names the bus.
        QVERIFY(QFile::link(ordner, sysfs + "/class/block/" + name));
        // The number counts the list's entries, not the digits in the name: sdz2 gets 1 and sdz3
        // gets 2. Disks and partitions lie side by side in class/block, although a partition's
        // real folder is inside its disk's.
        for (int i = 0; i < partitionen.size(); ++i) {
            dateiSchreiben(ordner + "/" + partitionen[i] + "/partition", QByteArray::number(i + 1) + "\n");
            QVERIFY(QFile::link(ordner + "/" + partitionen[i], sysfs + "/class/block/" + partitionen[i]));
        }
    }

private slots:
    // Runs once, before the first test. The three disks keep "on USB" and "removable" apart: sdy
    // has only the first, sdx only the second, sdz neither. The identity texts carry padding and
    // line ends as the kernel's do, which laufwerkInfo() expects to be trimmed away.
    void initTestCase()
    {
        sysfs = Testrahmen::neuerOrdner() + "/sys";
        // A stick: not flagged removable, but on a USB bus.
        platte("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", "sdy", "0\n",
               {{"vendor", "Stickbau\n"}, {"model", "Stick 32        \n"}, {"rev", "1.00\n"}}, {"sdy1"});
        // A card reader inside the case: removable media, no revision file.
        platte("pci0000:00/0000:00:1f.2/ata3/host2/target2:0:0/2:0:0:0", "sdx", "1\n",
               {{"vendor", "Generic-\n"}, {"model", "SD/MMC          \n"}}, {"sdx1"});
        // The fixed disk.
        platte("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "sdz", "0\n",
               {{"vendor", "ATA     \n"}, {"model", "Muster SSD 1TB  \n"}, {"rev", " 2B6Q \n"}}, {"sdz2", "sdz3"});
    }

    // Qt calls this before every test function and every data row. It has to be repeated, because
    // cleanup() and echteLaufwerke() clear the root.
    void init() { Plattform::intern::setzeSysfsWurzel(sysfs); }

    // Qt calls this after a failed check too, so a drive list or program folder set by one row
    // cannot leak into the next.
    void cleanup()
    {
        Plattform::intern::setzeSysfsWurzel(QString());
        Plattform::setzeLaufwerksQuelle(nullptr);
        Plattform::setzeProgrammOrdner(QString());
    }

    // Each row is one line of a mount table and the drive expected from it. Where wurzel is empty
    // the test returns before it compares typ and geraet, so their values in those rows are not
    // checked.
    void mountzeile_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("wurzel"); // empty: left out of the table
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("geraet");

        QTest::newRow("Systemplatte") << QByteArray("/dev/sdz2 / ext4 rw,relatime 0 0") << "/" << int(Plattform::Fest)
                                      << "/dev/sdz2";
        // The table writes a blank as octal 040, that is 32. The type comes from the disk: sdx1
        // has no removable file, but the folder of sdx around it holds a 1.
        QTest::newRow("Leerzeichen") << QByteArray("/dev/sdx1 /media/anna/MEIN\\040STICK vfat rw 0 0")
                                     << "/media/anna/MEIN STICK/" << int(Plattform::Wechselbar) << "/dev/sdx1";
        // Octal 011 is 9, a tab, and octal 134 is 92, the backslash itself.
        QTest::newRow("Tab und Backslash") << QByteArray("/dev/sdz3 /mnt/a\\011b\\134c ext4 rw 0 0") << "/mnt/a\tb\\c/"
                                           << int(Plattform::Fest) << "/dev/sdz3";
        // Only a backslash with three octal digits is an escape. Here one is followed by a letter
        // and the other by just two digits, so both stay as they are.
        QTest::newRow("Backslash ohne Ziffern") << QByteArray("/dev/sdz3 /mnt/a\\b\\04 ext4 rw 0 0") << "/mnt/a\\b\\04/"
                                                << int(Plattform::Fest) << "/dev/sdz3";
        // The literal is split after \xbc because a hex escape takes every hex digit that follows,
        // and the c of "cher" would be one.
        QTest::newRow("UTF-8") << QByteArray("/dev/sdz3 /mnt/B\xc3\xbc"
                                             "cher ext4 rw 0 0")
                               << QString::fromUtf8("/mnt/Bücher/") << int(Plattform::Fest) << "/dev/sdz3";
        // The flag of sdy is 0, so it is the USB bus alone that makes this drive removable.
        QTest::newRow("Partition am USB") << QByteArray("/dev/sdy1 /media/stick vfat rw 0 0") << "/media/stick/"
                                          << int(Plattform::Wechselbar) << "/dev/sdy1";
        // A medium without partitions is mounted as the disk itself, so here the flag lies
        // directly in the device's own folder.
        QTest::newRow("ganze Wechselplatte") << QByteArray("/dev/sdx /media/karte exfat rw 0 0") << "/media/karte/"
                                             << int(Plattform::Wechselbar) << "/dev/sdx";
        // The fake tree has no entry for this device. The drive is still listed, with its device
        // name, and counts as fixed.
        QTest::newRow("Gerät unbekannt") << QByteArray("/dev/mapper/nichtda /srv ext4 rw 0 0") << "/srv/"
                                         << int(Plattform::Fest) << "/dev/mapper/nichtda";
        // For a network drive the first field names a server, not a device, so geraet stays empty.
        QTest::newRow("nfs4") << QByteArray("server:/export /mnt/netz nfs4 rw,vers=4.2 0 0") << "/mnt/netz/"
                              << int(Plattform::Netzwerk) << "";
        QTest::newRow("cifs") << QByteArray("//server/freigabe /mnt/win cifs rw 0 0") << "/mnt/win/"
                              << int(Plattform::Netzwerk) << "";
        QTest::newRow("sshfs") << QByteArray("anna@host:/ /mnt/ssh fuse.sshfs rw 0 0") << "/mnt/ssh/"
                               << int(Plattform::Netzwerk) << "";
        QTest::newRow("9p") << QByteArray("drvfs /mnt/c 9p rw 0 0") << "/mnt/c/" << int(Plattform::Netzwerk) << "";
        // The fake tree knows no sr0, so the optical type has to follow from the file system's
        // name.
        QTest::newRow("iso9660") << QByteArray("/dev/sr0 /media/cdrom iso9660 ro 0 0") << "/media/cdrom/"
                                 << int(Plattform::Optisch) << "/dev/sr0";
        QTest::newRow("udf") << QByteArray("/dev/sr0 /media/dvd udf ro 0 0") << "/media/dvd/" << int(Plattform::Optisch)
                             << "/dev/sr0";
        QTest::newRow("tmpfs") << QByteArray("tmpfs /run tmpfs rw,mode=755 0 0") << "/run/" << int(Plattform::Ramdisk)
                               << "";
        QTest::newRow("ramfs") << QByteArray("none /mnt/ram ramfs rw 0 0") << "/mnt/ram/" << int(Plattform::Ramdisk)
                               << "";
        // An overlay has no device of its own, yet it can be the root folder, as in a container.
        // It must therefore be listed, as a fixed drive with an empty geraet.
        QTest::newRow("overlay") << QByteArray("overlay / overlay rw,lowerdir=/a,upperdir=/b 0 0") << "/"
                                 << int(Plattform::Fest) << "";
        QTest::newRow("proc") << QByteArray("proc /proc proc rw 0 0") << "" << 0 << "";
        QTest::newRow("sysfs") << QByteArray("sysfs /sys sysfs rw 0 0") << "" << 0 << "";
        QTest::newRow("cgroup2") << QByteArray("cgroup2 /sys/fs/cgroup cgroup2 rw 0 0") << "" << 0 << "";
        QTest::newRow("devpts") << QByteArray("devpts /dev/pts devpts rw 0 0") << "" << 0 << "";
        // The name begins like nfs and nfs4 but belongs to a file system of the kernel. A test for
        // the beginning "nfs" alone would list it as a network drive.
        QTest::newRow("nfsd ist kein Netz") << QByteArray("nfsd /proc/fs/nfsd nfsd rw 0 0") << "" << 0 << "";
    }

    void mountzeile()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, wurzel);
        QFETCH(int, typ);
        QFETCH(QString, geraet);
        // The line ends with a line feed here, while the last line in mounttabelle() has none;
        // both forms must be read.
        const QList<Laufwerk> liste = Plattform::intern::laufwerkeAusMounts(zeile + "\n");
        if (wurzel.isEmpty()) {
            QVERIFY(liste.isEmpty());
            return;
        }
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].wurzel, wurzel);
        QCOMPARE(liste[0].typ, typ);
        QCOMPARE(liste[0].geraet, geraet);
    }

    void mounttabelle()
    {
        // Blank and broken lines are skipped; a second mount on the same folder hides the
        // first and keeps its place.
        const QByteArray text = "/dev/sdz2 / ext4 rw 0 0\n"
                                "\n"
                                "kaputt\n"
                                "/dev/sdz3 /daten ext4 rw 0 0\n"
                                "/dev/sdy1 /media/stick vfat rw 0 0\n"
                                "/dev/sdx1 /daten vfat rw 0 0";
        // Six lines give three drives. /daten is mounted first from sdz3 and then from sdx1, so
        // index 1 must show the later device and its type, still ahead of the stick.
        const QList<Laufwerk> liste = Plattform::intern::laufwerkeAusMounts(text);
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste[0].wurzel, QString("/"));
        QCOMPARE(liste[1].wurzel, QString("/daten/"));
        QCOMPARE(liste[1].geraet, QString("/dev/sdx1"));
        QCOMPARE(liste[1].typ, int(Plattform::Wechselbar));
        QCOMPARE(liste[2].wurzel, QString("/media/stick/"));
    }

    void echteLaufwerke()
    {
        // Drops the fake tree that init() has just set, since the machine's real device names are
        // not in it.
        Plattform::intern::setzeSysfsWurzel(QString());
        if (!QFileInfo::exists("/proc/self/mounts"))
            QSKIP("no /proc here");
        const QList<Laufwerk> liste = Plattform::laufwerke();
        QVERIFY(!liste.isEmpty());
        for (const Laufwerk& lw : liste) {
            QVERIFY2(lw.wurzel.startsWith('/') && lw.wurzel.endsWith('/'), qPrintable(lw.wurzel));
            QVERIFY2(lw.wurzel != "/proc/", "the kernel's own file systems stay out");
            // The range check relies on the order of the enumerators: Wechselbar has to stay the
            // lowest drive type and Ramdisk the highest.
            QVERIFY(lw.typ >= Plattform::Wechselbar && lw.typ <= Plattform::Ramdisk);
        }
        QVERIFY(!Plattform::laufwerkVon(QDir::tempPath(), liste).wurzel.isEmpty());
    }

    void laufwerkVon_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("wurzel");

        QTest::newRow("auf dem Stick") << "/media/stick/briefe/a.txt"
                                       << "/media/stick/";
        // The drives' roots end in "/", so a path that is the root itself without it is not found
        // by a plain comparison of beginnings.
        QTest::newRow("Wurzel ohne Schrägstrich") << "/media/stick"
                                                  << "/media/stick/";
        QTest::newRow("Wurzel mit Schrägstrich") << "/media/stick/"
                                                 << "/media/stick/";
        QTest::newRow("zweiter Stick") << "/media/stick2/a.txt"
                                       << "/media/stick2/";
        // "/media/sticker" begins with the letters of "/media/stick" but is another folder. The
        // match has to end at a "/", which leaves only the root drive.
        QTest::newRow("gleicher Anfang") << "/media/sticker/a.txt"
                                         << "/";
        // Both "/" and "/home/anna/daten/" contain this path; the longer root wins, wherever it
        // stands in the list.
        QTest::newRow("verschachtelt") << "/home/anna/daten/x"
                                       << "/home/anna/daten/";
        QTest::newRow("doppelter Schrägstrich") << "/home/anna//daten/x"
                                                << "/home/anna/daten/";
        // The path begins with the root of the daten drive but leads to /home/anna/briefe, so ".."
        // has to be resolved before the roots are compared.
        QTest::newRow("hinaus mit ..") << "/home/anna/daten/../briefe"
                                       << "/";
        QTest::newRow("Wurzel selbst") << "/"
                                       << "/";
    }

    void laufwerkVon()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, wurzel);
        // Deliberately not sorted by length.
        const QList<Laufwerk> liste{{"/media/stick2/", Plattform::Wechselbar, "/dev/sdc1"},
                                    {"/home/anna/daten/", Plattform::Fest, "/dev/sda3"},
                                    {"/", Plattform::Fest, "/dev/sda2"},
                                    {"/media/stick/", Plattform::Wechselbar, "/dev/sdb1"}};
        const Laufwerk lw = Plattform::laufwerkVon(pfad, liste);
        QCOMPARE(lw.wurzel, wurzel);
        // The entry is looked up again by its root to show that device and type come from the same
        // drive as the root.
        for (const Laufwerk& l : liste)
            if (l.wurzel == wurzel) {
                QCOMPARE(lw.geraet, l.geraet);
                QCOMPARE(lw.typ, l.typ);
            }
    }

    void keinLaufwerk()
    {
        // A drive with an empty root is the answer for "none". It comes back for a path outside
        // the listed drives, for an empty list and for an empty path.
        const QList<Laufwerk> liste{{"/media/stick/", Plattform::Wechselbar, "/dev/sdb1"}};
        QVERIFY(Plattform::laufwerkVon("/etc/passwd", liste).wurzel.isEmpty());
        QVERIFY(Plattform::laufwerkVon("/media/stick/a", {}).wurzel.isEmpty());
        QVERIFY(Plattform::laufwerkVon(QString(), liste).wurzel.isEmpty());
    }

    // The column wechselbar is the disk's own removable flag, not the drive type. The two can
    // differ for the same drive, as the stick's row shows.
    void laufwerkInfo_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("wechselbar");
        QTest::addColumn<QString>("hersteller");
        QTest::addColumn<QString>("produkt");
        QTest::addColumn<QString>("revision");

        // The drive is listed as Wechselbar, yet the flag is false because the removable file of
        // sdy holds 0. The blanks after "Stick 32" in the model file are gone.
        QTest::newRow("Stick") << "/media/stick/briefe/a.txt" << true << true << false << "Stickbau"
                               << "Stick 32"
                               << "1.00";
        // This disk has no rev file. The revision is then empty, and the information as a whole is
        // still valid.
        QTest::newRow("Kartenleser") << "/media/karte/" << true << false << true << "Generic-"
                                     << "SD/MMC"
                                     << "";
        // Only "/" contains this path. Its device is the partition sdz2, so the identity has to be
        // found by way of the disk sdz.
        QTest::newRow("feste Platte") << "/zk-daten/anna" << true << false << false << "ATA"
                                      << "Muster SSD 1TB"
                                      << "2B6Q";
        QTest::newRow("ohne Gerät") << "/run/x" << false << false << false << ""
                                    << ""
                                    << "";
        // The drive list names sdq1, but sysfs has no such entry: the result is invalid, with
        // empty texts.
        QTest::newRow("Gerät unbekannt") << "/mnt/alt/x" << false << false << false << ""
                                         << ""
                                         << "";
    }

    void laufwerkInfo()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, gueltig);
        QFETCH(bool, usb);
        QFETCH(bool, wechselbar);
        QFETCH(QString, hersteller);
        QFETCH(QString, produkt);
        QFETCH(QString, revision);
        // Takes the place of the system's drive list until cleanup() removes it. The device names
        // are those of the fake tree, except sdq1 and the RAM disk, which has none.
        Plattform::setzeLaufwerksQuelle([] {
            return QList<Laufwerk>{{"/", Plattform::Fest, "/dev/sdz2"},
                                   {"/media/stick/", Plattform::Wechselbar, "/dev/sdy1"},
                                   {"/media/karte/", Plattform::Wechselbar, "/dev/sdx1"},
                                   {"/run/", Plattform::Ramdisk, ""},
                                   {"/mnt/alt/", Plattform::Fest, "/dev/sdq1"}};
        });
        const Plattform::LaufwerkInfo info = Plattform::LaufwerkInfoLesen(pfad);
        QCOMPARE(info.Gueltig, gueltig);
        // Only "USB or not" is compared, so the test does not pin down which bus type the other
        // disks report.
        QCOMPARE(info.BusTyp == Plattform::BusTypUsb, usb);
        QCOMPARE(info.Wechselbar, wechselbar);
        QCOMPARE(info.Hersteller, hersteller);
        QCOMPARE(info.Produkt, produkt);
        QCOMPARE(info.Revision, revision);
    }

    void speicher()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const qint64 gesamt = Plattform::gesamtSpeicher(ordner);
        const qint64 frei = Plattform::freierSpeicher(ordner);
        QVERIFY(gesamt > 0);
        QVERIFY(frei >= 0 && frei <= gesamt);
        // A path that is empty or does not exist gives -1, which a caller can tell from a full
        // disk with 0 bytes free.
        for (const QString& pfad : {QString(), ordner + "/gibt/es/nicht"}) {
            QCOMPARE(Plattform::gesamtSpeicher(pfad), qint64(-1));
            QCOMPARE(Plattform::freierSpeicher(pfad), qint64(-1));
        }
    }

    void nichtStartbar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("fehlt") << "fehlt";
        QTest::newRow("nicht ausführbar") << "skript";
        QTest::newRow("Ordner") << "ordner";
    }

    void nichtStartbar()
    {
        QFETCH(QString, name);
        const QString ordner = Testrahmen::neuerOrdner();
        // Would leave a mark if it ran.
        dateiSchreiben(ordner + "/skript", "#!/bin/sh\ntouch \"$(dirname \"$0\")/gelaufen\"\n");
        QVERIFY(QDir(ordner).mkdir("ordner"));
        // The script was written without the right to execute, so all three rows name something
        // that cannot be started, and the call itself has to say so.
        QVERIFY(!Plattform::programmStarten(ordner + "/" + name));
        // A started program runs beside the test. Without the wait the check could come before the
        // script had time to leave its mark.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(ordner + "/gelaufen"));
    }

    void startetImEigenenOrdner()
    {
        // A blank in the folder name must not split the program's path.
        const QString ordner = Testrahmen::neuerOrdner() + "/Mein Programm";
        const QString programm = ordner + "/start";
        // The script notes its working folder and the number of its arguments. It writes to a
        // temporary name and renames it at the end, so the test below cannot read a half-written
        // file.
        dateiSchreiben(programm, "#!/bin/sh\n{ pwd; echo \"$#\"; } > gestartet.tmp && mv gestartet.tmp gestartet\n");
        QVERIFY(QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner));
        QVERIFY(Plattform::programmStarten(programm));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ordner + "/gestartet"), 10000);
        QFile mark(ordner + "/gestartet");
        QVERIFY(mark.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromUtf8(mark.readAll()).split('\n', Qt::SkipEmptyParts);
        // Compared in canonical form, because the test folder's path may run through a link. The
        // "0" shows that no part of the path arrived as an argument.
        QCOMPARE(zeilen, QStringList({QFileInfo(ordner).canonicalFilePath(), "0"}));
    }

    void ausfuehrenImArbeitsordner()
    {
        // The program runs in the folder it is given, not in its own, without arguments
        // and without a file of ours.
        const QString basis = Testrahmen::neuerOrdner();
        const QString programm = basis + "/Mein Programm/start";
        const QString arbeit = basis + "/Daten";
        QVERIFY(QDir().mkpath(arbeit));
        const int offen = ::open("/dev/null", O_RDONLY); // inheritable on purpose
        // 0 to 2 are the standard streams, which a program may have open anyway; only a higher
        // number can show that a file was inherited.
        QVERIFY(offen > 2);
        // Closes the descriptor on every way out, including a failed check below. It is set after
        // the check above, so it never closes the -1 of a failed open.
        const auto zu = qScopeGuard([&] { ::close(offen); });
        // The %1 becomes the descriptor's number, and the script looks for it among its own open
        // files: "geerbt" if it came through, "frei" if not. The results go to the working folder,
        // since the names are relative.
        dateiSchreiben(programm,
                       QStringLiteral("#!/bin/sh\n{ pwd; echo \"$#\"; [ -e /proc/self/fd/%1 ] && echo geerbt || "
                                      "echo frei; } > gestartet.tmp && mv gestartet.tmp gestartet\n")
                           .arg(offen)
                           .toUtf8());
        QVERIFY(QFile::setPermissions(programm, QFile::permissions(programm) | QFile::ExeOwner));
        QString meldung;
        QVERIFY2(Plattform::programmAusfuehren(programm, arbeit, &meldung), qPrintable(meldung));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(arbeit + "/gestartet"), 10000);
        QFile mark(arbeit + "/gestartet");
        QVERIFY(mark.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromUtf8(mark.readAll()).split('\n', Qt::SkipEmptyParts);
        // The first line has to be the folder passed in and not "Mein Programm", where the script
        // itself lies.
        QCOMPARE(zeilen, QStringList({QFileInfo(arbeit).canonicalFilePath(), "0", "frei"}));
    }

    void ausfuehrenAbgelehnt_data()
    {
        QTest::addColumn<QString>("programm"); // "@" stands for the test's folder
        QTest::addColumn<QString>("arbeitsordner");
        // A startable file "start" does lie in the folder given as the working folder. The
        // relative name must be refused all the same, not looked up there.
        QTest::newRow("relativer Pfad") << "start"
                                        << "@";
        QTest::newRow("fehlt") << "@/fehlt"
                               << "@";
        QTest::newRow("nicht ausführbar") << "@/skript"
                                          << "@";
        QTest::newRow("Ordner") << "@/ordner"
                                << "@";
        QTest::newRow("kein Programm") << "@/kaputt"
                                       << "@";
        // The program in this row could be started, so the missing working folder is the only
        // reason to refuse.
        QTest::newRow("Arbeitsordner fehlt") << "@/start"
                                             << "@/nichtda";
    }

    void ausfuehrenAbgelehnt()
    {
        QFETCH(QString, programm);
        QFETCH(QString, arbeitsordner);
        const QString ordner = Testrahmen::neuerOrdner();
        // The mark is created beside the script and not in the working folder, so one check at the
        // end finds it whichever script ran.
        const QByteArray spur = "#!/bin/sh\ntouch \"$(dirname \"$0\")/gelaufen\"\n";
        dateiSchreiben(ordner + "/skript", spur);
        dateiSchreiben(ordner + "/start", spur);
        // Executable, but neither a script nor a program of this system: only the exec
        // itself can tell.
        dateiSchreiben(ordner + "/kaputt", QByteArray("\x7f"
                                                      "ELF kaputt",
                                                      11));
        // "skript" is left out on purpose: it has the same content as "start" and lacks only the
        // right to execute.
        for (const char* name : {"/start", "/kaputt"})
            QVERIFY(QFile::setPermissions(ordner + name, QFile::permissions(ordner + name) | QFile::ExeOwner));
        QVERIFY(QDir(ordner).mkdir("ordner"));
        QString meldung;
        // The folder is filled in only here, because the data function runs before the test
        // creates it.
        QVERIFY(!Plattform::programmAusfuehren(programm.replace('@', ordner), arbeitsordner.replace('@', ordner),
                                               &meldung));
        QVERIFY(!meldung.isEmpty());
        // Gives a script that was started in spite of the refusal the time to leave its mark.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(ordner + "/gelaufen"));
    }

    // A folder's text with and without its trailing "/" and its name.
    void ordnerTexte_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("mit");
        QTest::addColumn<QString>("ohne");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("mit Schrägstrich")  << "/home/anna/Briefe/"  << "/home/anna/Briefe/"  << "/home/anna/Briefe" << "Briefe";
        QTest::newRow("ohne Schrägstrich") << "/home/anna/Briefe"   << "/home/anna/Briefe/"  << "/home/anna/Briefe" << "Briefe";
        // A text that already ends in "/" is not changed by mitSchraegstrich, so the double one
        // stays, while ohneSchraegstrich takes away all of them.
        QTest::newRow("doppelt")           << "/home/anna/Briefe//" << "/home/anna/Briefe//" << "/home/anna/Briefe" << "Briefe";
        // The root keeps its only "/" even without a trailing one, since an empty text would no
        // longer name it. It has no last part.
        QTest::newRow("Wurzel")            << "/"                   << "/"                   << "/"                 << "";
        // An empty text becomes the root when a "/" is added but stays empty when one is removed,
        // so callers have to check for empty before they add it.
        QTest::newRow("leer")              << ""                    << "/"                   << ""                  << "";
        QTest::newRow("relativ")           << "Briefe/"             << "Briefe/"             << "Briefe"            << "Briefe";
        // clang-format on
    }
    void ordnerTexte()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, mit);
        QFETCH(QString, ohne);
        QFETCH(QString, name);
        QCOMPARE(Plattform::mitSchraegstrich(ordner), mit);
        QCOMPARE(Plattform::ohneSchraegstrich(ordner), ohne);
        QCOMPARE(Plattform::letzterTeil(ordner), name);
    }

    void homeOrdner_data()
    {
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("ohne Schrägstrich") << true << QByteArray("/home/anna") << "/home/anna/";
        QTest::newRow("mit Schrägstrich") << true << QByteArray("/home/anna/") << "/home/anna/";
        QTest::newRow("Wurzel") << true << QByteArray("/") << "/";
        // HOME set but empty gives the same result as HOME not set: the root folder, not an empty
        // path.
        QTest::newRow("leer") << true << QByteArray() << "/";
        QTest::newRow("nicht gesetzt") << false << QByteArray() << "/";
    }

    void homeOrdner()
    {
        QFETCH(bool, gesetzt);
        QFETCH(QByteArray, home);
        QFETCH(QString, erwartet);
        // Remembered separately, because qgetenv returns an empty value both for an empty and for
        // a missing variable, and the guard has to restore the right one.
        const bool warGesetzt = qEnvironmentVariableIsSet("HOME");
        const QByteArray alt = qgetenv("HOME");
        // HOME belongs to the whole process. The guard puts it back even if the comparison fails
        // and leaves the function early.
        const auto zurueck = qScopeGuard([&] {
            if (warGesetzt)
                qputenv("HOME", alt);
            else
                qunsetenv("HOME");
        });
        if (gesetzt)
            qputenv("HOME", home);
        else
            qunsetenv("HOME");
        QCOMPARE(Plattform::homeOrdner(), erwartet);
    }

    void programmOrdner_data()
    {
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("ohne Schrägstrich") << "/opt/haushalt"
                                           << "/opt/haushalt/";
        QTest::newRow("mit Schrägstrich") << "/opt/haushalt/"
                                          << "/opt/haushalt/";
        QTest::newRow("Wurzel") << "/"
                                << "/";
        QTest::newRow("keine Vorgabe") << "" << QCoreApplication::applicationDirPath() + "/";
    }

    void programmOrdner()
    {
        QFETCH(QString, vorgabe);
        QFETCH(QString, erwartet);
        // A different folder is set first, so each row also shows that a later call replaces the
        // earlier one; in the last row the empty text has to bring back the application's own
        // folder.
        Plattform::setzeProgrammOrdner("/anderswo");
        Plattform::setzeProgrammOrdner(vorgabe);
        QCOMPARE(Plattform::programmOrdner(), erwartet);
    }

    void oeffnenAdresse_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QUrl>("erwartet");
        // The data function runs once for all rows, so the file made here is still there when its
        // row is tested.
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(ordner + "/Kontoauszug März.pdf", "%PDF");
        QTest::newRow("Datei mit Leerzeichen")
            << ordner + "/Kontoauszug März.pdf" << QUrl::fromLocalFile(ordner + "/Kontoauszug März.pdf");
        // An address without a scheme, for which no file exists, is completed with http.
        QTest::newRow("Webadresse ohne Schema") << "www.beispiel.de" << QUrl("http://www.beispiel.de");
        QTest::newRow("Webadresse") << "https://www.beispiel.de/a?b=1" << QUrl("https://www.beispiel.de/a?b=1");
        QTest::newRow("Mail") << "mailto:anna@beispiel.de" << QUrl("mailto:anna@beispiel.de");
    }

    void oeffnenAdresse()
    {
        QFETCH(QString, eingabe);
        QFETCH(QUrl, erwartet);
        QCOMPARE(Plattform::intern::oeffnenAdresse(eingabe), erwartet);
    }

    void relativeDateiWirdAbsolut()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(ordner + "/liesmich.txt", "x");
        const QString vorher = QDir::currentPath();
        // The current folder is shared by the whole process; the guard returns to the old one even
        // after a failed check.
        const auto zurueck = qScopeGuard([&] { QDir::setCurrent(vorher); });
        QVERIFY(QDir::setCurrent(ordner));
        // The expected address is built from the current path and not from ordner, because the
        // system may report the folder with its links resolved.
        QCOMPARE(Plattform::intern::oeffnenAdresse("liesmich.txt"),
                 QUrl::fromLocalFile(QDir::currentPath() + "/liesmich.txt"));
    }

    // The one test of "the same file": by the disk's entry where both exist, by the
    // resolved path otherwise.
    void gleicheDatei_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("Ordner mit und ohne /") << "{O}/daten/"
                                               << "{O}/daten" << true;
        QTest::newRow("über ..") << "{O}/daten/buch.zkh"
                                 << "{O}/daten/../daten/buch.zkh" << true;
        QTest::newRow("doppelter /") << "{O}/daten//buch.zkh"
                                     << "{O}/daten/buch.zkh" << true;
        QTest::newRow("über einen Link") << "{O}/verweis/buch.zkh"
                                         << "{O}/daten/buch.zkh" << true;
        QTest::newRow("Link auf die Datei") << "{O}/daten/zweit.zkh"
                                            << "{O}/daten/buch.zkh" << true;
        // neu.zkh exists under neither path, so there is no disk entry to compare. The link in the
        // folder part still has to be resolved to see that both mean {O}/daten/neu.zkh.
        QTest::newRow("fehlt, über einen Link") << "{O}/verweis/neu.zkh"
                                                << "{O}/daten/neu.zkh" << true;
        // Buch.zkh does not exist. Names that differ only in case are two files, even if just one
        // of them is there.
        QTest::newRow("andere Schreibung") << "{O}/daten/Buch.zkh"
                                           << "{O}/daten/buch.zkh" << false;
        QTest::newRow("andere Datei") << "{O}/daten/anders.zkh"
                                      << "{O}/daten/buch.zkh" << false;
        // verweis leads to {O}/daten, and the step up from there ends at {O}, not at {O}/daten.
        QTest::newRow("anderer Ordner") << "{O}/daten"
                                        << "{O}/verweis/.." << false;
    }
    void gleicheDatei()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gleich);
        const QString o = Testrahmen::neuerOrdner();
        GELINGT(QDir().mkpath(o + QStringLiteral("/daten")));
        dateiSchreiben(o + QStringLiteral("/daten/buch.zkh"), "Buch");
        dateiSchreiben(o + QStringLiteral("/daten/anders.zkh"), "anders");
        GELINGT(QFile::link(o + QStringLiteral("/daten"), o + QStringLiteral("/verweis")));
        GELINGT(QFile::link(o + QStringLiteral("/daten/buch.zkh"), o + QStringLiteral("/daten/zweit.zkh")));
        // {O} is replaced only here, since every row gets a fresh folder that the data function
        // cannot know.
        a.replace(QStringLiteral("{O}"), o);
        b.replace(QStringLiteral("{O}"), o);
        QCOMPARE(Plattform::gleicheDatei(a, b), gleich);
        // Asked in both directions, because the answer must not depend on which of the two paths
        // is missing or is a link.
        QCOMPARE(Plattform::gleicheDatei(b, a), gleich);
    }

    void einstellungenJeProgramm()
    {
        const auto kassolo = Plattform::einstellungen("Kassolo");
        QCOMPARE(kassolo->format(), QSettings::IniFormat);
        // Only the end of the path is checked; the folder before it depends on the user's
        // configuration.
        QVERIFY2(kassolo->fileName().endsWith("/ZK-Haushalt/Kassolo.ini"), qPrintable(kassolo->fileName()));
        QVERIFY(Plattform::einstellungen("Anderes")->fileName() != kassolo->fileName());
    }
};

TESTKLASSE(PlattformTest)
#include "test_plattform.moc"
