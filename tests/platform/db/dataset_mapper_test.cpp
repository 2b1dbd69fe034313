// Edit controls bound to a dataset's current row, against a real company
// database.
#include "platform/db/dataset.h"
#include "platform/db/dataset_mapper.h"
#include "platform/db/session.h"
#include "support/program_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <gtest/gtest.h>

namespace {

// A date control of the kind the program's date box is, built here because
// the platform has no core: its value is a QVariant user property, null for
// empty; Delete empties it.
class DayBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    // Parses the visible text each time, so nothing is stored apart from it: text that is not a
    // complete dd.MM.yyyy day, such as "31.01.20", reads as a null QVariant just as an empty box
    // does.
    QVariant value() const
    {
        const QDate d = date();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    void setValue(const QVariant &v)
    {
        // Only the first ten characters are parsed, so a value carrying a time,
        // "2024-01-31T00:00:00", still gives 31.01.2024. Text that is no ISO date gives an invalid
        // QDate, which empties the box.
        setDate(v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate));
    }
    QDate date() const { return QDate::fromString(text(), QStringLiteral("dd.MM.yyyy")); }
    void setDate(const QDate &d)
    {
        setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        // Emitted on every call, even when the day is unchanged. Plain typing goes to QLineEdit
        // and does not emit it, so the tests change the date through setDate() or Delete.
        emit valueChanged();
    }

signals:
    void valueChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Delete clears the whole date wherever the cursor stands, and goes through setDate() so
        // that valueChanged is emitted.
        if (event->key() == Qt::Key_Delete)
            setDate({});
        else
            QLineEdit::keyPressEvent(event);
    }
};

struct MapperFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("mapper-test")};
    std::unique_ptr<db::Dataset> owner;
    db::Dataset *dsp = nullptr;

    QLineEdit ad, tutar, adet;
    DayBox tarih;
    QCheckBox aktif;
    QComboBox tur;

    void SetUp() override
    {
        // The trailing slash matters, as file and folder names are appended to root directly.
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        // Row 1 fills every column; row 2 holds the edge cases: NULL amount, count and date, an
        // unchecked flag, and a TUR of 9 that no combo item carries.
        for (const char *sql :
             {"CREATE TABLE Kart (ID INTEGER PRIMARY KEY, AD VARCHAR(20), TUTAR NUMERIC, ADET INTEGER,"
              " TARIH DATE, AKTIF BOOLEAN, TUR INTEGER)",
              "INSERT INTO Kart VALUES (1, 'VİDA', 1234.5, 7, '2024-01-31', 1, 2),"
              " (2, 'SOMUN', NULL, NULL, NULL, 0, 9)"})
            QSqlQuery(session.connection()).exec(sql);
        owner = std::make_unique<db::Dataset>(nullptr, session.connection());
        dsp = owner.get();
        db::Dataset &ds = *dsp;
        ds.setSql("SELECT ID, AD, TUTAR, ADET, TARIH, AKTIF, TUR FROM Kart ORDER BY ID");
        ds.setUpdateTable("Kart", "ID");
        // The second argument is the item's data, and that is what TUR stores, not the index: TUR
        // 2 selects "Satış", which sits at index 1.
        tur.addItem("Alış", 1);
        tur.addItem("Satış", 2);
        auto *m = new db::DatasetMapper(&ds, &ds);
        m->addMapping(&ad, "AD");
        m->addMapping(&tutar, "TUTAR");
        m->addMapping(&adet, "ADET");
        m->addMapping(&tarih, "TARIH");
        m->addMapping(&aktif, "AKTIF");
        m->addMapping(&tur, "TUR");
        ASSERT_TRUE(ds.open());
    }
    // Destroys the dataset while the controls still exist. Left to member destruction, which runs
    // in reverse order of declaration, the controls would go first.
    void TearDown() override { owner.reset(); }
    // Reads the table by a query of its own, past the dataset's buffer. The text "no row" keeps a
    // missing row distinct from a stored NULL, which comes back as a null QVariant.
    QVariant stored(const QString &column, int id)
    {
        QSqlQuery q(session.connection());
        q.exec(QString("SELECT %1 FROM Kart WHERE ID = %2").arg(column).arg(id));
        return q.next() ? q.value(0) : QVariant(QStringLiteral("no row"));
    }
    // Replaces the text by key events, as a user would. For an empty text keyClicks sends nothing,
    // so the Backspace over the selection is the whole edit. editingFinished is invoked by hand
    // because no Return key or loss of focus occurs here to raise it.
    static void type(QLineEdit &e, const QString &text)
    {
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Backspace);
        QTest::keyClicks(&e, text);
        QMetaObject::invokeMethod(&e, "editingFinished");
    }
};

} // namespace

TEST_F(MapperFixture, ControlsShowTheCurrentRowAndFollowIt)
{
    db::Dataset &ds = *dsp;
    EXPECT_EQ(ad.text(), QString::fromUtf8("VİDA"));
    EXPECT_EQ(tutar.text(), "1.234,50");
    EXPECT_EQ(adet.text(), "7");
    EXPECT_EQ(tarih.text(), "31.01.2024");
    EXPECT_TRUE(aktif.isChecked());
    EXPECT_EQ(tur.currentText(), QString::fromUtf8("Satış"));

    ASSERT_TRUE(ds.next());
    EXPECT_EQ(tutar.text(), "");
    EXPECT_FALSE(tarih.date().isValid());  // NULL shows empty
    EXPECT_EQ(tarih.text().trimmed(), "");
    EXPECT_FALSE(aktif.isChecked());
    EXPECT_EQ(tur.currentIndex(), -1);  // a value no item carries

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ad.text(), "");
    EXPECT_EQ(ds.state(), db::Dataset::Insert);
    // Giving up the new row returns to the row that was current before append(), row 2.
    ds.cancel();
    EXPECT_EQ(ad.text(), "SOMUN");
    ds.close();
    EXPECT_FALSE(ad.isEnabled());
    EXPECT_FALSE(tarih.isEnabled());
}

// What the user does with each kind of control reaches the table and shows
// again after a reopen.
TEST_F(MapperFixture, EachControlKindRoundTrips)
{
    struct Case {
        const char *name;
        std::function<void(MapperFixture &)> act;
        QString column;
        // A null QVariant here means the column must hold NULL.
        QVariant stored;
        std::function<QString(MapperFixture &)> shown;
        QString shownText;
    };
    db::Dataset &ds = *dsp;
    const QList<Case> cases = {
        {"text", [](MapperFixture &f) { type(f.ad, "CIVATA"); }, "AD", "CIVATA",
         [](MapperFixture &f) { return f.ad.text(); }, "CIVATA"},
        {"amount typed the Turkish way", [](MapperFixture &f) { type(f.tutar, "2.500,75"); }, "TUTAR",
         2500.75, [](MapperFixture &f) { return f.tutar.text(); }, "2.500,75"},
        {"amount emptied", [](MapperFixture &f) { type(f.tutar, ""); }, "TUTAR", QVariant(),
         [](MapperFixture &f) { return f.tutar.text(); }, ""},
        {"integer", [](MapperFixture &f) { type(f.adet, "12"); }, "ADET", 12,
         [](MapperFixture &f) { return f.adet.text(); }, "12"},
        {"date", [](MapperFixture &f) { f.tarih.setDate(QDate(2025, 3, 4)); }, "TARIH", "2025-03-04",
         [](MapperFixture &f) { return f.tarih.text(); }, "04.03.2025"},
        {"date emptied with Delete",
         [](MapperFixture &f) { QTest::keyClick(&f.tarih, Qt::Key_Delete); }, "TARIH", QVariant(),
         [](MapperFixture &f) { return f.tarih.text().trimmed(); }, ""},
        {"check box off", [](MapperFixture &f) { f.aktif.setChecked(false); }, "AKTIF", 0,
         [](MapperFixture &f) { return QString::number(f.aktif.isChecked()); }, "0"},
        {"combo box", [](MapperFixture &f) { f.tur.setCurrentIndex(0); }, "TUR", 1,
         [](MapperFixture &f) { return f.tur.currentText(); }, QString::fromUtf8("Alış")},
    };
    // The cases share row 1 and nothing is restored between them, so each starts from what the
    // earlier ones posted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ds.first());
        c.act(*this);
        // No case calls edit(): changing the control alone must put the dataset into Edit.
        EXPECT_EQ(ds.state(), db::Dataset::Edit);
        ASSERT_TRUE(ds.post());
        const QVariant s = stored(c.column, 1);
        // Nullness is compared on its own, since a null QVariant and an empty string both give ""
        // from toString().
        EXPECT_EQ(s.isNull(), c.stored.isNull());
        if (!c.stored.isNull())
            EXPECT_EQ(s.toString(), c.stored.toString());
        // Reads the row again, so the text checked next comes from the table and not from what was
        // typed.
        ASSERT_TRUE(ds.refresh());
        EXPECT_EQ(c.shown(*this), c.shownText);
    }

    // An empty date stays NULL through a post of another field, and a
    // mistyped amount falls back to what was last typed right.
    ASSERT_TRUE(ds.first());
    // The text reads as 12,3 up to the x, so 12.3 is kept and shown with two decimals as "12,30".
    type(tutar, "12,3x");
    EXPECT_EQ(tutar.text(), "12,30");
    type(ad, "PUL");
    ASSERT_TRUE(ds.post());
    // The Delete case above left TARIH NULL; a control writing back its empty text would show up
    // here.
    EXPECT_TRUE(stored("TARIH", 1).isNull());
    EXPECT_EQ(stored("TUTAR", 1).toDouble(), 12.3);
    EXPECT_EQ(stored("AD", 1).toString(), "PUL");
}

// Typing into an open dataset without rows starts its first row, as
// editing an empty table did, and a memo's text is kept as typed.
TEST_F(MapperFixture, TypingIntoAnEmptyDatasetAppendsItsFirstRow)
{
    db::Dataset &ds = *dsp;
    QSqlQuery(session.connection()).exec("DELETE FROM Kart");
    // The DELETE went past the dataset, so it is opened again to see the empty table.
    ASSERT_TRUE(ds.open());
    QPlainTextEdit memo;
    (new db::DatasetMapper(&ds, &ds))->addMapping(&memo, "AD");
    EXPECT_TRUE(memo.isEnabled());
    EXPECT_TRUE(ad.isEnabled());
    memo.setPlainText("iki\nsatır");
    EXPECT_EQ(ds.state(), db::Dataset::Insert);
    EXPECT_EQ(memo.toPlainText(), "iki\nsatır");  // the new row does not empty it
    // Both controls are mapped to AD by separate mappers, so text entered in one must reach the
    // other through the dataset.
    EXPECT_EQ(ad.text(), "iki\nsatır");
    // The key is set by hand so that stored() can look the row up by ID 3.
    ds.setValue("ID", 3);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(stored("AD", 3).toString(), "iki\nsatır");
}

#include "dataset_mapper_test.moc"
