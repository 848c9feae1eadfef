#include "dokument/speicherorte.h"

#include "datenbank/dateikopie.h"
#include "dateien/satzdatei.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace scribolo {

namespace {
QList<QPair<QString, QString>> paare(const QString& datenPfad)
{
    QList<Satz> saetze;
    QList<QPair<QString, QString>> aus;
    if (!SatzDatei::lesen(datenPfad + QLatin1String(Speicherorte::Datei), &saetze))
        return aus;
    for (const Satz& s : saetze) {
        bool ordnerOk = false, musterOk = false;
        const QString ordner = s.text(0, &ordnerOk);
        const QString muster = s.text(1, &musterOk);
        if (ordnerOk && musterOk && !ordner.isEmpty() && !muster.isEmpty())
            aus.append({ordner, muster});
    }
    return aus;
}

// The kind of a file as a pattern: "*.rtf", or the whole name when it has no extension.
QString art(const QString& name)
{
    const int punkt = int(name.lastIndexOf(QLatin1Char('.')));
    QString woertlich = punkt > 0 ? name.mid(punkt) : name;
    // Characters a pattern reads as wildcards stand for themselves here.
    QString muster;
    for (const QChar c : woertlich)
        muster += c == QLatin1Char('[') || c == QLatin1Char('?') || c == QLatin1Char('*')
                      ? QStringLiteral("[%1]").arg(c)
                      : QString(c);
    return punkt > 0 ? QStringLiteral("*") + muster : muster;
}
} // namespace

void Speicherorte::merken(const QString& datenPfad, const QString& datei)
{
    if (datenPfad.isEmpty())
        return;
    const QFileInfo info(datei);
    const QPair<QString, QString> neu{QDir::cleanPath(info.absolutePath()), art(info.fileName())};
    QList<QPair<QString, QString>> alle = paare(datenPfad);
    if (!alle.isEmpty() && alle.first() == neu)
        return;
    alle.removeAll(neu);
    alle.prepend(neu);
    QList<QVariantList> saetze;
    for (const auto& p : alle.mid(0, Hoechstens))
        saetze.append({p.first, p.second});
    // A list that cannot be written costs only the clearing after a kill; the save goes on.
    (void)SatzDatei::schreiben(datenPfad + QLatin1String(Datei), saetze);
}

QList<QPair<QString, QStringList>> Speicherorte::liste(const QString& datenPfad)
{
    QList<QPair<QString, QStringList>> aus;
    for (const auto& [ordner, muster] : paare(datenPfad)) {
        auto it = std::find_if(aus.begin(), aus.end(), [&o = ordner](const auto& e) { return e.first == o; });
        if (it == aus.end())
            aus.append({ordner, {muster}});
        else if (!it->second.contains(muster))
            it->second.append(muster);
    }
    return aus;
}

int Speicherorte::aufraeumen(const QString& datenPfad)
{
    // The letter folder also holds the text blocks and the small settings files.
    const QStringList eigene{QStringLiteral("*.lbr"), QStringLiteral("*.txt")};
    const QString brief = QDir::cleanPath(datenPfad);
    int n = 0;
    bool briefDabei = false;
    for (auto [ordner, muster] : liste(datenPfad)) {
        if (ordner == brief) {
            muster += eigene;
            briefDabei = true;
        }
        n += Dateikopie::verwaisteEntfernen(ordner, muster);
    }
    if (!briefDabei)
        n += Dateikopie::verwaisteEntfernen(brief, eigene);
    return n;
}

} // namespace scribolo
