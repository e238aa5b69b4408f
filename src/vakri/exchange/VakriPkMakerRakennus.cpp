// Building the assessment books of groups from the timetable and the
// registry snapshot.
#include <algorithm>
#include <cmath>
#include <set>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "print/errorlog.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/multi.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/exchange/VakriSelkarseenPk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// Builds an assessment book record for each chosen timetable group and passes the whole batch on
// for saving. TeePk drives the run: it settles the schools, fetches the registry snapshot, filters
// the groups, picks new or existing card by transfer mode and has RakennaKirja fill each book.
// RakennaKirja works in a fixed order, because students are needed to recognise the course, the
// course to fetch the students' pieces, and teachers and students to collect the schools. Teacher
// and room ordering relies on the shared field FEtsittavaRyhma, which must be set before
// OpettajaJarjestys is used. FEnitenArvKertoja and the message lists gather what is reported for
// the run.
constexpr int RkVaroitus = 32515;

// Empties K first so that data from an earlier card cannot linger. A card number below 1, an
// unknown base or a lost connection gives false without a read, and a read that throws is treated
// as a missing card. Callers can therefore pass the -1 of a new book directly and just skip the
// step.
bool RkLue(TRekKortti& K, const char* Kanta, int32_t Kortti) {
  K.Clear();
  TClientKannat* kannat = ClientKannat();
  K.SetKanta(kannat ? kannat->FindRekByName(QString::fromLatin1(Kanta)) : nullptr);
  if (Kortti < 1 || !K.Kanta() || !SelkarTalk()) return false;
  try {
    return K.Read(Kortti) && K.Exists();
  } catch (const Exception&) {
    K.Clear();
    return false;
  }
}

// Packs a one-letter kind followed by the index as four bytes, lowest byte first. Idx 258 (0x0102)
// becomes 02 01 00 00 after the packed letter. The result is stored with the book and goes into
// its checksum, so a change of layout changes the checksum too.
QByteArray RkIdx(char Laji, uint32_t Idx) {
  QByteArray b = PackText16(QString(QLatin1Char(Laji)));
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((Idx >> (8 * i)) & 0xFF));
  return b;
}

// Zero and negative days mean no date and become an empty value instead of a packed day.
QByteArray RkPvm(int32_t Pvm) { return Pvm > 0 ? DateToPvmRaw(Pvm) : QByteArray(); }

// Both ends must be known; a range with only one date is shown as "--" like a wholly missing one.
QString RkVali(int32_t A, int32_t L) {
  return A > 0 && L > 0 ? PvmRangeText(A, L, QStringLiteral("d\".\"m\".\"yyyy")) : QStringLiteral("--");
}

// Restores the user's group-caption format at the end of the run.
class TRkNimiFormaatti {
 public:
  // Remembers the old format before setting the new one. The group captions built during the run
  // follow the format in force, so the object has to live until the books are done.
  explicit TRkNimiFormaatti(int32_t Uusi) {
    if (TVakriUser* u = VakriUser()) {
      FVanha = u->UserRyhmaFormat();
      u->SetUserRyhmaFormat(static_cast<uint8_t>(Uusi));
    }
  }
  ~TRkNimiFormaatti() {
    if (TVakriUser* u = VakriUser()) u->SetUserRyhmaFormat(FVanha);
  }

 private:
  uint8_t FVanha = 0;
};

}  // namespace

QByteArray TVakriPkMaker::ValitseKoulut() {
  TPikaHakuOsumat osumat;
  TClientKannat* kannat = ClientKannat();
  TKanta* k = kannat ? kannat->FindRekByName(QStringLiteral("kouluntiedot")) : nullptr;
  QString aakk = k ? k->Aakkostus() : QString();
  if (aakk.isEmpty()) aakk = QStringLiteral("K2");
  // The picker and the search take a plain field name, so a leading '-' or '*' in the stored order
  // is cut off: "-K2" becomes "K2".
  if (aakk.startsWith(QLatin1Char('-')) || aakk.startsWith(QLatin1Char('*'))) aakk.remove(0, 1);
  // The exported timetable is the session's school's: its community's
  // cards, or without a community the school's own card.
  QString rivi = QStringLiteral("K1=%B0%");
  QString oma;
  TVuDerovuTalk* talk = SelkarTalk();
  // The community wins over the single school. With community 12 the search row becomes "K1=%B0%
  // AND K500^V1=12"; with no community and school 5 it ends in "V1=5". If neither is known, the
  // row is left without a school limit.
  if (TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr) {
    if (o->YhteisoIdx() >= 1)
      oma = QStringLiteral("K500^V1=") + QString::number(o->YhteisoIdx());
    else if (o->KouluIdx() >= 1)
      oma = QStringLiteral("V1=") + QString::number(o->KouluIdx());
  }
  if (!oma.isEmpty()) rivi += QStringLiteral(" AND ") + oma;
  if (talk) {
    // An abort must pass through to stop the run, so its handler stands before the general one.
    // Other errors only empty the hits, which leads to the picker below instead of ending the
    // export.
    try {
      talk->HaeHaku(QStringLiteral("kouluntiedot"), rivi, aakk, osumat);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception&) {
      osumat.clear();
    }
  }
  // A single hit leaves nothing to choose, so the picker is skipped. No hits and several hits both
  // open it.
  if (osumat.size() == 1) return TaulukkoMultiLinkeiksi({osumat.front().Numero});
  TLinkPicker p;
  p.Caption = LocText(3846, QStringLiteral("Mille koululle arviointikirjat tehdään?"));
  p.KantaNimi = QStringLiteral("kouluntiedot");
  p.HakuRivi = oma;
  p.HakuAakk = aakk;
  p.MultiSelection = true;
  // The timetable's picker: no filter box, tag 7.
  p.SetCaller(PCVakri);
  if (p.PickForm()) p.PickForm()->SetTag(7);
  p.Pick();
  // A multiple selection takes precedence over the single picked index. An empty return means that
  // nothing was chosen, and TeePk then asks whether to go on.
  if (!p.PickSelection().isEmpty()) return p.PickSelection();
  if (p.PickIndex() > 0) return TaulukkoMultiLinkeiksi({p.PickIndex()});
  return {};
}

// Comparison for sorting a group's teachers and rooms: negative puts A first, positive B, and 0
// leaves them equal. It reads the group from FEtsittavaRyhma, so a caller has to set that field
// before sorting; without a group or a school everything compares equal.
int TVakriPkMaker::OpettajaJarjestys(TCustomSelkarTieto* A, TCustomSelkarTieto* B) {
  TRyhma* r = FEtsittavaRyhma;
  if (!r || !FKoulu) return 0;
  TVakriBaseClass* a = FKoulu->FindOlio(A->VakriIdx, -1);
  TVakriBaseClass* b = FKoulu->FindOlio(B->VakriIdx, -1);
  TVakriBaseClass* vastuu = r->VastuuOpettaja();
  // The responsible teacher goes ahead of the others whatever the workloads are. RakennaKirja
  // makes the first teacher of the list the book's main teacher, so this rule decides who that is.
  if (vastuu && a == vastuu && b != vastuu) return -1;
  if (vastuu && b == vastuu && a != vastuu) return 1;
  double sa = 0, sb = 0;
  for (int i = 0; i < r->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(r->Palkit()->Items(i));
    // When the run is limited to the chosen period, bars of other periods must not affect the
    // order.
    if (HuomioiVainValittuJakso && p->Jakso() != ValittuJakso()) continue;
    const bool onA = a && p->ResurssiExists(a, false, thVakriUser);
    const bool onB = b && p->ResurssiExists(b, false, thVakriUser);
    if (!onA && !onB) continue;
    // The bar's minutes are credited in full to both when both are on it. If A is on bars of 45
    // and 90 minutes and B only on the latter, the sums are 135 and 90, and A comes first.
    const double m = FKoulu->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false);
    if (onA) sa += m;
    if (onB) sb += m;
  }
  if (sa > sb) return -1;
  if (sb > sa) return 1;
  // Equal minutes, including the case where neither is on a counted bar, are settled by the
  // course's default resources.
  if (TKurssi* k = r->Kurssi()) {
    TSafeTList* d = k->DefaultResurssit();
    if (d && a && d->IndexOf(a) >= 0) return -1;
    if (d && b && d->IndexOf(b) >= 0) return 1;
  }
  return 0;
}

std::unique_ptr<TSafeTList> TVakriPkMaker::RyhmanOpettajat(TRyhma* Ryhma) {
  auto tulos = std::make_unique<TSafeTList>();
  std::unique_ptr<TSafeTList> res = Ryhma->Resurssit(vakrityyppi::Opettaja, HuomioiVainValittuJakso ? ValittuJakso() : nullptr);
  std::vector<TVakriBaseClass*> oliot;
  for (int i = 0; res && i < res->Count(); ++i) oliot.push_back(VakriOlio(res->Items(i)));
  // The responsible teacher may have no bar in the group, or none in the chosen period, and would
  // then be missing from the resources. The teacher is added here, but only once.
  if (TOpettaja* v = Ryhma->VastuuOpettaja())
    if (std::find(oliot.begin(), oliot.end(), v) == oliot.end()) oliot.push_back(v);
  std::vector<TCustomSelkarTieto*> loydetyt;
  FEtsittavaRyhma = Ryhma;
  for (TVakriBaseClass* o : oliot) {
    TSelkarOpe* t = OpettajaTieto(static_cast<TOpettaja*>(o));
    if (!t) continue;
    // Insertion at the upper bound keeps the list sorted as it grows and leaves equal teachers in
    // the order in which the resources gave them. Teachers without a registry record were skipped
    // above, so the comparison never gets a null.
    auto paikka = std::upper_bound(loydetyt.begin(), loydetyt.end(), t, [this](TCustomSelkarTieto* x, TCustomSelkarTieto* y) {
      return OpettajaJarjestys(x, y) < 0;
    });
    loydetyt.insert(paikka, t);
  }
  for (TCustomSelkarTieto* t : loydetyt) tulos->Add(t);
  return tulos;
}

// Works like RyhmanOpettajat and shares its comparison, so the room with the most minutes in the
// group comes first and becomes the book's main room. Rooms that have no registry record are left
// out.
std::unique_ptr<TSafeTList> TVakriPkMaker::RyhmanHuoneet(TRyhma* Ryhma) {
  auto tulos = std::make_unique<TSafeTList>();
  std::unique_ptr<TSafeTList> res = Ryhma->Resurssit(vakrityyppi::Huone, HuomioiVainValittuJakso ? ValittuJakso() : nullptr);
  FEtsittavaRyhma = Ryhma;
  std::vector<TCustomSelkarTieto*> loydetyt;
  for (int i = 0; res && i < res->Count(); ++i) {
    TSelkarHuone* t = HuoneTieto(static_cast<THuone*>(VakriOlio(res->Items(i))));
    if (!t) continue;
    auto paikka = std::upper_bound(loydetyt.begin(), loydetyt.end(), t, [this](TCustomSelkarTieto* x, TCustomSelkarTieto* y) {
      return OpettajaJarjestys(x, y) < 0;
    });
    loydetyt.insert(paikka, t);
  }
  for (TCustomSelkarTieto* t : loydetyt) tulos->Add(t);
  return tulos;
}

// Writes two rows for a group into the assessment-time list: the upper has the group's captions,
// the number of times and their date ranges, the lower the course of each time. It reads the times
// from Kirja.ArviointiKerrat, which is why callers with a single time place it there for the
// duration of the call.
void TVakriPkMaker::ArvKerratRivit(TSelkarPk& Kirja, TRyhma* Ryhma, int Lkm, const std::vector<bool>& Arvioitu) {
  if (!FViestiArvKerratLista) AlustaViestit(10);
  TMessageList* l = FViestiArvKerratLista.get();
  // Taken before the rows are added, so that rivi and rivi + 1 mean the pair written at the end of
  // this method.
  const int rivi = l->ErrorCount();
  QByteArray a = PackText16(Ryhma->Caption()) + PackText16(Ryhma->LkCaptionSort()) + PackText16(QString::number(Lkm));
  QByteArray b = PackText16(QString()) + PackText16(QString()) + PackText16(QString());
  bool tunnistamaton = false;
  for (int i = 0; i < Lkm; ++i) {
    const TArviointiKerta k = i < static_cast<int>(Kirja.ArviointiKerrat.size()) ? Kirja.ArviointiKerrat[i] : TArviointiKerta{};
    a += PackText16(RkVali(k.Alkaa, k.Loppuu));
    QString solu;
    if (TSelkarKurssi* sk = k.Kurssi > 0 ? KurssiKortilla(k.Kurssi) : nullptr)
      solu = sk->Lyhenne();
    else
      solu = QLatin1Char('[') + LocText(9677, QStringLiteral("Ei kurssia")) + QLatin1Char(']');
    if (i < static_cast<int>(Arvioitu.size()) && Arvioitu[i])
      solu += QStringLiteral("  (") + LocText(9678, QStringLiteral("arvioitu")) + QLatin1Char(')');
    b += PackText16(solu);
    // Course 0 marks a time whose course was not recognised. Three fixed cells come before the
    // times, so time i sits in cell i + 4: the first time is cell 4. Both rows are highlighted
    // there, and the explanation is set once after the loop.
    if (k.Kurssi == 0) {
      tunnistamaton = true;
      l->AddHightLightCell(rivi, i + 4);
      l->AddHightLightCell(rivi + 1, i + 4);
    }
  }
  if (tunnistamaton)
    l->SetMainInfo(QStringLiteral("   * ") + LocText(9490, QStringLiteral("Punaisella merkittyjen arviointikertojen "
                                                                         "kurssia ei tunnistettu")),
                   true);
  l->MkiError(a);
  l->MkiError(b);
  l->UpdateShadowRow();
  // Keeps the largest number of times met in the run; TeePk reads it after the last group to
  // decide whether list 11 is set up.
  FEnitenArvKertoja = std::max(FEnitenArvKertoja, Lkm);
}

// Fills one book from one group. Kirja.Kortti tells whether an existing card is being updated, and
// its stored students, times and schools are then taken into account. SiirtoParams comes in with
// the run's value and may be replaced here before the checksum is counted from it. With Opetus
// false the students, course, types, assessment times and lead number are all passed over.
void TVakriPkMaker::RakennaKirja(TRyhma* Ryhma, TSelkarPk& Kirja, bool Opetus, const QByteArray& KirjaAlku,
                                 const QByteArray& KirjaLoppu, QByteArray& SiirtoParams,
                                 TSafeTList& KurTyyppiRaportoitu, const QByteArray& ValitutKoulut) {
  Q_UNUSED(KurTyyppiRaportoitu);
  std::set<int32_t> koulut;
  std::vector<TSelkarOpp*> opiskelijat;
  const bool kierrokset = FKoulu && FKoulu->IsArviointiKerratToimintoKaytossa();
  TArviointiKerrat vanhatKerrat;
  if (Opetus) {
    // Step: the students, first among the existing book's.
    std::vector<TSelkarOpp*> vanhat;
    if (Kirja.Kortti >= 1) {
      TRekKortti suor;
      if (RkLue(suor, "PkSuor", Kirja.Kortti)) {
        QByteArray d;
        for (int32_t n = suor.GetFirst(d); n > 0; n = suor.GetNext(d)) {
          int32_t k = n;
          if (auto* t = static_cast<TSelkarOpp*>(EtsiTieto<TSelkarOpp>(FOpiskelijatInt, nullptr, k, QString(), 0, true)))
            vanhat.push_back(t);
        }
      }
    }
    const int32_t lkm = Ryhma->OppCount(false);
    for (int32_t i = 0; i < lkm; ++i) {
      TOppilas* o = Ryhma->GetOppilas(i);
      if (!o) continue;
      TSelkarOpp* t = nullptr;
      // A student already in the book is matched by identifier and that record is used again, now
      // tied to the timetable student's index. The general search is used only for students not
      // found there.
      for (TSelkarOpp* v : vanhat)
        if (v->GetTunniste() == o->Tunnistus()) {
          t = v;
          v->VakriIdx = o->Idx();
          break;
        }
      if (!t) t = OpiskelijaTieto(o);
      if (t) opiskelijat.push_back(t);
    }
    // The existing book's assessment times.
    const int32_t n = kierrokset ? Ryhma->ArviointiKerratCount() : 0;
    // Stored times are read only for a group with at least two times, because the other branches
    // below do not carry old times over.
    if (n >= 2 && Kirja.Kortti >= 1) {
      TRekKortti pk;
      if (RkLue(pk, "PkHenk", Kirja.Kortti)) {
        TIntegerArray linkit;
        MultiLinkitTaulukkoon(pk.Get(121), linkit, false);
        for (int32_t l : linkit) {
          TRekKortti kk;
          TArviointiKerta k;
          if (RkLue(kk, "PkHenk", l)) {
            k.Kurssi = VarRawToInt(kk.Get(1000));
            k.Alkaa = static_cast<int32_t>(std::trunc(PvmRawToDate(kk.Get(3), true)));
            k.Loppuu = static_cast<int32_t>(std::trunc(PvmRawToDate(kk.Get(4), true)));
          }
          // The entry is added even when its card could not be read. The list is later used by
          // position, so leaving one out would shift all the following times to the wrong place.
          vanhatKerrat.push_back(k);
        }
      }
    }
    // Recognition needs the students gathered above. The course card it finds is used for the
    // pieces, the types and the single assessment time, so this has to come before them.
    if (TSelkarKurssi* k = TunnistaKurssi(Ryhma, opiskelijat, 0, vanhatKerrat)) {
      Kirja.Kurssi.Kortti = k->Kortti;
      switch (FTunnistaMode) {
        case tmLyhenne: Kirja.Kurssi.Nimi = k->Lyhenne(); break;
        case tmKoodi: Kirja.Kurssi.Nimi = k->Koodi; break;
        case tmLyhenneKoodi: Kirja.Kurssi.Nimi = k->Lyhenne() + QLatin1Char(' ') + k->Koodi; break;
      }
    } else {
      Kirja.Messages.push_back(
          PackText16(QStringLiteral("   * ") + LocText(9489, QStringLiteral("Ryhmän kurssia ei tunnistettu"))));
    }
  }
  // Teachers and rooms.
  {
    std::unique_ptr<TSafeTList> opet = RyhmanOpettajat(Ryhma);
    for (int i = 0; i < opet->Count(); ++i) {
      auto* t = static_cast<TSelkarOpe*>(opet->Items(i));
      if (i == 0) {
        Kirja.Ope = {t->Kortti, t->Lyhenne()};
        // Mode 3 collects the school of the first teacher only, mode 4 also those of the other
        // teachers. The set drops repeated schools.
        if (ArvKirjaKouluMode == 3 || ArvKirjaKouluMode == 4) koulut.insert(t->SelkarKoulu);
      } else {
        Kirja.MuutOpet.push_back(t);
        if (ArvKirjaKouluMode == 4) koulut.insert(t->SelkarKoulu);
      }
    }
    std::unique_ptr<TSafeTList> huoneet = RyhmanHuoneet(Ryhma);
    for (int i = 0; i < huoneet->Count(); ++i) {
      auto* t = static_cast<TSelkarHuone*>(huoneet->Items(i));
      if (i == 0)
        Kirja.Huone = {t->Kortti, t->HuoneLyhenne};
      else
        Kirja.MuutHuoneet.push_back(t);
    }
  }
  // Course type and performance pieces.
  if (Opetus) {
    int32_t tyyppiKortti = 0;
    if (UpdateKurType > 0) {
      QString t;
      std::unique_ptr<TSafeTList> tyypit = Ryhma->TyypitListKaikkiPalkit(ktKurssityyppi);
      TVakriBaseClass* oma = Ryhma->KurssiTyyppi();
      // No type on the bars falls back to the group's own type, and a single type is used as it
      // is. Among several, the group's own type is used if it is one of them: bars A and B with
      // own type B give B, but with own type C the types are listed in a message and none is set.
      if (!tyypit || tyypit->Count() == 0) {
        if (oma) t = oma->Caption();
      } else if (tyypit->Count() == 1) {
        t = VakriOlio(tyypit->Items(0))->Caption();
      } else if (oma && tyypit->IndexOf(oma) >= 0) {
        t = oma->Caption();
      } else {
        QStringList nimet;
        for (int i = 0; i < tyypit->Count(); ++i) nimet << VakriOlio(tyypit->Items(i))->LyhCaption();
        Kirja.Messages.push_back(PackText16(QStringLiteral("   * ") +
                                            LocText(8386, QStringLiteral("Ei yksiselitteistä tyyppiä")) +
                                            QStringLiteral(": ") + nimet.join(QStringLiteral(", "))));
      }
      if (!t.isEmpty() && SelkarTalk()) {
        TPikaHakuOsumat osumat;
        try {
          SelkarTalk()->HaeHaku(QStringLiteral("kurtype"), QStringLiteral("L2=\"") + t + QLatin1Char('"'),
                                QStringLiteral("V1"), osumat);
        } catch (const EAbort&) {
          throw;
        } catch (const Exception&) {
          osumat.clear();
        }
        // An unknown type is reported and tyyppiKortti stays 0, so the students' types below are
        // not changed from the timetable.
        if (osumat.empty()) {
          LisaaTuntematon(LocText(148, QStringLiteral("Kurssityypit")), t);
        } else {
          Kirja.KurType = t;
          tyyppiKortti = osumat.front().Numero;
        }
      }
    }
    const TGradebookSuorKantaMode tila = ServerFacts().SrvArviointikirjaMode;
    for (TSelkarOpp* o : opiskelijat) {
      TCustomSuoritus pala;
      if (tila == gbPkSuor && Kirja.Kurssi.Kortti > 0) {
        pala.SetArvPala(o->GetValPala(Kirja.Kurssi.Kortti));
        bool omaTyyppi = false;
        // A piece with a curriculum change but no type of its own takes the type from the change.
        // The flag then keeps mode 1 from replacing it, while mode 2 still does.
        if (!pala.GetOpsiMuutos().isEmpty() && pala.GetTyyppi() == 0) {
          const int32_t t = pala.GetOverrideKurssiFieldLink(7);
          if (t > 0) {
            pala.SetTyyppi(t);
            omaTyyppi = true;
          }
        }
        if (tyyppiKortti > 0) {
          if (UpdateKurType == 2) {
            pala.SetTyyppi(tyyppiKortti);
          } else if (UpdateKurType == 1 && !omaTyyppi) {
            // Mode 1 compares the course's type without a student and with this student. If both
            // are 5, the timetable's type is set. If they are 5 and 8, it is set only when it is 8
            // itself; otherwise the student's type stays and the name goes into the messages.
            const int32_t ilman = VakriPalvelut().PkKurssiTyyppi(Kirja.Kurssi.Kortti, 0);
            const int32_t opsilla = VakriPalvelut().PkKurssiTyyppi(Kirja.Kurssi.Kortti, o->Kortti);
            if (ilman == opsilla || opsilla == tyyppiKortti) {
              pala.SetTyyppi(tyyppiKortti);
            } else {
              Kirja.Messages.push_back(PackText16(QStringLiteral("   * ") +
                                                  LocText(8387, QStringLiteral("Ei korvattu tyyppiä")) +
                                                  QStringLiteral(": ") + OpiskelijanNimi(o->Kortti)));
            }
          }
        }
        // When grades are not to be updated, the piece keeps its type but loses its grade,
        // conduct, teacher, absences, date, verbal assessment and seat, and its choice is set to
        // 1901, the value also given to an empty piece.
        if (!PaivitaArv) {
          pala.SetArvosana(0);
          pala.SetKaytos(0);
          pala.SetOpettaja(0);
          pala.SetPoissaolo(0);
          pala.SetPvm(0);
          pala.ClearSanlaSuor();
          pala.SetSanla(QString());
          pala.SetIstumapaikka(-1, -1);
          pala.SetValinta(1901);
        }
        VakriPalvelut().PkKurssinLaajuus(Kirja.Kurssi.Kortti, o->Kortti, pala);
      }
      if (pala.ArvPala().isEmpty()) pala.SetValinta(1901);
      if (tila == gbOppSuor) pala.SetValinta(1901);
      Kirja.Opiskelijat.push_back({o->Kortti, pala.ArvPala()});
      if (ArvKirjaKouluMode == 2) koulut.insert(o->SelkarKoulu);
    }
  }
  // Dates by the number of assessment times.
  const int32_t n = Opetus && kierrokset ? Ryhma->ArviointiKerratCount() : 0;
  if (n == 1) {
    int32_t a = 0, l = 0;
    Ryhma->FindArviointiKerta(0, a, l);
    Kirja.OpetusAlkuPvm = RkPvm(a);
    Kirja.OpetusLoppuPvm = RkPvm(l);
    Kirja.AlkuPvm = RkPvm(a);
    Kirja.LoppuPvm = RkPvm(l);
    // The single time is lent to the book only so that ArvKerratRivit can print it. The second
    // swap puts the book's own list back; without it the time would be saved as if the book had
    // several.
    TArviointiKerrat yksi{{Kirja.Kurssi.Kortti, a, l}};
    std::swap(Kirja.ArviointiKerrat, yksi);
    ArvKerratRivit(Kirja, Ryhma, 1, {});
    std::swap(Kirja.ArviointiKerrat, yksi);
  } else if (n == 0) {
    QByteArray alku = KirjaAlku, loppu = KirjaLoppu;
    // In these two modes the dates come from the group itself and replace those the caller gave.
    // The parameters record the choice: 'R' or 'S' with the chosen period's index, or 0 when there
    // is no period.
    if (PvmTiedotMode == pmRyhma || PvmTiedotMode == pmOpetus) {
      const bool jaksoPaiva = PvmTiedotMode == pmRyhma;
      alku = RkPvm(Ryhma->RyhmaAlkaa(jaksoPaiva, ValittuJakso()));
      loppu = RkPvm(Ryhma->RyhmaLoppuu(jaksoPaiva, ValittuJakso()));
      if (UpdatePvm) SiirtoParams = RkIdx(jaksoPaiva ? 'R' : 'S', ValittuJakso() ? ValittuJakso()->Idx() : 0);
    }
    // Outside the period mode the number comes from the group's first period, and the run's period
    // is used only if that gives -1. In the period mode the run's period is used directly.
    if (PvmTiedotMode != pmJakso) {
      Kirja.Jakso = JaksonNumero(Ryhma->EnsimmainenJakso(rjmKaikki));
      if (Kirja.Jakso == -1 && FJaksoNro >= 0) Kirja.Jakso = FJaksoNro;
    } else if (FJaksoNro >= 0) {
      Kirja.Jakso = FJaksoNro;
    }
    Kirja.OpetusAlkuPvm = RkPvm(Ryhma->RyhmaAlkaa(false, ValittuJakso()));
    Kirja.OpetusLoppuPvm = RkPvm(Ryhma->RyhmaLoppuu(false, ValittuJakso()));
    Kirja.AlkuPvm = alku;
    Kirja.LoppuPvm = loppu;
    // A course taught by subject gets a row in the list even without assessment times, using the
    // book's own dates. The list is lent and taken back in the same way as for a single time.
    if (Opetus && kierrokset && Ryhma->Kurssi() && Ryhma->Kurssi()->IsAineittainen()) {
      const int32_t a = static_cast<int32_t>(std::trunc(PvmRawToDate(alku, true)));
      const int32_t l = static_cast<int32_t>(std::trunc(PvmRawToDate(loppu, true)));
      TArviointiKerrat yksi{{Kirja.Kurssi.Kortti, a, l}};
      std::swap(Kirja.ArviointiKerrat, yksi);
      ArvKerratRivit(Kirja, Ryhma, 1, {});
      std::swap(Kirja.ArviointiKerrat, yksi);
    }
  } else {
    std::vector<bool> arvioitu;
    int tunnistamatta = 0;
    int32_t a = 0, l = 0;
    for (int32_t i = 0; Ryhma->FindArviointiKerta(i, a, l); ++i) {
      TArviointiKerta k;
      // Times the book already has keep their stored course and dates and are shown as assessed;
      // only the later ones are recognised anew. With 2 stored times and 4 in the timetable, times
      // 0 and 1 are kept and 2 and 3 come from the timetable.
      if (i < static_cast<int32_t>(vanhatKerrat.size())) {
        k = vanhatKerrat[i];
        arvioitu.push_back(true);
      } else {
        TSelkarKurssi* sk = TunnistaKurssi(Ryhma, opiskelijat, i, vanhatKerrat);
        k = {sk ? sk->Kortti : 0, a, l};
        arvioitu.push_back(false);
      }
      if (k.Kurssi == 0) ++tunnistamatta;
      Kirja.ArviointiKerrat.push_back(k);
    }
    // The teaching period spans from the earliest start to the latest end, with missing dates (0)
    // ignored. Times 10-20 and 15-40 give 10-40. With no start at all the book's teaching dates
    // are left alone.
    int32_t alku = 0, loppu = 0;
    for (const TArviointiKerta& k : Kirja.ArviointiKerrat) {
      if (k.Alkaa > 0 && (alku == 0 || k.Alkaa < alku)) alku = k.Alkaa;
      if (k.Loppuu > 0 && k.Loppuu > loppu) loppu = k.Loppuu;
    }
    if (alku > 0) {
      Kirja.OpetusAlkuPvm = RkPvm(alku);
      Kirja.OpetusLoppuPvm = RkPvm(loppu);
    }
    // Reports a partial miss only: of 4 times, 1 to 3 unrecognised ones give the message, 0 or 4
    // do not.
    if (tunnistamatta > 0 && tunnistamatta < static_cast<int>(Kirja.ArviointiKerrat.size()))
      Kirja.Messages.push_back(PackText16(
          QStringLiteral("   * ") +
          Format(LocText(9728, QStringLiteral("Ryhmän arviointikertojen (%d kpl) kursseista jäi tunnistamatta %d kpl")),
                 {n, tunnistamatta})));
    ArvKerratRivit(Kirja, Ryhma, static_cast<int>(Kirja.ArviointiKerrat.size()), arvioitu);
  }
  // The lead number common to the group's bars.
  if (Opetus) {
    QString s;
    for (int i = 0; i < Ryhma->Palkit()->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(Ryhma->Palkit()->Items(i));
      TPalkki* eka = p->FirstPalkki();
      const QString j = eka ? eka->JohtoNumero() : QString();
      // With the period limit the first non-empty number in that period is enough, and the other
      // bars are not compared.
      if (HuomioiVainValittuJakso) {
        if (p->Jakso() == ValittuJakso() && !j.isEmpty()) {
          s = j;
          break;
        }
        continue;
      }
      if (j.isEmpty()) continue;
      // Without the limit the numbers have to agree: 12 and 12 give 12, while 12 and 14 give
      // nothing. The loop must stop at the conflict, since a later bar would otherwise fill the
      // emptied value again. Bars without a number do not count as a conflict.
      if (s.isEmpty()) {
        s = j;
      } else if (s != j) {
        s.clear();
        break;
      }
    }
    Kirja.PalkkiNroStr = s;
  }
  // Identity.
  Kirja.SetLyhenne(Ryhma->Caption());
  Kirja.Ryhma = Ryhma->LkCaption();
  {
    // Only a code that is wholly a number sets the group number: " 12 " gives 12, while "12A"
    // leaves the field as it was.
    const QString t = Ryhma->RyhmaTunnus().trimmed();
    bool ok = false;
    const int32_t v = t.toInt(&ok);
    if (!t.isEmpty() && ok) Kirja.RyhmaNro = v;
  }
  Kirja.VakriRyhma = {static_cast<int32_t>(Ryhma->Idx()), Ryhma->Caption()};
  // The checksum covers the parameters, so it is counted only after the date branch has settled
  // them, and the same value is stored beside it.
  Kirja.SelkarCrc = Ryhma->LaskeArvKirjaCrc(SiirtoParams);
  Kirja.ArvKirjaSiirtoParams = SiirtoParams;
  Kirja.Yksikko = YksikkoKortti(Ryhma->Yksikko());
  if (UpdateMaxKoko && Ryhma->MaxOppLkm() > 0) Kirja.MaxKoko = Ryhma->MaxOppLkm();
  Kirja.IlmAlkaaEHOPS = Ryhma->IlmAlkaaEHOPS();
  Kirja.IlmLoppuuEHOPS = Ryhma->IlmLoppuuEHOPS();
  // Schools.
  TIntegerArray lista;
  {
    // An updated book starts with the schools it already has, so a run adds schools but does not
    // drop earlier ones. A new book starts with an empty list.
    TRekKortti pk;
    if (RkLue(pk, "PkHenk", Kirja.Kortti)) MultiLinkitTaulukkoon(pk.Get(15), lista, false);
  }
  auto lisaa = [&lista](int32_t k) {
    if (std::find(lista.begin(), lista.end(), k) == lista.end()) lista.push_back(k);
  };
  // Modes 0 and 1 use the schools the user picked; the others use those collected from the
  // students or teachers above.
  if (ArvKirjaKouluMode <= 1) {
    TIntegerArray valitut;
    MultiLinkitTaulukkoon(ValitutKoulut, valitut, false);
    for (int32_t k : valitut)
      if (k > 0) lisaa(k);
  } else {
    for (int32_t k : koulut) lisaa(k);
  }
  Kirja.SelkarKoulut = lista.empty() ? QByteArray() : TaulukkoMultiLinkeiksi(lista);
  Kirja.ArvTyyppi = Opetus ? 7 : 11;
}

bool TVakriPkMaker::TeePk(TSafeTList* Ryhmat, bool Opetus) {
  QByteArray valitutKoulut;
  if (ArvKirjaKouluMode < 2) {
    valitutKoulut = ValitseKoulut();
    // An empty choice needs an explicit yes, because the books would then be visible to all
    // schools. A negative answer ends the run here, before any data is fetched or any book built.
    if (valitutKoulut.isEmpty() &&
        OptionRequest(LocText(8196, QStringLiteral("Koulua ei valittu, joten muodostettavat arviointikirjat tulevat "
                                                   "näkyviin kaikille kouluille Selkarissa.#13#10Haluatko varmasti "
                                                   "jatkaa?"))
                          .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                      LocText(3927, QStringLiteral("Arviointikirjat Selkariin")), nullptr, 0, rqYesNo | rqNoDefault,
                      false, RkVaroitus, Screen ? Screen->ActiveForm() : nullptr) < 0)
      return false;
  }
  std::unique_ptr<TSafeStringList> kuviot;
  const QString rajaus = LuokkaRajaus.trimmed();
  if (!rajaus.isEmpty()) kuviot = SplitQuoted(rajaus, false, QLatin1Char(','), QLatin1Char('"'), false);
  // Declared before the groups are handled and kept to the end of the method, so that the captions
  // in filters, messages and books all use the chosen format and the user's own returns on every
  // way out.
  TRkNimiFormaatti formaatti(NimiFormat);
  TPkEdistyminen edistyminen;
  HaeSelkarTiedot(false);
  QByteArray kirjaAlku, kirjaLoppu, perusParams;
  // These dates are the same for the whole run. In the remaining modes they stay empty, because
  // RakennaKirja takes the dates from the group.
  if (PvmTiedotMode == pmJakso) {
    kirjaAlku = FAlkuPvm;
    kirjaLoppu = FLoppuPvm;
    if (UpdatePvm) perusParams = RkIdx('J', ValittuJakso() ? ValittuJakso()->Idx() : 0);
  } else if (PvmTiedotMode == pmCustom) {
    kirjaAlku = PvmTextToRaw(PvmAlkaa);
    kirjaLoppu = PvmTextToRaw(PvmLoppuu);
  }
  AlustaViestit(1);
  AlustaViestit(10);
  std::vector<std::unique_ptr<TSelkarPk>> kirjat;
  TSafeTList raportoidut;
  for (int i = 0; Ryhmat && i < Ryhmat->Count(); ++i) {
    TPkEdistyminen::Aseta(i, Ryhmat->Count());
    auto* r = static_cast<TRyhma*>(VakriOlio(Ryhmat->Items(i)));
    if (!r) continue;
    if (HuomioiVainValittuJakso) {
      if (!ValittuJakso() || !r->FindJakso(ValittuJakso())) continue;
    } else if (HuomioiVainValittuJJarj) {
      bool loytyi = false;
      TSafeTList* jaksot = r->RyhmanJaksot(rjmKaikki);
      for (int j = 0; jaksot && j < jaksot->Count() && !loytyi; ++j)
        loytyi = static_cast<TJakso*>(VakriOlio(jaksot->Items(j)))->JaksoJarj() == ValittuJJarj();
      if (!loytyi) continue;
    }
    if (kuviot && kuviot->Count() > 0) {
      // The class list is owned here and freed after each group. Patterns and captions are both
      // lowered to ignore case, and one class matching one pattern is enough: "7*" lets in a group
      // with classes 7A and 8B.
      std::unique_ptr<TSafeTList> lk(r->LkList());
      bool osuu = false;
      for (int j = 0; lk && j < lk->Count() && !osuu; ++j) {
        const QString c = VakriOlio(lk->Items(j))->Caption().toLower();
        for (int p = 0; p < kuviot->Count() && !osuu; ++p) osuu = WildcardMatch(c, kuviot->Strings(p).toLower());
      }
      if (!osuu) continue;
    }
    const int32_t c = ArvKirjaKortti(r->ArvKirjaKortti());
    int32_t kortti = -1;
    // Sets the target card, -1 meaning a new book. With an existing card 40 the missing-only mode
    // skips the group and both update modes give 40; without a card the plain update mode skips it
    // and the others give -1.
    switch (SiirtoMode) {
      case mmPuuttuvat:
        if (c > 0) continue;
        break;
      case mmPaivitys:
        if (c <= 0) continue;
        kortti = c;
        break;
      case mmPaivitysJaUudet: kortti = c > 0 ? c : -1; break;
      case mmKaikkiUusina:
        // Even when all are made as new, a group with assessment times keeps its existing card, so
        // that the stored times can be read and carried over.
        kortti = FKoulu && FKoulu->IsArviointiKerratToimintoKaytossa() && r->ArviointiKerrat() && c > 0 ? c : -1;
        break;
    }
    auto kirja = std::make_unique<TSelkarPk>(kortti);
    // Each group starts from the run's parameters, so that one group's
    // note never passes on to the next.
    QByteArray params = perusParams;
    RakennaKirja(r, *kirja, Opetus, kirjaAlku, kirjaLoppu, params, raportoidut, valitutKoulut);
    kirjat.push_back(std::move(kirja));
  }
  if (FEnitenArvKertoja > 0) AlustaViestit(11);
  // Saving waits until the last group has been built, so an abort during building leaves nothing
  // half saved by this method.
  TallennaArvKirjat(kirjat, Opetus);
  return true;
}
