/*
 * Shows a RecordSet in a table view with headings, formats, locks, value lists and a footer line.
 * Values run from the record set through GridModell, which picks and formats the columns, to
 * GridDelegate, which paints them and makes the editors; an edit runs back through setModelData()
 * and setData() to schreibeFeld(). The view's current row and the record set's cursor follow each
 * other, with m_synchronisiert stopping the echo. Column settings are kept by lower-case field
 * name, so they survive a new query. DatenGrid::eventFilter() sees the events of the view, its
 * viewport and the open editors and handles dragging, row marking and the key filter there.
 */
#include "datengrid.h"
#include "datum.h"
#include "twips.h"
#include "zahl.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QValidator>
#include <QHeaderView>
#include <QAbstractProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// What the grid knows about one field beyond its value. The defaults describe a plain, unlocked
// text column, so a field without an entry behaves like one with an untouched entry.
struct SpalteInfo {
    QString ueberschrift;
    bool ueberschriftGesetzt = false;
    bool gesperrt = false;
    DatenGrid::Format format = DatenGrid::Format::Text;
    QString fuss;
    bool knopf = false;
    bool kontrollkaestchen = false;
    QStringList werte;
    int werteZeilen = 5;
    // A QPointer, because the record set belongs to someone else: once it is destroyed the pointer
    // is null and createEditor() falls back to the value list or a plain editor.
    QPointer<RecordSet> liste; // the two-column drop-down
    QString listeText;
    QString listeBetrag;
    bool fett = false;
    int ausrichtung = 0; // Qt::Alignment; 0 = by format
    QColor hintergrund;  // the column's back colour; invalid: the row colour
};
} // namespace

// The columns the grid shows, in its own order, with their formats, locks and check
// boxes, on top of the record set's raw values.
class GridModell : public QAbstractProxyModel
{
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    // The source has to be a RecordSet, since rs() casts it without a check. The whole exchange
    // lies inside one model reset, so that views do not ask for columns while the mapping still
    // belongs to the old source.
    void setSourceModel(QAbstractItemModel* quelle) override
    {
        beginResetModel();
        if (sourceModel())
            disconnect(sourceModel(), nullptr, this, nullptr);
        QAbstractProxyModel::setSourceModel(quelle);
        if (quelle) {
            // A reset of the source becomes a reset here. The mapping is rebuilt between its two
            // halves, because a new query may bring other fields and the views read the column
            // count as soon as the reset ends.
            connect(quelle, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
            connect(quelle, &QAbstractItemModel::modelReset, this, [this] {
                abbilden();
                endResetModel();
            });
            // Rows correspond one to one, so row numbers are passed on untouched; only columns
            // need translating.
            connect(quelle, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex&, int a, int b) { beginInsertRows(QModelIndex(), a, b); });
            connect(quelle, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
            connect(quelle, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex&, int a, int b) { beginRemoveRows(QModelIndex(), a, b); });
            connect(quelle, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
            connect(quelle, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
                // A change in a single shown column is announced for that grid column. One that
                // spans several columns, or lies in a field the grid does not show, is announced
                // for the full width of the rows, because neighbouring source columns need not be
                // neighbours here.
                const int links = m_umkehr.value(a.column(), -1);
                const int rechts = m_umkehr.value(b.column(), -1);
                if (a.column() == b.column() && links >= 0)
                    emit dataChanged(index(a.row(), links), index(b.row(), links));
                else if (columnCount() > 0)
                    emit dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
                Q_UNUSED(rechts);
            });
        }
        abbilden();
        endResetModel();
    }

    // An empty list means all fields of the record set in their own order. Names are resolved in
    // abbilden(), so the list may be set before there is a source and is applied again at every
    // reset.
    void setSpalten(const QStringList& felder)
    {
        beginResetModel();
        m_felder = felder;
        abbilden();
        endResetModel();
    }

    RecordSet* rs() const { return static_cast<RecordSet*>(sourceModel()); }
    int spalteVon(const QString& feld) const { return m_spalteVonFeld.value(feld.toLower(), -1); }
    QString feldVon(int spalte) const
    {
        const int q = quellSpalte(spalte);
        return q >= 0 ? rs()->feldNamen().at(q) : QString();
    }
    int quellSpalte(int spalte) const { return spalte >= 0 && spalte < m_abbild.size() ? m_abbild.at(spalte) : -1; }

    // Creates the entry when the field has none, whether or not the column is shown; settings can
    // therefore be made before the record set is attached. The reference must not be kept across
    // another info() call, as a new entry can move the others in the hash.
    SpalteInfo& info(const QString& feld) { return m_info[feld.toLower()]; }
    // The reading side, by grid column: null for a column out of range and for a field nobody has
    // configured. Callers have to test the result.
    const SpalteInfo* infoVon(int spalte) const
    {
        const QString f = feldVon(spalte);
        if (f.isEmpty())
            return nullptr;
        auto it = m_info.constFind(f.toLower());
        return it == m_info.constEnd() ? nullptr : &it.value();
    }
    std::function<QColor(int, int)> zellFarbe;
    // Asked in setData() before a value is written. Returning true means the callback has dealt
    // with the input, and the record set is then left alone.
    std::function<bool(int, int, const QVariant&)> eingabe;
    std::function<QString(int, int)> zellTipp;
    std::function<QPixmap(int, int)> zellBild;
    bool bearbeitbar = true;

    QModelIndex index(int zeile, int spalte, const QModelIndex& eltern = QModelIndex()) const override
    {
        if (eltern.isValid() || zeile < 0 || spalte < 0 || zeile >= rowCount() || spalte >= columnCount())
            return QModelIndex();
        return createIndex(zeile, spalte);
    }
    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
    int rowCount(const QModelIndex& eltern = QModelIndex()) const override
    {
        return eltern.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
    }
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override
    {
        return eltern.isValid() ? 0 : int(m_abbild.size());
    }
    // An invalid index, or a column without a source field, gives an invalid index, for which the
    // source supplies no value.
    QModelIndex mapToSource(const QModelIndex& i) const override
    {
        const int q = i.isValid() ? quellSpalte(i.column()) : -1;
        return q >= 0 ? sourceModel()->index(i.row(), q) : QModelIndex();
    }
    QModelIndex mapFromSource(const QModelIndex& q) const override
    {
        const int s = q.isValid() ? m_umkehr.value(q.column(), -1) : -1;
        return s >= 0 ? index(q.row(), s) : QModelIndex();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const SpalteInfo* i = infoVon(index.column());
        // Answered before the value is fetched, since the font does not depend on it.
        if (role == Qt::FontRole) {
            // Only the weight is set: the view's font supplies the rest.
            if (!i || !i->fett)
                return QVariant();
            QFont f;
            f.setBold(true);
            return f;
        }
        const QVariant roh = sourceModel()->data(mapToSource(index), Qt::EditRole);
        // A check box column has no text, otherwise the stored 0 or 1 would stand beside the box.
        // Roles such as colour and tooltip go on to the switch below.
        if (i && i->kontrollkaestchen) {
            if (role == Qt::CheckStateRole)
                return roh.toLongLong() != 0 ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
        }
        switch (role) {
        case Qt::DisplayRole:
            if (roh.isNull() || !roh.isValid())
                return QString();
            switch (i ? i->format : DatenGrid::Format::Text) {
            case DatenGrid::Format::Standard: return Geld::ausVariant(roh).text();
            // Rounded to the nearest whole number for display: a stored 2.6 shows as "3", while
            // the editor still gets 2.6 from the edit role.
            case DatenGrid::Format::Ganzzahl: return QString::number(qRound64(roh.toDouble()));
            case DatenGrid::Format::Zahl: return Zahl::text(roh.toDouble(), Zahl::hoechstens(4));
            case DatenGrid::Format::Datum: {
                // A stored date such as 2024-03-05 shows as "05.03.2024". Content that cannot be
                // read as a date is shown as it is stored, so that it stays visible and can be
                // corrected.
                const QDate d = Datum::gespeichert(roh);
                return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : roh.toString();
            }
            case DatenGrid::Format::Text: return roh.toString();
            }
            return roh;
        case Qt::EditRole:
            // The editor gets a different text from the display for amounts; what is typed comes
            // back through Geld::lesen() in setData(). A null value skips the formatting and
            // starts the editor empty.
            if (i && i->format == DatenGrid::Format::Standard && !roh.isNull())
                return Geld::ausVariant(roh).textOhneGruppen();
            if (i && i->format == DatenGrid::Format::Zahl && !roh.isNull())
                return Zahl::text(roh.toDouble(), Zahl::hoechstens(4));
            return roh;
        case Qt::TextAlignmentRole:
            // An alignment set for the column wins over the one its format implies. Format::Zahl
            // implies none, so such a column is drawn to the left like text.
            if (i && i->ausrichtung != 0)
                return i->ausrichtung;
            if (i && (i->format == DatenGrid::Format::Standard || i->format == DatenGrid::Format::Ganzzahl))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant();
        case Qt::ToolTipRole:
            if (zellTipp) {
                const QString t = zellTipp(index.row(), index.column());
                if (!t.isEmpty())
                    return t;
            }
            return QVariant();
        case Qt::DecorationRole:
            if (zellBild) {
                const QPixmap b = zellBild(index.row(), index.column());
                if (!b.isNull())
                    return b;
            }
            return QVariant();
        case Qt::BackgroundRole:
            // The callback's colour for the single cell comes first, then the column's colour. An
            // invalid answer leaves the choice to the delegate, which uses the row colours.
            if (zellFarbe) {
                const QColor c = zellFarbe(index.row(), index.column());
                if (c.isValid())
                    return c;
            }
            if (i && i->hintergrund.isValid())
                return i->hintergrund;
            return QVariant();
        default: return QVariant();
        }
    }

    // Writes through to the record set and announces nothing itself: the views learn of the change
    // when the source emits dataChanged, which setSourceModel() passes on.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const SpalteInfo* i = infoVon(index.column());
        if (!rs() || !index.isValid())
            return false;
        const QString feld = feldVon(index.column());
        // Ticking a box arrives under CheckStateRole. The callback gets it as true or false, while
        // the field is written as 1 or 0.
        const bool haken = role == Qt::CheckStateRole && i && i->kontrollkaestchen;
        if (eingabe && (haken || role == Qt::EditRole) &&
            eingabe(index.row(), index.column(), haken ? QVariant(value.toInt() == Qt::Checked) : value))
            return true;
        if (haken)
            return rs()->schreibeFeld(index.row(), feld, value.toInt() == Qt::Checked ? 1 : 0);
        if (role != Qt::EditRole)
            return false;
        if (i && i->format == DatenGrid::Format::Standard) {
            const QString t = value.toString().trimmed();
            // Emptying an amount writes an invalid QVariant, no value at all, rather than an
            // amount of 0.
            if (t.isEmpty())
                return rs()->schreibeFeld(index.row(), feld, QVariant());
            Geld g;
            if (!Geld::lesen(t, &g))
                return false; // a typed amount that is no amount changes nothing
            return rs()->schreibeFeld(index.row(), feld, QVariant::fromValue(g));
        }
        return rs()->schreibeFeld(index.row(), feld, value);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const SpalteInfo* i = infoVon(index.column());
        // Two switches close a cell: the grid as a whole and the column's lock. They act on what
        // the user can do in the view; setData() does not ask them.
        const bool frei = bearbeitbar && !(i && i->gesperrt);
        // A check box column is not marked editable, so the view opens no text editor over the
        // box; clicking toggles it through ItemIsUserCheckable.
        if (i && i->kontrollkaestchen)
            return frei ? f | Qt::ItemIsUserCheckable : f;
        if (frei)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        const SpalteInfo* i = infoVon(section);
        if (i && i->ueberschriftGesetzt)
            return i->ueberschrift;
        return feldVon(section);
    }

private:
    // Rebuilds the three lookups between fields and columns. It has to run inside a model reset,
    // because the column count changes with it. Without a source they stay empty and the grid has
    // no columns.
    void abbilden()
    {
        m_abbild.clear();
        m_umkehr.clear();
        m_spalteVonFeld.clear();
        if (!rs())
            return;
        const QStringList& namen = rs()->feldNamen();
        if (m_felder.isEmpty()) {
            for (int q = 0; q < namen.size(); ++q)
                m_abbild << q;
        } else {
            for (const QString& f : m_felder) {
                // A name the record set does not have is dropped and the following columns move
                // up: of A, X, B with X unknown, A becomes column 0 and B column 1. Callers should
                // get numbers from spaltenIndex() instead of counting the names they passed.
                const int q = rs()->feldIndex(f);
                if (q >= 0)
                    m_abbild << q;
            }
        }
        for (int s = 0; s < m_abbild.size(); ++s) {
            // If a field is listed twice, both columns show it, but the reverse lookups hold the
            // later one, as insert() replaces the earlier entry.
            m_umkehr.insert(m_abbild.at(s), s);
            m_spalteVonFeld.insert(namen.at(m_abbild.at(s)).toLower(), s);
        }
    }

    QStringList m_felder;
    QList<int> m_abbild;      // grid column -> record-set column
    QHash<int, int> m_umkehr; // record-set column -> grid column
    QHash<QString, int> m_spalteVonFeld;
    // Not cleared by abbilden(): a field that disappears from one query has its settings back when
    // a later query contains it again.
    QHash<QString, SpalteInfo> m_info;
};

namespace {
// The drag data type under which a row travels; ziehenBeginnen() writes it and eventFilter() looks
// for it. Drags without it are ignored.
const char* kZiehFormat = "application/x-datengrid-zeile";

// Typing and pasting into a cell editor pass the same check: a change that brings in a
// character the column's key filter refuses is not taken. Characters already in the text
// (an amount shown with the other decimal sign) do not block further editing.
class TastenPruefer : public QValidator
{
public:
    // The line edit is the parent, so the check is deleted together with the editor it belongs to.
    TastenPruefer(const DatenGrid* grid, int spalte, QLineEdit* feld) : QValidator(feld), m_grid(grid), m_spalte(spalte)
    {
    }
    State validate(QString& eingabe, int&) const override
    {
        // The first text is the cell's value as it stands; later changes may not add to
        // the refused characters it holds.
        const int n = abgelehnt(eingabe);
        // The limit follows the count downwards. With a filter that refuses the point, "12.50"
        // starts at 1: another digit is accepted, a second point makes 2 and is refused. Once the
        // point is deleted the limit is 0, and it cannot be typed again.
        if (m_grenze >= 0 && n > m_grenze)
            return Invalid;
        m_grenze = n;
        return Acceptable;
    }

private:
    int abgelehnt(const QString& text) const
    {
        int n = 0;
        for (const QChar c : text)
            n += m_grid->textErlaubt(m_spalte, QString(c)) ? 0 : 1;
        return n;
    }
    const DatenGrid* m_grid;
    int m_spalte;
    mutable int m_grenze = -1;
};

// Cell buttons and value lists.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(DatenGrid* grid, GridModell* modell) : QStyledItemDelegate(grid), m_grid(grid), m_modell(modell) {}

    static QRect knopfRechteck(const QRect& zelle)
    {
        // The button is as wide as the cell is high, up to 18 pixels, and sits at the right edge.
        // A cell from x = 0 to 99 and 22 high gives b = 18 and a button from 82 to 99. Painting
        // and clicking both use this rectangle, so they cannot drift apart.
        const int b = qMin(zelle.height(), 18);
        return QRect(zelle.right() - b + 1, zelle.top(), b, zelle.height());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SpalteInfo* i = m_modell->infoVon(index.column());
        // Check boxes and pictures need the style's own painting; other cells take the quicker way
        // through textMalen(). The button is drawn afterwards so that it lies over the cell's
        // content.
        if ((i && i->kontrollkaestchen) || index.data(Qt::DecorationRole).isValid())
            QStyledItemDelegate::paint(p, option, index);
        else
            textMalen(p, option, index);
        if (!i || !i->knopf)
            return;
        // Drawn by hand: the style's push button is far too slow for every visible cell.
        const QRect r = knopfRechteck(option.rect).adjusted(1, 1, -2, -2);
        p->save();
        p->setPen(QColor(150, 150, 150));
        p->setBrush(QColor(240, 240, 240));
        p->drawRect(r);
        p->setPen(Qt::black);
        p->drawText(r, Qt::AlignCenter, QStringLiteral("…"));
        p->restore();
    }

    // A plain text cell, painted directly: the style's item painting is several times
    // slower, and a grid paints every visible cell.
    static void textMalen(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // The background is chosen in the order selection, colour from the model, row colour. A
        // selected cell therefore hides the colour its column or the callback gave it.
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        QBrush grund;
        const QVariant eigen = index.data(Qt::BackgroundRole);
        if (gewaehlt)
            grund = pal.brush(QPalette::Highlight);
        else if (eigen.isValid())
            grund = qvariant_cast<QBrush>(eigen);
        else
            grund = (option.features & QStyleOptionViewItem::Alternate) ? pal.brush(QPalette::AlternateBase)
                                                                        : pal.brush(QPalette::Base);
        p->fillRect(option.rect, grund);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QVariant ausrichtung = index.data(Qt::TextAlignmentRole);
            const int a = ausrichtung.isValid() ? ausrichtung.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
            const QRect r = option.rect.adjusted(3, 0, -3, 0);
            p->setPen(pal.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
            const QVariant eigeneSchrift = index.data(Qt::FontRole);
            if (eigeneSchrift.isValid()) {
                // The model's font carries the weight alone; resolve() fills in family and size
                // from the view. Measuring has to use this font as well, because bold text is
                // wider and would otherwise be shortened too late.
                const QFont f = qvariant_cast<QFont>(eigeneSchrift).resolve(option.font);
                p->setFont(f);
                p->drawText(r, a, QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width()));
            } else {
                p->setFont(option.font);
                p->drawText(r, a, option.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
            }
        }
        if (option.state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
            p->restore();
        }
    }

    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const SpalteInfo* i = m_modell->infoVon(index.column());
        // The release counts, not the press, and it has to lie inside the button. Returning true
        // ends the handling of the event in the delegate. The column's lock is not asked, so the
        // button of a locked column still reports clicks.
        if (i && i->knopf && e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && knopfRechteck(option.rect).contains(m->position().toPoint())) {
                emit m_grid->knopfGeklickt(index.column());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(e, model, option, index);
    }

    // Chooses the editor by column: the two-column list first, then the editable value list, then
    // Qt's editor for the value's type. Whatever comes out is then prepared in the same way for
    // the key filter.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SpalteInfo* i = m_modell->infoVon(index.column());
        QWidget* editor = nullptr;
        if (i && i->liste) {
            editor = auswahlListe(parent, *i, index.column());
        } else if (i && !i->werte.isEmpty()) {
            auto* c = new QComboBox(parent);
            c->addItems(i->werte);
            c->setEditable(true);
            c->setMaxVisibleItems(i->werteZeilen);
            editor = c;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        if (editor) {
            // The column number travels with the editor, because eventFilter() sees the widget and
            // not the index. A combo box's inner line edit is a widget of its own that receives
            // keys, so it needs the number and the filter too.
            editor->setProperty("gridSpalte", index.column());
            editor->installEventFilter(m_grid);
            QLineEdit* feld = qobject_cast<QLineEdit*>(editor);
            if (auto* c = qobject_cast<QComboBox*>(editor); c && c->lineEdit()) {
                c->lineEdit()->setProperty("gridSpalte", index.column());
                c->lineEdit()->installEventFilter(m_grid);
                feld = c->lineEdit();
            }
            if (!feld)
                feld = editor->findChild<QLineEdit*>(); // the text part of a spin box
            // A validator that is already there, as in a spin box, stays: replacing it would lose
            // that editor's own number check.
            if (feld && !feld->validator())
                feld->setValidator(new TastenPruefer(m_grid, index.column(), feld));
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // On an editable combo box this sets the text without requiring a matching entry, so a
            // stored value that is missing from the list is still shown and kept.
            c->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // The text is stored first and listeGewaehlt sent afterwards, so a receiver already finds the
    // chosen name in the row when it fills in further fields.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, c->currentText(), Qt::EditRole);
            const QVariant gewaehlt = c->property("listenZeile");
            if (gewaehlt.isValid()) {
                // Cleared before the signal, so that a second commit of the same editor does not
                // report the choice again.
                c->setProperty("listenZeile", QVariant());
                // The choice counts if its text still stands. Whoever picks entry 3 and then types
                // on has entered a text of their own: it is saved, but no choice is reported.
                if (c->currentIndex() == gewaehlt.toInt() && c->itemText(gewaehlt.toInt()) == c->currentText())
                    emit m_grid->listeGewaehlt(index.column(), gewaehlt.toInt());
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The drop-down of two columns: the names, and the amounts right-aligned beside them.
    static QComboBox* auswahlListe(QWidget* parent, const SpalteInfo& i, int spalte)
    {
        auto* c = new QComboBox(parent);
        const RecordSet& rs = *i.liste;
        // A copy of the list taken when the editor opens, with one row per record. Row numbers
        // match the record set at that moment, and this number is what listeGewaehlt later
        // carries.
        auto* m = new QStandardItemModel(rs.recordCount(), 2, c);
        const int text = rs.feldIndex(i.listeText);
        const int betrag = rs.feldIndex(i.listeBetrag);
        for (int z = 0; z < rs.recordCount(); ++z) {
            m->setItem(z, 0, new QStandardItem(rs.wert(z, text).toString()));
            // An unknown or empty amount field leaves the second column blank. An unknown text
            // field needs no such test, because wert() returns an empty value for column -1.
            auto* b = new QStandardItem(betrag < 0 ? QString() : Geld::ausVariant(rs.wert(z, betrag)).text());
            b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m->setItem(z, 1, b);
        }
        auto* v = new QTableView;
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setShowGrid(false);
        c->setModel(m);
        c->setView(v);
        c->setModelColumn(0);
        c->setEditable(true);
        c->setMaxVisibleItems(i.werteZeilen);
        // Widths can be measured once the view has its model, so this follows setModel() and
        // setView(). The minimum width lets the list be wider than the cell, which would otherwise
        // cut off the amounts.
        v->resizeColumnsToContents();
        v->setMinimumWidth(v->columnWidth(0) + v->columnWidth(1) + 24);
        // activated is sent when the user picks an entry, unlike currentIndexChanged, which a
        // change by the program triggers as well.
        QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                         [c](int zeile) { c->setProperty("listenZeile", zeile); });
        c->setProperty("listeSpalte", spalte);
        return c;
    }

    DatenGrid* m_grid;
    GridModell* m_modell;
};
} // namespace

// The footer line: one text per column, aligned with the header sections.
class GridFusszeile : public QWidget
{
public:
    GridFusszeile(DatenGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
    {
        // Tells Qt that every pixel is painted here, so it does not clear the background first.
        // paintEvent() must therefore begin by filling the whole rectangle, even without a record
        // set.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return QSize(100, m_grid->m_ansicht->horizontalHeader()->sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_grid->m_kopfHintergrund);
        QHeaderView* kopf = m_grid->m_ansicht->horizontalHeader();
        // Section positions count from the view's viewport, which is set in by the frame. With a
        // frame of 1 pixel and the view scrolled by 40, the first section lies at -40 and is drawn
        // at -39, exactly below its column.
        const int versatz = m_grid->m_ansicht->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        p.setFont(m_grid->fussSchrift());
        auto* rs = m_grid->m_rs.data();
        if (!rs)
            return;
        for (int s = 0; s < kopf->count(); ++s) {
            if (kopf->isSectionHidden(s))
                continue;
            const int x = kopf->sectionViewportPosition(s) + versatz;
            const int b = kopf->sectionSize(s);
            QRect zelle(x, 0, b, height());
            p.setPen(QColor(160, 160, 160));
            p.drawRect(zelle.adjusted(0, 0, -1, -1));
            const SpalteInfo* i = m_grid->m_modell->infoVon(s);
            if (!i || i->fuss.isEmpty())
                continue;
            p.setPen(m_grid->m_kopfSchrift);
            // The footer text follows the column's format and not setAusrichtung(): amounts and
            // whole numbers stand on the right, everything else on the left.
            const bool zahl = i->format == DatenGrid::Format::Standard || i->format == DatenGrid::Format::Ganzzahl;
            p.drawText(zelle.adjusted(3, 0, -4, 0), Qt::AlignVCenter | (zahl ? Qt::AlignRight : Qt::AlignLeft),
                       i->fuss);
        }
    }

private:
    DatenGrid* m_grid;
};

// The parts depend on each other in this order: the delegate needs the model, the selection model
// exists once the view has its model, and the styling at the end touches the title and footer. The
// grid keeps this one model for life; setRecordSet() exchanges its source, so the connections made
// here last.
DatenGrid::DatenGrid(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titel = new QLabel(this);
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setVisible(false);
    m_ansicht = new QTableView(this);
    m_modell = new GridModell(this);
    m_ansicht->setModel(m_modell);
    m_ansicht->setItemDelegate(new GridDelegate(this, m_modell));
    m_ansicht->verticalHeader()->setVisible(false);
    m_ansicht->setAlternatingRowColors(true);
    m_ansicht->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_ansicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ansicht->horizontalHeader()->setSectionsMovable(false);
    m_ansicht->horizontalHeader()->setHighlightSections(false);
    m_ansicht->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ansicht->installEventFilter(this);
    m_ansicht->viewport()->installEventFilter(this);
    m_fuss = new GridFusszeile(this, this);
    m_fuss->setFixedHeight(m_ansicht->horizontalHeader()->sizeHint().height() + 2);
    l->addWidget(m_titel);
    l->addWidget(m_ansicht, 1);
    l->addWidget(m_fuss);

    // Scrolling sideways or resizing a column moves the sections the footer is aligned with, and
    // the footer does not notice that by itself.
    auto fussNeu = [this] { m_fuss->update(); };
    connect(m_ansicht->horizontalHeader(), &QHeaderView::sectionResized, this, fussNeu);
    connect(m_ansicht->horizontalScrollBar(), &QScrollBar::valueChanged, this, fussNeu);
    connect(m_ansicht, &QTableView::doubleClicked, this, [this] { emit doppelklick(); });
    // Slots run in the order they were connected. The view took its connections in setModel()
    // above, so it has already dealt with the reset when the saved widths and hidden columns are
    // put back.
    connect(m_modell, &QAbstractItemModel::modelReset, this, [this] {
        reihenfolgeAnwenden();
        m_fuss->update();
    });
    // Reported with the first changed column. Changes that arrive while the cursor and the view
    // are being matched are not reported as changed cells.
    connect(m_modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a) {
        if (!m_synchronisiert)
            emit zelleGeaendert(a.column());
    });
    connect(m_ansicht->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) {
                // The user moved to another row, so the record set's cursor follows. The flag
                // keeps the resulting positionGeaendert from setting the view's current cell
                // again.
                if (m_rs && aktuell.isValid() && m_rs->absolutePosition() != aktuell.row()) {
                    m_synchronisiert = true;
                    m_rs->setAbsolutePosition(aktuell.row());
                    m_synchronisiert = false;
                }
            });
    setDesign(XP);
    kopfStilAnwenden();
}

DatenGrid::~DatenGrid() = default;

// The grid does not take ownership of the record set. Null detaches it and leaves an empty grid;
// connections to the former one are cut first, so its moves no longer reach this view.
void DatenGrid::setRecordSet(RecordSet* rs)
{
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    // Set before the model gets its source, because the reset triggers slots and repaints that
    // already read m_rs.
    m_rs = rs;
    m_modell->setSourceModel(rs);
    if (!rs)
        return;
    connect(rs, &RecordSet::positionGeaendert, this, [this](int pos) {
        // BOF and EOF arrive as negative positions and leave the view on its last row.
        if (m_synchronisiert || pos < 0)
            return;
        const QModelIndex aktuell = m_ansicht->currentIndex();
        m_zeilenMarkiert = false; // the move selects the new row alone
        m_synchronisiert = true;
        // The cursor has no column, so the current one is kept; without a current cell the second
        // column is taken.
        m_ansicht->setCurrentIndex(m_modell->index(pos, aktuell.isValid() ? aktuell.column() : 1));
        m_synchronisiert = false;
    });
}

void DatenGrid::setTitel(const QString& titel)
{
    m_titel->setText(titel);
    m_titel->setVisible(!titel.isEmpty());
    m_ansicht->setAccessibleName(titel);
}

void DatenGrid::setSpalten(const QStringList& felder) { m_modell->setSpalten(felder); }

void DatenGrid::reihenfolgeAnwenden()
{
    // A new query resets the view's columns; the grid's own widths and visibility come back.
    for (int s = 0; s < m_modell->columnCount(); ++s) {
        const QString f = m_modell->feldVon(s).toLower();
        // Writing a width or visibility that is already in place would make the view lay itself
        // out for nothing, so both are compared first. Fields without a saved value keep what the
        // view gave them.
        if (m_breiten.contains(f) && m_ansicht->columnWidth(s) != m_breiten.value(f))
            m_ansicht->setColumnWidth(s, m_breiten.value(f));
        if (m_verborgen.contains(f) && m_ansicht->isColumnHidden(s) != m_verborgen.value(f))
            m_ansicht->setColumnHidden(s, m_verborgen.value(f));
    }
}

// Checks the range and turns anything outside into -1. Position and column number are the same,
// because the constructor forbids moving the header's sections.
int DatenGrid::logisch(int position) const
{
    return position >= 0 && position < m_modell->columnCount() ? position : -1;
}
int DatenGrid::spaltenAnzahl() const { return m_modell->columnCount(); }
int DatenGrid::spaltenIndex(const QString& feld) const { return m_modell->spalteVon(feld); }
QString DatenGrid::spaltenFeld(int spalte) const { return m_modell->feldVon(spalte); }

void DatenGrid::setUeberschrift(const QString& feld, const QString& text)
{
    SpalteInfo& i = m_modell->info(feld);
    i.ueberschrift = text;
    // Separate from the text, so that a deliberately empty heading stays empty instead of falling
    // back to the field name.
    i.ueberschriftGesetzt = true;
}

// Addresses the column by number, so the column has to exist already, unlike the setters that take
// a field name. An unknown column or a negative width changes nothing.
void DatenGrid::setBreite(int spalte, int twips)
{
    const int l = logisch(spalte);
    if (l < 0 || twips < 0)
        return;
    // The width is remembered in whole pixels, so breite() may give back slightly different twips
    // from those set here. It is stored even when the view already has it, because the next reset
    // needs it.
    m_breiten.insert(m_modell->feldVon(l).toLower(), Twips::pxGerundet(twips));
    if (m_ansicht->columnWidth(l) != Twips::pxGerundet(twips) || m_ansicht->isColumnHidden(l))
        m_ansicht->setColumnWidth(l, Twips::pxGerundet(twips));
}

int DatenGrid::breite(int spalte) const
{
    // A hidden column keeps its width; the view reports 0 for it.
    const int l = logisch(spalte);
    if (l < 0)
        return 0;
    if (!m_ansicht->isColumnHidden(l))
        return m_ansicht->columnWidth(l) * Twips::proPixel;
    // A hidden column that has no saved width answers with the header's default width.
    return m_breiten.value(m_modell->feldVon(l).toLower(), m_ansicht->horizontalHeader()->defaultSectionSize()) *
           Twips::proPixel;
}

void DatenGrid::setSichtbar(int spalte, bool sichtbar)
{
    const int l = logisch(spalte);
    if (l < 0)
        return;
    // Remembered before the comparison below, so that a reset restores the state even if the view
    // needed no change now.
    m_verborgen.insert(m_modell->feldVon(l).toLower(), !sichtbar);
    if (m_ansicht->isColumnHidden(l) == !sichtbar)
        return; // unchanged: spare the view its relayout
    m_ansicht->setColumnHidden(l, !sichtbar);
    m_fuss->update();
}

bool DatenGrid::sichtbar(int spalte) const
{
    const int l = logisch(spalte);
    return l >= 0 && !m_ansicht->isColumnHidden(l);
}

void DatenGrid::setGesperrt(const QString& feld, bool gesperrt) { m_modell->info(feld).gesperrt = gesperrt; }
// Reads through the shown columns: for a field that is set but not displayed the answer is false,
// although its setting is kept. The other getters by field name work the same way and return their
// default.
bool DatenGrid::gesperrt(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->gesperrt;
}
void DatenGrid::setFormat(const QString& feld, Format format) { m_modell->info(feld).format = format; }
void DatenGrid::setFussText(const QString& feld, const QString& text)
{
    m_modell->info(feld).fuss = text;
    m_fuss->update();
}
void DatenGrid::setFusszeileSichtbar(bool sichtbar) { m_fuss->setVisible(sichtbar); }
// Asks for the footer's own setting. isVisible() would also be false while the window around it
// has not been shown yet.
bool DatenGrid::fusszeileSichtbar() const { return !m_fuss->isHidden(); }
QString DatenGrid::fussText(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->fuss : QString();
}
void DatenGrid::setKnopf(const QString& feld, bool knopf) { m_modell->info(feld).knopf = knopf; }
bool DatenGrid::knopf(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->knopf;
}
void DatenGrid::setKontrollkaestchen(const QString& feld, bool an) { m_modell->info(feld).kontrollkaestchen = an; }
void DatenGrid::setWerteListe(const QString& feld, const QStringList& werte) { m_modell->info(feld).werte = werte; }
void DatenGrid::setAuswahlListe(const QString& feld, RecordSet* liste, const QString& textFeld,
                                const QString& betragFeld)
{
    // As long as this record set exists the two-column list takes precedence over a list from
    // setWerteListe(). The two field names are looked up each time an editor opens.
    SpalteInfo& i = m_modell->info(feld);
    i.liste = liste;
    i.listeText = textFeld;
    i.listeBetrag = betragFeld;
}

QStringList DatenGrid::werteListe(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->werte : QStringList();
}

void DatenGrid::setWerteListeZeilen(const QString& feld, int anzahl)
{
    if (anzahl >= 1)
        m_modell->info(feld).werteZeilen = anzahl;
}

void DatenGrid::setFett(const QString& feld, bool fett)
{
    // Changing a column's settings emits no model signal, so the view has to be told to repaint.
    m_modell->info(feld).fett = fett;
    m_ansicht->viewport()->update();
}

bool DatenGrid::fett(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i && i->fett;
}

void DatenGrid::setSpaltenFarbe(const QString& feld, const QColor& farbe)
{
    m_modell->info(feld).hintergrund = farbe;
    m_ansicht->viewport()->update();
}

QColor DatenGrid::spaltenFarbe(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? i->hintergrund : QColor();
}

DatenGrid::Layout DatenGrid::layout() const
{
    Layout l;
    l.schriftGroesse = schrift().pointSizeF();
    // 0 stands for a heading that follows the grid's font. setLayout() skips 0, so saving and
    // restoring does not turn it into a heading font of its own.
    l.ueberschriftGroesse = m_ueberschriftSchrift ? m_ueberschriftSchrift->pointSizeF() : 0.0;
    l.kopfHintergrund = m_kopfHintergrund;
    l.kopfSchrift = m_kopfSchrift;
    for (int s = 0; s < spaltenAnzahl(); ++s) {
        const QString feld = spaltenFeld(s);
        l.spalten.append({feld, breite(s), sichtbar(s), spaltenFarbe(feld)});
    }
    return l;
}

// Takes over what is usable and leaves the rest: sizes above 0, header colours when both are
// valid, and columns whose field is shown now. Columns missing from the layout keep their
// settings.
void DatenGrid::setLayout(const Layout& l)
{
    // The grid font comes first: the heading font below is built from the header's current font,
    // which follows setSchrift() until a heading font has been set.
    if (l.schriftGroesse > 0) {
        QFont f = schrift();
        f.setPointSizeF(l.schriftGroesse);
        setSchrift(f);
    }
    if (l.ueberschriftGroesse > 0) {
        QFont f = ueberschriftSchrift();
        f.setPointSizeF(l.ueberschriftGroesse);
        setUeberschriftSchrift(f);
    }
    if (l.kopfHintergrund.isValid() && l.kopfSchrift.isValid())
        setKopfFarben(l.kopfHintergrund, l.kopfSchrift);
    for (const Layout::Spalte& s : l.spalten) {
        const int nr = spaltenIndex(s.feld);
        if (nr < 0)
            continue;
        setBreite(nr, s.breite);
        setSichtbar(nr, s.sichtbar);
        setSpaltenFarbe(s.feld, s.hintergrund);
    }
}

void DatenGrid::setAusrichtung(const QString& feld, Qt::Alignment ausrichtung)
{
    // A horizontal alignment alone would put the text at the top of the cell, so vertical centring
    // is added: AlignRight becomes AlignRight with AlignVCenter. An empty alignment stays 0 and
    // goes back to the one given by the format.
    if (ausrichtung != Qt::Alignment() && !(ausrichtung & Qt::AlignVertical_Mask))
        ausrichtung |= Qt::AlignVCenter;
    m_modell->info(feld).ausrichtung = int(ausrichtung);
    m_ansicht->viewport()->update();
}

Qt::Alignment DatenGrid::ausrichtung(const QString& feld) const
{
    const SpalteInfo* i = m_modell->infoVon(m_modell->spalteVon(feld));
    return i ? Qt::Alignment(i->ausrichtung) : Qt::Alignment();
}

void DatenGrid::setUeberschriftSchrift(const QFont& schrift)
{
    // From now on setSchrift() leaves the header's font alone, because this optional has a value.
    m_ueberschriftSchrift = schrift;
    m_ansicht->horizontalHeader()->setFont(schrift);
}

QFont DatenGrid::ueberschriftSchrift() const { return m_ansicht->horizontalHeader()->font(); }

void DatenGrid::setFussFett(bool fett)
{
    m_fussFett = fett;
    m_fuss->update();
}

QFont DatenGrid::fussSchrift() const
{
    QFont f = m_ansicht->font();
    // The weight is overridden after setFussFett() has been called; before that the footer is as
    // bold or light as the cells.
    if (m_fussFett)
        f.setBold(*m_fussFett);
    return f;
}

void DatenGrid::setSchrift(const QFont& schrift)
{
    m_ansicht->setFont(schrift);
    if (!m_ueberschriftSchrift)
        m_ansicht->horizontalHeader()->setFont(schrift);
    // The row height follows from the font: a font 15 pixels high gives rows of 21 and a footer of
    // 23. With an unchanged height the costly new layout is skipped.
    const int hoehe = QFontMetrics(schrift).height() + 6;
    if (QHeaderView* zeilen = m_ansicht->verticalHeader(); zeilen->defaultSectionSize() != hoehe) {
        // Every row takes the new height: the view lays itself out once instead of being
        // told of each row of a long table on its own.
        {
            // The inner block ends the silence before doItemsLayout() runs, so the header's
            // signals are back for the new layout.
            const QSignalBlocker sperre(zeilen);
            zeilen->setDefaultSectionSize(hoehe);
        }
        m_ansicht->doItemsLayout();
    }
    m_fuss->setFont(schrift);
    m_fuss->setFixedHeight(QFontMetrics(schrift).height() + 8);
    m_fuss->update();
}

QFont DatenGrid::schrift() const { return m_ansicht->font(); }

void DatenGrid::setZeilenFarben(const QColor& gerade, const QColor& ungerade)
{
    // The delegate takes its row background from these two palette entries. Counting starts at row
    // 0, so the first row has the even colour.
    QPalette p = m_ansicht->palette();
    p.setColor(QPalette::Base, gerade);
    p.setColor(QPalette::AlternateBase, ungerade);
    m_ansicht->setPalette(p);
}

QColor DatenGrid::zeilenFarbe(bool ungerade) const
{
    return m_ansicht->palette().color(ungerade ? QPalette::AlternateBase : QPalette::Base);
}

void DatenGrid::setKopfFarben(const QColor& hintergrund, const QColor& schrift)
{
    m_kopfHintergrund = hintergrund;
    m_kopfSchrift = schrift;
    kopfStilAnwenden();
}

void DatenGrid::kopfStilAnwenden()
{
    const QString rand = m_design == Flach ? QStringLiteral("1px solid #c0c0c0") : QStringLiteral("1px outset #a0a0a0");
    const QString stil = QStringLiteral("QHeaderView::section { background: %1; color: %2; border: %3; padding: 2px; }")
                             .arg(m_kopfHintergrund.name(), m_kopfSchrift.name(), rand);
    // The text contains both colours and the border, so comparing it notices a change in any of
    // the three. The footer needs no style sheet, since it paints with the same two colours
    // itself.
    if (stil == m_kopfStil)
        return; // setting a style sheet is costly; the grid is set up on every load
    m_kopfStil = stil;
    m_ansicht->horizontalHeader()->setStyleSheet(stil);
    m_titel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; padding: 2px; }")
                               .arg(m_kopfHintergrund.name(), m_kopfSchrift.name()));
    m_fuss->update();
}

// A number outside Flach to XP is ignored. m_design has to be set before the call at the end,
// which picks the header's border by it.
void DatenGrid::setDesign(int design)
{
    if (design < Flach || design > XP)
        return;
    m_design = design;
    switch (design) {
    case Flach:
        m_ansicht->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_ansicht->setShowGrid(true);
        break;
    case Dreidimensional:
    case Track3D:
        m_ansicht->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_ansicht->setLineWidth(2);
        break;
    default: m_ansicht->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); m_ansicht->setLineWidth(1);
    }
    m_ansicht->setMouseTracking(design == Track3D);
    kopfStilAnwenden();
}

int DatenGrid::zeilenHoeheTwips() const { return m_ansicht->verticalHeader()->defaultSectionSize() * Twips::proPixel; }

// The function gets the row and column of the grid and is asked whenever a cell's background is
// needed, thus for every cell painted. It has to be quick.
void DatenGrid::setZellFarbe(std::function<QColor(int, int)> f)
{
    m_modell->zellFarbe = std::move(f);
    m_ansicht->viewport()->update();
}

void DatenGrid::setEingabe(std::function<bool(int, int, const QVariant&)> f) { m_modell->eingabe = std::move(f); }

void DatenGrid::setTastenFilter(std::function<bool(int, const QString&)> f) { m_tastenFilter = std::move(f); }

// Judges character by character, so a text is allowed when each of its characters is. An empty
// text is allowed, and without a filter everything is. TastenPruefer asks here for typed and
// pasted text alike.
bool DatenGrid::textErlaubt(int spalte, const QString& text) const
{
    if (!m_tastenFilter)
        return true;
    for (const QChar c : text)
        if (!m_tastenFilter(spalte, QString(c)))
            return false;
    return true;
}

void DatenGrid::setZellTipp(std::function<QString(int, int)> f) { m_modell->zellTipp = std::move(f); }

namespace {
// Puts the owner's checks between the cell editors and the record set (setEigeneZellen);
// drawing, cell buttons, value lists and the key filter stay with the grid's own delegate.
class EigeneZellenDelegate : public QStyledItemDelegate
{
public:
    // The inner delegate is used but not owned, so it has to live at least as long as this one.
    // Column numbers and callbacks in z are taken over as they are.
    EigeneZellenDelegate(QAbstractItemDelegate* innen, DatenGrid* grid, DatenGrid::EigeneZellen z)
        : QStyledItemDelegate(grid), m_innen(innen), m_z(std::move(z))
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        m_innen->paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        return m_innen->sizeHint(o, i);
    }
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override
    {
        return m_innen->editorEvent(e, m, o, i);
    }
    void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        m_innen->updateEditorGeometry(e, o, i);
    }

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // The inner delegate also attaches the column number and the key filter to the editor;
        // eventFilter() below relies on that number.
        QWidget* e = m_innen->createEditor(eltern, o, i);
        if (m_z.editorOffen)
            m_z.editorOffen(i.row(), e);
        return e;
    }

    void setEditorData(QWidget* e, const QModelIndex& i) const override
    {
        // For the owner's columns the text comes from the callback instead of the model. text and
        // speichern are called without a test, so both have to be set as soon as spalten names a
        // column; the other callbacks may be empty.
        if (m_z.spalten.contains(i.column())) {
            const QString text = m_z.text(i.row(), i.column());
            if (auto* c = qobject_cast<QComboBox*>(e))
                c->setCurrentText(text);
            else if (QLineEdit* l = DatenGrid::editorFeld(e))
                l->setText(text);
            if (m_z.vorbereiten)
                m_z.vorbereiten(e, i.row(), i.column());
        } else {
            m_innen->setEditorData(e, i);
        }
        // Taken last, after vorbereiten, so that whatever the callback puts into the editor counts
        // as the starting text and not as an input.
        e->setProperty("anfang", DatenGrid::editorText(e));
    }

    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        const QString text = DatenGrid::editorText(e);
        // An editor that is closed without a change writes nothing. The value in the file thus
        // keeps its exact form even where the displayed text is rounded.
        if (text == e->property("anfang").toString())
            return;
        // Updated before saving, so that a second commit with the same text, for instance from
        // commitEdit() and then from the loss of focus, does not save twice.
        e->setProperty("anfang", text);
        if (m_z.spalten.contains(i.column())) {
            m_z.speichern(i.row(), i.column(), text);
            return;
        }
        m_innen->setModelData(e, m, i);
        if (m_z.nachSpeichern)
            m_z.nachSpeichern(i.column());
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        auto* editor = qobject_cast<QWidget*>(o);
        const QVariant spalte = o->property("gridSpalte");
        if (m_z.taste && editor && spalte.isValid() &&
            (ev->type() == QEvent::KeyPress || ev->type() == QEvent::KeyRelease)) {
            const bool geschluckt = m_z.taste(spalte.toInt(), static_cast<QKeyEvent*>(ev), editor);
            // Swallowing applies to the press. A release is shown to the callback as well, but
            // goes on to Qt whatever it answers.
            if (geschluckt && ev->type() == QEvent::KeyPress)
                return true;
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }

private:
    QAbstractItemDelegate* m_innen;
    DatenGrid::EigeneZellen m_z;
};
} // namespace

// Wraps the delegate in use at the time, which stays alive as a child of the grid. A second call
// puts a further layer over the first one instead of replacing it.
void DatenGrid::setEigeneZellen(EigeneZellen zellen)
{
    m_ansicht->setItemDelegate(new EigeneZellenDelegate(m_ansicht->itemDelegate(), this, std::move(zellen)));
}

// Finds the field that holds the text, whatever the editor is: a combo box's line edit, the editor
// itself, or one inside it as in a spin box. Null when there is none or no editor was passed.
QLineEdit* DatenGrid::editorFeld(QWidget* editor)
{
    if (auto* c = qobject_cast<QComboBox*>(editor))
        return c->lineEdit();
    if (auto* l = qobject_cast<QLineEdit*>(editor))
        return l;
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

QString DatenGrid::editorText(QWidget* editor)
{
    if (auto* c = qobject_cast<QComboBox*>(editor))
        return c->currentText();
    QLineEdit* l = editorFeld(editor);
    return l ? l->text() : QString();
}

void DatenGrid::setZellBild(std::function<QPixmap(int, int)> f)
{
    m_modell->zellBild = std::move(f);
    m_ansicht->viewport()->update();
}

void DatenGrid::setZiehen(const QString& schluesselFeld, std::function<bool(int)> darfZiehen)
{
    m_schluesselFeld = schluesselFeld;
    m_darfZiehen = std::move(darfZiehen);
    // Dropping is tied to the callback: an empty function switches off both dragging and accepting
    // rows.
    m_ansicht->viewport()->setAcceptDrops(bool(m_darfZiehen));
}

// Expects coordinates of the viewport, without the header and frame, and gives -1 below the last
// row.
int DatenGrid::zeileBei(const QPoint& p) const { return m_ansicht->rowAt(p.y()); }
int DatenGrid::spalteBei(const QPoint& p) const { return m_ansicht->columnAt(p.x()); }
int DatenGrid::aktuelleZeile() const
{
    return m_ansicht->currentIndex().isValid() ? m_ansicht->currentIndex().row() : -1;
}
int DatenGrid::aktuelleSpalte() const
{
    return m_ansicht->currentIndex().isValid() ? m_ansicht->currentIndex().column() : -1;
}
int DatenGrid::zeilenAnzahl() const { return m_modell->rowCount(); }

// A row outside the grid is ignored. A column outside it is replaced by the current one, or by the
// second column when no cell is current, so callers can pass -1 to change the row alone.
void DatenGrid::setAktuelleZelle(int zeile, int spalte)
{
    if (zeile < 0 || zeile >= m_modell->rowCount())
        return;
    if (spalte < 0 || spalte >= m_modell->columnCount())
        spalte = aktuelleSpalte() >= 0 ? aktuelleSpalte() : 1;
    if (m_mehrfachAuswahl) {
        // A move by the program replaces the selection with its row, whatever keys are held.
        m_zeilenMarkiert = false;
        m_ansicht->selectionModel()->setCurrentIndex(m_modell->index(zeile, spalte),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    m_ansicht->setCurrentIndex(m_modell->index(zeile, spalte));
}

void DatenGrid::setZeilenMarkierung(bool ganzeZeile)
{
    m_ansicht->setSelectionBehavior(ganzeZeile ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // The new behaviour applies to later selections. The current cell is therefore selected again,
    // as a whole row or by itself, to make the switch visible at once.
    const QModelIndex i = m_ansicht->currentIndex();
    if (i.isValid())
        m_ansicht->selectionModel()->select(
            i, QItemSelectionModel::ClearAndSelect |
                   (ganzeZeile ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void DatenGrid::setMehrfachAuswahl(bool an)
{
    if (an == m_mehrfachAuswahl)
        return;
    m_mehrfachAuswahl = an;
    if (an) {
        // The behaviour in use before is saved, so that switching off brings back the marking
        // chosen with setZeilenMarkierung(). The early return above protects it: a second
        // switch-on would save SelectRows over it.
        m_verhaltenVorher = int(m_ansicht->selectionBehavior());
        m_ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_ansicht->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_ansicht->clearSelection();
        m_zeilenMarkiert = false;
    } else {
        m_ansicht->setSelectionMode(QAbstractItemView::SingleSelection);
        m_ansicht->setSelectionBehavior(QAbstractItemView::SelectionBehavior(m_verhaltenVorher));
        m_ansicht->clearSelection();
        const QModelIndex i = m_ansicht->currentIndex();
        if (i.isValid())
            m_ansicht->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    }
}

// The marked rows in ascending order, each once; empty when multiple selection is off.
QList<int> DatenGrid::gewaehlteZeilen() const
{
    QList<int> zeilen;
    if (!m_mehrfachAuswahl)
        return zeilen;
    const QModelIndexList gewaehlt = m_ansicht->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : gewaehlt)
        zeilen << i.row();
    // A selected row supplies one index per column, so row numbers repeat. Rows 4 and 2 in three
    // columns arrive as six numbers, and sorting followed by unique leaves 2, 4.
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    // Every move of the current cell selects its row; that alone is no choice of rows.
    if (zeilen.size() == 1 && !m_zeilenMarkiert)
        zeilen.clear();
    return zeilen;
}

// Called from the mouse move, which has already checked that m_darfZiehen is set. The row may be
// gone since the press, so its range is checked again before the callback is asked.
void DatenGrid::ziehenBeginnen()
{
    const int zeile = m_druckZeile;
    // Cleared before exec(), which runs until the drop and handles events meanwhile: a further
    // mouse move must not begin a second drag for the same press.
    m_druckZeile = -1;
    if (!m_rs || zeile < 0 || zeile >= m_rs->recordCount() || !m_darfZiehen(zeile))
        return;
    const QVariant schluessel = m_rs->value(zeile, m_schluesselFeld);
    auto* daten = new QMimeData;
    // The data is this grid's address as a number, a line break and the row's key, for example
    // "140231\n17". The first part lets the drop recognise its own grid, the second names the row
    // independently of its position.
    daten->setData(QLatin1String(kZiehFormat),
                   (QString::number(quintptr(this)) + QLatin1Char('\n') + schluessel.toString()).toUtf8());
    // The starting row is the target until the drag passes over another one.
    m_letzteZielZeile = zeile;
    auto* ziehen = new QDrag(this);
    ziehen->setMimeData(daten);
    // No row is moved here. The grid reports key and target row with zeileAbgelegt, and whoever
    // receives that makes the change.
    ziehen->exec(Qt::MoveAction);
}

// Saves an open cell editor without waiting for it to lose the focus. It goes through the delegate
// in use, so the checks of setEigeneZellen() apply here as well.
void DatenGrid::commitEdit()
{
    QWidget* editor = m_ansicht->indexWidget(m_ansicht->currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    // The focus widget may be anywhere in the program, so it is accepted if it lies inside the
    // view and is neither the view nor its viewport.
    if (editor && m_ansicht->isAncestorOf(editor) && editor != m_ansicht && editor != m_ansicht->viewport()) {
        m_ansicht->itemDelegate()->setModelData(editor, m_modell, m_ansicht->currentIndex());
        m_ansicht->setFocus();
    }
}

void DatenGrid::setBearbeitbar(bool an) { m_modell->bearbeitbar = an; }

void DatenGrid::neuZeichnen()
{
    m_ansicht->viewport()->update();
    m_fuss->update();
}

// Serves three kinds of objects: the viewport for mouse and dragging, the view for keys that mark
// rows, and the view and cell editors for the key filter. Returning true withholds an event from
// its receiver, so cases that merely take note end with break.
bool DatenGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_ansicht->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            m_druckPunkt = m->position().toPoint();
            // Any button but the left one leaves -1, so a drag cannot start from it. The press
            // itself goes on to the view, which selects the cell.
            m_druckZeile = m->button() == Qt::LeftButton ? zeileBei(m_druckPunkt) : -1;
            if (m_mehrfachAuswahl && m->button() == Qt::LeftButton)
                m_zeilenMarkiert = m->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // A drag needs a press on a row, the left button still held and the distance the
            // system asks for, so that a slightly shaky click stays a click. While an editor in a
            // cell has the focus no drag starts.
            if (m_darfZiehen && m_druckZeile >= 0 && (m->buttons() & Qt::LeftButton) &&
                !(QApplication::focusWidget() && m_ansicht->viewport()->isAncestorOf(QApplication::focusWidget())) &&
                (m->position().toPoint() - m_druckPunkt).manhattanLength() >= QApplication::startDragDistance()) {
                ziehenBeginnen();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            m_druckZeile = -1;
            const QPoint p = m->position().toPoint();
            // The signal goes out before the view handles the release, with the cell in grid
            // numbers, -1 where there is none, and the point in screen coordinates for a menu.
            emit mausKlick(m->button(), zeileBei(p), spalteBei(p), m->globalPosition().toPoint());
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            const QByteArray roh = d->mimeData()->data(QLatin1String(kZiehFormat));
            // Only rows dragged from this very grid are taken.
            if (roh.isEmpty() || roh.split('\n').value(0) != QByteArray::number(quintptr(this))) {
                d->ignore();
                return true;
            }
            const QPoint p = d->position().toPoint();
            const int zeile = zeileBei(p);
            if (zeile >= 0) {
                // The current cell moves along to show the target, and the record set's cursor
                // follows it. The last row passed is kept for a drop below the rows.
                m_letzteZielZeile = zeile;
                setAktuelleZelle(zeile, spalteBei(p));
            }
            d->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QByteArray roh = d->mimeData()->data(QLatin1String(kZiehFormat));
            const QList<QByteArray> teile = roh.split('\n');
            // Checked again at the drop, this time with the key part, because the code below reads
            // teile.at(1).
            if (teile.size() < 2 || teile.at(0) != QByteArray::number(quintptr(this))) {
                d->ignore();
                return true;
            }
            const int zeile = zeileBei(d->position().toPoint());
            d->acceptProposedAction();
            // Dropped on the empty area, the row goes to the last target passed over. With rows 0
            // to 9 and a path over row 9 into the space below, 9 is reported.
            emit zeileAbgelegt(QString::fromUtf8(teile.at(1)), zeile >= 0 ? zeile : m_letzteZielZeile);
            return true;
        }
        default: break;
        }
        return QWidget::eventFilter(o, e);
    }
    // Keeps track of whether a single selected row is the user's choice, which gewaehlteZeilen()
    // asks for. The key is not swallowed here; the view moves and selects as usual.
    if (o == m_ansicht && e->type() == QEvent::KeyPress && m_mehrfachAuswahl) {
        // Ctrl+Space or Shift with a cursor key marks rows; a plain cursor key only moves.
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mod = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        switch (k->key()) {
        case Qt::Key_Space:
            if (mod)
                m_zeilenMarkiert = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        // Shift+Tab arrives as Key_Backtab with Shift held, although it just moves back one cell,
        // so it is kept out of the marking.
        case Qt::Key_Backtab: m_zeilenMarkiert = (mod & Qt::ShiftModifier) && k->key() != Qt::Key_Backtab; break;
        default: break;
        }
    }
    if (e->type() == QEvent::KeyPress && m_tastenFilter) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Keys such as Enter, Backspace or the arrows have no printable text and pass the filter;
        // otherwise a strict filter would make editing impossible.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            int spalte = o->property("gridSpalte").isValid() ? o->property("gridSpalte").toInt() : -1;
            if (o == m_ansicht)
                spalte = m_ansicht->currentIndex().column();
            // Without a current cell or a column number the column is -1 and nothing is filtered.
            // On the view itself the filter matters because typing there opens an editor with that
            // very character.
            if (spalte >= 0 && !m_tastenFilter(spalte, text))
                return true; // the key is swallowed
        }
    }
    return QWidget::eventFilter(o, e);
}
