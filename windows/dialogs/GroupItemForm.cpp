/*
 * Edits the items of one group, each item being a name with a lower and an upper numbered bound,
 * and each bound with its comparison sign. DoShow reopens GroupQuery on the rows of
 * view_group_item whose GroupID is the form's GroupID. The grid lists those rows, and a click or a
 * navigation key copies the current row into the edits on the right through FillEditFields. Add
 * and Modify write the edits back through StoreItem, Remove deletes the current row, and the top
 * bar renames the group in ct_group. UpdateButtons runs on each idle update and after each change,
 * and enables the buttons from the edits and from whether the query holds rows.
 */
#include "windows/dialogs/GroupItemForm.h"

#include "controls/common/FwButtonEdit.h"
#include "controls/common/FwCustomPanel.h"
#include "controls/common/FwEdit.h"
#include "controls/common/FwNumericEdit.h"
#include "controls/common/FwToolButton.h"
#include "controls/common/FwToolbar.h"
#include "core/CodeLookup.h"
#include "core/Messages.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/shell/Hooks.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/VirtualKeys.h"
#include "windows/dialogs/GroupListForm.h"
#include "windows/shared/CodePopupMenu.h"
#include "windows/shared/DialogParts.h"
#include "windows/shared/GridProcedures.h"

#include <QRegularExpression>

namespace fw {

namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 365;
constexpr int kPanelHeight = 41;
constexpr int kGridWidth = 368;
// The right-hand column, group box and buttons, starts 16 pixels past the grid, at 384, and is 600
// - 384 - 8 = 208 pixels wide.
constexpr int kRightLeft = kGridWidth + 16;
constexpr int kRightWidth = kClientWidth - kRightLeft - 8;
constexpr int kSaveWidth = 75;

// This is only the statement the query starts with: DoShow replaces it with a select on the
// group's own items before the query is first opened.
const QString kItemsSql = QStringLiteral("SELECT * \nfrom view_group_item\nwhere id >0");

// One grid column: the view field it shows, its title as UTF-8 text, and its width in pixels.
struct TItemColumn {
  const char* field;
  const char* caption;
  int width;
};
// The grid shows the view's title, LowValue and HighValue fields, while the edits read and write
// LowBoundary, HighBoundary and the two symbol fields of the same row.
const TItemColumn kItemColumns[] = {
    {"title", "数据项目名称", 128}, {"LowValue", "编号下限", 106}, {"HighValue", "编号上限", 106}};

// True for the Windows keys from Page Up through Down arrow (Page Up, Page Down, End, Home and the
// four arrows), after which the grid's current row may have changed.
bool IsNavigationKey(WORD key) { return key >= VK_PRIOR && key <= VK_DOWN; }

// A whole-number bound edit whose display format shows negative values in parentheses, e.g. -5 as
// (5).
TFwNumericEdit* NewBoundEdit(TComponent* owner, TWinControl* parent, int left, int top, int width) {
  auto* edit = new TFwNumericEdit(owner);
  edit->SetParent(parent);
  edit->SetBounds(left, top, width, 21);
  edit->SetDisplayFormat(QStringLiteral("0;(0)"));
  return edit;
}

// A 52-pixel drop-down edit for a bound's comparison sign, placed so that the bound edit can start
// just beside it at 68.
TFwButtonEdit* NewSymbolEdit(TComponent* owner, TWinControl* parent, const QString& name, int left, int top) {
  auto* edit = new TFwButtonEdit(owner);
  edit->SetName(name);
  edit->SetParent(parent);
  edit->SetBounds(left, top, 52, 21);
  edit->SetButtonKind(TButtonKind::bkDropDown);
  edit->SetAltBtnKind(TButtonKind::bkDropDown);
  edit->SetButtonWidth(kPickerButtonWidth);
  // The operator is picked from its list, never typed; Tab walks the typed bounds past
  // it, and after a click Enter moves on like Tab.
  edit->SetAllowKeyEdit(false);
  // Two characters hold the longest sign, ">=" or "<=".
  edit->SetMaxLength(2);
  edit->SetTabStop(false);
  edit->SetTabOnEnter(true);
  return edit;
}

// Shows the sign and keeps in the tag the code that GetCodeByName finds for that text in the list,
// e.g. for ">=" the pair {2, ">="} of LeftSymbols.
void SetSymbol(TFwButtonEdit* edit, const TMenuItemDataArray& symbols, const QString& text) {
  edit->SetText(text);
  edit->SetTag(GetCodeByName(symbols, text));
}

} // namespace

TdlgGroupItemForm::TdlgGroupItemForm(TComponent* owner, TADOConnection* connection)
    : TForm(owner), connection_(connection) {
  SetUpDialog(*this, QStringLiteral("dlgGroupItemForm"), QStringLiteral("自定义分组"), kClientWidth, kClientHeight);
  // The lower bound takes > or >=, and the upper takes < or <=; the number paired with each sign
  // is what SetSymbol puts into the edit's tag.
  LeftSymbols = {{1, QStringLiteral(">")}, {2, QStringLiteral(">=")}};
  RightSymbols = {{1, QStringLiteral("<")}, {2, QStringLiteral("<=")}};

  // The dialog makes the query and its data source here, leaves them closed until DoShow, and
  // deletes both in its destructor.
  GroupQuery = new TADOQuery(connection_);
  GroupQuery->SetSQL(kItemsSql);
  DataSource1 = new TDataSource(GroupQuery);

  Panel1 = new TFwCustomPanel(this);
  Panel1->SetName(QStringLiteral("Panel1"));
  Panel1->SetParent(this);
  Panel1->SetBorderOuter(TFrameStyleEx::fsNone);
  Panel1->SetAlign(TAlign::alTop);
  Panel1->SetHeight(kPanelHeight);
  AddLabel(Panel1, 10, 14, QStringLiteral("数据组名："));
  GroupName = new TFwEdit(this);
  GroupName->SetName(QStringLiteral("GroupName"));
  GroupName->SetParent(Panel1);
  GroupName->SetBounds(76, 10, 284, 21);
  // Any change of the text marks the name as changed, which is why DoShow clears the mark only
  // after it has set the loaded name.
  GroupName->OnChange = [this](TObject*) {
    nameChanged_ = true;
    UpdateButtons();
  };
  // The bars' buttons line up with the group box (a bar keeps a margin of 4).
  SaveBar = AddButtonBar(Panel1, Bounds(kRightLeft - 4, 6, kSaveWidth + 8, 29));
  SaveBar->SetName(QStringLiteral("SaveBar"));
  tbSave = AddBarButton(SaveBar, QStringLiteral("tbSave"), QStringLiteral("保  存"),
                        {.Icon = BarIcon::Save, .Hint = "保存数据组名", .Width = kSaveWidth, .OwnStyle = true},
                        [this] { tbSaveClick(); });

  DBGrid1 = new TDBGrid(this);
  DBGrid1->SetName(QStringLiteral("DBGrid1"));
  DBGrid1->SetParent(this);
  // The grid sits at 8,49 and is 365 - 41 - 16 = 308 pixels high, leaving an 8-pixel margin below
  // it.
  DBGrid1->SetBounds(8, kPanelHeight + 8, kGridWidth, kClientHeight - kPanelHeight - 16);
  DBGrid1->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
  for (const TItemColumn& c : kItemColumns) {
    TColumn* column = DBGrid1->Columns().Add();
    column->SetFieldName(QString::fromLatin1(c.field));
    column->SetWidth(c.width);
    column->Title().SetCaption(QString::fromUtf8(c.caption));
  }
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };
  // A click or a navigation key shows the new current row in the edits; Delete goes through the
  // same confirmation as the Remove button.
  DBGrid1->OnCellClick = [this](TColumn*) { FillEditFields(); };
  DBGrid1->OnKeyUp = [this](TObject*, WORD& key, TShiftState) {
    if (IsNavigationKey(key)) FillEditFields();
    else if (key == VK_DELETE) tbRemoveClick();
  };

  CreateEditFields();
  CreateButtons();
}

TdlgGroupItemForm::~TdlgGroupItemForm() {
  // The grid is detached first so that it points to no deleted data source; the data source then
  // goes before the query it reads.
  DBGrid1->SetDataSource(nullptr);
  delete DataSource1;
  delete GroupQuery;
}

void TdlgGroupItemForm::CreateEditFields() {
  GroupBox1 = new TGroupBox(this);
  GroupBox1->SetName(QStringLiteral("GroupBox1"));
  GroupBox1->SetParent(this);
  GroupBox1->SetBounds(kRightLeft, kPanelHeight + 8, kRightWidth, 190);
  GroupBox1->SetCaption(QStringLiteral("分组项目定义"));

  // Edits inside the box span 208 - 24 = 184 pixels, so each bound edit is 184 - 56 = 128 wide,
  // starting at 68 beside its sign edit at 12.
  const int inner = kRightWidth - 24;
  AddLabel(GroupBox1, 12, 30, QStringLiteral("数据项目名称："));
  name = new TFwEdit(this);
  name->SetName(QStringLiteral("name"));
  name->SetParent(GroupBox1);
  name->SetBounds(12, 48, inner, 21);

  AddLabel(GroupBox1, 12, 82, QStringLiteral("编号下限："));
  LeftSymbol = NewSymbolEdit(this, GroupBox1, QStringLiteral("LeftSymbol"), 12, 100);
  LowBoundary = NewBoundEdit(this, GroupBox1, 68, 100, inner - 56);
  LowBoundary->SetName(QStringLiteral("LowBoundary"));

  AddLabel(GroupBox1, 12, 134, QStringLiteral("编号上限："));
  RightSymbol = NewSymbolEdit(this, GroupBox1, QStringLiteral("RightSymbol"), 12, 152);
  HighBoundary = NewBoundEdit(this, GroupBox1, 68, 152, inner - 56);
  HighBoundary->SetName(QStringLiteral("HighBoundary"));

  // Signs come only from these menus, because typing into the sign edits is switched off.
  LeftSymbol->OnButtonClick = [this](TObject*) {
    PopupCodeMenu(LeftSymbol, LeftSymbols);
  };
  RightSymbol->OnButtonClick = [this](TObject*) {
    PopupCodeMenu(RightSymbol, RightSymbols);
  };
}

void TdlgGroupItemForm::CreateButtons() {
  // Add goes through an action so that the action list's idle update keeps calling UpdateButtons;
  // the other buttons call their handlers directly.
  ActionList1 = new TActionList(this);
  ActionList1->SetName(QStringLiteral("ActionList1"));
  actAddItem = new TAction(this);
  actAddItem->SetName(QStringLiteral("actAddItem"));
  actAddItem->SetCaption(QStringLiteral("增  加"));
  actAddItem->SetActionList(ActionList1);
  actAddItem->OnExecute = [this](TBasicAction*) { actAddItemExecute(); };
  // The idle update keeps the buttons in step with the fields as they are typed.
  ActionList1->OnUpdate = [this](TBasicAction*, bool& handled) {
    UpdateButtons();
    handled = true;
  };

  // The bar sits 12 pixels below the group box: 49 + 190 + 12 = 251.
  const int top = GroupBox1->Top() + GroupBox1->Height() + 12;
  // Two rows of two buttons, as wide as the group box above them.
  FwToolbar1 = AddButtonBar(this, Bounds(kRightLeft - 4, top, kRightWidth + 8, 58));
  FwToolbar1->SetName(QStringLiteral("FwToolbar1"));
  FwToolbar1->SetImages(FormBarImages(*this));
  const auto look = [](const char* icon, const char* hint) {
    // Each button is half the column, 208 / 2 = 104 pixels, so two of them fill a row of the
    // 58-pixel bar.
    return TBarButtonLook{.Icon = icon, .Hint = hint, .Width = kRightWidth / 2};
  };
  tbAdd = AddBarButton(FwToolbar1, QStringLiteral("tbAdd"), QString(), look(BarIcon::Add, "增加一个分组项目"));
  // The action's picture and hint are the button's, so that the button keeps them.
  actAddItem->SetImageIndex(tbAdd->ImageIndex());
  actAddItem->SetHint(tbAdd->Hint());
  tbAdd->SetAction(actAddItem);
  tbRemove = AddBarButton(FwToolbar1, QStringLiteral("tbRemove"), QStringLiteral("除  去"),
                          look(BarIcon::Remove, "删除选中的分组项目"), [this] { tbRemoveClick(); });
  tbEdit = AddBarButton(FwToolbar1, QStringLiteral("tbEdit"), QStringLiteral("修  改"),
                        look(BarIcon::Edit, "用上面的名称和编号范围修改选中的分组项目"), [this] { tbEditClick(); });
  tbReturn = AddBarButton(FwToolbar1, QStringLiteral("tbReturn"), QStringLiteral("返  回"),
                          look(BarIcon::Return, "关闭本窗口"), [this] { Close(); });
}

void TdlgGroupItemForm::DoShow() {
  // Each showing resets the sort to its first state and the signs to >= and <, so a new item's
  // range includes its lower bound and excludes its upper one.
  sortState_ = 1;
  sortedColumn_ = nullptr;
  SetSymbol(LeftSymbol, LeftSymbols, QStringLiteral(">="));
  SetSymbol(RightSymbol, RightSymbols, QStringLiteral("<"));
  try {
    // A failed reopen is only reported; while the query is not active, HasItems is false and
    // Remove and Modify stay disabled.
    GroupQuery->Close();
    GroupQuery->SQL().Clear();
    GroupQuery->SQL().Add(QStringLiteral("SELECT * "));
    GroupQuery->SQL().Add(QStringLiteral("from view_group_item"));
    GroupQuery->SQL().Add(QStringLiteral("where GroupID=") + QString::number(GroupID));
    GroupQuery->Open();
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
  FillEditFields();
  GroupName->SetText(SchemeName);
  // Cleared after GroupName's text is set, since that change marks the name as changed and loading
  // it is not an edit.
  nameChanged_ = false;
  UpdateButtons();
  TForm::DoShow();
}

// Rows count only while the query is open and not empty; Remove, Modify and FillEditFields all
// test this.
bool TdlgGroupItemForm::HasItems() const { return GroupQuery->Active() && !GroupQuery->IsEmpty(); }

void TdlgGroupItemForm::FillEditFields() {
  // With no rows the edits keep what they held, so they can still be used to add a first item.
  if (!HasItems()) return;
  auto field = [this](const char* fieldName) { return GroupQuery->FieldByName(QString::fromLatin1(fieldName)); };
  name->SetText(field("Title")->AsString());
  LowBoundary->SetIntValue(field("LowBoundary")->AsLargeInt());
  HighBoundary->SetIntValue(field("HighBoundary")->AsLargeInt());
  SetSymbol(LeftSymbol, LeftSymbols, field("LowSymbol")->AsString());
  SetSymbol(RightSymbol, RightSymbols, field("HighSymbol")->AsString());
  UpdateButtons();
}

void TdlgGroupItemForm::UpdateButtons() {
  // The text's number, read without the numeric edit's reset of an empty text.
  const bool itemValid = !name->Text().trimmed().isEmpty() && LowBoundary->TextToValue() < HighBoundary->TextToValue();
  // Example: name "A" with bounds 10 and 20 enables Add; bounds 20 and 20 disable it, because the
  // lower bound must be strictly less than the upper one.
  actAddItem->SetEnabled(itemValid);
  tbEdit->SetEnabled(itemValid && HasItems());
  tbRemove->SetEnabled(HasItems());
  // Save needs a change since the form was shown and a name that is not blank; it does not depend
  // on the item edits.
  tbSave->SetEnabled(nameChanged_ && !GroupName->Text().trimmed().isEmpty());
}

// Repeats the button rules with messages, reading IntValue. Example: lower 5 and upper 5 shows the
// bounds message and returns false.
bool TdlgGroupItemForm::CheckItem() {
  if (name->Text().trimmed().isEmpty()) {
    ShowMessage(kGroupItemNameMissing);
    return false;
  }
  if (LowBoundary->IntValue() >= HighBoundary->IntValue()) {
    ShowMessage(kGroupItemBoundsWrong);
    return false;
  }
  return true;
}

// When adding, a new row is appended; otherwise the current row is overwritten. GroupID is written
// both times, so that a new row belongs to this group.
void TdlgGroupItemForm::StoreItem(bool adding) {
  if (!CheckItem()) return;
  try {
    if (adding) GroupQuery->Append();
    else GroupQuery->Edit();
    auto field = [this](const char* fieldName) { return GroupQuery->FieldByName(QString::fromLatin1(fieldName)); };
    field("Title")->SetAsString(name->Text().trimmed());
    field("GroupID")->SetAsInteger(GroupID);
    field("LowBoundary")->SetAsLargeInt(LowBoundary->IntValue());
    field("HighBoundary")->SetAsLargeInt(HighBoundary->IntValue());
    field("LowSymbol")->SetAsString(LeftSymbol->Text());
    field("HighSymbol")->SetAsString(RightSymbol->Text());
    GroupQuery->Post();
    // The list shows the view's own display of the bounds again, on the item stored.
    const QVariant id = field("id")->AsVariant();
    GroupQuery->Requery();
    GroupQuery->Locate(QStringLiteral("id"), id);
  } catch (const EDatabaseError& e) {
    // Cancelling drops the unfinished insert or edit, so the query is not left in that state for
    // the next store.
    if (GroupQuery->State() == dsInsert || GroupQuery->State() == dsEdit) GroupQuery->Cancel();
    ShowRuntimeError(e.Message());
  }
  UpdateButtons();
}

void TdlgGroupItemForm::actAddItemExecute() { StoreItem(true); }

void TdlgGroupItemForm::tbEditClick() {
  if (HasItems()) StoreItem(false);
}

void TdlgGroupItemForm::tbRemoveClick() {
  if (!HasItems()) return;
  // No is the default button, so pressing Enter alone keeps the item.
  if (ShowMessage(kGroupDeleteQuestion, QString(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  try {
    GroupQuery->Delete();
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
  // The edits then show the row that became current after the delete; if no row is left, they keep
  // the deleted item's values.
  FillEditFields();
  UpdateButtons();
}

void TdlgGroupItemForm::tbSaveClick() {
  // Renames the group directly in ct_group and leaves the item rows as they are. SchemeName keeps
  // the new name for the next showing.
  const QString newName = GroupName->Text().trimmed();
  if (newName.isEmpty()) return;
  try {
    connection_->Execute(QStringLiteral("update ct_group set name=? where id=?"), QVariantList{newName, GroupID});
    SchemeName = newName;
    RequerySchemeList();
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
}

// The scheme list shows the new name and stays on its scheme.
void TdlgGroupItemForm::RequerySchemeList() {
  if (!SchemeList || !SchemeList->Active()) return;
  // The bookmark marks the current scheme before the requery; if that row is gone, the list stays
  // where the requery left it, and the bookmark is freed either way.
  TBookmark bookmark = SchemeList->GetBookmark();
  SchemeList->Requery();
  if (SchemeList->BookmarkValid(bookmark)) SchemeList->GotoBookmark(bookmark);
  SchemeList->FreeBookmark(bookmark);
}

void TdlgGroupItemForm::DBGrid1TitleClick(TColumn* column) {
  if (!column || !GroupQuery->Active()) return;
  // Kept because SortGridByTitle may move sortedColumn_ to the clicked column.
  TColumn* before = sortedColumn_;
  try {
    SortGridByTitle(column, sortState_, sortedColumn_, *GroupQuery);
    // Sort state 2 is read as descending, matching the title marks of the result list.
    StoreOrder(column->FieldName(), sortState_ == 2);
  } catch (const EDatabaseError& e) {
    ShowRuntimeError(e.Message());
  }
  // The column sorted before gets back the plain title colour.
  if (before && before != sortedColumn_) before->Title().SetColor(clBtnFace);
}

// The order is stored only as one of the view's own columns with ASC or DESC: the
// summaries place it into their SQL.
void TdlgGroupItemForm::StoreOrder(const QString& field, bool descending) {
  const TField* viewField = GroupQuery->FindField(field);
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // A field missing from the view, or a name that holds other characters than letters, digits and
  // underscores or starts with a digit, stores nothing. Example: LowValue sorted descending stores
  // "LowValue DESC".
  if (!viewField || !plainName.match(viewField->FieldName()).hasMatch()) return;
  const QString order = viewField->FieldName() + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  connection_->Execute(QStringLiteral("update CT_Group set orderstr=? where id=?"), QVariantList{order, GroupID});
}

} // namespace fw
