/*
 * Decides what each bar button holds, what a click on it leads to, and how a change reaches disk
 * and memory. A click takes two steps: klickziel turns button number, Tag and the answers of a
 * Dateisicht into a Klickziel, and ausfuehren then acts on it. Leistenknoepfe lays the records of
 * buttons.lbr over the built-in set of the asked size, so lesen has to run before knoepfe or
 * setzen can give the real buttons. It holds the Leistenzustand by reference, takes folders and
 * size from it and writes new picture names back into it.
 */
#include "leiste/knoepfe.h"

#include "leiste/leistendateien.h"
#include "leiste/zustand.h"

#include "grundwerte/plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace leistor {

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
    // The small bar leaves button 1 without a tooltip and buttons 4 to 6 empty, which istFrei
    // later reads as free.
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
    // The host test also drops an address such as "http:", which names an allowed kind but no
    // place to go.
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
    // The free test comes before the one for button 17, so even that button does nothing when its
    // Tag is empty, "leer" or "frei". Button 1 never yields a target here.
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

namespace {
// A number of an ELF file in the byte order its header names.
quint64 elfZahl(const QByteArray& daten, qsizetype ort, int laenge, bool gross)
{
    // A read beyond the data gives 0. That value is neither of the accepted file types nor
    // PT_INTERP, so a truncated file ends up as no program without further checks by the caller.
    if (ort < 0 || ort + laenge > daten.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(daten.constData() + ort);
    switch (laenge) {
    case 2: return gross ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    case 4: return gross ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    default: return gross ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
    }
}

// An ELF file that runs as a program: a fixed-address executable, or a position-
// independent one, which unlike a shared library names a program interpreter.
bool elfProgramm(QFile& datei)
{
    const QByteArray kopf = datei.read(64);
    // 52 bytes is the length of a 32-bit ELF header. The test must precede the at() calls below,
    // which need bytes 4 and 5 to exist.
    if (kopf.size() < 52 || !kopf.startsWith("\x7f"
                                             "ELF"))
        return false;
    const bool breit = kopf.at(4) == 2; // 64 bits
    const bool gross = kopf.at(5) == 2; // big-endian
    const quint64 typ = elfZahl(kopf, 16, 2, gross);
    if (typ == 2) // ET_EXEC
        return true;
    if (typ != 3) // neither ET_EXEC nor ET_DYN
        return false;
    // The 32-bit and 64-bit headers differ in the width of their address fields, so the table's
    // offset, the size of a row and the number of rows lie at different places in each.
    const quint64 tabelle = elfZahl(kopf, breit ? 32 : 28, breit ? 8 : 4, gross);
    const quint64 eintrag = elfZahl(kopf, breit ? 54 : 42, 2, gross);
    const quint64 anzahl = elfZahl(kopf, breit ? 56 : 44, 2, gross);
    // A row must hold at least the 4 bytes of its type, which the loop reads. With the upper limit
    // of 256 and a 16-bit row count, the product below cannot overflow.
    if (eintrag < 4 || eintrag > 256 || !datei.seek(qint64(tabelle)))
        return false;
    // A damaged header may claim a huge table: what a program needs lies in its first lines.
    const QByteArray kopfzeilen = datei.read(qint64(std::min<quint64>(eintrag * anzahl, 65536)));
    // The type is the first field of a row in both widths. When the table was cut at 65536 bytes,
    // rows of 56 bytes are complete up to the 1170th; elfZahl answers 0 for those beyond the data,
    // so the loop needs no limit of its own.
    for (quint64 i = 0; i < anzahl; ++i)
        if (elfZahl(kopfzeilen, qsizetype(i * eintrag), 4, gross) == 3) // PT_INTERP
            return true;
    return false;
}
} // namespace

bool Knopfbelegung::istProgramm(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // peek leaves the read position at the start, which elfProgramm relies on: it reads the header
    // from the current position.
    if (datei.peek(2) == "#!")
        return true;
    return elfProgramm(datei);
}

QStringList Knopfbelegung::programme(const QString& ordner)
{
    const QDir d(ordner);
    QStringList namen;
    for (const QString& name : d.entryList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase))
        if (istProgramm(d.filePath(name)))
            namen << name;
    return namen;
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
    // Ending the bar is not done here; the caller has to look for Beenden in the target itself,
    // since the result is true just as for a click on nothing.
    case Klickziel::Art::Nichts:
    case Klickziel::Art::Beenden: return true;
    }
    return true;
}

// Only the reference is kept, so the state must outlive this object.
Leistenknoepfe::Leistenknoepfe(Leistenzustand& zustand, QObject* parent) : QObject(parent), z(zustand) {}

void Leistenknoepfe::lesen()
{
    const QString web = Knopfbelegung::herstellerAdresse();
    for (Groesse g : {Groesse::Gross, Groesse::Klein})
        m_eingebaut[g == Groesse::Gross ? 0 : 1] =
            Knopfbelegung::eingebaut(g, z.gProgPfad, Plattform::homeOrdner(), web);
    Knoepfe k;
    // Clearing first lets a repeated call fall back to the built-in buttons when the file has
    // gone. Reading into a local set keeps a failed read out of m_datei.
    m_datei.reset();
    if (Leistendateien::ButtonsLesen(z.gDatenPfad, k))
        m_datei = k;
}

Knoepfe Leistenknoepfe::knoepfe(Groesse groesse) const
{
    Knoepfe k = m_eingebaut[groesse == Groesse::Gross ? 0 : 1];
    // Once a file was read it decides all of buttons 2 to 16: a record with an empty Tag makes the
    // button free and does not bring the built-in one back.
    if (m_datei)
        for (int i = 2; i <= 16; ++i)
            k[i] = (*m_datei)[i];
    return k;
}

Knoepfe Leistenknoepfe::knoepfe() const { return knoepfe(z.gKlein ? Groesse::Klein : Groesse::Gross); }

bool Leistenknoepfe::setzen(int knopf, const Knopf& k, const QString& bild, QString* meldung)
{
    if (knopf < 2 || knopf > 16)
        return false;
    // The whole visible set is written, not just the one button. The first change on the large bar
    // therefore also stores its built-in buttons 2 to 6, and from then on the small bar shows them
    // as well.
    Knoepfe neu = knoepfe();
    neu[knopf] = k;
    if (bild.isEmpty()) {
        if (!Leistendateien::ButtonsSchreiben(z.gDatenPfad, neu, meldung))
            return false;
    } else {
        // A new picture goes to disk together with its program.
        Leistenzustand mitBild = z;
        // The name is put into a copy, so that a failed write leaves the shared state as it was.
        mitBild.gIcons[knopf] = bild;
        if (!Leistendateien::KnopfSchreiben(mitBild, neu, meldung))
            return false;
        z.gIcons[knopf] = bild;
    }
    // Memory follows only after the disk has the new set, and the signal comes last, so a directly
    // connected slot that calls knoepfe() already gets the new button.
    m_datei = neu;
    emit geaendert(knopf);
    return true;
}

} // namespace leistor
