#include "dateien/ganzedatei.h"

#include "grundwerte/fehlertext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

class GanzeDatei::Geraet : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // The first failure's reason: what the system said about the last call that failed.
    void merken()
    {
        if (grund.isEmpty())
            grund = Fehlertext::datei(*this);
    }
    void merken(const QString& text)
    {
        if (grund.isEmpty())
            grund = text;
    }

    // Before the first byte: a new file's temporary is made for its owner alone and gets the
    // permissions the umask gives a new file only now, unless the writer chose its own.
    void rechteFestlegen()
    {
        if (!vorgabeOffen)
            return;
        vorgabeOffen = false;
        if (::fchmod(handle(), vorgabe) != 0 && errno != EPERM)
            merken(Fehlertext::system(errno));
    }

    QString grund;
    bool vorgabeOffen = false;
    mode_t vorgabe = 0644;

protected:
    // Qt's file engine returns a write cut short (the disk filled up in the middle) as a
    // short count without a reason; writing the rest meets the failure again and gets it.
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        rechteFestlegen();
        if (!grund.isEmpty())
            return -1;
        qint64 geschrieben = 0;
        while (geschrieben < laenge) {
            const qint64 n = QSaveFile::writeData(daten + geschrieben, laenge - geschrieben);
            if (n <= 0) {
                merken();
                return -1;
            }
            geschrieben += n;
        }
        return laenge;
    }
};

GanzeDatei::GanzeDatei(const QString& pfad) : m_geraet(std::make_unique<Geraet>(pfad))
{
    QString verknuepfung;
    // Unbuffered: every write reaches the system at once, and its failure is seen there.
    // QSaveFile takes the place a link names when it opens: a link made just before that
    // is seen by the second look. One made after it is replaced by the rename, as a link.
    if (istVerknuepfung(pfad, &verknuepfung)) {
        m_geraet->merken(verknuepfung);
        return;
    }
    // QSaveFile makes the temporary of a new file with the umask's permissions (0644 as a
    // rule) and that of an existing one for its owner before it copies the old file's. A
    // file that is to be its owner's alone (nurFuerBesitzer, rechteWie) would be open to
    // others for an instant, and a descriptor opened then reads all that is written later:
    // the temporary is made for the owner alone, and a new file gets the umask's
    // permissions before its first byte. Narrowing the umask meanwhile can only make a
    // file another thread makes in that instant narrower, never wider.
    struct stat st;
    const bool neu = ::lstat(QFile::encodeName(pfad).constData(), &st) != 0;
    const mode_t maske = ::umask(077);
    const bool offen = m_geraet->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    ::umask(maske);
    if (!offen) {
        m_geraet->merken();
        return;
    }
    m_geraet->vorgabeOffen = neu;
    m_geraet->vorgabe = 0666 & ~maske;
    if (istVerknuepfung(pfad, &verknuepfung))
        m_geraet->merken(verknuepfung);
}

GanzeDatei::~GanzeDatei()
{
    if (!m_fertig)
        verwerfen();
}

QIODevice* GanzeDatei::geraet() { return m_geraet.get(); }

bool GanzeDatei::schreiben(const QByteArray& bytes)
{
    if (!ok())
        return false;
    return m_geraet->write(bytes) == bytes.size();
}

void GanzeDatei::nurFuerBesitzer() { rechteSetzen(S_IRUSR | S_IWUSR); }

void GanzeDatei::rechteWie(const QString& vorbild)
{
    struct stat st;
    const bool gesehen = ::stat(QFile::encodeName(vorbild).constData(), &st) == 0;
    rechteSetzen(gesehen ? st.st_mode & 0666 : S_IRUSR | S_IWUSR);
}

void GanzeDatei::rechteSetzen(unsigned rechte)
{
    // QSaveFile gave the temporary the old file's permissions when it opened it; a new
    // one's is its owner's so far. Set on the descriptor, the permissions are the file's
    // before a byte is in it. A stick's file system keeps no permissions and refuses them
    // (EPERM): there the bytes count.
    m_geraet->vorgabeOffen = false;
    if (ok() && ::fchmod(m_geraet->handle(), mode_t(rechte)) != 0 && errno != EPERM)
        m_geraet->merken(Fehlertext::system(errno));
}

bool GanzeDatei::ok() const { return m_geraet->grund.isEmpty(); }

QString GanzeDatei::grund() const { return m_geraet->grund; }

bool GanzeDatei::abschliessen(QString* grund)
{
    Geraet& d = *m_geraet;
    if (!m_fertig && ok())
        d.rechteFestlegen(); // an empty file too
    if (!m_fertig && ok()) {
        m_fertig = true;
        // The bytes must be on the disk before the name passes to them: a disk that
        // reports a failure only when it writes them out says so here.
        if (!d.flush())
            d.merken();
        else if (::fsync(d.handle()) != 0 && errno != EINVAL)
            d.merken(Fehlertext::system(errno));
        if (ok()) {
            if (d.commit())
                return true;
            d.merken();
        }
    }
    verwerfen();
    if (grund)
        *grund = d.grund.isEmpty() ? Fehlertext::ausText(QString()) : d.grund;
    return false;
}

void GanzeDatei::verwerfen()
{
    m_fertig = true;
    if (m_geraet->isOpen()) {
        m_geraet->cancelWriting();
        // commit() after cancelWriting() removes the temporary now and changes nothing.
        (void)m_geraet->commit();
    }
}

bool GanzeDatei::istVerknuepfung(const QString& pfad, QString* grund)
{
    struct stat st;
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    if (grund)
        *grund = QStringLiteral("\u201E%1\u201C ist eine Verknüpfung auf eine andere Stelle; durch eine Verknüpfung "
                                "hindurch wird nichts geschrieben.")
                     .arg(QFileInfo(pfad).fileName());
    return true;
}

bool GanzeDatei::stelleVerweigert(const QString& pfad, QString* grund)
{
    if (istVerknuepfung(pfad, grund))
        return true;
    struct stat st;
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return false;
    if (grund) {
        const QString art = S_ISFIFO(st.st_mode)                         ? QStringLiteral("eine Pipe")
                            : S_ISDIR(st.st_mode)                        ? QStringLiteral("ein Ordner")
                            : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("ein Gerät")
                                                                         : QStringLiteral("ein Socket");
        *grund = QStringLiteral("\u201E%1\u201C ist keine gewöhnliche Datei, sondern %2; dort wird nichts gelesen "
                                "oder geschrieben.")
                     .arg(QFileInfo(pfad).fileName(), art);
    }
    return true;
}

bool GanzeDatei::schreiben(const QString& pfad, const QByteArray& inhalt, QString* grund)
{
    GanzeDatei datei(pfad);
    datei.schreiben(inhalt);
    return datei.abschliessen(grund);
}
