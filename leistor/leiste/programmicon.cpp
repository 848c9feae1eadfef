/*
 * Finds a picture for a program through the desktop entries that start it, stores it as an icon
 * file, and takes picture files chosen by the user into the same folder. ExeIconSpeichern asks
 * desktopBild first, which reads the entries one by one, compares their commands with the program
 * and loads the picture named by a match; allgemeinesBild steps in when that gives nothing. The
 * saved path goes into gExeIcon of the shared state. IconUebernehmen reads it later, so a picture
 * just made from a program is not copied a second time.
 */
#include "leiste/programmicon.h"

#include "datenbank/dateikopie.h"
#include "dateien/icodatei.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>

namespace leistor {

namespace {
struct Eintrag {
    QString exec;
    QString tryExec;
    QString icon;
};

// A string value of a desktop entry with its escapes resolved.
QString zeichenkette(const QString& roh)
{
    QString aus;
    for (int i = 0; i < roh.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. Before a character
        // without a meaning of its own the backslash is dropped, so a\sb\\c becomes "a b\c".
        if (roh[i] != QLatin1Char('\\') || i + 1 == roh.size()) {
            aus += roh[i];
            continue;
        }
        const QChar c = roh[++i];
        if (c == QLatin1Char('s'))
            aus += QLatin1Char(' ');
        else if (c == QLatin1Char('n'))
            aus += QLatin1Char('\n');
        else if (c == QLatin1Char('t'))
            aus += QLatin1Char('\t');
        else if (c == QLatin1Char('r'))
            aus += QLatin1Char('\r');
        else
            aus += c;
    }
    return aus;
}

Eintrag eintragLesen(const QString& datei)
{
    Eintrag e;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return e;
    bool imEintrag = false;
    for (const QByteArray& rohzeile : f.readAll().split('\n')) {
        const QString zeile = QString::fromUtf8(rohzeile).trimmed();
        // Each group header switches reading on or off, so an Exec line in a later group, such as
        // that of an additional action, does not replace the main one. Within the group the last
        // of several equal keys wins, and a translated key such as Icon[de] does not match.
        if (zeile.startsWith(QLatin1Char('['))) {
            imEintrag = zeile == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int gleich = zeile.indexOf(QLatin1Char('='));
        if (!imEintrag || gleich < 0)
            continue;
        const QString schluessel = zeile.left(gleich).trimmed();
        // Trimming comes before the escapes are resolved, so a leading blank written as \s
        // survives.
        const QString wert = zeichenkette(zeile.mid(gleich + 1).trimmed());
        if (schluessel == QLatin1String("Exec"))
            e.exec = wert;
        else if (schluessel == QLatin1String("TryExec"))
            e.tryExec = wert;
        else if (schluessel == QLatin1String("Icon"))
            e.icon = wert;
    }
    return e;
}

// The program of a command line of a desktop entry: its first argument, quotes resolved.
QString ersterTeil(const QString& befehl)
{
    QString teil;
    int i = 0;
    while (i < befehl.size() && befehl[i].isSpace())
        ++i;
    // Quotes may open and close anywhere in the argument and are dropped themselves. A backslash
    // escapes only inside them; outside it is an ordinary character. The command "/opt/My App/run"
    // %U, with its quotes, yields /opt/My App/run, since the blank inside the quotes does not end
    // the argument.
    bool zitiert = false;
    for (; i < befehl.size(); ++i) {
        const QChar c = befehl[i];
        if (zitiert && c == QLatin1Char('\\') && i + 1 < befehl.size())
            teil += befehl[++i];
        else if (c == QLatin1Char('"'))
            zitiert = !zitiert;
        else if (!zitiert && c.isSpace())
            break;
        else
            teil += c;
    }
    return teil;
}

bool startet(const QString& befehl, const QString& programmEcht)
{
    const QString teil = ersterTeil(befehl);
    if (teil.isEmpty())
        return false;
    // Both sides are compared as canonical paths, so a command that names a symbolic link still
    // matches the program behind it. programmEcht must be canonical and not empty: a missing file
    // also has an empty canonical path and would count as equal. desktopBild sees to this before
    // it calls.
    const QString datei = QDir::isAbsolutePath(teil) ? teil : QStandardPaths::findExecutable(teil);
    return !datei.isEmpty() && QFileInfo(datei).canonicalFilePath() == programmEcht;
}

// A picture file brought to the size, its proportions kept, centred on a clear square.
QImage aufGroesse(const QString& datei, int groesse)
{
    QImageReader leser(datei);
    const QByteArray format = leser.format();
    if (format == "svg" || format == "svgz")
        leser.setScaledSize(QSize(groesse, groesse));
    const QImage roh = leser.read();
    if (roh.isNull())
        return {};
    // A picture of 64 x 32 brought to size 32 becomes 32 x 16 and is drawn at (0, 8).
    const QImage passend = roh.scaled(groesse, groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill the margins beside a picture that is
    // not square would show them.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.drawImage((groesse - passend.width()) / 2, (groesse - passend.height()) / 2, passend);
    return bild;
}

// A named picture of the icon theme, or the older picture folder "pixmaps".
QImage themenBild(const QString& name, const QStringList& ordner, int groesse)
{
    const QIcon ausThema = QIcon::fromTheme(name);
    if (!ausThema.isNull())
        return ausThema.pixmap(groesse, groesse).toImage();
    // The order of the list decides, as the first readable file wins. An earlier folder goes
    // before a better size in a later one. Within a folder 32 comes first, the size
    // ExeIconSpeichern asks for, then larger pictures, which shrink well, and only then the small
    // ones that must be enlarged.
    QStringList kandidaten;
    for (const QString& o : ordner) {
        for (int g : {32, 48, 64, 128, 256, 24, 22, 16})
            kandidaten << QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(o).arg(g).arg(name);
        kandidaten << QStringLiteral("%1/icons/hicolor/scalable/apps/%2.svg").arg(o, name);
        for (const char* endung : {".png", ".svg", ".xpm"})
            kandidaten << o + QStringLiteral("/pixmaps/") + name + QLatin1String(endung);
    }
    for (const QString& k : kandidaten) {
        if (QFileInfo(k).isFile()) {
            const QImage bild = aufGroesse(k, groesse);
            if (!bild.isNull())
                return bild;
        }
    }
    return {};
}
} // namespace

QStringList Programmicon::datenOrdner()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QImage Programmicon::desktopBild(const QString& programm, const QStringList& ordner, int groesse)
{
    // The canonical path is empty when the program does not exist, and the search ends before any
    // entry is read.
    const QString echt = QFileInfo(programm).canonicalFilePath();
    if (echt.isEmpty())
        return {};
    for (const QString& o : ordner) {
        QDirIterator it(o + QStringLiteral("/applications"), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const Eintrag e = eintragLesen(it.next());
            if (e.icon.isEmpty() || !(startet(e.exec, echt) || startet(e.tryExec, echt)))
                continue;
            const QImage bild =
                QDir::isAbsolutePath(e.icon) ? aufGroesse(e.icon, groesse) : themenBild(e.icon, ordner, groesse);
            // A matching entry whose picture cannot be loaded does not end the search, because
            // another entry may start the same program. Earlier folders win; within one folder the
            // order is that of the directory iterator, which does not sort.
            if (!bild.isNull())
                return bild;
        }
    }
    return {};
}

QImage Programmicon::allgemeinesBild(int groesse)
{
    const QIcon ausThema = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (!ausThema.isNull())
        return ausThema.pixmap(groesse, groesse).toImage();
    // Our own: a window with its title bar.
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a grid of 32 units. At size 64 the factor is 2, so the window of
    // 26 x 22 units covers 52 x 44 pixels.
    p.scale(groesse / 32.0, groesse / 32.0);
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5e), 1.2));
    p.setBrush(QColor(0xf4, 0xf6, 0xf9));
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x6e, 0xb0));
    // The title bar is inset by 0.6, half the outline's pen width of 1.2, so it does not cover the
    // inner half of the line: 3 + 0.6 = 3.6 and 26 - 1.2 = 24.8.
    p.drawRect(QRectF(3.6, 5.6, 24.8, 5));
    p.setBrush(QColor(0xb8, 0xc4, 0xd4));
    for (double y : {14.0, 18.0, 22.0})
        p.drawRect(QRectF(7, y, 18, 2));
    return bild;
}

bool Programmicon::ExeIconSpeichern(Leistenzustand& z, const QString& programm, QString* meldung,
                                    const QStringList& ordner)
{
    // Cleared before the first check, so no failing return leaves the picture of an earlier
    // program behind.
    z.gExeIcon.clear();
    const QFileInfo info(programm);
    if (!QDir::isAbsolutePath(programm) || !info.isFile() || !info.isExecutable())
        return false;
    QString verzeichnis, name, endung;
    Plattform::fileSplit(programm, verzeichnis, name, endung);
    if (name.isEmpty())
        name = info.fileName(); // ".versteckt" is no extension
    QImage bild = desktopBild(programm, ordner, 32);
    if (bild.isNull())
        bild = allgemeinesBild(32);
    const QString ziel = z.gIconPfad + name + QStringLiteral(".ico");
    if (!IcoDatei::schreiben(ziel, {bild}, meldung))
        return false;
    // Set only once the file is written, as IconUebernehmen takes this path for a finished
    // picture.
    z.gExeIcon = ziel;
    return true;
}

QString Programmicon::datierterName(const QString& dateiname, const QDate& tag)
{
    const int punkt = int(dateiname.lastIndexOf(QLatin1Char('.')));
    const QString datum = QStringLiteral("%1-%2").arg(tag.day()).arg(tag.month());
    // Without a dot, or with only a leading one, the date goes at the end: ".ico" becomes
    // ".ico5-3". The date carries no year, so the same day a year later gives the same name again.
    if (punkt <= 0)
        return dateiname + datum;
    return dateiname.left(punkt) + datum + dateiname.mid(punkt);
}

bool Programmicon::IconUebernehmen(const QString& quelle, const Leistenzustand& z, const QDate& heute, QString* name,
                                   QString* meldung)
{
    auto fehlschlag = [meldung](const QString& text) {
        if (meldung)
            *meldung = text;
        return false;
    };
    const QFileInfo von(quelle);
    if (!von.isFile())
        return fehlschlag(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(quelle));
    const QString dateiname = von.fileName();
    const QString ziel = z.gIconPfad + dateiname;
    const bool zielDa = QFileInfo::exists(ziel);
    const bool letztesProgrammbild =
        Plattform::FileExists(z.gExeIcon) && QFileInfo(z.gExeIcon).fileName() == dateiname && zielDa;
    const bool schonImOrdner = zielDa && Plattform::gleicheDatei(quelle, ziel);
    // A file chosen from the picture folder itself would otherwise find its own name taken and be
    // copied beside itself under a dated name. name must not be null; meldung may be.
    if (letztesProgrammbild || schonImOrdner) {
        *name = dateiname;
        return true;
    }
    QString neuerName = dateiname;
    if (zielDa) {
        neuerName = datierterName(dateiname, heute);
        if (QFileInfo::exists(z.gIconPfad + neuerName))
            return fehlschlag(QStringLiteral("Eine Datei mit dem Namen %1 befindet sich bereits im Verzeichnis\n%2\n"
                                             "Benennen Sie das Icon im Explorer um oder wählen Sie ein anderes Icon!")
                                  .arg(neuerName, z.gIconPfad + neuerName));
    }
    // The copy is made writable by the copy itself; the chosen file stays as it is.
    QString grund;
    if (Dateikopie::kopieren(quelle, z.gIconPfad + neuerName, Dateikopie::Modus::NichtUeberschreiben, &grund) != 0)
        return fehlschlag(QStringLiteral("Das Icon konnte nicht übernommen werden:\n%1").arg(grund));
    *name = neuerName;
    return true;
}

} // namespace leistor
