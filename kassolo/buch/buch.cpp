#include "buch/buch.h"

#include "buch/global.h"

Buch::Buch(QObject* parent)
    : QObject(parent),
      m_einnahmen(new RecordSet(this)),
      m_fixekosten(new RecordSet(this)),
      m_sonstkosten(new RecordSet(this)),
      m_summen(new RecordSet(this)),
      m_optionen(new RecordSet(this))
{
}

void Buch::setDatenbank(std::shared_ptr<Datenbank> db)
{
    m_db = std::move(db);
    for (RecordSet* rs : {m_einnahmen, m_fixekosten, m_sonstkosten, m_summen, m_optionen})
        rs->setDatenbank(m_db);
}

void Buch::schliessen() { setDatenbank(nullptr); }

void Buch::aenderungMelden()
{
    Global::gGeaendert = true;
    emit geaendert();
}

RecordSet* Buch::kategorien(Art art) const
{
    return art == Art::Ein ? m_einnahmen : art == Art::Fix ? m_fixekosten : m_sonstkosten;
}

bool Buch::kategorienNeuLesen(Art art, QString* fehler)
{
    emit vorNeuLesen(art);
    RecordSet* rs = kategorien(art);
    const int pos = rs->absolutePosition();
    const bool ok = rs->requery();
    if (!ok && fehler)
        *fehler = rs->letzterFehler();
    if (pos >= 0)
        rs->setAbsolutePosition(pos);
    return ok;
}
