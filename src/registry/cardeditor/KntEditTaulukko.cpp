// The table rules of the field-layout editor: the leader brought along,
// the members found for removal, and the layout objects following a move
// of controls to another page.
#include "registry/cardeditor/KntEditTaulukko.h"

#include <algorithm>
#include <cstdlib>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/skctrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/henkedit.h"

namespace {

// Summary fields are numbered from here on; register fields below.
constexpr int32_t kTaulukkoSummaAlku = 1000000;

QString LeaderKysymys(const QString& Sivu) {
  return Format(LocText(5815, QStringLiteral("Taulukon määräävä kenttä on jo otettu esille %s -sivulle.\r\n"
                                             "Haluatko jatkaa?")),
                {Sivu});
}

QString LeaderOtsikko() { return LocText(5814, QStringLiteral("Taulukkoon kuuluvan kentän lisäys")); }

// The page caption of the page a control lies on.
QString KontrollinSivu(TCaptionControl* C) {
  return C ? SivunOtsikko(C->Parent()) : QString();
}

}  // namespace

// Adds the horizontal and vertical distances, whatever their direction, and starts the drag once
// the sum reaches the threshold.
bool KenttaRaahausAlkaa(int AlkuX, int AlkuY, int X, int Y) {
  return std::abs(X - AlkuX) + std::abs(Y - AlkuY) >= KenttaRaahausKynnys;
}

// Returns the first definition with the number in list order. A null list is treated as an empty
// one.
TKenttaMaaritys* KenttaNumerolla(TKenttaList* Kentat, int32_t Numero) {
  for (int i = 0; Kentat && i < Kentat->Count(); ++i)
    if (Kentat->Maaritys(i)->Numero() == Numero) return Kentat->Maaritys(i);
  return nullptr;
}

TSummaKentta* SummaNumerolla(const std::vector<TSummaKentta*>& Summat, int32_t Numero) {
  for (TSummaKentta* s : Summat)
    if (s && s->Numero() == Numero) return s;
  return nullptr;
}

QString SivunOtsikko(TWinControl* Sivu) {
  if (!Sivu) return QString();
  // A page's controls lie on its scroll box; the grade-entry editor's one
  // surface lies on the editor itself.
  if (dynamic_cast<TScrollBox*>(Sivu) && Sivu->Parent()) return Sivu->Parent()->Caption();
  return Sivu->Caption();
}

// True means the placing may go on: the field has no leader, the leader is unknown or already
// waiting in Puskuri, or it is placed on the same page. A leader on another page needs the user's
// consent. An unplaced leader is appended, and as the caller adds the field itself only
// afterwards, the leader comes first in the buffer.
bool TaulukonLeaderMukaan(TKenttaList* Kentat, TKenttaMaaritys* Kentta, std::vector<TObject*>& Puskuri,
                          const QString& Sivu) {
  if (!Kentta || Kentta->Leader() <= 0) return true;
  TKenttaMaaritys* leader = KenttaNumerolla(Kentat, Kentta->Leader());
  if (!leader || std::find(Puskuri.begin(), Puskuri.end(), leader) != Puskuri.end()) return true;
  if (TAluKentta* alu = leader->AluKentta()) {
    if (alu->Sivu() == Sivu) return true;
    return ShowMessageBox(LeaderKysymys(alu->Sivu()), LeaderOtsikko(), MB_YESNO) == IDYES;
  }
  Puskuri.push_back(leader);
  return true;
}

// Lists the members page by page, the last found on each page first: a1 and a2 on one page and b1
// on the next give a2, a1, b1. Nothing is removed during the walk, so the caller can delete the
// controls afterwards.
std::vector<TCaptionControl*> TaulukonMuutKontrollit(THenkEdit* HenkEdit, TCaptionControl* Leader, int32_t Numero) {
  std::vector<TCaptionControl*> out;
  if (!HenkEdit) return out;
  std::vector<TCaptionControl*> sivulla;
  TWinControl* edellinen = nullptr;
  auto sivuValmis = [&]() {
    out.insert(out.end(), sivulla.rbegin(), sivulla.rend());
    sivulla.clear();
  };
  THenkEditRunner runner(HenkEdit);
  runner.OnControl = [&](TCaptionControl* c, TWinControl* Sivu) {
    if (Sivu != edellinen) {
      sivuValmis();
      edellinen = Sivu;
    }
    // A member is known by its link to the leader's control or by the leader's number, so it is
    // found even if only one of them is set. The leader itself is left out.
    if (c != Leader && ((Leader && c->Leader() == Leader) || (Numero > 0 && c->LeaderNum() == Numero)))
      sivulla.push_back(c);
    return true;
  };
  runner.Run();
  // A page is flushed when the next one begins, so the last page needs this call.
  sivuValmis();
  return out;
}

// Changes the page in the layout objects, and returns true only if each control in Lista had one
// to change. The listed controls aren't moved here; only table members brought along get a new
// parent.
bool SiirraKentatSivulle(THenkEdit* HenkEdit, TKenttaList* Kentat, const std::vector<TSummaKentta*>& Summat,
                         const std::vector<TCaptionControl*>& Lista, TScrollBox* Kohde, const QString& Orig) {
  const QString kohdeSivu = SivunOtsikko(Kohde);
  std::vector<TAluKentta*> muutetut;
  // Members moved along, with the page container each came from.
  std::vector<std::pair<TCaptionControl*, TWinControl*>> mukana;
  size_t kasitellyt = 0;
  for (TCaptionControl* c : Lista) {
    if (c->Kentta() >= kTaulukkoSummaAlku) {
      if (TSummaKentta* s = SummaNumerolla(Summat, c->Kentta())) {
        s->SetSivu(kohdeSivu);
        muutetut.push_back(s);
        ++kasitellyt;
      }
      continue;
    }
    bool taulukkoMukaan = false;
    // Questions about the table are asked only when a single control is moved. Nothing has been
    // changed by then, so a refusal can return without undoing anything.
    if (Lista.size() == 1 && c->Multiple()) {
      TKenttaMaaritys* oma = KenttaNumerolla(Kentat, c->Kentta());
      if (c->Leader() && KontrollinSivu(c->Leader()) != kohdeSivu) {
        if (ShowMessageBox(LeaderKysymys(KontrollinSivu(c->Leader())), LeaderOtsikko(), MB_YESNO) != IDYES)
          return false;
      } else if (!c->Leader() && oma && oma->IsLeader()) {
        taulukkoMukaan =
            ShowMessageBox(LocText(5813, QStringLiteral("Siirretäänkö myös muut taulukkoon kuuluvat kentät samalle "
                                                        "sivulle?")),
                           LocText(5812, QStringLiteral("Määräävän kentän sivun muuttaminen")), MB_YESNO) == IDYES;
      }
    }
    bool laskettu = false;
    for (int i = 0; Kentat && i < Kentat->Count(); ++i) {
      TKenttaMaaritys* m = Kentat->Maaritys(i);
      if (m->Numero() == c->Kentta()) {
        // Several definitions may share the number while the walk goes on for the table. Only the
        // first with a layout object is changed and counted, or kasitellyt could pass the size of
        // Lista.
        if (TAluKentta* alu = m->AluKentta(); alu && !laskettu) {
          alu->SetSivu(kohdeSivu);
          muutetut.push_back(alu);
          laskettu = true;
          ++kasitellyt;
        }
        if (!taulukkoMukaan) break;
      } else if (taulukkoMukaan && m->Leader() == c->Kentta() && m->AluKentta()) {
        TCaptionControl* jasen = HenkEdit ? HenkEdit->FindControl(m->Numero()) : nullptr;
        // A member without a control keeps its page, as there is nothing to move.
        if (!jasen) continue;
        m->AluKentta()->SetSivu(kohdeSivu);
        muutetut.push_back(m->AluKentta());
        // The old parent must be noted before SetParent replaces it, or the undo below couldn't
        // put the member back.
        mukana.emplace_back(jasen, jasen->Parent());
        jasen->SetParent(Kohde);
      }
    }
  }
  // Members aren't counted: a leader moved with two members gives three changed objects but
  // kasitellyt 1, equal to the size of Lista. A control without a layout object leaves the count
  // short and leads to the undo.
  if (kasitellyt == Lista.size()) return true;
  for (TAluKentta* alu : muutetut) alu->SetSivu(Orig);
  // The controls the table took along go back with their layout objects.
  for (auto& [jasen, sivu] : mukana) jasen->SetParent(sivu);
  return false;
}
