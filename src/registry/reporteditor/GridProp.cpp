/*
 * Builds a dialog in code, fills it from one grid and writes the user's choices back to that grid.
 * The picture list box and the grid's Kuvat() run in parallel: row i of the list is picture i, and
 * ValittuKuva finds the chosen picture by that index alone, so adding and removing must touch
 * both. Changes of position and size meet in SiirraKuva, whichever control they come from. SetGrid
 * has to come first, since the handlers change nothing while FGrid is null.
 */
#include "registry/reporteditor/GridProp.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "session/SkCliTalk.h"

namespace {

int GpSp(int N) { return ScaleByDpi(N); }

// Gives 0 for text that is not a whole number, so an empty field counts as 0: " 12 " gives 12,
// "12.5" gives 0.
int KuvaLuku(const QString& Teksti) {
  bool ok = false;
  const int n = Teksti.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The placeholder of the person's own picture keeps this shape.
constexpr int kOmaKuvaLeveys = 130;
constexpr int kOmaKuvaKorkeus = 139;

TKanta* KuvaKanta() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QStringLiteral("Kuvat")) : nullptr;
}

}  // namespace

TGridPropForm::TGridPropForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("GridPropForm"));
  SetBorderStyle(bsSingle);
  SetClientSize(GpSp(330), GpSp(330));
  // These helpers take unscaled coordinates relative to the parent and scale them here, so the
  // numbers in the calls below must not go through GpSp as well.
  auto ryhma = [this](const char* Nimi, TWinControl* Parent, int L, int T, int W, int H) {
    auto* g = new TGroupBox(this);
    g->SetName(QString::fromLatin1(Nimi));
    g->SetParent(Parent);
    g->SetBounds(GpSp(L), GpSp(T), GpSp(W), GpSp(H));
    return g;
  };
  auto valinta = [this](const char* Nimi, TWinControl* Parent, int L, int T, int W) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(Parent);
    c->SetBounds(GpSp(L), GpSp(T), GpSp(W), GpSp(17));
    return c;
  };
  auto nappi = [this](const char* Nimi, TWinControl* Parent, int L, int T, int W) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(Parent);
    b->SetBounds(GpSp(L), GpSp(T), GpSp(W), GpSp(25));
    return b;
  };
  auto otsake = [this](const char* Nimi, TWinControl* Parent, int L, int T) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(Parent);
    l->SetBounds(GpSp(L), GpSp(T), GpSp(70), GpSp(15));
    return l;
  };
  auto kentta = [this](const char* Nimi, TWinControl* Parent, int L, int T) {
    auto* e = new TEdit(this);
    e->SetName(QString::fromLatin1(Nimi));
    e->SetParent(Parent);
    e->SetBounds(GpSp(L), GpSp(T), GpSp(50), GpSp(21));
    // Leaving the field applies it just as Enter does. The sender goes along because SiirraKuva
    // treats the height field differently from the others.
    e->OnExit = [this](TObject* s) { SiirraKuva(s); };
    e->OnKeyPress = [this](TObject* s, QChar& Key) { SijXKeyPress(s, Key); };
    return e;
  };
  KuvaFrame = ryhma("KuvaFrame", this, 5, 5, 320, 190);
  KuvaFrame->OnExit = [this](TObject* s) { SiirraKuva(s); };
  KuvatLst = new TNumListBox(this);
  KuvatLst->SetName(QStringLiteral("KuvatLst"));
  KuvatLst->SetParent(KuvaFrame);
  KuvatLst->SetBounds(GpSp(8), GpSp(18), GpSp(140), GpSp(132));
  KuvatLst->OnClick = [this](TObject* s) { KuvatLstClick(s); };
  OminaisuudetGrp = ryhma("OminaisuudetGrp", KuvaFrame, 154, 14, 158, 136);
  SijXLabel = otsake("SijXLabel", OminaisuudetGrp, 8, 20);
  SijYLabel = otsake("SijYLabel", OminaisuudetGrp, 8, 46);
  LevLabel = otsake("LevLabel", OminaisuudetGrp, 8, 72);
  KorkLabel = otsake("KorkLabel", OminaisuudetGrp, 8, 98);
  SijX = kentta("SijX", OminaisuudetGrp, 98, 17);
  SijY = kentta("SijY", OminaisuudetGrp, 98, 43);
  Lev = kentta("Lev", OminaisuudetGrp, 98, 69);
  Kork = kentta("Kork", OminaisuudetGrp, 98, 95);
  Skaalaa = valinta("Skaalaa", KuvaFrame, 154, 155, 158);
  // Ticked before its handler is attached, so this first tick cannot set off SiirraKuva.
  Skaalaa->SetChecked(true);
  Skaalaa->OnClick = [this](TObject* s) { SiirraKuva(s); };
  LisaaBtn = nappi("LisaaBtn", KuvaFrame, 8, 156, 68);
  LisaaBtn->OnClick = [this](TObject* s) { LisaaBtnClick(s); };
  PoistaBtn = nappi("PoistaBtn", KuvaFrame, 80, 156, 68);
  PoistaBtn->OnClick = [this](TObject* s) { PoistaBtnClick(s); };
  MuuFrame = ryhma("MuuFrame", this, 5, 200, 320, 95);
  Luettelo = valinta("Luettelo", MuuFrame, 8, 18, 160);
  Luettelo->OnClick = [this](TObject* s) { LuetteloClick(s); };
  VarjostusChk = valinta("VarjostusChk", MuuFrame, 8, 42, 300);
  KokoOpsiChk = valinta("KokoOpsiChk", MuuFrame, 8, 66, 300);
  Ok = nappi("Ok", this, 170, 300, 75);
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Hylkaa = nappi("Hylkaa", this, 250, 300, 75);
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
  FMarginaaliEdit = new TQuorEdit(this);
  FMarginaaliEdit->SetName(QStringLiteral("MarginaaliEdit"));
  FMarginaaliEdit->SetParent(MuuFrame);
  FMarginaaliEdit->SetBounds(GpSp(180), GpSp(10), GpSp(120), GpSp(36));

  SetCaption(LocText(6022, QStringLiteral("Taulukon ominaisuudet")));
  Luettelo->SetCaption(LocText(6021, QStringLiteral("Luettelo")));
  VarjostusChk->SetCaption(LocText(264, QStringLiteral("Joka toisen rivin varjostus")));
  KokoOpsiChk->SetCaption(LocText(6012, QStringLiteral("Tulosta koko opsi emokursseista riippumatta")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  KuvaFrame->SetCaption(LocText(6009, QStringLiteral("Tulosteen kuvat")));
  SijXLabel->SetCaption(LocText(6018, QStringLiteral("Sijainti   X")));
  SijYLabel->SetCaption(LocText(6017, QStringLiteral("Y")));
  LevLabel->SetCaption(LocText(6016, QStringLiteral("Leveys")));
  KorkLabel->SetCaption(LocText(6015, QStringLiteral("Korkeus")));
  Skaalaa->SetCaption(LocText(6011, QStringLiteral("Säilytä mittasuhteet")));
  OminaisuudetGrp->SetCaption(LocText(263, QStringLiteral("Ominaisuudet")));
  LisaaBtn->SetCaption(LocText(25, QStringLiteral("Lisää")));
  PoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  FMarginaaliEdit->WriteCaption(LocText(6020, QStringLiteral("Solujen marginaali")));
  KuvaKentat(false);
  if (!KuvaKanta()) {
    KuvaFrame->SetEnabled(false);
    for (TControl* c : {static_cast<TControl*>(KuvatLst), static_cast<TControl*>(OminaisuudetGrp),
                        static_cast<TControl*>(Skaalaa), static_cast<TControl*>(LisaaBtn),
                        static_cast<TControl*>(PoistaBtn), static_cast<TControl*>(SijX), static_cast<TControl*>(SijY),
                        static_cast<TControl*>(Lev), static_cast<TControl*>(Kork)})
      c->SetEnabled(false);
  }
}

TGridPropForm::~TGridPropForm() {
  // Controls may lose the focus while the form is torn down; with the handlers gone that can no
  // longer lead to SiirraKuva and the grid.
  for (TEdit* e : {SijX, SijY, Lev, Kork})
    if (e) e->OnExit = nullptr;
  if (KuvaFrame) KuvaFrame->OnExit = nullptr;
  FGrid = nullptr;
}

// LisaaBtn is not in the list, since a picture can be added while none is chosen.
void TGridPropForm::KuvaKentat(bool Paalle) {
  for (TControl* c : {static_cast<TControl*>(SijX), static_cast<TControl*>(SijY), static_cast<TControl*>(Lev),
                      static_cast<TControl*>(Kork), static_cast<TControl*>(SijXLabel),
                      static_cast<TControl*>(SijYLabel), static_cast<TControl*>(LevLabel),
                      static_cast<TControl*>(KorkLabel), static_cast<TControl*>(Skaalaa),
                      static_cast<TControl*>(PoistaBtn)})
    c->SetEnabled(Paalle);
}

void TGridPropForm::SetGrid(TTulEditGrid* Value) {
  FGrid = Value;
  KuvatLst->Clear();
  if (!FGrid) return;
  const bool reuna = dynamic_cast<THeaderGrid*>(FGrid) != nullptr;
  const bool pk = dynamic_cast<TTulPkGrid*>(FGrid) != nullptr;
  Luettelo->SetChecked(FGrid->Luettelo());
  // List mode cannot be chosen for a THeaderGrid; as the box is disabled, OkClick writes false for
  // it.
  Luettelo->SetEnabled(!reuna);
  // Shading needs list mode or a TTulPkGrid. LuetteloClick applies the same rule when the box is
  // toggled, so the two must agree.
  VarjostusChk->SetEnabled(FGrid->Luettelo() || pk);
  VarjostusChk->SetChecked(FGrid->Varjostus());
  KokoOpsiChk->SetEnabled(dynamic_cast<TTulSuoritusGrid*>(FGrid) != nullptr);
  KokoOpsiChk->SetChecked(FGrid->KokoOpsi());
  FMarginaaliEdit->WriteText(QString::number(FGrid->DefaultMargin()));
  // Added in the order of Kuvat(), which makes the row number the picture index. The person's own
  // picture is recognised by its fixed name and shown under a translated one.
  for (const auto& k : FGrid->Kuvat())
    KuvatLst->AddItem(k->ImageName == HenkiloKuvanNimi ? LocText(6837, QStringLiteral("Henkilön oma kuva"))
                                                       : k->ImageName,
                      0);
}

void TGridPropForm::LuetteloClick(TObject*) {
  VarjostusChk->SetEnabled(Luettelo->Checked() || dynamic_cast<TTulPkGrid*>(FGrid) != nullptr);
}

void TGridPropForm::OkClick(TObject*) {
  if (FGrid) {
    FGrid->SetLuettelo(Luettelo->Checked() && Luettelo->Enabled());
    // A disabled box counts as off even if it is still ticked: unless the grid is a TTulPkGrid,
    // clearing Luettelo disables this box without unticking it, and shading is then saved as
    // false.
    FGrid->SetVarjostus(VarjostusChk->Enabled() && VarjostusChk->Checked());
    FGrid->SetDefaultMargin(KuvaLuku(FMarginaaliEdit->ReadText()));
    FGrid->SetKokoOpsi(KokoOpsiChk->Enabled() && KokoOpsiChk->Checked());
  }
  SetModalResult(mrOk);
  // A modal result ends only a modal showing, so a form shown otherwise has to be closed here.
  if (!Modal()) Close();
}

void TGridPropForm::HylkaaClick(TObject*) {
  SetModalResult(mrCancel);
  if (!Modal()) Close();
}

TTulEditImage* TGridPropForm::ValittuKuva() const {
  // ItemIndex is -1 with nothing chosen. The picture stays owned by the grid and the pointer
  // dangles once PoistaBtnClick erases it, so it must not be kept.
  const int i = KuvatLst->ItemIndex();
  if (!FGrid || i < 0 || i >= static_cast<int>(FGrid->Kuvat().size())) return nullptr;
  return FGrid->Kuvat()[static_cast<size_t>(i)].get();
}

void TGridPropForm::KuvatLstClick(TObject* Sender) {
  TTulEditImage* k = ValittuKuva();
  KuvaKentat(k != nullptr);
  if (!k) {
    for (TEdit* e : {SijX, SijY, Lev, Kork}) e->SetText(QString());
  } else {
    // The rectangle holds edges while the fields show position and size: edges 10, 20, 140, 159
    // appear as X 10, Y 20, width 130, height 139.
    SijX->SetText(QString::number(k->ImageRect.Left));
    SijY->SetText(QString::number(k->ImageRect.Top));
    Lev->SetText(QString::number(k->ImageRect.Right - k->ImageRect.Left));
    Kork->SetText(QString::number(k->ImageRect.Bottom - k->ImageRect.Top));
  }
  // A null sender marks a call from LisaaBtnClick or PoistaBtnClick, where the grid's pictures
  // have changed and need redrawing; a plain click changes nothing in the grid.
  if (!Sender && FGrid) FGrid->Invalidate();
}

void TGridPropForm::SijXKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar(0);
  SiirraKuva(Sender);
}

void TGridPropForm::SiirraKuva(TObject* Sender) {
  int leveys = KuvaLuku(Lev->Text());
  int korkeus = KuvaLuku(Kork->Text());
  TTulEditImage* k = ValittuKuva();
  // Empty or non-numeric fields read as 0, so clearing both width and height leaves the picture as
  // it was.
  if (leveys + korkeus <= 0 || !k) return;
  const int x = KuvaLuku(SijX->Text());
  const int y = KuvaLuku(SijY->Text());
  if (Skaalaa->Checked()) {
    // A picture without a loaded image, such as the person's own, takes its proportions from the
    // placeholder.
    const double kuvaLeveys = k->Image ? k->Image->Width() : kOmaKuvaLeveys;
    const double kuvaKorkeus = k->Image ? k->Image->Height() : kOmaKuvaKorkeus;
    if (kuvaLeveys > 0 && kuvaKorkeus > 0) {
      // Rounded half away from zero.
      if (Sender == Kork) {
        // The height leads only when it was the field edited: with the 130 by 139 placeholder,
        // height 278 gives width 278 / 139 * 130 = 260.
        leveys = static_cast<int>(std::round(korkeus / kuvaKorkeus * kuvaLeveys));
        Lev->SetText(QString::number(leveys));
      } else {
        // For every other sender the width leads, also when Skaalaa itself is clicked, so ticking
        // it restores the proportions at once. Width 65 gives 65 / 130 * 139 = 69.5, stored as 70.
        korkeus = static_cast<int>(std::round(leveys / kuvaLeveys * kuvaKorkeus));
        Kork->SetText(QString::number(korkeus));
      }
    }
  }
  k->ImageRect = TRect(x, y, x + leveys, y + korkeus);
  if (FGrid) FGrid->Invalidate();
}

void TGridPropForm::LisaaBtnClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kuvat = KuvaKanta();
  if (!talk || !kuvat || !FGrid) return;
  TPikaHakuOsumat osumat;
  try {
    talk->HaeHaku(kuvat->Nimi(), QStringLiteral("K1=%B0% AND K2<>\"\""), QStringLiteral("K2"), osumat);
  } catch (const Exception&) {
    // A failed search is treated as no hits; the person's own picture can still be offered.
    osumat.clear();
  }
  TStringList rivit;
  const QString omaKuva = LocText(6837, QStringLiteral("Henkilön oma kuva"));
  if (FOmaKuvaEnabled) rivit.Add(omaKuva);
  for (const TPikaHakuOsuma& o : osumat) rivit.Add(o.Nimi);
  auto valitsin = std::make_unique<TPickOne>(this);
  valitsin->SetCaller(PCLista);
  valitsin->SetCaption(LocText(6010, QStringLiteral("Valitse lisättävä kuva")));
  valitsin->SetLista(&rivit);
  valitsin->SetParentForm(this);
  valitsin->ShowModal();
  // If the application was ended while the picker was open, the picker is released undeleted and
  // the method leaves without touching this form or the grid again.
  if (Application && Application->Terminated()) {
    (void)valitsin.release();
    return;
  }
  const int rivi = valitsin->Result();
  if (rivi < 0 || rivi >= rivit.Count()) return;
  // Turns the row back into an index to the hits. With the own picture offered in row 0, that row
  // gives -1 and so numero 0, which means the own picture; row 3 gives hit 2.
  const int osuma = FOmaKuvaEnabled ? rivi - 1 : rivi;
  const int32_t numero = osuma >= 0 && osuma < static_cast<int>(osumat.size()) ? osumat[static_cast<size_t>(osuma)].Numero : 0;
  auto kuva = std::make_unique<TTulEditImage>();
  if (numero <= 0) {
    kuva->ImageName = HenkiloKuvanNimi;
    kuva->ImageRect = TRect(0, 0, kOmaKuvaLeveys, kOmaKuvaKorkeus);
  } else {
    const QString nimi = osumat[static_cast<size_t>(osuma)].Nimi;
    try {
      FKuvaData = talk->HaeKuva(nimi);
    } catch (const Exception&) {
      FKuvaData.reset();
    }
    if (!FKuvaData || FKuvaData->Bytes().isEmpty()) {
      FKuvaData.reset();
      return;
    }
    auto jpeg = std::make_unique<TJPEGImage>();
    try {
      jpeg->LoadFromBytes(FKuvaData->Bytes());
    } catch (const Exception&) {
      FKuvaData.reset();
      return;
    }
    FKuvaData.reset();
    // A new picture starts at the top left corner in its natural size. The size is read before the
    // move, which leaves jpeg null.
    kuva->ImageRect = TRect(0, 0, jpeg->Width(), jpeg->Height());
    kuva->Image = std::move(jpeg);
    kuva->ImageName = nimi;
  }
  // Both appends are needed to keep rows and pictures in step. The new row is then chosen and
  // KuvatLstClick called by hand, which fills the fields and redraws the grid.
  KuvatLst->AddItem(rivit.Strings(rivi), numero);
  FGrid->Kuvat().push_back(std::move(kuva));
  KuvatLst->SetItemIndex(KuvatLst->Items()->Count() - 1);
  KuvatLstClick(nullptr);
}

void TGridPropForm::PoistaBtnClick(TObject*) {
  const int i = KuvatLst->ItemIndex();
  // A non-null result also proves that FGrid is set and i is a valid index, so the erase needs no
  // checks of its own. The same row must leave the list box too, or later rows would point at the
  // wrong pictures.
  if (!ValittuKuva()) return;
  FGrid->Kuvat().erase(FGrid->Kuvat().begin() + i);
  KuvatLst->DelItem(i);
  KuvatLst->SetItemIndex(-1);
  KuvatLstClick(nullptr);
}
