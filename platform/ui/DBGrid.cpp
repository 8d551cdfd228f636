/*
 * A read-only data grid control built on a Qt table view. The grid owns a TDBGridModel, a
 * GridView, two Header views and a Delegate; data cells, title sections and indicator sections are
 * painted by grid methods through a canvas. Mouse and key input flows from the view into the grid,
 * which moves the data set's record. Data-link notices flow back through DataLinkEvent to
 * SyncCurrentRow, which puts the view's current index on that record. The flags ownMove_, syncing_
 * and laying_ stop these two directions from feeding each other. With dgMultiSelect, TBookmarkList
 * keeps the marked rows as a sorted row vector paired with bookmarks, and maps them back to rows
 * after the data set changes.
 */
#include "platform/ui/DBGrid.h"

#include "platform/ui/DBGridModel.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

namespace fw {

namespace {

// Width in pixels of the indicator column, used both for the vertical header's size hint and its
// fixed width.
constexpr int kIndicatorWidth = 11;
constexpr int kTextMargin = 2;
// Colour of the one-pixel column and row lines in data cells; title and indicator lines are drawn
// in black instead.
constexpr TColor kLineColor = clSilver;

// Any button other than right or middle, including extra buttons, is reported as the left button.
TMouseButton ButtonFromQt(Qt::MouseButton button) {
  switch (button) {
  case Qt::RightButton: return TMouseButton::mbRight;
  case Qt::MiddleButton: return TMouseButton::mbMiddle;
  default: return TMouseButton::mbLeft;
  }
}

// The raised edge of a fixed cell: light top and left, shadow bottom and right.
void DrawRaisedEdge(TCanvas& canvas, const TRect& r) {
  // Right - 1 and Bottom - 1 keep the edge lines on the last pixel column and row inside the
  // rectangle.
  canvas.Pen().SetColor(clBtnHighlight);
  canvas.MoveTo(r.Left, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Top);
  canvas.LineTo(r.Right - 1, r.Top);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.MoveTo(r.Right - 1, r.Top);
  canvas.LineTo(r.Right - 1, r.Bottom - 1);
  canvas.LineTo(r.Left - 1, r.Bottom - 1);
}

// Anchor x for TextRect. For Left 10 and Right 74: centred gives 10 + 64 / 2 = 42, right-justified
// gives 74 - 2 - 1 = 71, and left gives 12.
int TextX(const TRect& r, TAlignment alignment) {
  switch (alignment) {
  case TAlignment::taCenter: return r.Left + r.Width() / 2;
  case TAlignment::taRightJustify: return r.Right - kTextMargin - 1;
  default: return r.Left + kTextMargin;
  }
}

} // namespace

// ---- the Qt parts ----------------------------------------------------------------

// The title row: each title painted by the grid through a canvas.
class TDBGrid::Header : public QHeaderView {
public:
  // Only the title row is clickable, which feeds sectionClicked into TitleClick. A minimum section
  // size of 0 lets ApplyLayout apply any column width unchanged.
  Header(TDBGrid& grid, Qt::Orientation orientation) : QHeaderView(orientation), grid_(grid) {
    setSectionsClickable(orientation == Qt::Horizontal);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setSectionsMovable(false);
    setMinimumSectionSize(0);
  }

  // The indicator asks only for its width; its height is set by the table view.
  QSize sizeHint() const override {
    if (orientation() == Qt::Vertical) return {kIndicatorWidth, 0};
    return QHeaderView::sizeHint();
  }

protected:
  // The painter is saved and restored around the grid's painting, so pen, brush and font changes
  // do not carry into the next section.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    painter->save();
    if (orientation() == Qt::Horizontal)
      grid_.PaintTitle(*painter, rect, logicalIndex);
    else
      grid_.PaintIndicator(*painter, rect, logicalIndex);
    painter->restore();
  }

  // The inner scope ends this QPainter before the base class opens its own on the same viewport,
  // since a device takes one active painter at a time.
  void paintEvent(QPaintEvent* event) override {
    // The part beyond the last title or row is the fixed colour, as the grid's.
    {
      QPainter p(viewport());
      p.fillRect(viewport()->rect(), ToQColor(grid_.FixedColor()));
    }
    QHeaderView::paintEvent(event);
  }

private:
  TDBGrid& grid_;
};

// Cells: painted by the grid through its Canvas().
class TDBGrid::Delegate : public QAbstractItemDelegate {
public:
  explicit Delegate(TDBGrid& grid) : grid_(grid) {}

  // The option's selection and focus flags are ignored; PaintCell decides the look from the grid's
  // own state.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    grid_.PaintCell(*painter, option.rect, index.row(), index.column());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // Columns beyond the collection get 64, the same default section width that ApplyLayout sets.
    const int width = index.column() < grid_.Columns().Count() ? grid_.Columns().Items(index.column())->Width() : 64;
    return {width, grid_.DefaultRowHeight()};
  }

private:
  TDBGrid& grid_;
};

// The table view: mouse input on the cells is the grid's; keys reach the grid's KeyDown
// through the control's key filter first.
class TDBGrid::GridView : public QTableView {
public:
  explicit GridView(TDBGrid& grid) : grid_(grid) {}

protected:
  // Only a change of row moves the data set; a column change just repaints. Both viewports repaint
  // because the highlight and the indicator arrow follow the current row.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.row() != previous.row()) grid_.ViewCurrentChanged(current.row());
    viewport()->update();
    if (verticalHeader()) verticalHeader()->viewport()->update();
  }

  // Focus changes repaint because Highlighted and the gdFocused state depend on hasFocus.
  void focusInEvent(QFocusEvent* event) override {
    QTableView::focusInEvent(event);
    viewport()->update();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QTableView::focusOutEvent(event);
    viewport()->update();
  }

  // The base press handler is not called, so the view never moves its current index itself. The
  // record moves only through CellMouseDown. QPointer detects the view being destroyed by a
  // handler, so no member is touched afterwards.
  void mousePressEvent(QMouseEvent* event) override {
    QPointer<QWidget> self(this);
    const QPoint p = event->position().toPoint();
    const QPoint inGrid = viewport()->mapTo(&grid_, p);
    const TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
    setFocus(Qt::MouseFocusReason);
    // A press below the last row gives row -1: CellMouseDown is skipped, but MouseDown still fires
    // with grid coordinates.
    const int row = rowAt(p.y());
    const int column = columnAt(p.x());
    if (row >= 0 && event->button() != Qt::MiddleButton) grid_.CellMouseDown(row, column, ButtonFromQt(event->button()), shift);
    if (!self) return;
    pressedRow_ = row;
    pressedColumn_ = column;
    grid_.MouseDown(ButtonFromQt(event->button()), shift, inGrid.x(), inGrid.y());
    event->accept();
  }

  // MouseUp fires first. CellClick follows only for a left release on the same valid cell as the
  // press. Resetting pressedRow_ keeps a later release without a press from clicking.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QPointer<QWidget> self(this);
    const QPoint p = event->position().toPoint();
    const QPoint inGrid = viewport()->mapTo(&grid_, p);
    grid_.MouseUp(ButtonFromQt(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), inGrid.x(),
                  inGrid.y());
    if (!self) return;
    if (event->button() == Qt::LeftButton && pressedRow_ >= 0 && rowAt(p.y()) == pressedRow_ &&
        columnAt(p.x()) == pressedColumn_ && pressedColumn_ >= 0 && pressedColumn_ < grid_.Columns().Count())
      grid_.CellClick(grid_.Columns().Items(pressedColumn_));
    pressedRow_ = -1;
    event->accept();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint inGrid = viewport()->mapTo(&grid_, event->position().toPoint());
    grid_.MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), inGrid.x(), inGrid.y());
    event->accept();
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // Clearing the press here keeps the release that ends a double click from also firing
    // CellClick.
    pressedRow_ = -1;
    if (event->button() == Qt::LeftButton && rowAt(event->position().toPoint().y()) >= 0) grid_.DblClick();
    event->accept();
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    bool handled = false;
    // The grid's handler decides; an unhandled event is left unaccepted so Qt passes it on to the
    // parent.
    grid_.DoContextPopup({event->globalPos().x(), event->globalPos().y()}, handled);
    event->setAccepted(handled);
  }

private:
  TDBGrid& grid_;
  // -1 means no press is pending a click.
  int pressedRow_ = -1;
  int pressedColumn_ = -1;
};

// ---- marked rows -----------------------------------------------------------------

bool TBookmarkList::RowSelected(int row) const {
  // rows_ is kept sorted ascending without duplicates, which binary_search needs.
  return std::binary_search(rows_.begin(), rows_.end(), row);
}

// rows_ and items_ are parallel: the same offset holds a row and its bookmark. With rows_ {2,5},
// marking 4 finds offset 1, inserts the bookmark at items_[1], and rows_ becomes {2,4,5}. Rows
// outside the active data set are ignored, and a call that changes nothing does not repaint.
void TBookmarkList::SetRowSelected(int row, bool value) {
  TDataSet* ds = grid_.DataSet();
  if (!ds || !ds->Active() || row < 0 || row >= ds->RowCount()) return;
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
  const bool present = at != rows_.end() && *at == row;
  if (value == present) return;
  const auto offset = at - rows_.begin();
  if (value) {
    items_.insert(items_.begin() + offset, ds->RowBookmark(row));
    rows_.insert(at, row);
  } else {
    items_.erase(items_.begin() + offset);
    rows_.erase(at);
  }
  Changed();
}

bool TBookmarkList::CurrentRowSelected() const {
  const int row = grid_.CurrentRow();
  // CurrentRow is -1 without an active data set, which counts as unmarked.
  return row >= 0 && RowSelected(row);
}

// A current row of -1 is rejected by SetRowSelected's range check.
void TBookmarkList::SetCurrentRowSelected(bool value) { SetRowSelected(grid_.CurrentRow(), value); }

void TBookmarkList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  rows_.clear();
  Changed();
}

// Stored bookmarks are mapped back to rows by the data set; this repaints even when nothing moved,
// and an inactive data set clears the marks.
void TBookmarkList::Refresh() {
  TDataSet* ds = grid_.DataSet();
  if (!ds || !ds->Active()) {
    Clear();
    return;
  }
  std::vector<int> rows = ds->BookmarkRows(items_);
  // Bookmarks that no longer find a row come back as -1 and are dropped.
  rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
  std::sort(rows.begin(), rows.end());
  // Two bookmarks resolving to the same row leave one entry, keeping rows_ free of duplicates.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Fresh bookmarks of this snapshot find their rows at once next time.
  items_.clear();
  for (int row : rows) items_.push_back(ds->RowBookmark(row));
  rows_ = std::move(rows);
  Changed();
}

void TBookmarkList::Changed() {
  // view_ is checked because marks can change before the view exists.
  if (grid_.view_) grid_.view_->viewport()->update();
}

// ---- grid ------------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* owner)
    : TCustomControl(owner), columns_(this), selectedRows_(*this),
      options_(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
               dgCancelOnExit) {
  SetParentColor(false);
  SetColor(clWindow);
  resize(320, 120);
  // The model is created before the view so it can be set on it below.
  model_ = std::make_unique<TDBGridModel>(*this);
  view_ = new GridView(*this);
  view_->setHorizontalHeader(new Header(*this, Qt::Horizontal));
  view_->setVerticalHeader(new Header(*this, Qt::Vertical));
  view_->setItemDelegate(new Delegate(*this));
  view_->setModel(model_.get());
  // Qt's selection model stays empty; Highlighted alone decides which cells look selected.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  // Whole rows, so that a press on a title does not make the top visible row the current
  // one (the table view's column selection): a title click sorts, it moves no record.
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // No editing triggers: the grid is read-only, as SetOptions also enforces by stripping
  // dgEditing.
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setCornerButtonEnabled(false);
  view_->setTabKeyNavigation(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Per-item vertical scrolling keeps a whole row at the top of the viewport, which KeyDown's
  // rowAt(0) relies on.
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are fixed at DefaultRowHeight, and a minimum of 1 keeps Qt's default minimum from raising
  // small heights.
  view_->verticalHeader()->setMinimumSectionSize(1);
  AdoptInner(view_);
  SetTabStop(true);

  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
    if (section >= 0 && section < columns_.Count()) TitleClick(columns_.Items(section));
  });
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionResized, view_,
                   [this](int section, int, int size) {
                     // ApplyLayout's own resizeSection calls arrive while laying_ is set and are
                     // ignored, so only user drags write widths back. laying_ is held during the
                     // write so any layout pass reached from it is skipped.
                     if (laying_ || section < 0 || section >= columns_.Count()) return;
                     // The user dragged a title edge: the column keeps the width.
                     laying_ = true;
                     columns_.Items(section)->width_ = size;
                     laying_ = false;
                   });
  QObject::connect(view_->verticalHeader(), &QHeaderView::sectionPressed, view_, [this](int row) {
    // A press on an indicator section moves to that row as a left click, taking the modifiers from
    // the keyboard since no mouse event is at hand.
    CellMouseDown(row, -1, TMouseButton::mbLeft, ShiftStateFromQt(QGuiApplication::keyboardModifiers()));
  });
  // TitleHeight depends on the title font, so a font change relays out the title row.
  titleFont_.OnChange = [this](TFont&) { ApplyLayout(); };
  ApplyLayout();
  ApplyLook();
}

TDBGrid::~TDBGrid() {
  // The model goes first, while the grid is whole: it leaves its data source.
  if (view_) view_->setModel(nullptr);
  model_.reset();
}

TDataSource* TDBGrid::DataSource() const { return model_->TDataLink::DataSource(); }

void TDBGrid::SetDataSource(TDataSource* source) { model_->SetDataSource(source); }

// model_ is null once the destructor has reset it, so this answers null rather than failing.
TDataSet* TDBGrid::DataSet() const { return model_ ? model_->DataSet() : nullptr; }

QTableView* TDBGrid::View() const { return view_; }

// Turning dgMultiSelect off drops all marks. The early-out compares the requested options, so a
// request differing only in dgEditing still relays out.
void TDBGrid::SetOptions(TDBGridOptions options) {
  if (options == options_) return;
  const bool multi = options_ & dgMultiSelect;
  options_ = options & ~unsigned(dgEditing);  // read-only grid
  if (multi && !(options_ & dgMultiSelect)) selectedRows_.Clear();
  ApplyLayout();
  view_->viewport()->update();
}

void TDBGrid::SetDefaultDrawing(bool value) {
  if (value == defaultDrawing_) return;
  defaultDrawing_ = value;
  Invalidate();
  view_->viewport()->update();
}

void TDBGrid::SetFixedColor(TColor value) {
  if (value == fixedColor_) return;
  fixedColor_ = value;
  ApplyLook();
}

int TDBGrid::DefaultRowHeight() const {
  // Font height plus 3, plus 1 for the row line: a 13-pixel font gives 16, or 17 with dgRowLines.
  const int height = QFontMetrics(Font().ToQFont()).height() + 3;
  return height + ((options_ & dgRowLines) ? 1 : 0);
}

int TDBGrid::TitleHeight() const {
  // The tallest of the grid's title font and every column's title font, hidden columns included,
  // plus 4 and the line pixel.
  int height = QFontMetrics(titleFont_.ToQFont()).height();
  for (int i = 0; i < columns_.Count(); ++i)
    height = std::max(height, QFontMetrics(columns_.Items(i)->Title().Font().ToQFont()).height());
  return height + 4 + ((options_ & dgRowLines) ? 1 : 0);
}

int TDBGrid::VisibleRowCount() const {
  // The divisor is at least 1, and the answer is at least 1: a 100-pixel viewport with 17-pixel
  // rows gives 5.
  const int rowHeight = std::max(1, DefaultRowHeight());
  return std::max(1, view_->viewport()->height() / rowHeight);
}

// The result is in the grid's own coordinates, clipped to the viewport; an invalid index or an
// off-screen cell gives an empty rectangle.
TRect TDBGrid::CellRect(int column, int row) const {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return {};
  const QRect r = view_->visualRect(index).intersected(view_->viewport()->rect());
  if (r.isEmpty()) return {};
  return TRect::FromQt(QRect(view_->viewport()->mapTo(this, r.topLeft()), r.size()));
}

TColumn* TDBGrid::ColumnAt(int x) const {
  // x is in grid coordinates and is mapped into the viewport; positions beyond the columns give
  // null.
  const int viewX = view_->viewport()->mapFrom(this, QPoint(x, 0)).x();
  const int column = view_->columnAt(viewX);
  return column >= 0 && column < columns_.Count() ? columns_.Items(column) : nullptr;
}

QString TDBGrid::CellText(int row, int column) const { return model_->CellText(row, column); }

int TDBGrid::CurrentRow() const {
  TDataSet* ds = DataSet();
  // -1 when the link is inactive or there is no data set.
  return model_->Active() && ds ? ds->CurrentRow() : -1;
}

// While PaintCell runs, the 1-based number of the row being painted (row 4 gives 5); otherwise the
// data set's RecNo, or 0 when inactive.
int TDBGrid::DrawingRecNo() const {
  if (drawingRow_ >= 0) return drawingRow_ + 1;
  TDataSet* ds = DataSet();
  return ds && ds->Active() ? ds->RecNo() : 0;
}

// ---- layout ----------------------------------------------------------------------

void TDBGrid::ApplyLayout() {
  // view_ is checked because font callbacks can arrive before the constructor has made the view.
  if (!view_) return;
  // laying_ makes the sectionResized handler ignore the widths set below and ColumnsChanged return
  // early.
  laying_ = true;
  QHeaderView* titles = view_->horizontalHeader();
  QHeaderView* indicator = view_->verticalHeader();
  titles->setVisible(options_ & dgTitles);
  titles->setFixedHeight(TitleHeight());
  // Users can drag title edges only with dgColumnResize.
  titles->setSectionResizeMode((options_ & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
  indicator->setVisible(options_ & dgIndicator);
  indicator->setFixedWidth(kIndicatorWidth);
  indicator->setDefaultSectionSize(DefaultRowHeight());
  titles->setDefaultSectionSize(64);
  // The loop is bounded by both counts, so columns the model does not yet have are skipped.
  for (int i = 0; i < columns_.Count() && i < model_->columnCount(); ++i) {
    const TColumn* column = columns_.Items(i);
    view_->setColumnHidden(i, !column->Visible());
    if (column->Visible()) titles->resizeSection(i, column->Width());
  }
  laying_ = false;
  titles->viewport()->update();
  view_->viewport()->update();
}

void TDBGrid::ApplyLook() {
  // Both headers use the fixed colour for Button and Window; Header::paintEvent also fills the
  // area beyond the sections with it.
  for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
    QPalette palette = header->palette();
    palette.setColor(QPalette::Button, ToQColor(fixedColor_));
    palette.setColor(QPalette::Window, ToQColor(fixedColor_));
    header->setPalette(palette);
    header->viewport()->update();
  }
  view_->viewport()->update();
}

void TDBGrid::FontChanged() {
  TCustomControl::FontChanged();
  ApplyLayout();
}

void TDBGrid::ColorChanged() {
  TCustomControl::ColorChanged();
  if (view_) view_->viewport()->update();
}

void TDBGrid::ColumnChanged(bool layout) {
  // Changes made inside a columns_ update are only marked pending.
  if (columns_.Updating()) {
    columns_.MarkPending();
    return;
  }
  // A layout change rebuilds through ColumnsChanged; any other change just repaints titles and
  // cells.
  if (layout) {
    ColumnsChanged();
    return;
  }
  view_->horizontalHeader()->viewport()->update();
  view_->viewport()->update();
}

void TDBGrid::ColumnsChanged() {
  // The model is told first so its column count is right before ApplyLayout walks it; the current
  // row is then placed again.
  if (laying_) return;
  model_->ColumnsChanged();
  ApplyLayout();
  SyncCurrentRow();
}

void TDBGrid::RefreshDefaultColumns() {
  // Only default-state columns are rebuilt from the field names; an inactive link gives an empty
  // list.
  if (columns_.State() != TDBGridColumnsState::csDefault) return;
  TDataSet* ds = model_->Active() ? DataSet() : nullptr;
  columns_.RebuildDefault(ds ? ds->FieldNames() : QStringList());
}

// ---- following the data set -----------------------------------------------------

void TDBGrid::DataLinkChanged() {
  // A new data source remaps marks and forgets the Shift-selection anchor.
  selectedRows_.Refresh();
  selecting_ = false;
  anchorRow_ = -1;
  ApplyLayout();
  SyncCurrentRow();
}

void TDBGrid::DataLinkEvent(const TDataNotice& notice) {
  switch (notice.Event) {
  case TDataEvent::DataSetChange:
    selecting_ = false;
    anchorRow_ = -1;
    selectedRows_.Refresh();
    ApplyLayout();
    SyncCurrentRow();
    break;
  // Inserts and deletes shift row numbers, so marks are remapped from their bookmarks.
  case TDataEvent::RecordInserted:
  case TDataEvent::RecordDeleted:
    selectedRows_.Refresh();
    SyncCurrentRow();
    break;
  case TDataEvent::Scroll:
    // Moves made by the grid itself set ownMove_ and keep their marks; moves from elsewhere drop
    // marks off the new record.
    if (!ownMove_) ForgetMarksOffCurrentRow();
    SyncCurrentRow();
    break;
  default:
    view_->viewport()->update();
    break;
  }
}

// Puts the view's current row on the data set's record and shows it.
void TDBGrid::SyncCurrentRow() {
  if (!view_) return;
  const int row = CurrentRow();
  // syncing_ makes ViewCurrentChanged ignore the index change below, which would otherwise call
  // SetRecNo back.
  syncing_ = true;
  if (row < 0) {
    view_->selectionModel()->clearCurrentIndex();
  } else {
    int column = view_->currentIndex().column();
    // The current column is kept unless it is hidden or unset; then the column at the left edge of
    // the title row is used, or 0.
    if (column < 0 || view_->isColumnHidden(column)) column = view_->horizontalHeader()->logicalIndexAt(0);
    if (column < 0) column = 0;
    const QModelIndex index = model_->index(row, column);
    if (index.isValid()) {
      // NoUpdate moves only the current index and leaves the selection alone.
      view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      view_->scrollTo(index);
    }
  }
  syncing_ = false;
  view_->viewport()->update();
  view_->verticalHeader()->viewport()->update();
}

// The data set was moved by someone else (the entry form's record buttons, a search, a
// requery): as after a plain move in the grid, marks that do not hold the new record are
// dropped, so the rows shown selected stay the rows the list's actions take.
void TDBGrid::ForgetMarksOffCurrentRow() {
  // Marks are kept when there are none to drop or when the new record is among them.
  if (!(options_ & dgMultiSelect) || selectedRows_.Count() == 0 || selectedRows_.CurrentRowSelected()) return;
  selectedRows_.Clear();
  selecting_ = false;
  anchorRow_ = -1;
}

void TDBGrid::ViewCurrentChanged(int row) {
  // Index changes made by SyncCurrentRow are not echoed back to the data set.
  if (syncing_) return;
  TDataSet* ds = DataSet();
  if (!ds || !model_->Active() || row < 0 || row == ds->CurrentRow()) return;
  // ownMove_ keeps the Scroll notice from dropping marks; the rollback restores it even if
  // SetRecNo throws. View rows are 0-based and RecNo is 1-based.
  const QScopedValueRollback<bool> own(ownMove_, true);
  ds->SetRecNo(row + 1);
}

// Moves the data set to `row` (clamped to the rows there are).
void TDBGrid::MoveTo(int row, TShiftState, bool) {
  // The shift and flag parameters are unused. With 10 rows, row 15 clamps to 9 and calls
  // SetRecNo(10). A move to the current row is skipped.
  TDataSet* ds = DataSet();
  if (!ds || !model_->Active() || ds->RowCount() == 0) return;
  row = std::clamp(row, 0, ds->RowCount() - 1);
  const QScopedValueRollback<bool> own(ownMove_, true);
  if (row != ds->CurrentRow()) ds->SetRecNo(row + 1);
}

// ---- mouse and keys --------------------------------------------------------------

void TDBGrid::CellMouseDown(int row, int, TMouseButton button, TShiftState shift) {
  // Focus comes first, then the move. After that, only multi-select needs the mark logic below.
  if (!model_->Active() || button == TMouseButton::mbMiddle) return;
  view_->setFocus(Qt::MouseFocusReason);
  const int previous = CurrentRow();
  MoveTo(row, shift, false);
  if (!(options_ & dgMultiSelect)) return;
  // Clearing selecting_ makes the next Shift+Up/Down start a fresh anchor.
  selecting_ = false;
  if (shift & ssCtrl) {
    selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
    // A row unmarked while others stay marked hands the current record to the nearest of
    // them: the current record is always one the list shows selected.
    if (!selectedRows_.CurrentRowSelected() && selectedRows_.Count() > 0)
      MoveTo(NearestMarkedRow(CurrentRow()), 0, false);
    anchorRow_ = CurrentRow();
  } else if ((shift & ssShift) && button == TMouseButton::mbLeft) {
    // A range from the last marked or current row to the clicked one.
    MarkRange(anchorRow_ >= 0 ? anchorRow_ : previous, CurrentRow());
  } else {
    selectedRows_.Clear();
    selectedRows_.SetCurrentRowSelected(true);
    anchorRow_ = CurrentRow();
  }
}

// Marks every row from `from` to `to`, both included, beside the marks there are.
void TDBGrid::MarkRange(int from, int to) {
  // The order of the ends does not matter: from 7 to 3 marks rows 3 to 7.
  for (int r = std::min(from, to); r <= std::max(from, to); ++r) selectedRows_.SetRowSelected(r, true);
}

// The marked row closest to `row` (the earlier one of two as close); some row is marked.
int TDBGrid::NearestMarkedRow(int row) const {
  // The list must not be empty, since an empty list would dereference its end. With rows {2,8}:
  // row 5 ties at 3 each way and gives 2; row 1 gives 2; row 9 gives 8.
  const std::vector<int>& rows = selectedRows_.Rows();
  const auto after = std::lower_bound(rows.begin(), rows.end(), row);
  if (after == rows.begin()) return *after;
  if (after == rows.end() || row - *(after - 1) <= *after - row) return *(after - 1);
  return *after;
}

// After a Ctrl+key jump: with Shift the marks reach from where marking started to the new
// row, and Shift+Up/Down go on from there; without, the marks stay only when the new row
// is one of them, as after a plain move.
void TDBGrid::MarksAfterJump(int from, bool extend) {
  if (!(options_ & dgMultiSelect)) return;
  if (!extend) {
    ForgetMarksOffCurrentRow();
    return;
  }
  MarkRange(from, CurrentRow());
  anchorRow_ = from;
  selecting_ = true;
}

void TDBGrid::TitleClick(TColumn* column) {
  if (OnTitleClick) OnTitleClick(column);
}

void TDBGrid::CellClick(TColumn* column) {
  if (OnCellClick) OnCellClick(column);
}

void TDBGrid::KeyDown(WORD& key, TShiftState shift) {
  // The base handler runs first so an OnKeyDown handler can zero the key.
  TCustomControl::KeyDown(key, shift);
  TDataSet* ds = DataSet();
  if (!key || !ds || !model_->Active()) return;
  // ownMove_ is held for the whole handler so the data set's Scroll notices leave the marks to
  // this code.
  const QScopedValueRollback<bool> own(ownMove_, true);
  const int current = CurrentRow();
  const int top = view_->rowAt(0);
  // When the viewport reaches past the last row, rowAt returns -1 and the last row stands in as
  // the bottom.
  const int bottom = std::max(top, view_->rowAt(view_->viewport()->height() - 1) < 0
                                       ? ds->RowCount() - 1
                                       : view_->rowAt(view_->viewport()->height() - 1));
  auto clearMarks = [this] {
    if (!(options_ & dgMultiSelect)) return;
    selectedRows_.Clear();
    selecting_ = false;
    anchorRow_ = -1;
  };
  // One step up or down; with Shift the marks follow the cursor from where it started.
  auto step = [&](int direction) {
    bool markAfter = false;
    if (options_ & dgMultiSelect) {
      if (shift & ssShift) {
        if (!selecting_) {
          anchorRow_ = current;
          selectedRows_.SetCurrentRowSelected(true);
          selecting_ = true;
          markAfter = true;
        } else {
          // Moving toward the anchor unmarks the row being left; moving away from it, or off it,
          // marks the row reached. With anchor 5 and current 7, Up unmarks 7 and moves to 6, while
          // Down moves to 8 and marks it.
          const int compare = current < anchorRow_ ? -1 : (current > anchorRow_ ? 1 : 0);
          markAfter = compare != -direction;
          if (!markAfter) selectedRows_.SetCurrentRowSelected(false);
        }
      } else {
        clearMarks();
      }
    }
    ds->MoveBy(direction);
    if (markAfter) selectedRows_.SetCurrentRowSelected(true);
  };

  if (shift & ssCtrl) {
    // The start of marking is read before the move changes the current row.
    const int from = anchorRow_ >= 0 ? anchorRow_ : current;
    switch (key) {
    case VK_UP:
    case VK_PRIOR: MoveTo(top < 0 ? 0 : top, shift, false); break;
    case VK_DOWN:
    case VK_NEXT: MoveTo(bottom, shift, false); break;
    case VK_HOME: ds->First(); break;
    case VK_END: ds->Last(); break;
    // Other Ctrl keys return with the key untouched, so they stay unhandled.
    default: return;
    }
    key = 0;
    MarksAfterJump(from, shift & ssShift);
    return;
  }
  // A jump of several rows; with Shift the marks follow the cursor from where marking
  // started, as Shift+Up/Down take them row by row.
  auto jump = [&](auto move) {
    const bool extend = (options_ & dgMultiSelect) && (shift & ssShift);
    if (!extend) clearMarks();
    // A Shift jump keeps an anchor already in use; otherwise marking starts from the row before
    // the move.
    const int anchor = extend && selecting_ ? anchorRow_ : current;
    move();
    if (extend) MarksFollowCursor(anchor, current);
  };
  switch (key) {
  case VK_UP: step(-1); break;
  case VK_DOWN: step(1); break;
  case VK_PRIOR: jump([&] { ds->MoveBy(-VisibleRowCount()); }); break;
  case VK_NEXT: jump([&] { ds->MoveBy(VisibleRowCount()); }); break;
  case VK_HOME: jump([&] { ds->First(); }); break;
  case VK_END: jump([&] { ds->Last(); }); break;
  default: return;
  }
  // A zero key tells the caller the key was handled.
  key = 0;
}

// After a Shift jump from `from`: the rows from `anchor` to the current row are marked,
// and those from `anchor` to `from` that lie beyond the current row are not any more.
void TDBGrid::MarksFollowCursor(int anchor, int from) {
  // With anchor 5, a PgUp from 9 to 3 unmarks 9, 8, 7 and 6, then marks 3 to 5. With anchor 5, a
  // PgDn from 2 to 8 unmarks 4, 3 and 2, then marks 5 to 8.
  const int to = CurrentRow();
  // From the far end inwards, so that each mark taken off is near the end of the list.
  if (from > anchor)
    for (int r = from; r > std::max(anchor, to); --r) selectedRows_.SetRowSelected(r, false);
  else
    for (int r = std::min(anchor, to) - 1; r >= from; --r) selectedRows_.SetRowSelected(r, false);
  MarkRange(anchor, to);
  anchorRow_ = anchor;
  selecting_ = true;
}

// ---- painting --------------------------------------------------------------------

// With rows marked, exactly the marked rows are shown selected (the current row among
// them only when marked); with none, the current row.
bool TDBGrid::Highlighted(int row, int column) const {
  if ((options_ & dgMultiSelect) && selectedRows_.Count() > 0) return selectedRows_.RowSelected(row);
  if (row != CurrentRow()) return false;
  // A single current-row highlight shows without focus only with dgAlwaysShowSelection, and covers
  // one column unless dgRowSelect is set.
  if (!(options_ & dgAlwaysShowSelection) && !view_->hasFocus()) return false;
  return (options_ & dgRowSelect) || column == view_->currentIndex().column();
}

// Line pixels are kept out of the rectangle given to drawing, then painted last over whatever the
// handlers drew.
void TDBGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int column) {
  if (column < 0 || column >= columns_.Count()) return;
  TColumn* item = columns_.Items(column);
  const TRect cell = TRect::FromQt(rect);
  TRect inner = cell;
  if (options_ & dgColLines) inner.Right -= 1;
  if (options_ & dgRowLines) inner.Bottom -= 1;

  // Canvas() is bound to this painter with the column's font and colour while the scope lasts.
  TControlCanvas::Scope scope(CanvasHolder(), &painter, item->Font(), item->Color());
  TCanvas& canvas = Canvas();
  TGridDrawState state = 0;
  if (Highlighted(row, column)) {
    state |= gdSelected;
    canvas.Brush().SetColor(clHighlight);
    canvas.Font().SetColor(clHighlightText);
  }
  // gdFocused needs real focus even when dgAlwaysShowSelection shows the highlight without it.
  if (row == CurrentRow() && view_->hasFocus() && ((options_ & dgRowSelect) || column == view_->currentIndex().column()))
    state |= gdFocused;

  // drawingRow_ lets DrawingRecNo and DefaultDrawColumnCell refer to the row being painted, and is
  // reset to -1 afterwards.
  drawingRow_ = row;
  if (defaultDrawing_) DefaultDrawColumnCell(inner, column, item, state);
  if (OnDrawColumnCell) {
    try {
      OnDrawColumnCell(this, inner, column, item, state);
    } catch (...) {
      // A drawing handler's fault must not escape from painting.
    }
  }
  drawingRow_ = -1;

  canvas.Brush().SetColor(kLineColor);
  if (options_ & dgColLines) canvas.FillRect(Rect(cell.Right - 1, cell.Top, cell.Right, cell.Bottom));
  if (options_ & dgRowLines) canvas.FillRect(Rect(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom));
}

// During painting the text comes from the model for the painted row; outside painting, from the
// field's current value. The state is unused, and a null column is drawn left-justified.
void TDBGrid::DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState) {
  TCanvas& canvas = Canvas();
  QString text;
  if (drawingRow_ >= 0)
    text = model_->CellText(drawingRow_, dataCol);
  else if (column && column->Field())
    text = column->Field()->AsString();
  const TAlignment alignment = column ? column->Alignment() : TAlignment::taLeftJustify;
  canvas.TextRect(rect, TextX(rect, alignment), rect.Top + kTextMargin, text, alignment);
}

// Titles use their own TCanvas on the painter rather than the grid's Canvas(), with each column's
// title colour, font and alignment.
void TDBGrid::PaintTitle(QPainter& painter, const QRect& rect, int column) {
  if (column < 0 || column >= columns_.Count()) return;
  const TColumn* item = columns_.Items(column);
  TCanvas canvas(&painter);
  const TRect cell = TRect::FromQt(rect);
  TRect inner = cell;
  if (options_ & dgColLines) inner.Right -= 1;
  if (options_ & dgRowLines) inner.Bottom -= 1;
  canvas.Brush().SetColor(item->Title().Color());
  canvas.Font().Assign(item->Title().Font());
  const TAlignment alignment = item->Title().Alignment();
  canvas.TextRect(inner, TextX(inner, alignment), inner.Top + kTextMargin, item->Title().Caption(), alignment);
  DrawRaisedEdge(canvas, inner);
  canvas.Brush().SetColor(clBlack);
  if (options_ & dgColLines) canvas.FillRect(Rect(cell.Right - 1, cell.Top, cell.Right, cell.Bottom));
  if (options_ & dgRowLines) canvas.FillRect(Rect(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom));
}

// The indicator has no column line. Only the current row gets the arrow.
void TDBGrid::PaintIndicator(QPainter& painter, const QRect& rect, int row) {
  TCanvas canvas(&painter);
  const TRect cell = TRect::FromQt(rect);
  TRect inner = cell;
  if (options_ & dgRowLines) inner.Bottom -= 1;
  canvas.Brush().SetColor(fixedColor_);
  canvas.FillRect(inner);
  DrawRaisedEdge(canvas, inner);
  canvas.Brush().SetColor(clBlack);
  if (options_ & dgRowLines) canvas.FillRect(Rect(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom));
  if (row != CurrentRow()) return;
  // The current record's arrow.
  const int midY = (inner.Top + inner.Bottom) / 2;
  const int left = inner.Left + 3;
  canvas.Pen().SetColor(clBlack);
  canvas.Brush().SetColor(clBlack);
  canvas.Polygon({Point(left, midY - 4), Point(left + 4, midY), Point(left, midY + 4)});
}

} // namespace fw
