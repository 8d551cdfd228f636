/*
 * Lets the user pick an indicator code from two linked grids. The left grid lists the sheets of
 * ct_sheetName, ordered by CodeID. The right grid lists the rows of view_datasearch whose PageID
 * equals the current sheet's CodeID, ordered by sequence. Clicking a sheet, or moving through the
 * sheets with a navigation key, requeries the right grid. Confirming, by 确认 or by a double-click
 * on a code, stores the trimmed codename in Chosen, returns mrOk and closes both data sets; Esc
 * and 取消 return mrCancel.
 */
#include "windows/dialogs/DataSearchCodeForm.h"

#include "controls/common/FwToolButton.h"
#include "controls/common/FwToolbar.h"
#include "core/Messages.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/AdoTable.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/VirtualKeys.h"
#include "windows/main/MainData.h"
#include "windows/shared/DialogParts.h"

namespace fw {

TDataSearchCodeForm* DataSearchCodeForm = nullptr;

namespace {

// Wide enough for the longest indicator name, so that none is cut.
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 360;
constexpr int kSheetWidth = 180;

// Covers the Windows codes from PageUp to Down: PageUp, PageDown, End, Home and the four arrows.
bool IsNavigationKey(WORD key) { return key >= VK_PRIOR && key <= VK_DOWN; }

} // namespace

TDataSearchCodeForm::TDataSearchCodeForm(TComponent* owner, TADOConnection* connection)
    : TForm(owner), connection_(ConnectionOrProgram(connection)) {
  SetUpDialog(*this, QStringLiteral("DataSearchCodeForm"), QStringLiteral("选择指标"), kClientWidth, kClientHeight);
  // With key preview the form sees Esc before the focused grid does, so Esc cancels from either
  // grid.
  SetKeyPreview(true);
  OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) SetModalResult(mrCancel);
  };

  // The data sets have no form owner, so the destructor deletes them.
  SheetTable = new TADOTable(connection_);
  SheetTable->SetTableName(QStringLiteral("ct_sheetName"));
  SheetTable->SetIndexFieldNames(QStringLiteral("CodeID"));
  CodeQuery = new TADOQuery(connection_);
  SheetSource = new TDataSource(SheetTable);
  CodeSource = new TDataSource(CodeQuery);

  TypeList1 = NewList(QStringLiteral("TypeList1"), SheetSource, 8, kSheetWidth);
  AddColumn(TypeList1, QStringLiteral("name"), QStringLiteral("表"), kSheetWidth - 36);
  TypeList1->OnCellClick = [this](TColumn*) { TypeList1Click(); };
  // Handled on key up, after the grid has moved, so the click handler reads the new row.
  TypeList1->OnKeyUp = [this](TObject*, WORD& key, TShiftState) {
    if (IsNavigationKey(key)) TypeList1Click();
  };

  const int codeLeft = kSheetWidth + 16;
  const int codeWidth = kClientWidth - codeLeft - 8;
  TypeList2 = NewList(QStringLiteral("TypeList2"), CodeSource, codeLeft, codeWidth);
  AddColumn(TypeList2, QStringLiteral("codename"), QStringLiteral("指标"), 60);
  AddColumn(TypeList2, QStringLiteral("Hint"), QStringLiteral("名称"), codeWidth - 96);
  TypeList2->OnDblClick = [this](TObject*) { tbOKClick(); };

  FwToolbar1 = AddBottomButtonBar(*this, TFwToolbarTextOptions::ttoSelectiveTextOnRight);
  tbOK = AddBarButton(FwToolbar1, QStringLiteral("tbOK"), QStringLiteral("确认"),
                      {.Icon = BarIcon::Ok, .Hint = "选用当前的指标"}, [this] { tbOKClick(); });
  AddBarSpacer(FwToolbar1);
  tbCancel = AddBarButton(FwToolbar1, QStringLiteral("tbCancel"), QStringLiteral("取消"),
                          {.Icon = BarIcon::Cancel, .Hint = "不选指标，关闭本窗口"}, [this] { SetModalResult(mrCancel); });
  FitButtonBar(*FwToolbar1);

  // A failed open is only reported. The form is still built; TypeList1Click skips an inactive
  // table and DoShow tries the open again.
  try {
    SheetTable->Open();
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
}

TDataSearchCodeForm::~TDataSearchCodeForm() {
  if (DataSearchCodeForm == this) DataSearchCodeForm = nullptr;
  // The grids are detached before their sources are deleted, and each source is deleted before its
  // data set, so no grid is left pointing at a freed source.
  TypeList1->SetDataSource(nullptr);
  TypeList2->SetDataSource(nullptr);
  delete CodeSource;
  delete SheetSource;
  delete CodeQuery;
  delete SheetTable;
}

TDBGrid* TDataSearchCodeForm::NewList(const QString& name, TDataSource* source, int left, int width) {
  auto* list = new TDBGrid(this);
  list->SetName(name);
  list->SetParent(this);
  // With kClientHeight of 360 the grids are 307 high, which leaves room for the button bar at the
  // bottom.
  list->SetBounds(left, 8, width, kClientHeight - 53);
  list->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
  list->SetDataSource(source);
  return list;
}

void TDataSearchCodeForm::AddColumn(TDBGrid* list, const QString& field, const QString& title, int width) {
  TColumn* column = list->Columns().Add();
  column->SetFieldName(field);
  column->SetWidth(width);
  column->Title().SetCaption(title);
}

void TDataSearchCodeForm::DoShow() {
  try {
    // tbOKClick closes the table, so a later showing has to reopen it.
    if (!SheetTable->Active()) SheetTable->Open();
    SheetTable->First();
    // Loads the codes whose PageID is 0.
    ShowSheet(0);
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
  StartAtFirstControl(*this);
  TForm::DoShow();
}

void TDataSearchCodeForm::ShowSheet(int page) {
  CodeQuery->Close();
  CodeQuery->SetSQL(QStringLiteral("Select * from view_datasearch where PageID=:page order by sequence"));
  // The page goes in as a bound parameter; nothing is spliced into the statement text.
  CodeQuery->ParamByName(QStringLiteral("page")).SetValue(page);
  CodeQuery->Open();
}

void TDataSearchCodeForm::TypeList1Click() {
  // Returns before any field is read when there is no open sheet row.
  if (!SheetTable->Active() || SheetTable->IsEmpty()) return;
  try {
    ShowSheet(SheetTable->FieldByName(QStringLiteral("CodeID"))->AsInteger());
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
}

void TDataSearchCodeForm::tbOKClick() {
  // Without an open, non-empty code list, Chosen keeps its old value and the dialog stays open.
  if (!CodeQuery->Active() || CodeQuery->IsEmpty()) return;
  Chosen = CodeQuery->FieldByName(QStringLiteral("codename"))->AsString().trimmed();
  SetModalResult(mrOk);
  // Closing both data sets after the modal result means the next showing starts from a reopened
  // table.
  CloseDataSets();
}

void TDataSearchCodeForm::CloseDataSets() {
  CodeQuery->Close();
  SheetTable->Close();
}

} // namespace fw
