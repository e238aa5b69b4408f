/*
 * Bills students for their subjects on one of four bases: teaching time, number of subjects, a
 * term fee or a fixed price per subject. HaeEsiTiedot has to go through the whole batch first,
 * because the sibling discount rests on its family counts. For each student VerotonSumma then
 * reads the card, has Aine turn subjects into itemised rows and adds the fees, leaving the net sum
 * in FVeroton, the rows in FNykOpp and the messages in FViestit. VerollinenSumma and
 * ErittelyTeksti read that state, so they belong after it and before the next student.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/AineLaskuttaja.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

TAineLaskuttaja::TAineLaskuttaja() = default;
TAineLaskuttaja::~TAineLaskuttaja() = default;

void TAineLaskuttaja::KalustaForm() {
  // The base class builds its controls first, since the rest of the method hides and moves them.
  TYleinenLaskuttaja::KalustaForm();
  if (FLaskuForm) FLaskuForm->TabErittely->SetTabVisible(false);
  for (TCheckBox* b : {FEditRivitTaulukosta, FEditMaksuTaulu})
    if (b) b->SetVisible(false);
  FEditKirjMaksu = LuoNumEdit(8, 220, 103, 0, LocText(4306, QStringLiteral("Kirjaamismaksu")));
  FEditPerheale = LuoNumEdit(224, 220, 120, 0, LocText(4305, QStringLiteral("Perhealennus")));
  FEditTyyppi = LuoValintaBox(8, 260, 210, 0, LocText(4304, QStringLiteral("Laskutuksen tyyppi")));
  // The chosen entry's number goes to TyyppiChange, which compares it with the al constants, so
  // the order of these texts has to agree with their values.
  FEditTyyppi->SetRolString(laskuapu::Valinnat({LocText(4303, QStringLiteral("Opetusajan mukaan")),
                                               LocText(4302, QStringLiteral("Aineiden lukumäärän mukaan")),
                                               LocText(4295, QStringLiteral("Lukukausilaskutus")),
                                               LocText(4257, QStringLiteral("Aineilla kiinteä hinta"))}),
                            QString());
  FEditTyyppi->SetComboStyle(csDropDownList);
  FEditTyyppi->SetData(IntToVarRaw(alOpetusaika));
  FEditTyyppi->OnChange = [this](TObject*) { TyyppiChange(FEditTyyppi->GetDataLink()); };
  if (FEditVero) FEditVero->SetLeft(FEditVero->Left() + ScaleByDpi(94));
  if (FEditHinta && FEditLaskuNro) FEditHinta->SetLeft(FEditLaskuNro->Left() + FEditLaskuNro->Width() + ScaleByDpi(7));
  // Aligned only after the price field has been moved to its final place.
  if (FEditHinta) FEditPerheale->SetLeft(FEditHinta->Left());
  FEditKirjMaksu->SetTop(FEditKirjMaksu->Top() + ScaleByDpi(80));
  FEditKirjMaksu->SetOrigTop(FEditKirjMaksu->Top());
  // Set before TyyppiChange, which builds the price caption from it.
  FHintaCap = LocText(4301, QStringLiteral("Ainemaksu"));
  // For teaching time both this call and AsetaOletukset take the price from field 461, so the form
  // opens with one consistent price.
  TyyppiChange(alOpetusaika);
  AsetaOletukset();
  SovitaPerustiedot();
}

void TAineLaskuttaja::AsetaOletukset() {
  FKirjaamisMaksu = laskuapu::Luku(KoulunKentta(460));
  FHintaPerKpl = laskuapu::Luku(KoulunKentta(461));
  FPerhealennus = laskuapu::Luku(KoulunKentta(462));
  FLaskutettavaTuntiMin = RawStrToIntDef(KoulunKentta(463).trimmed(), 0);
  // A missing, unreadable or zero unit becomes 15 minutes, which also keeps the division in Aine
  // from having a zero divisor.
  if (FLaskutettavaTuntiMin == 0) FLaskutettavaTuntiMin = 15;
  if (FEditHinta) FEditHinta->SetData(FloatToRawStr(FHintaPerKpl));
  if (FEditKirjMaksu) FEditKirjMaksu->SetData(FloatToRawStr(FKirjaamisMaksu));
  if (FEditPerheale) FEditPerheale->SetData(FloatToRawStr(FPerhealennus));
}

void TAineLaskuttaja::TyyppiChange(int32_t B) {
  // Subject count and fixed price share field 464, and an unknown type has no field and gets the
  // price 0. Changing the type replaces a price typed in the form.
  const int32_t kentta = B == alOpetusaika ? 461 : B == alAineLkm || B == alKiinteaHinta ? 464 : B == alLukukausi ? 465 : 0;
  FHintaPerKpl = kentta > 0 ? laskuapu::Luku(KoulunKentta(kentta)) : 0;
  if (FEditHinta) {
    FEditHinta->SetData(FloatToRawStr(FHintaPerKpl));
    if (B == alOpetusaika)
      FEditHinta->SetCaption(FHintaCap + LocText(4294, QStringLiteral(" (min)")));
    else if (B == alAineLkm || B == alKiinteaHinta)
      FEditHinta->SetCaption(FHintaCap + LocText(4293, QStringLiteral(" (lkm)")));
    else if (B == alLukukausi)
      FEditHinta->SetCaption(LocText(4292, QStringLiteral("Lukukausimaksu")));
  }
  FLaskutusTyyppi = B;
}

// What is typed in the form overrides the school's defaults, and a field that was not created
// leaves its default in force. The billing type is not read here, as the combo's OnChange keeps it
// up to date.
void TAineLaskuttaja::LueForm() {
  TYleinenLaskuttaja::LueForm();
  if (FEditHinta) FHintaPerKpl = laskuapu::Luku(FEditHinta->GetData());
  if (FEditKirjMaksu) FKirjaamisMaksu = laskuapu::Luku(FEditKirjMaksu->GetData());
  if (FEditPerheale) FPerhealennus = laskuapu::Luku(FEditPerheale->GetData());
}

void TAineLaskuttaja::HaeEsiTiedot() {
  FHuoltajat.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  const QString opp = QStringLiteral("OppHenk");
  for (const auto& e : FCardLista) {
    // The loop runs on the shared member FHenkilo and leaves the last card in it, so it has to be
    // set again before VerotonSumma reads a student's card.
    FHenkilo = e->Kortti;
    if (!talk || FHenkilo <= 0) continue;
    const int32_t huoltaja = VarRawToInt(talk->GetField(opp, FHenkilo, 105));
    // Only a student with a guardian in field 105 and something in field 298 counts towards a
    // family.
    if (huoltaja <= 0 || talk->GetField(opp, FHenkilo, 298).isEmpty()) continue;
    auto it = std::find_if(FHuoltajat.begin(), FHuoltajat.end(),
                           [huoltaja](const auto& h) { return h->Kortti == huoltaja; });
    if (it == FHuoltajat.end()) {
      auto h = std::make_unique<TZoderivHuoltaja>();
      h->Kortti = huoltaja;
      h->Oppilas = FHenkilo;
      it = FHuoltajat.insert(FHuoltajat.end(), std::move(h));
    }
    ++(*it)->Counter;
  }
  // A family with a single child to bill gets no discount.
  for (size_t i = FHuoltajat.size(); i-- > 0;) {
    // From here on Counter is no longer a number of children but tells whether the family's
    // full-price child has been billed. Three siblings give 3, which becomes 0; the first one
    // billed sets it to 1 and the other two get the discount. Going backwards keeps the remaining
    // indexes valid when an entry is erased.
    if (FHuoltajat[i]->Counter > 1)
      FHuoltajat[i]->Counter = 0;
    else
      FHuoltajat.erase(FHuoltajat.begin() + static_cast<std::ptrdiff_t>(i));
  }
  FMLuokkaCap = LocText(4296, QStringLiteral("Alennus"));
}

// After HaeEsiTiedot these are just the guardians with at least two children in the batch.
std::vector<int32_t> TAineLaskuttaja::Perheet() const {
  std::vector<int32_t> out;
  for (const auto& h : FHuoltajat) out.push_back(h->Kortti);
  return out;
}

void TAineLaskuttaja::VapautaEsiTiedot() {
  TYleinenLaskuttaja::VapautaEsiTiedot();
  FHuoltajat.clear();
}

// The four lists run in parallel, so each row has to be added to all of them. FNykOpp must be set,
// which VerotonSumma does first.
void TAineLaskuttaja::LisaaRivi(const QString& Selite, double Hinta, double Verollinen, int32_t Tuote) {
  FNykOpp->EritSelite.Add(Selite);
  FNykOpp->EritHinta.Add(Hinta);
  FNykOpp->EritVeroHinta.Add(Verollinen);
  FNykOpp->EritTuote.Add(Tuote);
}

// Adds the row and the message for one subject and returns its units: the minutes when billing by
// time, otherwise 1, and 0 when there is no subject to bill.
int32_t TAineLaskuttaja::Aine(int32_t Aine, int32_t Minuutit, int32_t Laji, double Kerroin) {
  if (Aine <= 0) return 0;
  const QString aineet = QStringLiteral("ainekoodit");
  const QString nimi = FCache->Get(aineet, QStringLiteral("K3&K2"), Aine, 0);
  double hinta = laskuapu::Luku(StrToRaw(FCache->Get(aineet, QStringLiteral("K20"), Aine, 0)));
  // A subject without a price of its own takes the general one. This value is used only in the
  // fixed price branch below.
  if (hinta == 0) hinta = FHintaPerKpl;
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t tuote = talk ? VarRawToInt(talk->GetField(aineet, Aine, 173)) : 0;
  int32_t pituus = 1;
  QString jatke;
  if (FLaskutusTyyppi == alOpetusaika) {
    pituus = Minuutit;
    jatke = Format(QStringLiteral(" %d min"), {pituus});
  }
  // With time billing a subject without minutes gets neither a row nor a message.
  if (pituus <= 0) return 0;
  const QString laji = Laji == 1   ? LocText(4300, QStringLiteral("Pääaine"))
                       : Laji == 2 ? LocText(4299, QStringLiteral("Sivuaine"))
                                   : LocText(4281, QStringLiteral("Yleisaine"));
  const QString rivi = Format(QStringLiteral("%s: %s%s"), {laji, nimi, jatke});
  if (FViestit) FViestit->append(rivi);
  double summa = 0;
  switch (FLaskutusTyyppi) {
    // Only full units are billed: 50 minutes with a unit of 15 gives 3, and at a price of 10 with
    // the factor 0.5 the row is 15.
    case alOpetusaika: summa = (pituus / FLaskutettavaTuntiMin) * FHintaPerKpl * Kerroin; break;
    case alAineLkm: summa = FHintaPerKpl * Kerroin; break;
    case alLukukausi: summa = FHintaPerKpl; break;
    default:
      summa = hinta * Kerroin;
      // Prices differ from subject to subject here, so VerotonSumma cannot multiply units by one
      // price and uses this running sum instead.
      FSiirtoSumma += summa;
      break;
  }
  if (summa > 0)
    LisaaRivi(rivi, summa, summa * AlvKerroin(0, tuote), tuote);
  else
    LisaaRivi(rivi, 0, 0, tuote);
  return pituus;
}

double TAineLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas* R) {
  FNykOpp = R;
  // The sum and the messages start afresh for each student; without this the previous student's
  // would be carried over.
  FSiirtoSumma = 0;
  FViestit.emplace();
  FRekKortti = FLaskutusKanta ? FLaskutusKanta->RekKorttiCreate() : nullptr;
  if (FRekKortti && !FRekKortti->Read(FHenkilo)) FRekKortti->Clear();
  TRekKortti* k = FRekKortti.get();
  // Both helpers answer with empty or 0 when there is no card, so the code below needs no null
  // tests.
  auto kentta = [k](int32_t N) { return k ? k->Get(N) : QByteArray(); };
  auto linkki = [k](int32_t N) { return k ? k->GetLink(N) : 0; };
  double kerroin = 0;
  switch (FLaskutusTyyppi) {
    case alOpetusaika: FViestit->append(LocText(4298, QStringLiteral("Laskutusperuste: opetusaika"))); break;
    case alAineLkm: FViestit->append(LocText(4297, QStringLiteral("Laskutusperuste: aineiden lukumäärä"))); break;
    case alKiinteaHinta: FViestit->append(LocText(4256, QStringLiteral("Laskutusperuste: aineen hinta"))); break;
    case alLukukausi: {
      FViestit->append(LocText(4290, QStringLiteral("Laskutusperuste: lukukausimaksu")));
      TVuDerovuTalk* talk = SelkarTalk();
      TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
      const int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
      // Text that is not a number gives 0 and leaves the taxed price equal to the net price. With
      // 10, a fee of 200 becomes 220.
      const int32_t p =
          FCache->Get(QStringLiteral("kouluntiedot"), QStringLiteral("K473^K30^K30"), koulu, 0).trimmed().toInt();
      LisaaRivi(LocText(4292, QStringLiteral("Lukukausimaksu")), FHintaPerKpl, FHintaPerKpl * (p / 100.0 + 1),
                RawStrToIntDef(KoulunKentta(473).trimmed(), 0));
      break;
    }
    default: break;
  }
  bool perheale = false;
  if (FLaskutusTyyppi != alLukukausi) {
    // Class 1 pays the full price and class 2 half. Any other value, a missing one included, keeps
    // the factor 0 and is shown as a 100 % discount.
    const int32_t luokka = linkki(365);
    if (luokka == 1) {
      kerroin = 1;
    } else if (luokka == 2) {
      kerroin = 0.5;
      FViestit->append(FMLuokkaCap + QStringLiteral(": 50%"));
    } else {
      FViestit->append(FMLuokkaCap + QStringLiteral(": 100%"));
    }
    if (!kentta(298).isEmpty()) {
      const int32_t huoltaja = linkki(105);
      auto it = std::find_if(FHuoltajat.begin(), FHuoltajat.end(),
                             [huoltaja](const auto& h) { return h->Kortti == huoltaja; });
      // Families with a single child were removed in HaeEsiTiedot, so a match means siblings in
      // this batch. The billing order decides which of them pays in full.
      if (it != FHuoltajat.end()) {
        if ((*it)->Counter < 1) {
          (*it)->Counter = 1;
        } else {
          perheale = true;
          const QString ale = LocText(4305, QStringLiteral("Perhealennus"));
          FViestit->append(Format(QStringLiteral("%s: %f €"), {ale, RoundToDecimals(FPerhealennus, 2)}));
          int32_t tuote = linkki(366);
          // The student's own product goes first, and the school's field 474 is the fallback.
          if (tuote == 0) tuote = RawStrToIntDef(KoulunKentta(474).trimmed(), 0);
          // The discount is a negative row, so it also lowers the taxed sum that VerollinenSumma
          // adds up from the rows.
          LisaaRivi(ale, -FPerhealennus, -FPerhealennus * AlvKerroin(0, tuote), tuote);
        }
      }
    }
  }
  int32_t yksikot = 0;
  if (FLaskutusTyyppi == alLukukausi) {
    yksikot = 1;
  } else {
    // Minutes typed with decimals count as whole minutes.
    const auto minuutit = [&kentta](int32_t Kentta) {
      return static_cast<int32_t>(std::trunc(laskuapu::Luku(kentta(Kentta))));
    };
    yksikot += Aine(linkki(180), minuutit(2500), 1, kerroin);
    const int32_t sivut[] = {181, 182, 183};
    const int32_t sivuMinuutit[] = {2510, 2511, 2512};
    for (int i = 0; i < 3; ++i) yksikot += Aine(linkki(sivut[i]), minuutit(sivuMinuutit[i]), 2, kerroin);
    // The general subjects have no minutes, so they are counted only when billing goes by number
    // or by price.
    if (FLaskutusTyyppi == alAineLkm || FLaskutusTyyppi == alKiinteaHinta) {
      TLinkMulti yleiset;
      yleiset.SetData(kentta(2520));
      for (int32_t r = 1; r <= yleiset.Count(); ++r) yksikot += Aine(yleiset.GetRivi(r), 0, 3, kerroin);
    }
  }
  double summa = 0;
  if (yksikot > 0) {
    switch (FLaskutusTyyppi) {
      case alOpetusaika: summa = (yksikot / FLaskutettavaTuntiMin) * FHintaPerKpl * kerroin; break;
      // Three subjects at 20 with the factor 0.5 make 30.
      case alAineLkm: summa = yksikot * FHintaPerKpl * kerroin; break;
      case alLukukausi: summa = yksikot * FHintaPerKpl; break;
      default: summa = FSiirtoSumma; break;
    }
  }
  // The discount can take the sum to 0 but not below it: 30 less 50 gives 0. The fees below are
  // added afterwards and are not reduced by it.
  if (perheale && summa > 0) summa = std::max(0.0, summa - FPerhealennus);
  // An empty field 296 means the registration fee has not been billed yet. It is charged even when
  // the subjects come to 0.
  if (kentta(296).isEmpty() && FKirjaamisMaksu > 0) {
    summa += FKirjaamisMaksu;
    const QString kirj = LocText(4306, QStringLiteral("Kirjaamismaksu"));
    FViestit->append(Format(QStringLiteral("%s: %f €"), {kirj, RoundToDecimals(FKirjaamisMaksu, 2)}));
    int32_t tuote = linkki(367);
    if (tuote == 0) tuote = FKirMaksuTuote;
    LisaaRivi(kirj, FKirjaamisMaksu, FKirjaamisMaksu, tuote);
    // Marked billed with the invoice, so that a refused save bills the fee
    // again next time.
    LisaaKorttiMuutos(296, DateToPvmRaw(FPvmNyt), true);
  }
  // The billing surcharge comes last and only on top of something to bill, so an empty invoice
  // stays at 0.
  if (summa > 0 && FLaskutusLisa > 0) {
    const QString lisa = LocText(4358, QStringLiteral("Laskutuslisä"));
    FViestit->append(Format(QStringLiteral("%s: %f €"), {lisa, RoundToDecimals(FLaskutusLisa, 2)}));
    LisaaRivi(lisa, FLaskutusLisa, FLaskutusLisa, 0);
    summa += FLaskutusLisa;
  }
  FVeroton = summa;
  // Only the card is let go here; the rows, the messages and FVeroton are still needed by the
  // calls that follow.
  FRekKortti.reset();
  return summa;
}

double TAineLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas*) {
  // A common tax rate, when set, is applied to the whole net sum: 200 at 10 % gives 220. Otherwise
  // the rows' own taxed prices are added up, so FNykOpp must still be the student VerotonSumma
  // last handled.
  if (FVeroprosentti != 0) return RoundToDecimals(FVeroton * (FVeroprosentti + 100) / 100, 2);
  double summa = 0;
  if (FNykOpp)
    for (int32_t r = 1; r <= FNykOpp->EritVeroHinta.Count(); ++r) summa += FNykOpp->EritVeroHinta.GetRivi(r);
  return RoundToDecimals(summa, 2);
}

QString TAineLaskuttaja::ErittelyTeksti() {
  QString t = TYleinenLaskuttaja::ErittelyTeksti();
  if (FViestit) {
    if (!t.isEmpty()) t += QStringLiteral("\r\n");
    t += FViestit->join(QStringLiteral("\r\n"));
    // The messages are handed out once. A second call returns the base text alone until
    // VerotonSumma fills them again.
    FViestit.reset();
  }
  return t;
}
