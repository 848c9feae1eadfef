#include "labels/kuvert.h"

#include "textsteuerung.h"

namespace Kuvert {

std::array<QString, 3> absenderZeilen(const Absender& a)
{
    QString zweite = a.strasse;
    if (a.strasse.isEmpty())
        zweite = a.postfach;
    else if (!a.postfach.isEmpty())
        zweite = a.strasse + QLatin1Char(' ') + a.postfach;
    return {a.name, zweite, a.ort};
}

std::array<QString, 6> empfaengerZeilen(const Empfaenger& e)
{
    const QString name = e.vorname + QLatin1Char(' ') + e.nachname;
    const QString ort = e.plz + QLatin1Char(' ') + e.ort;
    if (e.nameZHd.isEmpty())
        return {e.anrede, name, e.adresse, QString(), ort, QString()};
    return {e.anrede,  name,      QStringLiteral("zHd. ") + e.anredeZHd + QLatin1Char(' ') + e.nameZHd,
            e.adresse, QString(), ort};
}

void bauen(TextSteuerung& tx, int format, bool fett, const Absender& a, const Empfaenger& e)
{
    if (format < 0 || format >= int(Formate.size()))
        return;
    const Format& f = Formate.at(format);
    if (fett)
        tx.setFontBold(true);
    tx.setPageWidth(f.breite);
    tx.setPageHeight(f.hoehe);
    tx.setPageMarginB(f.unten);
    tx.setPageMarginL(f.links);
    tx.setPageMarginR(f.rechts);
    tx.setPageMarginT(f.oben);
    tx.setZoomFactor(100);
    tx.setFontSize(7);
    tx.TableInsert(3, 1, -1, AbsenderTabelle);
    tx.setFontSize(12);
    tx.setSelText(QStringLiteral("\r\n").repeated(f.leerzeilen));
    tx.TableInsert(6, 2, -1, EmpfaengerTabelle);
    const auto absender = absenderZeilen(a);
    for (int z = 0; z < int(absender.size()); ++z)
        tx.setTableCellText(AbsenderTabelle, z + 1, 1, absender.at(z));
    const auto empfaenger = empfaengerZeilen(e);
    for (int z = 0; z < int(empfaenger.size()); ++z)
        tx.setTableCellText(EmpfaengerTabelle, z + 1, 2, empfaenger.at(z));
    if (f.schlussGroesse > 0)
        tx.setFontSize(f.schlussGroesse);
}

} // namespace Kuvert
