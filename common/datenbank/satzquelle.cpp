/*
 * Every call is handed straight to the referenced RecordSet and its result returned as it comes;
 * nothing is copied or cached. The cursor is therefore shared: a moveNext() here moves the current
 * row that every other user of that record set sees. The bodies need the complete RecordSet type,
 * which the header only declares, and the record set has to outlive this face.
 */
#include "datenbank/satzquelle.h"

#include "datenbank/recordset.h"

int RecordSetQuelle::recordCount() const { return m_rs.recordCount(); }
int RecordSetQuelle::absolutePosition() const { return m_rs.absolutePosition(); }
bool RecordSetQuelle::setAbsolutePosition(int pos) { return m_rs.setAbsolutePosition(pos); }
bool RecordSetQuelle::bof() const { return m_rs.bof(); }
bool RecordSetQuelle::eof() const { return m_rs.eof(); }
void RecordSetQuelle::moveFirst() { m_rs.moveFirst(); }
void RecordSetQuelle::moveLast() { m_rs.moveLast(); }
void RecordSetQuelle::moveNext() { m_rs.moveNext(); }
void RecordSetQuelle::movePrevious() { m_rs.movePrevious(); }
QStringList RecordSetQuelle::feldNamen() const { return m_rs.feldNamen(); }
int RecordSetQuelle::feldIndex(const QString& name) const { return m_rs.feldIndex(name); }
QVariant RecordSetQuelle::value(const QString& feld) const { return m_rs.value(feld); }
QString RecordSetQuelle::text(const QString& feld) const { return m_rs.text(feld); }
Geld RecordSetQuelle::geld(const QString& feld) const { return m_rs.geld(feld); }
bool RecordSetQuelle::flag(const QString& feld) const { return m_rs.flag(feld); }
QDate RecordSetQuelle::datum(const QString& feld) const { return m_rs.datum(feld); }
double RecordSetQuelle::zahl(const QString& feld) const { return m_rs.zahl(feld); }
