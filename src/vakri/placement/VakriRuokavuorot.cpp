/*
 * Shows the bars of one period, weekday and lesson slot in two grids, normal time on the left and
 * alternative time on the right, and moves selected bars between them. The caller sets the school,
 * lesson, period and weekday; the first show builds the grids and tabs, and Paivita then fills the
 * grids from the school's bars. A move never edits a bar here: it becomes a change record for the
 * server, followed by an update and a refill. Around an update the window keeps index numbers and
 * looks its lesson and period up again by them.
 */
#include "vakri/placement/VakriRuokavuorot.h"
#include "vakri/views/VakriPalvelut.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// The field of a bar that holds its lunch shift: "1" for the alternative
// time, empty for the normal one.
constexpr uint8_t RuokavuoroKentta = 59;

// T is read without a null check, so SetTunti calls this only after it knows both lessons exist.
QString RuokavuoroKlo(const TSijGridTunti* T) {
  return MinutesToText(T->Alkaa(), QStringLiteral(":"), true) + QStringLiteral(" - ") +
         MinutesToText(T->Loppuu(), QStringLiteral(":"), true);
}

}  // namespace

// Builds the fixed controls only. The two grids wait for the first FormShow, because LuoRuudukko
// hands them the school, which is not known yet.
TVakriRuokavuorotForm::TVakriRuokavuorotForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Ryhmien vaihtoehtoiset alkamisajat: "));
  Toiminnot = new TPanel(this);
  Toiminnot->SetParent(this);
  Toiminnot->SetAlign(alBottom);
  Toiminnot->SetHeight(34);
  Toiminnot->SetBevelOuter(bvNone);
  Toiminnot->SetShowCaption(false);
  Sulje = new TButton(this);
  Sulje->SetParent(Toiminnot);
  Sulje->SetCaption(QStringLiteral("Sulje"));
  Sulje->SetBounds(0, 5, 90, 25);
  Sulje->OnClick = [this](TObject* S) { SuljeClick(S); };

  Paivat = new TTabControl(this);
  Paivat->SetParent(this);
  Paivat->SetAlign(alClient);
  Paivat->OnChange = [this](TObject* S) { VaihdaPaiva(S); };
  auto paneeli = [this](TWinControl* Isa, TAlign Align) {
    auto* p = new TPanel(this);
    p->SetParent(Isa);
    p->SetAlign(Align);
    p->SetBevelOuter(bvNone);
    p->SetShowCaption(false);
    return p;
  };
  Tausta1 = paneeli(Paivat, alLeft);
  Klo1 = paneeli(Tausta1, alTop);
  Klo1->SetHeight(22);
  Klo1->SetShowCaption(true);
  Klo1->SetCaption(QStringLiteral("00:00 - 00:00"));
  Tunnit1 = paneeli(Tausta1, alClient);
  TaustaKeski = paneeli(Paivat, alLeft);
  TaustaKeski->SetWidth(34);
  // Tausta1 and this strip are both aligned left; a Left value past Tausta1's right edge keeps the
  // strip between the two shifts.
  TaustaKeski->SetLeft(Tausta1->Left() + Tausta1->Width() + 1);
  Ruokavuoroon2 = new TBitBtn(this);
  Ruokavuoroon2->SetParent(TaustaKeski);
  Ruokavuoroon2->SetBounds(4, 40, 25, 40);
  Ruokavuoroon2->OnClick = [this](TObject* S) { Ruokavuoroon2Click(S); };
  Ruokavuoroon1 = new TBitBtn(this);
  Ruokavuoroon1->SetParent(TaustaKeski);
  Ruokavuoroon1->SetBounds(4, 84, 25, 40);
  Ruokavuoroon1->OnClick = [this](TObject* S) { Ruokavuoroon1Click(S); };
  Tausta2 = paneeli(Paivat, alClient);
  Klo2 = paneeli(Tausta2, alTop);
  Klo2->SetHeight(22);
  Klo2->SetShowCaption(true);
  Klo2->SetCaption(QStringLiteral("00:00 - 00:00"));
  Tunnit2 = paneeli(Tausta2, alClient);
  Constraints().SetMinWidth(300);
  Constraints().SetMinHeight(200);

  MainMenu1 = new TMainMenu(this);
  Tiedosto = new TMenuItem(this);
  Tiedosto->SetName(QStringLiteral("Tiedosto"));
  Tiedosto->SetCaption(QStringLiteral("Toiminnot"));
  MainMenu1->Items()->Add(Tiedosto);
  mnuSulje = new TMenuItem(this);
  mnuSulje->SetName(QStringLiteral("mnuSulje"));
  mnuSulje->SetCaption(QStringLiteral("Sulje"));
  mnuSulje->OnClick = [this](TObject* S) { SuljeClick(S); };
  Tiedosto->Add(mnuSulje);
  Tulosteet = new TMenuItem(this);
  Tulosteet->SetName(QStringLiteral("Tulosteet"));
  Tulosteet->SetCaption(QStringLiteral("Tulosteet"));
  Tulosteet->OnClick = [this](TObject* S) { TulosteetClick(S); };
  MainMenu1->Items()->Add(Tulosteet);
  mnuRuokaVuorot = new TMenuItem(this);
  mnuRuokaVuorot->SetName(QStringLiteral("mnuRuokaVuorot"));
  mnuRuokaVuorot->SetCaption(QStringLiteral("Tulosta ruokailijoiden määrät"));
  mnuRuokaVuorot->OnClick = [this](TObject* S) { mnuRuokaVuorotClick(S); };
  Tulosteet->Add(mnuRuokaVuorot);
  SetMenu(MainMenu1);

  OnShow = [this](TObject*) { FormShow(); };
  OnResize = [this](TObject*) { FormResize(); };
  // Must come last: FormCreate positions the button, sets the glyphs and calls FormResize, all of
  // which use the controls made above.
  FormCreate();
}

// The timer's callbacks capture this form, so the registration is dropped first. FUpdate is only
// cleared, since FreeUpdateOlio has dealt with the object.
TVakriRuokavuorotForm::~TVakriRuokavuorotForm() {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdate = nullptr;
  delete FOhje;
  FOhje = nullptr;
}

void TVakriRuokavuorotForm::FormCreate() {
  // Put in place before the right anchor is set, so that the button follows the right edge when
  // the form gets its final width below.
  Sulje->SetLeft(Toiminnot->ClientWidth() - Sulje->Width() - 4);
  Sulje->SetAnchors(TAnchors{akRight, akTop});
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  SetWidth(ScaleByDpi(730));
  SetHeight(ScaleByDpi(520));
  TBitmap nuoli;
  nuoli.LoadFromResourceName(QStringLiteral("NUOLIEDELLINEN"));
  Ruokavuoroon1->SetGlyph(nuoli);
  nuoli.LoadFromResourceName(QStringLiteral("NUOLISEURAAVA"));
  Ruokavuoroon2->SetGlyph(nuoli);
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(Toiminnot);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->SetTextAligment(taCenter);
  FOhje->SetMargin(4);
  FOhje->Font()->SetSize(7);
  FOhje->Font()->SetColor(clGray);
  FOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FOhje->SetTop(ScaleByDpi(1));
  FOhje->SetLeft(ScaleByDpi(4));
  FOhje->SetAutoWidth(true);
  FOhje->SetAutoHeight(true);
  FInit = false;
  FormResize();
}

// Registers the form for updates anew on each call. The old registration goes first, so setting
// the school twice leaves one. Without a timer the school is still set, but the window does not
// follow changes.
void TVakriRuokavuorotForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  TVakriUpdateTimer* t = VakriUpdateTimer();
  if (!t) return;
  t->FreeUpdateOlio(this);
  FUpdate = t->AddUpdateOlio(this);
  FUpdate->OnBeforeChange = [this](TObject*) { HandleBeforeChange(); };
  FUpdate->OnAfterChange = [this](TObject*) { HandleAfterChange(); };
}

// A grid set by SetGrid wins over the school's default grid; with neither grid nor school the
// result is null.
TSijGrid* TVakriRuokavuorotForm::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

// A lesson without an alternative time counts as no lesson: FTunti1 becomes null, which Paivita
// and HandleAfterChange read as nothing to show.
void TVakriRuokavuorotForm::SetTunti(TSijGridTunti* Value) {
  if (!Value || !Value->AltTunti()) {
    FTunti1 = nullptr;
    return;
  }
  FTunti1 = Value;
  FTunti2 = Value->AltTunti();
  Klo1->SetCaption(RuokavuoroKlo(FTunti1));
  Klo2->SetCaption(RuokavuoroKlo(FTunti2));
}

TPalkkiTiedotCtrl* TVakriRuokavuorotForm::LuoRuudukko(TPanel* Paikka, int Tag) {
  auto* g = new TPalkkiTiedotCtrl(this);
  g->SetKoulu(FKoulu);
  g->SetParent(Paikka);
  g->SetAlign(alClient);
  g->SetTag(Tag);
  g->CreatePalkkiSarakkeet();
  // A click can change the selection, and the arrow buttons are enabled by it.
  g->OnClick = [this](TObject*) { PaivitaNapit(); };
  g->OptimoiSarakeLeveys();
  if (THeaderControl* h = g->Header()) h->SetImages(CreateSortImageList(g));
  return g;
}

// Runs on every show and again from VaihdaPaiva. FInit guards the part that creates grids and
// tabs, so a repeated call only renews the caption, the layout and the rows.
void TVakriRuokavuorotForm::FormShow() {
  SetCaption(LocText(2753, QStringLiteral("Vaihtoehtoiset alkamisajat:")) + QStringLiteral(" ") +
             (FJakso ? FJakso->Caption() : QString()));
  if (!FInit) {
    Ruoka1 = LuoRuudukko(Tunnit1, 1);
    Ruoka2 = LuoRuudukko(Tunnit2, 2);
    Tiedosto->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
    Tulosteet->SetCaption(LocText(16, QStringLiteral("Tulosteet")));
    mnuSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
    mnuRuokaVuorot->SetCaption(LocText(3119, QStringLiteral("Ruokailijamäärät")));
    if (TSijGrid* g = Grid()) {
      Paivat->Tabs()->Clear();
      // Tab i stands for weekday IndexToViikonpaiva(i). VaihdaPaiva converts the tab index back
      // the same way, so no tab may be left out or reordered.
      for (int i = 0; i < g->Paivia(); ++i) Paivat->Tabs()->Add(WeekdayName(IndexToViikonpaiva(i)));
      Paivat->SetTabIndex(ViikonpaivaToIndex(Fpaiva));
    }
    FOhje->SetText(QString());
    FInit = true;
  }
  // The tabs take their room only now.
  FormResize();
  Paivita();
}

bool TVakriRuokavuorotForm::OnPaikalla(const TPalkki* Palkki) const {
  if (!Palkki || Palkki->Jakso() != FJakso || Palkki->Paiva() != Fpaiva) return false;
  TSafeTList* tunnit = Palkki->GridTunnit();
  // Either lesson of the pair will do, since a bar may be listed under the normal or the
  // alternative one. A bar over several lessons matches if one of them is in the slot.
  return tunnit && (tunnit->IndexOf(VakriItem(FTunti1)) >= 0 || tunnit->IndexOf(VakriItem(FTunti2)) >= 0);
}

// Overwrites the rows from 0 upwards and then cuts off the rest. Until lesson, period, school and
// grids are all set it returns and leaves the window as it was.
void TVakriRuokavuorotForm::Paivita() {
  if (!FTunti1 || !FTunti2 || !FJakso || !FKoulu || !Ruoka1 || !Ruoka2) return;
  int rivi1 = 0, rivi2 = 0;
  int32_t yhteensa = 0;
  TSafeTList* palkit = FKoulu->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    // Only the head of a chain passes (no KetjuPrev); the inner loop reaches the other members,
    // which would otherwise be listed twice.
    auto* p = VakriOlioAs<TPalkki>(palkit, i);
    if (!p || p->Tyyppi() == vakrityyppi::Varaus || p->Tyyppi() == vakrityyppi::MuuTyoPalkki || p->KetjuPrev ||
        !OnPaikalla(p))
      continue;
    // A virtual placement only tells that the bar is in this slot; the rows show the bar it links
    // to. A null link yields no rows.
    TPalkki* emo = p->IsVirtSijoitus() ? p->VirtualLink : p;
    for (TPalkki* b = emo; b; b = b->KetjuNext) {
      // Each chain member is sorted by its own time: a chain of three with one at the alternative
      // time gives two rows to Ruoka1 and one to Ruoka2.
      if (b->IsVaihtoehtoinenAika())
        Ruoka2->AddOlio(b, rivi2++);
      else
        Ruoka1->AddOlio(b, rivi1++);
      // Both shifts add to one total; bars without a group are listed but not counted.
      if (b->Ryhma()) yhteensa += b->OppCount(false, true);
    }
  }
  // Each counter now equals the rows filled, so it is also the first row left over from a longer
  // earlier fill.
  Ruoka1->Clear(rivi1);
  Ruoka2->Clear(rivi2);
  for (TPalkkiTiedotCtrl* g : {Ruoka1, Ruoka2}) {
    g->Sort();
    g->Invalidate();
  }
  FYhteensa = yhteensa;
  FOhje->SetText(Format(LocText(2843, QStringLiteral("Opiskelijoita yhteensä: %d")), {yhteensa}));
  PaivitaNapit();
}

// Each arrow follows the grid it takes bars from: Ruokavuoroon2 needs a selection in Ruoka1 and
// the other way round. Both stay disabled until the grids exist.
void TVakriRuokavuorotForm::PaivitaNapit() {
  Ruokavuoroon2->SetEnabled(Ruoka1 && Ruoka1->ValitutOliot()->Count() > 0);
  Ruokavuoroon1->SetEnabled(Ruoka2 && Ruoka2->ValitutOliot()->Count() > 0);
}

void TVakriRuokavuorotForm::Ruokavuoroon1Click(TObject*) { SiirraVuoroon(1); }
void TVakriRuokavuorotForm::Ruokavuoroon2Click(TObject*) { SiirraVuoroon(2); }

// Vuoro is the target shift: 2 reads the selection of Ruoka1 and writes "1", 1 reads Ruoka2 and
// writes an empty value.
void TVakriRuokavuorotForm::SiirraVuoroon(int Vuoro) {
  TPalkkiTiedotCtrl* lahde = Vuoro == 1 ? Ruoka2 : Ruoka1;
  if (!lahde || !FKoulu || !FJakso || lahde->ValitutOliot()->Count() == 0) return;
  const QByteArray arvo = Vuoro == 2 ? QByteArray("1") : QByteArray();
  auto muutos = std::make_unique<TVakriMuutos>();
  try {
    muutos->SetMuutosJakso(FJakso->Idx());
    TSafeTList* valitut = lahde->ValitutOliot();
    for (int i = 0; i < valitut->Count(); ++i) {
      auto* s = dynamic_cast<TPalkki*>(static_cast<TObject*>(valitut->Items(i)));
      if (!s) continue;
      if (s->IsSijoitus()) {
        // One record object serves all the bars, so a directly placed bar sets 0 here rather than
        // keep the link of the bar before it.
        muutos->SetVirtualLinkIdx(0);
      } else {
        // A tray bar placed through its virtual placements: the one in
        // this slot names the lesson.
        TPalkki* virt = nullptr;
        // The virtual placements are asked from the first bar of the chain. The returned list is
        // owned here and may be null; the search stops at the first one in place.
        if (TPalkki* eka = s->FirstPalkki()) {
          std::unique_ptr<TSafeTList> v = eka->HaeVirtuaaliSijoitukset();
          for (int j = 0; v && j < v->Count() && !virt; ++j)
            if (auto* c = dynamic_cast<TPalkki*>(static_cast<TObject*>(v->Items(j))); c && OnPaikalla(c)) virt = c;
        }
        // No virtual placement in this slot: the bar is passed over and the others still move.
        if (!virt) continue;
        muutos->SetVirtualLinkIdx(virt->Idx());
      }
      // AddMuutos gets only a field and a value, so the link and bar index must be set before it.
      muutos->SetMuutosIdx(s->Idx());
      muutos->AddMuutos(RuokavuoroKentta, arvo);
    }
    // The buffer stays empty when every selected bar was passed over, and then the server is not
    // called.
    if (!muutos->MuutosBuf().isEmpty()) {
      TVakriKoulutManagerClient* talk = VakriTalk();
      if (talk && !talk->SaveMuutokset(FKoulu->KouluId(), muutos->MuutosBuf()))
        TLog::Warning(QStringLiteral("TVakriRuokavuorotForm.SiirraVuoroon"),
                      QString::fromLatin1(talk->ViimeisinVastaus()));
      // Runs after a refused save too, which is only logged; the refill below therefore shows the
      // school's own data and not the hoped-for result.
      if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
    }
  } catch (...) {
    // The grids are refilled even on failure before the exception goes on to the caller.
    muutos.reset();
    Paivita();
    throw;
  }
  muutos.reset();
  Paivita();
}

void TVakriRuokavuorotForm::VaihdaPaiva(TObject*) {
  Fpaiva = IndexToViikonpaiva(Paivat->TabIndex());
  FormShow();
}

void TVakriRuokavuorotForm::FormResize() {
  if (!Tausta1 || !TaustaKeski) return;
  // Splits what the middle strip leaves: a width of 730 and a strip of 34 give (730 - 34) / 2 - 4
  // = 344. Tausta2 fills the rest by its alignment.
  Tausta1->SetWidth((Width() - TaustaKeski->Width()) / 2 - 4);
  Ruokavuoroon2->SetTop(Tausta1->Height() / 3);
  Ruokavuoroon1->SetTop(Ruokavuoroon2->Top() + Ruokavuoroon2->Height() + 4);
}

void TVakriRuokavuorotForm::SuljeClick(TObject*) { SetModalResult(mrOk); }

void TVakriRuokavuorotForm::TulosteetClick(TObject*) {
  // Judged each time the menu is opened: the printout must be available and the user must hold
  // right 3 or right 17.
  mnuRuokaVuorot->SetEnabled(VakriPalvelut().RuokavuorotTulosteOn() && (VakriOikeus(3) || VakriOikeus(17)));
}

void TVakriRuokavuorotForm::mnuRuokaVuorotClick(TObject*) {
  if (FTunti1) VakriPalvelut().RuokavuorotTuloste(this, FKoulu, FJakso, FTunti1);
}

void TVakriRuokavuorotForm::HandleBeforeChange() {
  // Taken while the pointers are still valid; 0 stands for none.
  TuntiIdx = FTunti1 ? FTunti1->Idx() : 0;
  JaksoIdx = FJakso ? FJakso->Idx() : 0;
}

// Looks the lesson and period up by the saved indexes. The window also closes when the lesson
// still exists but has lost its alternative, because SetTunti then clears FTunti1.
void TVakriRuokavuorotForm::HandleAfterChange() {
  if (!FKoulu) return;
  auto* tunti = dynamic_cast<TSijGridTunti*>(FKoulu->FindOlio(TuntiIdx, vakrityyppi::SijGridTunti));
  SetTunti(tunti);
  FJakso = dynamic_cast<TJakso*>(FKoulu->FindOlio(JaksoIdx, vakrityyppi::Jakso));
  if (FTunti1 && FJakso) {
    Paivita();
    return;
  }
  // A lesson or period deleted meanwhile: nothing left to show.
  FTunti1 = FTunti2 = nullptr;
  FJakso = nullptr;
  if (Ruoka1) Ruoka1->Clear(0);
  if (Ruoka2) Ruoka2->Clear(0);
  if (Visible()) SetModalResult(mrCancel);
  Close();
}
