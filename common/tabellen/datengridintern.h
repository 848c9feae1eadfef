#pragma once
// Internal to the data grid's sources: the model of its columns, its footer line and its
// table view.
#include "tabellen/datengrid.h"
#include "grundwerte/datum.h"
#include "grundwerte/zahl.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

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
    QPointer<RecordSet> liste; // the two-column drop-down
    QString listeText;
    QString listeBetrag;
    bool fett = false;
    int ausrichtung = 0; // Qt::Alignment; 0 = by format
    QColor hintergrund;  // the column's back colour; invalid: the row colour
};

// The columns the grid shows, in its own order, with their formats, locks and check
// boxes, on top of the record set's raw values.
class GridModell : public QAbstractProxyModel
{
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    void setSourceModel(QAbstractItemModel* quelle) override
    {
        beginResetModel();
        if (sourceModel())
            disconnect(sourceModel(), nullptr, this, nullptr);
        QAbstractProxyModel::setSourceModel(quelle);
        if (quelle) {
            connect(quelle, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
            connect(quelle, &QAbstractItemModel::modelReset, this, [this] {
                abbilden();
                endResetModel();
            });
            connect(quelle, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex&, int a, int b) { beginInsertRows(QModelIndex(), a, b); });
            connect(quelle, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
            connect(quelle, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex&, int a, int b) { beginRemoveRows(QModelIndex(), a, b); });
            connect(quelle, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
            connect(quelle, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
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

    SpalteInfo& info(const QString& feld) { return m_info[feld.toLower()]; }
    const SpalteInfo* infoVon(int spalte) const
    {
        const QString f = feldVon(spalte);
        if (f.isEmpty())
            return nullptr;
        auto it = m_info.constFind(f.toLower());
        return it == m_info.constEnd() ? nullptr : &it.value();
    }
    std::function<QColor(int, int)> zellFarbe;
    std::function<bool(int, int, const QVariant&)> eingabe;
    // A write the record set refused: the row, the column and the record set's reason.
    std::function<void(int, int, const QString&)> abgelehnt;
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
        if (role == Qt::FontRole) {
            // Only the weight is set: the view's font supplies the rest.
            if (!i || !i->fett)
                return QVariant();
            QFont f;
            f.setBold(true);
            return f;
        }
        const QVariant roh = sourceModel()->data(mapToSource(index), Qt::EditRole);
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
            case DatenGrid::Format::Ganzzahl: return QString::number(qRound64(roh.toDouble()));
            case DatenGrid::Format::Zahl: return Zahl::text(roh.toDouble(), Zahl::hoechstens(4));
            case DatenGrid::Format::Datum: {
                const QDate d = Datum::gespeichert(roh);
                return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : roh.toString();
            }
            case DatenGrid::Format::Text: return roh.toString();
            }
            return roh;
        case Qt::EditRole:
            if (i && i->format == DatenGrid::Format::Standard && !roh.isNull())
                return Geld::ausVariant(roh).textOhneGruppen();
            if (i && i->format == DatenGrid::Format::Zahl && !roh.isNull())
                return Zahl::text(roh.toDouble(), Zahl::hoechstens(4));
            return roh;
        case Qt::TextAlignmentRole:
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

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const SpalteInfo* i = infoVon(index.column());
        if (!rs() || !index.isValid())
            return false;
        const QString feld = feldVon(index.column());
        const bool haken = role == Qt::CheckStateRole && i && i->kontrollkaestchen;
        if (eingabe && (haken || role == Qt::EditRole) &&
            eingabe(index.row(), index.column(), haken ? QVariant(value.toInt() == Qt::Checked) : value))
            return true;
        if (haken)
            return schreiben(index, feld, value.toInt() == Qt::Checked ? 1 : 0);
        if (role != Qt::EditRole)
            return false;
        if (i && i->format == DatenGrid::Format::Standard) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return schreiben(index, feld, QVariant());
            Geld g;
            if (!Geld::lesen(t, &g))
                return false; // a typed amount that is no amount changes nothing
            return schreiben(index, feld, QVariant::fromValue(g));
        }
        return schreiben(index, feld, value);
    }

    // One cell to the record set; a refusal goes to abgelehnt with its reason, and the
    // row keeps what it held (what the file holds).
    bool schreiben(const QModelIndex& index, const QString& feld, const QVariant& wert)
    {
        if (rs()->schreibeFeld(index.row(), feld, wert))
            return true;
        if (abgelehnt) {
            const QString grund = rs()->letzterFehler();
            abgelehnt(index.row(), index.column(),
                      grund.isEmpty() ? QStringLiteral("Das Feld %1 kann nicht gespeichert werden.").arg(feld) : grund);
        }
        return false;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const SpalteInfo* i = infoVon(index.column());
        const bool frei = bearbeitbar && !(i && i->gesperrt);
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
                const int q = rs()->feldIndex(f);
                if (q >= 0)
                    m_abbild << q;
            }
        }
        for (int s = 0; s < m_abbild.size(); ++s) {
            m_umkehr.insert(m_abbild.at(s), s);
            m_spalteVonFeld.insert(namen.at(m_abbild.at(s)).toLower(), s);
        }
    }

    QStringList m_felder;
    QList<int> m_abbild;      // grid column -> record-set column
    QHash<int, int> m_umkehr; // record-set column -> grid column
    QHash<QString, int> m_spalteVonFeld;
    QHash<QString, SpalteInfo> m_info;
};

// The footer line: one text per column, aligned with the header sections.
class GridFusszeile : public QWidget
{
public:
    GridFusszeile(DatenGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return QSize(100, m_grid->m_ansicht->horizontalHeader()->sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_grid->m_kopfHintergrund);
        QHeaderView* kopf = m_grid->m_ansicht->horizontalHeader();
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
            const bool zahl = i->format == DatenGrid::Format::Standard || i->format == DatenGrid::Format::Ganzzahl;
            p.drawText(zelle.adjusted(3, 0, -4, 0), Qt::AlignVCenter | (zahl ? Qt::AlignRight : Qt::AlignLeft),
                       i->fuss);
        }
    }

private:
    DatenGrid* m_grid;
};

// The grid's table view: an editor whose value was refused stays open with the typed text
// until it is stored (Return, Tab, leaving it) or dropped (Escape). Its work is in
// datengridablehnung.cpp, beside the rest of what the grid does with a refused write.
class GridAnsicht : public QTableView
{
public:
    explicit GridAnsicht(DatenGrid* grid) : QTableView(grid), m_grid(grid) {}

    // Commits an editor's text; false when it was refused (the editor is held open).
    bool uebernehmen(QWidget* editor);

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    DatenGrid* m_grid;
};
