// The entry form while the user types: the level's field rules, the filling-state
// switch, the cover editors' exit checks, the pickers, the key filters, Enter and the
// arrows across all pages, Ctrl+S, the page change and the input-method switch.
#include "EntryFormFixture.h"

#include "controls/common/FwButtonEdit.h"
#include "controls/common/FwNumericEdit.h"
#include "controls/navigation/FwPageControl.h"
#include "platform/ime/InputMethods.h"
#include "platform/ui/Action.h"
#include "platform/ui/DesktopHooks.h"
#include "platform/ui/MenuItem.h"
#include "controls/common/FwRichEdit.h"
#include "windows/shared/CityNameForm.h"
#include "windows/shared/VKValidEdit.h"

#include <QFile>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace fw;
using namespace fwtest;

// Code of the record most tests here add and open; it has twelve digits, the length c901's exit
// check demands (the four-digit "1101" is refused below).
constexpr qint64 kCode = 110101000001LL;

// Tests drive keys through whichever widget holds the focus, because the form moves the focus
// between editors and pages by itself.
class SurveyDataFormKeysTest : public EntryFormFixture {
protected:
  // Looks the numeric editor up by field name; Latin-1 suffices because every name passed here is
  // ASCII.
  TFwNumericEdit* Num(const char* name) { return form->NumericEditor(QString::fromLatin1(name)); }
  QWidget* Focused() { return QApplication::focusWidget(); }
  bool HasFocus(TWinControl* editor) { return editor->Focused(); }
  // Keys go to the focus widget when there is one, falling back to the given editor, so they
  // follow the form's own focus moves; processEvents lets queued focus and page changes land
  // before the caller checks them.
  void Press(TWinControl* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }
  // Focus first, so the field's focus-in handling runs, then one key at a time through the widget
  // so each character meets the field's key filter.
  void Type(TEdit* edit, const QString& text) {
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), text);
  }
};

// With the record's last two arguments at 1, x001 and g001 both start open, unlike the records the
// later tests add.
TEST_F(SurveyDataFormKeysTest, LevelRulesCloseAndEmptyFieldsAndReopenThem) {
  AddRecord(kCode, QString(), 1, 1);
  Open(false);
  EXPECT_TRUE(Num("x001")->Enabled());
  EXPECT_TRUE(Num("g001")->Enabled());
  Num("x001")->SetValue(8);
  Num("g001")->SetValue(3);
  form->c904->SetValue(10);
  // SetValue alone applies no rules; the exit handler does, so it is called by hand: level 10
  // closes x001 and g001 and empties them, leaving x001 at 0.
  form->c904Exit(form->c904);
  EXPECT_EQ(form->LevelName->Text(), "乡镇(街道)工会");
  EXPECT_FALSE(Num("x001")->Enabled());
  EXPECT_FALSE(Num("g001")->Enabled());
  EXPECT_EQ(Num("x001")->IntValue(), 0);
  EXPECT_TRUE(Num("z001")->Enabled()); // no rule: always open
  // Rules reopen as well as close: 4 fails "<4", so x001 stays closed, but 4 is in [1,2,4], so
  // g001 opens again with empty text instead of the 0 it held.
  form->c904->SetValue(4);
  form->c904Exit(form->c904);
  EXPECT_FALSE(Num("x001")->Enabled()); // <4
  EXPECT_TRUE(Num("g001")->Enabled());  // in [1,2,4]
  EXPECT_EQ(Num("g001")->Text(), "");
}

// A stale row is added to the message list first, so that its disappearance shows the state switch
// clears the list.
TEST_F(SurveyDataFormKeysTest, FillingStateAboveTwoClosesAndZeroesEverySheetEditor) {
  AddRecord(kCode);
  Open(false);
  messages.AddMessage("r", "e", "z001", 1);
  form->c907->SetValue(3);
  form->c907Exit(form->c907);
  EXPECT_EQ(form->StateName->Text(), "本年度已撤销");
  ASSERT_EQ(form->SheetEditors().size(), 156u);
  for (TFwNumericEdit* edit : form->SheetEditors()) {
    EXPECT_FALSE(edit->Enabled()) << edit->Name().toStdString();
    EXPECT_EQ(edit->Value(), 0) << edit->Name().toStdString();
  }
  EXPECT_TRUE(messages.Rows.empty());
  EXPECT_FALSE(form->tbCheck->Enabled());
  EXPECT_FALSE(form->tbHold->Enabled());

  // Back at state 1, checking and the sheet editors return, but the level rules are applied again
  // on top.
  form->c907->SetValue(1);
  form->c907Exit(form->c907);
  EXPECT_TRUE(form->tbCheck->Enabled());
  EXPECT_TRUE(Num("z001")->Enabled());
  EXPECT_FALSE(Num("x001")->Enabled()); // level 10: the rule "<4" applies again
}

TEST_F(SurveyDataFormKeysTest, StatePickerSwitchesThroughTheCodeMenu) {
  AddRecord(kCode);
  Open(false);
  // The state picker fills the tool form's shared code menu with one item per StateCodeList entry;
  // the revoked state is found by its tag, not its position.
  form->StateNameButtonClick();
  TMenuItem* items = ToolForm->CodePopupMenu->Items();
  ASSERT_EQ(items->Count(), int(StateCodeList.size()));
  TMenuItem* revoked = nullptr;
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Tag() == 3) revoked = items->Items(i);
  ASSERT_NE(revoked, nullptr);
  revoked->Click();
  ToolForm->CodePopupMenu->Menu()->hide();
  // Clicking the menu item sets c907 and the picker's tag and closes the sheet editors, as c907's
  // exit handler does.
  EXPECT_EQ(form->c907->IntValue(), 3);
  EXPECT_EQ(form->StateName->Tag(), 3);
  EXPECT_FALSE(Num("z001")->Enabled());
}

TEST_F(SurveyDataFormKeysTest, CoverExitChecksShowTheirMessages) {
  AddRecord(kCode);
  Open(false);
  // Each exit handler is called directly with a bad value, and the texts passed to the hooks are
  // compared.
  form->c905->SetText(QStringLiteral("张3"));
  form->c905Exit(form->c905);
  EXPECT_EQ(MessageTexts().last(), "填表人必须为汉字");
  form->c906->SetText(QString());
  hooks.Messages.clear();
  // An empty telephone raises two messages in order: the missing-number one, then the format one;
  // hence the clear just before.
  form->c906Exit(form->c906);
  EXPECT_EQ(MessageTexts(), (QStringList{"必须输入联系电话", "联系电话必须是真实有效的7位、8位(可加区号)或11位!"}));
  hooks.Messages.clear();
  form->c903->SetValue(999999);
  form->c903Exit(form->c903);
  EXPECT_EQ(MessageTexts(), QStringList{"输入的行政区划代码错误，请重新输入，或用对话框选择"});
  form->c901->SetText(QStringLiteral("1101"));
  form->c901Exit(form->c901);
  EXPECT_EQ(MessageTexts().last(), "工会统计编码必须为12位");
}

// A form that closes checks no field on the way out: the empty filling state left in its
// editor raises nothing, not even when the window system hands the closed form the
// activation its question box took (late, as it does), which moves the focus on.
TEST_F(SurveyDataFormKeysTest, AClosedFormRaisesNoFieldMessage) {
  AddRecord(kCode);
  Open(false);
  form->c907->SetFocus();
  form->c907->SetText(QString());
  ASSERT_TRUE(HasFocus(form->c907));
  // The close question is answered No, so closing drops the changes and that question must be the
  // only text shown.
  hooks.MessageAnswers = {IDNO};
  form->close();
  ASSERT_FALSE(form->isVisible());
  // Activation reaches the hidden form late, as it would from the window system; c907 still has
  // the focus and is empty, so a field check run here would add a second message.
  QApplication::setActiveWindow(form.get());
  QApplication::processEvents();
  EXPECT_EQ(MessageTexts(), QStringList{"对数据改动后尚未保存，准备保存这些改动吗？"});
}

TEST_F(SurveyDataFormKeysTest, KeyFiltersOfTheCoverTexts) {
  AddRecord(kCode);
  Open(false);
  form->c905->SetText(QString());
  // Letters, digits and dots are all dropped from the filler field without a beep, leaving it
  // empty.
  Type(form->c905, QStringLiteral("ab1."));
  EXPECT_EQ(form->c905->Text(), "");
  EXPECT_EQ(hooks.Beeps, 0);  // discarded without a sound
  // Each field gets a valid value back before the focus moves on to the next field.
  form->c905->SetText(QStringLiteral("张三"));
  form->c906->SetText(QString());
  // Only digits and the hyphen survive in the telephone: "010-x6'5" keeps "010-65".
  Type(form->c906, QStringLiteral("010-x6'5"));
  EXPECT_EQ(form->c906->Text(), "010-65");
  form->c906->SetText(QStringLiteral("01065001234"));
  form->c902->SetText(QString());
  // The unit name loses each single, double and back quote and keeps the rest.
  Type(form->c902, QStringLiteral("A'B\"C`D"));
  EXPECT_EQ(form->c902->Text(), "ABCD");
  EXPECT_EQ(hooks.Beeps, 0);
}

TEST_F(SurveyDataFormKeysTest, EnterAndDownWalkTheEditorsAcrossPages) {
  AddRecord(kCode);
  Open(false);
  ASSERT_TRUE(HasFocus(form->c901));
  // Enter and Down both step to the next cover editor; Enter on c906 turns to page 1 at z001, and
  // Up there turns back to c906.
  Press(form->c901, Qt::Key_Return);
  EXPECT_TRUE(HasFocus(form->c902));
  Press(form->c902, Qt::Key_Down);
  EXPECT_TRUE(HasFocus(form->c903));
  form->c906->SetFocus();
  Press(form->c906, Qt::Key_Return);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 1);
  EXPECT_TRUE(HasFocus(Num("z001")));
  Press(Num("z001"), Qt::Key_Up);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 0);
  EXPECT_TRUE(HasFocus(form->c906));
}

// Every way into a field but a mouse press selects its whole text (a formatted amount's
// too), so that what the clerk types replaces the value instead of adding to it; a press
// places the caret and selects nothing.
TEST_F(SurveyDataFormKeysTest, EnteringAFieldSelectsItsTextSoTypingReplacesIt) {
  AddRecord(kCode);
  // A five-digit z001 shows as "12,015", so the selection must cover the formatted text, separator
  // included.
  db.Connection.Execute(QStringLiteral("update dt_data set z001=12015"));
  // Each case moves the focus and returns the field that must end up holding it.
  struct Case {
    const char* path;
    std::function<TEdit*()> enter; // moves the focus and names the field it must reach
  };
  const Case cases[] = {
      {"load", [&] { return form->c901; }},
      {"Enter", [&] { form->c902->SetFocus(); Press(form->c902, Qt::Key_Return); return form->c903; }},
      {"Down", [&] { form->c903->SetFocus(); Press(form->c903, Qt::Key_Down); return form->c904; }},
      {"Up", [&] { form->c904->SetFocus(); Press(form->c904, Qt::Key_Up); return form->c903; }},
      {"Tab", [&] { form->c904->SetFocus(); Press(form->c904, Qt::Key_Tab); return form->c907; }},
      {"page change", [&] { form->c906->SetFocus(); Press(form->c906, Qt::Key_Return); return Num("z001"); }},
      {"refused field",
       [&] {
         // c903's exit check refuses 999999, so Enter leaves the focus in c903, and its text must
         // still come back wholly selected.
         form->c903->SetValue(999999);
         form->c903->SetFocus();
         Press(form->c903, Qt::Key_Return);
         return form->c903;
       }},
  };
  // The form is reopened for every case; typing "15" must replace the selected text, and 返回 then
  // drops the change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Open(false);
    TEdit* field = c.enter();
    ASSERT_TRUE(HasFocus(field));
    ASSERT_FALSE(field->Text().isEmpty());
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), field->Text().size()) << field->Text().toStdString();
    QTest::keyClicks(Focused(), QStringLiteral("15"));
    EXPECT_EQ(field->Text(), "15");
    form->tbReturn->Click();
  }

  Open(false);
  form->DataPage->SetActivePageIndex(1);
  ASSERT_EQ(Num("z001")->Text(), "12,015");
  QLineEdit* line = Num("z001")->Widget();
  // A click near the right edge puts the caret after the last character and selects nothing,
  // unlike every keyboard path above.
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 4, line->height() / 2));
  ASSERT_TRUE(HasFocus(Num("z001")));
  EXPECT_EQ(Num("z001")->SelLength(), 0);
  EXPECT_EQ(Num("z001")->SelStart(), Num("z001")->Text().size());
}

// A refused field as the window system gives it back: the real message box takes the
// activation, is closed by Enter or by a click on 确定, and the form is then activated
// again. The field's whole text is selected, whether the focus left it (its exit check
// refused) or stayed (the store's cover check refused), so that the correction replaces it.
TEST_F(SurveyDataFormKeysTest, ARefusedFieldComesBackSelectedAfterTheRealMessageBox) {
  enum class Closing { Enter, Click };
  // Per case: the editor, the text it refuses, the key that leaves or stores, how the box is
  // closed, and the correction typed afterwards.
  struct Case {
    const char* field;
    const char* refused;
    Qt::Key leaveBy;
    Qt::KeyboardModifiers modifiers;
    Closing closing;
    const char* typed;
  };
  const Case cases[] = {
      {"c901", "12345", Qt::Key_Return, Qt::NoModifier, Closing::Enter, "120000020005"},
      {"c901", "12345", Qt::Key_Tab, Qt::NoModifier, Closing::Click, "120000020005"},
      {"c901", "1234", Qt::Key_S, Qt::ControlModifier, Closing::Enter, "120000020005"},
      {"c903", "999999", Qt::Key_Return, Qt::NoModifier, Closing::Click, "110102"},
      {"c904", "99", Qt::Key_Down, Qt::NoModifier, Closing::Enter, "10"},
      {"c907", "9", Qt::Key_Return, Qt::NoModifier, Closing::Enter, "1"},
      {"c906", "123", Qt::Key_Return, Qt::NoModifier, Closing::Click, "01065001234"},
  };
  AddRecord(kCode);
  // Real desktop hooks, so a real message box opens; closedBox wraps their MessageBox to close it
  // automatically and to record its text.
  InstallDesktopHooks();
  Hooks real = CurrentHooks();
  Closing closing = Closing::Enter;
  QStringList shown;
  Hooks closedBox = real;
  closedBox.MessageBox = [&](const QString& text, const QString& caption, int flags) {
    // The zero-delay timer fires inside the modal loop that real.MessageBox starts, so the box
    // exists when it looks for it.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      if (closing == Closing::Enter) return QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
      for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("确定")) return QTest::mouseClick(button, Qt::LeftButton);
      ADD_FAILURE() << "no button 确定";
    });
    shown << text;
    return real.MessageBox(text, caption, flags);
  };
  // InstallHooks returns the hooks it replaced; they are restored at the end so later tests get
  // the scripted ones again.
  const Hooks scripted = InstallHooks(closedBox);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.refused);
    Open(false);
    closing = c.closing;
    shown.clear();
    auto* field = dynamic_cast<TEdit*>(form->Editor(QString::fromLatin1(c.field)));
    ASSERT_NE(field, nullptr);
    field->SetText(QString::fromUtf8(c.refused));
    field->SetFocus();
    // Caret at the end with nothing selected, so any selection seen afterwards comes from the
    // form.
    field->SetSelStart(int(field->Text().size()));
    Press(field, c.leaveBy, c.modifiers);
    // The window manager hands the activation back to the form.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    // Each refusal must show exactly one message, whichever check raised it.
    EXPECT_EQ(shown.size(), 1);
    ASSERT_TRUE(HasFocus(field));
    EXPECT_EQ(field->SelLength(), field->Text().size());
    QTest::keyClicks(Focused(), QString::fromLatin1(c.typed));
    EXPECT_EQ(field->Text(), QString::fromLatin1(c.typed));
    form->tbReturn->Click();
  }
  InstallHooks(scripted);
}

// A record moved to opens with its unit code selected, also when the caret stood in the
// code field already (placed there by a click), so that a code typed replaces it.
TEST_F(SurveyDataFormKeysTest, MovingToAnotherRecordSelectsItsCodeWhereverTheCaretWas) {
  constexpr qint64 kSecond = 110101000002LL;
  AddRecord(kCode);
  AddRecord(kSecond);
  struct Case {
    const char* name;
    // Pointer to the form member holding the action the case runs: next or previous.
    TAction* TdlgSurveyDataForm::*move;
    int startRecNo;
    const char* caretIn;
    qint64 shown;
  };
  const Case cases[] = {
      {"下一条", &TdlgSurveyDataForm::actNext, 1, "c901", kSecond},
      {"上一条", &TdlgSurveyDataForm::actPrev, 2, "c901", kCode},
      {"下一条", &TdlgSurveyDataForm::actNext, 1, "c904", kSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + c.caretIn);
    Open(false, c.startRecNo);
    auto* start = dynamic_cast<TEdit*>(form->Editor(QString::fromLatin1(c.caretIn)));
    QLineEdit* line = start->Widget();
    // The click leaves the caret in c901 itself or elsewhere (c904) with no selection, so the
    // selection after the move comes from loading the record.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 4, line->height() / 2));
    ASSERT_TRUE(HasFocus(start));
    ASSERT_EQ(start->SelLength(), 0);
    ((*form).*c.move)->Execute();
    ASSERT_EQ(form->c901->Text(), QString::number(c.shown));
    ASSERT_TRUE(HasFocus(form->c901));
    // Twelve is the whole code, since every code here has twelve digits.
    EXPECT_EQ(form->c901->SelLength(), 12);
    QTest::keyClicks(Focused(), QStringLiteral("120000020005"));
    EXPECT_EQ(form->c901->Text(), "120000020005");
    form->tbReturn->Click();
  }
}

// Level 10 closes 表2 (x, "<4") and 表11 (g, "in [1,2,4]"): the walk passes over them.
TEST_F(SurveyDataFormKeysTest, DisabledEditorsAreSkipped) {
  AddRecord(kCode);
  Open(false);
  form->DataPage->SetActivePageIndex(1);
  Num("z016")->SetFocus();
  // At level 10, Enter on z016 goes past page 2, whose x editors are closed, straight to p001 on
  // page 3.
  Press(Num("z016"), Qt::Key_Return);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 3);
  EXPECT_TRUE(HasFocus(Num("p001")));
  form->DataPage->SetActivePageIndex(0);
  form->c901->SetFocus();
  // Up from the first cover editor wraps backwards, past page 12's closed g editors, to w011 on
  // page 11.
  Press(form->c901, Qt::Key_Up);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 11);
  EXPECT_TRUE(HasFocus(Num("w011")));
}

TEST_F(SurveyDataFormKeysTest, UpOnTheFirstCoverEditorReachesTheLastSheetEditor) {
  // At level 1 no editor is closed, so the backward wrap ends at g004, the last editor of page 12.
  AddRecord(kCode, QString(), 1, 1);
  Open(false);
  ASSERT_TRUE(HasFocus(form->c901));
  Press(form->c901, Qt::Key_Up);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 12);
  EXPECT_TRUE(HasFocus(Num("g004")));
}

TEST_F(SurveyDataFormKeysTest, EnterOnTheLastSheetEditorSavesWithTheChecks) {
  AddRecord(kCode, QString(), 1, 1);
  // RecordState is zeroed first so that the save's change to 1 can be seen.
  db.Connection.Execute(QStringLiteral("update dt_data set RecordState=0"));
  Open(false);
  form->DataPage->SetActivePageIndex(12);
  Num("g004")->SetFocus();
  Press(Num("g004"), Qt::Key_Return);
  EXPECT_EQ(checker.AllChecks, 1);
  EXPECT_EQ(MessageTexts().last(), "数据保存成功，没有逻辑错误！");
  EXPECT_EQ(Stored(kCode, "RecordState").toInt(), 1);
}

// Ctrl+S holds whether or not 临时保存 is open: a saved record is stored again as held.
TEST_F(SurveyDataFormKeysTest, CtrlSHoldsEvenAfterASave) {
  AddRecord(kCode);
  Open(false);
  // Hold is off on an unchanged record, yet Ctrl+S still stores it, with RecordState 0.
  ASSERT_FALSE(form->tbHold->Enabled());
  Press(form->c901, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Stored(kCode, "RecordState").toInt(), 0);
  EXPECT_EQ(MessageTexts().last(), "数据已经被临时保存。");
  Num("z001")->SetValue(77);
  Press(form->c901, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Stored(kCode, "z001").toInt(), 77);
  ASSERT_TRUE(form->tbSaveClick(form->tbSave));
  ASSERT_EQ(Stored(kCode, "RecordState").toInt(), 1);
  // After a full save set RecordState to 1, Ctrl+S drops it back to 0.
  Press(form->c901, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Stored(kCode, "RecordState").toInt(), 0);
  EXPECT_EQ(MessageTexts().last(), "数据已经被临时保存。");
}

TEST_F(SurveyDataFormKeysTest, PageChangeChecksCoverAndPageRules) {
  AddRecord(kCode);
  Open(false);
  // Leaving a broken cover is refused, with the cover check's message.
  form->c902->SetText(QString());
  // With c902 empty the cover check refuses the page change: the cover stays and no page rules
  // run.
  form->DataPage->SetActivePageIndex(4);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 0);
  EXPECT_EQ(MessageTexts().last(), "必须输入本级工会名称");
  EXPECT_TRUE(checker.Checked.empty());
  form->c902->SetText(QStringLiteral("工会"));
  form->DataPage->SetActivePageIndex(4);
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 4);
  EXPECT_TRUE(checker.Checked.empty()); // the cover runs no page rules
  // Leaving a sheet: the page entered, then the page left.
  checker.BrokenPages[4] = QStringLiteral("b001");
  form->DataPage->SetActivePageIndex(6);
  EXPECT_EQ(checker.Checked, (std::vector<int>{6, 4}));
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 6);
  EXPECT_EQ(messages.Rows.size(), 1u);
  EXPECT_TRUE(HasFocus(Num("f001")));
}

TEST_F(SurveyDataFormKeysTest, JumpToARuleTurnsThePageAndFocusesTheField) {
  AddRecord(kCode);
  Open(false);
  messages.Jumping = true;
  form->JumpToRule(9, QStringLiteral("J005"));
  EXPECT_EQ(form->DataPage->ActivePageIndex(), 9);
  EXPECT_TRUE(HasFocus(Num("j005")));
  EXPECT_EQ(checker.Checked, std::vector<int>{9}); // jumping from the cover checks the page entered
  double value = -1;
  // Rule names match editors regardless of case (Z001 finds z001); z003 reads as 0, and q001,
  // which has no editor, returns false.
  EXPECT_TRUE(form->RuleEditorValue(QStringLiteral("Z001"), value));
  EXPECT_EQ(value, 120);
  EXPECT_TRUE(form->RuleEditorValue(QStringLiteral("z003"), value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(form->RuleEditorValue(QStringLiteral("q001"), value));
}

TEST_F(SurveyDataFormKeysTest, NotesFollowThePageAndMissingNotesLeaveThePaneEmpty) {
  AddRecord(kCode);
  Open(false);
  EXPECT_FALSE(form->rtfNotes->Text().isEmpty());
  form->DataPage->SetActivePageIndex(1);
  EXPECT_TRUE(form->rtfNotes->Text().contains("表1") || form->rtfNotes->Text().contains("表一"));
  // Deleting page 2's notes file leaves the pane empty instead of keeping page 1's notes.
  QFile::remove(form->NotesDir + "TableNotesQZ-02.html");
  form->DataPage->SetActivePageIndex(2);
  EXPECT_TRUE(form->rtfNotes->Text().isEmpty());
}

TEST_F(SurveyDataFormKeysTest, ChineseTextFieldsSwitchToThePreferredInputMethod) {
  QStringList switched;
  // The backend lists one method and records each switch; ImePrefer names the method to switch to.
  TInputMethodBackend previous = InstallInputMethodBackend(
      {[] { return TInputMethodList{{"pinyin", "拼音"}}; },
       [&](const QString& name) {
         switched << name;
         return true;
       }});
  ImePrefer = QStringLiteral("拼音");
  AddRecord(kCode);
  Open(false);
  form->c902->SetFocus();
  form->c905->SetFocus();
  Num("z001")->SetFocus();
  // c902 and c905 each switch once; the numeric z001 does not, giving two switches.
  EXPECT_EQ(switched, (QStringList{"拼音", "拼音"}));
  // Restores the backend replaced above so later tests see the usual one.
  InstallInputMethodBackend(previous);
}

} // namespace

namespace {

using namespace fw;
using namespace fwtest;

// Runs the region picker with its modal dialog replaced by a script.
class SurveyDataFormPickerTest : public EntryFormFixture {};

TEST_F(SurveyDataFormPickerTest, RegionPickerStartsAtTheRegionAndSetsTheChosenOne) {
  AddRecord(110101000001LL);
  Open(false);
  int start = 0;
  // The script stands in for the dialog: it reads the code it was opened with, sets the chosen
  // code and name, and confirms with mrOk.
  ScopedModalScript script([&](TForm& shown) {
    auto& picker = static_cast<TCityNameForm&>(shown);
    start = picker.Code;
    picker.Code = 110105;
    picker.CombName = QStringLiteral("北京市朝阳区");
    return mrOk;
  });
  form->CityNameCtrlButtonClick();
  EXPECT_EQ(start, 110101);
  EXPECT_EQ(form->c903->IntValue(), 110105);
  EXPECT_EQ(form->CityNameCtrl->Text(), "北京市朝阳区");
  EXPECT_EQ(form->CityNameCtrl->Tag(), 110105);
  // A region picked through the dialog counts as an unsaved change.
  EXPECT_TRUE(form->ChangesPending());
}

} // namespace
