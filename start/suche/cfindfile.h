#pragma once
// The file finder: searches a folder, and on request every folder below it, for entries
// whose names match a pattern ("*" and "?" as wildcards, letters in either case). Each
// match is reported through MatchFound; before it descends into a subfolder it asks
// through StopSearch whether to stop. The walk is depth first: a folder's own matches
// come before the tree of its first subfolder, then the second, and so on.
//
// It follows no symbolic links, stays on the file system where it started, enters no
// folder twice and none that is named as left out (another mount below the start), so
// every walk ends. A walk runs either at once (sStartSearch, processing pending events
// now and then, so that the owner's windows stay responsive) or in short steps from the
// event loop (schrittweiseSuchen), so that a window shows and stays usable while a large
// medium is walked.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;

namespace cdmenue {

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
    ~cFindFile() override;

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
    // Folders not entered (each with or without a trailing "/"): the mount points of other
    // file systems below the start, which the device check alone misses for a second
    // mount of the same file system.
    void setzeAusgenommen(const QStringList& ordner) { m_ausgenommen = ordner; }

    // Runs the search with the current values and returns when it is complete or stopped.
    // A folder that does not exist or cannot be opened yields nothing and is no failure;
    // false with a German message when a folder could not be read to its end (what was
    // reported before stays reported) or when a search is already running.
    [[nodiscard]] bool sStartSearch(QString* meldung = nullptr);

    // Starts the search with the current values and returns at once; the walk goes on in
    // steps of a few milliseconds whenever the event loop is free, with the same reports,
    // and ends with SucheBeendet. False (and nothing started) while a search is running.
    bool schrittweiseSuchen();
    // Ends a running search at once; no SucheBeendet follows. Also safe from a handler
    // of MatchFound or StopSearch.
    void anhalten();
    bool laeuft() const { return m_laeuft; }

signals:
    // sFilePath is the folder with a trailing "/"; the times are UTC to the second
    // (sFiledate is invalid when the file system keeps no creation time); sShortName is
    // always empty here, there are no short names.
    void MatchFound(const QString& sFilename, const QString& sFilePath, const QDateTime& sFiledate, qint64 sFilesize,
                    const QDateTime& sLastAccess, const QDateTime& sLastWrite, const QString& sShortName);
    // Before each subfolder. Cancel arrives false; true ends the search of the folder
    // whose subfolder is next (the folders above it go on, each asking again).
    void StopSearch(bool& Cancel);
    // The end of a stepwise search: ok and meldung as sStartSearch would return them.
    void SucheBeendet(bool ok, const QString& meldung);

private:
    class Lauf;
    void schritt();

    QString m_ordner;
    QStringList m_muster;
    QStringList m_ausgenommen;
    bool m_unterordner = true;
    int m_maske = StandardMaske;
    bool m_laeuft = false;
    bool m_halt = false;
    bool m_imSchritt = false;
    std::unique_ptr<Lauf> m_lauf; // the stepwise walk
    QTimer* m_takt = nullptr;
};

} // namespace cdmenue
