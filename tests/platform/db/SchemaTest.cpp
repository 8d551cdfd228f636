// What a schema declares, read without running anything the file defines.

#include "DbTestSupport.h"

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// Each test gets the database fixture's open connection Db, whose file already holds the
// six-column table dt_data read by the tests below.
class SchemaTest : public ::testing::Test, public fwtest::DbFixtureBase {};

// SchemaObjectKind matches names without regard to case ("DT_DATA", "Keyed"), and takes a name
// that carries quotes as a literal name, so "x' or '1'='1" finds nothing.
TEST_F(SchemaTest, KindsOfObjects) {
  // The program's connections refuse to write the schema table: the file is made outside.
  Db.Close();
  // The statements make three kinds of object that dt_data does not cover: a recursive view whose
  // rows never end, a virtual table and a table without rowid.
  fwtest::CreateDatabase(Path("main.mdb"), QString(),
                         QStringList{"create view endless as with recursive n(x) as (select 1 union all select x + 1 "
                                     "from n) select x from n"} +
                             fwtest::DeclareVirtualTable("words", "fts4", "text") +
                             QStringList{"create table keyed (k text primary key) without rowid"});
  // Db is reopened only after the file is written, so its lookups see the three new objects.
  Db.Open();
  EXPECT_EQ(SchemaObjectKind(Db, "DT_DATA"), TSchemaObjectKind::Table);
  EXPECT_EQ(SchemaObjectKind(Db, "Keyed"), TSchemaObjectKind::TableWithoutRowid);
  // Reading the view's rows would never finish, so a View result here can only come from the
  // schema.
  EXPECT_EQ(SchemaObjectKind(Db, "endless"), TSchemaObjectKind::View);
  EXPECT_EQ(SchemaObjectKind(Db, "words"), TSchemaObjectKind::VirtualTable);
  EXPECT_EQ(SchemaObjectKind(Db, "nothing"), TSchemaObjectKind::Missing);
  EXPECT_EQ(SchemaObjectKind(Db, "x' or '1'='1"), TSchemaObjectKind::Missing);
}

// A file that declares a virtual table, openly or disguised (a comment between the words:
// the engine still reads it as one), is found from the schema alone and refused as an
// attachment however a statement names it; tables, indexes, views and triggers are not.
TEST_F(SchemaTest, VirtualTablesAreFoundAndRefusedAsAttachments) {
  // An index, even a unique one, does not count as a virtual table.
  Db.Execute("create unique index by_name on dt_data (c902)");
  EXPECT_FALSE(DeclaresVirtualTable(Db));
  const QString plain = Path("plain.mdb");
  fwtest::CreateDatabase(plain, QString(), {"create table t (a)", "create index t_a on t (a)"});
  // A file with only a table and an index must attach and detach without throwing.
  Db.DetachDatabase(Db.AttachDatabase(plain));

  const QStringList words = QStringList{"create table t (a)"} + fwtest::DeclareVirtualTable("words", "fts4", "body");
  // Three files: one with an fts4 table, one with an rtree table, and one whose fts4 declaration
  // is rewritten in the schema table so that a comment stands between the words.
  const std::vector<QStringList> files = {
      words,
      QStringList{"create table t (a)"} + fwtest::DeclareVirtualTable("boxes", "rtree", "id, x0, x1"),
      words + QStringList{"PRAGMA writable_schema = 1",
                          "update sqlite_master set sql = 'create /* */ virtual table words using fts4(body)' "
                          "where name = 'words'"},
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    // The quote in the file name tests that each statement below quotes the path correctly, as the
    // doubled quotes in the first form show.
    const QString file = Path(QStringLiteral("v'%1.mdb").arg(i));
    fwtest::CreateDatabase(file, QString(), files[i]);
    // A separate connection to the file itself must see the virtual table.
    EXPECT_TRUE(DeclaresVirtualTable(*Connect(file)));
    // Both ways of naming another file inside a statement must throw, so the file can't be reached
    // without AttachDatabase.
    for (const QString& sql : {"select count(*) from t in '" + QString(file).replace("'", "''") + "'",
                               "select count(*) from [;DATABASE=" + file + ";].t"})
      EXPECT_THROW(Db.Execute(sql), EDatabaseError) << sql.toStdString();
    try {
      Db.AttachDatabase(file);
      ADD_FAILURE() << "attached";
    } catch (const EDatabaseError& e) {
      // The refusal carries exactly kVirtualTableRefusal, not some other database error.
      EXPECT_EQ(e.Message(), kVirtualTableRefusal);
    }
  }
}

TEST_F(SchemaTest, ColumnsWithTheirDeclaredTypes) {
  const std::vector<TColumnDefinition> columns = TableDefinition(Db, "dt_data");
  // ASSERT stops here, because the indexes below would be out of range on a shorter result.
  ASSERT_EQ(columns.size(), 6u);
  EXPECT_EQ(columns[0].Name, "c901");
  EXPECT_EQ(columns[0].DeclaredType, "INTEGER");
  // Declared types come back as written, parentheses and length included.
  EXPECT_EQ(columns[1].DeclaredType, "VARCHAR(50)");
  EXPECT_EQ(columns[4].Name, "z002");
  // An unknown table gives an empty list rather than an error.
  EXPECT_TRUE(TableDefinition(Db, "nothing").empty());
}

TEST(TypeAffinity, TheEnginesRules) {
  struct Case {
    const char* declared;
    TTypeAffinity affinity;
  };
  // The cases follow the engine's order of checks: "INT" anywhere gives Integer before "CHAR" is
  // looked at, so "CHARINT" is Integer, and an empty type is Blob.
  for (const Case& c : {Case{"INTEGER", TTypeAffinity::Integer}, Case{"bigint", TTypeAffinity::Integer},
                        Case{"VARCHAR(50)", TTypeAffinity::Text}, Case{"nchar(2)", TTypeAffinity::Text},
                        Case{"TEXT", TTypeAffinity::Text}, Case{"DOUBLE", TTypeAffinity::Real},
                        Case{"float", TTypeAffinity::Real}, Case{"BLOB", TTypeAffinity::Blob},
                        Case{"", TTypeAffinity::Blob}, Case{"BOOLEAN", TTypeAffinity::Numeric},
                        Case{"DECIMAL(10,2)", TTypeAffinity::Numeric}, Case{"CHARINT", TTypeAffinity::Integer}})
    EXPECT_EQ(TypeAffinity(c.declared), c.affinity) << c.declared;
  // Numeric counts as a number affinity and Text does not.
  EXPECT_TRUE(IsNumberAffinity(TTypeAffinity::Numeric));
  EXPECT_FALSE(IsNumberAffinity(TTypeAffinity::Text));
}

} // namespace
