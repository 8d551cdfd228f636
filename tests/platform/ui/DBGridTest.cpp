// The data-aware grid over a data set: the model follows the data set, the current row
// follows the record both ways, rows are marked by mouse and keys, titles report clicks
// and cells are painted through the grid's canvas.
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupMenu.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace fw;

// Each test gets a fresh database in a copied program folder with table t of ids 1..8 and names
// n1..n8, an unopened query ordered by id, and a grid filling a 400×300 form, bound through
// source.
class DBGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.FilePath("2014NB_qz.mdb") +
                           ";Mode=ReadWrite;");
    db.Open();
    // With ids 1..8 in order, record number equals id and row equals id minus one, until a sort or
    // delete.
    db.Execute("create table t (id integer primary key, name varchar(20))");
    for (int i = 1; i <= 8; ++i) db.Execute("insert into t (id, name) values (?, ?)", {i, QString("n%1").arg(i)});
    // The query is left closed; tests open it, so the grid starts with no rows.
    query.SQL().Add("select * from t order by id");
    source.SetDataSet(&query);
    grid = new TDBGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(TAlign::alClient);
    form.resize(400, 300);
    grid->SetDataSource(&source);
  }

  QAbstractItemModel& Model() const { return *grid->View()->model(); }
  QString Cell(int row, int column) const { return Model().index(row, column).data().toString(); }
  // Viewport coordinates, which the mouse helpers need.
  QPoint CellCentre(int row, int column = 0) const {
    return grid->View()->visualRect(Model().index(row, column)).center();
  }
  // Clicks column 0 of row; the modifiers drive Ctrl and Shift marking.
  void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, modifiers, CellCentre(row));
  }
  // Zero-based rows that carry a mark, in ascending order, found by asking SelectedRows about each
  // row of the query.
  std::vector<int> MarkedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < query.RowCount(); ++r)
      if (grid->SelectedRows().RowSelected(r)) rows.push_back(r);
    return rows;
  }
  // Clicks, key presses and visual rects need an exposed, laid-out view; data-only tests skip
  // this.
  void Show() {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  fwtest::ProgramFolderCopy folder;
  TADOConnection db;
  TADOQuery query{&db};
  TDataSource source;
  // Declared last, so the form is destroyed first, before the source, query and connection the
  // grid was bound to.
  TForm form{nullptr};
  TDBGrid* grid = nullptr;
};

TEST_F(DBGridTest, ModelFollowsTheDataSet) {
  EXPECT_EQ(Model().rowCount(), 0);
  query.Open();
  // Without columns of its own the grid shows every field.
  ASSERT_EQ(grid->Columns().Count(), 2);
  EXPECT_EQ(grid->Columns().State(), TDBGridColumnsState::csDefault);
  EXPECT_EQ(Model().rowCount(), 8);
  EXPECT_EQ(Cell(0, 1), "n1");

  // A row inserted behind the query's back shows only after Requery.
  db.Execute("insert into t (id, name) values (9, 'n9')");
  query.Requery();
  EXPECT_EQ(Model().rowCount(), 9);
  // A descending sort puts id 9 in row 0.
  query.SetSort("id DESC");
  EXPECT_EQ(Cell(0, 0), "9");
  // The filter is set while filtering is off, then switched on; ids 1 and 2 pass.
  query.SetFiltered(false);
  query.SetFilter("id < 3");
  query.SetFiltered(true);
  EXPECT_EQ(Model().rowCount(), 2);
  query.SetFiltered(false);

  // RecNo is one-based: record 4 is row 3.
  query.SetRecNo(4);
  query.Edit();
  query.FieldByName("name")->SetAsString("changed");
  query.Post();
  EXPECT_EQ(Cell(3, 1), "changed");
  // Delete removes the current record; row 3 then shows whatever the data set now holds at index
  // 3.
  query.Delete();
  EXPECT_EQ(Model().rowCount(), 8);
  EXPECT_EQ(Cell(3, 1), query.Text(3, 1));

  query.Close();
  EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(DBGridTest, ColumnsOfItsOwn) {
  TColumn* name = grid->Columns().Add();
  // The field is named in upper case and still matches: row 1, column 0 reads "n2".
  name->SetFieldName("NAME");
  name->Title().SetCaption("名称");
  name->SetWidth(90);
  TColumn* hidden = grid->Columns().Add();
  hidden->SetFieldName("id");
  hidden->SetVisible(false);
  TColumn* missing = grid->Columns().Add();
  missing->SetFieldName("nothing");
  query.Open();
  EXPECT_EQ(grid->Columns().State(), TDBGridColumnsState::csCustomized);
  // The hidden column stays in the model, so all three columns count; the view only hides column
  // 1.
  EXPECT_EQ(Model().columnCount(), 3);
  EXPECT_EQ(Model().headerData(0, Qt::Horizontal).toString(), "名称");
  EXPECT_EQ(Cell(1, 0), "n2");
  EXPECT_EQ(Cell(1, 2), "");  // a field the data set lacks shows nothing
  EXPECT_TRUE(grid->View()->isColumnHidden(1));
  EXPECT_EQ(grid->View()->horizontalHeader()->sectionSize(0), 90);
  // A title's colour follows FixedColor until set on the title itself; after that, changing
  // FixedColor to blue leaves it lime.
  EXPECT_EQ(name->Title().Color(), grid->FixedColor());
  grid->SetFixedColor(clRed);
  EXPECT_EQ(name->Title().Color(), clRed);
  name->Title().SetColor(clLime);
  grid->SetFixedColor(clBlue);
  EXPECT_EQ(name->Title().Color(), clLime);
  grid->Columns().Clear();
  EXPECT_EQ(Model().columnCount(), 0);
}

TEST_F(DBGridTest, CurrentRowFollowsTheRecordBothWays) {
  query.Open();
  query.SetRecNo(5);
  // Record 5 is row 4; setting the view to row 2 moves the query to record 3.
  EXPECT_EQ(grid->View()->currentIndex().row(), 4);
  grid->View()->setCurrentIndex(Model().index(2, 0));
  EXPECT_EQ(query.RecNo(), 3);
  Show();
  Click(6);
  EXPECT_EQ(query.RecNo(), 7);
}

TEST_F(DBGridTest, LargeDataSetIsReadOnDemand) {
  // Fourteen doublings of 8 rows give 8 × 2^14 = 131072, above the 100000 checked.
  for (int i = 0; i < 14; ++i) db.Execute("insert into t (name) select name from t");
  query.Open();
  const int rows = query.RowCount();
  ASSERT_GT(rows, 100000);
  EXPECT_EQ(Model().rowCount(), rows);
  Show();
  grid->View()->scrollToBottom();
  // Record rows-2 is row rows-3, near the far end of the data.
  query.SetRecNo(rows - 2);
  EXPECT_EQ(grid->View()->currentIndex().row(), rows - 3);
  query.Edit();
  query.FieldByName("name")->SetAsString("late");
  query.Post();
  EXPECT_EQ(Cell(rows - 3, 1), "late");
}

TEST_F(DBGridTest, MarkingRowsByMouseAndKeys) {
  // Marking needs both row select and multi-select.
  grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
  query.Open();
  Show();
  Click(1);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{1}));
  Click(3, Qt::ControlModifier);
  Click(5, Qt::ControlModifier);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{1, 3, 5}));
  Click(3, Qt::ControlModifier);  // toggles off: the current record goes to the nearest mark
  EXPECT_EQ(MarkedRows(), (std::vector<int>{1, 5}));
  // After row 3 is unmarked, the current record is record 2, which is row 1.
  EXPECT_EQ(query.RecNo(), 2);
  ASSERT_EQ(grid->SelectedRows().Count(), 2);
  // Items(1) is the second mark, row 5, so going to it gives record 6.
  query.GotoBookmark(grid->SelectedRows().Items(1));
  EXPECT_EQ(query.RecNo(), 6);

  // A plain click replaces the marks; Shift+click then marks rows 2..4.
  Click(2);
  Click(4, Qt::ShiftModifier);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{2, 3, 4}));

  // Shift+Down marks as it goes, Shift+Up takes back, a plain move starts afresh.
  Click(0);
  // From row 0, two Shift+Down mark rows 0..2; Shift+Up unmarks row 2 and leaves the cursor on row
  // 1 (record 2).
  QTest::keyClick(grid->View(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid->View(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{0, 1, 2}));
  QTest::keyClick(grid->View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(query.RecNo(), 2);
  // A Ctrl jump keeps the marks onto a marked row only; with Shift it marks from where
  // the marking starts (the current row after a plain move) to where it jumps.
  QTest::keyClick(grid->View(), Qt::Key_Home, Qt::ControlModifier);
  // Row 0 is marked, so the marks survive; Ctrl+End lands on unmarked row 7 and clears them.
  EXPECT_EQ(query.RecNo(), 1);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{0, 1}));
  QTest::keyClick(grid->View(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(query.RecNo(), 8);
  EXPECT_TRUE(MarkedRows().empty());
  // After two plain Down presses the cursor, and so the marking start, is row 4, which gives 4..7
  // with Shift+Ctrl+End.
  Click(2);
  QTest::keyClick(grid->View(), Qt::Key_Down);
  QTest::keyClick(grid->View(), Qt::Key_Down);
  EXPECT_TRUE(MarkedRows().empty());
  QTest::keyClick(grid->View(), Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(query.RecNo(), 8);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{4, 5, 6, 7}));
  QTest::keyClick(grid->View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(MarkedRows(), (std::vector<int>{4, 5, 6}));
  // A plain Up from row 6 clears the marks and lands on row 5, record 6.
  QTest::keyClick(grid->View(), Qt::Key_Up);
  EXPECT_EQ(query.RecNo(), 6);
  EXPECT_TRUE(MarkedRows().empty());

  // Marks follow their rows through a sort and vanish with them.
  Click(1);
  Click(2, Qt::ControlModifier);
  query.SetSort("id DESC");
  EXPECT_EQ(MarkedRows(), (std::vector<int>{5, 6}));
  db.Execute("delete from t where id = 2");
  query.Requery();
  EXPECT_EQ(MarkedRows(), (std::vector<int>{5}));
  query.Close();
  // Closing drops every mark.
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
}

// Shift with PageUp/PageDown/Home/End marks every row passed, as Shift+Up/Down do row by
// row: from where marking started to where the cursor stands, taking back what it leaves.
TEST_F(DBGridTest, ShiftJumpsMarkTheRowsTheyPass) {
  // Two doublings give 32 rows, so the last row is 31.
  for (int i = 0; i < 2; ++i) db.Execute("insert into t (name) select name from t");
  grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
  query.Open();
  Show();
  const int page = grid->VisibleRowCount(), last = query.RowCount() - 1;
  ASSERT_EQ(last, 31);
  ASSERT_LT(page, 20);
  struct Case {
    int start;
    std::vector<Qt::Key> keys;  // each with Shift
    int anchor, cursor;         // the marks run from anchor to cursor
  };
  // For example, starting at 0, two Shift+PageDown and one Shift+PageUp leave rows 0..page marked;
  // the rows passed beyond page are taken back.
  const Case cases[] = {{0, {Qt::Key_PageDown}, 0, page},
                        {0, {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}, 0, page},
                        {20, {Qt::Key_PageUp}, 20, 20 - page},
                        {5, {Qt::Key_End}, 5, last},
                        {5, {Qt::Key_End, Qt::Key_Home}, 5, 0},
                        {5, {Qt::Key_Down, Qt::Key_PageUp}, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SCOPED_TRACE(c.keys.size());
    // A plain click clears earlier marks and sets where marking starts.
    Click(c.start);
    for (Qt::Key key : c.keys) QTest::keyClick(grid->View(), key, Qt::ShiftModifier);
    std::vector<int> wanted;
    // Every row between anchor and cursor, inclusive, in ascending order.
    for (int r = std::min(c.anchor, c.cursor); r <= std::max(c.anchor, c.cursor); ++r) wanted.push_back(r);
    EXPECT_EQ(MarkedRows(), wanted);
    EXPECT_EQ(query.RecNo(), c.cursor + 1);
  }
  // A plain PageDown clears the marks.
  QTest::keyClick(grid->View(), Qt::Key_PageDown);
  EXPECT_TRUE(MarkedRows().empty());
}

TEST_F(DBGridTest, TitleAndCellClicksAndKeysReachTheEvents) {
  query.Open();
  Show();
  QString titled, clicked;
  int doubleClicks = 0;
  std::vector<WORD> keysUp;
  grid->OnTitleClick = [&](TColumn* column) { titled = column->FieldName(); };
  grid->OnCellClick = [&](TColumn* column) { clicked = column->FieldName(); };
  grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
  grid->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { keysUp.push_back(key); };
  QHeaderView* header = grid->View()->horizontalHeader();
  // Five pixels into the second section at half the header's height hits the name title.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(titled, "name");
  QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 0));
  EXPECT_EQ(clicked, "id");
  QTest::mouseDClick(grid->View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 0));
  EXPECT_EQ(doubleClicks, 1);
  QTest::keyClick(grid->View(), Qt::Key_Return);
  QTest::keyClick(grid->View(), Qt::Key_Insert);
  // Each key pressed and released on the grid reports its Windows virtual-key code in order.
  EXPECT_EQ(keysUp, (std::vector<WORD>{VK_RETURN, VK_INSERT}));
  // The release of a key pressed elsewhere (Enter that closed a message box over the
  // list) is no key of the list's.
  QTest::keyRelease(grid->View(), Qt::Key_Return);
  QTest::keyRelease(grid->View(), Qt::Key_Delete);
  // Releases without a matching press are not reported.
  EXPECT_EQ(keysUp, (std::vector<WORD>{VK_RETURN, VK_INSERT}));

  auto* menu = new TPopupMenu(&form);
  int popups = 0;
  menu->OnPopup = [&](TObject*) { ++popups; };
  grid->SetPopupMenu(menu);
  // The event goes straight to the viewport over row 1; the grid's popup menu is then raised once
  // and hidden afterwards.
  QContextMenuEvent event(QContextMenuEvent::Mouse, CellCentre(1), grid->View()->viewport()->mapToGlobal(CellCentre(1)));
  QApplication::sendEvent(grid->View()->viewport(), &event);
  EXPECT_EQ(popups, 1);
  menu->Menu()->hide();
}

TEST_F(DBGridTest, CellsArePaintedThroughTheCanvas) {
  // With row select and always-show-selection, the current row is painted in the highlight colour.
  grid->SetOptions(grid->Options() | dgRowSelect | dgAlwaysShowSelection);
  query.Open();
  std::vector<int> drawnRecords;
  // With default drawing off, the handler paints each cell: an unselected record 2 gets red,
  // others lime, then DefaultDrawColumnCell fills with that brush.
  grid->SetDefaultDrawing(false);
  grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
    // Records one entry per painted row, taken from column 1.
    if (dataCol == 1) drawnRecords.push_back(grid->DrawingRecNo());
    if (!(state & gdSelected)) grid->Canvas().Brush().SetColor(grid->DrawingRecNo() == 2 ? clRed : clLime);
    grid->DefaultDrawColumnCell(rect, dataCol, column, state);
  };
  Show();
  const QImage image = grid->View()->viewport()->grab().toImage();
  const auto colourAt = [&](int row) {
    const QRect r = grid->View()->visualRect(Model().index(row, 1));
    // Four pixels in from the cell's right edge at mid-height, away from the text.
    const QRgb c = image.pixel(r.right() - 4, r.center().y());
    return RGB(qRed(c), qGreen(c), qBlue(c));
  };
  // Row 0 is the current record 1 and gets the highlight; row 1 is record 2, red; row 2 is record
  // 3, lime.
  EXPECT_EQ(colourAt(0), ColorToRGB(clHighlight));  // the current row
  EXPECT_EQ(colourAt(1), clRed);
  EXPECT_EQ(colourAt(2), clLime);
  EXPECT_NE(std::find(drawnRecords.begin(), drawnRecords.end(), 3), drawnRecords.end());
  // Outside drawing the record number is the data set's.
  query.SetRecNo(5);
  // Outside painting, DrawingRecNo reports the data set's current record.
  EXPECT_EQ(grid->DrawingRecNo(), 5);
}

} // namespace
