/*
 * Builds the tabbed panel for one student's courses: a curriculum tree painted as course bars, a
 * summary column, a structure editor and three further editors. Sethenkedit hands over the card
 * editor, and SetIndex then reads the curriculum number from it, loads that curriculum into FOpsi
 * and fills the tree. Painting goes through NodePrint to SolmunTiedot, which keeps what it looked
 * up per course in FSolmuTiedot until PaivitaPuu empties it. Pending edits gather in FMuutokset
 * and in two of the editors; GetChanges hands them out, ClearMuutokset drops them. EnabloiOikeudet
 * turns the user's rights and the card's read-only state into flags that decide which tabs and
 * filters show.
 */
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/KoeArvEdit.h"
#include "registry/gradescreens/FormArvEdit.h"
#include "registry/gradescreens/PoissaoloEdit.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/ArvCacheBase.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/InfoPanel.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/grades/RekOpsiEdit.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Gives null when the register list does not exist, so callers test the result before they use the
// register.
TKanta* ArvPohjaKanta(const QString& Nimi) {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(Nimi) : nullptr;
}

// A link register is in use when it holds a card linked to a performance.
bool LinkkiRekisteriKaytossa(const char* Nimi) {
  const QString kanta = QString::fromLatin1(Nimi);
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a session or the register the answer is no, and LuoSuodattimet then leaves out the
  // filter box that depends on it.
  if (!talk || !ArvPohjaKanta(kanta)) return false;
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(kanta, QStringLiteral("V1>0"), QStringLiteral("V1"), 0, 1, 0, 0, osumat, 0, QStringLiteral(","),
                   -1);
  return !osumat.empty();
}

}  // namespace

TArvPohja::TArvPohja(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
  // The panel gets a parent only when its owner is itself a window control; with any other owner
  // the parent has to be set by the caller.
  if (auto* w = dynamic_cast<TWinControl*>(Owner)) SetParent(w);
  FPageCtrl = new TPageControl(this);
  FPageCtrl->SetParent(this);
  FPageCtrl->SetBounds(ScaleByDpi(2), ScaleByDpi(2), Width() - ScaleByDpi(4), Height() - ScaleByDpi(4));
  FPageCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FPageCtrl->OnChange = [this](TObject* S) { PageCtrlChange(S); };
  // The order of this table fixes the tab positions. FSivut is filled from it, and SetIndex, Init
  // and PageCtrlChange compare the active page index with bare numbers (2 the structure, 3 to 5
  // the three editors below), so a row moved or inserted here shifts the meaning of each of them.
  const struct {
    const char* Nimi;
    int Teksti;
    const char* Otsikko;
  } sivut[] = {{"tsValinnat", 26, "Valinnat"},
               {"tsArvosanat", 6197, "Arvosanat"},
               {"tsOpsi", 6168, "Opsin rakenne"},
               {"tsPoissaolot", 273, "Hoplon merkinnät"},
               {"tsKoeArvosanat", 9207, "Koearvosanat"},
               {"tsFormatiivinen", 10869, "Formatiivinen arviointi"}};
  for (const auto& s : sivut) {
    auto* t = new TTabSheet(this);
    t->SetName(QString::fromLatin1(s.Nimi));
    t->SetCaption(LocText(s.Teksti, QString::fromUtf8(s.Otsikko)));
    t->SetPageControl(FPageCtrl);
    FSivut.push_back(t);
  }
  FPoloEdit = new TPoissaoloEdit(this);
  FPoloEdit->SetParent(FSivut[3]);
  FPoloEdit->SetAlign(alClient);
  FPoloEdit->Init();
  FKoeArvEdit = new TKoeArvEdit(this);
  FKoeArvEdit->SetParent(FSivut[4]);
  FKoeArvEdit->SetAlign(alClient);
  FKoeArvEdit->Init();
  FFormArvEdit = new TFormArvEdit(this);
  FFormArvEdit->SetParent(FSivut[5]);
  FFormArvEdit->SetAlign(alClient);
  FFormArvEdit->Init();

  // FOpsi exists only when the completion register is known at this point. Otherwise it stays null
  // for the panel's whole life, which is why the methods below test it before use.
  if (TKanta* oppSuor = ClientKannat() ? ClientKannat()->Known(TKnownKanta::OppSuor) : nullptr) {
    FOpsi = std::make_unique<TArvPohjaOpsi>(oppSuor->RekKorttiCreate());
    FOpsi->OnChange = [this](TObject* S) { OpsiChanged(S); };
    FMuutokset->SetKanta(oppSuor);
  }

  FPuu = new TQuorTree(this);
  FPuu->SetParent(FSivut[0]);
  FPuu->SetShowHint(true);
  FPuu->SetTaustavari(static_cast<TColor>(0x9B9B9B));
  FPuu->SetHorizViivaPit(0);
  FPuu->SetAlign(alClient);
  FPuu->OnQueryNodeHeight = [this](TObject*, TQuorNode* N) { return NodeKorkeus(N); };
  FPuu->OnQueryNodeWidth = [this](TObject*, TQuorNode* N) { return NodeLeveys(N); };
  FPuu->OnQueryNodePrint = [this](TObject*, TQuorNode* N, TCanvas* C, int X1, int Y1, int, int) {
    NodePrint(N, C, X1, Y1);
  };
  FPuu->OnNodeClick = [this](TObject* S, TQuorNode* N, TMouseButton B) { PuuNodeClick(S, N, B); };
  FPuu->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { PuuMouseMove(S, Sh, X, Y); };

  FAlignPanel = new TPanel(this);
  FAlignPanel->SetParent(FSivut[0]);
  FAlignPanel->SetCaption(QString());
  FAlignPanel->SetBevelOuter(bvNone);
  FAlignPanel->SetColor(Color());
  FAlignPanel->SetAlign(alRight);
  FAlignPanel->SetWidth(ScaleByDpi(180));

  FCheckAlignPanel = new TPanel(this);
  FCheckAlignPanel->SetParent(FAlignPanel);
  FCheckAlignPanel->SetCaption(QString());
  FCheckAlignPanel->SetBevelOuter(bvNone);
  FCheckAlignPanel->SetBevelKind(bkFlat);
  FCheckAlignPanel->SetAlign(alBottom);
  FInfoPanel = new InfoPanel::TInfoPanel(this);
  FInfoPanel->SetParent(FAlignPanel);
  FInfoPanel->SetAlign(alClient);

  // The curriculum's structure on its own tab.
  FOpsiEdit = new opsiedit::TArvPohjaOpsiEdit(this);
  FOpsiEdit->SetParent(FSivut[2]);
  FOpsiEdit->SetAlign(alClient);
  // The editor gets a plain pointer to the panel's own change list. The list is emptied in place
  // when changes are dropped, so the pointer stays good; replacing the object would leave the
  // editor with a dead one.
  FOpsiEdit->SetOppSuorMuutokset(FMuutokset.get());
  FOpsiEdit->OnChange = [this](TObject* S) { OpsiChanged(S); };

  FOpsiSumSplitter = AddSplitter(FSivut[0], FAlignPanel);
  if (FOpsiSumSplitter)
    FOpsiSumSplitter->OnCanResize = [this](TObject*, int& Uusi, bool&) {
      // Keeps at least 100 units for the tree and 50 for the summary column. At a scale of one and
      // a page width of 600, a wish of 550 becomes 500 and a wish of 30 becomes 50. The tree's
      // share is tested first, so it wins on a very narrow page.
      const int leveys = FPageCtrl->Width();
      if (leveys - Uusi < ScaleByDpi(100))
        Uusi = leveys - ScaleByDpi(100);
      else if (Uusi < ScaleByDpi(50))
        Uusi = ScaleByDpi(50);
    };

  // The menus come before the school's settings are read, because FValintaMoodiMnu is ticked there
  // without a null test.
  LuoLaajuusMenu();
  LuoSuodattimet();
  LuoKurssiMenu();
  LiitaKurssiToiminnot();
  FKurssiTulostaja = std::make_unique<TKurssiTietoTulostaja>();
  FKurssiTulostaja->SetCanvas(FPuu->Canvas());

  // The school's default scope unit and how coming choice years show.
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && ClientKannat()) {
    // The settings come from the user's own school when its number is above 0, otherwise from
    // school 1.
    const int32_t koulu = talk->Oikeudet() && talk->Oikeudet()->KouluIdx() > 0 ? talk->Oikeudet()->KouluIdx() : 1;
    FKoulunLaajuus = VarRawToInt(talk->GetField(QStringLiteral("kouluntiedot"), koulu, 970));
    // A missing or unlisted value falls to ltOv, so the panel has a unit even when the school has
    // set none.
    switch (FKoulunLaajuus) {
      case 2: FNaytettavaLaajuus = ltOp; break;
      case 3: FNaytettavaLaajuus = ltTun; break;
      case 4: FNaytettavaLaajuus = ltTKI; break;
      case 5: FNaytettavaLaajuus = ltOsp; break;
      case 6: FNaytettavaLaajuus = ltHidden; break;
      default: FNaytettavaLaajuus = ltOv; break;
    }
    const int32_t val = VarRawToInt(talk->GetField(QStringLiteral("kouluntiedot"), koulu, 971));
    // Decides how a coming year is written on a bar; SolmunTiedot makes the text. Values other
    // than 2 and 3 give the plain difference in years.
    FValTieto = val == 2 ? vtSulut : val == 3 ? vtLukuvuosi : vtOriginal;
    FValintaMoodiMnu->SetChecked(!talk->GetField(QStringLiteral("kouluntiedot"), koulu, 2202).isEmpty());
  }
  LaajuusClick(nullptr);
  FIndex = -1;
  FExTabIndex = -1;
}

// FOpsi and FMuutokset are smart-pointer members and go as soon as this body ends, while the
// editor is an owned component and lives on until the base destructor runs. It must therefore let
// go of both here.
TArvPohja::~TArvPohja() {
  // The editor hands the panel's curriculum back before both go.
  if (FOpsiEdit) FOpsiEdit->ClearMuutokset();
}

// Must come before a card is bound: without the card editor SetIndex reads curriculum number 0 and
// an empty structure. The value is passed on so that the panel, its curriculum and the three
// editors work from the same card.
void TArvPohja::Sethenkedit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FOpsi) FOpsi->Sethenkedit(Value);
  if (FPoloEdit) FPoloEdit->SetHenkEdit(Value);
  if (FKoeArvEdit) FKoeArvEdit->SetHenkEdit(Value);
  if (FFormArvEdit) FFormArvEdit->SetHenkEdit(Value);
}

// A box whose register holds no linked card is not created and its pointer is left alone, so code
// that uses the last three boxes has to test them for null.
void TArvPohja::LuoSuodattimet() {
  int lkm = 0;
  const struct {
    TCheckBox** Box;
    int Teksti;
    const char* Otsikko;
    const char* Kanta;
  } boksit[] = {{&FNaytaArvCheck, 6188, "Näytä arvostellut", nullptr},
                {&FNaytaValCheck, 6187, "Näytä valitut", nullptr},
                {&FNaytaHylCheck, 6426, "Näytä hylätyt", nullptr},
                {&FNaytaTopitCheck, 6155, "Näytä työssäoppimiset", "suortopit"},
                {&FNaytaNaytotCheck, 6154, "Näytä näytöt", "suornaytot"},
                {&FNaytaHyvLuvutCheck, 8403, "Näytä os. tunn.", "suorhyvluvut"}};
  // The optional boxes only for link registers that hold cards.
  bool kaytossa[6] = {true, true, true, false, false, false};
  // Probed as demonstrations, periods, recognitions; laid out as above.
  for (int i : {4, 3, 5}) kaytossa[i] = LinkkiRekisteriKaytossa(boksit[i].Kanta);
  for (int i = 3; i < 6; ++i) lkm += kaytossa[i] ? 1 : 0;
  // Three boxes are certain and each optional one adds 16. With two optional boxes the panel is 90
  // high and the tops run 3, 19, 35, 51 and 67, so the last box ends at 83.
  FCheckAlignPanel->SetHeight(ScaleByDpi(58 + 16 * lkm));
  int top = 3;
  for (int i = 0; i < 6; ++i) {
    if (!kaytossa[i]) continue;
    auto* c = new TCheckBox(this);
    c->SetParent(FCheckAlignPanel);
    c->SetCaption(LocText(boksit[i].Teksti, QString::fromUtf8(boksit[i].Otsikko)));
    c->SetBounds(ScaleByDpi(2), ScaleByDpi(top), FCheckAlignPanel->Width() - ScaleByDpi(4), ScaleByDpi(16));
    c->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    c->OnClick = [this](TObject* S) { SuodatinClick(S); };
    *boksit[i].Box = c;
    top += 16;
  }
}

void TArvPohja::PaivitaSuodattimet() {
  if (!FOpsi) return;
  // Starts from the filters in force, so those without a box here keep their state. A box that was
  // not created counts as unticked and its filter is taken out.
  TOpsiFilters f = FOpsi->OpsiFilters;
  const std::pair<TCheckBox*, TOpsiFilter> boksit[] = {{FNaytaValCheck, ofValitut}, {FNaytaArvCheck, ofArvioidut},
                                                       {FNaytaHylCheck, ofHylsyt},   {FNaytaTopitCheck, ofTopit},
                                                       {FNaytaNaytotCheck, ofNaytot}, {FNaytaHyvLuvutCheck, ofHyvLuvut}};
  for (const auto& [box, suodatin] : boksit) {
    if (box && box->Checked())
      f.Include(suodatin);
    else
      f.Exclude(suodatin);
  }
  // Unchanged filters leave the scroll position alone; EnabloiOikeudet or a new card may bring the
  // code here without the user having touched a box.
  if (f == FOpsi->OpsiFilters) return;
  FOpsi->OpsiFilters = f;
  if (FPuu) FPuu->ResetScrollBars();
}

void TArvPohja::SuodatinClick(TObject*) {
  PaivitaSuodattimet();
  if (FMultipleKortteja && FOpsi) {
    // With several students the card is bound again from scratch.
    FOpsi->Clear();
    FOpsiMuuttui = true;
    // Binding the same index again keeps the pending changes, since SetIndex empties FMuutokset
    // only when the number differs.
    SetIndex(FIndex);
    InitOpsiEdit(true);
  } else {
    OpsiChanged(nullptr);
  }
  // Graded and failed courses exclude each other.
  if (FNaytaArvCheck && FNaytaHylCheck) {
    // A ticked box greys out the other one, so the user must untick it before changing over.
    // EnabloiOikeudet applies the same rule, and the two places must agree.
    if (FNaytaArvCheck->Visible()) FNaytaArvCheck->SetEnabled(FArvVisible && !FNaytaHylCheck->Checked());
    if (FNaytaHylCheck->Visible()) FNaytaHylCheck->SetEnabled(FArvVisible && !FNaytaArvCheck->Checked());
  }
}

int32_t TArvPohja::MuidenEmo() const {
  // The node under which completions from outside the curriculum hang. The loaded curriculum's own
  // value wins when it is positive; the panel's FMuidenEmo serves when no curriculum is loaded or
  // it names none.
  if (FOpsi && FOpsi->OpsiNumero() >= 0 && FOpsi->MuidenEmo() > 0) return FOpsi->MuidenEmo();
  return FMuidenEmo;
}

// ---------------------------------------------------------------------------
// The card

void TArvPohja::SetIndex(int32_t Value) {
  // The old number has to be taken now, because FIndex is set to -1 further down for the time of
  // the load.
  const int32_t vanha = FIndex;
  FSolmuTiedot.clear();
  FEtsittava = -1;
  if (FPuu) FPuu->SetEnabled(false);
  // The window saves or drops the changes of the card before it binds
  // another (and the dropping deletes the link cards); nothing left here.
  if (Value != vanha) FMuutokset->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  // Field 1000 of the card holds the curriculum number; with no card editor it counts as 0.
  int32_t n = FHenkEdit ? VarRawToInt(FHenkEdit->GetKorttiData(1000)) : 0;
  if (FOpsi) {
    FOpsiMuuttui = n != FOpsi->OpsiNumero();
    // The number alone is not enough: the same curriculum may have been restructured since it was
    // loaded. Field 100 of the stored one is compared with the loaded structure, and a difference
    // counts as another curriculum.
    if (!FOpsiMuuttui && n > 0 && talk)
      FOpsiMuuttui = talk->GetField(QStringLiteral("Opsi"), n, 100) != FOpsi->Rakenne();
    if (FOpsiMuuttui)
      if (TClientKurssiCacheBase* kc = FOpsi->KurssiCache()) kc->FreeOpsiCache(FOpsi.get());
  }
  FOpsiInitDone = false;
  PaivitaSuodattimet();
  if (Big() && Value == -1) MinButtonClick(nullptr);
  if (FOpsi) {
    FOpsi->PoistaMuutSuoritukset(FPuu, 0);
    // With the same curriculum only the previous student's completions are removed and the
    // structure stays, which spares a reload when stepping from student to student.
    if (!FOpsiMuuttui) FOpsi->ClearSuoritukset();
  }
  // While the load runs no card counts as bound, so a HenkEditChanged call for a real card returns
  // early instead of acting on half-loaded data.
  FIndex = -1;
  const QByteArray p = FHenkEdit ? FHenkEdit->GetKorttiData(1001) : QByteArray();
  if (FOpsi) {
    FOpsi->SetPohjaOpsi(n);
    // A stored curriculum the model cannot read leaves the tree empty
    // instead of stopping the register window.
    try {
      // Setting -1 first makes the number set below differ from the current one even when only the
      // structure has changed, or when the previous student had a structure of their own.
      if (FOpsiMuuttui || FOpsi->HenkiloKohtainen()) {
        FOpsi->SetOpsiNumero(-1);
        if (FOpsiEdit) FOpsiEdit->ClearMuutokset();
      }
      // A filled field 1001 means the student has a structure of their own, which is handled as
      // number 0. With 12 in field 1000 and something in 1001, the base curriculum is 12 but the
      // number loaded is 0.
      if (!p.isEmpty()) {
        n = 0;
        if (FOpsiEdit) FOpsiEdit->SetHenkOpsi(true);
      }
      const int32_t kortti = Value > 0 ? Value : 0;
      // The full load is taken for a student's own structure, a changed curriculum, a school-bound
      // one or active filters. Filters belong here because the tree then depends on the student's
      // completions, so the nodes of the previous student cannot be reused.
      if (n == 0 || FOpsiMuuttui || FOpsi->KouluIdx > 0 || !FOpsi->OpsiFilters.Empty()) {
        if (FOpsi->SuoritusKortti()) FOpsi->SuoritusKortti()->Setkortti(0);
        FOpsi->HaeKortti(kortti);
        // The flag is lowered before the load and read again after it, so OpsiChanged is called
        // from here only if nothing raised the flag during SetOpsiNumero. TaytaInfoPaneeli below
        // also gets the value it has after the load.
        FOpsiMuuttui = false;
        FOpsi->SetOpsiNumero(n);
        if (!FOpsiMuuttui) OpsiChanged(nullptr);
      } else if (FPuuVisible) {
        if (FOpsi->SuoritusKortti()) FOpsi->SuoritusKortti()->Setkortti(0);
        FOpsi->HaeKortti(kortti);
        FOpsi->SetOpsiNumero(n);
        // The tree of the same curriculum stays; only the student's own
        // courses outside it change.
        if (FPuu && FPuu->Items()->NodeCount() == 0)
          RakennaPuu();
        else
          FOpsi->AddMuutSuoritukset(FPuu);
      }
    } catch (const ERangeError&) {
      FOpsi->Clear();
    } catch (const EArvBaseException&) {
      FOpsi->Clear();
    }
  }
  // Set only after the load, and together with the change list, so edits recorded from now on
  // belong to the card that is shown.
  FIndex = Value;
  FMuutokset->SetKortti(Value);
  PaivitaNaytettavaLaajuus(nullptr);
  FLaajennettuMuuArviointi = false;
  if (Value != 0 && talk) {
    const TIntegerArray koulut =
        MultiLinkitTaulukoksi(FHenkEdit && FHenkEdit->NykKortti() ? FHenkEdit->NykKortti()->Get(15) : QByteArray());
    // The first school linked in the card's field 15 decides; without one it is the user's school,
    // and failing that school 1.
    int32_t koulu = koulut.empty() ? 0 : koulut.front();
    if (koulu == 0 && talk->Oikeudet()) koulu = talk->Oikeudet()->KouluIdx();
    if (koulu == 0) koulu = 1;
    FLaajennettuMuuArviointi = talk->GetField(QStringLiteral("kouluntiedot"), koulu, 1107) == "1";
  }
  if (FIndex == 0) RakennaPuu();
  PaivitaPuu();
  // Only the editor on the open tab is given the card, the other two get -1. PageCtrlChange binds
  // them when their tab is opened, so stepping through students does not load tabs nobody looks
  // at.
  if (FPoloEdit) FPoloEdit->SetIndex(FPageCtrl->ActivePageIndex() == 3 ? Value : -1);
  if (FKoeArvEdit) FKoeArvEdit->SetIndex(FPageCtrl->ActivePageIndex() == 4 ? Value : -1);
  if (FFormArvEdit) FFormArvEdit->SetIndex(FPageCtrl->ActivePageIndex() == 5 ? Value : -1);
  AnnounceChange();
  // Another curriculum's summary starts from its top.
  TaytaInfoPaneeli(FOpsiMuuttui);
  PaivitaNimiLabel();
  InitOpsiEdit(true);
  FOpsiInitDone = true;
  if (FPuu) FPuu->SetEnabled(FPuuVisible);
  if (FPrevButton && FPrevButton->Visible()) PaivitaSiirtoNapit();
}

void TArvPohja::HenkEditChanged(bool OpsiChanged) {
  FOpsiInitDone = false;
  // The card's fields (the unit, the curriculum) may show on the bars.
  FSolmuTiedot.clear();
  // Ignores calls about a card other than the bound one; SetIndex reads the same fields itself
  // when that card is bound.
  if (!FHenkEdit || FHenkEdit->Index() != FIndex || !FOpsi) return;
  int32_t n = VarRawToInt(FHenkEdit->GetKorttiData(1000));
  const QByteArray p = FHenkEdit->GetKorttiData(1001);
  FOpsi->SetPohjaOpsi(n);
  // The same rule as in SetIndex: a student's own structure counts as number 0, whatever field
  // 1000 says.
  if (!p.isEmpty()) n = 0;
  // Back from a curriculum of the student's own to a numbered one.
  if (FUpdateOpsiEdit && FOpsiEdit && FOpsiEdit->Opsi() == FOpsi.get() && FOpsi->OpsiNumero() == 0 && n != 0)
    FOpsiEdit->ClearMuutokset();
  if (n != FOpsi->OpsiNumero() || OpsiChanged) {
    // Number 0 alone does not make a curriculum personal: with both fields empty the student
    // simply has none, and the flag stays off.
    FOpsi->SetHenkiloKohtainen(n == 0 && !p.isEmpty());
    try {
      FOpsi->SetOpsiNumero(n);
    } catch (const ERangeError&) {
      FOpsi->Clear();
    } catch (const EArvBaseException&) {
      FOpsi->Clear();
    }
    // For a student's own structure an editor that already holds a curriculum is left as it is, so
    // the structure being edited there is not replaced under the user.
    if (FOpsiEdit && (n != 0 || !FOpsiEdit->Opsi())) InitOpsiEdit(FUpdateOpsiEdit);
    // A false value holds for one handled change only; after it the editor is renewed again as
    // usual.
    FUpdateOpsiEdit = true;
    PaivitaSuoritusInfo();
  }
  PaivitaNaytettavaLaajuus(nullptr);
  AnnounceChange();
  FOpsiInitDone = true;
}

// ---------------------------------------------------------------------------
// Changes

bool TArvPohja::IsChanged() const {
  // The panel's list and the two editors named here are the sources of pending changes. GetChanges
  // and ClearMuutokset go through the same three, so a new source has to be added to all of them.
  return FMuutokset->Count() > 0 || (FPoloEdit && FPoloEdit->IsChanged()) || (FFormArvEdit && FFormArvEdit->IsChanged());
}

void TArvPohja::GetChanges(TCustomMuutokset* Muutokset) {
  // The changes are copied and nothing is emptied here; the panel still reports itself changed
  // until ClearMuutokset or another card clears the list.
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
  if (FPoloEdit) FPoloEdit->GetChanges(Muutokset);
  if (FFormArvEdit) FFormArvEdit->GetChanges(Muutokset);
}

void TArvPohja::ClearMuutokset() {
  // The cards made for links are deleted only while there are pending changes, and this must
  // happen before the list is emptied, since the count is what tells that an edit is being
  // dropped.
  if (FMuutokset->Count() > 0) {
    // The link cards made for the dropped edit go with it.
    if (TVuDerovuTalk* talk = SelkarTalk())
      for (const TSuorLnk& l : FSuorLnkLista)
        if (ArvPohjaKanta(l.Kanta)) talk->PoistaKortti(l.Kanta, false, l.Kortti, 0, QString());
    if (FPuu) {
      FPuu->Items()->ClearModified();
      PaivitaPuu();
    }
  }
  FMuutokset->Clear();
  // A structure edited in the curriculum editor goes back to the loaded one.
  if (FOpsiEdit && FOpsiEdit->Opsi() && FOpsiEdit->RakenneMuuttunut()) {
    // The flag is raised so that HenkEditChanged may renew the editor, and the true argument makes
    // it load the curriculum even though the number is the same as before.
    FUpdateOpsiEdit = true;
    FOpsiEdit->ClearMuutokset();
    HenkEditChanged(true);
  }
  FSuorLnkLista.clear();
  if (FPoloEdit) FPoloEdit->ClearMuutokset();
  if (FFormArvEdit) FFormArvEdit->ClearMuutokset();
}

void TArvPohja::ClearModified(bool Tallennettu) {
  ++ModifiedTyhjennetty;
  // After a save the linked cards belong to stored completions. Forgetting them here keeps a later
  // ClearMuutokset from deleting them.
  if (Tallennettu) FSuorLnkLista.clear();
  if (!FPuu) return;
  FPuu->Items()->ClearModified();
  PaivitaPuu();
}

TArvPohja::TModifiedTila TArvPohja::ModifiedTila() const {
  // Takes a copy of the link cards and of the marked nodes, so that PalautaModified can undo a
  // ClearModified call. The nodes are kept as plain pointers and are not owned.
  TModifiedTila t{FSuorLnkLista, {}};
  if (FPuu)
    for (TQuorNode* n = FPuu->Items()->First; n; n = n->Next)
      if (n->Modified()) t.Merkityt.push_back(n);
  return t;
}

void TArvPohja::PalautaModified(const TModifiedTila& Tila) {
  // With the link cards back on the list, dropping the edit deletes them again. The saved node
  // pointers are only compared with those in the tree and never followed; nodes marked in the
  // meantime keep their mark.
  FSuorLnkLista = Tila.Linkit;
  if (!FPuu) return;
  // Only nodes still in the tree get their mark back.
  for (TQuorNode* n = FPuu->Items()->First; n; n = n->Next)
    if (std::find(Tila.Merkityt.begin(), Tila.Merkityt.end(), n) != Tila.Merkityt.end()) n->SetModified(true);
  PaivitaPuu();
}

void TArvPohja::AnnounceChange() {
  // Tells only about the panel's own list; changes waiting in the attendance and formative editors
  // do not count here, though IsChanged includes them.
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, FMuutokset->Count() > 0);
}

void TArvPohja::PaivitaPuu() {
  // Emptying the store matters as much as the repaint: SolmunTiedot notices a changed completion
  // piece by itself, but not a changed unit, right or setting, and would go on painting the old
  // texts.
  FSolmuTiedot.clear();
  if (FPuu) FPuu->Invalidate();
}

void TArvPohja::PaivitaSuoritusInfo() { TaytaInfoPaneeli(false); }

void TArvPohja::ShowModified() {
  if (!FPuu) return;
  // The field number of a change is the course number, which is also the node's data. Changes for
  // courses that have no node in the tree are passed over.
  if (TMuutosList* l = FMuutokset->MuutosLista())
    for (int i = 0; i < l->Count(); ++i)
      if (TQuorNode* n = FPuu->Items()->DataNode(l->Items(i)->Kentta)) n->SetModified(true);
  PaivitaPuu();
}

void TArvPohja::AddMuuSuoritusNode(int32_t KurssiNro, const QString& Nimi) {
  if (!FPuu) return;
  FPuu->SetEnabled(false);
  // Without a parent node for outside completions no node is added, but the editor's tree below is
  // still rebuilt.
  if (TQuorNode* emo = MuidenEmo() > 0 ? FPuu->Items()->DataNode(MuidenEmo()) : nullptr) {
    TQuorNode* n = FPuu->Items()->AddNode(emo, Nimi, Child);
    n->SetData(KurssiNro);
    n->SetModified(true);
  }
  // The editor's tree shows the new completion too, whatever the filters.
  if (FOpsiEdit && FOpsiEdit->Opsi()) {
    TOpsi* o = FOpsiEdit->Opsi();
    const TOpsiFilters suodattimet = o->OpsiFilters;
    // The filters are off only for the rebuild and are then put back. The editor may be working on
    // FOpsi itself, and in that case the panel's own filters would otherwise be lost.
    o->OpsiFilters = TOpsiFilters();
    FOpsiEdit->RebuildTree(0);
    o->OpsiFilters = suodattimet;
  }
  if (FOpsi && FOpsi->DoRebuild) OpsiChanged(nullptr);
  FPuu->SetEnabled(FPuuVisible);
  PaivitaPuu();
}

void TArvPohja::RemoveMuuSuoritusNode(int32_t KurssiNro) {
  if (!FPuu) return;
  if (TQuorNode* n = FPuu->Items()->DataNode(KurssiNro)) FPuu->Items()->RemoveNode(n, true);
  PaivitaMenuSolmut();
  PaivitaPuu();
}

void TArvPohja::AddSuorLinkit(const QString& Kanta, const TIntegerArray& Kortit) {
  // Noted so that ClearMuutokset can delete the cards if the edit is dropped; a save empties the
  // list through ClearModified.
  for (int32_t k : Kortit) FSuorLnkLista.push_back({Kanta, k});
}

// ---------------------------------------------------------------------------
// Rights and tabs

bool TArvPohja::KannanOikeus(int32_t Oikeus) const {
  // With no session, or no rights loaded for it, each right asked for is refused.
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && o->KannanOikeusSallittu(QStringLiteral("OppHenk"), Oikeus);
}

bool TArvPohja::LukuTila() const { return FHenkEdit && FHenkEdit->ReadOnly(); }

void TArvPohja::EnabloiOikeudet() {
  ++OikeuksiaSovitettu;
  // The size buttons are made on the first call that finds a handler for them, since OnMinMax may
  // be set after the panel is built.
  if (!FMaxButton && OnMinMax) LuoKokoNapit();
  // The old values are kept because the flags are overwritten next and only a real change is worth
  // a rebuild or a new summary.
  const bool puuEnnen = FPuuVisible, valEnnen = FValVisible, arvEnnen = FArvVisible;
  const bool o100 = KannanOikeus(100), o105 = KannanOikeus(105), o106 = KannanOikeus(106);
  const bool o110 = KannanOikeus(110), o111 = KannanOikeus(111);
  FPuuVisible = o100;
  // Seeing and entering are separate: right 105 alone shows the choices, 110 shows them and also
  // allows entry. On a read-only card 110 still shows them but FValSyotto is false. Grades follow
  // the same pattern with 106 and 111.
  FValVisible = o105 || o110;
  FArvVisible = o106 || o111;
  if (FIndex > 0) {
    if (FPuuVisible != puuEnnen) OpsiChanged(nullptr);
    if (FArvVisible != arvEnnen || FValVisible != valEnnen) PaivitaSuoritusInfo();
  }
  const bool luku = LukuTila();
  FValSyotto = o110 && !luku;
  FArvSyotto = o111 && !luku;
  FOpsiEditSallittu = KannanOikeus(107) && !luku;
  if (FOpsiEdit) FOpsiEdit->SetEnabled(FHenkEdit && FHenkEdit->Index() > 0);
  // Without the right a filter box is unticked and greyed out; its
  // visibility stays as it was.
  if (FNaytaValCheck) {
    if (FValVisible) FNaytaValCheck->SetVisible(FPuuVisible);
    if (!FValVisible) FNaytaValCheck->SetChecked(false);
    FNaytaValCheck->SetEnabled(FValVisible);
  }
  if (FNaytaArvCheck && FNaytaHylCheck) {
    if (FArvVisible) {
      FNaytaArvCheck->SetVisible(FPuuVisible);
      FNaytaHylCheck->SetVisible(FPuuVisible);
    }
    if (!FArvVisible) {
      FNaytaArvCheck->SetChecked(false);
      FNaytaHylCheck->SetChecked(false);
    }
    FNaytaArvCheck->SetEnabled(FArvVisible && !FNaytaHylCheck->Checked());
    FNaytaHylCheck->SetEnabled(FArvVisible && !FNaytaArvCheck->Checked());
  }
  for (TCheckBox* c : {FNaytaTopitCheck, FNaytaNaytotCheck, FNaytaHyvLuvutCheck})
    if (c) c->SetVisible(FPuu && FPuuVisible);
  if (FPoloEdit) {
    FPoloEdit->SetReadOnly(luku);
    FPoloEdit->EnabloiOikeudet();
  }
  if (FKoeArvEdit) FKoeArvEdit->Lista()->SetEnabled(!luku);
  if (FFormArvEdit) FFormArvEdit->Lista()->SetEnabled(!luku);
  // Must follow the flags above, because Init decides the tabs from them.
  Init();
  if (FIndex != 0 && FPuu) {
    if (FPuuVisible) {
      PaivitaPuu();
    } else {
      // Without the right to the tree its nodes are removed, not just hidden.
      FPuu->Items()->Clear();
      PaivitaMenuSolmut();
    }
  }
}

void TArvPohja::Init() {
  if (!FPageCtrl) return;
  const bool polo = FPoloEdit && FPoloEdit->PoissaoloKortti() && FPoloEdit->SarakeLkm() > 0;
  // One condition for each tab, in the order of FSivut. The fourth also needs an attendance card
  // with at least one column, so it can be missing even for a user with full rights.
  const bool nakyvat[6] = {FPuuVisible || FValSyotto, FArvSyotto, FOpsiEditSallittu, polo, FArvVisible,
                           KannanOikeus(230) || KannanOikeus(231)};
  int lkm = 0;
  for (int i = 0; i < 6; ++i) {
    FSivut[static_cast<size_t>(i)]->SetTabVisible(nakyvat[i]);
    lkm += nakyvat[i] ? 1 : 0;
  }
  FVisibleTabs = lkm;
  TTabSheet* aktiivinen = FPageCtrl->ActivePage();
  // If the open tab has just been hidden, the first one takes over, provided it is visible itself.
  if ((!aktiivinen || !aktiivinen->TabVisible()) && nakyvat[0]) FPageCtrl->SetActivePage(FSivut[0]);
  const int sivu = FPageCtrl->ActivePageIndex();
  const bool puu = sivu == 0 || sivu == 1;
  if (FPuu) {
    FPuu->SetVisible(puu);
    // The first two tabs share a single tree, summary column and splitter, which are moved to
    // whichever of the two is open. Other tabs leave them where they are, hidden.
    if (puu && FPuu->Parent() != FPageCtrl->ActivePage()) {
      FPuu->SetParent(FPageCtrl->ActivePage());
      FAlignPanel->SetParent(FPageCtrl->ActivePage());
      if (FOpsiSumSplitter) FOpsiSumSplitter->SetParent(FPageCtrl->ActivePage());
    }
  }
  FAlignPanel->SetVisible(puu);
  if (FOpsiSumSplitter) FOpsiSumSplitter->SetVisible(puu);
  if (FOpsiEdit) FOpsiEdit->SetVisible(sivu == 2);
}

void TArvPohja::PageCtrlChange(TObject*) {
  // Sends the user back to the first tab when several students are bound; the page index is read
  // again below, so the rest of the method works on the tab really shown.
  if (FMultipleKortteja && FPageCtrl->ActivePageIndex() > 0) {
    ShowMessageBox(LocText(6192, QStringLiteral("Ainoastaan valintoja voi merkitä useammalle opiskelijalle kerralla.")),
                   LocText(6191, QStringLiteral("Toiminto estetty")), MB_OK | MB_ICONINFORMATION);
    FPageCtrl->SetActivePage(FSivut[0]);
  }
  const int sivu = FPageCtrl->ActivePageIndex();
  if (FOpsiEditSallittu && sivu == 2 && FOpsiEdit) {
    // The structure may change only while the card shows field 1001.
    const bool sallittu = FHenkEdit && FHenkEdit->HenkOpsiChkMode();
    if (!sallittu)
      ShowMessageBox(LocText(6163, QStringLiteral("Opsin rakenteen muokkaaminen vaatii, että kenttä \"Opsin rakennetta "
                                                  "muutettu\" on esillä.\r\nMuussa tapauksessa rakenteen muuttaminen "
                                                  "on estetty.")),
                     LocText(6162, QStringLiteral("Rakenteen muokkaus estetty")), MB_OK | MB_ICONINFORMATION);
    FOpsiEdit->SetAllowDragging(sallittu);
    FOpsiEdit->SetAllowKurssiChange(sallittu);
  }
  if (sivu != 2 && FOpsiEdit && FOpsiEdit->Opsi() && FOpsi && FOpsiEdit->Opsi()->Maaritys() != FOpsi->Maaritys())
    FOpsi->PaivitaLasArvosanat();
  InitOpsiEdit(false);
  // The other half of the late binding in SetIndex: the editor is still at -1 or at an earlier
  // card until its tab is opened. An equal index is left alone, which keeps edits already made
  // there.
  if (FPoloEdit && sivu == 3 && FPoloEdit->Index() != FIndex) FPoloEdit->SetIndex(FIndex);
  if (FKoeArvEdit && sivu == 4 && FKoeArvEdit->Index() != FIndex) FKoeArvEdit->SetIndex(FIndex);
  if (FFormArvEdit && sivu == 5 && FFormArvEdit->Index() != FIndex) FFormArvEdit->SetIndex(FIndex);
  // Goes on to Init, which moves the shared tree to the tab just opened.
  EnabloiOikeudet();
  // FExTabIndex still holds the tab that was left, so coming from the structure tab rebuilds the
  // tree with what was edited there. It is updated last for that reason.
  if (FOpsiEditSallittu && FExTabIndex == 2) RakennaPuu();
  FExTabIndex = FPageCtrl->ActivePageIndex();
}

// ---------------------------------------------------------------------------
// The tree's nodes as course bars

int TArvPohja::PuunMaksimiLeveys() const { return Width() - (FInfoPanel ? FInfoPanel->Width() : 0); }

int TArvPohja::NodeKorkeus(TQuorNode*) {
  if (!FKurssiTulostaja) return ScaleByDpi(16);
  return FKurssiTulostaja->NodeKorkeus() + ScaleByDpi(1);
}

const TArvPohja::TSolmuTieto* TArvPohja::SolmunTiedot(TQuorNode* Node, bool Taysi) {
  const int32_t k = Node->Data();
  // GetSuoritus moves FOpsi to this course and OpsiSuoritus then reads it, so the two calls must
  // stay together and in this order.
  FOpsi->GetSuoritus(k);
  auto* s = dynamic_cast<TSuoritus*>(FOpsi->OpsiSuoritus());
  const QByteArray pala = s ? s->ArvPala() : QByteArray();
  auto it = FSolmuTiedot.find(k);
  // A stored entry serves while the completion piece is the same and it is complete enough. A
  // width query stores only the type; the first paint finds Taysi false and looks up the rest, and
  // later paints reuse it.
  if (it != FSolmuTiedot.end() && it->second.Pala == pala && (it->second.Taysi || !Taysi)) return &it->second;
  // The session is busy with the panel's own request: what was not looked
  // up before waits for the next paint.
  if (FPyyntoKaynnissa) return it != FSolmuTiedot.end() && it->second.Pala == pala ? &it->second : nullptr;
  // The returned pointer leads into this store, so it is good only until the store is next emptied
  // and must not be kept by the caller.
  TSolmuTieto& d = FSolmuTiedot[k];
  d = TSolmuTieto();
  d.Pala = pala;
  TClientKurssiCacheBase* kc = FOpsi->KurssiCache();
  d.Tyyppi = kc ? kc->KurssiTyyppi(k, s, FOpsi.get()) : 0;
  if (!Taysi) return &d;
  d.Taysi = true;
  QString arv;
  if (FArvVisible && s)
    if (TCustomArvoSanat* a = ArvosanaCache()) arv = a->LocaleArv(s->GetArvosana(), 0);
  int32_t valinta = 0;
  // A grade hides the choice: valinta is read only when there is no grade text, and stays 0
  // otherwise.
  if (arv.isEmpty() && FValVisible && s) {
    valinta = s->GetValinta();
    const int32_t y = KoulunLukuvuosi();
    if (valinta > y) {
      // With 2024 as the current school year and 2026 chosen, the text is "(2)", "2026" or "2" by
      // the school's setting. A choice for 2024 or earlier gets no text.
      switch (FValTieto) {
        case vtSulut: arv = QStringLiteral("(%1)").arg(valinta - y); break;
        case vtLukuvuosi: arv = QString::number(valinta); break;
        default: arv = QString::number(valinta - y); break;
      }
    }
    // A position in the choice order is added after a dot, so position 3 turns "2026" into
    // "2026.3".
    if (s->GetValSija() > 0) arv = Format(QStringLiteral("%s.%d"), {arv, s->GetValSija()});
  }
  d.Arv = arv;
  d.Nimi = kc ? kc->KurssiNimi(k, s, FOpsi.get(), false) : Node->Caption();
  // Chosen for this year or an earlier one: no text, but painted chosen.
  if (valinta > 0) {
    d.Valittu = true;
  } else if (s && !s->Empty()) {
    d.Arvosteltu = !arv.isEmpty();
    // For a course with courses under it, a grade that was given and not calculated counts as
    // given even without a text, if there is a date or more than one completion.
    if (Node->FirstChild() && !s->GetArvLaskettu())
      d.ArvAnnettu = !arv.isEmpty() || s->Pvm() > 0 || s->GetSuoritusLkm() > 1;
  }
  TOhjelmanCachet* oc = OhjelmanCachet();
  if (s) {
    d.KurMuutoksia = !s->GetOpsiMuutos().isEmpty();
    d.AmmNaytto = s->GetNayttoTila();
    d.Tyossaop = s->GetTopHyv(k);
    d.HyvLuku = s->GetHyvLukuTila(k);
    d.Laajuus = MurtoToDecimalText(s->GetLaajuus(FNaytettavaLaajuus), 2, false);
    if (oc && oc->Opettajat()) d.Ope = oc->Opettajat()->GetLyhenne(s->GetOpettaja());
    if (s->Pvm() > 0) d.Pvm = FormatDateTime(QStringLiteral("dd.mm.yyyy"), s->Pvm());
    d.Poissa = QString::number(s->GetPoissaolo());
    d.Tunnit = FloatToStr(s->GetTuntimaara());
  }
  if (oc && oc->KurssiTyypit()) d.TyyppiNimi = oc->KurssiTyypit()->GetLocaleNimi(d.Tyyppi, 0, true);
  if (kc) {
    if (oc && oc->GenericCache())
      d.LkAste = oc->GenericCache()->Get(QStringLiteral("lkasteet"), kc->KurssinSuositeltuLkAste(k, s, FOpsi.get()));
    d.Koodi = kc->KurssinKoodi(k, s, FOpsi.get());
  }
  return &d;
}

int TArvPohja::NodeLeveys(TQuorNode* Node) {
  if (!FKurssiTulostaja || !FOpsi || !Node) return ScaleByDpi(100);
  const TSolmuTieto* d = SolmunTiedot(Node, false);
  // One printer serves the whole tree, so the type of this node has to be set before its width is
  // asked. The short lookup is enough here and keeps measuring a long tree cheap.
  FKurssiTulostaja->SetKurssiTyyppi(d ? d->Tyyppi : 0);
  return FKurssiTulostaja->NodeLeveys(PuunMaksimiLeveys() - ScaleByDpi(30));
}

void TArvPohja::NodePrint(TQuorNode* Node, TCanvas* Canvas, int X1, int Y1) {
  if (!FKurssiTulostaja || !FOpsi || !Node) return;
  const int32_t k = Node->Data();
  // The printer still holds the values of the bar painted before this one, so each mark is set on
  // every call, to false or -1 when there is no data.
  TKurssiTietoTulostaja& t = *FKurssiTulostaja;
  t.HighLight = FEtsittava > 0 && FEtsittava == k;
  const TSolmuTieto* d = SolmunTiedot(Node, true);
  t.Valittu = d && d->Valittu;
  t.Arvosteltu = d && d->Arvosteltu;
  t.ArvAnnettu = d && d->ArvAnnettu;
  t.KurMuutoksia = d && d->KurMuutoksia;
  t.AmmNaytto = d ? d->AmmNaytto : -1;
  t.Tyossaop = d ? d->Tyossaop : -1;
  t.HyvLuku = d ? d->HyvLuku : -1;
  t.SetKurssiTyyppi(d ? d->Tyyppi : 0);
  t.SetCanvas(Canvas);
  // There is no data while the panel's own request is running and the course was not looked up
  // earlier; the bar then shows just the node's caption until the next paint.
  if (d)
    t.SetTiedot(d->Nimi, d->Arv, d->Laajuus, d->TyyppiNimi, d->Ope, d->Pvm, d->Poissa, d->Tunnit, d->LkAste, d->Koodi);
  else
    t.SetTiedot(Node->Caption(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                QString(), QString());
  TFontStyles tyyli = Canvas->Font()->Style();
  // Bold marks a course with unsaved edits. The style is also taken off explicitly, since the
  // canvas font carries over from one node to the next.
  if (Node->Modified())
    tyyli.Include(fsBold);
  else
    tyyli.Exclude(fsBold);
  Canvas->Font()->SetStyle(tyyli);
  t.Tulosta(X1, Y1, PuunMaksimiLeveys() - ScaleByDpi(40));
}

// ---------------------------------------------------------------------------
// Leaving the card

bool TArvPohja::Clear() { return !FPoloEdit || FPoloEdit->Clear(); }
