/*
 * Shows the result of a record search as a sortable list and acts on it: it edits the current
 * record through a callback, deletes selected records, or exports them. RunQueryList opens the
 * same condition twice, on view_data for the list and on dt_data for the detailed export, so that
 * both hold the same records. DoShow then rebuilds the grid's columns from the DT_FieldList table
 * and shows the record count. Deleting requeries the details and the main window's report query,
 * so that all three stay in step.
 */
#include "windows/dialogs/QueryListForm.h"

#include "controls/common/FwCustomPanel.h"
#include "controls/common/FwToolButton.h"
#include "controls/common/FwToolbar.h"
#include "core/DatabaseFiles.h"
#include "core/ListExport.h"
#include "core/Messages.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/AdoTable.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/VirtualKeys.h"
#include "windows/main/MainData.h"
#include "windows/shared/DialogParts.h"
#include "windows/shared/GridProcedures.h"
#include "windows/shared/ProgressBarForm.h"

#include <QPointer>

namespace fw {

// The form's shared instance; the destructor clears it when it points to this form.
TdlgQueryListForm* dlgQueryListForm = nullptr;

namespace {

const QString kQueryResultTitle = QStringLiteral("Fenwright查询结果");
constexpr TColor kListFixedColor = RGB(193, 216, 249);

// A title without the sort mark it may carry at its end.
QString TitleWithoutMark(QString title) {
  // Only one character is removed, so a title ending in a mark loses just that mark; a title with
  // neither mark is returned unchanged.
  if (title.endsWith(kAscendingMark) || title.endsWith(kDescendingMark)) title.chop(1);
  return title;
}

} // namespace

TdlgQueryListForm::TdlgQueryListForm(TComponent* owner) : TForm(owner) {
  SetUpDialog(*this, QStringLiteral("dlgQueryListForm"), QStringLiteral("查询结果列表"), 915, 412);
  // A list to read: it may be made larger.
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBorderIcons(biSystemMenu | biMaximize);

  // Without main data, the queries and the field table get no connection.
  TADOConnection* connection = MainData() ? MainData()->SysADOConnection.get() : nullptr;
  ReportQuery = new TADOQuery(connection);
  DetailQuery = new TADOQuery(connection);
  AppFieldData = new TADOTable(connection);
  AppFieldData->SetTableName(QStringLiteral("DT_FieldList"));
  // Reading by the sequence index gives LoadColumns the fields in field-list order.
  AppFieldData->SetIndexFieldNames(QStringLiteral("sequence"));
  DataSource1 = new TDataSource(ReportQuery);

  BuildToolbar();
  CountPanel = new TFwCustomPanel(this);
  CountPanel->SetName(QStringLiteral("CountPanel"));
  CountPanel->SetParent(this);
  CountPanel->SetBorderOuter(TFrameStyleEx::fsNone);
  CountPanel->SetAlign(TAlign::alBottom);
  CountPanel->SetHeight(24);
  Label1 = AddLabel(CountPanel, 8, 6, QStringLiteral("符合条件的数据总数："));
  // The count is placed right after the caption, using the caption's width.
  CountLabel = AddLabel(CountPanel, 8 + Label1->Width(), 6, QStringLiteral("0"));
  CountLabel->SetName(QStringLiteral("CountLabel"));
  BuildGrid();
}

TdlgQueryListForm::~TdlgQueryListForm() {
  if (dlgQueryListForm == this) dlgQueryListForm = nullptr;
  // The list lets go of its data before the data sets go.
  DBGrid1->SetDataSource(nullptr);
  delete DataSource1;
  delete ReportQuery;
  delete DetailQuery;
  delete AppFieldData;
}

void TdlgQueryListForm::BuildToolbar() {
  FwToolbar1 = AddBottomButtonBar(*this);
  FwToolbar1->SetAlign(TAlign::alBottom);
  // 删除 and 修改 work on the listed records and stand together.
  tbDelete = AddBarButton(FwToolbar1, QStringLiteral("tbDelete"), QStringLiteral("删除数据信息"),
                          {.Icon = BarIcon::Delete, .Hint = "删除选中的数据|删除列表中选中的记录，删除后不能恢复", .Width = 105},
                          [this] { tbDeleteClick(); });
  AddHiddenBarSpacer(FwToolbar1);
  tbEdit = AddBarButton(FwToolbar1, QStringLiteral("tbEdit"), QStringLiteral("修改数据信息"),
                        {.Icon = BarIcon::Edit, .Hint = "修改当前的数据|在录入窗口中修改当前的记录", .Width = 105},
                        [this] { tbEditClick(); });
  AddBarSpacer(FwToolbar1);
  tbReturn = AddBarButton(FwToolbar1, QStringLiteral("tbReturn"), QStringLiteral("返  回"),
                          kReturnLook, [this] { tbReturnClick(); });
  AddBarSpacer(FwToolbar1);

  ExportMenu = new TPopupMenu(this);
  ExportMenu->SetName(QStringLiteral("ExportMenu"));
  // Each menu item runs the handler it is given; the handler is moved into the click closure, so
  // the item keeps its own copy.
  auto item = [this](const QString& name, const QString& caption, std::function<void()> onClick) {
    auto* menuItem = new TMenuItem(this);
    menuItem->SetName(name);
    menuItem->SetCaption(caption);
    menuItem->OnClick = [onClick = std::move(onClick)](TObject*) { onClick(); };
    ExportMenu->Items()->Add(menuItem);
    return menuItem;
  };
  mnSaveAsAccess = item(QStringLiteral("mnSaveAsAccess"), QStringLiteral("导出详细数据为Access文件"), [this] { mnSaveAsAccessClick(); });
  mnSaveAsExecel = item(QStringLiteral("mnSaveAsExecel"), QStringLiteral("导出结果列表为Excel文件"), [this] { mnSaveAsExecelClick(); });
  // The export button has no click handler of its own, and its two choices sit in the drop-down
  // menu; its width is 110 less the drop-down arrow's width.
  tbDataExport = AddBarButton(FwToolbar1, QStringLiteral("tbDataExport"), QStringLiteral("导出查询结果"),
                              {.Icon = BarIcon::Export,
                               .Hint = "导出查询结果|导出详细数据为Access文件，或导出结果列表为Excel文件",
                               .Width = 110 - FwDropDownArrowWidth, .OwnStyle = true});
  tbDataExport->SetToolStyle(TFwToolStyle::tsDropDown);
  tbDataExport->SetDropDownMenu(ExportMenu);
}

void TdlgQueryListForm::BuildGrid() {
  DBGrid1 = new TDBGrid(this);
  DBGrid1->SetName(QStringLiteral("DBGrid1"));
  DBGrid1->SetParent(this);
  DBGrid1->SetAlign(TAlign::alClient);
  SetUpRecordList(*DBGrid1, kListFixedColor);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->OnTitleClick = [this](TColumn* column) {
    // Sorting needs an open result, and errors from the sort are shown rather than passed on.
    if (!ReportQuery->Active()) return;
    try {
      SortGridByTitle(column, sortState_, sortedColumn_, *ReportQuery);
    } catch (const std::exception& e) {
      ShowRuntimeError(ErrorText(e));
    }
  };
  // Double-click and Enter edit the current record; Delete deletes the selected ones.
  DBGrid1->OnDblClick = [this](TObject*) { tbEditClick(); };
  DBGrid1->OnKeyUp = [this](TObject*, WORD& key, TShiftState) {
    if (key == VK_RETURN) tbEditClick();
    else if (key == VK_DELETE) tbDeleteClick();
  };
}

void TdlgQueryListForm::RunQueryList(const QString& where, const QVariantMap& params) {
  // where is put into the statement as it is, after the table name, and each entry of params is
  // bound to the parameter of that name. Example: "where c902 like :n" gives "SELECT * from
  // view_data where c902 like :n order by c901 asc".
  auto open = [&](TADOQuery& query, const QString& table) {
    query.Close();
    query.SetSort(QString()); // a new result comes in the order its statement gives
    query.SetSQL(QStringLiteral("SELECT * from ") + table + QLatin1Char(' ') + where + QStringLiteral(" order by c901 asc"));
    for (auto it = params.cbegin(); it != params.cend(); ++it) query.ParamByName(it.key()).SetValue(it.value());
    query.Open();
  };
  open(*ReportQuery, QStringLiteral("view_data"));
  open(*DetailQuery, QStringLiteral("dt_data"));
  // Both results arrive ordered by code ascending, and sort state 1 is the one that LoadColumns
  // marks as ascending.
  sortState_ = 1;
}

void TdlgQueryListForm::DoShow() {
  try {
    // A failure to load the columns is shown, and the count is still updated.
    LoadColumns();
  } catch (const std::exception& e) {
    ShowRuntimeError(ErrorText(e));
  }
  ShowCount();
  TForm::DoShow();
}

// The main list's columns: the visible fields in field-list order; the record state's
// values centred. The first column carries the sort mark on a lime title.
void TdlgQueryListForm::LoadColumns() {
  AppFieldData->Close();
  // The table is closed and reopened, so changes to the field list since the last showing are
  // read.
  AppFieldData->Open();
  TDBGridColumns& columns = DBGrid1->Columns();
  columns.BeginUpdate();
  columns.Clear();
  // The column sorted before went with the old columns.
  sortedColumn_ = nullptr;
  auto field = [this](const char* name) { return AppFieldData->FieldByName(QString::fromLatin1(name)); };
  for (AppFieldData->First(); !AppFieldData->Eof(); AppFieldData->Next()) {
    if (!field("Visible")->AsBoolean()) continue;
    const bool state = field("FieldName")->AsString() == QLatin1String("RecordState");
    // A null width is passed on as 0.
    const int width = field("FieldWidth")->IsNull() ? 0 : field("FieldWidth")->AsInteger();
    AddListColumn(columns, field("ShowName")->AsString(), field("Hint")->AsString(), width, state);
  }
  if (columns.Count() > 0) {
    TColumn* first = columns.Items(0);
    // The mark follows sortState_: 2 gives the descending mark, and any other value gives the
    // ascending one.
    first->Title().SetCaption(first->Title().Caption() + (sortState_ == 2 ? kDescendingMark : kAscendingMark));
    first->Title().SetColor(clLime);
    sortedColumn_ = first;
  }
  columns.EndUpdate();
  AppFieldData->Close();
}

void TdlgQueryListForm::ShowCount() {
  // A query that is not active shows 0.
  CountLabel->SetCaption(QString::number(ReportQuery->Active() ? ReportQuery->RecordCount() : 0));
}

void TdlgQueryListForm::tbEditClick() {
  if (!ReportQuery->Active() || ReportQuery->IsEmpty() || !OnEditRecord) return;
  // OnEditRecord may destroy this form; the guarded pointer is then null and the count is left
  // alone.
  QPointer<TdlgQueryListForm> self(this);
  OnEditRecord(*ReportQuery);
  // A record stored under another code may have left the search.
  if (self) ShowCount();
}

void TdlgQueryListForm::tbDeleteClick() {
  try {
    // A count of 0 returns at once, skipping the requeries and the count update.
    if (DeleteSelectedRecords(*DBGrid1, *ReportQuery, QStringLiteral("dt_data"), QStringLiteral("c901")) == 0) return;
    // The details and the main list no longer hold the deleted records either.
    DetailQuery->Requery();
    if (MainData()) RequeryKeepingPlace(*MainData()->ReportQuery);
  } catch (const std::exception& e) {
    ShowRuntimeError(ErrorText(e));
  }
  ShowCount();
}

void TdlgQueryListForm::tbReturnClick() { SetModalResult(mrCancel); }

void TdlgQueryListForm::mnSaveAsAccessClick() {
  // The details were read at the search: records changed in the entry form since then are
  // exported as they are stored now.
  if (DetailQuery->Active()) try {
    DetailQuery->Requery();
  } catch (const std::exception& e) {
    ShowRuntimeError(ErrorText(e));
    return;
  }
  SaveQueryAsAccess(*DetailQuery, kQueryResultTitle, ProgramProgress());
}

void TdlgQueryListForm::mnSaveAsExecelClick() {
  TFieldDataArray fields;
  const TDBGridColumns& columns = DBGrid1->Columns();
  // An empty result is refused by the export itself.
  if (ReportQuery->Active() && !ReportQuery->IsEmpty()) try {
    for (int i = 0; i < columns.Count(); ++i) {
      const TColumn* column = columns.Items(i);
      TFieldData d;
      // Each grid column's field name becomes the export field's name, and its title without the
      // sort mark becomes the hint; a column whose field is missing from the result makes
      // FieldByName throw, and the export is abandoned.
      d.ShowName = column->FieldName();
      d.Hint = TitleWithoutMark(column->Title().Caption());
      d.FieldType = JetFieldTypeText(*ReportQuery->FieldByName(d.ShowName));
      d.QueryShow = true;
      fields.push_back(d);
    }
  } catch (const std::exception& e) {
    ShowRuntimeError(ErrorText(e));
    return;
  }
  SaveQueryAsExcel(*ReportQuery, kQueryResultTitle, fields, ProgramProgress());
}

} // namespace fw
