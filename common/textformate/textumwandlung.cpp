#include "textformate/textumwandlung.h"

#include "dateien/ganzedatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

namespace {

const QString kOhneUmwandler =
    QStringLiteral("Word-Dokumente (*.doc) können nur gelesen und geschrieben werden, wenn LibreOffice "
                   "installiert ist. Auf diesem Rechner wurde es nicht gefunden.");

// The converter's profile starts with the settings a document from outside must not
// change: it resolves no linked picture or object (a URL would tell the sender when and
// where the letter was opened, a local path would put the user's own file into it), and
// macros neither run nor are offered, whatever the suite's defaults are. Blocked links
// still have their address asked about, so every address of the network goes to a proxy
// at a closed port of this machine: no request leaves it.
const char kProfilEinstellungen[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop "
    "oor:name=\"BlockUntrustedRefererLinks\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"MacroSecurityLevel\" "
    "oor:op=\"fuse\"><value>3</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop "
    "oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetProxyType\" "
    "oor:op=\"fuse\"><value>2</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetNoProxy\" "
    "oor:op=\"fuse\"><value></value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetHTTPProxyName\" "
    "oor:op=\"fuse\"><value>127.0.0.1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetHTTPProxyPort\" "
    "oor:op=\"fuse\"><value>1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetHTTPSProxyName\" "
    "oor:op=\"fuse\"><value>127.0.0.1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetHTTPSProxyPort\" "
    "oor:op=\"fuse\"><value>1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetFTPProxyName\" "
    "oor:op=\"fuse\"><value>127.0.0.1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Inet/Settings\"><prop oor:name=\"ooInetFTPProxyPort\" "
    "oor:op=\"fuse\"><value>1</value></prop></item>\n"
    "</oor:items>\n";

bool profilVorbereiten(const QString& profil, QString* meldung)
{
    QString grund;
    if (QDir(profil).mkpath(QStringLiteral("user")) &&
        GanzeDatei::schreiben(profil + QStringLiteral("/user/registrymodifications.xcu"),
                              QByteArray(kProfilEinstellungen), &grund))
        return true;
    if (meldung)
        *meldung = QObject::tr("Für die Umwandlung konnten die Einstellungen von LibreOffice nicht angelegt werden: %1")
                       .arg(grund);
    return false;
}

// Whether a ZIP file is a newer Word document: its central directory (read with every
// count and offset bounded by the file) names "[Content_Types].xml" and
// "word/document.xml". Any other ZIP (another office format, an archive) is no letter.
bool istDocx(const QByteArray& daten)
{
    const auto u16 = [&](qsizetype i) { return qFromLittleEndian<quint16>(daten.constData() + i); };
    const auto u32 = [&](qsizetype i) { return qFromLittleEndian<quint32>(daten.constData() + i); };
    // The end record stands in the last 22 bytes plus a comment of at most 65,535.
    const qsizetype kEndeLaenge = 22;
    qsizetype ende = -1;
    for (qsizetype i = daten.size() - kEndeLaenge; i >= 0 && i >= daten.size() - kEndeLaenge - 0xFFFF; --i)
        if (u32(i) == 0x06054b50u) {
            ende = i;
            break;
        }
    if (ende < 0)
        return false;
    const int eintraege = u16(ende + 10);
    qsizetype pos = u32(ende + 16);
    bool typen = false;
    bool dokument = false;
    for (int n = 0; n < eintraege && !(typen && dokument); ++n) {
        if (pos < 0 || pos + 46 > ende || u32(pos) != 0x02014b50u)
            return false;
        const qsizetype nameLaenge = u16(pos + 28);
        const qsizetype weiter = 46 + nameLaenge + u16(pos + 30) + u16(pos + 32);
        if (pos + 46 + nameLaenge > ende)
            return false;
        const QByteArray name = daten.mid(pos + 46, nameLaenge);
        typen = typen || name == "[Content_Types].xml";
        dokument = dokument || name == "word/document.xml";
        pos += weiter;
    }
    return typen && dokument;
}

} // namespace

namespace Textumwandlung {

QString programm()
{
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString p = QStandardPaths::findExecutable(name);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

bool umwandeln(const QString& quelle, const QString& ziel, const QString& endung, QByteArray* ergebnis,
               QString* meldung, const Textformate::Fortschritt& fortschritt)
{
    const QString programm = Textumwandlung::programm();
    if (programm.isEmpty()) {
        if (meldung)
            *meldung = kOhneUmwandler;
        return false;
    }
    QTemporaryDir profil;
    QTemporaryDir aus;
    if (!profil.isValid() || !aus.isValid()) {
        if (meldung)
            *meldung = QObject::tr("Für die Umwandlung konnte kein temporärer Ordner angelegt werden.");
        return false;
    }
    if (!profilVorbereiten(profil.path(), meldung))
        return false;
    // A home of its own beside the profile: started with the user's, the office suite
    // looks there for the profile of an older version and, finding one, migrates from it
    // and marks it at every conversion's first start; nothing of the user's is its to read
    // or change.
    const QString heim = profil.path() + QStringLiteral("/heim");
    if (!QDir(heim).mkpath(QStringLiteral(".config"))) {
        if (meldung)
            *meldung = QObject::tr("Für die Umwandlung konnte kein temporärer Ordner angelegt werden.");
        return false;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), heim);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/.config"));
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), heim + QStringLiteral("/.local/share"));
    umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/.cache"));
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                       ziel, QStringLiteral("--outdir"), aus.path(), quelle});
    if (!p.waitForStarted(10000)) {
        if (meldung)
            *meldung = QObject::tr("LibreOffice konnte nicht gestartet werden.");
        return false;
    }
    QElapsedTimer uhr;
    uhr.start();
    const auto beenden = [&p](QString* meldung, const QString& text) {
        p.kill();
        p.waitForFinished(5000);
        if (meldung)
            *meldung = text;
        return false;
    };
    while (p.state() != QProcess::NotRunning) {
        const qint64 rest = Textformate::UmwandlungHoechstensMs - uhr.elapsed();
        if (rest <= 0)
            return beenden(meldung, QObject::tr("Die Umwandlung durch LibreOffice dauerte zu lange und wurde "
                                                "abgebrochen."));
        if (fortschritt && !fortschritt(0, 0))
            return beenden(meldung, QObject::tr("Die Umwandlung wurde abgebrochen."));
        p.waitForFinished(int(qMin<qint64>(rest, fortschritt ? 50 : rest)));
    }
    QFile f(aus.path() + QLatin1Char('/') + QFileInfo(quelle).completeBaseName() + QLatin1Char('.') + endung);
    if (!f.open(QIODevice::ReadOnly)) {
        if (meldung)
            *meldung = QObject::tr("LibreOffice konnte die Datei nicht umwandeln.");
        return false;
    }
    *ergebnis = f.readAll();
    return true;
}

bool alsWordLesbar(const QByteArray& daten, QString* meldung)
{
    static const QByteArray kennungen[] = {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), QByteArray("\xDB\xA5", 2),
                                           QByteArray("\x31\xBE", 2), QByteArray("\xFE\x37\x00\x1C", 4),
                                           QByteArray("\xFE\x37\x00\x23", 4)};
    for (const QByteArray& k : kennungen)
        if (daten.startsWith(k))
            return true;
    if (daten.startsWith(QByteArray("PK\x03\x04", 4)) && istDocx(daten))
        return true;
    if (meldung)
        *meldung = QObject::tr("Die Datei ist kein Word-Dokument oder ist beschädigt.");
    return false;
}

} // namespace Textumwandlung
