// The list export to a workbook and to a database file: the cells and formats of the
// workbook list, a long streamed list read back cell by cell, the dialog and its naming
// rule, the refusals, and the files of either kind never half-written.
#include "core/DatabaseFiles.h"
#include "core/DatabaseOpening.h"
#include "core/FileUtils.h"
#include "core/ListExport.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/Schema.h"
#include "platform/shell/FileWriter.h"
#include "platform/sheet/SheetApplication.h"
#include "tests/core/RecordingProgress.h"
#include "tests/core/WorkingDatabase.h"
#include "tests/support/EngineSupport.h"

#include <QDir>
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using namespace fw;
using fwtest::Chosen;
using fwtest::FileBytes;
using fwtest::RecordingProgress;
using fwtest::WorkingDatabase;

// Each test gets a fresh working database with table t_list of two rows: row 1 fills every column
// and row 2 sets only id and flag, so its other columns are null. The scripted hooks answer the
// dialogs and questions in the order they were queued and record every message shown.
class ListExport : public ::testing::Test {
protected:
  void SetUp() override {
    // The fixed clock makes each suggested file name end in "-2015-01-20" and makes the export
    // date cell read 2015-01-20.
    hooks.FixedNow = QDateTime(QDate(2015, 1, 20), QTime(8, 0));
    // The columns cover each kind the export treats differently: a whole number, a text, a
    // number-like text (cid), a bit, a date, a real number, and one the workbook test hides.
    db.Connection.Execute(QStringLiteral("create table t_list (id INTEGER, name VARCHAR(30), cid VARCHAR(20), flag BIT, "
                                         "day DATE, amount DOUBLE, skipped INTEGER)"));
    // The name is passed as a parameter and carries an apostrophe, so the tests can check that
    // written INSERT text doubles it. cid '0012' must keep its leading zeros, and flag -1 is the
    // true value.
    db.Connection.Execute(QStringLiteral("insert into t_list values (1, ?, '0012', -1, '2014-03-05', 1234.5, 9)"),
                          QVariantList{QStringLiteral("O'Brien 工会")});
    // Row 2 leaves name, cid, day, amount and skipped null, which exercises the empty-value rules:
    // a null date, a zero number and an empty text.
    db.Connection.Execute(QStringLiteral("insert into t_list (id, flag) values (2, 0)"));
  }

  // The query runs on the fixture's database unless another connection is given. It is opened
  // before it is returned, so callers read fields at once, and the returned pointer owns it.
  std::unique_ptr<TADOQuery> Query(const QString& sql, TADOConnection* connection = nullptr) {
    auto query = std::make_unique<TADOQuery>(connection ? connection : &db.Connection);
    query->SetSQL(sql);
    query->Open();
    return query;
  }

  // A connection of its own to an exported database file.
  static std::unique_ptr<TADOConnection> OpenFile(const QString& file) {
    auto connection = std::make_unique<TADOConnection>();
    // The Jet connection string is built by concatenation, so the file path is used exactly as
    // given.
    connection->SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    connection->Open();
    return connection;
  }

  QString Docs(const QString& name) const { return QDir(folders.DocumentsDir()).filePath(name); }
  // Hidden files are listed too, so a working file left beside an export would make the
  // no-leftover checks fail.
  QStringList DocsEntries() const { return QDir(folders.DocumentsDir()).entryList(QDir::Files | QDir::Hidden); }
  // The texts of every recorded message are collected in order and joined into the failure output
  // of the ASSERTs.
  QStringList MessageTexts() const {
    QStringList texts;
    for (const auto& m : hooks.Messages) texts << m.Text;
    return texts;
  }

  // The hint is read as UTF-8 because it holds the Chinese column title. A descriptor with shown
  // false is one the workbook must leave out.
  static TFieldData Shown(const char* name, const char* hint, bool shown = true) {
    TFieldData d;
    d.ShowName = QString::fromLatin1(name);
    d.Hint = QString::fromUtf8(hint);
    d.QueryShow = shown;
    return d;
  }

  WorkingDatabase db;
  fwtest::ScopedUserFolders folders;
  fwtest::ScriptedHooks hooks;
  // Each progress call is recorded as a text event such as "step". Tests compare the whole list,
  // so any extra, missing or reordered call fails.
  RecordingProgress progress;
};

TEST_F(ListExport, WorkbookListHasItsRowsColumnsAndFormats) {
  auto query = Query(QStringLiteral("select * from t_list order by id"));
  // The hidden "skipped" descriptor sits second, so the expected titles and formats below prove
  // the columns after it move left to fill its place.
  const TFieldDataArray fields{Shown("id", "编号"),   Shown("skipped", "不导出", false), Shown("name", "名称"),
                               Shown("cid", "代码"), Shown("flag", "标志"),             Shown("day", "日期"),
                               Shown("amount", "金额")};
  // The answer is a full path, far longer than four characters, so ".xlsx" is appended and the
  // file becomes 名单.xlsx.
  hooks.SaveAnswers.push_back(Chosen(Docs(QStringLiteral("名单"))));
  // The title holds '/' and ':'. Both the suggested file name and the sheet name are expected with
  // each replaced by '_'.
  ASSERT_TRUE(SaveQueryAsExcel(*query, QStringLiteral("单位/数据:列表"), fields, progress)) << MessageTexts().join('\n').toStdString();

  ASSERT_EQ(hooks.SaveRequests.size(), 1u);
  EXPECT_EQ(hooks.SaveRequests[0].Title, QStringLiteral("导出文件存放为"));
  EXPECT_EQ(hooks.SaveRequests[0].Filter, QStringLiteral("Excel 文件(*.xlsx)|*.xlsx"));
  EXPECT_EQ(hooks.SaveRequests[0].FileName, QStringLiteral("单位_数据_列表-2015-01-20"));
  EXPECT_EQ(hooks.SaveRequests[0].InitialDir, folders.DocumentsDir());
  const QString file = Docs(QStringLiteral("名单.xlsx"));
  EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Excel文件已经正确导出到：'") + file});
  // There are two records, so the list steps twice between its start and the final hide.
  EXPECT_EQ(progress.Events, (QStringList{"show 数据导出...", "start 2 1", "step", "show 数据导出...100%", "step", "hide"}));
  EXPECT_EQ(DocsEntries(), QStringList{QStringLiteral("名单.xlsx")});
  // The export walks the caller's query but must leave its cursor on the record it was on before.
  EXPECT_EQ(query->RecNo(), 1); // the list's cursor stays where it was

  // The written file is reopened through the sheet application so that the values and formats are
  // read as a workbook reader sees them.
  TSheetApplication app(QStringLiteral("Excel.Application"));
  TWorksheet& sheet = app.Workbooks().Open(file).Sheets(1);
  EXPECT_EQ(sheet.Name(), QStringLiteral("单位_数据_列表"));
  EXPECT_EQ(sheet.CellValue(2, 1), QVariant(QStringLiteral("导出日期:")));
  EXPECT_TRUE(sheet.Cells(2, 1).Font().Bold());
  EXPECT_EQ(sheet.Cells(2, 1).Font().Size(), 12);
  EXPECT_EQ(sheet.CellValue(2, 2), QVariant(QStringLiteral("2015-01-20")));
  EXPECT_EQ(sheet.Cells(2, 2).NumberFormatLocal(), QStringLiteral("@"));

  // The skipped descriptor leaves no gap.
  const QStringList titles{"编号", "名称", "代码", "标志", "日期", "金额"};
  // Titles fill row 3 from column 1. Column 7 stays empty because the hidden field takes no
  // column, and row 4 is left blank before the first record in row 5.
  for (int c = 0; c < titles.size(); ++c) EXPECT_EQ(sheet.CellValue(3, c + 1).toString(), titles[c]) << c;
  EXPECT_TRUE(sheet.Cells(3, 7).IsEmpty());
  EXPECT_TRUE(sheet.Cells(4, 1).IsEmpty());

  // Each first-record cell carries the format of its column's kind: the whole number "#,##0_ ",
  // text and bit "@", date "yyyy-mm" (month only) and the real number a currency format.
  const QStringList formats{"#,##0_ ", "@", "@", "@", "yyyy-mm", "￥#,##0.00;￥-#,##0.00"};
  for (int c = 0; c < formats.size(); ++c) EXPECT_EQ(sheet.Cells(5, c + 1).NumberFormatLocal(), formats[c]) << c;

  EXPECT_EQ(sheet.CellValue(5, 1), QVariant(1.0));
  EXPECT_EQ(sheet.CellValue(5, 2), QVariant(QStringLiteral("O'Brien 工会")));
  EXPECT_EQ(sheet.CellValue(5, 3), QVariant(QStringLiteral("0012"))); // kept as text
  EXPECT_EQ(sheet.CellValue(5, 4), QVariant(QStringLiteral("是")));
  EXPECT_EQ(sheet.CellValue(5, 5), QVariant(QStringLiteral("2014-03")));
  EXPECT_EQ(sheet.CellValue(5, 6), QVariant(1234.5));
  EXPECT_EQ(sheet.CellValue(6, 1), QVariant(2.0));
  EXPECT_TRUE(sheet.Cells(6, 2).IsEmpty());
  EXPECT_EQ(sheet.CellValue(6, 4), QVariant(QStringLiteral("不是")));
  // A null date reads back as the number 0, not as an empty cell, unlike the null texts and
  // numbers.
  EXPECT_EQ(sheet.CellValue(6, 5), QVariant(0.0)); // an empty date
  EXPECT_TRUE(sheet.Cells(6, 6).IsEmpty());
  EXPECT_TRUE(sheet.Cells(7, 1).IsEmpty());
  // Row 1 is used only to reach column 2, whose width must grow past the default to fit the name
  // of row 1.
  EXPECT_GT(sheet.Cells(1, 2).ColumnWidth(), sheet.Content().DefaultColumnWidth); // fitted to "O'Brien 工会"
}

// A long, wide list streamed into a workbook reads back cell by cell: whole and real
// numbers as numbers, dates as their month, texts that the file must escape as they
// were, a number-like text of a text column as text, empty values as empty cells.
TEST_F(ListExport, StreamedWorkbookReadsBackCellByCell) {
  constexpr int kRows = 1100, kCounts = 159;
  QStringList columns{"id INTEGER", "amount DOUBLE", "day DATE", "name VARCHAR(60)", "code VARCHAR(12)"};
  QStringList marks(5, QStringLiteral("?"));
  for (int i = 1; i <= kCounts; ++i) {
    // The count columns are named n001 to n159, padded to three digits, so the last header cell
    // (3,164) reads "n159".
    columns << QStringLiteral("n%1 INTEGER").arg(i, 3, 10, QLatin1Char('0'));
    marks << QStringLiteral("?");
  }
  // Each text needs care in the workbook file: XML specials, both quote kinds, a literal "_x0041_"
  // that must not come back as "A", edge blanks, a newline and tab, and control character 1.
  const QStringList texts{"<甲&乙>", "\"quoted\" 'single'", "_x0041_ stays", "  blanks  ", "line\nbreak\ttab",
                          QString(QChar(1)) + "control"};
  // The generator is deterministic and used both to insert and to predict. For example, row 3 gets
  // day "2014-04-05", row 1 gets code "000001", and count cell r=2, c=5 gets (10 % 2001) - 1000 =
  // -990. Amount is null every 7th row, day every 5th, code every 3rd, and a count cell wherever r
  // % 11 == c % 11.
  auto value = [&](int r, int c) -> QVariant {
    switch (c) {
    case 0: return r;
    case 1: return r % 7 == 0 ? QVariant() : QVariant(r * 1.25 - 100);
    case 2: return r % 5 == 0 ? QVariant() : QVariant(QStringLiteral("2014-%1-05").arg(r % 12 + 1, 2, 10, QLatin1Char('0')));
    case 3: return texts[r % texts.size()] + QString::number(r);
    case 4: return r % 3 == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0')));
    default: return r % 11 == c % 11 ? QVariant() : QVariant((r * c) % 2001 - 1000);
    }
  };
  db.Connection.Execute(QStringLiteral("create table wide (") + columns.join(QStringLiteral(", ")) + ')');
  // The 1100 inserts run in one transaction and are committed before the query opens.
  db.Connection.BeginTrans();
  for (int r = 0; r < kRows; ++r) {
    QVariantList row;
    for (int c = 0; c < columns.size(); ++c) row << value(r, c);
    db.Connection.Execute(QStringLiteral("insert into wide values (") + marks.join(',') + ')', row);
  }
  db.Connection.CommitTrans();
  auto query = Query(QStringLiteral("select * from wide order by id"));
  ASSERT_EQ(query->FieldCount(), 164);
  const QString file = Docs(QStringLiteral("wide.xlsx"));
  // The writer is called directly, with no dialog, no progress and no message, and with
  // descriptors made from the query's own fields.
  WriteListWorkbook(*query, DescribeFields(*query), QStringLiteral("宽表"), QDate(2015, 1, 20), file, {});

  // What each cell should read back as.
  auto expected = [&](int r, int c) -> QVariant {
    const QVariant v = value(r, c);
    if (c == 2) return v.isNull() ? QVariant(0.0) : QVariant(v.toString().left(7));
    if (v.isNull() || c == 3 || c == 4) return v;
    return v.toDouble();
  };
  TSheetApplication app(QStringLiteral("Excel.Application"));
  TWorksheet& sheet = app.Workbooks().Open(file).Sheets(1);
  EXPECT_EQ(sheet.Name(), QStringLiteral("宽表"));
  EXPECT_EQ(sheet.CellValue(3, 164), QVariant(QStringLiteral("n159")));
  // Every mismatch is counted, but only the first five are reported, so that a systematic error
  // does not flood the output.
  int wrong = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 164; ++c)
      if (sheet.CellValue(r + kListFirstRecordRow, c + 1) != expected(r, c) && ++wrong <= 5)
        ADD_FAILURE() << "row " << r << " column " << c << ": " << sheet.CellText(r + kListFirstRecordRow, c + 1).toStdString();
  EXPECT_EQ(wrong, 0);
  // The row after the last record must be empty, proving no extra record was written.
  EXPECT_TRUE(sheet.Cells(kRows + kListFirstRecordRow, 1).IsEmpty());
  EXPECT_EQ(sheet.Cells(kListFirstRecordRow, 2).NumberFormatLocal(), QStringLiteral("￥#,##0.00;￥-#,##0.00"));
  EXPECT_EQ(sheet.Cells(kListFirstRecordRow, 5).NumberFormatLocal(), QStringLiteral("@"));
}

// A workbook list that fails half way (a text longer than a cell holds, a disk that
// fills up) leaves no file behind, not even a working file, and says why.
TEST_F(ListExport, WorkbookThatFailsHalfWayLeavesNoFile) {
  // 2000 rows, where only row 1000 holds a text of 40000 characters, too long for one cell.
  db.Connection.Execute(QStringLiteral("create table names (id INTEGER, name VARCHAR(50))"));
  db.Connection.BeginTrans();
  for (int i = 0; i < 2000; ++i)
    db.Connection.Execute(QStringLiteral("insert into names values (?, ?)"),
                          QVariantList{i, i == 1000 ? QString(40000, QLatin1Char('x')) : QStringLiteral("单位%1").arg(i)});
  db.Connection.CommitTrans();
  const struct {
    const char* sql;
    qint64 faultAfter;  // bytes written before the disk is full; 0 none
    const char* cause;
  } cases[] = {
      {"select * from names order by id", 0, "文本过长"},
      {"select * from names where id <> 1000 order by id", 1000, "磁盘空间不足"},
  };
  // The first case fails on the long text. The second leaves row 1000 out and instead fails once
  // 1000 bytes are written.
  for (const auto& c : cases) {
    hooks.Messages.clear();
    progress.Events.clear();
    auto rows = Query(QString::fromLatin1(c.sql));
    hooks.SaveAnswers.push_back(Chosen(Docs(QStringLiteral("名单"))));
    // The fault is cleared right after the call so that no later write of the test is affected,
    // even when the EXPECT fails.
    if (c.faultAfter > 0) InjectWriteFault(c.faultAfter, ENOSPC);
    EXPECT_FALSE(SaveQueryAsExcel(*rows, QStringLiteral("列表"), DescribeFields(*rows), progress));
    ClearWriteFault();
    // Exactly one message is expected: the error, with no success message before or after it.
    ASSERT_EQ(hooks.Messages.size(), 1u) << c.cause;
    EXPECT_TRUE(hooks.Messages[0].Text.startsWith(QStringLiteral("运行中发生错误：")));
    EXPECT_TRUE(hooks.Messages[0].Text.contains(QString::fromUtf8(c.cause))) << hooks.Messages[0].Text.toStdString();
    // Progress must be hidden even when the export fails half way.
    EXPECT_EQ(progress.Events.last(), QStringLiteral("hide"));
    // The documents folder must be empty: no final file and no working file.
    EXPECT_TRUE(DocsEntries().isEmpty()) << DocsEntries().join(' ').toStdString();
  }
}

// An empty list is refused before any dialog, with a message of its own for each export kind.
TEST_F(ListExport, EmptyListsAndCancelledDialogsWriteNothing) {
  auto empty = Query(QStringLiteral("select * from t_list where id > 100"));
  EXPECT_FALSE(SaveQueryAsExcel(*empty, QStringLiteral("列表"), DescribeFields(*empty), progress));
  EXPECT_FALSE(SaveQueryAsAccess(*empty, QStringLiteral("列表"), progress));
  EXPECT_EQ(MessageTexts(), (QStringList{"SaveQueryAsExcel出错:数据表为空，不能导出！", "SaveQueryAsAccess:：出错:数据表为空，不能导出！"}));
  EXPECT_TRUE(hooks.SaveRequests.empty());

  hooks.Messages.clear();
  auto rows = Query(QStringLiteral("select * from t_list"));
  // The two answers are used in order: the cancelled one by the workbook export and the blank name
  // by the database export. Both return false without a message or progress.
  hooks.SaveAnswers.push_back(FileDialogResult{});        // cancelled
  hooks.SaveAnswers.push_back(Chosen(QStringLiteral("  "))); // no name
  EXPECT_FALSE(SaveQueryAsExcel(*rows, QStringLiteral("列表"), DescribeFields(*rows), progress));
  EXPECT_FALSE(SaveQueryAsAccess(*rows, QStringLiteral("列表"), progress));
  EXPECT_TRUE(hooks.Messages.empty());
  EXPECT_TRUE(progress.Events.isEmpty());
  EXPECT_TRUE(DocsEntries().isEmpty());
}

// A name gets the ending only when it is longer than four characters and does not already end in
// it, compared with case. "abcd" (four) stays, "lists" (five) gains ".xlsx", and "list.XLSX" still
// gains ".xlsx".
TEST_F(ListExport, EndingIsAppendedToNamesLongerThanFourCharacters) {
  const struct {
    const char* chosen;
    const char* ending;
    const char* file;
  } cases[] = {
      {"abcd", ".xlsx", "abcd"},          {"a.xl", ".xlsx", "a.xl"},           {"lists", ".xlsx", "lists.xlsx"},
      {"x.xlsx", ".xlsx", "x.xlsx"},      {"list.XLSX", ".xlsx", "list.XLSX.xlsx"}, {"数据", ".mdb", "数据"},
      {"导出的数据", ".mdb", "导出的数据.mdb"}, {"a.mdb", ".mdb", "a.mdb"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithEndingWhenLong(QString::fromUtf8(c.chosen), QString::fromLatin1(c.ending)), QString::fromUtf8(c.file)) << c.chosen;
}

TEST_F(ListExport, WorkbookRefusesMoreRecordsThanASheetHolds) {
  // The first record sits in row 5, so a sheet of 1048576 rows holds 1048576 - 4 = 1048572
  // records.
  EXPECT_EQ(MaxListRecords(), 1048576 - 4);
  db.Connection.Execute(QStringLiteral("create table big (n INTEGER)"));
  TADOQuery insert(&db.Connection);
  // One prepared insert is reused with a new parameter for each row, all within one transaction.
  insert.SetSQL(QStringLiteral("insert into big (n) values (:n)"));
  db.Connection.BeginTrans();
  // The inclusive bound inserts MaxListRecords() + 1 = 1048573 rows, one more than fits, which is
  // the count the message reports.
  for (int i = 0; i <= MaxListRecords(); ++i) {
    insert.ParamByName(QStringLiteral("n")).SetValue(i);
    insert.ExecSQL();
  }
  db.Connection.CommitTrans();
  auto rows = Query(QStringLiteral("select n from big"));
  EXPECT_FALSE(SaveQueryAsExcel(*rows, QStringLiteral("列表"), DescribeFields(*rows), progress));
  // The count is refused before the dialog opens and before any progress starts.
  EXPECT_TRUE(hooks.SaveRequests.empty());
  ASSERT_EQ(hooks.Messages.size(), 1u);
  EXPECT_EQ(hooks.Messages[0].Text, TooManyRecordsMessage(1048573));
  EXPECT_TRUE(progress.Events.isEmpty());
}

TEST_F(ListExport, DatabaseTableHoldsTheValuesAndIsReplacedOnTheNextExport) {
  const QString file = Docs(QStringLiteral("查询结果.mdb"));
  auto all = Query(QStringLiteral("select * from t_list order by id"));
  hooks.SaveAnswers.push_back(Chosen(Docs(QStringLiteral("查询结果"))));
  ASSERT_TRUE(SaveQueryAsAccess(*all, QStringLiteral("Fenwright查询结果"), progress)) << MessageTexts().join('\n').toStdString();
  EXPECT_EQ(hooks.SaveRequests[0].Filter, QStringLiteral("Access文件(*.mdb)|*.mdb"));
  // The suggested name is the table name, then "-", then the fixed date.
  EXPECT_EQ(hooks.SaveRequests[0].FileName, QStringLiteral("Fenwright查询结果-2015-01-20"));
  EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Access文件已经正确导出到：'") + file + QStringLiteral("'！")});
  EXPECT_EQ(progress.Events, (QStringList{"show 数据导出...", "start 2 0", "step", "show 数据导出...50%", "step",
                                          "show 数据导出...100%", "hide"}));

  // A second list into the same file, and the first again: each table is replaced whole.
  auto other = Query(QStringLiteral("select id, name from t_list where id = 2"));
  hooks.SaveAnswers.push_back(Chosen(file));
  // A second list under another table name goes into the same file, which the test then expects to
  // hold both tables.
  ASSERT_TRUE(SaveQueryAsAccess(*other, QStringLiteral("其他"), progress));
  auto first = Query(QStringLiteral("select * from t_list where id = 1"));
  hooks.SaveAnswers.push_back(Chosen(file));
  // Exporting the first table again with only record 1 must replace it whole, so it ends with one
  // record rather than three.
  ASSERT_TRUE(SaveQueryAsAccess(*first, QStringLiteral("Fenwright查询结果"), progress));
  EXPECT_EQ(DocsEntries(), QStringList{QStringLiteral("查询结果.mdb")});

  auto out = OpenFile(file);
  auto result = Query(QStringLiteral("select * from Fenwright查询结果"), out.get());
  ASSERT_EQ(result->RecordCount(), 1);
  // The table keeps every column of the query, in the query's order, and uses the field names as
  // column names.
  EXPECT_EQ(result->FieldNames(), (QStringList{"id", "name", "cid", "flag", "day", "amount", "skipped"}));
  EXPECT_EQ(result->FieldByName("name")->AsString(), QStringLiteral("O'Brien 工会"));
  EXPECT_EQ(result->FieldByName("flag")->AsInteger(), -1);
  EXPECT_EQ(result->FieldByName("amount")->AsFloat(), 1234.5);
  EXPECT_EQ(result->FieldByName("cid")->AsString(), QStringLiteral("0012"));
  auto kept = Query(QStringLiteral("select * from 其他"), out.get());
  ASSERT_EQ(kept->RecordCount(), 1);
  // An empty number is written as 0, an empty text as an empty text.
  EXPECT_EQ(kept->FieldByName("id")->AsInteger(), 2);
  EXPECT_FALSE(kept->FieldByName("name")->IsNull());
  EXPECT_EQ(kept->FieldByName("name")->AsString(), QString());
}

TEST_F(ListExport, DatabaseTableWritesAnEmptyDateAsNullAndAnEmptyNumberAsZero) {
  auto second = Query(QStringLiteral("select * from t_list where id = 2"));
  const QString file = Docs(QStringLiteral("list.mdb"));
  // failed starts non-empty, so the check below proves that a successful write clears it.
  QString failed = QStringLiteral("x");
  WriteListTable(*second, file, QStringLiteral("t"), {}, failed);
  EXPECT_TRUE(failed.isEmpty());
  auto out = OpenFile(file);
  auto row = Query(QStringLiteral("select * from t"), out.get());
  EXPECT_TRUE(row->FieldByName("day")->IsNull());
  EXPECT_FALSE(row->FieldByName("amount")->IsNull());
  EXPECT_EQ(row->FieldByName("amount")->AsFloat(), 0.0);
  EXPECT_EQ(row->FieldByName("skipped")->AsInteger(), 0);
  EXPECT_EQ(row->FieldByName("flag")->AsInteger(), 0);
}

// The text shown for a record that could not be written: the whole INSERT statement with
// the values the table would get written in (quotes doubled, an empty date null, an
// empty number 0, a boolean -1 or 0).
TEST_F(ListExport, FailedRecordIsShownAsItsInsertStatement) {
  auto rows = Query(QStringLiteral("select * from t_list order by id"));
  // The head brackets each column name and has two blanks after the table name. Record indexes
  // start at 0.
  const QString head = QStringLiteral("INSERT INTO 查询结果  ([id],[name],[cid],[flag],[day],[amount],[skipped]) Values(");
  EXPECT_EQ(ListInsertStatement(*rows, QStringLiteral("查询结果"), 0),
            head + QStringLiteral("1,'O''Brien 工会','0012',-1,'2014-03-05',1234.5,9)"));
  EXPECT_EQ(ListInsertStatement(*rows, QStringLiteral("查询结果"), 1), head + QStringLiteral("2,'','',0,null,0,0)"));
}

// A file that exists is used only when the person agrees, asked about the name with the
// ending added; the question's default is No, and No leaves the file as it was, byte for
// byte. Yes: a workbook replaces the file, a database file gets the list's table anew and
// keeps its other tables.
TEST_F(ListExport, ExistingFileIsUsedOnlyAfterAsking) {
  auto rows = Query(QStringLiteral("select * from t_list"));
  const QString workbook = Docs(QStringLiteral("名单.xlsx"));
  // The existing workbook holds arbitrary bytes, so that No can be checked byte for byte and Yes
  // by any change.
  fwtest::WriteBytes(workbook, QByteArray("the user's own workbook"));
  const QString database = Docs(QStringLiteral("名单.mdb"));
  QString failed;
  auto one = Query(QStringLiteral("select * from t_list where id = 1"));
  // The database file starts with two tables of one row each. Only 列表, the list's name, should be
  // replaced.
  WriteListTable(*one, database, QStringLiteral("列表"), {}, failed);
  WriteListTable(*one, database, QStringLiteral("其他"), {}, failed);

  struct Case {
    QString file;
    std::function<bool()> save;
  };
  // Each save consumes one queued save answer and one queued message answer, in the order they
  // were pushed.
  const Case cases[] = {
      {workbook, [&] { return SaveQueryAsExcel(*rows, QStringLiteral("列表"), DescribeFields(*rows), progress); }},
      {database, [&] { return SaveQueryAsAccess(*rows, QStringLiteral("列表"), progress); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    hooks.Messages.clear();
    const QByteArray before = FileBytes(c.file);
    hooks.SaveAnswers.push_back(Chosen(Docs(QStringLiteral("名单"))));
    hooks.MessageAnswers.push_back(IDNO);
    EXPECT_FALSE(c.save());
    ASSERT_EQ(hooks.Messages.size(), 1u);
    // The question names the chosen path with the ending added, in native separators.
    EXPECT_TRUE(hooks.Messages[0].Text.startsWith(QDir::toNativeSeparators(c.file)));
    EXPECT_TRUE(hooks.Messages[0].Flags & MB_DEFBUTTON2);
    EXPECT_EQ(FileBytes(c.file), before);

    hooks.SaveAnswers.push_back(Chosen(Docs(QStringLiteral("名单"))));
    hooks.MessageAnswers.push_back(IDYES);
    EXPECT_TRUE(c.save());
    EXPECT_NE(FileBytes(c.file), before);
  }
  auto out = OpenFile(database);
  // After Yes, 列表 holds the two rows of t_list, and 其他 keeps its single row.
  EXPECT_EQ(Query(QStringLiteral("select * from 列表"), out.get())->RecordCount(), 2);
  EXPECT_EQ(Query(QStringLiteral("select * from 其他"), out.get())->RecordCount(), 1);
}

// While the question about an existing file is open, someone swaps the file for a link, or
// for a hard link, to the working database: the export opens the file once, without
// following a link, refuses the link and the database in use, and copies nothing of the
// working database anywhere.
TEST_F(ListExport, TargetSwappedWhileAskingIsJudgedAsItIsOpened) {
  auto rows = Query(QStringLiteral("select * from t_list"));
  const QString file = Docs(QStringLiteral("名单.mdb"));
  const QByteArray working = FileBytes(db.Path());
  const struct {
    const char* swap;
    // A plain function pointer suffices, since captureless lambdas convert to it.
    bool (*link)(const QString& target, const QString& name);
    QString message;
  } cases[] = {
      {"symbolic link", [](const QString& t, const QString& n) { return QFile::link(t, n); },
       kTargetNotPlainFileMessage},
      {"hard link",
       [](const QString& t, const QString& n) {
         // POSIX link makes a hard link and returns 0 on success.
         return ::link(QFile::encodeName(t).constData(), QFile::encodeName(n).constData()) == 0;
       },
       kDatabaseInUseTargetMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swap);
    QString failed;
    // The file is made anew on each pass, so the export finds it existing and asks.
    WriteListTable(*rows, file, QStringLiteral("旧"), {}, failed);
    hooks.Messages.clear();
    hooks.SaveAnswers.push_back(Chosen(file));
    hooks.MessageAnswers.push_back(IDYES);
    bool swapped = false;
    // The hook runs while the question is open. std::exchange lets the swap happen only on its
    // first call.
    hooks.WhileMessageOpen = [&](const QString&) {
      if (std::exchange(swapped, true)) return;
      QFile::remove(file);
      ASSERT_TRUE(c.link(db.Path(), file));
    };
    EXPECT_FALSE(SaveQueryAsAccess(*rows, QStringLiteral("列表"), progress));
    hooks.WhileMessageOpen = nullptr;
    // The last message must name the file with the refusal that fits the kind of link.
    EXPECT_EQ(hooks.MessageTexts().last(), c.message.arg(file));
    // The working database must be byte for byte unchanged, proving nothing was written through
    // the link.
    EXPECT_EQ(FileBytes(db.Path()), working);
    // Only the link itself may remain: no copy or working file appears.
    EXPECT_EQ(DocsEntries(), QStringList{QStringLiteral("名单.mdb")});
    QFile::remove(file);
  }
}

TEST_F(ListExport, FailedDatabaseExportLeavesTheFileAsItWas) {
  const QString file = Docs(QStringLiteral("old.mdb"));
  fwtest::WriteBytes(file, QByteArray("not a database at all, but the user's file"));
  const QByteArray before = FileBytes(file);
  auto rows = Query(QStringLiteral("select * from t_list"));
  hooks.SaveAnswers.push_back(Chosen(file));
  hooks.MessageAnswers.push_back(IDYES); // use the file that exists
  EXPECT_FALSE(SaveQueryAsAccess(*rows, QStringLiteral("t"), progress));
  // Three messages are expected: the question, the error, and the text of the failed record.
  ASSERT_EQ(hooks.Messages.size(), 3u);
  EXPECT_TRUE(hooks.Messages[1].Text.startsWith(QStringLiteral("运行中发生错误：")));
  EXPECT_TRUE(hooks.Messages[1].Text.endsWith(QStringLiteral(",请与系统管理员或软件发行者联系。")));
  EXPECT_EQ(hooks.Messages[2].Text, QString()); // no record had been written yet
  EXPECT_EQ(progress.Events.last(), QStringLiteral("hide"));
  EXPECT_EQ(FileBytes(file), before);
  EXPECT_EQ(DocsEntries(), QStringList{QStringLiteral("old.mdb")});

  // A list whose fields cannot make a table: the file keeps its own tables.
  hooks.Messages.clear();
  auto plain = Query(QStringLiteral("select id from t_list"));
  const QString good = Docs(QStringLiteral("good.mdb"));
  QString failed;
  WriteListTable(*plain, good, QStringLiteral("keep"), {}, failed);
  const QByteArray goodBefore = FileBytes(good);
  // The two columns share one name, so no table can be made from them and the call must throw.
  auto twice = Query(QStringLiteral("select id, id from t_list"));
  EXPECT_ANY_THROW(WriteListTable(*twice, good, QStringLiteral("keep"), {}, failed));
  // The file must still match its bytes from before the failed call.
  EXPECT_EQ(FileBytes(good), goodBefore);
  EXPECT_EQ(DocsEntries(), (QStringList{QStringLiteral("good.mdb"), QStringLiteral("old.mdb")}));

  // A file with a virtual table (here of the list's name, which the export would drop), or
  // with a computed column (whose expression the engine's check would compute), is not
  // written into.
  const struct {
    const char* name;
    QStringList statements;
    QString refusal;
  } refused[] = {
      {"virtual.mdb", fwtest::DeclareVirtualTable(QStringLiteral("keep"), QStringLiteral("fts4"), QStringLiteral("id")),
       kVirtualTableRefusal},
      {"computed.mdb", {QStringLiteral("create table other (a INTEGER, b INTEGER AS (a * 2) NOT NULL)")}, kComputedColumnRefusal},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const QString target = Docs(QString::fromLatin1(c.name));
    // An empty file is given to the Jet connection, which makes it a database, and the schema is
    // then written with schema writes allowed.
    fwtest::WriteBytes(target, QByteArray());
    {
      // This connection lives only in the inner block, so the file is closed before its bytes are
      // read. Its name hides the fixture's db.
      TADOConnection db;
      db.SetConnectionString(JetConnectionString(target));
      db.Open();
      fwtest::AllowSchemaWrites(db);
      for (const QString& sql : c.statements) db.Execute(sql);
    }
    const QByteArray targetBefore = FileBytes(target);
    // The write must throw, and the error text must be exactly the refusal for that kind of file.
    try {
      WriteListTable(*plain, target, QStringLiteral("keep"), {}, failed);
      ADD_FAILURE() << "written";
    } catch (const std::exception& e) {
      EXPECT_EQ(ErrorText(e), c.refusal);
    }
    EXPECT_EQ(FileBytes(target), targetBefore);
  }
}

} // namespace
