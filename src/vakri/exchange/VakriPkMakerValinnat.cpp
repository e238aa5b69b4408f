// Course choices the registry rules out removed from the timetable, and
// the students' school-day times written to the registry.
#include <QDate>
#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "print/errorlog.h"
#include "record/ArvCacheBase.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "vakri/exchange/VakriSelkarseenPk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// Compares timetable choices and days with the registry in two separate runs. PoistaValintoja
// recognises each group's course, tests every student's registry record against the chosen rules
// and hands the matches to PoistaValinnatVakrista, which asks the user and removes them from the
// timetable through the server. SiirraAjat goes the other way: it gathers each student's earliest
// start and latest end by weekday into PaivaAjat, and TallennaPaivaAjat writes the changed ones to
// the registry. Both runs fetch the registry snapshot before looking anyone up and show
// recognition errors before changing anything.
constexpr int PvKysymys = 32514;
constexpr int PvInfo = 32516;

// Start and end fields of the weekdays, Sunday first.
constexpr int32_t kPvAlkuKentat[7] = {830, 835, 840, 845, 850, 3650, 3660};
// Kept in step with the start fields: the same index has to mean the same weekday in both tables,
// as TallennaPaivaAjat goes through them with one counter.
constexpr int32_t kPvLoppuKentat[7] = {831, 836, 841, 846, 851, 3659, 3669};

// The default texts contain letters such as ä, so they have to be read as UTF-8.
QString PvTeksti(int Kentta, const char* Oletus) { return LocText(Kentta, QString::fromUtf8(Oletus)); }

}  // namespace

// Params is a set of bits, each turning on one test, so 6 runs tests 2 and 4. A null Oppilaat
// means all students of the groups, but an empty list means there is nothing to do and gives
// false. A true result tells that the check was carried out, not that something was removed.
bool TVakriPkMaker::PoistaValintoja(TSafeTList* Ryhmat, TSafeTList* Oppilaat, int32_t Params) {
  if (!Ryhmat || Ryhmat->Count() == 0 || Params == 0 || (Oppilaat && Oppilaat->Count() == 0)) return false;
  HaeSelkarTiedot(false);
  TIntegerArray hyvLuvut;
  // Only test 4 needs these type cards. If the search fails, the list stays empty and the test
  // matches nobody, while the other tests go on as usual.
  if ((Params & 4) && SelkarTalk()) {
    TPikaHakuOsumat osumat;
    try {
      SelkarTalk()->HaeHaku(QStringLiteral("kurtype"), QStringLiteral("#ALL#K1=%B0% AND (N32=1 OR N32=2)"),
                            QStringLiteral("V1"), osumat);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception&) {
    }
    for (const TPikaHakuOsuma& o : osumat) hyvLuvut.push_back(o.Numero);
  }
  TPkEdistyminen edistyminen;
  AlustaViestit(1);
  TCustomArvoSanat* asteikko = VakriPalvelut().PkArvoSanat();
  std::vector<TValintaTieto> valinnat;
  for (int g = 0; g < Ryhmat->Count(); ++g) {
    TPkEdistyminen::Aseta(g, Ryhmat->Count());
    auto* r = static_cast<TRyhma*>(VakriOlio(Ryhmat->Items(g)));
    if (!r) continue;
    std::vector<std::pair<TOppilas*, TSelkarOpp*>> paikat;
    // Recognised students are gathered from the whole group, even when only some are to be
    // checked, because the course is recognised from all of them.
    std::vector<TSelkarOpp*> loydetyt;
    const int32_t lkm = r->OppCount(false);
    for (int32_t i = 0; i < lkm; ++i) {
      TOppilas* o = r->GetOppilas(i);
      TSelkarOpp* t = o ? OpiskelijaTieto(o) : nullptr;
      paikat.push_back({o, t});
      if (t) loydetyt.push_back(t);
    }
    TSelkarKurssi* kurssi = TunnistaKurssi(r, loydetyt, 0, {});
    if (!kurssi) continue;
    // Decided anew for each group. Test 16 is dropped when the group's book has 1 in field 1001;
    // if the book cannot be read, the test stays on.
    bool testi16 = (Params & 16) != 0;
    if (testi16 && r->ArvKirjaKortti() > 0 && SelkarTalk()) {
      TRekKortti pk;
      TClientKannat* kannat = ClientKannat();
      pk.SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("PkHenk")) : nullptr);
      try {
        if (pk.Kanta() && pk.Read(r->ArvKirjaKortti()) && pk.Exists() && pk.Get(1001) == "1") testi16 = false;
      } catch (const Exception&) {
      }
    }
    for (const auto& [o, t] : paikat) {
      if (!o || !t) continue;
      if (Oppilaat && Oppilaat->IndexOf(o) < 0) continue;
      TCustomSuoritus R;
      R.SetArvPala(t->GetValPala(kurssi->Kortti));
      std::unique_ptr<TCustomOpsi> opsi;
      std::unique_ptr<TCustomSuoritus> emo;
      int32_t emoKurssi = 0;
      // Test 1 looks only at the student's own piece, so the curriculum is fetched only when one
      // of the other tests is on. Those also look at the parent subject, if the course has one
      // with a performance.
      if (Params & (2 | 4 | 8 | 16)) {
        opsi = VakriPalvelut().PkOpsi(t->Kortti);
        if (opsi) {
          if (TOpsiNode* n = opsi->GetNode(kurssi->Kortti)) {
            if (TOpsiNode* p = n->Parent) {
              emoKurssi = p->Kurssi;
              // GetSuoritus has to be called first, as the parent's piece is then read through
              // OpsiSuoritus.
              if (emoKurssi > 0 && opsi->GetSuoritus(emoKurssi)) {
                emo = std::make_unique<TCustomSuoritus>();
                emo->SetArvPala(opsi->OpsiSuoritus()->ArvPala());
              }
            }
          }
        }
      }
      auto kurssiViesti = [&](int Teksti, const char* Oletus) {
        return Format(PvTeksti(Teksti, Oletus), {kurssi->Kortti});
      };
      auto emoViesti = [&](int Teksti, const char* Oletus) { return Format(PvTeksti(Teksti, Oletus), {emoKurssi}); };
      auto lasketaan = [&](TCustomSuoritus& s) {
        return asteikko && asteikko->LasketaanOv(s.GetArvosana(), s.GetTyyppi());
      };
      // Later tests overwrite the reason, so the user sees the last one that matched. With Params
      // 9, a course without a choice whose subject has an exemption is listed with the exemption.
      // Whichever reason remains, the student is listed once for the group.
      QString syy;
      if (Params & 1) {
        if (R.GetValinta() == 0 && R.GetArvosana() == 0)
          syy = kurssiViesti(8380, "Selkarin kurssissa (%d) ei ole valintaa");
      }
      if (Params & 2) {
        // An interruption is a positive grade that is not counted, not a fail, not a progress mark
        // and not regarded as a choice. Without a grade scale nothing counts as one.
        auto keskeytys = [&](TCustomSuoritus& s) {
          const int32_t a = s.GetArvosana();
          return a > 0 && asteikko && !lasketaan(s) && !asteikko->Hylatty(a) && !asteikko->Etenemiseste(a) &&
                 !asteikko->HuomioiValintana(a);
        };
        if (keskeytys(R))
          syy = kurssiViesti(8381, "Selkarin kurssiin (%d) on merkitty keskeytys");
        else if (emo && keskeytys(*emo))
          syy = emoViesti(8382, "Selkarin aineeseen (%d) on merkitty keskeytys");
        // Not tied to the tests above by an else, so a removed subject grade replaces an
        // interruption found just before.
        if (emo && emo->GetPoistettu()) syy = emoViesti(8383, "Selkarin aineesta (%d) on poistettu arvosana");
      }
      if (Params & 4) {
        auto hyv = [&](TCustomSuoritus& s) {
          // Both conditions are needed: the grade has to count and the type has to be among those
          // fetched at the start.
          return lasketaan(s) && std::find(hyvLuvut.begin(), hyvLuvut.end(), s.GetTyyppi()) != hyvLuvut.end();
        };
        if (hyv(R))
          syy = kurssiViesti(8384, "Selkarin kurssiin (%d) on merkitty hyväksiluku");
        else if (emo && hyv(*emo))
          syy = emoViesti(8385, "Selkarin aineeseen (%d) on merkitty hyväksiluku");
      }
      if (Params & 8) {
        auto vap = [&](TCustomSuoritus& s) {
          return s.GetArvosana() > 0 && asteikko && asteikko->Vapautus(s.GetArvosana());
        };
        if (vap(R))
          syy = kurssiViesti(9990, "Selkarin kurssiin (%d) on merkitty vapautus");
        else if (emo && vap(*emo))
          syy = emoViesti(9991, "Selkarin aineeseen (%d) on merkitty vapautus");
      }
      if (testi16) {
        // Calculated grades do not count as a completed performance, nor do grades that are
        // regarded as choices.
        auto suor = [&](TCustomSuoritus& s) {
          return s.GetArvosana() > 0 && !s.GetArvLaskettu() && lasketaan(s) && asteikko &&
                 !asteikko->HuomioiValintana(s.GetArvosana());
        };
        if (suor(R))
          syy = kurssiViesti(10215, "Selkarin kurssi (%d) on hyväksytysti suoritettu");
        else if (emo && suor(*emo))
          syy = emoViesti(10216, "Selkarin aine (%d) hyväksytysti suoritettu");
      }
      if (!syy.isEmpty()) valinnat.push_back({r, kurssi, o, syy});
    }
  }
  // The indicator stays on until the removal is over.
  PoistaValinnatVakrista(valinnat);
  return true;
}

void TVakriPkMaker::PoistaValinnatVakrista(std::vector<TValintaTieto>& Valinnat) {
  TCustomForm* aktiivinen = Screen ? Screen->ActiveForm() : nullptr;
  const QString otsikko = PvTeksti(8389, "Valintojen päivitys");
  // Errors left by recognition are shown first, because they may mean that some students or groups
  // were not checked at all. Declining ends here, with nothing removed.
  if (FViestiVirheLista && FViestiVirheLista->ErrorCount() > 0) {
    FViestiVirheLista->Nayta();
    if (OptionRequest(PvTeksti(2811, "Jatketaanko siirtoa virheistä huolimatta?"), otsikko, nullptr, 0,
                      rqYesNo | rqNoDefault, false, PvKysymys, aktiivinen) < 0)
      return;
  }
  // The list is set up again for the removals only after the errors have been shown and accepted;
  // doing it earlier would lose them.
  AlustaViestit(3);
  for (const TValintaTieto& v : Valinnat) {
    LisaaViesti(PackText16(v.SelkarKurssi->Lyhenne() + QLatin1Char(' ') + v.SelkarKurssi->Koodi) +
                    PackText16(v.Ryhma->LongCaption()) + PackText16(v.Oppilas->LongCaption()) + PackText16(v.Syy),
                false, false);
    FViestiVirheLista->UpdateShadowRow();
  }
  if (Valinnat.empty()) {
    ShowOptionMessage(PvTeksti(8392, "Valittujen ryhmien valinnat ovat ajantasalla Selkarin ja Vakrin välillä."),
                      otsikko, nullptr, 0, false, PvInfo, aktiivinen);
    return;
  }
  FViestiVirheLista->Nayta();
  // Nothing has been changed before this question. A negative answer leaves every choice in place,
  // with the list shown for information only.
  if (OptionRequest(PvTeksti(8390, "Haluatko poistaa opiskelijoilta valinnan Vakrin ryhmistä?") +
                        QStringLiteral("\r\n\r\n") +
                        Format(PvTeksti(8199, "Poistettavia valintoja yhteensä %d kpl."),
                               {static_cast<int32_t>(Valinnat.size())}),
                    otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, PvKysymys, aktiivinen) < 0)
    return;
  auto* vakri = VakriTalk();
  // The server's refusals are listed rather than counted as done.
  QStringList hylatyt;
  int poistettu = 0;
  TPkEdistyminen edistyminen;
  for (size_t i = 0; i < Valinnat.size(); ++i) {
    TPkEdistyminen::Aseta(static_cast<int>(i), static_cast<int>(Valinnat.size()));
    const TValintaTieto& v = Valinnat[i];
    QString vastaus;
    // Without a connection or a school the row gets an answer other than "ok" and so ends up among
    // the refusals. One failed row does not stop the rest.
    if (vakri && FKoulu)
      vastaus = vakri->DelRyhmaValinta(FKoulu->KouluId(), v.Ryhma->Idx(), v.Oppilas->Idx(), 0, false, 16);
    else
      vastaus = QStringLiteral("ERROR");
    VakriUpdateNow();
    // Spaces and letter case are ignored, so " OK " counts as done. Any other answer is listed
    // with the student, the group and the server's own text.
    if (vastaus.trimmed().compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0)
      ++poistettu;
    else
      hylatyt << v.Oppilas->LongCaption() + QStringLiteral(" / ") + v.Ryhma->LongCaption() + QStringLiteral(": ") +
                     vastaus.trimmed();
  }
  edistyminen.Piilota();
  QString viesti = PvTeksti(8391, "Valinnat päivitetty.");
  if (!hylatyt.isEmpty())
    viesti += QStringLiteral("\r\n\r\n") +
              Format(QStringLiteral("Poistoja hylättiin %d kpl:"), {static_cast<int32_t>(hylatyt.size())}) +
              QStringLiteral("\r\n") + hylatyt.join(QStringLiteral("\r\n"));
  ShowOptionMessage(viesti, otsikko, nullptr, 0, false, PvInfo, aktiivinen);
}

bool TVakriPkMaker::SiirraAjat(TSafeTList* Oppilaat) {
  TJakso* jakso = ValittuJakso();
  if (!jakso || !Oppilaat) return false;
  // Without dates the students' stored times would be cleared.
  if (jakso->Paivat().empty()) {
    ShowOptionMessage(QStringLiteral("Jaksolla %1 ei ole päivämääriä. Aikoja ei siirretty.").arg(jakso->Caption()),
                      PvTeksti(3840, "Siirto Selkariin"), nullptr, 0, false, PvInfo, FOwnerForm);
    return false;
  }
  // The snapshot has to be there before students are looked up, and the message list is emptied so
  // that the errors asked about below come from this run.
  HaeSelkarTiedot(true);
  AlustaViestit(1);
  std::vector<TSelkarOpp*> tulos;
  for (int i = 0; i < Oppilaat->Count(); ++i) {
    auto* o = static_cast<TOppilas*>(VakriOlio(Oppilaat->Items(i)));
    TSelkarOpp* r = OpiskelijaTieto(o);
    if (!r) continue;
    if (FKoulu) {
      TSafeTList sij;
      FKoulu->GetSijoitukset(o, &sij, jakso->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
      for (int p = 0; p < sij.Count(); ++p) {
        auto* palkki = static_cast<TPalkki*>(sij.Items(p));
        if (!palkki || palkki->Paiva() == 0) continue;
        // The bar's day is a weekday 1 Monday .. 7 Sunday; the fields count
        // from Sunday = 0.
        const int d = static_cast<int>(palkki->Paiva()) % 7;
        // Widens the day to hold the bar, 0 meaning that no time is set yet. Bars at 495-540 and
        // 600-645 minutes give the day 495-645, whatever their order. A Sunday bar has day 7 and
        // lands at index 0, a Wednesday bar stays at 3.
        const int32_t s = palkki->SijoitusAlkaa(), e = palkki->SijoitusLoppuu();
        if (r->PaivaAjat[d][0] == 0 || r->PaivaAjat[d][0] > s) r->PaivaAjat[d][0] = s;
        if (r->PaivaAjat[d][1] == 0 || r->PaivaAjat[d][1] < e) r->PaivaAjat[d][1] = e;
      }
    }
    // Two timetable students may lead to the same registry record. Their times are merged into it,
    // and the record is listed only once so that it is not written twice.
    if (std::find(tulos.begin(), tulos.end(), r) == tulos.end()) tulos.push_back(r);
  }
  // Students who were not recognised are missing from the result, so the user decides whether the
  // rest are transferred. Declining leaves the registry as it was.
  if (FViestiVirheLista && FViestiVirheLista->ErrorCount() > 0) {
    FViestiVirheLista->Nayta();
    if (OptionRequest(PvTeksti(3864, "Siirretäänkö alkamis- ja päättymisajat virheistä huolimatta?"),
                      PvTeksti(3863, "Virheitä tunnistamisessa"), nullptr, 0, rqYesNo | rqNoDefault, false,
                      PvKysymys, FOwnerForm) < 0)
      return false;
  }
  TallennaPaivaAjat(tulos);
  ShowOptionMessage(PvTeksti(3841, "Päivien alkamis- ja päättymisajat siirretty Selkariin."),
                    PvTeksti(3840, "Siirto Selkariin"), nullptr, 0, false, PvInfo, FOwnerForm);
  return true;
}

void TVakriPkMaker::TallennaPaivaAjat(const std::vector<TSelkarOpp*>& Opiskelijat) {
  TClientKannat* kannat = ClientKannat();
  TKanta* opphenk = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  TMuutokset muutokset;
  muutokset.SetKanta(opphenk);
  TRekKortti kortti;
  kortti.SetKanta(opphenk);
  // All the cards are announced before the loop, so that the reads inside it can be served
  // together.
  for (TSelkarOpp* o : Opiskelijat) kortti.AddPrefetch(o->Kortti);
  TSingleColumnMessageList lista;
  TPkEdistyminen edistyminen;
  for (size_t i = 0; i < Opiskelijat.size(); ++i) {
    TSelkarOpp* o = Opiskelijat[i];
    muutokset.SetKortti(o->Kortti);
    try {
      // A card that cannot be read is cleared, so the comparison below does not use the previous
      // student's values.
      if (!kortti.Read(o->Kortti)) kortti.Clear();
    } catch (const Exception&) {
      kortti.Clear();
    }
    bool muuttui = false;
    // Side 0 is the start and 1 the end, both in PaivaAjat and in the choice of field table. Times
    // are compared as text, in the form in which they are written, and only differing fields are
    // added to the changes.
    for (int puoli = 0; puoli < 2; ++puoli)
      for (int d = 0; d < 7; ++d) {
        const int32_t kentta = puoli == 0 ? kPvAlkuKentat[d] : kPvLoppuKentat[d];
        const QString uusi = MinutesToText(o->PaivaAjat[d][puoli], QStringLiteral("."), false);
        if (uusi != kortti.GetText(kentta)) {
          muutokset.AddNewMuutosText(kentta, uusi);
          muuttui = true;
        }
      }
    // Only changed students are listed and get today's date in field 40002; an unchanged student
    // leaves no trace in the changes.
    if (muuttui) {
      lista.Error(o->Lyhenne());
      lista.UpdateShadowRow();
      muutokset.AddNewMuutos(40002, DateToPvmRaw(Date()), MuutosIgnore);
    }
    TPkEdistyminen::Aseta(static_cast<int>(i), static_cast<int>(Opiskelijat.size()));
  }
  // The changes of all students are saved in one go after the loop, and nothing is sent when there
  // are none.
  if (muutokset.Count() > 0) muutokset.Save(false);
  if (lista.ErrorCount() > 0) {
    lista.SetMainHeader(PvTeksti(10404, "Opiskelijat, joiden koulun alkamis- tai päättymisaika muuttui"));
    lista.Nayta();
  }
}
