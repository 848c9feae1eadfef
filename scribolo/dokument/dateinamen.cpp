/*
 * Converts between document paths and the filter numbers of the file dialogs, and builds the names
 * those dialogs propose. One list of extensions links both directions: a filter number picks an
 * entry, and a path's extension is looked up to get its number back. Everything works on the text
 * of the path alone; no file is opened or checked.
 */
#include "dokument/dateinamen.h"

#include <QFileInfo>
#include <QStringList>

namespace scribolo {

namespace {
// The order must match the entries of dokumentFilter, because filter n is read as index n - 1.
const QStringList Endungen = {QStringLiteral("txm"), QStringLiteral("ttx"), QStringLiteral("doc"),
                              QStringLiteral("rtf"), QStringLiteral("htm"), QStringLiteral("txt")};
}

QString Dateinamen::dokumentFilter()
{
    return QStringLiteral("Textverarbeitung (*.txm)|*.txm|Vorlagen (*.ttx)|*.ttx|Microsoft Word (*.doc)|*.doc|"
                          "Rich Text Format (*.rtf)|*.rtf|Hypertext Markup Language (*.htm)|*.htm|"
                          "Textdokumente (*.txt)|*.txt");
}

QString Dateinamen::einfuegeFilter() { return QStringLiteral("Text (*.txt)|*.txt|RTF Format (*.rtf)|*.rtf"); }

QString Dateinamen::exportFilter() { return QStringLiteral("*.pdf (PDF)|*.pdf"); }

QString Dateinamen::filterEndung(int filter)
{
    // A number outside 1 to 6 falls back to "txm".
    return filter >= 1 && filter <= Endungen.size() ? Endungen.at(filter - 1) : Endungen.first();
}

int Dateinamen::filterNummer(const QString& pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    const int punkt = int(name.lastIndexOf(QLatin1Char('.')));
    // indexOf gives -1 for an unknown extension, so adding 1 yields 0; "Brief.RTF" is found at
    // index 3 and gives 4.
    return punkt < 0 ? 0 : int(Endungen.indexOf(name.mid(punkt + 1).toLower())) + 1;
}

QString Dateinamen::mitFilterEndung(const QString& pfad, int filter)
{
    QString p = pfad.trimmed();
    const int schnitt = p.lastIndexOf(QLatin1Char('/'));
    const int punkt = p.lastIndexOf(QLatin1Char('.'));
    // The dot must lie beyond the first character of the file name, so ".txt" stays whole and a
    // dot in a folder name is not taken for an extension.
    if (punkt > schnitt + 1) {
        const QString endung = p.mid(punkt + 1).toLower();
        // The dialog's own list and the long spelling of HTML count as document names.
        if (Endungen.contains(endung) || endung == QLatin1String("html") || endung == QLatin1String("xml") ||
            endung == QLatin1String("css"))
            p.truncate(punkt);
    }
    return p + QLatin1Char('.') + filterEndung(filter);
}

QString Dateinamen::speicherVorschlag(const QString& pfad)
{
    if (pfad.isEmpty())
        return QStringLiteral("Unbenannt");
    // Only the last extension goes: "a.b.txm" gives "a.b".
    return QFileInfo(pfad).completeBaseName();
}

QString Dateinamen::exportVorschlag(const QString& pfad)
{
    return (pfad.isEmpty() ? QStringLiteral("Unbenannt") : pfad) + QStringLiteral(".pdf");
}

QString Dateinamen::mitStandardEndung(const QString& pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    // Looking at the file name alone keeps a dot in a folder name from counting.
    return name.contains(QLatin1Char('.')) ? pfad : pfad + QStringLiteral(".txm");
}

} // namespace scribolo
