/*
 * Runs the user's operations on bars in one pattern: ask, check locally, send a request through
 * VakriTalk(), apply the update and tell refusals. The bars are not changed here; the changes come
 * with the update after each request. Lists passed in are working data as well as input, since the
 * dialog sorts them and cuts them down to the chosen bars. Operations that send one request per
 * bar first turn the list into object indices, because an update may delete bars. They go on after
 * a refusal and report it at the end, so a failed result can still mean that some bars were
 * changed.
 */
#include "vakri/trays/VakriTarjotinTarkistukset.h"

#include <algorithm>
#include <memory>
#include <set>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

namespace {

const QString kTtRivinvaihto = QStringLiteral("\r\n");

// Looked up at each call, so it must be read before a new dialog opens to get the window behind
// it. Null when there is no Screen.
TCustomForm* TtOmistaja() { return Screen ? Screen->ActiveForm() : nullptr; }

// Gives null for an item that is not a bar, which is how TtIndeksit passes over such items.
TPalkki* TtPalkki(TSafeTList* L, int I) { return dynamic_cast<TPalkki*>(VakriOlio(L->Items(I))); }

// The server's answer to a sent request: applied at once; a refusal is told.
bool TtLahetetty(bool Ok) {
  // The update runs after a refusal too, and the refusal is told only after it, when the model is
  // up to date. The return value is the server's answer alone.
  TPalvelimenKiellot kielto;
  kielto.Kirjaa(Ok);
  VakriUpdateNow();
  kielto.Kerro();
  return Ok;
}

// The bars of a list by object index: each request's update may delete
// bars of the list, the index finds out.
std::vector<uint32_t> TtIndeksit(TSafeTList* L) {
  // The order of the list is kept, and a null list gives an empty vector.
  std::vector<uint32_t> v;
  for (int i = 0; L && i < L->Count(); ++i)
    if (TPalkki* p = TtPalkki(L, i)) v.push_back(p->Idx());
  return v;
}

// The shown value of a duration question with two decimals, whole numbers
// without.
QString TtKesto(TMurtoLuku M) { return MurtoToDecimalText(M, 2, false); }

}  // namespace

// Returns a reference, so the dialog both reads and assigns through it. The value is shared by all
// modes: saving in mode 4 stores 6, and the next dialog in mode 1 then opens with its second
// option if that is enabled.
int32_t& ViimeisinTarjotinValinta() {
  static int32_t valinta = 7;
  return valinta;
}


// ---------------------------------------------------------------------------
// The tray-action dialog

TTarjotinTarkitusDlg::TTarjotinTarkitusDlg(TComponent* AOwner) : TForm(AOwner) {
  // Only names, places and handlers are set here. The captions depend on the mode, which is not
  // known yet, so DoShow sets them.
  SetBorderStyle(bsDialog);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(380), ScaleByDpi(300));

  Alue = new TGroupBox(this);
  Alue->SetName(QStringLiteral("Alue"));
  Alue->SetParent(this);
  Alue->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(364), ScaleByDpi(252));
  Alue->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

  Optio1 = new TRadioButton(this);
  Optio1->SetName(QStringLiteral("Optio1"));
  Optio1->SetParent(Alue);
  Optio1->SetBounds(ScaleByDpi(10), ScaleByDpi(14), ScaleByDpi(344), ScaleByDpi(17));
  Optio1->OnClick = [this](TObject* s) { OptioClick(s); };

  Optio2 = new TRadioButton(this);
  Optio2->SetName(QStringLiteral("Optio2"));
  Optio2->SetParent(Alue);
  Optio2->SetBounds(ScaleByDpi(10), ScaleByDpi(34), ScaleByDpi(344), ScaleByDpi(17));
  Optio2->OnClick = [this](TObject* s) { OptioClick(s); };

  Valikko = new TNumListBox(this);
  Valikko->SetName(QStringLiteral("Valikko"));
  Valikko->SetParent(Alue);
  Valikko->SetBounds(ScaleByDpi(26), ScaleByDpi(52), ScaleByDpi(328), ScaleByDpi(190));
  // Drawn by PiirraItem, so that the selection gets the program's own colour.
  Valikko->SetStyle(lbOwnerDrawFixed);
  Valikko->OnDrawItem = [this](TWinControl*, int Index, const TRect& Rect, TOwnerDrawState State) {
    PiirraItem(Index, Rect, State);
  };
  // The same rule as at the end of OptioClick: the second option cannot be saved without a picked
  // item. It is repeated here because picking an item does not go through OptioClick.
  Valikko->OnClick = [this](TObject*) {
    Tallenna->SetEnabled(!(Optio2->Checked() && Valikko->ItemIndex() < 0));
  };

  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(this);
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(266), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->SetAnchors(TAnchors{akLeft, akBottom});
  Tallenna->SetDefault(true);
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };

  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetParent(this);
  Peruuta->SetBounds(ScaleByDpi(297), ScaleByDpi(266), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akRight, akBottom});
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject* s) { PeruutaClick(s); };

  ActionList1 = new TActionList(this);
  Save = new TAction(this);
  Save->SetName(QStringLiteral("Save"));
  Save->SetShortCut(ShortCut(static_cast<TVirtualKey>('S'), TShiftState{ssCtrl}));
  Save->SetActionList(ActionList1);
  // The shortcut does not pass through the button, so the button's state has to be tested here.
  // Without the test Ctrl+S would save a second option with nothing picked.
  Save->OnExecute = [this](TObject* s) {
    if (Tallenna->Enabled()) TallennaClick(s);
  };
}

TTarjotinTarkitusDlg::~TTarjotinTarkitusDlg() = default;

// The mode decides how much is told: 1 gives number and caption, 2 the bar's own caption, and the
// others the number or time, caption, classes and student count. A null bar gives an empty text.
QString TTarjotinTarkitusDlg::ItemText(TPalkki* Palkki) const {
  if (!Palkki) return QString();
  switch (FMoodi) {
    case 1: return Format(QStringLiteral("%s: %s"), {Palkki->JohtoNumero(), Palkki->Caption()});
    case 2: return Palkki->SingleCaption();
    default: break;
  }
  // Number and day belong to the bar this one is joined under; a bar with no such parent stands
  // for itself.
  TPalkki* emo = Palkki->FirstPalkki() ? Palkki->FirstPalkki() : Palkki;
  // A bar in a tray is known by its number, a placed one by its time.
  const QString eka = (Palkki->IsTarjottimessa() || Palkki->VirtualLink) ? emo->JohtoNumero()
                                                                          : SijoitusAikaCaption(Palkki, 1);
  QString teksti =
      Format(QStringLiteral("%s: %s (%s)"), {eka, Palkki->SingleCaption(), Palkki->LkCaption(true, QStringLiteral("/"))});
  // Removes the brackets left by an empty class text: "3: MA1 ()" becomes "3: MA1". The
  // replacement covers the whole text, so empty brackets inside a caption go as well.
  teksti.replace(QStringLiteral(" ()"), QString());
  teksti.replace(QStringLiteral("()"), QString());
  // The count is added only for a group that has students, as in "3: MA1 (1A) 12 opiskelijaa".
  if (Palkki->Ryhma() && Palkki->OppCount(false, false) > 0)
    teksti += Format(QStringLiteral(" ") + LocText(2911, QStringLiteral("%d opiskelijaa")),
                     {Palkki->OppCount(false, false)});
  return teksti;
}

// Items of placement times sort by weekday first.
QString TTarjotinTarkitusDlg::SortText(TPalkki* Palkki) const {
  // The day number goes into the sort key only and is never shown. Tray bars have no time in their
  // text, so they sort by the text as it stands.
  if (FMoodi >= 3 && Palkki && !Palkki->IsTarjottimessa() && !Palkki->VirtualLink) {
    TPalkki* emo = Palkki->FirstPalkki() ? Palkki->FirstPalkki() : Palkki;
    return QString::number(emo->Paiva()) + QLatin1Char(' ') + ItemText(Palkki);
  }
  return ItemText(Palkki);
}

// Cuts down the caller's own list and returns that same list, so bars not chosen are gone from it
// afterwards. With the first option it becomes empty. The Visible test matters in mode 4, where
// the first option is hidden and its state must not count.
TSafeTList* TTarjotinTarkitusDlg::Valitut() {
  if (!FValitut) return nullptr;
  if (Optio1->Visible() && Optio1->Checked()) {
    FValitut->Clear();
    return FValitut;
  }
  std::set<const TObject*> valitut;
  for (int i = 0; i < Valikko->Count(); ++i) {
    // A multi-select list keeps a state for each item, a single-select one only its index.
    const bool valittu = Valikko->MultiSelect() ? Valikko->Selected(i) : Valikko->ItemIndex() == i;
    if (valittu) valitut.insert(Valikko->GetTunniste(i)->Olio);
  }
  // Goes backwards so that a deletion does not move the entries still to be checked.
  for (int i = FValitut->Count() - 1; i >= 0; --i)
    if (!valitut.count(static_cast<TObject*>(VakriOlio(FValitut->Items(i))))) FValitut->Delete(i);
  return FValitut;
}

// Keeps the pointer, not a copy, so the list must live as long as the dialog uses it. The mode
// must be set first, because the item texts, the sort keys and multi-selection all depend on it.
void TTarjotinTarkitusDlg::SetValitut(TSafeTList* Value) {
  FValitut = Value;
  Valikko->Clear();
  if (!Value) return;
  // Each sort text is made once and travels with its item. The sort is stable, so bars with equal
  // texts keep the order they came in.
  std::vector<std::pair<QString, void*>> jarjestys;
  for (int i = 0; i < Value->Count(); ++i) jarjestys.emplace_back(SortText(TtPalkki(Value, i)), Value->Items(i));
  std::stable_sort(jarjestys.begin(), jarjestys.end(),
                   [](const auto& a, const auto& b) { return CompareTextFi(a.first, b.first) < 0; });
  Value->Clear();
  for (const auto& j : jarjestys) Value->Add(j.second);
  Valikko->SetEnabled(true);
  // Taking out works on several bars at once; joining and moving need exactly one target.
  Valikko->SetMultiSelect(FMoodi == 2 || FMoodi == 4);
  for (int i = 0; i < Value->Count(); ++i) {
    TPalkki* p = TtPalkki(Value, i);
    // The bar itself goes along as the item's object; Valitut uses it to find the chosen entries
    // again.
    Valikko->AddItem(ItemText(p), static_cast<int32_t>(OlioIdx(p)), QString(), p);
  }
  // With nothing to pick the second option is closed, and DoShow then falls back to the first.
  Optio2->SetEnabled(Valikko->Count() > 0);
}

void TTarjotinTarkitusDlg::DoShow() {
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  switch (FMoodi) {
    case 1:
      SetCaption(LocText(2535, QStringLiteral("Ryhmän sijoittaminen")));
      Optio1->SetCaption(LocText(2513, QStringLiteral("Sijoita ryhmä/t työjärjestykseen")));
      Optio2->SetCaption(LocText(2514, QStringLiteral("Yhdistä ryhmä/t tarjotinpalkkiin:")));
      break;
    case 2:
      SetCaption(LocText(2532, QStringLiteral("Sijoituksen poisto")));
      Optio1->SetCaption(LocText(2531, QStringLiteral("Poista sijoitus työjärjestyksestä")));
      Optio2->SetCaption(LocText(2530, QStringLiteral("Poista valitut ryhmät tarjotinpalkista:")));
      break;
    case 3:
      SetCaption(LocText(2535, QStringLiteral("Ryhmän sijoittaminen")));
      Optio1->SetCaption(LocText(2517, QStringLiteral("Tee opiskelijalle oma ryhmä")));
      Optio2->SetCaption(LocText(2516, QStringLiteral("Siirrä opiskelija valittuun ryhmään:")));
      break;
    default:
      SetCaption(LocText(2532, QStringLiteral("Sijoituksen poisto")));
      // Hiding the option is enough to rule it out: the preselection below, Valitut and
      // TallennaClick all test Visible.
      Optio1->SetVisible(false);
      Optio2->SetCaption(LocText(2515, QStringLiteral("Irrota opiskelija valituista ryhmistä")));
      break;
  }
  // A remembered 6 counts only when the second option is enabled; otherwise the first is checked,
  // so the dialog never opens on a closed option.
  if (!Optio1->Visible())
    Optio2->SetChecked(true);
  else if (ViimeisinTarjotinValinta() == 7)
    Optio1->SetChecked(true);
  else if (Optio2->Enabled())
    Optio2->SetChecked(true);
  else
    Optio1->SetChecked(true);
  // Called directly so that the list and the save button match the preselection whether or not
  // setting it raised a click.
  OptioClick(nullptr);
  Optio1->SetTop(ScaleByDpi(14));
  // The list moves up when the first option is hidden. Before scaling, the second option is at 34
  // and the list at 52 with both shown, but at 14 and 32 with one.
  Optio2->SetTop(Optio1->Visible() ? Optio1->Top() + ScaleByDpi(20) : ScaleByDpi(14));
  Valikko->SetTop(Optio2->Top() + ScaleByDpi(18));
  Valikko->SetHeight(Alue->ClientHeight() - Valikko->Top() - 8);
  TForm::DoShow();
}

// Brings the list and the save button in line with the checked option. A lone item is picked for
// the user; with several, saving stays closed until one is picked.
void TTarjotinTarkitusDlg::OptioClick(TObject*) {
  Valikko->SetEnabled(Optio2->Checked());
  if (Optio2->Checked() && Valikko->Count() == 1) {
    Valikko->SetItemIndex(0);
    // In a multi-select list the index alone does not select the item, and Valitut reads the
    // selection.
    if (Valikko->MultiSelect()) Valikko->SetSelected(0, true);
  } else if (!Optio2->Checked()) {
    Valikko->ClearSelection();
    Valikko->SetItemIndex(-1);
  }
  // Must come last, as the branches above change the index it reads.
  Tallenna->SetEnabled(!(Optio2->Checked() && Valikko->ItemIndex() < 0));
}

void TTarjotinTarkitusDlg::TallennaClick(TObject*) {
  // A hidden first option counts as not chosen, so mode 4 gives 6 each time. The value is both
  // remembered and returned as the dialog's result.
  ViimeisinTarjotinValinta() = Optio1->Visible() && Optio1->Checked() ? 7 : 6;
  SetModalResult(ViimeisinTarjotinValinta());
}

// Cancelling leaves the remembered choice as it was.
void TTarjotinTarkitusDlg::PeruutaClick(TObject*) { SetModalResult(2); }

void TTarjotinTarkitusDlg::PiirraItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* c = Valikko->Canvas();
  if (!c) return;
  TColor tausta = clWhite;
  TColor teksti = clBlack;
  if (State.Contains(odSelected)) {
    tausta = VakriVarit().clRyhValinta;
    teksti = clWhite;
  }
  // Tested after the selection, so that a disabled list shows grey text even on a selected row.
  if (!Valikko->Enabled() || State.Contains(odDisabled)) teksti = clGray;
  c->Brush()->SetColor(tausta);
  c->FillRect(Rect);
  c->Font()->SetColor(teksti);
  c->TextOut(Rect.Left + 2, Rect.Top + 1, Valikko->Items()->Strings(Index));
}

// An empty or null list gives 6 with no question, so callers must themselves check that there is
// something to act on.
int KysyTarjotinToiminto(TVakriKoulu* Koulu, uint8_t Moodi, TSafeTList* Palkit) {
  if (!Palkit || Palkit->Count() == 0) return 6;
  auto dlg = std::make_unique<TTarjotinTarkitusDlg>(nullptr);
  dlg->SetTag(7);
  dlg->SetKoulu(Koulu);
  // Must come before SetValitut, which builds the items for the mode.
  dlg->SetMoodi(Moodi);
  dlg->SetValitut(Palkit);
  CenterForm(dlg.get(), TtOmistaja());
  const int r = dlg->ShowModal();
  // Called for its effect on Palkit, while the dialog's controls still exist. It runs after a
  // cancel too, so the caller's list may be cut down even when the result is 2.
  dlg->Valitut();
  // Closing the window in another way than by the buttons also counts as a cancel.
  return r == 6 || r == 7 ? r : 2;
}

// ---------------------------------------------------------------------------
// The operations

int LisaaTarjotinPalkkiin(TVakriKoulu* Koulu, TTarjotin* Tarjotin, TPalkki* Palkki, TPalkki* EmoPalkki,
                          TVakriBaseClass* YhdKohta, int32_t YhdLkm, bool Kysy, TSafeTList* Ehdokkaat) {
  // 1.
  const int r = KysyTarjotinToiminto(Koulu, 1, Ehdokkaat);
  // Both 7 and 2 go back before anything has been checked or sent.
  if (r != 6) return r;
  // 2.
  if (Ehdokkaat) {
    // A given list overrides EmoPalkki. Mode 1 allows one pick, so the count differs from one when
    // the list came in empty, and then the call ends with 6 and no request. With a null list
    // EmoPalkki stays as the caller gave it.
    if (Ehdokkaat->Count() != 1) return 6;
    EmoPalkki = TtPalkki(Ehdokkaat, 0);
  }
  if (!Koulu || !Palkki) return 2;
  // 3.
  if (TarkistaSamatRyhmat(EmoPalkki, Palkki, true) || !VarmistaTuntikohtaisetMuutokset(EmoPalkki, Palkki)) return 6;
  // 4.
  if (EmoPalkki && EmoPalkki != Palkki->FirstPalkki()) {
    // This step is passed over when the bar is already under this parent. A tray with
    // OpintojaksoTarjotin set skips the duplicate check; in others every answer but
    // SalliKaikkiTuplat ends the joining.
    if (!(Tarjotin && Tarjotin->OpintojaksoTarjotin()) &&
        TarkistaYhdistamisenTuplat(EmoPalkki, Palkki, Kysy, false, Palkki->IsTarjottimessa()) != SalliKaikkiTuplat)
      return 2;
    // The joined bar will follow its parent's placements, so its own resources must be free at
    // each of those times.
    if (EmoPalkki->TarjSijoituksetCount() > 0) {
      TSafeTList sijoitukset;
      // Sorted as a copy, because the parent's own list must keep its contents and order.
      sijoitukset.CopyFrom(*EmoPalkki->TarjSijoitukset());
      std::vector<void*> v;
      for (int i = 0; i < sijoitukset.Count(); ++i) v.push_back(sijoitukset.Items(i));
      std::stable_sort(v.begin(), v.end(),
                       [Koulu](void* a, void* b) { return Koulu->ComparePalkkiJaksoPaivaAlkaa(a, b) < 0; });
      sijoitukset.Clear();
      for (void* p : v) sijoitukset.Add(p);
      // Held here until the check below has finished with the plain pointer.
      std::unique_ptr<TSafeTList> resurssit = Palkki->PalkinKaikkiResurssit(true);
      const QString viesti = LocText(9662, QStringLiteral("Ryhmän yhdistäminen aiheuttaa päällekkäisyyksiä "
                                                          "sijoittelussa")) +
                             QStringLiteral(":") + kTtRivinvaihto +
                             Format(LocText(2526, QStringLiteral("Palkki: %s")), {Palkki->Caption()});
      // A negative answer means the overlaps were not accepted, and nothing has been sent yet.
      if (TarkistaSijoitusPaallekkaisyydet(&sijoitukset, nullptr, 0, 0, 0, true, resurssit.get(), false, viesti,
                                           LocText(9657, QStringLiteral("Sallitaanko sijoitusten "
                                                                        "päällekkäisyydet?"))) < 0)
        return 2;
    }
  }
  // 5.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return 2;
  const bool ok = talk->AddTarjotinPalkki(Koulu->KouluId(), OlioIdx(Tarjotin), OlioIdx(Palkki), OlioIdx(EmoPalkki),
                                          OlioIdx(YhdKohta), YhdLkm, QString());
  return TtLahetetty(ok) ? 6 : 2;
}

// Palkki is used only when Palkit is null; a given list decides alone, even if it is empty.
int PoistaTarjotinPalkista(TVakriKoulu* Koulu, TPalkki* Palkki, int32_t Tyyppi, TSafeTList* Palkit) {
  const int r = KysyTarjotinToiminto(Koulu, 2, Palkit);
  if (r != 6) return r;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Koulu || !talk) return 2;
  // Taken after the dialog has cut the list down. Without a list the vector has one index, or none
  // when Palkki is null too, and then the loop sends nothing.
  const std::vector<uint32_t> poistettavat =
      Palkit ? TtIndeksit(Palkit) : std::vector<uint32_t>(Palkki ? 1 : 0, OlioIdx(Palkki));
  TPalvelimenKiellot kiellot;
  {
    // The block ends ttHiljaa before the refusals are told.
    TVakriHiljaa ttHiljaa;
    for (uint32_t idx : poistettavat) {
      // Looked up anew in each round, since the update for an earlier bar may have deleted this
      // one. A bar that is gone, or whose change is not confirmed, is skipped and does not count
      // as refused.
      TPalkki* p = Koulu->FindPalkki(idx);
      if (!p || !VarmistaTuntikohtaisetMuutokset(nullptr, p)) continue;
      kiellot.Kirjaa(talk->RemoveTarjotinPalkki(Koulu->KouluId(), idx, Tyyppi));
      VakriUpdateNow();
    }
  }
  kiellot.Kerro();
  // One refusal is enough for 2, although the other bars may have been taken out.
  return kiellot.Hylattyja() ? 2 : r;
}

int SiirraToiseenTarjottimeen(TVakriKoulu* Koulu, TTarjotin* Tarjotin, TPalkki* Palkki) {
  // Asked before the connection is looked at, so declining gives 7 even when there is none.
  if (!VarmistaTuntikohtaisetMuutokset(nullptr, Palkki)) return 7;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!Koulu || !talk) return 2;
  return TtLahetetty(talk->ChangePalkinTarjotin(Koulu->KouluId(), OlioIdx(Palkki), OlioIdx(Tarjotin))) ? 6 : 2;
}

// Gives one student a bar of their own, or moves the student into an existing group picked from
// Ryhmat. VanhaPalkki is the bar the student comes from, and may be null.
int LisaaOppilasKohtainenPalkki(TVakriKoulu* Koulu, TResurssi* Opiskelija, TJakso* Jakso, TPalkki* VanhaPalkki,
                                int Paiva, int Alkaa, int Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                TSafeTList* Ryhmat) {
  // 1.
  int tulos = 6;
  // Stays null when the student gets an own bar; that decides below whether a time is needed and
  // whether overlaps are checked.
  TPalkki* uusi = nullptr;
  TSafeTList resurssit;
  if (Opiskelija) resurssit.Add(VakriItem(Opiskelija));
  if (VanhaPalkki) {
    std::unique_ptr<TSafeTList> muut = VanhaPalkki->PalkinKaikkiResurssit(true);
    for (int i = 0; muut && i < muut->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(muut->Items(i));
      // The old bar's other students stay behind and must not cause overlaps; teachers, rooms and
      // other resources come along, each once.
      if (o->Tyyppi() != vakrityyppi::Oppilas && resurssit.IndexOf(muut->Items(i)) < 0) resurssit.Add(muut->Items(i));
    }
  }
  // 2.
  bool pyynto = false;
  // The question is needed when there is no old bar or when there are groups to choose from. An
  // old bar without groups goes straight to the request. With neither, the dialog gives 6 unasked,
  // pyynto stays false and nothing is sent.
  if (!VanhaPalkki || (Ryhmat && Ryhmat->Count() > 0)) {
    tulos = KysyTarjotinToiminto(Koulu, 3, Ryhmat);
    if (tulos == 2) return 2;
    if (tulos == 7) {
      pyynto = true;
    } else if (Ryhmat && Ryhmat->Count() == 1) {
      uusi = TtPalkki(Ryhmat, 0);
      pyynto = true;
    }
  } else {
    pyynto = true;
  }
  if (!pyynto) return tulos;
  // 3.
  if (!uusi && GridTunnitBuf.isEmpty() && Kesto <= 0) return tulos;
  if (!Koulu) return 2;
  // Only an own bar is checked against the given time; a picked group already has its placements.
  if (!uusi && TarkistaSijoitusPaallekkaisyydet(VanhaPalkki, Jakso, Paiva, Alkaa, Kesto, SalliTuplat, &resurssit,
                                                false) < 0)
    return 2;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return 2;
  const bool ok = talk->LisaaOppilasKohtainen(Koulu->KouluId(), OlioIdx(VanhaPalkki), OlioIdx(uusi),
                                              OlioIdx(Opiskelija), OlioIdx(Jakso), Paiva, Alkaa, Kesto, GridTunnitBuf,
                                              SalliTuplat, KayttajanTunniste());
  // Not made: the caller goes on with its ordinary action.
  if (!TtLahetetty(ok)) return 7;
  return tulos;
}

int PoistaOppilasKohtaisetPalkit(TVakriKoulu* Koulu, TResurssi* Opiskelija, TPalkki* Palkki, TSafeTList* Ryhmat) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  // A single bar without a list needs no choice, so it is sent without the dialog.
  if (Palkki && (!Ryhmat || Ryhmat->Count() == 0)) {
    if (!Koulu || !talk) return 2;
    return TtLahetetty(talk->PoistaOppilasKohtainen(Koulu->KouluId(), OlioIdx(Palkki), OlioIdx(Opiskelija))) ? 6 : 2;
  }
  const int r = KysyTarjotinToiminto(Koulu, 4, Ryhmat);
  // Mode 4 has no first option, so the answer is 6 or 2. Without a list there is nothing to send.
  if (r == 2 || !Ryhmat) return r;
  if (!Koulu || !talk) return 2;
  // Read before the loop, so the student's pointer is not used after updates have run.
  const uint32_t opp = OlioIdx(Opiskelija);
  TPalvelimenKiellot kiellot;
  {
    TVakriHiljaa ttHiljaa;
    // The indices are collected once, before the first request, so updates cannot disturb the
    // loop.
    for (uint32_t idx : TtIndeksit(Ryhmat)) {
      kiellot.Kirjaa(talk->PoistaOppilasKohtainen(Koulu->KouluId(), idx, opp));
      VakriUpdateNow();
    }
  }
  kiellot.Kerro();
  return kiellot.Hylattyja() ? 2 : r;
}

// Detaches the same amount from every listed bar with one request, asking again until the answer
// fits or the user cancels.
bool IrrotaTunteja(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                   const TKestoMoodi& KestoMoodi) {
  if (!Koulu || !Palkit || Palkit->Count() == 0) return false;
  for (;;) {
    // 1.
    TMurtoLuku vvt = TtPalkki(Palkit, 0)->Vvt();
    // The smallest duration sets the limit, because each bar must have the amount to give: bars of
    // 2, 1 1/2 and 3 allow at most 1 1/2.
    for (int i = 1; i < Palkit->Count(); ++i)
      if (MurtoLess(TtPalkki(Palkit, i)->Vvt(), vvt)) vvt = TtPalkki(Palkit, i)->Vvt();
    if (!MurtoIsPositive(vvt)) return false;
    // 2.
    const TMurtoLuku naytetty = ConvertVvtToKesto(vvt, TtPalkki(Palkit, 0), Jakso, JaksoJarj, KestoMoodi);
    // The largest allowed amount is offered as the ready answer.
    QString teksti = MurtoToStr(naytetty);
    if (!AskText(LocText(3236, QStringLiteral("Montako tuntia irrotetaan?")), teksti, TtOmistaja())) return false;
    // 3.
    const TMurtoLuku vastaus = StrToMurto(teksti);
    // Compared in the unit the user sees, before converting back. With 1 1/2 shown, 1 1/2 passes
    // and detaches all of it, while 2 gets the message and a new question.
    if (!MurtoIsPositive(vastaus) || MurtoGreater(vastaus, naytetty)) {
      OptionRequest(Format(LocText(2529, QStringLiteral("Et voi irrottaa kestoa %s, koska jakson palkin kesto on %s.")),
                           {TtKesto(vastaus), TtKesto(naytetty)}),
                    LocText(2528, QStringLiteral("Virheellinen kesto")), nullptr, 0, rqOk, false, 32515, TtOmistaja());
      continue;
    }
    // 4.
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (!talk) return false;
    // Converted with the same bar, period and mode as the shown value, so that the two conversions
    // match.
    const TMurtoLuku irrotettava = ConvertKestoToVvt(vastaus, TtPalkki(Palkit, 0), Jakso, JaksoJarj, KestoMoodi);
    return TtLahetetty(talk->ErotaAikaa(Koulu->KouluId(), OlioListaIdxBuf(Palkit), irrotettava));
  }
}

// The first bar's duration is the one shown and the new one goes to all listed bars. Unlike in
// IrrotaTunteja, an unusable answer ends the call without a message.
bool MuutaRyhmanKesto(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                      const TKestoMoodi& KestoMoodi) {
  if (!Koulu || !Palkit || Palkit->Count() == 0) return false;
  TPalkki* eka = TtPalkki(Palkit, 0);
  const TMurtoLuku naytetty = ConvertVvtToKesto(eka->Vvt(), eka, Jakso, JaksoJarj, KestoMoodi);
  QString teksti = MurtoToStr(naytetty);
  if (!AskText(LocText(2527, QStringLiteral("Anna ryhmän uusi kesto")), teksti, TtOmistaja())) return false;
  const TMurtoLuku vastaus = StrToMurto(teksti);
  const QByteArray buf = OlioListaIdxBuf(Palkit);
  // An unchanged duration sends nothing and gives false, just as a cancel does.
  if (!MurtoIsPositive(vastaus) || MurtoEquals(vastaus, naytetty) || buf.isEmpty()) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  return TtLahetetty(talk->MuutaKestoa(Koulu->KouluId(), buf,
                                       ConvertKestoToVvt(vastaus, eka, Jakso, JaksoJarj, KestoMoodi), false));
}

// Removes the hours that are not placed in any period, after one question that covers the whole
// list.
bool PoistaJaksottamattomat(TVakriKoulu* Koulu, TSafeTList* Palkit) {
  // 1.
  if (!Koulu || !Palkit || Palkit->Count() == 0) return false;
  TVakriHiljaa ttHiljaa;
  // 2.
  int kpl = 0;
  std::vector<TRyhma*> ryhmat;
  // Goes backwards because bars with a period are deleted from the list. It is the caller's list,
  // and it stays cut down even if the user then declines.
  for (int i = Palkit->Count() - 1; i >= 0; --i) {
    TPalkki* p = TtPalkki(Palkit, i);
    if (!p || p->Jakso()) {
      Palkit->Delete(i);
      continue;
    }
    // Only a group's bar with hours counts in the question; the others stay in the list and are
    // sent all the same.
    if (p->Ryhma() && !MurtoIsZero(p->Vvt())) {
      ++kpl;
      if (std::find(ryhmat.begin(), ryhmat.end(), p->Ryhma()) == ryhmat.end()) ryhmat.push_back(p->Ryhma());
    }
  }
  // 3. Groups whose every bar with hours is listed lose all their hours.
  int kokonaan = 0;
  // Bars with a period were dropped above, so a group with hours in some period is not counted
  // here. A group with a listed bar of 2 hours and an unlisted one of 1 keeps hours; if the
  // unlisted one has 0, the group is counted.
  for (TRyhma* g : ryhmat) {
    bool kaikki = true;
    TSafeTList* gp = g->Palkit();
    for (int i = 0; gp && i < gp->Count() && kaikki; ++i) {
      TPalkki* p = TtPalkki(gp, i);
      if (p && !MurtoIsZero(p->Vvt()) && Palkit->IndexOf(gp->Items(i)) < 0) kaikki = false;
    }
    if (kaikki) ++kokonaan;
  }
  // 4.
  if (kpl > 0) {
    // Asked only when some hours would be lost; otherwise the requests go out without a question.
    QString viesti =
        Format(LocText(3217, QStringLiteral("Haluatko varmasti poistaa jaksottamattomat tunnit? (%d kpl)")), {kpl});
    int moodi = rqYesNo;
    int ikoni = 32514;
    if (kokonaan > 0) {
      viesti += kTtRivinvaihto + kTtRivinvaihto +
                Format(LocText(3224, QStringLiteral("Joitain valitsemiasi ryhmiä ei ole jaksotettu lainkaan,#13#10joten "
                                                    "nämä ryhmät poistetaan kokonaan. (%d kpl)")),
                       {kokonaan});
      // Losing whole groups is graver, so No becomes the default answer and the icon changes.
      moodi |= rqNoDefault;
      ikoni = 32515;
    }
    if (OptionRequest(viesti, LocText(3216, QStringLiteral("Jaksottamattoman tuntimäärän poisto")), nullptr, 0, moodi,
                      false, ikoni, TtOmistaja()) < 0)
      return false;
  }
  // 5.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  TPalvelimenKiellot kiellot;
  for (uint32_t idx : TtIndeksit(Palkit)) {
    // The removal is asked for as an amount of zero, 0/1.
    kiellot.Kirjaa(talk->Jaksota(Koulu->KouluId(), idx, 0, MakeMurto(0, 1, false), false));
    VakriUpdateNow();
  }
  kiellot.Kerro();
  // False if even one bar was refused, though the others may have lost their hours.
  return !kiellot.Hylattyja();
}

// Splits the students of each listed bar in two, as chosen in one dialog for all the bars.
bool JaaKahteen(TVakriKoulu* Koulu, TSafeTList* Palkit) {
  if (!Koulu || !Palkit || Palkit->Count() == 0) return false;
  QString tun1, tun2;
  // The returned list is owned here and freed on every way out. The dialog also fills tun1 and
  // tun2, which are then used for every bar.
  const std::unique_ptr<TRawStringList> buffers(KysyRyhmaJako(Palkit, tun1, tun2));
  // Buffers and bars are matched by position, so a differing count stops the split before anything
  // is sent.
  if (!buffers || buffers->Count() != Palkit->Count()) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  // Collected before the first request; the buffers are then picked by the same running number,
  // not by looking at the list again.
  const std::vector<uint32_t> palkit = TtIndeksit(Palkit);
  TPalvelimenKiellot kiellot;
  {
    TVakriHiljaa ttHiljaa;
    for (size_t i = 0; i < palkit.size(); ++i) {
      kiellot.Kirjaa(talk->ErotaOppilaita(Koulu->KouluId(), palkit[i], buffers->Get(static_cast<int>(i)), tun1, tun2));
      VakriUpdateNow();
    }
  }
  kiellot.Kerro();
  return !kiellot.Hylattyja();
}
