#include "textformate/htmlbaum.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace HtmlBaum {

// The CSS with Qt's own properties made others, their names read as CSS reads them: in
// any case, an escape standing for its character. Of a file of the suite's own only the
// one for a page or a frame written as a table (a table of that kind is not built as one,
// *tabelle tells that it stood there); of another file all, which a browser does not know
// ("-qt-paragraph-type:empty" would hide a paragraph's text).
QString ohneQt(QString css, bool eigene, bool* tabelle)
{
    static const QString qt = QStringLiteral("-qt-");
    static const QString gesucht = QStringLiteral("-qt-table-type");
    QString rein;
    std::vector<qsizetype> ort; // where each character of rein begins in css
    for (qsizetype i = 0; i < css.size(); ++i) {
        ort.push_back(i);
        if (css.at(i) != QLatin1Char('\\') || i + 1 == css.size()) {
            rein += css.at(i).toLower();
            continue;
        }
        qsizetype j = i + 1;
        uint zeichen = 0;
        while (j < css.size() && j < i + 7 && isxdigit(css.at(j).toLatin1()) && css.at(j).unicode() < 128)
            zeichen = zeichen * 16 + uint(QString(css.at(j++)).toUInt(nullptr, 16));
        if (j == i + 1) {
            rein += css.at(j).toLower();
            i = j;
            continue;
        }
        rein += zeichen < 0x10000 ? QChar(char16_t(zeichen)).toLower() : QChar(QChar::ReplacementCharacter);
        i = j < css.size() && css.at(j).isSpace() ? j : j - 1;
    }
    for (qsizetype p = rein.indexOf(qt); p >= 0; p = rein.indexOf(qt, p + 1)) {
        const bool art = QStringView(rein).mid(p).startsWith(gesucht);
        if (!art && eigene)
            continue;
        css[ort[size_t(p + 1)]] = QLatin1Char('x');
        *tabelle = *tabelle || art;
    }
    return css;
}

bool nurLeerraum(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
}

bool gueltigerName(const QString& n, bool attribut)
{
    if (n.isEmpty())
        return false;
    for (qsizetype i = 0; i < n.size(); ++i) {
        const char16_t c = n.at(i).unicode();
        const bool buchstabe = (c >= 'a' && c <= 'z') || (attribut && (c == '_' || c == ':'));
        if (!buchstabe && (i == 0 || !((c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.')))
            return false;
    }
    return true;
}

void maskiert(QString& aus, const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': aus += QLatin1String("&amp;"); break;
        case '<': aus += QLatin1String("&lt;"); break;
        case '>': aus += QLatin1String("&gt;"); break;
        case '"': aus += QLatin1String("&quot;"); break;
        default: aus += c;
        }
    }
}

} // namespace HtmlBaum
