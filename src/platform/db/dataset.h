// Live datasets: what windows use in place of the platform's tables and
// queries. A Dataset is a table model (for QTableView) over one SELECT
// statement, plus a current row with an edit buffer:
//
//   db::Dataset ds;
//   ds.setObjectName("TKASA");                 // the step of its error reports
//   ds.setSql("SELECT * FROM Kasam\n/*Where*/\n/*Order By*/");
//   ds.setWhere("WHERE TARIH = :TRH");         // fills the placeholder line
//   ds.setOrderBy("ORDER BY SN");              // every list states its order
//   ds.setParam("TRH", "2024-01-31");
//   ds.setUpdateTable("Kasam", "SN");          // where posts and deletes go
//   ds.setPostCheck([](db::Dataset &d) { ...; return true; });   // false refuses
//   ds.setBeforePost([](db::Dataset &d) { ...; return true; });  // the key
//   ds.open();
//   ds.append(); ds.setValue("ACIKLAMA", "kira"); ds.post();
//
// States: Browse, Insert, Edit. post() first runs the post check, outside
// any transaction: rights, rules, their messages and defaults. Then the
// before-post hook and the write run in one transaction (an id taken in
// the hook is given back when the write fails). That transaction also
// holds the shared database's write lock, so nothing inside it may wait on
// the user: the hook refuses with refuse(), whose warning shows after the
// rollback, and the error window of a statement failing inside shows then
// too. A refusal or failure keeps the user's input in the buffer and the
// state. Deletes work the same way around the before-delete hook.
//
// A post of a stored row writes only the columns changed since its edit
// began: the others take what is stored now, whoever wrote it meanwhile.
// A column changed here and meanwhile by another writer (another window,
// another program) refuses the post in words; the typed values stay, the
// others show as stored, and the next post writes over it. A post or
// delete that finds another connection wrote the file since the rows were
// read tells the table as another writer's (change_notice.h), so that the
// windows showing it read it again.
//
// Rows are read in pages as they are asked for. A statement of one page is
// read whole at open and kept (of a few pages too inside a unit of work,
// where no second reader sees its rows); of a longer one only its last few pages
// used are held, so that a grid scrolled to the end of a million rows holds
// no more than those. Its pages onward are stepped from one statement kept
// open on a reader connection of its own (writers are never blocked), so
// that reading a list to its end costs its rows once and a running balance
// in the statement runs on from the page before; a page behind it is read
// again by its place, and one nearer the end than the rows read is read
// from the end (setRowKey). Such a statement opens on its first page: the
// model shows those rows until the statement is counted, which a second
// reader (db::BackgroundRead) starts at once beside the window thread; the
// engine counts it on the window thread only when a grid scrolls past them
// (fetchMore) or anything asks for a row beyond them or for the count
// before that count is in. A page a grid paints far from the rows read
// (a scroll bar dragged to the middle) is read by its place, from the
// nearer end, on a second reader too: the grid shows it once it is in,
// the window never waits on the rows between (value() and an edit read
// their row at once). Over such a statement a
// posted new row or a delete reads the statement again, the current row
// following its key. Counts and sums come from the engine (countRows(),
// totals()); a calculated column over many rows belongs in the statement
// (a grouped sum joined in), since the calculation hook runs for each row
// read and for each page read again.
//
// Column kinds come from the declared column types (DATE, TIME, NUMERIC,
// MONEY, FLOAT, BOOLEAN...) or setColumnFormat(); ISO date text shows as
// "dd.mm.yyyy" (edit role: QDate) and amounts through their display mask.
// A date column takes a QDate, ISO text, or the text a user types
// ("05.12.2026", "05122026"), always stored as ISO; setData() refuses text
// that is no day, so that nothing typed reaches the engine unconverted.
//
// Leaving a row (another current row, a new row) ends its edit the way a
// data-aware grid does: a changed row is posted, an unchanged one given up,
// a new row the user has not changed dropped. Values the program puts into
// a new row (setDefaultValue) are written with it but are no change.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace db {

class BackgroundRead;

enum class ColumnKind { Text, Integer, Float, Date, Time, Boolean };

struct ColumnFormat {
    ColumnKind kind = ColumnKind::Text;
    QString displayMask;  // Float: the number mask ("#,###0.00"); empty: the default
    // Float: the statement gives an exact sum in whole ten-thousandths. It
    // shows exactly at every size, a sum past 64 bits as "Tutar çok büyük";
    // value(), the model's edit role, a report and an export read it as the
    // amount, exact (platform/whole_sum.h; NaN as a double for that no
    // figure); totals() as the whole ten-thousandths.
    bool wholeTenThousandths = false;
    // Float: false for a rate or a quantity, whose column keeps the width
    // its window gives it rather than the width of the amounts' range.
    bool amount = true;
};

class Dataset : public QAbstractTableModel {
    Q_OBJECT
public:
    enum State { Browse, Insert, Edit };

    using Check = std::function<bool(Dataset &)>;
    using Notify = std::function<void(Dataset &)>;
    using Calc = std::function<void(Dataset &, int row)>;

    // db: the connection to use; default db::connection() at each open.
    explicit Dataset(QObject *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());
    // The connection its statements run on.
    QSqlDatabase database() const;
    // Another connection from the next open on (a closed dataset).
    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    ~Dataset() override;

    // --- the statement ---------------------------------------------------
    // Lines split at line ends. The lines "/*Where*/" and "/*Order By*/"
    // are placeholders that setWhere()/setOrderBy() fill.
    void setSql(const QString &text);
    void setSqlLines(const QStringList &lines);
    QStringList sqlLines() const { return m_lines; }
    // Replaces one line by its index (lines are added up to it when missing).
    void setSqlLine(int index, const QString &line);
    void setWhere(const QString &where);
    void setOrderBy(const QString &orderBy);
    QString orderBy() const { return m_orderBy; }
    // The column that tells the statement's rows apart. While the order
    // ends in it, a page nearer the end than the rows read onward is read
    // from the end, in the order reversed: the same rows in the same
    // places, and the last page of a million rows costs what the first does.
    void setRowKey(const QString &column) { m_rowKey = column; }
    // The statement read from its end, for one whose columns follow the
    // order (a running balance): the same columns, its placeholders filled
    // as the statement's, the order reversed. Others are read as they are.
    void setReversedSqlLines(const QStringList &lines) { m_reversedLines = lines; }
    // A running figure read from the end starts from the whole list's sum of
    // expr (whole ten-thousandths over the statement's columns). The count
    // takes that sum in its own read, so the two agree, and the statement
    // read from the end finds it bound as :WHOLE_SUM; until it is in, or
    // when it is past 64 bits, the list is read onward.
    void setWholeSum(const QString &expr) { m_wholeSum = expr; }
    // The text run: the lines, placeholders filled, joined with CR LF.
    QString statement() const;
    // The same read from its end (setRowKey): the order reversed.
    QString statementFromEnd() const;
    // Named parameters ":NAME" of the statement.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }

    // --- reading -------------------------------------------------------
    bool open();
    void close();
    // Reopens, keeping the current row (by key when there is one). It never
    // throws away a row being typed: while the row is in Insert or Edit, or
    // a view begins its edit on aboutToReadChanges(), the rows are read
    // once it is posted or given up, and the row is posted as typed. A
    // caller that needs the rows now settles the row first.
    bool refresh();
    // Values the program wrote by statement into rows of the update table,
    // by key (field -> value for each key), taken into the rows held
    // without reading the statement again. False, nothing taken, when a row
    // is not held, a row is being edited or the statement is longer than
    // the rows held: then the caller reads it again (refresh()).
    bool takeWritten(const QList<std::pair<QVariant, QList<std::pair<QString, QVariant>>>> &rows);
    bool isOpen() const { return m_open; }
    // All the rows, the new one not yet posted among them; over a long
    // statement the first call has the engine count it.
    int count() const;
    bool isEmpty() const { return shownRows() == 0; }
    // Rows read and held now (all of them, or the pages last used).
    int heldRows() const;
    static constexpr int kPageRows = 256;
    static constexpr int kHeldPages = 4;
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;
    // False while a long statement's rows beyond its first page are not yet
    // in the model; counted() tells when they come.
    bool isCounted() const { return m_counted; }
    // The count is being read beside the window thread (counted() follows);
    // false when it cannot be, as inside a unit of work.
    bool isCountComing() const;
    // Hands a footer the statement's count: at once when it is known, else
    // once the count read beside comes in, so that the list is counted once.
    // Dropped when the list is opened again or closed first, or with context.
    void whenCounted(QObject *context, std::function<void(int rows)> done);
    // Counts the statement's rows with the engine (the driver reports no
    // size); -1 after a failure.
    int countRows() const;
    bool hasExactlyOneRow() const { return countRows() == 1; }
    // The statement the list is counted with: unordered, the whole sum
    // (setWholeSum) beside the count.
    QString countStatement() const;
    // The statement's row count and the sums of the given columns in whole
    // ten-thousandths, exact (the smallest qint64 for a sum past 64 bits: no
    // figure, as Money::fromRaw takes it), in one query; false after the
    // error window.
    bool totals(const QStringList &fields, qint64 &rows, QVector<qint64> &sums) const;

    // --- the current row -------------------------------------------------
    int currentRow() const { return m_current; }
    // Posts a row being edited first (false when that fails); goes to the row asked for by its key.
    bool setCurrentRow(int row);
    bool first() { return setCurrentRow(0); }
    bool last() { return setCurrentRow(count() - 1); }
    bool next();
    bool prior() { return m_current > 0 && setCurrentRow(m_current - 1); }
    bool eof() const { return m_eof || isEmpty(); }

    // The current row's value (the buffer while editing); null when empty.
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    // Sets a buffer value, entering Edit from Browse. A QDate is stored as
    // ISO text.
    void setValue(const QString &field, const QVariant &value);
    // A value the program puts into the row being edited (a new row's zero
    // amounts): written with the row, yet not the user's change.
    void setDefaultValue(const QString &field, const QVariant &value);
    // True when the user's values differ from the row read: a field set by
    // setValue(), not one only set by setDefaultValue().
    bool isModified() const;
    State state() const { return m_state; }
    // Ends the edit before the row is left: a changed row is posted, an
    // unchanged one given up (a new row dropped). False when the post
    // fails; the row and its input stay.
    bool settle();

    bool insert();  // a new row before the current one
    bool append();  // a new row at the end
    bool edit();
    // A row another program deleted meanwhile (its unit tells the user) is
    // read again: the edit goes and the next post has nothing to write.
    bool post();
    void cancel();
    bool remove();

    // --- writing ---------------------------------------------------------
    // The table that posts and deletes write ("work.x" for a work table);
    // keyField identifies rows. An empty key after an insert takes the
    // engine's new row id (auto-increment keys).
    void setUpdateTable(const QString &table, const QString &keyField);
    // For a table without a unique key: rows are told apart by the engine's
    // row id, which the statement selects as rowIdField()
    // ("SELECT rowid AS DS_ROWID, * FROM fct"); it is no field of the dataset.
    void setUpdateTableByRowId(const QString &table);
    static QString rowIdField();
    // A book with one writer of its rows: the writer runs in place of the
    // dataset's own INSERT, UPDATE or DELETE, inside the post's or delete's
    // unit, reading the row with value() and setting a new row's key with
    // setValue(); false fails the post or delete. What it writes is told as
    // this dataset's (change_notice.h).
    enum class RowWrite { Insert, Update, Delete };
    using RowWriter = std::function<bool(Dataset &, RowWrite)>;
    void setRowWriter(RowWriter writer) { m_rowWriter = std::move(writer); }

    // --- hooks and columns ----------------------------------------------
    void setBeforeOpen(Notify hook) { m_beforeOpen = std::move(hook); }
    void setAfterOpen(Notify hook) { m_afterOpen = std::move(hook); }
    void setPostCheck(Check hook) { m_postCheck = std::move(hook); }
    void setBeforePost(Check hook) { m_beforePost = std::move(hook); }
    void setAfterPost(Notify hook) { m_afterPost = std::move(hook); }
    void setBeforeDelete(Check hook) { m_beforeDelete = std::move(hook); }
    void setAfterDelete(Notify hook) { m_afterDelete = std::move(hook); }
    void setAfterScroll(Notify hook) { m_afterScroll = std::move(hook); }
    // Calculated columns follow the statement's; the calculation sets them
    // with setCalculated() for each row as it is read and after each post.
    void addCalculatedField(const QString &name, ColumnKind kind = ColumnKind::Text);
    void setOnCalcFields(Calc calc) { m_calc = std::move(calc); }
    void setCalculated(int row, const QString &field, const QVariant &value);
    bool isCalculatedField(const QString &name) const { return m_calcNames.contains(name, Qt::CaseInsensitive); }
    // Off, rows read from then on leave their calculated columns empty (a
    // costly calculation the user can switch off).
    void setAutoCalcFields(bool on) { m_autoCalc = on; }
    bool autoCalcFields() const { return m_autoCalc; }
    // A field the grids over this dataset leave out; every field is shown
    // until said otherwise.
    void setFieldVisible(const QString &field, bool visible);
    bool isFieldVisible(const QString &field) const;
    // For a before-post or before-delete hook: the warning shows once the
    // transaction has been rolled back. Returns false, the hook's answer.
    bool refuse(const QString &warning);

    void setColumnFormat(const QString &field, const ColumnFormat &format);
    // A sum in whole ten-thousandths as the amount it is, exact
    // (whole_sum::variant); NULL stays NULL.
    static QVariant amountOfWholeSum(const QVariant &raw);
    ColumnFormat columnFormat(const QString &field) const;
    void setCaption(const QString &field, const QString &caption);
    QString caption(const QString &field) const;
    // The mask of amounts without one of their own ("#,###0.00").
    static void setDefaultFloatMask(const QString &mask);
    // A value as the user sees it.
    QString displayText(int row, const QString &field) const;
    // The column's widest figure with nine whole digits as the column shows
    // it ("999.999.999,99" through its mask), with "Tutar çok büyük" beside
    // it for an exact sum, which may be none; empty for a column of no
    // amounts.
    QStringList widestFigures(const QString &field) const;

    // Master-detail: the params are taken from the master's current row
    // (param name -> master field) and this dataset reopens whenever the
    // master's current row changes or a posted master row changes those
    // fields (a new row's key); it closes when the master is empty.
    void setMaster(Dataset *master, const QHash<QString, QString> &paramToField);

    // --- the model -------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void currentRowChanged(int row);
    void stateChanged(db::Dataset::State state);
    // The rows beyond the first page are in the model.
    void counted();
    // refresh() on a row in Browse: a view holding text typed for the
    // current row (an open cell editor) calls edit(), so that the rows
    // wait for it.
    void aboutToReadChanges();

private:
    using Row = QVector<QVariant>;
    struct Page {
        QList<Row> rows;
        quint64 used = 0;
    };

    QString statementText(bool ordered) const;
    QString filled(const QStringList &lines, const QString &orderBy) const;
    QString reversedOrder() const;
    bool readsFromEnd() const;
    bool runStatement(QSqlQuery &q, const QString &sql) const;
    // Where each field stands among a row's result columns.
    struct RowLayout {
        QVector<int> from;
        int width = 0;
        int rowIdAt = -1;  // read after the fields when >= 0
    };
    RowLayout rowLayout() const;
    static void readRows(QSqlQuery &q, const RowLayout &layout, QList<Row> &rows, int limit = -1);
    // limit >= 0 stops there, the statement left open.
    void readRows(QSqlQuery &q, QList<Row> &rows, int limit = -1) const;
    QString countSql(int upTo) const;
    // upTo >= 0 stops counting there.
    int countUpTo(int upTo) const;
    // The rows the model has now: all of them once counted.
    int shownRows() const { return m_sourceCount + (m_insertAt >= 0 ? 1 : 0); }
    void takeCount();
    // The count, and the whole sum when one is set (null when there is none).
    struct Counted {
        int rows = -1;
        QVariant wholeSum;
    };
    static std::optional<Counted> readCounted(QSqlQuery &q);
    void placeCount(const Counted &read);
    // The second readers, for a long statement opened outside a unit of work.
    bool canReadBeside() const;
    void startReadingBeside();
    // Rows a page read on the window thread would step past to reach it,
    // by the cheaper of its ways: onward or by its place, or from the end.
    int stepsOnward(int page) const;
    int stepsFromEnd(int page) const;
    bool readsBeside(int source) const;
    void wantBeside(int page);
    void readWantedBeside();
    void keepPage(int page, const QList<Row> &rows) const;
    bool hasRow(int row) const;
    QString pageSql(int offset, int limit, bool fromEnd = false) const;
    bool readPage(int offset, int limit, QList<Row> &rows, bool fromEnd = false) const;
    bool readSourcePage(int page, QList<Row> &rows) const;
    // The statement's rows are its source rows; a new row not yet posted
    // sits among them in the model.
    int sourceRow(int row) const;
    int modelRow(int source) const;
    Row *heldRow(int source) const;
    int positionOfKey(const QVariant &key) const;
    QVariant rowKey(int row) const;
    void moveAfterReading(const QVariant &key, int fallback);
    QString step() const;
    QVariantMap usedParams(const QString &sql) const;
    void bindParams(class QSqlQuery &q, const QString &sql) const;
    QString totalsSql(const QStringList &fields) const;
    void calculate(int row);
    void setState(State state);
    // refresh() at once.
    bool reread();
    // cancel() without the refresh it may release.
    void dropEdit();
    bool removeCurrent();
    // The refresh put off while a row was typed, once the row is done.
    void refreshIfWanted();
    bool startInsert(int at);
    // The value a column stores: dates as ISO text; ok false for text in a
    // date column that is no day.
    QVariant columnValue(int column, const QVariant &value, bool *ok = nullptr) const;
    // The fields that are columns of the update table, with those names.
    QList<std::pair<int, QString>> tableFields();
    // A field's value as the update table holds it now.
    using StoredValues = QList<std::pair<int, QVariant>>;
    // The stored row taken into an edit: the columns left alone since it
    // began take the stored values; false, meanwhile holding them, when a
    // column changed here was changed by another writer too.
    bool takeStoredRow(StoredValues &meanwhile);
    void keepUntouched(const StoredValues &stored);
    // The data version of the update table's database file on this
    // connection: it moves when another connection commits there.
    qint64 fileVersion() const;
    void tellOtherWriters() const;
    // gone: the unit found the row gone (it tells the user); meanwhile: the
    // row as stored when a column typed was changed by another writer.
    bool writeUnit(bool inserting, bool &gone, StoredValues &meanwhile);
    bool write(bool inserting);
    bool deleteUnit(bool &gone);
    int keyColumn() const;
    QString keySql() const;
    int rowWidth() const { return int(m_fields.size()) + (m_byRowId ? 1 : 0); }
    void readBack(int keyColumn, const QStringList &names, const QVector<int> &at);
    void followMaster();
    bool masterKeyChanged() const;
    QStringList tableColumns();
    ColumnKind kindOf(int column) const;
    bool isWholeTenThousandths(int column) const;
    // rowValue() as the dataset's users read it: a column of whole
    // ten-thousandths as the amount.
    QVariant readValue(int row, int column) const;
    QString displayOf(int column, const QVariant &v) const;
    QVariant rowValue(int row, int column) const;

    QSqlDatabase m_db;
    QStringList m_lines;
    QString m_where;
    QString m_orderBy;
    QString m_rowKey;
    QStringList m_reversedLines;
    QString m_wholeSum;
    QHash<QString, QVariant> m_params;

    QStringList m_fields;      // statement's, then calculated
    int m_queryFields = 0;
    QVector<ColumnKind> m_declaredKinds;
    QStringList m_calcNames;
    QVector<ColumnKind> m_calcKinds;
    QHash<QString, ColumnFormat> m_formats;
    QHash<QString, QString> m_captions;
    QVector<int> m_from;  // the result column of each field read
    int m_rowIdAt = -1;
    bool m_complete = true;        // every row is held in m_rows
    mutable QList<Row> m_rows;     // complete: the rows
    mutable QHash<int, Page> m_pages;  // otherwise: the pages last used
    mutable quint64 m_pageUse = 0;
    struct Cursor;
    mutable std::unique_ptr<Cursor> m_cursor;  // the forward reader, once past the first page
    // Beside the window thread: the count, and pages far from those read.
    std::unique_ptr<BackgroundRead> m_countRead;
    std::unique_ptr<BackgroundRead> m_pageRead;
    QString m_besideConnection;  // the connection they read the files of
    bool m_pagesBeside = false;  // this opening reads its far pages there
    QSet<int> m_wantedPages;     // painted but not held
    int m_lastWanted = -1;       // of those, the last painted
    int m_sourceCount = 0;
    bool m_counted = true;  // m_sourceCount is the statement's count, not only the first page
    bool m_notifying = false;  // between a change's begin and the end of its notice
    int m_insertAt = -1;  // the model row of a new row not yet posted

    bool m_open = false;
    int m_current = -1;
    bool m_eof = true;
    State m_state = Browse;
    bool m_refreshWanted = false;  // another writer's rows wait for the row being typed
    Row m_buffer;
    Row m_readRow;              // the row as read when its edit began
    qint64 m_readVersion = -1;  // fileVersion() when the rows were read
    QVector<bool> m_changed;    // written by the post
    QVector<bool> m_defaulted;  // of those, set by the program only

    QString m_table;
    QString m_key;
    bool m_byRowId = false;
    bool m_rowIdRead = false;  // the statement gave it; it follows the fields in each row
    QStringList m_tableColumns;

    Notify m_beforeOpen, m_afterOpen, m_afterPost, m_afterDelete, m_afterScroll;
    Check m_postCheck, m_beforePost, m_beforeDelete;
    Calc m_calc;
    RowWriter m_rowWriter;
    bool m_autoCalc = true;
    QSet<QString> m_hiddenFields;  // upper case

    Dataset *m_master = nullptr;
    QHash<QString, QString> m_masterParams;
    QMetaObject::Connection m_masterConnection;
    QMetaObject::Connection m_masterStateConnection;
};

} // namespace db
