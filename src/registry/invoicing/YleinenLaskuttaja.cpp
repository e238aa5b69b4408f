/*
 * Turns the dialog's values into invoices, either through the base run or, when FMaksuTaulu is
 * set, through a run that makes one invoice per payer. The payer run first collects and splits the
 * rows of all students into FMaksajat, then saves an invoice for each entry, and last writes the
 * results to the students' cards. The type invoicer inherits both runs and replaces the checks and
 * the choice of invoice number. LueForm has to fill the price, type and other form values before
 * the checks and sums use them.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

// ---------------------------------------------------------------------------
// TYleinenLaskuttaja

TYleinenLaskuttaja::TYleinenLaskuttaja() = default;
TYleinenLaskuttaja::~TYleinenLaskuttaja() = default;

void TYleinenLaskuttaja::KalustaForm() {
  TLaskuttaja::KalustaForm();
  FEditHinta = LuoNumEdit(286, 100, 87, 0, LocText(4340, QStringLiteral("Veroton hinta")));
  FEditHinta->OnLineExit = [this](TObject* s) { HintaExit(s); };
}

void TYleinenLaskuttaja::LueForm() {
  TLaskuttaja::LueForm();
  // The surcharge is part of the price from here on: 100 typed with a surcharge of 5 gives FHinta
  // 105. A control that does not exist counts as 0.
  FHinta = (FEditHinta ? laskuapu::Luku(FEditHinta->GetData()) : 0) +
           (FEditLaskLisa ? laskuapu::Luku(FEditLaskLisa->GetData()) : 0);
  FViite = FEditViite ? FEditViite->GetDataText() : QString();
}

bool TYleinenLaskuttaja::TarkistaTiedot() {
  // When the amounts come from the plan, the table or a price field, the typed price says nothing
  // about a missing sum, so the base check decides.
  if (FHuomioiMaksuSuunnitelma || FRivitTaulukosta || FHintaKentasta) return TLaskuttaja::TarkistaTiedot();
  if ((FEditHinta && laskuapu::Luku(FEditHinta->GetData()) > 0) || AineLaskuttaja()) return true;
  if (ShowMessageBox(LocText(4269, QStringLiteral("Laskutettava summa puuttuu. Haluatko muodostaa laskut?")),
                     LocText(4264, QStringLiteral("Laskun summa puuttuu")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Reached after a yes to the question above; a no stops the run.
  FSalliNollaSumma = true;
  return true;
}

double TYleinenLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  if (Oppilas && (FHuomioiMaksuSuunnitelma || FRivitTaulukosta || FHintaKentasta)) {
    // A row price of 0 means not set yet. The dialog's price is stored in the student's entry, so
    // this call changes its argument and later calls return the same amount.
    if (Oppilas->RiviHinta == 0) Oppilas->RiviHinta = FHinta;
    return Oppilas->RiviHinta;
  }
  return FHinta;
}

double TYleinenLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  // The rows' own VAT (their taxed amounts, their accounts' percents) counts
  // only while the dialog's percent is 0; a dialog percent taxes the whole
  // price, surcharge and VAT-free rows included.
  if (FEritSelite && TBaseMulti::IsFilled(FRiviSelite) && FVeroprosentti == 0 && !FRivitTaulukosta)
    return RoundToDecimals(RivienVerollinenSumma(), 2);
  // Rows from the table bring their own taxed sum, so the dialog's percent is not applied to them.
  if (FRivitTaulukosta) return RoundToDecimals(OppilaanVerollinenSumma(Oppilas), 2);
  // The percent is added to 100 before multiplying: a net price of 200 at 24 percent gives 200 *
  // 124 / 100 = 248.
  return RoundToDecimals(VerotonSumma(Oppilas) * (FVeroprosentti + 100) / 100, 2);
}

void TYleinenLaskuttaja::TeeLaskut() {
  if (FMaksuTaulu)
    TeeMaksajaLaskut();
  else
    TLaskuttaja::TeeLaskut();
}

// Finds or creates the payer's entry, so that rows of several students paid by the same card
// gather on one invoice. The returned pointer stays valid while FMaksajat grows, because the
// vector holds unique_ptrs and the entries themselves do not move. Clearing FMaksajat ends it.
TMaksajaResurssi* TYleinenLaskuttaja::Maksaja(int32_t Kortti, const QString& Kanta) {
  for (const auto& m : FMaksajat)
    if (m->Kortti == Kortti) return m.get();
  auto m = std::make_unique<TMaksajaResurssi>();
  m->Kortti = Kortti;
  // This flag picks the account field below and, when the invoice is saved, the link field 57 or
  // 58.
  m->YhtKump = Kanta.compare(QStringLiteral("yhtkumppanit"), Qt::CaseInsensitive) == 0;
  // Without a session or a positive card number the entry is still made, with name, address and
  // account left empty.
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && Kortti > 0) {
    m->Nimi = talk->GetFieldText(Kanta, Kortti, 2);
    m->Henkilo.Nimi = m->Nimi;
    m->Henkilo.Lahiosoite = talk->GetFieldText(Kanta, Kortti, 8);
    m->Henkilo.Postiosoite = talk->GetFieldText(Kanta, Kortti, 9);
    m->Henkilo.Tili = talk->GetFieldText(Kanta, Kortti, m->YhtKump ? 35 : 131);
  }
  FMaksajat.push_back(std::move(m));
  return FMaksajat.back().get();
}

// Adds the given rows of one student to a payer. Each pair in Rivit holds a row number, counted
// from 1, and the percent of that row this payer takes.
void TYleinenLaskuttaja::AnnaRivit(TMaksajaResurssi* M, TMaksuSuunnitelmaOppilas* O, const QString& OppilaanNimi,
                                   const std::vector<std::pair<int32_t, double>>& Rivit) {
  M->OppKortit.push_back(O->Kortti);
  for (const auto& [i, osuus] : Rivit) {
    // A row of 200 with a share of 25 gives this payer 50; the taxed amount is then derived from
    // the share and not from the whole row.
    const double summa = O->EritHinta.GetRivi(i) * osuus / 100;
    const double verollinen = summa * AlvKerroin(O->EritTili.GetRivi(i), O->EritTuote.GetRivi(i));
    // The Erit lists run in parallel: entry n of each describes the same invoice row. Every pass
    // has to add one entry to each of them, or later rows would get another row's account or
    // product.
    M->EritHinta.Add(summa);
    M->EritVeroHinta.Add(verollinen);
    QString selite = O->Nimi.isEmpty() ? O->EritSelite.GetRivi(i) : O->Nimi;
    // A payer with Yritys set may get rows of several students, so the student's name is added to
    // tell them apart.
    if (M->Yritys) selite += QStringLiteral(" (") + OppilaanNimi + QLatin1Char(')');
    M->EritSelite.Add(selite);
    M->EritTili.Add(O->EritTili.GetRivi(i));
    M->EritKP.Add(O->EritKP.GetRivi(i));
    M->EritTuote.Add(O->EritTuote.GetRivi(i));
    M->EritTun1.Add(O->EritTun1.GetRivi(i));
    M->EritTun2.Add(O->EritTun2.GetRivi(i));
    M->EritTun3.Add(O->EritTun3.GetRivi(i));
    M->EritKpl.Add(O->EritKpl.GetRivi(i));
    M->EritAhinta.Add(O->EritAhinta.GetRivi(i));
    // The OT lists hold one total per student on this invoice, not one per row. FindRivi gives a
    // position counted from 1, so a positive result means the student already has a total.
    const int32_t r = M->OTOpp.FindRivi(O->Kortti);
    if (r > 0) {
      // Both total lists are rebuilt with the student's own entry raised and the others copied:
      // totals 40 and 60 with a new share of 10 for the second student become 40 and 70.
      TRahaMulti veroton, verollinenT;
      for (int32_t k = 1; k <= M->OTOpp.Count(); ++k) {
        veroton.Add(M->OTVeroton.GetRivi(k) + (k == r ? summa : 0));
        verollinenT.Add(M->OTVerollinen.GetRivi(k) + (k == r ? verollinen : 0));
      }
      M->OTVeroton.SetData(veroton.Data());
      M->OTVerollinen.SetData(verollinenT.Data());
    } else {
      M->OTOpp.Add(O->Kortti);
      M->OTVeroton.Add(summa);
      M->OTVerollinen.Add(verollinen);
    }
  }
}

void TYleinenLaskuttaja::JaaMaksajille(TMaksuSuunnitelmaOppilas* O) {
  if (!FOppKor || !FOppKor->Read(O->Kortti)) return;
  const QString oppilaanNimi = FOppKor->GetText(2) + QLatin1Char(' ') + FOppKor->GetText(3);
  const int32_t rivit = O->EritHinta.Count();
  // Holds the percent already given away for each row. The extra element lets it be indexed by row
  // numbers that start from 1.
  std::vector<double> annettu(static_cast<size_t>(rivit) + 1, 0);
  for (int32_t p = 1; p <= O->Laskutyypit.Count(); ++p) {
    const int32_t tyyppi = O->Laskutyypit.GetRivi(p);
    std::vector<std::pair<int32_t, double>> annettavat;
    // Each line of the payer table covers the rows of one invoice type. An empty share, read as 0,
    // means the payer takes them whole.
    int32_t osuus = O->MaksuOsuudet.GetRivi(p);
    if (osuus == 0) osuus = 100;
    for (int32_t i = 1; i <= rivit; ++i)
      if (O->EritTyyppi.GetRivi(i) == tyyppi) annettavat.emplace_back(i, osuus);
    // Skipped before Maksaja is called, so a line that matches no rows does not create a payer
    // with an empty invoice.
    if (annettavat.empty()) continue;
    TMaksajaResurssi* m = Maksaja(O->Maksajat.GetRivi(p), O->MaksKanta);
    AnnaRivit(m, O, oppilaanNimi, annettavat);
    // Several payers may share a type, so the shares of a row add up over the table's lines.
    for (const auto& a : annettavat) annettu[static_cast<size_t>(a.first)] += osuus;
  }
  std::vector<std::pair<int32_t, double>> omat;
  // What the payers did not take stays with the student: shares of 60 and 30 leave 10 percent. The
  // shares are whole numbers, so a sum of at most 99 means something is left; 100 or more leaves
  // nothing.
  for (int32_t i = 1; i <= rivit; ++i)
    if (annettu[static_cast<size_t>(i)] <= 99) omat.emplace_back(i, 100 - annettu[static_cast<size_t>(i)]);
  if (omat.empty()) return;
  // The student's own part is a new entry with the student as payer, its address taken from the
  // card read at the top.
  auto oma = std::make_unique<TMaksajaResurssi>();
  oma->Kortti = O->Kortti;
  oma->Yritys = false;
  oma->YhtKump = false;
  oma->Nimi = O->Nimi.isEmpty() ? oppilaanNimi : O->Nimi;
  oma->Henkilo.Nimi = oma->Nimi;
  oma->Henkilo.Lahiosoite = FOppKor->GetText(20);
  oma->Henkilo.Postiosoite = FOppKor->GetText(21);
  // Taken before the move below, which empties the unique_ptr.
  TMaksajaResurssi* m = oma.get();
  FMaksajat.push_back(std::move(oma));
  AnnaRivit(m, O, oppilaanNimi, omat);
}

void TYleinenLaskuttaja::TeeMaksajaLaskut() {
  NollaaAjo();
  TClientKannat* kannat = ClientKannat();
  TKanta* opp = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  if (!FLaskutusKanta) SetLaskutusKanta(opp);
  LueKoulunTiedot();
  if (FEditVero) FVeroprosentti = laskuapu::Luku(FEditVero->GetData());
  LueViitePohja();
  // These exits come before HaeEsiTiedot, so they have nothing to release; past this point the run
  // goes on to VapautaEsiTiedot at the end.
  if (!FKanta || !HaeLaskutettavat()) return;
  HaeEsiTiedot();
  FTallennaRekKortille = true;
  FOppKor = opp ? opp->RekKorttiCreate() : nullptr;
  // All students are split before the first invoice is saved, since a payer's invoice is complete
  // only when every student's rows are in. KokoaRivit is repeated until it returns false, and each
  // true result is one set of rows to split.
  for (const auto& e : FCardLista) {
    if (!e->RekKanta) e->RekKanta = FLaskutusKanta;
    FPoimintaPvmt.clear();
    while (e->Kortti > 0 && KokoaRivit(e.get())) JaaMaksajille(e.get());
  }
  FOppKor.reset();

  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t koulu = o ? o->KouluIdx() : 0;
  std::vector<int32_t> epaonnistuneetOppilaat;
  TMuutokset m;
  for (const auto& p : FMaksajat) {
    // The same change set serves every payer, so it is emptied first; otherwise a field skipped
    // for this payer would keep the previous one's value.
    m.Clear();
    m.SetKanta(FKanta);
    m.SetKortti(-1);
    double netto = 0, brutto = 0;
    for (int32_t i = 1; i <= p->EritHinta.Count(); ++i) {
      netto += p->EritHinta.GetRivi(i);
      // Tax is counted row by row, because accounts and products can differ within one invoice:
      // 100 at a factor of 1.24 and 50 at a factor of 1 give 174.
      brutto += p->EritHinta.GetRivi(i) * AlvKerroin(p->EritTili.GetRivi(i), p->EritTuote.GetRivi(i));
    }
    m.AddMuutosPvm(2, FPvmNyt);
    laskuapu::Teksti(m, 5, FKoulunNimi);
    laskuapu::Teksti(m, 6, FKoulu20);
    laskuapu::Teksti(m, 7, FKoulu21);
    laskuapu::Teksti(m, 8, FPankki);
    laskuapu::Teksti(m, 9, FTilinumero);
    laskuapu::Teksti(m, 11, p->Henkilo.Tili);
    // A student paying for themselves is linked in field 10; a payer with Yritys set is linked
    // further down in 57 or 58.
    if (!p->Yritys && p->Kortti > 0) m.AddMuutosLink(10, p->Kortti);
    // The account of the payer's own rows when they agree on one, else the
    // dialog's: a payer carries rows of several students.
    int32_t tili = p->EritTili.Count() > 0 ? p->EritTili.GetRivi(1) : 0;
    // Accounts 5, 5 and 7 end as 0, and no later row with a positive account can bring the value
    // back. The dialog's account is then used.
    for (int32_t i = 2; i <= p->EritTili.Count(); ++i)
      if (p->EritTili.GetRivi(i) != tili) tili = 0;
    if (tili <= 0) tili = RivinTaTili(nullptr);
    if (tili > 0) m.AddMuutosLink(12, tili);
    laskuapu::Teksti(m, 15, p->Nimi);
    laskuapu::Teksti(m, 16, p->Henkilo.Lahiosoite);
    laskuapu::Teksti(m, 17, p->Henkilo.Postiosoite);
    if (FEraPaiva != 0) m.AddMuutosPvm(21, FEraPaiva);
    if (FAlkuPvm != 0) m.AddMuutosPvm(23, FAlkuPvm);
    if (FLoppuPvm != 0) m.AddMuutosPvm(24, FLoppuPvm);
    // The invoice number is settled before the reference, because the type invoicer's
    // MaaritaLaskuNro may fill FViiteNro.
    const QString nro = MaaritaLaskuNro(0);
    const QString viite = MaaritaViiteNro();
    laskuapu::Teksti(m, 25, nro);
    laskuapu::Teksti(m, 26, viite);
    if (const int32_t t = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0; t > 0) m.AddMuutosLink(36, t);
    m.AddMuutosBoolean(38, true);
    // Totals of zero or below are left out of fields 40 and 41; a negative gross total is marked
    // with field 52 instead.
    if (netto > 0) m.AddMuutosDecimal(40, netto);
    if (brutto > 0) m.AddMuutosDecimal(41, brutto);
    if (brutto < 0) m.AddMuutosBoolean(52, true);
    if (p->Yritys && p->Kortti > 0) m.AddMuutosLink(p->YhtKump ? 57 : 58, p->Kortti);
    laskuapu::Multi(m, 80, p->OTOpp.Data());
    laskuapu::Multi(m, 81, p->OTVeroton.Data());
    laskuapu::Multi(m, 82, p->OTVerollinen.Data());
    m.AddMuutosDecimal(85, FLaskutusLisa);
    laskuapu::Teksti(m, 90, FYhteysTieto);
    laskuapu::Teksti(m, 30, ErittelyTeksti());
    if (koulu > 0) m.AddMuutosLink(150, koulu);
    laskuapu::Multi(m, 301, p->EritHinta.Data());
    laskuapu::Multi(m, 305, p->EritVeroHinta.Data());
    laskuapu::Multi(m, 302, p->EritSelite.Data());
    laskuapu::Multi(m, 300, p->EritTili.Data());
    laskuapu::Multi(m, 304, p->EritKP.Data());
    laskuapu::Multi(m, 306, p->EritTuote.Data());
    laskuapu::Multi(m, 240, p->EritTun1.Data());
    laskuapu::Multi(m, 241, p->EritTun2.Data());
    laskuapu::Multi(m, 242, p->EritTun3.Data());
    laskuapu::Multi(m, 307, p->EritAhinta.Data());
    laskuapu::Multi(m, 308, p->EritKpl.Data());
    QString viesti;
    p->LaskuKortti = TallennaLasku(m, viesti);
    // A failed save does not stop the run. The payer is listed with the message, and its students
    // are remembered so that their plan rows are not marked billed below.
    if (p->LaskuKortti <= 0) {
      LisaaEpaonnistunut(p->Nimi, viesti);
      epaonnistuneetOppilaat.insert(epaonnistuneetOppilaat.end(), p->OppKortit.begin(), p->OppKortit.end());
      continue;
    }
    // Numbers are recorded as given out after the save has succeeded; those of a failed invoice
    // are not added.
    if (!nro.isEmpty()) FAnnetutNrot << nro;
    if (!viite.isEmpty()) FAnnetutViitteet << viite;
    for (int32_t k : p->OppKortit) {
      // KirjaaLaskuKortille is not passed a student, so FHenkilo is set to each one carried by the
      // invoice before the call.
      FHenkilo = k;
      KirjaaLaskuKortille(FLaskutusKentta, p->LaskuKortti, false);
    }
    LisaaLaskuNro(p->LaskuKortti);
  }
  // The queue is not written: the students' cards get their invoices in
  // field 360 below, and its pieces, added on the first student's value,
  // must not reach another card through a later run.
  FMuutosData.clear();
  TarkistaTuplat();
  NaytaYhteenveto(FLaskujaKpl);

  // The students' cards: the invoices that carry them, and the plan rows
  // billed unless an invoice carrying the student could not be saved.
  if (opp && talk) {
    for (const auto& e : FCardLista) {
      for (const auto& p : FMaksajat) {
        if (p->LaskuKortti <= 0) continue;
        for (int32_t k : p->OppKortit)
          if (k == e->Kortti) e->Laskut2.Add(p->LaskuKortti);
      }
      const bool epaonnistui =
          std::find(epaonnistuneetOppilaat.begin(), epaonnistuneetOppilaat.end(), e->Kortti) !=
          epaonnistuneetOppilaat.end();
      // Without a billed plan row no invoice carries the student: its card
      // stays as it was (its invoice links too, which another user may be
      // changing).
      if (e->Laskut.FilledCount() == 0) continue;
      TMuutokset om;
      om.SetKanta(opp);
      om.SetKortti(e->Kortti);
      // If a student's rows went to two payers and one invoice failed, field 2032 is left alone
      // while field 360 still gets the link to the saved invoice.
      if (!epaonnistui) om.AddMuutos(2032, e->Laskut.Data(), MuutosIgnore);
      if (e->Laskut2.FilledCount() > 0) om.AddMuutos(360, e->Laskut2.Data(), MuutosIgnore);
      if (om.Count() > 0 && om.Save(false) == 0) om.NaytaViestit();
    }
  }
  FCardLista.clear();
  // With Kopioi checked, FHenkilo is kept and the choices below are emptied for the next invoice;
  // otherwise the current student is dropped.
  if (FLaskuForm && FLaskuForm->Kopioi->Checked()) {
    if (FEditTaTili) FEditTaTili->Clear();
    if (FEditLaskuTyyppi) FEditLaskuTyyppi->Clear();
    if (FEditErittely) FEditErittely->Clear();
    if (FEditMaksuSuunnitelma) FEditMaksuSuunnitelma->SetChecked(false);
    FLaskutyyppi = 0;
  } else {
    FHenkilo = -1;
  }
  // Maksajat() is empty after a completed run, so pointers to its entries must not be kept past
  // this point.
  FMaksajat.clear();
  VapautaEsiTiedot();
}

// ---------------------------------------------------------------------------
// TYleinenTyyppiLaskuttaja

TYleinenTyyppiLaskuttaja::TYleinenTyyppiLaskuttaja() {
  FLaskuNrot.clear();
  FTammervaLaskuNro = 0;
}

void TYleinenTyyppiLaskuttaja::KalustaForm() {
  TYleinenLaskuttaja::KalustaForm();
  if (FLaskuForm) FLaskuForm->TabErittely->SetTabVisible(false);
  if (FEditAlkuPvm) FEditAlkuPvm->SetWidth(ScaleByDpi(70));
  if (FEditLoppuPvm) {
    FEditLoppuPvm->SetWidth(ScaleByDpi(70));
    FEditLoppuPvm->SetLeft(ScaleByDpi(84));
  }
  if (FEditHinta && FEditVero) FEditHinta->SetLeft(FEditVero->Left());
  if (FEditLaskuTyyppi && FLaskuForm) {
    // The parent is changed before the bounds are set, since the position is relative to the
    // parent.
    FEditLaskuTyyppi->SetParent(FLaskuForm->LaskuFrame);
    FEditLaskuTyyppi->SetBounds(ScaleByDpi(160), ScaleByDpi(220), ScaleByDpi(210), FEditLaskuTyyppi->Height());
  }
}

void TYleinenTyyppiLaskuttaja::LueForm() {
  TYleinenLaskuttaja::LueForm();
  FTyyppiNum = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0;
}

// Replaces the general check without calling it, so a missing price raises no question here. A
// date of 0 means that the field was not filled.
bool TYleinenTyyppiLaskuttaja::TarkistaTiedot() {
  const QString otsikko = LocText(4326, QStringLiteral("Laskua ei muodostettu"));
  if (FAlkuPvm == 0 || FLoppuPvm == 0) {
    ShowMessageBox(LocText(4327, QStringLiteral("Laskutuksen alku- tai päättymispäivä puuttuu.")), otsikko, MB_OK);
    return false;
  }
  // Automatic numbering looks for the highest number within the type, so it cannot work without
  // one.
  if (FAutoNumerointi && FTyyppiNum <= 0) {
    ShowMessageBox(LocText(4325, QStringLiteral("Laskun tyyppi puuttuu.")), otsikko, MB_OK);
    return false;
  }
  return true;
}

// Gives the next invoice number of the school. The first call searches the register for the
// highest number, and later calls count on from the value kept in FLaskuNrot.
QString TYleinenTyyppiLaskuttaja::MaaritaLaskuNro(int32_t Koulu) {
  const int32_t valinta = FEditAutoNrot ? FEditAutoNrot->GetDataLink() : 0;
  const bool tammerva = TammervaNumerointi();
  if (!FAutoNumerointi && !tammerva && valinta == anEi) return ManuaalinenLaskuNro();
  // The stored value is the last number given, raised before use: with 1500 as the highest found,
  // the first call returns 1501 and the next 1502.
  for (auto& [k, nro] : FLaskuNrot)
    if (k == Koulu) return QString::number(++nro);
  const QString tyypit = QStringLiteral("laskutyypit");
  QString koodi = FCache->Get(tyypit, QStringLiteral("K90"), FTyyppiNum, 0).trimmed();
  if (tammerva) {
    bool ok = false;
    // A code that is not a whole number of at least 1 is dropped, and the number is formed from
    // the year code alone.
    if (koodi.toInt(&ok) < 1 || !ok) koodi.clear();
    // The second argument shrinks by the length of the code: a two-digit code gives 6, no code
    // gives 8.
    return TammervaLaskuNro(FVuosiKoodi + koodi, 8 - static_cast<int32_t>(koodi.size()));
  }
  QString haku = QStringLiteral("K1=%B0%");
  if (Koulu >= 1) haku += QStringLiteral(" AND K10^K15^V1=\"%1\"").arg(Koulu);
  // Types that share a code in K90 also share one number series; a type without a code is searched
  // by its own link.
  haku += koodi.isEmpty() ? QStringLiteral(" AND K36^V1=\"%1\"").arg(FTyyppiNum)
                          : QStringLiteral(" AND K36^K90=\"%1\"").arg(koodi);
  if (IsYesText(FCache->Get(tyypit, QStringLiteral("K91"), FTyyppiNum, 0))) haku.prepend(QStringLiteral("#ALL#"));
  // Keeps the search within the year's series: a year code of 25 looks for numbers above 25000000.
  if (FAutoNumerointi) haku += QStringLiteral(" AND K25>\"%1\"").arg(FVuosiKoodi + QStringLiteral("000000"));
  FHaettuNrot = true;
  FTyypinHaku = haku;
  // An already set FViiteNro is kept, so the reference base is not fetched again.
  if ((valinta == anLaskuJaViite || valinta == anViite || FAutoNumerointi) && FViiteNro.isEmpty())
    HaeViitePohja(haku);
  if (valinta == anLaskuJaViite || valinta == anLasku || FAutoNumerointi) {
    const int64_t suurin = SuurinLaskuNro(haku, FAutoNumerointi);
    FLaskuNrot.emplace_back(Koulu, suurin + 1);
    const QString tulos = QString::number(suurin + 1);
    // When no reference base was found, the invoice number serves as one.
    if (FViiteNro.isEmpty()) FViiteNro = tulos;
    return tulos;
  }
  // Reached when the choice does not include automatic invoice numbers, also when just the
  // reference is automatic.
  return ManuaalinenLaskuNro();
}
