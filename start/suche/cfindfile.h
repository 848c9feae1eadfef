#pragma once
// The file finder: searches a folder, and on request every folder below it, for entries
// whose names match a pattern ("*" and "?" as wildcards, letters in either case). Each
// match is reported through MatchFound; before it descends into a subfolder it asks
// through StopSearch whether to stop. The walk is depth first: a folder's own matches
// come before the tree of its first subfolder, then the second, and so on.
//
// It follows no symbolic links, stays on the file system where it started and enters no
// folder twice, so every walk ends. Windows of the owner stay responsive: pending events
// are processed now and then while it runs.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class cFindFile : public QObject
{
    Q_OBJECT
public:
    // Entry attributes in the numbering of the old file systems; an entry is reported only
    // when every bit it carries is also set in the mask.
    enum Attribut {
        Schreibgeschuetzt = 1, // the owner may not write it
        Versteckt = 2,         // its name begins with "."
        System = 4,            // a device, pipe or socket
        Ordner = 16,
        Normal = 128, // a file with none of the bits above
    };
    static constexpr int StandardMaske = 439;

    explicit cFindFile(QObject* parent = nullptr);

    // The folder where the search starts, with or without a trailing "/".
    void sSearchpath(const QString& vData) { m_ordner = vData; }
    QString sSearchpath() const { return m_ordner; }
    // One name pattern...
    void sFileToFind(const QString& vData) { m_muster = QStringList{vData}; }
    QString sFileToFind() const { return m_muster.value(0); }
    // ...or several, looked for in one walk: an entry that matches any of them is
    // reported once, in the order of the walk.
    void setzeMuster(const QStringList& muster) { m_muster = muster; }
    QStringList muster() const { return m_muster; }
    void sInclSubfolders(bool vData) { m_unterordner = vData; }
    bool sInclSubfolders() const { return m_unterordner; }
    void sFileFlag(int vData) { m_maske = vData; }
    int sFileFlag() const { return m_maske; }

    // Runs the search with the current values and returns when it is complete or stopped.
    // A folder that does not exist or cannot be opened yields nothing and is no failure;
    // false with a German message when a folder could not be read to its end (what was
    // reported before stays reported) or when a search is already running.
    [[nodiscard]] bool sStartSearch(QString* meldung = nullptr);

signals:
    // sFilePath is the folder with a trailing "/"; the times are UTC to the second
    // (sFiledate is invalid when the file system keeps no creation time); sShortName is
    // always empty here, there are no short names.
    void MatchFound(const QString& sFilename, const QString& sFilePath, const QDateTime& sFiledate, qint64 sFilesize,
                    const QDateTime& sLastAccess, const QDateTime& sLastWrite, const QString& sShortName);
    // Before each subfolder. Cancel arrives false; true ends the search of the folder
    // whose subfolder is next (the folders above it go on, each asking again).
    void StopSearch(bool& Cancel);

private:
    QString m_ordner;
    QStringList m_muster;
    bool m_unterordner = true;
    int m_maske = StandardMaske;
    bool m_laeuft = false;
};
