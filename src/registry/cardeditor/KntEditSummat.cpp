// The field-layout editor's info, condition and help fields, the read and
// write groups of the selected field and where the field is used.
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/memoform.h"
#include "controls/skctrls.h"
#include "platform/CheckLst.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/KenttaKayttoCache.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace kntsummat {

// Sum fields are numbered from here up; register fields stay below.
constexpr int32_t EnsimmainenSumma = 1000000;

// Takes the new sum field into the editor's own field list, which owns it.
void LisaaSummaListaan(TSelkarKenttaList& Lista, std::vector<TSummaKentta*>& Summat,
                       std::unique_ptr<TSummaKentta> Summa) {
  // The pointer is added here while the unique_ptr still owns the object, so a failing push_back
  // frees it. Only then is ownership released to Lista. The field lands at the old size of Summat,
  // which is the item number its row in the sum list was given.
  Summat.push_back(Summa.get());
  Lista.Summat->Add(Summa.release());
}

}  // namespace kntsummat

// ---------------------------------------------------------------------------
// The usage cache

void TKenttaEditori::LuoKenttaKayttoCache() {
  // An existing cache is kept, so repeated calls are harmless.
  if (!FKenttaKayttoCache) FKenttaKayttoCache = new TKenttaKayttoCache;
}

void TKenttaEditori::AlustaKenttaKayttoCache() {
  if (FKenttaKayttoCache) FKenttaKayttoCache->Init(FKanta);
}

// The pointer is cleared because PaivitaKentanKayttoTiedot tests it and LuoKenttaKayttoCache
// creates a new cache only when it is null.
void TKenttaEditori::VapautaKenttaKayttoCache() {
  delete FKenttaKayttoCache;
  FKenttaKayttoCache = nullptr;
}

// Both lists are emptied before the number is tested, so a number outside 1 to 999999, a missing
// cache or an unknown field leaves them blank instead of showing the previous field's usage.
void TKenttaEditori::PaivitaKentanKayttoTiedot(int32_t KenttaNum) {
  if (!FKayttoAsetteluissaList || !FKayttoLomekkeillaList) return;
  FKayttoAsetteluissaList->Clear();
  FKayttoLomekkeillaList->Clear();
  // Sum fields are the layout's own.
  if (KenttaNum < 1 || KenttaNum >= kntsummat::EnsimmainenSumma || !FKenttaKayttoCache) return;
  TKenttaKayttoItem* item = FKenttaKayttoCache->Etsi(KenttaNum);
  if (!item) return;
  // The card number becomes the row's item number, which is what the second command of the popup
  // menu copies.
  for (const TSimpleKorttiItem* a : item->Asetteluissa) FKayttoAsetteluissaList->AddItem(a->Nimi, a->kortti);
  for (const TSimpleKorttiItem* l : item->Lomakkeissa) FKayttoLomekkeillaList->AddItem(l->Nimi, l->kortti);
}

// One menu serves both usage lists, and PopupComponent tells which of them it was opened on. Tag 1
// copies the card numbers joined by commas, such as 12,15. The other command copies the names,
// each followed by a line break.
void TKenttaEditori::KopioiLeikepoydalle(TObject* Sender) {
  auto* lista = FKenttaKayttoPopup ? dynamic_cast<TNumListBox*>(FKenttaKayttoPopup->PopupComponent()) : nullptr;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!lista || !item) return;
  TCursorScope odota(crHourGlass);
  const bool numerot = item->Tag() == 1;
  QString teksti;
  QStringList luvut;
  for (int i = 0; i < lista->Items()->Count(); ++i) {
    if (numerot)
      luvut << QString::number(lista->GetNum(i));
    else
      teksti += lista->Items()->Strings(i) + QStringLiteral("\r\n");
  }
  Clipboard()->SetAsText(numerot ? luvut.join(QLatin1Char(',')) : teksti);
}

// ---------------------------------------------------------------------------
// The lower panel's lists

void TKenttaEditori::LuoAlaPaneelinListat() {
  // The read list doubles as the mark that the panel has been built. Without this test a second
  // call would create every list and the menu again.
  if (FReadChkList) return;
  FOikRyhmat.clear();
  // Without a connection FOikRyhmat stays empty, and the group lists are still created, just
  // without rows.
  if (TVuDerovuTalk* talk = SelkarTalk())
    talk->HaeHaku(QStringLiteral("groups"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), FOikRyhmat);

  const int leveys = ScaleByDpi(230);
  auto ryhmaLista = [&](TLabel* Otsake, const char* Nimi, void (TKenttaEditori::*Muuttui)(TObject*)) {
    auto* l = new TValChkList(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(Otsake->Parent());
    l->SetBounds(Otsake->Left(), Otsake->Top() + Otsake->Height() + ScaleByDpi(2), leveys, ScaleByDpi(110));
    l->SetAnchors(TAnchors{akLeft, akTop, akBottom});
    l->AllButton()->SetCaption(LocText(30, QStringLiteral("Kaikki")));
    l->NoneButton()->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
    for (const TPikaHakuOsuma& r : FOikRyhmat) l->Lista()->AddItem(r.Nimi, r.Numero);
    // The handler outlives this function, so it captures the editor and the method pointer by
    // value, unlike the enclosing lambda, which captures by reference.
    l->OnCheck = [this, Muuttui](TObject* s) { (this->*Muuttui)(s); };
    return l;
  };
  FReadChkList = ryhmaLista(ReadGroupLabel, "ReadChkList", &TKenttaEditori::LukuRyhmatMuuttui);
  FWriteChkList = ryhmaLista(WriteGroupLabel, "WriteChkList", &TKenttaEditori::KirjoitusRyhmatMuuttui);

  FKenttaKayttoPopup = new TPopupMenu(this);
  FKenttaKayttoPopup->SetName(QStringLiteral("KenttaKayttoPopup"));
  auto kohta = [this](const QString& Teksti, int Tag) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Teksti);
    m->SetTag(Tag);
    m->OnClick = [this](TObject* s) { KopioiLeikepoydalle(s); };
    FKenttaKayttoPopup->Items()->Add(m);
  };
  kohta(LocText(5148, QStringLiteral("Kopioi luettelo leikepöydälle")), 0);
  kohta(LocText(9122, QStringLiteral("Kopioi korttinumerot leikepöydälle")), 1);
  auto kayttoLista = [&](TLabel* Otsake, const char* Nimi) {
    auto* l = new TNumListBox(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(Otsake->Parent());
    l->SetBounds(Otsake->Left(), Otsake->Top() + Otsake->Height() + ScaleByDpi(2), leveys, ScaleByDpi(110));
    l->SetAnchors(TAnchors{akLeft, akTop, akBottom});
    l->SetPopupMenu(FKenttaKayttoPopup);
    return l;
  };
  FKayttoAsetteluissaList = kayttoLista(AsetteluissaLabel, "KayttoAsetteluissaList");
  FKayttoLomekkeillaList = kayttoLista(LomakkeillaLabel, "KayttoLomakkeillaList");
  // The left edges and widths given above are provisional for the group lists. This call fits them
  // to the tab and moves the copy buttons beside them.
  AsetteleOikeudet();
}

// The two group lists share what is left of the tab after the margins, gaps and button column.
// With sizes unscaled, a client width of 400 and a button width of 100 leave 400 - 8 - 20 - 100 =
// 272, so each list gets 136. A width of 600 would give 236 and is held to 230, and no list goes
// under 120.
void TKenttaEditori::AsetteleOikeudet() {
  const int reuna = ScaleByDpi(4);
  const int vali = ScaleByDpi(10);
  const int tila = TabOikeudet->ClientWidth() - 2 * reuna - 2 * vali - KopioiSivulle->Width();
  const int leveys = std::clamp(tila / 2, ScaleByDpi(120), ScaleByDpi(230));
  ReadGroupLabel->SetLeft(reuna);
  WriteGroupLabel->SetLeft(reuna + leveys + vali);
  // Also usable before the lists exist: the labels and buttons are still moved and a null list is
  // passed over.
  for (auto [otsake, lista] : {std::pair{ReadGroupLabel, FReadChkList}, std::pair{WriteGroupLabel, FWriteChkList}})
    if (lista) lista->SetBounds(otsake->Left(), lista->Top(), leveys, lista->Height());
  for (TButton* b : {KopioiSivulle, KopioiJokaSivulle}) b->SetLeft(WriteGroupLabel->Left() + leveys + vali);
}

// ---------------------------------------------------------------------------
// Read and write groups

QByteArray TKenttaEditori::RyhmaString(TValChkList* Lista) {
  QByteArray r;
  if (!Lista) return r;
  TNumCheckListBox* l = Lista->Lista();
  for (int i = 0; i < l->Count(); ++i)
    if (l->Checked(i)) r += SmallIntToRaw(l->GetNum(i));
  return r;
}

// Finds the layout object behind a control. The number decides where to look: sum fields in
// FSummat, register fields through their definition. The result is null when the control is null,
// the number is unknown or the definition is not in the layout.
TAluKentta* TKenttaEditori::KontrollinAlu(TCaptionControl* Control) const {
  if (!Control) return nullptr;
  const int32_t n = Control->Kentta();
  if (n >= kntsummat::EnsimmainenSumma) {
    for (TSummaKentta* s : FSummat)
      if (s->Numero() == n) return s;
    return nullptr;
  }
  TKenttaMaaritys* m = FKentat ? FKentat->EtsiSlow(n) : nullptr;
  return m ? m->AluKentta() : nullptr;
}

// The return value tells whether FKenttaIndex points at an entry of the chosen list, not whether
// the entry has a layout object. A catalogue field that isn't placed gives true with a null Alu,
// so callers must test both.
bool TKenttaEditori::ValinnanAlu(TAluKentta*& Alu) const {
  Alu = nullptr;
  if (FKenttaIndex < 0) return false;
  if (FValittuTab == 1) {
    if (FKenttaIndex >= static_cast<int>(FSummat.size())) return false;
    Alu = FSummat[static_cast<size_t>(FKenttaIndex)];
  } else {
    if (!FKentat || FKenttaIndex >= FKentat->Count()) return false;
    Alu = FKentat->Maaritys(FKenttaIndex)->AluKentta();
  }
  return true;
}

void TKenttaEditori::PaivitaKentanOikeudet() {
  TAluKentta* alu = nullptr;
  if (!ValinnanAlu(alu) || !FReadChkList || !FWriteChkList) return;
  auto nayta = [](TValChkList* Lista, const QByteArray* Ryhmat) {
    TNumCheckListBox* l = Lista->Lista();
    for (int i = 0; i < l->Count(); ++i) {
      bool mukana = false;
      // RawPosToSmallInt takes positions counted from 1, so four bytes are read at positions 1 and
      // 3. An odd last byte is ignored, and a null Ryhmat leaves every row unchecked.
      for (int p = 0; Ryhmat && !mukana && p + 1 < Ryhmat->size(); p += 2)
        mukana = RawPosToSmallInt(*Ryhmat, p + 1) == l->GetNum(i);
      l->SetChecked(i, mukana);
    }
  };
  // A selected field that isn't placed clears both lists, so the previous field's groups don't
  // stay on show.
  nayta(FReadChkList, alu ? &alu->ReadGroups() : nullptr);
  nayta(FWriteChkList, alu ? &alu->WriteGroups() : nullptr);
}

void TKenttaEditori::LukuRyhmatMuuttui(TObject*) { RyhmatMuuttuivat(true); }

void TKenttaEditori::KirjoitusRyhmatMuuttui(TObject*) { RyhmatMuuttuivat(false); }

// Handles a changed tick in either group list. The whole list is packed anew and replaces the old
// groups, so with several controls selected they all end up with the same groups, whatever they
// had before.
void TKenttaEditori::RyhmatMuuttuivat(bool Luku) {
  TAluKentta* alu = nullptr;
  if (!ValinnanAlu(alu)) return;
  const QByteArray ryhmat = RyhmaString(Luku ? FReadChkList : FWriteChkList);
  // Groups are kept both in the layout object and in the control on the page. Both are written
  // together so that they don't drift apart.
  auto anna = [&](TAluKentta* A, TCaptionControl* C) {
    if (A) (Luku ? A->SetReadGroups(ryhmat) : A->SetWriteGroups(ryhmat));
    if (C) (Luku ? C->ReadGroups : C->WriteGroups) = ryhmat;
  };
  const std::vector<TCaptionControl*> valitut =
      FHenkEdit ? FHenkEdit->SiirtoKenttaLista() : std::vector<TCaptionControl*>();
  // With at most one control in the move selection, the change goes to the current selection and
  // no question is asked.
  if (valitut.size() <= 1) {
    anna(alu, FSelectedControl);
    return;
  }
  if (!FOikeusMuutosKuitattu) {
    TStringList laatikot;
    laatikot.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
    const int vastaus = OptionRequest(
        LocText(8448, QStringLiteral("Muutokset vaikuttavat kaikkiin valittuihin kenttiin.#13#10"
                                     "Haluatko jatkaa?")),
        LocText(3295, QStringLiteral("Vahvista muutos")), &laatikot, 0, rqYesNo, false, IDI_WARNING, this);
    if (vastaus < 0) {
      // The list already shows the refused tick. Nothing has been stored yet, so reading the
      // groups back restores the earlier ticks.
      PaivitaKentanOikeudet();
      return;
    }
    // The lowest bit stands for the first and only check box. Once it is set, later changes to
    // several fields go through without the question.
    if (vastaus & 1) FOikeusMuutosKuitattu = true;
  }
  for (TCaptionControl* c : valitut)
    if (TAluKentta* a = KontrollinAlu(c)) anna(a, c);
}

void TKenttaEditori::PaivitaOikeudetMassaMuutoksesta(TCaptionControl* Control, const QByteArray& ReadGroups,
                                                     const QByteArray& WriteGroups) {
  TAluKentta* alu = KontrollinAlu(Control);
  // A null Control also gives a null alu, so this test covers the use of Control below.
  if (!alu) return;
  alu->SetReadGroups(ReadGroups);
  alu->SetWriteGroups(WriteGroups);
  Control->ReadGroups = ReadGroups;
  Control->WriteGroups = WriteGroups;
}

// Both group strings are read once before the walk, so every control visited gets the same values.
// The walk covers the active page only, unless JokaSivu is set.
void TKenttaEditori::KopioiOikeudetSivuille(bool JokaSivu) {
  if (!FHenkEdit) return;
  const QByteArray luku = RyhmaString(FReadChkList);
  const QByteArray kirjoitus = RyhmaString(FWriteChkList);
  THenkEditRunner runner(FHenkEdit);
  runner.SetOnlyActive(!JokaSivu);
  runner.OnControl = [&](TCaptionControl* c, TWinControl*) {
    c->ReadGroups = luku;
    c->WriteGroups = kirjoitus;
    const int32_t n = c->Kentta();
    if (n < kntsummat::EnsimmainenSumma && FKentat) {
      // The loop doesn't stop at the first match, so each placed definition with this number gets
      // the groups.
      for (int i = 0; i < FKentat->Count(); ++i) {
        TKenttaMaaritys* m = FKentat->Maaritys(i);
        if (m->Numero() != n || !m->AluKentta()) continue;
        m->AluKentta()->SetReadGroups(luku);
        m->AluKentta()->SetWriteGroups(kirjoitus);
      }
    }
    for (TSummaKentta* s : FSummat) {
      if (s->Numero() != n) continue;
      s->SetReadGroups(luku);
      s->SetWriteGroups(kirjoitus);
    }
    return true;
  };
  runner.Run();
}

void TKenttaEditori::KopioiOikeudet(TObject*) { KopioiOikeudetSivuille(false); }

void TKenttaEditori::KopioiOikeudetJokaSivulle(TObject*) { KopioiOikeudetSivuille(true); }

// ---------------------------------------------------------------------------
// The sum list

void TKenttaEditori::TaytaSummaLista() {
  SummaLista->Clear();
  SummaLista->AddItem(LocText(5846, QStringLiteral("Ehtokentät")), -1);
  SummaLista->AddItem(LocText(5888, QStringLiteral("Infokentät")), -1);
  SummaLista->AddItem(LocText(5829, QStringLiteral("Ohjekentät")), -1);
  // These are the rows where the next condition and info field go, each just ahead of the
  // following heading. A condition field goes to row 1 and moves the indices to 2 and 3. An info
  // field then goes to row 3 and moves FInfoIdx to 4. The order is then heading, condition,
  // heading, info, heading. Other types keep -1 as their position.
  FEhtoIdx = 1;
  FInfoIdx = 2;
  for (size_t i = 0; i < FSummat.size(); ++i) {
    const TSummaKentta* s = FSummat[i];
    const int n = static_cast<int>(i);
    int paikka = -1;
    if (s->Tyyppi() == QLatin1String("chksumma")) {
      paikka = FEhtoIdx++;
      ++FInfoIdx;
    } else if (s->Tyyppi() == QLatin1String("summa")) {
      paikka = FInfoIdx++;
    }
    const int rivi = SummaLista->AddItem(s->Nimi(), n, QString(), nullptr, paikka);
    SummaLista->SetChecked(rivi, true);
  }
  // Headings are marked last because the inserted rows have moved them from where they were added.
  for (int i = 0; i < SummaLista->Count(); ++i)
    if (SummaLista->GetNum(i) == -1) SummaLista->SetHeader(i, true);
}

// Gives the lowest free number from 1000000 up. The fields aren't sorted by number, so each hit
// starts the scan again: with 1000001 and 1000000 in the list, the second entry raises n to
// 1000001, the new scan meets the first entry and the result is 1000002.
int32_t TKenttaEditori::UusiSummaNumero() const {
  int32_t n = kntsummat::EnsimmainenSumma;
  for (size_t i = 0; i < FSummat.size();) {
    if (FSummat[i]->Numero() == n) {
      ++n;
      i = 0;
    } else {
      ++i;
    }
  }
  return n;
}

// Asks until a name is given or the user agrees to drop the field. A name of blanks counts as
// none. Nimi and Chk are written only on success, so after a false return they are as the caller
// left them.
bool TKenttaEditori::NimeaKentta(const QString& Kysymys, const QString& ChkCaption, QString& Nimi, bool& Chk) {
  for (;;) {
    QString teksti = Nimi;
    bool rasti = Chk;
    const bool ok = AskTextWithCheck(Kysymys, QString(), ChkCaption, teksti, rasti, this);
    if (Application->Terminated()) return false;
    if (ok && !teksti.trimmed().isEmpty()) {
      Nimi = teksti;
      Chk = rasti;
      return true;
    }
    // No is the default button and leads back to the question. Any other answer gives the field
    // up.
    if (ShowMessageBox(LocText(5823, QStringLiteral("Kenttä poistetaan, jos sitä ei nimetä. Haluatko jatkaa?")),
                       LocText(5822, QStringLiteral("Kentän nimeäminen")), MB_YESNO | MB_DEFBUTTON2) != IDNO)
      return false;
  }
}

void TKenttaEditori::UusiSummaClick(TObject* Sender) {
  // Serves two buttons: UusiSumma makes an info field, any other sender a condition field.
  const bool info = Sender == UusiSumma;
  auto ruutu = std::make_unique<TKntEditHakuruutu>(this);
  ruutu->SetKanta(FKanta);
  ruutu->SetMenuVisible(false);
  ruutu->SetCaption(info ? LocText(5878, QStringLiteral("Infokentän määritys"))
                         : LocText(7427, QStringLiteral("Ehtokentän määritys")));
  ruutu->SetRuutuTyyppi(info ? rtAakk : rtHaku);
  CenterForm(ruutu.get(), this);
  ruutu->ShowModal();
  if (Application->Terminated()) return;
  const QString koodi = ruutu->ClickedOk() ? ruutu->HakuRivi() : QString();
  // The search code has been copied out, so the window can go before the name is asked.
  ruutu.reset();
  // A cancelled window gives an empty code. The owning list is checked here too, before the user
  // is asked for a name that couldn't be used.
  if (koodi.isEmpty() || !FKantaKentat || !FKantaKentat->Summat) return;

  QString nimi;
  bool rivita = false;
  if (!NimeaKentta(info ? LocText(5887, QStringLiteral("Anna infokentän nimi"))
                        : LocText(7428, QStringLiteral("Anna ehtokentän nimi")),
                   info ? LocText(10283, QStringLiteral("Rivitä moniriviset kentät")) : QString(), nimi, rivita))
    return;
  auto summa = std::make_unique<TSummaKentta>();
  summa->SetNimi(nimi);
  summa->SetNumero(UusiSummaNumero());
  summa->SetHakuKoodi(koodi);
  summa->SetTyyppi(info ? QStringLiteral("summa") : QStringLiteral("chksumma"));
  if (info) summa->SetRivita(rivita);
  const int paikka = info ? FInfoIdx : FEhtoIdx;
  // The size of FSummat is the index the field will get, so the row must be added before
  // LisaaSummaListaan makes the list grow. It starts unchecked because the field isn't on a page
  // yet; SummaLisatty checks it once it is.
  const int rivi = SummaLista->AddItem(nimi, static_cast<int32_t>(FSummat.size()), QString(), nullptr, paikka);
  SummaLista->SetChecked(rivi, false);
  // A new condition row pushes down both insertion points, an info row only its own.
  if (!info) ++FEhtoIdx;
  ++FInfoIdx;
  kntsummat::LisaaSummaListaan(*FKantaKentat, FSummat, std::move(summa));
}

void TKenttaEditori::UusiOhjeClick(TObject*) {
  auto muistio = std::make_unique<TMemoFrm>(this);
  CenterForm(muistio.get(), this);
  muistio->SetCaption(LocText(5821, QStringLiteral("Ohje")));
  muistio->SetTeksti(QString());
  const int tulos = muistio->ShowModal();
  if (Application->Terminated()) return;
  const QString teksti = tulos == mrOk ? muistio->SafeTeksti() : QString();
  muistio.reset();
  if (teksti.isEmpty() || !FKantaKentat || !FKantaKentat->Summat) return;

  QString nimi;
  bool eiRastia = false;
  if (!NimeaKentta(LocText(5820, QStringLiteral("Anna ohjeen nimi")), QString(), nimi, eiRastia)) return;
  auto summa = std::make_unique<TSummaKentta>();
  summa->SetNimi(nimi);
  summa->SetNumero(UusiSummaNumero());
  // The text is stored as a quoted code with a prefix: the text abc becomes "S4HELPabc", quotes
  // included.
  summa->SetHakuKoodi(QStringLiteral("\"S4HELP") + teksti + QStringLiteral("\""));
  summa->SetTyyppi(QStringLiteral("ohjesumma"));
  // Help fields come under the last heading, so FEhtoIdx and FInfoIdx needn't change.
  const int rivi = SummaLista->AddItem(nimi, static_cast<int32_t>(FSummat.size()));
  SummaLista->SetChecked(rivi, false);
  kntsummat::LisaaSummaListaan(*FKantaKentat, FSummat, std::move(summa));
}

// The row can't be taken from the index directly, since headings and grouping shift the rows. It
// is looked up by item number instead.
void TKenttaEditori::SummaLisatty(TSummaKentta* Summa) {
  const auto it = std::find(FSummat.begin(), FSummat.end(), Summa);
  if (it == FSummat.end()) return;
  const int rivi = SummaLista->FindIndex(static_cast<int32_t>(it - FSummat.begin()));
  if (rivi >= 0) SummaLista->SetChecked(rivi, true);
}

void TKenttaEditori::SummaListaClick(TObject*) {
  if (KenttaPuu) KenttaPuu->SetSelected(nullptr);
  FValittuTab = 1;
  const int rivi = SummaLista->ItemIndex();
  FKenttaIndex = rivi < 0 ? -1 : SummaLista->GetNum(rivi);
  if (FKenttaIndex < 0 || FKenttaIndex >= static_cast<int>(FSummat.size())) return;
  TSummaKentta* summa = FSummat[static_cast<size_t>(FKenttaIndex)];
  ValitseControl(FHenkEdit ? FHenkEdit->FindControl(summa->Numero()) : nullptr);
  // An unchecked field may be looked at but not edited: with -1 ValinnanAlu fails, so the group
  // lists aren't refreshed and a changed tick isn't stored. The usage call below takes its number
  // from summa and is not affected.
  if (!SummaLista->Checked(rivi)) FKenttaIndex = -1;
  if (FSelectedControl) NaytaKentanSivu();
  PaivitaKentanOikeudet();
  PaivitaKentanKayttoTiedot(summa->Numero());
}

void TKenttaEditori::SummaListaCheck(TObject*) {
  const int rivi = SummaLista->ItemIndex();
  if (rivi < 0 || !FHenkEdit) return;
  const int32_t n = SummaLista->GetNum(rivi);
  if (n < 0 || n >= static_cast<int32_t>(FSummat.size())) return;
  TSummaKentta* summa = FSummat[static_cast<size_t>(n)];
  // Drops a field that an earlier drag may have left waiting, so it isn't mixed up with this one.
  FHenkEdit->UusiKenttaBuffer().clear();
  if (SummaLista->Checked(rivi))
    FHenkEdit->AddNewSumma(summa, -1, -1);
  else
    FHenkEdit->DeleteControl(nullptr, summa);
  FHenkEdit->SetTabOrders();
}

void TKenttaEditori::SummaListaMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  FDragNodeX = X;
  FDragNodeY = Y;
  const int rivi = SummaLista->ItemIndex();
  // Only an unchecked row can be dragged; -1 stands for no candidate. A heading may pass here but
  // is stopped in SummaListaMouseMove by its item number -1.
  FDragSummaIdx = rivi >= 0 && SummaLista->Checked(rivi) ? -1 : rivi;
}

void TKenttaEditori::SummaListaMouseMove(TObject*, TShiftState, int X, int Y) {
  if (FDragSummaIdx < 0) return;
  if (FDragSummaIdx >= SummaLista->Count() || SummaLista->Checked(FDragSummaIdx)) {
    FDragSummaIdx = -1;
    return;
  }
  // The horizontal and vertical distances are added: 2 and 1 make 3 and still count as a click, 2
  // and 2 make 4 and start the drag.
  if (std::abs(X - FDragNodeX) + std::abs(Y - FDragNodeY) < 4) return;
  if (SummaLista->ItemIndex() != FDragSummaIdx) return;
  const int32_t n = SummaLista->GetNum(FDragSummaIdx);
  if (n < 0 || n >= static_cast<int32_t>(FSummat.size()) || !FHenkEdit) return;
  // Cleared before the drag begins, so that further mouse moves can't start a second one.
  FDragSummaIdx = -1;
  FHenkEdit->UusiKenttaBuffer().clear();
  FHenkEdit->UusiKenttaBuffer().push_back(FSummat[static_cast<size_t>(n)]);
  SummaLista->BeginDrag(true);
}

void TKenttaEditori::SummaListaMouseUp(TObject*, TMouseButton, TShiftState, int, int) { FDragSummaIdx = -1; }
