/*
 * Shows a RecordSet as a table with title and footer, and keeps the view's current row and the
 * record position in step in both directions; m_synchronisiert marks moves that come from this
 * coupling. Cells are painted and edited by GridDelegate, which setEigeneZellen can wrap so that
 * an owner supplies and stores the texts of chosen columns. Editors carry their column in the
 * property "gridSpalte", through which the event filters find the rule for a key. The grid's own
 * event filter also handles clicks, row marking and the dragging of rows within the grid.
 */
#include "tabellen/datengrid.h"
#include "tabellen/datengridintern.h"
#include "grundwerte/datum.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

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
// The data under this format is the address of the source grid in decimal, a line feed and the key
// of the dragged row. ziehenBeginnen writes it; the drag and drop cases of eventFilter compare the
// address.
const char* kZiehFormat = "application/x-datengrid-zeile";

// Typing and pasting into a cell editor pass the same check: a change that brings in a
// character the column's key filter refuses is not taken. Characters already in the text
// (an amount shown with the other decimal sign) do not block further editing.
class TastenPruefer : public QValidator
{
public:
    // The field is the parent, so the checker is deleted together with the editor.
    TastenPruefer(const DatenGrid* grid, int spalte, QLineEdit* feld) : QValidator(feld), m_grid(grid), m_spalte(spalte)
    {
    }
    State validate(QString& eingabe, int&) const override
    {
        // The first text is the cell's value as it stands; later changes may not add to
        // the refused characters it holds.
        const int n = abgelehnt(eingabe);
        // Example with a filter that refuses the point: "1.50" sets the limit to 1, so "1.505"
        // passes with one refused character and "1.50." with two is Invalid.
        if (m_grenze >= 0 && n > m_grenze)
            return Invalid;
        // The limit follows the text down as well. Once the point of "1.50" is deleted it is 0,
        // and a point can't be typed again.
        m_grenze = n;
        return Acceptable;
    }

private:
    // Counts the refused characters one by one, so the column's check sees single characters here
    // and not the whole text.
    int abgelehnt(const QString& text) const
    {
        int n = 0;
        for (const QChar c : text)
            n += m_grid->textErlaubt(m_spalte, QString(c)) ? 0 : 1;
        return n;
    }
    const DatenGrid* m_grid;
    int m_spalte;
    // -1 means that no text has been seen yet. Mutable because QValidator::validate is const.
    mutable int m_grenze = -1;
};

// Cell buttons and value lists.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(DatenGrid* grid, GridModell* modell) : QStyledItemDelegate(grid), m_grid(grid), m_modell(modell) {}

    // The button sits at the right edge, at most 18 pixels wide and as high as the cell. In a cell
    // from x 0 to 99 with height 20 it covers x 82 to 99. paint and editorEvent both use it, so
    // the drawn button and the clickable area stay together.
    static QRect knopfRechteck(const QRect& zelle)
    {
        const int b = qMin(zelle.height(), 18);
        return QRect(zelle.right() - b + 1, zelle.top(), b, zelle.height());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SpalteInfo* i = m_modell->infoVon(index.column());
        // Check boxes and decorations are left to the style, since textMalen draws nothing but
        // background, text and focus frame.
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
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        QBrush grund;
        const QVariant eigen = index.data(Qt::BackgroundRole);
        // Order of precedence for the background: selection, then the model's own colour, then the
        // alternating row colours. A coloured cell therefore loses its colour while it is
        // selected.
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
                // resolve fills whatever the model's font leaves unset from the view's font, so a
                // font that sets just bold keeps the grid's family and size. The text must be
                // shortened with the metrics of this font, not with those of the option.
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
        // Acts on the release, not the press. Returning true ends the handling here, so the base
        // class doesn't see a click on the button.
        if (i && i->knopf && e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && knopfRechteck(option.rect).contains(m->position().toPoint())) {
                emit m_grid->knopfGeklickt(index.column());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(e, model, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SpalteInfo* i = m_modell->infoVon(index.column());
        QWidget* editor = nullptr;
        // A record set as value list takes precedence over a plain list of values; a column with
        // neither gets Qt's standard editor for the type of its value.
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
            // DatenGrid::eventFilter and the wrapping delegate read the column from this property.
            // Without it they can't tell which column a key is meant for and let it through.
            editor->setProperty("gridSpalte", index.column());
            editor->installEventFilter(m_grid);
            QLineEdit* feld = qobject_cast<QLineEdit*>(editor);
            // An editable combo box consists of two widgets that can both receive key events, so
            // its line edit gets the same property and filter.
            if (auto* c = qobject_cast<QComboBox*>(editor); c && c->lineEdit()) {
                c->lineEdit()->setProperty("gridSpalte", index.column());
                c->lineEdit()->installEventFilter(m_grid);
                feld = c->lineEdit();
            }
            if (!feld)
                feld = editor->findChild<QLineEdit*>(); // the text part of a spin box
            // An editor that brings its own validator keeps it. The validator also covers pasted
            // text, which the key filter in eventFilter doesn't see as typed characters.
            if (feld && !feld->validator())
                feld->setValidator(new TastenPruefer(m_grid, index.column(), feld));
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            c->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // The text goes to the model before listeGewaehlt is emitted, so a receiver runs after
            // the cell has been written.
            model->setData(index, c->currentText(), Qt::EditRole);
            const QVariant gewaehlt = c->property("listenZeile");
            if (gewaehlt.isValid()) {
                // Cleared before the signal, so that a second commit from the same editor doesn't
                // report the pick again.
                c->setProperty("listenZeile", QVariant());
                // The pick counts only while its text still stands in the field. Whoever picks an
                // entry and then types over it has entered a text of their own, and no
                // listeGewaehlt follows.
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
        // The model belongs to the combo box and copies the texts, so the open list doesn't read
        // from the record set any more.
        auto* m = new QStandardItemModel(rs.recordCount(), 2, c);
        const int text = rs.feldIndex(i.listeText);
        const int betrag = rs.feldIndex(i.listeBetrag);
        for (int z = 0; z < rs.recordCount(); ++z) {
            m->setItem(z, 0, new QStandardItem(rs.wert(z, text).toString()));
            // Without an amount field the index is negative and the second column stays blank.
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
        // The view gets the combo box's model here; the column widths below can be measured only
        // after that.
        c->setView(v);
        c->setModelColumn(0);
        c->setEditable(true);
        c->setMaxVisibleItems(i.werteZeilen);
        v->resizeColumnsToContents();
        // The popup would otherwise follow the width of the cell and could cut off the amounts.
        // Columns of 120 and 60 pixels give at least 204.
        v->setMinimumWidth(v->columnWidth(0) + v->columnWidth(1) + 24);
        // activated comes from a choice by the user and not from setCurrentText, so filling the
        // editor in setEditorData doesn't count as a pick.
        QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                         [c](int zeile) { c->setProperty("listenZeile", zeile); });
        c->setProperty("listeSpalte", spalte);
        return c;
    }

    DatenGrid* m_grid;
    GridModell* m_modell;
};
} // namespace

DatenGrid::DatenGrid(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titel = new QLabel(this);
    m_titel->setAlignment(Qt::AlignCenter);
    m_titel->setVisible(false);
    m_ansicht = new GridAnsicht(this);
    m_modell = new GridModell(this);
    m_ansicht->setModel(m_modell);
    m_modell->abgelehnt = [this](int zeile, int spalte, const QString& grund) { schreibfehler(zeile, spalte, grund); };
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
    // Two filters are needed: key presses arrive at the view, mouse and drag events at its
    // viewport.
    m_ansicht->installEventFilter(this);
    m_ansicht->viewport()->installEventFilter(this);
    m_fuss = new GridFusszeile(this, this);
    m_fuss->setFixedHeight(m_ansicht->horizontalHeader()->sizeHint().height() + 2);
    l->addWidget(m_titel);
    l->addWidget(m_ansicht, 1);
    l->addWidget(m_fuss);

    auto fussNeu = [this] { m_fuss->update(); };
    connect(m_ansicht->horizontalHeader(), &QHeaderView::sectionResized, this, fussNeu);
    connect(m_ansicht->horizontalScrollBar(), &QScrollBar::valueChanged, this, fussNeu);
    connect(m_ansicht, &QTableView::doubleClicked, this, [this] { emit doppelklick(); });
    // Connected after setModel, so the view and its header have already dealt with the reset when
    // the stored widths and hidden columns are put back.
    connect(m_modell, &QAbstractItemModel::modelReset, this, [this] {
        reihenfolgeAnwenden();
        m_fuss->update();
    });
    // Reports the first column of the changed range. Changes that arrive while the grid itself is
    // moving the record position are not passed on.
    connect(m_modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a) {
        if (!m_synchronisiert)
            emit zelleGeaendert(a.column());
    });
    // setModel creates the selection model, so this connection must come after it. A later
    // setModel on the view would replace the selection model and cut the link to the record set.
    connect(m_ansicht->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) {
                // The comparison ends the round trip: when the record set itself has moved, its
                // position already equals the new row and nothing is written back.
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

void DatenGrid::setRecordSet(RecordSet* rs)
{
    // The old record set may live on; without this its moves would still shift the current row of
    // this grid.
    if (m_rs)
        disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    // Only the source behind the model is exchanged. The view keeps its model and selection model,
    // and with them the connections made in the constructor.
    m_modell->setSourceModel(rs);
    if (!rs)
        return;
    connect(rs, &RecordSet::positionGeaendert, this, [this](int pos) {
        // Ignores the echo of a move that began in the view, and a negative position, which has no
        // row to go to.
        if (m_synchronisiert || pos < 0)
            return;
        const QModelIndex aktuell = m_ansicht->currentIndex();
        m_zeilenMarkiert = false; // the move selects the new row alone
        m_synchronisiert = true;
        // The column stays where it was; without a current cell the move goes to column 1.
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
        // Widths and visibility are kept by field name in lower case, not by position, so they
        // find their column again when a query returns the fields in another order. Fields without
        // an entry keep what the view gives them.
        const QString f = m_modell->feldVon(s).toLower();
        if (m_breiten.contains(f) && m_ansicht->columnWidth(s) != m_breiten.value(f))
            m_ansicht->setColumnWidth(s, m_breiten.value(f));
        if (m_verborgen.contains(f) && m_ansicht->isColumnHidden(s) != m_verborgen.value(f))
            m_ansicht->setColumnHidden(s, m_verborgen.value(f));
    }
}

// Returns a valid position unchanged, since the columns can't be moved by the user, and -1 for one
// outside the grid.
int DatenGrid::logisch(int position) const
{
    return position >= 0 && position < m_modell->columnCount() ? position : -1;
}
int DatenGrid::spaltenAnzahl() const { return m_modell->columnCount(); }
int DatenGrid::spaltenIndex(const QString& feld) const { return m_modell->spalteVon(feld); }
QString DatenGrid::spaltenFeld(int spalte) const { return m_modell->feldVon(spalte); }

namespace {
// Puts the owner's checks between the cell editors and the record set (setEigeneZellen);
// drawing, cell buttons, value lists and the key filter stay with the grid's own delegate.
class EigeneZellenDelegate : public QStyledItemDelegate
{
public:
    // innen is used but not owned here. For columns listed in z.spalten the functions text and
    // speichern are called unchecked and must be set; the other callbacks may be empty.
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
        // The inner delegate builds the editor, so key filter, validator and value lists work as
        // before. The callback gets whatever comes back, a null pointer included.
        QWidget* e = m_innen->createEditor(eltern, o, i);
        if (m_z.editorOffen)
            m_z.editorOffen(i.row(), e);
        return e;
    }

    void setEditorData(QWidget* e, const QModelIndex& i) const override
    {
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
        // Taken after vorbereiten, so a text that the preparation has changed counts as the
        // starting point and not as an edit by the user.
        e->setProperty("anfang", DatenGrid::editorText(e));
    }

    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        const QString text = DatenGrid::editorText(e);
        const QVariant anfang = e->property("anfang");
        // Leaving an unchanged cell writes nothing. Since the inner delegate isn't called either,
        // picking the list entry that was already there emits no listeGewaehlt.
        if (anfang.isValid() && text == anfang.toString())
            return;
        // Set before saving, so the same text committed twice is stored once, even if speichern
        // itself causes another commit.
        e->setProperty("anfang", text);
        if (m_z.spalten.contains(i.column())) {
            m_z.speichern(i.row(), i.column(), text);
            return;
        }
        m_innen->setModelData(e, m, i);
        // Runs for the columns that the inner delegate writes; the owner's own columns end above
        // with speichern.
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
            // The callback sees press and release, but can swallow only the press. It runs before
            // the base class, which handles Tab, Enter and Escape in an editor, so a swallowed key
            // neither commits nor closes.
            const bool geschluckt = m_z.taste(spalte.toInt(), static_cast<QKeyEvent*>(ev), editor);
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

void DatenGrid::setEigeneZellen(EigeneZellen zellen)
{
    // The view doesn't own its delegates, so the previous one lives on as the inner one. A second
    // call wraps the first wrapper instead of replacing it.
    m_ansicht->setItemDelegate(new EigeneZellenDelegate(m_ansicht->itemDelegate(), this, std::move(zellen)));
}

QLineEdit* DatenGrid::editorFeld(QWidget* editor)
{
    // Null for a combo box that isn't editable; callers have to check.
    if (auto* c = qobject_cast<QComboBox*>(editor))
        return c->lineEdit();
    if (auto* l = qobject_cast<QLineEdit*>(editor))
        return l;
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

QString DatenGrid::editorText(QWidget* editor)
{
    // Asked of the combo box itself, because one without a line edit has a text too.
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
    // An empty function switches off both dropping and, through the check in the mouse move,
    // dragging.
    m_ansicht->viewport()->setAcceptDrops(bool(m_darfZiehen));
}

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

void DatenGrid::setAktuelleZelle(int zeile, int spalte)
{
    // A row outside the grid is ignored, while a column outside it falls back to the current one,
    // or to 1. A drag to the right of the last column thus still moves the row.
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
    const QModelIndex i = m_ansicht->currentIndex();
    // A new selection behaviour doesn't change what is already selected, so the current cell is
    // selected again. NoUpdate is zero and adds nothing to ClearAndSelect.
    if (i.isValid())
        m_ansicht->selectionModel()->select(
            i, QItemSelectionModel::ClearAndSelect |
                   (ganzeZeile ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void DatenGrid::setMehrfachAuswahl(bool an)
{
    // Switching on twice must not get past here: the second time m_verhaltenVorher would be
    // overwritten with SelectRows and the earlier behaviour lost.
    if (an == m_mehrfachAuswahl)
        return;
    m_mehrfachAuswahl = an;
    if (an) {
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

QList<int> DatenGrid::gewaehlteZeilen() const
{
    QList<int> zeilen;
    if (!m_mehrfachAuswahl)
        return zeilen;
    // Holds one index per selected cell: three rows of four columns give twelve entries, which
    // sorting and unique reduce to three row numbers in ascending order.
    const QModelIndexList gewaehlt = m_ansicht->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : gewaehlt)
        zeilen << i.row();
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    // Every move of the current cell selects its row; that alone is no choice of rows.
    if (zeilen.size() == 1 && !m_zeilenMarkiert)
        zeilen.clear();
    return zeilen;
}

void DatenGrid::ziehenBeginnen()
{
    const int zeile = m_druckZeile;
    // Reset before the drag starts, so that further mouse moves can't begin another one for the
    // same press.
    m_druckZeile = -1;
    if (!m_rs || zeile < 0 || zeile >= m_rs->recordCount() || !m_darfZiehen(zeile))
        return;
    const QVariant schluessel = m_rs->value(zeile, m_schluesselFeld);
    auto* daten = new QMimeData;
    daten->setData(QLatin1String(kZiehFormat),
                   (QString::number(quintptr(this)) + QLatin1Char('\n') + schluessel.toString()).toUtf8());
    // The row itself is the target until the drag has passed over another one.
    m_letzteZielZeile = zeile;
    auto* ziehen = new QDrag(this);
    ziehen->setMimeData(daten);
    ziehen->exec(Qt::MoveAction);
}

void DatenGrid::setBearbeitbar(bool an) { m_modell->bearbeitbar = an; }

void DatenGrid::neuZeichnen()
{
    m_ansicht->viewport()->update();
    m_fuss->update();
}

bool DatenGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_ansicht->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            if (m_gehalten) {
                // A refused value waits in its editor: the click moves nowhere.
                m_gehalten->setFocus();
                return true;
            }
            auto* m = static_cast<QMouseEvent*>(e);
            m_druckPunkt = m->position().toPoint();
            // Remembers the row as a candidate for dragging; -1, from another button or from a
            // press below the last row, rules a drag out.
            m_druckZeile = m->button() == Qt::LeftButton ? zeileBei(m_druckPunkt) : -1;
            if (m_mehrfachAuswahl && m->button() == Qt::LeftButton)
                m_zeilenMarkiert = m->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // A drag needs the left button held, a press on a row and the system's minimum
            // distance. While an editor inside the viewport has the focus, moving the mouse
            // doesn't drag the row.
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
            // Row or column is -1 when the click lies outside the cells.
            emit mausKlick(m->button(), zeileBei(p), spalteBei(p), m->globalPosition().toPoint());
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events derive from QDropEvent, so one cast serves both.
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
                m_letzteZielZeile = zeile;
                // The current cell follows the mouse, and through currentRowChanged so does the
                // position of the record set.
                setAktuelleZelle(zeile, spalteBei(p));
            }
            d->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QByteArray roh = d->mimeData()->data(QLatin1String(kZiehFormat));
            const QList<QByteArray> teile = roh.split('\n');
            if (teile.size() < 2 || teile.at(0) != QByteArray::number(quintptr(this))) {
                d->ignore();
                return true;
            }
            const int zeile = zeileBei(d->position().toPoint());
            d->acceptProposedAction();
            // A drop in the empty space below the rows goes to the last row passed over: dragged
            // across row 5 and released below the end, it reports 5.
            emit zeileAbgelegt(QString::fromUtf8(teile.at(1)), zeile >= 0 ? zeile : m_letzteZielZeile);
            return true;
        }
        default: break;
        }
        return QWidget::eventFilter(o, e);
    }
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
        // A cursor key without Shift takes the mark back, so gewaehlteZeilen is empty again for a
        // single row. Shift+Tab arrives as Backtab with Shift set and is a move, not a marking.
        case Qt::Key_Backtab: m_zeilenMarkiert = (mod & Qt::ShiftModifier) && k->key() != Qt::Key_Backtab; break;
        default: break;
        }
    }
    if (e->type() == QEvent::KeyPress && m_tastenFilter) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Keys without printable text, such as Enter or Backspace, skip the filter, so they keep
        // working in every column.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            int spalte = o->property("gridSpalte").isValid() ? o->property("gridSpalte").toInt() : -1;
            // A key pressed on the view itself would open an editor in the current cell, so it is
            // checked against that column. Without a current cell the column is -1 and the key
            // passes.
            if (o == m_ansicht)
                spalte = m_ansicht->currentIndex().column();
            if (spalte >= 0 && !m_tastenFilter(spalte, text))
                return true; // the key is swallowed
        }
    }
    return QWidget::eventFilter(o, e);
}
