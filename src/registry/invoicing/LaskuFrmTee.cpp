// The invoice run: one card of "Laskutus" per invoice, the rows from the
// dialog or from the student's payment plan, the marks written back on the
// source cards, and the run's summary.
#include <algorithm>
#include <optional>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/LaskuFrm.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Turns the chosen cards into saved invoices. TeeLaskut drives the run: for each person it calls
// KokoaRivit until no round of rows is left, numbers the invoice, writes its fields into one
// reused change set and saves it as a new card. After a successful save MerkitseLaskutetut queues
// the changes to the person's own card and sends them at once. The round's rows travel in the
// person object, the remaining pick dates in FPoimintaPvmt and the current person in FHenkilo,
// which must be set before names, links and card changes are handled. NaytaYhteenveto finally
// reports what was saved, skipped or refused.
bool OnKanta(TKanta* Kanta, const char* Nimi) {
  return Kanta && Kanta->Nimi().compare(QLatin1String(Nimi), Qt::CaseInsensitive) == 0;
}

// Writes nothing for 0 or a negative number, so an unset choice leaves the field out of the
// invoice instead of storing a link to no card.
void LaskuLinkki(TMuutokset& M, int32_t Kentta, int32_t Kortti) {
  if (Kortti > 0) M.AddMuutosLink(Kentta, Kortti);
}

void LaskuPvm(TMuutokset& M, int32_t Kentta, TDateTime Pvm) {
  if (Pvm != 0) M.AddMuutosPvm(Kentta, Pvm);
}

}  // namespace

// ---------------------------------------------------------------------------
// Amounts, names and lookups

double TLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas*) { return 0; }

// With 25.5 percent a net sum of 100 becomes 125.50. The base VerotonSumma returns 0, so an
// invoicer must override one of the two to get a total here.
double TLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  return RoundToDecimals(VerotonSumma(Oppilas) * (100 + FVeroprosentti) / 100, 2);
}

// Returns the multiplier from net to gross, for example 1.14 for 14 percent. An account decides
// alone: the product is looked at when there is no account, not when the account's rate is 0.
double TLaskuttaja::AlvKerroin(int32_t Tili, int32_t Tuote) {
  double p = 0;
  if (Tili > 0) {
    const QString tilit = QStringLiteral("tatilit");
    p = laskuapu::Luku(FCache->Get(tilit, QStringLiteral("K32"), Tili, 0));
    if (p == 0) {
      const double p30 = laskuapu::Luku(FCache->Get(tilit, QStringLiteral("K30"), Tili, 0));
      // K30 stands in for an empty K32 when it is below 100; a value such as 255 is not taken as a
      // percentage and the factor stays 1.
      p = p30 < 100 ? p30 : 0;
    }
  } else if (Tuote > 0) {
    const QString tn = QStringLiteral("tnimike");
    p = laskuapu::Luku(FCache->Get(tn, QStringLiteral("K30^K32"), Tuote, 0));
    if (p == 0) {
      const double p30 = laskuapu::Luku(FCache->Get(tn, QStringLiteral("K30^K30"), Tuote, 0));
      p = p30 < 100 ? p30 : 0;
    }
  }
  return 1 + p / 100;
}

double TLaskuttaja::RivienVerollinenSumma() {
  // The sum is kept in FVerollinenRiveilta, where 0 means not yet counted. Whoever changes the
  // FRivi fields must also zero it, or the old sum is returned.
  if (FVerollinenRiveilta != 0) return FVerollinenRiveilta;
  TRahaMulti verottomat, verolliset;
  verottomat.SetData(FRiviVeroton);
  verolliset.SetData(FRiviVerollinen);
  TLinkMulti tilit, tuotteet;
  tilit.SetData(FRiviTaTili);
  tuotteet.SetData(FRiviTuote);
  const int32_t rivit = std::max(verottomat.Count(), verolliset.Count());
  double summa = 0;
  for (int32_t r = 1; r <= rivit; ++r) {
    const double verollinen = verolliset.GetRivi(r);
    // A gross amount given on the row wins; a net amount is multiplied by its factor otherwise.
    // Net 100 with no gross and a factor of 1.255 adds 125.5.
    summa += verollinen != 0 ? verollinen
                             : verottomat.GetRivi(r) * AlvKerroin(tilit.GetRivi(r), tuotteet.GetRivi(r));
  }
  FVerollinenRiveilta = summa;
  return summa;
}

// Sums the collected rows with tax and without rounding. A row with an empty text is left out,
// even if it has a price.
double TLaskuttaja::OppilaanVerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  if (!Oppilas) return 0;
  double summa = 0;
  for (int32_t r = 1; r <= Oppilas->EritSelite.Count(); ++r)
    if (!Oppilas->EritSelite.GetRivi(r).isEmpty())
      summa += Oppilas->EritHinta.GetRivi(r) * AlvKerroin(Oppilas->EritTili.GetRivi(r), Oppilas->EritTuote.GetRivi(r));
  return summa;
}

// The account of the plan row collected last goes before the one chosen in the dialog.
int32_t TLaskuttaja::RivinTaTili(TMaksuSuunnitelmaOppilas* Oppilas) {
  if (Oppilas && Oppilas->RiviTATili > 0) return Oppilas->RiviTATili;
  return FEditTaTili ? FEditTaTili->GetDataLink() : 0;
}

// Takes the product's name in the language FAsKieli (2 reads K10, 3 K11, others K9) and falls back
// to K2 when that name is empty.
QString TLaskuttaja::TuotteenNimi(int32_t Tuote) {
  const QString tn = QStringLiteral("tnimike");
  const char* kentta = FAsKieli == 2 ? "K10" : FAsKieli == 3 ? "K11" : "K9";
  QString nimi = FCache->Get(tn, QString::fromLatin1(kentta), Tuote, 0);
  if (nimi.isEmpty()) nimi = FCache->Get(tn, QStringLiteral("K2"), Tuote, 0);
  return nimi;
}

// Maps the code of the person's language to the numbers TuotteenNimi uses: "sv" is 2, "en" is 3,
// and an unknown or missing code is 1.
int32_t TLaskuttaja::HenkilonKieli(int32_t Kortti) {
  if (!FLaskutusKanta) return 1;
  const QString kieli = FCache->Get(FLaskutusKanta->Nimi(), QStringLiteral("K43^K3"), Kortti, 0).trimmed().toLower();
  return kieli == QLatin1String("sv") ? 2 : kieli == QLatin1String("en") ? 3 : 1;
}

// The register name is lower-cased in the key, so "OppHenk" and "opphenk" share an entry. An empty
// answer is remembered too, but without a connection nothing is stored and the next call asks
// again.
QByteArray TLaskuttaja::LinkitettyKentta(const QString& Kanta, int32_t Kortti, int32_t Kentta) {
  const auto avain = std::make_tuple(Kanta.toLower(), Kortti, Kentta);
  if (const auto it = FLinkitetytKentat.find(avain); it != FLinkitetytKentat.end()) return it->second;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return {};
  return FLinkitetytKentat[avain] = talk->GetField(Kanta, Kortti, Kentta);
}

int32_t TLaskuttaja::KoulutusohjelmanTuote(TMaksuSuunnitelmaOppilas* E) {
  if (!SelkarTalk() || !E || E->Kortti <= 0) return 0;
  const QString opp = QStringLiteral("opphenk");
  const int32_t ohjelma = FCache->Get(opp, QStringLiteral("K228^V1"), E->Kortti, 0).trimmed().toInt();
  if (ohjelma <= 0) return 0;
  const QString ohjelmat = QStringLiteral("koulohjelmat");
  TLinkMulti tuotteet, avaimet;
  // Field 60 lists products, and the same row of field 62 or 61 holds the key each belongs to.
  // When 62 has rows, the key is the first row of the student's field 15, else the student's field
  // 220 is matched against 61. Keys 3 and 7 with products 40 and 41 give product 41 for a student
  // whose key is 7.
  tuotteet.SetData(LinkitettyKentta(ohjelmat, ohjelma, 60));
  avaimet.SetData(LinkitettyKentta(ohjelmat, ohjelma, 62));
  int32_t avain = 0;
  if (avaimet.Count() > 0) {
    TLinkMulti koulut;
    koulut.SetData(LinkitettyKentta(opp, E->Kortti, 15));
    avain = koulut.GetRivi(1);
  } else {
    avaimet.SetData(LinkitettyKentta(ohjelmat, ohjelma, 61));
    avain = VarRawToInt(LinkitettyKentta(opp, E->Kortti, 220));
  }
  const int32_t r = avaimet.FindRivi(avain);
  return r > 0 ? tuotteet.GetRivi(r) : 0;
}

void TLaskuttaja::HaeNimiJaOsoite(const QString& KantaNimi, QString& Nimi, QString& Lahiosoite,
                                  QString& Postiosoite) {
  Nimi.clear();
  Lahiosoite.clear();
  Postiosoite.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || FHenkilo <= 0) return;
  const QString k = KantaNimi.toLower();
  // The field numbers differ by register: x is the name part tried before field 3, s and p the two
  // address lines. Zero means no such field, so an unlisted register still gets a name but no
  // address.
  int32_t x = 0, s = 0, p = 0;
  if (k == QLatin1String("opthenk") || k == QLatin1String("henkilokunta")) {
    x = 5, s = 8, p = 9;
  } else if (k == QLatin1String("hakijat")) {
    x = 4, s = 30, p = 31;
  } else if (k == QLatin1String("huoltaja")) {
    x = 3, s = 5, p = 6;
  } else if (k == QLatin1String("opphenk")) {
    s = 20, p = 21;
  }
  auto teksti = [&](int32_t Kentta) { return Kentta > 0 ? talk->GetFieldText(KantaNimi, FHenkilo, Kentta) : QString(); };
  QString etu = teksti(x);
  if (etu.isEmpty()) etu = teksti(3);
  Nimi = (teksti(2).trimmed() + QLatin1Char(' ') + etu).trimmed();
  Lahiosoite = teksti(s);
  Postiosoite = teksti(p);
  // The other address pair is used when both lines are empty; with one of them filled the pair is
  // kept, so lines of two addresses are never mixed.
  if (k == QLatin1String("hakijat") && Lahiosoite.isEmpty() && Postiosoite.isEmpty()) {
    Lahiosoite = teksti(20);
    Postiosoite = teksti(21);
  }
}

// ---------------------------------------------------------------------------
// Rows of a person's next invoice

bool TLaskuttaja::KokoaRivit(TMaksuSuunnitelmaOppilas* E) {
  // This flag ends the person's loop in TeeLaskut.
  if (E->RivitKasitelty) return false;
  // Without either row mode the invoice comes from the dialog: the first call returns true and the
  // second false, giving the person one invoice.
  if (!FHuomioiMaksuSuunnitelma && !FRivitTaulukosta) {
    E->RivitKasitelty = true;
    return true;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  const bool opp = OnKanta(FLaskutusKanta, "OppHenk");
  const QString oppNimi = QStringLiteral("OppHenk");
  if (opp) {
    FPerheAlennusPros = RawStrToIntDef(talk->GetField(oppNimi, E->Kortti, 293), 0);
    FAsKieli = HenkilonKieli(E->Kortti);
  }
  TKanta* oppKanta = opp ? FLaskutusKanta : nullptr;
  if (!oppKanta) {
    TClientKannat* kannat = ClientKannat();
    oppKanta = kannat ? kannat->FindRekByName(oppNimi) : nullptr;
  }
  std::unique_ptr<TRekKortti> kortti = oppKanta ? oppKanta->RekKorttiCreate() : nullptr;
  if (!kortti || !kortti->Read(E->Kortti)) return false;
  TOppLaskuData plan;
  plan.Init(kortti.get());
  // The invoiced dates are read from the card when no round is pending. Between rounds the list in
  // memory is kept, since it holds the marks of the rounds already handled.
  if (FPoimintaPvmt.empty()) E->Laskut.SetData(kortti->Get(2032));
  E->LaskutEnnenKierrosta = E->Laskut.Data();
  E->KierroksenRivit.clear();
  E->Laskut2.SetData(kortti->Get(360));
  if (!kortti->Get(8001).isEmpty()) {
    E->Maksajat.SetData(kortti->Get(8001));
    E->MaksKanta = QStringLiteral("tyossaopp");
  } else {
    E->Maksajat.SetData(kortti->Get(8003));
    E->MaksKanta = QStringLiteral("yhtkumppanit");
  }
  E->MaksuOsuudet.SetData(kortti->Get(8002));
  E->Laskutyypit.SetData(kortti->Get(8000));
  if (!FPoimintaPvmt.empty()) {
    E->ClearRivit();
  } else {
    E->PoimintaPvmt.SetData(kortti->Get(2039));
    for (int32_t r = 1; r <= plan.Pvm1.Count(); ++r) {
      if (E->Laskut.GetRivi(r) != 0) continue;
      // Collects the distinct pick dates of rows not yet invoiced, one round for each. The empty
      // date goes first and the others keep the plan's order: 5, 0, 5, 3 gives 0, 5, 3.
      const TDateTime d = E->PoimintaPvmt.GetRivi(r);
      if (std::find(FPoimintaPvmt.begin(), FPoimintaPvmt.end(), d) != FPoimintaPvmt.end()) continue;
      if (d == 0)
        FPoimintaPvmt.insert(FPoimintaPvmt.begin(), d);
      else
        FPoimintaPvmt.push_back(d);
    }
  }
  E->RiviHinta = 0;
  bool tulos = false;
  const QString tn = QStringLiteral("tnimike");
  // A row with no payment type may be billed; with one, the type's K55 must say yes.
  auto maksuTyyppiKay = [&](int32_t Tyyppi) {
    return Tyyppi <= 0 || IsYesText(FCache->Get(QStringLiteral("maksutyypit"), QStringLiteral("K55"), Tyyppi, 0));
  };
  const TDateTime ensimmainen = FPoimintaPvmt.empty() ? 0 : FPoimintaPvmt.front();
  // Optional, because 0 is itself a valid pick date and could not tell that no row has been taken
  // yet.
  std::optional<TDateTime> kierros;
  for (int32_t r = 1; r <= plan.Pvm1.Count(); ++r) {
    double q = plan.OppKohtKpl.GetRivi(r);
    // A missing quantity counts as one, which also keeps the division below from dividing by zero.
    if (q == 0) q = 1;
    double a = plan.Hinta.GetRivi(r);
    double u = 0;
    const int32_t tuote = plan.Tuote.GetRivi(r);
    // A price on the row is the whole row's price: 300 for 3 pieces makes the unit price 100.
    // Without one, the unit price is sought from the row, then from the plan's price for the
    // product, then from the product's K40, and multiplied: 40 for 3 pieces makes 120.
    if (a != 0) {
      u = a / q;
    } else {
      u = plan.OppKohtAhinta.GetRivi(r);
      if (u <= 0) {
        const int32_t i = plan.OppKohtNimike.FindRivi(tuote);
        if (tuote > 0 && i > 0) u = plan.OppKohtHinta.GetRivi(i);
      }
      if (u <= 0 && tuote > 0) u = laskuapu::Luku(FCache->Get(tn, QStringLiteral("K40"), tuote, 0));
      a = u * q;
    }
    QString t = plan.Selite.GetRivi(r);
    // An empty text is replaced by the product's name; with AddSelite set the name is put before
    // the row's own text.
    if (t.isEmpty() || plan.AddSelite.GetRivi(r)) {
      const QString nimi = TuotteenNimi(tuote);
      t = t.isEmpty() ? nimi : nimi + QLatin1Char(' ') + t;
    }
    const TDateTime laskutus = plan.Pvm1.GetRivi(r);
    const TDateTime loppu = plan.Pvm2.GetRivi(r);
    const int32_t maksuTyyppi = plan.MaksuTyyppi.GetRivi(r);
    const bool ohitettu = std::find(E->OhitetutRivit.begin(), E->OhitetutRivit.end(), r) != E->OhitetutRivit.end();
    // A row is due when it has a billing date that has come, its end date is empty or not yet
    // past, and it is neither invoiced nor passed over. Both end days are included.
    const bool avoin = laskutus != 0 && E->Laskut.GetRivi(r) == 0 && !ohitettu && FPvmNyt >= laskutus &&
                       (loppu == 0 || loppu >= FPvmNyt) && maksuTyyppiKay(maksuTyyppi);
    // Adds one row to the parallel columns that KirjoitaRivit later writes as separate fields.
    // They must grow together, since a row's values are joined by position alone.
    auto lisaa = [&](double Hinta) {
      E->EritHinta.Add(Hinta);
      E->EritTili.Add(plan.Tilit.GetRivi(r));
      E->EritSelite.Add(t);
      E->EritKP.Add(plan.KPt.GetRivi(r));
      E->EritTun1.Add(plan.Tun1.GetRivi(r));
      E->EritTun2.Add(plan.Tun2.GetRivi(r));
      E->EritTun3.Add(plan.Tun3.GetRivi(r));
      E->EritTuote.Add(tuote);
      TPvmMulti uusi;
      // Rebuilds the list of invoiced dates with today on row r, lengthening it when needed: with
      // two rows stored and r = 4 the result has four. The mark keeps the row from being collected
      // again, and reaches the card through MerkitseLaskutetut.
      for (int32_t i = 1; i <= std::max(E->Laskut.Count(), r); ++i) uusi.Add(i == r ? FPvmNyt : E->Laskut.GetRivi(i));
      E->Laskut.SetData(uusi.Data());
      E->KierroksenRivit.push_back(r);
      E->EritTyyppi.Add(plan.LaskuTyyppi.GetRivi(r));
      E->EritKpl.Add(q);
      E->EritAhinta.Add(u);
    };
    if (FHuomioiMaksuSuunnitelma) {
      if (!avoin || plan.LaskuTyyppi.GetRivi(r) != FLaskutyyppi) continue;
      // A round is the rows of one pick date: rows of later pick dates are
      // the next calls' rounds.
      if (kierros && plan.PPvmt.GetRivi(r) != *kierros) continue;
      E->RiviHinta += a;
      E->RiviMaksuTyyppi = maksuTyyppi;
      E->RiviTATili = plan.Tilit.GetRivi(r);
      lisaa(a);
      E->PoimintaPvmt.Add(plan.PPvmt.GetRivi(r));
      tulos = true;
      // Without round billing each plan row makes an invoice of its own, so the search stops at
      // the first due row and the next call finds the following one.
      if (!FKierroksenRivit) break;
      kierros = plan.PPvmt.GetRivi(r);
      continue;
    }
    if (FRivitTaulukosta) {
      // In this mode an invoice takes the due rows whose pick date is the first one still waiting.
      if (!avoin || plan.PPvmt.GetRivi(r) != ensimmainen) continue;
      const double f = AlvKerroin(plan.Tilit.GetRivi(r), tuote);
      if (tuote > 0 && FPerheAlennusPros > 0 && IsYesText(FCache->Get(tn, QStringLiteral("K51"), tuote, 0))) {
        // The discount comes off before tax is added: 200 with 10 percent becomes 180, and a
        // factor of 1.255 makes the gross 225.90. The text is extended before lisaa runs, because
        // that reads t.
        a = a * (1 - FPerheAlennusPros / 100.0);
        t += QStringLiteral(" (") + LocText(4247, QStringLiteral("Sisaralennus"), FAsKieli) + QLatin1Char(' ') +
             QString::number(FPerheAlennusPros) + QStringLiteral("%)");
      }
      E->RiviHinta += a;
      E->EritVeroHinta.Add(f * a);
      lisaa(a);
      tulos = true;
    }
  }
  // The round's date is used up whether or not a row was due on it. The person is finished when no
  // date remains and this last round collected something.
  if (!FPoimintaPvmt.empty()) FPoimintaPvmt.erase(FPoimintaPvmt.begin());
  E->RivitKasitelty = FPoimintaPvmt.empty() && E->EritHinta.FilledCount() > 0;
  return tulos;
}

// ---------------------------------------------------------------------------
// The queue of source-card changes

void TLaskuttaja::LisaaKorttiPala(int32_t Kentta, const QByteArray& Pala, bool Pakota) {
  // Unless forced, a change is queued just when writing to the person's card has been chosen.
  if (!Pakota && !FTallennaRekKortille) return;
  auto it = std::find_if(FMuutosData.begin(), FMuutosData.end(), [Kentta](const auto& m) { return m.first == Kentta; });
  if (it == FMuutosData.end()) it = FMuutosData.insert(FMuutosData.end(), {Kentta, QByteArray()});
  // A field's first piece starts from what the card already holds, so the save extends the list:
  // 11 and 12 on the card plus 15 are saved as three rows. FHenkilo must be the right person by
  // now.
  if (it->second.isEmpty() && FLaskutusKanta)
    if (TVuDerovuTalk* talk = SelkarTalk()) it->second = talk->GetField(FLaskutusKanta->Nimi(), FHenkilo, Kentta);
  TCustomMulti m;
  m.SetData(it->second);
  m.Add(Pala);
  it->second = m.Data();
}

void TLaskuttaja::KirjaaLaskuKortille(int32_t Kentta, int32_t Kortti, bool Pakota) {
  LisaaKorttiPala(Kentta, IntToVarRaw(Kortti), Pakota);
}

void TLaskuttaja::LisaaKorttiMuutos(int32_t Kentta, const QByteArray& Data, bool Pakota) {
  if (!Pakota && !FTallennaRekKortille) return;
  // Replaces the queued value of the whole field, unlike LisaaKorttiPala, which appends to it.
  for (auto& [k, d] : FMuutosData)
    if (k == Kentta) {
      d = Data;
      return;
    }
  FMuutosData.emplace_back(Kentta, Data);
}

void TLaskuttaja::TallennaKorttiMuutokset(int32_t Kortti) {
  if (!FMuutosData.empty() && FLaskutusMuutos) {
    FLaskutusMuutos->Clear();
    FLaskutusMuutos->SetKanta(FLaskutusKanta);
    FLaskutusMuutos->SetKortti(Kortti != 0 ? Kortti : FHenkilo);
    // Empty data is skipped, so a field cannot be emptied through this queue.
    for (const auto& [k, d] : FMuutosData)
      if (k > 0 && !d.isEmpty()) FLaskutusMuutos->AddMuutos(k, d, MuutosIgnore);
    if (FLaskutusMuutos->Count() > 0) {
      if (FLaskutusMuutos->Save(false) == 0) FLaskutusMuutos->NaytaViestit();
    }
    FLaskutusMuutos->Clear();
  }
  // The queue is emptied after a refused save too; changes left in it would go to the next
  // person's card.
  FMuutosData.clear();
}

void TLaskuttaja::LisaaLaskuNro(int32_t Kortti) {
  FLaskuNroRivi.push_back(Kortti);
  ++FLaskujaKpl;
}

void TLaskuttaja::LisaaEpaonnistunut(const QString& Nimi, const QString& Viesti) {
  FEpaonnistuneet << (Viesti.isEmpty() ? Nimi : Nimi + QStringLiteral(": ") + Viesti);
}

int32_t TLaskuttaja::TallennaLasku(TMuutokset& M, QString& Viesti) {
  Viesti.clear();
  const int32_t n = M.Save(false);
  if (n > 0) return n;
  // The message is copied before the list is cleared, and the clearing keeps it from showing up
  // with the next invoice, which uses the same change set.
  Viesti = M.Viestit()->Text().trimmed();
  M.Viestit()->Clear();
  return 0;
}

// ---------------------------------------------------------------------------
// Writing an invoice card

void TLaskuttaja::LueKoulunTiedot() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Without a known school the name is read from card 1.
  const int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
  FKoulunNimi = talk ? talk->GetFieldText(QStringLiteral("KoulunTiedot"), koulu, 2) : QString();
  FKoulu20 = RawToStr(KoulunKentta(20));
  FKoulu21 = RawToStr(KoulunKentta(21));
  FKoulu4200 = RawToStr(KoulunKentta(4200));
  FKoulu4201 = RawToStr(KoulunKentta(4201));
  FKirMaksuTuote = RawStrToIntDef(KoulunKentta(471), 0);
}

void TLaskuttaja::KirjoitaRivit(TMuutokset& M, TMaksuSuunnitelmaOppilas* E, bool Keratyt) {
  // Both branches write the same row fields, the first from the person's collected rows and the
  // second from the dialog. Field 303 comes from the dialog alone, 307 and 308 from collected rows
  // alone.
  if (Keratyt && E) {
    laskuapu::Multi(M, 300, E->EritTili.Data());
    laskuapu::Multi(M, 301, E->EritHinta.Data());
    laskuapu::Multi(M, 302, E->EritSelite.Data());
    laskuapu::Multi(M, 240, E->EritTun1.Data());
    laskuapu::Multi(M, 241, E->EritTun2.Data());
    laskuapu::Multi(M, 242, E->EritTun3.Data());
    laskuapu::Multi(M, 304, E->EritKP.Data());
    laskuapu::Multi(M, 305, E->EritVeroHinta.Data());
    laskuapu::Multi(M, 306, E->EritTuote.Data());
    laskuapu::Multi(M, 307, E->EritAhinta.Data());
    laskuapu::Multi(M, 308, E->EritKpl.Data());
    return;
  }
  laskuapu::Multi(M, 300, FRiviTaTili);
  laskuapu::Multi(M, 301, FRiviVeroton);
  laskuapu::Multi(M, 302, FRiviSelite);
  laskuapu::Multi(M, 240, FRiviTun1);
  laskuapu::Multi(M, 241, FRiviTun2);
  laskuapu::Multi(M, 242, FRiviTun3);
  laskuapu::Multi(M, 304, FRiviKustPaikka);
  laskuapu::Multi(M, 303, FRiviKorollinen);
  laskuapu::Multi(M, 305, FRiviVerollinen);
  laskuapu::Multi(M, 306, FRiviTuote);
}

void TLaskuttaja::KirjoitaLaskunAlku(TMuutokset& M, TMaksuSuunnitelmaOppilas* E) {
  M.AddMuutosPvm(2, FPvmNyt);
  laskuapu::Teksti(M, 5, FKoulunNimi);
  laskuapu::Teksti(M, 6, FKoulu20);
  laskuapu::Teksti(M, 7, FKoulu21);
  laskuapu::Teksti(M, 48, FKoulu4200);
  laskuapu::Teksti(M, 49, FKoulu4201);
  laskuapu::Teksti(M, 8, FPankki);
  laskuapu::Teksti(M, 9, FTilinumero);
  // The person's own register goes before the run's, as one run may hold cards of several. It
  // decides which link field is written, and a register not named below gives none.
  TKanta* kanta = E && E->RekKanta ? E->RekKanta : FLaskutusKanta;
  if (OnKanta(kanta, "OppHenk"))
    LaskuLinkki(M, 10, FHenkilo);
  else if (OnKanta(kanta, "OptHenk"))
    LaskuLinkki(M, 55, FHenkilo);
  else if (OnKanta(kanta, "Henkilokunta"))
    LaskuLinkki(M, 56, FHenkilo);
}

void TLaskuttaja::TeeLaskut() {
  NollaaAjo();
  if (!FLaskutusKanta) SetLaskutusKanta(ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("OppHenk")) : nullptr);
  LueKoulunTiedot();
  if (FEditVero) FVeroprosentti = laskuapu::Luku(FEditVero->GetDataText());
  LueViitePohja();
  if (!FKanta) {
    ShowMessageBox(LocText(0, QStringLiteral("Laskutus-rekisteriä ei ole, joten laskuja ei voi muodostaa.")),
                   LocText(4328, QStringLiteral("Laskujen siirto")), MB_OK | MB_ICONERROR);
    return;
  }
  // A refusal here ends the run before anything is numbered or saved, and without a summary.
  if (!HaeLaskutettavat()) return;
  HaeEsiTiedot();
  TMuutokset m;
  m.SetKanta(FKanta);
  for (const std::unique_ptr<TMaksuSuunnitelmaOppilas>& e : FCardLista) {
    FVaroita = true;
    if (!e->RekKanta) e->RekKanta = FLaskutusKanta;
    // The dates belong to one person; left over from the previous one, they would make KokoaRivit
    // skip reading this card's own.
    FPoimintaPvmt.clear();
    bool laskutettu = false;
    while (e->Kortti > 0) {
      const QByteArray laskutEnnen = e->Laskut.Data();
      if (!KokoaRivit(e.get())) break;
      m.Clear();
      m.SetKanta(FKanta);
      // Card -1 makes the save create a new card.
      m.SetKortti(-1);
      // Set before the amounts and the invoice's head, as the name, the address, the person link
      // and the later card changes go by FHenkilo.
      FHenkilo = e->Kortti;
      const double s = VerotonSumma(e.get());
      // A zero sum is dropped before a number is drawn, so it leaves no gap in the series. The
      // round is passed over and the loop goes on to the next one.
      if (s == 0 && !FSalliNollaSumma) {
        if (FVaroita) ++FVaroLkm;
        e->OhitaKierros();
        continue;
      }
      KirjoitaLaskunAlku(m, e.get());
      FVaroita = OnKanta(FLaskutusKanta, "OppHenk");
      QString nimi, lahi, posti;
      HaeNimiJaOsoite(e->RekKanta ? e->RekKanta->Nimi() : QString(), nimi, lahi, posti);
      laskuapu::Teksti(m, 15, nimi);
      laskuapu::Teksti(m, 16, lahi);
      laskuapu::Teksti(m, 17, posti);
      LaskuPvm(m, 21, FEraPaiva);
      // The number must come before the reference, which may be built on it: "100" with an empty
      // base gives the reference 1009. Both are used up here, and a refused save does not give
      // them back.
      const QString nro = MaaritaLaskuNro(0);
      const QString viite = MaaritaViiteNro();
      laskuapu::Teksti(m, 25, nro);
      laskuapu::Teksti(m, 26, viite);
      laskuapu::Teksti(m, 35, LaskunTunnus());
      m.AddMuutosBoolean(38, true);
      m.AddMuutosDecimal(40, s);
      if (s < 0) m.AddMuutosBoolean(52, true);
      m.AddMuutosDecimal(41, VerollinenSumma(e.get()));
      laskuapu::Teksti(m, 30, ErittelyTeksti());
      LaskuLinkki(m, 12, RivinTaTili(e.get()));
      LaskuPvm(m, 23, FAlkuPvm);
      LaskuPvm(m, 24, FLoppuPvm);
      LaskuLinkki(m, 36, FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : FLaskutyyppi);
      LaskuLinkki(m, 39, e->RiviMaksuTyyppi);
      m.AddMuutosDecimal(43, FVeroprosentti);
      m.AddMuutosDecimal(85, FLaskutusLisa);
      laskuapu::Teksti(m, 90, FYhteysTieto);
      laskuapu::Teksti(m, 201, FReskoLaji);
      laskuapu::Teksti(m, 202, FReskoKoodi);
      laskuapu::Teksti(m, 203, FMaksKehKoodi);
      laskuapu::Teksti(m, 204, FKorkoVelKoodi);
      laskuapu::Teksti(m, 205, FKustPaikka);
      if (FEditKoroton && !FEditKoroton->GetData().isEmpty()) m.AddMuutosBoolean(210, true);
      laskuapu::Teksti(m, 211, FRiviLaji);
      laskuapu::Teksti(m, 220, FSaajanEOs);
      LaskuLinkki(m, 221, FSaajanEOper);
      KirjoitaRivit(m, e.get(), FRivitTaulukosta || FHintaKentasta || FHuomioiMaksuSuunnitelma || AineLaskuttaja());

      QString viesti;
      const int32_t n = TallennaLasku(m, viesti);
      if (n <= 0) {
        // Nothing is marked for an invoice that was not saved, and the
        // card's further invoices wait for the next run.
        FMuutosData.clear();
        e->Laskut.SetData(laskutEnnen);
        // Also keeps the card out of the zero-sum count after the loop, since it is reported among
        // the refused saves.
        e->RivitKasitelty = true;
        LisaaEpaonnistunut(nimi.isEmpty() ? QString::number(e->Kortti) : nimi, viesti);
        break;
      }
      // Numbers are noted after a successful save, because TarkistaTuplat expects to find each of
      // them on the run's own invoice.
      if (!nro.isEmpty()) FAnnetutNrot << nro;
      if (!viite.isEmpty()) FAnnetutViitteet << viite;
      MerkitseLaskutetut(e.get(), n);
      LisaaLaskuNro(n);
      laskutettu = true;
    }
    // Rows left for later runs (a plan's rounds not yet due) are no zero
    // invoice of a card billed now.
    if (FVaroita && !e->RivitKasitelty && !laskutettu) ++FVaroLkm;
  }
  // Searched when all the saves are done and before the summary, which lists the duplicates found.
  TarkistaTuplat();
  NaytaYhteenveto(FLaskujaKpl);
  VapautaEsiTiedot();
  FCardLista.clear();
}

void TLaskuttaja::MerkitseLaskutetut(TMaksuSuunnitelmaOppilas* E, int32_t Lasku) {
  // The invoiced dates are forced, while the link to the invoice is added if writing to the card
  // was chosen. Saving after each invoice keeps its marks even if the person's next invoice is
  // refused. Without a plan the date list is empty and is left out of the save.
  LisaaKorttiMuutos(2032, E->Laskut.Data(), true);
  KirjaaLaskuKortille(FLaskutusKentta, Lasku, false);
  TallennaKorttiMuutokset(0);
}

// Clears what the summary and the duplicate search read. The number counters are left alone here;
// LaskuTyyppiChange resets them.
void TLaskuttaja::NollaaAjo() {
  FVaroLkm = 0;
  FLaskujaKpl = 0;
  FLaskuNroRivi.clear();
  FEpaonnistuneet.clear();
  FAnnetutNrot.clear();
  FAnnetutViitteet.clear();
  FTuplaNrot.clear();
  FTuplaViitteet.clear();
  FYhteenvedonHuomiot.clear();
  FHaettuNrot = false;
  FTyypinHaku.clear();
}

// ---------------------------------------------------------------------------
// The summary

void TLaskuttaja::NaytaYhteenveto(int32_t Kpl) {
  // With -1 the count is worked out from the cards: 12 cards of which 2 were skipped make 10.
  if (Kpl == -1) Kpl = static_cast<int32_t>(FCardLista.size()) - FVaroLkm;
  const QString otsikko = LocText(4328, QStringLiteral("Laskujen siirto"));
  if (FVaroLkm > 0)
    ShowMessageBox(Format(LocText(4331, QStringLiteral("%d laskua ei tehty koska hinnaksi olisi tullut nolla.")),
                          {FVaroLkm}),
                   LocText(4330, QStringLiteral("Kaikille ei tehty laskua")), MB_OK | MB_ICONWARNING);
  // What went wrong is told before the count: refused saves and numbers
  // another run gave too.
  QStringList huomiot = FYhteenvedonHuomiot;
  if (!FEpaonnistuneet.isEmpty())
    huomiot << LocText(0, QStringLiteral("Laskua ei voitu tallentaa:")) << FEpaonnistuneet;
  if (!FTuplaNrot.isEmpty())
    huomiot << LocText(0, QStringLiteral("Sama laskunumero on myös toisella laskulla:")) << FTuplaNrot;
  if (!FTuplaViitteet.isEmpty())
    huomiot << LocText(0, QStringLiteral("Sama viitenumero on myös toisella laskulla:")) << FTuplaViitteet;
  if (!huomiot.isEmpty()) {
    TSafeStringList lista;
    for (const QString& h : huomiot) lista.Add(h);
    ShowMessageList(otsikko, &lista, 0, moNone);
  }
  if (Kpl > 0) {
    // One invoice reads in the singular where the text is the Finnish one.
    const QString monikko = QStringLiteral("%d laskua siirrettiin laskutusrekisteriin.");
    QString muoto = LocText(4329, monikko);
    // A translated text differs from the Finnish default and is used as it stands for one invoice
    // too.
    if (Kpl == 1 && muoto == monikko) muoto = QStringLiteral("%d lasku siirrettiin laskutusrekisteriin.");
    const QString teksti = Format(muoto, {Kpl});
    TStringList valinnat;
    valinnat.Add(LocText(4253, QStringLiteral("Avaa Laskutus-rekisteri")));
    const bool oli = FLaskuForm && FLaskuForm->AvaaLaskutus();
    const int vastaus = ShowOptionMessage(teksti, otsikko, &valinnat, oli ? 1 : 0, false, IDI_INFORMATION,
                                          FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr);
    // Bit 0 of the answer stands for the single option, and the same bit ticks it beforehand when
    // it was chosen last time.
    const bool avaa = vastaus > 0 && (vastaus & 1) != 0;
    if (FLaskuForm) FLaskuForm->SetAvaaLaskutus(avaa);
    if (avaa && FRekRuutu) {
      QStringList kortit;
      // The register window is opened on the cards this run saved, passed as a list such as
      // "501,502".
      for (int32_t k : FLaskuNroRivi) kortit << QString::number(k);
      FRekRuutu->IsantaAvaaRekisteri(QStringLiteral("laskutus"), LocText(5399, QStringLiteral("Laskutus")),
                                     kortit.join(QLatin1Char(',')));
    }
  } else {
    ShowMessageBox(LocText(4291, QStringLiteral("Laskuja ei muodostettu! Tarkista haetut / valitut kortit.")), otsikko,
                   MB_OK | MB_ICONWARNING);
  }
}
