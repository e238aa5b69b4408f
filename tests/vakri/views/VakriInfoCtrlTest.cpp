// The info control, its areas, menu, drag and drop and floating window.
#include "vakri/views/VakriInfoCtrl.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <QImage>
#include <memory>

#include "controls/QuorScrollbar.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriVarit.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoForm.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Fixture with a 600 x 150 control of three areas, where area i starts with panel Paneelit[i]. The
// areas get raw pointers only, so the fixture must keep the panels alive for as long as the form.
class VakriInfoCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 640, 240);
    Ctrl = new TInfoCtrl(Form.get());
    Ctrl->SetParent(Form.get());
    Ctrl->SetBounds(0, 0, 600, 150);
    for (int i = 0; i < 3; ++i) {
      auto p = std::make_unique<TCustomInfoPanel>();
      p->SetCaption(QStringLiteral("P%1").arg(i));
      // Three cells in two rows: (1, 1) is never set, which the clipboard test relies on to see
      // how a gap is copied.
      p->AddCell(0, 0, QStringLiteral("a%1").arg(i));
      p->AddCell(0, 1, QStringLiteral("b"));
      p->AddCell(1, 0, QStringLiteral("c"));
      Paneelit.push_back(std::move(p));
      Ctrl->CreateInfoArea(QString());
      // The raw pointer stays valid when the vector grows, because only the unique_ptrs are moved
      // and not the panels.
      Ctrl->InfoArea(i)->SetPanel(Paneelit.back().get());
    }
    // Keeps each sender in order, so a test can check both how many notifications came and which
    // object they named.
    Ctrl->OnInfoChange = [this](TObject* Sender) { Muutokset.push_back(Sender); };
    Form->Show();
  }
  // The form goes first and takes the control it owns with it, so no area is left pointing to a
  // panel when the panels are freed.
  void TearDown() override {
    Form.reset();
    Paneelit.clear();
  }
  TInfoPanel* Alue(int i) { return Ctrl->InfoArea(i); }
  // Reads the captions of the menu as it was last built. It doesn't rebuild it, so RakennaValikko
  // must have run after the change under test.
  QStringList Valikko() {
    QStringList l;
    for (int i = 0; i < Ctrl->Popup()->Items()->Count(); ++i) l << Ctrl->Popup()->Items()->Items(i)->Caption();
    return l;
  }

  // Declared before Form, so that implicit destruction, which runs in reverse order, also removes
  // the form before the panels.
  std::vector<std::unique_ptr<TCustomInfoPanel>> Paneelit;
  std::unique_ptr<TForm> Form;
  TInfoCtrl* Ctrl = nullptr;
  std::vector<TObject*> Muutokset;
};

TEST_F(VakriInfoCtrlTest, ThreeAreasWithTheMiddleOneHidden) {
  Alue(1)->SetVisible(false);
  Ctrl->ReKalusta();
  EXPECT_EQ(Alue(0)->Left(), 0);
  // Two visible areas share 600 pixels, 300 each. The splitter's 3 pixels are taken from the last
  // area: it starts at 300 + 3 = 303 and keeps 600 - 303 = 297.
  EXPECT_EQ(Alue(0)->Width(), 300);
  EXPECT_TRUE(Ctrl->Splitter(0)->Visible());
  EXPECT_EQ(Ctrl->Splitter(0)->Left(), 300);
  EXPECT_EQ(Ctrl->Splitter(0)->Width(), 3);
  EXPECT_FALSE(Ctrl->Splitter(1)->Visible());
  EXPECT_FALSE(Ctrl->Splitter(2)->Visible());
  EXPECT_EQ(Alue(2)->Left(), 303);
  EXPECT_EQ(Alue(2)->Width(), 297);
  EXPECT_EQ(Alue(0)->Height(), 150);
  // The paint box fills the area but its margins and the bars' room.
  EXPECT_EQ(Alue(0)->PaintBox()->Left(), 2);
  EXPECT_GT(Alue(0)->PaintBox()->Width(), 270);
  EXPECT_EQ(Alue(0)->CaptionWidth(), Alue(0)->CloseButton()->Left() - 5);
}

// Each area is framed by a flat bevel: a shadow line outside a face line,
// round the paint box.
TEST_F(VakriInfoCtrlTest, EachAreaHasAFlatFrame) {
  // Layout, repaint and pending messages come before PaintTo, so the picture is taken of a settled
  // control.
  Ctrl->ReKalusta();
  Ctrl->RePaintInfot(true);
  Application->ProcessMessages();
  TBitmap kuva(Ctrl->Width(), Ctrl->Height());
  Ctrl->PaintTo(kuva);
  // System colours are resolved to plain RGB here, as they are compared with pixels read from a
  // bitmap.
  const TColor varjo = ColorToRGB(clBtnShadow), pinta = ColorToRGB(clBtnFace);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TInfoPanel* a = Alue(i);
    // x1 and y1 are the last pixels inside the area, hence the - 1: an area at 0 with width 200
    // ends at 199.
    const int x0 = a->Left(), y0 = a->Top(), x1 = a->Left() + a->Width() - 1, y1 = a->Top() + a->Height() - 1;
    // Each side is sampled at its middle, away from the corners where two sides meet.
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    EXPECT_EQ(kuva.Pixel(x0, ym), varjo) << "left";
    EXPECT_EQ(kuva.Pixel(x1, ym), varjo) << "right";
    EXPECT_EQ(kuva.Pixel(xm, y0), varjo) << "top";
    EXPECT_EQ(kuva.Pixel(xm, y1), varjo) << "bottom";
    // One pixel further in the face line must follow. It is sampled on the left and at the bottom
    // only.
    EXPECT_EQ(kuva.Pixel(x0 + 1, ym), pinta);
    EXPECT_EQ(kuva.Pixel(xm, y1 - 1), pinta);
    EXPECT_GE(a->PaintBox()->Left(), 2) << "the paint box inside the frame";
  }
}

TEST_F(VakriInfoCtrlTest, WidthsKeepTheirSharesOnResizeAndNoneBelow15) {
  Ctrl->ReKalusta();
  EXPECT_EQ(Alue(0)->Width(), 200);
  // ReKalusta isn't called again: the resize alone must lay the areas out. A share of 200 / 600
  // becomes 300 of 900.
  Ctrl->SetWidth(900);
  EXPECT_EQ(Alue(0)->Width(), 300);
  EXPECT_EQ(Alue(1)->Width(), 300);
  // The last area must end exactly at the control's edge, whatever the splitters take.
  EXPECT_EQ(Alue(2)->Left() + Alue(2)->Width(), 900);
  // Scaling 5 by 600 / 900 would leave about 3 pixels, so the 15 expected below can only come from
  // the lower limit.
  Alue(0)->SetWidth(5);
  Ctrl->SetWidth(600);
  EXPECT_EQ(Alue(0)->Width(), 15);
}

TEST_F(VakriInfoCtrlTest, CloseButtonsHideAreasUntilNoneIsLeft) {
  Ctrl->ReKalusta();
  for (int i = 2; i >= 0; --i) {
    SCOPED_TRACE(i);
    Alue(i)->CloseButton()->Click();
    EXPECT_FALSE(Alue(i)->Visible());
    // One notification for each click: i = 2 expects 1, i = 0 expects 3. It is an ASSERT because
    // back() on an empty vector is undefined.
    ASSERT_EQ(Muutokset.size(), static_cast<size_t>(3 - i));
    // When an area is closed the sender is its button, unlike in the menu and drag tests, where it
    // is the area.
    EXPECT_EQ(Muutokset.back(), Alue(i)->CloseButton());
  }
  // A new layout with no visible area must cope with having nothing to share the width among, and
  // must not bring an area back.
  Ctrl->SetBounds(0, 0, 500, 120);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Alue(i)->Visible());
}

TEST_F(VakriInfoCtrlTest, DraggingAPanelOntoAnotherAreaSwapsThem) {
  Ctrl->ReKalusta();
  TInfoPaintArea* lahde = Alue(0)->PaintBox();
  TInfoPaintArea* kohde = Alue(2)->PaintBox();
  // Sends a move to the source paint box even when the point lies over another control, as a
  // captured mouse would. The point goes through screen coordinates to become relative to the
  // source.
  auto siirra = [&](TControl* c, int x, int y) {
    const TPoint p = lahde->ScreenToClient(c->ClientToScreen(TPoint(x, y)));
    SendMouseMove(lahde, {ssLeft}, p.X, p.Y);
  };
  SendMouseDown(lahde, mbLeft, {}, 10, 10);
  siirra(kohde, 20, 20);
  siirra(kohde, 21, 21);
  const TPoint p = lahde->ScreenToClient(kohde->ClientToScreen(TPoint(21, 21)));
  SendMouseUp(lahde, mbLeft, {}, p.X, p.Y);
  // The areas stay where they are and only their panels change places, so the panel's Parent must
  // follow to the new area as well.
  EXPECT_EQ(Alue(0)->Panel(), Paneelit[2].get());
  EXPECT_EQ(Alue(2)->Panel(), Paneelit[0].get());
  EXPECT_EQ(Paneelit[0]->Parent(), Alue(2));
  // A swap touches two areas but is reported once, with the area dropped on as the sender.
  ASSERT_EQ(Muutokset.size(), 1u);
  EXPECT_EQ(Muutokset[0], Alue(2));

  // A paint box of another control, or the dragged one itself, is refused.
  auto* toinen = new TInfoCtrl(Form.get());
  toinen->SetParent(Form.get());
  toinen->SetBounds(0, 160, 600, 60);
  toinen->CreateInfoArea(QString());
  // The foreign paint box is tried in both argument positions, since either one must be enough for
  // a refusal.
  EXPECT_FALSE(Ctrl->HyvaksyPudotus(toinen->InfoArea(0)->PaintBox(), kohde));
  EXPECT_FALSE(Ctrl->HyvaksyPudotus(kohde, toinen->InfoArea(0)->PaintBox()));
  EXPECT_FALSE(Ctrl->HyvaksyPudotus(kohde, kohde));
  EXPECT_TRUE(Ctrl->HyvaksyPudotus(kohde, lahde));
}

TEST_F(VakriInfoCtrlTest, MenuListsTheAreasAndCopiesThePointedTable) {
  Alue(1)->SetVisible(false);
  Ctrl->ReKalusta();
  Ctrl->SetSelected(Alue(0));
  Ctrl->RakennaValikko();
  // Two commands and a separator come first, so area i is item 3 + i. The hidden area is listed
  // too, as the menu is the way to get it back.
  EXPECT_EQ(Valikko(), (QStringList{"Kopioi info leikepöydälle", "Avaa info uuteen ikkunaan", "-", "P0", "P1", "P2"}));
  TMenuItem* juuri = Ctrl->Popup()->Items();
  // The check mark follows visibility and the default item follows the selected area; area 2 is
  // visible but not selected, which keeps the two apart.
  EXPECT_TRUE(juuri->Items(3)->Checked());
  EXPECT_FALSE(juuri->Items(4)->Checked());
  EXPECT_TRUE(juuri->Items(3)->Default());
  EXPECT_FALSE(juuri->Items(5)->Default());
  // Showing the hidden area from the menu.
  juuri->Items(4)->Click();
  EXPECT_TRUE(Alue(1)->Visible());
  ASSERT_EQ(Muutokset.size(), 1u);
  EXPECT_EQ(Muutokset[0], Alue(1));

  // Emptied first, so that the text found below must come from this copy.
  Clipboard()->SetAsText(QString());
  Ctrl->RakennaValikko();
  Ctrl->Popup()->Items()->Items(0)->Click();
  // Columns are parted by a tab and each row, the last included, ends in CR LF. The unset cell (1,
  // 1) still gets its tab, giving "c", a tab and an empty field.
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("a0\tb\r\nc\t\r\n"));
  // An empty table puts nothing there.
  Paneelit[0]->Clear();
  Clipboard()->SetAsText(QStringLiteral("vanha"));
  Ctrl->KopioiLeikepoydalle(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("vanha"));
}

TEST_F(VakriInfoCtrlTest, PanelOptionItemsToggleAndRefill) {
  KetjuKoulu f;
  TPalkki* p1 = f.Ketju({f.Ryhmat[0]}, SkMurto(2), f.J1);
  p1->AddResurssi(f.Ope[0]);
  // Declared before opt, which is given its address, so the list outlives the panel.
  TSafeTList jaksot;
  jaksot.Add(VakriItem(f.J1));
  jaksot.Add(VakriItem(f.J2));
  TOptVvtInfoPanel opt;
  opt.SetCaption(QStringLiteral("Opettajien kuormitus"));
  opt.SetKoulu(f.K);
  opt.SetPalkit(f.K->Palkit());
  Alue(1)->SetPanel(&opt);
  Ctrl->ReKalusta();
  Ctrl->SetSelected(Alue(1));
  Ctrl->RakennaValikko();
  QStringList v = Valikko();
  // Three fixed entries, three areas, a separator and four options make 11. Index 6 is therefore
  // the separator before the options.
  ASSERT_EQ(v.size(), 3 + 3 + 1 + 4);
  EXPECT_EQ(v.mid(6), (QStringList{"-", "Näytä kaikki rivit", "Huomioi vain opetuksen tuntimäärä",
                                   "Huomioi myös jaksottamaton tuntimäärä", "Huomioi myös sijoitusten tuntimäärät"}));
  // With periods set the panel offers two more options, 13 entries in all, and the first option is
  // at index 7. The menu shows them only after a rebuild.
  opt.SetJaksot(&jaksot);
  Ctrl->RakennaValikko();
  v = Valikko();
  ASSERT_EQ(v.size(), 3 + 3 + 1 + 6);
  EXPECT_EQ(v[7], QStringLiteral("Näytä myös nollarivit"));
  EXPECT_EQ(v[10], QStringLiteral("Huomioi vain valitun jakson tuntimäärä"));
  // Zero rows on: every teacher in both periods.
  Ctrl->Popup()->Items()->Items(7)->Click();
  EXPECT_TRUE(opt.MyosNollat());
  // Four teachers in two periods give 8 rows, and one more row makes 9.
  EXPECT_EQ(opt.RowCount(), 1 + 4 * 2);
  Ctrl->RakennaValikko();
  EXPECT_TRUE(Ctrl->Popup()->Items()->Items(7)->Checked());

  // Inside a floating window only the options are offered.
  Ctrl->SetZoomInfo(true);
  Ctrl->RakennaValikko();
  // Seven entries, against the 13 counted before SetZoomInfo.
  EXPECT_EQ(Valikko().size(), 7);
  // Puts the fixture's panel back before opt goes out of scope, so the area doesn't end the test
  // with a local panel set.
  Alue(1)->SetPanel(Paneelit[1].get());
}

TEST_F(VakriInfoCtrlTest, FloatingWindowShowsACopyOnceAtATime) {
  Ctrl->ReKalusta();
  Ctrl->SetSelected(Alue(0));
  Alue(0)->AvaaZoom();
  TInfoForm* z = Alue(0)->InfoZoomForm();
  ASSERT_NE(z, nullptr);
  // Opened with a blank before the caption; its painting takes the source's.
  EXPECT_EQ(z->Caption(), QStringLiteral("P0"));
  ASSERT_NE(z->InfoPanel(), nullptr);
  EXPECT_NE(z->InfoPanel(), Paneelit[0].get());
  EXPECT_FALSE(z->InfoArea()->EditablePanels());
  EXPECT_TRUE(z->InfoArea()->ZoomInfo());
  // The caption is the window's; the copy's table has no caption line.
  EXPECT_EQ(z->InfoPanel()->Caption(), QString());
  Ctrl->RakennaValikko();
  // The command is disabled while the window is open, and a direct call to AvaaZoom below must
  // keep the same window too.
  EXPECT_FALSE(Ctrl->Popup()->Items()->Items(1)->Enabled());
  Alue(0)->AvaaZoom();
  EXPECT_EQ(Alue(0)->InfoZoomForm(), z);
  // Filling the source refreshes the copy at its next painting.
  Paneelit[0]->AddCell(5, 0, QStringLiteral("uusi"));
  Alue(0)->PaintZoom();
  EXPECT_EQ(z->InfoPanel()->RowCount(), 0);  // a plain panel fills nothing itself
  EXPECT_EQ(z->InfoPanel()->Caption(), QString());
  // After the messages have run z must not be used any more; the area's own pointer, now null,
  // tells that the window is gone.
  z->Close();
  Application->ProcessMessages();
  EXPECT_EQ(Alue(0)->InfoZoomForm(), nullptr);
  Ctrl->RakennaValikko();
  EXPECT_TRUE(Ctrl->Popup()->Items()->Items(1)->Enabled());
}

// Escape closes the floating window, as its close box does.
TEST_F(VakriInfoCtrlTest, EscapeClosesTheFloatingWindow) {
  Ctrl->ReKalusta();
  Ctrl->SetSelected(Alue(0));
  Alue(0)->AvaaZoom();
  TInfoForm* z = Alue(0)->InfoZoomForm();
  ASSERT_NE(z, nullptr);
  // The key is sent to the native window, and windowHandle() gives one only after the widget has
  // been created as a window, so the form is shown first.
  z->Show();
  Application->ProcessMessages();
  QTest::keyClick(z->Widget()->windowHandle(), Qt::Key_Escape);
  Application->ProcessMessages();
  EXPECT_EQ(Alue(0)->InfoZoomForm(), nullptr);
}

// The demo school's teachers' loads, hour frame and a chain's groups, as a
// person sees them below a window's grid.
TEST(VakriInfoCtrlKuva, DemoSchoolPanelsRenderedAt96Dpi) {
  LataaVarit(nullptr, true);
  // vienti stays in scope for the whole test, as k is only a pointer got from it.
  auto vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
  TVakriKoulu* k = vienti->Koulu();
  ASSERT_NE(k, nullptr);
  // The demo's periods and bars given their lengths and weekly hours.
  TSafeTList* jaksot = k->DefaultJaksoJarj()->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i) VakriOlioAs<TJakso>(jaksot, i)->SetLaskennallinenPituus(MakeMurto(6, 1, true));
  for (int i = 0; i < k->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(k->Palkit(), i)->SetVvt(MakeMurto(1, 1, true));
  TForm form;
  form.SetBounds(0, 0, 980, 260);
  auto* ctrl = new TInfoCtrl(&form);
  ctrl->SetParent(&form);
  ctrl->SetAlign(alClient);
  ctrl->SetColor(clBtnFace);
  for (int i = 0; i < 3; ++i) ctrl->CreateInfoArea(QString());

  TOptVvtInfoPanel ope;
  ope.SetCaption(QStringLiteral("Opettajien kuormitus"));
  ope.SetKoulu(k);
  ope.SetPalkit(k->Palkit());
  ope.SetJaksot(jaksot);
  ope.SetMyosSijoitukset(true);
  ope.SetMyosNollat(true);
  TOpetusTunnitPanel kehys;
  kehys.SetCaption(QStringLiteral("Tuntikehys"));
  kehys.SetKoulu(k);
  // The first chain with two bars; its first group over its size.
  TPalkki* head = nullptr;
  // Stops at the first bar that has no predecessor in its chain, has a group and isn't a
  // placement.
  for (int i = 0; i < k->Palkit()->Count() && !head; ++i) {
    auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
    if (!p->KetjuPrev && p->Ryhma() && !p->IsSijoitus()) head = p;
  }
  ASSERT_NE(head, nullptr);
  // The limit is derived from the group's own count, so the group is one over whatever the demo's
  // size: 20 students would get a limit of 19.
  head->Ryhma()->SetMaxOppLkm(head->Ryhma()->OppCount(true) - 1);
  // Declared before ryh, so the chain outlives the panel that points to it. It is arranged and its
  // cache updated before the panel is given it.
  auto ketju = std::make_unique<TPalkkiKetju>();
  ketju->AddPalkki(head);
  ketju->Jarjesta(nullptr, thVakriUser);
  ketju->UpdateCache();
  TRyhInfoPanel ryh;
  ryh.SetCaption(QStringLiteral("Valitun palkin tiedot"));
  ryh.SetRaitavari(VakriVarit().clRyhEiKohdeText);
  ryh.SetKetju(ketju.get());
  ryh.SetActiveCol(0);
  TCustomInfoPanel* paneelit[] = {&ope, &kehys, &ryh};
  for (int i = 0; i < 3; ++i) ctrl->InfoArea(i)->SetPanel(paneelit[i]);
  form.Show();
  ctrl->ReKalusta();
  ctrl->RePaintInfot(true);
  Application->ProcessMessages();

  TBitmap kuva(ctrl->Width(), ctrl->Height());
  ctrl->PaintTo(kuva);
  // VAKRI_INFO_PNG names a file to keep the picture in for a look.
  const QString tiedosto = qEnvironmentVariable("VAKRI_INFO_PNG");
  // The picture is saved for people only; the checks below read the bitmap in memory and don't
  // depend on the file.
  kuva.ToImage().save(tiedosto.isEmpty() ? QDir::temp().filePath(QStringLiteral("vakri_info_demo.png")) : tiedosto);

  // Points are read from each panel's surface and found again in the
  // control's picture at the paint box's place.
  auto kuvassa = [&](int Alue, int X, int Y) {
    TInfoPanel* a = ctrl->InfoArea(Alue);
    return kuva.Pixel(a->Left() + a->PaintBox()->Left() + X, a->Top() + a->PaintBox()->Top() + Y);
  };
  // Scans row by row within half-open ranges clipped to the bitmap and returns the first match, or
  // (-1, -1) for none. Callers must check X before using the point.
  auto etsi = [](const TBitmap* B, int Y0, int Y1, int X0, int X1, const std::function<bool(TColor)>& Ehto) {
    for (int y = std::max(0, Y0); y < std::min(B->Height(), Y1); ++y)
      for (int x = std::max(0, X0); x < std::min(B->Width(), X1); ++x)
        if (Ehto(B->Pixel(x, y))) return TPoint(x, y);
    return TPoint(-1, -1);
  };

  // Teachers: the last drawn line is a zero row, drawn grey.
  ASSERT_GT(ope.RowCount(), 4);
  EXPECT_EQ(ope.GetText(ope.RowCount() - 1, 1), QStringLiteral("0"));
  const int n = ope.GetPrintRowCount();
  EXPECT_LT(n, ope.RowCount());  // the reduced view
  // Top of the last drawn line: with 5 lines of 16 pixels it is TopRow + 64. The drawn count n is
  // used, as RowCount also covers rows the reduced view leaves out.
  const int yViim = ope.TopRow() + (n - 1) * ope.RowHeight();
  const TPoint harmaa = etsi(ope.TmpBitmap(), yViim, yViim + ope.RowHeight(), 0, ope.TmpBitmap()->Width(),
                             [](TColor c) { return c == TColor(0x808080); });
  ASSERT_GE(harmaa.X, 0);
  EXPECT_EQ(kuvassa(0, harmaa.X, harmaa.Y), TColor(0x808080));

  // Hour frame: its six labelled rows.
  EXPECT_EQ(kehys.GetText(5, 0), QStringLiteral("Koko kehys yhteensä:"));
  EXPECT_GT(kehys.ColCount(), 2);

  // Group row: the over-full group's size in red, inside the active
  // column's white frame with its grey outline.
  EXPECT_EQ(ryh.CellColor(1, 1, 0), clRed);
  const int yKoko = ryh.TopRow() + ryh.RowHeight();
  // Accepts near reds, since smoothed text may have no pure red pixel. That is why the control's
  // picture is compared below with the very pixel found and not with clRed.
  const TPoint punainen = etsi(ryh.TmpBitmap(), yKoko, yKoko + ryh.RowHeight(), 0, ryh.TmpBitmap()->Width(),
                               [](TColor c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; });
  ASSERT_GE(punainen.X, 0);
  EXPECT_EQ(kuvassa(2, punainen.X, punainen.Y), ryh.TmpBitmap()->Pixel(punainen.X, punainen.Y));
  EXPECT_GT(ryh.ActiveColRight(), ryh.ActiveColLeft());
  const int xKehys = ryh.ActiveColLeft() + 10 - ryh.ColMargin() / 2;
  const TColor reuna = SkaalaaVari(ColorToRGB(clWindow), 80);
  EXPECT_EQ(ryh.TmpBitmap()->Pixel(xKehys, ryh.TopRow() + 2 * ryh.RowHeight()), reuna);
  // Two pixels right of the outline the frame's inside must have the window colour.
  EXPECT_EQ(ryh.TmpBitmap()->Pixel(xKehys + 2, ryh.TopRow() + 3 * ryh.RowHeight() + 2), ColorToRGB(clWindow));
  EXPECT_EQ(kuvassa(2, xKehys, ryh.TopRow() + 2 * ryh.RowHeight()), reuna);
  // Outside the frame the area's own colour.
  EXPECT_EQ(ryh.TmpBitmap()->Pixel(1, ryh.TopRow() + 3 * ryh.RowHeight() + 2), ColorToRGB(clBtnFace));
}

// The floating window follows the school: a change the server pushes
// refills its copy when the update timer runs.
class VakriInfoFormPalvelinTest : public VakriNakymaPalvelinTest {};

// Opens a floating copy, changes the source panel's input and then the school, and checks that
// only the second step refills the copy, from the source's current input.
TEST_F(VakriInfoFormPalvelinTest, FloatingWindowRefillsAfterAPushedChange) {
  AsennaFakeVakriVarit(FServer);
  TForm form;
  form.SetBounds(0, 0, 500, 200);
  auto* ctrl = new TInfoCtrl(&form);
  ctrl->SetParent(&form);
  ctrl->SetAlign(alClient);
  ctrl->CreateInfoArea(QString());
  TOpetusTunnitPanel kehys;
  kehys.SetCaption(QStringLiteral("Tuntikehys"));
  kehys.SetKoulu(FKoulu);
  ctrl->InfoArea(0)->SetPanel(&kehys);
  form.Show();
  ctrl->ReKalusta();
  ctrl->RePaintInfot(true);
  ctrl->InfoArea(0)->AvaaZoom();
  TInfoForm* z = ctrl->InfoArea(0)->InfoZoomForm();
  ASSERT_NE(z, nullptr);
  // The copy has filled itself with the hour frame's six rows, so the later drop to 0 is a real
  // change.
  ASSERT_EQ(z->InfoPanel()->RowCount(), 6);

  // The source's input changes without a refill; the window follows at
  // the next change of the school.
  kehys.SetKoulu(nullptr);
  // Still six rows: changing the source alone must not reach the copy.
  EXPECT_EQ(z->InfoPanel()->RowCount(), 6);
  TResurssi* o = nullptr;
  for (int i = 0; i < FKoulu->Opettajat()->Count() && !o; ++i) o = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), i);
  ASSERT_NE(o, nullptr);
  // Any teacher will do and the colour doesn't matter; the edit is there only to produce a change
  // of the school.
  EXPECT_TRUE(MuutaVarit(FKoulu, std::vector<TVakriBaseClass*>{o}, TColor(0x123456)));
  // Runs the update at once, so the test doesn't wait for the timer.
  FTimer->UpdateNow();
  // The refill takes over the source's input, by now a null school, and so leaves no rows.
  EXPECT_EQ(z->InfoPanel()->RowCount(), 0);
  z->Close();
  Application->ProcessMessages();
}

}  // namespace
