/*
 * Checks that a TEdit or TMemo sends every way of entering text through its OnKeyPress filter and
 * its MaxLength: typed keys, Ctrl+V, the context menu's Paste, input-method commits and
 * SetSelText. Most tests build a Fixture whose edit uses DigitFilter, drive the Qt widget with
 * QTest or sent events, then check Text() and, where a ScriptedHooks is in scope, the Beeps it
 * counts.
 */
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace fw;

// Digits only; a lower-case x becomes an upper-case X (as a code edit would).
void DigitFilter(TObject*, QChar& key) {
  if (key == QLatin1Char('x')) {
    key = QLatin1Char('X');
    return;
  }
  // Any other character, apart from QChar(8), becomes a null QChar, and the edit refuses a key
  // changed to null.
  if (!key.isDigit() && key != QChar(8)) key = QChar();
}

// form is declared before edit, so it already exists when edit's initializer passes its address;
// swapping the two fields would hand TEdit a form not yet built.
struct Fixture {
  TForm form{nullptr};
  TEdit* edit = new TEdit(&form);
  Fixture() {
    edit->SetParent(&form);
    edit->OnKeyPress = DigitFilter;
  }
};

TEST(Edit, KeyFilterRefusesAndChangesTypedCharacters) {
  Fixture f;
  // Traced: 1 is kept, a is refused, 2 is kept and x becomes X, which leaves 12X.
  QTest::keyClicks(f.edit->Widget(), "1a2x");
  EXPECT_EQ(f.edit->Text(), "12X");
}

// Tab moves the focus, as it does in a dialog: it is no typed character that a key
// filter could refuse (a digits-only edit would otherwise keep the focus for ever).
TEST(Edit, TabLeavesAFilteredEditForTheNextOne) {
  Fixture f;
  auto* next = new TEdit(&f.form);
  next->SetParent(&f.form);
  next->SetTop(30);
  std::vector<QChar> pressed;
  // Wraps the filter so each key it sees is recorded; the test needs Tab never to reach it.
  f.edit->OnKeyPress = [&](TObject* sender, QChar& key) {
    pressed.push_back(key);
    DigitFilter(sender, key);
  };
  // Focus only moves in an active window, so the test waits for activation before SetFocus.
  f.form.Show();
  QApplication::setActiveWindow(&f.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  f.edit->SetFocus();
  QTest::keyClick(f.edit->Widget(), Qt::Key_Tab);
  EXPECT_TRUE(next->Focused());
  EXPECT_TRUE(pressed.empty());
  QTest::keyClick(next->Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(f.edit->Focused());
}

TEST(Edit, PasteWithARefusedCharacterIsDroppedWithABeep) {
  fwtest::ScriptedHooks hooks;
  Fixture f;
  struct Case {
    QString Clipboard;
    QString Expected;
    int Beeps;
  };
  // The pastes append in turn: 123 gives 123; 12a is refused as a whole, leaving 123 with one
  // beep; 4x then 999 pastes only its first line, with x made X, giving 1234X.
  const std::vector<Case> cases = {
      {"123", "123", 0},
      {"12a", "123", 1},       // refused whole
      {"4x\n999", "1234X", 1}, // first line only, x changed
  };
  for (const Case& c : cases) {
    QApplication::clipboard()->setText(c.Clipboard);
    // The cursor is moved to the end so each paste appends instead of landing where the last one
    // left it.
    f.edit->Widget()->setCursorPosition(f.edit->Text().size());
    QTest::keyClick(f.edit->Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->Text(), c.Expected) << c.Clipboard.toStdString();
  }
  // Only the 12a case beeps, so the total is one.
  EXPECT_EQ(hooks.Beeps, 1);
}

// Opens the edit's context menu and triggers the item with this caption.
void ChooseFromContextMenu(TEdit* edit, const QString& caption) {
  // The zero timer fires inside the menu's own event loop, because sending the context-menu event
  // does not return until the menu closes; closing the menu lets the send return.
  QTimer::singleShot(0, [caption] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(w);
      if (!menu || !menu->isVisible()) continue;
      for (QAction* action : menu->actions())
        if (action->text() == caption && action->isEnabled()) action->trigger();
      menu->close();
    }
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->Widget()->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(edit->Widget(), &event);
}

TEST(Edit, ContextMenuPastePassesTheFilter) {
  fwtest::ScriptedHooks hooks;
  Fixture f;
  f.form.Show();
  QApplication::clipboard()->setText("12a");
  ChooseFromContextMenu(f.edit, QLineEdit::tr("&Paste"));
  // 12a has a refused a, so nothing is pasted and one beep is counted.
  EXPECT_EQ(f.edit->Text(), "");
  EXPECT_EQ(hooks.Beeps, 1);
  QApplication::clipboard()->setText("4x");
  ChooseFromContextMenu(f.edit, QLineEdit::tr("&Paste"));
  // 4x passes with its x changed, giving 4X.
  EXPECT_EQ(f.edit->Text(), "4X");
  f.edit->Widget()->selectAll();
  ChooseFromContextMenu(f.edit, QLineEdit::tr("Delete"));
  EXPECT_EQ(f.edit->Text(), "");
}

TEST(Edit, InputMethodCommitPassesTheFilter) {
  fwtest::ScriptedHooks hooks;
  Fixture f;
  // The commit of 中 is refused with a beep, and 7 is accepted.
  QInputMethodEvent refused;
  refused.setCommitString("中");
  QCoreApplication::sendEvent(f.edit->Widget(), &refused);
  QInputMethodEvent accepted;
  accepted.setCommitString("7");
  QCoreApplication::sendEvent(f.edit->Widget(), &accepted);
  EXPECT_EQ(f.edit->Text(), "7");
  EXPECT_EQ(hooks.Beeps, 1);
}

TEST(Edit, MaxLengthAndChangeEvent) {
  Fixture f;
  // The filter is removed so that letters reach MaxLength.
  f.edit->OnKeyPress = nullptr;
  int changes = 0;
  f.edit->OnChange = [&](TObject*) { ++changes; };
  f.edit->SetMaxLength(3);
  QTest::keyClicks(f.edit->Widget(), "abcd");
  EXPECT_EQ(f.edit->Text(), "abc");
  f.edit->SetText("xy");
  // a, b and c each change the text; d is cut off by MaxLength and changes nothing; SetText is the
  // fourth change.
  EXPECT_EQ(changes, 4);
  f.edit->SetMaxLength(0);
  // With MaxLength 0, a 300-character text is kept whole.
  f.edit->SetText(QString(300, QLatin1Char('9')));
  EXPECT_EQ(f.edit->Text().size(), 300);
}

// MaxLength limits what the user enters, by every route, and SelText; a text set whole
// by the program is kept whole, and the user can still delete from it.
TEST(Edit, MaxLengthLimitsWhatIsEnteredNotWhatIsSet) {
  struct Case {
    const char* name;
    std::function<void(TEdit*)> enter;
  } cases[] = {
      {"keys", [](TEdit* e) { QTest::keyClicks(e->Widget(), "abcd"); }},
      {"paste",
       [](TEdit* e) {
         QApplication::clipboard()->setText("abcd");
         QTest::keyClick(e->Widget(), Qt::Key_V, Qt::ControlModifier);
       }},
      {"input method",
       [](TEdit* e) {
         QInputMethodEvent commit;
         commit.setCommitString("abcd");
         QCoreApplication::sendEvent(e->Widget(), &commit);
       }},
      {"SelText", [](TEdit* e) { e->SetSelText("abcd"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each route gets a fresh Fixture, so no text or selection carries over between cases.
    Fixture f;
    f.edit->OnKeyPress = nullptr;
    f.edit->SetMaxLength(2);
    c.enter(f.edit);
    EXPECT_EQ(f.edit->Text(), "ab");
    c.enter(f.edit);  // full: nothing more
    EXPECT_EQ(f.edit->Text(), "ab");
    f.edit->SelectAll();
    // The selected ab is replaced by the first two entered characters, which again gives ab.
    c.enter(f.edit);  // in place of the selection
    EXPECT_EQ(f.edit->Text(), "ab");
    // Six characters, over the limit of two, yet set whole by the program and kept.
    f.edit->SetText("北京市西城区");
    EXPECT_EQ(f.edit->Text(), "北京市西城区");
    // Moves the cursor to the end without selecting, so entry at a full text adds nothing.
    f.edit->Widget()->end(false);
    c.enter(f.edit);
    EXPECT_EQ(f.edit->Text(), "北京市西城区");
    // Deleting still works on a text over the limit: six characters become five.
    QTest::keyClick(f.edit->Widget(), Qt::Key_Backspace);
    EXPECT_EQ(f.edit->Text(), "北京市西城");
  }
}

TEST(Memo, PasteAndTypingPassTheFilter) {
  fwtest::ScriptedHooks hooks;
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->OnKeyPress = DigitFilter;
  QTest::keyClicks(memo->Widget(), "1b2");
  QApplication::clipboard()->setText("3\n4");
  QTest::keyClick(memo->Widget(), Qt::Key_V, Qt::ControlModifier);
  QApplication::clipboard()->setText("5z");
  QTest::keyClick(memo->Widget(), Qt::Key_V, Qt::ControlModifier);
  // Typing 1b2 gives 12; the paste of 3, 4 keeps its line break in a memo; 5z is refused whole.
  // Only that refusal beeps, not the refused typed b.
  EXPECT_EQ(memo->Lines(), (QStringList{"123", "4"}));
  EXPECT_EQ(hooks.Beeps, 1);
}

} // namespace
