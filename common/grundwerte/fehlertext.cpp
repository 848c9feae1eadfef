/*
 * Finds a German sentence for a failure given as an errno number, as a reason already turned into
 * text, or as the state of an XML reader. system and ausText search the same table, one by number,
 * the other by comparing the reason with the system's text for each entry; datei passes a file's
 * errorString to ausText. A number the table lacks is named in a general sentence, and an
 * unmatched reason is handed back unless it is empty or says nothing.
 */
#include "grundwerte/fehlertext.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QXmlStreamReader>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// An entry owns nothing: text points to a string literal, which both searches decode as UTF-8 for
// the umlauts.
struct Eintrag {
    int nummer;
    const char* text;
};

// The numbers a file, a folder, a drive or a started program can fail with.
constexpr std::array kTabelle{
    Eintrag{EPERM, "Der Vorgang ist nicht erlaubt."},
    Eintrag{ENOENT, "Die Datei oder der Ordner ist nicht vorhanden."},
    Eintrag{EIO, "Beim Lesen oder Schreiben des Datenträgers ist ein Fehler aufgetreten."},
    Eintrag{ENXIO, "Das Gerät ist nicht vorhanden."},
    Eintrag{ENODEV, "Das Gerät ist nicht vorhanden."},
    Eintrag{ENOMEM, "Es ist nicht genug Arbeitsspeicher frei."},
    Eintrag{EACCES, "Die Berechtigung für den Zugriff fehlt."},
    Eintrag{EBUSY, "Die Datei oder das Gerät wird gerade benutzt."},
    Eintrag{EEXIST, "Eine Datei dieses Namens ist bereits vorhanden."},
    Eintrag{EXDEV, "Die Datei kann nicht auf einen anderen Datenträger verschoben werden."},
    Eintrag{ENOTDIR, "Ein Teil des Pfades ist kein Ordner."},
    Eintrag{EISDIR, "An dieser Stelle steht ein Ordner."},
    Eintrag{EINVAL, "Der Vorgang ist mit diesen Angaben nicht möglich."},
    Eintrag{ENFILE, "Es sind zu viele Dateien geöffnet."},
    Eintrag{EMFILE, "Es sind zu viele Dateien geöffnet."},
    Eintrag{ENOTTY, "Das Gerät unterstützt diesen Vorgang nicht."},
    Eintrag{ETXTBSY, "Die Datei wird gerade ausgeführt."},
    Eintrag{EFBIG, "Die Datei ist zu groß."},
    Eintrag{ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei."},
    Eintrag{EROFS, "Der Datenträger ist schreibgeschützt."},
    Eintrag{EMLINK, "Die Datei hat zu viele Verknüpfungen."},
    Eintrag{EAGAIN, "Die Datei oder das Gerät ist vorübergehend nicht verfügbar."},
    Eintrag{ENAMETOOLONG, "Der Dateiname ist zu lang."},
    Eintrag{ENOSYS, "Das System unterstützt diesen Vorgang nicht."},
    Eintrag{ENOTEMPTY, "Der Ordner ist nicht leer."},
    Eintrag{ELOOP, "Der Pfad enthält zu viele symbolische Verknüpfungen."},
    Eintrag{ENOTSUP, "Der Datenträger unterstützt diesen Vorgang nicht."},
    Eintrag{EDQUOT, "Der zugeteilte Speicherplatz ist aufgebraucht."},
    Eintrag{ENOMEDIUM, "Im Laufwerk liegt kein Datenträger."},
    Eintrag{ECANCELED, "Der Vorgang wurde abgebrochen."},
    Eintrag{ENOEXEC, "Die Datei ist kein ausführbares Programm."},
};

} // namespace

QString Fehlertext::system(int nummer)
{
    for (const Eintrag& e : kTabelle)
        if (e.nummer == nummer)
            return QString::fromUtf8(e.text);
    // There is no special case for success, so 0 is reported as an error number like any other.
    return QStringLiteral("Das System meldet den Fehler Nummer %1.").arg(nummer);
}

QString Fehlertext::ausText(const QString& grund)
{
    // The system's text of a number, as Qt's file classes hand it on: strerror's English
    // text, for a few numbers Qt's own translation of it.
    for (const Eintrag& e : kTabelle) {
        // strerror may reuse its buffer on the next call, so the pointer is used only within this
        // round. With English system texts, "Permission denied" matches at EACCES and yields the
        // sentence about the missing permission.
        const char* englisch = std::strerror(e.nummer);
        // The second comparison finds a reason that Qt's translator has already replaced; without
        // a translation, translate returns its source text.
        if (grund == QString::fromLocal8Bit(englisch) || grund == QCoreApplication::translate("QIODevice", englisch))
            return QString::fromUtf8(e.text);
    }
    // Checked after the table; QIODevice gives "Unknown error" when no reason was set.
    if (grund.isEmpty() || grund == QLatin1String("Unknown error"))
        return QStringLiteral("Die Ursache ist unbekannt.");
    // A reason that matches nothing is passed on whole, so it can still be in another language.
    return grund;
}

// errorString describes the last failure, so call this before another operation on the file
// changes it.
QString Fehlertext::datei(const QFileDevice& datei) { return ausText(datei.errorString()); }

QString Fehlertext::xml(const QXmlStreamReader& leser)
{
    switch (leser.error()) {
    case QXmlStreamReader::NoError: return {};
    case QXmlStreamReader::CustomError: return leser.errorString();
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("Die Datei endet vorzeitig.");
    case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("Die Datei enthält ein unerwartetes Element.");
    // Each enumerator is named and there is no default, so the compiler can warn when one is
    // added. This one takes the general sentence after the switch.
    case QXmlStreamReader::NotWellFormedError: break;
    }
    return QStringLiteral("Der Aufbau der Datei ist fehlerhaft.");
}
