/*
 * Shows one FlexTabelle through four table views: a scrolling main view and three overlays that
 * keep the fixed rows, the fixed columns and their corner in place. All four share the model, the
 * delegate and the selection model, so a cell looks the same in whichever part shows it. Layout
 * changes go through darstellungAnwenden(), which sets sizes, hidden sections and spans and ends
 * in lageAnpassen(), which places the overlays. Mouse events of the viewports pass through
 * eventFilter() to maus(); a size dragged there lives in the views and reaches the table only on
 * release.
 */
#include "tabellen/flexgrid.h"

#include "grundwerte/farben.h"
#include "tabellen/tabellenmaler.h"
#include "grundwerte/twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kGreifweite = 3; // pixels around a border where a drag resizes

// Hands each cell to TabellenMaler, adding what only the view knows: whether the cell is selected
// and in which colours. One instance serves all four views, so a change to its public fields
// applies to every part at the next repaint.
class FlexDelegate : public QStyledItemDelegate
{
public:
    FlexDelegate(FlexTabelle* t, QObject* parent) : QStyledItemDelegate(parent), m_t(t) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TabellenMaler::Optionen o;
        o.gitter = m_t->gitterLinien();
        o.gewaehlt = zeigen && (option.state & QStyle::State_Selected);
        // A colour that was never set is an invalid QColor and falls back to the palette of the
        // view.
        o.auswahlHintergrund = auswahlHinter.isValid() ? auswahlHinter : option.palette.color(QPalette::Highlight);
        o.auswahlVordergrund =
            auswahlVorder.isValid() ? auswahlVorder : option.palette.color(QPalette::HighlightedText);
        TabellenMaler::zelleMalen(p, option.rect, *m_t, index.row(), index.column(), o);
    }
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

    // Affects painting only; the selection itself goes on existing while this is false.
    bool zeigen = true;
    QColor auswahlHinter;
    QColor auswahlVorder;

private:
    FlexTabelle* m_t;
};

// The scrolling cells: a cell brought into view is not left under the fixed rows or
// columns that lie on top of it.
class FlexAnsicht : public QTableView
{
public:
    using QTableView::QTableView;
    std::function<int()> festeHoehe;
    std::function<int()> festeBreite;

    // The base class counts a cell as visible once it lies in the viewport, even under an overlay,
    // so the rest is corrected here. With 40 pixels of fixed rows and the cell at y = 10, the
    // scroll bar goes back by 30 and the cell lands at y = 40, just below them.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        QTableView::scrollTo(index, hint);
        // The constructor sets both callbacks together, so testing one is enough.
        if (!index.isValid() || !festeHoehe)
            return;
        const auto* t = static_cast<const FlexTabelle*>(model());
        // Fixed rows are shown by the overlay wherever the main view is scrolled to, so they need
        // no correction; the same holds for fixed columns below.
        if (index.row() >= t->festeZeilen()) {
            const int y = rowViewportPosition(index.row());
            const int fh = festeHoehe();
            if (y < fh)
                verticalScrollBar()->setValue(verticalScrollBar()->value() - (fh - y));
        }
        if (index.column() >= t->festeSpalten()) {
            const int x = columnViewportPosition(index.column());
            const int fb = festeBreite();
            if (x < fb)
                horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fb - x));
        }
    }
};

// Settings the four views must have in common to line up. Scrolling per pixel matters most: scroll
// values are copied from one view to another and calculated from pixel heights. The minimum
// section size of 0 lets the headers accept the very narrow columns and rows that a drag in maus()
// can produce.
void einrichten(QTableView* v)
{
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->setVisible(false);
    v->verticalHeader()->setVisible(false);
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent)
{
    m_tabelle = new FlexTabelle(this);
    auto* haupt = new FlexAnsicht(this);
    haupt->festeHoehe = [this] { return festeHoehe(); };
    haupt->festeBreite = [this] { return festeBreite(); };
    m_ansicht = haupt;
    m_ansicht->setObjectName(QStringLiteral("flexGridAnsicht"));
    m_ansicht->setAccessibleName(QStringLiteral("Tabelle"));
    m_ansicht->setModel(m_tabelle);
    auto* delegate = new FlexDelegate(m_tabelle, this);
    m_ansicht->setItemDelegate(delegate);
    einrichten(m_ansicht);
    m_ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ansicht->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The fixed parts: views on the same table and selection, without scroll bars, laid
    // over the top and left edge of the scrolling view.
    auto ueberlagerung = [&](const char* name) {
        // A child of the scrolling view, so that the viewport geometry used in lageAnpassen() is
        // already in the right coordinates.
        auto* v = new QTableView(m_ansicht);
        v->setObjectName(QLatin1String(name));
        v->setModel(m_tabelle);
        // Must follow setModel(), which gives the view a new selection model of its own and would
        // undo the sharing.
        v->setSelectionModel(m_ansicht->selectionModel());
        v->setItemDelegate(delegate);
        einrichten(v);
        v->setFrameShape(QFrame::NoFrame);
        v->setFocusPolicy(Qt::NoFocus);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Item views receive their mouse events on the viewport, so the filter sits there and not
        // on the view.
        v->viewport()->installEventFilter(this);
        // Without tracking, moves arrive only while a button is down, and the resize cursor could
        // not appear on hovering.
        v->viewport()->setMouseTracking(true);
        v->setAutoScroll(false); // the scrolling view leads; the parts follow its scroll bars
        v->hide();
        return v;
    };
    m_oben = ueberlagerung("qt_flexgrid_oben");
    m_links = ueberlagerung("qt_flexgrid_links");
    m_ecke = ueberlagerung("qt_flexgrid_ecke");
    // Pins the parts that show the fixed rows to the top, whatever tries to scroll them. Setting 0
    // emits the signal once more, but then with 0, so it ends there.
    for (QTableView* v : {m_oben, m_ecke}) {
        QScrollBar* leiste = v->verticalScrollBar();
        connect(leiste, &QScrollBar::valueChanged, leiste, [leiste](int wert) {
            if (wert != 0)
                leiste->setValue(0);
        });
    }

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_ansicht);
    setFocusProxy(m_ansicht);

    m_ansicht->installEventFilter(this);
    m_ansicht->viewport()->installEventFilter(this);
    m_ansicht->viewport()->setMouseTracking(true);
    // The coupling runs one way, from the scrolling view to the overlays. The top part follows
    // sideways and the left part follows vertically; the corner follows neither.
    connect(m_ansicht->horizontalScrollBar(), &QScrollBar::valueChanged, m_oben->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_ansicht->verticalScrollBar(), &QScrollBar::valueChanged, m_links->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_tabelle, &FlexTabelle::darstellungGeaendert, this, &FlexGrid::darstellungAnwenden);
    connect(m_tabelle, &QAbstractItemModel::modelReset, this, &FlexGrid::darstellungAnwenden);
    // Changed cell contents need only a repaint of the fixed parts, not the pass over all sizes
    // and spans.
    connect(m_tabelle, &QAbstractItemModel::dataChanged, this, [this] {
        m_oben->viewport()->update();
        m_links->viewport()->update();
        m_ecke->viewport()->update();
    });
    darstellungAnwenden();
}

FlexGrid::~FlexGrid() = default;

// Works in two rounds: first font, hidden sections and column widths for each view, then row
// heights and merged ranges, which are collected once from the table and applied to all four. Both
// rounds must be done before lageAnpassen(), because that measures the fixed parts from the views.
void FlexGrid::darstellungAnwenden()
{
    const FlexTabelle& t = *m_tabelle;
    const int standardHoehe = Twips::pxGerundet(t.zeilenHoehe());
    const QList<QTableView*> ansichten{m_ansicht, m_oben, m_links, m_ecke};
    for (QTableView* v : ansichten) {
        v->setFont(t.schrift());
        v->verticalHeader()->setDefaultSectionSize(standardHoehe);
        // setSpan() below only adds ranges, so merges the table no longer has would stay without
        // this.
        v->clearSpans();
        for (int s = 0; s < t.spalten(); ++s) {
            // The left part and the corner also hide the scrolling columns: with 2 fixed columns
            // out of 5, columns 2 to 4 are hidden there.
            const bool aus = t.spalteVerborgen(s) || ((v == m_links || v == m_ecke) && s >= t.festeSpalten());
            if (v->isColumnHidden(s) != aus)
                v->setColumnHidden(s, aus);
            const int b = Twips::pxGerundet(t.spaltenBreite(s));
            // A hidden column reports a width of 0 and would differ on every pass; it gets its
            // width in the pass that shows it again.
            if (v->columnWidth(s) != b && !aus)
                v->setColumnWidth(s, b);
        }
        // The top parts show only the fixed rows: the rows below them lie outside their
        // height and their vertical scrolling is pinned, so they are left as they are.
        // Hiding them one by one costs the header a pass over all rows each time, which
        // made large tables take seconds.
        const bool nurFeste = v == m_oben || v == m_ecke;
        const int bis = nurFeste ? std::min(t.festeZeilen(), t.zeilen()) : t.zeilen();
        for (int z = 0; z < bis; ++z) {
            const bool aus = t.zeileVerborgen(z);
            if (v->isRowHidden(z) != aus)
                v->setRowHidden(z, aus);
        }
    }
    // Heights of their own and merged ranges, the same in every part.
    QVector<QPair<int, int>> hoehen;
    QVector<HtmlTabellenQuelle::Bereich> spannen;
    const bool verbunden = t.hatVerbindungen();
    for (int z = 0; z < t.zeilen(); ++z) {
        const int h = Twips::pxGerundet(t.zeilenHoehe(z));
        // The second test catches rows that have the standard height in the table while the view
        // still holds another one.
        if (h != standardHoehe || m_ansicht->rowHeight(z) != h)
            hoehen.append({z, h});
        for (int s = 0; verbunden && s < t.spalten(); ++s) {
            const HtmlTabellenQuelle::Bereich b = t.verbundenerBereich(z, s);
            // A range is taken only at its top left cell, so one covering several rows and columns
            // is entered once. Ranges of a single cell need no span.
            if (b.ersteZeile == z && b.ersteSpalte == s && (b.letzteZeile > z || b.letzteSpalte > s))
                spannen.append(b);
            // Jumps over the rest of the range: for columns 2 to 4, s becomes 4 and the loop goes
            // on with 5. The maximum keeps s from ever moving backwards.
            s = std::max(s, b.letzteSpalte);
        }
    }
    for (QTableView* v : ansichten) {
        const bool nurFeste = v == m_oben || v == m_ecke;
        // The list ascends by row, so the top parts can stop at the first row that is not fixed.
        for (const auto& h : hoehen)
            if (nurFeste && h.first >= t.festeZeilen())
                break;
            else if (v->rowHeight(h.first) != h.second || h.second != standardHoehe)
                v->setRowHeight(h.first, h.second);
        // setSpan() wants counts, not last indexes: rows 2 to 4 give 4 - 2 + 1 = 3.
        for (const auto& b : spannen)
            v->setSpan(b.ersteZeile, b.ersteSpalte, b.letzteZeile - b.ersteZeile + 1,
                       b.letzteSpalte - b.ersteSpalte + 1);
        v->viewport()->update();
    }
    lageAnpassen();
}

// Adds up what the scrolling view shows rather than what the table stores, so a height still being
// dragged counts at once. The limit covers a table with fewer rows than it declares as fixed.
int FlexGrid::festeHoehe() const
{
    int h = 0;
    for (int z = 0; z < std::min(m_tabelle->festeZeilen(), m_tabelle->zeilen()); ++z)
        if (!m_ansicht->isRowHidden(z))
            h += m_ansicht->rowHeight(z);
    return h;
}

int FlexGrid::festeBreite() const
{
    int b = 0;
    for (int s = 0; s < std::min(m_tabelle->festeSpalten(), m_tabelle->spalten()); ++s)
        if (!m_ansicht->isColumnHidden(s))
            b += m_ansicht->columnWidth(s);
    return b;
}

// Places the overlays on the viewport and must run after every change to its size or to the fixed
// rows and columns. The sizes are cut to the viewport: 300 pixels of fixed rows in a viewport 200
// high give an overlay of 200, which leaves the scroll bars uncovered.
void FlexGrid::lageAnpassen()
{
    const QRect vp = m_ansicht->viewport()->geometry();
    const int fh = std::min(festeHoehe(), vp.height());
    const int fb = std::min(festeBreite(), vp.width());
    m_oben->setGeometry(vp.x(), vp.y(), vp.width(), fh);
    m_links->setGeometry(vp.x(), vp.y(), fb, vp.height());
    m_ecke->setGeometry(vp.x(), vp.y(), fb, fh);
    m_oben->setVisible(fh > 0);
    m_links->setVisible(fb > 0);
    m_ecke->setVisible(fh > 0 && fb > 0);
    // A scroll bar cuts a value to its current range, and that range depends on the geometry just
    // set, so the positions are copied again here.
    m_oben->horizontalScrollBar()->setValue(m_ansicht->horizontalScrollBar()->value());
    m_links->verticalScrollBar()->setValue(m_ansicht->verticalScrollBar()->value());
    // The corner overlaps both other parts and has to lie on top of them.
    m_ecke->raise();
}

// Returning true keeps a mouse event from the view, so a press that starts a drag or hits a
// heading does not select anything there. Events that maus() declines go on to the view as usual.
bool FlexGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_ansicht || o == m_ansicht->viewport()) {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
            lageAnpassen();
        // The name given to the grid is the one the table is read out by.
        if (o == m_ansicht && e->type() == QEvent::Show && !accessibleName().isEmpty())
            m_ansicht->setAccessibleName(accessibleName());
    }
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease) {
        for (QTableView* v : {m_ansicht, m_oben, m_links, m_ecke})
            if (o == v->viewport())
                return maus(v, e) || QWidget::eventFilter(o, e);
    }
    return QWidget::eventFilter(o, e);
}

// Resizing columns on the fixed rows and rows on the fixed columns by dragging their
// borders, and picking rows by clicks on the fixed column, list-box style.
bool FlexGrid::maus(QTableView* v, QEvent* e)
{
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    const FlexTabelle& t = *m_tabelle;
    const QList<QTableView*> ansichten{m_ansicht, m_oben, m_links, m_ecke};

    // A running drag is handled before the search for a border, since the pointer may be far from
    // it by now. A column 80 wide, pressed at x = 200, becomes 110 at x = 230; at x = 100 the
    // result of -20 is raised to 1.
    if (e->type() == QEvent::MouseMove && (m_ziehSpalte >= 0 || m_ziehZeile >= 0)) {
        if (m_ziehSpalte >= 0) {
            const int b = std::max(1, m_ziehMass + p.x() - m_ziehStart);
            for (QTableView* a : ansichten)
                a->setColumnWidth(m_ziehSpalte, b);
        } else {
            const int h = std::max(1, m_ziehMass + p.y() - m_ziehStart);
            for (QTableView* a : ansichten)
                a->setRowHeight(m_ziehZeile, h);
        }
        // Dragging a fixed column or row changes the size of the overlays themselves.
        lageAnpassen();
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && (m_ziehSpalte >= 0 || m_ziehZeile >= 0)) {
        // The table keeps the new size, so printing and export see it too.
        if (m_ziehSpalte >= 0)
            m_tabelle->setSpaltenBreite(m_ziehSpalte, m_ansicht->columnWidth(m_ziehSpalte) * Twips::proPixel);
        else
            m_tabelle->setZeilenHoehe(m_ziehZeile, m_ansicht->rowHeight(m_ziehZeile) * Twips::proPixel);
        m_ziehSpalte = m_ziehZeile = -1;
        return true;
    }

    // Both are -1 when the pointer lies beyond the last row or column.
    const int zeile = v->rowAt(p.y());
    const int spalte = v->columnAt(p.x());
    // The border under the pointer: the column or row that ends there.
    int randSpalte = -1, randZeile = -1;
    if (zeile >= 0 && zeile < t.festeZeilen()) {
        // Just past a border the pointer is already in the next column, so the left neighbour is
        // tried too: with a border at x = 100 between columns 0 and 1, both x = 98 and x = 102
        // find column 0. If both borders are in reach, as in a very narrow column, the left
        // neighbour wins because it is tested last.
        for (int s : {spalte, spalte - 1}) {
            if (s < 0 || v->isColumnHidden(s))
                continue;
            const int rechts = v->columnViewportPosition(s) + v->columnWidth(s);
            if (std::abs(p.x() - rechts) <= kGreifweite)
                randSpalte = s;
        }
    }
    // Row borders are looked for only when no column border was found, so in the corner the column
    // goes first.
    if (randSpalte < 0 && spalte >= 0 && spalte < t.festeSpalten()) {
        for (int z : {zeile, zeile - 1}) {
            if (z < 0 || v->isRowHidden(z))
                continue;
            const int unten = v->rowViewportPosition(z) + v->rowHeight(z);
            if (std::abs(p.y() - unten) <= kGreifweite)
                randZeile = z;
        }
    }

    if (e->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton) {
        if (randSpalte >= 0)
            v->viewport()->setCursor(Qt::SplitHCursor);
        else if (randZeile >= 0)
            v->viewport()->setCursor(Qt::SplitVCursor);
        else
            v->viewport()->unsetCursor();
        // The move is passed on, as only the cursor was changed.
        return false;
    }
    if (e->type() != QEvent::MouseButtonPress || m->button() != Qt::LeftButton)
        return false;
    if (randSpalte >= 0) {
        // From here until the release, the set index marks the drag as running. The new size is
        // always calculated from this starting point and starting size, not from the previous
        // move, so rounding or the lower limit cannot add up.
        m_ziehSpalte = randSpalte;
        m_ziehStart = p.x();
        m_ziehMass = v->columnWidth(randSpalte);
        return true;
    }
    if (randZeile >= 0) {
        m_ziehZeile = randZeile;
        m_ziehStart = p.y();
        m_ziehMass = v->rowHeight(randZeile);
        return true;
    }
    // The mode has no field of its own; it is read from the selection behaviour that
    // setZeilenAuswahl() sets.
    const bool listenArt = m_ansicht->selectionBehavior() == QAbstractItemView::SelectRows;
    if (listenArt && zeile >= t.festeZeilen() && spalte >= 0 && spalte < t.festeSpalten()) {
        QItemSelectionModel* sm = m_ansicht->selectionModel();
        // Accepts its rows in either order, so a Shift+click above the anchor works: anchor 7 and
        // click on 3 select rows 3 to 7.
        const auto zeilen = [&](int a, int b) {
            return QItemSelection(m_tabelle->index(std::min(a, b), 0),
                                  m_tabelle->index(std::max(a, b), t.spalten() - 1));
        };
        // The anchor stays where it is, so further Shift+clicks extend from the same row. Without
        // an anchor yet, the click is treated like one without Shift.
        if ((m->modifiers() & Qt::ShiftModifier) && m_anker >= 0) {
            sm->select(zeilen(m_anker, zeile), QItemSelectionModel::ClearAndSelect);
        } else if (m->modifiers() & Qt::ControlModifier) {
            sm->select(zeilen(zeile, zeile), QItemSelectionModel::Toggle);
            m_anker = zeile;
        } else {
            sm->select(zeilen(zeile, zeile), QItemSelectionModel::ClearAndSelect);
            m_anker = zeile;
        }
        // Moves the current cell to the first scrolling column, or to the last column if all are
        // fixed. NoUpdate keeps the selection just made.
        sm->setCurrentIndex(m_tabelle->index(zeile, std::min(t.festeSpalten(), t.spalten() - 1)),
                            QItemSelectionModel::NoUpdate);
        return true;
    }
    // Fixed cells are headings: a click on them leaves the selection as it is.
    if ((zeile >= 0 && zeile < t.festeZeilen()) || (spalte >= 0 && spalte < t.festeSpalten()))
        return true;
    // The view does the selecting here; the row is only remembered for a later Shift+click on the
    // fixed column.
    if (zeile >= 0)
        m_anker = zeile;
    return false;
}

void FlexGrid::setZeilenAuswahl(bool listenArt)
{
    for (QTableView* v : {m_ansicht, m_oben, m_links, m_ecke}) {
        v->setSelectionBehavior(listenArt ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        v->setSelectionMode(listenArt ? QAbstractItemView::ExtendedSelection : QAbstractItemView::ContiguousSelection);
    }
    m_ansicht->clearSelection();
}

// Accepts the rows in either order and cuts them to the table. In a table of 10 rows, 5 and 2
// select 2 to 5, 2 and 99 select 2 to 9, and 12 to 15 leave the selection empty. The first row
// becomes the anchor for a following Shift+click.
void FlexGrid::zeilenWaehlen(int von, int bis)
{
    QItemSelectionModel* sm = m_ansicht->selectionModel();
    sm->clearSelection();
    if (von < 0 || m_tabelle->zeilen() == 0 || m_tabelle->spalten() == 0)
        return;
    if (bis < von)
        std::swap(von, bis);
    bis = std::min(bis, m_tabelle->zeilen() - 1);
    if (von > bis)
        return;
    const QItemSelection auswahl(m_tabelle->index(von, 0), m_tabelle->index(bis, m_tabelle->spalten() - 1));
    sm->select(auswahl, QItemSelectionModel::ClearAndSelect);
    sm->setCurrentIndex(m_tabelle->index(von, std::min(m_tabelle->festeSpalten(), m_tabelle->spalten() - 1)),
                        QItemSelectionModel::NoUpdate);
    m_anker = von;
}

// The selection lists single cells, so two selected rows of five columns give ten indexes. One
// flag per row removes the repeats and yields ascending order; a row counts as soon as one of its
// cells is selected.
QList<int> FlexGrid::gewaehlteZeilen() const
{
    QList<int> zeilen;
    const QModelIndexList gewaehlt = m_ansicht->selectionModel()->selectedIndexes();
    QVector<bool> drin(m_tabelle->zeilen());
    for (const QModelIndex& i : gewaehlt)
        if (i.row() < drin.size())
            drin[i.row()] = true;
    for (int z = 0; z < drin.size(); ++z)
        if (drin.at(z))
            zeilen << z;
    return zeilen;
}

void FlexGrid::setAuswahlFarben(qint64 hintergrund, qint64 vordergrund)
{
    // The cast relies on the constructor having installed a FlexDelegate; another delegate set on
    // the view from outside would break it.
    auto* d = static_cast<FlexDelegate*>(m_ansicht->itemDelegate());
    d->auswahlHinter = Farben::ausOle(hintergrund);
    d->auswahlVorder = Farben::ausOle(vordergrund);
    m_ansicht->viewport()->update();
}

void FlexGrid::setAuswahlZeigen(bool zeigen)
{
    static_cast<FlexDelegate*>(m_ansicht->itemDelegate())->zeigen = zeigen;
    m_ansicht->viewport()->update();
}

// Takes the first row and column visible beyond the fixed parts, not those at the viewport's edge,
// which lie under the overlays. A field is -1 if there is nothing at that place or no current
// cell; setAnsicht() skips such values.
FlexGrid::Ansicht FlexGrid::ansicht() const
{
    Ansicht a{};
    a.obersteZeile = m_ansicht->rowAt(festeHoehe());
    a.linkeSpalte = m_ansicht->columnAt(festeBreite());
    const QModelIndex i = m_ansicht->currentIndex();
    a.zeile = i.isValid() ? i.row() : -1;
    a.spalte = i.isValid() ? i.column() : -1;
    return a;
}

void FlexGrid::setAnsicht(const Ansicht& a)
{
    darstellungAnwenden(); // rows shown again must be in place before scrolling to them
    // Brings the scroll ranges up to date now, as the scroll bars would otherwise cut the values
    // set below to the old ranges.
    m_ansicht->doItemsLayout();
    // Comes before the scroll positions because a change of the current cell can scroll the view
    // by itself.
    if (a.zeile >= 0 && a.spalte >= 0)
        m_ansicht->selectionModel()->setCurrentIndex(m_tabelle->index(a.zeile, a.spalte),
                                                     QItemSelectionModel::NoUpdate);
    // Reverses the measurement in ansicht(): with rows of 20 pixels and 2 of them fixed, row 10
    // starts at 200, and the scroll value 200 - 40 = 160 puts it right below the fixed rows.
    if (a.obersteZeile >= 0 && a.obersteZeile < m_tabelle->zeilen())
        m_ansicht->verticalScrollBar()->setValue(m_ansicht->verticalHeader()->sectionPosition(a.obersteZeile) -
                                                 festeHoehe());
    if (a.linkeSpalte >= 0 && a.linkeSpalte < m_tabelle->spalten())
        m_ansicht->horizontalScrollBar()->setValue(m_ansicht->horizontalHeader()->sectionPosition(a.linkeSpalte) -
                                                   festeBreite());
}
