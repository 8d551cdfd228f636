// TFwGroup: the model side (properties, style defaults, opening and closing, selection,
// the bar's list). Measuring and painting are in FwGroupPaint.cpp, the mouse in
// FwGroupMouse.cpp.
#include "controls/navigation/FwGroup.h"

#include "controls/common/FwRapidFireButton.h"
#include "controls/navigation/FwGroupBar.h"
#include "controls/navigation/FwGroupController.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListError.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Setters.h"

#include <QPointer>

namespace fw {

namespace {

TFwRapidFireButton* MakeScrollButton(TFwGroup& group, TFwScrollStyle direction) {
  // Each group owns two such buttons as children, which is why ControlCount() <= 2 counts as a
  // group with no content elsewhere.
  auto* button = new TFwRapidFireButton(&group);
  button->SetScrollStyle(direction);
  button->SetVisible(false);
  button->SetParent(&group);
  // Reparenting leaves the widget merely not shown; hide it explicitly so that showing
  // the group does not show it.
  button->QWidget::setVisible(false);
  button->SetBounds(0, 0, 17, 17);
  return button;
}

} // namespace

TFwGroup::TFwGroup(TComponent* owner) : TCustomControl(owner), items_(*this) {
  setAcceptDrops(true);  // to follow drags that pass over it (it takes no drop)
  SetParentColor(false);
  SetColor(clBtnFace);
  // colorDefault_ is set after SetColor, because ColorChanged clears it whenever no style is being
  // applied.
  colorDefault_ = true;
  // applyingStyle_ keeps this colour change from marking the font as the user's own.
  applyingStyle_ = true;
  Font().SetColor(clWindowText);
  applyingStyle_ = false;
  captionFont_.SetStyle(fsBold);
  captionFont_.SetColor(clHighlight);
  itemStaticFont_.Assign(Font());
  // Font changes made by the user mark that font as their own, so SetGroupStyle stops replacing
  // it; changes made while applying a style do not.
  captionFont_.OnChange = [this](TFont&) {
    if (!applyingStyle_) captionFontChanged_ = true;
    Relayout();
  };
  itemStaticFont_.OnChange = [this](TFont&) {
    if (!applyingStyle_) itemStaticFontChanged_ = true;
    Relayout();
  };
  resize(160, 50);
  upButton_ = MakeScrollButton(*this, TFwScrollStyle::scsUp);
  // Each scroll button moves the top item by one; SetTopItem clamps the result.
  upButton_->OnClick = [this](TObject*) { ScrollItems(-1); };
  downButton_ = MakeScrollButton(*this, TFwScrollStyle::scsDown);
  downButton_->OnClick = [this](TObject*) { ScrollItems(1); };
}

TFwGroup::~TFwGroup() {
  // Leaving the controller and the bar first means neither keeps a pointer to the group being
  // destroyed.
  SetGroupController(nullptr);
  if (groupBar_) groupBar_->RemoveGroup(this);
  rightClickItem_ = nullptr;
}

// ---- bar membership ----------------------------------------------------------------

void TFwGroup::SetGroupBar(TFwGroupBar* bar) {
  if (bar == groupBar_) return;
  // groupBar_ is not written here; membership changes only through the bar's RemoveGroup and
  // InsertGroup.
  if (groupBar_) groupBar_->RemoveGroup(this);
  if (bar) bar->InsertGroup(this);
}

void TFwGroup::SetParent(TWinControl* parent) {
  // The same parent needs no work, unless the group has a parent but is not yet a member of a bar.
  if (parent == Parent() && (!parent || groupBar_)) return;
  if (!parent) {
    if (groupBar_)
      SetGroupBar(nullptr);
    else
      TCustomControl::SetParent(nullptr);
    return;
  }
  auto* bar = dynamic_cast<TFwGroupBar*>(parent);
  // Only a group bar may hold a group; any other parent throws, and nothing is changed.
  if (!bar)
    throw EFwGroupBarError(QStringLiteral("TFwGroup components can only be placed in a TFwGroupBar component"));
  SetGroupBar(bar);
}

int TFwGroup::GroupIndex() const { return groupBar_ ? groupBar_->IndexOfGroup(this) : -1; }

void TFwGroup::SetGroupIndex(int value) {
  // A group outside a bar ignores the index. In a bar of three groups, the valid range is 0..2.
  if (!groupBar_) return;
  const int last = groupBar_->GroupCount() - 1;
  // A negative index is as invalid as one past the end.
  if (value < 0 || value > last)
    throw EListError(QStringLiteral("%1 is an invalid GroupIndex value. GroupIndex must be between 0 and %2")
                         .arg(value)
                         .arg(last));
  groupBar_->MoveGroup(this, value);
}

void TFwGroup::Relayout() {
  InvalidateItemBoxes();
  // Inside a bar, the whole bar is laid out again; a lone group only repositions its own scroll
  // buttons.
  if (groupBar_)
    groupBar_->LayOutGroups();
  else
    PlaceScrollButtons();
  Invalidate();
}

// ---- style defaults ----------------------------------------------------------------

void TFwGroup::SetGroupStyle(TFwGroupBarStyle style) {
  const TFwGroupBarStyle old = style_;
  style_ = style;
  // The group counts as empty when it has no items and only its two scroll buttons as children.
  const bool noContent = items_.Count() == 0 && ControlCount() <= 2;
  applyingStyle_ = true;
  switch (style) {
  case TFwGroupBarStyle::gbsCategoryView:
    dividerColor_ = clHighlight;
    // Switching into category view hides the divider; restyling with the same style keeps it as it
    // is.
    if (old != style) dividerVisible_ = false;
    if (old == TFwGroupBarStyle::gbsOutlook) {
      // An Outlook group may have been closed; category view and task list groups come out of it
      // open, with an empty one at 50 high.
      opened_ = true;
      if (noContent) openedHeight_ = 50;
    }
    // Task list groups cannot close, so leaving that style lets the group close again.
    if (old == TFwGroupBarStyle::gbsTaskList) canClose_ = true;
    break;
  case TFwGroupBarStyle::gbsTaskList:
    dividerVisible_ = true;
    dividerColor_ = clHighlight;
    canClose_ = false;
    if (old == TFwGroupBarStyle::gbsOutlook) {
      opened_ = true;
      if (noContent) openedHeight_ = 50;
    }
    break;
  case TFwGroupBarStyle::gbsOutlook:
    canClose_ = true;
    // In the Outlook style only the first group of the bar is open, set here unless loading.
    if (!Loading() && groupBar_) opened_ = GroupIndex() == 0;
    break;
  }
  // The group font and caption font take the style's defaults only while the user has not set
  // them.
  if (!fontChanged_) Font().SetColor(clWindowText);
  if (!captionFontChanged_) {
    captionFont_.SetStyle(style == TFwGroupBarStyle::gbsOutlook ? TFontStyles(0) : TFontStyles(fsBold));
    captionFont_.SetColor(style == TFwGroupBarStyle::gbsCategoryView ? clHighlight : clWindowText);
  }
  applyingStyle_ = false;
  ApplyStyleColors();
  PlaceScrollButtons();
  Invalidate();
}

void TFwGroup::ApplyStyleColors() {
  applyingStyle_ = true;
  switch (style_) {
  case TFwGroupBarStyle::gbsCategoryView:
    if (colorDefault_) {
      // The theme colour is used only when the bar has the XP visual style and themes are active;
      // otherwise the button face colour is used.
      const bool themed = groupBar_ && groupBar_->VisualStyle() == TFwVisualStyle::vsWinXP && ThemeServicesActive();
      SetParentColor(false);
      SetColor(themed ? GetXPThemeColor(0) : clBtnFace);
    }
    if (captionColorDefault_) captionColor_ = clHighlightText;
    break;
  case TFwGroupBarStyle::gbsTaskList:
    if (colorDefault_) {
      // The task list takes the bar's colour, then follows its parent's colour.
      if (groupBar_) SetColor(groupBar_->Color());
      SetParentColor(true);
    }
    if (captionColorDefault_) captionColor_ = clWindow;
    break;
  case TFwGroupBarStyle::gbsOutlook:
    if (colorDefault_) {
      SetParentColor(false);
      SetColor(clBtnShadow);
    }
    if (captionColorDefault_) captionColor_ = clBtnFace;
    break;
  }
  applyingStyle_ = false;
  Invalidate();
}

// A colour set on the group is its own; one that follows the parent's (the task list's
// default) leaves the style's default in force.
void TFwGroup::ColorChanged() {
  // Changes made by a style, or handed down from the parent, keep the colour counted as the
  // style's default.
  if (!applyingStyle_ && !followingParent_) colorDefault_ = false;
  TCustomControl::ColorChanged();
}

void TFwGroup::ParentColorChanged() {
  followingParent_ = true;
  TCustomControl::ParentColorChanged();
  followingParent_ = false;
}

void TFwGroup::FontChanged() {
  if (!applyingStyle_ && !ParentFont()) fontChanged_ = true;
  // The item font follows the group font until it is set on its own. applyingStyle_ is saved and
  // restored because this can run inside a style change.
  if (!itemStaticFontChanged_) {
    const bool saved = applyingStyle_;
    applyingStyle_ = true;
    itemStaticFont_.Assign(Font());
    applyingStyle_ = saved;
  }
  TCustomControl::FontChanged();
  InvalidateItemBoxes();
  if (groupBar_) groupBar_->LayOutGroups();
}

void TFwGroup::VisibleChanged() {
  TCustomControl::VisibleChanged();
  if (groupBar_) groupBar_->LayOutGroups();
}

void TFwGroup::SetCaptionColor(TColor value) {
  captionColorDefault_ = false;
  SetAndInvalidate(*this, captionColor_, value);
}

void TFwGroup::SetCaptionColorDefault(bool value) {
  if (value == captionColorDefault_) return;
  captionColorDefault_ = value;
  if (value) ApplyStyleColors();
}

void TFwGroup::SetColorDefault(bool value) {
  if (value == colorDefault_) return;
  colorDefault_ = value;
  if (value) ApplyStyleColors();
}

// ---- plain properties --------------------------------------------------------------

void TFwGroup::SetCaptionHeight(int value) {
  // Caption heights below 16 become 16, so a value of 10 is stored as 16.
  value = std::max(16, value);
  if (value == captionHeight_) return;
  captionHeight_ = value;
  Relayout();
}

void TFwGroup::SetCaptionImageIndex(int value) {
  if (StoreIfChanged(captionImageIndex_, value)) Relayout();
}

void TFwGroup::SetCaptionStyle(TFwCaptionStyle value) {
  if (StoreIfChanged(captionStyle_, value)) Relayout();
}

void TFwGroup::SetDividerVisible(bool value) { SetAndInvalidate(*this, dividerVisible_, value); }

void TFwGroup::SetItemHeight(int value) {
  if (StoreIfChanged(itemHeight_, value)) Relayout();
}

void TFwGroup::SetItemIndent(int value) {
  // The indent is held in 0..255; -5 becomes 0 and 300 becomes 255.
  value = std::clamp(value, 0, 255);
  if (value == itemIndent_) return;
  itemIndent_ = value;
  Relayout();
}

void TFwGroup::SetItemStyle(TFwItemStyle value) {
  if (StoreIfChanged(itemStyle_, value)) Relayout();
}

void TFwGroup::SetItemSelectionStyle(TFwItemSelectionStyle value) { SetAndInvalidate(*this, itemSelectionStyle_, value); }
void TFwGroup::SetShowItemSelection(bool value) { SetAndInvalidate(*this, showItemSelection_, value); }
void TFwGroup::SetSpecial(bool value) { SetAndInvalidate(*this, special_, value); }

void TFwGroup::SetOpenedHeight(int value) {
  // An open group with nothing in it keeps a useful minimum rather than a stored size.
  if (!Loading() && items_.Count() == 0 && ControlCount() <= 2) value = 50;
  if (value == openedHeight_) return;
  openedHeight_ = value;
  // A closed group stores the new height without re-laying anything out.
  if (opened_) Relayout();
}

void TFwGroup::SetCanClose(bool value) {
  if (value == canClose_) return;
  // A category-view group that may not close is always open.
  if (!value && style_ == TFwGroupBarStyle::gbsCategoryView) SetOpened(true);
  canClose_ = value;
  Relayout();
}

TImageList* TFwGroup::UsedLargeImages() const {
  // The group's own list wins; otherwise the bar's is used, and nullptr when there is no bar.
  return largeImages_ ? largeImages_ : groupBar_ ? groupBar_->LargeImages() : nullptr;
}

TImageList* TFwGroup::UsedSmallImages() const {
  return smallImages_ ? smallImages_ : groupBar_ ? groupBar_->SmallImages() : nullptr;
}

void TFwGroup::SetLargeImages(TImageList* list) {
  if (list == largeImages_) return;
  if (largeImages_) largeImages_->RemoveFreeNotification(this);
  largeImages_ = list;
  largeImagesLink_.SetSender(list);
  if (list) list->FreeNotification(this);
  Relayout();
}

void TFwGroup::SetSmallImages(TImageList* list) {
  if (list == smallImages_) return;
  if (smallImages_) smallImages_->RemoveFreeNotification(this);
  smallImages_ = list;
  smallImagesLink_.SetSender(list);
  if (list) list->FreeNotification(this);
  Relayout();
}

void TFwGroup::SetItemPopupMenu(TPopupMenu* menu) {
  if (menu == itemPopupMenu_) return;
  if (itemPopupMenu_) itemPopupMenu_->RemoveFreeNotification(this);
  itemPopupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TFwGroup::SetGroupController(TFwGroupController* controller) {
  if (controller == controller_) return;
  if (controller_) {
    controller_->RemoveFreeNotification(this);
    controller_->UnregisterGroup(this);
  }
  controller_ = controller;
  if (controller_) {
    controller_->FreeNotification(this);
    controller_->RegisterGroup(this);
  }
}

void TFwGroup::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // Clearing a list through its setter also lays the group out again.
  if (component == largeImages_) SetLargeImages(nullptr);
  if (component == smallImages_) SetSmallImages(nullptr);
  if (component == itemPopupMenu_) itemPopupMenu_ = nullptr;
  if (component == controller_) controller_ = nullptr;
}

void TFwGroup::Loaded() {
  TCustomControl::Loaded();
  for (int i = 0; i < items_.Count(); ++i)
    if (TAction* action = items_[i]->Action()) items_[i]->TakeActionValues(*action, true);
  PlaceScrollButtons();
}

// The count of action-bound items moves by one for each bind or unbind.
void TFwGroup::ActionBound(bool bound) { actionItemCount_ += bound ? 1 : -1; }

// ---- items and selection -----------------------------------------------------------

void TFwGroup::ItemsChanged() {
  // The top item stays within the items; with none it becomes 0.
  topItem_ = std::clamp(topItem_, 0, std::max(0, items_.Count() - 1));
  Relayout();
}

void TFwGroup::ItemDestroyed(TFwGroupItem* item) {
  if (rightClickItem_ == item) rightClickItem_ = nullptr;
}

TFwGroupItem* TFwGroup::SelectedItem() const {
  return selectedIndex_ >= 0 && selectedIndex_ < items_.Count() ? items_[selectedIndex_] : nullptr;
}

void TFwGroup::SetSelectedIndex(int value) {
  if (value == selectedIndex_) return;
  if (value == -1) {
    // Clearing writes the items' flags directly rather than through SetSelected.
    for (int i = 0; i < items_.Count(); ++i) items_[i]->selected_ = false;
    selectedIndex_ = -1;
    Invalidate();
    return;
  }
  // Out-of-range indexes other than -1 are ignored. The item is selected before selectedIndex_ is
  // stored.
  if (value < 0 || value >= items_.Count()) return;
  items_[value]->SetSelected(true);
  selectedIndex_ = value;
}

void TFwGroup::WndProc(TMessage& message) {
  if (message.Msg == CM_FWGROUPITEMSELECTED) {
    // LParam carries the item pointer; a null pointer deselects every item.
    ItemSelected(reinterpret_cast<TFwGroupItem*>(message.LParam));
    return;
  }
  TCustomControl::WndProc(message);
}

void TFwGroup::ItemSelected(TFwGroupItem* item) {
  for (int i = 0; i < items_.Count(); ++i)
    if (items_[i] != item) items_[i]->selected_ = false;
  selectedIndex_ = item ? items_.IndexOf(item) : -1;
  Invalidate();
}

void TFwGroup::BroadcastSelection(TFwGroupItem* item) {
  // Only with UniqueItemSelection set; groups that do not show a selection keep theirs.
  if (!groupBar_ || !groupBar_->UniqueItemSelection()) return;
  for (int i = 0; i < groupBar_->GroupCount(); ++i) {
    TFwGroup* other = groupBar_->Groups(i);
    if (other != this && other->ShowItemSelection()) other->Perform(CM_FWGROUPITEMSELECTED, 0, LPARAM(item));
  }
}

void TFwGroup::FixSelectionAfterDelete(int index) {
  // With item 5 selected: deleting item 2 selects 4, deleting item 5 selects none, and deleting
  // item 7 changes nothing.
  if (selectedIndex_ == index)
    selectedIndex_ = -1;
  else if (selectedIndex_ > index)
    --selectedIndex_;
}

void TFwGroup::SetTopItem(int value) {
  value = std::clamp(value, 0, std::max(0, items_.Count() - 1));
  if (value == topItem_) return;
  topItem_ = value;
  PlaceScrollButtons();
  Invalidate();
}

void TFwGroup::ScrollItems(int delta) { SetTopItem(topItem_ + delta); }

// ---- opening and closing -----------------------------------------------------------

void TFwGroup::DoCanClose(bool& allow) {
  if (OnCanClose) OnCanClose(this, allow);
}

void TFwGroup::DoCanOpen(bool& allow) {
  if (OnCanOpen) OnCanOpen(this, allow);
}

void TFwGroup::DoClose() {
  if (OnClose) OnClose(this);
}

void TFwGroup::DoOpen() {
  if (OnOpen) OnOpen(this);
}

void TFwGroup::ToggleOpened() { SetOpened(!opened_); }

void TFwGroup::SetOpened(bool value) {
  // Outside a bar the flag is stored with no events and no layout.
  if (!groupBar_) {
    opened_ = value;
    return;
  }
  if (value == opened_) return;
  bool allow = true;
  if (value)
    DoCanOpen(allow);
  else
    DoCanClose(allow);
  // Either handler can veto; then nothing changes.
  if (!allow) return;
  // The open and close handlers may free the group, so it is checked after each call.
  QPointer<QWidget> self(this);
  TFwGroupBar* bar = groupBar_;
  switch (style_) {
  case TFwGroupBarStyle::gbsCategoryView:
    // With canClose_ false, a category-view group stays as it is in both directions, even after
    // the handlers were asked.
    if (!canClose_) return;
    opened_ = value;
    if (value)
      DoOpen();
    else
      DoClose();
    if (!self) return;
    // In exclusive mode, every other group is closed through its own SetOpened, so each one's
    // handlers run.
    if (value && bar->ExclusiveMode())
      for (int i = 0; i < bar->GroupCount(); ++i)
        if (bar->Groups(i) != this) bar->Groups(i)->SetOpened(false);
    bar->LayOutGroups();
    if (value) {
      for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
      bar->ScrollInView(this);
    }
    break;
  case TFwGroupBarStyle::gbsTaskList:
    // A task list group is always open: a close request leaves opened_ true and fires no event.
    opened_ = true;
    break;
  case TFwGroupBarStyle::gbsOutlook: {
    // An Outlook group never closes directly; it closes only when another group opens.
    if (!value) return;
    opened_ = true;
    // The other groups' flags are cleared directly, so their CanClose handlers are not asked.
    for (int i = 0; i < bar->GroupCount(); ++i)
      if (bar->Groups(i) != this) bar->Groups(i)->opened_ = false;
    // Every group with a close handler hears of the change, the opened one included,
    // before the opened group's own open handler.
    std::vector<QPointer<QWidget>> groups;
    for (int i = 0; i < bar->GroupCount(); ++i) groups.emplace_back(bar->Groups(i));
    for (auto& g : groups)
      if (g) static_cast<TFwGroup*>(g.data())->DoClose();
    if (!self) return;
    DoOpen();
    // groupBar_ is read again because the handlers may have moved the group out of the bar.
    if (self && groupBar_) groupBar_->LayOutGroups();
    break;
  }
  }
}

} // namespace fw
