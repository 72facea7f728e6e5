#include "ui/main.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "ui/application.h"
#include "ui/board_actions.h"
#include "ui/control_access.h"
#include "ui/edit_field.h"
#include "ui/field_help.h"
#include "ui/grid_menus.h"
#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/menu_bar.h"
#include "ui/panel.h"
#include "ui/push_button.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/size_label.h"
#include "ui/texts.h"
#include "ui/window_target.h"

namespace goniogrid::ui {

TForm1* Form1 = nullptr;

namespace {

// Panel2 keeps this height along the bottom edge.
constexpr int kPanel2Height = 47;

TEditField* CreateEdit(QWidget* parent, int left, int top, int width, const char16_t* text) {
  auto* edit = new TEditField(parent);
  edit->setGeometry(left, top, width, 21);
  edit->setText(QString::fromUtf16(text));
  return edit;
}

TSizeLabel* CreateLabel(QWidget* parent, int left, int top, const QString& caption) {
  auto* label = new TSizeLabel(parent);
  label->move(left, top);
  label->SetCaption(caption);
  return label;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), client_(new QWidget(this)), last_run_(new TLastRun(this)) {
  setWindowTitle(Q(texts::kMainTitle));
  setObjectName(QStringLiteral("Form1"));
  for (QWidget* area : {static_cast<QWidget*>(this), client_}) {
    area->setBackgroundRole(QPalette::Button);
    area->setAutoFillBackground(true);
  }
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->installEventFilter(this);
  setCentralWidget(client_);
  CreateControls();
  NameControls();
  DescribeControls(*this);
  SetTabOrder();
  Button1->setFocus();
  connect(Button1, &QAbstractButton::clicked, this,
          [this] { CallHandler([this] { Button1Click(); }); });
  // The context menus of Panel1 and the lists, and Ctrl+C in a list.
  grid_menus_ = new TGridMenus(this, Panel1, ListBox1, ListBox2, last_run_);
  board_files_ = new TBoardFiles(*this);
  menus_ = new TMenuBar(*this);
  // The design's client area under the menu bar.
  resize(433, 320 + menuBar()->sizeHint().height());
  const QByteArray geometry = KeptGeometry();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  FormCreate();
}

void TForm1::CreateControls() {
  const road::TFieldTexts defaults = road::DefaultFieldTexts();
  auto text = [&defaults](road::TField field) { return defaults[field].c_str(); };

  Panel1 = new TPanel(client_);
  Panel1->setGeometry(112, 40, 200, 200);
  Panel1->SetCaption(Q(texts::kBoard));
  Edit1 = CreateEdit(client_, 176, 246, 65, text(road::TField::Xs));
  Edit2 = CreateEdit(client_, 176, 13, 65, text(road::TField::Xn));
  Edit3 = CreateEdit(client_, 39, 40, 67, text(road::TField::Yw));
  Edit4 = CreateEdit(client_, 318, 40, 65, text(road::TField::Ye));
  Panel2 = new TPanel(client_);
  Panel2->setGeometry(0, 273, 433, kPanel2Height);
  Label1 = CreateLabel(Panel2, 48, 0, Q(texts::kLeftPoint));
  Label2 = CreateLabel(Panel2, 281, 0, Q(texts::kRightPoint));
  Edit5 = CreateEdit(Panel2, 0, 19, 73, text(road::TField::Xa));
  Edit6 = CreateEdit(Panel2, 79, 19, 74, text(road::TField::Ya));
  Edit7 = CreateEdit(Panel2, 232, 19, 80, text(road::TField::Xb));
  Edit8 = CreateEdit(Panel2, 318, 19, 83, text(road::TField::Yb));
  Button1 = new TPushButton(Panel1);
  Button1->setGeometry(64, 120, 75, 25);
  Button1->setText(Q(texts::kBuild));
  Edit9 = CreateEdit(Panel1, 64, 40, 65, text(road::TField::Scale));
  ListBox1 = new TLineList(client_);
  ListBox1->setGeometry(8, 67, 98, 200);
  ListBox2 = new TLineList(client_);
  ListBox2->setGeometry(318, 67, 107, 200);
}

void TForm1::NameControls() {
  const std::pair<QWidget*, const char*> controls[] = {
      {Panel1, "Panel1"},   {Edit1, "Edit1"},   {Edit2, "Edit2"},       {Edit3, "Edit3"},
      {Edit4, "Edit4"},     {Panel2, "Panel2"}, {Label1, "Label1"},     {Label2, "Label2"},
      {Edit5, "Edit5"},     {Edit6, "Edit6"},   {Edit7, "Edit7"},       {Edit8, "Edit8"},
      {Button1, "Button1"}, {Edit9, "Edit9"},   {ListBox1, "ListBox1"}, {ListBox2, "ListBox2"}};
  for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

void TForm1::SetTabOrder() {
  QWidget* const cycle[] = {Button1, Edit9, Edit1, Edit2, Edit3,    Edit4,
                            Edit5,   Edit6, Edit7, Edit8, ListBox1, ListBox2};
  for (size_t i = 1; i < std::size(cycle); ++i) QWidget::setTabOrder(cycle[i - 1], cycle[i]);
}

void TForm1::FormCreate() {
  FormatSettings.DecimalSeparator = u'.';
}

namespace {

// The window's target, offering the error box the help of each field while
// the build reads it.
class TFormBuildTarget : public TWindowBuildTarget {
 public:
  explicit TFormBuildTarget(TForm1& form, TLastRun* last_run)
      : TWindowBuildTarget(*form.ListBox1, *form.ListBox2, *form.Label1, *form.Label2, last_run),
        form_(form) {}

  void ReadingField(std::optional<road::TField> field) override {
    if (!field) {
      WithdrawFieldHelp();
      return;
    }
    OfferFieldHelp(*form_.Edits()[road::Index(*field)], *field);
  }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::Button1Click() {
  // Each nested build holds its frames and its entries until it ends; a
  // bound keeps a storm of clicks from exhausting the stack.
  if (running_builds_ >= kMostNestedBuilds) throw Exception(std::u16string(texts::kBuildRunning));
  ++running_builds_;
  const std::unique_ptr<int, void (*)(int*)> running(&running_builds_, [](int* n) { --*n; });
  TFormBuildTarget target(*this, last_run_);
  road::RunBuild(FieldTexts(), target);
}

std::array<TEditField*, road::kFieldCount> TForm1::Edits() const {
  // In the order of road::kFields: Edit1 .. Edit9.
  return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
}

road::TFieldTexts TForm1::FieldTexts() const {
  road::TFieldTexts texts;
  const auto edits = Edits();
  for (const road::TFieldInfo& info : road::kFields)
    texts[info.Field] = edits[road::Index(info.Field)]->text().toStdU16String();
  return texts;
}

void TForm1::closeEvent(QCloseEvent* event) {
  KeepGeometry(saveGeometry());
  QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize)
    Panel2->setGeometry(0, client_->height() - kPanel2Height, client_->width(), kPanel2Height);
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace goniogrid::ui
