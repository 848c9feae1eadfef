#include "leiste/knoepfe.h"

#include "plattform.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

QString Knopfbelegung::herstellerAdresse()
{
    // Kassolo's about box reads the same setting, so both show the same page.
    const auto e = Plattform::einstellungen(QStringLiteral("Kassolo"));
    return e->value(QStringLiteral("Kundendienst/Web"), QStringLiteral("www.kassolo.example")).toString();
}

Knoepfe Knopfbelegung::eingebaut(Groesse groesse, const QString& progPfad, const QString& homePfad,
                                 const QString& webAdresse)
{
    Knoepfe k;
    const bool gross = groesse == Groesse::Gross;
    if (gross)
        k[Menue].tipp = QStringLiteral("Menü Konfiguration");
    k[Explorer] = {homePfad, QStringLiteral("Explorer")};
    k[Internet] = {webAdresse, QStringLiteral("Internet")};
    if (gross) {
        // The suite's own program and the maker's two further programs, when installed
        // beside the bar; a missing one does nothing.
        const QString namen[] = {QStringLiteral("Kassolo"), QStringLiteral("Rumbelo"), QStringLiteral("Vernado")};
        for (int i = 0; i < 3; ++i)
            k[ErsterProgrammknopf + i] = {Plattform::programmDatei(progPfad, namen[i]), namen[i]};
    }
    k[Ende] = {QStringLiteral("beenden"), QStringLiteral("Programm-Bar beenden")};
    return k;
}

bool Knopfbelegung::istFrei(const QString& tag)
{
    const QString t = tag.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("leer"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("frei"), Qt::CaseInsensitive) == 0;
}

QString Knopfbelegung::webAdresse(const QString& tag)
{
    const QString t = tag.trimmed();
    if (istFrei(t))
        return {};
    static const QRegularExpression mitArt(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"));
    static const QRegularExpression port(QStringLiteral("^\\d+(/|$)"));
    QString adresse = QStringLiteral("https://") + t;
    const QRegularExpressionMatch treffer = mitArt.match(t);
    // "www.beispiel.de:8080" and "localhost:8080" are a host with its port, not a kind
    // of address.
    if (treffer.hasMatch() && !treffer.captured(1).contains(QLatin1Char('.')) &&
        !port.match(treffer.captured(2)).hasMatch())
        adresse = t;
    const QUrl url(adresse);
    const QString art = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (art != QLatin1String("http") && art != QLatin1String("https")))
        return {};
    return adresse;
}

Knopfbelegung::Dateisicht Knopfbelegung::Dateisicht::echt()
{
    return {[](const QString& p) { return Plattform::OrdnerVorhanden(p); },
            [](const QString& p) { return Plattform::FileExists(p); }};
}

Knopfbelegung::Klickziel Knopfbelegung::klickziel(int knopf, const QString& tag, const Dateisicht& sicht)
{
    using Art = Klickziel::Art;
    if (knopf <= Menue || knopf > Ende || istFrei(tag))
        return {};
    if (knopf == Ende)
        return {Art::Beenden, {}};
    if (knopf == Internet) {
        const QString adresse = webAdresse(tag);
        return adresse.isEmpty() ? Klickziel() : Klickziel{Art::Adresse, adresse};
    }
    // A relative path would depend on the current folder: it counts as missing.
    if (!QDir::isAbsolutePath(tag))
        return {};
    if (knopf == Explorer)
        return sicht.istOrdner(tag) ? Klickziel{Art::Ordner, tag} : Klickziel();
    return sicht.istDatei(tag) ? Klickziel{Art::Programm, tag} : Klickziel();
}

bool Knopfbelegung::ausfuehren(const Klickziel& ziel, const QString& datenPfad, QString* meldung)
{
    switch (ziel.art) {
    case Klickziel::Art::Ordner:
    case Klickziel::Art::Adresse:
        // The desktop tells the user itself when it has nothing to open them with.
        Plattform::oeffnen(ziel.ziel);
        return true;
    case Klickziel::Art::Programm:
        if (Plattform::programmAusfuehren(ziel.ziel, datenPfad))
            return true;
        if (meldung)
            *meldung = QStringLiteral("Pfad zum Programm nicht gefunden, \nprüfen Sie die Pfadangabe im "
                                      "Konfigurations-Menü!");
        return false;
    case Klickziel::Art::Nichts:
    case Klickziel::Art::Beenden: return true;
    }
    return true;
}
