// A form holding one of each control, rendered offscreen at 96 dpi: the
// layout must read as a tidy desktop window (captions not clipped, no
// control over another) and chosen pixels must carry the right colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QAbstractButton>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/AlgnCtrl.h"
#include "controls/CliGfxUtils.h"
#include "controls/FieldTestSupport.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsSumma.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"

using fieldtest::Multi;
using fieldtest::TTextField;

namespace {

QImage RenderGrab(TControl* c) { return c->Widget()->grab().toImage(); }

QColor RenderRgb(TColor c) {
  const TColor v = ColorToRGB(c);
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Where the pictures go: SELKAR_RENDER_DIR when set (to look at them),
// else the test's temporary folder.
QString RenderTestPath(const QString& name) {
  return testsupport::RenderPath(name);
}

class ControlsRenderTest : public ::testing::Test {
 protected:
  ~ControlsRenderTest() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
  }
  TForm form;
};

TEST_F(ControlsRenderTest, OneOfEachControlLaysOutTidily) {
  ASSERT_EQ(ScreenPixels(), 96);
  form.SetCaption(QStringLiteral("Oppilaan tiedot"));
  form.SetBounds(100, 100, 520, 300);
  form.Font()->SetName(QStringLiteral("DejaVu Sans"));
  form.Font()->SetHeight(-11);

  auto place = [&](TControl* c, int left, int top, int width, int height) {
    c->SetParent(&form);
    c->SetBounds(left, top, width, height);
  };
  auto* surname = new TTextField(&form);
  place(surname, 16, 12, 220, surname->Height());
  surname->SetKentta(3);
  surname->SetCaption(QStringLiteral("Sukunimi"));
  surname->SetPakollinen(true);
  surname->SetOhjeTeksti(QStringLiteral("Virallinen sukunimi"));
  surname->SetDataText(QString());

  auto* names = new TTextField(&form);
  place(names, 252, 12, 220, names->Height());
  names->SetKentta(4);
  names->SetCaption(QStringLiteral("Etunimet\\n(kaikki)"));
  names->SetDataText(QStringLiteral("Anna Maria"));

  auto* subject = new TTextField(&form);
  place(subject, 16, 86, 150, subject->Height());
  subject->SetKentta(20);
  subject->SetCaption(QStringLiteral("Aine"));
  subject->SetMultiple(true);
  auto* grade = new TTextField(&form);
  place(grade, 176, 86, 60, grade->Height());
  grade->SetKentta(21);
  grade->SetCaption(QStringLiteral("Arvosana"));
  grade->SetMultiple(true);
  grade->SetLeader(subject);
  subject->SetData(Multi({"Matematiikka", "Kemia", "Historia"}));
  grade->SetData(Multi({"9", "8", "10"}));

  auto* consent = new skctrls::TCustomCheckBox(&form);
  consent->SetCaption(QStringLiteral("Lupa julkaista kuva"));
  place(consent, 252, 86, 200, 20);
  consent->SetColor(PakollinenVari);

  auto* align = new TBorderPanel(&form);
  place(align, 252, 116, 200, 70);
  align->SetCaption(QStringLiteral("Sisältö"));

  auto* bar = new TQuorScrollBar(&form);
  bar->SetKind(sbVertical);
  place(bar, 468, 86, 17, 100);
  bar->SetSimple(100, 10, 1);

  auto* drawing = new TPaintBox(&form);
  place(drawing, 252, 200, 200, 40);
  drawing->OnPaint = [drawing](TObject*) {
    TCanvas* c = drawing->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, drawing->Width(), drawing->Height()));
    Draw3DBox(c, 0, 0, drawing->Width() - 1, drawing->Height() - 1, clNone);
    c->Brush()->SetColor(clWindow);
    DrawCheckMark(c, TRect(10, 14, 21, 25), true, true);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(30, 12, EllipsisText(c, QStringLiteral("Piirretty kehys ja valintamerkki"), 160, true, 1));
    c->Brush()->SetStyle(bsSolid);
  };

  form.Show();
  Application->ProcessMessages();

  const std::vector<TControl*> controls = {surname, names, subject, grade, consent->Tausta(), align, bar, drawing};
  // Inside the client area and never over one another.
  for (size_t i = 0; i < controls.size(); ++i) {
    const TRect a = controls[i]->BoundsRect();
    EXPECT_GE(a.Left, 0);
    EXPECT_GE(a.Top, 0);
    EXPECT_LE(a.Right, form.ClientWidth()) << i;
    EXPECT_LE(a.Bottom, form.ClientHeight()) << i;
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const TRect b = controls[j]->BoundsRect();
      const bool overlap = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
      EXPECT_FALSE(overlap) << "controls " << i << " and " << j;
    }
  }
  // The rows stand below their captions and the captions fit their fields.
  for (TTextField* f : {surname, names, subject, grade}) {
    SCOPED_TRACE(f->Caption().toStdString());
    EXPECT_EQ(f->GetControl()->Top(), f->LabelHeight());
    EXPECT_EQ(f->Height(), f->LabelHeight() + f->Lines() * (f->RowHeight() + 2) - 1);
    for (const QString& line : f->Caption().split(QStringLiteral("\\n")))
      EXPECT_LT(f->Canvas()->TextWidth(line), f->Width() - (f->OhjeKuvake() ? 12 : 0));
  }
  EXPECT_EQ(names->LabelHeight(), 28);
  EXPECT_EQ(subject->Lines(), 4);
  EXPECT_EQ(grade->Lines(), 4);
  EXPECT_EQ(surname->OhjeKuvake()->BoundsRect(), TRect(220 - 12, 0, 220, 12));

  const QImage shot = RenderGrab(&form);
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(RenderTestPath(QStringLiteral("controls-96dpi.png"))));

  auto at = [&](TControl* c, int x, int y) {
    const TPoint p = c->ClientToParent(TPoint(x, y), &form);
    return shot.pixelColor(p.X, p.Y);
  };
  const QColor back = RenderRgb(form.Color());
  EXPECT_EQ(at(surname, 150, 7), back) << "caption area right of the text";
  EXPECT_EQ(at(surname, 100, surname->LabelHeight() + 10), RenderRgb(PakollinenVari)) << "empty mandatory row";
  EXPECT_EQ(at(names, 150, names->LabelHeight() + 10), RenderRgb(clWindow));
  EXPECT_EQ(at(consent->Tausta(), 195, 10), RenderRgb(PakollinenVari)) << "the framed check box's panel";
  EXPECT_EQ(at(align->AlignControl(), align->AlignControl()->Width() - 10, 30), QColor(Qt::white));
  EXPECT_EQ(at(drawing, 0, 20), RenderRgb(cl3DLight)) << "raised frame, light side";
  EXPECT_EQ(at(drawing, 199, 20), RenderRgb(cl3DDkShadow)) << "raised frame, dark side";
  // Caption text is drawn in black somewhere on the caption line.
  bool ink = false;
  for (int x = 1; x < 60 && !ink; ++x)
    for (int y = 0; y < 14 && !ink; ++y) ink = at(surname, x, y).lightness() < 80;
  EXPECT_TRUE(ink);
  // The mandatory caption is underlined: a dark run on one line below the text.
  int longest = 0;
  for (int y = 9; y < 14; ++y) {
    int run = 0;
    for (int x = 1; x < 60; ++x) {
      run = at(surname, x, y).lightness() < 100 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_GT(longest, 30);

  // The field hint under the name field.
  names->SetHint(QStringLiteral("Kirjoita kaikki etunimet"));
  TCaptionControlHint* hint = names->FieldHint();
  hint->DoActivateHint(names);
  Application->ProcessMessages();
  ASSERT_TRUE(hint->Visible());
  const QImage tip = RenderGrab(hint);
  ASSERT_TRUE(tip.save(RenderTestPath(QStringLiteral("fieldhint-96dpi.png"))));
  EXPECT_EQ(tip.pixelColor(tip.width() / 2, tip.height() - 3), RenderRgb(clInfoBk));
  EXPECT_GT(hint->Width(), hint->CalcHintRect(1000, QStringLiteral("Kirjoita kaikki")).Width());
  hint->HideHint();
}

TEST_F(ControlsRenderTest, QuestionDialogLooksLikeADialog) {
  TInteractionScript script;
  auto checks = std::make_unique<TStringList>();
  checks->Add(QStringLiteral("Älä kysy uudelleen"));
  checks->Add(QStringLiteral("Tallenna myös muut kortit"));
  QImage shot;
  TRect yes, no, cancel, panel;
  std::vector<TRect> boxes;
  script.ExpectModal(QStringLiteral("Tallennus"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    Application->ProcessMessages();
    shot = RenderGrab(&d);
    yes = d.Yes->BoundsRect();
    no = d.No->BoundsRect();
    cancel = d.Cancel->BoundsRect();
    panel = d.ViestiPnl->BoundsRect();
    for (int i = 0; i < d.BoxCount(); ++i) boxes.push_back(d.Box(i)->BoundsRect());
    d.Yes->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(OptionRequest(QStringLiteral("Kortilla on tallentamattomia muutoksia.\nTallennetaanko ne ennen "
                                         "sulkemista?"),
                          QStringLiteral("Tallennus"), checks.get(), 0, rqYesNoCancel, false, 32514, nullptr),
            0);
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(RenderTestPath(QStringLiteral("question-96dpi.png"))));
  // Buttons in one row, 6 pixels apart, centred; the boxes between the
  // message and the buttons.
  EXPECT_EQ(yes.Top, no.Top);
  EXPECT_EQ(no.Top, cancel.Top);
  EXPECT_EQ(no.Left - yes.Right, 6);
  EXPECT_EQ(cancel.Left - no.Right, 6);
  EXPECT_NEAR((yes.Left + cancel.Right) / 2.0, shot.width() / 2.0, 2.0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_GT(boxes[0].Top, panel.Bottom);
  EXPECT_LE(boxes[1].Bottom, yes.Top);
  EXPECT_EQ(boxes[1].Top - boxes[0].Top, 20);
  EXPECT_EQ(boxes[0].Left, panel.Left);
  EXPECT_GT(panel.Left, 48) << "room for the question icon";
  // The message reads in the window text's colour, not the disabled grey.
  int tummin = 255;
  for (int y = panel.Top; y < panel.Bottom; ++y)
    for (int x = panel.Left; x < panel.Right; ++x) tummin = std::min(tummin, qGray(shot.pixel(x, y)));
  EXPECT_LT(tummin, 0x40);
  Application->ProcessMessages();
}

// The rows of the flat style (Control3D off) stand in a flat bevel, a line
// in the button-shadow colour and one in the face colour, with no border of
// their own; the 3-D rows keep their border. A check box's box is flat with
// its field; the help box has a single border with two rings of space
// inside it. Nothing of a row's text goes under the frame.
TEST_F(ControlsRenderTest, FlatStyleRowsStandInAFlatBevel) {
  ASSERT_EQ(ScreenPixels(), 96);
  form.SetBounds(100, 100, 560, 420);
  form.Font()->SetName(QStringLiteral("DejaVu Sans"));
  form.Font()->SetHeight(-11);
  auto* sink = new TButton(&form);
  sink->SetParent(&form);
  sink->SetBounds(480, 380, 60, 25);
  const QString text = QStringLiteral("Äänekoski");
  // Each kind twice: 3-D on the left, flat on the right.
  struct Row {
    const char* Name;
    TCaptionControl* Field[2];
  };
  std::vector<Row> rows;
  auto make = [&]<class T>(T* (&pair)[2], const char* name, int top, int height) {
    for (int flat = 0; flat < 2; ++flat) {
      auto* f = new T(&form);
      f->SetParent(&form);
      f->SetBounds(16 + flat * 240, top, 220, height ? height : f->Height());
      f->SetKentta(30 + 2 * static_cast<int>(rows.size()) + flat);
      f->SetCaption(QString::fromUtf8(name));
      if (flat) f->SetControl3D(false);
      pair[flat] = f;
    }
    rows.push_back(Row{name, {pair[0], pair[1]}});
  };
  TQuorEdit* edit[2];
  make(edit, "Kotikunta", 10, 0);
  TQuorComboBox* combo[2];
  make(combo, "Kunta", 60, 0);
  TQuorMemo* memo[2];
  make(memo, "Lisätiedot", 110, 90);
  TQuorCheckBox* check[2];
  make(check, "Muuttanut", 215, 0);
  for (int i = 0; i < 2; ++i) {
    edit[i]->SetDataText(text);
    memo[i]->SetDataText(text);
    combo[i]->WriteText(text);
    // Rows made after the style was set follow it too.
    check[i]->SetMultiple(true);
    check[i]->SetData(Multi({"1"}));
  }
  auto* help = new TQuorOhjeSumma(&form);
  help->SetParent(&form);
  help->SetBounds(16, 280, 220, 40);
  help->SetCaption(QStringLiteral("Ohje"));
  help->Hakukoodi = QStringLiteral("\"S4HELPTäytä kotikunta\"");
  help->UpdateSumma(QString());

  form.Show();
  sink->SetFocus();
  Application->ProcessMessages();
  const QImage shot = RenderGrab(&form);
  ASSERT_TRUE(shot.save(RenderTestPath(QStringLiteral("flatrows-96dpi.png"))));
  // Pixel (x, y) of a control, x and y from its right or bottom when negative.
  auto at = [&](TControl* c, int x, int y) {
    const TPoint p =
        c->ClientToParent(TPoint(x < 0 ? c->Width() + x : x, y < 0 ? c->Height() + y : y), &form);
    return shot.pixelColor(p.X, p.Y);
  };
  auto ink = [&](TControl* c, int inset) {
    int n = 0;
    for (int x = inset; x < c->Width() - inset; ++x)
      for (int y = inset; y < c->Height() - inset; ++y) n += at(c, x, y).lightness() < 80;
    return n;
  };
  for (const Row& r : {rows[0], rows[1], rows[2]}) {
    SCOPED_TRACE(r.Name);
    TWinControl* d3 = r.Field[0]->RowControl(0);
    TWinControl* flat = r.Field[1]->RowControl(0);
    EXPECT_EQ(flat->BevelKind(), bkFlat);
    EXPECT_EQ(d3->BevelKind(), bkNone);
    const int midX = flat->Width() / 2, midY = flat->Height() / 2;
    for (const QPoint& p : {QPoint(0, midY), QPoint(midX, 0), QPoint(-1, midY), QPoint(midX, -1)})
      EXPECT_EQ(at(flat, p.x(), p.y()), RenderRgb(clBtnShadow)) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(1, midY), QPoint(midX, 1), QPoint(-2, midY), QPoint(midX, -2)})
      EXPECT_EQ(at(flat, p.x(), p.y()), RenderRgb(clBtnFace)) << p.x() << "," << p.y();
    EXPECT_NE(at(d3, 0, midY), RenderRgb(clBtnShadow)) << "the 3-D row has its own border";
    // The whole text inside the frame, as much of it as in the 3-D row.
    const int inFlat = ink(flat, 2);
    EXPECT_GT(inFlat, 20);
    EXPECT_EQ(inFlat, ink(flat, 0));
    EXPECT_EQ(inFlat, ink(d3, 0));
  }
  EXPECT_EQ(dynamic_cast<TEdit*>(edit[1]->RowControl(0))->BorderStyle(), bsNone);
  EXPECT_EQ(dynamic_cast<TEdit*>(edit[0]->RowControl(0))->BorderStyle(), bsSingle);
  EXPECT_EQ(dynamic_cast<TMemo*>(memo[1]->RowControl(0))->BorderStyle(), bsNone);

  // The check boxes: every row's box flat with the flat field.
  for (int flat = 0; flat < 2; ++flat) {
    SCOPED_TRACE(flat ? "flat check box" : "3-D check box");
    ASSERT_GE(check[flat]->Lines(), 2);
    for (int i = 0; i < check[flat]->Lines(); ++i) EXPECT_EQ(check[flat]->Box(i)->Ctl3D(), !flat) << i;
    auto* w = static_cast<QAbstractButton*>(check[flat]->Box(0)->Widget());
    QStyleOptionButton o;
    o.initFrom(w);
    const QRect box = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, w);
    const QImage img = w->grab().toImage();
    EXPECT_EQ(img.pixelColor(box.left(), box.center().y()) == RenderRgb(clWindowFrame), flat == 1);
  }
  check[1]->SetControl3D(true);
  EXPECT_TRUE(check[1]->Box(1)->Ctl3D());

  // The help box: its border, two rings of its colour, then the text.
  TStaticText* t = help->Teksti(0);
  EXPECT_EQ(t->BevelKind(), bkFlat);
  for (const QPoint& p : {QPoint(0, 20), QPoint(100, 0), QPoint(-1, 20), QPoint(100, -1)})
    EXPECT_EQ(at(t, p.x(), p.y()), RenderRgb(clWindowFrame)) << p.x() << "," << p.y();
  for (int i : {1, 2}) {
    EXPECT_EQ(at(t, i, 20), RenderRgb(clInfoBk));
    EXPECT_EQ(at(t, -1 - i, 20), RenderRgb(clInfoBk));
    EXPECT_EQ(at(t, 100, -1 - i), RenderRgb(clInfoBk));
  }
  EXPECT_GT(ink(t, 3), 20);
  EXPECT_EQ(ink(t, 3), ink(t, 1)) << "the text within the rings";
}

}  // namespace
