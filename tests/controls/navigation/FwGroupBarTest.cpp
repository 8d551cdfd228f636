/*
 * Exercises the group bar, its groups and items, and the controller that shares settings between
 * groups, by driving them through public setters, synthetic mouse and drag events, and pixel
 * checks on grabbed images. Most tests build a bar with SimpleBar, or with the MainGroupBar
 * fixture from the included header, and then read back layout, open state, selection or event
 * logs. The bar, its groups and their items share one owning root component, so destroying the
 * fixture frees all of them together. Event handlers write short tokens into a log, and the tests
 * compare the joined log to fix the order in which can-open, can-close, open, close and click
 * events fire.
 */
#include "MainGroupBar.h"
#include "controls/common/FwColors.h"
#include "controls/common/FwRapidFireButton.h"
#include "controls/common/FwRegIniFile.h"
#include "controls/navigation/FwGroupController.h"
#include "controls/navigation/FwSizePanel.h"
#include "platform/ui/ListError.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "support/TestSupport.h"

#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace fw;
using fwtest::MainGroupBar;

namespace {

// Joins the tokens with single spaces so a whole event sequence can be compared as one string; an
// empty log gives an empty string.
QString Log(const std::vector<QString>& log) { return QStringList(log.begin(), log.end()).join(QLatin1Char(' ')); }

// Three plain groups of `count` small items each in a bar of the given style.
struct SimpleBar {
  std::vector<QString> log;  // declared first: it outlives the groups that write to it
  TComponent root{nullptr};
  // The bar and every group are owned by root, so they are freed when the struct is destroyed,
  // before log, which is declared earlier.
  TFwGroupBar* bar = new TFwGroupBar(&root);
  std::vector<TFwGroup*> groups;

  SimpleBar(TFwGroupBarStyle style, int count = 3, int groupCount = 3) {
    bar->SetStyle(style);
    bar->resize(160, 400);
    for (int g = 0; g < groupCount; ++g) {
      auto* group = new TFwGroup(&root);
      group->SetCaption(QStringLiteral("G%1").arg(g + 1));
      group->SetGroupBar(bar);
      for (int i = 0; i < count; ++i) {
        TFwGroupItem* item = group->Items().Add();
        item->SetCaption(QStringLiteral("item %1").arg(i));
        // Each item logs "click<group>.<item>" with a one-based group and a zero-based item, so
        // the second group's first item logs click2.0.
        item->OnClick = [this, g, i](TObject*) { log.push_back(QStringLiteral("click%1.%2").arg(g + 1).arg(i)); };
      }
      const QString n = QString::number(g + 1);
      // The four open and close handlers log their event name with the one-based group number,
      // e.g. canopen2 or close3, which the order tests match against.
      group->OnCanOpen = [this, n](TObject*, bool&) { log.push_back("canopen" + n); };
      group->OnCanClose = [this, n](TObject*, bool&) { log.push_back("canclose" + n); };
      group->OnOpen = [this, n](TObject*) { log.push_back("open" + n); };
      group->OnClose = [this, n](TObject*) { log.push_back("close" + n); };
      groups.push_back(group);
    }
  }
};

// Integer midpoint of a rectangle, rounded down, used to aim the pointer at an item's caption or
// image.
QPoint Centre(const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// Counts the paints a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint go on to the widget; the filter only counts.
    return false;
  }
};

// A left click delivered at once, without running the event loop (and so without a paint).
void ClickNow(QWidget* widget, QPoint p) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The press reports the left button as held and the release reports no buttons, matching a
    // real click.
    QMouseEvent event(type, p, widget->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so no pending layout or paint runs between the press and
    // the release.
    QCoreApplication::sendEvent(widget, &event);
  }
}

} // namespace

TEST(FwGroupBar, OutlookLayoutGivesTheOpenGroupWhatTheCaptionsLeave) {
  MainGroupBar m;
  // The caption heights follow from these numbers: 708 client height minus two closed captions of
  // 20 each leaves 668 for the open group.
  ASSERT_EQ(m.bar->ClientHeight(), 708);
  EXPECT_EQ(m.groups[0]->Height(), 668);
  EXPECT_EQ(m.groups[0]->Top(), 0);
  EXPECT_EQ(m.groups[1]->Top(), 668);
  EXPECT_EQ(m.groups[1]->Height(), 20);
  EXPECT_EQ(m.groups[2]->Top(), 688);

  // Opening the third group moves the 668 to it; the first two captions stack at 0 and 20, so the
  // third starts at 40.
  m.groups[2]->SetOpened(true);
  EXPECT_EQ(m.groups[0]->Height(), 20);
  EXPECT_EQ(m.groups[1]->Top(), 20);
  EXPECT_EQ(m.groups[2]->Top(), 40);
  EXPECT_EQ(m.groups[2]->Height(), 668);

  // A bar too short for the captions leaves the open group empty, never negative.
  m.bar->SetHeight(30);
  // With a height of 30, the two closed captions alone need 40, so the remainder would be -10 and
  // is clamped to 0.
  EXPECT_EQ(m.groups[2]->Height(), 0);
}

TEST(FwGroupBar, OutlookOpenRulesAndEventOrder) {
  SimpleBar s(TFwGroupBarStyle::gbsOutlook);
  // The bar opens its first group when built in Outlook style, and the others start closed.
  EXPECT_TRUE(s.groups[0]->Opened());
  EXPECT_FALSE(s.groups[1]->Opened());

  s.groups[1]->SetOpened(true);
  // Every group, the one being opened included, receives its close before the new group's open,
  // and only the group being opened is asked for permission.
  EXPECT_EQ(Log(s.log), "canopen2 close1 close2 close3 open2");
  EXPECT_FALSE(s.groups[0]->Opened());
  EXPECT_TRUE(s.groups[1]->Opened());

  s.log.clear();
  s.groups[1]->SetOpened(false);  // closing the open Outlook group does nothing
  EXPECT_TRUE(s.groups[1]->Opened());
  EXPECT_EQ(Log(s.log), "canclose2");

  s.log.clear();
  // A handler that clears allow vetoes the open: the open group stays, and no close events fire.
  s.groups[2]->OnCanOpen = [&](TObject*, bool& allow) {
    s.log.push_back("refused");
    allow = false;
  };
  s.groups[2]->ToggleOpened();
  EXPECT_EQ(Log(s.log), "refused");
  EXPECT_TRUE(s.groups[1]->Opened());
}

TEST(FwGroupBar, CategoryAndTaskListOpenRules) {
  SimpleBar c(TFwGroupBarStyle::gbsCategoryView);
  c.groups[0]->SetOpened(false);
  // In category view a group closes on its own and shrinks to its caption, with no other group
  // involved.
  EXPECT_EQ(Log(c.log), "canclose1 close1");
  EXPECT_EQ(c.groups[0]->Height(), c.groups[0]->CaptionHeight());
  c.groups[1]->SetCanClose(false);
  c.groups[1]->SetOpened(false);
  // With CanClose off, the close request is ignored and the group stays open.
  EXPECT_TRUE(c.groups[1]->Opened());
  // Its caption still lights up under the pointer, but a click on it does nothing.
  c.bar->show();
  QTest::mouseMove(c.groups[1], QPoint(30, 5));
  EXPECT_EQ(c.groups[1]->CaptionState(), hsHot);
  // The point (30, 5) lies inside the group's caption strip, so this tests the caption and not an
  // item.
  QTest::mouseClick(c.groups[1], Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
  EXPECT_TRUE(c.groups[1]->Opened());

  c.bar->SetExclusiveMode(true);
  // Turning exclusive mode on leaves only the first group open; the third, still open from before,
  // is closed.
  EXPECT_TRUE(c.groups[0]->Opened());
  EXPECT_FALSE(c.groups[2]->Opened());
  c.log.clear();
  c.groups[2]->SetOpened(true);
  EXPECT_TRUE(c.groups[2]->Opened());
  EXPECT_FALSE(c.groups[0]->Opened());
  // In exclusive mode the new group opens first, then the others are asked to close; group 2 still
  // refuses because CanClose is off, so canclose2 is not followed by close2.
  EXPECT_EQ(Log(c.log), "canopen3 open3 canclose1 close1 canclose2");

  SimpleBar t(TFwGroupBarStyle::gbsTaskList);
  t.groups[0]->SetOpened(false);
  // A task-list group ignores a request to close.
  EXPECT_TRUE(t.groups[0]->Opened());
}

// Color follows the style's default while ColorDefault holds: a colour the task list's
// group takes from its bar keeps it default, and leaving the task list gives the other
// styles' own colour, no longer the parent's. A colour set on the group stays.
TEST(FwGroupBar, GroupColoursFollowTheStyleWhileDefault) {
  // barColor is set on the bar while it is a task list; color and captionColor are what the first
  // group shows once the bar switches to the style in to.
  struct Case {
    TColor barColor;
    TFwGroupBarStyle to;
    TColor color, captionColor;
  } cases[] = {
      {clTeal, TFwGroupBarStyle::gbsCategoryView, clBtnFace, clHighlightText},
      {clTeal, TFwGroupBarStyle::gbsOutlook, clBtnShadow, clBtnFace},
      {clBtnFace, TFwGroupBarStyle::gbsCategoryView, clBtnFace, clHighlightText},
      {clBtnShadow, TFwGroupBarStyle::gbsOutlook, clBtnShadow, clBtnFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.barColor << " " << int(c.to));
    // One item per group and two groups: the first keeps its default colour, and the second gets
    // an explicit red that must survive every style change.
    SimpleBar t(TFwGroupBarStyle::gbsTaskList, 1, 2);
    TFwGroup* g = t.groups[0];
    t.bar->SetColor(c.barColor);
    // In task-list style a default group takes the bar's colour through ParentColor and still
    // counts as default.
    EXPECT_EQ(g->Color(), c.barColor);
    EXPECT_TRUE(g->ParentColor());
    EXPECT_TRUE(g->ColorDefault());
    EXPECT_EQ(g->CaptionColor(), clWindow);
    t.groups[1]->SetColor(clRed);
    EXPECT_FALSE(t.groups[1]->ColorDefault());
    t.bar->SetStyle(c.to);
    EXPECT_EQ(g->Color(), c.color);
    EXPECT_FALSE(g->ParentColor());
    EXPECT_TRUE(g->ColorDefault());
    EXPECT_EQ(g->CaptionColor(), c.captionColor);
    EXPECT_EQ(t.groups[1]->Color(), clRed);
    // Outside the task list the default group no longer follows the bar, so a new bar colour
    // leaves it alone.
    t.bar->SetColor(clOlive);  // no longer followed
    EXPECT_EQ(g->Color(), c.color);
    EXPECT_TRUE(g->ColorDefault());
    t.bar->SetStyle(TFwGroupBarStyle::gbsTaskList);
    // Back in task-list style the group follows the bar again, now with olive.
    EXPECT_EQ(g->Color(), t.bar->Color());
    EXPECT_TRUE(g->ParentColor());
  }
}

TEST(FwGroupBar, RemovingTheOpenGroupOpensANeighbour) {
  struct Case {
    // open and removed are indexes before the removal; expectedOpen indexes the two groups that
    // remain.
    int open, removed, expectedOpen;  // indexes after the removal
  };
  // Removing open group 1 opens new index 0; removing open group 0 opens its successor, now index
  // 0; removing group 0 while group 2 is open keeps that group open at its new index 1.
  for (const Case c : {Case{1, 1, 0}, Case{0, 0, 0}, Case{2, 0, 1}}) {
    SimpleBar s(TFwGroupBarStyle::gbsOutlook);
    s.groups[c.open]->SetOpened(true);
    TFwGroup* removed = s.groups[c.removed];
    removed->SetGroupBar(nullptr);
    EXPECT_EQ(s.bar->GroupCount(), 2);
    // A group taken out of the bar reports index -1.
    EXPECT_EQ(removed->GroupIndex(), -1);
    EXPECT_TRUE(s.bar->Groups(c.expectedOpen)->Opened()) << c.open << " " << c.removed;
    EXPECT_EQ(s.bar->OpenGroup(), s.bar->Groups(c.expectedOpen));
  }
  SimpleBar single(TFwGroupBarStyle::gbsOutlook, 1, 1);
  // Deleting the only group, which is also the open one, must leave an empty bar without any
  // neighbour to open.
  delete single.groups[0];
  EXPECT_EQ(single.bar->GroupCount(), 0);
}

TEST(FwGroupBar, GroupIndexMovesAndRefusesOutOfRange) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  // Moving the last group to the front shifts the others down one index, and the layout follows,
  // so the moved group now stands above the old first group.
  s.groups[2]->SetGroupIndex(0);
  EXPECT_EQ(s.bar->Groups(0), s.groups[2]);
  EXPECT_LT(s.groups[2]->Top(), s.groups[0]->Top());
  for (int bad : {-1, 3}) {
    try {
      s.groups[0]->SetGroupIndex(bad);
      FAIL() << bad;
    } catch (const EListError& e) {
      // The range in the message is 0 to GroupCount - 1, which is 0 to 2 for three groups.
      EXPECT_EQ(e.Message(),
                QStringLiteral("%1 is an invalid GroupIndex value. GroupIndex must be between 0 and 2").arg(bad));
    }
  }
  // A refused move leaves the group at the index the earlier move gave it.
  EXPECT_EQ(s.groups[0]->GroupIndex(), 1);
  TPanel other(nullptr);
  // A group may only be parented by its bar; the failed reparent leaves its bar link unchanged.
  EXPECT_THROW(s.groups[0]->SetParent(&other), EFwGroupBarError);
  EXPECT_EQ(s.groups[0]->GroupBar(), s.bar);
}

TEST(FwGroupBar, SelectedIndexAfterDelete) {
  struct Case {
    int selected, deleted, expected;
  };
  // Deleting the selected item clears the selection to -1, deleting an earlier item moves the
  // index down by one, and deleting a later item leaves it alone; in the last two cases the same
  // item stays selected.
  for (const Case c : {Case{1, 1, -1}, Case{2, 0, 1}, Case{0, 2, 0}}) {
    SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
    TFwGroup* g = s.groups[0];
    g->SetSelectedIndex(c.selected);
    TFwGroupItem* selected = g->SelectedItem();
    g->Items().Delete(c.deleted);
    EXPECT_EQ(g->SelectedIndex(), c.expected) << c.selected << " " << c.deleted;
    if (c.expected >= 0) {
      EXPECT_EQ(g->SelectedItem(), selected);
    }
  }
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  TFwGroup* g = s.groups[0];
  g->SetSelectedIndex(0);
  EXPECT_TRUE(g->Items()[0]->Selected());
  // Count is one past the last index, so the request is out of range and the previous selection
  // stays.
  g->SetSelectedIndex(g->Items().Count());  // ignored
  EXPECT_EQ(g->SelectedIndex(), 0);
  // Selecting through the item deselects the group's old item, so a group holds at most one
  // selection.
  g->Items()[2]->SetSelected(true);
  EXPECT_FALSE(g->Items()[0]->Selected());
  EXPECT_EQ(g->SelectedIndex(), 2);
  g->SetSelectedIndex(-1);
  EXPECT_FALSE(g->Items()[2]->Selected());
  EXPECT_EQ(g->SelectedItem(), nullptr);
}

TEST(FwGroupBar, UniqueSelectionAcrossGroups) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  s.groups[0]->SetShowItemSelection(true);
  s.groups[1]->SetShowItemSelection(true);
  // Group 3 does not show selection, so its selection is separate from the unique selection shared
  // by groups 1 and 2.
  s.groups[2]->Items()[1]->SetSelected(true);  // does not show selection: keeps its own
  s.bar->SetUniqueItemSelection(true);
  // Turning unique selection on clears the selection in every group, including groups that do not
  // show selection.
  EXPECT_EQ(s.groups[2]->SelectedIndex(), -1);  // turning it on clears every group
  s.groups[2]->Items()[1]->SetSelected(true);

  s.groups[0]->Items()[0]->SetSelected(true);
  // Selecting in group 2 clears group 1, since both show selection, while group 3's own selection
  // is untouched.
  s.groups[1]->Items()[2]->SetSelected(true);
  EXPECT_FALSE(s.groups[0]->Items()[0]->Selected());
  EXPECT_EQ(s.groups[0]->SelectedIndex(), -1);
  EXPECT_TRUE(s.groups[1]->Items()[2]->Selected());
  EXPECT_TRUE(s.groups[2]->Items()[1]->Selected());
}

TEST(FwGroupBar, ItemsFollowTheirActions) {
  MainGroupBar m;
  TAction* addNew = m.actions[0];
  TFwGroupItem* item = m.groups[0]->Items()[0];
  // Caption and image index come from the bound action in the fixture.
  EXPECT_EQ(item->Caption(), QStringLiteral("添加新记录"));
  EXPECT_EQ(item->ImageIndex(), 0);
  addNew->SetCaption(QStringLiteral("新记录"));
  EXPECT_EQ(item->Caption(), QStringLiteral("新记录"));
  addNew->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
  addNew->SetVisible(false);
  EXPECT_FALSE(item->Visible());
  addNew->SetVisible(true);

  // A caption set by hand stays when the action changes.
  TAction* exportAction = m.actions[11];
  TFwGroupItem* exportItem = m.groups[1]->Items()[2];
  exportAction->SetCaption(QStringLiteral("上报"));
  // This item's caption was set on the item itself, so the action's new caption does not replace
  // it.
  EXPECT_EQ(exportItem->Caption(), QStringLiteral("上报到离线版"));

  // Checked reaches Selected only in a group that shows selection.
  addNew->SetEnabled(true);
  // The action is enabled again first, presumably because a disabled item would not be selected
  // either, then the group's ShowItemSelection decides whether Checked reaches Selected.
  addNew->SetChecked(true);
  EXPECT_FALSE(item->Selected());
  addNew->SetChecked(false);
  m.groups[0]->SetShowItemSelection(true);
  addNew->SetChecked(true);
  EXPECT_TRUE(item->Selected());

  // A freed action leaves the item unbound.
  delete exportAction;
  // Freeing the action clears the item's binding, and with neither an action nor an OnClick the
  // item can no longer be clicked.
  EXPECT_EQ(exportItem->Action(), nullptr);
  EXPECT_FALSE(exportItem->Clickable());

  // An item gives an action its values and its click.
  TFwGroupItem* own = m.groups[0]->Items().Add();
  own->SetCaption(QStringLiteral("打印"));
  own->SetImageIndex(4);
  own->SetEnabled(false);
  int clicks = 0;
  own->OnClick = [&clicks](TObject*) { ++clicks; };
  TAction target(nullptr);
  // AssignTo copies the caption, image index and enabled state, and routes the action's OnExecute
  // to the item's OnClick.
  own->AssignTo(target);
  EXPECT_EQ(target.Caption(), QStringLiteral("打印"));
  EXPECT_EQ(target.ImageIndex(), 4);
  EXPECT_FALSE(target.Enabled());
  ASSERT_TRUE(target.OnExecute);
  target.OnExecute(&target);
  EXPECT_EQ(clicks, 1);
}

TEST(FwGroupBar, HotTrackingAndClicks) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 4);
  TFwGroup* g = s.groups[0];
  // With its handler removed, item 1 becomes static: no hot state, no click.
  g->Items()[1]->OnClick = nullptr;  // a static item
  s.bar->show();
  const QPoint first = Centre(g->Items()[0]->CaptionRect());
  const QPoint still = Centre(g->Items()[1]->CaptionRect());
  const QPoint third = Centre(g->Items()[2]->CaptionRect());
  std::vector<TFwGroupItem*> over;
  g->OnMouseOverItem = [&](TObject*, TFwGroupItem* item) { over.push_back(item); };

  // Lists the indexes of items whose hot state is anything other than normal, so exactly one index
  // is expected while the pointer rests on a clickable item.
  const auto hotItems = [g] {
    std::vector<int> hot;
    for (int i = 0; i < g->Items().Count(); ++i)
      if (g->Items()[i]->HotState() != hsNormal) hot.push_back(i);
    return hot;
  };
  QTest::mouseMove(g, first);
  EXPECT_EQ(hotItems(), std::vector<int>{0});
  // Straight from one item to another: the old one cools as the new one lights up.
  QTest::mouseMove(g, third);
  EXPECT_EQ(hotItems(), std::vector<int>{2});
  // An item without a click handler is never hot.
  QTest::mouseMove(g, still);
  EXPECT_EQ(hotItems(), std::vector<int>{});
  // OnMouseOverItem reports each change of hot item, and reports null when the pointer reaches the
  // static item, since no item is hot there.
  EXPECT_EQ(over, (std::vector<TFwGroupItem*>{g->Items()[0], g->Items()[2], nullptr}));

  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, still);
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, third);
  // The click on the static item logs nothing; only the third item's handler runs.
  EXPECT_EQ(Log(s.log), "click1.2");
  // A clicked item becomes selected even though this group does not show selection.
  EXPECT_EQ(g->SelectedIndex(), 2);

  // A caption click closes the category-view group.
  s.log.clear();
  // The point (20, 5) is in the group caption, above the items.
  QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  EXPECT_FALSE(g->Opened());
  EXPECT_EQ(Log(s.log), "canclose1 close1");
}

// The hand shows over a caption whose click opens or closes its group and over an item
// with a click handler, its own or its action's; every caption and clickable item lights up.
TEST(FwGroupBar, TheHandShowsOverCaptionsThatOpenAndItemsThatClick) {
  const struct {
    TFwGroupBarStyle style;
    // canClose is applied to the first group; hand says whether its caption should show the
    // pointing-hand cursor.
    bool canClose, hand;
  } captions[] = {
      {TFwGroupBarStyle::gbsCategoryView, true, true},
      {TFwGroupBarStyle::gbsCategoryView, false, false},
      {TFwGroupBarStyle::gbsTaskList, true, false},
      {TFwGroupBarStyle::gbsOutlook, false, true},
  };
  for (const auto& c : captions) {
    SimpleBar s(c.style);
    TFwGroup* g = s.groups[0];
    g->SetCanClose(c.canClose);
    s.bar->show();
    // Each bar starts where the previous bar's pointer stopped, so without this first move to
    // another point the next move might produce no move event.
    QTest::mouseMove(g, QPoint(20, 40));  // a move to where the last bar's pointer was is none
    QTest::mouseMove(g, QPoint(20, 5));
    EXPECT_EQ(g->CaptionState(), hsHot) << int(c.style) << c.canClose;
    EXPECT_EQ(g->cursor().shape() == Qt::PointingHandCursor, c.hand) << int(c.style) << c.canClose;
  }
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  TFwGroup* g = s.groups[0];
  TAction handled(nullptr), unhandled(nullptr);
  handled.OnExecute = [](TBasicAction*) {};
  // Item 1 gets an action with an OnExecute handler and item 2 one without; item 0 keeps its own
  // OnClick.
  for (TAction* action : {&handled, &unhandled}) {
    TFwGroupItem* item = g->Items()[action == &handled ? 1 : 2];
    action->SetCaption(item->Caption());
    item->OnClick = nullptr;
    item->SetAction(action);
  }
  s.bar->show();
  // Items 0 and 1 have a click handler, their own or their action's, so they show the hand; item
  // 2's action has none. All three still light up.
  const bool hands[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    QTest::mouseMove(g, Centre(g->Items()[i]->CaptionRect()));
    EXPECT_EQ(g->Items()[i]->HotState(), hsHot) << i;
    EXPECT_EQ(g->cursor().shape() == Qt::PointingHandCursor, hands[i]) << i;
  }
}

// A drag passing over a group lights the item under the pointer as the mouse does, but
// nothing can be dropped there; the end of the drag (leaving or dropping) leaves every
// item normal, also one whose button was down, so that its release clicks nothing.
TEST(FwGroupBar, ADragLightsTheItemUnderThePointerAndItsEndClearsTheItems) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 3);
  TFwGroup* g = s.groups[0];
  s.bar->show();
  const QPoint first = Centre(g->Items()[0]->CaptionRect());
  const QPoint third = Centre(g->Items()[2]->CaptionRect());
  const auto states = [g] {
    std::vector<int> hot;
    for (int i = 0; i < g->Items().Count(); ++i) hot.push_back(g->Items()[i]->HotState());
    return hot;
  };
  QMimeData data;
  data.setText(QStringLiteral("拖动"));
  // Builds the matching drag event for the type, sends it synchronously and reports whether the
  // group accepted it; the event is deleted before returning.
  const auto drag = [&](QEvent::Type type, QPoint p) {
    QDropEvent* event = type == QEvent::DragEnter ? new QDragEnterEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {})
                        : type == QEvent::DragMove ? new QDragMoveEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {})
                                                   : new QDropEvent(p, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(g, event);
    const bool accepted = event->isAccepted();
    delete event;
    return accepted;
  };

  // Accepting the enter is what lets the later move events reach the group.
  EXPECT_TRUE(drag(QEvent::DragEnter, first));  // so that the moves arrive
  EXPECT_EQ(states(), (std::vector<int>{hsHot, hsNormal, hsNormal}));
  // The move is refused, so nothing can be dropped here, but the item under the pointer still
  // becomes hot, as with a mouse move.
  EXPECT_FALSE(drag(QEvent::DragMove, third));  // no drop here
  EXPECT_EQ(states(), (std::vector<int>{hsNormal, hsNormal, hsHot}));
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(g, &leave);
  EXPECT_EQ(states(), (std::vector<int>{hsNormal, hsNormal, hsNormal}));

  // A button held on the first item puts it in the pressed state before the drag starts.
  QTest::mousePress(g, Qt::LeftButton, {}, first);
  ASSERT_EQ(states()[0], hsPressed);
  drag(QEvent::DragEnter, third);
  // The drag entering elsewhere clears the pressed item and lights the one under the pointer.
  EXPECT_EQ(states(), (std::vector<int>{hsNormal, hsNormal, hsHot}));
  drag(QEvent::Drop, third);
  EXPECT_EQ(states(), (std::vector<int>{hsNormal, hsNormal, hsNormal}));
  QTest::mouseRelease(g, Qt::LeftButton, {}, first);
  // The release over the first item logs no click, because the drag's end left that item normal
  // rather than pressed.
  EXPECT_EQ(Log(s.log), "");
}

TEST(FwGroupBar, AShownHintChangesWithTheItemAtOnce) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 3);
  TFwGroup* g = s.groups[0];
  g->Items()[0]->SetHint(QStringLiteral("新建记录"));
  g->Items()[2]->SetHint(QStringLiteral("删除记录"));
  s.bar->show();
  const QPoint first = Centre(g->Items()[0]->CaptionRect());
  const QPoint third = Centre(g->Items()[2]->CaptionRect());
  QTest::mouseMove(g, first);
  // Moving onto an item copies its hint into the group's tooltip.
  ASSERT_EQ(g->toolTip(), QStringLiteral("新建记录"));
  // The pointer rested: the desktop shows the tip.
  QToolTip::showText(g->mapToGlobal(first), g->toolTip(), g);
  ASSERT_TRUE(QToolTip::isVisible());

  QTest::mouseMove(g, third);  // no rest on the new item
  // The visible tip takes the new item's hint at once, without waiting for another rest.
  EXPECT_EQ(QToolTip::text(), QStringLiteral("删除记录"));
  QTest::mouseMove(g, QPoint(20, 5));  // onto the caption, which has no hint: the tip goes
  // The caption has no hint, so the visible tip closes; hiding it can take a moment, hence waiting
  // up to two seconds.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  // Hides any remaining tip so later tests start without one.
  QToolTip::hideText();
}

TEST(FwGroupBar, HitTestsFollowAResizeWithoutAPaint) {
  // One Outlook group of one large item: its image stands centred on the group's width.
  SimpleBar s(TFwGroupBarStyle::gbsOutlook, 1, 1);
  TFwGroup* g = s.groups[0];
  g->SetItemStyle(TFwItemStyle::isLarge);
  s.bar->show();
  // Runs the pending layout and paint, so the image rect read next reflects the shown widget.
  QCoreApplication::processEvents();
  const TRect before = g->Items()[0]->ImageRect();
  ASSERT_FALSE(before.IsEmpty());
  PaintCounter counter;
  g->installEventFilter(&counter);

  s.bar->SetWidth(s.bar->Width() + 100);
  const TRect after = g->Items()[0]->ImageRect();
  // The image is centred on the group's width, so 100 more pixels of width move it right by 50.
  EXPECT_EQ(after.Left, before.Left + 50);
  ClickNow(g, Centre(before));  // where the image stood: nothing there now
  EXPECT_EQ(Log(s.log), "");
  ClickNow(g, Centre(after));
  EXPECT_EQ(Log(s.log), "click1.0");
  // No paint ran, so the hit rects must have been recomputed by the resize itself, not by
  // painting.
  EXPECT_EQ(counter.paints, 0);
}

TEST(FwGroupBar, HitTestsFollowTheFirstItemWithoutAPaint) {
  SimpleBar s(TFwGroupBarStyle::gbsOutlook, 3, 1);
  TFwGroup* g = s.groups[0];
  s.bar->show();
  QCoreApplication::processEvents();
  const QPoint firstRow = Centre(g->Items()[0]->CaptionRect());
  PaintCounter counter;
  g->installEventFilter(&counter);

  // With the third item first, the first two items scroll out of view and the third takes the
  // first row's place.
  g->SetTopItem(2);
  EXPECT_TRUE(g->Items()[0]->CaptionRect().IsEmpty());  // scrolled away
  EXPECT_EQ(Centre(g->Items()[2]->CaptionRect()), firstRow);
  ClickNow(g, firstRow);
  // The click at the old first-row position reaches item 2 through the new hit rects, with no
  // paint in between.
  EXPECT_EQ(Log(s.log), "click1.2");
  EXPECT_EQ(counter.paints, 0);
}

TEST(FwGroupBar, OutlookScrollButtonsMoveTheFirstItem) {
  // The fixture takes 300 as a constructor argument, and the test relies on the items then
  // overflowing the open group so that the down button appears.
  MainGroupBar m(300);
  m.bar->show();
  TFwGroup* g = m.groups[0];
  TFwRapidFireButton* down = g->ScrollDownButton();
  EXPECT_TRUE(down->isVisible());
  EXPECT_FALSE(g->ScrollUpButton()->isVisible());
  // The down button sits in the group's bottom-right corner, 21 pixels in from the right and
  // bottom client edges.
  EXPECT_EQ(down->Left(), g->ClientWidth() - 21);
  EXPECT_EQ(down->Top(), g->ClientHeight() - 21);
  down->Click();
  // Each click on the down button moves the first item by one, and once the list has left the top,
  // the up button appears.
  EXPECT_EQ(g->TopItem(), 1);
  EXPECT_TRUE(g->ScrollUpButton()->isVisible());
  // Clicks until the down button hides, with a cap of 20 so a button that never hides cannot loop
  // forever; the first item must stay a valid index.
  for (int i = 0; i < 20 && down->isVisible(); ++i) down->Click();
  EXPECT_FALSE(down->isVisible());
  EXPECT_LT(g->TopItem(), g->Items().Count());
  const int last = g->TopItem();
  g->ScrollUpButton()->Click();
  // The up button moves the first item back by exactly one.
  EXPECT_EQ(g->TopItem(), last - 1);
}

TEST(FwGroupBar, ControllerPushesSharedValues) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  TFwGroupController controller(nullptr);
  controller.SetItemHeight(30);
  s.groups[0]->SetGroupController(&controller);
  s.groups[1]->SetGroupController(&controller);
  // Attaching a group to the controller copies the controller's values into the group at once.
  EXPECT_EQ(s.groups[0]->ItemHeight(), 30);
  controller.BeginUpdate();
  controller.SetCaptionHeight(10);
  // Between BeginUpdate and EndUpdate the value is held back, so the group keeps its default
  // caption height of 20.
  EXPECT_EQ(s.groups[1]->CaptionHeight(), 20);  // waits for the end of the update
  controller.EndUpdate();
  // The requested 10 is raised to the minimum of 16 on EndUpdate; group 3, never attached, keeps
  // 20.
  EXPECT_EQ(s.groups[1]->CaptionHeight(), 16);  // never below 16
  EXPECT_EQ(s.groups[2]->CaptionHeight(), 20);
}

TEST(FwGroupBar, ControllerForgetsAFreedSettingsHolder) {
  TFwGroupController controller(nullptr);
  auto* settings = new TFwRegIniFile(nullptr);
  controller.SetRegIniFile(settings);
  EXPECT_EQ(controller.RegIniFile(), settings);
  delete settings;
  // Freeing the settings holder clears the controller's reference to it.
  EXPECT_EQ(controller.RegIniFile(), nullptr);
}

TEST(FwGroupBar, ClosingAGroupAtTheBottomLeavesNoEmptySpaceBelow) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 6);
  s.bar->SetHeight(200);
  // An oversized position is clamped to the largest valid one; the assertion below needs the
  // content to overflow the 200-pixel bar.
  s.bar->SetScrollPosition(100000);
  const int before = s.bar->ScrollPosition();
  ASSERT_GT(before, 0);
  s.groups[2]->SetOpened(false);
  // The last group's bottom (plus the gap) ends at the client's bottom, or the bar is
  // back at the top.
  EXPECT_LT(s.bar->ScrollPosition(), before);
  TFwGroup* last = s.groups[2];
  const int gap = s.bar->ClientRect().Bottom - (last->Top() + last->Height());
  EXPECT_TRUE(s.bar->ScrollPosition() == 0 || gap == s.bar->GroupBorderSize()) << gap;
  // After the close the position is again clamped to ScrollRange minus ClientHeight, or to 0 when
  // everything fits.
  EXPECT_EQ(s.bar->ScrollPosition(), std::max(0, s.bar->ScrollRange() - s.bar->ClientHeight()));
}

TEST(FwGroupBar, ImageListChangesMeasureTheGroupsAgain) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 2, 1);
  TImageList small(nullptr);
  small.SetWidth(16);
  small.SetHeight(16);
  s.bar->SetSmallImages(&small);
  s.groups[0]->Items()[0]->SetImageIndex(0);
  // A caption's left edge is the image list's width plus 12, so a 16-pixel list puts the caption
  // at 28; the second item has no image index of its own.
  EXPECT_EQ(s.groups[0]->Items()[1]->CaptionRect().Left, 16 + 12);
  small.SetWidth(24);  // only the list changes
  // Changing the list's width alone re-measures the group: 24 gives 36.
  EXPECT_EQ(s.groups[0]->Items()[1]->CaptionRect().Left, 24 + 12);

  TImageList own(nullptr);
  // A group's own list overrides the bar's list, so its width of 20 gives 32.
  s.groups[0]->SetSmallImages(&own);
  own.SetWidth(20);
  EXPECT_EQ(s.groups[0]->Items()[1]->CaptionRect().Left, 20 + 12);
  // Both lists are detached before the stack-allocated lists go out of scope.
  s.groups[0]->SetSmallImages(nullptr);
  s.bar->SetSmallImages(nullptr);
}

TEST(FwGroupBar, ThemeChangeReadsTheColourSchemeAgain) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  EXPECT_EQ(s.bar->FlatColorAdjustment(), 30);
  // The scheme is a global setting, so it is saved here and restored at the end to leave other
  // tests unaffected.
  const int scheme = XPColorScheme();
  SetXPColorScheme(2);
  QEvent themeChange(QEvent::ThemeChange);
  QCoreApplication::sendEvent(s.bar, &themeChange);
  // The theme change makes the bar read the scheme again from the system query, replacing the 2
  // set above.
  EXPECT_EQ(XPColorScheme(), GetXPColorScheme());
  SetXPColorScheme(scheme);
}

TEST(FwGroupBar, MainWindowBarScreenshot) {
  // The left column of the main window: the bar fills a size panel.
  MainGroupBar m;
  auto* column = new TFwSizePanel(&m.root);
  column->SetBounds(0, 0, 108, 708);
  // The column's colour, gradient stop and hot-spot colour all take one value, so the panel's
  // background stays a single colour.
  column->SetColor(16373953);
  column->SetGradientColorStop(16373953);
  column->SetHotSpotColor(16373953);
  column->SetHotSpotVisible(true);
  column->SetRealTimeDrag(true);
  column->SetSizeBarStyle(TSplitterStyle::ssBump);
  column->SetSizeBarWidth(7);
  column->SetVisualStyle(TFwVisualStyle::vsGradient);
  m.bar->SetParent(column);
  m.bar->SetAlign(TAlign::alClient);
  column->show();
  // Client alignment gives the bar 100 of the column's 108 pixels; the rest goes to the panel's
  // edges and its 7-pixel size bar.
  EXPECT_EQ(m.bar->Width(), 100);
  EXPECT_EQ(m.groups[0]->Height(), 668);
  const QImage image = column->grab().toImage();
  fwtest::SaveShot(image, QStringLiteral("fw_group_bar.png"));
  // Enlarged copies of the open caption and of the closed captions, to look at details.
  fwtest::SaveShot(image.copy(0, 0, 108, 240).scaled(324, 720), QStringLiteral("fw_group_bar_top.png"));
  fwtest::SaveShot(image.copy(0, 600, 108, 108).scaled(324, 324), QStringLiteral("fw_group_bar_bottom.png"));
  // The open body runs in the group colour's blue; the closed captions stand at the bottom.
  const QColor body = image.pixelColor(3, 300);
  // The point (3, 300) lies inside the open group's body in the 708-pixel bar, well below its
  // caption.
  EXPECT_GT(body.blue(), body.red());
  EXPECT_EQ(m.groups[2]->Top(), 688);
}

// A gallery, run only when FW_SHOTS names a folder.
TEST(FwGroupBar, CategoryViewAndTaskListScreenshot) {
  // Without a shots folder the test is skipped, so it checks nothing but only produces pictures.
  if (fwtest::ShotsFolder().isEmpty()) GTEST_SKIP() << "pictures only with FW_SHOTS";
  TComponent root(nullptr);
  auto* small = new TImageList(&root);
  for (int i = 0; i < 4; ++i) small->Add(fwtest::IconImage(QStringLiteral("folder"), i).scaled(16, 16));
  QImage sheet(400, 360, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int x = 0;
  for (TFwGroupBarStyle style : {TFwGroupBarStyle::gbsCategoryView, TFwGroupBarStyle::gbsTaskList}) {
    auto* bar = new TFwGroupBar(&root);
    bar->SetStyle(style);
    bar->SetSmallImages(small);
    bar->SetBounds(0, 0, 180, 360);
    for (int g = 0; g < 3; ++g) {
      auto* group = new TFwGroup(&root);
      group->SetCaption(QStringLiteral("分组 %1").arg(g + 1));
      group->SetGroupBar(bar);
      group->SetSpecial(g == 2);
      group->SetShowItemSelection(true);
      for (int i = 0; i < 4; ++i) {
        TFwGroupItem* item = group->Items().Add();
        // The third item of each group gets the caption "-" and the fourth has no click handler,
        // so the gallery shows both of these item kinds.
        item->SetCaption(i == 2 ? QStringLiteral("-") : QStringLiteral("项目 %1").arg(i));
        item->SetImageIndex(i);
        if (i != 3) item->OnClick = [](TObject*) {};
      }
      if (g == 1) group->SetOpened(false);
    }
    bar->Groups(0)->SetSelectedIndex(1);
    bar->show();
    // The two bars are drawn side by side, each 180 wide at 200-pixel steps, on a 400-pixel sheet.
    painter.drawImage(x, 0, bar->grab().toImage());
    x += 200;
  }
  painter.end();
  fwtest::SaveShot(sheet, QStringLiteral("fw_group_styles.png"));
}

TEST(FwGroupBar, RightClickOnAnItemShowsTheItemMenu) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView);
  TFwGroup* g = s.groups[0];
  auto* itemMenu = new TPopupMenu(&s.root);
  auto* groupMenu = new TPopupMenu(&s.root);
  g->SetItemPopupMenu(itemMenu);
  g->SetPopupMenu(groupMenu);
  std::vector<QString> log;
  itemMenu->OnPopup = [&](TObject*) { log.push_back("item menu"); };
  groupMenu->OnPopup = [&](TObject*) { log.push_back("group menu"); };
  g->OnItemPopupMenu = [&](TObject*, TFwGroupItem* item) { log.push_back(item->Caption()); };
  s.bar->show();
  QTest::mouseClick(g, Qt::RightButton, Qt::NoModifier, Centre(g->Items()[1]->CaptionRect()));
  // The group's item handler runs first with the clicked item, then the item menu pops up; the
  // group menu never opens.
  EXPECT_EQ(Log(log), "item 1 item menu");
  EXPECT_EQ(g->PopupItem(), g->Items()[1]);
  // Closes the popup opened by the right-click so it does not outlive the test.
  itemMenu->Menu()->hide();
}

TEST(FwGroupBar, CategoryViewScrollsWhenGroupsDoNotFit) {
  SimpleBar s(TFwGroupBarStyle::gbsCategoryView, 6);
  s.bar->SetHeight(120);
  // Three open groups of six items cannot fit in 120 pixels, so the scroll range exceeds the page.
  EXPECT_GT(s.bar->ScrollRange(), s.bar->ClientHeight());
  const int top = s.groups[1]->Top();
  s.bar->SetScrollPosition(10);
  // Scrolling by 10 moves each group up by 10.
  EXPECT_EQ(s.groups[1]->Top(), top - 10);
  s.bar->SetScrollPosition(100000);  // clamped to range - page
  EXPECT_EQ(s.bar->ScrollPosition(), s.bar->ScrollRange() - s.bar->ClientHeight());
  // Once everything fits the position returns to 0.
  s.groups[0]->SetOpened(false);
  s.groups[1]->SetOpened(false);
  s.groups[2]->SetOpened(false);
  EXPECT_EQ(s.bar->ScrollPosition(), 0);
  // With every group closed, the content fits, the position returns to 0 and the first group sits
  // at its 8-pixel top offset.
  EXPECT_EQ(s.groups[0]->Top(), 8);
}

TEST(FwGroupBar, OutlookCaptionAndItemColoursFollowTheMouse) {
  MainGroupBar m;
  m.bar->show();
  TFwGroup* closed = m.groups[1];
  // Counts the pixels in the given area of the grabbed group that exactly match the colour; area
  // bounds are inclusive.
  const auto count = [](TFwGroup* g, TColor color, QRect area) {
    const QImage image = g->grab().toImage();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += FromQColor(image.pixelColor(x, y)) == color;
    return n;
  };
  const QRect caption(0, 0, closed->Width(), closed->CaptionHeight());
  // At rest the closed caption draws in the first colour and not the second; hovering swaps the
  // two.
  EXPECT_GT(count(closed, 10828800, caption), 10);
  EXPECT_EQ(count(closed, 16748098, caption), 0);
  QTest::mouseMove(closed, QPoint(50, 10));
  EXPECT_EQ(closed->CaptionState(), hsHot);
  EXPECT_EQ(count(closed, 10828800, caption), 0);
  EXPECT_GT(count(closed, 16748098, caption), 10);
  QTest::mouseClick(closed, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
  EXPECT_TRUE(closed->Opened());

  // A hot large item gets a frame round its image in the selection frame colour.
  TFwGroup* open = m.groups[1];
  const TRect image = open->Items()[0]->ImageRect();
  const QRect around(image.Left - 2, image.Top - 2, image.Width() + 4, image.Height() + 4);
  const TColor frame = ColorToRGB(open->SelectionFrameColor());
  EXPECT_EQ(count(open, frame, around), 0);
  QTest::mouseMove(open, Centre(image));
  // Only the frame's outline takes the frame colour: a w by h rectangle has 2w + 2h - 4 edge
  // pixels, because each corner is shared by two sides, e.g. 140 for 36 by 36.
  EXPECT_EQ(count(open, frame, around), 2 * around.width() + 2 * around.height() - 4);
}

TEST(FwGroupBar, FreeingTheWindowOpensNoGroup) {
  std::vector<QString> log;
  {
    TComponent window(nullptr);
    auto* bar = new TFwGroupBar(&window);
    bar->SetStyle(TFwGroupBarStyle::gbsOutlook);
    std::vector<TFwGroup*> groups;
    for (int i = 0; i < 3; ++i) {
      groups.push_back(new TFwGroup(&window));
      groups.back()->SetGroupBar(bar);
      groups.back()->OnOpen = [&log](TObject*) { log.push_back("open"); };
    }
    groups[2]->SetOpened(true);
    // The open events from the setup are discarded, so only events raised while the window is
    // destroyed remain.
    log.clear();
  }
  // Destroying the window frees the open group and the others with it, and none of them is opened
  // as a neighbour while this happens.
  EXPECT_TRUE(log.empty());
}
