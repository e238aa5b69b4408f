// The wizard's column and card steps: data columns from the search window,
// constant texts, lengths, conversion keywords and moves; cards by a search
// or the register window's selection.
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/FromSelkar.h"

namespace {

// The sort order of the exported cards: the register's own for the school.
QString KorttiAakkostus(TKanta* Kanta) {
  // A missing register and an empty sort order end the same way, as "K2", so callers may pass a
  // null Kanta.
  const QString a = Kanta ? Kanta->Aakkostus(0) : QString();
  return a.isEmpty() ? QStringLiteral("K2") : a;
}

// Accepts whole numbers above zero, with blanks around them allowed: " 7 " gives 7, while "0",
// "-2" and "abc" are refused. Arvo is written even when the answer is refused, so read it only
// after a true result.
bool PositiivinenVastaus(const QString& Teksti, int32_t& Arvo) {
  bool ok = false;
  Arvo = Teksti.trimmed().toInt(&ok);
  return ok && Arvo > 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Kentat

void TFromSelkarForm::ListaKentat() {
  // Each row's Num is the field's index in SiirtoKentat. The edit and keyword handlers find the
  // field through that number, so it must follow every change in field order.
  SaverList->Clear();
  const auto& kentat = FFromSelkar->SiirtoKentat();
  for (size_t i = 0; i < kentat.size(); ++i) SaverList->AddItem(kentat[i]->Nimi(), static_cast<int32_t>(i));
}

void TFromSelkarForm::NaytaKentat() {
  // The keyword menu belongs to the columns step, also when the wizard
  // opens straight at it.
  SaverList->SetPopupMenu(FFromSelkar->ReadOnly() ? nullptr : PopupMnu);
  ListaKentat();
  // The card step puts its own handlers and captions on these same two buttons, so both are set
  // again each time this step is shown.
  LisaaDat->OnClick = [this](TObject* S) { LisaaDatClick(S); };
  LisaaDat->SetCaption(LocText(4382, QStringLiteral("Lisää tietoa")));
  LisaaTxt->OnClick = [this](TObject* S) { LisaaTxtClick(S); };
  LisaaTxt->SetCaption(LocText(4381, QStringLiteral("Lisää tekstiä")));
  LisaaTxt->SetEnabled(true);
  LisaaDat->SetEnabled(true);
  // The list was just refilled and has no selected row to act on. PaivitaKenttaNapit decides these
  // states again from the selection.
  for (TControl* c : std::initializer_list<TControl*>{MuutaBtn, MoveFirstBtn, MovePrevBtn, MoveNextBtn, MoveLastBtn})
    c->SetEnabled(false);
}

void TFromSelkarForm::PaivitaKenttaNapit() {
  const int i = SaverList->ItemIndex();
  const int lkm = SaverList->SelCount();
  // Either the current row is selected or some other row is. The current row alone is not enough,
  // as a list can have a current row that is not selected.
  const bool valittu = (i >= 0 && SaverList->Selected(i)) || lkm > 0;
  MoveFirstBtn->SetEnabled(i > 0 && valittu);
  MovePrevBtn->SetEnabled(i > 0 && valittu);
  MoveNextBtn->SetEnabled(i >= 0 && i < SaverList->Count() - 1 && valittu);
  MoveLastBtn->SetEnabled(i >= 0 && i < SaverList->Count() - 1 && valittu);
  // Editing handles one field at a time, so several selected rows disable it even though they can
  // still be moved together.
  MuutaBtn->SetEnabled(lkm == 1);
  const bool poisto = valittu && !FFromSelkar->ReadOnly() && !FFromSelkar->PQSiirto();
  Poista->SetEnabled(poisto);
  VieTiedonsiirto->SetEnabled(poisto);
}

void TFromSelkarForm::LisaaDatClick(TObject*) { MaaritaTietoKentta(nullptr); }

void TFromSelkarForm::LisaaTxtClick(TObject*) { MaaritaTekstiKentta(nullptr); }

void TFromSelkarForm::MuutaBtnClick(TObject*) {
  const int i = SaverList->ItemIndex();
  if (i < 0) return;
  TFrKentta* k = FFromSelkar->GetKenttaOfIndex(SaverList->GetNum(i));
  if (!k) return;
  // Constant texts are also TFrKentta objects, so the derived type must be tested first; otherwise
  // a text would open in the search window.
  if (auto* teksti = dynamic_cast<TFrTekstiKentta*>(k))
    MaaritaTekstiKentta(teksti);
  else
    MaaritaTietoKentta(k);
  SaverList->SetItemIndex(i);
  SaverList->SetSelected(i, true);
}

// A null Kentta means adding, and one visit may then add several fields. Otherwise the given field
// is redefined in place. The window is created on first use and kept for later calls until
// NaytaKortit releases it.
void TFromSelkarForm::MaaritaTietoKentta(TFrKentta* Kentta) {
  if (!FHakuRuutu) {
    FHakuRuutu = std::make_unique<THakuRuutu>(nullptr);
    FHakuRuutu->SetKanta(FKanta);
  }
  THakuRuutu* r = FHakuRuutu.get();
  r->SetVakiot(TVakiot{1, 12, 13, 17, 18, 19});
  r->SetCaption(LocText(4376, QStringLiteral("Määritä siirtotiedostoon lisättävä tieto")));
  r->SetShowArkistoKentta(true);
  r->SetRuutuTyyppi(rtMuu);
  // The family's own file of the current edition carries every row.
  r->SetKysyMultiRivi(FFromSelkar->Tyyppi() != 0);
  r->SetHakuRivi(Kentta ? Kentta->Maaritys() : QString());
  CenterForm(r, this);
  r->SetKenttavalintaVisible(Kentta == nullptr);
  r->ShowModal();
  // The application may have been closed while the modal window was open; nothing more is touched
  // then.
  if (Application->Terminated()) return;
  if (r->ClickedOk()) {
    if (Kentta) {
      if (KysyPituus(Kentta)) {
        Kentta->SetMaaritys(r->HakuRivi());
        Kentta->SetNimi(r->HakuRiviAsText());
      }
      const int i = SaverList->ItemIndex();
      if (i >= 0) SaverList->Items()->Put(i, Kentta->Nimi());
    } else {
      // Each chosen row packs three texts that must be unpacked in this order, as pos moves on
      // with every read: the search expression, the visible name and an optional conversion
      // keyword. Rows are counted from 1.
      TCustomMulti rivit;
      rivit.SetData(r->MultiKenttaHaku());
      for (int32_t n = 1; n <= rivit.Count(); ++n) {
        const QByteArray rivi = rivit.GetRivi(n);
        int pos = 1;
        const QString lauseke = UnpackText16(rivi, pos);
        const QString teksti = UnpackText16(rivi, pos);
        const QString avain = UnpackText16(rivi, pos);
        auto k = std::make_unique<TFrKentta>(FKanta);
        // The name goes in before the length is asked, because the question shows it.
        k->SetNimi(teksti);
        // Cancelling the length drops this row only; the remaining rows are still asked and added.
        if (!KysyPituus(k.get())) continue;
        k->SetMaaritys(lauseke);
        if (!avain.isEmpty()) k->SetHandler(avain);
        // The field count before the addition is the new field's index, so the list row must be
        // added before AddKentta. The name is also read here, before k is moved away.
        SaverList->AddItem(k->Nimi(), FFromSelkar->KenttaLkm());
        FFromSelkar->AddKentta(std::move(k));
      }
    }
  }
  r->SetKenttavalintaVisible(false);
}

// Only type 2 needs a length; other types pass at once without a question. The question repeats
// until the answer is a positive number: "abc" becomes 0 and asks again, "12" is accepted. False
// means the user cancelled.
bool TFromSelkarForm::KysyPituus(TFrKentta* Kentta) {
  if (FFromSelkar->Tyyppi() != 2) return true;
  Kentta->SetPituus(0);
  while (Kentta->Pituus() <= 0) {
    QString vastaus;
    if (!AskText(Format(LocText(6453, QStringLiteral("Anna kentän \"%s\" pituus")), {Kentta->Nimi()}), vastaus, this))
      return false;
    bool ok = false;
    const int32_t pituus = vastaus.trimmed().toInt(&ok);
    Kentta->SetPituus(ok ? pituus : 0);
  }
  return true;
}

void TFromSelkarForm::MaaritaTekstiKentta(TFrTekstiKentta* Kentta) {
  QString teksti = Kentta ? Kentta->RawNimi() : QString();
  // Cancelling and an empty text both leave the fields as they were.
  if (!AskText(LocText(4401, QStringLiteral("Määritä vakioteksti")), teksti, this) || teksti.isEmpty()) return;
  if (Kentta) {
    Kentta->SetNimi(teksti);
    // A constant text is as long as its characters, so "Lahti" gets length 5 and no length is
    // asked.
    Kentta->SetPituus(static_cast<int32_t>(teksti.size()));
    const int i = SaverList->ItemIndex();
    if (i >= 0) SaverList->Items()->Put(i, Kentta->Nimi());
    return;
  }
  auto k = std::make_unique<TFrTekstiKentta>(FKanta);
  k->SetNimi(teksti);
  k->SetPituus(static_cast<int32_t>(teksti.size()));
  SaverList->AddItem(k->Nimi(), FFromSelkar->KenttaLkm());
  FFromSelkar->AddKentta(std::move(k));
}

void TFromSelkarForm::DelspcMnuClick(TObject* Sender) {
  // In the card step the rows carry card numbers instead of field indexes, so Num must not be used
  // to look up a field there.
  if (FFromSelkar->Vaihe() != TFromSiirtoVaihe::Kentat) return;
  const int i = SaverList->ItemIndex();
  TFrKentta* k = i >= 0 ? FFromSelkar->GetKenttaOfIndex(SaverList->GetNum(i)) : nullptr;
  if (!k) return;
  QString avain;
  if (Sender == DelspcMnu) avain = QStringLiteral("DELSPC");
  else if (Sender == Strip1Mnu) avain = QStringLiteral("STRIP1");
  else if (Sender == Strip2Mnu) avain = QStringLiteral("STRIP2");
  else if (Sender == Strip3Mnu) avain = QStringLiteral("STRIP2->");
  else if (Sender == Date1Mnu) avain = QStringLiteral("VVVV-KK-PP");
  else if (Sender == Date2Mnu) avain = QStringLiteral("VVVVKKPP");
  else if (Sender == Date3Mnu) avain = QStringLiteral("VVKKPP");
  else if (Sender == SpcMnu || Sender == DelbgnMnu) {
    const bool spc = Sender == SpcMnu;
    const QString kysymys = spc ? LocText(8064, QStringLiteral("Monennenko merkin perään lisätään välilyönti?"))
                                : LocText(8067, QStringLiteral("Montako merkkiä poistetaan tiedon alusta?"));
    int32_t n = 0;
    QString vastaus;
    // Asks until the number is valid or the user cancels, and cancelling leaves the old keyword in
    // place. The answer is declared outside the loop, so a refused text is handed to the next
    // question.
    for (;;) {
      if (!AskText(kysymys, vastaus, this)) return;
      if (PositiivinenVastaus(vastaus, n)) break;
      OptionRequest(LocText(8066, QStringLiteral("Arvon täytyy olla numero ja suurempi kuin 0.")),
                    LocText(8065, QStringLiteral("Virheellinen arvo")), nullptr, 0, 0, false, IDI_ERROR, this);
    }
    // The number becomes part of the keyword: the answer 3 gives "SPC3" or "DELBGN3".
    avain = (spc ? QStringLiteral("SPC") : QStringLiteral("DELBGN")) + QString::number(n);
  }
  k->SetHandler(avain);
  SaverList->Items()->Put(i, k->Nimi());
}

// Moves one field in both the transfer and the list, keeping the two in the same order. To is the
// row's final position, counted after it has been taken out of its old place.
void TFromSelkarForm::SiirraKentta(int32_t From, int32_t To) {
  const int n = SaverList->Count();
  if (From < 0 || From >= n || To < 0 || To >= n) return;
  // The selection is saved before the move and shifted the same way as the rows, so that the other
  // selected rows stay selected for the loops in SiirraYlos and SiirraAlas.
  std::vector<bool> valitut(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) valitut[static_cast<size_t>(i)] = SaverList->Selected(i);
  const bool siirrettava = valitut[static_cast<size_t>(From)];
  valitut.erase(valitut.begin() + From);
  valitut.insert(valitut.begin() + To, siirrettava);
  FFromSelkar->MoveKentta(From, To);
  SaverList->MoveItem(From, To);
  for (int i = 0; i < n; ++i) {
    // Rows between From and To have changed places, so every Num is renumbered to match the field
    // indexes again.
    SaverList->GetTunniste(i)->Num = i;
    SaverList->SetSelected(i, valitut[static_cast<size_t>(i)] || i == To);
  }
}

// Goes from top to bottom, so a move never disturbs the rows still to be visited. kohde is the
// first free target: with rows 0, 1 and 4 selected, MovePrevBtn keeps 0 and 1 in place and moves 4
// to 3. The other button packs them to 0, 1 and 2 in their old order.
void TFromSelkarForm::SiirraYlos(TObject* Sender) {
  int32_t kohde = 0;
  for (int k = 0; k < SaverList->Count(); ++k) {
    if (!SaverList->Selected(k)) continue;
    if (Sender == MovePrevBtn) kohde = std::max(kohde, k - 1);
    SiirraKentta(k, kohde);
    ++kohde;
  }
  if (SaverList->Count() > 0 && SaverList->Selected(0)) {
    SaverList->SetItemIndex(0);
    SaverList->SetSelected(0, true);
  }
  SaverListClick(SaverList);
}

// The mirror of SiirraYlos, from bottom to top. With five rows and 1, 3 and 4 selected,
// MoveNextBtn leaves 4 and 3 where they are and moves 1 to 2, as kohde keeps the rows from passing
// one another.
void TFromSelkarForm::SiirraAlas(TObject* Sender) {
  const int n = SaverList->Count();
  int32_t kohde = n;
  for (int k = n - 1; k >= 0; --k) {
    if (!SaverList->Selected(k)) continue;
    if (Sender == MoveNextBtn) kohde = std::min(kohde, k + 1);
    kohde = std::min(kohde, n - 1);
    SiirraKentta(k, kohde);
    --kohde;
  }
  if (n > 0 && SaverList->Selected(n - 1)) {
    SaverList->SetItemIndex(n - 1);
    SaverList->SetSelected(n - 1, true);
  }
  SaverListClick(SaverList);
}

// ---------------------------------------------------------------------------
// Kortit

void TFromSelkarForm::ListaKortit() {
  SaverList->Clear();
  // A card found more than once is listed only once, by its number.
  for (const TPikaHakuOsuma& o : FFromSelkar->RekKortit())
    if (SaverList->FindIndex(o.Numero) < 0) SaverList->AddItem(o.Nimi, o.Numero);
}

void TFromSelkarForm::NaytaKortit() {
  // The column step's search window is released here; MaaritaTietoKentta creates a new one if the
  // user goes back.
  FHakuRuutu.reset();
  ListaKortit();
  LisaaDat->OnClick = [this](TObject* S) { HaeKortitClick(S); };
  LisaaDat->SetCaption(LocText(14, QStringLiteral("Hae")));
  LisaaDat->SetEnabled(true);
  LisaaTxt->OnClick = [this](TObject* S) { ValitutKortitClick(S); };
  LisaaTxt->SetCaption(LocText(4364, QStringLiteral("Valitut")));
  LisaaTxt->SetEnabled(!FValitut.empty());
  Seuraava->SetCaption(LocText(4449, QStringLiteral("Seuraava")));
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
}

void TFromSelkarForm::HaeKortitClick(TObject*) {
  auto r = std::make_unique<THakuRuutu>(nullptr);
  r->SetKanta(FKanta);
  r->SetMenuVisible(false);
  r->SetRuutuTyyppi(rtHaku);
  r->SetHakuRivi(FKorttiHaku);
  CenterForm(r.get(), this);
  r->ShowModal();
  // Cancelling keeps both the listed cards and the previous search, which is offered again the
  // next time.
  if (Application->Terminated() || !r->ClickedOk()) return;
  TCursorScope odota(crHourGlass);
  SaverList->Clear();
  FKorttiHaku = r->HakuRivi();
  // Without an open register, the name stored in the transfer is used.
  FFromSelkar->HaeSiirtoKortit(FKanta ? FKanta->Nimi() : FFromSelkar->KantaNimi(), KorttiAakkostus(FKanta),
                               r->HakuRiviArk());
  ListaKortit();
}

void TFromSelkarForm::ValitutKortitClick(TObject*) {
  TCursorScope odota(crHourGlass);
  SaverList->Clear();
  // Takes the register window's selection as it is, replacing the earlier cards without a search;
  // FKorttiHaku is left unchanged.
  FFromSelkar->SetSiirtoKortit(FKanta ? FKanta->Nimi() : FFromSelkar->KantaNimi(), KorttiAakkostus(FKanta),
                               FValitut);
  ListaKortit();
}
