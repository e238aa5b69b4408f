// The absence and lesson-mark summary: absences on the courses of the
// chosen course types or on chosen courses, limited to students with a
// count between two bounds, or the lesson marks of the web service grouped
// by classification, course, date, national classification or reason.
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kentat.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoRyhmat.h"

namespace {

// One grouping: the text number and Finnish fallback of its name in the combo box, then the same
// pair for the axis choice that goes with it.
struct TPoisRyhmittely {
  int32_t Nro;
  const char* Oletus;
  int32_t AkseliNro;
  const char* AkseliOletus;
};
// The groupings of the lesson marks in the order of their numbers; the
// flag sent is 1 shifted by the number.
constexpr TPoisRyhmittely kPoisRyhmittelyt[] = {{4563, "Luokituksittain", 4559, "Luokitukset"},
                                                {4562, "Kursseittain", 45, "Kurssit"},
                                                {4561, "Päivämäärien mukaan", 4558, "Päivämäärät"},
                                                {6440, "THL luokituksen mukaan", 6441, "THL luokitukset"},
                                                {9118, "Syyn mukaan", 9121, "Syy"}};
// The position of "Syyn mukaan" in the table above; it has to follow if the rows are reordered.
constexpr int32_t kPoisSyynMukaan = 4;
// Lies above the grouping flags, which run from 1 to 16, so the two can be added together.
constexpr int32_t kPoisTunnitBitti = 1024;

}  // namespace

// The lesson marks need a third tab, which is added only when the form lacks it. The groupings are
// numbered from 0 in table order, and LuoSivu fills the combo box from them in that order.
TPoissaYhtVeto::TPoissaYhtVeto(TComponent* AOwner)
    : TCustomYhtVeto(AOwner, std::make_unique<TPoissayhteenveto>()) {
  FArvYhtForm->SetMasterType(mtPoissaolo);
  TStrings* tabit = FArvYhtForm->YhtTyyppi->Tabs();
  if (tabit->Count() < 3) tabit->Add(LocText(4567, QStringLiteral("Hoplon tuntimerkinnät")));
  int32_t nro = 0;
  for (const TPoisRyhmittely& r : kPoisRyhmittelyt)
    FOptioLst.push_back(TPikaHakuOsuma{nro++, LocText(r.Nro, QString::fromUtf8(r.Oletus))});
}

TPoissaYhtVeto::~TPoissaYhtVeto() = default;

// The third tab holds the lesson marks. Most methods below branch on this, so the tab's position
// must not change.
bool TPoissaYhtVeto::Hoplo() const { return FArvYhtForm->YhtTyyppi->TabIndex() == 2; }

QString TPoissaYhtVeto::PoissaOtsikko() const {
  return Hoplo() ? LocText(8270, QStringLiteral("Tuntimerkintöjen yhteenveto"))
                 : LocText(4621, QStringLiteral("Tuntimerkintöjen yhteenveto"));
}

QString TPoissaYhtVeto::PoissaYksikko() const {
  return Hoplo() ? LocText(8271, QStringLiteral("tuntimerkintää")) : LocText(4593, QStringLiteral("poissaoloa"));
}

// Gives -1 both before the combo box exists and when nothing is chosen in it.
int32_t TPoissaYhtVeto::Ryhmittely() const { return FOptioCbo ? FOptioCbo->ItemIndex() : -1; }

// Creates the page's own controls once, called by AlustaForm. Several are left hidden or at top 0
// here, since AsetaTyyppi decides their visibility and final place.
void TPoissaYhtVeto::LuoSivu() {
  TArvYhtForm* f = FArvYhtForm;
  TWinControl* t = f->YhtTyyppi;
  const int vasen = f->HakuValinta->Left(), lev = f->HakuValinta->Width();
  const int s4 = ScaleByDpi(4);

  // The count limits under the card choice.
  FMinMaxFrame = LuoKontrolli<TGroupBox>(f, t);
  FMinMaxFrame->SetName(QStringLiteral("MinMaxFrame"));
  FMinMaxFrame->SetBounds(vasen, FTop, lev, ScaleByDpi(66));
  // Two fields and three gaps of 8 fill the width: unscaled, a width of 264 gives fields of 120 at
  // 8 and 136.
  const int puoli = (lev - ScaleByDpi(24)) / 2;
  auto raja = [&](TQuorNumEdit*& E, const char* Nimi, int X) {
    E = new TQuorNumEdit(f);
    E->SetName(QString::fromLatin1(Nimi));
    E->SetParent(FMinMaxFrame);
    E->SetBounds(X, ScaleByDpi(18), puoli, ScaleByDpi(40));
  };
  raja(FMinEdit, "MinEdit", ScaleByDpi(8));
  raja(FMaxEdit, "MaxEdit", ScaleByDpi(16) + puoli);

  // The classifications and, in the same place, the reasons of marks.
  FPoloTyyppiFrame = LuoKontrolli<TGroupBox>(f, t);
  FPoloTyyppiFrame->SetName(QStringLiteral("PoloTyyppiFrame"));
  FPoloTyyppiFrame->SetBounds(vasen, FMinMaxFrame->Top() + FMinMaxFrame->Height() + s4, lev, ScaleByDpi(250));
  FPoloTyyppiFrame->SetVisible(false);
  // Both lists get the same bounds inside the frame, so only one of them may be visible at a time.
  auto lista = [&](TNumCheckListBox*& L, const char* Nimi, int32_t HintNro, const char* Hint) {
    L = LuoKontrolli<TNumCheckListBox>(f, FPoloTyyppiFrame);
    L->SetName(QString::fromLatin1(Nimi));
    L->SetBounds(ScaleByDpi(6), ScaleByDpi(16), lev - ScaleByDpi(12), ScaleByDpi(226));
    L->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    L->SetHint(LocText(HintNro, QString::fromUtf8(Hint)));
    L->SetShowHint(true);
  };
  lista(FPoloTyyppiLista, "PoloTyyppiLista", 4565, "Valitse vain jos haluat etsiä tiettyjä poissaolotyyppejä.");
  FPoloTyyppiLista->SetMultiSelect(true);
  FPoloTyyppiPopupMenu = LuoValintaValikko(FPoloTyyppiLista);
  FPoloTyyppiLista->SetPopupMenu(FPoloTyyppiPopupMenu);
  lista(FMerkinnanSyyLista, "MerkinnanSyyLista", 9119, "Valitse vain jos haluat tulostaa vain tietyt merkinnän syyt.");
  FMerkinnanSyyLista->SetVisible(false);

  // "Laskettavat laajuudet" with hours only.
  FTilastoFrame = LuoKontrolli<TGroupBox>(f, t);
  FTilastoFrame->SetName(QStringLiteral("TilastoFrame"));
  FTilastoFrame->SetCaption(LocText(4587, QStringLiteral("Laskettavat laajuudet")));
  FTilastoFrame->SetBounds(f->MuutGrp->Left(), 0, f->MuutGrp->Width(), ScaleByDpi(42));
  FTilastoFrame->SetVisible(false);
  FTunnitChk = LuoKontrolli<TCheckBox>(f, FTilastoFrame);
  FTunnitChk->SetName(QStringLiteral("TunnitChk"));
  FTunnitChk->SetCaption(LocText(4586, QStringLiteral("Tunnit")));
  FTunnitChk->SetBounds(ScaleByDpi(8), ScaleByDpi(17), f->MuutGrp->Width() - ScaleByDpi(16), ScaleByDpi(17));
  // The captions of the limits name the unit, which this box switches between lessons and pieces.
  FTunnitChk->OnClick = [this](TObject*) { PaivitaRajaOtsikot(); };

  // The options: the short name, the teacher or the staff member, the
  // grouping of the marks.
  FTulLyhytnimiChk = LuoKontrolli<TCheckBox>(f, f->MuutGrp);
  FTulLyhytnimiChk->SetName(QStringLiteral("TulLyhytnimiChk"));
  FTulLyhytnimiChk->SetCaption(LocText(4557, QStringLiteral("Tulosta lyhyt nimi selitteen sijaan")));
  FTulLyhytnimiChk->SetVisible(false);
  LuoOpettajaKentta(LocText(8, QStringLiteral("Opettaja")), QStringLiteral("Opthenk"), QStringLiteral("K2&K3"));
  FOpettajaLnkEdit->SetVisible(false);
  FHenkiloLnkEdit = new TQuorLinkBox(f);
  FHenkiloLnkEdit->SetName(QStringLiteral("HenkiloLnkEdit"));
  FHenkiloLnkEdit->SetParent(f->MuutGrp);
  FHenkiloLnkEdit->SetCaption(LocText(41, QStringLiteral("Henkilökunta")));
  FHenkiloLnkEdit->SetLinkKanta(QStringLiteral("henkilokunta"));
  FHenkiloLnkEdit->SetLinkMuoto(QStringLiteral("K2&K3"));
  LiitaLinkkiKentta(FHenkiloLnkEdit);
  FHenkiloLnkEdit->SetVisible(false);
  // Each field disables the other through HenkiloMuuttui. The pointer is captured by value because
  // the loop variable is gone when the event comes.
  for (TQuorLinkBox* k : {FOpettajaLnkEdit, FHenkiloLnkEdit}) k->OnChange = [this, k](TObject*) { HenkiloMuuttui(k); };
  FOptioLbl = LuoKontrolli<TLabel>(f, f->MuutGrp);
  FOptioLbl->SetName(QStringLiteral("OptioLbl"));
  FOptioLbl->SetCaption(LocText(4564, QStringLiteral("Yhteenvedon ryhmittely")));
  FOptioLbl->SetVisible(false);
  FOptioCbo = LuoKontrolli<TComboBox>(f, f->MuutGrp);
  FOptioCbo->SetName(QStringLiteral("OptioCbo"));
  FOptioCbo->SetStyle(csDropDownList);
  // The items keep the order of the grouping table, so the item index serves directly as the
  // grouping number.
  for (const TPikaHakuOsuma& o : FOptioLst) FOptioCbo->Items()->Add(o.Nimi);
  FOptioCbo->SetItemIndex(0);
  FOptioCbo->SetVisible(false);
  // A new grouping changes the visible list and the axis text, so the layout is run again with the
  // current type.
  FOptioCbo->OnChange = [this](TObject*) { AsetaTyyppi(FType); };
  PaivitaRajaOtsikot();
}

void TPoissaYhtVeto::AlustaForm() {
  TCustomYhtVeto::AlustaForm();
  LuoPvmRyhma({{1, LocText(4571, QStringLiteral("Suorituspvm välillä"))},
               {2, LocText(4570, QStringLiteral("Osallistuttu välillä"))}});
  FTapa = 3;
  FArvYhtForm->YhtTyyppi->Tabs()->Put(0, LocText(220, QStringLiteral("Yhteenveto kursseista")));
  if (!FSivuLuotu) {
    // Set before the calls because AsetaTyyppi stops early while the flag is false.
    FSivuLuotu = true;
    LuoSivu();
    AsetaTyyppi(FType);
  }
  QString otsikko = PoissaOtsikko();
  if (!FYhteenveto->Nimi().isEmpty()) otsikko += QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']');
  FArvYhtForm->SetCaption(otsikko);
  // Each list is filled only while empty, so opening the form again neither doubles the rows nor
  // loses the check marks.
  if (FPoloTyyppiLista->Count() == 0)
    TaytaKoodiLista(FPoloTyyppiLista, QStringLiteral("polostatus"), QStringLiteral("L2&L3"));
  if (FMerkinnanSyyLista->Count() == 0)
    TaytaKoodiLista(FMerkinnanSyyLista, QStringLiteral("istuntosyyt"), QStringLiteral("L2"));
}

// Shows the controls that suit the chosen tab and stacks the right-hand groups from the top down:
// options, dates, statistics. Each place is computed from the height of the group above, so the
// order of the steps matters.
void TPoissaYhtVeto::AsetaTyyppi(TYhtVetoTyyppi T) {
  TCustomYhtVeto::AsetaTyyppi(T);
  // The base class part is enough until LuoSivu has made the controls used below.
  if (!FSivuLuotu) return;
  TArvYhtForm* f = FArvYhtForm;
  const bool hoplo = Hoplo();
  // The second tab has no limits of its own; AlaRaja and YlaRaja use the base class values there.
  FMinMaxFrame->SetVisible(f->YhtTyyppi->TabIndex() != 1);
  FMinMaxFrame->SetCaption(hoplo ? LocText(4560, QStringLiteral("Näytä vain opiskelijat, joilla merkintöjä"))
                                 : LocText(4594, QStringLiteral("Näytä vain opiskelijat joilla, poissaoloja")));
  // The casts give the list one common element type; the controls are of different classes.
  for (TControl* c : {static_cast<TControl*>(FPoloTyyppiFrame), static_cast<TControl*>(FTilastoFrame),
                      static_cast<TControl*>(FOpettajaLnkEdit), static_cast<TControl*>(FHenkiloLnkEdit),
                      static_cast<TControl*>(FOptioLbl), static_cast<TControl*>(FOptioCbo),
                      static_cast<TControl*>(FTulLyhytnimiChk)})
    c->SetVisible(hoplo);

  // The options one under the other; the person fields and the grouping
  // below the boxes on the lesson-mark tab.
  TGroupBox* muut = f->MuutGrp;
  const int lev = muut->Width() - ScaleByDpi(16), x = ScaleByDpi(8);
  // y is the first free height under the check boxes, and each control placed below moves it on.
  int y = PinoaValinnat(muut,
                        {f->KokoTunChk, f->PoistaTyhjat, f->YhdArvChk, f->EiLapsiaChk, f->HistoriaChk,
                         f->SukupuoletChk, f->TulostaValitutJaksotChk, f->VainAjallisestiEkaSuorChk, FTulLyhytnimiChk},
                        true);
  if (hoplo) {
    // Unscaled, with y at 100, the fields land at 102 and 146, the label at 190 and the combo box
    // at 206; y ends at 232 and the group becomes 240 high.
    for (TQuorLinkBox* k : {FOpettajaLnkEdit, FHenkiloLnkEdit}) {
      k->SetBounds(x, y + ScaleByDpi(2), lev, ScaleByDpi(40));
      y += ScaleByDpi(44);
    }
    FOptioLbl->SetBounds(x, y + ScaleByDpi(2), lev, ScaleByDpi(15));
    FOptioCbo->SetBounds(x, y + ScaleByDpi(18), lev, ScaleByDpi(22));
    y += ScaleByDpi(44);
  }
  muut->SetHeight(y + ScaleByDpi(8));

  // The date group under the options; without its mode on the lesson-mark
  // tab, the dates up in the mode's place.
  const int s4 = ScaleByDpi(4);
  // Uses the options group's height, which must already be set.
  FPvmGrp->SetTop(muut->Top() + muut->Height() + s4);
  FHakuMoodi->SetVisible(!hoplo);
  const int pvmY = hoplo ? FHakuMoodi->Top() : ScaleByDpi(42);
  FAlkuEdit->SetTop(pvmY);
  FLoppuEdit->SetTop(pvmY);
  FPvmGrp->SetHeight(pvmY + FAlkuEdit->Height() + ScaleByDpi(7));

  TStrings* vaaka = f->VaakaCbo->Items();
  if (vaaka->Count() > 1) {
    // Remembered and set back after the text of item 1 is replaced, so that the user's axis choice
    // survives.
    const int valittu = f->VaakaCbo->ItemIndex();
    if (hoplo) {
      const int32_t r = Ryhmittely();
      const bool syy = r == kPoisSyynMukaan;
      FMerkinnanSyyLista->SetVisible(syy);
      FPoloTyyppiLista->SetVisible(!syy);
      FPoloTyyppiFrame->SetCaption(syy ? LocText(9120, QStringLiteral("Huomiotavat merkintöjen syyt"))
                                       : LocText(4566, QStringLiteral("Huomiotavat luokitukset")));
      // Without a valid grouping the axis keeps the text it had.
      if (r >= 0 && r < static_cast<int32_t>(std::size(kPoisRyhmittelyt)))
        vaaka->Put(1, LocText(kPoisRyhmittelyt[r].AkseliNro, QString::fromUtf8(kPoisRyhmittelyt[r].AkseliOletus)));
    } else {
      // Puts back the course text that a lesson-mark grouping may have replaced.
      vaaka->Put(1, LocText(45, QStringLiteral("Kurssit")));
    }
    f->VaakaCbo->SetItemIndex(valittu);
  }
  PaivitaRajaOtsikot();
  FTilastoFrame->SetTop(FPvmGrp->Top() + FPvmGrp->Height() + s4);
  f->SetCaption(PoissaOtsikko());
}

void TPoissaYhtVeto::PaivitaRajaOtsikot() {
  // Nothing to caption before LuoSivu has created the fields.
  if (!FMinEdit) return;
  QString ala = LocText(4596, QStringLiteral("Vähintään")), yla = LocText(4595, QStringLiteral("Enintään"));
  if (Hoplo()) {
    const QString yksikko = QLatin1Char(' ') + (FTunnitChk->Checked() ? LocText(7429, QStringLiteral("oppituntia"))
                                                                       : LocText(4568, QStringLiteral("kpl")));
    ala += yksikko;
    yla += yksikko;
  }
  FMinEdit->SetCaption(ala);
  FMaxEdit->SetCaption(yla);
}

// Only one of the teacher and the staff member can be given: a filled field disables the other,
// and emptying it enables the other again.
void TPoissaYhtVeto::HenkiloMuuttui(TQuorLinkBox* Kentta) {
  if (!Kentta || !FHenkiloLnkEdit) return;
  TQuorLinkBox* toinen = Kentta == FHenkiloLnkEdit ? FOpettajaLnkEdit : FHenkiloLnkEdit;
  toinen->SetEnabled(Kentta->GetData().isEmpty());
}

// Joins the raw form of each checked row's number in list order; no check marks, or no list, gives
// an empty array. RuksaaNumerot reads the same form.
QByteArray TPoissaYhtVeto::RuksitutNumerot(const TNumCheckListBox* Lista) {
  QByteArray r;
  for (int i = 0; Lista && i < Lista->Count(); ++i)
    if (Lista->Checked(i)) r += IntToRaw(Lista->GetNum(i));
  return r;
}

// Only adds check marks and never removes any, so a caller that wants exactly these numbers must
// clear the list first. Numbers no longer in the list are passed over.
void TPoissaYhtVeto::RuksaaNumerot(TNumCheckListBox* Lista, const QByteArray& Numerot) {
  for (int32_t n : RawToIntArray(Numerot))
    if (const int i = Lista->FindIndex(n); i >= 0) Lista->SetChecked(i, true);
}

// An empty or non-numeric field gives -1, meaning no limit, while a typed 0 stays 0 and is a real
// limit.
int32_t TPoissaYhtVeto::PoissaRaja(TQuorNumEdit* Kentta) {
  bool ok = false;
  const int32_t n = Kentta ? Kentta->Text().trimmed().toInt(&ok) : 0;
  return ok ? n : -1;
}

// Takes the list that AsetaTyyppi shows for the current grouping; marks left in the hidden one
// have no effect.
QByteArray TPoissaYhtVeto::ValitutKoodit() {
  if (!FSivuLuotu || !Hoplo()) return {};
  return RuksitutNumerot(Ryhmittely() == kPoisSyynMukaan ? FMerkinnanSyyLista : FPoloTyyppiLista);
}

int32_t TPoissaYhtVeto::TilastoValinnat() {
  if (!FSivuLuotu || !Hoplo()) return 0;
  const int32_t r = Ryhmittely();
  // The grouping becomes one flag: number 3 gives 8, and with the hours box checked the result is
  // 1032. No grouping gives no flag.
  int32_t v = r >= 0 && r < static_cast<int32_t>(std::size(kPoisRyhmittelyt)) ? 1 << r : 0;
  if (FTunnitChk->Checked()) v += kPoisTunnitBitti;
  return v;
}

QString TPoissaYhtVeto::TulosteOtsikko() {
  QString t = TCustomYhtVeto::TulosteOtsikko();
  if (!FSivuLuotu) return t;
  if (Hoplo()) {
    // The staff member is named only when the teacher field is empty.
    if (const QString o = FOpettajaLnkEdit->Text(); !o.isEmpty())
      t += QStringLiteral(", ") + o;
    else if (const QString h = FHenkiloLnkEdit->Text(); !h.isEmpty())
      t += QStringLiteral(", ") + h;
  }
  const QString ala = FMinEdit->Text().trimmed(), yla = FMaxEdit->Text().trimmed(), yksikko = PoissaYksikko();
  // Limits 3 and 10 print as "3-10", only the upper one as "0-10" and only the lower one as "3+",
  // each followed by the unit.
  if (!ala.isEmpty() && !yla.isEmpty())
    t += QStringLiteral(", %1-%2 %3").arg(ala, yla, yksikko);
  else if (!yla.isEmpty())
    t += QStringLiteral(", 0-%1 %2").arg(yla, yksikko);
  else if (!ala.isEmpty())
    t += QStringLiteral(", %1+ %2").arg(ala, yksikko);
  return t;
}

QByteArray TPoissaYhtVeto::HenkiloRajaus() {
  if (FSivuLuotu && Hoplo()) {
    const QByteArray h = FHenkiloLnkEdit->GetData();
    if (!h.isEmpty()) {
      // A staff member's number is returned negated: 25 becomes -25. A number of 0 or less limits
      // nothing, and with no staff member chosen the base class decides.
      const int32_t n = VarRawToInt(h);
      return n > 0 ? IntToRaw(-n) : QByteArray();
    }
  }
  return TCustomYhtVeto::HenkiloRajaus();
}

// The limit fields are hidden on the second tab, so what was typed in them must not count there.
int32_t TPoissaYhtVeto::AlaRaja() {
  if (!FSivuLuotu || FArvYhtForm->YhtTyyppi->TabIndex() == 1) return TCustomYhtVeto::AlaRaja();
  return PoissaRaja(FMinEdit);
}

int32_t TPoissaYhtVeto::YlaRaja() {
  if (!FSivuLuotu || FArvYhtForm->YhtTyyppi->TabIndex() == 1) return TCustomYhtVeto::YlaRaja();
  return PoissaRaja(FMaxEdit);
}

int32_t TPoissaYhtVeto::LaskentaTapa() { return Hoplo() ? 8 : TCustomYhtVeto::LaskentaTapa(); }

// Lesson marks cannot be computed without a grouping, as TilastoValinnat would send no grouping
// flag.
bool TPoissaYhtVeto::TarkistaValinnat() {
  if (!TCustomYhtVeto::TarkistaValinnat()) return false;
  return !Hoplo() || Ryhmittely() >= 0;
}

QString TPoissaYhtVeto::LyhytTunniste() {
  // The box may stay checked while hidden on the other tabs, so it counts only when visible.
  if (FTulLyhytnimiChk && FTulLyhytnimiChk->Visible() && FTulLyhytnimiChk->Checked()) return QStringLiteral("L4");
  return TCustomYhtVeto::LyhytTunniste();
}

// The settings are emptied first and then copied to the form. The lists are unchecked by hand
// because RuksaaNumerot would leave old marks standing.
void TPoissaYhtVeto::Tyhjenna() {
  TCustomYhtVeto::Tyhjenna();
  FArvYhtForm->SetCaption(PoissaOtsikko());
  FYhteenveto->Tyhjaa();
  for (TNumCheckListBox* l : {FPoloTyyppiLista, FMerkinnanSyyLista})
    for (int i = 0; l && i < l->Count(); ++i) l->SetChecked(i, false);
  OmatLomakkeelle();
  PaivitaValikot();
}

void TPoissaYhtVeto::OmatAsetuksiin() { PoissaLomakeAsetuksiin(); }

void TPoissaYhtVeto::OmatLomakkeelle() { PoissaAsetuksetLomakkeelle(); }

// The counterpart of PoissaAsetuksetLomakkeelle: a setting added to one must be added to the
// other, or it is lost between saving and loading.
void TPoissaYhtVeto::PoissaLomakeAsetuksiin() {
  if (!FSivuLuotu) return;
  TPoissayhteenveto& a = Asetus();
  a.Vahintaan = FMinEdit->GetData();
  a.Enintaan = FMaxEdit->GetData();
  a.Aikarajaus = IntToVarRaw(PvmMoodi());
  a.Alkupvm = FAlkuEdit->GetData();
  a.Loppupvm = FLoppuEdit->GetData();
  a.Polotyypit = RuksitutNumerot(FPoloTyyppiLista);
  a.MerkintaSyyt = RuksitutNumerot(FMerkinnanSyyLista);
  a.LyhytNimi = FTulLyhytnimiChk->Checked();
  a.Opettaja = FOpettajaLnkEdit->GetData();
  a.Henkkunta = FHenkiloLnkEdit->GetData();
  // A missing choice (-1) is stored as 0, the first grouping.
  a.Ryhmittely = IntToVarRaw(std::max(0, Ryhmittely()));
  a.Tunnit = FTunnitChk->Checked();
}

// Copies the settings to the controls. The layout call stays last, since it reads the grouping and
// the hours box set here.
void TPoissaYhtVeto::PoissaAsetuksetLomakkeelle() {
  if (!FSivuLuotu) return;
  const TPoissayhteenveto& a = Asetus();
  RuksaaNumerot(FPoloTyyppiLista, a.Polotyypit);
  RuksaaNumerot(FMerkinnanSyyLista, a.MerkintaSyyt);
  FMinEdit->SetData(a.Vahintaan);
  FMaxEdit->SetData(a.Enintaan);
  SetPvmMoodi(VarRawToInt(a.Aikarajaus));
  FAlkuEdit->SetData(a.Alkupvm);
  FLoppuEdit->SetData(a.Loppupvm);
  FTulLyhytnimiChk->SetChecked(a.LyhytNimi);
  FOpettajaLnkEdit->SetData(a.Opettaja);
  // The same rule as in HenkiloMuuttui, applied here from the stored values.
  FHenkiloLnkEdit->SetEnabled(a.Opettaja.isEmpty());
  FHenkiloLnkEdit->SetData(a.Henkkunta);
  FOpettajaLnkEdit->SetEnabled(a.Henkkunta.isEmpty());
  const int32_t r = VarRawToInt(a.Ryhmittely);
  // A stored number outside the list leaves the current grouping selected.
  if (r >= 0 && r < FOptioCbo->Items()->Count()) FOptioCbo->SetItemIndex(r);
  FTunnitChk->SetChecked(a.Tunnit);
  // The grouping decides which list shows and the limits' units. The
  // panel's own course is left out here: it would switch the course page
  // and join the courses of the definition just shown.
  struct TPalauta {
    // The members are held by reference and their old values by copy, so the destructor puts them
    // back even if AsetaTyyppi throws. A course number of 17 reads as 0 during the call and is 17
    // again afterwards.
    int32_t &Opsi, &Kurssi;
    int32_t VanhaOpsi, VanhaKurssi;
    ~TPalauta() {
      Opsi = VanhaOpsi;
      Kurssi = VanhaKurssi;
    }
  } palauta{FOpsiNum, FKurssiNum, std::exchange(FOpsiNum, 0), std::exchange(FKurssiNum, 0)};
  AsetaTyyppi(FType);
}
