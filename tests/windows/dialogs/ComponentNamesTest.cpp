// The small windows' parts are found by the names their windows give them: the question
// text, the bars, labels, animator and timer of the progress windows and of the check
// dialog, the splash's bar and timer, and the query list's count.
#include "controls/navigation/FwAnimator.h"
#include "controls/navigation/FwProgressBar.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"
#include "tests/windows/main/MainFormFixture.h"
#include "windows/dialogs/AboutForm.h"
#include "windows/dialogs/CheckForm.h"
#include "windows/dialogs/QueryListForm.h"
#include "windows/shared/ProgressBar2LineForm.h"
#include "windows/shared/ProgressBarForm.h"
#include "windows/shared/QuestionDlg.h"

namespace {

using namespace fw;

// Each form is built with a null owner and held by a unique_ptr, so it is deleted when the test
// ends.
class ComponentNamesTest : public fwtest::MainFormFixture {};

TEST_F(ComponentNamesTest, EachWindowFindsItsPartsByTheirNames) {
  std::unique_ptr<TQuestionDlg> question(NewForm<TQuestionDlg>(nullptr));
  std::unique_ptr<TProgressBarForm> progress(NewForm<TProgressBarForm>(nullptr));
  std::unique_ptr<TProgressBar2LineForm> twoBars(NewForm<TProgressBar2LineForm>(nullptr));
  std::unique_ptr<TdlgCheckForm> check(NewForm<TdlgCheckForm>(nullptr));
  std::unique_ptr<TdlgAboutForm> about(NewForm<TdlgAboutForm>(nullptr));
  std::unique_ptr<TdlgQueryListForm> list(NewForm<TdlgQueryListForm>(nullptr));
  // A row pairs a form with the name to look up and the member the form should hand back for that
  // name.
  struct Row {
    TForm* form;
    const char* name;
    TComponent* part;
  };
  const Row rows[] = {
      {question.get(), "Question", question->Question},
      {progress.get(), "FwProgressBar1", progress->FwProgressBar1},
      {progress.get(), "Label2", progress->Label2},
      {progress.get(), "Label3", progress->Label3},
      {progress.get(), "FwAnimator1", progress->FwAnimator1},
      {progress.get(), "Timer1", progress->Timer1},
      {twoBars.get(), "ProgressBar1", twoBars->ProgressBar1},
      {twoBars.get(), "FwProgressBar2", twoBars->FwProgressBar2},
      {check.get(), "FwProgressBar1", check->FwProgressBar1},
      {check.get(), "Label2", check->Label2},
      {check.get(), "Label3", check->Label3},
      {check.get(), "FwAnimator1", check->FwAnimator1},
      {check.get(), "Timer1", check->Timer1},
      {about.get(), "FwProgressBar1", about->FwProgressBar1},
      {about.get(), "Timer1", about->Timer1},
      {list.get(), "CountLabel", list->CountLabel},
  };
  // The ASSERT is needed because a null part with a name that is not found would make
  // FindComponent return null as well, and the EXPECT would pass. The row index is streamed
  // because several forms share names such as "FwProgressBar1" and "Timer1".
  for (size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_NE(rows[i].part, nullptr) << "row " << i;
    // The same name on different forms, for example "Label2" on the progress window and on the
    // check dialog, must give each form its own member, so the lookup is per form.
    EXPECT_EQ(rows[i].form->FindComponent(QString::fromLatin1(rows[i].name)), rows[i].part) << "row " << i << " " << rows[i].name;
  }
}

} // namespace
