/*
 * Checks how a TAction drives its clients (menu items in a main menu and a popup, and buttons) and
 * how menus, image lists and change links behave. The action's caption, shortcut, enabled,
 * checked, visible and hint values must reach both the framework objects and their QActions,
 * including after the link is made. A click runs OnExecute only when the action is enabled, and
 * only after OnUpdate, which a list's OnUpdate can take over. Freeing an action, item or image
 * list must leave the objects that pointed at it cleared. A client keeps a value set on itself
 * until the action's value agrees with it again, and links made while loading keep values the
 * client set before.
 */
#include "platform/ui/ActionList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace fw;

// Links the action before adding the item to parent. The owner, always the test's form here, is
// what frees the item.
TMenuItem* NewItem(TComponent* owner, TMenuItem* parent, TAction* action) {
  auto* item = new TMenuItem(owner);
  item->SetAction(action);
  parent->Add(item);
  return item;
}

TEST(Action, MenuItemsAndButtonsFollowTheAction) {
  TForm form(nullptr);
  auto* list = new TActionList(&form);
  auto* act = new TAction(&form);
  act->SetActionList(list);
  act->SetCaption("修改选中的记录");
  // Checked below against the Qt sequence Ctrl+M on the item's QAction.
  act->SetShortCut(ShortCut('M', ssCtrl));
  auto* menu = new TMainMenu(&form);
  auto* records = new TMenuItem(&form);
  records->SetCaption("数据记录");
  menu->Items()->Add(records);
  TMenuItem* item = NewItem(&form, records, act);
  auto* popup = new TPopupMenu(&form);
  TMenuItem* popupItem = NewItem(&form, popup->Items(), act);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetAction(act);

  // Values the action had before the links were made reach each client's own property and the
  // item's QAction.
  EXPECT_EQ(item->Caption(), "修改选中的记录");
  EXPECT_EQ(item->QtAction()->text(), "修改选中的记录");
  EXPECT_EQ(item->QtAction()->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_EQ(button->Caption(), "修改选中的记录");

  // These changes are made only after linking, yet each client, the popup item included, picks
  // them up.
  act->SetEnabled(false);
  act->SetCaption("改");
  act->SetChecked(true);
  for (TMenuItem* i : {item, popupItem}) {
    EXPECT_FALSE(i->Enabled());
    EXPECT_FALSE(i->QtAction()->isEnabled());
    EXPECT_EQ(i->Caption(), "改");
    EXPECT_TRUE(i->QtAction()->isChecked());
  }
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(button->Caption(), "改");

  act->SetVisible(false);
  EXPECT_FALSE(item->QtAction()->isVisible());
  EXPECT_FALSE(button->Visible());

  // The menu bar shows the top item, the item's menu shows the entry.
  form.SetMenu(menu);
  // Only records sits on the bar, so it holds one action; the action's item lives in records'
  // submenu.
  ASSERT_EQ(menu->MenuBar()->actions().size(), 1);
  ASSERT_NE(records->QtMenu(), nullptr);
  EXPECT_EQ(records->QtMenu()->actions().front(), item->QtAction());
}

TEST(Action, ClicksExecuteOnlyWhenEnabled) {
  TForm form(nullptr);
  auto* act = new TAction(&form);
  int runs = 0;
  act->OnExecute = [&](TBasicAction*) { ++runs; };
  auto* popup = new TPopupMenu(&form);
  TMenuItem* item = NewItem(&form, popup->Items(), act);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetAction(act);

  // A Qt trigger of the item and TButton::Click both run OnExecute, so runs reaches 2.
  item->QtAction()->trigger();
  button->Click();
  EXPECT_EQ(runs, 2);
  act->SetEnabled(false);
  // A disabled action's Execute returns false, and a click on its item adds no run.
  EXPECT_FALSE(act->Execute());
  item->Click();
  EXPECT_EQ(runs, 2);
  // An explicit OnClick of the item wins over the action.
  act->SetEnabled(true);
  int clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  // With OnClick set, the click counts in clicks and runs stays at 2 even though the action is
  // enabled again.
  item->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(runs, 2);
}

TEST(Action, UpdateRunsBeforeExecuteAndListMayHandleIt) {
  TForm form(nullptr);
  auto* list = new TActionList(&form);
  auto* act = new TAction(&form);
  act->SetActionList(list);
  bool hasRecords = false;
  act->OnUpdate = [&](TBasicAction* a) { static_cast<TAction*>(a)->SetEnabled(hasRecords); };
  int runs = 0;
  act->OnExecute = [&](TBasicAction*) { ++runs; };
  // Execute runs OnUpdate first; with hasRecords false it disables the action, so Execute fails
  // and OnExecute is skipped. The second call succeeds and runs once.
  EXPECT_FALSE(act->Execute());
  hasRecords = true;
  EXPECT_TRUE(act->Execute());
  EXPECT_EQ(runs, 1);

  int listUpdates = 0;
  // Setting handled to true in the list's OnUpdate keeps the action's own OnUpdate from running.
  list->OnUpdate = [&](TBasicAction*, bool& handled) {
    ++listUpdates;
    handled = true;
  };
  hasRecords = false;
  list->UpdateActions();
  EXPECT_EQ(listUpdates, 1);
  // Still enabled from the successful Execute, although hasRecords is now false.
  EXPECT_TRUE(act->Enabled()); // the action's own OnUpdate did not run
}

// The idle update reaches the actions of every shown form: one the application owns, one
// that another form owns, and one without an owner; a hidden form's are left alone.
TEST(Action, TheIdleUpdateReachesEveryShownFormWhoeverOwnsIt) {
  TApplication app;
  TForm* owned = nullptr;
  // CreateForm hands ownership of the new form to app and sets owned through the reference.
  app.CreateForm(owned);
  auto* ownedByForm = new TForm(owned);
  TForm ownerless(nullptr), hidden(nullptr);
  std::map<TForm*, int> updates;
  for (TForm* form : {owned, ownedByForm, &ownerless, &hidden}) {
    auto* list = new TActionList(form);
    (new TAction(form))->SetActionList(list);
    // The form is captured by value so each list counts under its own key.
    list->OnUpdate = [&updates, form](TBasicAction*, bool& handled) {
      ++updates[form];
      handled = true;
    };
    if (form != &hidden) form->Show();
  }
  app.UpdateActions();
  // The map has no entry for hidden, so its list's OnUpdate never ran; each shown form's ran once.
  EXPECT_EQ(updates, (std::map<TForm*, int>{{owned, 1}, {ownedByForm, 1}, {&ownerless, 1}}));
}

TEST(Action, FreedActionAndItemsLeaveNoDanglingLinks) {
  TForm form(nullptr);
  auto* act = new TAction(&form);
  auto* popup = new TPopupMenu(&form);
  TMenuItem* item = NewItem(&form, popup->Items(), act);
  TMenuItem* other = NewItem(&form, popup->Items(), act);
  // Each linked item counts as a client; freeing one unlinks it and also removes it from the
  // popup.
  EXPECT_EQ(act->ClientCount(), 2);
  other->Free();
  EXPECT_EQ(act->ClientCount(), 1);
  EXPECT_EQ(popup->Items()->Count(), 1);
  // Freeing the action clears the remaining item's link.
  act->Free();
  EXPECT_EQ(item->Action(), nullptr);
  item->Click(); // nothing to run, no crash
}

TEST(Menu, ItemsAddInsertDeleteClear) {
  TForm form(nullptr);
  auto* popup = new TPopupMenu(&form);
  TMenuItem* root = popup->Items();
  // Makes a form-owned item not yet in any menu.
  auto make = [&](const QString& caption) {
    auto* item = new TMenuItem(&form);
    item->SetCaption(caption);
    return item;
  };
  TMenuItem* a = make("&A");
  TMenuItem* line = make("-");
  TMenuItem* b = make("B");
  root->Add(a);
  root->Add(b);
  // Order becomes a, line, b, which puts b at MenuIndex 2.
  root->Insert(1, line);
  ASSERT_EQ(root->Count(), 3);
  EXPECT_EQ(root->Items(1), line);
  EXPECT_TRUE(popup->Menu()->actions().at(1)->isSeparator());
  EXPECT_TRUE(popup->Menu()->actions().at(1)->text().isEmpty());  // else shown as a heading
  EXPECT_EQ(line->Caption(), QStringLiteral("-"));
  EXPECT_EQ(b->MenuIndex(), 2);
  // Adding an item that is already in a menu throws.
  EXPECT_THROW(root->Add(a), std::logic_error);

  root->Delete(0); // out of the menu, not freed
  EXPECT_EQ(root->Count(), 2);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(popup->Menu()->actions().size(), 2);
  // Delete left a alive, so it is freed here.
  a->Free();

  const int before = form.ComponentCount();
  // Clear frees the two remaining items, line and b, so the form owns two fewer components.
  root->Clear();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(form.ComponentCount(), before - 2);
}

TEST(Menu, ItemImagesComeFromTheMenuImages) {
  TForm form(nullptr);
  auto* images = new TImageList(&form);
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  images->Add(red);
  auto* popup = new TPopupMenu(&form);
  auto* item = new TMenuItem(&form);
  item->SetImageIndex(0);
  popup->Items()->Add(item);
  // ImageIndex 0 gives no icon until the menu has images to take it from.
  EXPECT_TRUE(item->QtAction()->icon().isNull());
  popup->SetImages(images);
  EXPECT_FALSE(item->QtAction()->icon().isNull());
  images->Free();
  // Freeing the image list clears the popup's reference to it.
  EXPECT_EQ(popup->Images(), nullptr);
}

TEST(Menu, PopupRaisesOnPopupAndUpdatesActions) {
  TForm form(nullptr);
  auto* act = new TAction(&form);
  int updates = 0;
  act->OnUpdate = [&](TBasicAction*) { ++updates; };
  auto* popup = new TPopupMenu(&form);
  NewItem(&form, popup->Items(), act);
  int popups = 0;
  popup->OnPopup = [&](TObject*) { ++popups; };
  // One popup raises OnPopup once and runs the item's action OnUpdate once; hiding the menu keeps
  // it from staying open.
  popup->Popup(10, 10);
  popup->Menu()->hide();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(updates, 1);
}

} // namespace

// A value set on the client itself is the client's own until the two agree again.
TEST(Action, ClientValuesFollowOnlyWhileTheyAgree) {
  TForm form(nullptr);
  TAction act(&form);
  act.SetCaption(QStringLiteral("保存"));
  act.SetHint(QStringLiteral("保存记录"));
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetAction(&act);
  auto* popup = new TPopupMenu(&form);
  TMenuItem* item = NewItem(&form, popup->Items(), &act);
  ASSERT_EQ(button->Caption(), QStringLiteral("保存"));

  // These values are set on the clients themselves, so the action's changes below do not override
  // them.
  button->SetCaption(QStringLiteral("存"));
  button->SetEnabled(false);
  item->SetChecked(true);
  act.SetCaption(QStringLiteral("保存记录"));
  act.SetHint(QStringLiteral("保存当前记录"));
  act.SetEnabled(false);
  act.SetChecked(true);
  EXPECT_EQ(button->Caption(), QStringLiteral("存"));
  EXPECT_FALSE(button->Enabled());
  // The button never set its own hint, so it follows the action's change.
  EXPECT_EQ(button->Hint(), QStringLiteral("保存当前记录"));
  // The item's caption was never set on the item, so it follows; its checked state stays the
  // item's own.
  EXPECT_EQ(item->Caption(), QStringLiteral("保存记录"));
  EXPECT_TRUE(item->Checked());

  // The action's last change made the two agree (both checked): from there the item
  // follows again.
  act.SetChecked(false);
  EXPECT_FALSE(item->Checked());
}

TEST(Action, LinkingWhileLoadingKeepsValuesSetBefore) {
  // The form and the stack action are destroyed in reverse order, so act goes before the form.
  TForm form(nullptr);
  TAction act(&form);
  act.SetCaption(QStringLiteral("退出"));
  act.SetEnabled(false);
  auto* own = new TButton(&form);
  own->SetCaption(QStringLiteral("关闭"));
  auto* blank = new TButton(&form);
  // Both buttons are in the loading state before SetAction.
  own->BeginLoad();
  blank->BeginLoad();
  own->SetAction(&act);
  blank->SetAction(&act);
  own->EndLoad();
  blank->EndLoad();
  // own keeps the caption it had before the link; blank had none and takes the action's.
  EXPECT_EQ(own->Caption(), QStringLiteral("关闭"));
  EXPECT_EQ(blank->Caption(), QStringLiteral("退出"));
  EXPECT_FALSE(own->Enabled());  // still at its default, so it takes the action's
}

TEST(ImageList, ChangeLinksHearEveryChangeUntilTheyLeave) {
  int first = 0, second = 0;
  // Held by unique_ptr so the list can be destroyed mid-test.
  auto images = std::make_unique<TImageList>(nullptr);
  TChangeLink a([&] { ++first; });
  auto b = std::make_unique<TChangeLink>([&] { ++second; });
  a.SetSender(images.get());
  b->SetSender(images.get());
  // The Add and the width change notify each link once, making 2.
  images->Add(QImage(16, 16, QImage::Format_ARGB32));
  images->SetWidth(8);  // a new size empties the list
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
  b.reset();  // a destroyed link leaves the list
  // The width change already emptied the list, so only the Add below reaches a: first goes from 2
  // to 3 and b hears nothing.
  images->Delete(0);
  images->Clear();
  images->Add(QImage(8, 16, QImage::Format_ARGB32));
  EXPECT_EQ(first, 3);
  images.reset();  // a destroyed list leaves its links without a sender
  EXPECT_EQ(a.Sender(), nullptr);
}
