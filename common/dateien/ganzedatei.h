#pragma once
// A file written whole or not at all. The new bytes go into a temporary beside the file,
// and only when every byte of it is on the disk does it take the file's name; until then
// the old file stays as it was, and a failure leaves nothing beside it.
// QSaveFile alone does not keep that promise: its commit() ignores a failed flush of the
// bytes it still buffers and a write cut short, and then renames the empty or short
// temporary over the old file (a full disk loses the file without a word). Here the
// temporary is written unbuffered, every write is checked to its last byte and the file
// is synced before the rename; the first failure is kept with its German reason.
// QSaveFile also writes to the file a symbolic link at the place points to, and makes it
// where a link points nowhere: a link at the place is refused here, never followed (a
// link in the folders on the way is the user's own arrangement and is followed).
#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

class GanzeDatei
{
public:
    // Opens the temporary beside the file; a failure is kept (ok(), grund()), and so is a
    // symbolic link at the place (see istVerknuepfung).
    explicit GanzeDatei(const QString& pfad);
    // Without abschliessen nothing changes: the temporary is removed.
    ~GanzeDatei();
    GanzeDatei(const GanzeDatei&) = delete;
    GanzeDatei& operator=(const GanzeDatei&) = delete;

    // The temporary as a device, for writers that take one (QPdfWriter, QTextStream, image
    // and SVG writers). Once a write failed, every later one fails too.
    QIODevice* geraet();
    // Appends bytes; false once anything failed.
    bool schreiben(const QByteArray& bytes);
    // The file will be readable and writable by its owner alone (a secret's digest), also
    // where the file it replaces allowed more (a file system without permissions, a
    // stick's, is no failure). Call before the first write.
    void nurFuerBesitzer();
    // The file will carry the read and write permissions of the file vorbild (a database's
    // side file those of the database), whatever the umask and also where the file it
    // replaces allowed more; its owner's alone when vorbild cannot be looked at. Call
    // before the first write.
    void rechteWie(const QString& vorbild);
    // Nothing has failed so far.
    bool ok() const;
    // Why the first thing failed, as a German sentence; empty while nothing did.
    QString grund() const;

    // Puts the file in place: false (with *grund, German) when anything failed on the
    // way; then the old file is as it was and the temporary is gone.
    [[nodiscard]] bool abschliessen(QString* grund = nullptr);
    // Drops what was written (a writer that gave up on its own); the old file stays.
    void verwerfen();

    // Whether the place is a symbolic link (one that points nowhere too), which no write
    // goes through; then *grund says so in German, naming the file. For a writer of
    // several files that checks every place before it writes the first.
    static bool istVerknuepfung(const QString& pfad, QString* grund = nullptr);
    // Whether nothing may be written to or read from the place: a symbolic link as above,
    // or anything there that is no regular file (a FIFO, a device, a socket, a folder). An
    // open of a FIFO waits until its other end is opened, and what is written there goes to
    // whoever reads it; the place is looked at without opening it. Then *grund says so in
    // German, naming the file. A place where nothing is yet is free.
    static bool stelleVerweigert(const QString& pfad, QString* grund = nullptr);

    // The whole file in one call.
    [[nodiscard]] static bool schreiben(const QString& pfad, const QByteArray& inhalt, QString* grund = nullptr);

private:
    void rechteSetzen(unsigned rechte);

    class Geraet;
    std::unique_ptr<Geraet> m_geraet;
    bool m_fertig = false;
};
