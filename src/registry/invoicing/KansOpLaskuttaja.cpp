/*
 * Bills students for completed courses, one saved invoice per course. The constructor loads the
 * billable course types and the accounts; TeeLaskut then walks the listed students with FHenkilo
 * as the current one. For that student KeraaSuoritukset picks the records, KurssinMaksut fills the
 * row lists from FKurssi, and TeeKurssiLasku writes those lists to the invoice, so the three must
 * run in that order. The new invoice number is stamped into the study record, which keeps a later
 * run from picking it again.
 */
#include "registry/invoicing/KansOpLaskuttaja.h"

#include <algorithm>
#include <cmath>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/StdCtrls.h"
#include "record/ArvCacheBase.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/invoicing/LaskuApu.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

TKanta* KansOpRekisteri(const char* Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QLatin1String(Nimi)) : nullptr;
}

}  // namespace

TKansOpLaskuttaja::TKansOpLaskuttaja() : FKurssiLista(std::make_unique<TKurssiLista>()) {
  FHinnat.SetDesimaalit(2);
  // The billable course types: those whose field 100 names the kind.
  if (TKanta* tyypit = KansOpRekisteri("KurType")) {
    std::unique_ptr<TRekKortti> k = tyypit->RekKorttiCreate();
    const int32_t lkm = tyypit->MaxKortteja();
    for (int32_t n = 1; n <= lkm; ++n) k->AddPrefetch(n);
    for (int32_t n = 1; n <= lkm; ++n) {
      if (!k->Read(n) || k->Get(100).isEmpty()) continue;
      TKurTypeLasku t;
      t.Numero = n;
      // A filled field 100 makes the type billable; the link value 1 further means that
      // accommodation is charged, which later decides between the two sets of upkeep rows.
      t.Majoitus = k->GetLink(100) == 1;
      FTyypit.push_back(t);
    }
  }
  if (TKanta* suor = KansOpRekisteri("OppSuor")) FSuorKortti = suor->RekKorttiCreate();
  TAkurssimaksu = VarRawToInt(KoulunKentta(480));
  TAyllapito = VarRawToInt(KoulunKentta(481));
  TAmajoitus = VarRawToInt(KoulunKentta(483));
  TAmuut = VarRawToInt(KoulunKentta(484));
}

TKansOpLaskuttaja::~TKansOpLaskuttaja() = default;

void TKansOpLaskuttaja::KalustaForm() {
  TYleinenTyyppiLaskuttaja::KalustaForm();
  // The prices come from the course's own data, so the common price field has no effect here.
  if (FEditHinta) FEditHinta->SetVisible(false);
  for (TCheckBox* b : {FEditRivitTaulukosta, FEditMaksuTaulu})
    if (b) b->SetVisible(false);
  FEditPerheale = LuoNumEdit(8, 260, 70, 0, LocText(4305, QStringLiteral("Perhealennus")));
  SovitaPerustiedot();
}

void TKansOpLaskuttaja::AsetaOletukset() {
  TYleinenTyyppiLaskuttaja::AsetaOletukset();
  FPerheale = laskuapu::Luku(KoulunKentta(462));
  if (FEditPerheale) FEditPerheale->SetData(FloatToRawStr(FPerheale));
}

void TKansOpLaskuttaja::LueForm() {
  TYleinenTyyppiLaskuttaja::LueForm();
  if (FEditPerheale) FPerheale = laskuapu::Luku(FEditPerheale->GetDataText());
}

const TKurTypeLasku* TKansOpLaskuttaja::Tyyppi(int32_t Numero) const {
  const auto it = std::find_if(FTyypit.begin(), FTyypit.end(), [Numero](const TKurTypeLasku& t) { return t.Numero == Numero; });
  // The pointer leads into FTyypit, which is filled in the constructor and not changed afterwards,
  // so it stays valid for the life of the invoicer.
  return it == FTyypit.end() ? nullptr : &*it;
}

bool TKansOpLaskuttaja::Laskutettava(TCustomSuoritus& S) {
  const TDateTime pvm = S.Pvm();
  if (pvm <= 0) return false;
  const int32_t arvosana = S.GetArvosana();
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  if (arvosana <= 0 || !arvosanat || !arvosanat->HuomioiKurssilaskutus(arvosana)) return false;
  if (S.GetOvLaskettu() || S.GetSuoritusLkm() != 1) return false;
  // The period's first and last days are billed.
  const double paiva = std::floor(pvm);
  // Whole days are compared, so a time of day does not drop the last day: with the period ending
  // at 100.0, a record dated 100.6 is floored to 100 and still belongs to it.
  if (paiva < std::floor(FAlkuPvm) || paiva > std::floor(FLoppuPvm)) return false;
  // A record that already carries an invoice is left out; TeeLaskut sets that mark once the
  // invoice is saved.
  return S.GetLasku() == 0;
}

void TKansOpLaskuttaja::KeraaSuoritukset() {
  FOppSuoritukset.clear();
  if (!FSuorKortti) return;
  // Cleared before reading, and the list above too, so that a student whose card cannot be read is
  // not billed for the previous student's courses.
  FSuorKortti->Clear();
  if (!FSuorKortti->Read(FHenkilo)) return;
  QByteArray pala;
  TCustomSuoritus s;
  for (int32_t kentta = FSuorKortti->GetFirst(pala); kentta > 0; kentta = FSuorKortti->GetNext(pala)) {
    s.SetArvPala(pala);
    if (!Laskutettava(s)) continue;
    if (const TKurTypeLasku* t = Tyyppi(s.GetTyyppi())) {
      TKurTypeLasku r;
      // Here Numero is the field of the study card, which is also the course number given to
      // GetKurssi; in FTyypit the same member holds the course type.
      r.Numero = kentta;
      r.Majoitus = t->Majoitus;
      FOppSuoritukset.push_back(r);
    }
  }
  // Nothing of the card changed: it is not written back (another user's
  // edit made meanwhile would be lost).
}

double TKansOpLaskuttaja::KurssinMaksut(bool Majoitus) {
  FHinnat.Clear();
  FTilit.Clear();
  FSelitteet.Clear();
  // An unknown course gives 0 with empty row lists, and TeeLaskut counts it as a warning instead
  // of invoicing it.
  if (!FKurssi) return 0;
  const QString nimi = FKurssi->KurssiNimi;
  auto rivi = [&](int32_t Tili, double Hinta) {
    FTilit.Add(Tili);
    FHinnat.Add(Hinta);
    FSelitteet.Add(nimi);
    return Hinta;
  };
  // The base fee and the other fees get a row when above 0, while the upkeep and accommodation
  // rows are added even at 0. With a base fee of 100, accommodation 50, full upkeep 30 and no
  // other fees, the result is three rows and 180.
  double summa = FKurssi->PerusHinta > 0 ? rivi(TAkurssimaksu, FKurssi->PerusHinta) : 0;
  if (Majoitus) {
    summa += rivi(TAmajoitus, FKurssi->MajoitusHinta);
    summa += rivi(TAyllapito, FKurssi->KokoHinta);
  } else {
    summa += rivi(TAyllapito, FKurssi->PuoliHinta);
  }
  if (FKurssi->MuutHinta > 0) summa += rivi(TAmuut, FKurssi->MuutHinta);
  return summa;
}

int32_t TKansOpLaskuttaja::TeeKurssiLasku(double Summa) {
  TMuutokset m;
  m.SetKanta(FKanta);
  m.SetKortti(-1);
  m.AddMuutosPvm(2, FPvmNyt);
  laskuapu::Teksti(m, 5, FKoulunNimi);
  laskuapu::Teksti(m, 6, FKoulu20);
  laskuapu::Teksti(m, 7, FKoulu21);
  laskuapu::Teksti(m, 8, FPankki);
  laskuapu::Teksti(m, 9, FTilinumero);
  if (FHenkilo > 0) m.AddMuutosLink(10, FHenkilo);
  if (FEraPaiva != 0) m.AddMuutosPvm(21, FEraPaiva);
  // The number is padded to six digits behind the year code: 42 becomes 000042. A longer number is
  // kept whole.
  const QString nro = FVuosiKoodi + MaaritaLaskuNro(0).rightJustified(6, QLatin1Char('0'));
  // The reference is made of the invoice number.
  FViiteNro = nro;
  const QString viite = MaaritaViiteNro();
  laskuapu::Teksti(m, 25, nro);
  laskuapu::Teksti(m, 26, viite);
  const int32_t tyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : FLaskutyyppi;
  if (tyyppi > 0) m.AddMuutosLink(36, tyyppi);
  m.AddMuutosBoolean(38, true);
  m.AddMuutosDecimal(40, RoundToDecimals(Summa, 2));
  // The surcharge is added after VAT and is not part of field 40: a net sum of 200 at 24 % with a
  // surcharge of 5 gives 248 + 5 = 253.
  m.AddMuutosDecimal(41, RoundToDecimals(Summa * (100 + FVeroprosentti) / 100 + FLaskutusLisa, 2));
  laskuapu::Teksti(m, 30, ErittelyTeksti());
  m.AddMuutosDecimal(85, FLaskutusLisa);
  laskuapu::Teksti(m, 90, FYhteysTieto);
  TLinkMulti kurssi;
  kurssi.Add(FKurssi ? FKurssi->Numero : 0);
  laskuapu::Multi(m, 100, kurssi.Data());
  // The three lists are parallel: row r of the accounts, prices and texts describes the same
  // charge.
  laskuapu::Multi(m, 300, FTilit.Data());
  laskuapu::Multi(m, 301, FHinnat.Data());
  laskuapu::Multi(m, 302, FSelitteet.Data());
  QString viesti;
  const int32_t n = TallennaLasku(m, viesti);
  // On a refused save the number is not listed as given, and the 0 returned makes the caller leave
  // the study record unstamped.
  if (n <= 0) {
    LisaaEpaonnistunut(QString::number(FHenkilo), viesti);
    return 0;
  }
  FAnnetutNrot << nro;
  if (!viite.isEmpty()) FAnnetutViitteet << viite;
  return n;
}

void TKansOpLaskuttaja::TeeLaskut() {
  NollaaAjo();
  if (!TarkistaTiedot()) return;
  if (!FLaskutusKanta) SetLaskutusKanta(KansOpRekisteri("OppHenk"));
  LueKoulunTiedot();
  if (!FKanta) {
    ShowMessageBox(LocText(0, QStringLiteral("Laskutus-rekisteriä ei ole, joten laskuja ei voi muodostaa.")),
                   LocText(4328, QStringLiteral("Laskujen siirto")), MB_OK | MB_ICONERROR);
    return;
  }
  FCardLista.clear();
  LueViitePohja();
  if (!HaeLaskutettavat()) return;
  FVaroLkm = 0;
  TKanta* suorKanta = KansOpRekisteri("OppSuor");
  for (const std::unique_ptr<TMaksuSuunnitelmaOppilas>& e : FCardLista) {
    FHenkilo = e->Kortti;
    if (FHenkilo <= 0) continue;
    KeraaSuoritukset();
    if (FOppSuoritukset.empty()) {
      ++FVaroLkm;
      continue;
    }
    // The stamps of the student's courses are gathered in one change set and saved together after
    // the course loop.
    TMuutokset suor;
    suor.SetKanta(suorKanta);
    suor.SetKortti(FHenkilo);
    TCustomSuoritus s;
    for (const TKurTypeLasku& r : FOppSuoritukset) {
      FKurssi = FKurssiLista->GetKurssi(r.Numero);
      const double summa = KurssinMaksut(r.Majoitus);
      if (summa <= 0) {
        ++FVaroLkm;
        continue;
      }
      const int32_t lasku = TeeKurssiLasku(summa);
      // A refused invoice leaves its course unbilled.
      if (lasku <= 0) continue;
      KirjaaLaskuKortille(FLaskutusKentta, lasku, false);
      LisaaLaskuNro(lasku);
      // FSuorKortti still holds this student's card from KeraaSuoritukset. The piece is taken from
      // it and only its invoice is changed, so the rest of the record is kept.
      s.SetArvPala(FSuorKortti->Get(r.Numero));
      s.SetLasku(lasku);
      suor.AddMuutos(r.Numero, s.ArvPala(), MuutosIgnore);
    }
    TallennaKorttiMuutokset(0);
    if (suor.Count() > 0 && suor.Save(false) == 0) suor.NaytaViestit();
    FKurssi = nullptr;
  }
  FHinnat.Clear();
  FTilit.Clear();
  FSelitteet.Clear();
  TarkistaTuplat();
  // The students billed: the listed ones less the warnings, so a student
  // with two invoiced courses counts once.
  NaytaYhteenveto(-1);
  FCardLista.clear();
}
