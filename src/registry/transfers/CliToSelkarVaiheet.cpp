// The import wizard's later steps: the identification field, the data
// beside the cards they change, the unknown values, the check and the save;
// the steps' instructions and the search in the field list.
#include <iterator>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsLink.h"
#include "platform/CheckLst.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/ToSelkar.h"
#include "registry/transfers/VRKMuutosaineistoSiirto.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"

namespace {

// Shows the progress indicator and the hourglass for one piece of work.
class TToVuzir {
 public:
  // FNakyi records whether this object was the one to show the indicator. A nested instance finds
  // it already visible and leaves both showing and hiding to the outer one, so the indicator stays
  // up until the outermost work ends.
  TToVuzir() : FNakyi(!VuzirVisible()) {
    if (FNakyi) VuzirShowForm();
  }
  ~TToVuzir() {
    if (FNakyi) VuzirHideForm();
  }
  // A copy would hide the indicator a second time, so copying is ruled out.
  TToVuzir(const TToVuzir&) = delete;
  TToVuzir& operator=(const TToVuzir&) = delete;

 private:
  TCursorScope FKursori;
  bool FNakyi;
};

// TColor keeps its bytes in the order blue, green, red, so 0xFF0000 is blue and 0x0000FF is red.
constexpr TColor kSininen = 0xFF0000;
constexpr TColor kPunainen = 0x0000FF;
constexpr TColor kVihrea = 0x008000;

// Falls back to language 1 when no locale is loaded.
int32_t VaiheKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

// Compares register names without regard to case; with no register the answer is false.
bool KuuluuRekisteriin(const TKanta* Kanta, const char* Nimi) {
  return Kanta && Kanta->Nimi().compare(QLatin1String(Nimi), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Instructions

void TToSelkarForm::NaytaVaiheenOhje(const QString& OhjeTeksti, const QString& Otsikko) {
  // Each step's instruction and title, by step.
  static constexpr struct {
    // Each text has its number in the translations and a Finnish text to fall back on. The
    // position in the table is the step number, 0 to 8, so a step added or moved must be added or
    // moved here too.
    int32_t OhjeNro;
    const char* Ohje;
    int32_t OtsikkoNro;
    const char* Otsikko;
  } ohjeet[] = {
      {4484, "Määritä vastaanotettava siirtotiedosto sekä tiedonsiirron tyyppi.", 4719, "Siirtotiedosto"},
      {4476, "Määritä tiedonsiirron asetukset.", 218, "Tiedonsiirron asetukset"},
      {9814, "Määritä palvelun kyselyasetukset.", 9815, "Yhdistä palveluun"},
      {4475, "Valitse vastaanotettavat tiedot sekä vastaavat Selkarin kentät, joihin tiedot siirretään.", 4474,
       "Vastaanotettavat tiedot"},
      {4473,
       "Valitse kenttä, jonka perusteella vastaanotettavat tiedot yhdistetään Selkarissa jo oleviin tietoihin. "
       "Tunnistuskentän tulisi olla uniikki kuten esim. henkilötunnus.",
       4472, "Tunnistuskenttä"},
      {4470,
       "Poista luettelosta ne tiedot, joita et halua vastaanottaa. Maalaa poistettavat tiedot ja paina "
       "Delete-näppäintä.",
       4469, "Siirrettävien tietojen valitseminen"},
      {4465,
       "Luettelossa oleville tiedoille ei löytynyt vastaavaa osoitin- tai valintakentän arvoa. Määritä halutessasi "
       "näille vastaava tieto.",
       4464, "Tuntemattomien tietojen määritys"},
      {4462, "Varmista ennen tallentamista, että alla näkyvä tiedonsiirron tulos on oikein.", 4461,
       "Tallennettavat tiedot"},
      {4458, "Tiedonsiirto on suoritettu.", 4457, "Tallennus"},
  };
  QString o, c;
  // A step number outside the table leaves both texts empty unless the caller supplies its own.
  if (FVaihe >= 0 && FVaihe < static_cast<int32_t>(std::size(ohjeet))) {
    const auto& v = ohjeet[FVaihe];
    o = LocText(v.OhjeNro, QString::fromUtf8(v.Ohje));
    c = LocText(v.OtsikkoNro, QString::fromUtf8(v.Otsikko));
  }
  if (!OhjeTeksti.isEmpty()) o = OhjeTeksti;
  if (!Otsikko.isEmpty()) c = Otsikko;
  // The search hint is added last, so it also follows an instruction given by the caller.
  if (FSearchEnabled)
    o += QStringLiteral("\r\n") +
         LocText(31576, QStringLiteral("Voit hakea listasta hiiren kakkosen Etsi -toiminnolla tai CTRL+F "
                                       "-pikanäppäimellä."));
  Ohje->SetText(o);
  ToSelkarFrame->SetCaption(c);
}

void TToSelkarForm::TiedostoEiAuennut() {
  OptionRequest(LocText(6444, QStringLiteral("Tiedostoa ei voitu avata.#13#10Tarkista, ettei tiedosto ole avoinna "
                                             "muissa ohjelmissa.")),
                LocText(6445, QStringLiteral("Virhe tiedostoa avattaessa")), nullptr, 0, rqOk, false, IDI_ERROR, this);
}

void TToSelkarForm::SiirtoVirhe(const Exception& E) {
  OptionRequest(E.Message(), LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false,
                IDI_ERROR, this);
}

// ---------------------------------------------------------------------------
// Step 4: identification

void TToSelkarForm::AlustaTunnistus() {
  // The row indexes of the candidates for identification field, -1 while none is found. They count
  // the rows of TunnistusLista, not the columns of SiirtoLista, which also have room for
  // multi-line fields.
  int ehdokas1 = -1, ehdokas2 = -1, valittu = -1;
  int32_t monirivit = 0, sarakkeet = 0;
  TunnistusLista->Clear();
  if (!FSiirto || !FSiirto->SiirtoKentat()) return;
  // Column numbers from an earlier visit must go: -1 means "not shown", and the loop below takes 0
  // or more to mean that the field has been placed already.
  for (const auto& t : FSiirto->KohdeKentat()) t->SetSarake(-1);
  const bool uusina = FSiirto->Optiot().Sisaltaa(soUusina);
  const bool henkilot = KuuluuRekisteriin(FKanta, "OppHenk") || KuuluuRekisteriin(FKanta, "hakijat");
  const auto& lista = *FSiirto->SiirtoKentat();
  for (size_t j = 0; j < lista.size(); ++j) {
    TToKentta* k = lista[j].get();
    // The first copy ends the loop, so neither it nor anything after it is given a selection or a
    // column here.
    if (k->Kopio()) break;
    // Only fields that are both checked and mapped to a target take part. The row in Kentat and
    // the index in the field list are the same number, so the two must keep the same order.
    if (static_cast<int>(j) >= Kentat->Count() || !Kentat->Checked(static_cast<int>(j)) || !k->Kohde()) {
      k->SetSelected(false);
      continue;
    }
    k->SetSelected(true);
    TKohdeKentta* t = k->Kohde();
    // Two incoming fields may share a target. The first one gives it a column, and the later ones
    // stay selected without adding another.
    if (t->Sarake() >= 0) continue;
    if (t->Multi()) {
      // A multi-line field gets a column but no row in the identification list. The column is
      // therefore the list row plus the multi-line fields so far: for plain, multi-line, plain,
      // the columns are 0 + 0 = 0, 1 + 0 = 1 and 1 + 1 = 2, while the two plain fields sit on rows
      // 0 and 1.
      t->SetSarake(TunnistusLista->Count() + monirivit);
      ++monirivit;
    } else {
      // The target field travels with the row as its object; TunnistusKentta and
      // TunnistusListaClick get it back from there.
      const int i = TunnistusLista->AddItem(t->MaaritysNimi(), static_cast<int32_t>(j), QString(), t);
      t->SetSarake(i + monirivit);
      if (!uusina) {
        // An identification field the transfer already has is the only one looked for. Only
        // without one are the guesses below made.
        if (FSiirto->TunnistusKentta()) {
          if (FSiirto->TunnistusKentta() == t) valittu = i;
        } else {
          const TKenttaMaaritys* m = t->KenttaMaaritys();
          // The order of preference is a V1 field, then field 7999 in the two person registers,
          // then a field of type 3. Where several fields fit the same rule, the last one wins.
          if (t->Maaritys() == QLatin1String("V1")) valittu = i;
          if (m && m->Numero() == 7999 && henkilot) ehdokas1 = i;
          if (m && m->Tyyppi() == 3) ehdokas2 = i;
        }
      }
    }
    ++sarakkeet;
  }
  // When every card is saved as new there is nothing to identify, so the list is disabled and no
  // row is chosen.
  TunnistusLista->SetEnabled(!uusina);
  // A single column leaves no choice, so its row is taken. If that one field is multi-line the
  // list is empty, and the count check below then stops the selection.
  if (sarakkeet == 1)
    valittu = 0;
  else if (valittu < 0)
    valittu = ehdokas1 >= 0 ? ehdokas1 : ehdokas2;
  if (!uusina && valittu >= 0 && valittu < TunnistusLista->Count()) {
    TunnistusLista->SetItemIndex(valittu);
    // Runs the same check as a click by the user. It may clear the choice, so the row is
    // highlighted only if it is still the current one.
    TunnistusListaClick(nullptr);
    if (TunnistusLista->ItemIndex() == valittu) TunnistusLista->SetSelected(valittu, true);
  }
  SiirtoLista->SetColCount(sarakkeet);
  for (const auto& t : FSiirto->KohdeKentat()) {
    // Fields left at -1 have no column to set up and are passed over.
    TSiirtoColumn* c = SiirtoLista->Column(t->Sarake());
    if (!c) continue;
    QString nimi = t->MaaritysNimi();
    // A lone & in a caption marks a shortcut letter, so it is doubled to be shown as itself.
    c->SetCaption(nimi.replace(QStringLiteral("&"), QStringLiteral("&&")));
    // Type 1 is set as a number and type 4 as a date, everything else as text. A field without a
    // definition keeps the column's type as it was.
    if (const TKenttaMaaritys* m = t->KenttaMaaritys())
      c->SetDataType(m->Tyyppi() == 1 ? dtNumero : m->Tyyppi() == 4 ? dtPvm : dtTeksti);
  }
}

// Accepts a row whose target is not multi-line and leaves it selected. A multi-line target is
// refused with a message, and a row without a target object is just deselected, after which
// TunnistusKentta gives nullptr.
void TToSelkarForm::TunnistusListaClick(TObject*) {
  const int i = TunnistusLista->ItemIndex();
  if (i < 0) return;
  auto* t = dynamic_cast<TKohdeKentta*>(TunnistusLista->GetTunniste(i)->Olio);
  const bool multi = t && t->KenttaMaaritys() && t->KenttaMaaritys()->Multi();
  if (t && !multi) return;
  if (multi)
    OptionRequest(LocText(4436, QStringLiteral("Monirivinen kenttä ei kelpaa tunnistuskentäksi.")),
                  LocText(4435, QStringLiteral("Tunnistukseen käytettävä kenttä")), nullptr, 0, rqOk, false,
                  IDI_ASTERISK, this);
  TunnistusLista->SetSelected(i, false);
  TunnistusLista->SetItemIndex(-1);
}

TKohdeKentta* TToSelkarForm::TunnistusKentta() {
  const int i = TunnistusLista->ItemIndex();
  if (i < 0) return nullptr;
  return dynamic_cast<TKohdeKentta*>(TunnistusLista->GetTunniste(i)->Olio);
}

// ---------------------------------------------------------------------------
// Step 5: the data and the cards they change

void TToSelkarForm::AlustaTiedot() {
  // Reads the source, matches it with the register and fills the list, in that order, since each
  // stage works on the cards left by the one before. A failure goes back one step; having nothing
  // to transfer closes the wizard.
  if (!FSiirto) return;
  TToVuzir vuzir;
  SiirtoLista->CountCaptionWidths(true);
  SiirtoLista->ClearLines();
  // The step can be entered again after going back, so cards from the earlier reading are dropped
  // before the new one.
  FSiirto->Kortit().clear();
  try {
    // A file exception has its own handler ahead of the general one, so that the user is told the
    // file could not be opened instead of seeing the engine's message.
    FSiirto->LueTiedot();
  } catch (const TQuorFileException&) {
    TiedostoEiAuennut();
    SeuraavaEdellinenClick(EdellinenBtn);
    return;
  } catch (const Exception& e) {
    // A file the engine refuses (a record longer than its header): nothing
    // of it is kept.
    SiirtoVirhe(e);
    FSiirto->Kortit().clear();
    SeuraavaEdellinenClick(EdellinenBtn);
    return;
  }
  // Checked before any matching, so an empty source sends no request to the register.
  if (FSiirto->Kortit().empty()) {
    OptionRequest(LocText(10284, QStringLiteral("Siirtotiedostosta ei löydy siirrettäviä tietoja.")),
                  LocText(4467, QStringLiteral("Ei siirrettävää")), nullptr, 0, rqOk, false, IDI_ASTERISK, this);
    Sulje();
    return;
  }
  try {
    FSiirto->PoistaTyhjat();
    FSiirto->TaydennaSyottoapuKentat();
    FSiirto->Tunnista();
    FSiirto->LueSelkarTiedot();
    // Only this kind of transfer fills in its cards further, and it must do so before the two
    // filters go over them.
    if (auto* vrk = dynamic_cast<TToSelkarFromVrkSiirto*>(FSiirto.get())) vrk->TaydennaKortit();
    FSiirto->FilterVrkKentat();
    FSiirto->FilterSamat();
  } catch (const Exception& e) {
    // A refused or failed request: nothing has been compared, so nothing
    // can be saved; the user may try again from the previous step.
    SiirtoVirhe(e);
    FSiirto->Kortit().clear();
    SeuraavaEdellinenClick(EdellinenBtn);
    return;
  }
  TaytaSiirtoLista();
  PaivitaLukumaarat();
  // The source had cards, but after the filters no row is left in the list, so there is nothing to
  // change or add.
  if (SiirtoLista->UniqLineCount() == 0) {
    OptionRequest(LocText(4468, QStringLiteral("Siirtotiedoston tiedot täsmäävät täysin Selkarissa jo oleviin "
                                               "tietoihin.")),
                  LocText(4467, QStringLiteral("Ei siirrettävää")), nullptr, 0, rqOk, false, IDI_ASTERISK, this);
    Sulje();
  }
}

// Exact comparison applies only with the case-sensitive option on and a field of known,
// non-negative type other than 2 and 12. In all other cases, a missing definition included,
// CompareTextFi decides.
bool TToSelkarForm::Eroaa(const TKohdeKentta* Kohde, const QString& A, const QString& B) const {
  const TKenttaMaaritys* m = Kohde ? Kohde->KenttaMaaritys() : nullptr;
  if (FSiirto && FSiirto->Optiot().Sisaltaa(soCaseSens) && m && m->Tyyppi() != 2 && m->Tyyppi() != 12 &&
      m->Tyyppi() >= 0)
    return A != B;
  return CompareTextFi(A, B) != 0;
}

// Puts each incoming card on a parent line and the cards it would change on lines under it. It
// does more than display: it also sets Muuttuva on the values that differ, so it has to run before
// anything relies on that mark.
void TToSelkarForm::TaytaSiirtoLista() {
  SiirtoLista->ClearLines();
  if (!FSiirto) return;
  const bool monirivit = FSiirto->Optiot().Sisaltaa(soMonirivit);
  const auto& kortit = FSiirto->Kortit();
  for (size_t i = 0; i < kortit.size(); ++i) {
    VuzirSetProsentti(static_cast<int32_t>(i * 100 / kortit.size()));
    const TToKortti& kortti = *kortit[i];
    const int32_t rivi = static_cast<int32_t>(i) * 1000;
    // The parent line must be filled before its children, since they are compared with the text
    // read back from it.
    for (const auto& t : kortti.Tiedot())
      if (t->Kohde) SiirtoLista->Add(rivi, t->Kohde->Sarake(), t->Caption(), clWindowText);
    for (size_t k = 0; k < kortti.AliKortit().size(); ++k) {
      const int32_t alirivi = rivi + static_cast<int32_t>(k) + 1;
      for (const auto& v : kortti.AliKortit()[k]->Tiedot()) {
        if (!v->Kohde) continue;
        const int32_t sarake = v->Kohde->Sarake();
        // Blue stands for a value that is not marked as changing, green for a multi-line field
        // when the multi-line option is on, and red for a value that differs from the incoming
        // one.
        TColor vari = kSininen;
        QString vertailu = v->Caption();
        // Line breaks and character 11 become commas only in the copy used for comparing: "A", a
        // line break and "B" are compared as "A, B". The line shown below still gets the original
        // caption.
        vertailu.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
        vertailu.replace(QChar(11), QStringLiteral(", "));
        // A VrkKentta value is never compared or marked here and stays blue.
        if (!v->VrkKentta()) {
          // With the option on, a multi-line field counts as changing without any comparison.
          if (monirivit && v->Kohde->Multi()) {
            v->Muuttuva = true;
            vari = kVihrea;
          } else if (Eroaa(v->Kohde, vertailu, SiirtoLista->Get(rivi, sarake))) {
            v->Muuttuva = true;
            vari = kPunainen;
          }
        }
        SiirtoLista->Add(alirivi, sarake, QStringLiteral("   ") + v->Caption(), vari);
      }
      SiirtoLista->SetParentLine(alirivi, rivi);
    }
  }
}

// The counts come from the list, not from the transfer, so they follow the rows the user deletes.
// A kind with no rows gets its check box disabled.
void TToSelkarForm::PaivitaLukumaarat() {
  int32_t uusia = 0, muuttuvia = 0, useita = 0;
  SiirtoLista->GetInfo(uusia, muuttuvia, useita);
  FUudetLbl->SetCaption(QString::number(uusia));
  FMuuttuvatLbl->SetCaption(QString::number(muuttuvia));
  FUseatLbl->SetCaption(QString::number(useita));
  FUudetChk->SetEnabled(uusia > 0);
  FMuuttuvatChk->SetEnabled(muuttuvia > 0);
  FUseatChk->SetEnabled(useita > 0);
}

void TToSelkarForm::PaivitaNaytettavat() {
  TCursorScope kursori;
  SiirtoLista->SetNaytettavat(FUudetChk->Checked(), FMuuttuvatChk->Checked(), FUseatChk->Checked());
  PaivitaLukumaarat();
  Invalidate();
}

void TToSelkarForm::NaytaMouseUp(TObject*) {
  // The check boxes filter the list of step 5, so a click on them in another step does nothing.
  if (FVaihe == 5) PaivitaNaytettavat();
}

void TToSelkarForm::SiirtoListaDelete(TObject*) { PaivitaNaytettavat(); }

// Passes on the line numbers still in the list, so that cards the user deleted are filtered out
// before the links are looked up. FSiirto must exist. False means the error has been shown and the
// list of unknown values was not refilled.
bool TToSelkarForm::HaeTuntemattomat() {
  TToVuzir vuzir;
  const TIntegerArray numerot = SiirtoLista->GetNumerot();
  try {
    FSiirto->FilterPoistetut(std::vector<int32_t>(numerot.begin(), numerot.end()));
    FSiirto->EtsiLinkit();
  } catch (const Exception& e) {
    SiirtoVirhe(e);
    return false;
  }
  TaytaRemapLista();
  return true;
}

// ---------------------------------------------------------------------------
// Step 6: unknown values

void TToSelkarForm::TaytaRemapLista() {
  RemapLista->ClearLines();
  RemapLista->SetColCount(3);
  RemapLista->Column(0)->SetCaption(LocText(4456, QStringLiteral("Kenttä")));
  RemapLista->Column(1)->SetCaption(LocText(4455, QStringLiteral("Tieto")));
  RemapLista->Column(2)->SetCaption(LocText(4454, QStringLiteral("Tallentuu")));
  if (!FSiirto) return;
  const auto& t = FSiirto->Tuntemattomat();
  for (size_t i = 0; i < t.size(); ++i) {
    // The line number is the index in Tuntemattomat; RemapListaClick uses it to find the value
    // again.
    const int32_t n = static_cast<int32_t>(i);
    RemapLista->Add(n, 0, t[i]->Kohde ? t[i]->Kohde->MaaritysNimi() : QString(), clWindowText);
    RemapLista->Add(n, 1, t[i]->Data, clWindowText);
    // The column starts with blanks instead of an empty text, which is why RemapBoxChange trims it
    // before comparing.
    RemapLista->Add(n, 2, QString(15, QLatin1Char(' ')), clWindowText);
  }
  RemapLista->CountCaptionWidths(true);
}

// Field types -1 and -2 get a box that picks a card from another register, all other types a box
// of fixed choices. The box is made anew for each row, as the kind needed can change from one row
// to the next.
void TToSelkarForm::LuoRemapBox(int32_t Tyyppi) {
  delete FRemapLinkBox;
  FRemapLinkBox = nullptr;
  if (Tyyppi == -1 || Tyyppi == -2)
    FRemapLinkBox = new TQuorLinkBox(this);
  else
    FRemapLinkBox = new TQuorValintaBox(this);
  FRemapLinkBox->SetName(QStringLiteral("RemapLinkBox"));
  FRemapLinkBox->SetParent(ToSelkarFrame);
  const int vasen = UusiLabel->Left() + UusiLabel->Width() + ScaleByDpi(10);
  FRemapLinkBox->SetBounds(vasen, UusiLabel->Top() - ScaleByDpi(2),
                           ToSelkarFrame->ClientWidth() - ScaleByDpi(10) - vasen, FRemapLinkBox->Height());
  FRemapLinkBox->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FRemapLinkBox->OnKeyPress = [this](TObject*, QChar& Key) { RemapBoxKeyPress(Key); };
  FRemapLinkBox->SetOnGetList([this](const QString& Filter, const QString& Kanta, const QString& Muoto,
                                     const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
    RemapBoxGetList(Filter, Kanta, Muoto, Haku, Valittu, Lista);
  });
  FRemapLinkBox->OnChange = [this](TObject*) { RemapBoxChange(); };
  if (auto* linkki = dynamic_cast<TQuorLinkBox*>(FRemapLinkBox))
    linkki->OnLinkBoxKeyDown = [this](TObject* S, TVirtualKey&, TShiftState) { RemapBoxPickCard(S); };
  Application->ProcessMessages();
}

void TToSelkarForm::RemapBoxGetList(const QString& Filter, const QString& Kanta, const QString& Muoto,
                                    const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
  // Without a field format or a connection there is nothing to ask for, and Lista is left as it
  // was given.
  if (Muoto.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TCursorScope odotus;
  // The typed text is searched as the beginning of a value: "Hel" is sent as "Hel*".
  talk->HaeLinkCache(Kanta, FieldListToExpression(Muoto), Filter + QLatin1Char('*'), Valittu, 20, false, Lista, false,
                     -1, Haku);
}

void TToSelkarForm::RemapBoxPickCard(TObject* Sender) {
  auto* linkki = dynamic_cast<TQuorLinkBox*>(Sender);
  // Only the box in use now may receive the picked card.
  if (!linkki || linkki != FRemapLinkBox) return;
  TLinkPicker valitsin;
  valitsin.Caption = LocText(107, QStringLiteral("Valitse kortti"));
  valitsin.KantaNimi = linkki->Kanta();
  valitsin.HakuAakk = linkki->LinkMuoto();
  if (TPickOne* f = valitsin.PickForm()) CenterForm(f, this);
  valitsin.Pick();
  // Zero or less means that no card was picked.
  if (valitsin.PickIndex() <= 0) return;
  QString teksti = valitsin.PickText();
  while (!teksti.isEmpty() && teksti.back().isSpace()) teksti.chop(1);
  // The data is changed only when the card or its text differs, so picking the same card again
  // sets off no change. The picked text lost its trailing spaces above so that they do not count
  // as a difference.
  if (linkki->GetDataLink() != valitsin.PickIndex() || linkki->Text().trimmed() != teksti)
    linkki->ChangeData(IntToVarRaw(valitsin.PickIndex()));
}

void TToSelkarForm::RemapListaClick(TObject*) {
  const int rivi = RemapLista->ItemIndex();
  if (rivi < 0 || !FSiirto) return;
  const int32_t n = RemapLista->GetRiviIndex(rivi);
  const auto& t = FSiirto->Tuntemattomat();
  // The number is checked against the present list of unknown values before it is used as an
  // index.
  if (n < 0 || n >= static_cast<int32_t>(t.size())) return;
  // While this is null RemapBoxChange returns at once, so changes fired while the new box is being
  // set up are not saved as the user's choice. It is set again only when the box is ready.
  FRemapattava = nullptr;
  FRemapRivi = n;
  TTuntematonLinkki* linkki = t[static_cast<size_t>(n)].get();
  const TKenttaMaaritys* m = linkki->Kohde ? linkki->Kohde->KenttaMaaritys() : nullptr;
  // A value whose target has no definition is treated as type 2, which leads to a choice box
  // without any choices loaded.
  const int32_t tyyppi = m ? m->Tyyppi() : 2;
  LuoRemapBox(tyyppi);
  if (m) {
    if (auto* linkit = dynamic_cast<TQuorLinkBox*>(FRemapLinkBox)) {
      linkit->SetLinkKanta(m->LinkKanta());
      linkit->SetLinkMuoto(m->LinkMuoto());
    } else if (auto* valinnat = dynamic_cast<TQuorValintaBox*>(FRemapLinkBox)) {
      // The choices are loaded in the language of the user interface.
      valinnat->SetRolString(m->LocaleRolString(VaiheKieli()), QString());
    }
  }
  FRemapattava = linkki;
  if (FRemapLinkBox->CanFocus()) FRemapLinkBox->SetFocus();
}

void TToSelkarForm::RemapBoxKeyPress(QChar& Key) {
  // Enter moves on to the next unknown value, so the whole list can be gone through from the
  // keyboard. On the last row it does nothing more.
  if (Key != QChar(13)) return;
  // Clearing the character keeps the box from handling Enter itself.
  Key = QChar(0);
  const int rivi = RemapLista->ItemIndex();
  if (rivi >= 0 && rivi + 1 < RemapLista->LineCount()) {
    RemapLista->Lista()->ClearSelection();
    RemapLista->Lista()->SetItemIndex(rivi + 1);
    RemapLista->Lista()->SetSelected(rivi + 1, true);
    RemapListaClick(nullptr);
  }
}

void TToSelkarForm::RemapBoxChange() {
  if (!FRemapattava || !FRemapLinkBox) return;
  QByteArray d = FRemapLinkBox->GetData();
  const QString s = d.isEmpty() ? QString() : FRemapLinkBox->GetLineText(0);
  const QString nyt = RemapLista->Get(FRemapRivi, 2);
  if (s == nyt.trimmed()) return;
  const TKenttaMaaritys* m = FRemapattava->Kohde ? FRemapattava->Kohde->KenttaMaaritys() : nullptr;
  // For types 6 and 16 the box's data is turned into another form: the single byte 2 becomes the
  // text "1", and anything else becomes empty.
  if (m && (m->Tyyppi() == 6 || m->Tyyppi() == 16)) d = d == QByteArray(1, '\x02') ? QByteArray("1") : QByteArray();
  if (s != nyt) {
    RemapLista->Add(FRemapRivi, 2, s, clWindowText);
    RemapLista->Invalidate();
  }
  FRemapattava->RemapData = s;
  // One row of the list stands for every place where the same unknown value occurred, so the
  // choice is written to each of them and their unknown marks are cleared.
  for (const TTuntematonLinkkiTieto& t : FRemapattava->LinkkiTiedot) {
    t.Tieto->SetRiviData(t.Rivi, s, d);
    t.Tieto->SetTuntematon(t.Rivi, false);
  }
}

// ---------------------------------------------------------------------------
// Steps 7 and 8: the check and the save

void TToSelkarForm::NaytaYhteenveto() {
  TulosMemo->Lines()->Clear();
  int32_t uusia = 0, muuttuvia = 0, useita = 0;
  // The figures come from the transfer itself, not from the list of step 5. Without a transfer all
  // three are shown as zero.
  if (FSiirto) FSiirto->GetLukumaarat(uusia, muuttuvia, useita);
  TStrings* l = TulosMemo->Lines();
  l->Add(LocText(4453, QStringLiteral("Siirtotiedostosta vastaanotetaan:")));
  l->Add(QString());
  l->Add(LocText(4452, QStringLiteral("Uusia rekisterikortteja:")) + QLatin1Char(' ') + QString::number(uusia));
  l->Add(QString());
  l->Add(LocText(4451, QStringLiteral("Muuttuvia rekisterikortteja:")) + QLatin1Char(' ') +
         QString::number(muuttuvia));
  l->Add(QString());
  l->Add(LocText(4450, QStringLiteral("Muuttaa useita rekisterikortteja:")) + QLatin1Char(' ') +
         QString::number(useita));
}

bool TToSelkarForm::Tallenna() {
  if (!FSiirto) return false;
  TToVuzir vuzir;
  // Links still unknown at this point, those the user gave no value for in step 6, are dealt with
  // before the save begins.
  FSiirto->PoistaTuntemattomatLinkit();
  int32_t tulos = 0;
  try {
    // A refusal shows the server's messages itself.
    tulos = FSiirto->Tallenna();
  } catch (const Exception&) {
    Application->HandleException(this);
    return false;
  }
  // Kept on the form so that it can be read after the wizard has finished. It is set even when the
  // result is 0, but not after an exception.
  AinoaMuuttunut = FSiirto->AinoaMuuttunut();
  return tulos != 0;
}

// ---------------------------------------------------------------------------
// Search in the field list

bool TToSelkarForm::SearchEnabled() const { return FSearchEnabled && Kentat->Visible() && PopupMenu(); }

void TToSelkarForm::SetSearchEnabled(bool Value) {
  FSearchEnabled = Value;
  SetPopupMenu(Value ? EtsiPopupMenu : nullptr);
}

void TToSelkarForm::EtsiPopupMenuPopup(TObject*) { EtsiSeuraavaMenu->SetEnabled(!FSearchText.isEmpty()); }

void TToSelkarForm::EtsiMenuClick(TObject*) {
  if (!EtsiMenu->Enabled()) return;
  // The dialog edits a copy, so cancelling keeps the earlier search text and position.
  QString teksti = FSearchText;
  if (!AskText(LocText(3745, QStringLiteral("Etsi hakusanalla")), teksti, this)) return;
  FSearchText = teksti;
  FSearchIndex = 0;
  EtsiSeuraavaOsuma();
}

void TToSelkarForm::EtsiSeuraavaMenuClick(TObject*) {
  if (EtsiSeuraavaMenu->Enabled()) EtsiSeuraavaOsuma();
}

// Looks for the next match from FSearchIndex on and selects it. EtsiMenuClick starts from the top
// by setting the index to 0, while EtsiSeuraavaMenuClick goes on from where the last search
// stopped.
void TToSelkarForm::EtsiSeuraavaOsuma() {
  if (FSearchText.isEmpty()) return;
  // Text without an asterisk is found anywhere in a row: "nimi" becomes "*nimi*". Text with one is
  // used as typed, so "nimi*" matches only at the start.
  const QString maski = FSearchText.contains(QLatin1Char('*')) ? FSearchText : QStringLiteral("*%1*").arg(FSearchText);
  for (int i = FSearchIndex; i < Kentat->Count(); ++i) {
    if (!WildcardMatch(Kentat->Items()->Get(i), maski)) continue;
    Kentat->ClearSelection();
    Kentat->SetItemIndex(i);
    Kentat->SetSelected(i, true);
    if (Kentat->CanFocus()) Kentat->SetFocus();
    // The next search begins after this row, or it would find the same one again.
    FSearchIndex = i + 1;
    return;
  }
  // Reaching the end resets the position, so searching once more starts again from the first row.
  FSearchIndex = 0;
  OptionRequest(LocText(31577, QStringLiteral("Antamallasi hakusanalla ei löytynyt lisää osumia")), Caption(), nullptr,
                0, rqOk, false, IDI_ASTERISK, this);
}
