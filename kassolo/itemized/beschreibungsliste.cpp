#include "itemized/beschreibungsliste.h"

#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QFile>

namespace kassolo {

namespace {
// A name becomes part of a file name in the data folder only when it cannot point
// elsewhere: no folder separators of either system, no drive colon, no "..", no
// control characters (a line break or NUL in a file name helps nobody).
bool nameTaugtFuerDatei(const QString& kname)
{
    if (kname.isEmpty() || kname.contains(QLatin1String("..")))
        return false;
    for (const QChar c : kname) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString endung(Jahresbuch::Art art)
{
    switch (art) {
    case Jahresbuch::Art::Ein: return QStringLiteral("EingabeEin.dat");
    case Jahresbuch::Art::Fix: return QStringLiteral("EingabeFix.dat");
    case Jahresbuch::Art::Sonst: return QStringLiteral("EingabeSonst.dat");
    }
    return QString();
}
} // namespace

QString Beschreibungsliste::dateiPfad(const QString& datenPfad, const QString& kname, Jahresbuch::Art art)
{
    if (datenPfad.isEmpty() || !nameTaugtFuerDatei(kname))
        return QString();
    return Plattform::mitSchraegstrich(datenPfad) + kname + endung(art);
}

QStringList Beschreibungsliste::lesen(const QString& pfad)
{
    QStringList liste;
    if (pfad.isEmpty())
        return liste;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return liste;
    // Our files are UTF-8; older ones were written in the Windows code page.
    QString text = SatzDatei::dekodieren(datei.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A line ends at CR LF, at a lone CR or at a lone LF; the end of the last line needs
    // no line end. Empty lines in between are entries of their own.
    int anfang = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        liste << text.mid(anfang, i - anfang);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        liste << text.mid(anfang);
    return liste;
}

bool Beschreibungsliste::speichern(const QString& pfad, const QStringList& eintraege, QString* grund)
{
    if (pfad.isEmpty())
        return false;
    QByteArray inhalt;
    for (QString e : eintraege) {
        // One entry is one line: a line break inside would come back as two entries.
        e.replace(QLatin1String("\r\n"), QLatin1String(" "));
        e.replace(u'\r', u' ');
        e.replace(u'\n', u' ');
        inhalt += e.toUtf8();
        inhalt += "\r\n";
    }
    // Written whole or not at all: a failed write leaves the old list in place.
    return GanzeDatei::schreiben(pfad, inhalt, grund);
}

QString Beschreibungsliste::vervollstaendigen(const QStringList& liste, const QString& anfang)
{
    if (anfang.isEmpty())
        return QString();
    for (const QString& e : liste) {
        if (e.startsWith(anfang, Qt::CaseSensitive))
            return e;
    }
    return QString();
}

bool Beschreibungsliste::aufnehmen(QStringList& liste, const QString& text)
{
    if (text.isEmpty() || liste.contains(text, Qt::CaseSensitive))
        return false;
    liste << text;
    return true;
}

} // namespace kassolo
