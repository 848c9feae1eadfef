// The tables of HTML from outside: for every input, the tables Qt builds of what the
// bounds hand on have the cells, columns and depth counted there, and what is handed on
// grows with the input (and the cells the bounds allow), not faster.
#include "fuzzrahmen.h"
#include "textformate/htmltabellen.h"
#include "textmodell/tabellengrenzen.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

FUZZ_START

namespace {

HtmlTabellen::Umfang gebaut(QTextDocument& doc)
{
    HtmlTabellen::Umfang u;
    std::vector<std::pair<QTextFrame*, int>> offen{{doc.rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, tiefe] = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            const auto* t = qobject_cast<QTextTable*>(kind);
            const int ebene = t ? tiefe + 1 : tiefe;
            if (t) {
                u.zellen += qint64(t->rows()) * t->columns();
                u.spalten = qMax<qint64>(u.spalten, t->columns());
                u.tiefe = qMax(u.tiefe, ebene);
            }
            offen.push_back({kind, ebene});
        }
    }
    return u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    QString html = QString::fromUtf8(Fuzzrahmen::bytes(daten, groesse));
    const qsizetype laenge = html.size();
    HtmlTabellen::Umfang gezaehlt;
    QString meldung;
    if (!HtmlTabellen::vorbereiten(html, QStringLiteral("Das Dokument"), &meldung, &gezaehlt))
        return 0;
    // Each cell filled in is "<td></td>"; the rest is the input written again.
    if (html.size() > 16 * laenge + 9 * Tabellengrenzen::Zellen + 4096) {
        std::fprintf(stderr, "%lld characters handed on of %lld\n", qint64(html.size()), qint64(laenge));
        std::abort();
    }
    QTextDocument doc;
    doc.setHtml(html);
    const HtmlTabellen::Umfang qt = gebaut(doc);
    if (qt.zellen != gezaehlt.zellen || qt.spalten != gezaehlt.spalten || qt.tiefe != gezaehlt.tiefe) {
        std::fprintf(stderr, "counted %lld cells, %lld columns, %d deep; Qt built %lld, %lld, %d\n%s\n",
                     gezaehlt.zellen, gezaehlt.spalten, gezaehlt.tiefe, qt.zellen, qt.spalten, qt.tiefe,
                     qPrintable(html));
        std::abort();
    }
    return 0;
}
