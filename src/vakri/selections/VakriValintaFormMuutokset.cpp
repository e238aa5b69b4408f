// What a click on a selection in the course-selection window does: which
// students it concerns, the save mode, the questions and checks, and one
// request per target to the timetabling server.
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValinnatRunnerUtils.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

// Settles what a click changes and sends it to the server under a save mode: 0 adds a group
// choice, 1 removes it, 2 removes a course choice, 3 adds one, 255 means nothing to do. A column
// click fixes its students and targets first and then saves target by target; a click in the
// per-student view takes the mode from the clicked item. Both paths end in TallennaValinnat, which
// runs its checks before the request. Targets the server refuses gather in FHylatyt, which is
// emptied when saving begins and told by KerroHylatyt at the end.
constexpr int ValMuutKysymys = 32514;
constexpr int ValMuutVaroitus = 32515;
constexpr int ValMuutTieto = 32516;
// The field numbers under which RyhmaKokoMuuttui sends the school's smallest and largest group
// size.
constexpr int ValMuutKenttaMin = 11;
constexpr int ValMuutKenttaMax = 12;

// Packs the students, in the order given, into the index buffer that the four choice requests
// take.
QByteArray ValMuutOppBuf(const std::vector<TOppilas*>& Opp) {
  TSafeTList l;
  for (TOppilas* o : Opp) l.Add(VakriItem(o));
  return OlioListaIdxBuf(&l);
}

// True when the student stands in the course's own list of choices; a null course or a course
// without a list gives false. The const_cast serves the lookup only, the student is not changed.
bool ValMuutValitsija(const TKurssi* Kurssi, const TOppilas* Opp) {
  return Kurssi && Kurssi->Valinnat() && Kurssi->Valinnat()->IndexOf(VakriItem(const_cast<TOppilas*>(Opp))) >= 0;
}

}  // namespace

// The states 0 to 3 are the save modes themselves; -1 or 4 gives 255. The range is checked before
// the cast, or 256 would wrap to 0 and count as adding.
uint8_t ValintaToSaveMoodi(int Tila) { return Tila >= 0 && Tila <= 3 ? static_cast<uint8_t>(Tila) : 255; }

// ---------------------------------------------------------------------------
// Column clicks

std::vector<TOppilas*> TValForm::KlikkauksenOppilaat() const {
  // An empty result stops ValintaSarakeClick before it asks or sends anything.
  std::vector<TOppilas*> r;
  if (!FOppNimiCtrl || !FValCtrl) return r;
  TSafeTList* valitut = FOppNimiCtrl->ValitutOliot();
  TObject* korostettu = FOppNimiCtrl->KorostettuOlio();
  auto kaikkiValitut = [&] {
    for (int i = 0; i < valitut->Count(); ++i)
      if (auto* o = dynamic_cast<TOppilas*>(static_cast<TObject*>(valitut->Items(i)))) r.push_back(o);
  };
  // With students A and B selected and C highlighted, this mode changes A and B; the highlighted
  // student counts only when the selection is empty. Without this mode the same click changes C
  // alone.
  if (FValCtrl->MuokkaaVainValittuja()) {
    if (valitut->Count() > 0)
      kaikkiValitut();
    else if (auto* o = dynamic_cast<TOppilas*>(korostettu))
      r.push_back(o);
  } else if (korostettu && valitut->IndexOf(korostettu) < 0) {
    if (auto* o = dynamic_cast<TOppilas*>(korostettu)) r.push_back(o);
  } else {
    // Reached when the highlighted student belongs to the selection or nobody is highlighted: the
    // whole selection is changed.
    kaikkiValitut();
  }
  return r;
}

uint8_t TValForm::SaveMoodi(TValintaSarake* Sarake, const std::vector<TOppilas*>& Oppilaat) const {
  if (!Sarake) return 255;
  // Only the object that belongs to the tab is passed on. KohteenSaveMoodi looks at the course
  // first, so a group given beside it would be ignored.
  return FValintaMode == vmKurssi ? KohteenSaveMoodi(nullptr, Sarake->Kurssi(), Oppilaat)
                                  : KohteenSaveMoodi(Sarake->Ryhma(), nullptr, Oppilaat);
}

// Derives one mode for all the students together, so that a click moves them to the same state
// instead of toggling each one.
uint8_t TValForm::KohteenSaveMoodi(TRyhma* Ryhma, TKurssi* Kurssi, const std::vector<TOppilas*>& Oppilaat) const {
  if (Oppilaat.empty()) return 255;
  if (Kurssi) {
    // The first student without a group in the course decides for all: 2 when the student has
    // chosen the course, else 3. Students already placed in a group are passed over, and when all
    // are placed nothing can be changed at course level.
    for (TOppilas* o : Oppilaat)
      if (!Kurssi->OppilaanRyhma(o)) return ValMuutValitsija(Kurssi, o) ? 2 : 3;
    return 255;
  }
  if (!Ryhma) return 255;
  uint8_t moodi = 255;
  for (TOppilas* o : Oppilaat) {
    const TVakriValintaState tila = Ryhma->OppilaanValinta(o);
    // A single course choice outweighs the group choices seen so far and makes the click remove
    // course choices.
    if (tila == vsKurssiValinta) return 2;
    // Students who all have the group give 1, so the click removes it. States 1, 1, 0 differ at
    // the third student and give 0, so the group is added and the one without it catches up.
    const uint8_t t = tila == vsRyhmaValinta ? 1 : 0;
    if (moodi == 255)
      moodi = t;
    else if (t != moodi)
      moodi = 0;
  }
  return moodi;
}

bool TValForm::KysyMassamuutos(int Lkm) {
  // One student, or the question switched off earlier, goes through without asking.
  if (!FCheckIfMassaMuutos || Lkm <= 1) return true;
  TStringList laatikot;
  laatikot.Add(LocText(8494, QStringLiteral("Älä huomauta massamuutoksesta jatkossa")));
  const int vastaus = OptionRequest(
      Format(LocText(8495, QStringLiteral("Olet muuttamassa useamman opiskelijan valintoja kerralla. (%d kpl)#13#10"
                                          "Tallennetaanko valinnat?")),
             {Lkm}),
      LocText(3794, QStringLiteral("Vahvista valintojen tallennus")), &laatikot, 0, rqYesNo | rqNoDefault, false,
      ValMuutKysymys, this);
  // A negative answer means the saving was not accepted. Otherwise the answer holds the ticked
  // boxes as bits, so 0 saves and asks again next time, while 1 saves and also ends the asking.
  if (vastaus < 0) return false;
  if (vastaus & 1) {
    FCheckIfMassaMuutos = false;
    // The switch is stored with the school's runtime settings at once, not when the window closes.
    if (FKoulu) FKoulu->SetValinnatRuntime(RuntimeAsetukset());
  }
  return true;
}

void TValForm::ValintaSarakeClick(TValintaSarake* Sarake) {
  if (!Sarake || !FValCtrl || !VakriOikeus(4)) return;
  const std::vector<TOppilas*> oppilaat = KlikkauksenOppilaat();
  if (oppilaat.empty()) return;
  if (!KysyMassamuutos(static_cast<int>(oppilaat.size()))) return;
  // The columns' objects: each change is applied at once and may rebuild
  // the columns meanwhile.
  std::vector<std::pair<TRyhma*, TKurssi*>> kohteet;
  auto lisaa = [&](TValintaSarake* s) {
    if (FValintaMode == vmKurssi)
      kohteet.emplace_back(nullptr, s->Kurssi());
    else
      kohteet.emplace_back(s->Ryhma(), nullptr);
  };
  for (int i = 0; i < FValCtrl->ValSarLista()->Count(); ++i)
    if (auto* s = dynamic_cast<TValintaSarake*>(static_cast<TObject*>(FValCtrl->ValSarLista()->Items(i)))) lisaa(s);
  // Selected columns take the place of the clicked one; it is the target only when no column is
  // selected.
  if (kohteet.empty()) lisaa(Sarake);
  FHylatyt.clear();
  {
    // The block ends the life of this object before KerroHylatyt opens its message.
    TVakriHiljaa hiljaa;
    uint8_t moodi = 255;
    for (const auto& [ryhma, kurssi] : kohteet) {
      // The first target that yields a mode settles it for the rest. If the first group gives 1, a
      // second group nobody has chosen is also handled as a removal, not as an addition.
      if (moodi == 255) moodi = KohteenSaveMoodi(ryhma, kurssi, oppilaat);
      if (moodi == 255) continue;
      // Only a cancelled question ends the click; a skipped column gives 7 and the loop goes on.
      // Changes already sent for earlier columns stay in force.
      if (TallennaSarakkeeseen(ryhma, kurssi, oppilaat, moodi) == 2) break;
    }
  }
  KerroHylatyt();
}

int TValForm::TallennaSarakkeeseen(TRyhma* Ryhma, TKurssi* Kurssi, const std::vector<TOppilas*>& Oppilaat,
                                   uint8_t SaveMoodi) {
  uint8_t optiot = 0;
  // The caller sets just one of the two, by the tab.
  TVakriBaseClass* kohde = Kurssi ? static_cast<TVakriBaseClass*>(Kurssi) : static_cast<TVakriBaseClass*>(Ryhma);
  if (!kohde) return 7;
  // Only adding a group choice can give a student a second choice in the same bar or course.
  if (Ryhma && SaveMoodi == 0) {
    const int tulos = TarkistaTuplavalinnat(Ryhma, Oppilaat, optiot);
    if (tulos == 2 || tulos == 7) return tulos;
  }
  // The result is not passed on: a refused change still leads to 6, so the remaining columns get
  // their turn, and the refusal is told at the end of the click.
  TallennaValinnat(Oppilaat, kohde, SaveMoodi, optiot);
  // The changed groups stay among the columns until the view is reset.
  if (FValintaMode == vmKurssi) {
    FMuokkausRyhmat->Clear();
  } else if (SaveMoodi <= 1) {
    LisaaMuokkausRyhma(Ryhma);
  } else if (TKurssi* ku = Ryhma->Kurssi(); ku && ku->Ryhmat()) {
    // On the group tab mode 2 removes the choice of the course, not of one group, so the course's
    // groups are gone through. Those without named groups are kept, and those whose named groups
    // include one of the chosen classes.
    for (int i = 0; i < ku->Ryhmat()->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(ku->Ryhmat(), i);
      if (!g) continue;
      bool lisaa = g->NimettyRyhmaCount() == 0;
      for (int j = 0; !lisaa && j < FLegoLuokat->Count(); ++j)
        lisaa = g->NimetytRyhmat()->IndexOf(FLegoLuokat->Items(j)) >= 0;
      if (lisaa) LisaaMuokkausRyhma(g);
    }
  }
  return 6;
}

// Null and groups already in the list are ignored, so the same group can be reported after each
// change.
void TValForm::LisaaMuokkausRyhma(TRyhma* Ryhma) {
  if (!Ryhma || FMuokkausRyhmat->IndexOf(VakriItem(Ryhma)) >= 0) return;
  // When a period is chosen, a group without a bar in that period is left out, as it would bring a
  // column from another period.
  if (FJakso) {
    bool jaksossa = false;
    for (int i = 0; i < Ryhma->Palkit()->Count() && !jaksossa; ++i)
      jaksossa = VakriOlioAs<TPalkki>(Ryhma->Palkit(), i)->Jakso() == FJakso;
    if (!jaksossa) return;
  }
  FMuokkausRyhmat->Add(VakriItem(Ryhma));
  // Saved inside a change cycle: the cycle's end finds the groups again by
  // the indices taken at its start, which must hold this one too.
  if (std::find(FMuokkausIdx.begin(), FMuokkausIdx.end(), Ryhma->Idx()) == FMuokkausIdx.end())
    FMuokkausIdx.push_back(Ryhma->Idx());
}

// ---------------------------------------------------------------------------
// Questions and checks

int TValForm::TarkistaTuplavalinnat(TRyhma* Ryhma, const std::vector<TOppilas*>& Oppilaat, uint8_t& Optiot) {
  // In these cases there is nothing to ask here. A locked group is stopped later by
  // TarkistaLukitut, with its own message.
  if (!Ryhma || Ryhma->Lukittu() || Ryhma->IsOpintojaksoTarjottimessa() || !Ryhma->Kurssi()) return 6;
  int vastaus = 6;
  if (VarmistaPalkinTuplaValinnat->Checked()) {
    std::vector<TRyhma*> loydetyt;
    for (TOppilas* o : Oppilaat)
      for (int i = 0; i < Ryhma->Palkit()->Count(); ++i) {
        TPalkki* p = VakriOlioAs<TPalkki>(Ryhma->Palkit(), i);
        if (!p || p->IsOpintojaksoTarjottimessa(false)) continue;
        // One student may have several groups in the same bar; k asks for them one by one until
        // null comes back.
        for (int k = 0;; ++k) {
          TRyhma* g = p->OppilaanRyhma(o, k, thVakriUser);
          if (!g) break;
          // Several students may share a group, but its name is listed once.
          if (std::find(loydetyt.begin(), loydetyt.end(), g) == loydetyt.end()) loydetyt.push_back(g);
        }
      }
    if (!loydetyt.empty()) {
      QStringList nimet;
      for (TRyhma* g : loydetyt) nimet << g->Caption();
      const int r = OptionRequest(
          Format(LocText(9560, QStringLiteral("Opiskelijalla on jo valinta palkin toisessa ryhmässä. Tallennetaanko "
                                              "valinnat?#13#10%s")),
                 {nimet.join(QStringLiteral("\r\n"))}),
          LocText(3794, QStringLiteral("Vahvista valintojen tallennus")), nullptr, 0, rqYesNoCancel, false,
          ValMuutKysymys, this);
      // -2 is the cancel answer and ends the whole click, other negative answers skip this target
      // only.
      vastaus = r == -2 ? 2 : (r < 0 ? 7 : 6);
    }
  }
  // The second question comes only if the first was agreed to or had nothing to ask.
  if (vastaus == 6 && VarmistaTuplaValinnat->Checked()) {
    TKurssi* ku = Ryhma->Kurssi();
    bool toisessa = false;
    for (TOppilas* o : Oppilaat) {
      TRyhma* g = ku->OppilaanRyhma(o);
      // The target group itself does not count as an earlier choice, nor does a group in a
      // study-unit tray.
      if (g && g != Ryhma && !g->IsOpintojaksoTarjottimessa()) toisessa = true;
    }
    if (toisessa) {
      TStringList laatikot;
      laatikot.Add(LocText(3030, QStringLiteral("Poista kurssin aikaisemmat valinnat")));
      const int r = OptionRequest(
          Format(LocText(3038, QStringLiteral("Opiskelijalla on jo valinta saman kurssin (%s) toisessa ryhmissä.#13#10"
                                              "Tallennetaanko valinnat?")),
                 {ku->Caption()}),
          LocText(3794, QStringLiteral("Vahvista valintojen tallennus")), &laatikot, FTuplaCheckDefault ? 1 : 0,
          rqYesNoCancel, false, ValMuutKysymys, this);
      if (r == -2) return 2;
      if (r < 0) return 7;
      // The box state is remembered as the default of the next question, and TarkistaLukitut reads
      // it too. Bit 4 in Optiot goes to the server with the request for adding.
      FTuplaCheckDefault = (r & 1) != 0;
      if (FTuplaCheckDefault) Optiot |= 4;
    }
  }
  return vastaus;
}

bool TValForm::TarkistaLukitut(const std::vector<TRyhma*>& Ryhmat, const std::vector<TOppilas*>& Oppilaat) {
  QStringList rivit;
  const QString pohja = LocText(28824, QStringLiteral("Valintaa ei voitu tallentaa, koska ryhmä (%s) on lukittu."));
  for (TRyhma* g : Ryhmat)
    if (g->Lukittu()) rivit << Format(pohja, {g->Caption()});
  // With the box for removing earlier choices ticked, the course's other groups lose students as
  // well. A locked one that holds any of these students therefore stops the change.
  if (FTuplaCheckDefault)
    for (TRyhma* g : Ryhmat) {
      TKurssi* ku = g->Kurssi();
      for (int i = 0; ku && ku->Ryhmat() && i < ku->Ryhmat()->Count(); ++i) {
        auto* muu = VakriOlioAs<TRyhma>(ku->Ryhmat(), i);
        // Groups among the targets were handled by the loop above.
        if (!muu || !muu->Lukittu() || std::find(Ryhmat.begin(), Ryhmat.end(), muu) != Ryhmat.end()) continue;
        if (std::any_of(Oppilaat.begin(), Oppilaat.end(), [muu](TOppilas* o) { return muu->OppilasExists(o); }))
          rivit << Format(pohja, {muu->Caption()});
      }
    }
  if (rivit.isEmpty()) return true;
  // All the locked groups are told in one message, and nothing has been sent yet at this point.
  ShowOptionMessage(rivit.join(QStringLiteral("\r\n")), LocText(82, QStringLiteral("Valintojen tallennus")), nullptr,
                    0, false, ValMuutVaroitus, Screen ? Screen->ActiveForm() : nullptr);
  return false;
}

bool TValForm::TarkistaTaydet(const std::vector<TRyhma*>& Ryhmat, const std::vector<TOppilas*>& Oppilaat) {
  QStringList rivit;
  for (TRyhma* g : Ryhmat) {
    // A maximum of 0 means that the group has no limit.
    if (g->MaxOppLkm() == 0) continue;
    // Counts the size after the change; students already in the group are not counted twice. With
    // a maximum of 20 and 19 in the group, two students of whom one is already in give 20 and
    // pass, two new ones give 21 and bring the question.
    int uusi = g->OppCount(false);
    for (TOppilas* o : Oppilaat)
      if (!g->OppilasExists(o)) ++uusi;
    if (g->MaxOppLkm() < uusi)
      rivit << Format(LocText(28839, QStringLiteral("Ryhmässä (%s) on %d valintaa, vaikka ryhmän maksimikoko on %d.")),
                      {g->Caption(), uusi, g->MaxOppLkm()});
  }
  if (rivit.isEmpty()) return true;
  TStringList laatikot;
  laatikot.Add(LocText(3025, QStringLiteral("Älä huomauta täysistä ryhmistä jatkossa")));
  const int r = OptionRequest(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") +
                                  LocText(28838, QStringLiteral("Tallennetaanko valinnat?")),
                              LocText(3794, QStringLiteral("Vahvista valintojen tallennus")), &laatikot, 0,
                              rqYesNo | rqNoDefault, false, ValMuutKysymys, this);
  // The maximum is not binding: a yes saves the choices although the group goes over it.
  if (r < 0) return false;
  if (r & 1) {
    FCheckIfRyhmaTaynna = false;
    if (FKoulu) FKoulu->SetValinnatRuntime(RuntimeAsetukset());
  }
  return true;
}

// ---------------------------------------------------------------------------
// One change

bool TValForm::TallennaValinnat(const std::vector<TOppilas*>& Oppilaat, TVakriBaseClass* Kohde, uint8_t SaveMoodi,
                                uint8_t Optiot) {
  // Also catches 255, the value for no mode.
  if (SaveMoodi > 3 || !Kohde || !FKoulu) return false;
  auto* palkki = dynamic_cast<TPalkki*>(Kohde);
  // A bar is checked through its group, but the request further down carries the index of the bar
  // itself.
  auto* ryhma = palkki ? palkki->Ryhma() : dynamic_cast<TRyhma*>(Kohde);
  auto* kurssi = dynamic_cast<TKurssi*>(Kohde);
  if (!ryhma && !kurssi) return false;
  std::vector<TRyhma*> ryhmat;
  if (!kurssi) {
    TVakriRyhmaValinnatRunner runner(Kohde);
    // The runner gives the groups the change concerns; each is taken once so that no group is
    // named twice in the questions.
    for (int i = 0; i < runner.Ryhmat()->Count(); ++i)
      if (auto* g = VakriOlioAs<TRyhma>(runner.Ryhmat(), i); g && std::find(ryhmat.begin(), ryhmat.end(), g) == ryhmat.end())
        ryhmat.push_back(g);
  }
  // Locks and groups of named classes matter both when adding and when removing, so these come
  // before the checks for adding only.
  if (SaveMoodi <= 1 && !ryhmat.empty()) {
    if (!TarkistaLukitut(ryhmat, Oppilaat)) return false;
    if (!VahvistaLuokittaistenRyhmienMuutos(ryhmat)) return false;
  }
  if (SaveMoodi == 0 && !ryhmat.empty()) {
    if (FCheckIfRyhmaTaynna && !TarkistaTaydet(ryhmat, Oppilaat)) return false;
    // The check takes base class pointers, so the students are copied into a vector of that type.
    std::vector<TVakriBaseClass*> kohteet(Oppilaat.begin(), Oppilaat.end());
    if (!TarkistaRyhmienValinnat(ryhmat, kohteet)) return false;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  const uint32_t koulu = FKoulu->KouluId();
  const QByteArray buf = ValMuutOppBuf(Oppilaat);
  uint32_t idx = Kohde->Idx();
  bool ok = false;
  // Mode 1 also hands over the state of the course-choice menu item. The range was checked at the
  // top, so default can only be 3.
  switch (SaveMoodi) {
    case 0: ok = talk->AddRyhmaValintoja(koulu, idx, buf, Optiot); break;
    case 1: ok = talk->DelRyhmaValintoja(koulu, idx, buf, KurssivantaKaytossa->Checked(), 0); break;
    case 2: ok = talk->DelKurssiValintoja(koulu, idx, buf); break;
    default: ok = talk->AddKurssiValintoja(koulu, idx, buf); break;
  }
  // Only refusals by the server are collected; a check that returned false has already shown its
  // own message or question.
  if (!ok) FHylatyt << Kohde->Caption();
  // Called after a refusal as well, so the window is brought up to date in both cases.
  VakriUpdateNow();
  return ok;
}

void TValForm::KerroHylatyt() {
  if (FHylatyt.isEmpty()) return;
  // The server's refusals would otherwise pass without a word.
  const QString teksti = LocText(3967, QStringLiteral("Tallennus epäonnistui")) + QStringLiteral(":\r\n") +
                         FHylatyt.join(QStringLiteral(", "));
  // Emptied before the message opens, so the same names cannot be told again by a later click.
  FHylatyt.clear();
  ShowOptionMessage(teksti, LocText(82, QStringLiteral("Valintojen tallennus")), nullptr, 0, false, ValMuutVaroitus,
                    this);
}

// ---------------------------------------------------------------------------
// The per-student view

void TValForm::OppValintaClick() {
  if (!FOppValinnat || !VakriOikeus(4)) return;
  // While the editor is open a click picks what the editor shows and changes no choices, hence the
  // return at the end of the block.
  if (TEditori* e = Editori()) {
    if (TPalkki* p = FOppValinnat->SelectedPalkki()) {
      // A selected bar goes before a selected chain. A chain is not opened again when the editor
      // already holds one that begins with the same bar.
      AvaaEditori(FKoulu, p, FOppValinnat, p->Idx(), nullptr, nullptr);
    } else if (TPalkki* k = FOppValinnat->SelectedKetju();
               k && !(e->Ketju() && e->Ketju()->Count() > 0 && e->Ketju()->Pala(0) &&
                      e->Ketju()->Pala(0)->FirstPalkki() == k->FirstPalkki())) {
      AvaaEditori(FKoulu, k, FOppValinnat, k->Idx(), nullptr, nullptr);
    }
    return;
  }
  TValintaItem* item = FOppValinnat->SelectedItem();
  if (!item) return;
  auto* opp = dynamic_cast<TOppilas*>(FOppNimiCtrl ? FOppNimiCtrl->SelectedOlio() : nullptr);
  if (!opp) {
    ShowOptionMessage(LocText(3045, QStringLiteral("Valitse listasta opiskelija, jonka valintoja syötetään.")),
                      LocText(5976, QStringLiteral("Valitse opiskelija")), nullptr, 0, false, ValMuutTieto, this);
    return;
  }
  const uint8_t moodi = ValintaToSaveMoodi(static_cast<int>(item->Valinta()));
  // An item without a bar has no target to save to, and a state outside 0 to 3 has no mode.
  if (moodi == 255 || !item->Palkki()) return;
  TCursor vanha = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  FHylatyt.clear();
  try {
    uint8_t optiot = 0;
    int tulos = 6;
    if (moodi == 0) tulos = TarkistaTuplavalinnat(item->Palkki()->Ryhma(), {opp}, optiot);
    // Both 2 and 7 mean here that nothing is saved, as there is only one target.
    if (tulos == 6) TallennaValinnat({opp}, item->Palkki(), moodi, optiot);
  } catch (...) {
    // The hourglass must be taken away before the exception leaves, or it would stay on the
    // screen.
    Screen->SetCursor(vanha);
    throw;
  }
  Screen->SetCursor(vanha);
  KerroHylatyt();
}

void TValForm::RyhmaKokoMuuttui() {
  if (!FOppValinnat || !FKoulu) return;
  const int mini = FOppValinnat->MinRyhmaKoko();
  const int maksi = FOppValinnat->MaxRyhmaKoko();
  // Nothing is sent when both limits equal the school's, so a report without a real change costs
  // no request.
  if (mini == FKoulu->MinRyhmaKoko() && maksi == FKoulu->MaxRyhmaKoko()) return;
  TVakriMuutos m;
  m.SetMuutosIdx(FKoulu->Idx());
  // Both limits travel in one change, also when only one of them differs.
  m.AddMuutos(ValMuutKenttaMin, IntToRawStr(mini));
  m.AddMuutos(ValMuutKenttaMax, IntToRawStr(maksi));
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || m.MuutosCount() == 0) return;
  if (!talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf()))
    ShowOptionMessage(LocText(3967, QStringLiteral("Tallennus epäonnistui")),
                      LocText(3967, QStringLiteral("Tallennus epäonnistui")), nullptr, 0, false, ValMuutVaroitus, this);
  VakriUpdateNow();
}
