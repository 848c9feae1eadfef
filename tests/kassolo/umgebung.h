#pragma once
// A scratch world for Kassolo's start-up: the suite's test environment with the
// generated template and the sounds beside the program, and Kassolo's state as at a
// fresh start.
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"

#include <QComboBox>
#include <QPushButton>
#include <QStyle>

using namespace kassolo;

struct KassoloUmgebung : SuitenUmgebung {
    explicit KassoloUmgebung(bool portabel = false, const QString& basis = QString())
        : SuitenUmgebung(QString(), {"ksl80.zkx", "click.wav", "Kasse.wav", "trash.wav"}, portabel, basis)
    {
        Global::zuruecksetzen();
        Global::programmAnmelden();
    }
    QString datenPfad() const { return home + QStringLiteral("ZK-Kassolo/"); }
};

// The captions of a window's shown buttons that their buttons cut in today's fonts. The
// style draws a caption inside the button's frame, beside its picture, or below it in a
// BildUeberTextKnopf.
inline QStringList abgeschnitteneBeschriftungen(const QWidget* fenster)
{
    QStringList l;
    for (const QPushButton* b : fenster->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        const int rand = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        int breite = b->fontMetrics().horizontalAdvance(Barrierefrei::ohneKuerzel(b->text()));
        int hoehe = b->fontMetrics().height();
        if (!b->icon().isNull() && qobject_cast<const BildUeberTextKnopf*>(b)) {
            breite = std::max(breite, b->iconSize().width());
            hoehe += b->iconSize().height() + 2; // with the gap between them
        } else if (!b->icon().isNull()) {
            breite += b->iconSize().width() + 4; // the style's gap between picture and caption
            hoehe = std::max(hoehe, b->iconSize().height());
        }
        if (breite + rand > b->width() || hoehe + rand > b->height())
            l << b->text();
    }
    return l;
}
